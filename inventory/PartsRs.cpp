// inventory/PartsRs.cpp -- the in-memory part list's recordset: its rows and their keys, the
// cursor, the fields, the filters' clauses and the sort's fields, and the views they make. The
// search texts are in PartsRsSearch.cpp, the load and the sort in PartsRsLoad.cpp.
#include "inventory/PartsRs.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "common/FixedText.h"
#include "inventory/PartsRsRooms.h"
#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "stores/Inventory.h"

namespace inventory {

// The result views the record's own bytes, so it must not outlive them. substr shortens a length
// that runs past the end but throws std::out_of_range when the offset itself lies past it.
std::string_view TagText(std::string_view rec, size_t offset, size_t len) {
    return common::TrimNullView(rec.substr(offset, len));
}

// Copied with memcpy because the offset need not be aligned for an int32_t. Nothing checks the
// bounds: offset + 4 must lie within the record.
int32_t TagLong(std::string_view rec, size_t offset) {
    int32_t v;
    std::memcpy(&v, rec.data() + offset, 4);
    return v;
}

namespace {

// Unequal lengths settle it at once, so trailing blanks count here, unlike in a clause's
// comparison.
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

} // namespace

// Whether the upper-cased `needle` occurs anywhere in `text`, letter case ignored: the
// search-as-you-type test over every part, so it avoids the glob's backtracking.
bool ContainsNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    // Without this test the unsigned subtraction for `last` would wrap round and the loop would
    // read past the text.
    if (needle.size() > text.size()) return false;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    // The last start at which the needle still fits: 10 characters of text and a needle of 3 give
    // 7.
    const size_t last = text.size() - needle.size();
    for (size_t i = 0; i <= last; ++i) {
        // Only the text is folded, so a needle that was not upper-cased beforehand would miss its
        // lower-case letters.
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

// The same of a part number of any length, cut to the sort key's size.
KeyWords SortKeyWordsOf(std::string_view number) {
    // Zeroed first, so that a number shorter than the key is padded with nulls.
    char s[24] = {};
    const size_t n = std::min(number.size(), sizeof(PartRow::SortKey));
    std::memcpy(s, number.data(), n);
    return SortKeyWords(s, n);
}

void MakeSortKeyInto(char* out, std::string_view number) {
    StoreSortKey(out, SortKeyWordsOf(number));
}

std::string_view SortKeyOf(const PartRow& r) {
    // strnlen, because a key that fills the whole field has no closing null.
    return std::string_view(r.SortKey, strnlen(r.SortKey, sizeof r.SortKey));
}

// Unlike MakeSortKeyInto, which cuts, this refuses a key that is too long and leaves the row as it
// was.
bool SetSortKey(PartRow& r, std::string_view key) {
    if (key.size() > sizeof r.SortKey) return false;
    // Clears the tail of the former key: "ABC" written over "ABCDEF" would otherwise still read
    // "ABCDEF".
    std::memset(r.SortKey, 0, sizeof r.SortKey);
    std::memcpy(r.SortKey, key.data(), key.size());
    return true;
}

// ---- Filter clauses -----------------------------------------------------------------------

bool PartsRecordset::Clause::PassesText(const RowRef& r) const {
    int c;
    // A null Key means the row's key would have to be made first. Different lengths already decide
    // Eq and Ne; equal lengths decide nothing and go on to the full comparison below.
    if (field == fldSortKey && !r.Key && (op == Op::Eq || op == Op::Ne)) {
        // A loaded row's key is as long as its number: most rows are told without it.
        std::string_view l = text;
        while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
        if (LoadedNumber(r.Index).size() != l.size()) return op == Op::Ne;
    }
    if (IsTextField(field)) {
        TextBuf buf;
        const std::string_view v = RowText(r, field, buf);
        // Contains and Like see the text with its trailing blanks; only the ordered comparisons
        // below cut them.
        if (op == Op::Contains) return ContainsNoCase(v, text);
        if (op == Op::Like) return data::LikeMatch(v, text);
        // Trailing blanks do not count, as for fixed-length texts.
        std::string_view t = v;
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        std::string_view l = text;
        while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
        c = CompareNoCase(t, l);
    } else {
        const int64_t v = RowNumber(r, field);
        // A pattern on a number field is matched against the decimal digits, which is why
        // SetFilter keeps such a clause's literal as text.
        if (op == Op::Like || op == Op::Contains) return data::LikeMatch(std::to_string(v), text);
        c = v < number ? -1 : (v > number ? 1 : 0);
    }
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    // Only Ge is left here: Like and Contains have returned in both branches above.
    default: return c >= 0;
    }
}

// One set of arrays shared by the recordsets: Create takes room from it and Close gives room back,
// so a list opened later can reuse the memory of one that was closed.
SpareArrays& Spare() {
    // Never destroyed: a list closed while the program ends still gives its arrays here.
    static SpareArrays* const spare = new SpareArrays;
    return *spare;
}

namespace {

// A cursor over filter or sort text. Each reader skips blanks, takes one piece and leaves `i` just
// behind it, so calls must follow the grammar's order: for "Qty >= 5", Word, Operator, Literal.
// Words and operators are views into `s`, whose text must outlive them.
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
        // Brackets let a name hold characters that would otherwise end the word; a missing closing
        // bracket raises an error.
        if (i < s.size() && s[i] == '[') {
            const size_t close = s.find(']', i);
            if (close == std::string_view::npos) BadCriteria(s);
            std::string_view w = s.substr(i + 1, close - i - 1);
            i = close + 1;
            return w;
        }
        const size_t b = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
        // Empty, with `i` unmoved, when the next character cannot belong to a word. The callers
        // then fail on the empty name or keyword, so they do not loop on it.
        return s.substr(b, i - b);
    }
    // Takes the longest run of comparison signs, so "<>" is one operator and "=<" is one that
    // SetFilter rejects. Without any sign the operator is a word, such as like.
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
            // A quote followed by another stands for one quote, and a single one ends the literal:
            // 'a''b' gives a'b. Text that ends before the closing quote raises an error.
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
        // Only a sign and digits are taken. In "12.5" the reading stops at the point, and
        // SetFilter then fails because no "and" follows. A sign alone gets through here and fails
        // in std::stoll if the field is numeric.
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
    // KeepLoadedKey changes only its own recordset and never this list, so the loop may walk it
    // directly.
    static void Told(int32_t index, std::string_view before) {
        for (PartsRecordset* rs : Lists()) rs->KeepLoadedKey(index, before);
    }
};

void PartsRecordset::WatchNumbers(bool on) {
    // Keeps each recordset in the list at most once, and makes sure the erase below finds it;
    // erasing end() would be undefined.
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
    // The pointer stays good through the loop: rows_ is written in place and only own_ grows.
    const int32_t* const rows = rows_.data();
    for (size_t i = keysKept_; i < rows_.size(); ++i) {   // those below keep theirs already
        // An entry may be held by several rows, so the loop goes on after a match. Rows with a
        // PartRow of their own have negative slots and never match.
        if (rows[i] != entry) continue;
        PartRow r;
        r.Index = entry;
        // Made from the old record, since a key made on demand later would come from the entry's
        // new number.
        StoreSortKey(r.SortKey, KeyWordsOfTag(before.data()));
        rows_[i] = AddOwnRow(r);
    }
}

// ---- The recordset ------------------------------------------------------------------------

PartsRecordset::PartsRecordset() { ForgetLoadKeys(); }
// Close also takes this recordset off the watchers' list, which would otherwise keep a pointer to
// a destroyed object.
PartsRecordset::~PartsRecordset() { Close(); }

// Starts an empty, open list whatever state it was in, so an earlier Close is not needed.
// expectedRows only reserves room and limits nothing.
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
    os::TakeRoom(rows_, Spare().rows);
    os::TakeRoom(keys_, Spare().keys);
    os::TakeRoom(otherKeys_, Spare().otherKeys);
    os::TakeRoom(view_, Spare().view);
    os::TakeRoom(order_, Spare().order);
    os::TakeRoom(keep_, Spare().keep);
    orderDirty_ = true;
    rows_.reserve(expectedRows);
    keys_.reserve(expectedRows);
    ForgetLoadKeys();
    mayHoldDeleted_ = false;
    // Means that row i holds cache entry i. It holds trivially for an empty list, and the first
    // row that breaks it clears it.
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
    // Assigning a new container releases the memory, which clear() need not do. The arrays handed
    // to KeepRoom below go to the shared spare instead.
    own_ = std::deque<PartRow>();
    loadedKeys_ = os::HugeVector<char>();
    keysKept_ = 0;
    spareViews_.clear();
    rowRuns_ = std::vector<RowRun>();
    rowPatches_ = std::vector<RowRun>();
    runRows_ = 0;
    changedRows_.clear();
    rowHits_ = std::vector<uint64_t>();
    os::KeepRoom(rows_, Spare().rows);
    os::KeepRoom(keys_, Spare().keys);
    os::KeepRoom(otherKeys_, Spare().otherKeys);
    os::KeepRoom(view_, Spare().view);
    os::KeepRoom(order_, Spare().order);
    os::KeepRoom(keep_, Spare().keep);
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

// Looks only through the fields this list has, ignoring letter case. -1 means no such name;
// RequireField turns that into an error.
int PartsRecordset::FieldIndex(std::string_view name) const {
    for (int f = 0; f < FieldCount(); ++f)
        if (EqualsNoCase(FieldTable[f].Name, name)) return f;
    return -1;
}

void PartsRecordset::RequireOpen() const {
    if (!open_) basic::Raise(data::ErrObjectClosed);
}

// The cursor may also stand at -1, before the first row, or at view_.size(), behind the last;
// neither has a record.
void PartsRecordset::RequireCurrent() const {
    RequireOpen();
    if (pos_ < 0 || pos_ >= static_cast<long>(view_.size())) basic::Raise(data::ErrNoCurrentRecord);
}

int PartsRecordset::RequireField(std::string_view name) const {
    const int f = FieldIndex(name);
    if (f < 0) basic::Raise(data::ErrItemNotFound, std::string(name));
    return f;
}

// An empty list is at BOF and EOF at once, as the cursor rests at 0 with no row there.
bool PartsRecordset::IsBOF() const { return pos_ < 0 || view_.empty(); }
bool PartsRecordset::IsEOF() const { return pos_ >= static_cast<long>(view_.size()); }

void PartsRecordset::MoveFirst() {
    RequireOpen();
    pos_ = 0;
    ++revision_;
}

void PartsRecordset::MoveLast() {
    RequireOpen();
    // 0 rather than -1 for an empty view, so that IsEOF holds as well as IsBOF.
    pos_ = view_.empty() ? 0 : static_cast<long>(view_.size()) - 1;
    ++revision_;
}

void PartsRecordset::MoveNext() {
    // Stepping off the last row is allowed and lands on EOF; only a further step raises an error.
    // MovePrevious does the same at the front.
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
    // Stops at the ends instead of raising an error: in a view of 10 rows, 20 on from position 3
    // gives 10, which is EOF, and 20 back gives -1, which is BOF.
    pos_ = std::clamp(pos_ + n, -1L, static_cast<long>(view_.size()));
    ++revision_;
}

long PartsRecordset::AbsolutePosition() const {
    // EOF is tested first, so a freshly opened empty list answers -3, not -2. Real rows count from
    // 1.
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

// The reference holds the recordset and a field number, not a row: it reads or writes whichever
// row is current when it is used, and must not outlive the recordset.
PartsFieldRef PartsRecordset::Fields(std::string_view name) {
    RequireOpen();
    return PartsFieldRef(this, RequireField(name));
}

PartsRecordset::RowRef PartsRecordset::Ref(size_t row) const {
    // A slot of 0 or more is a cache entry; a negative one is the complement of an index into
    // own_, so -1 is own_[0] and -3 is own_[2].
    const int32_t slot = rows_[row];
    // A loaded row is never deleted, since deleting gives it a PartRow first. Its Key stays null
    // until KeepLoadedKeys has made it, and the pointer ends when loadedKeys_ grows.
    if (slot >= 0) return {slot, false, row < keysKept_ ? loadedKeys_.data() + row * sizeof(PartRow::SortKey) : nullptr};
    const PartRow& r = own_[static_cast<size_t>(~slot)];
    return {r.Index, r.Deleted, r.SortKey};
}

PartRow PartsRecordset::Copy(size_t row) const {
    const int32_t slot = rows_[row];
    if (slot < 0) return own_[static_cast<size_t>(~slot)];
    PartRow r;
    r.Index = slot;
    // The kept key has to win over a fresh one: KeepLoadedKey skips these rows when the cache
    // renumbers an entry, so only this copy still holds the key they were loaded with.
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
    // The places of rows with a PartRow of their own are left unwritten; Ref, Copy and KeyAt read
    // those rows' SortKey instead.
    for (size_t i = keysKept_; i < n; ++i)
        if (rows_[i] >= 0) LoadedKeyInto(loadedKeys_.data() + i * len, rows_[i]);
    keysKept_ = n;
}

int32_t PartsRecordset::AddOwnRow(const PartRow& row) {
    // own_ is a deque, so adding a row leaves references to earlier ones valid. The first row gets
    // slot ~0, which is -1.
    own_.push_back(row);
    return ~static_cast<int32_t>(own_.size() - 1);
}

// A loaded row made whole, with the key it had, before it is handed out.
PartRow& PartsRecordset::OwnRow(size_t row) {
    // Only the slot changes and the row keeps its number, so view_ and order_ still point to it.
    if (rows_[row] >= 0) rows_[row] = AddOwnRow(Copy(row));
    return own_[static_cast<size_t>(~rows_[row])];
}

// `row` is a position in the filtered and sorted view, not a row number, and the cursor does not
// move.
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

// Returns a copy, so reading avoids what CurrentRow does for a writer: marking the order stale and
// dropping the kept views.
PartRow PartsRecordset::CurrentRowRead() const {
    RequireCurrent();
    return Copy(static_cast<size_t>(view_[static_cast<size_t>(pos_)]));
}

// For writing. It does not raise revision_; Delete and the field assignments do that once their
// change is made.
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
    // Tested before the row is added, when rows_.size() is the number it will get: with two rows
    // present, the new one must hold entry 2.
    inCacheOrder_ = inCacheOrder_ && row.Index == static_cast<int32_t>(rows_.size());
    rows_.push_back(AddOwnRow(row));
    // The new row goes to the end of the view and becomes current, whatever the filter and sort
    // say; RebuildView puts it in its place or leaves it out.
    view_.push_back(static_cast<int32_t>(rows_.size() - 1));
    pos_ = static_cast<long>(view_.size()) - 1;
    ++revision_;
}

// Leaves the view, the cursor and revision_ alone, so the row shows only once the view is rebuilt.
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
    // The row stays in rows_, only marked, so the other rows keep their numbers; Passes keeps it
    // out of later views.
    r.Deleted = true;
    // The cursor is not moved and so stands on the following row, or at EOF if the last one was
    // deleted.
    view_.erase(view_.begin() + pos_);
    ++revision_;
}

bool PartsRecordset::Passes(const RowRef& r) const {
    if (r.Deleted) return false;
    for (const Clause& c : filter_)
        if (!c.Passes(r, upper_)) return false;
    return true;
}

void PartsRecordset::SetFilter(std::string_view criteria) {
    RequireOpen();
    // Clauses are collected here and moved to filter_ only when the whole text has been read, so
    // criteria that fail leave the old filter and view standing.
    std::vector<Clause> compiled;
    CriteriaReader in{criteria};
    // Text made only of blanks, tabs and zeros, such as "0", removes the filter.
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
            // Upper-cased once here, because ContainsNoCase folds only the row's text.
            c.text = UpperText(lit);
            // "*text*" with no wildcard inside is the plain substring test.
            if (c.op == Clause::Op::Like && c.text.size() >= 2 && c.text.front() == '*' &&
                c.text.back() == '*' &&
                c.text.find_first_of("*%", 1) == c.text.size() - 1) {
                // "*AB*" has its next wildcard at 3, the last place, and becomes Contains "AB".
                // "*A*B*" has one at 2 and stays Like. "**" becomes an empty needle, which passes
                // every text.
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

// The memory of dropped views is kept for the next views kept (up to twice the list's rows
// in all, the smallest let go first): a keystroke then maps no new pages, which costs more
// than the copy itself.
void PartsRecordset::GiveViewMemory(std::vector<int32_t>&& view) {
    // clear() leaves the capacity, which is all that is kept.
    view.clear();
    spareViews_.push_back(std::move(view));
    size_t held = 0;
    for (const std::vector<int32_t>& v : spareViews_) held += v.capacity();
    // With 10,000 rows the limit is 24,096 entries: spares of 10,000, 10,000 and 8,000 make
    // 28,000, so the 8,000 goes and 20,000 stay.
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
    // With spares of 50, 400 and 150, asking for 100 rows takes the 150, and asking for 500 takes
    // the 400, which the caller's growth then enlarges.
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

// Changes the keys and marks the order stale but leaves the view as it was; SetSort rebuilds it
// straight away.
void PartsRecordset::SetSortKeys(std::string_view keys) {
    RequireOpen();
    std::vector<std::pair<int, bool>> parsed;
    size_t start = 0;
    // `<=` lets the last piece, even an empty one, go through the loop; start then becomes size +
    // 1 and ends it. Empty pieces are skipped, so an empty text means no sort.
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
    // Set only after every piece was read, so a bad field name or direction leaves the former sort
    // in force.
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
        // mayHoldDeleted_ can be true without any deleted row; that only costs the slower pass
        // below.
        if (filter_.empty() && !mayHoldDeleted_) {   // every row, as sorted
            view_.assign(order_.begin(), order_.end());
            pos_ = 0;
            ++revision_;
            return;
        }
        // Indexed by row number, not by place in the order, so that rows can be tested in one
        // sequence and collected in another.
        keep_.resize(rows_.size());
        const uint8_t* keep = keep_.data();
        const Clause* const searched = SearchedText();
        if (searched) {
            // One text searched, the search as you type: the test without the general path.
            MarkSearchHits(*searched);
            const uint64_t* const hit = RowHits();
            // Sized for every row first, because TakeRowsHit writes straight into the array; the
            // count it returns then cuts the view.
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
            // Every row is written, but `kept` moves on only for those that pass, so the next one
            // overwrites a failed row. Order 2, 0, 1 with row 0 failing gives 2, 1.
            view_[kept] = i;
            kept += keep[static_cast<size_t>(i)];
        }
        view_.resize(kept);
    }
    // The cursor goes to the first row; the row that was current before is not looked for.
    pos_ = 0;
    ++revision_;
}

// Compares from `firstKey` on, for callers that have already found the earlier keys equal.
bool PartsRecordset::RowLess(size_t firstKey, int32_t a, int32_t b) const {
    const RowRef ra = Ref(static_cast<size_t>(a));
    const RowRef rb = Ref(static_cast<size_t>(b));
    for (size_t j = firstKey; j < sortKeys_.size(); ++j) {
        const int f = sortKeys_[j].first;
        int c;
        if (IsTextField(f)) {
            // Two buffers, because both texts must exist at the same time.
            TextBuf ba, bb;
            c = CompareNoCase(RowText(ra, f, ba), RowText(rb, f, bb));
        } else {
            const int64_t x = RowNumber(ra, f), y = RowNumber(rb, f);
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        if (c != 0) return sortKeys_[j].second ? c > 0 : c < 0;
    }
    // Rows equal in every key are not less than each other in either direction, as a standard sort
    // requires of its comparison.
    return false;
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
    // Checked before narrowing, so a value outside 32 bits raises an overflow error instead of
    // being cut.
    if (v < INT32_MIN || v > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

PartsFieldRef& PartsFieldRef::operator=(std::string_view text) {
    // Text for the index is parsed and passed to the number assignment, which checks its range.
    // Beyond that only the sort key can be written.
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
    // The text assignment passes only fldIndex back here, so the two cannot call each other
    // endlessly. A number given to the sort key is stored as its decimal digits.
    if (field_ != fldIndex) return *this = std::string_view(std::to_string(value));
    // Checked before CurrentRow is called, so a bad value neither changes the row nor marks the
    // order stale.
    if (value < 0 || value >= Inventory::InvTagCache.Slots()) basic::Raise(basic::ErrSubscript);
    // Only the entry changes: the row keeps its former SortKey, which may then differ from the new
    // entry's number.
    rs_->CurrentRow().Index = static_cast<int32_t>(value);
    ++rs_->revision_;
    return *this;
}

} // namespace inventory
