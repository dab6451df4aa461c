// stores/InvRecords.h -- the fixed-length records of the inventory store.
//
// InvTagRec (128 bytes) is a part's entry in the tag file ZRINVTAG.DAT and in the update
// files; InvMastRec (344 bytes) the whole part in ZRINVENT.DAT; InvKitRec (1971 bytes) a
// kit in ZRINVKIT.DAT; LaborKitRec (26 bytes) a labor kit in ZRLABKIT.DAT. Texts are read
// up to the first NUL and trimmed, and written NUL-filled; fields that other programs fill
// in their own way (the tag's filler, kit lines, labor-kit fields) are carried byte for
// byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Inventory {

inline constexpr size_t InvTagRecLen = 128;
inline constexpr size_t InvMastRecLen = 344;
inline constexpr size_t InvKitRecLen = 1971;
inline constexpr size_t LaborKitRecLen = 26;

inline constexpr size_t StockNumberLen = 21;
inline constexpr size_t TagDescriptionLen = 39;
inline constexpr size_t TagDummyLen = 45;
inline constexpr size_t KitLineCount = 50;
inline constexpr size_t KitLineLen = 39;

// Where InvTagRec's fields lie in its bytes, for the readers of raw cached tags.
inline constexpr size_t TagOffDescription = 21, TagOffPricing = 60, TagOffInStock = 76, TagOffTag = 78,
                        TagOffIsStocked = 82;

struct InvTagRec {
    std::string StockNumber;                    // 21, the key
    std::string Description;                    // 39
    int32_t Pricing0 = 0;                       // Cost, cents
    int32_t Pricing1 = 0;                       // Wholesale
    int32_t Pricing2 = 0;                       // Resale
    int32_t Pricing3 = 0;                       // Retail
    int16_t InStock = 0;
    int32_t Tag = 0;                            // byte offset of the InvMastRec
    uint8_t IsStocked = 0;                      // meaningful only with InventoryTagVersion > 0
    std::string Dummy = std::string(TagDummyLen, '\0');   // raw filler, carried unchanged

    bool operator==(const InvTagRec&) const = default;
};

struct InvMastRec {
    std::string StockNumber;                    // 21
    std::array<std::string, 4> AltNumber;       // 21 each
    std::string Description;                    // 39
    std::string Department;                     // 21
    std::string Manufacturer;                   // 21
    std::string Comment;                        // 79
    std::array<int32_t, 4> Pricing{};           // by PricingLevel, cents
    std::array<int32_t, 4> MarkupPercent{};     // by PricingLevel, millionths
    uint8_t IsStocked = 0;
    std::string Location;                       // 21
    uint8_t HasACore = 0;
    int32_t CoreCost = 0;
    uint8_t HasWaste = 0;
    int32_t DisposalFee = 0;
    int16_t ReorderLevel = 0;
    int16_t QtyInStock = 0;
    int16_t IdealLevel = 0;
    uint8_t Deleted = 0;
    int32_t UsageHead = -1;                     // newest UsageRec in ZRUSEHST.DAT, -1 none
    int32_t RcvHead = -1;                       // newest RcvLogRec in ZRRCVLOG.DAT, -1 none

    bool operator==(const InvMastRec&) const = default;
};

struct InvKitRec {
    std::string KitPart;                        // 21, the kit's stock number
    // The component lines as the kit editor wrote them, 39 raw bytes each.
    std::array<std::string, KitLineCount> KitLines;

    InvKitRec() { KitLines.fill(std::string(KitLineLen, '\0')); }
    bool operator==(const InvKitRec&) const = default;
};

struct LaborKitRec {
    std::string Code;                           // 5 raw bytes, as stored
    std::string Kit;                            // 21 raw bytes; blank = no kit

    bool operator==(const LaborKitRec&) const = default;
};

// `rec` must hold at least the record's length.
// The first record of a tag file as the tools' tag rebuild writes it: number "000-000-000"
// and description "--NOT A PART--", each ended by one NUL and blanks, no prices, no stock;
// its Tag is the master record of that number (0 when there is none).
inline constexpr std::string_view SentinelStockNumber = "000-000-000";
InvTagRec SentinelTag();
// The master record a new shop keeps for the sentinel, so that the sentinel's tag points at a
// record of its own number: that number and description, no history.
InvMastRec SentinelMaster();

InvTagRec DecodeInvTag(std::string_view rec);
std::string EncodeInvTag(const InvTagRec& tag);
InvMastRec DecodeInvMast(std::string_view rec);
std::string EncodeInvMast(const InvMastRec& mast);
// A master's text fields, for a reader that needs only some of them.
enum MastTexts : unsigned {
    MastStockNumberText = 1u << 0,
    MastAltNumberTexts = 1u << 1,
    MastDescriptionText = 1u << 2,
    MastDepartmentText = 1u << 3,
    MastManufacturerText = 1u << 4,
    MastCommentText = 1u << 5,
    MastLocationText = 1u << 6,
    MastAllTexts = (1u << 7) - 1,
};
// DecodeInvMast into `mast`, reusing its strings' memory: the texts in `texts` as DecodeInvMast
// reads them, the others empty, every figure always.
void DecodeInvMastInto(std::string_view rec, InvMastRec& mast, unsigned texts = MastAllTexts);
// The master record as it is on file, with every field that `mine` changed from `read` (all
// three encoded records) taken from `mine`: what a writer that read `read` minutes ago may
// write back without undoing what other workstations wrote meanwhile.
std::string MergeInvMastChanges(std::string onFile, std::string_view read, std::string_view mine);
// The same for a tag record; InStock is left as on file (the writer applies its own change).
std::string MergeInvTagChanges(std::string onFile, std::string_view read, std::string_view mine);
// Byte offsets of the two history heads in an encoded master record.
inline constexpr size_t InvMastUsageHeadOffset = 336, InvMastRcvHeadOffset = 340;
InvKitRec DecodeInvKit(std::string_view rec);
std::string EncodeInvKit(const InvKitRec& kit);
LaborKitRec DecodeLaborKit(std::string_view rec);
std::string EncodeLaborKit(const LaborKitRec& kit);

// The stock number of a raw tag, as every reader reads it (up to the first NUL, trimmed of
// blanks), without copying.
std::string_view TagStockNumber(std::string_view rec);

// Whole text fields of raw records, every byte as stored (the padding after the NUL
// included), for the maintenance tools that copy or compare them unchanged.
std::string_view TagStockNumberField(std::string_view rec);   // 21 bytes
std::string_view MastStockNumberField(std::string_view rec);  // 21 bytes
std::string_view MastDescriptionField(std::string_view rec);  // 39 bytes

// Straight from a raw master record, for a pass over the whole file: its Deleted flag, and
// its tag (as EncodeInvTag of the tag made from the decoded master, with the number and
// description fields as stored) added to `tags` for the master at byte `masterOffset`.
uint8_t MastDeleted(std::string_view rec);
void AppendTagOfMaster(std::string& tags, std::string_view rec, int32_t masterOffset);

// The figures a tag repeats from its master record -- the stock, the stocked flag and the
// four prices -- taken into `tag`.
void TakeMastersFigures(InvTagRec& tag, const InvMastRec& mast);

} // namespace Inventory
