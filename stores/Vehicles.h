// stores/Vehicles.h -- the vehicle store: ZRVEHICL.DAT, one 397-byte VehRec per vehicle at
// a multiple of 397, chained per owner from CustRec.FirstVehicle through NextVehicle (-1 ends
// a chain). Vehicles are never removed; a deleted one carries Deleted = 86.
//
// The current vehicle is CurrVeh at CurrVehOffset (-1: not on file, or the last open
// failed). A chain is read through one shared open:
//
//     int fp = Vehicles::OpenVehicleForRead();
//     for (int32_t off = first; off != -1 && Vehicles::ReadVehicle(off, fp); off = CurrVeh.NextVehicle) ...
//     common::CloseFile(fp);
//
// The cache VehCache holds the whole file; VehCount is -1 while it is not loaded or
// out of date (after every write).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vehicles {

inline constexpr int32_t VehRecSize = 397;
inline constexpr int32_t VehDeleted = 86;
inline constexpr int32_t VehNotDeleted = -1;
inline constexpr const char* VehicleFileName = "ZRVEHICL.DAT";

struct VehRec {
    int32_t CustomerNumber = 0;
    int32_t Deleted = VehNotDeleted;
    std::string Make, Model;                // 21 each
    std::string Year;                       // 6
    std::string EngineSize, Transmission;   // 13 each
    std::string VIN;                        // 21
    std::string LicenseNumber;              // 11
    std::string State;                      // 3
    std::array<std::string, 4> VComment;    // 65 each
    int32_t Mileage = 0;
    int32_t Date = 0;                       // day number of the last visit
    int32_t OrigMileage = 0;
    int32_t OrigDate = 0;
    int32_t NextVehicle = -1;               // the owner's next older vehicle
};

// `bytes` must hold VehRecSize bytes.
VehRec DecodeVehRec(std::string_view bytes);
std::string EncodeVehRec(const VehRec& rec);

extern VehRec CurrVeh;
extern int32_t CurrVehOffset;
// True after a failed read, or a failed write of a vehicle on file: CurrVeh is then not
// known to belong anywhere, and WriteVehicle writes nothing (neither over a record nor as a
// new vehicle) until InitVehRec, a successful ReadVehicle or FindVehicleByVIN replaces it.
extern bool CurrVehInvalid;
// Entry i is the record at byte offset i * 397; its count is VehCount.
extern std::vector<VehRec> VehCache;
extern int VehCount;

// CurrVeh becomes a blank vehicle with the company's state; CurrVehOffset stays.
void InitVehRec();

// Appends CurrVeh as the newest vehicle of the current customer (Customers::CurrCust) and
// makes it the head of that customer's chain. The end of the file and the chain head are
// taken while the vehicle file is held, so two workstations adding at once keep both. True
// when the vehicle and the customer were written; CurrVehOffset is -1 when the vehicle
// could not be written (the chain is then unchanged).
bool SaveVehicle();

// ZRVEHICL.DAT opened for shared reading, or -1 after Cancel at
// "Could not open Vehicle file, click Retry to try again.".
int OpenVehicleForRead();

// Reads the vehicle at `offset` into CurrVeh. With an open file (OpenVehicleForRead) it
// reads through it and leaves CurrVehOffset alone; I/O errors raise. With -1 it opens the
// file exclusively itself (1000 attempts, then "Could not open Vehicle file.") and sets
// CurrVehOffset to `offset`, or to -1 on failure. False when nothing was read (the open
// failed, or no whole record lies at `offset`): CurrVeh is then unchanged.
bool ReadVehicle(int32_t offset, int fileNumber = -1);

// Walks the chain of customer `owner` from `first` through an open file (OpenVehicleForRead):
// each record is read into CurrVeh (CurrVehOffset is left alone) and `visit` is called with
// its offset; a false from `visit` stops the walk. The walk also ends at -1, at an offset
// where no whole record can be read, at a vehicle of another customer (a damaged link into
// another's chain), and after as many records as the file holds, so a damaged chain (a
// cycle, a link past the end) cannot loop for ever. Returns the records visited.
int WalkVehicleChain(int32_t owner, int32_t first, int fileNumber,
                     const std::function<bool(int32_t offset)>& visit);

// Writes CurrVeh back at CurrVehOffset (as SaveVehicle does when it is -1), holding the file
// exclusively; marks VehCache out of date. True when written.
bool WriteVehicle();

// Fills VehCache and VehCount: the file length / 397 rounded to the nearest record.
// Errors opening the file raise.
void LoadAllVehicles();

// The cache index of the first vehicle whose trimmed VIN equals the trimmed `vin` (letter
// case matters), else of the first whose licence equals `licence`; it is copied into
// CurrVeh. VehCount when none matches.
int32_t FindVehicleByVIN(std::string_view vin, std::string_view licence);

// The VIN in upper case with I as 1, O and Q as 0 and everything outside
// 0-9 A-H J-N P R-Z dropped, followed by 22 NULs. Unchanged when not `forced` and the
// switch common::DisableAutomaticVINCleaning is on.
std::string CleanVin(std::string_view vin, bool forced);

// Back to the start values, for tests.
void ResetVehicleState();

} // namespace Vehicles
