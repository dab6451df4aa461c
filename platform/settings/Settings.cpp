// platform/settings/Settings.cpp -- the per-user settings store in one INI file per
// application.
//
// Names and values are stored percent-escaped wherever a character would change how the
// line reads back: "%" itself, control characters (CR, LF, NUL), blanks at either end and,
// in names, the characters that mark sections and keys. Everything else, Windows-1252
// text included, is stored as it is, so the file stays readable.
#include "platform/settings/Settings.h"

#include "platform/basic/Errors.h"
#include "platform/settings/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace settings {

using detail::IniLine;

namespace {

// Keeps settings as escaped text in one file per application, whose path is built from the
// environment and the escaped application name. Reads take the file as it stands and fall back to
// the default or an empty list. Writes check their names, then go through Update, which makes the
// folders and has the file edited under its lock; a failure there raises an error. Escape and
// ParseSettingsLine must stay inverse to one another, since lookups compare decoded names.
bool NeedsEscape(unsigned char c, bool inName) {
    if (c < 0x20 || c == 0x7F || c == '%')
        return true;
    return inName && (c == '=' || c == '[' || c == ']' || c == ';');
}

std::string Escape(std::string_view s, bool inName) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // As an unsigned value, a Windows-1252 byte such as 0xFC is not below 0x20 and stays
        // unescaped.
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The reader trims both ends of a name or value, so blanks there would be lost: " a b " is
        // stored as "%20a b%20", with the inner blank kept.
        bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == s.size());
        if (NeedsEscape(c, inName) || edgeBlank) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Takes small letters too, which Escape does not write but a person editing the file may.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is (a hand-edited file).
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // With the loop's own step this passes all three characters, so decoded text is
                // not decoded again: "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

IniLine ParseSettingsLine(const std::string& line) {
    IniLine l;
    std::string_view t = detail::TrimBlanks(line);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        l.kind = IniLine::Section;
        // Trimming comes before Unescape, so that escaped blanks at the ends survive. For "[Main]"
        // the bracket is at 5 and four characters are taken from 1; without a closing bracket the
        // rest of the line is the name.
        l.name = Unescape(detail::TrimBlanks(t.substr(1, close == std::string_view::npos ? close : close - 1)));
        return l;
    }
    // The first "=" is the divider, because Escape stores one inside a name as "%3D". A value may
    // hold more of them as they are.
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return l;
    l.kind = IniLine::Key;
    l.name = Unescape(detail::TrimBlanks(t.substr(0, eq)));
    l.value = Unescape(detail::TrimBlanks(t.substr(eq + 1)));
    return l;
}

// A variable set to an empty text counts as unset. The first two are used as given; just the HOME
// fallback has "/.config" added, and without HOME it is relative to the current folder.
std::string ConfigHome() {
    if (const char* q = std::getenv("QUORLIX_CONFIG_HOME"); q && *q)
        return q;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return x;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config";
}

// mkdir -p, private to the user as a settings folder should be.
bool MakeFolders(const std::string& path) {
    // Starts at 1 so that a leading "/" is not taken for an empty folder name: "/a/b" makes "/a"
    // and then "/a/b".
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos < path.size() && path[pos] != '/')
            continue;
        std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // mkdir also reports EEXIST when a plain file has the name, so the last part is checked to be
    // a folder.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CheckNames(const std::string& appName, const std::string& section) {
    if (appName.empty() || section.empty())
        basic::Raise(basic::ErrInvalidCall);
}

void Update(const std::string& appName,
            const std::function<bool(std::vector<std::string>& lines)>& edit) {
    // The path ends in "/settings.ini", so there is a slash to cut at and the rest is the folder
    // to create.
    std::string path = SettingsFilePath(appName);
    if (!MakeFolders(path.substr(0, path.rfind('/'))) || !detail::UpdateFile(path, 0600, edit))
        basic::Raise(basic::ErrPathFileAccess);
}

} // namespace

std::string SettingsFilePath(const std::string& appName) {
    // The application name is one folder name, whatever characters it holds.
    std::string folder = Escape(appName, true);
    // "a/b" becomes "a%2Fb". This cannot collide with an application really named "a%2Fb", whose
    // "%" Escape has already turned into "%25".
    size_t p = 0;
    while ((p = folder.find('/', p)) != std::string::npos)
        folder.replace(p, 1, "%2F");
    // These two names would point at the configuration folder or its parent; they become "%2E" and
    // "%2E.".
    if (folder == "." || folder == "..")
        folder = "%2E" + folder.substr(1);
    return ConfigHome() + "/" + folder + "/settings.ini";
}

std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
    std::vector<std::string> lines;
    // An empty application name gives the default here, whereas the writing functions raise an
    // error for it.
    if (appName.empty() || !detail::ReadLines(SettingsFilePath(appName), lines))
        return defaultValue;
    for (size_t i : detail::KeyLinesOf(lines, ParseSettingsLine, section)) {
        IniLine l = ParseSettingsLine(lines[i]);
        if (detail::EqualNoCase(l.name, key))
            return l.value;
    }
    return defaultValue;
}

void SaveSetting(const std::string& appName, const std::string& section,
                 const std::string& key, const std::string& value) {
    CheckNames(appName, section);
    if (key.empty())
        basic::Raise(basic::ErrInvalidCall);
    std::string sectionLine = "[" + Escape(section, true) + "]";
    std::string keyLine = Escape(key, true) + "=" + Escape(value, false);
    Update(appName, [&](std::vector<std::string>& lines) {
        // SetKey gets the plain names to compare with decoded lines, and the escaped lines to
        // store.
        return detail::SetKey(lines, ParseSettingsLine, section, key, sectionLine, keyLine);
    });
}

void SaveSettings(const std::string& appName, const std::string& section,
                  const std::vector<std::pair<std::string, std::string>>& keysAndValues) {
    CheckNames(appName, section);
    // All keys are checked before the file is touched, so an empty one in the middle leaves
    // nothing half saved.
    for (const auto& kv : keysAndValues)
        if (kv.first.empty())
            basic::Raise(basic::ErrInvalidCall);
    std::string sectionLine = "[" + Escape(section, true) + "]";
    // The whole batch is one locked rewrite: other programs see either none of the pairs or all of
    // them.
    Update(appName, [&](std::vector<std::string>& lines) {
        bool changed = false;
        for (const auto& [key, value] : keysAndValues) {
            std::string keyLine = Escape(key, true) + "=" + Escape(value, false);
            // SetKey stands before `|| changed` so that it still runs for the pairs after the
            // first change.
            changed = detail::SetKey(lines, ParseSettingsLine, section, key, sectionLine, keyLine) || changed;
        }
        return changed;
    });
}

void DeleteSetting(const std::string& appName, const std::string& section,
                   const std::string& key) {
    CheckNames(appName, section);
    std::vector<std::string> lines;
    // Without this look first, Update would create the folders and an empty file just to delete
    // from them.
    if (!detail::ReadLines(SettingsFilePath(appName), lines))
        return; // nothing saved yet, so nothing to remove
    Update(appName, [&](std::vector<std::string>& lines) {
        std::vector<std::string> kept;
        bool inSection = false, changed = false;
        for (const std::string& line : lines) {
            IniLine l = ParseSettingsLine(line);
            if (l.kind == IniLine::Section)
                inSection = detail::EqualNoCase(l.name, section);
            // An empty key drops the section whole, with its header and other lines, wherever it
            // is repeated. With a key, just its matching lines go, duplicates included, and the
            // header stays even if nothing is left below it.
            bool drop = inSection && (key.empty() || (l.kind == IniLine::Key &&
                                                      detail::EqualNoCase(l.name, key)));
            if (drop)
                changed = true;
            else
                kept.push_back(line);
        }
        lines.swap(kept);
        return changed;
    });
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section) {
    std::vector<std::pair<std::string, std::string>> all;
    std::vector<std::string> lines;
    if (appName.empty() || !detail::ReadLines(SettingsFilePath(appName), lines))
        return all;
    // Pairs come in file order, and a key that stands twice is returned twice, although GetSetting
    // would see the first one only.
    for (size_t i : detail::KeyLinesOf(lines, ParseSettingsLine, section)) {
        IniLine l = ParseSettingsLine(lines[i]);
        all.emplace_back(l.name, l.value);
    }
    return all;
}

} // namespace settings
