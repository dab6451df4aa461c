// platform/settings/IniFile.h -- the line model and the safe rewrite shared by the
// settings store and the private-profile functions. Internal to platform/settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace settings::detail {

// Blanks are spaces and tabs, as the INI readers of Windows trim them.
std::string_view TrimBlanks(std::string_view s);

// Equal without regard to the case of ASCII and Windows-1252 letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// The lines of a text, split at CR LF, lone LF or lone CR, without their line ends. A final
// line end does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

// Reads the lines of a file; false when it cannot be read (missing included).
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

// One line as a reader sees it. `name` and `value` are already decoded by the reader that
// parsed the line.
struct IniLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;
    std::string value;
};

using LineParser = std::function<IniLine(const std::string& line)>;

// The key lines of every section named `section` (in file order), as indexes into lines.
std::vector<size_t> KeyLinesOf(const std::vector<std::string>& lines, const LineParser& parse,
                               std::string_view section);

// Sets `key` in `section`: the first key line that matches is replaced by `keyLine`; else
// `keyLine` goes after the last non-blank line of the first such section; else the
// section (`sectionLine`, then `keyLine`) is appended. Returns true when a line changed.
bool SetKey(std::vector<std::string>& lines, const LineParser& parse, std::string_view section,
            std::string_view key, const std::string& sectionLine, const std::string& keyLine);

// Rewrites a file safely: creates it (with `newMode`, less the umask) when missing, takes
// an exclusive lock on it, re-reads it, lets `edit` change the lines and, when `edit`
// returns true, writes them with CR LF to a temporary file beside it and renames that over
// the file. Writers thus see one another's changes and readers never see half a file.
// False when anything fails; the file then stays as it was.
bool UpdateFile(const std::string& path, mode_t newMode,
                const std::function<bool(std::vector<std::string>& lines)>& edit);

} // namespace settings::detail
