// platform/data/Recordset.cpp -- rows, cursor, edits, filter and sort of a recordset.
#include "platform/data/Recordset.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/data/DateText.h"
#include "platform/data/Internal.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace data {

namespace detail {

static std::string ErrorDescription(int number) {
    switch (number) {
    case ErrArgumentsWrong:
        return "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case ErrNoCurrentRecord:
        return "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.";
    case ErrItemNotFound:
        return "Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case ErrObjectClosed: return "Operation is not allowed when the object is closed.";
    case ErrObjectOpen: return "Operation is not allowed when the object is open.";
    case ErrNotAllowed: return "Operation is not allowed in this context.";
    case ErrMultipleStep: return "Multiple-step operation generated errors. Check each status value.";
    case ErrDatabase: return "Unspecified error";
    case ErrRowNotFound:
        return "Row cannot be located for updating. Some values may have been changed since it was last read.";
    // Numbers without a text of their own here fall through to the general run-time error texts.
    default: return basic::ErrorText(number);
    }
}

void RaiseData(int number) { basic::Raise(number, ErrorDescription(number)); }

// Only ErrDatabase uses the detail. Fields(name) passes the missing name with ErrItemNotFound, and
// the message is still the generic one.
void RaiseData(int number, const std::string& detail) {
    // The database's own message says more than ADO's generic text.
    if (number == ErrDatabase) basic::Raise(number, detail);
    basic::Raise(number, ErrorDescription(number));
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

// Compares lengths first, which holds because folding works byte by byte and never changes a
// length. Field names and criteria operators are both matched through it.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Names are mostly asked for as they were made: the same bytes need no folding.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// Returns one field of every storage row as a single run of text, built on demand and kept until
// the data changes. Row i owns the bytes from at[i] to at[i + 1]: the cells "ab", Null, "c" give
// text "abc", at {0, 2, 2, 3} and isNull {0, 1, 0}. Positions are storage rows, deleted ones
// included, not places in a view.
const TextColumn& Storage::Column(size_t field) {
    if (columns.size() < fields.size()) columns.resize(fields.size());
    TextColumn& col = columns[field];
    // Whatever replaces or adds cell values has to bump `changes`, or this test hands back stale
    // text. A mere status change need not, since the cells stay as they are.
    if (col.made && col.changes == changes) return col;
    col.made = true;
    col.changes = changes;
    col.usable = true;
    col.text.clear();
    col.at.assign(1, 0);
    col.isNull.clear();
    col.at.reserve(rows.size() + 1);
    col.isNull.reserve(rows.size());
    for (const RowData& r : rows) {
        const Value* v = field < r.values.size() ? &r.values[field] : nullptr;
        const std::string* text = v ? v->TextIf() : nullptr;
        // One cell that is neither text nor Null, or a row too short to have the cell, rules out
        // the whole column.
        if (!v || (!text && !v->IsNull())) {
            col.usable = false;
            break;
        }
        if (text) col.text += *text;
        col.at.push_back(col.text.size());
        col.isNull.push_back(text ? 0 : 1);
    }
    // The arrays are emptied but `made` and `changes` stay set, so a failed build is remembered
    // and not repeated at each filter until the data changes.
    if (!col.usable) {
        col.text.clear();
        col.at.clear();
        col.isNull.clear();
    }
    return col;
}

} // namespace detail

using detail::RaiseData;

namespace {

// The value as the field stores it; error -2147217887 when it does not fit.
// A text longer than its (non-memo) field holds.
void CheckTextFits(const FieldDef& f, size_t size) {
    // A DefinedSize of 0 or less means no limit. The length is the string's size in bytes, and an
    // exact fit passes: with DefinedSize 10, 10 bytes are stored and 11 raise.
    if (f.Type != FieldType::Memo && f.DefinedSize > 0 && size > static_cast<size_t>(f.DefinedSize))
        RaiseData(ErrMultipleStep);
}

// Null is accepted for every field type and stays Null. Any other value is turned into the type of
// the field, so the rows of one typed field hold one kind of value. A Variant field keeps what it
// is given.
Value ConvertForField(const FieldDef& f, const Value& v) {
    if (v.IsNull()) return v;
    try {
        switch (f.Type) {
        case FieldType::Text:
        case FieldType::FixedText:
        case FieldType::Memo: {
            std::string s = v.Text();
            CheckTextFits(f, s.size());
            return Value(std::move(s));
        }
        case FieldType::SmallInt: return Value(static_cast<int>(v.Integer()));
        case FieldType::Integer: return Value(static_cast<int>(v.Long()));
        case FieldType::BigInt: return Value(static_cast<long long>(v.Int64()));
        case FieldType::Boolean: return Value(v.Bool());
        case FieldType::Date: return Value::Date(v.DateSerial());
        case FieldType::Double:
        case FieldType::Currency: return Value(v.Double());
        case FieldType::Variant: return v;
        }
    } catch (const basic::RuntimeError& e) {
        // The size check's own error goes on unchanged, and any other run-time error from a
        // conversion is turned into the same number, so callers meet one error for a value that
        // does not fit.
        if (e.Number() == ErrMultipleStep) throw;
        RaiseData(ErrMultipleStep);
    }
    return v;
}

// As above; a text bound for a text field is moved rather than copied.
Value ConvertForField(const FieldDef& f, Value&& v) {
    std::string* text = v.TextIf();
    if (!text || (f.Type != FieldType::Text && f.Type != FieldType::FixedText && f.Type != FieldType::Memo))
        return ConvertForField(f, static_cast<const Value&>(v));
    // The size is checked before the move, so a text that is too long is still intact in the
    // caller's value when the error is raised.
    CheckTextFits(f, text->size());
    return std::move(v);
}

} // namespace

// ---- Field ------------------------------------------------------------------------------

const std::string& Field::Name() const { return rs_->FieldInfo(index_).Name; }
FieldType Field::Type() const { return rs_->FieldInfo(index_).Type; }
int Field::DefinedSize() const { return rs_->FieldInfo(index_).DefinedSize; }
// A Field holds only its recordset and a column index. The value is looked up in the current row
// at each call, so one Field object follows the cursor as it moves.
const Value& Field::GetValue() const { return rs_->CurrentValue(index_); }
const Value& Field::OriginalValue() const { return rs_->CurrentOriginal(index_); }

// Assigning changes the row in memory and opens an edit if none is open. Update, or any move that
// ends the edit, completes it.
Field& Field::operator=(const Value& v) {
    rs_->AssignCurrent(index_, v);
    return *this;
}

Field& Field::operator=(Value&& v) {
    rs_->AssignCurrent(index_, std::move(v));
    return *this;
}

// ---- Recordset: definition and state ------------------------------------------------------

Recordset::Recordset() : storage_(std::make_shared<detail::Storage>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;

Recordset& Recordset::operator=(Recordset&& o) noexcept {
    // The new revision lies above both old ones: 5 and 8 give 9. Taking over the other's number
    // could repeat one this object has already shown for different contents.
    uint64_t rev = std::max(revision_, o.revision_) + 1;
    storage_ = std::move(o.storage_);
    view_ = std::move(o.view_);
    pos_ = o.pos_;
    onDeleted_ = o.onDeleted_;
    edit_ = o.edit_;
    editBackup_ = std::move(o.editBackup_);
    filterText_ = std::move(o.filterText_);
    sortText_ = std::move(o.sortText_);
    filter_ = std::move(o.filter_);
    sortKeys_ = std::move(o.sortKeys_);
    sortTexts_ = o.sortTexts_;
    revision_ = rev;
    // The emptied recordset gets a new Storage because the methods use storage_ without testing it
    // for null.
    o.storage_ = std::make_shared<detail::Storage>();
    o.view_.clear();
    o.pos_ = 0;
    o.edit_ = EditMode::None;
    return *this;
}

// Fields can be added only before Open, so no row ever has to be widened. Names must differ by
// more than ASCII case: "Name" after "NAME" raises ErrArgumentsWrong.
void Recordset::AppendField(std::string name, FieldType type, int definedSize) {
    if (storage_->open) RaiseData(ErrObjectOpen);
    if (FieldIndex(name) >= 0) RaiseData(ErrArgumentsWrong);
    FieldDef f;
    f.Name = std::move(name);
    f.Type = type;
    f.DefinedSize = definedSize;
    storage_->fields.push_back(std::move(f));
}

void Recordset::Open() {
    if (storage_->open) RaiseData(ErrObjectOpen);
    storage_->open = true;
    // Rows appended by AppendLoadedRow are in storage but in no view, and this call is what makes
    // them visible.
    RebuildView();
}

void Recordset::Close() {
    // The storage is replaced rather than cleared, because clones may share it and must keep their
    // rows. An edit in progress is not finished by Update first, so closing writes nothing.
    storage_ = std::make_shared<detail::Storage>();
    view_.clear();
    pos_ = 0;
    onDeleted_ = false;
    edit_ = EditMode::None;
    editBackup_.clear();
    filterText_.clear();
    sortText_.clear();
    filter_.reset();
    sortKeys_.clear();
    sortTexts_ = TextCompare::NoCase;
    Touch();
}

bool Recordset::IsOpen() const { return storage_->open; }

int Recordset::FieldCount() const { return static_cast<int>(storage_->fields.size()); }

const FieldDef& Recordset::FieldInfo(int index) const {
    if (index < 0 || index >= FieldCount()) RaiseData(ErrItemNotFound);
    return storage_->fields[static_cast<size_t>(index)];
}

// A linear search that returns the first match, or -1 when no field has the name. Callers must
// test for that before using the result as an index.
int Recordset::FieldIndex(std::string_view name) const {
    const auto& fs = storage_->fields;
    for (size_t i = 0; i < fs.size(); ++i)
        if (detail::EqualsNoCase(fs[i].Name, name)) return static_cast<int>(i);
    return -1;
}

Field Recordset::Fields(std::string_view name) {
    int i = FieldIndex(name);
    if (i < 0) RaiseData(ErrItemNotFound, std::string(name));
    return Field(this, i);
}

Field Recordset::Fields(int index) {
    // Called only for its range check, which raises ErrItemNotFound before a Field with a bad
    // index can be made.
    FieldInfo(index);
    return Field(this, index);
}

void Recordset::RequireOpen() const {
    if (!storage_->open) RaiseData(ErrObjectClosed);
}

void Recordset::RequireCurrent() const {
    RequireOpen();
    // After Delete, pos_ already names the following row. Without the onDeleted_ test, a read
    // would quietly return that row's values.
    if (onDeleted_ || pos_ < 0 || pos_ >= static_cast<long>(view_.size())) RaiseData(ErrNoCurrentRecord);
    // Clones share the rows but keep views of their own, so a row deleted through one recordset
    // can still be listed in the view of another.
    if (storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(pos_)])].status == RowStatus::Deleted)
        RaiseData(ErrNoCurrentRecord);
}

// The reference points into the stored row. It is good only until that row's values are replaced
// or a new row makes the row table move.
const Value& Recordset::CurrentValue(int field) const {
    RequireCurrent();
    return storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(pos_)])].values[static_cast<size_t>(field)];
}

const Value& Recordset::CurrentOriginal(int field) const {
    RequireCurrent();
    const auto& row = storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(pos_)])];
    // For a row marked this way the current values double as the original, which spares a second
    // copy until the first change.
    if (row.originalIsValues) return row.values[static_cast<size_t>(field)];
    // A row without a stored original answers Null for every field. The static object gives the
    // returned reference something lasting to point to.
    if (row.original.empty()) {
        static const Value null;
        return null;
    }
    return row.original[static_cast<size_t>(field)];
}

void Recordset::AssignCurrent(int field, const Value& v) {
    RequireCurrent();
    // The lock counts only while a source is attached. A disconnected recordset can be edited
    // whatever lock it carries.
    if (storage_->source && storage_->lock == LockType::ReadOnly) RaiseData(ErrNotAllowed);
    // The conversion runs before StoreCurrent is entered, so a value that does not fit raises with
    // the row and the edit mode as they were.
    StoreCurrent(field, ConvertForField(storage_->fields[static_cast<size_t>(field)], v));
}

void Recordset::AssignCurrent(int field, Value&& v) {
    RequireCurrent();
    if (storage_->source && storage_->lock == LockType::ReadOnly) RaiseData(ErrNotAllowed);
    StoreCurrent(field, ConvertForField(storage_->fields[static_cast<size_t>(field)], std::move(v)));
}

void Recordset::StoreCurrent(int field, Value stored) {
    auto& row = storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(pos_)])];
    // Only the first assignment of an edit saves the row. If a field goes from 1 to 2 and then to
    // 3, the backup still holds 1, and CancelUpdate returns to that. An Add edit needs no backup,
    // since cancelling it drops the whole row.
    if (edit_ == EditMode::None) {
        editBackup_ = row.values;
        edit_ = EditMode::InProgress;
    }
    // Must come before the overwrite: while the values double as the original, storing first would
    // lose what was read from the database.
    detail::KeepOriginal(row);
    row.values[static_cast<size_t>(field)] = std::move(stored);
    // Makes the cached text columns and the remembered sort order out of date.
    ++storage_->changes;
    Touch();
}

// ---- Cursor -------------------------------------------------------------------------------

bool Recordset::IsBOF() const { return view_.empty() || pos_ < 0; }
bool Recordset::IsEOF() const { return view_.empty() || pos_ >= static_cast<long>(view_.size()); }

void Recordset::MoveFirst() {
    RequireOpen();
    // The edit has to end before pos_ changes, because Update finds the edited row through pos_.
    // The other cursor methods keep the same order.
    EndEdit();
    onDeleted_ = false;
    pos_ = 0;
    Touch();
}

void Recordset::MoveLast() {
    RequireOpen();
    EndEdit();
    onDeleted_ = false;
    pos_ = view_.empty() ? 0 : static_cast<long>(view_.size()) - 1;
    Touch();
}

void Recordset::MoveNext() {
    RequireOpen();
    EndEdit();
    // Take rows A, B, C with B deleted: C has moved into position 1, where pos_ still stands.
    // Clearing the flag is the whole move, and adding one as well would skip C.
    if (onDeleted_) {
        onDeleted_ = false;   // already on the row that followed the deleted one
    } else {
        // Stepping off the last row is allowed and gives EOF. Only a further step from there
        // raises.
        if (IsEOF()) RaiseData(ErrNoCurrentRecord);
        ++pos_;
    }
    Touch();
}

void Recordset::MovePrevious() {
    RequireOpen();
    EndEdit();
    // The follower stands in the deleted row's place, so one step back reaches the row before it.
    // If the first row was deleted, pos_ goes from 0 to -1, which is BOF.
    if (onDeleted_) {
        onDeleted_ = false;
        --pos_;
    } else {
        if (IsBOF()) RaiseData(ErrNoCurrentRecord);
        --pos_;
    }
    if (pos_ < -1) pos_ = -1;
    Touch();
}

void Recordset::Move(long n) {
    RequireOpen();
    EndEdit();
    long size = static_cast<long>(view_.size());
    long target = pos_ + n;
    // With A, B, C, D and B deleted, pos_ is 1 and C stands there. Move(2) gives 3 - 1 = 2, which
    // is D, two rows on from where B was. Backward moves need no correction.
    if (onDeleted_ && n > 0) target -= 1;   // the deleted row's place is taken by its follower
    onDeleted_ = false;
    // Overshooting stops at BOF (-1) or EOF (size) without an error, unlike a MoveNext made at
    // EOF.
    pos_ = std::clamp(target, -1L, size);
    Touch();
}

long Recordset::RecordCount() const {
    RequireOpen();
    return static_cast<long>(view_.size());
}

long Recordset::AbsolutePosition() const {
    // Tested first, so an empty view with pos_ at 0 answers -3. Real positions count from 1.
    if (pos_ >= static_cast<long>(view_.size())) return -3;
    if (pos_ < 0) return -2;
    return pos_ + 1;
}

void Recordset::SetAbsolutePosition(long position) {
    RequireOpen();
    // Positions count from 1 within the current view. The check precedes EndEdit, so a refused
    // position leaves an edit open.
    if (position < 1 || position > static_cast<long>(view_.size())) RaiseData(ErrArgumentsWrong);
    EndEdit();
    onDeleted_ = false;
    pos_ = position - 1;
    Touch();
}

Bookmark Recordset::GetBookmark() const {
    RequireCurrent();
    // The bookmark is the storage index plus one, so it is never 0. Rows are never taken out of
    // storage, only marked, so it outlives a new filter or sort and also fits clones of the same
    // storage.
    return static_cast<Bookmark>(view_[static_cast<size_t>(pos_)]) + 1;
}

void Recordset::SetBookmark(Bookmark b) {
    RequireOpen();
    EndEdit();
    // Only the view is searched, so the bookmark of a row the filter hides raises
    // ErrArgumentsWrong. The edit has been ended by then in either case.
    for (size_t i = 0; i < view_.size(); ++i) {
        if (static_cast<Bookmark>(view_[i]) + 1 == b &&
            storage_->rows[static_cast<size_t>(view_[i])].status != RowStatus::Deleted) {
            pos_ = static_cast<long>(i);
            onDeleted_ = false;
            Touch();
            return;
        }
    }
    RaiseData(ErrArgumentsWrong);
}

// ---- Changing rows ------------------------------------------------------------------------

void Recordset::AddNew() {
    RequireOpen();
    if (storage_->source && storage_->lock == LockType::ReadOnly) RaiseData(ErrNotAllowed);
    StartAddedRow(std::vector<Value>(storage_->fields.size()));
}

// An edit in progress ended, then a new row holding `values` (one per field) made the
// current one, in an Add edit.
void Recordset::StartAddedRow(std::vector<Value> values) {
    EndEdit();
    detail::RowData row;
    row.values = std::move(values);
    row.status = RowStatus::New;
    storage_->rows.push_back(std::move(row));
    ++storage_->changes;
    // The new row goes to the end of the view whatever the filter and sort say. It takes its
    // proper place, or disappears, at the next RebuildView.
    view_.push_back(static_cast<int32_t>(storage_->rows.size() - 1));
    pos_ = static_cast<long>(view_.size()) - 1;
    onDeleted_ = false;
    edit_ = EditMode::Add;
    editBackup_.clear();
    Touch();
}

void Recordset::AddRow(std::vector<Value> values) {
    RequireOpen();
    if (storage_->source && storage_->lock == LockType::ReadOnly) RaiseData(ErrNotAllowed);
    const std::vector<FieldDef>& fields = storage_->fields;
    // The values are matched to the fields by position, so there must be exactly one for each.
    if (values.size() != fields.size()) RaiseData(ErrArgumentsWrong);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].IsNull()) continue;
        // A text bound for a text field stays where it is, only its size checked.
        const FieldType type = fields[i].Type;
        if (const std::string* text = values[i].TextIf();
            text && (type == FieldType::Text || type == FieldType::FixedText || type == FieldType::Memo)) {
            CheckTextFits(fields[i], text->size());
            continue;
        }
        // All values are converted before StartAddedRow runs, so one that does not fit raises
        // without leaving a half-filled row behind.
        values[i] = ConvertForField(fields[i], std::move(values[i]));
    }
    // As AddNew then Update, the row's values taken whole rather than made Null first.
    StartAddedRow(std::move(values));
    Update();
}

void Recordset::ReserveRows(long rows) {
    RequireOpen();
    if (rows <= 0) return;
    // Asked again and again for a few more, it still grows by doubling.
    auto reserve = [&](auto& v) {
        const size_t needed = v.size() + static_cast<size_t>(rows);
        // With 100 rows in a capacity of 100, asking for 5 more reserves 200 rather than 105.
        // Reserving the exact number each time would move the whole table at every small request.
        if (needed > v.capacity()) v.reserve(std::max(needed, 2 * v.capacity()));
    };
    reserve(storage_->rows);
    reserve(view_);
}

// Moving away from a row saves it: the cursor, filter, sort and clone methods come through here,
// so with an optimistic lock any of them can write to the database and raise its errors.
void Recordset::EndEdit() {
    if (edit_ != EditMode::None) Update();
}

void Recordset::Update() {
    RequireOpen();
    if (edit_ == EditMode::None) return;
    size_t row = static_cast<size_t>(view_[static_cast<size_t>(pos_)]);
    auto& r = storage_->rows[row];
    // A New row stays New even when edited again, because Delete relies on that status to know
    // that the database has never had the row.
    if (edit_ == EditMode::InProgress && r.status == RowStatus::Unchanged) r.status = RowStatus::Modified;
    // The edit is closed before WriteRow, so an error raised by the write does not leave the
    // recordset in edit mode.
    edit_ = EditMode::None;
    editBackup_.clear();
    // Only the optimistic lock writes at once. Under another lock that allows edits, the row keeps
    // its changed status until UpdateBatch collects it.
    if (storage_->source && storage_->lock == LockType::Optimistic) WriteRow(row);
    Touch();
}

void Recordset::CancelUpdate() {
    RequireOpen();
    if (edit_ == EditMode::None) return;
    size_t row = static_cast<size_t>(view_[static_cast<size_t>(pos_)]);
    if (edit_ == EditMode::Add) {
        // The row stays in storage as a marked blank. Views hold storage indices, and erasing the
        // row would shift every index after it, in clones too.
        storage_->rows[row].status = RowStatus::Deleted;
        storage_->rows[row].gone = true;
        view_.erase(view_.begin() + pos_);
        pos_ = view_.empty() ? 0 : static_cast<long>(view_.size()) - 1;
    } else {
        // The status needs no restoring, since only Update turns an edited row into a Modified
        // one.
        storage_->rows[row].values = std::move(editBackup_);
        ++storage_->changes;
    }
    edit_ = EditMode::None;
    editBackup_.clear();
    Touch();
}

EditMode Recordset::GetEditMode() const { return edit_; }

void Recordset::Delete() {
    RequireCurrent();
    if (storage_->source && storage_->lock == LockType::ReadOnly) RaiseData(ErrNotAllowed);
    size_t row = static_cast<size_t>(view_[static_cast<size_t>(pos_)]);
    auto& r = storage_->rows[row];
    // Unsaved changes are rolled back first, so the row is deleted with the values it had before
    // the edit.
    if (edit_ == EditMode::InProgress) {
        r.values = std::move(editBackup_);
        ++storage_->changes;
    }
    edit_ = EditMode::None;
    editBackup_.clear();
    // Read before the status is overwritten. A row the database never had is simply marked gone,
    // and no write follows for it.
    bool neverWritten = r.status == RowStatus::New;
    r.status = RowStatus::Deleted;
    if (neverWritten) r.gone = true;
    view_.erase(view_.begin() + pos_);
    // pos_ now names the follower, or the end of the view. The flag keeps that row from being
    // taken as current until the cursor moves.
    onDeleted_ = true;
    Touch();
    // `row` is the storage index taken earlier, as the view no longer lists the row. Under other
    // locks the deletion waits for UpdateBatch.
    if (!neverWritten && storage_->source && storage_->lock == LockType::Optimistic) WriteRow(row);
}

void Recordset::WriteRow(size_t row) {
    detail::WriteBack(*storage_->source, *storage_, {row});
}

void Recordset::UpdateBatch() {
    RequireOpen();
    EndEdit();
    if (!storage_->source) {
        // Disconnected: the changes are only accepted, row by row.
        bool accepted = false;
        for (detail::RowData& r : storage_->rows) {
            if (r.gone || r.status == RowStatus::Unchanged) continue;
            // A deletion accepted here makes the row gone, so later batches and PendingCount pass
            // over it.
            if (r.status == RowStatus::Deleted) r.gone = true;
            else r.status = RowStatus::Unchanged;
            // Swapping with an empty vector gives the memory back, where clear() would keep the
            // capacity. The accepted values then serve as the new original.
            std::vector<Value>().swap(r.original);
            r.originalIsValues = true;
            accepted = true;
        }
        if (accepted) Touch();
        return;
    }
    std::vector<size_t> pending;
    // The scan covers storage, not the view, so changed rows hidden by a filter and deleted rows
    // are written too. Rows already gone are left out.
    for (size_t i = 0; i < storage_->rows.size(); ++i) {
        const auto& r = storage_->rows[i];
        if (!r.gone && r.status != RowStatus::Unchanged) pending.push_back(i);
    }
    if (pending.empty()) return;
    detail::WriteBack(*storage_->source, *storage_, pending);
    Touch();
}

long Recordset::PendingCount() const {
    long n = 0;
    for (const auto& r : storage_->rows)
        if (!r.gone && r.status != RowStatus::Unchanged) ++n;
    return n;
}

// ---- Filter, sort, find -------------------------------------------------------------------

namespace {

// `view` (storage rows) in the order of `keys`, stably; `ordered` tells whether every key cell
// was a text or Null. Sorts positions over contiguous key tables, so that comparing does not
// chase each row's own vector. A key column holding only texts (and Nulls) is compared on
// copies folded to capitals (kept as they are when comparing by character code), which is
// the same order as CompareValues.
std::vector<int32_t> RowsSortedByKeys(const std::vector<detail::RowData>& rows, const std::vector<int32_t>& view,
                                      const std::vector<std::pair<int, bool>>& keys, TextCompare texts, bool& ordered) {
    // Entry i of each key table belongs to view[i], and the sort shuffles only these positions.
    // The texts are folded once per row here instead of at every comparison.
    const size_t k = keys.size(), n = view.size();
    const bool binary = texts == TextCompare::Binary;
    struct KeyColumn {
        bool textOnly = true;
        std::vector<std::string> folded;   // textOnly
        std::vector<uint8_t> isNull;       // textOnly
        std::vector<const Value*> cells;   // otherwise
    };
    std::vector<KeyColumn> cols(k);
    ordered = true;
    for (size_t j = 0; j < k; ++j) {
        KeyColumn& col = cols[j];
        size_t f = static_cast<size_t>(keys[j].first);
        // The scan stops at the first cell that is neither text nor Null; that column is then
        // compared through CompareValues.
        for (size_t i = 0; i < n && col.textOnly; ++i) {
            const Value& v = rows[static_cast<size_t>(view[i])].values[f];
            col.textOnly = v.IsNull() || v.TextIf();
        }
        ordered = ordered && col.textOnly;
        if (col.textOnly) {
            col.folded.resize(n);
            col.isNull.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const Value& v = rows[static_cast<size_t>(view[i])].values[f];
                col.isNull[i] = v.IsNull();
                if (v.IsNull()) continue;
                col.folded[i] = binary ? *v.TextIf() : detail::ToUpperAscii(*v.TextIf());
            }
        } else {
            col.cells.resize(n);
            // These are pointers into the rows, so the rows must not change before the sort is
            // done.
            for (size_t i = 0; i < n; ++i) col.cells[i] = &rows[static_cast<size_t>(view[i])].values[f];
        }
    }
    std::vector<int32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&cols, &keys, k, texts](int32_t a, int32_t b) {
        size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
        for (size_t j = 0; j < k; ++j) {
            const KeyColumn& col = cols[j];
            int c;
            if (col.textOnly) {
                // Null comes before any text in ascending order and two Nulls tie. Descending
                // reverses the result below, which puts the Nulls last.
                if (col.isNull[ia] || col.isNull[ib])
                    c = col.isNull[ia] == col.isNull[ib] ? 0 : (col.isNull[ia] ? -1 : 1);
                else
                    c = col.folded[ia].compare(col.folded[ib]);
            } else {
                c = CompareValues(*col.cells[ia], *col.cells[ib], texts);
            }
            // `second` means descending. A later key is looked at only when all the earlier ones
            // tie.
            if (c != 0) return keys[j].second ? c > 0 : c < 0;
        }
        // Rows equal in all keys must answer false both ways, as std::stable_sort requires; they
        // then keep their order from the view.
        return false;
    });
    std::vector<int32_t> sorted(n);
    // Turns positions back into storage rows: view {4, 7, 9} with order {2, 0, 1} becomes {9, 4,
    // 7}.
    for (size_t i = 0; i < n; ++i) sorted[i] = view[static_cast<size_t>(order[i])];
    return sorted;
}

} // namespace

void Recordset::RebuildView() {
    const auto& rows = storage_->rows;
    // A list typed into filters again and again under one sort: the second filter sorts every
    // row once, and it and the next ones keep the rows passing in that order.
    detail::Storage::SortedRows& sorted = storage_->sorted;
    // The remembered order lives in the shared storage, where a clone may have left one for other
    // keys. It is used only if keys, text comparison, change count and row count all agree.
    const bool sameSort = !sortKeys_.empty() && sorted.keys == sortKeys_ && sorted.texts == sortTexts_ &&
                          sorted.changes == storage_->changes && sorted.rowCount == rows.size();
    // Sorts all live rows, not just those passing, so that the order also serves later filters
    // with other criteria.
    if (sameSort && !sorted.made && filter_) {
        std::vector<int32_t> live;
        live.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].status != RowStatus::Deleted) live.push_back(static_cast<int32_t>(i));
        bool ordered = false;
        sorted.order = RowsSortedByKeys(rows, live, sortKeys_, sortTexts_, ordered);
        sorted.made = true;
        // Mixed kinds of values give no order to rely on. `made` stays true with `ordered` false,
        // so this is not tried again while the data stands.
        if (!ordered) sorted.order.clear();
        sorted.ordered = ordered;
    }
    const bool pickFromSorted = sameSort && sorted.made && sorted.ordered;
    view_.clear();
    view_.reserve(rows.size());
    // Each row's cells stand on their own in memory: the texts the filter compares are read
    // from their columns, and a field it looks at first in the cells is fetched a few rows
    // ahead, or the scan waits on memory at every row.
    std::vector<int> texts;
    if (filter_) detail::TextFields(*filter_, texts);
    // All needed columns are brought up to date before the scan, which then only reads them.
    for (int f : texts) storage_->Column(static_cast<size_t>(f));
    const std::vector<detail::TextColumn>& columns = storage_->columns;
    int ahead = filter_ ? detail::FirstField(*filter_) : -1;
    // A field with a usable text column is read from there, so fetching its cells ahead would gain
    // nothing.
    if (ahead >= 0 && static_cast<size_t>(ahead) < columns.size() && columns[static_cast<size_t>(ahead)].usable) ahead = -1;
    constexpr size_t Ahead = 16;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (ahead >= 0 && i + Ahead < rows.size()) {
            const std::vector<Value>& next = rows[i + Ahead].values;
            if (static_cast<size_t>(ahead) < next.size()) __builtin_prefetch(next.data() + ahead);
        }
        if (rows[i].status == RowStatus::Deleted) continue;
        if (filter_ && !(texts.empty() ? detail::Matches(*filter_, rows[i].values)
                                       : detail::Matches(*filter_, i, rows[i].values, columns)))
            continue;
        view_.push_back(static_cast<int32_t>(i));
    }
    if (pickFromSorted) {
        // The rows passing, picked out of the sorted ones: the scan above stays in the rows'
        // own order, where walking them in sorted order would wait on memory at each row.
        std::vector<uint8_t> passing(rows.size());
        for (int32_t i : view_) passing[static_cast<size_t>(i)] = 1;
        size_t n = 0;
        // Deleting does not bump `changes`, so this order may still list rows deleted since. They
        // were never marked as passing and drop out here. Writing into view_ in place is fine, as
        // its contents are already held in the marks.
        for (int32_t i : sorted.order)
            if (passing[static_cast<size_t>(i)]) view_[n++] = i;
        view_.resize(n);
    }
    if (!sortKeys_.empty() && !pickFromSorted) {
        bool ordered = false;
        view_ = RowsSortedByKeys(rows, view_, sortKeys_, sortTexts_, ordered);
        // Keys sorted whole once without a true ordering are not tried again.
        if (!(sameSort && sorted.made)) {
            sorted.keys = sortKeys_;
            sorted.texts = sortTexts_;
            sorted.changes = storage_->changes;
            sorted.rowCount = rows.size();
            // Unfiltered, the view is every row in order already; filtered, only the sort is noted.
            sorted.made = !filter_;
            sorted.ordered = ordered;
            if (sorted.made && ordered)
                sorted.order = view_;
            else
                sorted.order.clear();
        }
    }
    // Every rebuild puts the cursor on the first row. A caller that wants to stay on its row has
    // to take a bookmark before and set it again after.
    pos_ = 0;
    onDeleted_ = false;
    Touch();
}

// Strips spaces and tabs only, and a text of nothing else becomes empty.
static std::string Trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

void Recordset::SetFilter(std::string_view criteria) {
    RequireOpen();
    std::string text = Trimmed(criteria);
    std::shared_ptr<detail::Criterion> compiled;
    // Compiled before anything changes, so bad criteria raise with the old filter and any open
    // edit still in place. Blank text or "0" removes the filter.
    if (!text.empty() && text != "0") compiled = detail::CompileCriteria(text, storage_->fields);
    EndEdit();
    filter_ = std::move(compiled);
    filterText_ = filter_ ? std::string(criteria) : std::string();
    // The filter is applied once, here. A row edited later so that it no longer passes stays in
    // the view until the next rebuild.
    RebuildView();
}

const std::string& Recordset::Filter() const { return filterText_; }

void Recordset::SetSort(std::string_view sortKeys, TextCompare texts) {
    RequireOpen();
    std::string text = Trimmed(sortKeys);
    // Parsed before EndEdit for the same reason as in SetFilter. Empty text leaves no keys, and
    // the view returns to storage order.
    auto keys = text.empty() ? std::vector<std::pair<int, bool>>{} : detail::ParseSortKeys(text, storage_->fields);
    EndEdit();
    sortKeys_ = std::move(keys);
    sortText_ = text;
    sortTexts_ = texts;
    RebuildView();
}

const std::string& Recordset::Sort() const { return sortText_; }

void Recordset::Find(std::string_view criteria, long skipRows, bool forward) {
    RequireOpen();
    auto c = detail::CompileCriteria(Trimmed(criteria), storage_->fields);
    EndEdit();
    long size = static_cast<long>(view_.size());
    long start = pos_;
    // Searching back from a deleted row must begin before the follower that took its place.
    // Searching forward, that follower is the right first row.
    if (onDeleted_ && !forward) --start;
    onDeleted_ = false;
    // With skipRows 0 the current row itself is tested. From pos_ 2, skipRows 1 starts at 3 going
    // forward and at 1 going backward.
    start += forward ? skipRows : -skipRows;
    const auto& rows = storage_->rows;
    if (forward) {
        for (long i = std::max(start, 0L); i < size; ++i) {
            if (detail::Matches(*c, rows[static_cast<size_t>(view_[static_cast<size_t>(i)])].values)) {
                pos_ = i;
                Touch();
                return;
            }
        }
        // Nothing found leaves the cursor at EOF, and a backward search leaves it at BOF. That is
        // how the caller learns of it, as no error is raised.
        pos_ = size;
    } else {
        for (long i = std::min(start, size - 1); i >= 0; --i) {
            if (detail::Matches(*c, rows[static_cast<size_t>(view_[static_cast<size_t>(i)])].values)) {
                pos_ = i;
                Touch();
                return;
            }
        }
        pos_ = -1;
    }
    Touch();
}

Recordset Recordset::Clone() {
    RequireOpen();
    // The clone shares the rows but not the edit mode or the backup, so an edit is finished before
    // the storage is shared.
    EndEdit();
    Recordset c;
    c.storage_ = storage_;
    // The clone starts with no filter or sort of its own and shows every row not deleted, from the
    // first one.
    c.RebuildView();
    return c;
}

// Reads by position in the view, counted from 0, without moving the cursor or ending an edit.
const Value& Recordset::ValueAt(long row, int field) const {
    RequireOpen();
    if (row < 0 || row >= static_cast<long>(view_.size())) RaiseData(ErrNoCurrentRecord);
    FieldInfo(field);
    return storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(row)])].values[static_cast<size_t>(field)];
}

// The pointer covers one value per field and holds only until that row's values or the row table
// are replaced. It suits reading, not keeping.
const Value* Recordset::RowValues(long row) const {
    RequireOpen();
    if (row < 0 || row >= static_cast<long>(view_.size())) RaiseData(ErrNoCurrentRecord);
    return storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(row)])].values.data();
}

const Value* Recordset::CurrentRowValues() const {
    RequireCurrent();
    return storage_->rows[static_cast<size_t>(view_[static_cast<size_t>(pos_)])].values.data();
}

// ---- Filled by a connection ---------------------------------------------------------------

void Recordset::AppendLoadedRow(std::vector<Value> values, int64_t rowid) {
    detail::RowData row;
    // The copy has to be taken before the next line moves the values away. The view is not
    // touched, so the row shows only after a rebuild.
    row.original = values;
    row.values = std::move(values);
    row.rowid = rowid;
    storage_->rows.push_back(std::move(row));
    ++storage_->changes;
}

void Recordset::AttachSource(std::shared_ptr<detail::Source> source, LockType lock) {
    // Write-back compares with each row's own copy of its original.
    for (detail::RowData& row : storage_->rows) detail::KeepOriginal(row);
    storage_->source = std::move(source);
    storage_->lock = lock;
}

// ---- Criteria helper ----------------------------------------------------------------------

std::string QuoteCriteria(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        // A quote inside the text is doubled so that it does not end the literal: O'Brien becomes
        // 'O''Brien'.
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

std::string LikeLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Each pattern character is wrapped in brackets so that it stands for itself: 50% becomes
        // 50[%]. A closing bracket alone needs no such treatment.
        if (c == '*' || c == '%' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::string ContainsAll(const std::vector<std::pair<std::string, std::string>>& columnTexts) {
    std::string filter;
    for (const auto& [column, text] : columnTexts) {
        const std::string typed = basic::Trim(text);
        // Blank entries set no condition. With Name " ann " and City empty, the result is [Name]
        // like '%ann%'; if all are blank it is empty, which SetFilter takes as no filter.
        if (typed.empty()) continue;
        if (!filter.empty()) filter += " and ";
        filter += Criteria(column, "like", "%" + LikeLiteral(typed) + "%");
    }
    return filter;
}

static std::string CriteriaHead(std::string_view field, std::string_view op) {
    static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">=", "like"};
    std::string o = Trimmed(op);
    bool known = false;
    for (const char* k : ops)
        if (detail::EqualsNoCase(o, k)) known = true;
    // The operator must be one of the list, and a field name may not contain ], which would end
    // the bracketed name early and turn its remainder into criteria text.
    if (!known || field.empty() || field.find(']') != std::string_view::npos) basic::Raise(basic::ErrInvalidCall);
    std::string head = "[";
    head += field;
    head += "] ";
    head += detail::EqualsNoCase(o, "like") ? std::string("like") : o;
    head += ' ';
    return head;
}

std::string Criteria(std::string_view field, std::string_view op, std::string_view value) {
    return CriteriaHead(field, op) + QuoteCriteria(value);
}

// The kind of the value decides how it is written: Null as a bare word, dates between # signs,
// texts quoted, and everything else as its plain text without quotes.
std::string Criteria(std::string_view field, std::string_view op, const Value& value) {
    std::string head = CriteriaHead(field, op);
    switch (value.Kind()) {
    case ValueKind::Null: return head + "Null";
    case ValueKind::Date: return head + "#" + DateLiteralText(value.DateSerial()) + "#";
    case ValueKind::Text: return head + QuoteCriteria(*value.TextIf());
    default: return head + value.Text();
    }
}

} // namespace data
