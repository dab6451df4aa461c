// stores/PoRecords.h -- the fixed-length records of the purchase-order store.
//
// PoTotalsRec (106 bytes) is the figures block that travels between the work file, the open
// index ZROPENPO.DAT (inside PoTagRec, 171 bytes) and the archive tags ZRPURTAG.DAT
// (ArchPoTagRec, 159 bytes). Bytes 0 to 154 are the same in both tags. Texts are written
// NUL-filled and read up to the first NUL, trimmed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace PurchaseOrders {

inline constexpr size_t PoTotalsRecLen = 106;
inline constexpr size_t PoTagRecLen = 171;
inline constexpr size_t ArchPoTagRecLen = 159;
inline constexpr size_t PoTagTotalsOffset = 49;
inline constexpr size_t PoTagFileNameOffset = 155;
inline constexpr size_t ArchPoTagOffsetOffset = 155;

// Slots of the figure arrays that the system sets; the others are carried only.
enum PoDateSlot : int { PoDateOpen = 0, PoDateClosed = 1, PoDatePaid = 2 };
enum PoSlot : int { PoParts = 0, PoSublet = 2, PoCredit = 3, PoFuel = 4 };

struct PoTotalsRec {
    std::array<int32_t, 3> Date{};       // day numbers, PoDateSlot; 0 = not set
    std::array<int32_t, 3> TaxRate{};    // [0] parts, [2] sublet
    std::array<int32_t, 6> Cost{};       // cents: [0] parts, [2] sublet, [4] fuel
    std::array<int32_t, 6> Subtotal{};   // cents: [0] parts, [2] sublet, [3] credit, [4] fuel
    std::array<int32_t, 3> Discount{};   // [0] parts, [2] sublet
    int32_t POTax = 0;                   // cents, as the editor computed it
    int32_t POTotal = 0;
    int16_t PaymentMethod = 0;           // PayMethod code
    int32_t POInputTax = 0;              // cents, as entered from the vendor's invoice
    int32_t POInputTotal = 0;
    int32_t POShipping = 0;

    bool operator==(const PoTotalsRec&) const = default;
};

// WoStatus codes of the tags.
enum PoStatus : int16_t { PoOpen = 0, PoClosed = 1, PoPaid = 2, PoVoid = 3, PoOnAcct = 4 };

struct PoTagRec {
    int32_t PONumber = 0;                // 0 marks a free slot
    std::string Vendor;                  // 32
    std::string VendorInvoiceNumber;     // 11
    int16_t Status = 0;                  // PoStatus
    PoTotalsRec Totals;
    std::string FileName;                // 16: "I" + 7 digits + ".pvn"

    bool operator==(const PoTagRec&) const = default;
};

struct ArchPoTagRec {
    int32_t PONumber = 0;
    std::string Vendor;
    std::string VendorInvoiceNumber;
    int16_t Status = 0;
    PoTotalsRec Totals;
    int32_t ArchiveOffset = -1;          // byte offset in ZRPURCHA.DAT; -1 = not archived

    bool operator==(const ArchPoTagRec&) const = default;
};

void PutPoTotals(std::string& rec, size_t off, const PoTotalsRec& t);
PoTotalsRec GetPoTotals(std::string_view rec, size_t off);

std::string EncodePoTag(const PoTagRec& tag);            // 171 bytes
PoTagRec DecodePoTag(std::string_view rec);              // rec.size() >= 171
std::string EncodeArchPoTag(const ArchPoTagRec& tag);    // 159 bytes
ArchPoTagRec DecodeArchPoTag(std::string_view rec);      // rec.size() >= 159

} // namespace PurchaseOrders
