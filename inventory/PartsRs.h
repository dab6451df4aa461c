// inventory/PartsRs.h -- the program's in-memory part list behind the part list window.
//
// One row per part with a number, read, filtered and sorted by the part windows, the
// purchase-order windows and the reports. Half a million parts must load in a fraction of a
// second and stay well inside the program's memory, so a row holds only its part's cache
// index and sort key: every other field is read from the part's entry in InvTagCache (which
// the stores keep current) and formatted as the list shows it. A row of the background load
// holds only the index, its sort key made from the entry's number when asked, until the row
// is handed out for writing, a write gives the entry another number (the key it had is kept
// then), or a filter or sort first reads every row's key (all are kept then). The cursor, the filter
// expressions and the sorts behave as the general recordset's do:
//
//     frmInvList.PartsRs.SetFilter(data::Criteria("Part", "=", number));
//     if (!PartsRs.IsEOF()) index = PartsRs["Index"].Long();
//
// Filters: clauses `field op literal` (op = <> < > <= >= like; a literal quoted with doubled
// quotes, or a number) joined by " and "; field names may be bracketed, letter case is
// ignored in names and in text comparisons, and like takes * and % as wildcards. Sorts: field
// names each with an optional ASC or DESC, separated by commas; the sort is stable.
// Errors are basic::RuntimeError with the general recordset's numbers (data::Err...).
//
// Only SortKey and Index are written through the list; a change to a part's other fields is
// written to the part (WriteInventory updates the cache) and its row refreshed with
// frmInvList.zLoadRecordset, which also makes the sort key anew.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/HugePages.h"

namespace inventory {

// A text field of a raw 128-byte tag, cut at its first NUL and trimmed of blanks, and a
// 32-bit field; views into the cached bytes, so half a million rows cost no copies.
std::string_view TagText(std::string_view rec, size_t offset, size_t len);
int32_t TagLong(std::string_view rec, size_t offset);

// The fields in their order (also the grid's column order). IsStocked exists only when the
// list was created with it.
enum PartsField : int {
    fldSortKey,
    fldPart,
    fldDescription,
    fldQty,
    fldRetail1,
    fldRetail,
    fldResale,
    fldWholesale,
    fldCost,
    fldTag,
    fldIndex,
    fldOffset,
    fldIsStocked,
    PartsFieldCount
};

// One row: the part's cache index and its sort key (NUL-filled after the value).
struct PartRow {
    int32_t Index = 0;
    char SortKey[21] = {};
    bool Deleted = false;
};

class PartsRecordset;

// A field of the current row: read as text or number, or assigned.
class PartsFieldRef {
public:
    std::string Text() const;
    int64_t Int64() const;
    int32_t Long() const;
    // SortKey (a text too long raises) and Index only; other fields raise 3219.
    PartsFieldRef& operator=(std::string_view text);
    PartsFieldRef& operator=(const char* text) { return *this = std::string_view(text); }
    PartsFieldRef& operator=(const std::string& text) { return *this = std::string_view(text); }
    PartsFieldRef& operator=(int64_t value);
    PartsFieldRef& operator=(int value) { return *this = static_cast<int64_t>(value); }

private:
    friend class PartsRecordset;
    PartsFieldRef(PartsRecordset* rs, int field) : rs_(rs), field_(field) {}
    PartsRecordset* rs_;
    int field_;
};

class PartsRecordset {
public:
    PartsRecordset();
    ~PartsRecordset();
    PartsRecordset(const PartsRecordset&) = delete;
    PartsRecordset& operator=(const PartsRecordset&) = delete;

    // Empty and open; `withIsStocked` adds the thirteenth field. `expectedRows` reserves.
    void Create(bool withIsStocked, size_t expectedRows = 0);
    void Close();
    bool IsOpen() const { return open_; }

    int FieldCount() const { return withIsStocked_ ? PartsFieldCount : PartsFieldCount - 1; }
    static const char* FieldName(int field);
    // -1 when the list has no such field (letter case ignored).
    int FieldIndex(std::string_view name) const;

    // The cursor over the rows the filter lets through, in the sort's order.
    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();       // error 3021 when already at EOF
    void MovePrevious();   // error 3021 when already at BOF
    void Move(long n);     // stops at BOF or EOF
    long RecordCount() const { return static_cast<long>(view_.size()); }
    long AbsolutePosition() const;         // 1-based; -2 at BOF, -3 at EOF (as ADO)
    void SetAbsolutePosition(long position);   // error 3001 outside 1..RecordCount

    // The current row's fields (error 3021 without one; 3265 for an unknown name).
    PartsFieldRef Fields(std::string_view name);
    PartsFieldRef operator[](std::string_view name) { return Fields(name); }
    PartsFieldRef operator[](const char* name) { return Fields(std::string_view(name)); }
    // A field of row `row` (from 0) of the view, as text.
    std::string TextAt(long row, int field) const;
    PartRow RowAt(long row) const;
    // A field of a row as text (the cache entry's text, or the formatted figure).
    std::string Text(const PartRow& row, int field) const;

    // Adds a row at the end of the list and of the view, whatever the filter, and makes it
    // current.
    void AddNew(const PartRow& row);
    // Adds a row without touching the cursor or the view: the background load's batch,
    // shown by the next filter or sort (or CommitBatch).
    void AppendLoaded(const PartRow& row);
    PartRow& AppendLoaded();   // a blank row to fill
    // The background load's row of cache entry `index` with stock number `number`: its sort
    // key, and the SortKey sort's own number made at once, while the bytes are at hand.
    void AppendLoadedPart(int32_t index, std::string_view number);
    // The background load's rows of cache entries `from` to `to` - 1, as AppendLoadedPart
    // with each entry's part number; returns how many of the entries are parts (a number, a
    // description or a master offset), those without a number getting no row.
    int32_t AppendLoadedTags(int32_t from, int32_t to);
    // Before a background load from the cache's first entry: AppendLoadedTags forms the
    // searched texts of the entries it takes as well (what FormSearchTexts then finds made).
    void FormSearchTextsWithLoad();
    // The searched texts (part numbers and descriptions, upper-cased) of the cache entries
    // written since they were last formed. The part list forms them in the ticks after its
    // load, so that the first search finds them made; a search does it by itself.
    void FormSearchTexts();
    // The same spread over calls, each returning by `deadline`; true once they are formed.
    bool FormSearchTexts(std::chrono::steady_clock::time_point deadline);
    // Each row's cache entry, which a search reads when the rows are not the entries in
    // order, brought up to date with the rows by `deadline`; true once it is. The ticks
    // after the load make it, so that the first such search finds it made.
    bool MakeRowEntries(std::chrono::steady_clock::time_point deadline);
    // The view anew from the filter and sort (the rows appended so far included); the first
    // row becomes current.
    void CommitBatch() { RebuildView(); }
    // Deletes the current row; the next row becomes current.
    void Delete();
    // The current row as stored, for a writer that changes several fields.
    PartRow& CurrentRow();
    PartRow CurrentRowRead() const;

    // Filter and sort; setting either makes the first row current. "" or "0" is no filter.
    void SetFilter(std::string_view criteria);
    const std::string& Filter() const { return filterText_; }
    void SetSort(std::string_view keys);
    const std::string& Sort() const { return sortText_; }
    // SetSort spread over calls: each returns by `deadline`, true once the sort is set.
    bool SortInSteps(std::string_view keys, std::chrono::steady_clock::time_point deadline);

    // Counts every change, so a bound grid knows when to redraw.
    uint64_t Revision() const { return revision_; }
    // Rows held, deleted ones included.
    size_t StoredRows() const { return rows_.size(); }

    struct Clause;   // one compiled filter condition
    struct RowRef;   // a stored row as the filters and sorts read it
    struct UpperColumns;   // the searched texts, upper-cased once
    struct KeyWords;       // a sort key in three words, as the load makes it
    // What the sort ranks rows by: the first capitals of the first key, as a number (nine
    // of a SortKey packed when they are all under 128, eight otherwise), and for SortKey
    // the four after them, which settle most equal numbers without reading the row.
    struct KeyRow {
        uint64_t key;
        int32_t row;
        uint32_t next;
    };

private:
    friend class PartsFieldRef;
    void RequireOpen() const;
    void RequireCurrent() const;
    int RequireField(std::string_view name) const;
    void RebuildView();
    void SortOrder();
    void SetSortKeys(std::string_view keys);
    struct SortJob;
    bool SortStep(std::chrono::steady_clock::time_point deadline);
    bool FirstKeyIsText() const;
    bool MakeSortNumbers(SortJob& job, std::chrono::steady_clock::time_point deadline);
    void PlanSortParts(SortJob& job);
    void ScatterByTopDigits(SortJob& job);
    bool SortParts(SortJob& job, std::chrono::steady_clock::time_point deadline);
    void SortByComparison(SortJob& job);
    void AppendLoadedRow(int32_t index, const KeyWords& key);
    void ForgetLoadKeys();
    bool RowLess(size_t firstKey, int32_t a, int32_t b) const;
    RowRef Ref(size_t row) const;
    PartRow Copy(size_t row) const;
    const char* KeyAt(size_t row, char* room) const;
    PartRow& OwnRow(size_t row);
    int32_t AddOwnRow(const PartRow& row);
    void KeepLoadedKey(int32_t entry, std::string_view before);
    void KeepLoadedKeys();
    void WatchNumbers(bool on);
    friend struct NumberWatchers;
    bool Passes(const RowRef& r) const;
    bool SortsBySortKeyAlone() const;
    void SyncUpperColumns();
    bool ViewFromKept();
    const Clause* SearchedText() const;
    void MarkSearchHits(const Clause& c);
    bool HitIsRowTest() const;
    bool Hit(size_t entry) const;
    const uint64_t* RowHits();
    void KeepView();
    void GiveViewMemory(std::vector<int32_t>&& view);
    std::vector<int32_t> TakeViewMemory(size_t rows);
    void ForgetKeptViews();

    bool open_ = false;
    bool withIsStocked_ = false;
    // Each row: >= 0, a row of the background load showing that cache entry, not deleted,
    // its key made from the entry's number; < 0, ~k: own_[k] holds it whole.
    os::HugeVector<int32_t> rows_;
    std::deque<PartRow> own_;   // a deque: a row handed out stays where it is
    bool watching_ = false;     // told of the cache's number changes
    // The loaded rows' keys, 21 bytes a row, of the rows below keysKept_: made once a filter
    // or a sort reads every row's key (the load itself does without them).
    os::HugeVector<char> loadedKeys_;
    size_t keysKept_ = 0;
    os::HugeVector<int32_t> view_;   // row indexes in view order
    os::HugeVector<int32_t> order_;  // every row index in the sort's order
    os::HugeVector<uint8_t> keep_;   // which rows the filter lets through (kept for the next)
    std::vector<uint64_t> hits_;  // which cache entries a searched text was found in, a bit each
    // Of what: the text, its field and the searched texts' formings count then (~0: none).
    std::string hitsText_;
    int hitsField_ = -1;
    uint64_t hitsFormings_ = ~uint64_t{0};
    size_t hitsCount_ = 0;
    std::vector<uint8_t> found_;  // where the searched text begins in the texts, a bit for each byte
    std::vector<int32_t> candidates_;   // the entries a narrowing search tests
    // Each row's cache entry, for the first runRows_ rows, as runs: the rows from a run's
    // `row` to the next run's hold the entries from its `entry` on, one each (-1: rows
    // deleted). A shop's rows are its entries in order but for a few, so there are few runs.
    struct RowRun {
        int32_t row;
        int32_t entry;
    };
    std::vector<RowRun> rowRuns_;
    size_t runRows_ = 0;
    // Rows written since the runs were made, with their entries then (-1: deleted); a later
    // one of the same row holds over an earlier.
    std::vector<RowRun> rowPatches_;
    std::vector<int32_t> changedRows_;     // rows handed out for writing since their entries were read
    std::vector<uint64_t> rowHits_;        // each row's search test, a bit each
    void AddRowRun(int32_t row, int32_t entry);
    bool orderDirty_ = true;
    bool mayHoldDeleted_ = false;   // a row may be marked deleted (the load's are not)
    bool inCacheOrder_ = true;      // row i holds cache entry i, for every row
    std::unique_ptr<SortJob> job_;   // a sort under way
    long pos_ = 0;                // index into view_: -1 BOF, view_.size() EOF
    std::string filterText_, sortText_;
    std::vector<Clause> filter_;
    std::vector<std::pair<int, bool>> sortKeys_;   // field, descending
    uint64_t revision_ = 0;
    // The views of the last searches while nothing changed, newest last: typing on narrows
    // the newest view its filter implies, and a backspace takes back the view it had.
    struct KeptView;
    std::vector<KeptView> kept_;
    std::vector<std::vector<int32_t>> spareViews_;   // the memory of views dropped, for the next ones kept
    // The sort's keys and its second buffer, kept for the next sort and the next load;
    // keys_ holds the load's keys in row order for its first keysInRowOrder_ rows;
    // keyBits_ is every bit set in any of them (a byte over 127 makes the sort take the
    // first eight bytes whole).
    os::HugeVector<KeyRow> keys_, otherKeys_;
    size_t keysInRowOrder_ = 0;
    uint64_t keyBits_ = 0;
    uint64_t keyOr_ = 0, keyAnd_ = ~uint64_t{0};   // of the numbers themselves: which bits differ
    std::vector<uint32_t> topCount_;   // how many of those keys have each top digit
    UpperColumns* upper_ = nullptr;   // the program's one set, once a search needs it
};

// Makes a row's sort key; false when it does not fit.
bool SetSortKey(PartRow& r, std::string_view key);
std::string_view SortKeyOf(const PartRow& r);
// X-AAA-BBB-rest becomes X-BBB-AAA-rest and AAA-BBB-rest becomes BBB-AAA-rest, quotes made
// "|" and "~", into 21 bytes NUL-filled after the key.
void MakeSortKeyInto(char* out, std::string_view number);

} // namespace inventory
