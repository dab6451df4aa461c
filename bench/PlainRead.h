// bench/PlainRead.h -- the anchors' plain read: a file read whole into memory with plain
// reads, as an anchor reads the files it decodes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

// A whole file read into memory with plain reads, as an anchor reads the files it decodes.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    const off_t size = lseek(fd, 0, SEEK_END);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    close(fd);
    return bytes;
}

// The same into `held`, memory that stays with the anchor from one pass to the next: the
// stores read a big file in blocks into a buffer of their own, and a pass that faulted tens
// of megabytes of fresh memory in each time would run slower than they.
inline const std::string& ReadWholeHeld(const std::filesystem::path& path, std::string& held) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        held.clear();
        return held;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    held.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t done = 0;
    while (done < held.size()) {
        const ssize_t n = pread(fd, held.data() + done, held.size() - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    held.resize(done);
    close(fd);
    return held;
}

// The strict passes' cuts: `cuts` bytes of each record of `file` (read whole into memory
// the pass keeps) copied side by side into one row per record, as a window's row takes them.
struct Cut {
    size_t from, len;
};
template <size_t N>
const std::string& CutRows(const std::string& file, size_t recordLength, const Cut (&cuts)[N], std::string& rows) {
    size_t rowLength = 0;
    for (const Cut& c : cuts) rowLength += c.len;
    rows.resize(file.size() / recordLength * rowLength);
    char* out = rows.data();
    for (size_t at = 0; at + recordLength <= file.size(); at += recordLength)
        for (const Cut& c : cuts) {
            std::memcpy(out, file.data() + at + c.from, c.len);
            out += c.len;
        }
    return rows;
}
