// stores/PoRecords.cpp -- codecs of PoTotalsRec, PoTagRec and ArchPoTagRec.
#include "stores/PoRecords.h"

#include "platform/basic/Bytes.h"

namespace PurchaseOrders {

using basic::GetI16;
using basic::GetI32;
using basic::GetText;
using basic::PutI16;
using basic::PutI32;
using basic::PutText;

// Turns the order figures and the two kinds of tag into fixed-length byte strings and back, with
// each field at an explicit offset. An encoder first makes a NUL-filled string of the full record
// length and then writes into it, while a decoder reads from a view that must already be long
// enough. Both tags go through the same head routines, which hand the figures to the totals codec,
// so only the last field is handled per tag. Offsets and widths appear once in the Put and once in
// the Get of a pair, and both must change together.
template <size_t N>
static void PutI32Array(std::string& rec, size_t off, const std::array<int32_t, N>& a) {
    for (size_t i = 0; i < N; ++i) PutI32(rec, off + 4 * i, a[i]);
}

template <size_t N>
static void GetI32Array(std::string_view rec, size_t off, std::array<int32_t, N>& a) {
    for (size_t i = 0; i < N; ++i) a[i] = GetI32(rec, off + 4 * i);
}

void PutPoTotals(std::string& rec, size_t off, const PoTotalsRec& t) {
    PutI32Array(rec, off + 0, t.Date);
    PutI32Array(rec, off + 12, t.TaxRate);
    PutI32Array(rec, off + 24, t.Cost);
    PutI32Array(rec, off + 48, t.Subtotal);
    PutI32Array(rec, off + 72, t.Discount);
    PutI32(rec, off + 84, t.POTax);
    PutI32(rec, off + 88, t.POTotal);
    // This field takes two bytes, so the figures after it start at 94, 98 and 102, off any
    // four-byte boundary, and the block ends at 106.
    PutI16(rec, off + 92, t.PaymentMethod);
    PutI32(rec, off + 94, t.POInputTax);
    PutI32(rec, off + 98, t.POInputTotal);
    PutI32(rec, off + 102, t.POShipping);
}

PoTotalsRec GetPoTotals(std::string_view rec, size_t off) {
    PoTotalsRec t;
    GetI32Array(rec, off + 0, t.Date);
    GetI32Array(rec, off + 12, t.TaxRate);
    GetI32Array(rec, off + 24, t.Cost);
    GetI32Array(rec, off + 48, t.Subtotal);
    GetI32Array(rec, off + 72, t.Discount);
    t.POTax = GetI32(rec, off + 84);
    t.POTotal = GetI32(rec, off + 88);
    t.PaymentMethod = GetI16(rec, off + 92);
    t.POInputTax = GetI32(rec, off + 94);
    t.POInputTotal = GetI32(rec, off + 98);
    t.POShipping = GetI32(rec, off + 102);
    return t;
}

template <class Tag>
static void PutTagHead(std::string& rec, const Tag& tag) {
    PutI32(rec, 0, tag.PONumber);
    PutText(rec, 4, 32, tag.Vendor);
    PutText(rec, 36, 11, tag.VendorInvoiceNumber);
    // The widths before it add up to 4 + 32 + 11 = 47. The two status bytes lead to the figures at
    // 49, and 49 + 106 = 155 is where each tag's own last field begins.
    PutI16(rec, 47, tag.Status);
    PutPoTotals(rec, PoTagTotalsOffset, tag.Totals);
}

template <class Tag>
static void GetTagHead(std::string_view rec, Tag& tag) {
    tag.PONumber = GetI32(rec, 0);
    tag.Vendor = GetText(rec, 4, 32);
    tag.VendorInvoiceNumber = GetText(rec, 36, 11);
    tag.Status = GetI16(rec, 47);
    tag.Totals = GetPoTotals(rec, PoTagTotalsOffset);
}

std::string EncodePoTag(const PoTagRec& tag) {
    std::string rec(PoTagRecLen, '\0');
    PutTagHead(rec, tag);
    PutText(rec, PoTagFileNameOffset, 16, tag.FileName);
    return rec;
}

PoTagRec DecodePoTag(std::string_view rec) {
    PoTagRec tag;
    GetTagHead(rec, tag);
    tag.FileName = GetText(rec, PoTagFileNameOffset, 16);
    return tag;
}

std::string EncodeArchPoTag(const ArchPoTagRec& tag) {
    std::string rec(ArchPoTagRecLen, '\0');
    PutTagHead(rec, tag);
    // Four bytes at 155 fill the record exactly to 159.
    PutI32(rec, ArchPoTagOffsetOffset, tag.ArchiveOffset);
    return rec;
}

ArchPoTagRec DecodeArchPoTag(std::string_view rec) {
    ArchPoTagRec tag;
    GetTagHead(rec, tag);
    tag.ArchiveOffset = GetI32(rec, ArchPoTagOffsetOffset);
    return tag;
}

} // namespace PurchaseOrders
