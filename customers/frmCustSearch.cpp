// customers/frmCustSearch.cpp -- the customer search window.
#include "customers/frmCustSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "customers/Customers.h"

namespace customers {

using namespace Customers; // the customer store


namespace {

constexpr int MinWidth = 7575;
constexpr int MinHeight = 4275;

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

bool Contains(std::string_view hay, std::string_view needle) {
    if (hay.empty()) return false;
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

// The list line of cached tag `index` and, when it has a spouse, the spouse's line, added
// to `text` side by side, each line's start put in `starts`. With a meter, the widest of
// them as ListLineTwips measures it, from the widths of their parts.
double AddCustLines(int32_t index, std::string& text, std::vector<uint32_t>& starts,
                    const common::ListLineMeter* meter = nullptr) {
    const CustTagRec& tag = CustTagCache[static_cast<size_t>(index)];
    // A shop's numbers have six digits: written here without a string of their own.
    char digits[6];
    std::string other;
    std::string_view number;
    if (tag.CustomerNumber >= 0 && tag.CustomerNumber <= 999999) {
        int32_t n = tag.CustomerNumber;
        for (size_t i = 6; i-- > 0; n /= 10) digits[i] = static_cast<char>('0' + n % 10);
        number = std::string_view(digits, sizeof digits);
    } else {
        other = common::SixDigits(tag.CustomerNumber);
        number = other;
    }
    const common::ListLineMeter::Units numberUnits = meter ? meter->Of(number) : common::ListLineMeter::Units{};
    double widest = 0;
    const auto put = [&](std::string_view shown, size_t width, std::string_view mark) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        shown = shown.substr(0, width);
        text.append(shown);
        text.append(width - shown.size(), ' ');
        text.append(mark);
        text.append(number);
        if (meter)
            widest = std::max(widest, meter->Twips(meter->Of(shown) + meter->Of(' ', width - shown.size()) +
                                                   meter->Of(mark) + numberUnits));
    };
    const std::string_view name = tag.NameKey.View();
    put(name, 38, " ");

    // No spouse line for an empty spouse key or a lone comma. A key that starts with its
    // comma shows the customer's own last name before it (GetCustTagName), and none when the
    // name key has no last name.
    const std::string_view spouse = tag.SpouseKey.View();
    if (spouse.empty() || spouse == ",") return widest;
    if (spouse[0] != ',') {
        put(spouse, 37, "S ");
        return widest;
    }
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos || comma == 0) return widest;
    char display[sizeof tag.NameKey.Bytes + sizeof tag.SpouseKey.Bytes];
    std::memcpy(display, name.data(), comma);
    std::memcpy(display + comma, spouse.data(), spouse.size());
    put(std::string_view(display, comma + spouse.size()), 37, "S ");
    return widest;
}

void AppendCustLines(int32_t index, std::vector<std::string>& out) {
    std::string text;
    std::vector<uint32_t> starts;
    AddCustLines(index, text, starts);
    starts.push_back(static_cast<uint32_t>(text.size()));
    for (size_t k = 0; k + 1 < starts.size(); ++k) out.push_back(text.substr(starts[k], starts[k + 1] - starts[k]));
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

// `words` eight-byte words at `p` folded as Case().lower folds each byte.
void FoldLine(unsigned char* p, size_t words) {
    constexpr uint64_t Ones = 0x0101010101010101ULL, High = 0x80 * Ones;
    const bool plain = AsciiFoldsPlainly();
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

// Eight bytes from `p` as a number that orders as the bytes do.
uint64_t BigEndian64(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return __builtin_bswap64(w);
}

// A line's number beside one word of its sort key.
struct LineWord {
    uint64_t word;
    uint32_t line;
};

// `a` sorted by word, equal words kept in the order they came, from byte `byte` of the
// words down (the bytes above it alike in all); `b` is room as large. The highest byte
// first, so that each part goes its own way as soon as its bytes differ: a part alike in
// a byte costs a count, and a part of a few lines is sorted where it lies. Returns where
// the result stands, `a` or `b`.
LineWord* SortWords(LineWord* a, LineWord* b, size_t n, int byte) {
    for (; byte >= 0; --byte) {
        if (n <= 32) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = i; j > 0 && a[j].word < a[j - 1].word; --j) std::swap(a[j], a[j - 1]);
            return a;
        }
        const int shift = 8 * byte;
        std::array<uint32_t, 256> count{};
        for (size_t i = 0; i < n; ++i) ++count[(a[i].word >> shift) & 0xFF];
        if (count[(a[0].word >> shift) & 0xFF] == n) continue;
        std::array<uint32_t, 256> at;
        uint32_t sum = 0;
        for (size_t c = 0; c < 256; ++c) {
            at[c] = sum;
            sum += count[c];
        }
        for (size_t i = 0; i < n; ++i) b[at[(a[i].word >> shift) & 0xFF]++] = a[i];
        if (byte == 0) return b;
        for (size_t c = 0, from = 0; c < 256; from += count[c++]) {
            if (count[c] < 2) continue;
            LineWord* part = SortWords(b + from, a + from, count[c], byte - 1);
            if (part != b + from) std::copy(part, part + count[c], b + from);
        }
        return b;
    }
    return a;
}

// A result line: 38 characters of name (37 and an "S" on a spouse's line), a blank, and
// the customer's number in six digits.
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
void FoldRow(const char* text, uint32_t line, uint64_t* row) {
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
            a[0] = {rows[word], 0};
            bool alike = true, ordered = true;
            for (size_t i = 1; i < n; ++i) {
                a[i] = {rows[i * LineWords + word], static_cast<uint32_t>(i)};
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
            LineWord* const sorted = SortWords(a, b, n, 7);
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

// Sorts the lines of one first character (lines of LineWidth side by side in a text),
// stably: by their first eight characters at once, then each run alike in them by the rest,
// its lines' rest of words gathered side by side first. Only lines that have equals in
// their first word are gathered: no copy of every line's words is made, which at a shop's
// size would be megabytes of fresh memory.
class LineSort {
public:
    // Room for the most lines sorted at once.
    LineSort(const char* text, size_t most) : text_(text), spare_(new LineWord[most]), rows_(most) {}
    // The `n` lines of `a` (ascending, each with its first word) put in order into `out`.
    void Sort(LineWord* a, size_t n, uint32_t* out) {
        bool ordered = true;
        for (size_t i = 1; i < n && ordered; ++i) ordered = a[i].word >= a[i - 1].word;
        const LineWord* sorted = ordered ? a : SortWords(a, spare_.get(), n, 7);
        for (size_t from = 0; from < n;) {
            size_t to = from + 1;
            while (to < n && sorted[to].word == sorted[from].word) ++to;
            for (size_t i = from; i < to; ++i) out[i] = sorted[i].line;
            if (to - from > 1) {
                uint64_t* rows = rows_.Rows();
                // The lines lie anywhere in the text: each is asked for well before it is read.
                constexpr size_t Ahead = 16;
                for (size_t i = from; i < std::min(to, from + Ahead); ++i) Prefetch(sorted[i].line);
                for (size_t i = from; i < to; ++i) {
                    if (i + Ahead < to) Prefetch(sorted[i + Ahead].line);
                    FoldRow(text_, sorted[i].line, rows + (i - from) * LineWords);
                }
                rows_.Sort(out + from, to - from, 1);
            }
            from = to;
        }
    }

private:
    void Prefetch(uint32_t line) const {
        const char* p = text_ + size_t{line} * LineWidth;
        __builtin_prefetch(p);
        __builtin_prefetch(p + LineWidth - 1);
    }

    const char* text_;
    std::unique_ptr<LineWord[]> spare_;
    RowSort rows_;
};

// The list's own order (case-insensitive, the whole line; equal lines as given) of `n`
// lines of LineWidth characters side by side from `text`: each line is put among the
// lines of its first character at once (a count of each) with its first eight characters
// folded into a number, and each such part sorted where it lies: a shop's lines are too
// many for the processor's cache, one letter's mostly are not.
std::vector<uint32_t> ListOrderFixed(const char* text, size_t n) {
    std::vector<uint32_t> order(n);
    const auto firstOf = [&](size_t i) { return static_cast<unsigned char>(Case().lower[static_cast<unsigned char>(text[i * LineWidth])]); };
    std::array<uint32_t, 257> at{};
    for (size_t i = 0; i < n; ++i) ++at[firstOf(i) + 1u];
    size_t largest = 0;
    for (size_t c = 1; c < at.size(); ++c) {
        largest = std::max<size_t>(largest, at[c]);
        at[c] += at[c - 1];
    }
    // Written whole below: not cleared first (new[] of numbers leaves them as they are).
    const std::unique_ptr<LineWord[]> a(new LineWord[n]);
    std::array<uint32_t, 257> next = at;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t line = static_cast<uint32_t>(i);
        a[next[firstOf(i)]++] = {LineWordAt(text, line, 0), line};
    }
    LineSort sort(text, largest);
    for (size_t c = 0; c + 1 < at.size(); ++c) sort.Sort(a.get() + at[c], at[c + 1] - at[c], order.data() + at[c]);
    return order;
}

// The same of lines of any widths from `text` starting at `starts` (one more at the end).
std::vector<uint32_t> ListOrder(std::string_view text, const std::vector<uint32_t>& starts) {
    if (starts.empty()) return {};
    const size_t n = starts.size() - 1;
    bool fixed = true;
    for (size_t i = 0; i <= n && fixed; ++i) fixed = starts[i] == i * LineWidth;
    if (fixed) return ListOrderFixed(text.data(), n);
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return ui::CompareNoCase(text.substr(starts[a], starts[a + 1] - starts[a]),
                                 text.substr(starts[b], starts[b + 1] - starts[b])) < 0;
    });
    return order;
}

std::vector<uint32_t> ListOrder(const std::vector<std::string>& lines) {
    std::string text;
    std::vector<uint32_t> starts;
    for (const std::string& line : lines) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        text += line;
    }
    starts.push_back(static_cast<uint32_t>(text.size()));
    return ListOrder(text, starts);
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

// Eight bytes as a little-endian word: byte 0 is the lowest.
uint64_t Load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// 0x80 in each byte of `w` that is zero, and nowhere else.
uint64_t ZeroBytes(uint64_t w) {
    const uint64_t t = (w & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL;
    return ~(t | w | 0x7F7F7F7F7F7F7F7FULL);
}

// The tag whose keys hold byte `p` of the folded text, looked for from tag `k` on (whose
// keys start at or before `p`): mostly `k` or one close by, so a gallop from there.
size_t TagAt(const std::vector<uint32_t>& at, size_t k, size_t p) {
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
// find never runs from one key into the next. The text is looked at eight places at a time
// for the needle's first two bytes, not one key at a time: most keys hold neither, and
// after a find the rest of that tag's keys need no look.
void TagsContaining(std::string_view text, const std::vector<uint32_t>& at, std::string_view needle,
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
    while (pos + 9 <= len) {
        uint64_t hits = ZeroBytes(Load64(b + pos) ^ first);
        if (two) hits &= ZeroBytes(Load64(b + pos + 1) ^ second);
        if (hits == 0) {
            pos += 8;
            continue;
        }
        const size_t p = pos + static_cast<size_t>(__builtin_ctzll(hits)) / 8;
        if (needle.size() > 2 && text.compare(p, needle.size(), needle) != 0) pos = p + 1;
        else pos = found(p);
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

constexpr size_t KeyBytes = sizeof(TagText<32>);
// The most bytes of CachedNameKeys() a tag can give: both keys, their NULs and the number.
constexpr size_t KeysRoom = 2 * KeyBytes + 2 + sizeof(int32_t);

// Every cached tag's lines (as AddCustLines makes them) side by side in tag order, where
// each tag's lines start, the widest of them in whole twips, and the keys and numbers they
// show (as CachedNameKeys gives them), in one pass over the cache.
struct FixedLines {
    std::unique_ptr<char[]> text, keys;
    size_t lines = 0, keysSize = 0;
    std::vector<uint32_t> firstLine, twips;
};

// False, with nothing to use, where a customer's number has other than six digits: those
// lines are of other widths.
bool MakeFixedLines(const common::ListLineMeter& meter, FixedLines& out) {
    using Units = common::ListLineMeter::Units;
    const size_t n = CustTagCache.size();
    out.text.reset(new char[n * 2 * LineWidth]);
    out.keys.reset(new char[n * KeysRoom]);
    out.firstLine.resize(n + 1);
    out.twips.resize(n);
    Units blanks[LineWidth + 1];
    for (size_t k = 0; k <= LineWidth; ++k) blanks[k] = meter.Of(' ', k);
    const Units nameMark = meter.Of(" "), spouseMark = meter.Of("S ");
    char* line = out.text.get();
    char* keys = out.keys.get();
    uint32_t lines = 0;
    for (size_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[i];
        if (tag.CustomerNumber < 0 || tag.CustomerNumber > 999999) return false;
        char digits[6];
        int32_t v = tag.CustomerNumber;
        for (size_t d = 6; d-- > 0; v /= 10) digits[d] = static_cast<char>('0' + v % 10);
        const Units number = meter.Of(std::string_view(digits, sizeof digits));
        const std::string_view name = Trimmed(tag.NameKey), spouse = Trimmed(tag.SpouseKey);
        std::memcpy(keys, name.data(), name.size());
        keys += name.size();
        *keys++ = '\0';
        std::memcpy(keys, spouse.data(), spouse.size());
        keys += spouse.size();
        *keys++ = '\0';
        std::memcpy(keys, &tag.CustomerNumber, sizeof tag.CustomerNumber);
        keys += sizeof tag.CustomerNumber;

        out.firstLine[i] = lines;
        const auto put = [&](std::string_view shown, size_t width, std::string_view mark, Units markUnits) {
            shown = shown.substr(0, width);
            std::memcpy(line, shown.data(), shown.size());
            std::memset(line + shown.size(), ' ', width - shown.size());
            std::memcpy(line + width, mark.data(), mark.size());
            std::memcpy(line + width + mark.size(), digits, sizeof digits);
            line += LineWidth;
            ++lines;
            return meter.Twips(meter.Of(shown) + blanks[width - shown.size()] + markUnits + number);
        };
        double widest = put(name, 38, " ", nameMark);
        // The spouse's line as AddCustLines makes it.
        if (!spouse.empty() && spouse != ",") {
            const size_t comma = name.find(',');
            if (spouse[0] != ',') {
                widest = std::max(widest, put(spouse, 37, "S ", spouseMark));
            } else if (comma != std::string_view::npos && comma != 0) {
                char display[2 * KeyBytes];
                std::memcpy(display, name.data(), comma);
                std::memcpy(display + comma, spouse.data(), spouse.size());
                widest = std::max(widest, put(std::string_view(display, comma + spouse.size()), 37, "S ", spouseMark));
            }
        }
        out.twips[i] = static_cast<uint32_t>(std::round(widest));
    }
    out.firstLine[n] = lines;
    out.lines = lines;
    out.keysSize = static_cast<size_t>(keys - out.keys.get());
    return true;
}

} // namespace

int32_t CustomerNumberOfLine(std::string_view line) {
    if (line.size() < 45) return -1;
    const std::string digits(line.substr(39, 6));
    if (!basic::IsNumeric(digits)) return -1;
    return basic::CLng(digits);
}

frmCustSearch::frmCustSearch() : ui::Form("frmCustSearch") {
    Caption = "Customer Search";
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys | ui::FontFactor);
    SetWidth(MinWidth);
    SetHeight(MinHeight);

    lblName.Caption = "Lastname,Firstname";
    lblNumber.Caption = "Customer #";
    lblLicense.Caption = "License #";
    lblVIN.Caption = "VIN #";
    lblPhone.Caption = "Phone #";
    lblSlow.Caption = "(Slow)";
    lblYearMakeModel.Caption = "Year/Make/Model";
    const std::pair<ui::TextBox*, int> boxes[] = {
        {&NameKey, 31}, {&Number, 6}, {&License, 10}, {&VIN, 20},
        {&Phone, 14},   {&Year, 4},   {&Make, 20},    {&Model, 20},
    };
    for (auto [box, maxLength] : boxes) {
        box->MaxLength = maxLength;
        box->UpperCase = true;
        box->Font.Name = "Courier New";
        box->Font.Size = 9;
        box->GotFocus = [this, box] { Box_GotFocus(*box); };
        box->UseF1Empties();
    }
    CustList.Sorted = true;
    CustList.Font.Name = "Courier New";
    CustList.Font.Size = 9;
    Msg.Locked = true;
    Msg.TabStop = false;

    // F10 selects while Select is enabled, otherwise it searches.
    cmdSearch.UseRole(ui::ButtonRole{.Caption = "Search", .ToolTipText = "Search <F10>"}.WithKeyWhileDisabled(),
                      [this] { cmdSearch_Click(); });
    cmdSelect.UseRole(ui::ButtonRole{.Caption = "Select"}.WithKey(ui::vbKeyF10), [this] { cmdSelect_Click(); });
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add <Insert>"}, [this] { cmdNew_Click(); });
    cmdClear.UseRole({.Caption = "Clear", .ToolTipText = "Clear <F2>"}, [this] { cmdClear_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });

    // Rows of the search boxes; the list, the message line and the buttons follow the
    // window's size (Form_Resize).
    const int capLeft = 120, boxLeft = 1800, rowH = 315, gap = 45;
    int top = 120;
    auto row = [&](ui::Label& lbl, ui::TextBox& box, int chars) {
        lbl.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
        box.Move(boxLeft, top, chars * 110 + 120, rowH);
        top += rowH + gap;
    };
    row(lblName, NameKey, 31);
    row(lblNumber, Number, 6);
    row(lblLicense, License, 10);
    row(lblVIN, VIN, 20);
    row(lblPhone, Phone, 14);
    lblSlow.Move(Phone.Left + Phone.Width + 60, Phone.Top + 30, 600, 225);
    lblYearMakeModel.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
    Year.Move(boxLeft, top, 4 * 110 + 120, rowH);
    Make.Move(Year.Left + Year.Width + 60, top, 20 * 110 + 120, rowH);
    Model.Move(Make.Left + Make.Width + 60, top, 20 * 110 + 120, rowH);
    top += rowH + gap;
    CustList.Move(120, top + 60, MinWidth - 2280, MinHeight - 3315);
    Msg.Move(120, MinHeight - 795, MinWidth - 360, 285);
    Form_Resize();


    // Enter moves on down the boxes to Search; from the number to the licence box only
    // while that one is enabled.
    UseEnterMovesOn({&NameKey, &Number});
    Number.UseEnterMovesTo([this]() -> ui::Control* { return License.Enabled ? &License : &VIN; });
    UseEnterMovesOn({&License, &VIN, &Phone, &Year, &Make, &Model, &cmdSearch});
    CustList.DblClick = [this] { cmdSelect_Click(); };
    CustList.GotFocus = [this] { CustList_GotFocus(); };
}

void frmCustSearch::Form_Load() {
    if (VavozVersion()) lblLicense.Caption = "Unit #";
    NewCustomer = false;
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
    CustList.Enabled = false;
    Msg.SetText("");
}

void frmCustSearch::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    using common::FontScaled;
    CustList.Width = std::max(0, Width() - FontScaled(2280));
    CustList.Height = std::max(0, Height() - FontScaled(3315));
    Msg.Top = Height() - FontScaled(795);
    Msg.Width = std::max(0, Width() - FontScaled(360));
    // The buttons stand in a column at the right, each beside one of the name to phone rows,
    // so that the Year/Make/Model row below them runs clear of Close.
    const int left = Width() - FontScaled(2040);
    int top = FontScaled(120);
    for (ui::CommandButton* b : {&cmdSearch, &cmdSelect, &cmdNew, &cmdClear, &cmdCancel}) {
        b->Move(left, top, FontScaled(1455), FontScaled(330));
        top += FontScaled(360);
    }
}

void frmCustSearch::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == ui::vbFormControlMenu) Selected = false;
}

void frmCustSearch::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift; (void)X; (void)Y;
    if (Button != ui::vbRightButton) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::PopupMainMenu(*this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmCustSearch::Box_GotFocus(ui::TextBox& box) {
    common::SelectAllText(box);
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
}

void frmCustSearch::CustList_GotFocus() {
    cmdSearch.Enabled = false;
    cmdSelect.Enabled = true;
}

void frmCustSearch::ShowMessage(const std::string& text) {
    Msg.SetText(text);
    Msg.Refresh();
}

void frmCustSearch::cmdSearch_Click() {
    if (CustTagCache.empty()) {
        ShowMessage("Retrieving customer records...");
        LoadCustomerTags();
    }
    ShowMessage("Search in progress...");
    CustList.Clear();
    CustList.Enabled = false;
    found_.clear();
    shownTwips_ = -1;

    const std::string name = basic::Trim(NameKey.Text());
    const std::string number = basic::Trim(Number.Text());
    const std::string licence = basic::Trim(License.Text());
    const std::string vin = basic::Trim(VIN.Text());
    const std::string phone = basic::Trim(Phone.Text());
    const std::string year = basic::Trim(Year.Text());
    const std::string make = basic::Trim(Make.Text());
    const std::string model = basic::Trim(Model.Text());

    int32_t count = 0;
    std::string kind;
    if (!name.empty()) {
        kind = "Customer Name";
        count = SearchByName();
    } else if (!number.empty()) {
        kind = "Customer #";
        const double value = basic::Val(number);
        count = value >= -2147483648.0 && value <= 2147483647.0 ? SearchByNumber(basic::CLng(value)) : 0;
    } else if (!licence.empty()) {
        kind = "License #";
        count = SearchByLicense();
    } else if (!vin.empty()) {
        kind = "VIN #";
        count = SearchByVIN();
    } else if (!phone.empty()) {
        kind = "Phone #";
        count = SearchByPhone();
    } else if (!year.empty() || !make.empty() || !model.empty()) {
        kind = "Year/Make/Model";
        count = SearchByYearMakeModel();
    }
    FlushLines();

    ShowMessage("Found" + basic::Str(count) + " matching " + kind + " records.");
    if (count < 1) {
        if (Visible()) NameKey.SetFocus();
        return;
    }
    CustList.Enabled = true;
    if (CustList.ListCount() > 0) CustList.SetListIndex(0);
    if (Visible()) CustList.SetFocus();
    if (shownTwips_ >= 0) common::SetListScrollExtent(CustList, shownTwips_);
    else common::SetListScrollWidth(CustList, *this);
}

void frmCustSearch::FlushLines() {
    for (uint32_t i : ListOrder(found_)) CustList.AddItem(std::move(found_[i]), CustList.ListCount());
    found_.clear();
}

void frmCustSearch::EnsureNameOrder() {
    // The fonts the widths were measured in count as part of what the lines were made from.
    std::string fonts = Font.Name + '/' + std::to_string(Font.Size) + '/' + (Font.Bold ? "b" : "") +
                        CustList.Font.Name + '/' + std::to_string(CustList.Font.Size);
    if (nameOrder_.LineCount() > 0 && fonts == nameOrder_.fonts) {
        if (nameOrder_.changes == CustTagCache.Changes()) return;
        // The cache was changed or read again: the lines stand while it holds the same keys.
        if (CachedNameKeysAre(nameOrder_.keys.View())) {
            nameOrder_.changes = CustTagCache.Changes();
            return;
        }
    }
    // Made aside and kept whole at the end: a failure on the way leaves the last order.
    NameOrder built;
    const common::ListLineMeter meter(CustList, *this);
    FixedLines made;
    if (MakeFixedLines(meter, made)) {
        built.order = ListOrderFixed(made.text.get(), made.lines);
        built.text = {std::move(made.text), made.lines * LineWidth};
        built.keys = {std::move(made.keys), made.keysSize};
        built.width = LineWidth;
    } else {
        // Every line side by side in one text: a shop's lines are too many to hold one by one.
        std::string text;
        made.firstLine.clear();
        made.firstLine.reserve(CustTagCache.size() + 1);
        made.twips.resize(CustTagCache.size());
        for (int32_t i = 0; i < CustTagCount(); ++i) {
            made.firstLine.push_back(static_cast<uint32_t>(built.starts.size()));
            made.twips[static_cast<size_t>(i)] = static_cast<uint32_t>(std::round(AddCustLines(i, text, built.starts, &meter)));
        }
        made.firstLine.push_back(static_cast<uint32_t>(built.starts.size()));
        built.starts.push_back(static_cast<uint32_t>(text.size()));
        built.order = ListOrder(text, built.starts);
        const auto copied = [](std::string_view bytes) {
            Bytes b{std::unique_ptr<char[]>(new char[bytes.size()]), bytes.size()};
            std::memcpy(b.data.get(), bytes.data(), bytes.size());
            return b;
        };
        built.text = copied(text);
        built.keys = copied(CachedNameKeys());
    }
    // By cached tag, where its first and last lines stand in the list.
    std::vector<uint32_t> place(built.order.size());
    for (size_t at = 0; at < built.order.size(); ++at) place[built.order[at]] = static_cast<uint32_t>(at);
    built.tags.resize(CustTagCache.size());
    for (size_t i = 0; i < built.tags.size(); ++i) {
        NameOrder::TagLines& t = built.tags[i];
        t.first = place[made.firstLine[i]];
        t.last = place[made.firstLine[i + 1] - 1];
        t.twips = made.twips[i];
    }
    built.changes = CustTagCache.Changes();
    built.fonts = std::move(fonts);
    nameOrder_ = std::move(built);
}

void frmCustSearch::EnsureFoldedKeys() {
    if (folded_.made && folded_.changes == CustTagCache.Changes()) return;
    const char* upper = Case().upper;
    const size_t n = CustTagCache.size();
    FoldedKeys built;
    // Each key and the NUL after it.
    built.text.data.reset(new char[n * 2 * (KeyBytes + 1)]);
    char* const base = built.text.data.get();
    char* out = base;
    built.at.resize(n + 1);
    built.spouseAt.resize(n);
    const auto put = [&](std::string_view key) {
        for (char c : key) *out++ = upper[static_cast<unsigned char>(c)];
        *out++ = '\0';
    };
    for (size_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[i];
        built.at[i] = static_cast<uint32_t>(out - base);
        put(Trimmed(tag.NameKey));
        built.spouseAt[i] = static_cast<uint32_t>(out - base);
        put(Trimmed(tag.SpouseKey));
    }
    built.at[n] = static_cast<uint32_t>(out - base);
    built.text.size = static_cast<size_t>(out - base);
    built.changes = CustTagCache.Changes();
    built.made = true;
    folded_ = std::move(built);
}

int32_t frmCustSearch::SearchByName() {
    const std::string text = basic::Trim(NameKey.Text());
    const long p = basic::InStr(text, ",");
    if (p >= 2) {
        SearchLast = basic::Trim(text.substr(0, static_cast<size_t>(p - 1)));
        SearchFirst = basic::Trim(text.substr(static_cast<size_t>(p)));
    } else {
        SearchLast = text;
        SearchFirst = text;
    }
    const bool split = p >= 2;
    const std::string last = ui::UpperText(SearchLast);
    const std::string first = ui::UpperText(SearchFirst);

    EnsureFoldedKeys();
    const std::string_view folded = folded_.text.View();
    // A search finds a tag only where its keys hold the needle: the last part when the text
    // is split (never empty then), else the whole text. Those tags are found in one pass
    // over the keys; the split search then applies its rules to each of them.
    const std::string& needle = split ? last : first;
    hits_.clear();
    const bool prefind = !needle.empty() && needle.find('\0') == std::string::npos;
    if (prefind) {
        TagsContaining(folded, folded_.at, needle, hits_);
    } else {
        hits_.resize(static_cast<size_t>(CustTagCount()));
        std::iota(hits_.begin(), hits_.end(), 0);
    }
    if (split || !prefind)
        std::erase_if(hits_, [&](int32_t i) { return !NameMatches(static_cast<size_t>(i), split, last, first); });
    const int32_t count = static_cast<int32_t>(hits_.size());
    // The found customers' lines, in the list's order, shown from the lines made once: each
    // marks its lines' places, and the marks are read in order.
    if (count > 0) {
        EnsureNameOrder();
        shownBits_.assign((nameOrder_.LineCount() + 63) / 64, 0);
        shownTwips_ = 0;
        // A tag has one line or two: its first and its last are marked either way, so
        // that whether it has a spouse line costs no guess.
        uint32_t widest = 0;
        for (int32_t i : hits_) {
            const NameOrder::TagLines& t = nameOrder_.tags[static_cast<size_t>(i)];
            shownBits_[t.first / 64] |= uint64_t{1} << (t.first % 64);
            shownBits_[t.last / 64] |= uint64_t{1} << (t.last % 64);
            widest = std::max(widest, t.twips);
        }
        shownTwips_ = widest;
        if (shown_.size() < nameOrder_.LineCount()) shown_.resize(nameOrder_.LineCount());
        int shown = 0;
        for (size_t w = 0; w < shownBits_.size(); ++w)
            for (uint64_t bits = shownBits_[w]; bits != 0; bits &= bits - 1)
                shown_[static_cast<size_t>(shown++)] = static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
        CustList.SetLines(shown, [this](int i) {
            return std::string(nameOrder_.Line(static_cast<size_t>(shown_[static_cast<size_t>(i)])));
        });
    }
    return count;
}

bool frmCustSearch::NameMatches(size_t k, bool split, std::string_view last, std::string_view first) const {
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

int32_t frmCustSearch::SearchByNumber(int32_t customerNumber) {
    const int32_t i = CustTagIndex(customerNumber);
    if (i >= CustTagCount()) return 0;
    AddCustToList(i);
    return 1;
}

bool frmCustSearch::EnsureVehiclesLoaded() {
    if (Vehicles::VehCount >= 0) return true;
    ShowMessage("Loading vehicle information...");
    try {
        Vehicles::LoadAllVehicles();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The vehicle file could not be read: " + e.Description(), ui::vbExclamation, Name);
        return false;
    }
    ShowMessage("Search in progress...");
    return true;
}

// Vehicles in file order, deleted ones included; every non-empty criterion must be
// contained (exact letter case) in its field. Each match lists its owner once more.
int32_t frmCustSearch::SearchVehicles(std::string_view licence, std::string_view vin, std::string_view year,
                                      std::string_view make, std::string_view model) {
    if (!EnsureVehiclesLoaded()) return 0;
    int32_t count = 0;
    const int32_t n = Vehicles::VehCount;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(Vehicles::VehCache.size()); ++i) {
        const Vehicles::VehRec& v = Vehicles::VehCache[static_cast<size_t>(i)];
        if (!licence.empty() && !Contains(v.LicenseNumber, licence)) continue;
        if (!vin.empty() && !Contains(v.VIN, vin)) continue;
        if (!year.empty() && !Contains(v.Year, year)) continue;
        if (!make.empty() && !Contains(v.Make, make)) continue;
        if (!model.empty() && !Contains(v.Model, model)) continue;
        count += SearchByNumber(v.CustomerNumber);
    }
    return count;
}

int32_t frmCustSearch::SearchByLicense() {
    return SearchVehicles(basic::Trim(License.Text()), {}, {}, {}, {});
}

int32_t frmCustSearch::SearchByVIN() {
    return SearchVehicles({}, basic::Trim(VIN.Text()), {}, {}, {});
}

int32_t frmCustSearch::SearchByYearMakeModel() {
    return SearchVehicles({}, {}, basic::Trim(Year.Text()), basic::Trim(Make.Text()), basic::Trim(Model.Text()));
}

int32_t frmCustSearch::SearchByPhone() {
    const std::string phone = basic::Trim(Phone.Text());
    int32_t count = 0;
    const int32_t n = CustTagCount();
    for (int32_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[static_cast<size_t>(i)];
        bool match = Contains(tag.HomePhone.View(), phone);
        if (!match) {
            CurrCust.Tag = tag;
            if (ReadCustomer()) {
                const CustRec& r = CurrCust.Record;
                match = Contains(r.HomePhone, phone) || Contains(r.WorkPhone, phone) ||
                        Contains(r.WorkExt, phone) || Contains(r.OtherPhone, phone);
            }
        }
        if (match) {
            AddCustToList(i);
            ++count;
        }
    }
    return count;
}

void frmCustSearch::AddCustToList(int32_t index) { AppendCustLines(index, found_); }

void frmCustSearch::cmdSelect_Click() {
    if (CustList.ListCount() == 0) {
        ui::MsgBox("No items in list.", ui::vbOKOnly, Name);
        return;
    }
    if (CustList.ListIndex() < 0) {
        ui::MsgBox("No item currently selected.", ui::vbOKOnly, Name);
        return;
    }
    const int32_t number = CustomerNumberOfLine(CustList.List(CustList.ListIndex()));
    if (number < 0 || FindCustTag(number) >= CustTagCount()) {
        ui::MsgBox("ERROR: Could not locate customer tag record!", ui::vbCritical, Name + ": Fatal Error");
        return;
    }
    // A record that could not be read is not handed on: the editor would show, and could
    // save, the previous customer's data under this one.
    if (!ReadCustomer()) return;
    Selected = true;
    NewCustomer = false;
    Hide();
}

void frmCustSearch::cmdNew_Click() {
    Selected = true;
    NewCustomer = true;
    Hide();
}

void frmCustSearch::cmdCancel_Click() {
    Selected = false;
    Hide();
}

void frmCustSearch::cmdClear_Click() {
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
    for (ui::TextBox* box : {&NameKey, &Number, &License, &VIN, &Phone, &Year, &Make, &Model}) box->SetText("");
    Msg.SetText("Fill in one of the items, then click [Search].");
    if (Visible()) NameKey.SetFocus();
}

} // namespace customers
