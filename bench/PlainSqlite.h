// bench/PlainSqlite.h -- a database file worked on through SQLite's own C interface, for the
// anchors of the scheduler's rows: the statements a window asks for, written by hand, with
// no recordset, no statement dialect and no value type of ours between them and the file.
//
//     benchshop::PlainSqlite db(dir + "/XVSched.mdb");
//     sqlite3_stmt* labor = db.Prepare("select * from Labors where EstimateNumber = ?");
//     sqlite3_bind_int(labor, 1, n);
//     db.Rows(labor, [](sqlite3_stmt*) {});
//
// The file is opened as the programs open theirs (rollback journal, a commit forced to disk
// with its folder, a busy wait), so that a write costs here what it costs them.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace benchshop {

class PlainSqlite {
public:
    explicit PlainSqlite(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail();
        sqlite3_busy_timeout(db_, 30000);
        Exec("PRAGMA journal_mode = DELETE");
        Exec("PRAGMA synchronous = EXTRA");
    }
    ~PlainSqlite() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    // Prepared once; finalized when this goes.
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK || !s) Fail();
        statements_.push_back(s);
        return s;
    }
    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }

    // Every row of `s`, every column read as its stored kind (a text copied out, as a reader
    // that keeps it does), then `each(s)`; the statement reset for its next run.
    template <class Each>
    void Rows(sqlite3_stmt* s, const Each& each) {
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(s);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, c)); break;
                case SQLITE_TEXT: {
                    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                     static_cast<size_t>(sqlite3_column_bytes(s, c)));
                    benchmark::DoNotOptimize(text);
                    break;
                }
                default: break;
                }
            }
            each(s);
        }
        Done(s, rc);
    }
    void Rows(sqlite3_stmt* s) {
        Rows(s, [](sqlite3_stmt*) {});
    }
    // A statement that returns no rows, run once.
    void Run(sqlite3_stmt* s) { Done(s, sqlite3_step(s)); }

    sqlite3* Handle() { return db_; }

private:
    void Done(sqlite3_stmt* s, int rc) {
        if (rc != SQLITE_DONE) Fail();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    [[noreturn]] void Fail() { throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "out of memory"); }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// A text bound as the statement's own copy.
inline void BindText(sqlite3_stmt* s, int at, const std::string& text) {
    sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace benchshop
