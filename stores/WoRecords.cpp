// stores/WoRecords.cpp -- codecs of WoTotalsRec, WoTagRec and ArchWoTagRec.
#include "stores/WoRecords.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Strings.h"
#include "common/FixedText.h"

namespace WorkOrders {

using basic::GetI32;
using basic::GetText;
using basic::GetU8;
using basic::PutI32;
using basic::PutText;
using basic::PutU8;

template <size_t N>
static void PutI32Array(std::string& rec, size_t off, const std::array<int32_t, N>& a) {
    for (size_t i = 0; i < N; ++i) PutI32(rec, off + 4 * i, a[i]);
}

template <size_t N>
static void GetI32Array(std::string_view rec, size_t off, std::array<int32_t, N>& a) {
    for (size_t i = 0; i < N; ++i) a[i] = GetI32(rec, off + 4 * i);
}

void PutWoTotals(std::string& rec, size_t off, const WoTotalsRec& t) {
    PutI32Array(rec, off + WoTotalsDateOffset, t.Date);
    PutI32Array(rec, off + 12, t.TaxRate);
    PutI32Array(rec, off + 28, t.Cost);
    PutI32Array(rec, off + 60, t.Subtotal);
    PutI32Array(rec, off + 92, t.Discount);
    PutI32(rec, off + 108, t.DollarDiscount);
    PutI32(rec, off + 112, t.WorkorderTax);
    PutI32(rec, off + WoTotalsTotalOffset, t.WorkorderTotal);
    PutU8(rec, off + 120, t.PaymentMethod);
    for (int i = 0; i < SplitCount; ++i) PutU8(rec, off + 121 + i, t.SplitType[i]);
    PutI32Array(rec, off + WoTotalsSplitAmountOffset, t.SplitAmount);
    PutI32Array(rec, off + WoTotalsSplitDateOffset, t.SplitDate);
}

WoTotalsRec GetWoTotals(std::string_view rec, size_t off) {
    WoTotalsRec t;
    GetI32Array(rec, off + WoTotalsDateOffset, t.Date);
    GetI32Array(rec, off + 12, t.TaxRate);
    GetI32Array(rec, off + 28, t.Cost);
    GetI32Array(rec, off + 60, t.Subtotal);
    GetI32Array(rec, off + 92, t.Discount);
    t.DollarDiscount = GetI32(rec, off + 108);
    t.WorkorderTax = GetI32(rec, off + 112);
    t.WorkorderTotal = GetI32(rec, off + WoTotalsTotalOffset);
    t.PaymentMethod = GetU8(rec, off + 120);
    for (int i = 0; i < SplitCount; ++i) t.SplitType[i] = GetU8(rec, off + 121 + i);
    GetI32Array(rec, off + WoTotalsSplitAmountOffset, t.SplitAmount);
    GetI32Array(rec, off + WoTotalsSplitDateOffset, t.SplitDate);
    return t;
}

// Bytes 0 to 285 are the same in both tags.
template <class Tag>
static void PutTagHead(std::string& rec, const Tag& tag) {
    PutI32(rec, 0, tag.WorkorderNumber);
    PutText(rec, WoTagCustomerNameOffset, 32, tag.CustomerName);
    PutI32(rec, WoTagCustomerNumberOffset, tag.CustomerNumber);
    PutText(rec, 40, 21, tag.VIN);
    PutText(rec, 61, 11, tag.License);
    PutU8(rec, TagStatusOffset, tag.Status);
    PutU8(rec, 73, tag.Type);
    PutU8(rec, 74, tag.TaxExempt);
    PutWoTotals(rec, WoTagTotalsOffset, tag.Totals);
}

// Assigned in place: a tag decoded into again keeps its strings' room.
template <class Tag>
static void GetTagHead(std::string_view rec, Tag& tag) {
    tag.WorkorderNumber = GetI32(rec, 0);
    tag.CustomerName = basic::GetTextView(rec, WoTagCustomerNameOffset, 32);
    tag.CustomerNumber = GetI32(rec, WoTagCustomerNumberOffset);
    tag.VIN = basic::GetTextView(rec, 40, 21);
    tag.License = basic::GetTextView(rec, 61, 11);
    tag.Status = GetU8(rec, TagStatusOffset);
    tag.Type = GetU8(rec, 73);
    tag.TaxExempt = GetU8(rec, 74);
    tag.Totals = GetWoTotals(rec, WoTagTotalsOffset);
}

std::string EncodeWoTag(const WoTagRec& tag) {
    std::string rec(WoTagRecLen, '\0');
    PutTagHead(rec, tag);
    PutText(rec, WoTagFileNameOffset, 16, tag.FileName);
    return rec;
}

void DecodeWoTag(std::string_view rec, WoTagRec& tag) {
    GetTagHead(rec, tag);
    tag.FileName = basic::GetTextView(rec, WoTagFileNameOffset, 16);
}

WoTagRec DecodeWoTag(std::string_view rec) {
    WoTagRec tag;
    DecodeWoTag(rec, tag);
    return tag;
}

std::string EncodeArchWoTag(const ArchWoTagRec& tag) {
    std::string rec(ArchWoTagRecLen, '\0');
    PutTagHead(rec, tag);
    PutI32(rec, ArchTagOffsetOffset, tag.ArchiveOffset);
    return rec;
}

void DecodeArchWoTag(std::string_view rec, ArchWoTagRec& tag) {
    GetTagHead(rec, tag);
    tag.ArchiveOffset = GetI32(rec, ArchTagOffsetOffset);
}

ArchWoTagRec DecodeArchWoTag(std::string_view rec) {
    ArchWoTagRec tag;
    DecodeArchWoTag(rec, tag);
    return tag;
}

bool IsDoneKey(std::string_view key) { return common::TrimNull(key) == "done"; }
bool IsFreeKey(std::string_view key) { return common::TrimNull(key) == "free"; }

uint8_t WoTypeCode(std::string_view word) {
    static const char* const words[] = {"repair", "sales", "estimate", "warranty",
                                        "sales 2", "sales 3", "sales 4"};
    const std::string w = basic::LCase(common::TrimNull(word));
    for (uint8_t i = 0; i < 7; ++i)
        if (w == words[i]) return i;
    return 0;
}

uint8_t WoStatusCode(std::string_view word, uint8_t previous) {
    static const char* const words[] = {"OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"};
    const std::string w = common::TrimNull(word);
    for (uint8_t i = 0; i < 5; ++i)
        if (w == words[i]) return i;
    return previous;
}

} // namespace WorkOrders
