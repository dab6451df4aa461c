// platform/data/Internal.h -- what Recordset and Connection share inside this layer.
#pragma once

#include "platform/data/Recordset.h"

#include <memory>
#include <string>
#include <vector>

namespace data {
namespace detail {

struct RowData {
    std::vector<Value> values;
    std::vector<Value> original;   // as last read from or written to the source
    RowStatus status = RowStatus::Unchanged;
    int64_t rowid = 0;             // the source row, 0 for a row not (yet) in a table
    bool gone = false;             // deleted and written, or an AddNew cancelled
};

// The rows and fields; shared between a recordset and its clones.
struct Storage {
    bool open = false;
    std::vector<FieldDef> fields;
    std::vector<RowData> rows;
    std::shared_ptr<Source> source;   // null when disconnected
    LockType lock = LockType::BatchOptimistic;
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
// The field the criteria look at first, so that a scan can fetch it ahead; -1 for none.
int FirstField(const Criterion& c);
// "A ASC, B DESC" as (field index, descending) pairs.
std::vector<std::pair<int, bool>> ParseSortKeys(std::string_view text, const std::vector<FieldDef>& fields);

[[noreturn]] void RaiseData(int number);
[[noreturn]] void RaiseData(int number, const std::string& detail);

std::string ToUpperAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace detail
} // namespace data
