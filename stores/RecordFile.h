// stores/RecordFile.h -- a file of fixed-length records read whole: one snapshot of it in
// memory, for the reports and tools that walk every record.
//
// Opening the file and reading it record by record costs some thirty system calls a
// record (the name lookup, the share locks, the stat checks). A Snapshot reads the file
// once, in large blocks straight into one buffer, under one open, and hands out each
// record as a view of that buffer; the caller decodes with the store's own codec.
//
// The file's rules are the stores': an optional header of fixed size before the first
// record, records of one length after it, and a file cut mid-record read to its last whole
// record (files::WholeRecords). A record is named either by its index from 0 or, as chains
// and tags address records, by its byte offset in the file.
//
// What another station writes meanwhile. The snapshot is read under one open, taken with
// the share mode the store's own readers use (read access, denying nothing), so it waits
// for a writer that denies reading -- every writer of the tag, master and usage files, and
// the tools' rewrites -- and such writers wait for the whole read in turn: their file is
// read as of one moment. A writer that lets readers in (the receiving log's) may land
// while the read passes; its record is seen as before or after that write. A record
// appended after the read is not in the snapshot: At() says so and a chain walker that
// meets such an offset reads it from the file, or ends there, as its store's rules say.
//
//     files::File tags = RecordFiles::OpenForReading(path);       // held while it matters
//     const RecordFiles::Snapshot snap = RecordFiles::Snapshot::Read(tags, {InvTagRecLen});
//     for (int64_t i = 0; i < snap.Count(); ++i) Decode(snap.Record(i));
//
// Reading both halves of a pair of files as of one moment (the tags and their masters)
// keeps the first file open, as the stores' single reads do, while the second is read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"

namespace RecordFiles {

struct Layout {
    size_t RecordLength = 0;
    int64_t HeaderLength = 0;   // bytes before the first record
};

// Bytes asked of the system at a time: large enough that the calls cost nothing beside the
// copying, small enough that a cut-short read wastes little.
inline constexpr size_t BlockBytes = size_t(1) << 20;

// Opens `path` for reading with the stores' reading share mode (read access, denying
// nothing). A hold of a writer that denies reading is waited out as common::RetryLocked
// does; after the quiet tries `ask` decides (true waits on; none given: wait on). A missing
// file gives a File that is not open, whose snapshot is empty. Other errors are raised.
files::File OpenForReading(const std::string& path,
                           const std::function<bool(const basic::RuntimeError&)>& ask = {});

class Snapshot {
public:
    Snapshot() = default;
    Snapshot(const Snapshot& other);
    Snapshot& operator=(const Snapshot& other);
    Snapshot(Snapshot&&) noexcept = default;
    Snapshot& operator=(Snapshot&&) noexcept = default;

    // Reads the whole file `file` holds (Binary or Random mode, readable), from its first
    // byte to its end as the open found it. A file that is not open reads as empty. A
    // failing read raises.
    static Snapshot Read(files::File& file, Layout layout, size_t blockBytes = BlockBytes);
    // The same through an open file number.
    static Snapshot Read(int fileNumber, Layout layout, size_t blockBytes = BlockBytes);
    // OpenForReading, the read, and the close.
    static Snapshot ReadFile(const std::string& path, Layout layout,
                             const std::function<bool(const basic::RuntimeError&)>& ask = {});

    int64_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    size_t RecordLength() const { return layout_.RecordLength; }
    // Slot `index` (0 to Count() - 1), valid while the snapshot lives. A walk of every slot
    // skips those that files::IsCutRecord tells, as the stores do.
    std::string_view Record(int64_t index) const {
        return std::string_view(bytes_.get() + layout_.HeaderLength + index * int64_t(layout_.RecordLength),
                                layout_.RecordLength);
    }
    // The byte offset in the file of record `index`.
    int64_t OffsetOf(int64_t index) const { return layout_.HeaderLength + index * int64_t(layout_.RecordLength); }
    // The record that starts at byte offset `offset`; false when none of the snapshot's
    // whole records starts there (before the first, between two, at or past the last), or
    // the slot there was cut short and completed since (files::IsCutRecord): no record.
    bool At(int64_t offset, std::string_view& record) const;
    // The `length` bytes at byte offset `offset`, wherever they start, as a chain walker
    // reads an entry of the file; false unless they lie wholly within the bytes read.
    bool BytesAt(int64_t offset, size_t length, std::string_view& bytes) const;
    // The index of the record at `offset`, or -1 as At.
    int64_t IndexAt(int64_t offset) const;
    // The header's bytes (shorter than the layout's when the file is).
    std::string_view Header() const;
    // The file's length when read, a cut last record included.
    int64_t FileLength() const { return fileLength_; }
    // Every byte read: the header, the records and a cut last record.
    std::string_view Bytes() const { return std::string_view(bytes_.get(), size_); }
    // Which file was read (see files::File::Device).
    uint64_t Device() const { return dev_; }
    uint64_t Inode() const { return ino_; }

private:
    Layout layout_;
    // The file as read, a cut last record included. Not a string: its zero-fill of a whole
    // file before the read overwrote it cost as much as decoding a tenth of the records.
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    int64_t count_ = 0;
    int64_t fileLength_ = 0;
    uint64_t dev_ = 0, ino_ = 0;
};

// A stream's buffer: a few blocks, small enough to stay in the processor's cache.
inline constexpr size_t StreamBufferBytes = size_t(256) << 10;

// A walk of every record once, in order, as Snapshot::Read would read them -- under the
// caller's open, from the first record to the file's end as the walk found it, a cut last
// record left out -- through one buffer of a few blocks' records, refilled as the walk
// passes. For a report that decodes each record once: the file is never all in memory, and
// the records being decoded are still in the processor's cache from their read. What
// another station writes meanwhile is seen as a snapshot sees it, provided the caller keeps
// its open for the whole walk.
//
//     RecordFiles::RecordStream tags(file, {ArchWoTagRecLen});
//     for (std::string_view rec; tags.Next(rec);) Decode(rec);
class RecordStream {
public:
    // Reads as far as the first buffer's records. A file that is not open has none. A
    // failing read raises, here or in Next.
    RecordStream(files::File& file, Layout layout, size_t bufferBytes = StreamBufferBytes);
    RecordStream(int fileNumber, Layout layout, size_t bufferBytes = StreamBufferBytes);

    // The next record, a slot cut short and completed since (files::IsCutRecord) passed
    // over; false after the last, or when the file was found cut shorter.
    bool Next(std::string_view& record) {
        do {
            if (at_ == held_ && !Refill()) return false;
            record = std::string_view(buffer_.get() + at_ * recLen_, recLen_);
            ++at_;
            ++index_;
        } while (files::IsCutRecord(record));
        return true;
    }
    // The index from 0 of the record Next gave last, and its byte offset in the file.
    int64_t Index() const { return index_; }
    int64_t Offset() const { return layout_.HeaderLength + index_ * int64_t(recLen_); }
    // The file's length when the walk began.
    int64_t FileLength() const { return fileLength_; }

private:
    bool Refill();
    files::File* file_ = nullptr;
    Layout layout_;
    size_t recLen_ = 0;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;       // whole records the buffer takes
    size_t held_ = 0, at_ = 0;  // records in the buffer, and the next one's place
    int64_t index_ = -1;        // of the record given last
    int64_t next_ = 0;          // index of the first record not yet read
    int64_t count_ = 0;         // whole records when the walk began
    int64_t fileLength_ = 0;
};

} // namespace RecordFiles
