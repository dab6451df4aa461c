// bench/PlainRead.h -- the anchors' plain read: a file read whole into memory with plain
// reads, and its fields cut out by byte offset, with no record codec of the program's own:
// an anchor cannot share a slowness, or a fault, with the code it measures.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

// A whole file read into `bytes` with plain reads. Memory a pass before left there is read
// into again: a pass pays for the read, not for the system's first touch of fresh memory
// (at 500,000 parts a master file's 42,000 pages), as a reader reusing its buffer does.
inline void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        return;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);   // of the same size as before: untouched
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    close(fd);
}

// The same, `cut(done)` called after each step of the read with the bytes read so far: a
// pass cuts each step's records while they are still in the processor's cache, as a reader
// of blocks does, and still ends with the whole file in memory.
template <class Cut>
void ReadWholeFileCutting(const std::filesystem::path& path, std::string& bytes, Cut&& cut) {
    constexpr size_t Step = size_t(1) << 18;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        return;
    }
    const off_t size = lseek(fd, 0, SEEK_END);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + done, std::min(Step, bytes.size() - done), static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        cut(done);
    }
    bytes.resize(done);
    close(fd);
}

// A whole file read into fresh memory, as an anchor reads the files it decodes.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    ReadWholeFileInto(path, bytes);
    return bytes;
}

// The same into `held`, memory that stays with the anchor from one pass to the next: the
// stores read a big file in blocks into a buffer of their own, and a pass that faulted tens
// of megabytes of fresh memory in each time would run slower than they.
inline const std::string& ReadWholeHeld(const std::filesystem::path& path, std::string& held) {
    ReadWholeFileInto(path, held);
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

namespace plainbytes {

// A text field as the files hold it: its bytes up to the first NUL.
inline std::string_view TextAt(std::string_view rec, size_t off, size_t len) {
    const std::string_view field = rec.substr(off, len);
    return field.substr(0, std::min(field.find('\0'), field.size()));
}

// The same without the spaces around it, as the reports show a field.
inline std::string_view TrimmedAt(std::string_view rec, size_t off, size_t len) {
    std::string_view t = TextAt(rec, off, len);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// Little-endian integers, as every record holds them.
inline int16_t I16At(std::string_view rec, size_t off) {
    int16_t v;
    std::memcpy(&v, rec.data() + off, sizeof v);
    return v;
}
inline int32_t I32At(std::string_view rec, size_t off) {
    int32_t v;
    std::memcpy(&v, rec.data() + off, sizeof v);
    return v;
}
inline uint8_t U8At(std::string_view rec, size_t off) { return static_cast<uint8_t>(rec[off]); }

// Where a chain's next record lies in `file`, or npos at its end or outside the file.
inline size_t ChainAt(std::string_view file, int64_t at, size_t recLen) {
    return at >= 0 && static_cast<uint64_t>(at) + recLen <= file.size() ? static_cast<size_t>(at) : std::string_view::npos;
}

// The shown bytes of a pass, one field after another: what the anchor hands on. Begin keeps
// the memory of the pass before.
struct Shown {
    std::string bytes;
    size_t rows = 0;
    void Begin() {
        bytes.clear();
        rows = 0;
    }
    void Add(std::string_view field) { bytes.append(field).push_back('|'); }
    void AddRaw(std::string_view rec, size_t off, size_t len) { Add(rec.substr(off, len)); }
    // A figure the report works out (a sum, a difference), in its own bytes.
    void AddFigure(int64_t v) { Add(std::string_view(reinterpret_cast<const char*>(&v), sizeof v)); }
    void EndRow() {
        bytes.push_back('\n');
        ++rows;
    }
};

// The stock numbers a pass looks up (the alternates it shows) and where the first record of
// each lies: asked for first, then offered every record in one pass over the file.
struct WantedNumbers {
    std::unordered_map<std::string_view, size_t> at;
    void Want(std::string_view number) { at.try_emplace(number, std::string_view::npos); }
    bool Empty() const { return at.empty(); }
    void Offer(std::string_view number, size_t where) {
        const auto it = at.find(number);
        if (it != at.end() && it->second == std::string_view::npos) it->second = where;
    }
    size_t Find(std::string_view number) const {
        const auto it = at.find(number);
        return it == at.end() ? std::string_view::npos : it->second;
    }
};

} // namespace plainbytes
