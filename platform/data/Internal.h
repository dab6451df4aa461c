// platform/data/Internal.h -- what Recordset and Connection share inside this layer.
#pragma once

#include "platform/data/Recordset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {
namespace detail {

struct RowData {
    std::vector<Value> values;
    std::vector<Value> original;   // as last read from or written to the source
    // A disconnected row accepted by UpdateBatch and not edited since: its original is its
    // values, not copied (a table of labels or a shop's list is committed whole).
    bool originalIsValues = false;
    RowStatus status = RowStatus::Unchanged;
    int64_t rowid = 0;             // the source row, 0 for a row not (yet) in a table
    bool gone = false;             // deleted and written, or an AddNew cancelled
};

// Gives a row accepted without a copy of its original its own copy, before its values change.
inline void KeepOriginal(RowData& row) {
    if (!row.originalIsValues) return;
    row.original = row.values;
    row.originalIsValues = false;
}

// A field's cells side by side as the criteria compare texts (every cell a text or Null):
// a filter's scan reads them in order, where each row's cells stand on their own in memory.
struct TextColumn {
    uint64_t changes = 0;          // Storage::changes when made
    bool made = false;
    bool usable = false;           // every cell was a text or Null
    std::string text;
    std::vector<size_t> at;        // where each row's text starts; one more at the end
    std::vector<uint8_t> isNull;
    std::string_view Text(size_t row) const { return std::string_view(text).substr(at[row], at[row + 1] - at[row]); }
};

// The rows and fields; shared between a recordset and its clones.
struct Storage {
    bool open = false;
    std::vector<FieldDef> fields;
    std::vector<RowData> rows;
    std::shared_ptr<Source> source;   // null when disconnected
    LockType lock = LockType::BatchOptimistic;
    // Counts every change of a row's cells and every row added: the columns go by it.
    uint64_t changes = 0;
    std::vector<TextColumn> columns;   // by field, made when a filter compares its texts
    // Every row in the order of one sort, as the rows stood at `changes`: a new filter under
    // the same sort picks the rows passing out of it instead of sorting them again. Kept only for keys whose cells are all
    // texts or Nulls, where the order is a true ordering, so that filtering the sorted rows
    // gives what sorting the filtered rows gives, ties and all.
    struct SortedRows {
        uint64_t changes = 0;
        size_t rowCount = 0;
        std::vector<std::pair<int, bool>> keys;
        TextCompare texts = TextCompare::NoCase;
        bool made = false;             // sorted whole; else only a filtered part was
        bool ordered = false;          // made, and every key cell a text or Null: `order` holds it
        std::vector<int32_t> order;
    } sorted;
    // The column of `field` as the rows stand now.
    const TextColumn& Column(size_t field);
};

struct Db;

// Where a connected recordset writes back: one table of one database.
struct Source {
    std::shared_ptr<Db> db;
    std::string table;
    // The primary key's columns, read once; none for a table without a key.
    bool keysRead = false;
    std::vector<std::string> keyColumns;
};

// Writes the pending changes of `rows` (storage indexes) to the source in one
// transaction; on success they become Unchanged and new rows take their keys back.
void WriteBack(Source& source, Storage& storage, const std::vector<size_t>& rows);

// A compiled Filter or Find criteria. Compiling raises 3001 on text it cannot parse
// and 3265 on a field it does not have.
struct Criterion;
std::shared_ptr<Criterion> CompileCriteria(std::string_view text, const std::vector<FieldDef>& fields);
bool Matches(const Criterion& c, const std::vector<Value>& values);
// The same for storage row `row`, its texts compared in `columns` where one of their field
// is usable.
bool Matches(const Criterion& c, size_t row, const std::vector<Value>& values, const std::vector<TextColumn>& columns);
// The fields whose texts the criteria compare.
void TextFields(const Criterion& c, std::vector<int>& fields);
// The field the criteria look at first, so that a scan can fetch it ahead; -1 for none.
int FirstField(const Criterion& c);
// "A ASC, B DESC" as (field index, descending) pairs.
std::vector<std::pair<int, bool>> ParseSortKeys(std::string_view text, const std::vector<FieldDef>& fields);

[[noreturn]] void RaiseData(int number);
[[noreturn]] void RaiseData(int number, const std::string& detail);

// Upper case as criteria and names compare it: the ASCII letters, every other byte as it is
// (the C library's toupper in the C and UTF-8 locales, without its call per byte).
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
std::string ToUpperAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace detail
} // namespace data
