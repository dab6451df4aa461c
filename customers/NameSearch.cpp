// customers/NameSearch.cpp -- the customer search's name engine: the name lines of every
// cached customer in the list's order, and the customers a name text finds.
#include "customers/NameSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include "common/Amounts.h"
#include "platform/basic/ByteMasks.h"
#include "platform/basic/RadixSort.h"
#include "platform/os/HugePages.h"
#include "platform/os/KeptRoom.h"
#include "platform/ui/Text.h"
#include "stores/Customers.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Case tables of Windows-1252, built once: the searches fold every character they look at.
struct CaseTables {
    char upper[256], lower[256];
    CaseTables() {
        for (int c = 0; c < 256; ++c) {
            upper[c] = ui::UpperChar(static_cast<char>(c));
            lower[c] = ui::LowerChar(static_cast<char>(c));
        }
    }
};
const CaseTables& Case() {
    static const CaseTables tables;
    return tables;
}

// Containment as the name search counts it: nothing is contained in an empty text, an
// empty text in every other one; letters compared without case. `hay` is a key in upper
// case (FoldedKeys), `needle` is upper case.
bool ContainsNoCase(std::string_view hay, bool hayEmpty, std::string_view needle) {
    if (hayEmpty) return false;
    return needle.empty() || hay.find(needle) != std::string_view::npos;
}

// A key split at its first comma into last part and first part; a key without a comma
// (or a search without one) gives its whole text to both.
struct KeyParts {
    std::string_view last, first;
};
KeyParts Split(std::string_view key, bool split) {
    const size_t comma = split ? key.find(',') : std::string_view::npos;
    if (comma == std::string_view::npos) return {key, key};
    return {key.substr(0, comma), key.substr(comma + 1)};
}

constexpr size_t KeyBytes = sizeof(TagText<32>);

// A customer's number as its lines show it, in six digits: written into `digits` without a
// string of its own where it has six, else into `other`.
std::string_view NumberShown(int32_t number, char (&digits)[6], std::string& other) {
    if (number < 0 || number > 999999) {
        other = common::SixDigits(number);
        return other;
    }
    for (size_t i = 6; i-- > 0; number /= 10) digits[i] = static_cast<char>('0' + number % 10);
    return {digits, sizeof digits};
}

// What the spouse's line of a tag with keys `name` and `spouse` shows, put in `shown` (made
// in `room` where it joins the two keys); false where the tag has no spouse line. None for an
// empty spouse key or a lone comma. A key that starts with its comma shows the customer's own
// last name before it (GetCustTagName), and none when the name key has no last name.
bool SpouseShown(std::string_view name, std::string_view spouse, char (&room)[2 * KeyBytes], std::string_view& shown) {
    if (spouse.empty() || spouse == ",") return false;
    if (spouse[0] != ',') {
        shown = spouse;
        return true;
    }
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos || comma == 0) return false;
    std::memcpy(room, name.data(), comma);
    std::memcpy(room + comma, spouse.data(), spouse.size());
    shown = std::string_view(room, comma + spouse.size());
    return true;
}

// A result line: 38 characters of name (37 and an "S" on a spouse's line), a blank, and
// the customer's number in six digits.
constexpr size_t NameWidth(bool spouseLine) { return spouseLine ? 37 : 38; }
std::string_view MarkOf(bool spouseLine) { return spouseLine ? "S " : " "; }

void AppendLine(std::string& text, std::string_view shown, bool spouseLine, std::string_view number) {
    const size_t width = NameWidth(spouseLine);
    shown = shown.substr(0, width);
    text.append(shown);
    text.append(width - shown.size(), ' ');
    text.append(MarkOf(spouseLine));
    text.append(number);
}

// The most units of `a` and `b` in each font. A line's width grows with its units in each
// font, so the widest of many lines is that of their most units in each: a tag keeps those
// (TagLines), and the widest of the lines a search shows is worked out once from theirs.
common::ListLineMeter::Units Widest(common::ListLineMeter::Units a, common::ListLineMeter::Units b) {
    return {std::max(a.font, b.font), std::max(a.own, b.own)};
}

// The list line of cached tag `index` and, when it has a spouse, the spouse's line, added
// to `text` side by side, each line's start put in `starts`. With a meter, the most units
// of them in each font (Widest), from the widths of their parts.
common::ListLineMeter::Units AddCustLines(int32_t index, std::string& text, std::vector<uint32_t>& starts,
                    const common::ListLineMeter* meter = nullptr) {
    const CustTagRec& tag = CustTagCache[static_cast<size_t>(index)];
    char digits[6];
    std::string other;
    const std::string_view number = NumberShown(tag.CustomerNumber, digits, other);
    const common::ListLineMeter::Units numberUnits = meter ? meter->Of(number) : common::ListLineMeter::Units{};
    common::ListLineMeter::Units widest;
    const auto put = [&](std::string_view shown, bool spouseLine) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        const size_t width = NameWidth(spouseLine);
        shown = shown.substr(0, width);
        AppendLine(text, shown, spouseLine, number);
        if (meter)
            widest = Widest(widest, meter->Of(shown) + meter->Of(' ', width - shown.size()) +
                                        meter->Of(MarkOf(spouseLine)) + numberUnits);
    };
    const std::string_view name = tag.NameKey.View();
    put(name, false);
    char room[2 * KeyBytes];
    std::string_view shown;
    if (SpouseShown(name, tag.SpouseKey.View(), room, shown)) put(shown, true);
    return widest;
}


// Whether the case table folds plain ASCII as usual (capitals to small letters, nothing else
// changed): then eight such bytes are folded at once.
bool AsciiFoldsPlainly() {
    static const bool plain = [] {
        for (int c = 0; c < 128; ++c)
            if (Case().lower[c] != static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c)) return false;
        return true;
    }();
    return plain;
}

// `words` eight-byte words at `p` folded as Case().lower folds each byte; `plain`:
// AsciiFoldsPlainly().
void FoldLine(unsigned char* p, size_t words, bool plain) {
    constexpr uint64_t Ones = 0x0101010101010101ULL, High = 0x80 * Ones;
    for (size_t w = 0; w < words; ++w, p += 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        if (plain && (v & High) == 0) {
            // Each byte under 128: the high bit of b + 63 is set from 'A' on, of b + 37 past 'Z'.
            const uint64_t capitals = ((v + (0x80 - 'A') * Ones) ^ (v + (0x80 - 'Z' - 1) * Ones)) & High;
            v |= capitals >> 2;
            std::memcpy(p, &v, 8);
        } else {
            for (size_t k = 0; k < 8; ++k) p[k] = static_cast<unsigned char>(Case().lower[p[k]]);
        }
    }
}
void FoldLine(unsigned char* p, size_t words) { FoldLine(p, words, AsciiFoldsPlainly()); }

// Whether the case table raises plain ASCII as usual (small letters to capitals, nothing else
// changed): then eight such bytes are raised at once.
bool AsciiRaisesPlainly() {
    static const bool plain = [] {
        for (int c = 0; c < 128; ++c)
            if (Case().upper[c] != static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c)) return false;
        return true;
    }();
    return plain;
}

// Eight bytes from `from` put at `to` raised as Case().upper raises each; `plain`:
// AsciiRaisesPlainly().
void RaiseWord(const char* from, char* to, bool plain) {
    constexpr uint64_t Ones = 0x0101010101010101ULL, High = 0x80 * Ones;
    uint64_t v;
    std::memcpy(&v, from, 8);
    if (plain && (v & High) == 0) {
        // Each byte under 128: the high bit of b + 31 is set from 'a' on, of b + 5 past 'z'.
        const uint64_t smalls = ((v + (0x80 - 'a') * Ones) ^ (v + (0x80 - 'z' - 1) * Ones)) & High;
        v &= ~(smalls >> 2);
        std::memcpy(to, &v, 8);
    } else {
        for (size_t k = 0; k < 8; ++k) to[k] = Case().upper[static_cast<unsigned char>(from[k])];
    }
}

// Eight bytes from `p` as a number that orders as the bytes do.
uint64_t BigEndian64(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return __builtin_bswap64(w);
}

// A line's number beside one word of its sort key, and where its bytes are found when they
// are not in a text of lines side by side (KeysLines).
struct LineWord {
    uint64_t word;
    uint32_t line;
    uint32_t at;
};

// `a` sorted by word, equal words kept in the order they came; `b` is room as large. Returns
// where the result stands, `a` or `b`.
LineWord* SortWords(LineWord* a, LineWord* b, size_t n) {
    return basic::RadixSort<1>(a, b, n, 0, [](const LineWord& l, size_t) { return l.word; });
}

constexpr size_t LineWidth = 45;
constexpr size_t LineWords = (LineWidth + 7) / 8;

// Word `w` of line `line` of `text` (lines of LineWidth side by side), folded as the list
// compares, as a number that orders as its bytes do; past the line's end it holds zeros.
uint64_t LineWordAt(const char* text, uint32_t line, size_t w) {
    unsigned char bytes[8] = {};
    const char* p = text + size_t{line} * LineWidth + w * 8;
    if (w + 1 < LineWords) std::memcpy(bytes, p, 8);
    else std::memcpy(bytes, p, LineWidth - 8 * (LineWords - 1));
    FoldLine(bytes, 1);
    return BigEndian64(bytes);
}

// The line's words from word 1 on put in `row` (LineWords numbers; word 0 is not used).
void FoldTextRow(const char* text, uint32_t line, uint64_t* row) {
    unsigned char bytes[LineWords * 8] = {};
    std::memcpy(bytes, text + size_t{line} * LineWidth, LineWidth);
    FoldLine(bytes + 8, LineWords - 1);
    for (size_t w = 1; w < LineWords; ++w) row[w] = BigEndian64(bytes + w * 8);
}

// Sorts rows of LineWords numbers (compared in turn) stably, and with them the lines they
// stand for. One word at a time: rows equal in it then by the next, rows all alike in a word
// (the blanks after most names) pass on at once. Before a word's runs are sorted by the next
// word their rows are gathered side by side, so that each deeper step reads rows that lie
// together.
class RowSort {
public:
    // Room for the rows of the most lines sorted at once, and for their numbers.
    explicit RowSort(size_t most)
        : rows_(new uint64_t[most * LineWords]), spare_(new uint64_t[most * LineWords]), spareLines_(new uint32_t[most]),
          a_(new LineWord[most]), b_(new LineWord[most]) {}
    // Where the rows of a run are put before it is sorted.
    uint64_t* Rows() { return rows_.get(); }
    // The `n` rows of Rows(), alike before word `word`, and the lines they stand for (in
    // ascending order), put in order.
    void Sort(uint32_t* lines, size_t n, size_t word) { Sort(rows_.get(), lines, n, word, spare_.get(), spareLines_.get(), a_.get(), b_.get()); }

private:
    // Whether row x goes before row y from word `from` on; x and y are places, which ascend
    // with the lines of equal rows.
    static bool Less(const uint64_t* rows, size_t x, size_t y, size_t from) {
        for (size_t w = from; w < LineWords; ++w)
            if (rows[x * LineWords + w] != rows[y * LineWords + w]) return rows[x * LineWords + w] < rows[y * LineWords + w];
        return x < y;
    }
    void Sort(uint64_t* rows, uint32_t* lines, size_t n, size_t word, uint64_t* spare, uint32_t* spareLines, LineWord* a,
              LineWord* b) {
        for (; n > 1 && word < LineWords; ++word) {
            if (n <= 16) {
                uint32_t at[16];
                std::iota(at, at + n, 0u);
                for (size_t i = 1; i < n; ++i)
                    for (size_t j = i; j > 0 && Less(rows, at[j], at[j - 1], word); --j) std::swap(at[j], at[j - 1]);
                for (size_t i = 0; i < n; ++i) spareLines[i] = lines[at[i]];
                std::copy(spareLines, spareLines + n, lines);
                return;
            }
            a[0] = {rows[word], 0, 0};
            bool alike = true, ordered = true;
            for (size_t i = 1; i < n; ++i) {
                a[i] = {rows[i * LineWords + word], static_cast<uint32_t>(i), 0};
                alike = alike && a[i].word == a[0].word;
                ordered = ordered && a[i].word >= a[i - 1].word;
            }
            if (alike) continue;
            if (ordered) {   // the runs stand together already
                for (size_t from = 0; from < n;) {
                    size_t to = from + 1;
                    while (to < n && a[to].word == a[from].word) ++to;
                    if (to - from > 1)
                        Sort(rows + from * LineWords, lines + from, to - from, word + 1, spare + from * LineWords,
                             spareLines + from, a + from, b + from);
                    from = to;
                }
                return;
            }
            LineWord* const sorted = SortWords(a, b, n);
            LineWord* const other = sorted == a ? b : a;
            // The lines in their new order, and the rest of the rows of each run longer than
            // one gathered into `spare` at their new places, before any run's sort takes
            // `rows` as its own spare room.
            for (size_t from = 0; from < n;) {
                size_t to = from + 1;
                while (to < n && sorted[to].word == sorted[from].word) ++to;
                for (size_t i = from; i < to; ++i) spareLines[i] = lines[sorted[i].line];
                if (to - from > 1)
                    for (size_t i = from; i < to; ++i)
                        for (size_t w = word + 1; w < LineWords; ++w) spare[i * LineWords + w] = rows[sorted[i].line * LineWords + w];
                from = to;
            }
            std::copy(spareLines, spareLines + n, lines);
            if (word + 1 == LineWords) return;
            for (size_t from = 0; from < n;) {
                size_t to = from + 1;
                while (to < n && sorted[to].word == sorted[from].word) ++to;
                if (to - from > 1)
                    Sort(spare + from * LineWords, lines + from, to - from, word + 1, rows + from * LineWords,
                         spareLines + from, other + from, sorted + from);
                from = to;
            }
            return;
        }
    }

    std::unique_ptr<uint64_t[]> rows_, spare_;
    std::unique_ptr<uint32_t[]> spareLines_;
    std::unique_ptr<LineWord[]> a_, b_;
};

// The lines of a text of LineWidth side by side, for the sort: a LineWord's line is its place.
class TextLines {
public:
    explicit TextLines(const char* text) : text_(text) {}
    void Prefetch(const LineWord& l) const {
        const char* p = text_ + size_t{l.line} * LineWidth;
        __builtin_prefetch(p);
        __builtin_prefetch(p + LineWidth - 1);
    }
    void FoldRow(const LineWord& l, uint64_t* row) const { FoldTextRow(text_, l.line, row); }

private:
    const char* text_;
};

// Sorts the lines of one first character, stably: by their first eight characters at once,
// then each run alike in them by the rest, its lines' rest of words (from `Source`) gathered
// side by side first. Only lines that have equals in their first word are gathered: no copy
// of every line's words is made, which at a shop's size would be megabytes of fresh memory.
template <class Source>
class LineSort {
public:
    // Room for the most lines sorted at once.
    LineSort(const Source& source, size_t most) : source_(source), rows_(most) {}
    // The `n` lines of `a` (ascending, each with its first word) put in order into `out`;
    // `spare` is room for as many.
    void Sort(LineWord* a, LineWord* spare, size_t n, uint32_t* out) {
        bool ordered = true;
        for (size_t i = 1; i < n && ordered; ++i) ordered = a[i].word >= a[i - 1].word;
        const LineWord* sorted = ordered ? a : SortWords(a, spare, n);
        for (size_t from = 0; from < n;) {
            size_t to = from + 1;
            while (to < n && sorted[to].word == sorted[from].word) ++to;
            for (size_t i = from; i < to; ++i) out[i] = sorted[i].line;
            if (to - from > 1) {
                uint64_t* rows = rows_.Rows();
                // The lines lie anywhere: each is asked for well before it is read.
                constexpr size_t Ahead = 16;
                for (size_t i = from; i < std::min(to, from + Ahead); ++i) source_.Prefetch(sorted[i]);
                for (size_t i = from; i < to; ++i) {
                    if (i + Ahead < to) source_.Prefetch(sorted[i + Ahead]);
                    source_.FoldRow(sorted[i], rows + (i - from) * LineWords);
                }
                rows_.Sort(out + from, to - from, 1);
            }
            from = to;
        }
    }

private:
    const Source& source_;
    RowSort rows_;
};

// The list's own order (case-insensitive, the whole line; equal lines as given) of `n` lines
// of LineWidth characters, given in their order by their first eight characters folded into
// a number (`lines`, each with what the order gives for it), their rest read from `source`
// where they are alike in those; `room` is as large. Each line is put among the lines of its
// first character at once (a count of each) and each such part sorted where it lies: a
// shop's lines are too many for the processor's cache, one letter's mostly are not.
template <class Source>
os::HugeVector<uint32_t> OrderOfLines(LineWord* lines, LineWord* room, size_t n, const Source& source) {
    os::HugeVector<uint32_t> order(n);
    std::array<uint32_t, 257> at{};
    for (size_t i = 0; i < n; ++i) ++at[(lines[i].word >> 56) + 1u];
    size_t largest = 0;
    for (size_t c = 1; c < at.size(); ++c) {
        largest = std::max<size_t>(largest, at[c]);
        at[c] += at[c - 1];
    }
    std::array<uint32_t, 257> next = at;
    for (size_t i = 0; i < n; ++i) room[next[lines[i].word >> 56]++] = lines[i];
    // Each part's own room in `lines`, which are all in `room` now.
    LineSort<Source> sort(source, largest);
    for (size_t c = 0; c + 1 < at.size(); ++c)
        sort.Sort(room + at[c], lines + at[c], at[c + 1] - at[c], order.data() + at[c]);
    return order;
}

// The same of `n` lines of LineWidth characters side by side from `text`.
os::HugeVector<uint32_t> ListOrderFixed(const char* text, size_t n) {
    // Written whole below: not cleared first (the vectors leave their numbers as they are).
    os::HugeVector<LineWord> lines(n), room(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t line = static_cast<uint32_t>(i);
        lines[i] = {LineWordAt(text, line, 0), line, 0};
    }
    return OrderOfLines(lines.data(), room.data(), n, TextLines(text));
}

// The same of lines of any widths from `text` starting at `starts` (one more at the end).
os::HugeVector<uint32_t> ListOrder(std::string_view text, const std::vector<uint32_t>& starts) {
    if (starts.empty()) return {};
    const size_t n = starts.size() - 1;
    bool fixed = true;
    for (size_t i = 0; i <= n && fixed; ++i) fixed = starts[i] == i * LineWidth;
    if (fixed) return ListOrderFixed(text.data(), n);
    os::HugeVector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return ui::CompareNoCase(text.substr(starts[a], starts[a + 1] - starts[a]),
                                 text.substr(starts[b], starts[b + 1] - starts[b])) < 0;
    });
    return order;
}


// What the name search's lines are made of, for every cached tag.
std::string CachedNameKeys() {
    std::string keys;
    keys.reserve(CustTagCache.size() * 64);
    for (const CustTagRec& tag : CustTagCache) {
        keys += tag.NameKey.View();
        keys += '\0';
        keys += tag.SpouseKey.View();
        keys += '\0';
        keys.append(reinterpret_cast<const char*>(&tag.CustomerNumber), sizeof tag.CustomerNumber);
    }
    return keys;
}

// Whether `keys` is what CachedNameKeys() gives now, found without making it: the check runs
// at every search.
bool CachedNameKeysAre(std::string_view keys) {
    size_t at = 0;
    const auto next = [&](std::string_view part) {
        if (keys.size() - at < part.size() || keys.compare(at, part.size(), part) != 0) return false;
        at += part.size();
        return true;
    };
    const std::string_view nul("\0", 1);
    for (const CustTagRec& tag : CustTagCache) {
        const std::string_view number(reinterpret_cast<const char*>(&tag.CustomerNumber), sizeof tag.CustomerNumber);
        if (!next(tag.NameKey.View()) || !next(nul) || !next(tag.SpouseKey.View()) || !next(nul) || !next(number))
            return false;
    }
    return at == keys.size();
}

using basic::Load64;
using basic::ZeroBytes;

// The tag whose keys hold byte `p` of the folded text, looked for from tag `k` on (whose
// keys start at or before `p`): mostly `k` or one close by, so a gallop from there.
size_t TagAt(const os::HugeVector<uint32_t>& at, size_t k, size_t p) {
    if (at[k + 1] > p) return k;
    size_t hi = k + 2;
    for (size_t step = 2; hi < at.size() && at[hi] <= p; step *= 2) {
        k = hi;
        hi = k + step;
    }
    hi = std::min(hi, at.size());
    return static_cast<size_t>(std::upper_bound(at.begin() + static_cast<long>(k) + 1, at.begin() + static_cast<long>(hi), p) -
                               at.begin()) - 1;
}

// The tags whose folded keys (`text`, each tag's keys from at[k] to at[k + 1]) contain
// `needle`, in tag order, once each. Every key ends in a NUL and `needle` holds none, so a
// find never runs from one key into the next. The text is looked at sixteen (or eight)
// places at a time for the needle's first two bytes, not one key at a time: most keys hold
// neither, and after a find the rest of that tag's keys need no look.
void TagsContaining(std::string_view text, const os::HugeVector<uint32_t>& at, std::string_view needle,
                    std::vector<int32_t>& out) {
    const char* const b = text.data();
    const size_t len = text.size();
    const bool two = needle.size() > 1;
    const uint64_t first = static_cast<unsigned char>(needle[0]) * 0x0101010101010101ULL;
    const uint64_t second = two ? static_cast<unsigned char>(needle[1]) * 0x0101010101010101ULL : 0;
    size_t pos = 0, k = 0;   // the tag holding byte pos, or the one starting there
    const auto found = [&](size_t p) {
        k = TagAt(at, k, p);
        out.push_back(static_cast<int32_t>(k));
        return at[++k];
    };
    const auto look = [&](size_t p) {
        if (needle.size() > 2 && text.compare(p, needle.size(), needle) != 0) pos = p + 1;
        else pos = found(p);
    };
    using basic::Bytes16;
    const Bytes16 first16 = Bytes16::Fill(needle[0]), second16 = Bytes16::Fill(two ? needle[1] : '\0');
    const auto block = [b, len](size_t p) { return Bytes16::Load(b + p, b + len); };
    while (pos + 17 <= len) {
        Bytes16 hits = block(pos).Same(first16);
        if (two) hits = hits & block(pos + 1).Same(second16);
        const uint32_t bits = hits.Bits();
        if (bits == 0) {
            pos += 16;
            continue;
        }
        look(pos + static_cast<size_t>(__builtin_ctz(bits)));
    }
    while (pos + 9 <= len) {
        uint64_t hits = ZeroBytes(Load64(b + pos) ^ first);
        if (two) hits &= ZeroBytes(Load64(b + pos + 1) ^ second);
        if (hits == 0) {
            pos += 8;
            continue;
        }
        look(pos + static_cast<size_t>(__builtin_ctzll(hits)) / 8);
    }
    while (pos < len) {
        const size_t p = text.find(needle, pos);
        if (p == std::string_view::npos) break;
        pos = found(p);
    }
}

// A tag's text field as View() reads it (to its first NUL, trimmed of blanks), its NUL
// looked for a word at a time: the first search reads every tag's keys.
template <size_t N>
std::string_view Trimmed(const TagText<N>& field) {
    static_assert(N % 8 == 0);
    const char* b = field.Bytes;
    size_t end = N;
    for (size_t w = 0; w < N; w += 8) {
        if (const uint64_t zeros = ZeroBytes(Load64(b + w)); zeros != 0) {
            end = w + static_cast<size_t>(__builtin_ctzll(zeros)) / 8;
            break;
        }
    }
    size_t first = 0;
    while (first < end && b[first] == ' ') ++first;
    while (end > first && b[end - 1] == ' ') --end;
    return {b + first, end - first};
}

// The most bytes of CachedNameKeys() a tag can give: both keys, their NULs and the number.
constexpr size_t KeysRoom = 2 * KeyBytes + 2 + sizeof(int32_t);

// A tag's part of the bytes CachedNameKeys() gives: its name key, its spouse key (neither
// holds a NUL) and its number.
struct KeysOfTag {
    std::string_view name, spouse;
    int32_t number = 0;
};
KeysOfTag KeysFrom(const char* p) {
    KeysOfTag k;
    k.name = std::string_view(p);
    p += k.name.size() + 1;
    k.spouse = std::string_view(p);
    p += k.spouse.size() + 1;
    std::memcpy(&k.number, p, sizeof k.number);
    return k;
}

// The lines of tags' keys (CachedNameKeys' bytes) for the sort, each line made from its tag's
// keys when its words are needed: a LineWord's `at` is where its tag's keys start, the low
// bit of its line whether it is the spouse's line. Every number has six digits.
class KeysLines {
public:
    explicit KeysLines(const char* keys) : keys_(keys) {}
    void Prefetch(const LineWord& l) const {
        __builtin_prefetch(keys_ + l.at);
        __builtin_prefetch(keys_ + l.at + 2 * KeyBytes);
    }
    void FoldRow(const LineWord& l, uint64_t* row) const {
        const KeysOfTag k = KeysFrom(keys_ + l.at);
        const bool spouseLine = (l.line & 1) != 0;
        std::string_view shown = k.name;
        char room[2 * KeyBytes];
        if (spouseLine) SpouseShown(k.name, k.spouse, room, shown);
        const size_t width = NameWidth(spouseLine);
        shown = shown.substr(0, width);
        unsigned char bytes[LineWords * 8] = {};
        std::memcpy(bytes, shown.data(), shown.size());
        std::memset(bytes + shown.size(), ' ', width - shown.size());
        const std::string_view mark = MarkOf(spouseLine);
        std::memcpy(bytes + width, mark.data(), mark.size());
        char digits[6];
        std::string other;
        std::memcpy(bytes + width + mark.size(), NumberShown(k.number, digits, other).data(), sizeof digits);
        FoldLine(bytes + 8, LineWords - 1);
        for (size_t w = 1; w < LineWords; ++w) row[w] = BigEndian64(bytes + w * 8);
    }

private:
    const char* keys_;
};

// A name line by its sort key, which ends in its number in the lines' order (its tag's index
// times two, plus one for the spouse's line).
//
// The key is the line's first 16 characters folded, as two numbers that order as they do,
// and a third number. Most lines show at most 16 characters: past those they hold blanks to
// the mark, so the mark (a spouse's "S" after a blank), the number (six digits) and the
// line's place order them exactly, and the third number holds those. A line that shows more
// goes before or after all of those alike in the 16 characters, as its first character past
// them that is not a blank is below or above one; such lines alike in the 16 characters are
// put in order from their whole texts (KeysLines).
// Where a tag's keys start is kept in the key of a line that shows more than 16 characters,
// where it fits beside the rank (its order among its like then follows its line's, as the
// tags' keys lie in their order): the rest of its text is read from there.
constexpr uint64_t KeysAtLimit = uint64_t{1} << 30;

struct SortLine {
    uint64_t key[3];
    uint32_t Line() const { return static_cast<uint32_t>(key[2]); }
    uint64_t Rank() const { return key[2] >> 62; }
    // Where its tag's keys start, on a line whose rank is not 1 (SortLineOf).
    uint32_t KeysAt() const { return static_cast<uint32_t>((key[2] >> 32) & (KeysAtLimit - 1)); }
};

// Whether `a` and `b` are lines that show more than 16 characters alike in those, and go to
// the same side of the lines that do not: their order is found from their whole texts.
bool SameRun(const SortLine& a, const SortLine& b) {
    return a.key[0] == b.key[0] && a.key[1] == b.key[1] && a.Rank() == b.Rank() && a.Rank() != 1;
}

// The SortLine of a line of a tag with number `number` that shows `shown` (cut to its width);
// `at`: where the tag's keys start, or KeysAtLimit; `plain`: AsciiFoldsPlainly().
SortLine SortLineOf(std::string_view shown, bool spouseLine, int32_t number, uint32_t line, uint64_t at, bool plain) {
    SortLine s{{0, 0, 0}};
    unsigned char bytes[16];
    std::memset(bytes, ' ', sizeof bytes);
    std::memcpy(bytes, shown.data(), std::min(shown.size(), sizeof bytes));
    FoldLine(bytes, 2, plain);
    s.key[0] = BigEndian64(bytes);
    s.key[1] = BigEndian64(bytes + 8);
    // Where the case table folds ASCII otherwise, every line is ordered from its text.
    uint64_t rank = 1;   // 0 before the lines of blanks past 16, 1 those, 2 after them
    if (!plain) rank = 0;
    for (size_t k = 16; k < shown.size() && rank == 1; ++k) {
        const auto c = static_cast<unsigned char>(Case().lower[static_cast<unsigned char>(shown[k])]);
        if (c != ' ') rank = c < ' ' ? 0 : 2;
    }
    s.key[2] = rank << 62 | line;
    if (rank == 1) s.key[2] |= uint64_t{spouseLine} << 61 | static_cast<uint64_t>(number) << 32;
    else if (at < KeysAtLimit) s.key[2] |= at << 32;
    return s;
}

// The part of a line that shows `shown`: its first character folded by `lower` (Case().lower;
// a blank where it shows none), as the first byte of its SortLine's key.
uint16_t PartOfShown(std::string_view shown, const char* lower) {
    return static_cast<unsigned char>(lower[static_cast<unsigned char>(shown.empty() ? ' ' : shown[0])]);
}

// The list's order of the `n` name lines of one part (`lines`, alike in their first
// character) put in `order`: by their keys, then each run of lines alike in their first 16
// characters that show more by the rest of their texts, made again from the keys
// (`keyAt(tag)`: where a tag's start, asked for where the keys take KeysAtLimit bytes or more).
template <class KeyAt>
void OrderOfNameLines(SortLine* lines, size_t n, uint32_t* order, const KeysLines& keys, size_t keysSize, KeyAt&& keyAt) {
    if (n > 1) {
        os::HugeVector<SortLine> room(n);
        // Alike in their first byte, the part's character.
        const SortLine* part = basic::RadixSort<3>(lines, room.data(), n, 1, [](const SortLine& l, size_t w) { return l.key[w]; });
        if (part != lines) std::copy(part, part + n, lines);
    }
    const SortLine* sorted = lines;
    size_t longest = 0;
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        while (to < n && SameRun(sorted[to], sorted[from])) ++to;
        for (size_t i = from; i < to; ++i) order[i] = sorted[i].Line();
        longest = std::max(longest, to - from);
        from = to;
    }
    if (longest < 2) return;
    RowSort rows(longest);
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        while (to < n && SameRun(sorted[to], sorted[from])) ++to;
        if (to - from > 1) {
            const auto lineWord = [&](size_t i) {
                const uint32_t line = sorted[i].Line();
                return LineWord{0, line, keysSize < KeysAtLimit ? sorted[i].KeysAt() : keyAt(line / 2)};
            };
            // The keys lie anywhere: each is asked for well before it is read.
            constexpr size_t Ahead = 8;
            for (size_t i = from; i < std::min(to, from + Ahead); ++i) keys.Prefetch(lineWord(i));
            for (size_t i = from; i < to; ++i) {
                if (i + Ahead < to) keys.Prefetch(lineWord(i + Ahead));
                keys.FoldRow(lineWord(i), rows.Rows() + (i - from) * LineWords);
            }
            // Alike in their first 16 characters: sorted from the third word on.
            rows.Sort(order + from, to - from, 2);
        }
        from = to;
    }
}

// Every cached tag's keys and numbers (as CachedNameKeys gives them) side by side, and how
// many of its lines (as AddCustLines makes them) each part holds, in one pass over the cache.
// Its lines' texts are not made: a part's sort makes those it needs again from the keys, and
// the list each one it shows.
struct NameLines {
    os::HugeVector<char> keys;
    size_t keysSize = 0;
    std::array<uint32_t, 256> inPart{};
    size_t count = 0;
    common::ListLineMeter::Units widest;   // the most units of all lines in each font
};

// A cached tag's keys in upper case, each followed by a NUL, put at `out`, which has room for
// two keys and their NULs (FoldedKeys). A key that starts where its field does is raised eight
// bytes at a time, the bytes past its end with it: they stand in the room of what follows,
// written over next.
char* PutRaised(char* out, const TagText<KeyBytes>& field, std::string_view key, bool plain) {
    if (key.data() == field.Bytes) {
        for (size_t w = 0; w < key.size(); w += 8) RaiseWord(field.Bytes + w, out + w, plain);
        out += key.size();
    } else {
        for (char c : key) *out++ = Case().upper[static_cast<unsigned char>(c)];
    }
    *out++ = '\0';
    return out;
}

// The folded keys of `n` tags made in turn: room for them, each tag's (`name` and `spouse`
// are its trimmed keys), and their end.
template <class Folded>
char* StartFoldedKeys(Folded& folded, size_t n) {
    folded.text.data.resize(n * 2 * (KeyBytes + 1));
    folded.at.resize(n + 1);
    folded.spouseAt.resize(n);
    return folded.text.data.data();
}
// `plain`: AsciiRaisesPlainly().
template <class Folded>
char* PutFoldedKeys(Folded& folded, size_t i, char* out, const CustTagRec& tag, std::string_view name, std::string_view spouse,
                    bool plain) {
    const char* const base = folded.text.data.data();
    folded.at[i] = static_cast<uint32_t>(out - base);
    out = PutRaised(out, tag.NameKey, name, plain);
    folded.spouseAt[i] = static_cast<uint32_t>(out - base);
    return PutRaised(out, tag.SpouseKey, spouse, plain);
}

template <class Folded>
void EndFoldedKeys(Folded& folded, size_t n, char* out) {
    folded.at[n] = static_cast<uint32_t>(out - folded.text.data.data());
    folded.text.size = folded.at[n];
}

// The units of texts in both fonts of a ListLineMeter, a byte's in one number (the list's own
// in the high half) as the meter sums them, looked up here: the first search measures every
// customer's lines.
class LineUnits {
public:
    using Units = common::ListLineMeter::Units;
    explicit LineUnits(const common::ListLineMeter& meter) {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            const Units u = meter.Of(std::string_view(&ch, 1));
            both_[c] = static_cast<uint64_t>(u.font) | static_cast<uint64_t>(u.own) << 32;
        }
    }
    // As meter.Of(text) for a text of a line's length.
    Units Of(std::string_view text) const {
        uint64_t even = 0, odd = 0;
        size_t k = 0;
        for (; k + 1 < text.size(); k += 2) {
            even += both_[static_cast<unsigned char>(text[k])];
            odd += both_[static_cast<unsigned char>(text[k + 1])];
        }
        if (k < text.size()) even += both_[static_cast<unsigned char>(text[k])];
        const uint64_t sum = even + odd;
        return {static_cast<long>(sum & 0xFFFFFFFFu), static_cast<long>(sum >> 32)};
    }

private:
    uint64_t both_[256];
};

// The NameLines of the cache, and by tag where its keys start, the parts of its lines and the
// most units of them in each font, put in `tags`, and where `folded` is given the folded keys
// (FoldedKeys) in the same pass; a tag after another, so that the pass may be spread over
// steps. Step answers false, with nothing to use, where a customer's number has other than
// six digits: those lines are of other widths.
template <class TagLines, class Folded>
class NameLinesPass {
public:
    using Units = common::ListLineMeter::Units;
    NameLinesPass(const common::ListLineMeter& meter, NameLines& out, os::HugeVector<TagLines>& tags, Folded* folded)
        : out_(out), tags_(tags), folded_(folded), units_(meter), n_(CustTagCache.size()) {
        // Not cleared: the vectors leave their numbers as they are, written below.
        out.keys.resize(n_ * KeysRoom);
        tags.resize(n_);
        for (size_t k = 0; k <= LineWidth; ++k) blanks_[k] = meter.Of(' ', k);
        nameMark_ = meter.Of(MarkOf(false));
        spouseMark_ = meter.Of(MarkOf(true));
        keys_ = out.keys.data();
        raised_ = folded ? StartFoldedKeys(*folded, n_) : nullptr;
    }
    bool Done() const { return next_ == n_; }
    size_t Next() const { return next_; }
    // The tags from where the pass stands up to `to` (at most the cache's size).
    bool Step(size_t to) {
        to = std::min(to, n_);
        const bool raisePlain = AsciiRaisesPlainly();
        const char* const lower = Case().lower;
        char* const base = out_.keys.data();
        char* keys = keys_;
        char* raised = raised_;
        size_t lines = 0;
        for (size_t i = next_; i < to; ++i) {
            const CustTagRec& tag = CustTagCache[i];
            if (tag.CustomerNumber < 0 || tag.CustomerNumber > 999999) return false;
            char digits[6];
            std::string other;
            const Units number = units_.Of(NumberShown(tag.CustomerNumber, digits, other));
            const std::string_view name = Trimmed(tag.NameKey), spouse = Trimmed(tag.SpouseKey);
            if (folded_) raised = PutFoldedKeys(*folded_, i, raised, tag, name, spouse, raisePlain);
            const uint32_t at = static_cast<uint32_t>(keys - base);
            // A key that starts where its field does is copied with its field whole, the bytes
            // past its end with it: they stand in the room of what follows, written over next.
            const auto putKey = [&](const TagText<KeyBytes>& field, std::string_view key) {
                if (key.data() == field.Bytes) std::memcpy(keys, field.Bytes, KeyBytes);
                else std::memcpy(keys, key.data(), key.size());
                keys += key.size();
                *keys++ = '\0';
            };
            putKey(tag.NameKey, name);
            putKey(tag.SpouseKey, spouse);
            std::memcpy(keys, &tag.CustomerNumber, sizeof tag.CustomerNumber);
            keys += sizeof tag.CustomerNumber;

            TagLines& t = tags_[i];
            const std::string_view nameShown = name.substr(0, NameWidth(false));
            t.part = PartOfShown(nameShown, lower);
            ++out_.inPart[t.part];
            ++lines;
            Units widest = units_.Of(nameShown) + blanks_[NameWidth(false) - nameShown.size()] + nameMark_ + number;
            // The spouse's line as SpouseShown gives it, measured in its two pieces: the
            // customer's last name before a spouse key that starts with its comma, then the key.
            t.spousePart = TagLines::NoPart;
            if (!spouse.empty() && spouse != ",") {
                const size_t comma = spouse[0] == ',' ? name.find(',') : 0;
                if (spouse[0] != ',' || (comma != std::string_view::npos && comma != 0)) {
                    static_assert(KeyBytes < NameWidth(true), "a last name before the spouse key is never cut");
                    const std::string_view lead = spouse[0] == ',' ? name.substr(0, comma) : std::string_view();
                    const std::string_view rest = spouse.substr(0, NameWidth(true) - lead.size());
                    t.spousePart = PartOfShown(lead.empty() ? rest : lead, lower);
                    ++out_.inPart[t.spousePart];
                    ++lines;
                    widest = Widest(widest, units_.Of(lead) + units_.Of(rest) +
                                                blanks_[NameWidth(true) - lead.size() - rest.size()] + spouseMark_ + number);
                }
            }
            t.keys = at;
            t.SetUnits(widest);
            out_.widest = Widest(out_.widest, widest);
        }
        next_ = to;
        keys_ = keys;
        raised_ = raised;
        out_.count += lines;
        if (Done()) {
            if (folded_) EndFoldedKeys(*folded_, n_, raised_);
            out_.keysSize = static_cast<size_t>(keys_ - base);
        }
        return true;
    }

private:
    NameLines& out_;
    os::HugeVector<TagLines>& tags_;
    Folded* folded_;
    const LineUnits units_;
    const size_t n_;
    size_t next_ = 0;
    Units blanks_[LineWidth + 1];
    Units nameMark_, spouseMark_;
    char* keys_ = nullptr;     // where the next tag's keys go
    char* raised_ = nullptr;   // where its folded keys go
};

// The whole pass at once.
template <class TagLines, class Folded>
bool MakeNameLines(const common::ListLineMeter& meter, NameLines& out, os::HugeVector<TagLines>& tags, Folded* folded) {
    NameLinesPass<TagLines, Folded> pass(meter, out, tags, folded);
    return pass.Step(CustTagCache.size());
}
// Each tag's lines of `made` put among those of their parts in `built` (a NameOrder whose
// tags `made` was made with), in the lines' order, and the lines' keys handed to it.
template <class Order>
void PlaceLines(Order& built, NameLines& made) {
    std::array<uint32_t, Order::Parts> next;
    uint32_t sum = 0;
    for (size_t c = 0; c < Order::Parts; ++c) {
        built.partAt[c] = next[c] = sum;
        sum += made.inPart[c];
        built.partSorted[c] = made.inPart[c] < 2;
    }
    built.partAt[Order::Parts] = sum;
    built.order.resize(made.count);
    uint32_t* const order = built.order.data();
    for (size_t i = 0; i < built.tags.size(); ++i) {
        const auto& t = built.tags[i];
        order[next[t.part]++] = static_cast<uint32_t>(2 * i);
        if (t.spousePart != Order::TagLines::NoPart) order[next[t.spousePart]++] = static_cast<uint32_t>(2 * i + 1);
    }
    built.keys = {std::move(made.keys), made.keysSize};
    built.widestFont = static_cast<uint32_t>(made.widest.font);
    built.widestOwn = static_cast<uint32_t>(made.widest.own);
}

} // namespace

void AppendCustLines(int32_t index, std::vector<std::string>& out) {
    std::string text;
    std::vector<uint32_t> starts;
    AddCustLines(index, text, starts);
    starts.push_back(static_cast<uint32_t>(text.size()));
    for (size_t k = 0; k + 1 < starts.size(); ++k) out.push_back(text.substr(starts[k], starts[k + 1] - starts[k]));
}

os::HugeVector<uint32_t> ListOrder(const std::vector<std::string>& lines) {
    std::string text;
    std::vector<uint32_t> starts;
    for (const std::string& line : lines) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        text += line;
    }
    starts.push_back(static_cast<uint32_t>(text.size()));
    return ListOrder(text, starts);
}

std::string NameSearch::NameOrder::Line(size_t i) const {
    const uint32_t line = order[i];
    const KeysOfTag k = KeysFrom(keys.data.data() + tags[line / 2].keys);
    char digits[6];
    std::string other;
    const std::string_view number = NumberShown(k.number, digits, other);
    std::string text;
    if (line % 2 == 0) {
        AppendLine(text, k.name, false, number);
    } else {
        char room[2 * KeyBytes];
        std::string_view shown;
        SpouseShown(k.name, k.spouse, room, shown);
        AppendLine(text, shown, true, number);
    }
    return text;
}

bool NameSearch::NameOrderStands(const Measure& measure) {
    if (nameOrder_.LineCount() == 0 || measure.fonts != nameOrder_.fonts) return false;
    if (nameOrder_.changes == CustTagCache.Changes()) return true;
    // The cache was changed or read again: the lines stand while it holds the same keys.
    if (!CachedNameKeysAre(nameOrder_.keys.View())) return false;
    nameOrder_.changes = CustTagCache.Changes();
    return true;
}

void NameSearch::MakeOrder(const Measure& measure) {
    TakeBuild(measure);
    if (!NameOrderStands(measure)) MakeNameOrder(measure, nullptr);
}

struct NameSearch::SpareRoom {
    os::HugeVector<char> keys, folded;
    os::HugeVector<uint32_t> order, at, spouseAt, shown;
    os::HugeVector<NameOrder::TagLines> tags;
    std::vector<int32_t> hits;
};

NameSearch::SpareRoom& NameSearch::Spare() {
    // Never destroyed: a search may end after the program's statics are gone.
    static SpareRoom* const room = new SpareRoom;
    return *room;
}

void NameSearch::KeepRoom(NameOrder& order) {
    SpareRoom& spare = Spare();
    os::KeepRoom(order.keys.data, spare.keys);
    os::KeepRoom(order.order, spare.order);
    os::KeepRoom(order.tags, spare.tags);
}

void NameSearch::KeepRoom(FoldedKeys& folded) {
    SpareRoom& spare = Spare();
    os::KeepRoom(folded.text.data, spare.folded);
    os::KeepRoom(folded.at, spare.at);
    os::KeepRoom(folded.spouseAt, spare.spouseAt);
}

NameSearch::NameSearch() = default;

NameSearch::~NameSearch() {
    DropBuild();
    KeepRoom(nameOrder_);
    KeepRoom(folded_);
    SpareRoom& spare = Spare();
    os::KeepRoom(hits_, spare.hits);
    os::KeepRoom(shown_, spare.shown);
}

bool NameSearch::MakeNameOrder(const Measure& measure, FoldedKeys* folded) {
    // Made aside and kept whole at the end: a failure on the way leaves the last order.
    NameOrder built;
    const bool both = MakeNameOrderInto(built, measure, folded);
    KeepRoom(nameOrder_);
    nameOrder_ = std::move(built);
    return both;
}

bool NameSearch::MakeNameOrderInto(NameOrder& built, const Measure& measure, FoldedKeys* folded) {
    built.meter = measure.meter();
    const common::ListLineMeter& meter = *built.meter;
    NameLines made;
    SpareRoom& spare = Spare();
    os::TakeRoom(made.keys, spare.keys);
    os::TakeRoom(built.tags, spare.tags);
    os::TakeRoom(built.order, spare.order);
    const bool fixed = MakeNameLines(meter, made, built.tags, folded);
    if (fixed) {
        PlaceLines(built, made);
    } else {
        // Every line side by side in one text for the sort: a shop's lines are too many to
        // hold one by one. All of them are sorted at once, as one part.
        std::string text;
        std::vector<uint32_t> starts, lineOf;
        built.tags.assign(CustTagCache.size(), {});
        uint32_t at = 0;
        for (int32_t i = 0; i < CustTagCount(); ++i) {
            const size_t first = starts.size();
            NameOrder::TagLines& t = built.tags[static_cast<size_t>(i)];
            t.SetUnits(AddCustLines(i, text, starts, &meter));
            t.part = 0;
            t.spousePart = starts.size() == first + 1 ? NameOrder::TagLines::NoPart : 0;
            for (size_t k = first; k < starts.size(); ++k) lineOf.push_back(static_cast<uint32_t>(2 * i + (k > first)));
            t.keys = at;
            const CustTagRec& tag = CustTagCache[static_cast<size_t>(i)];
            at += static_cast<uint32_t>(tag.NameKey.View().size() + tag.SpouseKey.View().size() + 2 + sizeof tag.CustomerNumber);
        }
        starts.push_back(static_cast<uint32_t>(text.size()));
        built.order = ListOrder(text, starts);
        for (uint32_t& line : built.order) line = lineOf[line];
        built.partAt.fill(static_cast<uint32_t>(built.order.size()));
        built.partAt[0] = 0;
        built.partSorted.fill(true);
        for (const NameOrder::TagLines& t : built.tags) {
            built.widestFont = std::max(built.widestFont, t.font);
            built.widestOwn = std::max(built.widestOwn, t.own);
        }
        const std::string keys = CachedNameKeys();
        built.keys.data.assign(keys.begin(), keys.end());
        built.keys.size = keys.size();
    }
    built.changes = CustTagCache.Changes();
    built.fonts = measure.fonts;
    return fixed && folded != nullptr;
}

void NameSearch::NameOrder::SortPart(size_t part) {
    if (partSorted[part]) return;
    const size_t from = partAt[part], n = partAt[part + 1] - from;
    uint32_t* const lines = order.data() + from;
    // Each line's sort key, made from its tag's keys.
    os::HugeVector<SortLine> sortLines(n);
    const char* const text = keys.data.data();
    const bool plain = AsciiFoldsPlainly();
    // The part's tags lie far apart in a big shop, and where a tag's keys start is read from
    // its TagLines: that entry is asked for twice as far ahead as the keys it points to, so
    // that neither look waits for memory.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < std::min(n, 2 * Ahead); ++i) __builtin_prefetch(&tags[lines[i] / 2]);
    for (size_t i = 0; i < std::min(n, Ahead); ++i) __builtin_prefetch(text + tags[lines[i] / 2].keys);
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * Ahead < n) __builtin_prefetch(&tags[lines[i + 2 * Ahead] / 2]);
        if (i + Ahead < n) __builtin_prefetch(text + tags[lines[i + Ahead] / 2].keys);
        const uint32_t line = lines[i], at = tags[line / 2].keys;
        const KeysOfTag k = KeysFrom(text + at);
        const bool spouseLine = (line & 1) != 0;
        std::string_view shown = k.name;
        char room[2 * KeyBytes];
        if (spouseLine) SpouseShown(k.name, k.spouse, room, shown);
        shown = shown.substr(0, NameWidth(spouseLine));
        sortLines[i] = SortLineOf(shown, spouseLine, k.number, line, at, plain);
    }
    OrderOfNameLines(sortLines.data(), n, lines, KeysLines(text), keys.size, [&](uint32_t tag) { return tags[tag].keys; });
    partSorted[part] = true;
}

void NameSearch::EnsureFoldedKeys(const Measure& measure) {
    if (folded_.made && folded_.changes == CustTagCache.Changes()) return;
    FoldedKeys built;
    SpareRoom& spare = Spare();
    os::TakeRoom(built.text.data, spare.folded);
    os::TakeRoom(built.at, spare.at);
    os::TakeRoom(built.spouseAt, spare.spouseAt);
    // Where the name order is to be made again as well (at the first search), both
    // are made in one pass over the cache.
    if (NameOrderStands(measure) || !MakeNameOrder(measure, &built)) MakeFoldedKeys(built);
    built.changes = CustTagCache.Changes();
    built.made = true;
    KeepRoom(folded_);
    folded_ = std::move(built);
}

void NameSearch::MakeFoldedKeys(FoldedKeys& built) {
    const size_t n = CustTagCache.size();
    char* out = StartFoldedKeys(built, n);
    const bool plain = AsciiRaisesPlainly();
    for (size_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[i];
        out = PutFoldedKeys(built, i, out, tag, Trimmed(tag.NameKey), Trimmed(tag.SpouseKey), plain);
    }
    EndFoldedKeys(built, n, out);
}

// A build's tags a step: a fraction of a millisecond.
constexpr size_t TagsPerStep = 1024;

struct NameSearch::Build {
    uint64_t changes = 0;   // CustTagCache.Changes() when it was begun
    std::string fonts;
    NameOrder order;
    FoldedKeys folded;
    NameLines made;
    // Null once every tag's lines are made and placed in `order`.
    std::unique_ptr<NameLinesPass<NameOrder::TagLines, FoldedKeys>> pass;
};

bool NameSearch::BuildStands(const Measure& measure) const {
    return build_->changes == CustTagCache.Changes() && build_->fonts == measure.fonts;
}

void NameSearch::StartBuild(const Measure& measure) {
    auto b = std::make_unique<Build>();
    b->changes = CustTagCache.Changes();
    b->fonts = measure.fonts;
    SpareRoom& spare = Spare();
    os::TakeRoom(b->folded.text.data, spare.folded);
    os::TakeRoom(b->folded.at, spare.at);
    os::TakeRoom(b->folded.spouseAt, spare.spouseAt);
    b->order.meter = measure.meter();
    os::TakeRoom(b->made.keys, spare.keys);
    os::TakeRoom(b->order.tags, spare.tags);
    os::TakeRoom(b->order.order, spare.order);
    b->pass = std::make_unique<NameLinesPass<NameOrder::TagLines, FoldedKeys>>(*b->order.meter, b->made, b->order.tags,
                                                                               &b->folded);
    build_ = std::move(b);
}

void NameSearch::DropBuild() {
    if (!build_) return;
    build_->pass.reset();
    os::KeepRoom(build_->made.keys, Spare().keys);
    KeepRoom(build_->order);
    KeepRoom(build_->folded);
    build_.reset();
}

// The tags' lines from where the pass stands, a step's worth after another until `deadline`
// (all of them without one); false where a number has other than six digits.
bool NameSearch::BuildLines(std::optional<std::chrono::steady_clock::time_point> deadline) {
    Build& b = *build_;
    while (b.pass) {
        if (!b.pass->Step(deadline ? b.pass->Next() + TagsPerStep : CustTagCache.size())) return false;
        if (b.pass->Done()) {
            b.pass.reset();
            PlaceLines(b.order, b.made);
            b.order.changes = b.folded.changes = b.changes;
            b.order.fonts = b.fonts;
            b.folded.made = true;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline) break;
    }
    return true;
}

bool NameSearch::MakeOrderInSteps(const Measure& measure, std::chrono::steady_clock::time_point deadline) {
    if (build_ && !BuildStands(measure)) DropBuild();
    if (!build_) {
        if (CustTagCache.empty()) return true;
        // Taken up by a search before all its parts were sorted: those left are sorted here,
        // where the search sorts a part before it shows a line of it.
        if (NameOrderStands(measure) && folded_.made && folded_.changes == CustTagCache.Changes())
            return nameOrder_.SortParts(deadline);
        StartBuild(measure);
    }
    Build& b = *build_;
    if (b.pass) {
        if (!BuildLines(deadline)) {
            // Lines of other widths: made the plain way at once, as a search makes them.
            DropBuild();
            auto plain = std::make_unique<Build>();
            plain->changes = CustTagCache.Changes();
            plain->fonts = measure.fonts;
            MakeNameOrderInto(plain->order, measure, nullptr);
            MakeFoldedKeys(plain->folded);
            plain->folded.changes = plain->changes;
            plain->folded.made = true;
            build_ = std::move(plain);
            return true;
        }
        if (b.pass || std::chrono::steady_clock::now() >= deadline) return false;
    }
    return b.order.SortParts(deadline);
}

void NameSearch::TakeBuild(const Measure& measure) {
    if (!build_) return;
    if (!BuildStands(measure) || !BuildLines(std::nullopt)) {
        DropBuild();   // the search makes what it needs itself
        return;
    }
    KeepRoom(nameOrder_);
    nameOrder_ = std::move(build_->order);
    KeepRoom(folded_);
    folded_ = std::move(build_->folded);
    build_.reset();
}

bool NameSearch::NameOrder::SortParts(std::chrono::steady_clock::time_point deadline) {
    for (size_t part = 0; part < Parts; ++part) {
        if (partSorted[part]) continue;
        SortPart(part);
        if (std::chrono::steady_clock::now() >= deadline)
            return std::find(partSorted.begin(), partSorted.end(), false) == partSorted.end();
    }
    return true;
}

int32_t NameSearch::Find(std::string_view last, std::string_view first, bool split, const Measure& measure) {
    TakeBuild(measure);
    EnsureFoldedKeys(measure);
    const std::string_view folded = folded_.text.View();
    // A search finds a tag only where its keys hold the needle: the last part when the text
    // is split (never empty then), else the whole text. Those tags are found in one pass
    // over the keys; the split search then applies its rules to each of them.
    const std::string_view needle = split ? last : first;
    // The first search takes the room an engine done with left, and room for every tag: the
    // hits of a short text are most of the shop, and grown step by step they would be copied
    // and touched fresh in every window.
    if (hits_.capacity() == 0) {
        SpareRoom& spare = Spare();
        os::TakeRoom(hits_, spare.hits);
        os::TakeRoom(shown_, spare.shown);
    }
    hits_.clear();
    hits_.reserve(CustTagCache.size());
    const bool prefind = !needle.empty() && needle.find('\0') == std::string_view::npos;
    if (prefind) {
        TagsContaining(folded, folded_.at, needle, hits_);
    } else {
        hits_.resize(static_cast<size_t>(CustTagCount()));
        std::iota(hits_.begin(), hits_.end(), 0);
    }
    if (split || !prefind)
        std::erase_if(hits_, [&](int32_t i) { return !NameMatches(static_cast<size_t>(i), split, last, first); });
    const int32_t count = static_cast<int32_t>(hits_.size());
    shownCount_ = 0;
    // The found customers' lines, in the list's order, shown from the lines made once: the
    // found tags are counted in the parts of their lines, and the lines of a part are picked
    // from it when one of them is first asked for.
    if (count > 0) {
        MakeOrder(measure);
        // Every customer found (the text "," finds them all): the list shows every line.
        everyone_ = hits_.size() == nameOrder_.tags.size();
        if (everyone_) {
            shownTwips_ = std::round(nameOrder_.meter->Twips({nameOrder_.widestFont, nameOrder_.widestOwn}));
            shownAt_ = nameOrder_.partAt;
        } else {
            hitBits_.assign((nameOrder_.tags.size() + 63) / 64, 0);
            std::array<uint32_t, NameOrder::Parts + 1> inPart{};
            uint32_t font = 0, own = 0;
            // Found tags far apart are each asked for well before they are read.
            constexpr size_t Ahead = 16;
            const size_t found = hits_.size();
            const bool sparse = found < nameOrder_.tags.size() / 4;
            for (size_t h = 0; h < found; ++h) {
                if (sparse && h + Ahead < found) __builtin_prefetch(&nameOrder_.tags[static_cast<size_t>(hits_[h + Ahead])]);
                const int32_t i = hits_[h];
                const NameOrder::TagLines& t = nameOrder_.tags[static_cast<size_t>(i)];
                hitBits_[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64);
                ++inPart[t.part];
                if (t.spousePart != NameOrder::TagLines::NoPart) ++inPart[t.spousePart];
                font = std::max(font, t.font);
                own = std::max(own, t.own);
            }
            shownTwips_ = std::round(nameOrder_.meter->Twips({font, own}));
            uint32_t shown = 0;
            for (size_t c = 0; c <= NameOrder::Parts; ++c) {
                shownAt_[c] = shown;
                if (c < NameOrder::Parts) shown += inPart[c];
            }
        }
        const uint32_t shown = shownAt_[NameOrder::Parts];
        shownFound_.fill(false);
        // Written part by part as each is found.
        if (!everyone_ && shown_.size() < shown) shown_.resize(shown);
        shownCount_ = shown;
    }
    return count;
}

uint32_t NameSearch::ShownPlace(int i) {
    const auto index = static_cast<uint32_t>(i);
    const size_t part = static_cast<size_t>(std::upper_bound(shownAt_.begin(), shownAt_.end(), index) - shownAt_.begin()) - 1;
    if (!shownFound_[part]) {
        nameOrder_.SortPart(part);
        uint32_t at = shownAt_[part];
        if (!everyone_)
            for (uint32_t place = nameOrder_.partAt[part]; place < nameOrder_.partAt[part + 1]; ++place) {
                const uint32_t tag = nameOrder_.order[place] / 2;
                if ((hitBits_[tag / 64] >> (tag % 64)) & 1) shown_[at++] = place;
            }
        shownFound_[part] = true;
    }
    return everyone_ ? index : shown_[index];
}

std::string NameSearch::ShownLine(int i) { return nameOrder_.Line(ShownPlace(i)); }

bool NameSearch::NameMatches(size_t k, bool split, std::string_view last, std::string_view first) const {
    const std::string_view folded = folded_.text.View();
    const size_t spouseAt = folded_.spouseAt[k];
    const auto spouseKey = [&] { return folded.substr(spouseAt, folded_.at[k + 1] - 1 - spouseAt); };
    // An empty first part of the name key still holds an empty text; an empty last part,
    // and an empty spouse key or part of it, hold nothing.
    const std::string_view nameKey = folded.substr(folded_.at[k], spouseAt - 1 - folded_.at[k]);
    if (!split) {   // both parts are the whole key and the same text: one look a key
        if (ContainsNoCase(nameKey, false, first)) return true;
        const std::string_view spouse = spouseKey();
        return ContainsNoCase(spouse, spouse.empty(), first);
    }
    const KeyParts np = Split(nameKey, split);
    if (ContainsNoCase(np.first, false, first) && ContainsNoCase(np.last, np.last.empty(), last)) return true;
    const KeyParts sp = Split(spouseKey(), split);
    return ContainsNoCase(sp.first, sp.first.empty(), first) && ContainsNoCase(sp.last, sp.last.empty(), last);
}

} // namespace customers
