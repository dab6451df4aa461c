// stores/RecordFile.cpp -- a file of fixed-length records read whole.
#include "stores/RecordFile.h"

#include <algorithm>

#include "common/RetryLocked.h"

namespace RecordFiles {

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
    s.bytes_.resize(size_t(total));
    const size_t block = std::max<size_t>(blockBytes, 1);
    for (int64_t at = 0; at < total;) {
        const size_t want = size_t(std::min<int64_t>(int64_t(block), total - at));
        const size_t got = file.ReadInto(at, s.bytes_.data() + at, want);
        at += int64_t(got);
        if (got < want) {   // cut shorter meanwhile: what came
            total = at;
            s.bytes_.resize(size_t(total));
            break;
        }
    }
    s.count_ = total < layout.HeaderLength ? 0 : files::WholeRecords(total - layout.HeaderLength, int64_t(layout.RecordLength));
    return s;
}

Snapshot Snapshot::Read(int fileNumber, Layout layout, size_t blockBytes) {
    return Read(files::FileOf(fileNumber), layout, blockBytes);
}

Snapshot Snapshot::ReadFile(const std::string& path, Layout layout,
                            const std::function<bool(const basic::RuntimeError&)>& ask) {
    files::File file = OpenForReading(path, ask);
    return Read(file, layout);
}

int64_t Snapshot::IndexAt(int64_t offset) const {
    const int64_t recLen = int64_t(layout_.RecordLength);
    if (recLen == 0 || offset < layout_.HeaderLength) return -1;
    const int64_t rel = offset - layout_.HeaderLength;
    if (rel % recLen != 0 || rel / recLen >= count_) return -1;
    return rel / recLen;
}

bool Snapshot::BytesAt(int64_t offset, size_t length, std::string_view& bytes) const {
    if (offset < 0 || offset + int64_t(length) > int64_t(bytes_.size())) return false;
    bytes = std::string_view(bytes_.data() + offset, length);
    return true;
}

bool Snapshot::At(int64_t offset, std::string_view& record) const {
    const int64_t i = IndexAt(offset);
    if (i < 0) return false;
    record = Record(i);
    return true;
}

std::string_view Snapshot::Header() const {
    return std::string_view(bytes_).substr(0, size_t(std::min<int64_t>(layout_.HeaderLength, int64_t(bytes_.size()))));
}

} // namespace RecordFiles
