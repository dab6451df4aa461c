// stores/Vendors.cpp -- the vendor store.
#include "stores/Vendors.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/RetryLocked.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"

namespace Vendors {

std::vector<VendorRec> VendorCache;
int VendorCount = -1;
VendorRec CurrVendor;

using basic::GetText;
using basic::PutText;

std::string EncodeVendor(const VendorRec& v) {
    std::string rec(VendorRecLen, '\0');
    PutText(rec, 0, 32, v.VendorName);
    PutText(rec, 32, 32, v.Contact);
    PutText(rec, 64, 33, v.Address);
    PutText(rec, 97, 21, v.City);
    PutText(rec, 118, 3, v.State);
    PutText(rec, 121, 11, v.Zip);
    PutText(rec, 132, 15, v.Phone1);
    PutText(rec, 147, 6, v.Phone1Ext);
    PutText(rec, 153, 15, v.Phone2);
    PutText(rec, 168, 15, v.Phone3);
    PutText(rec, 183, 21, v.TaxIdNumber);
    return rec;
}

VendorRec DecodeVendor(std::string_view rec) {
    VendorRec v;
    v.VendorName = GetText(rec, 0, 32);
    v.Contact = GetText(rec, 32, 32);
    v.Address = GetText(rec, 64, 33);
    v.City = GetText(rec, 97, 21);
    v.State = GetText(rec, 118, 3);
    v.Zip = GetText(rec, 121, 11);
    v.Phone1 = GetText(rec, 132, 15);
    v.Phone1Ext = GetText(rec, 147, 6);
    v.Phone2 = GetText(rec, 153, 15);
    v.Phone3 = GetText(rec, 168, 15);
    v.TaxIdNumber = GetText(rec, 183, 21);
    return v;
}

namespace {

// Opens the vendor file in 204-byte records, locked against every other opener. While the
// open fails the operator is told and, after OK, it is tried again.
int OpenVendorFile(const std::string& procedure, files::Access access) {
    // A reader shares the file with other readers; a writer keeps everyone out.
    const files::Lock lock = access == files::Access::Read ? files::Lock::Write : files::Lock::ReadWrite;
    int fn = files::NoFile;
    common::RetryLocked(
        [&] {
            files::Open(common::DataDir + VendorFileName, files::Mode::Random, access, lock, fn,
                        VendorRecLen);
        },
        [&](const basic::RuntimeError& e) {
            ui::MsgBox(std::string("Vendor file locked by another user.") + "\r" +
                           "Click OK to try again.",
                       ui::vbOKOnly, procedure + " " + e.what());
            return true;
        });
    return fn;
}

// Read and write errors after a successful open do not stop the procedure; they are
// logged so that a lost record can be traced.
void LogIoError(const std::string& procedure, const basic::RuntimeError& e) {
    common::WriteLog(procedure + ": " + e.what(), common::LogFileNum);
}

// Fills the cache from the open file: length / 204, a partial record of at least half a
// record counted as one.
void ReadAllVendors(int fn, const std::string& procedure) {
    VendorCache.clear();
    const int64_t count = (files::LOF(fn) + static_cast<int64_t>(VendorRecLen / 2)) /
                          static_cast<int64_t>(VendorRecLen);
    std::string rec(VendorRecLen, '\0');
    for (int64_t i = 0; i < count; ++i) {
        try {
            files::GetAt(fn, i * static_cast<int64_t>(VendorRecLen), rec);
        } catch (const basic::RuntimeError& e) {
            LogIoError(procedure, e);
            rec.assign(VendorRecLen, '\0');
        }
        VendorCache.push_back(DecodeVendor(rec));
    }
    VendorCount = static_cast<int>(VendorCache.size());
}

void WriteVendorRecord(int fn, size_t index, const std::string& procedure) {
    try {
        files::PutAt(fn, static_cast<int64_t>(index * VendorRecLen), EncodeVendor(CurrVendor));
    } catch (const basic::RuntimeError& e) {
        LogIoError(procedure, e);
    }
    common::CloseFile(fn);
    common::FlushFile(VendorFileName);
}

void CheckIndex(int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= VendorCache.size())
        basic::Raise(basic::ErrSubscript);
}

} // namespace

void LoadVendors() {
    if (!files::FileExists(common::DataDir + VendorFileName)) {
        VendorCache.clear();
        VendorCount = 0;
        return;
    }
    int fn = OpenVendorFile("LoadVendors", files::Access::Read);
    ReadAllVendors(fn, "LoadVendors");
    common::CloseFile(fn);
}

int16_t FindVendor(std::string_view name) {
    const std::string wanted = basic::Trim(name);
    for (size_t i = 0; i < VendorCache.size(); ++i)
        if (common::TrimNull(VendorCache[i].VendorName) == wanted) return static_cast<int16_t>(i);
    return -1;
}

void AddVendor(std::string_view name) {
    CurrVendor = VendorRec{};
    CurrVendor.VendorName = std::string(name.substr(0, 32));
    CurrVendor.City = common::TrimNull(common::SysRec.company_city);
    CurrVendor.State = common::TrimNull(common::SysRec.company_state);

    // The count is read and the new record written under the same exclusive open.
    int fn = OpenVendorFile("AddVendor", files::Access::ReadWrite);
    ReadAllVendors(fn, "AddVendor");
    const size_t index = VendorCache.size();
    WriteVendorRecord(fn, index, "AddVendor");
    VendorCache.push_back(CurrVendor);
    VendorCount = static_cast<int>(VendorCache.size());
}

void SaveVendor(int16_t index) {
    CheckIndex(index);
    VendorCache[index] = CurrVendor;
    int fn = OpenVendorFile("SaveVendor", files::Access::Write);
    WriteVendorRecord(fn, static_cast<size_t>(index), "SaveVendor");
}

void DeleteVendor(int16_t index) {
    CheckIndex(index);
    CurrVendor = VendorRec{};
    VendorCache[index] = CurrVendor;
    int fn = OpenVendorFile("DeleteVendor", files::Access::Write);
    WriteVendorRecord(fn, static_cast<size_t>(index), "DeleteVendor");
}

void ResetVendorState() {
    VendorCache.clear();
    CurrVendor = VendorRec{};
    VendorCount = -1;
}

} // namespace Vendors
