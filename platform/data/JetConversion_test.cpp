// platform/data/JetConversion_test.cpp -- Jet column types, a real Jet 4 file against the
// mdbtools programs' view of it, the in-place conversion, and two processes converting at once.
#include "platform/data/JetConversion.h"

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iconv.h>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "testing/DamagedJet.h"
#include "testing/ErrorOf.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

// Checks the conversion at three depths: the type and text helpers alone, a whole sample database
// compared with what the mdbtools programs print, and opening in place, where file names and bytes
// on disk are compared before and after. Most tests work in a temporary folder of their own and
// put a copy or a damaged variant of the sample there. Output, ParseCsv and ExpectSameValue form
// the path of the comparison: run a program, split its CSV, compare field by field. Limits and the
// watch are set for the whole process, so tests that change them must put them back before the
// next one runs.
extern char** environ;

namespace {

using data::Connection;
using data::FieldType;
using data::JetColumn;
using data::JetType;
using data::Value;
using testsupport::ErrorOf;
using testsupport::ReadFileBytes;

// The path comes from a macro that the build has to define as a string. Tests convert from this
// file or copy its bytes; they write to the copies, not here.
const std::string kSample = QUORLIX_JET_SAMPLE;

// Declare it before a Connection in the same scope: locals are destroyed in reverse order, so the
// Connection goes first and the folder is removed after it.
struct TempDir {
    std::string path = testsupport::MakeTempFolder("quorlix_jet");
    ~TempDir() { testsupport::RemoveFolder(path); }
};

// Takes ints so that values above 127 such as 0xFF need no cast at the call, and builds the string
// byte by byte so that zeros stay in it: Bytes({0, 0xFF, 0x10, 0}) has size 4, where a plain
// literal would end at its first zero.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s += static_cast<char>(x);
    return s;
}

// Copies the value's own memory, so the bytes come out in the order of the machine running the
// test; they are little-endian because the host is. On such a host LE<int16_t>(-2) is FE FF.
template <typename T>
std::string LE(T v) {
    std::string s(sizeof(T), '\0');
    std::memcpy(s.data(), &v, sizeof(T));
    return s;
}

// ---- Column types --------------------------------------------------------------------------

struct TypeCase {
    const char* what;
    // Filled in as name, Jet type, size and a flag that marks a Counter.
    JetColumn column;
    std::string raw;             // as libmdb hands it over
    const char* declared;        // SQLite's declared type of the new column
    FieldType field;             // what a recordset field of it is
    Value value;                 // the value read back through a Connection
};

// Order matters: the test checks the declared size of the column at index 10, the Text case. Some
// values worked out: Currency is stored in ten-thousandths, so 123456789 reads as 12345.6789; the
// GUID's first three groups are stored low byte first, so 78 56 34 12 becomes 12345678, while the
// last eight bytes keep their order. The float 1.1f widened directly to double would be about
// 1.10000002, which is why the case expects its shortest decimal.
std::vector<TypeCase> TypeCases() {
    return {
        {"Yes", {"Yes", JetType::Boolean, 0, false}, Bytes({1}), "BOOLEAN", FieldType::Boolean, Value(true)},
        {"No", {"No", JetType::Boolean, 0, false}, Bytes({0}), "BOOLEAN", FieldType::Boolean, Value(false)},
        {"Byte", {"B", JetType::Byte, 1, false}, Bytes({250}), "TINYINT", FieldType::SmallInt, Value(250)},
        {"Integer", {"I", JetType::Integer, 2, false}, LE<int16_t>(-2), "SMALLINT", FieldType::SmallInt, Value(-2)},
        {"Long", {"L", JetType::Long, 4, false}, LE<int32_t>(-70000), "INTEGER", FieldType::Integer, Value(-70000)},
        {"Currency keeps four decimals", {"M", JetType::Currency, 8, false}, LE<int64_t>(123456789),
         "CURRENCY", FieldType::Currency, Value(12345.6789)},
        {"Single as its shortest decimal", {"S", JetType::Single, 4, false}, LE<float>(1.1f), "REAL",
         FieldType::Double, Value(1.1)},
        {"Double", {"D", JetType::Double, 8, false}, LE<double>(-0.125), "DOUBLE", FieldType::Double, Value(-0.125)},
        {"Date keeps its day and time", {"T", JetType::DateTime, 8, false}, LE<double>(36694.85861111111),
         "DATETIME", FieldType::Date, Value::Date(36694.85861111111)},
        {"Date before 1899", {"T0", JetType::DateTime, 8, false}, LE<double>(-1.25), "DATETIME", FieldType::Date,
         Value::Date(-1.25)},
        {"Text in Windows-1252", {"Name", JetType::Text, 30, false}, "Caf\xC3\xA9 \xE2\x82\xAC 5", "TEXT(30)",
         FieldType::Text, Value("Caf\xE9 \x80 5")},
        {"Memo", {"Notes", JetType::Memo, 0, false}, "line 1\r\nline 2", "LONGTEXT", FieldType::Memo,
         Value("line 1\r\nline 2")},
        {"Numeric", {"N", JetType::Numeric, 9, false}, "1234567890", "DOUBLE", FieldType::Double,
         Value(1234567890.0)},
        {"Numeric with a fraction", {"N2", JetType::Numeric, 9, false}, "-12.5", "DOUBLE", FieldType::Double,
         Value(-12.5)},
        {"GUID", {"G", JetType::GUID, 16, false},
         Bytes({0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56, 0x9A, 0xBC, 1, 2, 3, 4, 5, 6}), "TEXT(38)",
         FieldType::Text, Value("{12345678-1234-5678-9ABC-010203040506}")},
        {"Binary", {"Bin", JetType::Binary, 4, false}, Bytes({0, 0xFF, 0x10, 0}), "BLOB", FieldType::Variant,
         Value(Bytes({0, 0xFF, 0x10, 0}))},
        {"OLE object", {"Ole", JetType::OLE, 0, false}, Bytes({'P', 0, 'K'}), "BLOB", FieldType::Variant,
         Value(Bytes({'P', 0, 'K'}))},
    };
}

// Puts all the cases into one table of one row, a column for each case, so that position i means
// the same case in the cases, the columns and the recordset.
TEST(JetConversion, EachColumnTypeGetsItsDeclarationAndValue) {
    TempDir dir;
    const std::string path = dir.path + "/types.db";
    auto cases = TypeCases();
    // The third member lists the positions of the key columns; empty means the table has no key.
    data::JetTable table{"Types", {}, {}};
    std::vector<Value> row;
    for (const auto& c : cases) {
        table.columns.push_back(c.column);
        row.push_back(data::JetValue(c.column, c.raw));
    }
    {
        // The inner scope destroys the writer, after Finish, before a Connection opens the same
        // file.
        data::ConvertedDatabase out(path);
        out.AddTable(table);
        out.AddRow(row);
        out.Finish();
    }
    Connection db;
    db.Open(path);
    auto columns = db.TableColumns("Types");
    // Must stop the test on a mismatch, since the loop below indexes the columns by case number.
    ASSERT_EQ(columns.size(), cases.size());
    data::Recordset rs = db.Execute("select * from Types");
    ASSERT_EQ(rs.RecordCount(), 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(columns[i].DeclaredType, cases[i].declared);
        EXPECT_EQ(columns[i].Type, cases[i].field);
        EXPECT_EQ(rs[static_cast<int>(i)].GetValue(), cases[i].value);
    }
    // Index 10 is the Text case, declared TEXT(30). A case inserted before it moves this index.
    EXPECT_EQ(columns[10].DefinedSize, 30);
}

TEST(JetConversion, NullsAndEmptyTextsStayApart) {
    TempDir dir;
    const std::string path = dir.path + "/nulls.db";
    {
        data::ConvertedDatabase out(path);
        out.AddTable({"T", {{"A", JetType::Text, 10, false}, {"N", JetType::Long, 4, false}}, {}});
        // The two rows mirror each other, so both columns are seen once with a Null and once with
        // the value easily mistaken for it: an empty text in A, a zero in N.
        out.AddRow({Value(std::string()), Value()});
        out.AddRow({Value(), Value(0)});
        out.Finish();
    }
    Connection db;
    db.Open(path);
    data::Recordset rs = db.Execute("select * from T");
    EXPECT_EQ(rs["A"].GetValue(), Value(std::string()));
    EXPECT_TRUE(rs["N"].GetValue().IsNull());
    // The second row is taken to be the second one added, since the query has no ORDER BY.
    rs.MoveNext();
    EXPECT_TRUE(rs["A"].GetValue().IsNull());
    EXPECT_EQ(rs["N"].GetValue(), Value(0));
}

TEST(JetConversion, CountersGoOnAfterTheHighestConvertedValue) {
    TempDir dir;
    const std::string path = dir.path + "/counters.db";
    {
        data::ConvertedDatabase out(path);
        // A Counter that is the whole key, one outside any key, one inside a two-column key.
        out.AddTable({"Alone", {{"Id", JetType::Long, 4, true}, {"X", JetType::Text, 5, false}}, {0}});
        // The gap between 3 and 41 tells a counter that goes on from the highest value, 42, from
        // one that goes on from the number of rows, 3.
        out.AddRow({Value(3), Value("a")});
        out.AddRow({Value(41), Value("b")});
        // With no key columns the counter can't lean on a primary key, and still has to give 8
        // after 7.
        out.AddTable({"Loose", {{"Id", JetType::Long, 4, true}, {"X", JetType::Text, 5, false}}, {}});
        out.AddRow({Value(7), Value("a")});
        out.AddTable({"Pair",
                      {{"Emp", JetType::Long, 4, false}, {"Line", JetType::Long, 4, true}, {"X", JetType::Text, 5, false}},
                      {0, 1}});
        // Line has to become 13 after 12 although it is the second column of the key. In SQLite an
        // integer column numbers itself through the rowid only when it is the whole primary key,
        // so this case needs other means.
        out.AddRow({Value(1), Value(12), Value("a")});
        out.Finish();
    }
    Connection db;
    db.Open(path);
    // The inserts leave the counter column out, so that the database has to fill it in.
    db.Execute("insert into Alone (X) values ('c')");
    db.Execute("insert into Loose (X) values ('b')");
    db.Execute("insert into Pair (Emp, X) values (1, 'b')");
    EXPECT_EQ(db.Execute("select Id from Alone where X = 'c'")[0].Long(), 42);
    EXPECT_EQ(db.Execute("select Id from Loose where X = 'b'")[0].Long(), 8);
    EXPECT_EQ(db.Execute("select Line from Pair where X = 'b'")[0].Long(), 13);
    EXPECT_TRUE(db.TableColumns("Alone")[0].PrimaryKey);
    // The two-column key holds: the same pair again is refused.
    EXPECT_EQ(ErrorOf([&] { db.Execute("insert into Pair (Emp, Line, X) values (1, 12, 'c')"); }), data::ErrDatabase);
}

// One character outside the code page gives one question mark however many bytes it took: F0 9F 94
// A7 gives a single one. The overlong C0 AF is no character at all and gives two, one for each
// byte.
TEST(JetConversion, TextBecomesWindows1252) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xC3\xBF", "\xE9\xFF"},              // é ÿ
        {"\xE2\x82\xAC\xE2\x80\x99\xC5\x92", "\x80\x92\x8C"},  // € ’ Œ
        {"\xC2\x81", "\x81"},                          // a byte the code page leaves free
        {"\xCE\xA9", "?"},                             // Ω is not in the code page
        {"\xF0\x9F\x94\xA7!", "?!"},                   // nor is a four-byte character
        {"a\xC3", "a?"},                               // cut short
        {"\xC0\xAF", "??"},                            // overlong
    };
    for (const auto& c : cases) EXPECT_EQ(data::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(JetConversion, AnUnknownColumnTypeIsRefusedByName) {
    // The cast makes a type value that JetDeclaration has no declaration for. The error has to
    // carry the column's name, so that a user can tell which column stopped the conversion.
    JetColumn odd{"Attachment", static_cast<JetType>(0x11), 0, false};
    try {
        data::JetDeclaration(odd);
        // FAIL records the failure and returns from the test, so the catch below sees errors of
        // JetDeclaration alone.
        FAIL();
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), data::ErrJetConversion);
        EXPECT_NE(e.Description().find("Attachment"), std::string::npos);
    }
}

// ---- The Jet sample against mdbtools -------------------------------------------------------

// Runs a program from an argument vector (no shell) and gives its standard output.
std::string Output(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe. The program's error output stays that of the test
    // run and does not mix with the text to be parsed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    // posix_spawnp wants pointers to non-const char. They point into argv, which outlives the
    // call, and the list must end with a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH, and gives its error as the return value rather than in errno.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Has to come before the reading: while this process holds the write end open, read would wait
    // for more and not report the end.
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while (rc == 0 && (n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waits after the pipe has been read to its end. The other way round, a program printing more
    // than the pipe holds would block on its write while this process waited for it.
    if (rc == 0) waitpid(pid, &status, 0);
    EXPECT_EQ(rc, 0) << argv[0];
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << argv[0];
    return out;
}

// One CSV field of mdb-export: its text, and whether it was quoted (an unquoted empty
// field is a Null or an empty text).
struct CsvField {
    std::string text;
    bool quoted = false;
};

// Goes over the text once, building a field in f and a row in row. Newlines inside quotes belong
// to the field, which is why rows can't be had by splitting the text into lines first.
std::vector<std::vector<CsvField>> ParseCsv(const std::string& s) {
    std::vector<std::vector<CsvField>> rows;
    std::vector<CsvField> row;
    CsvField f;
    size_t i = 0;
    // True while the current row has begun and not yet been stored. It tells a last line without a
    // newline from the plain end of the text.
    bool any = false;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            f.quoted = true;
            ++i;
            while (i < s.size()) {
                // A doubled quote stands for one quote and must be tested before the closing one:
                // "a""b" gives a"b, where the other order would end the field after a.
                if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') { f.text += '"'; i += 2; continue; }
                if (s[i] == '"') { ++i; break; }
                f.text += s[i++];
            }
            any = true;
        } else if (c == ',') {
            // Stores the field even when it is empty, so a,,b gives three fields and the columns
            // stay in step.
            row.push_back(f);
            f = {};
            ++i;
            any = true;
        } else if (c == '\n') {
            row.push_back(f);
            rows.push_back(row);
            row.clear();
            f = {};
            any = false;
            ++i;
        } else {
            f.text += c;
            ++i;
            any = true;
        }
    }
    // A text ending in a newline has its last row stored already and gets no empty row added; one
    // ending without it has its last row stored here.
    if (any) {
        row.push_back(f);
        rows.push_back(row);
    }
    return rows;
}

std::string DateTimeText(double serial) {
    // mdb-export's rounding: whole seconds, half up.
    double day = std::floor(serial);
    // The fraction of the day becomes seconds: 36694.85861111111 leaves 0.85861111111, times 86400
    // is close to 74184, and the added half makes floor give 74184 rather than 74183. That is
    // 20:36:24.
    double secs = std::floor((serial - day) * 86400.0 + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", basic::Year(day), basic::Month(day),
                  basic::Day(day), static_cast<int>(secs) / 3600, static_cast<int>(secs) / 60 % 60,
                  static_cast<int>(secs) % 60);
    return text;
}

// Compares one value of the converted database with the text mdb-export printed for it. The
// column's type in the new database picks the comparison, because equal values may be written
// differently.
void ExpectSameValue(const Value& ours, FieldType type, const CsvField& theirs, const std::string& where) {
    SCOPED_TRACE(where);
    // The export prints a Null and an empty text alike, so both are only checked to be empty
    // there. Returning here also keeps Nulls away from the typed accessors below.
    if (ours.IsNull() || (ours.TextIf() && ours.TextIf()->empty())) {
        EXPECT_TRUE(theirs.text.empty()) << theirs.text;
        return;
    }
    switch (type) {
    case FieldType::Boolean: EXPECT_EQ(ours.Bool() ? "1" : "0", theirs.text); break;
    case FieldType::Date: EXPECT_EQ(DateTimeText(ours.DateSerial()), theirs.text); break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: EXPECT_EQ(std::to_string(ours.Int64()), theirs.text); break;
    case FieldType::Currency:
        // Compares whole ten-thousandths, the precision of Currency, so the binary error of a
        // double does not count: 12345.6789 is 123456789 on both sides.
        EXPECT_EQ(std::llround(ours.Double() * 10000), std::llround(std::strtod(theirs.text.c_str(), nullptr) * 10000));
        break;
    case FieldType::Double: {
        double d = std::strtod(theirs.text.c_str(), nullptr);
        // The allowance is relative, about the precision of a single: for 1.1 it is 0.00000011.
        // For zero it is zero, so that has to match exactly.
        EXPECT_NEAR(ours.Double(), d, std::fabs(d) * 1e-7);
        break;
    }
    // The export is UTF-8 while the database hands its text back in Windows-1252, so theirs is
    // converted before comparing.
    default: EXPECT_EQ(*ours.TextIf(), data::Utf8ToCp1252(theirs.text)); break;
    }
}

// Leaves out empty lines and takes a last line without a newline: "a\n\nb" gives a and b.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < s.size()) {
        size_t e = s.find('\n', at);
        if (e == std::string::npos) e = s.size();
        if (e > at) out.push_back(s.substr(at, e - at));
        at = e + 1;
    }
    return out;
}

// Lets the mdbtools programs name the tables, count the rows and export them, and holds the
// converted database to that. Names, row counts and values are compared for each table listed.
TEST(JetConversion, TheJetSampleHoldsWhatMdbtoolsReadsInIt) {
    ASSERT_TRUE(std::filesystem::exists(kSample)) << kSample;
    TempDir dir;
    const std::string path = dir.path + "/Monitor.db";
    data::ConvertJetDatabase(kSample, path);
    Connection db;
    db.Open(path);

    const auto tables = Lines(Output({"mdb-tables", "-1", kSample}));
    ASSERT_FALSE(tables.empty());
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        // stol stops at the newline after the number, and throws if the program printed none,
        // which ends the test.
        const long count = std::stol(Output({"mdb-count", kSample, table}));
        // The -T format is the one DateTimeText writes. Change them together, or the dates will
        // differ as text.
        const auto rows = ParseCsv(Output({"mdb-export", "-T", "%Y-%m-%d %H:%M:%S", kSample, table}));
        ASSERT_EQ(static_cast<long>(rows.size()), count + 1);  // with the header line
        const auto columns = db.TableColumns(table);
        ASSERT_EQ(columns.size(), rows[0].size());
        for (size_t c = 0; c < columns.size(); ++c) EXPECT_EQ(columns[c].Name, rows[0][c].text);

        // Rows are matched by position, so they must come in the order in which they were
        // converted. The brackets allow table names with spaces.
        data::Recordset rs = db.Execute("select * from [" + table + "] order by rowid");
        ASSERT_EQ(rs.RecordCount(), count);
        // Starts at 1 because row 0 is the header. The recordset moves on in the loop header, so
        // both sides advance together.
        for (size_t r = 1; r < rows.size(); ++r, rs.MoveNext()) {
            ASSERT_EQ(rows[r].size(), columns.size());
            for (size_t c = 0; c < columns.size(); ++c)
                ExpectSameValue(rs[static_cast<int>(c)].GetValue(), columns[c].Type, rows[r][c],
                                "row " + std::to_string(r) + " " + columns[c].Name);
        }
    }
    // The sample's own types, as this program declares them.
    auto cols = db.TableColumns("Monitor_Authenticate");
    ASSERT_EQ(cols.size(), 12u);
    EXPECT_EQ(cols[0].DeclaredType, "INTEGER");   // its Counter, which is no key
    EXPECT_EQ(cols[2].DeclaredType, "TEXT(8)");
    EXPECT_EQ(cols[5].Type, FieldType::Boolean);
    EXPECT_EQ(cols[10].Type, FieldType::Date);
    db.Execute("insert into Monitor_Authenticate (LineNumber) values (5)");
    // The insert above gives no ID. A highest ID of 2 shows that the counter filled it in and went
    // on after the converted row, although the column is no key.
    EXPECT_EQ(db.Execute("select max(ID) from Monitor_Authenticate")[0].Long(), 2);
}

// ---- In place, and two workstations at once -------------------------------------------------

bool IsSQLiteFile(const std::string& path) { return ReadFileBytes(path).rfind("SQLite format 3", 0) == 0; }

// Sorted because a directory is listed in no set order. Comparing the whole list also finds
// temporary files a conversion might leave.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(JetConversion, OpeningAJetFileConvertsItOnceAndKeepsTheOriginal) {
    TempDir dir;
    const std::string original = ReadFileBytes(kSample);
    testsupport::WriteFileBytes(dir.path + "/QUORLIX.MDB", original);
    // Differs from the file on disk in its case alone. The checks below expect the names on disk
    // to keep the file's own spelling, QUORLIX.MDB, not the one asked for.
    const std::string path = dir.path + "/Quorlix.mdb";   // named without regard to case

    Connection db;
    EXPECT_EQ(data::OpenConvertingJet(db, path), data::DatabaseOpened::Converted);
    EXPECT_EQ(db.Execute("select count(*) from Monitor_Authenticate")[0].Long(), 1);
    db.Close();
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"QUORLIX.MDB", "QUORLIX.MDB.jet"}));
    EXPECT_TRUE(IsSQLiteFile(dir.path + "/QUORLIX.MDB"));
    EXPECT_EQ(ReadFileBytes(dir.path + "/QUORLIX.MDB.jet"), original);

    // The file is now SQLite, so a second open has nothing to convert: it reports Opened and adds
    // no second copy of the original.
    EXPECT_EQ(data::OpenConvertingJet(db, path), data::DatabaseOpened::Opened);
    EXPECT_EQ(Names(dir.path).size(), 2u);
}

TEST(JetConversion, AnEarlierOriginalOfOtherBytesIsNotReplaced) {
    TempDir dir;
    testsupport::WriteFileBytes(dir.path + "/Quorlix.mdb", ReadFileBytes(kSample));
    // Takes the name the original would be kept under. Since the bytes differ, the original has to
    // go to the next name, ending in .jet.1, and this one must stay.
    testsupport::WriteFileBytes(dir.path + "/Quorlix.mdb.jet", "an older original");
    Connection db;
    EXPECT_EQ(data::OpenConvertingJet(db, dir.path + "/Quorlix.mdb"), data::DatabaseOpened::Converted);
    EXPECT_EQ(ReadFileBytes(dir.path + "/Quorlix.mdb.jet"), "an older original");
    EXPECT_EQ(ReadFileBytes(dir.path + "/Quorlix.mdb.jet.1"), ReadFileBytes(kSample));
}

TEST(JetConversion, ADamagedJetFileStaysAsItWasAndSaysWhy) {
    TempDir dir;
    // The sample cut after its first pages: the header is Jet, the tables are gone.
    const std::string damaged = ReadFileBytes(kSample).substr(0, 4096 * 3);
    const std::string path = dir.path + "/Quorlix.mdb";
    testsupport::WriteFileBytes(path, damaged);
    Connection db;
    try {
        data::OpenConvertingJet(db, path);
        FAIL() << "opened a damaged Jet file";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), data::ErrJetConversion);
        EXPECT_FALSE(e.Description().empty());
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ReadFileBytes(path), damaged);
    // The damaged file alone in its folder: neither a half-made database nor a kept copy is left
    // after a failure.
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"Quorlix.mdb"}));
}

// ---- Damaged Jet files: libmdb crashes or runs away on these, in its child only --------------
// The runaway one meets the reader's memory limit, where libmdb's allocator aborts (or, under
// the address sanitizer, the reader's count of its heap ends it): told as the limit in both.

TEST(JetConversion, ADamagedJetFileThatBreaksTheReaderFailsTheConversionOnly) {
    testsupport::QuickJetLimits quick;
    // A new folder for each kind of damage, so the list of names at the end shows what that one
    // failure left.
    for (const testsupport::DamagedJet& d : testsupport::kDamagedJets) {
        SCOPED_TRACE(d.what);
        TempDir dir;
        const std::string damaged = testsupport::DamagedJetSample(kSample, d);
        const std::string path = dir.path + "/Quorlix.mdb";
        testsupport::WriteFileBytes(path, damaged);
        Connection db;
        try {
            data::OpenConvertingJet(db, path);
            ADD_FAILURE() << "opened a damaged Jet file";
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), data::ErrJetConversion);
            const std::string& said = e.Description();
            // The description has to end with the expected words; what comes before them is free.
            // The size is compared first, because a shorter description would make the unsigned
            // subtraction wrap round.
            EXPECT_TRUE(said.size() >= std::strlen(d.told) && said.compare(said.size() - std::strlen(d.told), std::string::npos, d.told) == 0)
                << said;
        }
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(ReadFileBytes(path), damaged);
        EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"Quorlix.mdb"}));
    }
}

// The limits follow the file's size, under the process's ceiling.
TEST(JetConversion, TheLimitsGrowWithTheFileUpToTheCeiling) {
    constexpr int64_t MiB = int64_t{1} << 20;
    struct Case {
        int64_t bytes;
        int64_t memory;
        int seconds;
    };
    // The memory expected is 128 MiB plus sixteen times the file: 50 MiB gives 128 + 800 = 928
    // MiB. For a file of 1 GiB that sum would pass the ceiling, so it stays at 1 GiB, and the time
    // at 300 seconds.
    const Case cases[] = {
        {0, 128 * MiB, 10},
        {110592, 128 * MiB + 16 * 110592, 10},
        {50 * MiB, 928 * MiB, 60},
        {int64_t{1} << 30, int64_t{1} << 30, 300},
    };
    for (const Case& c : cases) {
        const data::JetConversionLimits l = data::JetConversionLimitsFor(c.bytes);
        EXPECT_EQ(l.memoryBytes, c.memory) << c.bytes;
        EXPECT_EQ(l.seconds, c.seconds) << c.bytes;
    }
    testsupport::QuickJetLimits quick;  // 256 MiB, 5 s
    // The file would get 928 MiB and 60 seconds by its size; the lower ceiling wins on both.
    EXPECT_EQ(data::JetConversionLimitsFor(50 * MiB).memoryBytes, 256 * MiB);
    EXPECT_EQ(data::JetConversionLimitsFor(50 * MiB).seconds, 5);
}

// The sample, a whole Jet database, converts within a quarter of what its size allows.
TEST(JetConversion, TheSampleConvertsWellInsideItsLimits) {
    const data::JetConversionLimits fit = data::JetConversionLimitsFor(static_cast<int64_t>(ReadFileBytes(kSample).size()));
    const data::JetConversionLimits saved = data::GetJetConversionLimits();
    // The division drops the fraction, so 10 seconds become 2. The max keeps a small limit from
    // becoming 0.
    data::SetJetConversionLimits({fit.memoryBytes / 4, std::max(1, fit.seconds / 4)});
    TempDir dir;
    EXPECT_EQ(testsupport::ErrorOf([&] { data::ConvertJetDatabase(kSample, dir.path + "/sample.db"); }), 0);
    // The limits belong to the process, not to this test, so the saved ones go back for the tests
    // that follow.
    data::SetJetConversionLimits(saved);
}

// Only the reader links libmdb: without it (a broken libmdb.so.3 found first) the conversion
// says so and fails, the file not counted as refused, and converts once the library is back.
TEST(JetConversion, AReaderWithoutItsLibraryIsToldAndTriedAgain) {
    TempDir dir;
    // The dynamic loader searches LD_LIBRARY_PATH before the system's folders, so the reader meets
    // this file first and cannot load it. This process is already running and is not touched by
    // the change.
    testsupport::WriteFileBytes(dir.path + "/libmdb.so.3", "not a library");
    const char* before = std::getenv("LD_LIBRARY_PATH");
    // A copy, because setenv may replace the memory getenv pointed to. The pointer itself is still
    // used below to tell a variable that was unset from one that was empty.
    const std::string kept = before ? before : "";
    setenv("LD_LIBRARY_PATH", dir.path.c_str(), 1);
    std::string why;
    try {
        data::ConvertJetDatabase(kSample, dir.path + "/sample.db");
    } catch (const basic::RuntimeError& e) {
        why = e.Description();
    }
    if (before) setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else unsetenv("LD_LIBRARY_PATH");
    // If the conversion did not throw, why is still empty and this check fails too.
    EXPECT_EQ(why, "its reader " + data::JetReaderProgram() +
                       " could not be started: a library it needs (libmdb, of mdbtools) is missing.");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/sample.db"));
    // The same file under the same name: it converts now only if the earlier failure was not
    // remembered against it.
    EXPECT_EQ(testsupport::ErrorOf([&] { data::ConvertJetDatabase(kSample, dir.path + "/sample.db"); }), 0);
}

// While set, a child forked by this process stops itself before it does anything, so that a
// test sees its reading still running however loaded the machine is (a runaway reading may
// otherwise reach its limit between two looks of the watch).
std::atomic<bool> stopForkedChild{false};

// Runs in the child of a fork, before fork returns there. Outside the tests that set the flag it
// returns at once, so other forks go on as usual.
void StopThisChild() {
    if (!stopForkedChild) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never left stopped behind a test that died
    ::raise(SIGSTOP);
}

struct ForkedChildStopped {
    ForkedChildStopped() {
        // A handler given to pthread_atfork can't be taken back. The static registers it once for
        // the process, however many of these objects are made, and the flag turns it on and off.
        static const int registered = ::pthread_atfork(nullptr, nullptr, StopThisChild);
        (void)registered;
        stopForkedChild = true;
    }
    ~ForkedChildStopped() { stopForkedChild = false; }
};

// Converts the Jet file at `path`, expecting it stopped and left as it was, alone in its folder.
void ExpectStoppedAndLeft(const TempDir& dir, const std::string& path, const std::string& bytes) {
    Connection db;
    try {
        data::OpenConvertingJet(db, path);
        ADD_FAILURE() << "opened";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), data::ErrJetConversion);
        EXPECT_EQ(e.Description(), "it was stopped before its conversion finished.");
    }
    // The callers' watches refer to their local variables, so the watch has to be taken away
    // before those go out of scope.
    data::SetJetConversionWatch({});
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"Quorlix.mdb"}));
}

// The reading is watched from its start; a watch that says stop ends it, the file as it was.
TEST(JetConversion, AWatchSeesTheReadingAtOnceAndCanStopIt) {
    TempDir dir;
    // Must exist before the conversion starts its child. A stopped child can't finish or reach a
    // limit, so the watch alone ends this reading.
    const ForkedChildStopped stillReading;
    const std::string damaged = testsupport::DamagedJetSample(kSample, testsupport::kDamagedJets[2]);  // runs away
    const std::string path = dir.path + "/Quorlix.mdb";
    testsupport::WriteFileBytes(path, damaged);
    std::vector<std::string> seen;
    data::SetJetConversionWatch([&](const std::string& jet) {
        seen.push_back(jet);
        // Says go on for the first three calls, when seen holds 1, 2 and 3 entries, and stop at
        // the fourth. Exactly four entries afterwards show that the watch is not asked again once
        // it has said stop.
        return seen.size() < 4;
    });
    ExpectStoppedAndLeft(dir, path, damaged);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], path);
}

// A Stop asked for as the reading ends of itself (the reader met its limit before the watch
// was asked again) still stops the conversion: the clerk is told it was stopped.
TEST(JetConversion, AStopAskedForAsTheReaderEndsIsAStopWhateverEndedIt) {
    testsupport::QuickJetLimits quick;
    TempDir dir;
    const std::string damaged = testsupport::DamagedJetSample(kSample, testsupport::kDamagedJets[0]);  // crashes
    const std::string path = dir.path + "/Quorlix.mdb";
    testsupport::WriteFileBytes(path, damaged);
    int calls = 0;
    bool readerGone = false;
    data::SetJetConversionWatch([&](const std::string&) {
        ++calls;
        // Asks for the stop only once the reader is found to have ended, so the crash and the Stop
        // meet in the same look.
        readerGone = testsupport::ReaderEnded();
        return !readerGone;
    });
    ExpectStoppedAndLeft(dir, path, damaged);
    EXPECT_TRUE(readerGone);
    // The first call that finds the reader gone says stop, so two calls or more mean that at least
    // one look came while it was still there.
    EXPECT_GE(calls, 2);
}

// A file that failed is not read again by the same process until it changes.
TEST(JetConversion, AFileThatFailedIsReadOncePerRun) {
    testsupport::QuickJetLimits quick;
    TempDir dir;
    const std::string path = dir.path + "/XVSched.mdb";
    testsupport::WriteFileBytes(path, testsupport::DamagedJetSample(kSample, testsupport::kDamagedJets[0]));  // crashes
    // Counts calls of the watch, not files. It goes up while a reader is at work, so no change
    // during an open means that no reading took place.
    int readings = 0;
    data::SetJetConversionWatch([&](const std::string&) {
        ++readings;
        return true;
    });
    std::vector<std::string> told;
    // Start 0 reads the file and fails, start 1 finds it unchanged and fails without reading,
    // start 2 finds other bytes under the same name and reads again.
    for (int start = 0; start < 3; ++start) {
        if (start == 2) testsupport::WriteFileBytes(path, ReadFileBytes(kSample).substr(0, 4096 * 3));  // another file
        const int before = readings;
        Connection db;
        try {
            data::OpenConvertingJet(db, path);
            ADD_FAILURE() << "opened";
        } catch (const basic::RuntimeError& e) {
            told.push_back(e.Description());
        }
        EXPECT_EQ(readings > before, start != 1) << start;
    }
    data::SetJetConversionWatch({});
    ASSERT_EQ(told.size(), 3u);
    // The refusal without a reading repeats the first reason; the changed file below has to bring
    // a reason of its own.
    EXPECT_EQ(told[1], told[0]);
    EXPECT_NE(told[2], told[0]);
}

TEST(JetConversion, TheReadersOwnRefusalComesBackWithItsReason) {
    TempDir dir;
    const std::string jet = dir.path + "/cut.mdb";
    testsupport::WriteFileBytes(jet, ReadFileBytes(kSample).substr(0, 4096 * 3));
    try {
        data::ConvertJetDatabase(jet, dir.path + "/cut.db");
        FAIL();
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), data::ErrJetConversion);
        // This cut file is one the reader refuses by itself, so its own reason has to arrive,
        // without the words looked for here.
        EXPECT_EQ(e.Description().find("the reading "), std::string::npos) << e.Description();
    }
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"cut.mdb"}));
}

TEST(JetConversion, AConversionNeverWritesIntoAFileThatIsThere) {
    TempDir dir;
    const std::string path = dir.path + "/taken.db";
    testsupport::WriteFileBytes(path, "someone's file");
    // The source is sound, so the target being there is the one cause of failure, and its bytes
    // must come through unchanged.
    EXPECT_EQ(ErrorOf([&] { data::ConvertJetDatabase(kSample, path); }), data::ErrJetConversion);
    EXPECT_EQ(ReadFileBytes(path), "someone's file");
}

TEST(JetConversion, AFileOfNeitherKindFailsAsBefore) {
    TempDir dir;
    const std::string path = dir.path + "/Quorlix.mdb";
    // Bytes that are neither Jet nor SQLite. The error has to be the database's own, ErrDatabase,
    // not the conversion's.
    testsupport::WriteFileBytes(path, std::string(8192, 'x'));
    Connection db;
    EXPECT_EQ(ErrorOf([&] { data::OpenConvertingJet(db, path); }), data::ErrDatabase);
    EXPECT_EQ(ReadFileBytes(path), std::string(8192, 'x'));
}

TEST(JetConversion, TwoProcessesOpeningOneJetFileMakeOneDatabaseAndKeepOneOriginal) {
    TempDir dir;
    const std::string path = dir.path + "/Quorlix.mdb";
    const std::string original = ReadFileBytes(kSample);
    testsupport::WriteFileBytes(path, original);

    // A third process holds the file as a converting workstation would, so that both
    // children find it busy and wait, then race for it once it is let go. (Not this
    // process: its open would be inherited by the children.)
    int held[2], release[2], ready[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        char b = 0;
        {
            files::File hold =
                files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite);
            (void)!write(held[1], "h", 1);
            (void)!read(release[0], &b, 1);
        }
        // _exit ends the child without running the test program's exit work a second time. The
        // file was closed at the end of the block above, since _exit runs no destructors.
        _exit(0);
    }
    char b;
    // Blocks until the holder has the file, so neither child can get to it first.
    ASSERT_EQ(read(held[0], &b, 1), 1);
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        if (kid == 0) {
            (void)!write(ready[1], "r", 1);
            // The exit code carries the result to the parent: 0 converted, 1 opened, 3 an
            // exception, 4 a database without the one expected row. Codes 3 and 4 count for
            // neither side below, so the totals fail.
            int rc = 3;
            try {
                Connection db;
                data::DatabaseOpened how = data::OpenConvertingJet(db, path);
                rc = db.Execute("select count(*) from Monitor_Authenticate")[0].Long() != 1 ? 4
                     : how == data::DatabaseOpened::Converted                             ? 0
                                                                                           : 1;
            } catch (...) {
            }
            _exit(rc);
        }
    }
    // Two reads, one byte for each child, so that the file is not let go before both are running.
    ASSERT_EQ(read(ready[0], &b, 1), 1);
    ASSERT_EQ(read(ready[0], &b, 1), 1);
    ASSERT_EQ(write(release[1], "g", 1), 1);
    waitpid(holder, nullptr, 0);
    int converted = 0, opened = 0;
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) ++converted;
        if (WEXITSTATUS(status) == 1) ++opened;
    }
    // One each: two conversions would mean that both children converted the file, two opens that
    // neither reported doing it.
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"Quorlix.mdb", "Quorlix.mdb.jet"}));
    EXPECT_TRUE(IsSQLiteFile(path));
    EXPECT_EQ(ReadFileBytes(path + ".jet"), original);
    for (int fd : {held[0], held[1], release[0], release[1], ready[0], ready[1]}) close(fd);
}

// Other threads busy in iconv while conversions start, as a program's threads may be (a
// fork would copy a lock one of them held, and its child would wait for it for ever): every
// conversion of the sound sample finishes.
TEST(JetConversion, ConversionsStartedWhileOtherThreadsWorkInIconvAllFinish) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int t = 0; t < 4; ++t)
        busy.emplace_back([&stop] {
            while (!stop.load()) {
                const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
                // A failed open has nothing to close, so the thread just tries again until it is
                // told to stop.
                if (cd == reinterpret_cast<iconv_t>(-1)) continue;
                char text[] = "Caf\xe9";
                char out[16];
                char* in = text;
                char* to = out;
                // Leaves out the closing zero: four bytes go in, and the five of their UTF-8 form
                // fit into the sixteen of out.
                size_t inLeft = sizeof text - 1, outLeft = sizeof out;
                iconv(cd, &in, &inLeft, &to, &outLeft);
                iconv_close(cd);
            }
        });
    TempDir dir;
    const std::string sample = ReadFileBytes(kSample);
    std::vector<std::string> refused;
    // Repeated because the clash depends on timing: one start may well fall where no thread is
    // inside iconv.
    for (int k = 0; k < 12; ++k) {
        // A file of its own each time: a refusal would stay with its name for the run.
        const std::string jet = dir.path + "/sample" + std::to_string(k) + ".mdb";
        testsupport::WriteFileBytes(jet, sample);
        try {
            data::ConvertJetDatabase(jet, dir.path + "/sample" + std::to_string(k) + ".db");
        } catch (const basic::RuntimeError& e) {
            refused.push_back(e.Description());
        }
    }
    // Has to come before the joins, as the threads loop until they see it.
    stop.store(true);
    for (std::thread& t : busy) t.join();
    // Compares the list itself rather than its size, so a failure prints the reasons.
    EXPECT_EQ(refused, std::vector<std::string>{});
}

} // namespace
