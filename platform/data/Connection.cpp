// platform/data/Connection.cpp -- the SQLite connection, statements and write-back.
#include "platform/data/Connection.h"

#include "platform/basic/Errors.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/Internal.h"
#include "platform/data/JetDialect.h"

#include <sqlite3.h>

#include <future>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace data {

namespace detail {

struct Db {
    sqlite3* handle = nullptr;
    std::string path;
    bool inTransaction = false;
    // The windows run the same few statements again and again (a named command a row): each
    // text's translation, and the prepared statement of a text with parameters, are kept.
    // A statement waits here reset, holding no lock; one in use is taken out, so a statement
    // run again inside its own run is prepared anew.
    std::unordered_map<std::string, std::vector<std::string>> translated;
    std::unordered_map<std::string, sqlite3_stmt*> idle;
    static constexpr size_t KeptTexts = 256;
    // The check beside (CheckBeside) until its answer is taken; then why the file is
    // refused, "" when it is not. A check still running is waited for when this goes.
    std::future<std::string> check;
    std::string refusal;
    ~Db();
};

} // namespace detail

namespace {

using detail::Db;
using detail::RaiseData;

[[noreturn]] void RaiseSqlite(sqlite3* db) {
    RaiseData(ErrDatabase, db ? sqlite3_errmsg(db) : "out of memory");
}

// The answer of the check beside, waited for when it is still to come.
void TakeCheckAnswer(Db& db) {
    if (!db.check.valid()) return;
    try {
        db.refusal = db.check.get();
    } catch (const std::exception& e) {
        db.refusal = "its check did not finish (" + std::string(e.what()) + ").";
    }
}

// The pragmas that take a table's or an index's name and only read.
bool ReadingPragma(std::string_view name) {
    for (std::string_view p : {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                               "foreign_key_list", "quick_check", "integrity_check"})
        if (detail::EqualsNoCase(name, p)) return true;
    return false;
}

// SQLite asks here about every part of a statement it prepares: while the check beside has
// not answered, one that would change the file waits for the answer, and on a refused file
// it fails to prepare.
int WritesWaitForCheck(void* user, int action, const char* what, const char* value, const char*, const char*) {
    Db& db = *static_cast<Db*>(user);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:   // a lock changes nothing; the writes inside it wait here
    case SQLITE_SAVEPOINT: return SQLITE_OK;
    case SQLITE_PRAGMA:
        if (!value || (what && ReadingPragma(what))) return SQLITE_OK;
        break;
    default: break;
    }
    TakeCheckAnswer(db);
    return db.refusal.empty() ? SQLITE_OK : SQLITE_DENY;
}

// After a failed call: while the check beside has not answered, the failure may be the
// damage it is looking for, so its answer is taken first; a refused file is reported as
// refused (also for the write it kept from being prepared).
void RaiseIfRefused(Db* db) {
    if (!db) return;
    TakeCheckAnswer(*db);
    if (!db->refusal.empty()) basic::Raise(ErrDamagedDatabase, db->refusal);
}

// A prepared statement, finalized on every path (or, taken from `kept`, reset and put back).
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            RaiseSqlite(db);
        if (!stmt_) RaiseData(ErrDatabase, "empty statement");
    }
    Statement(Db& kept, const std::string& sql) : db_(kept.handle) {
        const auto at = kept.idle.find(sql);
        if (at != kept.idle.end()) {
            stmt_ = at->second;
            kept.idle.erase(at);
        } else {
            if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
                RaiseSqlite(db_);
            if (!stmt_) RaiseData(ErrDatabase, "empty statement");
        }
        // Only a statement with parameters is run again as it stands; one with its values
        // written in would fill the store with texts seen once.
        if (sqlite3_bind_parameter_count(stmt_) > 0) {
            kept_ = &kept;
            text_ = sql;
        }
    }
    ~Statement() {
        if (kept_ && kept_->idle.size() < Db::KeptTexts && !kept_->idle.count(text_)) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
            kept_->idle.emplace(std::move(text_), stmt_);
            return;
        }
        sqlite3_finalize(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const std::vector<Value>& params) {
        int expected = sqlite3_bind_parameter_count(stmt_);
        if (static_cast<int>(params.size()) < expected) RaiseData(ErrDatabase, "No value given for one or more required parameters.");
        for (int i = 0; i < expected; ++i) BindOne(i + 1, params[static_cast<size_t>(i)]);
    }

    void BindOne(int at, const Value& v) {
        int rc = SQLITE_OK;
        switch (v.Kind()) {
        case ValueKind::Null: rc = sqlite3_bind_null(stmt_, at); break;
        case ValueKind::Integer: rc = sqlite3_bind_int64(stmt_, at, v.Int64()); break;
        case ValueKind::Boolean: rc = sqlite3_bind_int(stmt_, at, v.Bool() ? 1 : 0); break;
        case ValueKind::Double:
        case ValueKind::Date: rc = sqlite3_bind_double(stmt_, at, v.Double()); break;
        case ValueKind::Text: {
            const std::string* s = v.TextIf();
            rc = sqlite3_bind_text(stmt_, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) RaiseSqlite(db_);
    }

    // True while there is a row.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        RaiseSqlite(db_);
    }

    sqlite3_stmt* get() { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    Db* kept_ = nullptr;
    std::string text_;
};

// The SQLite statements of a Jet text, translated once per text.
const std::vector<std::string>& Translated(Db& db, std::string_view sql) {
    const std::string key(sql);
    auto at = db.translated.find(key);
    if (at != db.translated.end()) return at->second;
    if (db.translated.size() >= Db::KeptTexts) db.translated.clear();
    return db.translated.emplace(key, detail::TranslateJetStatements(sql)).first->second;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string text = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        RaiseData(ErrDatabase, text);
    }
}

// ---- Transactions: the only place one begins, commits or rolls back --------------------------

void BeginOn(Db& db) {
    Exec(db.handle, "BEGIN IMMEDIATE");
    db.inTransaction = true;
}

void CommitOn(Db& db) {
    Exec(db.handle, "COMMIT");
    db.inTransaction = false;
}

void RollbackOn(Db& db) {
    db.inTransaction = false;
    Exec(db.handle, "ROLLBACK");
}

// For a scope's end: a rollback that fails leaves the transaction to SQLite, which rolls it
// back when the connection closes, and a hot journal to the next reader of the file.
void RollbackQuietly(Db& db) noexcept {
    try {
        RollbackOn(db);
    } catch (const basic::RuntimeError&) {
        // SQLite rolls the transaction back when the connection closes (above).
    }
}

Value ColumnValue(sqlite3_stmt* st, int col, FieldType type) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, col);
        if (type == FieldType::Boolean) return Value(v != 0);
        if (type == FieldType::Date) return Value::Date(static_cast<double>(v));
        if (type == FieldType::Double || type == FieldType::Currency) return Value(static_cast<double>(v));
        return Value(static_cast<long long>(v));
    }
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(st, col);
        if (type == FieldType::Date) return Value::Date(d);
        if (type == FieldType::Boolean) return Value(d != 0);
        return Value(d);
    }
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, col));
        int n = sqlite3_column_bytes(st, col);
        std::string s = p ? std::string(p, static_cast<size_t>(n)) : std::string();
        if (type == FieldType::Date) {
            Value v(s);
            try {
                return Value::Date(v.DateSerial());
            } catch (const basic::RuntimeError&) {
                // Not a date's text: the column's text is given as it stands, below.
            }
        }
        return Value(std::move(s));
    }
    }
}

// Fields of a result from the columns' declared types, from column `first` on; a table's
// hidden key is left out. Returns the columns the fields are read from.
std::vector<int> DefineFields(Recordset& rs, sqlite3_stmt* st, int first) {
    std::vector<int> columns;
    int n = sqlite3_column_count(st);
    for (int c = first; c < n; ++c) {
        // "select *" names the key by itself; "select rowid" of such a table is still shown.
        const char* origin = sqlite3_column_origin_name(st, c);
        if (origin && detail::EqualsNoCase(origin, HiddenKeyColumn) &&
            detail::EqualsNoCase(sqlite3_column_name(st, c), HiddenKeyColumn))
            continue;
        columns.push_back(c);
        const char* decl = sqlite3_column_decltype(st, c);
        int size = 0;
        FieldType type = decl ? FieldTypeOfDeclared(decl, &size) : FieldType::Variant;
        std::string name = sqlite3_column_name(st, c);
        // Two columns of one name ("select a.*, b.*"): keep the later one reachable.
        if (rs.FieldIndex(name) >= 0) name = std::string(sqlite3_column_table_name(st, c) ? sqlite3_column_table_name(st, c) : "") + "." + name;
        rs.AppendField(name, type, size);
    }
    return columns;
}

Recordset ReadRows(Statement& st, int first) {
    Recordset rs;
    // The columns are read after the first step: a statement kept from an earlier run is
    // prepared again there when a table changed since, and then has the new columns.
    bool more = st.Step();
    const std::vector<int> columns = DefineFields(rs, st.get(), first);
    std::vector<FieldType> types;
    for (int i = 0; i < rs.FieldCount(); ++i) types.push_back(rs.FieldInfo(i).Type);
    for (; more; more = st.Step()) {
        std::vector<Value> row;
        row.reserve(types.size());
        for (size_t i = 0; i < types.size(); ++i) row.push_back(ColumnValue(st.get(), columns[i], types[i]));
        rs.AppendLoadedRow(std::move(row), first ? sqlite3_column_int64(st.get(), 0) : 0);
    }
    rs.Open();
    return rs;
}

// ALTER TABLE t ALTER COLUMN c type: SQLite cannot change a column, so the table is
// rebuilt with the new type and its rows, indexes and triggers, in one transaction.
void AlterColumnType(const std::shared_ptr<Db>& held, const detail::AlterColumn& a) {
    Db& db = *held;
    std::string create, realName;
    {
        Statement st(db.handle, "SELECT sql, name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        st.Bind({Value(a.table)});
        if (!st.Step()) RaiseData(ErrDatabase, "no such table: " + a.table);
        create = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        realName = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    }
    std::string temp = realName + "_quorlix_rebuild";
    std::string newCreate = detail::ReplaceColumnType(create, a.column, a.sqliteType, temp);
    if (newCreate.empty()) RaiseData(ErrDatabase, "no such column: " + a.column);
    std::vector<std::string> extras;
    {
        Statement st(db.handle, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL");
        st.Bind({Value(realName)});
        while (st.Step()) extras.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    Transaction rebuild(held);
    Exec(db.handle, newCreate);
    Exec(db.handle, "INSERT INTO " + detail::QuoteIdent(temp) + " SELECT * FROM " + detail::QuoteIdent(realName));
    Exec(db.handle, "DROP TABLE " + detail::QuoteIdent(realName));
    Exec(db.handle, "ALTER TABLE " + detail::QuoteIdent(temp) + " RENAME TO " + detail::QuoteIdent(realName));
    for (const auto& sql : extras) Exec(db.handle, sql);
    rebuild.Commit();
}

// "select * from T ..." or "select T.* from T ...": the table, and the statement that
// also returns each row's rowid first. False for anything else.
bool UpdatableSelect(std::string_view sql, std::string* table, std::string* withRowid) {
    auto t = detail::Tokenize(sql);
    std::vector<size_t> sig;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind != detail::SqlTok::Space) sig.push_back(i);
    if (sig.size() < 4 || !detail::EqualsNoCase(t[sig[0]].text, "SELECT")) return false;
    size_t from;
    if (t[sig[1]].text == "*") {
        from = 2;
    } else if (sig.size() >= 6 && t[sig[2]].text == "." && t[sig[3]].text == "*") {
        from = 4;
    } else {
        return false;
    }
    if (!detail::EqualsNoCase(t[sig[from]].text, "FROM") || sig.size() <= from + 1) return false;
    *table = detail::Unquote(t[sig[from + 1]].text);
    // Joins make a row of several tables: not updatable here.
    for (size_t k = from + 2; k < sig.size(); ++k)
        if (t[sig[k]].text == "," || detail::EqualsNoCase(t[sig[k]].text, "JOIN")) return false;
    std::string rest;
    for (size_t i = sig[1]; i < t.size(); ++i) rest += t[i].text;
    *withRowid = "SELECT " + detail::QuoteIdent(*table) + ".rowid, " + rest;
    return true;
}

} // namespace

// ---- Write-back ---------------------------------------------------------------------------

namespace detail {

namespace {

const std::vector<std::string>& KeyColumns(Source& source) {
    if (!source.keysRead) {
        Statement st(source.db->handle, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
        st.Bind({Value(source.table)});
        while (st.Step()) source.keyColumns.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        source.keysRead = true;
    }
    return source.keyColumns;
}

// " WHERE ..." naming the row as this copy read it: by its primary key when the table has
// one (a row id is renumbered by VACUUM), else by its row id.
std::string RowWhere(Source& source, const Storage& storage, const RowData& r, std::vector<Value>& params,
                     bool* byRowid = nullptr) {
    std::string where;
    for (const std::string& key : KeyColumns(source)) {
        size_t f = 0;
        while (f < storage.fields.size() && !EqualsNoCase(storage.fields[f].Name, key)) ++f;
        if (f == storage.fields.size()) { // the key is not among the fields read
            where.clear();
            break;
        }
        where += (where.empty() ? " WHERE " : " AND ") + QuoteIdent(key) + " = ?";
        params.push_back(f < r.original.size() ? r.original[f] : r.values[f]);
    }
    if (byRowid) *byRowid = where.empty();
    if (where.empty()) {
        where = " WHERE rowid = ?";
        params.push_back(Value(static_cast<long long>(r.rowid)));
    }
    return where;
}

// A row another workstation deleted, or whose key it changed, is not there to write:
// nothing counts as saved unless exactly one row changed.
void RequireOneRowChanged(Db& db) {
    if (sqlite3_changes(db.handle) != 1) RaiseData(ErrRowNotFound);
}

void DeleteRow(Source& source, const Storage& storage, const RowData& r) {
    std::vector<Value> keys;
    Statement st(*source.db, "DELETE FROM " + QuoteIdent(source.table) + RowWhere(source, storage, r, keys));
    st.Bind(keys);
    st.Step();
    RequireOneRowChanged(*source.db);
}

// The new row's fields that hold a value (the others take the table's defaults); its row id.
int64_t InsertRow(Source& source, const Storage& storage, const RowData& r) {
    const std::string table = QuoteIdent(source.table);
    std::string cols, marks;
    std::vector<Value> params;
    for (size_t f = 0; f < storage.fields.size(); ++f) {
        if (r.values[f].IsNull()) continue;
        cols += (cols.empty() ? "" : ", ") + QuoteIdent(storage.fields[f].Name);
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(r.values[f]);
    }
    const std::string sql = cols.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                         : "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    Statement st(*source.db, sql);
    st.Bind(params);
    st.Step();
    return sqlite3_last_insert_rowid(source.db->handle);
}

// The fields changed since the row was read; the row id of the row its key names now.
int64_t UpdateRow(Source& source, const Storage& storage, const RowData& r) {
    const std::string table = QuoteIdent(source.table);
    std::string sets;
    std::vector<Value> params;
    for (size_t f = 0; f < storage.fields.size(); ++f) {
        if (f < r.original.size() && r.values[f] == r.original[f]) continue;
        sets += (sets.empty() ? "" : ", ") + QuoteIdent(storage.fields[f].Name) + " = ?";
        params.push_back(r.values[f]);
    }
    if (sets.empty()) return r.rowid;
    Db& db = *source.db;
    std::vector<Value> keys;
    bool byRowid = false;
    const std::string where = RowWhere(source, storage, r, keys, &byRowid);
    // The row id read back afterwards must be the row the key names now; a row named by its
    // row id is that row, or none, which the update's count tells.
    int64_t rowid = r.rowid;
    if (!byRowid) {
        Statement find(db, "SELECT rowid FROM " + table + where);
        find.Bind(keys);
        if (!find.Step()) RaiseData(ErrRowNotFound);
        rowid = sqlite3_column_int64(find.get(), 0);
    }
    params.insert(params.end(), keys.begin(), keys.end());
    Statement st(db, "UPDATE " + table + " SET " + sets + where);
    st.Bind(params);
    st.Step();
    RequireOneRowChanged(db);
    return rowid;
}

// The row as stored: the database numbered its Counter and filled defaults.
std::vector<Value> ReadRowBack(Source& source, const Storage& storage, const RowData& r, int64_t rowid) {
    std::vector<Value> values = r.values;
    Statement st(*source.db, "SELECT * FROM " + QuoteIdent(source.table) + " WHERE rowid = ?");
    st.Bind({Value(static_cast<long long>(rowid))});
    if (!st.Step()) return values;
    const int n = sqlite3_column_count(st.get());
    for (int c = 0; c < n; ++c) {
        const std::string_view name = sqlite3_column_name(st.get(), c);
        // Names are unique without regard to case; a table's fields mostly stand in its
        // columns' order.
        size_t f = static_cast<size_t>(c);
        if (f >= storage.fields.size() || !EqualsNoCase(storage.fields[f].Name, name))
            for (f = 0; f < storage.fields.size() && !EqualsNoCase(storage.fields[f].Name, name); ++f) {
            }
        if (f < storage.fields.size()) values[f] = ColumnValue(st.get(), c, storage.fields[f].Type);
    }
    return values;
}

struct Written {
    size_t row;
    int64_t rowid;
    std::vector<Value> values;
};

void MarkWritten(Storage& storage, std::vector<Written>& written) {
    for (Written& w : written) {
        RowData& r = storage.rows[w.row];
        if (r.status == RowStatus::Deleted) {
            r.gone = true;
            continue;
        }
        r.rowid = w.rowid;
        r.values = std::move(w.values);
        ++storage.changes;
        r.original = r.values;
        r.status = RowStatus::Unchanged;
    }
}

} // namespace

void WriteBack(Source& source, Storage& storage, const std::vector<size_t>& rows) try {
    if (!source.db->handle) RaiseData(ErrObjectClosed);
    std::vector<Written> written;
    Transaction write(source.db);
    for (size_t i : rows) {
        const RowData& r = storage.rows[i];
        if (r.gone || r.status == RowStatus::Unchanged) continue;
        if (r.status == RowStatus::Deleted) {
            DeleteRow(source, storage, r);
            written.push_back({i, 0, {}});
            continue;
        }
        const int64_t rowid =
            r.status == RowStatus::New ? InsertRow(source, storage, r) : UpdateRow(source, storage, r);
        written.push_back({i, rowid, ReadRowBack(source, storage, r, rowid)});
    }
    write.Commit();
    // Only now, with everything written, do the rows count as unchanged.
    MarkWritten(storage, written);
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(source.db.get());
    throw;
}

} // namespace detail

detail::Db::~Db() {
    if (!handle) return;
    for (auto& [text, stmt] : idle) sqlite3_finalize(stmt);
    if (inTransaction) RollbackQuietly(*this);
    sqlite3_close_v2(handle);
}

// ---- Transaction --------------------------------------------------------------------------

Transaction::Transaction(Connection& conn) : Transaction(conn.db_) {}

Transaction::Transaction(const std::shared_ptr<Db>& db) try : db_(db) {
    if (!db_ || !db_->handle) RaiseData(ErrObjectClosed);
    if (db_->inTransaction) return;
    BeginOn(*db_);
    own_ = true;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db.get());
    throw;
}

Transaction::~Transaction() {
    if (Pending() && db_->inTransaction) RollbackQuietly(*db_);
}

void Transaction::Commit() try {
    if (Pending()) CommitOn(*db_);
    done_ = true;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

// ---- Connection ---------------------------------------------------------------------------

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(const std::string& path, bool create) {
    Close();
    auto db = std::make_shared<Db>();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db->handle ? sqlite3_errmsg(db->handle) : "out of memory";
        RaiseData(ErrDatabase, msg + ": " + path);
    }
    db->path = path;
    sqlite3_busy_timeout(db->handle, kDefaultBusyTimeoutMs);
    // The data directory often sits on a network share, where WAL does not work: keep
    // the rollback journal. This also reads the header, so a file that is not a
    // database fails here.
    Exec(db->handle, "PRAGMA journal_mode = DELETE");
    // A commit ends when the journal's name is gone; only EXTRA forces the folder after
    // the delete, so that a power cut never brings the journal back to roll back a
    // booking the clerk was shown.
    Exec(db->handle, "PRAGMA synchronous = EXTRA");
    db_ = std::move(db);
}

void Connection::Close() { db_.reset(); }

void Connection::CheckBeside(std::function<std::string()> check) {
    std::future<std::string> answer;
    try {
        answer = std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        // No thread to be had: the check runs at the first wait for it.
        answer = std::async(std::launch::deferred, check);
    }
    CheckBeside(std::move(answer));
}

void Connection::CheckBeside(std::future<std::string> answer) {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    TakeCheckAnswer(*db_);
    db_->check = std::move(answer);
    sqlite3_set_authorizer(db_->handle, WritesWaitForCheck, db_.get());
}

void Connection::AwaitCheck() {
    if (!IsOpen()) return;
    TakeCheckAnswer(*db_);
    if (!db_->refusal.empty()) basic::Raise(ErrDamagedDatabase, db_->refusal);
}

bool Connection::IsOpen() const { return db_ && db_->handle; }

const std::string& Connection::Path() const {
    static const std::string none;
    return db_ ? db_->path : none;
}

void Connection::SetBusyTimeout(int milliseconds) {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    sqlite3_busy_timeout(db_->handle, milliseconds);
}

Recordset Connection::Execute(std::string_view sql, const std::vector<Value>& params, long* recordsAffected) try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    if (recordsAffected) *recordsAffected = 0;
    detail::AlterColumn alter;
    if (!db_->translated.count(std::string(sql)) && detail::ParseAlterColumn(sql, &alter)) {
        AlterColumnType(db_, alter);
        return Recordset();
    }
    // A copy: a statement run below may make room in the store of translations.
    const std::vector<std::string> statements = Translated(*db_, sql);
    if (statements.size() > 1) {
        // A CREATE TABLE with its numbering trigger: both or neither.
        Transaction both(db_);
        for (const auto& s : statements) Exec(db_->handle, s);
        both.Commit();
        return Recordset();
    }
    Statement st(*db_, statements[0]);
    st.Bind(params);
    if (sqlite3_column_count(st.get()) > 0) return ReadRows(st, 0);
    st.Step();
    if (recordsAffected) *recordsAffected = sqlite3_changes(db_->handle);
    return Recordset();
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

Recordset Connection::OpenTable(std::string_view sql, const std::vector<Value>& params, LockType lock) try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    std::string table, withRowid;
    std::string text = detail::TranslateJetStatements(sql)[0];
    if (!UpdatableSelect(text, &table, &withRowid)) {
        // A bare table name stands for the whole table.
        auto t = detail::Tokenize(text);
        size_t words = 0;
        for (const auto& tok : t) if (tok.kind != detail::SqlTok::Space) ++words;
        if (words != 1) RaiseData(ErrNotAllowed, text);
        text = "SELECT * FROM " + text;
        if (!UpdatableSelect(text, &table, &withRowid)) RaiseData(ErrNotAllowed, text);
    }
    Statement st(*db_, withRowid);
    st.Bind(params);
    Recordset rs = ReadRows(st, 1);
    // Keep the table's name as the schema spells it.
    {
        Statement name(*db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        name.Bind({Value(table)});
        if (name.Step()) table = reinterpret_cast<const char*>(sqlite3_column_text(name.get(), 0));
    }
    auto source = std::make_shared<detail::Source>();
    source->db = db_;
    source->table = table;
    rs.AttachSource(std::move(source), lock);
    return rs;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

struct RowReader::Impl {
    std::shared_ptr<Db> db;
    std::unique_ptr<Statement> st;
    Recordset fields;   // the definitions alone, for FieldIndex
    std::vector<int> columns;
    std::vector<FieldType> types;
    // The row's values, each taken from the statement when first asked for: a reader of a
    // few columns pays for those alone.
    std::vector<Value> row;
    std::vector<uint8_t> taken;
    bool stepped = false, more = false;
};

RowReader::RowReader(Connection& conn, std::string_view sql, const std::vector<Value>& params)
    : impl_(std::make_unique<Impl>()) {
    impl_->db = conn.db_;
    try {
        if (!conn.IsOpen()) RaiseData(ErrObjectClosed);
        const std::vector<std::string> statements = Translated(*impl_->db, sql);
        if (statements.size() != 1) RaiseData(ErrNotAllowed, std::string(sql));
        impl_->st = std::make_unique<Statement>(*impl_->db, statements[0]);
        impl_->st->Bind(params);
        if (sqlite3_column_count(impl_->st->get()) == 0) RaiseData(ErrNotAllowed, std::string(sql));
        // As ReadRows: the columns are known once the statement has stepped.
        impl_->more = impl_->st->Step();
        impl_->stepped = true;
        impl_->columns = DefineFields(impl_->fields, impl_->st->get(), 0);
        for (int i = 0; i < impl_->fields.FieldCount(); ++i) impl_->types.push_back(impl_->fields.FieldInfo(i).Type);
        impl_->row.resize(impl_->types.size());
        impl_->taken.assign(impl_->types.size(), 0);
    } catch (const basic::RuntimeError&) {
        RaiseIfRefused(impl_->db.get());
        throw;
    }
}

RowReader::~RowReader() = default;

int RowReader::FieldIndex(std::string_view name) const { return impl_->fields.FieldIndex(name); }

bool RowReader::Next() try {
    Impl& r = *impl_;
    if (!r.stepped && r.more) r.more = r.st->Step();
    r.stepped = false;
    std::fill(r.taken.begin(), r.taken.end(), 0);
    return r.more;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(impl_->db.get());
    throw;
}

const Value& RowReader::operator[](int field) const {
    Impl& r = *impl_;
    if (field < 0 || static_cast<size_t>(field) >= r.row.size()) RaiseData(ErrItemNotFound);
    if (r.stepped || !r.more) RaiseData(ErrNoCurrentRecord);   // before the first Next, after the last
    const size_t f = static_cast<size_t>(field);
    if (!r.taken[f]) {
        r.row[f] = ColumnValue(r.st->get(), r.columns[f], r.types[f]);
        r.taken[f] = 1;
    }
    return r.row[f];
}

bool RowReader::LongAt(int field, int32_t& v) const {
    Impl& r = *impl_;
    if (field < 0 || static_cast<size_t>(field) >= r.row.size()) RaiseData(ErrItemNotFound);
    if (r.stepped || !r.more) RaiseData(ErrNoCurrentRecord);
    const size_t f = static_cast<size_t>(field);
    const FieldType t = r.types[f];
    sqlite3_stmt* st = r.st->get();
    const int kind = sqlite3_column_type(st, r.columns[f]);
    if (kind == SQLITE_NULL) return false;
    if (kind == SQLITE_INTEGER && t != FieldType::Boolean && t != FieldType::Date && t != FieldType::Double &&
        t != FieldType::Currency) {
        const sqlite3_int64 n = sqlite3_column_int64(st, r.columns[f]);
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            basic::Raise(basic::ErrOverflow);
        v = static_cast<int32_t>(n);
        return true;
    }
    v = (*this)[field].Long();
    return true;
}

bool RowReader::TextAt(int field, std::string& text) const {
    Impl& r = *impl_;
    if (field < 0 || static_cast<size_t>(field) >= r.row.size()) RaiseData(ErrItemNotFound);
    if (r.stepped || !r.more) RaiseData(ErrNoCurrentRecord);
    const size_t f = static_cast<size_t>(field);
    sqlite3_stmt* st = r.st->get();
    const int kind = sqlite3_column_type(st, r.columns[f]);
    if (kind == SQLITE_NULL) return false;
    if ((kind == SQLITE_TEXT || kind == SQLITE_BLOB) && r.types[f] != FieldType::Date) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, r.columns[f]));
        const int n = sqlite3_column_bytes(st, r.columns[f]);
        text.assign(p ? p : "", p ? static_cast<size_t>(n) : 0);
        return true;
    }
    text = (*this)[field].Text();
    return true;
}

void Connection::BeginTrans() try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    if (db_->inTransaction) RaiseData(ErrNotAllowed);
    BeginOn(*db_);
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

void Connection::CommitTrans() try {
    if (!IsOpen() || !db_->inTransaction) RaiseData(ErrNotAllowed);
    CommitOn(*db_);
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

void Connection::RollbackTrans() {
    if (!IsOpen() || !db_->inTransaction) RaiseData(ErrNotAllowed);
    RollbackOn(*db_);
}

bool Connection::InTransaction() const { return db_ && db_->inTransaction; }

std::vector<ColumnInfo> Connection::TableColumns(std::string_view table) try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    std::vector<ColumnInfo> out;
    Statement st(db_->handle, "SELECT name, type, pk FROM pragma_table_info(?)");
    st.Bind({Value(table)});
    while (st.Step()) {
        ColumnInfo c;
        c.Name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (detail::EqualsNoCase(c.Name, HiddenKeyColumn)) continue;
        const unsigned char* type = sqlite3_column_text(st.get(), 1);
        c.DeclaredType = type ? reinterpret_cast<const char*>(type) : "";
        c.Type = FieldTypeOfDeclared(c.DeclaredType, &c.DefinedSize);
        c.PrimaryKey = sqlite3_column_int(st.get(), 2) != 0;
        out.push_back(std::move(c));
    }
    return out;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

bool Connection::AddHiddenKey(std::string_view table) try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    Db& db = *db_;
    Transaction rekey(db_);
    std::string create, realName;
    {
        Statement st(db.handle, "SELECT sql, name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        st.Bind({Value(table)});
        if (!st.Step()) RaiseData(ErrDatabase, "no such table: " + std::string(table));
        create = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        realName = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    }
    std::string columns;
    bool keyed = false;
    {
        Statement st(db.handle, "SELECT name, pk FROM pragma_table_info(?)");
        st.Bind({Value(realName)});
        while (st.Step()) {
            keyed = keyed || sqlite3_column_int(st.get(), 1) != 0;
            columns += (columns.empty() ? "" : ", ") +
                       detail::QuoteIdent(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        }
    }
    const size_t open = create.find('(');
    if (keyed || open == std::string::npos || columns.empty()) {
        rekey.Commit();
        return false;
    }
    const std::string temp = realName + "_quorlix_rekey";
    const std::string newCreate = "CREATE TABLE " + detail::QuoteIdent(temp) + " (" +
                                  detail::QuoteIdent(HiddenKeyColumn) + " INTEGER PRIMARY KEY, " +
                                  create.substr(open + 1);
    std::vector<std::string> extras;
    {
        Statement st(db.handle, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL");
        st.Bind({Value(realName)});
        while (st.Step()) extras.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    Exec(db.handle, newCreate);
    // Each row keeps its row id, so a row another workstation read before still names it.
    Exec(db.handle, "INSERT INTO " + detail::QuoteIdent(temp) + " (" + detail::QuoteIdent(HiddenKeyColumn) +
                        ", " + columns + ") SELECT rowid, " + columns + " FROM " + detail::QuoteIdent(realName));
    Exec(db.handle, "DROP TABLE " + detail::QuoteIdent(realName));
    Exec(db.handle, "ALTER TABLE " + detail::QuoteIdent(temp) + " RENAME TO " + detail::QuoteIdent(realName));
    for (const auto& sql : extras) Exec(db.handle, sql);
    rekey.Commit();
    return true;
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

bool Connection::TableExists(std::string_view table) try {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    Statement st(db_->handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    st.Bind({Value(table)});
    return st.Step();
} catch (const basic::RuntimeError&) {
    RaiseIfRefused(db_.get());
    throw;
}

int64_t Connection::LastInsertId() const {
    if (!IsOpen()) RaiseData(ErrObjectClosed);
    return sqlite3_last_insert_rowid(db_->handle);
}

} // namespace data
