// common/MakesModels.cpp -- adding and deleting makes and models.
#include "common/MakesModels.h"

#include <cstdint>
#include <functional>

#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/MakeModelRec.h"
#include "common/ProcessLog.h"

namespace common {

namespace {

constexpr int64_t RecSize = static_cast<int64_t>(MakeModelRecSize);

// The file held exclusively for one procedure, closed (and logged) when it goes.
class MakModFile {
public:
    explicit MakModFile(const std::string& caller) {
        files::Open(DataDir + "ZRMAKMOD.DAT", files::Mode::Binary, files::Access::ReadWrite,
                    files::Lock::ReadWrite, fp_, static_cast<int>(MakeModelRecSize));
        // A whole-file rewrite cut off by a crash (the tools' repairs) left the old file beside it.
        files::RestoreSideCopy(files::FileOf(fp_));
        WriteLog(caller + ": Opened ZRMAKMOD.DAT (update,fp=" + std::to_string(fp_) + ")",
                 LogFileNum);
    }
    ~MakModFile() { CloseFile(fp_); }
    MakModFile(const MakModFile&) = delete;
    MakModFile& operator=(const MakModFile&) = delete;

    // Taken under the lock, so two workstations appending at once never share an offset.
    int64_t Length() const { return files::LOF(fp_); }
    int64_t Records() const { return Length() / RecSize; }

    MakeModelRec Read(int64_t off) const {
        std::string bytes(MakeModelRecSize, '\0');
        files::GetAt(fp_, off, bytes);
        return DecodeMakeModelRec(bytes);
    }
    void Write(int64_t off, const MakeModelRec& rec) const {
        files::PutAt(fp_, off, EncodeMakeModelRec(rec));
    }
    void Free(int64_t off) const { Write(off, MakeModelRec{}); }

    // Is p an offset of a record in the file?
    bool IsRecord(int64_t p) const { return p >= 0 && p % RecSize == 0 && p + RecSize <= Length(); }

    // The offset of the first record that `match` accepts, or -1.
    int64_t Find(const std::function<bool(const MakeModelRec&)>& match) const {
        for (int64_t i = 0, n = Records(); i < n; ++i)
            if (match(Read(i * RecSize))) return i * RecSize;
        return -1;
    }

private:
    int fp_ = -1;
};

std::string Cut(const std::string& name) {
    return basic::Trim(name).substr(0, MakeModelNameWidth);
}

} // namespace

void AddMake(const std::string& make) {
    MakModFile f("AddMake");
    MakeModelRec rec{Cut(make), -1, -1};
    f.Write(f.Length(), rec);
    MakeTable.push_back({rec.Name, -1, -1});
}

bool AddModel(const std::string& make, const std::string& model) {
    MakModFile f("AddModel");
    const int64_t len = f.Length();
    const int64_t makeOff =
        f.Find([&](const MakeModelRec& r) { return r.Link1 == -1 && r.Name == make; });
    if (makeOff < 0) return false;
    MakeModelRec makeRec = f.Read(makeOff);
    // The model goes in first: a make never points past the end of the file.
    f.Write(len, MakeModelRec{Cut(model), static_cast<int32_t>(makeOff), makeRec.Link2});
    makeRec.Link2 = static_cast<int32_t>(len);
    f.Write(makeOff, makeRec);
    ModelTable.push_back({make, model});
    return true;
}

bool DeleteModel(const std::string& make, const std::string& model) {
    MakModFile f("DeleteModel");
    const int64_t makeOff = f.Find([&](const MakeModelRec& r) {
        return r.Link1 == -1 && r.Link2 >= 0 && basic::UCase(r.Name) == make;
    });
    if (makeOff < 0) return false;

    int64_t prev = makeOff;
    int64_t cur = f.Read(makeOff).Link2;
    // Bounded by the record count, so a chain that loops ends.
    for (int64_t steps = 0, n = f.Records(); f.IsRecord(cur) && steps < n; ++steps) {
        MakeModelRec rec = f.Read(cur);
        if (basic::UCase(rec.Name) == model) {
            const int32_t next = rec.Link2;
            f.Free(cur);
            if (next != -1 && f.IsRecord(next)) {
                MakeModelRec after = f.Read(next);
                after.Link1 = static_cast<int32_t>(prev);
                f.Write(next, after);
            }
            MakeModelRec before = f.Read(prev);
            before.Link2 = next;
            f.Write(prev, before);
            return true;
        }
        if (rec.Link2 == -1) break;
        prev = cur;
        cur = rec.Link2;
    }
    return false;
}

bool DeleteMake(const std::string& make) {
    MakModFile f("DeleteMake");
    const int64_t off =
        f.Find([&](const MakeModelRec& r) { return r.Link1 == -1 && r.Name == make; });
    if (off < 0) return false;
    f.Free(off);
    return true;
}

} // namespace common
