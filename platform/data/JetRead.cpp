// platform/data/JetRead.cpp -- a Jet file read through libmdb into a new SQLite file: the
// reader program's work, and the only code that links libmdb, so that the programs start
// without it and only a conversion needs it.
#include "platform/data/JetConversion.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace data {

namespace {

[[noreturn]] void Fail(const std::string& why) { basic::Raise(ErrJetConversion, why); }

// ---- libmdb handles ----------------------------------------------------------------------

struct MdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

// A string libmdb allocated, freed on every path.
std::string TakeText(char* text) {
    if (!text) return {};
    std::string out(text);
    g_free(text);
    return out;
}

MdbColumn* ColumnAt(MdbTableDef* t, unsigned i) { return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i)); }

JetColumn DescribeColumn(MdbHandle* mdb, MdbColumn* col) {
    JetColumn c;
    c.name = Utf8ToCp1252(col->name);
    c.type = static_cast<JetType>(col->col_type);
    c.counter = col->col_type == MDB_LONGINT && col->is_long_auto;
    c.size = col->col_size;
    // Jet 4 keeps text as UCS-2: its size is in bytes, two to a character.
    if (col->col_type == MDB_TEXT && mdb->f->jet_version != MDB_VER_JET3) c.size = col->col_size / 2;
    return c;
}

// A memo's text: libmdb writes at most its bind size, so make room for the whole memo first.
std::string MemoText(MdbHandle* mdb, const MdbField& f) {
    size_t stored = f.siz >= 4 ? static_cast<size_t>(static_cast<uint32_t>(basic::GetI32(
                                     std::string_view(reinterpret_cast<char*>(mdb->pg_buf) + f.start, 4), 0)) &
                                 0x3FFFFFFFu)
                               : 0;
    // A memo past this is a damaged length, not text: refuse it rather than ask for gigabytes.
    constexpr size_t kLongestMemo = size_t{16} << 20;
    if (stored > kLongestMemo) Fail("a memo holds a damaged length (" + std::to_string(stored) + " bytes).");
    size_t room = 3 * std::max(stored, static_cast<size_t>(f.siz)) + 16;  // UTF-8 of compressed text
    const size_t saved = mdb->bind_size;
    if (room > saved) mdb_set_bind_size(mdb, room);
    std::string text = TakeText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_MEMO, f.siz));
    mdb_set_bind_size(mdb, saved);
    return text;
}

std::string OleBytes(MdbHandle* mdb, MdbColumn* col, const MdbField& f) {
    if (f.siz < MDB_MEMO_OVERHEAD) return {};
    // libmdb reads the object page by page into the bound buffer; a page is its limit.
    std::string chunk(static_cast<size_t>(MDB_PGSIZE) * 2, '\0');
    std::memcpy(chunk.data(), mdb->pg_buf + f.start, MDB_MEMO_OVERHEAD);
    col->bind_ptr = chunk.data();
    col->cur_value_start = f.start;
    col->cur_value_len = f.siz;
    size_t size = 0;
    void* data = mdb_ole_read_full(mdb, col, &size);
    col->bind_ptr = nullptr;
    std::string out;
    if (data) out.assign(static_cast<char*>(data), size);
    std::free(data);
    return out;
}

Value CellOf(MdbHandle* mdb, MdbColumn* col, const JetColumn& jc, const MdbField& f) {
    // A Yes/No column keeps its value in the null mask: "null" means No.
    if (col->col_type == MDB_BOOL) return Value(!f.is_null);
    if (f.is_null) return Value();
    std::string_view raw(reinterpret_cast<char*>(mdb->pg_buf) + f.start, static_cast<size_t>(std::max(f.siz, 0)));
    switch (col->col_type) {
    case MDB_TEXT:
        if (f.siz == 0) return Value(std::string());
        return JetValue(jc, TakeText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, MDB_TEXT, f.siz)));
    case MDB_MEMO: return JetValue(jc, MemoText(mdb, f));
    case MDB_OLE: return JetValue(jc, OleBytes(mdb, col, f));
    case MDB_NUMERIC: return JetValue(jc, TakeText(mdb_numeric_to_string(mdb, f.start, col->col_scale, col->col_prec)));
    default: return JetValue(jc, raw);
    }
}

void ConvertTable(MdbHandle* mdb, MdbCatalogEntry* entry, ConvertedDatabase& out) {
    const std::string name = Utf8ToCp1252(entry->object_name);
    TablePtr t(mdb_read_table(entry));
    if (!t || !mdb_read_columns(t.get())) Fail("the table " + name + " cannot be read.");
    mdb_read_indices(t.get());

    JetTable table;
    table.name = name;
    for (unsigned i = 0; i < t->num_cols; ++i) table.columns.push_back(DescribeColumn(mdb, ColumnAt(t.get(), i)));
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, i));
        if (idx->index_type != 1) continue;  // 1: the primary key
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            int col = idx->key_col_num[k] - 1;
            if (col >= 0 && col < static_cast<int>(t->num_cols)) table.primaryKey.push_back(col);
        }
        break;
    }
    out.AddTable(table);

    // The table's data pages in order, every live row of each: libmdb's own scan, but
    // with its null mask at hand, so that an empty text stays apart from a Null one.
    std::vector<MdbField> fields(t->num_cols);
    unsigned long rowsRead = 0;
    mdb_rewind_table(t.get());
    while (mdb_read_next_dpg(t.get())) {
        const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        for (int r = 0; r < rows; ++r) {
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb, r, &start, &size) == -1 || size == 0) continue;
            if (start & 0x4000) continue;  // deleted
            start &= 0x1FFF;
            if (mdb_crack_row(t.get(), start, size, fields.data()) < 0) continue;
            std::vector<Value> row(t->num_cols);
            for (unsigned i = 0; i < t->num_cols; ++i) {
                const MdbField& f = fields[i];
                if (f.colnum < 0 || f.colnum >= static_cast<int>(t->num_cols)) continue;
                row[static_cast<size_t>(f.colnum)] =
                    CellOf(mdb, ColumnAt(t.get(), static_cast<unsigned>(f.colnum)),
                           table.columns[static_cast<size_t>(f.colnum)], f);
            }
            out.AddRow(row);
            ++rowsRead;
        }
    }
    if (rowsRead < t->num_rows)
        Fail("the table " + name + " holds " + std::to_string(t->num_rows) + " rows, of which only " +
             std::to_string(rowsRead) + " could be read. The database may need a compact and repair.");
}

// The reading itself, in the reader's process: libmdb is not made for damaged files.
void ReadJetDatabase(const std::string& jetPath, const std::string& sqlitePath) {
    MdbPtr mdb(mdb_open(jetPath.c_str(), MDB_NOFLAGS));
    if (!mdb) Fail("it cannot be read as a Jet database.");
    const std::string charset = mdb_target_charset(mdb.get());
    if (charset != "UTF-8" && charset != "UTF8" && charset != "utf-8" && charset != "utf8")
        Fail("the environment variable MDB_ICONV names " + charset + "; it must be unset for the conversion.");
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) Fail("its list of tables cannot be read.");

    ConvertedDatabase out(sqlitePath);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        ConvertTable(mdb.get(), entry, out);
    }
    out.Finish();
}

} // namespace

int ReadJetDatabaseAsReader(const std::string& jetPath, const std::string& sqlitePath, std::string& message) {
    try {
        ReadJetDatabase(jetPath, sqlitePath);
        return 0;
    } catch (const basic::RuntimeError& e) {
        message = e.Description();
    } catch (const std::bad_alloc&) {
        message = kNeedsMoreMemory;
    }
    return kConversionRefused;
}

} // namespace data
