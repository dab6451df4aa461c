// inventory/PartsRs.cpp -- the in-memory part list.
#include "inventory/PartsRs.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <cctype>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/FixedText.h"
#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "stores/Inventory.h"

namespace inventory {

std::string_view TagText(std::string_view rec, size_t offset, size_t len) {
    return common::TrimNullView(rec.substr(offset, len));
}

int32_t TagLong(std::string_view rec, size_t offset) {
    int32_t v;
    std::memcpy(&v, rec.data() + offset, 4);
    return v;
}

namespace {

struct FieldInfo {
    const char* Name;
    bool Text;
};

const FieldInfo FieldTable[PartsFieldCount] = {
    {"SortKey", true},   {"Part", true},      {"Description", true}, {"Qty", true},   {"Retail1", true},
    {"Retail", true},    {"Resale", true},    {"Wholesale", true},   {"Cost", true},  {"Tag", false},
    {"Index", false},    {"Offset", false},   {"IsStocked", true},
};

bool IsTextField(int f) { return FieldTable[f].Text; }

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Capitals for small letters, in a number of bytes at once: a byte from 'a' to 'z' loses
// 0x20, every other byte stays.
template <class U>
U UpperBytes(U p) {
    constexpr U ones = static_cast<U>(~U{0}) / 0xFF;   // 0x0101...
    const U low7 = p & static_cast<U>(ones * 0x7F);
    const U ascii = ~p & static_cast<U>(ones * 0x80);
    const U atLeastA = (low7 + static_cast<U>(ones * 0x1F)) & ascii;   // 'a' and above
    const U pastZ = (low7 + static_cast<U>(ones * 0x05)) & ascii;      // past 'z'
    return p - ((atLeastA & ~pastZ) >> 2);
}


bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string UpperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Glob match against an upper-cased pattern with * and % (the general recordset's rule).
bool LikeMatch(std::string_view text, std::string_view pat) {
    size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) {
            starP = p++;
            starT = t;
        } else if (p < pat.size() && pat[p] == static_cast<char>(Upper(static_cast<unsigned char>(text[t])))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) ++p;
    return p == pat.size();
}

// Whether the upper-cased `needle` occurs anywhere in `text`, letter case ignored: the
// search-as-you-type test over every part, so it avoids the glob's backtracking.
bool ContainsNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > text.size()) return false;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    const size_t last = text.size() - needle.size();
    for (size_t i = 0; i <= last; ++i) {
        if (Upper(static_cast<unsigned char>(text[i])) != first) continue;
        size_t k = 1;
        while (k < needle.size() &&
               Upper(static_cast<unsigned char>(text[i + k])) == static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

[[noreturn]] void BadCriteria(std::string_view text) { basic::Raise(data::ErrArgumentsWrong, std::string(text)); }

} // namespace

// ---- Row texts ----------------------------------------------------------------------------

namespace {


int16_t TagShort(std::string_view rec, size_t offset) {
    int16_t v;
    std::memcpy(&v, rec.data() + offset, 2);
    return v;
}

// Right-aligned in `width`; a figure wider than that keeps every digit (a price of 12345.67
// must not read as 12345.6). Gives the length written, at most RSetNumberMax.
constexpr size_t RSetNumberMax = 24;
size_t RSetNumber(char* out, size_t width, int64_t value, bool cents) {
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

} // namespace

// A sort key as three little-endian words: bytes 0 to 23, NUL from the key's end on.
struct PartsRecordset::KeyWords {
    uint64_t w0, w1, w2;
};

namespace {

uint64_t Load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The first `k` bytes of a little-endian word.
uint64_t FirstBytes(size_t k) { return k >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * k)) - 1; }

// 0x80 in each byte of `w` that is zero, and nowhere else.
uint64_t ZeroBytes(uint64_t w) {
    const uint64_t t = (w & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL;
    return ~(t | w | 0x7F7F7F7F7F7F7F7FULL);
}

// Whether `w` may hold a quote, cheaply: true for every word with a byte 0x22 or 0x27 (and
// for 0x23 and 0x26 too, which have the same bits once 0x05 is set).
bool MayHoldQuote(uint64_t w) {
    const uint64_t t = (w | 0x0505050505050505ULL) ^ 0x2727272727272727ULL;   // zero where such a byte is
    return ((t - 0x0101010101010101ULL) & ~t & 0x8080808080808080ULL) != 0;
}

// Each byte `from` of `w` made `to`.
uint64_t ReplaceBytes(uint64_t w, unsigned char from, unsigned char to) {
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

void StoreSortKey(char* out, const KeyWords& k) {
    std::memcpy(out, &k.w0, 8);
    std::memcpy(out + 8, &k.w1, 8);
    std::memcpy(out + 16, &k.w2, sizeof(PartRow::SortKey) - 16);
}

// The same of a part number of any length, cut to the sort key's size.
KeyWords SortKeyWordsOf(std::string_view number) {
    char s[24] = {};
    const size_t n = std::min(number.size(), sizeof(PartRow::SortKey));
    std::memcpy(s, number.data(), n);
    return SortKeyWords(s, n);
}

} // namespace

void MakeSortKeyInto(char* out, std::string_view number) {
    StoreSortKey(out, SortKeyWordsOf(number));
}

std::string_view SortKeyOf(const PartRow& r) {
    return std::string_view(r.SortKey, strnlen(r.SortKey, sizeof r.SortKey));
}

bool SetSortKey(PartRow& r, std::string_view key) {
    if (key.size() > sizeof r.SortKey) return false;
    std::memset(r.SortKey, 0, sizeof r.SortKey);
    std::memcpy(r.SortKey, key.data(), key.size());
    return true;
}

struct PartsRecordset::RowRef {
    int32_t Index;
    bool Deleted;
    const char* Key;   // the row's own key (21 bytes), or nullptr: made from the entry's number
};

namespace {

using RowRef = PartsRecordset::RowRef;

RowRef RefOf(const PartRow& r) { return {r.Index, r.Deleted, r.SortKey}; }

std::string_view TagNumber(const char* rec);

std::string_view LoadedNumber(int32_t entry) { return TagNumber(Inventory::InvTagCache.Raw(entry).data()); }

// The key the background load gives the row of a tag record, in words. It is the number's
// bytes moved about: as long as the number, without a blank at its end.
KeyWords KeyWordsOfTag(const char* rec) {
    const std::string_view number = TagNumber(rec);
    return SortKeyWords(number.data(), number.size());
}
// The same of cache entry `entry`'s row, in words and at `out` (21 bytes).
KeyWords LoadedKeyWords(int32_t entry) { return KeyWordsOfTag(Inventory::InvTagCache.Raw(entry).data()); }
void LoadedKeyInto(char* out, int32_t entry) { StoreSortKey(out, LoadedKeyWords(entry)); }

// Room for a formatted figure, or a sort key.
struct TextBuf {
    char b[RSetNumberMax];
};
static_assert(RSetNumberMax >= sizeof(PartRow::SortKey) + 3);

std::string_view KeyText(const char* key) { return std::string_view(key, strnlen(key, sizeof(PartRow::SortKey))); }

// A text field of a row: the sort key, or the part's cache entry as the list shows it.
std::string_view RowText(const RowRef& r, int field, TextBuf& buf) {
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

int64_t RowNumber(const RowRef& r, int field) {
    switch (field) {
    case fldTag: return TagLong(Inventory::InvTagCache.Raw(r.Index), Inventory::TagOffTag);
    case fldIndex: return r.Index;
    default:
        return r.Index >= 0 && r.Index < static_cast<int32_t>(Inventory::InvTagOffsets.size())
                   ? Inventory::InvTagOffsets[static_cast<size_t>(r.Index)]
                   : -1;
    }
}

} // namespace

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
    bool PassesText(const RowRef& r) const {
        int c;
        if (field == fldSortKey && !r.Key && (op == Op::Eq || op == Op::Ne)) {
            // A loaded row's key is as long as its number: most rows are told without it.
            std::string_view l = text;
            while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
            if (LoadedNumber(r.Index).size() != l.size()) return op == Op::Ne;
        }
        if (IsTextField(field)) {
            TextBuf buf;
            const std::string_view v = RowText(r, field, buf);
            if (op == Op::Contains) return ContainsNoCase(v, text);
            if (op == Op::Like) return LikeMatch(v, text);
            // Trailing blanks do not count, as for fixed-length texts.
            std::string_view t = v;
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            std::string_view l = text;
            while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
            c = CompareNoCase(t, l);
        } else {
            const int64_t v = RowNumber(r, field);
            if (op == Op::Like || op == Op::Contains) return LikeMatch(std::to_string(v), text);
            c = v < number ? -1 : (v > number ? 1 : 0);
        }
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        default: return c >= 0;
        }
    }
};

// The part numbers and descriptions of the cache's entries, trimmed and upper-cased once
// and kept current from the cache's record of the entries written since: a search as you
// type compares these instead of cutting and folding every part's texts at every keystroke.
// `field` (of a raw tag: the bytes after it lie in the same record) in capitals at `out`,
// eight bytes at a time; up to seven bytes after its end are written too.
void UpperInto(char* out, std::string_view field) {
    for (size_t k = 0; k < field.size(); k += 8) {
        uint64_t w;
        std::memcpy(&w, field.data() + k, 8);
        w = UpperBytes(w);
        std::memcpy(out + k, &w, 8);
    }
}

namespace {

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

} // namespace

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

namespace {

// Whether `needle` (not empty) occurs in `text`, both capitals already. The texts are a few
// dozen bytes: a plain loop beats a library call per part.
bool Holds(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return false;
    const char first = needle[0];
    const char* t = text.data();
    const size_t last = text.size() - needle.size();
    for (size_t i = 0; i <= last; ++i)
        if (t[i] == first && std::memcmp(t + i + 1, needle.data() + 1, needle.size() - 1) == 0) return true;
    return false;
}

} // namespace

namespace {

// One set for the program: the texts follow the one cache, whoever searches it, and stay
// formed (their memory too) when the part list is made again.
PartsRecordset::UpperColumns& SearchTexts() {
    static PartsRecordset::UpperColumns texts;
    return texts;
}

// The big arrays of a closed list, kept for the next list's load.
struct SpareArrays {
    os::HugeVector<int32_t> rows;
    os::HugeVector<PartsRecordset::KeyRow> keys, otherKeys;
    os::HugeVector<int32_t> view, order;
    os::HugeVector<uint8_t> keep;
};
SpareArrays& Spare() {
    // Never destroyed: a list closed while the program ends still gives its arrays here.
    static SpareArrays* const spare = new SpareArrays;
    return *spare;
}

template <class V>
void TakeSpare(V& mine, V& spare) {
    if (mine.capacity() < spare.capacity()) mine.swap(spare);
    mine.clear();
}

template <class V>
void GiveSpare(V& mine, V& spare) {
    mine.clear();
    if (mine.capacity() > spare.capacity()) mine.swap(spare);
    mine = V();
}

} // namespace

namespace {

#if defined(__SSE2__)
// Holds for a field of `len` bytes at `t`, `len` at least the needle's `m`: sixteen places
// a step, the needle's first and last bytes compared at once and the bytes between them only
// where both agree. Reads up to 15 bytes past the field's end.
inline bool HoldsAt(const char* t, size_t len, const char* needle, size_t m, __m128i first, __m128i last) {
    const size_t places = len - m + 1;
    for (size_t c = 0; c < places; c += 16) {
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c)), first),
                          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c + m - 1)), last))));
        if (places - c < 16) bits &= (1u << (places - c)) - 1;
        for (; bits; bits &= bits - 1) {
            const char* const at = t + c + static_cast<size_t>(__builtin_ctz(bits));
            size_t j = 1;   // the needle is a few bytes: no library call per find
            while (j + 1 < m && at[j] == needle[j]) ++j;
            if (j + 1 >= m) return true;
        }
    }
    return false;
}
#endif

// A bit for each place p of `text` where the needle begins (bit p % 8 of byte p / 8), whatever
// the entries: sixteen places a step, the needle's first four bytes and its last compared at
// once, the bytes between them only where all of those agree; a one-letter needle, the first
// keystroke's, sixty-four places a step. `found` gets 16 bytes to spare; its memory is kept,
// and only the bytes past the steps are cleared.
void MarkNeedlePlaces(const char* text, size_t size, std::string_view needle, std::vector<uint8_t>& found) {
    const size_t m = needle.size();
    found.resize(size / 8 + 16);
    uint8_t* const out = found.data();
    size_t p = 0;
#if defined(__SSE2__)
    const size_t lead = std::min<size_t>(m, 4);
    __m128i want[4];
    for (size_t j = 0; j < lead; ++j) want[j] = _mm_set1_epi8(needle[j]);
    const __m128i last = _mm_set1_epi8(needle[m - 1]);
    const auto at = [text](size_t q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + q)); };
    // The places q to q + 15; reads text[q] to text[q + m + 14].
    const auto step = [&](size_t q) {
        __m128i eq = _mm_cmpeq_epi8(at(q), want[0]);
        for (size_t j = 1; j < lead; ++j) eq = _mm_and_si128(eq, _mm_cmpeq_epi8(at(q + j), want[j]));
        if (m > lead) eq = _mm_and_si128(eq, _mm_cmpeq_epi8(at(q + m - 1), last));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(eq));
        if (m > 5 && bits) {   // the bytes between
            for (unsigned b = bits; b; b &= b - 1) {
                const unsigned k = static_cast<unsigned>(__builtin_ctz(b));
                if (std::memcmp(text + q + k + 4, needle.data() + 4, m - 5) != 0) bits &= ~(1u << k);
            }
        }
        return bits;
    };
    if (m == 1) {
        const auto ones = [&](size_t q) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(at(q), want[0]))));
        };
        for (; p + 64 + 15 <= size; p += 64) {
            const uint64_t bits = ones(p) | ones(p + 16) << 16 | ones(p + 32) << 32 | ones(p + 48) << 48;
            std::memcpy(out + p / 8, &bits, 8);
        }
    }
    for (; p + 32 + m + 15 <= size; p += 32) {
        const uint32_t bits = step(p) | step(p + 16) << 16;
        std::memcpy(out + p / 8, &bits, 4);
    }
    for (; p + m + 15 <= size; p += 16) {
        const uint16_t bits = static_cast<uint16_t>(step(p));
        std::memcpy(out + p / 8, &bits, 2);
    }
#endif
    std::memset(out + p / 8, 0, found.size() - p / 8);   // p is a multiple of 16 here
    for (; p + m <= size; ++p)
        if (std::memcmp(text + p, needle.data(), m) == 0) out[p / 8] |= static_cast<uint8_t>(1u << (p % 8));
}

} // namespace

// The field's whole text as FormAll laid it out is searched at once, then each entry takes
// the finds that begin within its field and end there: no branch per entry, the memory read
// in order and once. The entries formed again since are tested where they now are.
void PartsRecordset::UpperColumns::MarkHits(int field, std::string_view needle, std::vector<uint64_t>& hit,
                                            std::vector<uint8_t>& found) const {
    // A field's places and the 7 bits before them fit in the 64 bits read for it.
    static_assert(Inventory::StockNumberLen <= 56 && Inventory::TagDescriptionLen <= 56);
    hit.assign(count / 64 + 1, 0);
    const int k = Slot(field);
    const os::HugeVector<uint32_t>& formedAt = fields[k].formedAt;
    const size_t entries = formedAt.empty() ? 0 : std::min(formedAt.size() - 1, count);
    const size_t m = needle.size();
    MarkNeedlePlaces(fields[k].text.data(), entries == 0 ? 0 : formedAt[entries], needle, found);
    const uint8_t* const places = found.data();
    const uint32_t* const from = formedAt.data();
    uint64_t* const bits = hit.data();
    // Whether the entry of `at` (its field ending at `next`) has a find where it lies within the
    // field: at one of its len - m + 1 places, the low bits of the 64 read from its first.
    const uint32_t m32 = static_cast<uint32_t>(std::min<size_t>(m, 64));
    const auto holds = [places, m32](uint32_t at, uint32_t next) {
        uint64_t window;
        std::memcpy(&window, places + at / 8, 8);
        const int32_t lastPlace = static_cast<int32_t>(next - at - m32);
        return static_cast<uint64_t>(lastPlace >= 0 && ((window >> (at % 8)) << (63 - lastPlace)) != 0);
    };
    size_t e = 0;
    for (; e + 64 <= entries; e += 64) {   // four entries a step, each to its own word
        const uint32_t* const f = from + e;
        uint64_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;
        for (unsigned k = 0; k < 64; k += 4) {
            w0 |= holds(f[k], f[k + 1]) << k;
            w1 |= holds(f[k + 1], f[k + 2]) << (k + 1);
            w2 |= holds(f[k + 2], f[k + 3]) << (k + 2);
            w3 |= holds(f[k + 3], f[k + 4]) << (k + 3);
        }
        bits[e / 64] = w0 | w1 | w2 | w3;
    }
    uint64_t word = 0;
    for (; e < entries; ++e) word |= holds(from[e], from[e + 1]) << (e % 64);
    if (entries % 64 != 0) bits[entries / 64] = word;
    MarkMoved(field, needle, hit);
}

// The entries formed again since FormAll, tested where they now are; the hits among them.
void PartsRecordset::UpperColumns::MarkMoved(int field, std::string_view needle, std::vector<uint64_t>& hit) const {
    for (const int32_t i : moved) {
        const size_t e = static_cast<size_t>(i);
        const uint64_t bit = uint64_t{1} << (e % 64);
        hit[e / 64] = Holds(Field(i, field), needle) ? hit[e / 64] | bit : hit[e / 64] & ~bit;
    }
}

// The same where `hit` holds the hits of a text that the needle holds: only those entries
// can hold the needle, each tested where FormAll put it (a few bytes past a field are read
// where the text goes on after it). Their texts lie all over memory, so each entry's place
// and bytes are asked for some entries ahead of its test.
void PartsRecordset::UpperColumns::NarrowHits(int field, std::string_view needle, std::vector<uint64_t>& hit,
                                              std::vector<int32_t>& candidates) const {
    const int k = Slot(field);
    const os::HugeVector<uint32_t>& formedAt = fields[k].formedAt;
    const size_t entries = formedAt.empty() ? 0 : std::min(formedAt.size() - 1, count);
    candidates.clear();
    for (size_t w = 0; w * 64 < entries; ++w)
        for (uint64_t b = hit[w]; b; b &= b - 1) {
            const size_t e = w * 64 + static_cast<size_t>(__builtin_ctzll(b));
            if (e < entries) candidates.push_back(static_cast<int32_t>(e));
        }
    const char* const text = fields[k].text.data();
    const size_t size = fields[k].text.size();
    const uint32_t* const from = formedAt.data();
    const size_t m = needle.size();
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]), last = _mm_set1_epi8(needle[m - 1]);
#endif
    constexpr size_t PlaceAhead = 16, TextAhead = 8;
    const size_t n = candidates.size();
    for (size_t c = 0; c < n; ++c) {
        if (c + PlaceAhead < n) __builtin_prefetch(from + candidates[c + PlaceAhead]);
        if (c + TextAhead < n) __builtin_prefetch(text + from[candidates[c + TextAhead]]);
        const size_t e = static_cast<size_t>(candidates[c]);
        const size_t at = from[e], len = from[e + 1] - at;
        bool holds = false;
        if (len >= m) {
#if defined(__SSE2__)
            if (at + len + 15 <= size)
                holds = HoldsAt(text + at, len, needle.data(), m, first, last);
            else
#endif
                holds = Holds(std::string_view(text + at, len), needle);
        }
        if (!holds) hit[e / 64] &= ~(uint64_t{1} << (e % 64));
    }
    MarkMoved(field, needle, hit);   // tested anew where they now are, whatever they held
}

bool PartsRecordset::Clause::Passes(const RowRef& r, const UpperColumns* upper) const {
    if (upper && ReadsUpperColumns() && upper->Has(r.Index)) {
        const std::string_view v = upper->Field(r.Index, field);
        if (op == Op::Contains) return text.empty() || Holds(v, text);
        return LikeMatch(v, text);
    }
    return PassesText(r);
}

struct PartsRecordset::KeptView {
    std::vector<Clause> filter;
    std::vector<int32_t> view;   // on the heap: kept views come and go at every keystroke
    uint64_t cacheChanges = 0;
};

namespace {

// Kept views are dropped beyond these, the oldest first.
constexpr size_t MaxKeptViews = 32;

struct CriteriaReader {
    std::string_view s;
    size_t i = 0;

    void Blanks() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    bool AtEnd() {
        Blanks();
        return i >= s.size();
    }
    std::string_view Word() {
        Blanks();
        if (i < s.size() && s[i] == '[') {
            const size_t close = s.find(']', i);
            if (close == std::string_view::npos) BadCriteria(s);
            std::string_view w = s.substr(i + 1, close - i - 1);
            i = close + 1;
            return w;
        }
        const size_t b = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
        return s.substr(b, i - b);
    }
    std::string_view Operator() {
        Blanks();
        const size_t b = i;
        while (i < s.size() && (s[i] == '=' || s[i] == '<' || s[i] == '>')) ++i;
        if (i > b) return s.substr(b, i - b);
        return Word();
    }
    // A quoted literal (doubled quotes inside) or a number; `quoted` tells which.
    std::string Literal(bool& quoted) {
        Blanks();
        std::string out;
        if (i < s.size() && s[i] == '\'') {
            quoted = true;
            for (++i;; ++i) {
                if (i >= s.size()) BadCriteria(s);
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        out += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    return out;
                }
                out += s[i];
            }
        }
        quoted = false;
        const size_t b = i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == b) BadCriteria(s);
        return std::string(s.substr(b, i - b));
    }
};

} // namespace

// ---- The cache's number changes -----------------------------------------------------------

// The lists holding rows of the background load, told by the cache before a write gives an
// entry another number. Never destroyed, and the cache's watch never taken back: a list closed
// while the program ends may outlive both the cache and this.
struct NumberWatchers {
    static std::vector<PartsRecordset*>& Lists() {
        static std::vector<PartsRecordset*>* const lists = new std::vector<PartsRecordset*>;
        return *lists;
    }
    static void Told(int32_t index, std::string_view before) {
        for (PartsRecordset* rs : Lists()) rs->KeepLoadedKey(index, before);
    }
};

void PartsRecordset::WatchNumbers(bool on) {
    if (on == watching_) return;
    watching_ = on;
    std::vector<PartsRecordset*>& lists = NumberWatchers::Lists();
    if (!on) {
        lists.erase(std::find(lists.begin(), lists.end(), this));
        return;
    }
    Inventory::InvTagCache.SetNumberWatch(&NumberWatchers::Told);
    lists.push_back(this);
}

// Entry `entry` is given another number: its loaded rows keep the key they had, made from
// `before`, the record as it was.
void PartsRecordset::KeepLoadedKey(int32_t entry, std::string_view before) {
    const int32_t* const rows = rows_.data();
    for (size_t i = keysKept_; i < rows_.size(); ++i) {   // those below keep theirs already
        if (rows[i] != entry) continue;
        PartRow r;
        r.Index = entry;
        StoreSortKey(r.SortKey, KeyWordsOfTag(before.data()));
        rows_[i] = AddOwnRow(r);
    }
}

// ---- The recordset ------------------------------------------------------------------------

PartsRecordset::PartsRecordset() { ForgetLoadKeys(); }
PartsRecordset::~PartsRecordset() { Close(); }

void PartsRecordset::Create(bool withIsStocked, size_t expectedRows) {
    job_.reset();
    ForgetKeptViews();
    WatchNumbers(false);
    own_.clear();
    loadedKeys_.clear();
    keysKept_ = 0;
    rowRuns_.clear();
    rowPatches_.clear();
    runRows_ = 0;
    changedRows_.clear();
    TakeSpare(rows_, Spare().rows);
    TakeSpare(keys_, Spare().keys);
    TakeSpare(otherKeys_, Spare().otherKeys);
    TakeSpare(view_, Spare().view);
    TakeSpare(order_, Spare().order);
    TakeSpare(keep_, Spare().keep);
    orderDirty_ = true;
    rows_.reserve(expectedRows);
    keys_.reserve(expectedRows);
    ForgetLoadKeys();
    mayHoldDeleted_ = false;
    inCacheOrder_ = true;
    withIsStocked_ = withIsStocked;
    filterText_.clear();
    sortText_.clear();
    filter_.clear();
    sortKeys_.clear();
    pos_ = 0;
    open_ = true;
    ++revision_;
}

void PartsRecordset::Close() {
    job_.reset();
    ForgetKeptViews();
    WatchNumbers(false);
    own_ = std::deque<PartRow>();
    loadedKeys_ = os::HugeVector<char>();
    keysKept_ = 0;
    spareViews_.clear();
    rowRuns_ = std::vector<RowRun>();
    rowPatches_ = std::vector<RowRun>();
    runRows_ = 0;
    changedRows_.clear();
    rowHits_ = std::vector<uint64_t>();
    GiveSpare(rows_, Spare().rows);
    GiveSpare(keys_, Spare().keys);
    GiveSpare(otherKeys_, Spare().otherKeys);
    GiveSpare(view_, Spare().view);
    GiveSpare(order_, Spare().order);
    GiveSpare(keep_, Spare().keep);
    ForgetLoadKeys();
    upper_ = nullptr;
    filter_.clear();
    sortKeys_.clear();
    filterText_.clear();
    sortText_.clear();
    open_ = false;
    ++revision_;
}

const char* PartsRecordset::FieldName(int field) {
    if (field < 0 || field >= PartsFieldCount) basic::Raise(data::ErrItemNotFound);
    return FieldTable[field].Name;
}

int PartsRecordset::FieldIndex(std::string_view name) const {
    for (int f = 0; f < FieldCount(); ++f)
        if (EqualsNoCase(FieldTable[f].Name, name)) return f;
    return -1;
}

void PartsRecordset::RequireOpen() const {
    if (!open_) basic::Raise(data::ErrObjectClosed);
}

void PartsRecordset::RequireCurrent() const {
    RequireOpen();
    if (pos_ < 0 || pos_ >= static_cast<long>(view_.size())) basic::Raise(data::ErrNoCurrentRecord);
}

int PartsRecordset::RequireField(std::string_view name) const {
    const int f = FieldIndex(name);
    if (f < 0) basic::Raise(data::ErrItemNotFound, std::string(name));
    return f;
}

bool PartsRecordset::IsBOF() const { return pos_ < 0 || view_.empty(); }
bool PartsRecordset::IsEOF() const { return pos_ >= static_cast<long>(view_.size()); }

void PartsRecordset::MoveFirst() {
    RequireOpen();
    pos_ = 0;
    ++revision_;
}

void PartsRecordset::MoveLast() {
    RequireOpen();
    pos_ = view_.empty() ? 0 : static_cast<long>(view_.size()) - 1;
    ++revision_;
}

void PartsRecordset::MoveNext() {
    if (IsEOF()) basic::Raise(data::ErrNoCurrentRecord);
    ++pos_;
    ++revision_;
}

void PartsRecordset::MovePrevious() {
    if (pos_ < 0) basic::Raise(data::ErrNoCurrentRecord);
    --pos_;
    ++revision_;
}

void PartsRecordset::Move(long n) {
    RequireOpen();
    pos_ = std::clamp(pos_ + n, -1L, static_cast<long>(view_.size()));
    ++revision_;
}

long PartsRecordset::AbsolutePosition() const {
    if (pos_ >= static_cast<long>(view_.size())) return -3;
    if (pos_ < 0) return -2;
    return pos_ + 1;
}

void PartsRecordset::SetAbsolutePosition(long position) {
    RequireOpen();
    if (position < 1 || position > static_cast<long>(view_.size())) basic::Raise(data::ErrArgumentsWrong);
    pos_ = position - 1;
    ++revision_;
}

PartsFieldRef PartsRecordset::Fields(std::string_view name) {
    RequireOpen();
    return PartsFieldRef(this, RequireField(name));
}

PartsRecordset::RowRef PartsRecordset::Ref(size_t row) const {
    const int32_t slot = rows_[row];
    if (slot >= 0) return {slot, false, row < keysKept_ ? loadedKeys_.data() + row * sizeof(PartRow::SortKey) : nullptr};
    const PartRow& r = own_[static_cast<size_t>(~slot)];
    return {r.Index, r.Deleted, r.SortKey};
}

PartRow PartsRecordset::Copy(size_t row) const {
    const int32_t slot = rows_[row];
    if (slot < 0) return own_[static_cast<size_t>(~slot)];
    PartRow r;
    r.Index = slot;
    if (row < keysKept_)
        std::memcpy(r.SortKey, loadedKeys_.data() + row * sizeof r.SortKey, sizeof r.SortKey);
    else
        LoadedKeyInto(r.SortKey, slot);
    return r;
}

// The row's key: its own, or made at `room` (24 bytes).
const char* PartsRecordset::KeyAt(size_t row, char* room) const {
    const int32_t slot = rows_[row];
    if (slot < 0) return own_[static_cast<size_t>(~slot)].SortKey;
    if (row < keysKept_) return loadedKeys_.data() + row * sizeof(PartRow::SortKey);
    LoadedKeyInto(room, slot);
    return room;
}

// Filters and sorts that read every row's key read them kept, made once.
void PartsRecordset::KeepLoadedKeys() {
    const size_t n = rows_.size();
    if (keysKept_ >= n) return;
    constexpr size_t len = sizeof(PartRow::SortKey);
    loadedKeys_.resize(n * len);   // every loaded row's key is written
    for (size_t i = keysKept_; i < n; ++i)
        if (rows_[i] >= 0) LoadedKeyInto(loadedKeys_.data() + i * len, rows_[i]);
    keysKept_ = n;
}

int32_t PartsRecordset::AddOwnRow(const PartRow& row) {
    own_.push_back(row);
    return ~static_cast<int32_t>(own_.size() - 1);
}

// A loaded row made whole, with the key it had, before it is handed out.
PartRow& PartsRecordset::OwnRow(size_t row) {
    if (rows_[row] >= 0) rows_[row] = AddOwnRow(Copy(row));
    return own_[static_cast<size_t>(~rows_[row])];
}

PartRow PartsRecordset::RowAt(long row) const {
    RequireOpen();
    if (row < 0 || row >= static_cast<long>(view_.size())) basic::Raise(data::ErrNoCurrentRecord);
    return Copy(static_cast<size_t>(view_[static_cast<size_t>(row)]));
}

std::string PartsRecordset::TextAt(long row, int field) const { return Text(RowAt(row), field); }

std::string PartsRecordset::Text(const PartRow& r, int field) const {
    if (field < 0 || field >= FieldCount()) basic::Raise(data::ErrItemNotFound);
    if (!IsTextField(field)) return std::to_string(RowNumber(RefOf(r), field));
    TextBuf buf;
    return std::string(RowText(RefOf(r), field, buf));
}

PartRow PartsRecordset::CurrentRowRead() const {
    RequireCurrent();
    return Copy(static_cast<size_t>(view_[static_cast<size_t>(pos_)]));
}

PartRow& PartsRecordset::CurrentRow() {
    RequireCurrent();
    changedRows_.push_back(view_[static_cast<size_t>(pos_)]);   // its entry made again when next asked
    orderDirty_ = true;   // the caller may change a sort key
    mayHoldDeleted_ = true;   // or mark the row deleted
    inCacheOrder_ = false;    // or its entry
    ForgetKeptViews();
    if (!job_ && !keys_.empty()) ForgetLoadKeys();
    return OwnRow(static_cast<size_t>(view_[static_cast<size_t>(pos_)]));
}

void PartsRecordset::AddNew(const PartRow& row) {
    RequireOpen();
    ForgetKeptViews();
    mayHoldDeleted_ |= row.Deleted;
    inCacheOrder_ = inCacheOrder_ && row.Index == static_cast<int32_t>(rows_.size());
    rows_.push_back(AddOwnRow(row));
    view_.push_back(static_cast<int32_t>(rows_.size() - 1));
    pos_ = static_cast<long>(view_.size()) - 1;
    ++revision_;
}

void PartsRecordset::AppendLoaded(const PartRow& row) {
    ForgetKeptViews();
    mayHoldDeleted_ |= row.Deleted;
    inCacheOrder_ = inCacheOrder_ && row.Index == static_cast<int32_t>(rows_.size());
    rows_.push_back(AddOwnRow(row));
}

PartRow& PartsRecordset::AppendLoaded() {
    ForgetKeptViews();
    mayHoldDeleted_ = true;   // the caller fills the row
    inCacheOrder_ = false;
    rows_.push_back(AddOwnRow(PartRow{}));
    return own_.back();
}

void PartsRecordset::Delete() {
    PartRow& r = CurrentRow();
    r.Deleted = true;
    view_.erase(view_.begin() + pos_);
    ++revision_;
}

bool PartsRecordset::Passes(const RowRef& r) const {
    if (r.Deleted) return false;
    for (const Clause& c : filter_)
        if (!c.Passes(r, upper_)) return false;
    return true;
}

// Before the rows are tested: the upper-cased texts brought up to date with the cache, when
// the filter reads them. Entries written since are formed again; when the cache cannot
// tell which (emptied, or too many writes ago), or the texts hold more dropped bytes than
// live ones, all are formed anew.
void PartsRecordset::SyncUpperColumns() {
    if (std::none_of(filter_.begin(), filter_.end(), [](const Clause& c) { return c.ReadsUpperColumns(); }))
        return;
    FormSearchTexts();
}

bool PartsRecordset::FormSearchTexts(std::chrono::steady_clock::time_point deadline) {
    if (!upper_) upper_ = &SearchTexts();
    UpperColumns& u = *upper_;
    std::vector<int32_t> changed;
    if (u.FinishLoad() || (u.next < 0 && !u.MustFormAll(changed))) {
        FormSearchTexts();
        return true;
    }
    if (!u.FormAllInSteps(deadline)) return false;
    FormSearchTexts();   // what was written while it was under way
    return true;
}

void PartsRecordset::FormSearchTexts() {
    if (!upper_) upper_ = &SearchTexts();
    UpperColumns& u = *upper_;
    std::vector<int32_t> changed;
    if (u.MustFormAll(changed)) {
        u.FormAll();
        u.changes = Inventory::InvTagCache.Changes();
    } else {
        for (const int32_t i : changed)
            if (i < Inventory::InvTagCache.Slots()) u.FormAgain(i);
        for (int32_t i = static_cast<int32_t>(u.count); i < Inventory::InvTagCache.Slots(); ++i) u.FormAgain(i);
    }
    u.changes = Inventory::InvTagCache.Changes();
    u.formed = true;
}

void PartsRecordset::SetFilter(std::string_view criteria) {
    RequireOpen();
    std::vector<Clause> compiled;
    CriteriaReader in{criteria};
    const bool none = in.AtEnd() || criteria.find_first_not_of(" \t0") == std::string_view::npos;
    while (!none) {
        Clause c;
        c.field = RequireField(in.Word());
        const std::string_view op = in.Operator();
        if (op == "=") c.op = Clause::Op::Eq;
        else if (op == "<>") c.op = Clause::Op::Ne;
        else if (op == "<") c.op = Clause::Op::Lt;
        else if (op == ">") c.op = Clause::Op::Gt;
        else if (op == "<=") c.op = Clause::Op::Le;
        else if (op == ">=") c.op = Clause::Op::Ge;
        else if (EqualsNoCase(op, "like")) c.op = Clause::Op::Like;
        else BadCriteria(criteria);
        bool quoted = false;
        std::string lit = in.Literal(quoted);
        if (IsTextField(c.field) || c.op == Clause::Op::Like) {
            c.text = UpperText(lit);
            // "*text*" with no wildcard inside is the plain substring test.
            if (c.op == Clause::Op::Like && c.text.size() >= 2 && c.text.front() == '*' &&
                c.text.back() == '*' &&
                c.text.find_first_of("*%", 1) == c.text.size() - 1) {
                c.op = Clause::Op::Contains;
                c.text = c.text.substr(1, c.text.size() - 2);
            }
        } else {
            try {
                c.number = std::stoll(lit);
            } catch (const std::logic_error&) {   // not a number, or out of range
                basic::Raise(data::ErrMultipleStep);
            }
        }
        compiled.push_back(std::move(c));
        if (in.AtEnd()) break;
        if (!EqualsNoCase(in.Word(), "and")) BadCriteria(criteria);
    }
    filter_ = std::move(compiled);
    filterText_ = none ? std::string() : std::string(criteria);
    if (!ViewFromKept()) RebuildView();
    KeepView();
}

namespace {

// The rows of `rows` (`n`, in their order) whose bit in `hit` is set, written at `out`; how
// many. Without a branch (about half the rows pass), four rows a step.
size_t TakeRowsHit(const int32_t* rows, size_t n, const uint64_t* hit, int32_t* out) {
    const auto bit = [hit](uint32_t i) { return static_cast<size_t>((hit[i / 64] >> (i % 64)) & 1); };
    size_t kept = 0, j = 0;
    for (; j + 4 <= n; j += 4) {
        const uint32_t a = static_cast<uint32_t>(rows[j]), b = static_cast<uint32_t>(rows[j + 1]);
        const uint32_t c = static_cast<uint32_t>(rows[j + 2]), d = static_cast<uint32_t>(rows[j + 3]);
        const size_t ha = bit(a), hb = bit(b), hc = bit(c), hd = bit(d);
        out[kept] = static_cast<int32_t>(a);
        kept += ha;
        out[kept] = static_cast<int32_t>(b);
        kept += hb;
        out[kept] = static_cast<int32_t>(c);
        kept += hc;
        out[kept] = static_cast<int32_t>(d);
        kept += hd;
    }
    for (; j < n; ++j) {
        out[kept] = rows[j];
        kept += bit(static_cast<uint32_t>(rows[j]));
    }
    return kept;
}

} // namespace

// The view for filter_ from a kept one: the same filter's view as it was, or the newest view
// of a looser filter with the rows the new one drops taken out (its order is the sort's
// already). False when no kept view serves or the cache changed since they were made.
bool PartsRecordset::ViewFromKept() {
    if (!kept_.empty() && kept_.back().cacheChanges != Inventory::InvTagCache.Changes())
        ForgetKeptViews();
    SyncUpperColumns();
    const auto implies = [this](const std::vector<Clause>& looser) {
        return std::all_of(looser.begin(), looser.end(), [this](const Clause& l) {
            return std::any_of(filter_.begin(), filter_.end(),
                               [&l](const Clause& c) { return c.Implies(l); });
        });
    };
    const Clause* const searched = SearchedText();
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        if (k->filter == filter_) {
            view_.assign(k->view.begin(), k->view.end());
        } else if (implies(k->filter) && searched) {
            // The searched text's hits, a bit an entry, are all a kept row's test reads.
            MarkSearchHits(*searched);
            const uint64_t* const hit = RowHits();
            view_.resize(k->view.size());
            view_.resize(TakeRowsHit(k->view.data(), k->view.size(), hit, view_.data()));
        } else if (implies(k->filter)) {
            // A view of many rows is tested in its sort's order, all over memory; testing
            // every row in its own order and taking them in the sort's is faster then.
            if (k->view.size() > 4096 && k->view.size() > rows_.size() / 16) continue;
            view_.clear();
            for (int32_t i : k->view)
                if (Passes(Ref(static_cast<size_t>(i)))) view_.push_back(i);
        } else {
            continue;
        }
        pos_ = 0;
        ++revision_;
        return true;
    }
    return false;
}

void PartsRecordset::ForgetKeptViews() {
    for (KeptView& k : kept_) GiveViewMemory(std::move(k.view));
    kept_.clear();
}

const PartsRecordset::Clause* PartsRecordset::SearchedText() const {
    if (filter_.size() != 1 || !upper_) return nullptr;
    const Clause& c = filter_[0];
    return c.op == Clause::Op::Contains && c.ReadsUpperColumns() && !c.text.empty() ? &c : nullptr;
}

// The hits of the text searched last stay while no searched text was formed since; a text
// that holds it, in the same field, is looked for among its hits alone when they are few.
void PartsRecordset::MarkSearchHits(const Clause& c) {
    const UpperColumns& u = *upper_;
    const bool same = hitsFormings_ == u.formings && hitsField_ == c.field;
    if (same && hitsText_ == c.text) return;
    const bool narrow = same && hitsCount_ <= u.count / 4 && c.text.find(hitsText_) != std::string::npos;
    // Unmarked while they are made: an error on the way leaves none that seem current.
    hitsFormings_ = ~uint64_t{0};
    if (narrow)
        u.NarrowHits(c.field, c.text, hits_, candidates_);
    else
        u.MarkHits(c.field, c.text, hits_, found_);
    hitsCount_ = 0;
    for (const uint64_t w : hits_) hitsCount_ += static_cast<size_t>(__builtin_popcountll(w));
    hitsFormings_ = u.formings;
    hitsField_ = c.field;
    hitsText_ = c.text;
}

bool PartsRecordset::HitIsRowTest() const {
    return inCacheOrder_ && !mayHoldDeleted_ && upper_->count >= rows_.size();
}

bool PartsRecordset::Hit(size_t entry) const { return (hits_[entry / 64] >> (entry % 64)) & 1; }

namespace {

int32_t EntryOfRow(const PartsRecordset::RowRef& r) { return r.Deleted || r.Index < 0 ? -1 : r.Index; }

// 64 bits of `bits` (of `words` words) from bit `at` on; none past the end.
inline uint64_t BitsFrom(const uint64_t* bits, size_t words, size_t at) {
    const size_t w = at / 64, s = at % 64;
    if (w >= words) return 0;
    uint64_t out = bits[w] >> s;
    if (s != 0 && w + 1 < words) out |= bits[w + 1] << (64 - s);
    return out;
}

// Bits `from` to `from` + `count` - 1 of `src` ORed into `dst` from bit `to` on, a word of
// `dst` a step.
void OrBits(uint64_t* dst, size_t to, const uint64_t* src, size_t srcWords, size_t from, size_t count) {
    while (count > 0) {
        const size_t take = std::min<size_t>(64 - to % 64, count);
        uint64_t w = BitsFrom(src, srcWords, from);
        if (take < 64) w &= (uint64_t{1} << take) - 1;
        dst[to / 64] |= w << (to % 64);
        to += take;
        from += take;
        count -= take;
    }
}

} // namespace

void PartsRecordset::AddRowRun(int32_t row, int32_t entry) {
    if (!rowRuns_.empty()) {
        const RowRun& last = rowRuns_.back();
        if (entry < 0 ? last.entry < 0 : last.entry >= 0 && entry - last.entry == row - last.row) return;
    }
    rowRuns_.push_back({row, entry});
}

bool PartsRecordset::MakeRowEntries(std::chrono::steady_clock::time_point deadline) {
    if (!open_) return true;
    const size_t n = rows_.size();
    if (changedRows_.size() + rowPatches_.size() > n / 16 + 64 || runRows_ > n) {   // as cheap made anew
        rowRuns_.clear();
        rowPatches_.clear();
        runRows_ = 0;
        changedRows_.clear();
    }
    for (const int32_t i : changedRows_)
        if (static_cast<size_t>(i) < runRows_) rowPatches_.push_back({i, EntryOfRow(Ref(static_cast<size_t>(i)))});
    changedRows_.clear();
    for (size_t i = runRows_; i < n;) {
        AddRowRun(static_cast<int32_t>(i), EntryOfRow(Ref(i)));
        runRows_ = ++i;
        if ((i & 0xFFFF) == 0 && i < n && std::chrono::steady_clock::now() >= deadline) return false;
    }
    return true;
}

// The searched text's test of every row, a bit each: the hits themselves where row i is
// entry i, else each row's entry's hit (none for a deleted row). A pass over the rows
// themselves is several times the search's own work at a big shop, and a shop's rows soon
// stop being its entries in order (a part without a number has no row; a row refreshed may
// hold another entry): each run of rows takes its entries' hits as a block of bits, and the
// rows written since take theirs one by one.
const uint64_t* PartsRecordset::RowHits() {
    if (HitIsRowTest()) return hits_.data();
    MakeRowEntries(std::chrono::steady_clock::time_point::max());
    const size_t n = rows_.size();
    rowHits_.assign(n / 64 + 1, 0);
    uint64_t* const out = rowHits_.data();
    const size_t entries = upper_->count;
    const auto passes = [&](size_t row, int32_t e) {
        if (e < 0) return false;
        return static_cast<size_t>(e) < entries ? Hit(static_cast<size_t>(e)) : Passes(Ref(row));
    };
    for (size_t k = 0; k < rowRuns_.size(); ++k) {
        const RowRun& run = rowRuns_[k];
        if (run.entry < 0) continue;
        const size_t row = static_cast<size_t>(run.row);
        const size_t end = k + 1 < rowRuns_.size() ? static_cast<size_t>(rowRuns_[k + 1].row) : runRows_;
        const size_t e = static_cast<size_t>(run.entry);
        const size_t inHits = e < entries ? std::min(end - row, entries - e) : 0;
        OrBits(out, row, hits_.data(), hits_.size(), e, inHits);
        for (size_t i = row + inHits; i < end; ++i)   // entries past the texts: tested as a row
            out[i / 64] |= static_cast<uint64_t>(Passes(Ref(i))) << (i % 64);
    }
    for (const RowRun& p : rowPatches_) {
        const size_t i = static_cast<size_t>(p.row);
        const uint64_t bit = uint64_t{1} << (i % 64);
        out[i / 64] = passes(i, p.entry) ? out[i / 64] | bit : out[i / 64] & ~bit;
    }
    return rowHits_.data();
}

void PartsRecordset::KeepView() {
    if (job_) return;   // a sort under way: the view is not in its final order yet
    // Without a filter the view is the sort's order itself (or all but the deleted rows),
    // made again as fast as a kept copy is taken back.
    if (filter_.empty()) return;
    const auto drop = [this](std::vector<KeptView>::iterator k) {
        GiveViewMemory(std::move(k->view));
        return kept_.erase(k);
    };
    for (auto k = kept_.begin(); k != kept_.end();) k = k->filter == filter_ ? drop(k) : k + 1;
    // At most twice the list's rows in all, so that kept views never outweigh the list;
    // the oldest dropped first, before this one's memory is taken.
    size_t held = view_.size();
    for (const KeptView& k : kept_) held += k.view.size();
    while (!kept_.empty() && (kept_.size() + 1 > MaxKeptViews || held > 2 * rows_.size())) {
        held -= kept_.front().view.size();
        drop(kept_.begin());
    }
    std::vector<int32_t> view = TakeViewMemory(view_.size());
    view.assign(view_.begin(), view_.end());
    kept_.push_back(KeptView{filter_, std::move(view), Inventory::InvTagCache.Changes()});
}

// The memory of dropped views is kept for the next views kept (up to twice the list's rows
// in all, the smallest let go first): a keystroke then maps no new pages, which costs more
// than the copy itself.
void PartsRecordset::GiveViewMemory(std::vector<int32_t>&& view) {
    view.clear();
    spareViews_.push_back(std::move(view));
    size_t held = 0;
    for (const std::vector<int32_t>& v : spareViews_) held += v.capacity();
    while (held > 2 * rows_.size() + 4096) {
        const auto smallest = std::min_element(spareViews_.begin(), spareViews_.end(), [](const auto& x, const auto& y) {
            return x.capacity() < y.capacity();
        });
        held -= smallest->capacity();
        spareViews_.erase(smallest);
    }
}

// The smallest spare memory that holds `rows`, else the largest.
std::vector<int32_t> PartsRecordset::TakeViewMemory(size_t rows) {
    auto best = spareViews_.end();
    for (auto v = spareViews_.begin(); v != spareViews_.end(); ++v) {
        const bool fits = v->capacity() >= rows;
        if (best == spareViews_.end() || (fits && (best->capacity() < rows || v->capacity() < best->capacity())) ||
            (!fits && best->capacity() < rows && v->capacity() > best->capacity()))
            best = v;
    }
    if (best == spareViews_.end()) return {};
    std::vector<int32_t> v = std::move(*best);
    spareViews_.erase(best);
    return v;
}

void PartsRecordset::SetSort(std::string_view keys) {
    job_.reset();
    SetSortKeys(keys);
    RebuildView();
}

void PartsRecordset::SetSortKeys(std::string_view keys) {
    RequireOpen();
    std::vector<std::pair<int, bool>> parsed;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t comma = keys.find(',', start);
        if (comma == std::string_view::npos) comma = keys.size();
        CriteriaReader in{keys.substr(start, comma - start)};
        if (!in.AtEnd()) {
            const int f = RequireField(in.Word());
            bool desc = false;
            if (!in.AtEnd()) {
                const std::string_view dir = in.Word();
                if (EqualsNoCase(dir, "DESC")) desc = true;
                else if (!EqualsNoCase(dir, "ASC")) BadCriteria(keys);
                if (!in.AtEnd()) BadCriteria(keys);
            }
            parsed.emplace_back(f, desc);
        }
        start = comma + 1;
    }
    sortKeys_ = std::move(parsed);
    orderDirty_ = true;
    ForgetKeptViews();
    size_t b = keys.find_first_not_of(" \t");
    size_t e = keys.find_last_not_of(" \t");
    sortText_ = b == std::string_view::npos ? std::string() : std::string(keys.substr(b, e - b + 1));
}

void PartsRecordset::RebuildView() {
    RequireOpen();
    SyncUpperColumns();
    if (std::any_of(filter_.begin(), filter_.end(), [](const Clause& c) { return c.field == fldSortKey; }))
        KeepLoadedKeys();
    view_.clear();
    view_.reserve(rows_.size());
    if (sortKeys_.empty()) {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (Passes(Ref(i))) view_.push_back(static_cast<int32_t>(i));
    } else {
        // The sorted order of every row is kept between searches, so that a search only
        // walks it; it is made again when rows were added or written since. The rows are
        // tested in their own order (the memory in sequence), then taken in the sort's.
        if (orderDirty_ || order_.size() != rows_.size()) SortOrder();
        if (filter_.empty() && !mayHoldDeleted_) {   // every row, as sorted
            view_.assign(order_.begin(), order_.end());
            pos_ = 0;
            ++revision_;
            return;
        }
        keep_.resize(rows_.size());
        const uint8_t* keep = keep_.data();
        const Clause* const searched = SearchedText();
        if (searched) {
            // One text searched, the search as you type: the test without the general path.
            MarkSearchHits(*searched);
            const uint64_t* const hit = RowHits();
            view_.resize(order_.size());
            view_.resize(TakeRowsHit(order_.data(), order_.size(), hit, view_.data()));
            pos_ = 0;
            ++revision_;
            return;
        } else if (filter_.empty()) {
            for (size_t i = 0; i < rows_.size(); ++i) keep_[i] = !Ref(i).Deleted;
        } else {
            for (size_t i = 0; i < rows_.size(); ++i) keep_[i] = Passes(Ref(i));
        }
        view_.resize(order_.size());
        size_t kept = 0;
        for (const int32_t i : order_) {   // without a branch: about half the rows pass
            view_[kept] = i;
            kept += keep[static_cast<size_t>(i)];
        }
        view_.resize(kept);
    }
    pos_ = 0;
    ++revision_;
}

// ---- The sorted order ---------------------------------------------------------------------
//
// Every row in the sort's order, stable. The first key's first capitals, as one number, are
// sorted by radix (from the last digit); rows whose numbers are equal are then put in order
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
// sorted by the remaining bits on its own, while its memory is at hand, in passes of 13 bits
// (8 for a part of fewer than 4,096), and its equal numbers put in order.
constexpr int DigitBits = 13, SmallDigitBits = 8, TopBits = 11, TopShift = 63 - TopBits;
constexpr uint32_t Buckets = 1u << DigitBits, Parts = 1u << TopBits;

struct PartsRecordset::SortJob {
    int phase = 0;        // 0 keys, 1 first pass, 2 the parts; 3 a number key, by comparison
    size_t tailFrom = 8;  // the byte of the sort key that equal numbers are compared from
    int shift = TopShift; // the first pass's digit: the number's top bits
    uint32_t part = 0;    // the part the second phase stands at
    size_t n = 0;         // rows sorted
    std::vector<uint32_t> start;   // where each part begins, and one past the last
};

namespace {

// Eight bytes of a sort key from `at`, capitals, as a number that orders as the text does
// (the key is NUL-filled after its value, which orders before any character).
uint64_t KeyPrefix(const char* at) {
    uint64_t p;
    std::memcpy(&p, at, 8);
    return UpperBytes(__builtin_bswap64(p));
}

// Four bytes the same way.
uint32_t KeyWord(const char* at) {
    uint32_t p;
    std::memcpy(&p, at, 4);
    return UpperBytes(__builtin_bswap32(p));
}

// Eight bytes under 128 as 56 bits, in their order.
uint64_t Fold7(uint64_t k) {
    k = (k & 0x007F007F007F007FULL) | ((k & 0x7F007F007F007F00ULL) >> 1);
    k = (k & 0x00003FFF00003FFFULL) | ((k & 0x3FFF00003FFF0000ULL) >> 2);
    return (k & 0x000000000FFFFFFFULL) | ((k & 0x0FFFFFFF00000000ULL) >> 4);
}

constexpr uint64_t HighBits = 0x8080808080808080ULL;

// The sort's number for a sort key: its first nine capitals packed (all under 128 is the
// common case; `bits` gathers what shows otherwise), with the four after them.
[[gnu::always_inline]] inline PartsRecordset::KeyRow SortKeyRow(const KeyWords& k, int32_t row, uint64_t& bits) {
    const uint64_t upper0 = UpperBytes(k.w0), upper1 = UpperBytes(k.w1);   // bytes 0-7 and 8-15
    const uint64_t ninth = upper1 & 0xFF;
    bits |= upper0 | ninth;
    return {(Fold7(__builtin_bswap64(upper0)) << 7) | (ninth & 0x7F), row,
            __builtin_bswap32(static_cast<uint32_t>(upper1 >> 8))};
}
PartsRecordset::KeyRow SortKeyRow(const char* key, int32_t row, uint64_t& bits) {
    return SortKeyRow(KeyWords{Load64(key), Load64(key + 8), 0}, row, bits);
}
// With a byte over 127: the first eight bytes whole, and the four after them.
PartsRecordset::KeyRow WideSortKeyRow(const char* key, int32_t row) { return {KeyPrefix(key), row, KeyWord(key + 8)}; }

// Bytes `from` on of two sort keys, letter case ignored: the order of keys whose first
// `from` bytes agree.
int CompareKeyTails(const char* a, const char* b, size_t from) {
    for (size_t k = from; k < sizeof(PartRow::SortKey); ++k) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[k]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[k]));
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) break;
    }
    return 0;
}

} // namespace

bool PartsRecordset::SortsBySortKeyAlone() const {
    return sortKeys_.size() == 1 && sortKeys_[0].first == fldSortKey && !sortKeys_[0].second;
}

void PartsRecordset::AppendLoadedPart(int32_t index, std::string_view number) {
    ForgetKeptViews();
    inCacheOrder_ = inCacheOrder_ && index == static_cast<int32_t>(rows_.size());
    AppendLoadedRow(index, SortKeyWordsOf(number));
}

[[gnu::always_inline]] inline void PartsRecordset::AppendLoadedRow(int32_t index, const KeyWords& key) {
    PartRow row;
    row.Index = index;
    StoreSortKey(row.SortKey, key);
    rows_.push_back(AddOwnRow(row));
    if (!job_ && keysInRowOrder_ + 1 == rows_.size()) {
        const KeyRow k = SortKeyRow(key, static_cast<int32_t>(rows_.size() - 1), keyBits_);
        keys_.push_back(k);
        ++topCount_[(k.key >> TopShift) & (Parts - 1)];
        keyOr_ |= k.key;
        keyAnd_ &= k.key;
        ++keysInRowOrder_;
    }
}

void PartsRecordset::ForgetLoadKeys() {
    keyBits_ = 0;
    keyOr_ = 0;
    keyAnd_ = ~uint64_t{0};
    keys_.clear();
    keysInRowOrder_ = 0;
    topCount_.assign(Parts, 0);
}

namespace {

// A tag's text field at `Offset`, `Width` bytes, cut at its first NUL and trimmed of
// blanks as TagText cuts it, found a word at a time: the record is whole (128 bytes), so
// 48 bytes from the field's start may be read.
#if defined(__SSE2__)
__m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// A bit for each of the 16 bytes at `p` that is `c`.
uint64_t BytesThatAre(__m128i v, char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

// Cut and trimmed from the bytes' masks alone: the fields' lengths vary from part to part,
// and a loop or a test on them is guessed wrong half the time.
// The bytes at `f` up to the first NUL the mask `nul` shows, without the blanks `blank` shows
// about them.
std::string_view CutAtNul(const char* f, uint64_t nul, uint64_t blank) {
    const uint64_t kept = ((nul & (0 - nul)) - 1) & ~blank;   // before the first NUL, not blank
    const size_t start = kept ? static_cast<size_t>(__builtin_ctzll(kept)) : 0;
    const size_t end = kept ? 64 - static_cast<size_t>(__builtin_clzll(kept)) : 0;
    return std::string_view(f + start, end - start);
}

template <size_t Offset, size_t Width>
std::string_view TagField(const char* rec) {
    const char* const f = rec + Offset;
    uint64_t nul = uint64_t{1} << Width, blank = 0;
    for (size_t k = 0; k < Width; k += 16) {
        const __m128i v = Load16(f + k);
        nul |= BytesThatAre(v, '\0') << k;
        blank |= BytesThatAre(v, ' ') << k;
    }
    return CutAtNul(f, nul, blank);
}
#else
template <size_t Offset, size_t Width>
std::string_view TagField(const char* rec) {
    const char* const f = rec + Offset;
    size_t end = Width;
    for (size_t k = 0; k < Width; k += 8)
        if (const uint64_t z = ZeroBytes(Load64(f + k))) {
            end = std::min(Width, k + static_cast<size_t>(__builtin_ctzll(z)) / 8);
            break;
        }
    size_t start = 0;
    while (start < end && f[start] == ' ') ++start;
    while (end > start && f[end - 1] == ' ') --end;
    return std::string_view(f + start, end - start);
}
#endif

std::string_view TagNumber(const char* rec) { return TagField<0, Inventory::StockNumberLen>(rec); }

// The number and the description of a whole record at once, as TagField cuts each: the
// two lie side by side in its first 64 bytes.
struct TagFieldsOf {
    std::string_view number, description;
#if defined(__SSE2__)
    explicit TagFieldsOf(const char* rec) {
        static_assert(Inventory::TagOffDescription == Inventory::StockNumberLen &&
                      Inventory::TagOffDescription + Inventory::TagDescriptionLen <= 64);
        uint64_t nul = 0, blank = 0;
        for (size_t k = 0; k < 64; k += 16) {
            const __m128i v = Load16(rec + k);
            nul |= BytesThatAre(v, '\0') << k;
            blank |= BytesThatAre(v, ' ') << k;
        }
        constexpr int d = Inventory::TagOffDescription;
        number = CutAtNul(rec, nul | uint64_t{1} << Inventory::StockNumberLen, blank);
        description = CutAtNul(rec + d, (nul >> d) | uint64_t{1} << Inventory::TagDescriptionLen, blank >> d);
    }
#else
    explicit TagFieldsOf(const char* rec)
        : number(TagNumber(rec)), description(TagField<Inventory::TagOffDescription, Inventory::TagDescriptionLen>(rec)) {}
#endif
};

// The capitals of a field of a whole record (its view from TagField) at `out`: `Usual`
// bytes rounded up to 16 are written whatever the field's length, the rest of its width as
// far as it goes (48 bytes at most), of which the field's are the first. Few fields are
// longer than the usual, so that test is rarely guessed wrong.
template <size_t Width, size_t Usual>
void FieldCapitalsInto(char* out, std::string_view field) {
#if defined(__SSE2__)
    // A small letter moved to the bottom of the signed bytes, the only one of the 26 there;
    // a byte over 127 or beside the small letters stays as it is.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a')), last = _mm_set1_epi8(static_cast<char>(0x80 + 26));
    const __m128i gap = _mm_set1_epi8(0x20);
    for (size_t k = 0; k < Width; k += 16) {
        if (k >= Usual && field.size() <= k) break;
        const __m128i v = Load16(field.data() + k);
        const __m128i small = _mm_cmplt_epi8(_mm_add_epi8(v, shift), last);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_sub_epi8(v, _mm_and_si128(small, gap)));
    }
#else
    UpperInto(out, field);
#endif
}

// The sort's number of a loaded part from its number's capitals (`caps`, as
// FieldCapitalsInto wrote them: 16 bytes may be read) and the number itself: what
// SortKeyRow(SortKeyWords(number)) gives, found in one register for a number of up to 16
// bytes without quotes (nearly all), the shape of the number read from a mask of its dashes.
[[gnu::always_inline]] inline PartsRecordset::KeyRow LoadedKeyRow(const char* caps, std::string_view number,
                                                                  int32_t row, uint64_t& bits) {
#if defined(__SSE2__)
    const size_t n = number.size();
    if (n <= 16) {
        alignas(16) static constexpr unsigned char lengthMask[32] = {
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        const __m128i keep = Load16(reinterpret_cast<const char*>(lengthMask) + 16 - n);
        const __m128i v = _mm_and_si128(Load16(caps), keep);
        const uint32_t within = static_cast<uint32_t>(_mm_movemask_epi8(keep));
        const uint32_t quotes = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')))));
        if ((quotes & within) == 0) {
            const uint32_t dashes = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('-'))));
            uint64_t w0 = static_cast<uint64_t>(_mm_cvtsi128_si64(v));
            uint64_t w1 = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
            const bool firstIsDigit = static_cast<uint32_t>(w0 & 0xFF) - uint32_t{'0'} < 10u;
            if ((dashes & 0x222) == 0x222 && !firstIsDigit) {   // X-AAA-BBB-rest
                const uint64_t aaa = (w0 >> 16) & 0xFFFFFFFF, bbb = (w0 >> 48) | ((w1 & 0xFFFF) << 16);
                const uint64_t x0 = (w0 & 0xFFFF) | (bbb << 16) | (aaa << 48);
                w1 = (aaa >> 16) | (w1 & ~uint64_t{0xFFFF});
                w0 = x0;
            } else if ((dashes & 0x8A) == 0x88) {   // AAA-BBB-rest
                w0 = (w0 >> 32) | (w0 << 32);
            }
            const uint64_t ninth = w1 & 0xFF;
            bits |= w0 | ninth;
            return {(Fold7(__builtin_bswap64(w0)) << 7) | (ninth & 0x7F), row, __builtin_bswap32(static_cast<uint32_t>(w1 >> 8))};
        }
    }
#else
    (void)caps;
#endif
    return SortKeyRow(SortKeyWords(number.data(), number.size()), row, bits);
}

// `text` grown by room for `most` bytes and the bytes the capitals may write past them, its
// bytes returned; the caller cuts it to what it wrote. Grown by half, as AppendTo grows.
char* GrowForLoad(os::HugeVector<char>& text, size_t most) {
    const size_t need = text.size() + most + 48;
    if (need > text.capacity()) text.reserve(std::max(need, text.capacity() * 3 / 2 + 4096));
    text.resize(need);
    return text.data();
}

} // namespace

// A load step's texts. Every array is grown once for the step and written through plain
// pointers: a push per field and entry, each reloading the vector's end after the bytes
// written, cost more than the texts themselves.
struct PartsRecordset::UpperColumns::StepTexts {
    char* part;
    char* desc;
    uint32_t* partAt;
    uint32_t* descAt;
    size_t partEnd, descEnd;   // where the next entry's texts go
    size_t startBytes;         // of both texts, before the step

    void Put(std::string_view number, std::string_view description) {
        FieldCapitalsInto<Inventory::StockNumberLen, 16>(part + partEnd, number);
        FieldCapitalsInto<Inventory::TagDescriptionLen, 32>(desc + descEnd, description);
        *partAt++ = static_cast<uint32_t>(partEnd);
        *descAt++ = static_cast<uint32_t>(descEnd);
        partEnd += number.size();
        descEnd += description.size();
    }
};

PartsRecordset::UpperColumns::StepTexts PartsRecordset::UpperColumns::StartStepTexts(size_t n) {
    ++formings;
    StepTexts t;
    t.partEnd = fields[0].text.size();
    t.descEnd = fields[1].text.size();
    t.startBytes = t.partEnd + t.descEnd;
    t.part = GrowForLoad(fields[0].text, n * Inventory::StockNumberLen);
    t.desc = GrowForLoad(fields[1].text, n * Inventory::TagDescriptionLen);
    const size_t first = laidOut;
    fields[0].formedAt.resize(first + n);
    fields[1].formedAt.resize(first + n);
    laidOut = count = first + n;
    t.partAt = fields[0].formedAt.data() + first;
    t.descAt = fields[1].formedAt.data() + first;
    return t;
}

void PartsRecordset::UpperColumns::EndStepTexts(const StepTexts& t) {
    fields[0].text.resize(t.partEnd);
    fields[1].text.resize(t.descEnd);
    live += t.partEnd + t.descEnd - t.startBytes;
}

// The rows and the sort's numbers the same way, along with the texts while each record's
// fields are at hand: each array grown for every entry and cut back to the rows made.
int32_t PartsRecordset::AppendLoadedTags(int32_t from, int32_t to) {
    ForgetKeptViews();
    if (to <= from) return 0;
    const size_t n = static_cast<size_t>(to - from);
    const char* const first = Inventory::InvTagCache.Raw(from).data();
    const LoadedRecords recs{first, from,
                             Inventory::InvTagCache.Raw(to - 1).data() == first + (n - 1) * Inventory::InvTagRecLen};
    UpperColumns* const texts = upper_ && upper_->StartLoadStep(from) ? upper_ : nullptr;
    UpperColumns::StepTexts step{};
    if (texts) step = texts->StartStepTexts(n);
    const size_t rowsBefore = rows_.size();
    // The sort's numbers go with the rows while every row so far has its number.
    const bool withKeys = !job_ && keysInRowOrder_ == rowsBefore;
    rows_.resize(rowsBefore + n);
    if (withKeys) keys_.resize(rowsBefore + n);
    int32_t* const row = rows_.data() + rowsBefore;
    KeyRow* const key = keys_.data() + (withKeys ? rowsBefore : 0);
    uint32_t* const top = topCount_.data();
    uint64_t bits = keyBits_, orAll = keyOr_, andAll = keyAnd_;
    size_t made = 0;
    int32_t parts = 0;
    // A loop for each case, so that the usual one (the texts and the sort's numbers both)
    // tests neither and keeps its values in registers.
    const auto take = [&](auto withTexts, auto withNumbers) {
        char room[32];   // the capitals of a number, when the texts are not formed with the load
        for (int32_t i = from; i < to; ++i) {
            const char* const rec = recs.At(i);
            const TagFieldsOf fields(rec);
            const std::string_view number = fields.number;
            const char* caps = room;
            if constexpr (withTexts) {
                caps = step.part + step.partEnd;
                step.Put(number, fields.description);
            } else if constexpr (withNumbers) {
                FieldCapitalsInto<Inventory::StockNumberLen, 16>(room, number);
            }
            if (number.empty()) {
                if (!fields.description.empty() ||
                    TagLong(std::string_view(rec, Inventory::InvTagRecLen), Inventory::TagOffTag) > 0)
                    ++parts;
                continue;
            }
            ++parts;
            row[made] = i;   // its key is made from the number again when asked
            if constexpr (withNumbers) {
                const KeyRow k = LoadedKeyRow(caps, number, static_cast<int32_t>(rowsBefore + made), bits);
                key[made] = k;
                ++top[(k.key >> TopShift) & (Parts - 1)];
                orAll |= k.key;
                andAll &= k.key;
            }
            ++made;
        }
    };
    if (texts && withKeys)
        take(std::true_type{}, std::true_type{});
    else if (texts)
        take(std::true_type{}, std::false_type{});
    else if (withKeys)
        take(std::false_type{}, std::true_type{});
    else
        take(std::false_type{}, std::false_type{});
    if (texts) {
        texts->EndStepTexts(step);
        texts->EndLoadStep(from, to);
    }
    rows_.resize(rowsBefore + made);
    if (withKeys) {
        keys_.resize(rowsBefore + made);
        keysInRowOrder_ = rowsBefore + made;
        keyBits_ = bits;
        keyOr_ = orAll;
        keyAnd_ = andAll;
    }
    // Rows taken in cache order: each entry got a row where the rows stood at its index.
    inCacheOrder_ = inCacheOrder_ && rowsBefore == static_cast<size_t>(from) && made == n;
    if (made > 0) WatchNumbers(true);
    return parts;
}

void PartsRecordset::FormSearchTextsWithLoad() {
    if (!upper_) upper_ = &SearchTexts();
    upper_->StartLoad();
}

bool PartsRecordset::RowLess(size_t firstKey, int32_t a, int32_t b) const {
    const RowRef ra = Ref(static_cast<size_t>(a));
    const RowRef rb = Ref(static_cast<size_t>(b));
    for (size_t j = firstKey; j < sortKeys_.size(); ++j) {
        const int f = sortKeys_[j].first;
        int c;
        if (IsTextField(f)) {
            TextBuf ba, bb;
            c = CompareNoCase(RowText(ra, f, ba), RowText(rb, f, bb));
        } else {
            const int64_t x = RowNumber(ra, f), y = RowNumber(rb, f);
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        if (c != 0) return sortKeys_[j].second ? c > 0 : c < 0;
    }
    return false;
}

namespace {

using KeyRow = PartsRecordset::KeyRow;

// Moves the `m` numbers at `from` to `to` by their digit at `shift`, each to the next place
// of its digit in `at`. Four at a time, their digits taken first: one move a time waits for
// the place the one before it took, when the processor cannot yet tell whether the two
// digits are the same, and numbers in a row often share a digit.
void Scatter(const KeyRow* from, KeyRow* to, size_t m, uint32_t* at, int shift, uint64_t mask) {
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        const uint64_t d0 = (from[i].key >> shift) & mask, d1 = (from[i + 1].key >> shift) & mask,
                       d2 = (from[i + 2].key >> shift) & mask, d3 = (from[i + 3].key >> shift) & mask;
        to[at[d0]++] = from[i];
        to[at[d1]++] = from[i + 1];
        to[at[d2]++] = from[i + 2];
        to[at[d3]++] = from[i + 3];
    }
    for (; i < m; ++i) to[at[(from[i].key >> shift) & mask]++] = from[i];
}

// Sorts the `m` numbers at `keys`, which share their bits from `lowBits` up, by the bits
// below, by radix and stable; `scratch` has room for as many. Returns where they ended.
KeyRow* SortPart(KeyRow* keys, KeyRow* scratch, size_t m, int lowBits) {
    const int bits = m >= 4096 ? DigitBits : SmallDigitBits;   // fewer counts for a small part
    const uint32_t buckets = 1u << bits, mask = buckets - 1;
    const int passes = (lowBits + bits - 1) / bits;
    // Room for either: five passes of 13 bits or seven of 8 (the low bits are 53 at most).
    uint32_t count[(TopShift + 1 + DigitBits - 1) / DigitBits * Buckets];
    static_assert((TopShift + 1 + SmallDigitBits - 1) / SmallDigitBits << SmallDigitBits <= sizeof count / 4);
    std::fill(count, count + static_cast<size_t>(passes) * buckets, 0u);
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {   // four at a time, as Scatter moves them
        const uint64_t k0 = keys[i].key, k1 = keys[i + 1].key, k2 = keys[i + 2].key, k3 = keys[i + 3].key;
        for (int p = 0; p < passes; ++p) {
            uint32_t* const c = count + p * buckets;
            const int s = bits * p;
            const uint64_t d0 = (k0 >> s) & mask, d1 = (k1 >> s) & mask, d2 = (k2 >> s) & mask, d3 = (k3 >> s) & mask;
            ++c[d0];
            ++c[d1];
            ++c[d2];
            ++c[d3];
        }
    }
    for (; i < m; ++i) {
        const uint64_t k = keys[i].key;
        for (int p = 0; p < passes; ++p) ++count[p * buckets + ((k >> (bits * p)) & mask)];
    }
    for (int p = 0; p < passes; ++p) {
        uint32_t* const c = count + p * buckets;
        if (c[(keys[0].key >> (bits * p)) & mask] == m) continue;   // a digit all share
        uint32_t sum = 0;
        for (uint32_t b = 0; b < buckets; ++b) {   // the counts become the buckets' starts
            const uint32_t x = c[b];
            c[b] = sum;
            sum += x;
        }
        Scatter(keys, scratch, m, c, bits * p, mask);
        std::swap(keys, scratch);
    }
    return keys;
}

bool PastDeadline(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::steady_clock::now() >= deadline;
}

// A few rows by insertion, stable.
template <class Before>
void InsertionSort(PartsRecordset::KeyRow* first, PartsRecordset::KeyRow* last, const Before& before) {
    for (PartsRecordset::KeyRow* i = first + 1; i < last; ++i)
        for (PartsRecordset::KeyRow* j = i; j > first && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

} // namespace

bool PartsRecordset::FirstKeyIsText() const {
    const int f0 = sortKeys_.empty() ? -1 : sortKeys_[0].first;
    return f0 >= 0 && IsTextField(f0);
}

// The sort's number of every row, a slice at a time; false when the deadline came first.
bool PartsRecordset::MakeSortNumbers(SortJob& job, std::chrono::steady_clock::time_point deadline) {
    const bool byKey = SortsBySortKeyAlone();
    const int f0 = sortKeys_.empty() ? -1 : sortKeys_[0].first;
    const bool text = FirstKeyIsText();
    // Rows added while the sort is under way wait for the next sort: the job sorts the
    // rows it started keys for.
    if (job.n == 0) {
        job.n = rows_.size();
        if (!byKey) ForgetLoadKeys();   // the load's numbers are SortKey's
        keys_.reserve(job.n);
    }
    const size_t n = job.n;
    const bool desc = !sortKeys_.empty() && sortKeys_[0].second;
    // Filled a slice at a time: first touching this much memory takes long on some
    // machines, and the deadline must hold.
    for (size_t i = keys_.size(); i < n; ++i) {
        if (byKey) {
            const int32_t slot = rows_[i];
            char room[24];
            const KeyRow k = slot >= 0 && i >= keysKept_ ? SortKeyRow(LoadedKeyWords(slot), static_cast<int32_t>(i), keyBits_)
                                                         : SortKeyRow(KeyAt(i, room), static_cast<int32_t>(i), keyBits_);
            keys_.push_back(k);
            ++topCount_[(k.key >> TopShift) & (Parts - 1)];
            keyOr_ |= k.key;
            keyAnd_ &= k.key;
            keysInRowOrder_ = keys_.size();
        } else {
            uint64_t p = 0;
            if (text) {
                TextBuf buf;
                const std::string_view t = RowText(Ref(i), f0, buf);
                for (size_t k = 0; k < 8; ++k)
                    p = (p << 8) | (k < t.size() ? Upper(static_cast<unsigned char>(t[k])) : 0);
                if (desc) p = ~p;
            }
            keys_.push_back({p, static_cast<int32_t>(i), 0});
            ++topCount_[(p >> (TopShift + 1)) & (Parts - 1)];
            keyOr_ |= p;
            keyAnd_ &= p;
        }
        if ((i & 0x3FFF) == 0x3FFF && i + 1 < n && PastDeadline(deadline)) return false;
    }
    return true;
}

// Where the keys' tails begin, the top digit the parts go by, and where each part starts.
void PartsRecordset::PlanSortParts(SortJob& job) {
    job.tailFrom = 8;
    int counted = TopShift + 1;   // numbers of 64 bits, counted by their top bits
    if (SortsBySortKeyAlone()) {
        if ((keyBits_ & HighBits) == 0) {
            job.tailFrom = 13;
            counted = TopShift;   // nine capitals in 63 bits
        } else {   // a byte over 127 in a key: the first eight bytes whole
            keyOr_ = 0;
            keyAnd_ = ~uint64_t{0};
            for (KeyRow& k : keys_) {
                char room[24];
                k = WideSortKeyRow(KeyAt(static_cast<size_t>(k.row), room), k.row);
                keyOr_ |= k.key;
                keyAnd_ &= k.key;
            }
            job.tailFrom = 12;
            counted = -1;
        }
    }
    // The first pass takes the top bits that differ: numbers that all begin alike (a
    // shop whose part numbers are all figures) would otherwise make a few big parts.
    const uint64_t differ = keys_.empty() ? 0 : keyOr_ ^ keyAnd_;
    job.shift = differ == 0 ? 0 : std::max(0, 63 - __builtin_clzll(differ) - (TopBits - 1));
    if (job.shift != counted) {
        topCount_.assign(Parts, 0);
        for (const KeyRow& k : keys_) ++topCount_[(k.key >> job.shift) & (Parts - 1)];
    }
    // The radix order leaves the keys out of row order.
    keysInRowOrder_ = 0;
    job.start.assign(Parts + 1, 0);
    for (uint32_t b = 0; b < Parts; ++b) job.start[b + 1] = job.start[b] + topCount_[b];
}

void PartsRecordset::ScatterByTopDigits(SortJob& job) {
    otherKeys_.resize(job.n);   // every slot is written
    std::vector<uint32_t> at(job.start.begin(), job.start.end() - 1);
    Scatter(keys_.data(), otherKeys_.data(), keys_.size(), at.data(), job.shift, Parts - 1);
    order_.resize(job.n);
}

// Each part by radix (a few rows by insertion), then equal numbers by the rest of their keys,
// into order_; false when the deadline came first (the job goes on at the next part).
bool PartsRecordset::SortParts(SortJob& job, std::chrono::steady_clock::time_point deadline) {
    const bool byKey = SortsBySortKeyAlone();
    const auto less = [this](const KeyRow& x, const KeyRow& y) { return RowLess(0, x.row, y.row); };
    // Equal numbers: the keys' next bytes, then the rest, then the rows' own order (the
    // radix passes kept it), which makes the order the stable one.
    const size_t tailFrom = job.tailFrom;
    const auto tailLess = [this, tailFrom](const KeyRow& x, const KeyRow& y) {
        if (x.next != y.next) return x.next < y.next;
        char roomX[24], roomY[24];
        const int c = CompareKeyTails(KeyAt(static_cast<size_t>(x.row), roomX), KeyAt(static_cast<size_t>(y.row), roomY), tailFrom);
        return c != 0 ? c < 0 : x.row < y.row;
    };
    size_t done = 0;
    int32_t* const order = order_.data();
    for (; job.part < Parts; ++job.part) {
        const size_t b = job.start[job.part], m = job.start[job.part + 1] - b;
        if (m == 0) continue;
        if (done > 0 && done + m > 65536) return false;   // a big part in a step of its own
        KeyRow* keys = otherKeys_.data() + b;
        if (m > 64)
            keys = SortPart(keys, keys_.data() + b, m, job.shift);
        else if (m > 1)
            InsertionSort(keys, keys + m, [](const KeyRow& x, const KeyRow& y) { return x.key < y.key; });
        // The rows taken into the order, then runs of equal numbers (few) put in order by
        // the rest of their keys, each in a pass of its own: one loop over every number,
        // without a branch that depends on them, beats a test of each number's run.
        int32_t* const out = order + b;
        for (size_t g = 0; g < m; ++g) out[g] = keys[g].row;
        for (size_t g = 0; g + 1 < m; ++g) {
            if (keys[g].key != keys[g + 1].key) continue;
            size_t e = g + 2;
            while (e < m && keys[e].key == keys[g].key) ++e;
            if (e - g > 32) {
                if (byKey)
                    std::sort(keys + g, keys + e, tailLess);
                else
                    std::stable_sort(keys + g, keys + e, less);
            } else if (byKey) {
                InsertionSort(keys + g, keys + e, tailLess);
            } else {
                InsertionSort(keys + g, keys + e, less);
            }
            for (size_t k = g; k < e; ++k) out[k] = keys[k].row;
            g = e - 1;
        }
        done += m;
        if (done >= 32768) {
            done = 0;
            if (PastDeadline(deadline)) {
                ++job.part;
                return false;
            }
        }
    }
    return true;
}

// A number key: the whole list by comparison.
void PartsRecordset::SortByComparison(SortJob& job) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [this](const KeyRow& x, const KeyRow& y) { return RowLess(0, x.row, y.row); });
    order_.resize(job.n);
    for (size_t i = 0; i < job.n; ++i) order_[i] = keys_[i].row;
}

// Phases: 0 the numbers, 1 the parts by their top digits (text keys), 2 each part sorted,
// 3 a number key sorted by comparison. Each returns early when the deadline comes; the next
// step goes on where it stopped.
bool PartsRecordset::SortStep(std::chrono::steady_clock::time_point deadline) {
    SortJob& job = *job_;
    if (job.phase == 0) {
        if (!MakeSortNumbers(job, deadline)) return false;
        PlanSortParts(job);
        job.phase = FirstKeyIsText() ? 1 : 3;
        if (PastDeadline(deadline)) return false;
    }
    if (job.phase == 1) {
        ScatterByTopDigits(job);
        job.phase = 2;
        if (PastDeadline(deadline)) return false;
    }
    if (job.phase == 2 && !SortParts(job, deadline)) return false;
    if (job.phase == 3) SortByComparison(job);
    ForgetLoadKeys();   // the memory stays for the next sort
    orderDirty_ = false;
    job_.reset();
    return true;
}

void PartsRecordset::SortOrder() {
    if (std::any_of(sortKeys_.begin(), sortKeys_.end(), [](const auto& k) { return k.first == fldSortKey; }))
        KeepLoadedKeys();
    job_ = std::make_unique<SortJob>();
    while (!SortStep(std::chrono::steady_clock::time_point::max())) {
    }
}

bool PartsRecordset::SortInSteps(std::string_view keys, std::chrono::steady_clock::time_point deadline) {
    if (!job_) {
        SetSortKeys(keys);
        job_ = std::make_unique<SortJob>();
    }
    if (!SortStep(deadline)) return false;
    RebuildView();
    return true;
}

// ---- Fields -------------------------------------------------------------------------------

std::string PartsFieldRef::Text() const { return rs_->Text(rs_->CurrentRowRead(), field_); }

int64_t PartsFieldRef::Int64() const {
    const PartRow r = rs_->CurrentRowRead();
    if (!IsTextField(field_)) return RowNumber(RefOf(r), field_);
    try {
        return std::stoll(rs_->Text(r, field_));
    } catch (const std::logic_error&) {   // not a number, or out of range
        basic::Raise(basic::ErrTypeMismatch);
    }
}

int32_t PartsFieldRef::Long() const {
    const int64_t v = Int64();
    if (v < INT32_MIN || v > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

PartsFieldRef& PartsFieldRef::operator=(std::string_view text) {
    if (field_ == fldIndex) {
        int64_t number = 0;
        try {
            number = std::stoll(std::string(text));
        } catch (const std::logic_error&) {   // not a number, or out of range
            basic::Raise(data::ErrMultipleStep);
        }
        return *this = number;
    }
    if (field_ != fldSortKey) basic::Raise(data::ErrNotAllowed);
    PartRow& r = rs_->CurrentRow();
    if (!SetSortKey(r, text)) basic::Raise(data::ErrMultipleStep);
    ++rs_->revision_;
    return *this;
}

PartsFieldRef& PartsFieldRef::operator=(int64_t value) {
    if (field_ != fldIndex) return *this = std::string_view(std::to_string(value));
    if (value < 0 || value >= Inventory::InvTagCache.Slots()) basic::Raise(basic::ErrSubscript);
    rs_->CurrentRow().Index = static_cast<int32_t>(value);
    ++rs_->revision_;
    return *this;
}

} // namespace inventory
