// stores/InvRecords.cpp -- codecs of the inventory store's records.
#include "stores/InvRecords.h"

#include <cstring>

#include "platform/basic/Bytes.h"

namespace Inventory {

using basic::GetI16;
using basic::GetI32;
using basic::GetRaw;
using basic::GetText;
using basic::GetU8;
using basic::PutI16;
using basic::PutI32;
using basic::PutText;
using basic::PutU8;

namespace {

// Byte offsets of InvTagRec.
constexpr size_t TagStock = 0, TagDescr = 21, TagPricing = 60, TagInStock = 76, TagTag = 78,
                 TagIsStocked = 82, TagDummy = 83;

// Byte offsets of InvMastRec.
constexpr size_t MStock = 0, MAlt = 21, MDescr = 105, MDept = 144, MManuf = 165,
                 MComment = 186, MPricing = 265, MMarkup = 281, MIsStocked = 297,
                 MLocation = 298, MHasACore = 319, MCoreCost = 320, MHasWaste = 324,
                 MDisposal = 325, MReorder = 329, MQty = 331, MIdeal = 333, MDeleted = 335,
                 MUsage = 336, MRcv = 340;

// The code field comes first and the stock number follows it: 5 + 21 bytes make the 26 of
// LaborKitRecLen.
constexpr size_t LaborCodeLen = 5;

} // namespace

// The texts carry their padding with them, because a plain string would be padded with NULs when
// encoded: 11 characters, one NUL and 9 blanks fill the 21-byte number, and 14, one NUL and 24
// blanks fill the 39-byte description. Tag stays 0 here, so a caller whose master lies elsewhere
// must set it. Decoding the encoded tag gives the short texts, without the blanks.
InvTagRec SentinelTag() {
    InvTagRec s;
    s.StockNumber = std::string(SentinelStockNumber) + '\0' + std::string(9, ' ');
    s.Description = std::string("--NOT A PART--") + '\0' + std::string(24, ' ');
    return s;
}

// Unlike the tag, the master gets plain texts, which are NUL-filled on encoding. Both history
// heads keep their default of -1, so no history record is pointed at.
InvMastRec SentinelMaster() {
    InvMastRec m;
    m.StockNumber = std::string(SentinelStockNumber);
    m.Description = "--NOT A PART--";
    return m;
}

InvTagRec DecodeInvTag(std::string_view rec) {
    InvTagRec t;
    t.StockNumber = GetText(rec, TagStock, StockNumberLen);
    t.Description = GetText(rec, TagDescr, TagDescriptionLen);
    t.Pricing0 = GetI32(rec, TagPricing);
    t.Pricing1 = GetI32(rec, TagPricing + 4);
    t.Pricing2 = GetI32(rec, TagPricing + 8);
    t.Pricing3 = GetI32(rec, TagPricing + 12);
    t.InStock = GetI16(rec, TagInStock);
    t.Tag = GetI32(rec, TagTag);
    t.IsStocked = GetU8(rec, TagIsStocked);
    // Read raw, since trimming or cutting at a NUL would lose bytes that EncodeInvTag has to write
    // back.
    t.Dummy = GetRaw(rec, TagDummy, TagDummyLen);
    return t;
}

std::string EncodeInvTag(const InvTagRec& t) {
    // The record starts at its full length because the Put calls write into fixed places in it.
    std::string rec(InvTagRecLen, '\0');
    PutText(rec, TagStock, StockNumberLen, t.StockNumber);
    PutText(rec, TagDescr, TagDescriptionLen, t.Description);
    PutI32(rec, TagPricing, t.Pricing0);
    PutI32(rec, TagPricing + 4, t.Pricing1);
    PutI32(rec, TagPricing + 8, t.Pricing2);
    PutI32(rec, TagPricing + 12, t.Pricing3);
    PutI16(rec, TagInStock, t.InStock);
    PutI32(rec, TagTag, t.Tag);
    PutU8(rec, TagIsStocked, t.IsStocked);
    PutText(rec, TagDummy, TagDummyLen, t.Dummy);
    return rec;
}

InvMastRec DecodeInvMast(std::string_view rec) {
    InvMastRec m;
    // The default mask asks for every text, so this and the partial decode share one field list
    // and cannot drift apart.
    DecodeInvMastInto(rec, m);
    return m;
}

void DecodeInvMastInto(std::string_view rec, InvMastRec& m, unsigned texts) {
    // Each text is either assigned or cleared, never skipped. A skipped one would leave the
    // previous part's text in a reused record, where it would pass for this part's.
    const auto text = [&](std::string& field, unsigned flag, size_t off, size_t len) {
        if (texts & flag) field.assign(basic::GetTextView(rec, off, len));
        else field.clear();
    };
    text(m.StockNumber, MastStockNumberText, MStock, StockNumberLen);
    for (size_t k = 0; k < 4; ++k) {
        // The four alternate numbers lie back to back: number 3 starts at 21 + 3 * 21 = 84 and
        // ends at 105, where the description begins. One flag covers all four.
        text(m.AltNumber[k], MastAltNumberTexts, MAlt + k * StockNumberLen, StockNumberLen);
        m.Pricing[k] = GetI32(rec, MPricing + k * 4);
        m.MarkupPercent[k] = GetI32(rec, MMarkup + k * 4);
    }
    text(m.Description, MastDescriptionText, MDescr, 39);
    text(m.Department, MastDepartmentText, MDept, 21);
    text(m.Manufacturer, MastManufacturerText, MManuf, 21);
    text(m.Comment, MastCommentText, MComment, 79);
    m.IsStocked = GetU8(rec, MIsStocked);
    text(m.Location, MastLocationText, MLocation, 21);
    m.HasACore = GetU8(rec, MHasACore);
    m.CoreCost = GetI32(rec, MCoreCost);
    m.HasWaste = GetU8(rec, MHasWaste);
    m.DisposalFee = GetI32(rec, MDisposal);
    m.ReorderLevel = GetI16(rec, MReorder);
    m.QtyInStock = GetI16(rec, MQty);
    m.IdealLevel = GetI16(rec, MIdeal);
    m.Deleted = GetU8(rec, MDeleted);
    m.UsageHead = GetI32(rec, MUsage);
    m.RcvHead = GetI32(rec, MRcv);
}

// The fields cover the 344 bytes without a gap, the last one ending at 340 + 4. A record from a
// partial decode must not be passed here to be written back: its cleared texts would go out as
// empty fields.
std::string EncodeInvMast(const InvMastRec& m) {
    std::string rec(InvMastRecLen, '\0');
    PutText(rec, MStock, StockNumberLen, m.StockNumber);
    for (size_t k = 0; k < 4; ++k) {
        PutText(rec, MAlt + k * StockNumberLen, StockNumberLen, m.AltNumber[k]);
        PutI32(rec, MPricing + k * 4, m.Pricing[k]);
        PutI32(rec, MMarkup + k * 4, m.MarkupPercent[k]);
    }
    PutText(rec, MDescr, 39, m.Description);
    PutText(rec, MDept, 21, m.Department);
    PutText(rec, MManuf, 21, m.Manufacturer);
    PutText(rec, MComment, 79, m.Comment);
    PutU8(rec, MIsStocked, m.IsStocked);
    PutText(rec, MLocation, 21, m.Location);
    PutU8(rec, MHasACore, m.HasACore);
    PutI32(rec, MCoreCost, m.CoreCost);
    PutU8(rec, MHasWaste, m.HasWaste);
    PutI32(rec, MDisposal, m.DisposalFee);
    PutI16(rec, MReorder, m.ReorderLevel);
    PutI16(rec, MQty, m.QtyInStock);
    PutI16(rec, MIdeal, m.IdealLevel);
    PutU8(rec, MDeleted, m.Deleted);
    PutI32(rec, MUsage, m.UsageHead);
    PutI32(rec, MRcv, m.RcvHead);
    return rec;
}

// A three-way merge by field. If `mine` changed only the price and another workstation has since
// changed the department, the result holds both changes; if both changed the same field, `mine`
// wins. Fields are compared as stored bytes, so a text with different padding counts as changed,
// and `read` and `mine` should be encoded the same way. All three records must be full length.
std::string MergeInvMastChanges(std::string onFile, std::string_view read, std::string_view mine) {
    struct Span {
        size_t at, len;
    };
    // Numbers are merged whole, not byte by byte. With 256 read, 257 in `mine` and 512 on file, a
    // bytewise merge would give 513, a value nobody wrote; this gives 257. A field added to the
    // record needs its own span here, or changes to it are dropped.
    static const Span fields[] = {
        {MStock, 21},     {MAlt, 21},      {MAlt + 21, 21},     {MAlt + 42, 21},     {MAlt + 63, 21},
        {MDescr, 39},     {MDept, 21},     {MManuf, 21},        {MComment, 79},      {MPricing, 4},
        {MPricing + 4, 4}, {MPricing + 8, 4}, {MPricing + 12, 4}, {MMarkup, 4},       {MMarkup + 4, 4},
        {MMarkup + 8, 4}, {MMarkup + 12, 4}, {MIsStocked, 1},   {MLocation, 21},     {MHasACore, 1},
        {MCoreCost, 4},   {MHasWaste, 1},  {MDisposal, 4},      {MReorder, 2},   {MQty, 2},
        {MIdeal, 2},      {MDeleted, 1},   {MUsage, 4},         {MRcv, 4},
    };
    // Each replacement is as long as what it replaces, so later offsets stay valid.
    for (const Span& f : fields)
        if (read.substr(f.at, f.len) != mine.substr(f.at, f.len))
            onFile.replace(f.at, f.len, mine.substr(f.at, f.len));
    return onFile;
}

// The spans jump from 76 to 78 to leave out the two bytes of InStock. With 10 read, 8 in `mine`
// and 12 on file, the result still says 12, and the caller then applies its own change of -2.
std::string MergeInvTagChanges(std::string onFile, std::string_view read, std::string_view mine) {
    struct Span {
        size_t at, len;
    };
    // Number, description, four prices, master offset, stocked flag, filler.
    static const Span fields[] = {{0, 21}, {21, 39}, {60, 4}, {64, 4}, {68, 4},
                                  {72, 4}, {78, 4},  {82, 1}, {83, 45}};
    for (const Span& f : fields)
        if (read.substr(f.at, f.len) != mine.substr(f.at, f.len))
            onFile.replace(f.at, f.len, mine.substr(f.at, f.len));
    return onFile;
}

InvKitRec DecodeInvKit(std::string_view rec) {
    InvKitRec k;
    k.KitPart = GetText(rec, 0, StockNumberLen);
    for (size_t i = 0; i < KitLineCount; ++i)
        k.KitLines[i] = GetRaw(rec, StockNumberLen + i * KitLineLen, KitLineLen);
    return k;
}

std::string EncodeInvKit(const InvKitRec& k) {
    std::string rec(InvKitRecLen, '\0');
    PutText(rec, 0, StockNumberLen, k.KitPart);
    for (size_t i = 0; i < KitLineCount; ++i)
        PutText(rec, StockNumberLen + i * KitLineLen, KitLineLen, k.KitLines[i]);
    return rec;
}

// Both fields are raw, so a blank-filled kit number comes back with its blanks and must be trimmed
// before it is compared with a decoded stock number.
LaborKitRec DecodeLaborKit(std::string_view rec) {
    return LaborKitRec{GetRaw(rec, 0, LaborCodeLen), GetRaw(rec, LaborCodeLen, StockNumberLen)};
}

std::string EncodeLaborKit(const LaborKitRec& k) {
    std::string rec(LaborKitRecLen, '\0');
    PutText(rec, 0, LaborCodeLen, k.Code);
    PutText(rec, LaborCodeLen, StockNumberLen, k.Kit);
    return rec;
}

// The result points into `rec` and lives no longer than those bytes. A field of nothing but blanks
// or NULs gives an empty view.
std::string_view TagStockNumber(std::string_view rec) {
    std::string_view s = rec.substr(0, StockNumberLen);
    const size_t nul = s.find('\0');
    // The cut comes before the trimming, so that blanks standing just before the NUL are trimmed
    // as well. A number that fills all 21 bytes has no NUL and is taken whole.
    if (nul != std::string_view::npos) s = s.substr(0, nul);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view TagStockNumberField(std::string_view rec) { return rec.substr(TagStock, StockNumberLen); }
std::string_view MastStockNumberField(std::string_view rec) { return rec.substr(MStock, StockNumberLen); }
std::string_view MastDescriptionField(std::string_view rec) { return rec.substr(MDescr, 39); }

uint8_t MastDeleted(std::string_view rec) { return GetU8(rec, MDeleted); }

// Works on raw bytes to spare a decode and an encode for each master. It does not look at the
// Deleted flag; that choice is the caller's. `rec` must not be a view into `tags`, whose memory
// may move when it grows.
void AppendTagOfMaster(std::string& tags, std::string_view rec, int32_t masterOffset) {
    // Checked before `tags` grows, and needed because the memcpy calls below check no range
    // themselves.
    basic::CheckFieldRange(rec.size(), 0, InvMastRecLen);
    const size_t at = tags.size();
    tags.resize(at + InvTagRecLen, '\0');   // the filler stays NULs
    // Taken after the resize, which may have moved the string's memory.
    char* tag = tags.data() + at;
    // The prices and the count are stored alike in both records: their bytes are copied.
    const auto copy = [&](size_t to, size_t from, size_t len) { std::memcpy(tag + to, rec.data() + from, len); };
    copy(TagStock, MStock, StockNumberLen);
    copy(TagDescr, MDescr, TagDescriptionLen);
    // The four prices of 4 bytes each go over as one block, in the same order.
    copy(TagPricing, MPricing, 16);
    copy(TagInStock, MQty, 2);
    copy(TagIsStocked, MIsStocked, 1);
    // Written low byte first from an unsigned value: offset 2408 (0x968) is stored as 68 09 00 00.
    const auto u = static_cast<uint32_t>(masterOffset);
    for (size_t i = 0; i < 4; ++i) tag[TagTag + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

// The tag's number, description, master offset and filler are left as they were.
void TakeMastersFigures(InvTagRec& tag, const InvMastRec& mast) {
    tag.InStock = mast.QtyInStock;
    tag.IsStocked = mast.IsStocked;
    tag.Pricing0 = mast.Pricing[0];
    tag.Pricing1 = mast.Pricing[1];
    tag.Pricing2 = mast.Pricing[2];
    tag.Pricing3 = mast.Pricing[3];
}

} // namespace Inventory
