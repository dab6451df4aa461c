// platform/settings/IniFile.cpp -- line model and locked, atomic rewrite of INI files.
#include "platform/settings/IniFile.h"

#include "platform/basic/Strings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::detail {

namespace {

// Closes a descriptor on every path out of UpdateFile.
struct Fd {
    // -1 means that nothing is held, and the destructor then closes nothing. UpdateFile sets it
    // after closing a file by hand.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            close(fd);
    }
    // A copy would close the same number twice, the second time perhaps a descriptor opened since.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Reads from offset 0 by pread, so the descriptor's own position neither matters nor moves. On
// failure `out` may hold a part of the file.
bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buf[8192];
    off_t pos = 0;
    for (;;) {
        ssize_t n = pread(fd, buf, sizeof buf, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buf, static_cast<size_t>(n));
        pos += n;
    }
}

// One write may take less than it was given: if 4096 of 10000 bytes go out, the loop carries on
// with the remaining 5904.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, since going on without progress could loop forever.
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Opens and locks the file that is at `path` now. A writer that waited for the lock may
// find that the file it locked was meanwhile replaced by another writer's rename; it then
// locks the new file instead, so that it re-reads what that writer wrote.
int OpenLocked(const std::string& path, mode_t newMode) {
    for (;;) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, newMode);
        if (fd < 0)
            return -1;
        int rc;
        do
            rc = flock(fd, LOCK_EX);
        while (rc < 0 && errno == EINTR);
        // Device and inode tell whether the locked file is still the one at the path; a rename
        // leaves the name the same but changes the inode.
        struct stat held, now;
        if (rc == 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &now) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino)
            return fd;
        // Closing gives up the lock on the stale file. Unless locking itself failed, the loop
        // opens the path again, which also recreates a file deleted meanwhile.
        close(fd);
        if (rc < 0)
            return -1;
    }
}

// "a/b.ini" gives "a", "b.ini" gives "." and "/b.ini" gives "/", where cutting at the slash would
// leave an empty name.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (basic::LCaseChar(a[i]) != basic::LCaseChar(b[i]))
            return false;
    return true;
}

// For "a\r\n\nb" the lines are "a", "" and "b": the CR takes the LF after it along, and the second
// LF ends an empty line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Takes no lock: UpdateFile replaces files by rename, so an open descriptor keeps seeing one
// complete version. A folder can be opened but not read, and so gives false as well.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    Fd f(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string text;
    if (f.fd < 0 || !ReadAll(f.fd, text))
        return false;
    lines = SplitLines(text);
    return true;
}

std::vector<size_t> KeyLinesOf(const std::vector<std::string>& lines, const LineParser& parse,
                               std::string_view section) {
    std::vector<size_t> keys;
    bool inSection = false;
    // Each header switches the section on or off, so keys before the first header belong to none
    // and a repeated section adds its keys again.
    for (size_t i = 0; i < lines.size(); ++i) {
        IniLine l = parse(lines[i]);
        if (l.kind == IniLine::Section)
            inSection = EqualNoCase(l.name, section);
        else if (inSection && l.kind == IniLine::Key)
            keys.push_back(i);
    }
    return keys;
}

bool SetKey(std::vector<std::string>& lines, const LineParser& parse, std::string_view section,
            std::string_view key, const std::string& sectionLine, const std::string& keyLine) {
    for (size_t i : KeyLinesOf(lines, parse, section)) {
        if (!EqualNoCase(parse(lines[i]).name, key))
            continue;
        // The line already reads exactly so; false spares UpdateFile a rewrite.
        if (lines[i] == keyLine)
            return false;
        lines[i] = keyLine;
        return true;
    }
    // The key is new: after the last non-blank line of the first such section.
    size_t header = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        IniLine l = parse(lines[i]);
        if (l.kind == IniLine::Section && EqualNoCase(l.name, section)) {
            header = i;
            break;
        }
    }
    if (header == lines.size()) {
        lines.push_back(sectionLine);
        lines.push_back(keyLine);
        return true;
    }
    // Starting at the header puts the first key of an empty section right below it. With "[A]",
    // "x=1", "" and "[B]", `last` ends at 1 and the key goes in at index 2, ahead of the blank
    // line.
    size_t last = header;
    for (size_t i = header + 1; i < lines.size(); ++i) {
        if (parse(lines[i]).kind == IniLine::Section)
            break;
        if (!TrimBlanks(lines[i]).empty())
            last = i;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), keyLine);
    return true;
}

// The lock is on the file being replaced and is held until return. A writer waiting for it then
// finds another inode at the path and starts over in OpenLocked, which is what keeps its edit from
// working on old lines.
bool UpdateFile(const std::string& path, mode_t newMode,
                const std::function<bool(std::vector<std::string>& lines)>& edit) {
    Fd locked(OpenLocked(path, newMode));
    if (locked.fd < 0)
        return false;
    std::string text;
    struct stat st;
    if (!ReadAll(locked.fd, text) || fstat(locked.fd, &st) != 0)
        return false;
    std::vector<std::string> lines = SplitLines(text);
    // Nothing to write is a success; a file that OpenLocked has just created stays empty.
    if (!edit(lines))
        return true;

    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    // The temporary file has to be in the same folder, because rename cannot cross file systems.
    // For "/a/b.ini" its pattern is "/a/.b.ini.XXXXXX".
    std::string folder = FolderOf(path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::string temp = folder + "/." + base + ".XXXXXX";
    Fd t(mkostemp(temp.data(), O_CLOEXEC));
    if (t.fd < 0)
        return false;
    // mkostemp creates the file for its owner alone, so the old mode is copied over. The fsync
    // comes before the rename, lest a crash leave the new name on data that never reached the
    // disk.
    bool ok = fchmod(t.fd, st.st_mode & 07777) == 0 && WriteAll(t.fd, out) && fsync(t.fd) == 0;
    // close stands first so that it runs even after a failure, and its own error counts too.
    ok = close(t.fd) == 0 && ok;
    t.fd = -1;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. A failure here is not
    // reported, as the new file is already in place.
    Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        fsync(dir.fd);
    return true;
}

} // namespace settings::detail
