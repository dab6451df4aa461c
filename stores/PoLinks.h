// stores/PoLinks.h -- the purchase-order links ZRPOLINK.DAT: what work order or customer
// each purchase order is for.
//
// The file is only ever appended to: every store of a link adds a 45-byte PoLinkRec at the
// end, so one order may have several records. The last record of an order decides its link,
// a cleared link ("X") included, so a link cleared once stays cleared after a restart.
// PoLinkRs keeps one row per order, built at the first lookup and kept up to date by
// SavePOLink; links stored by other running copies appear after a restart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Recordset.h"

namespace PurchaseOrders {

inline constexpr const char* PoLinkFileName = "ZRPOLINK.DAT";
inline constexpr size_t PoLinkRecLen = 45;

// All text, each field as read (up to its first NUL, trimmed).
struct PoLinkRec {
    std::string PONumber;   // 6: six digits with leading zeros
    std::string LinkType;   // 1: "W" work order, "C" customer, "X" no link (cleared)
    std::string LinkNum;    // 6: the work-order or customer number, six digits
    std::string CustName;   // 32

    bool operator==(const PoLinkRec&) const = default;
};

std::string EncodePoLink(const PoLinkRec& rec);   // 45 bytes, NUL-filled
PoLinkRec DecodePoLink(std::string_view rec);     // rec.size() >= 45

// Columns PONumber (integer), LinkType (fixed text 1), LinkNum (fixed text 6), CustName
// (text 32) and Offset (the byte offset of the row's record in the file).
extern data::Recordset PoLinkRs;
extern bool PoLinksLoaded;
// The link of the purchase order being edited.
extern PoLinkRec CurrPoLink;
// The byte offset of the link record last read by GetPOLink or written by UpdatePOLink.
extern int32_t PoLinkOffset;

// The order's link; LinkType "X" and the other fields empty when it has none (and then
// PoLinkOffset is left as it was).
PoLinkRec GetPOLink(int32_t poNumber);

// Stores CurrPoLink: appends it unless the order has no row yet and the link is "X".
void SavePOLink();

// Appends CurrPoLink at the end of the file and sets PoLinkOffset. The end is taken and the
// record written under one open that keeps other writers out, so links stored on two
// workstations at once never overwrite each other. Another writer is waited for (100 ms
// steps, about five seconds); a file still held, and every other failure, raise.
void UpdatePOLink();

// Builds PoLinkRs from the file and sets PoLinksLoaded.
void LoadPOLinks();

// Back to the start values, for tests.
void ResetPoLinkState();

} // namespace PurchaseOrders
