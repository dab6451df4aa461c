// platform/settings/Ini.cpp -- GetPrivateProfileString and WritePrivateProfileString.
#include "platform/settings/Ini.h"

#include "platform/settings/IniFile.h"

#include <vector>

namespace settings {

using detail::IniLine;
using detail::TrimBlanks;

namespace {

// A line as the Windows reader sees it: "[name]" opens a section (names trimmed), and a
// line with "=" is a key, the value trimmed and stripped of one pair of double quotes.
IniLine ParseProfileLine(const std::string& line) {
    IniLine l;
    std::string_view t = TrimBlanks(line);
    if (!t.empty() && t.front() == '[') {
        t.remove_prefix(1);
        size_t close = t.find(']');
        l.kind = IniLine::Section;
        l.name = TrimBlanks(t.substr(0, close));
        return l;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return l;
    l.kind = IniLine::Key;
    l.name = TrimBlanks(t.substr(0, eq));
    std::string_view v = TrimBlanks(t.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    l.value = v;
    return l;
}

// Room for bufferSize - 1 characters: the last place holds the terminating NUL.
std::string CutToBuffer(std::string_view s, std::size_t bufferSize) {
    if (bufferSize == 0)
        return {};
    return std::string(s.substr(0, bufferSize - 1));
}

bool HasLineEnd(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize,
                                    const std::string& fileName) {
    std::string_view wantSection = TrimBlanks(section);
    std::string_view wantKey = TrimBlanks(key);
    std::vector<std::string> lines;
    if (detail::ReadLines(fileName, lines)) {
        for (size_t i : detail::KeyLinesOf(lines, ParseProfileLine, wantSection)) {
            IniLine l = ParseProfileLine(lines[i]);
            if (detail::EqualNoCase(l.name, wantKey))
                return CutToBuffer(l.value, bufferSize);
        }
    }
    std::string_view def = defaultValue;
    while (!def.empty() && def.back() == ' ')
        def.remove_suffix(1);
    return CutToBuffer(def, bufferSize);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName) {
    std::string s(TrimBlanks(section));
    std::string k(TrimBlanks(key));
    // A name or value that would not stay on its own line would change other keys.
    if (s.empty() || k.empty() || HasLineEnd(s) || HasLineEnd(k) || HasLineEnd(value) ||
        s.find(']') != std::string::npos || k.find('=') != std::string::npos || k.front() == '[')
        return false;
    return detail::UpdateFile(fileName, 0666, [&](std::vector<std::string>& lines) {
        return detail::SetKey(lines, ParseProfileLine, s, k, "[" + s + "]", k + "=" + value);
    });
}

} // namespace settings
