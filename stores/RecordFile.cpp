// stores/RecordFile.cpp -- a file of fixed-length records read whole.
#include "stores/RecordFile.h"

#include <algorithm>
#include <cstring>

#include "common/RetryLocked.h"

namespace RecordFiles {

// Gives access to files of fixed-length records, either whole through Snapshot or buffer by buffer
// through RecordStream. OpenForReading supplies the open File that both read from. Each works out
// its record count from the length found at the start, then lowers it if a read comes back short.
// RecordStream keeps a pointer to the caller's File, so that File must outlive the walk, while a
// Snapshot needs nothing from it once Read returns.
files::File OpenForReading(const std::string& path, const std::function<bool(const basic::RuntimeError&)>& ask) {
    files::File file;
    try {
        common::RetryLocked(
            [&] { file = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared); },
            [&](const basic::RuntimeError& e) { return ask ? ask(e) : true; });
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrFileNotFound) throw;
        return files::File();
    }
    return file;
}

Snapshot Snapshot::Read(files::File& file, Layout layout, size_t blockBytes) {
    Snapshot s;
    s.layout_ = layout;
    if (!file.IsOpen() || layout.RecordLength == 0) return s;
    s.dev_ = file.Device();
    s.ino_ = file.Inode();
    s.fileLength_ = file.Length();
    int64_t total = s.fileLength_;
    s.bytes_ = std::make_unique_for_overwrite<char[]>(size_t(total));
    const size_t block = std::max<size_t>(blockBytes, 1);
    for (int64_t at = 0; at < total;) {
        // The last request is trimmed to what remains: 2,500,000 bytes in blocks of 1,048,576 are
        // read as two full blocks and one of 402,848.
        const size_t want = size_t(std::min<int64_t>(int64_t(block), total - at));
        const size_t got = file.ReadInto(at, s.bytes_.get() + at, want);
        at += int64_t(got);
        if (got < want) {   // cut shorter meanwhile: what came
            total = at;
            break;
        }
    }
    // The buffer was allocated uninitialised, so after a short read only the first size_ bytes
    // hold data; fileLength_ keeps the length first seen.
    s.size_ = size_t(total);
    s.count_ = total < layout.HeaderLength ? 0 : files::WholeRecords(total - layout.HeaderLength, int64_t(layout.RecordLength));
    return s;
}

Snapshot::Snapshot(const Snapshot& other)
    : layout_(other.layout_), size_(other.size_), count_(other.count_), fileLength_(other.fileLength_),
      dev_(other.dev_), ino_(other.ino_) {
    if (size_ != 0) {
        // An empty source may have no buffer at all, so this runs only when there are bytes to
        // copy.
        bytes_ = std::make_unique_for_overwrite<char[]>(size_);
        std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    }
}

Snapshot& Snapshot::operator=(const Snapshot& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this snapshot as it
    // was.
    if (this != &other) *this = Snapshot(other);
    return *this;
}

Snapshot Snapshot::Read(int fileNumber, Layout layout, size_t blockBytes) {
    return Read(files::FileOf(fileNumber), layout, blockBytes);
}

Snapshot Snapshot::ReadFile(const std::string& path, Layout layout,
                            const std::function<bool(const basic::RuntimeError&)>& ask) {
    files::File file = OpenForReading(path, ask);
    return Read(file, layout);
}

RecordStream::RecordStream(files::File& file, Layout layout, size_t bufferBytes) : layout_(layout) {
    recLen_ = layout.RecordLength;
    if (!file.IsOpen() || recLen_ == 0) return;
    file_ = &file;
    fileLength_ = file.Length();
    count_ = fileLength_ < layout.HeaderLength
                 ? 0
                 : files::WholeRecords(fileLength_ - layout.HeaderLength, int64_t(recLen_));
    capacity_ = std::max<size_t>(bufferBytes / recLen_, 1);
    // A small file gets a small buffer: 40 records of 100 bytes take 4,000 bytes, not 256 KiB. The
    // floor of 1 covers a file without whole records.
    capacity_ = size_t(std::min<int64_t>(int64_t(capacity_), std::max<int64_t>(count_, 1)));
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_ * recLen_);
    Refill();
}

RecordStream::RecordStream(int fileNumber, Layout layout, size_t bufferBytes)
    : RecordStream(files::FileOf(fileNumber), layout, bufferBytes) {}

bool RecordStream::Refill() {
    // Both are cleared before the end test, so at_ equals held_ after the last record and a
    // further Next returns false again.
    at_ = 0;
    held_ = 0;
    if (file_ == nullptr || next_ >= count_) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(capacity_), count_ - next_));
    const size_t got =
        file_->ReadInto(layout_.HeaderLength + next_ * int64_t(recLen_), buffer_.get(), want * recLen_);
    // A partial record is dropped: 730 bytes of 100-byte records hold 7, and next_ advances by 7.
    held_ = got / recLen_;
    next_ += int64_t(held_);
    if (held_ < want) count_ = next_;   // cut shorter meanwhile: its whole records, then the end
    return held_ != 0;
}

int64_t Snapshot::IndexAt(int64_t offset) const {
    const int64_t recLen = int64_t(layout_.RecordLength);
    if (recLen == 0 || offset < layout_.HeaderLength) return -1;
    const int64_t rel = offset - layout_.HeaderLength;
    // With a header of 128 and records of 100, offset 328 gives index 2, while 350 leaves a
    // remainder and gives -1.
    if (rel % recLen != 0 || rel / recLen >= count_) return -1;
    return rel / recLen;
}

bool Snapshot::BytesAt(int64_t offset, size_t length, std::string_view& bytes) const {
    // Measured against the bytes actually read, not the record count, so a cut last record can be
    // reached here.
    if (offset < 0 || offset + int64_t(length) > int64_t(size_)) return false;
    bytes = std::string_view(bytes_.get() + offset, length);
    return true;
}

bool Snapshot::At(int64_t offset, std::string_view& record) const {
    const int64_t i = IndexAt(offset);
    // The index is tested first because Record does no range check.
    if (i < 0 || files::IsCutRecord(Record(i))) return false;
    record = Record(i);
    return true;
}

std::string_view Snapshot::Header() const {
    return Bytes().substr(0, size_t(std::min<int64_t>(layout_.HeaderLength, int64_t(size_))));
}

} // namespace RecordFiles
