// inventory/PartsRsLoad.cpp -- the part list's load and sort: the rows of the background
// load taken a step at a time with their sort numbers and search texts, and every row put in
// the sort's order (by radix on the first key's capitals, then by whole keys) in steps.
#include <algorithm>
#include <cstring>

#include "inventory/PartsRs.h"
#include "inventory/PartsRsRooms.h"
#include "platform/basic/ByteMasks.h"
#include "platform/basic/RadixSort.h"

namespace inventory {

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

using basic::Bytes16;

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

// A bit for each byte of `v` that is NUL, and for each that is a blank.
struct NulsAndBlanks {
    uint64_t nul, blank;
};
NulsAndBlanks NulsAndBlanksOf(const Bytes16& v) {
    return {v.Same(Bytes16::Fill('\0')).Bits(), v.Same(Bytes16::Fill(' ')).Bits()};
}

// A tag's text field at `Offset`, `Width` bytes, cut at its first NUL and trimmed of
// blanks as TagText cuts it, found sixteen bytes at a time: the record is whole, so 48 bytes
// from the field's start may be read.
template <size_t Offset, size_t Width>
std::string_view TagField(const char* rec) {
    static_assert(Offset + (Width + 15) / 16 * 16 <= Inventory::InvTagRecLen);
    const char* const f = rec + Offset;
    uint64_t nul = uint64_t{1} << Width, blank = 0;
    for (size_t k = 0; k < Width; k += 16) {
        const NulsAndBlanks m = NulsAndBlanksOf(Bytes16::Load(f + k, rec + Inventory::InvTagRecLen));
        nul |= m.nul << k;
        blank |= m.blank << k;
    }
    return CutAtNul(f, nul, blank);
}

} // namespace

std::string_view TagNumber(const char* rec) { return TagField<0, Inventory::StockNumberLen>(rec); }

namespace {

// The number and the description of a whole record at once, as TagField cuts each: the
// two lie side by side in its first 64 bytes.
struct TagFieldsOf {
    std::string_view number, description;
    explicit TagFieldsOf(const char* rec) {
        static_assert(Inventory::TagOffDescription == Inventory::StockNumberLen &&
                      Inventory::TagOffDescription + Inventory::TagDescriptionLen <= 64 && 64 <= Inventory::InvTagRecLen);
        uint64_t nul = 0, blank = 0;
        for (size_t k = 0; k < 64; k += 16) {
            const NulsAndBlanks m = NulsAndBlanksOf(Bytes16::Load(rec + k, rec + Inventory::InvTagRecLen));
            nul |= m.nul << k;
            blank |= m.blank << k;
        }
        constexpr int d = Inventory::TagOffDescription;
        number = CutAtNul(rec, nul | uint64_t{1} << Inventory::StockNumberLen, blank);
        description = CutAtNul(rec + d, (nul >> d) | uint64_t{1} << Inventory::TagDescriptionLen, blank >> d);
    }
};

// The capitals of a field of a whole record (its view from TagField) at `out`: `Usual`
// bytes rounded up to 16 are written whatever the field's length, the rest of its width as
// far as it goes (48 bytes at most), of which the field's are the first. Few fields are
// longer than the usual, so that test is rarely guessed wrong.
template <size_t Width, size_t Usual>
void FieldCapitalsInto(char* out, const char* outEnd, std::string_view field, const char* fieldEnd) {
    for (size_t k = 0; k < Width; k += 16) {
        if (k >= Usual && field.size() <= k) break;
        Bytes16::Load(field.data() + k, fieldEnd).Capitals().Store(out + k, outEnd);
    }
}

// The sort's number of a loaded part from its number's capitals (`caps`, as
// FieldCapitalsInto wrote them: 16 bytes may be read) and the number itself: what
// SortKeyRow(SortKeyWords(number)) gives, found in one register for a number of up to 16
// bytes without quotes (nearly all), the shape of the number read from a mask of its dashes.
[[gnu::always_inline]] inline PartsRecordset::KeyRow LoadedKeyRow(const char* caps, const char* capsEnd,
                                                                  std::string_view number, int32_t row, uint64_t& bits) {
    const size_t n = number.size();
    if (n <= 16) {
        const Bytes16 keep = Bytes16::FirstOnes(n);
        const Bytes16 v = Bytes16::Load(caps, capsEnd) & keep;
        const uint32_t within = keep.Bits();
        const uint32_t quotes = (v.Same(Bytes16::Fill('"')) | v.Same(Bytes16::Fill('\''))).Bits();
        if ((quotes & within) == 0) {
            const uint32_t dashes = v.Same(Bytes16::Fill('-')).Bits();
            uint64_t w0 = v.Low();
            uint64_t w1 = v.High();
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
    const char* partLimit;     // where the room of each text ends
    const char* descLimit;
    uint32_t* partAt;
    uint32_t* descAt;
    size_t partEnd, descEnd;   // where the next entry's texts go
    size_t startBytes;         // of both texts, before the step

    // The fields of the whole record that ends at `recEnd`.
    void Put(std::string_view number, std::string_view description, const char* recEnd) {
        FieldCapitalsInto<Inventory::StockNumberLen, 16>(part + partEnd, partLimit, number, recEnd);
        FieldCapitalsInto<Inventory::TagDescriptionLen, 32>(desc + descEnd, descLimit, description, recEnd);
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
    t.partLimit = t.part + fields[0].text.size();
    t.descLimit = t.desc + fields[1].text.size();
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
            const char* const recEnd = rec + Inventory::InvTagRecLen;
            const char* caps = room;
            const char* capsEnd = room + sizeof room;
            if constexpr (withTexts) {
                caps = step.part + step.partEnd;
                capsEnd = step.partLimit;
                step.Put(number, fields.description, recEnd);
            } else if constexpr (withNumbers) {
                FieldCapitalsInto<Inventory::StockNumberLen, 16>(room, room + sizeof room, number, recEnd);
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
                const KeyRow k = LoadedKeyRow(caps, capsEnd, number, static_cast<int32_t>(rowsBefore + made), bits);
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

namespace {

using KeyRow = PartsRecordset::KeyRow;

// A sort number's key, for the radix sort.
constexpr auto KeyOf = [](const KeyRow& k) { return k.key; };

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
    basic::ScatterByDigit(keys_.data(), otherKeys_.data(), keys_.size(), at.data(), job.shift, Parts - 1, KeyOf);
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
            keys = basic::RadixSortLowBits(keys, keys_.data() + b, m, job.shift, KeyOf);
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

} // namespace inventory
