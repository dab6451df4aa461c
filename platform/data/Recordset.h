// platform/data/Recordset.h -- the in-memory table behind every list, report and query.
//
// A Recordset holds typed, size-checked fields and rows, a cursor over the rows that the
// current Filter lets through in the current Sort order, and the pending changes of
// AddNew/Update/Delete. It stands for ADO's client-side recordset: either disconnected
// (fields appended, then Open with no source) or filled from a database query through
// data::Connection, in which case Update/UpdateBatch write the changes back.
//
//     data::Recordset rs;
//     rs.AppendField("WO", data::FieldType::Text, 6);
//     rs.AppendField("Total", data::FieldType::Integer);
//     rs.Open();
//     rs.AddNew(); rs["WO"] = "000042"; rs["Total"] = 1234; rs.Update();
//     rs.SetFilter(data::Criteria("WO", "like", typed + "*"));
//     for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) use(rs["Total"].Long());
//
// Errors are basic::RuntimeError with ADO's numbers (below), so that a caller's error
// trap sees what the Parts expect.
#pragma once

#include "platform/data/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace data {

// ADO's error numbers for what a recordset refuses.
enum : int {
    ErrArgumentsWrong = 3001,     // an unparsable Filter, Sort or Find criteria
    ErrNoCurrentRecord = 3021,    // BOF or EOF, or the current record deleted
    ErrItemNotFound = 3265,       // no field of that name or index
    ErrObjectClosed = 3704,       // operation on a closed recordset
    ErrObjectOpen = 3705,         // AppendField on an open recordset
    ErrNotAllowed = 3219,         // operation not allowed in this context
    ErrMultipleStep = -2147217887, // a value too long for its field, or not convertible
    ErrDatabase = -2147467259,    // the database refused a statement (SQLite's text)
    ErrRowNotFound = -2147217864, // the row to update or delete is no longer in the table
};

// Field types. Sizes count characters (bytes); only texts are size-checked.
enum class FieldType {
    Text,       // variable-length text of at most DefinedSize characters (Jet Text(n))
    FixedText,  // fixed-length text of DefinedSize; stored as given, checked for size
    Memo,       // long text, no size limit
    SmallInt,   // 16-bit integer
    Integer,    // 32-bit integer (Jet Integer/Long)
    BigInt,     // 64-bit integer
    Boolean,    // Jet YesNo
    Date,       // date serial
    Double,
    Currency,   // held as a double of whole units
    Variant,    // computed query columns: whatever the value is
};

struct FieldDef {
    std::string Name;
    FieldType Type = FieldType::Text;
    int DefinedSize = 0;          // characters for texts; 0 otherwise
    std::string DeclaredType;     // the database column's declared type ("TEXT(21)"), or ""
};

// Where a row stands with respect to its source (for write-back).
enum class RowStatus { Unchanged, New, Modified, Deleted };

// The cursor's editing state (ADO's EditMode).
enum class EditMode { None, InProgress, Add };

// When Update writes to the database: Optimistic writes each Update and Delete at once;
// BatchOptimistic keeps them until UpdateBatch. Disconnected recordsets only keep them.
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };

// A position that stays valid while rows are filtered and sorted (ADO's Bookmark).
using Bookmark = int64_t;

class Recordset;
namespace detail { struct Storage; struct Source; struct Criterion; }

// One field of the current row: rs["Name"] or rs.Fields(2). Reading needs a current
// row (error 3021 at BOF/EOF); assigning starts an edit of the current row (or fills
// the row of AddNew) and checks type and size (error -2147217887 when it does not fit).
class Field {
public:
    const std::string& Name() const;
    FieldType Type() const;
    int DefinedSize() const;
    int Index() const { return index_; }

    const Value& GetValue() const;      // ADO's .Value
    // The value the row had when it was read or last written back (ADO's OriginalValue).
    const Value& OriginalValue() const;
    Field& operator=(const Value& v);
    Field& operator=(Value&& v);   // a text is moved in, not copied
    Field& operator=(const Field& other) { return *this = other.GetValue(); }
    operator const Value&() const { return GetValue(); }

    // Conversions of GetValue(), as in Value.
    bool IsNull() const { return GetValue().IsNull(); }
    std::string Text() const { return GetValue().Text(); }
    int32_t Long() const { return GetValue().Long(); }
    int16_t Integer() const { return GetValue().Integer(); }
    int64_t Int64() const { return GetValue().Int64(); }
    double Double() const { return GetValue().Double(); }
    bool Bool() const { return GetValue().Bool(); }
    double DateSerial() const { return GetValue().DateSerial(); }

private:
    friend class Recordset;
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
    Recordset* rs_;
    int index_;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // ---- Definition and state -------------------------------------------------------
    // Adds a field to a closed recordset (error 3705 when open). Names are unique
    // without regard to case; sizes matter for texts only (0 means no limit).
    void AppendField(std::string name, FieldType type, int definedSize = 0);
    // Opens a disconnected recordset with no rows (ADO's Open with no source).
    void Open();
    // Drops rows, fields and pending changes; the recordset can be defined again.
    void Close();
    bool IsOpen() const;

    int FieldCount() const;
    const FieldDef& FieldInfo(int index) const;      // error 3265 when out of range
    // The index of a field, matched without regard to case; -1 when there is none.
    int FieldIndex(std::string_view name) const;

    // ---- Fields of the current row ---------------------------------------------------
    Field Fields(std::string_view name);             // error 3265 when unknown
    Field Fields(int index);
    Field operator[](std::string_view name) { return Fields(name); }
    Field operator[](const char* name) { return Fields(std::string_view(name)); }
    Field operator[](int index) { return Fields(index); }

    // ---- Cursor over the rows the filter lets through, in sort order ---------------
    // ADO's BOF and EOF (EOF itself is a macro of <cstdio>). Both are true when no
    // row passes the filter.
    bool IsBOF() const;
    bool IsEOF() const;
    // Moving first ends a pending edit as Update does.
    void MoveFirst();
    void MoveLast();
    void MoveNext();                 // error 3021 when already at EOF
    void MovePrevious();             // error 3021 when already at BOF
    // Moves n rows from the current one (from a bookmark when given); past either end
    // stops at BOF or EOF.
    void Move(long n);
    long RecordCount() const;        // rows the filter lets through
    // 1-based position of the current row; as in ADO -2 at BOF, -3 at EOF (and an
    // empty view). Setting moves there.
    long AbsolutePosition() const;
    void SetAbsolutePosition(long position);   // error 3001 outside 1..RecordCount
    Bookmark GetBookmark() const;              // error 3021 without a current row
    // Makes that row current; error 3001 when it is deleted or no longer passes the
    // filter.
    void SetBookmark(Bookmark b);

    // ---- Changing rows ----------------------------------------------------------------
    // Appends a new row at the end of the current view, whatever the filter, and makes
    // it current; its fields start Null.
    void AddNew();
    // Ends the edit: the row keeps its new values (and a connected Optimistic recordset
    // writes it to its table now). Without an edit it does nothing.
    void Update();
    // AddNew, each field given its value (one per field, in field order; Null leaves it
    // unassigned), then Update: the same row, checked and converted as assignments are, for
    // a table filled a whole row at a time. A value that does not fit raises before
    // anything is added.
    void AddRow(std::vector<Value> values);
    // Makes room for `rows` more rows, so that a table filled with a known count of rows
    // is not moved as it grows. Changes nothing that can be seen.
    void ReserveRows(long rows);
    // Undoes the edit in progress (an AddNew row disappears).
    void CancelUpdate();
    EditMode GetEditMode() const;
    // Deletes the current row (written at once when connected Optimistic). The cursor
    // stays on the deleted place: fields raise 3021 until the next move, and MoveNext
    // goes to the row that followed it.
    void Delete();
    // Writes every pending change to the database in one transaction, or, when
    // disconnected, just accepts them. A failure leaves all of them pending.
    void UpdateBatch();
    // Pending changes of rows not yet written (for write-back and tests).
    long PendingCount() const;

    // ---- Filter, sort, find -----------------------------------------------------------
    // ADO criteria: Field op Value with op = < > <= >= <> like; values 'text' (a
    // doubled '' is one quote), numbers, #mm/dd/yyyy# dates; like with * or % matching
    // any run of characters, without regard to case; "and", "or" (and binds tighter),
    // parentheses. "" or "0" clears the filter. The first row passing becomes current.
    // A criteria that cannot be parsed raises 3001 and leaves the filter as it was.
    void SetFilter(std::string_view criteria);
    // The filter in force as it was set, "" when there is none.
    const std::string& Filter() const;

    // "Name [ASC|DESC], Other [ASC|DESC]": a stable sort, texts without regard to case
    // (TextCompare::Binary: by character code), Null first. "" restores the order the rows
    // were added in. Unknown field: 3265. The first row becomes current.
    void SetSort(std::string_view sortKeys, TextCompare texts = TextCompare::NoCase);
    const std::string& Sort() const;
    TextCompare SortTexts() const { return sortTexts_; }

    // ADO's Find: starting at the current row (skipping `skipRows` first), looks for the
    // first row meeting `criteria` (same grammar as Filter) forward or backward; stops
    // on it, or at EOF (forward) or BOF (backward) when none meets it.
    void Find(std::string_view criteria, long skipRows = 0, bool forward = true);

    // A second cursor over the same rows: own filter, sort and position; changes to
    // rows made through either are seen by both.
    Recordset Clone();

    // ---- For grids and reports --------------------------------------------------------
    // The value at a 0-based row of the current view without moving the cursor.
    const Value& ValueAt(long row, int field) const;
    // The values of a 0-based row of the current view, in field order, checked once for a
    // caller that reads several of them: FieldCount() of them.
    const Value* RowValues(long row) const;
    // The current row's values in field order, as Fields(i).GetValue() gives each of them
    // (error 3021 without a current row).
    const Value* CurrentRowValues() const;
    // Bumped by every change of rows, filter, sort or cursor; a bound grid compares it
    // to know when to repaint.
    uint64_t Revision() const { return revision_; }

    // Used by data::Connection to fill and connect a recordset.
    void AppendLoadedRow(std::vector<Value> values, int64_t rowid);
    void AttachSource(std::shared_ptr<detail::Source> source, LockType lock);

private:
    friend class Field;
    struct RowRef;
    const Value& CurrentValue(int field) const;
    const Value& CurrentOriginal(int field) const;
    void AssignCurrent(int field, const Value& v);
    void AssignCurrent(int field, Value&& v);
    void StoreCurrent(int field, Value stored);
    void RequireOpen() const;
    void RequireCurrent() const;
    void EndEdit();
    void StartAddedRow(std::vector<Value> values);
    void RebuildView();
    void Touch() { ++revision_; }
    void WriteRow(size_t row);

    std::shared_ptr<detail::Storage> storage_;
    std::vector<int32_t> view_;           // storage row indexes, in view order
    long pos_ = 0;                        // index into view_; -1 BOF, view_.size() EOF
    bool onDeleted_ = false;              // the current row was just deleted
    EditMode edit_ = EditMode::None;
    std::vector<Value> editBackup_;       // the row before the edit, for CancelUpdate
    std::string filterText_, sortText_;
    std::shared_ptr<detail::Criterion> filter_;
    std::vector<std::pair<int, bool>> sortKeys_;   // field, descending
    TextCompare sortTexts_ = TextCompare::NoCase;
    uint64_t revision_ = 0;
};

// Builds one criteria clause with the value quoted, so that no caller pastes typed text
// into a filter: Criteria("Name", "like", "O'BR*") gives "[Name] like 'O''BR*'".
// `op` is one of = <> < > <= >= like (error 5 otherwise); the field name is bracketed.
std::string Criteria(std::string_view field, std::string_view op, std::string_view value);
inline std::string Criteria(std::string_view field, std::string_view op, const char* value) {
    return Criteria(field, op, std::string_view(value));
}
inline std::string Criteria(std::string_view field, std::string_view op, const std::string& value) {
    return Criteria(field, op, std::string_view(value));
}
// The same with a number or a date: Criteria("Tag", "=", 17) gives "[Tag] = 17";
// a date value gives #mm/dd/yyyy# (with the time when it has one).
std::string Criteria(std::string_view field, std::string_view op, const Value& value);
// A quoted criteria literal: 'O''Brien'. Wildcards in it keep their meaning under like.
std::string QuoteCriteria(std::string_view text);
// Typed text made to match itself inside a like pattern: each *, % and [ is bracketed
// ("5*" gives "5[*]"). Quote the pattern afterwards: Criteria("Name", "like", "%" +
// LikeLiteral(typed) + "%") holds for every Name containing the typed text.
std::string LikeLiteral(std::string_view text);
// Whether `text` matches a like pattern (upper case), letters compared without case: * and %
// stand for any run of characters, and a character in brackets ("[*]", "[%]", "[[]") for
// itself, so that a wildcard typed can be matched literally (LikeLiteral). Every filter's
// like, the general recordset's and the part list's alike.
bool LikeMatch(std::string_view text, std::string_view upperPattern);
// The filter of a list's typed search boxes: every column whose text (blanks trimmed) is
// not empty must contain it, as itself ("[A] like '%a%' and [B] like '%b%'"); "" when
// nothing is typed.
std::string ContainsAll(const std::vector<std::pair<std::string, std::string>>& columnTexts);

// Closes a result set when the scope ends, however it ends: a command's result set is not
// left open with rows of a write that failed half-way.
//
//     data::Recordset& rs = de().Run("SpecialDaysByDate", {day});
//     data::RecordsetCloser closer(rs);
class RecordsetCloser {
public:
    explicit RecordsetCloser(Recordset& rs) : rs_(rs) {}
    ~RecordsetCloser() { rs_.Close(); }
    RecordsetCloser(const RecordsetCloser&) = delete;
    RecordsetCloser& operator=(const RecordsetCloser&) = delete;

private:
    Recordset& rs_;
};

} // namespace data
