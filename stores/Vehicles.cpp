// stores/Vehicles.cpp -- the vehicle file, its cache and the current vehicle.
#include "stores/Vehicles.h"

#include <algorithm>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "common/FixedText.h"
#include "common/QuorlixIni.h"
#include "stores/Customers.h"

namespace Vehicles {

using basic::GetI32;
using basic::GetText;
using basic::PutI32;
using basic::PutText;
using common::TrimNull;

VehRec CurrVeh;
int32_t CurrVehOffset = -1;
bool CurrVehInvalid = false;
std::vector<VehRec> VehCache;
int VehCount = -1;

// ---- Codec --------------------------------------------------------------------------------

VehRec DecodeVehRec(std::string_view b) {
    VehRec v;
    v.CustomerNumber = GetI32(b, 0);
    v.Deleted = GetI32(b, 4);
    v.Make = GetText(b, 8, 21);
    v.Model = GetText(b, 29, 21);
    v.Year = GetText(b, 50, 6);
    v.EngineSize = GetText(b, 56, 13);
    v.Transmission = GetText(b, 69, 13);
    v.VIN = GetText(b, 82, 21);
    v.LicenseNumber = GetText(b, 103, 11);
    v.State = GetText(b, 114, 3);
    for (size_t i = 0; i < 4; ++i) v.VComment[i] = GetText(b, 117 + 65 * i, 65);
    v.Mileage = GetI32(b, 377);
    v.Date = GetI32(b, 381);
    v.OrigMileage = GetI32(b, 385);
    v.OrigDate = GetI32(b, 389);
    v.NextVehicle = GetI32(b, 393);
    return v;
}

std::string EncodeVehRec(const VehRec& v) {
    std::string b(static_cast<size_t>(VehRecSize), '\0');
    PutI32(b, 0, v.CustomerNumber);
    PutI32(b, 4, v.Deleted);
    PutText(b, 8, 21, v.Make);
    PutText(b, 29, 21, v.Model);
    PutText(b, 50, 6, v.Year);
    PutText(b, 56, 13, v.EngineSize);
    PutText(b, 69, 13, v.Transmission);
    PutText(b, 82, 21, v.VIN);
    PutText(b, 103, 11, v.LicenseNumber);
    PutText(b, 114, 3, v.State);
    for (size_t i = 0; i < 4; ++i) PutText(b, 117 + 65 * i, 65, v.VComment[i]);
    PutI32(b, 377, v.Mileage);
    PutI32(b, 381, v.Date);
    PutI32(b, 385, v.OrigMileage);
    PutI32(b, 389, v.OrigDate);
    PutI32(b, 393, v.NextVehicle);
    return b;
}

// ---- Opening ------------------------------------------------------------------------------

namespace {

// A single read or write holds the file for a moment only, so a conflict is tried again
// quickly: 1000 attempts, a millisecond apart (about a second in all).
constexpr int ExclusiveAttempts = 1000;

std::string VehiclePath() { return common::DataDir + VehicleFileName; }

// ZRVEHICL.DAT held against every other open, or -1 after "Could not open Vehicle file."
int OpenVehicleExclusive(files::Access access, const char* title) {
    int fileNum = -1;
    for (int attempt = 1;; ++attempt) {
        try {
            files::Open(VehiclePath(), files::Mode::Binary, access, files::Lock::ReadWrite, fileNum);
            return fileNum;
        } catch (const basic::RuntimeError&) {
            // Held by another station: tried again a second later, up to ExclusiveAttempts times.
        }
        if (attempt == ExclusiveAttempts) break;
        os::Sleep(1);
    }
    ui::MsgBox("Could not open Vehicle file.", ui::vbOKOnly | ui::vbCritical, title);
    return -1;
}

// The next record position at or after the end: a partial last record is not written into.
int32_t AppendOffset(int64_t length) {
    return static_cast<int32_t>((length + VehRecSize - 1) / VehRecSize * VehRecSize);
}

} // namespace

void InitVehRec() {
    CurrVeh = VehRec{};
    CurrVeh.State = TrimNull(common::SysRec.company_state);
    CurrVehInvalid = false;
}

int OpenVehicleForRead() {
    int fileNum = -1;
    try {
        // A writer's moment of hold is waited out quietly; anything else is asked at once.
        common::RetryAsking(
            [&] {
                files::Open(VehiclePath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared,
                            fileNum);
            },
            [](const basic::RuntimeError&) {
                return ui::MsgBox("Could not open Vehicle file, click Retry to try again.",
                                  ui::vbRetryCancel | ui::vbCritical, "OpenVehicleForRead") == ui::vbRetry;
            });
    } catch (const basic::RuntimeError&) {
        return -1;
    }
    return fileNum;
}

// ---- Reading and writing ------------------------------------------------------------------

int WalkVehicleChain(int32_t owner, int32_t first, int fileNumber,
                     const std::function<bool(int32_t offset)>& visit) {
    const int64_t records = files::LOF(fileNumber) / VehRecSize;
    int visited = 0;
    int32_t off = first;
    while (off >= 0 && visited < records && ReadVehicle(off, fileNumber) && CurrVeh.CustomerNumber == owner) {
        const int32_t next = CurrVeh.NextVehicle; // taken before `visit` may change CurrVeh
        ++visited;
        if (!visit(off)) break;
        off = next;
    }
    return visited;
}

bool ReadVehicle(int32_t offset, int fileNumber) {
    std::string bytes(static_cast<size_t>(VehRecSize), '\0');
    if (fileNumber != -1) {
        if (!files::GetWholeRecordAt(fileNumber, offset, bytes)) return false;
        CurrVeh = DecodeVehRec(bytes);
        CurrVehInvalid = false;
        return true;
    }

    const int fileNum = OpenVehicleExclusive(files::Access::Read, "ReadVehicle");
    bool whole = false;
    if (fileNum != -1) {
        try {
            whole = offset >= 0 && files::GetWholeRecordAt(fileNum, offset, bytes);
        } catch (const basic::RuntimeError&) {
            whole = false;
        }
        int closing = fileNum;
        common::CloseFile(closing);
    }
    if (!whole) {
        // CurrVeh still holds the previous vehicle; it must not be written as this one.
        CurrVehOffset = -1;
        CurrVehInvalid = true;
        return false;
    }
    CurrVeh = DecodeVehRec(bytes);
    CurrVehOffset = offset;
    CurrVehInvalid = false;
    return true;
}

bool WriteVehicle() {
    if (CurrVehInvalid) return false;
    if (CurrVehOffset == -1) return SaveVehicle();

    int fileNum = OpenVehicleExclusive(files::Access::Write, "WriteVehicle");
    bool written = false;
    if (fileNum != -1) {
        try {
            files::PutAt(fileNum, CurrVehOffset, EncodeVehRec(CurrVeh));
            written = true;
        } catch (const basic::RuntimeError&) {
            // Not written: `written` stays false and the failure is told below.
        }
        common::CloseFile(fileNum);
    }
    if (!written) {
        // Its place is forgotten, so a second Save must not add it as a new vehicle.
        CurrVehOffset = -1;
        CurrVehInvalid = true;
        return false;
    }
    VehCount = -1;
    return true;
}

bool SaveVehicle() {
    if (CurrVehInvalid) return false;
    int fileNum = OpenVehicleExclusive(files::Access::ReadWrite, "WriteVehicle");
    if (fileNum == -1) {
        CurrVehOffset = -1;
        return false;
    }
    // The end of the file and the owner's chain head are both taken under this hold, and the
    // hold lasts until the customer points at the new head: two copies adding at once, even
    // to one customer, each link the other's vehicle.
    int32_t offset = -1;
    try {
        offset = AppendOffset(files::LOF(fileNum));
        // The chain is the current customer's, and its walks keep to his vehicles.
        CurrVeh.CustomerNumber = Customers::CurrCust.Record.CustomerNumber;
        CurrVeh.NextVehicle = Customers::StoredFirstVehicle();
        files::AppendRecordAt(fileNum, offset, EncodeVehRec(CurrVeh));
        // On disk before the customer's forced link to it.
        files::Flush(fileNum);
    } catch (const basic::RuntimeError&) {
        offset = -1;
    }
    if (offset == -1) {
        common::CloseFile(fileNum);
        CurrVehOffset = -1;
        return false;
    }
    CurrVehOffset = offset;
    VehCount = -1;

    Customers::CurrCust.Record.FirstVehicle = offset;
    const bool linked = Customers::WriteCustomer();
    common::CloseFile(fileNum);

    try {
        LoadAllVehicles();
    } catch (const basic::RuntimeError&) {
        VehCount = -1; // loaded by the next search that needs it
    }
    return linked;
}

// ---- The cache ----------------------------------------------------------------------------

void LoadAllVehicles() {
    int fileNum = -1;
    files::Open(VehiclePath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fileNum);
    const int64_t length = files::LOF(fileNum);
    // A partial last record of more than half a record counts.
    const int64_t count = (length + VehRecSize / 2) / VehRecSize;
    VehCache.assign(static_cast<size_t>(count), VehRec{});

    constexpr int64_t PerBlock = 256;
    std::string block;
    for (int64_t first = 0; first < count; first += PerBlock) {
        const int64_t n = std::min(PerBlock, count - first);
        block.assign(static_cast<size_t>(n * VehRecSize), '\0');
        try {
            files::GetAt(fileNum, first * VehRecSize, block); // past the end reads as zero
        } catch (const basic::RuntimeError&) {
            continue; // these entries stay empty
        }
        std::string_view view(block);
        for (int64_t i = 0; i < n; ++i) {
            const std::string_view rec = view.substr(static_cast<size_t>(i * VehRecSize), VehRecSize);
            // A record cut short and completed since is no vehicle: it stays empty.
            if (!files::IsCutRecord(rec)) VehCache[static_cast<size_t>(first + i)] = DecodeVehRec(rec);
        }
    }
    VehCount = static_cast<int>(count);
    common::CloseFile(fileNum);
}

int32_t FindVehicleByVIN(std::string_view vin, std::string_view licence) {
    const int32_t count = std::min<int32_t>(VehCount, static_cast<int32_t>(VehCache.size()));
    int32_t found = -1;
    const std::string v = TrimNull(vin);
    if (!v.empty()) {
        for (int32_t i = 0; i < count && found == -1; ++i)
            if (TrimNull(VehCache[static_cast<size_t>(i)].VIN) == v) found = i;
    }
    const std::string lic = TrimNull(licence);
    if (found == -1 && !lic.empty()) {
        for (int32_t i = 0; i < count && found == -1; ++i)
            if (TrimNull(VehCache[static_cast<size_t>(i)].LicenseNumber) == lic) found = i;
    }
    if (found == -1) return VehCount;
    CurrVeh = VehCache[static_cast<size_t>(found)];
    CurrVehInvalid = false;
    return found;
}

std::string CleanVin(std::string_view vin, bool forced) {
    if (!forced && common::DisableAutomaticVINCleaning) return std::string(vin);
    static constexpr std::string_view Allowed = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";
    std::string out;
    for (char c : TrimNull(vin)) {
        c = basic::UCaseChar(c);
        if (c == 'I') c = '1';
        else if (c == 'O' || c == 'Q') c = '0';
        if (Allowed.find(c) != std::string_view::npos) out += c;
    }
    return out + std::string(22, '\0');
}

void ResetVehicleState() {
    CurrVeh = VehRec{};
    CurrVehOffset = -1;
    CurrVehInvalid = false;
    VehCache.clear();
    VehCount = -1;
}

} // namespace Vehicles
