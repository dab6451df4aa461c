// inventory/PartsRsRooms.h -- what the three rooms of the part list share: the recordset
// (PartsRs.cpp: the cursor, the rows, the filters and the views), its search texts
// (PartsRsSearch.cpp: the capitals of the part numbers and descriptions, the hits of a searched
// text, the views kept while a search is typed) and its load and sort (PartsRsLoad.cpp). Only
// those three include it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/FixedText.h"
#include "inventory/PartsRs.h"
#include "platform/basic/ByteMasks.h"
#include "platform/data/Recordset.h"
#include "platform/os/HugePages.h"
#include "platform/os/KeptRoom.h"
#include "stores/Inventory.h"

namespace inventory {

struct FieldInfo {
    const char* Name;
    bool Text;
};

inline const FieldInfo FieldTable[PartsFieldCount] = {
    {"SortKey", true},   {"Part", true},      {"Description", true}, {"Qty", true},   {"Retail1", true},
    {"Retail", true},    {"Resale", true},    {"Wholesale", true},   {"Cost", true},  {"Tag", false},
    {"Index", false},    {"Offset", false},   {"IsStocked", true},
};

inline bool IsTextField(int f) { return FieldTable[f].Text; }

inline unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Capitals for small letters, in a number of bytes at once: a byte from 'a' to 'z' loses
// 0x20, every other byte stays.
template <class U>
inline U UpperBytes(U p) {
    constexpr U ones = static_cast<U>(~U{0}) / 0xFF;   // 0x0101...
    const U low7 = p & static_cast<U>(ones * 0x7F);
    const U ascii = ~p & static_cast<U>(ones * 0x80);
    const U atLeastA = (low7 + static_cast<U>(ones * 0x1F)) & ascii;   // 'a' and above
    const U pastZ = (low7 + static_cast<U>(ones * 0x05)) & ascii;      // past 'z'
    return p - ((atLeastA & ~pastZ) >> 2);
}

inline int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Whether the upper-cased `needle` occurs anywhere in `text`, letter case ignored.
bool ContainsNoCase(std::string_view text, std::string_view needle);
[[noreturn]] void BadCriteria(std::string_view text);

inline int16_t TagShort(std::string_view rec, size_t offset) {
    int16_t v;
    std::memcpy(&v, rec.data() + offset, 2);
    return v;
}

// Right-aligned in `width`; a figure wider than that keeps every digit (a price of 12345.67
// must not read as 12345.6). Gives the length written, at most RSetNumberMax.
constexpr size_t RSetNumberMax = 24;
inline size_t RSetNumber(char* out, size_t width, int64_t value, bool cents) {
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = value < 0;
    uint64_t a = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    if (cents) {
        *--p = static_cast<char>('0' + a % 10);
        a /= 10;
        *--p = static_cast<char>('0' + a % 10);
        a /= 10;
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + a % 10);
        a /= 10;
    } while (a > 0);
    if (negative) *--p = '-';
    const size_t len = static_cast<size_t>(end - p);
    if (len >= width) {
        std::memcpy(out, p, len);
        return len;
    }
    std::memset(out, ' ', width - len);
    std::memcpy(out + (width - len), p, len);
    return width;
}

// A sort key as three little-endian words: bytes 0 to 23, NUL from the key's end on.
struct PartsRecordset::KeyWords {
    uint64_t w0, w1, w2;
};

using basic::Load64;

// The first `k` bytes of a little-endian word.
inline uint64_t FirstBytes(size_t k) { return k >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * k)) - 1; }

using basic::ZeroBytes;

// Whether `w` may hold a quote, cheaply: true for every word with a byte 0x22 or 0x27 (and
// for 0x23 and 0x26 too, which have the same bits once 0x05 is set).
inline bool MayHoldQuote(uint64_t w) {
    const uint64_t t = (w | 0x0505050505050505ULL) ^ 0x2727272727272727ULL;   // zero where such a byte is
    return ((t - 0x0101010101010101ULL) & ~t & 0x8080808080808080ULL) != 0;
}

// Each byte `from` of `w` made `to`.
inline uint64_t ReplaceBytes(uint64_t w, unsigned char from, unsigned char to) {
    const uint64_t hit = ZeroBytes(w ^ (from * 0x0101010101010101ULL)) >> 7;
    return w ^ (hit * static_cast<uint64_t>(from ^ to));
}

using KeyWords = PartsRecordset::KeyWords;

// MakeSortKeyInto's key of the `n` bytes at `p` (n at most 21; 24 bytes may be read from
// p), made in words: the load makes half a million of them.
[[gnu::always_inline]] inline KeyWords SortKeyWords(const char* p, size_t n) {
    // Quotes are rare in part numbers: looked for at once before any is replaced.
    uint64_t w[3] = {Load64(p) & FirstBytes(n), Load64(p + 8) & FirstBytes(n > 8 ? n - 8 : 0), 0};
    bool quotes = MayHoldQuote(w[0]) | MayHoldQuote(w[1]);
    if (n > 16) {   // few numbers are this long
        w[2] = Load64(p + 16) & FirstBytes(n - 16);
        quotes |= MayHoldQuote(w[2]);
    }
    if (quotes)
        for (uint64_t& x : w) x = ReplaceBytes(ReplaceBytes(x, '"', '|'), '\'', '~');
    const auto at = [&w](int k) { return static_cast<char>(w[k / 8] >> (8 * (k % 8))); };   // 0-based
    const bool firstIsDigit = at(0) >= '0' && at(0) <= '9';
    if (at(1) == '-' && at(5) == '-' && at(9) == '-' && !firstIsDigit) {   // X-AAA-BBB-rest
        const uint64_t aaa = (w[0] >> 16) & 0xFFFFFFFF, bbb = (w[0] >> 48) | ((w[1] & 0xFFFF) << 16);
        return {(w[0] & 0xFFFF) | (bbb << 16) | (aaa << 48), (aaa >> 16) | (w[1] & ~uint64_t{0xFFFF}), w[2]};
    }
    if (at(1) != '-' && at(3) == '-' && at(7) == '-')   // AAA-BBB-rest
        return {(w[0] >> 32) | (w[0] << 32), w[1], w[2]};
    return {w[0], w[1], w[2]};
}

inline void StoreSortKey(char* out, const KeyWords& k) {
    std::memcpy(out, &k.w0, 8);
    std::memcpy(out + 8, &k.w1, 8);
    std::memcpy(out + 16, &k.w2, sizeof(PartRow::SortKey) - 16);
}

// The same of a part number of any length, cut to the sort key's size.
KeyWords SortKeyWordsOf(std::string_view number);

struct PartsRecordset::RowRef {
    int32_t Index;
    bool Deleted;
    const char* Key;   // the row's own key (21 bytes), or nullptr: made from the entry's number
};

using RowRef = PartsRecordset::RowRef;

inline RowRef RefOf(const PartRow& r) { return {r.Index, r.Deleted, r.SortKey}; }

// A raw tag's part number, cut and trimmed as TagText cuts it.
std::string_view TagNumber(const char* rec);

inline std::string_view LoadedNumber(int32_t entry) { return TagNumber(Inventory::InvTagCache.Raw(entry).data()); }

// The key the background load gives the row of a tag record, in words. It is the number's
// bytes moved about: as long as the number, without a blank at its end.
inline KeyWords KeyWordsOfTag(const char* rec) {
    const std::string_view number = TagNumber(rec);
    return SortKeyWords(number.data(), number.size());
}
// The same of cache entry `entry`'s row, in words and at `out` (21 bytes).
inline KeyWords LoadedKeyWords(int32_t entry) { return KeyWordsOfTag(Inventory::InvTagCache.Raw(entry).data()); }
inline void LoadedKeyInto(char* out, int32_t entry) { StoreSortKey(out, LoadedKeyWords(entry)); }

// Room for a formatted figure, or a sort key.
struct TextBuf {
    char b[RSetNumberMax];
};
static_assert(RSetNumberMax >= sizeof(PartRow::SortKey) + 3);

inline std::string_view KeyText(const char* key) { return std::string_view(key, strnlen(key, sizeof(PartRow::SortKey))); }

// A text field of a row: the sort key, or the part's cache entry as the list shows it.
inline std::string_view RowText(const RowRef& r, int field, TextBuf& buf) {
    if (field == fldSortKey) {
        if (r.Key) return KeyText(r.Key);
        LoadedKeyInto(buf.b, r.Index);
        return KeyText(buf.b);
    }
    const std::string_view rec = Inventory::InvTagCache.Raw(r.Index);
    switch (field) {
    case fldPart: return TagText(rec, 0, Inventory::StockNumberLen);
    case fldDescription: return TagText(rec, Inventory::TagOffDescription, Inventory::TagDescriptionLen);
    case fldQty: return std::string_view(buf.b, RSetNumber(buf.b, 5, TagShort(rec, Inventory::TagOffInStock), false));
    case fldRetail1:
    case fldRetail: return std::string_view(buf.b, RSetNumber(buf.b, 7, TagLong(rec, Inventory::TagOffPricing + 12), true));
    case fldResale: return std::string_view(buf.b, RSetNumber(buf.b, 7, TagLong(rec, Inventory::TagOffPricing + 8), true));
    case fldWholesale: return std::string_view(buf.b, RSetNumber(buf.b, 7, TagLong(rec, Inventory::TagOffPricing + 4), true));
    case fldCost: return std::string_view(buf.b, RSetNumber(buf.b, 7, TagLong(rec, Inventory::TagOffPricing), true));
    default:   // IsStocked
        buf.b[0] = rec[Inventory::TagOffIsStocked] != 0 ? '1' : '0';
        return std::string_view(buf.b, 1);
    }
}

inline int64_t RowNumber(const RowRef& r, int field) {
    switch (field) {
    case fldTag: return TagLong(Inventory::InvTagCache.Raw(r.Index), Inventory::TagOffTag);
    case fldIndex: return r.Index;
    default:
        return r.Index >= 0 && r.Index < static_cast<int32_t>(Inventory::InvTagOffsets.size())
                   ? Inventory::InvTagOffsets[static_cast<size_t>(r.Index)]
                   : -1;
    }
}

// ---- Filter clauses -----------------------------------------------------------------------

struct PartsRecordset::Clause {
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, Contains } op = Op::Eq;
    int field = 0;
    std::string text;       // upper-cased literal (for Contains: the inner text)
    int64_t number = 0;     // for the number fields
    bool numeric = false;   // the literal is a number (a number field's comparison)

    bool operator==(const Clause&) const = default;
    // A row this clause lets through passes `looser` too.
    bool Implies(const Clause& looser) const {
        if (*this == looser) return true;
        return field == looser.field && op == Op::Contains && looser.op == Op::Contains &&
               text.find(looser.text) != std::string::npos;
    }

    // The search texts' clauses, which read the upper-cased columns.
    bool ReadsUpperColumns() const {
        return (op == Op::Contains || op == Op::Like) && (field == fldPart || field == fldDescription);
    }

    bool Passes(const RowRef& r, const UpperColumns* upper) const;
    bool PassesText(const RowRef& r) const;
};

// The part numbers and descriptions of the cache's entries, trimmed and upper-cased once
// and kept current from the cache's record of the entries written since: a search as you
// type compares these instead of cutting and folding every part's texts at every keystroke.

// `field` (of a raw tag: the bytes after it lie in the same record) in capitals at `out`,
// eight bytes at a time; up to seven bytes after its end are written too.
void UpperInto(char* out, std::string_view field);

// The cache entries a load step took, one after another in the cache's bytes when they
// all were written (the usual case).
struct LoadedRecords {
    const char* first;
    int32_t from;
    bool together;
    const char* At(int32_t i) const {
        return together ? first + static_cast<size_t>(i - from) * Inventory::InvTagRecLen
                        : Inventory::InvTagCache.Raw(i).data();
    }
};

struct PartsRecordset::UpperColumns {
    // Each field's capitals in a text of their own, so that a search reads only the bytes
    // of the field it searches: [0] the part numbers, [1] the descriptions.
    struct Span {
        uint32_t at[2];   // where the entry's field starts in its text
        uint8_t len[2];
    };
    struct FieldTexts {
        os::HugeVector<char> text;
        // Where FormAll or the load put each entry's field, in cache order, and one past the
        // last: the text is searched whole through these. Entries formed again since lie
        // elsewhere (moved).
        os::HugeVector<uint32_t> formedAt;
    };
    FieldTexts fields[2];
    // Where a moved entry's fields now lie (an entry laid out and not moved is where
    // formedAt puts it, so the load writes its places once). Only moved entries' spans are
    // written: the memory of the others is never touched.
    os::HugeVector<Span> spans;
    std::vector<uint64_t> movedBits;   // a bit for each moved entry
    size_t count = 0;             // entries formed, by cache index
    size_t laidOut = 0;           // of them, those formedAt places
    size_t live = 0;              // bytes of text some entry's field still names
    uint64_t changes = 0;         // InvTagCache.Changes() when last brought up to date
    bool formed = false;
    std::vector<int32_t> moved;
    uint64_t formings = 0;        // counts every forming: hits of the texts still hold while it stands

    static int Slot(int field) { return field == fldPart ? 0 : 1; }
    size_t TextBytes() const { return fields[0].text.size() + fields[1].text.size(); }
    bool IsMoved(size_t i) const { return i / 64 < movedBits.size() && (movedBits[i / 64] >> (i % 64) & 1) != 0; }
    void MarkMovedEntry(size_t i) {
        if (i / 64 >= movedBits.size()) movedBits.resize(i / 64 + 1, 0);
        movedBits[i / 64] |= uint64_t{1} << (i % 64);
    }
    // Forms entry `index` again at the texts' ends (entries before it not yet formed read as
    // empty).
    void Form(int32_t index) {
        ++formings;
        const size_t i = static_cast<size_t>(index);
        if (i < count) {
            live -= Field(index, fldPart).size() + Field(index, fldDescription).size();
        } else {
            if (spans.size() < i + 1) spans.resize(i + 1);
            for (size_t j = count; j < i; ++j) {
                spans[j] = Span{};
                MarkMovedEntry(j);
            }
            count = i + 1;
        }
        if (spans.size() < count) spans.resize(count);
        const Span& s = spans[i] = AppendEntry(index);
        MarkMovedEntry(i);
        live += s.len[0] + s.len[1];
    }
    // The capitals of a field (a view into its raw record) at the end of its text; where
    // they start.
    static uint32_t AppendTo(os::HugeVector<char>& text, std::string_view field) {
        const size_t at = text.size();
        // Grown by half, not doubled: the texts are near their final size when they outgrow it.
        // Eight bytes to spare: the capitals are made eight at a time.
        if (at + field.size() + 8 > text.capacity()) text.reserve(text.capacity() * 3 / 2 + 4096);
        text.resize(at + field.size() + 8);
        UpperInto(text.data() + at, field);
        text.resize(at + field.size());
        return static_cast<uint32_t>(at);
    }
    // Cache entry `index`'s two fields appended to their texts.
    Span AppendEntry(int32_t index) {
        const std::string_view rec = Inventory::InvTagCache.Raw(index);
        const std::string_view part = TagText(rec, 0, Inventory::StockNumberLen);
        const std::string_view desc = TagText(rec, Inventory::TagOffDescription, Inventory::TagDescriptionLen);
        Span s{};
        s.at[0] = AppendTo(fields[0].text, part);
        s.at[1] = AppendTo(fields[1].text, desc);
        s.len[0] = static_cast<uint8_t>(part.size());
        s.len[1] = static_cast<uint8_t>(desc.size());
        return s;
    }
    // Entry laidOut's fields appended where formedAt places them, the place after them noted
    // as the end (the next entry laid out starts there).
    void LayOutNext() {
        const size_t i = laidOut;
        const Span s = AppendEntry(static_cast<int32_t>(i));
        for (int k = 0; k < 2; ++k) {
            FieldTexts& f = fields[k];
            if (f.formedAt.size() < i + 2) f.formedAt.resize(i + 2);
            f.formedAt[i] = s.at[k];
            f.formedAt[i + 1] = static_cast<uint32_t>(f.text.size());
        }
        live += s.len[0] + s.len[1];
        laidOut = i + 1;
        count = std::max(count, laidOut);
    }
    void ClearTexts() {
        ++formings;
        for (FieldTexts& f : fields) {
            f.text.clear();
            f.formedAt.clear();
        }
        movedBits.clear();
        moved.clear();
        count = 0;
        laidOut = 0;
        live = 0;
    }
    void FormAgain(int32_t index) {
        Form(index);
        moved.push_back(index);
    }
    // FormAll spread over calls: true once done. Entries written meanwhile are formed again
    // by the next bringing up to date, which starts from the changes seen at the start.
    int32_t next = -1;            // the next entry of a FormAll under way
    uint64_t changesAtStart = 0;
    bool FormAllInSteps(std::chrono::steady_clock::time_point deadline) {
        const int32_t slots = Inventory::InvTagCache.Slots();
        if (next < 0 || static_cast<size_t>(slots) + 1 != fields[0].formedAt.size()) {
            loadedTo = -1;
            formed = false;
            changesAtStart = Inventory::InvTagCache.Changes();
            ClearTexts();
            fields[0].text.reserve(static_cast<size_t>(slots) * 10);
            fields[1].text.reserve(static_cast<size_t>(slots) * 14);
            for (FieldTexts& f : fields) f.formedAt.resize(static_cast<size_t>(slots) + 1);
            next = 0;
        }
        for (; next < slots; ++next) {
            LayOutNext();
            if ((next & 0x3FFF) == 0x3FFF && std::chrono::steady_clock::now() >= deadline) {
                ++next;
                return false;
            }
        }
        for (FieldTexts& f : fields) f.formedAt[static_cast<size_t>(slots)] = static_cast<uint32_t>(f.text.size());
        next = -1;
        changes = changesAtStart;
        formed = true;
        return true;
    }
    void FormAll() {
        next = -1;
        FormAllInSteps(std::chrono::steady_clock::time_point::max());
    }
    // Whether what was written since they were formed needs them all formed anew (when the
    // cache cannot tell what, or too much was formed again); else `changed` lists it.
    bool MustFormAll(std::vector<int32_t>& changed) const {
        return !formed || !Inventory::InvTagCache.ChangedSince(changes, changed) || TextBytes() > 2 * live + 65536 ||
               moved.size() > count / 16 + 64;
    }
    // Formed along with the background load, entry after entry while its bytes are at hand:
    // the entries below loadedTo, each formed after its last write up to Changes()
    // loadSynced. -1: the load's texts are formed whole afterwards.
    int32_t loadedTo = -1;
    uint64_t loadSynced = 0;
    void StartLoad() {
        formed = false;
        next = -1;
        ClearTexts();
        loadedTo = 0;
        loadSynced = Inventory::InvTagCache.Changes();
    }
    // The load's step of entries `from` to `to` - 1: true when they are to be formed.
    bool StartLoadStep(int32_t from) {
        if (loadedTo >= 0 && loadedTo != from) loadedTo = -1;
        return loadedTo >= 0;
    }
    // The step's entries' texts, put in order through plain pointers into room made for
    // them all at once (defined with the load below).
    struct StepTexts;
    StepTexts StartStepTexts(size_t entries);
    void EndStepTexts(const StepTexts& step);
    void EndLoadStep(int32_t from, int32_t to) {
        // An entry written since the last step and formed before it is stale: then all are
        // formed afterwards, as without the load's help.
        int32_t lowest = 0;
        if (!Inventory::InvTagCache.LowestChangedSince(loadSynced, lowest) || lowest < from) {
            loadedTo = -1;
            return;
        }
        loadSynced = Inventory::InvTagCache.Changes();
        loadedTo = to;
    }
    // True when the load formed every entry it took: those past them (the cache's spare
    // slots) are formed now, and all count as formed as of loadSynced.
    bool FinishLoad() {
        const int32_t slots = Inventory::InvTagCache.Slots();
        const bool whole = loadedTo >= 0 && loadedTo <= slots && laidOut == static_cast<size_t>(loadedTo) &&
                           count == laidOut;
        if (whole) {
            while (laidOut < static_cast<size_t>(slots)) LayOutNext();
            for (FieldTexts& f : fields) {   // the place after the last
                f.formedAt.resize(laidOut + 1);
                f.formedAt[laidOut] = static_cast<uint32_t>(f.text.size());
            }
            changes = loadSynced;
            formed = true;
            next = -1;
        }
        loadedTo = -1;
        return whole;
    }
    // Bit i of `hit` for every entry i: whether its field holds `needle` (capitals, not empty);
    // `found` and `candidates` are room for the work.
    void MarkHits(int field, std::string_view needle, std::vector<uint64_t>& hit, std::vector<uint8_t>& found) const;
    void NarrowHits(int field, std::string_view needle, std::vector<uint64_t>& hit, std::vector<int32_t>& candidates) const;
    void MarkMoved(int field, std::string_view needle, std::vector<uint64_t>& hit) const;
    bool Has(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < count; }
    std::string_view Field(int32_t index, int field) const {
        const size_t i = static_cast<size_t>(index);
        const int k = Slot(field);
        if (i >= laidOut || IsMoved(i)) {
            const Span& s = spans[i];
            return std::string_view(fields[k].text.data() + s.at[k], s.len[k]);
        }
        // Laid out: to where the next entry's field starts (the text's end for the last one
        // while a load is under way).
        const FieldTexts& f = fields[k];
        const uint32_t at = f.formedAt[i];
        const size_t end = i + 1 < f.formedAt.size() ? f.formedAt[i + 1] : f.text.size();
        return std::string_view(f.text.data() + at, end - at);
    }
};

// The rows of `rows` (`n`, in their order) whose bit in `hit` is set, written at `out`; how
// many.
size_t TakeRowsHit(const int32_t* rows, size_t n, const uint64_t* hit, int32_t* out);

// Kept views are dropped beyond these, the oldest first.
constexpr size_t MaxKeptViews = 32;

struct PartsRecordset::KeptView {
    std::vector<Clause> filter;
    std::vector<int32_t> view;   // on the heap: kept views come and go at every keystroke
    uint64_t cacheChanges = 0;
};

// One set for the program: the texts follow the one cache, whoever searches it, and stay
// formed (their memory too) when the part list is made again.
PartsRecordset::UpperColumns& SearchTexts();

// The big arrays of a closed list, kept for the next list's load.
struct SpareArrays {
    os::HugeVector<int32_t> rows;
    os::HugeVector<PartsRecordset::KeyRow> keys, otherKeys;
    os::HugeVector<int32_t> view, order;
    os::HugeVector<uint8_t> keep;
};
SpareArrays& Spare();


// ---- The sorted order ---------------------------------------------------------------------
//
// Every row in the sort's order, stable. The first key's first capitals, as one number, are
// sorted by radix; rows whose numbers are equal are then put in order
// by their whole keys. The work is done in steps, so that the background load can spread it
// over timer ticks. Sorted by SortKey alone (the load's sort), the numbers come from the
// keys themselves, those of the loaded rows made while they were loaded, and equal numbers
// are ordered by the keys' next four capitals, then their remaining bytes.
//
// Part numbers are nearly always plain ASCII: nine bytes under 128 make 63 bits, so the
// number holds nine capitals (eight otherwise).
//
// Half a million numbers do not fit in the processor's cache, and a pass over all of them
// costs most in reading and writing memory. So one pass sorts them by their top 11 bits
// (counted while the load makes the numbers), and each of the 2048 parts it makes is then
// sorted by the remaining bits on its own, while its memory is at hand (basic::RadixSort),
// and its equal numbers put in order.
constexpr int TopBits = 11, TopShift = 63 - TopBits;
constexpr uint32_t Parts = 1u << TopBits;

struct PartsRecordset::SortJob {
    int phase = 0;        // 0 keys, 1 first pass, 2 the parts; 3 a number key, by comparison
    size_t tailFrom = 8;  // the byte of the sort key that equal numbers are compared from
    int shift = TopShift; // the first pass's digit: the number's top bits
    uint32_t part = 0;    // the part the second phase stands at
    size_t n = 0;         // rows sorted
    std::vector<uint32_t> start;   // where each part begins, and one past the last
};

} // namespace inventory
