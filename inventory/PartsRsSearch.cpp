// inventory/PartsRsSearch.cpp -- the part list's search texts: the part numbers and
// descriptions of the cache's entries in capitals, formed once and kept current; the hits of
// a searched text over them; and the views kept while a search is typed, each narrowed from a
// looser one.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "inventory/PartsRs.h"
#include "inventory/PartsRsRooms.h"
#include "platform/basic/ByteMasks.h"

namespace inventory {

void UpperInto(char* out, std::string_view field) {
    for (size_t k = 0; k < field.size(); k += 8) {
        uint64_t w;
        std::memcpy(&w, field.data() + k, 8);
        w = UpperBytes(w);
        std::memcpy(out + k, &w, 8);
    }
}

PartsRecordset::UpperColumns& SearchTexts() {
    static PartsRecordset::UpperColumns texts;
    return texts;
}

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

using basic::Bytes16;

// Holds for a field of `len` bytes at `t`, `len` at least the needle's `m`: sixteen places
// a step, the needle's first and last bytes compared at once and the bytes between them only
// where both agree. Reads up to 15 bytes past the field's end, which lie before `end`.
inline bool HoldsAt(const char* t, size_t len, const char* end, const char* needle, size_t m, Bytes16 first, Bytes16 last) {
    assert(len >= m && m > 0);
    const size_t places = len - m + 1;
    for (size_t c = 0; c < places; c += 16) {
        unsigned bits = (Bytes16::Load(t + c, end).Same(first) & Bytes16::Load(t + c + m - 1, end).Same(last)).Bits();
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
    assert(m > 0);
    const size_t lead = std::min<size_t>(m, 4);
    Bytes16 want[4] = {Bytes16::Fill(needle[0]), Bytes16::Fill(needle[0]), Bytes16::Fill(needle[0]), Bytes16::Fill(needle[0])};
    for (size_t j = 1; j < lead; ++j) want[j] = Bytes16::Fill(needle[j]);
    const Bytes16 last = Bytes16::Fill(needle[m - 1]);
    const auto at = [text, size](size_t q) { return Bytes16::Load(text + q, text + size); };
    // The places q to q + 15; reads text[q] to text[q + m + 14].
    const auto step = [&](size_t q) {
        Bytes16 eq = at(q).Same(want[0]);
        for (size_t j = 1; j < lead; ++j) eq = eq & at(q + j).Same(want[j]);
        if (m > lead) eq = eq & at(q + m - 1).Same(last);
        unsigned bits = eq.Bits();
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
            return static_cast<uint64_t>(at(q).Same(want[0]).Bits());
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
    const Bytes16 first = Bytes16::Fill(needle[0]), last = Bytes16::Fill(needle[m - 1]);
    constexpr size_t PlaceAhead = 16, TextAhead = 8;
    const size_t n = candidates.size();
    for (size_t c = 0; c < n; ++c) {
        if (c + PlaceAhead < n) __builtin_prefetch(from + candidates[c + PlaceAhead]);
        if (c + TextAhead < n) __builtin_prefetch(text + from[candidates[c + TextAhead]]);
        const size_t e = static_cast<size_t>(candidates[c]);
        const size_t at = from[e], len = from[e + 1] - at;
        bool holds = false;
        if (len >= m) {
            if (at + len + 15 <= size)
                holds = HoldsAt(text + at, len, text + size, needle.data(), m, first, last);
            else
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
        return data::LikeMatch(v, text);
    }
    return PassesText(r);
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

// Without a branch (about half the rows pass), four rows a step.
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

} // namespace inventory
