// common/ShellServices.cpp -- documents, manuals, e-mail and the computer name.
#include "common/ShellServices.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Process.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProgramSettings.h"

namespace fs = std::filesystem;

namespace common {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsLink(const std::string& target) {
    return target.find("://") != std::string::npos ||
           basic::LCase(basic::Left(target, 7)) == "mailto:";
}

// A file the system can run: executable and a program (an ELF image or a script), so that
// documents on shares that mark every file executable still open in their viewer.
bool IsProgramFile(const std::string& path) {
    if (access(path.c_str(), X_OK) != 0) return false;
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    if (in.gcount() >= 2 && head[0] == '#' && head[1] == '!') return true;
    return in.gcount() == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}


// The path below `base` with every name matched without regard to case, as data files
// are; parts that match nothing stay as given.
std::string ResolveBelow(const std::string& base, const std::string& relative) {
    std::string path = base;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        std::string chosen = part;
        std::error_code ec;
        if (!part.empty() && !fs::exists(path + part, ec)) {
            for (auto it = fs::directory_iterator(path.empty() ? "." : path, ec);
                 !ec && it != fs::directory_iterator(); it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (basic::UCase(name) == basic::UCase(part)) {
                    chosen = name;
                    break;
                }
            }
        }
        path += chosen;
        if (end == relative.size()) break;
        path += '/';
        start = end + 1;
    }
    return path;
}

// Windows-1252 bytes as UTF-8, for links the desktop reads.
std::string Utf8FromWindows1252(std::string_view text) {
    static const char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    for (unsigned char c : text) {
        char32_t u = c;
        if (c >= 0x80 && c < 0xA0) u = High[c - 0x80];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Percent-encodes every byte outside the unreserved characters and `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : Utf8FromWindows1252(text)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string ShellErrorText(int result) {
    switch (result) {
    case 0: return "Memory Error";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access Denied";
    case 8: return "Out of Memory";
    case 11: return "Bad Executeable Format";
    case 26: return "Sharing violation";
    case 27: return "Association incomplete";
    case 28: return "DEE time out";
    case 29: return "DDE failed";
    case 30: return "DDE Busy error";
    case 31: return "No association for this file";
    default: return "Unknown Error!, Please try again...";
    }
}

std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

void ShowShellError(int result) {
    ui::MsgBox(ShellErrorText(result), ui::vbCritical | ui::vbOKOnly, ui::App.Title);
}

void ShellOpen(const std::string& target) {
    int result = ShellOk;
    std::error_code ec;
    if (!IsLink(target) && !fs::exists(target, ec))
        result = ShellFileNotFound;
    else if (!os::OpenDocument(target))
        result = ShellNoAssociation;
    if (result <= 32) ShowShellError(result);
}

ShellCommand SplitShellCommand(std::string& cmdLine, const std::string& workingDirectory) {
    size_t split; // 0-based index of the first character after the file part
    if (!cmdLine.empty() && cmdLine[0] == '"') {
        const size_t close = cmdLine.find('"', 1);
        if (close != std::string::npos) {
            cmdLine = cmdLine.substr(1, close - 1) + cmdLine.substr(close + 1);
            split = close - 1;
        } else {
            split = cmdLine.size();
        }
    } else {
        split = cmdLine.find(' ');
        if (split == std::string::npos) split = cmdLine.size();
    }

    ShellCommand cmd;
    cmd.File = cmdLine.substr(0, split);
    cmd.Parameters = basic::LTrim(cmdLine.substr(split));
    cmd.WorkingDirectory = workingDirectory;
    if (workingDirectory.empty()) {
        size_t i = cmd.File.size();
        while (i > 0 && !IsSeparator(cmd.File[i - 1])) --i;
        if (i > 0) {
            // i is the 1-based position of the separator: a root keeps it.
            const bool root = i == 1 || cmd.File[i - 2] == ':';
            cmd.WorkingDirectory = cmd.File.substr(0, root ? i : i - 1);
        }
    }
    return cmd;
}

int ShellExecuteCmd(std::string& cmdLine, int showCommand, const std::string& workingDirectory) {
    (void)showCommand; // the desktop decides how the window comes up
    const ShellCommand cmd = SplitShellCommand(cmdLine, workingDirectory);
    if (cmd.File.empty()) return ShellFileNotFound;
    if (IsLink(cmd.File)) return os::OpenDocument(cmd.File) ? ShellOk : ShellNoAssociation;

    const bool hasFolder = cmd.File.find('/') != std::string::npos;
    std::error_code ec;
    if (hasFolder && !fs::exists(cmd.File, ec)) {
        const fs::path folder = fs::path(cmd.File).parent_path();
        return fs::is_directory(folder, ec) ? ShellFileNotFound : ShellPathNotFound;
    }
    if (hasFolder && !IsProgramFile(cmd.File))
        return os::OpenDocument(cmd.File) ? ShellOk : ShellNoAssociation;

    std::vector<std::string> argv{cmd.File};
    for (std::string& a : SplitArguments(cmd.Parameters)) argv.push_back(std::move(a));
    try {
        os::StartProgram(argv);
        return ShellOk;
    } catch (const basic::RuntimeError& e) {
        if (e.Number() == 53) return ShellFileNotFound;
        if (e.Number() == 70) return ShellAccessDenied;
        return 0;
    }
}

void ShowHelp(const std::string& fileName, const std::string& folder) {
    std::string dir = folder;
    for (char& c : dir)
        if (c == '\\') c = '/';
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string path = ResolveBelow(DataDir, dir + fileName);
    std::string cmdLine = "\"" + path + "\"";
    if (ShellExecuteCmd(cmdLine, 4) < 32)
        ui::MsgBox("Could not locate " + cmdLine, ui::vbExclamation | ui::vbOKOnly, "Missing help file");
}

std::string MailtoLink(const std::string& address, const std::string& subject,
                       const std::string& body) {
    std::string link;
    std::string rest = address;
    if (basic::LCase(basic::Left(address, 7)) == "mailto:") {
        link = address.substr(0, 7);
        rest = address.substr(7);
    } else {
        link = "mailto:";
    }
    link += PercentEncode(rest, "@!$'*+,;=");
    if (!subject.empty()) link += "?subject=" + PercentEncode(subject, "");
    if (!body.empty()) link += std::string(subject.empty() ? "?" : "&") + "body=" + PercentEncode(body, "");
    return link;
}

void SendEmail(const std::string& address, const std::string& subject, const std::string& body) {
    os::OpenDocument(MailtoLink(address, subject, body));
}

std::string HomePageAddress() { return GetProgramSetting("HomePage", "https://www.quorlix.example/"); }
std::string UpdatePageAddress() { return GetProgramSetting("UpdatePage", "https://www.quorlix.example/updates/"); }
std::string SupportEmailAddress() { return GetProgramSetting("SupportEmail", "support@quorlix.example"); }
void OpenHomePage() { ShellOpen(HomePageAddress()); }
void OpenUpdatePage() { ShellOpen(UpdatePageAddress()); }

std::string MachineName() { return TrimNull(basic::Left(os::ComputerName(), 20)); }

void GetMachineName() {
    std::string name = MachineName();
    name.resize(20, ' ');
    ComputerName = name;
}

} // namespace common
