// stores/Vendors.h -- the vendor file ZRVENDOR.DAT and its in-memory copy VendorCache.
//
// ZRVENDOR.DAT holds one 204-byte VendorRec per vendor, record n at byte offset
// (n - 1) * 204. A deleted vendor is a record of NULs left in place, so a vendor's record
// number never changes; cache entry i is record i + 1. Every open of the file locks it
// against all other openers; an open that fails shows "Vendor file locked by another user."
// and is tried again after the operator's OK, for as long as it fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vendors {

inline constexpr const char* VendorFileName = "ZRVENDOR.DAT";
inline constexpr size_t VendorRecLen = 204;

// All text; each field holds the value as read (up to its first NUL, trimmed).
struct VendorRec {
    std::string VendorName;    // 32; empty marks a deleted vendor
    std::string Contact;       // 32
    std::string Address;       // 33
    std::string City;          // 21
    std::string State;         // 3
    std::string Zip;           // 11
    std::string Phone1;        // 15
    std::string Phone1Ext;     // 6
    std::string Phone2;        // 15
    std::string Phone3;        // 15
    std::string TaxIdNumber;   // 21

    bool operator==(const VendorRec&) const = default;
};

std::string EncodeVendor(const VendorRec& rec);     // 204 bytes, NUL-filled
VendorRec DecodeVendor(std::string_view rec);       // rec.size() >= 204

// Every record of the file in file order, deleted ones included. Its count is
// VendorCount, -1 until the first load.
extern std::vector<VendorRec> VendorCache;
extern int VendorCount;
// The vendor being added, edited or chosen.
extern VendorRec CurrVendor;

// (Re)loads VendorCache; a partial last record of at least 102 bytes counts as a record.
void LoadVendors();

// The first cache index whose VendorName equals the trimmed name exactly (letter case
// counts); -1 when none. An empty name finds the first deleted vendor.
int16_t FindVendor(std::string_view name);

// Adds a vendor of that name with the company's city and state. The cache is reloaded and
// the new record written after the last one under a single exclusive open, so vendors
// added at the same moment on two workstations both keep their own record. On return
// CurrVendor holds it and it is the last cache entry.
void AddVendor(std::string_view name);

// Writes CurrVendor as the vendor at cache index `index`.
void SaveVendor(int16_t index);

// Empties the vendor at cache index `index` (its record stays, all NULs).
void DeleteVendor(int16_t index);

// Back to the start values, for tests.
void ResetVendorState();

} // namespace Vendors
