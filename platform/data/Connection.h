// platform/data/Connection.h -- the database: SQLite 3 behind Jet's statement dialect.
//
// The database file keeps the name the programs give it (Quorlix.mdb, XVSched.mdb) and
// is an SQLite file. It lives in the shared data directory, often on a network share,
// so it is opened in rollback-journal mode (never WAL) with a busy timeout: a momentary
// lock held by another workstation makes a statement wait, not fail. A commit is forced to
// disk, the journal's removal from its folder too, before it returns.
//
// Statements are written in Jet's dialect and translated where SQLite differs
// (TranslateJet). Every value from outside goes in as a bound parameter ("?").
//
//     data::Connection db;
//     db.Open(dataDir + "/Quorlix.mdb");
//     data::Recordset rs = db.Execute("select * from Customers where CustomerNumber = ?",
//                                     {number});
//     data::Recordset t = db.OpenTable("select * from FollowUps",
//                                      {}, data::LockType::BatchOptimistic);
//     t.AddNew(); t["WorkorderNumber"] = 7; t.Update(); t.UpdateBatch();
//
// Failures raise basic::RuntimeError: ErrDatabase (-2147467259) with SQLite's message
// as the description, 3704 on a closed connection.
#pragma once

#include "platform/data/Recordset.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {

namespace detail { struct Db; }

// A column of a table as the schema declares it.
struct ColumnInfo {
    std::string Name;           // as declared, letter case kept
    std::string DeclaredType;   // SQLite's declared type after translation ("TEXT(21)")
    FieldType Type;             // what a Recordset field of it is (Memo vs Text told apart)
    int DefinedSize;            // characters of a text column; 0 otherwise
    bool PrimaryKey;
};

// Default wait for a lock held by another connection (ADO's command time-out is 30 s).
constexpr int kDefaultBusyTimeoutMs = 30000;

// The integer key AddHiddenKey gives a table. Recordsets never show it: "select *" keeps
// the fields it had.
inline constexpr const char* HiddenKeyColumn = "HiddenKey";

class Connection {
public:
    Connection();
    ~Connection();                       // closes; an open transaction is rolled back
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file (ErrDatabase when it is missing: the programs never
    // create their databases); `create` makes an empty one, for the data-directory
    // initialiser and tests. ":memory:" opens a private in-memory database.
    void Open(const std::string& path, bool create = false);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const;
    void SetBusyTimeout(int milliseconds);

    // A check of the open file run beside this connection's reads: `check` runs on a thread
    // of its own (with a connection of its own) and gives why the file is refused ("" when
    // it is sound). Until it answers, a statement that would change the file waits for the
    // answer (starting a transaction does not), and so does a call that fails: the failure
    // may be the damage the check is looking for. A refused file is written to by none:
    // each of them raises ErrDamagedDatabase (DatabaseCheck.h) with the reason.
    void CheckBeside(std::function<std::string()> check);
    // The same with a check already running (its answer to come through `answer`).
    void CheckBeside(std::future<std::string> answer);
    // Waits for the answer of CheckBeside: raises as above when the file is refused (at
    // every call after that too); returns at once without a check, or once it found nothing.
    void AwaitCheck();

    // Runs one statement with its "?" parameters bound in order. A statement that
    // returns rows gives an open read-only Recordset of them; any other gives a closed
    // Recordset, and `recordsAffected` (when given) the number of rows it changed.
    Recordset Execute(std::string_view sql, const std::vector<Value>& params = {},
                      long* recordsAffected = nullptr);

    // An updatable Recordset over "select * from <table> [where ...]" (or "select
    // <table>.* from <table> ..."): its changes are written back to that table, each at
    // Update/Delete (Optimistic) or all at UpdateBatch (BatchOptimistic). New rows get
    // their auto-numbered keys back. A row changed by another connection meanwhile is
    // still written (last writer wins per column changed here, as with Jet).
    Recordset OpenTable(std::string_view sql, const std::vector<Value>& params = {},
                        LockType lock = LockType::Optimistic);

    // Transactions (BEGIN IMMEDIATE, so a writer waits for the lock up front instead of
    // failing half-way). Nested BeginTrans raises ErrNotAllowed.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    // The columns of a table in their order; empty when there is no such table.
    std::vector<ColumnInfo> TableColumns(std::string_view table);
    // Gives a table without a primary key an integer key of its own (HiddenKeyColumn, an
    // alias of the row id, which VACUUM then keeps), so that write-back finds a row again
    // by a number that does not change. The rows keep their row ids; a table that has a
    // primary key is left as it is. One transaction: another workstation's rebuild at the
    // same moment is seen under it and not done twice. True when the table was rebuilt.
    bool AddHiddenKey(std::string_view table);
    bool TableExists(std::string_view table);
    int64_t LastInsertId() const;

private:
    friend class Transaction;
    friend class RowReader;
    std::shared_ptr<detail::Db> db_;
};

// One pass over the rows of a statement that returns rows, each row's values as Execute's
// Recordset holds them (by the columns' declared types), one row at a time and none kept:
// for a reader of a whole table that wants a few of its columns. Errors as Execute. The
// statement, and with it SQLite's read lock on the file, is held until the reader goes: read
// the rows and let it go before anything is written.
//
//     data::RowReader rows(db, "select * from EmpPRHist");
//     const int number = rows.FieldIndex("EmployeeNumber");
//     while (rows.Next()) total += rows[number].Long();
class RowReader {
public:
    RowReader(Connection& conn, std::string_view sql, const std::vector<Value>& params = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The field's index as Recordset::FieldIndex gives it; -1 when there is none.
    int FieldIndex(std::string_view name) const;
    // Moves to the next row, the first at the first call; false after the last.
    bool Next();
    // A value of the row Next moved to.
    const Value& operator[](int field) const;
    // The value's Long() and Text(), read straight from the statement when the column holds
    // what they read plainly (an integer, a text), else through operator[]; false for a null
    // (nothing set). Errors as those. For a reader of many thousand rows.
    bool LongAt(int field, int32_t& v) const;
    bool TextAt(int field, std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A write of several statements, whole or not at all: begun here (BEGIN IMMEDIATE), it is
// rolled back when the scope ends without Commit. Begun inside a transaction already open
// (BeginTrans, or another Transaction on the same connection), it does nothing of its own:
// the outer one commits or rolls back.
//
//     data::Transaction write(db);
//     db.Execute("delete from Labors where EstimateNumber = ?", {n});
//     db.Execute("insert into Labors ...", {...});
//     write.Commit();
class Transaction {
public:
    explicit Transaction(Connection& conn);
    explicit Transaction(const std::shared_ptr<detail::Db>& db);   // platform/data's own writes
    ~Transaction();
    void Commit();
    bool Nested() const { return !own_; }
    // Begun here and neither committed nor rolled back yet: the scope's end rolls it back.
    bool Pending() const { return own_ && !done_; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    std::shared_ptr<detail::Db> db_;
    bool own_ = false;
    bool done_ = false;
};

// Jet's statement text in SQLite's: Counter (auto-numbered, also inside a composite
// primary key), Integer, Text(n), Memo, YesNo, Date, Double, Currency column types;
// CONSTRAINT name PRIMARY KEY (cols); #mm/dd/yyyy# literals as date serials; True and
// False as 1 and 0 (booleans are stored as 1 and 0); "UPDATE a AS n, a AS o SET n.x = o.x WHERE ..." as
// SQLite's UPDATE ... FROM. Text inside quotes is never touched. ALTER TABLE ... ALTER
// COLUMN is not a single statement in SQLite: Execute rebuilds the table keeping its
// rows, and TranslateJet leaves it as it stands. Exposed for tests.
std::string TranslateJet(std::string_view sql);

// What a declared column type means for a Recordset field ("TEXT(21)" is Text of 21,
// "LONGTEXT" Memo, "BOOLEAN" Boolean, "DATETIME" Date ...).
FieldType FieldTypeOfDeclared(std::string_view declaredType, int* definedSize);

} // namespace data
