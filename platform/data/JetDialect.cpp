// platform/data/JetDialect.cpp -- Jet's statement texts as SQLite's.
#include "platform/data/JetDialect.h"

#include "platform/data/DateText.h"
#include "platform/data/Internal.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace data {
namespace detail {

// Works as one pass over the text: every branch moves i at least one byte past start, so the loop
// ends, and each token is the slice from start to i. Quotes, blanks and brackets stay in the token
// text, which is what lets Join rebuild a statement byte for byte.
std::vector<SqlToken> Tokenize(std::string_view s) {
    std::vector<SqlToken> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        size_t start = i;
        SqlToken t;
        // The cast matters here and below: the cctype functions have undefined behaviour for a
        // negative char, which any byte from 0x80 up can be.
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            t.kind = SqlTok::Space;
        } else if (c == '\'' || c == '"' || c == '`') {
            ++i;
            for (;;) {
                if (i >= s.size()) break;
                if (s[i] == c) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' stays a
                    // single String token. Text with no closing quote runs to the end of the
                    // input.
                    if (i + 1 < s.size() && s[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            t.kind = c == '\'' ? SqlTok::String : SqlTok::Quoted;
        } else if (c == '[') {
            // Brackets have no escape: the first ] ends the name, and without one the token takes
            // the rest of the text.
            size_t e = s.find(']', i);
            i = e == std::string_view::npos ? s.size() : e + 1;
            t.kind = SqlTok::Quoted;
        } else if (c == '#') {
            size_t e = s.find('#', i + 1);
            // A # with no partner is kept as a lone Punct token, so a later Date token has a # at
            // both ends and at least two characters.
            if (e == std::string_view::npos) {
                ++i;
                t.kind = SqlTok::Punct;
            } else {
                i = e + 1;
                t.kind = SqlTok::Date;
            }
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            // Bytes from 0x80 up count as letters, so a name with accented characters stays one
            // word. A decimal number does not: 3.5 becomes the word 3, the punctuation . and the
            // word 5, which Join puts back together.
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' ||
                                    static_cast<unsigned char>(s[i]) >= 0x80))
                ++i;
            t.kind = SqlTok::Word;
        } else {
            ++i;
            t.kind = SqlTok::Punct;
        }
        t.text = std::string(s.substr(start, i - start));
        out.push_back(std::move(t));
    }
    return out;
}

std::string Unquote(const std::string& ident) {
    // Strips the first and last character when the first is an identifier quote: [Order Date]
    // gives Order Date. Plain words and single-quoted strings come back as they are.
    if (ident.size() >= 2 && (ident[0] == '[' || ident[0] == '"' || ident[0] == '`'))
        return ident.substr(1, ident.size() - 2);
    return ident;
}

// Doubles each inner quote, so a"b becomes "a""b" and the name cannot end its own quoting early.
std::string QuoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

namespace {

// The significant tokens (no blanks), as indexes into the token list.
std::vector<size_t> Significant(const std::vector<SqlToken>& t, size_t from = 0, size_t to = SIZE_MAX) {
    // The indexes are positions in t itself, even when from is above zero, so callers can use them
    // directly with t and Join.
    std::vector<size_t> out;
    for (size_t i = from; i < t.size() && i < to; ++i)
        if (t[i].kind != SqlTok::Space) out.push_back(i);
    return out;
}

// Compares the raw token text, quotes included. A column written [Set] or a string 'SET' therefore
// does not match the keyword SET.
bool Is(const SqlToken& t, const char* word) { return EqualsNoCase(t.text, word); }

// The end is exclusive and clipped to the list. A start past the last token gives an empty string,
// which the callers that join from close + 1 rely on.
std::string Join(const std::vector<SqlToken>& t, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < t.size(); ++i) out += t[i].text;
    return out;
}

std::string TrimText(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Replaces #date# literals by serials and True/False by 1/0, everywhere outside quotes.
void ReplaceLiterals(std::vector<SqlToken>& t) {
    // Works on token kinds, so a # or the word True inside a string or a quoted name is left
    // alone.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == SqlTok::Date) {
            double serial;
            std::string inner = t[i].text.substr(1, t[i].text.size() - 2);
            // Text between two # signs that does not parse as a date keeps its original form.
            if (ParseDateText(inner, &serial)) {
                t[i].text = NumberText(serial);
                t[i].kind = SqlTok::Word;
            }
        } else if (t[i].kind == SqlTok::Word && (Is(t[i], "True") || Is(t[i], "False"))) {
            // After a dot the word is a column name, as in t.True, and must not turn into t.1.
            bool qualified = i > 0 && t[i - 1].text == ".";
            if (!qualified) t[i].text = std::string(1, Is(t[i], "True") ? '1' : '0');
        }
    }
}

// A column definition's parts: name, the Jet type (word and size), and the rest.
struct ColumnDef {
    std::string name;       // as written
    std::string type;       // the Jet type word
    std::string size;       // "21" of Text(21), or ""
    std::string rest;       // NOT NULL, DEFAULT ... as written
};

// Takes the first two significant tokens as name and type and needs both. For a Text(21) NOT NULL,
// the size is 21 and rest is NOT NULL.
bool SplitColumnDef(const std::vector<SqlToken>& t, ColumnDef* def) {
    auto sig = Significant(t);
    if (sig.size() < 2) return false;
    def->name = t[sig[0]].text;
    def->type = t[sig[1]].text;
    size_t next = 2;
    // Only a single value in parentheses counts as a size. In Decimal(10,2) the fifth token is a
    // comma, so size stays empty and (10,2) travels in rest, to be written after the type again.
    if (sig.size() >= 5 && t[sig[2]].text == "(" && t[sig[4]].text == ")") {
        def->size = t[sig[3]].text;
        next = 5;
    }
    def->rest = next < sig.size() ? TrimText(Join(t, sig[next], t.size())) : "";
    return true;
}

// Splits the tokens between the parentheses at depth-1 commas.
std::vector<std::vector<SqlToken>> SplitAtCommas(const std::vector<SqlToken>& t, size_t open, size_t* close) {
    // Starts with one part, so an empty pair of parentheses yields one empty part rather than
    // none.
    std::vector<std::vector<SqlToken>> parts(1);
    int depth = 0;
    for (size_t i = open + 1; i < t.size(); ++i) {
        const std::string& x = t[i].text;
        // Commas inside nested parentheses, as in Decimal(10,2) or PRIMARY KEY (a, b), do not
        // split. Testing the kind as well keeps quoted text from changing the depth.
        if (t[i].kind == SqlTok::Punct && x == "(") ++depth;
        if (t[i].kind == SqlTok::Punct && x == ")") {
            if (depth == 0) {
                *close = i;
                return parts;
            }
            --depth;
        }
        if (t[i].kind == SqlTok::Punct && x == "," && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(t[i]);
    }
    *close = t.size();
    // With no closing parenthesis, close is the token count, so joining what follows it gives
    // nothing.
    return parts;
}

// Needs at least three significant tokens, which TranslateJetStatements checks. It collects
// columns and constraints first and writes the text afterwards, because a Counter's form depends
// on a key constraint that comes later in the list.
std::vector<std::string> TranslateCreateTable(const std::vector<SqlToken>& t, const std::vector<size_t>& sig) {
    // CREATE TABLE name ( ... )
    std::string table = Unquote(t[sig[2]].text);
    size_t open = sig.size() > 3 ? sig[3] : t.size();
    // A statement without a column list straight after the name is passed on whole.
    if (open >= t.size() || t[open].text != "(") return {Join(t, 0, t.size())};
    size_t close;
    auto parts = SplitAtCommas(t, open, &close);

    std::vector<ColumnDef> cols;
    std::vector<std::string> constraints;
    std::vector<std::string> counters;
    std::string singleKeyCounter;   // a Counter that is the whole primary key
    for (auto& p : parts) {
        auto ps = Significant(p);
        if (ps.empty()) continue;
        // A part that starts with one of these bare words is a table constraint. A column with
        // such a name has to be quoted, and its quotes keep it from matching.
        if (Is(p[ps[0]], "CONSTRAINT") || Is(p[ps[0]], "PRIMARY") || Is(p[ps[0]], "UNIQUE") ||
            Is(p[ps[0]], "FOREIGN") || Is(p[ps[0]], "CHECK")) {
            // CONSTRAINT name PRIMARY KEY (a): a Counter key column becomes SQLite's own
            // auto-numbered rowid key.
            size_t k = Is(p[ps[0]], "CONSTRAINT") ? 2 : 0;
            // The exact count admits one key column only: CONSTRAINT pk PRIMARY KEY (id) has 7
            // significant tokens with k = 2. A key on (a, b) has 9 and is kept as an ordinary
            // constraint.
            if (ps.size() == k + 5 && Is(p[ps[k]], "PRIMARY") && Is(p[ps[k + 1]], "KEY") &&
                p[ps[k + 2]].text == "(" && p[ps[k + 4]].text == ")") {
                std::string keyCol = Unquote(p[ps[k + 3]].text);
                // Searches the columns collected so far, so the constraint has to come after the
                // column it names.
                for (auto& c : cols)
                    if (EqualsNoCase(Unquote(c.name), keyCol) && (Is(SqlToken{SqlTok::Word, c.type}, "Counter") ||
                                                                  Is(SqlToken{SqlTok::Word, c.type}, "AutoIncrement")))
                        singleKeyCounter = keyCol;
                // The constraint is dropped because the column will carry PRIMARY KEY itself, and
                // SQLite refuses a table with two primary keys.
                if (!singleKeyCounter.empty()) continue;
            }
            constraints.push_back(TrimText(Join(p, 0, p.size())));
            continue;
        }
        ColumnDef def;
        if (!SplitColumnDef(p, &def)) return {Join(t, 0, t.size())};
        cols.push_back(def);
    }

    std::string sql = "CREATE TABLE " + t[sig[2]].text + " (";
    for (size_t i = 0; i < cols.size(); ++i) {
        const ColumnDef& c = cols[i];
        bool counter = EqualsNoCase(c.type, "Counter") || EqualsNoCase(c.type, "AutoIncrement");
        if (i) sql += ", ";
        sql += c.name + " ";
        if (counter && EqualsNoCase(Unquote(c.name), singleKeyCounter)) {
            sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
        } else {
            // Stored without quotes, since the trigger text below quotes the name again and also
            // builds the trigger's own name from it.
            if (counter) counters.push_back(Unquote(c.name));
            sql += SqliteType(c.type, c.size);
        }
        if (!c.rest.empty()) sql += " " + c.rest;
    }
    for (const auto& k : constraints) sql += ", " + k;
    sql += ')';
    sql += Join(t, close + 1, t.size());

    // The table's statement must come first, as the triggers refer to the table.
    std::vector<std::string> out{sql};
    // A Counter that is not alone in its key is numbered by a trigger, from 1 upwards.
    for (const auto& c : counters) {
        std::string qt = QuoteIdent(table), qc = QuoteIdent(c);
        // The WHEN clause leaves rows that bring their own number untouched. In a table whose only
        // row is the new one, MAX is NULL, so IFNULL gives 0 and the row gets 1; with 1, 2 and 7
        // present the next is 8. The rowid condition limits the update to the inserted row.
        out.push_back("CREATE TRIGGER " + QuoteIdent(table + "_" + c + "_counter") + " AFTER INSERT ON " + qt +
                      " WHEN NEW." + qc + " IS NULL BEGIN UPDATE " + qt + " SET " + qc + " = (SELECT IFNULL(MAX(" +
                      qc + "), 0) + 1 FROM " + qt + ") WHERE rowid = NEW.rowid; END");
    }
    return out;
}

// ALTER TABLE t ADD [COLUMN] c type ...
std::string TranslateAddColumn(const std::vector<SqlToken>& t, const std::vector<size_t>& sig) {
    size_t at = 4;   // ALTER TABLE t ADD
    if (sig.size() > at && Is(t[sig[at]], "COLUMN")) ++at;
    if (sig.size() < at + 2) return Join(t, 0, t.size());
    std::vector<SqlToken> def(t.begin() + static_cast<long>(sig[at]), t.end());
    ColumnDef c;
    if (!SplitColumnDef(def, &c)) return Join(t, 0, t.size());
    // Everything before the column name is copied as written, with or without COLUMN. ALTER TABLE
    // t ADD COLUMN c Text(21) NOT NULL becomes ALTER TABLE t ADD COLUMN c TEXT(21) NOT NULL.
    std::string sql = Join(t, 0, sig[at]) + c.name + " " + SqliteType(c.type, c.size);
    if (!c.rest.empty()) sql += " " + c.rest;
    return sql;
}

// UPDATE a AS n, a AS o SET n.x = o.x, ... WHERE ...  ->  UPDATE a AS n SET x = o.x ...
// FROM a AS o WHERE ...
std::string TranslateMultiTableUpdate(const std::vector<SqlToken>& t, const std::vector<size_t>& sig) {
    // Find the comma before SET at the top level.
    size_t setAt = 0, comma = 0;
    // Position 0 holds UPDATE, so starting at 1 leaves 0 free to mean "not found" for both setAt
    // and comma.
    for (size_t k = 1; k < sig.size(); ++k) {
        if (Is(t[sig[k]], "SET")) { setAt = k; break; }
        // Only the first comma counts: the table before it is the one updated, and all the tables
        // after it go to FROM.
        if (t[sig[k]].text == "," && comma == 0) comma = k;
    }
    if (!setAt || !comma) return Join(t, 0, t.size());
    std::string target = TrimText(Join(t, sig[1], sig[comma]));
    std::string others = TrimText(Join(t, sig[comma] + 1, sig[setAt]));
    // The alias of the target ("n" of "Estimates AS n"), whose prefix SET targets drop.
    auto ts = Significant(t, sig[1], sig[comma]);
    // The last token is the alias, or the table's own name when there is no alias.
    std::string alias = Unquote(t[ts.back()].text);
    size_t whereAt = sig.size();
    for (size_t k = setAt + 1; k < sig.size(); ++k)
        if (Is(t[sig[k]], "WHERE")) { whereAt = k; break; }
    std::string sets;
    // SET list: drop "alias." before each assigned column.
    size_t end = whereAt < sig.size() ? sig[whereAt] : t.size();
    int depth = 0;
    // True while the scan stands at the start of an assignment, before its column. It is what
    // limits the prefix removal to the left side: n.x = n.x + o.y becomes x = n.x + o.y.
    bool atTarget = true;
    for (size_t i = sig[setAt] + 1; i < end; ++i) {
        const SqlToken& x = t[i];
        if (x.kind == SqlTok::Punct && x.text == "(") ++depth;
        if (x.kind == SqlTok::Punct && x.text == ")") --depth;
        // SQLite accepts only bare column names as SET targets. Unquoting the token lets [n].x
        // match the alias n too.
        if (atTarget && x.kind != SqlTok::Space && i + 2 < end && t[i + 1].text == "." &&
            EqualsNoCase(Unquote(x.text), alias)) {
            i += 1;   // skip alias and the dot; the column follows
            atTarget = false;
            continue;
        }
        if (x.kind != SqlTok::Space) atTarget = false;
        // Only a comma outside parentheses starts the next assignment; one between a function's
        // arguments does not.
        if (x.kind == SqlTok::Punct && x.text == "," && depth == 0) atTarget = true;
        sets += x.text;
    }
    std::string sql = "UPDATE " + target + " SET " + TrimText(sets) + " FROM " + others;
    if (whereAt < sig.size()) {
        sql += ' ';
        sql += Join(t, sig[whereAt], t.size());
    }
    return sql;
}

} // namespace

std::string SqliteType(std::string_view jetType, std::string_view size) {
    // The names returned are declared types that FieldTypeOfDeclared can later map to a field
    // type: Byte becomes TINYINT and is read back as SmallInt, Memo becomes LONGTEXT and is read
    // back as Memo.
    std::string u = ToUpperAscii(jetType);
    auto sized = [&](const char* base, const std::string& dflt) {
        return std::string(base) + "(" + (size.empty() ? dflt : std::string(size)) + ")";
    };
    if (u == "COUNTER" || u == "AUTOINCREMENT" || u == "INTEGER" || u == "LONG" || u == "INT" || u == "INTEGER4")
        return "INTEGER";
    if (u == "SHORT" || u == "SMALLINT" || u == "INTEGER2") return "SMALLINT";
    if (u == "BYTE" || u == "TINYINT" || u == "INTEGER1") return "TINYINT";
    if (u == "TEXT" || u == "VARCHAR" || u == "CHAR" || u == "STRING" || u == "NVARCHAR" || u == "NCHAR" ||
        u == "ALPHANUMERIC") {
        // Jet's Text without a size is 255 characters.
        return sized("TEXT", "255");
    }
    if (u == "MEMO" || u == "LONGTEXT" || u == "LONGCHAR" || u == "NOTE" || u == "NTEXT") return "LONGTEXT";
    if (u == "YESNO" || u == "BIT" || u == "LOGICAL" || u == "LOGICAL1" || u == "BOOLEAN") return "BOOLEAN";
    if (u == "DATE" || u == "DATETIME" || u == "TIME" || u == "TIMESTAMP") return "DATETIME";
    if (u == "DOUBLE" || u == "FLOAT" || u == "FLOAT8" || u == "NUMBER" || u == "NUMERIC") return "DOUBLE";
    if (u == "SINGLE" || u == "REAL" || u == "FLOAT4") return "REAL";
    if (u == "CURRENCY" || u == "MONEY") return "CURRENCY";
    if (u == "BINARY" || u == "VARBINARY" || u == "LONGBINARY" || u == "OLEOBJECT" || u == "IMAGE") return "BLOB";
    // An unknown type keeps its spelling and its size, if it has one.
    return size.empty() ? std::string(jetType) : std::string(jetType) + "(" + std::string(size) + ")";
}

std::vector<std::string> TranslateJetStatements(std::string_view sql) {
    auto t = Tokenize(sql);
    // Done before any branch, so each kind of statement gets it, including a DEFAULT True in a
    // column definition and statements that are otherwise passed through.
    ReplaceLiterals(t);
    auto sig = Significant(t);
    if (sig.size() >= 3 && Is(t[sig[0]], "CREATE") && Is(t[sig[1]], "TABLE"))
        return TranslateCreateTable(t, sig);
    // Adding a constraint has no column type to translate, so it falls through to the plain join
    // at the end.
    if (sig.size() >= 5 && Is(t[sig[0]], "ALTER") && Is(t[sig[1]], "TABLE") && Is(t[sig[3]], "ADD") &&
        !Is(t[sig[4]], "CONSTRAINT") && !Is(t[sig[4]], "PRIMARY"))
        return {TranslateAddColumn(t, sig)};
    if (sig.size() >= 4 && Is(t[sig[0]], "UPDATE")) {
        for (size_t k = 1; k < sig.size(); ++k) {
            // Stops at SET because the commas after it separate assignments. Only a comma among
            // the tables marks an update over several of them.
            if (Is(t[sig[k]], "SET")) break;
            if (t[sig[k]].text == ",") return {TranslateMultiTableUpdate(t, sig)};
        }
    }
    return {Join(t, 0, t.size())};
}

bool ParseAlterColumn(std::string_view sql, AlterColumn* out) {
    auto t = Tokenize(sql);
    auto sig = Significant(t);
    // All checks come before the first write to out, so a false result leaves it unchanged. ALTER
    // TABLE t ALTER COLUMN c Text(21) yields t, c and TEXT(21).
    if (sig.size() < 7 || !Is(t[sig[0]], "ALTER") || !Is(t[sig[1]], "TABLE") || !Is(t[sig[3]], "ALTER"))
        return false;
    size_t at = 4;
    if (Is(t[sig[at]], "COLUMN")) ++at;
    if (sig.size() < at + 2) return false;
    out->table = Unquote(t[sig[2]].text);
    out->column = Unquote(t[sig[at]].text);
    std::string size;
    if (sig.size() >= at + 5 && t[sig[at + 2]].text == "(") size = t[sig[at + 3]].text;
    out->sqliteType = SqliteType(t[sig[at + 1]].text, size);
    return true;
}

std::string ReplaceColumnType(std::string_view createSql, std::string_view column, std::string_view sqliteType,
                              std::string_view newTable) {
    auto t = Tokenize(createSql);
    auto sig = Significant(t);
    if (sig.size() < 4) return "";
    // Takes the fourth significant token as the opening parenthesis, so createSql has to read
    // CREATE TABLE name ( with the name as one token.
    size_t open = sig[3];
    size_t close;
    auto parts = SplitAtCommas(t, open, &close);
    std::string sql = "CREATE TABLE " + QuoteIdent(newTable) + " (";
    bool found = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto& p = parts[i];
        std::string def = TrimText(Join(p, 0, p.size()));
        auto ps = Significant(p);
        // Compares names without quotes or case, so a column stored as "Note" is found as note.
        if (!ps.empty() && EqualsNoCase(Unquote(p[ps[0]].text), column)) {
            ColumnDef c;
            if (SplitColumnDef(p, &c)) {
                // The old type and size go, and the rest stays: "Note" TEXT(21) NOT NULL with
                // LONGTEXT becomes "Note" LONGTEXT NOT NULL. Parts that do not match are copied
                // with only their outer blanks trimmed.
                def = c.name + " " + std::string(sqliteType) + (c.rest.empty() ? "" : " " + c.rest);
                found = true;
            }
        }
        sql += (i ? ", " : "") + def;
    }
    if (!found) return "";
    sql += ')';
    // Keeps whatever follows the column list, such as WITHOUT ROWID.
    sql += Join(t, close + 1, t.size());
    return sql;
}

} // namespace detail

// The result cannot be cut apart again at semicolons, because a counter trigger has one inside its
// body. Code that needs separate statements has to use TranslateJetStatements.
std::string TranslateJet(std::string_view sql) {
    auto parts = detail::TranslateJetStatements(sql);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "; " : "") + parts[i];
    return out;
}

// Matches on the upper-cased name before any parenthesis. definedSize must point to an int: it is
// always written, and is 0 for everything but the Text and FixedText types.
FieldType FieldTypeOfDeclared(std::string_view declaredType, int* definedSize) {
    std::string u = detail::ToUpperAscii(declaredType);
    std::string base = u, size;
    size_t p = u.find('(');
    // VARCHAR(50) splits into VARCHAR and 50. Of two numbers only the first is kept, so (10,2)
    // gives 10.
    if (p != std::string::npos) {
        base = u.substr(0, p);
        size_t e = u.find(')', p);
        size = u.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
        size_t comma = size.find(',');
        if (comma != std::string::npos) size = size.substr(0, comma);
    }
    while (!base.empty() && base.back() == ' ') base.pop_back();
    *definedSize = 0;
    if (base.empty()) return FieldType::Variant;
    if (base == "LONGTEXT" || base == "MEMO" || base == "CLOB" || base == "NOTE" || base == "LONGCHAR")
        return FieldType::Memo;
    if (base == "TEXT" || base == "VARCHAR" || base == "NVARCHAR" || base == "CHARACTER VARYING" ||
        base == "STRING") {
        *definedSize = size.empty() ? 255 : std::atoi(size.c_str());
        return FieldType::Text;
    }
    if (base == "CHAR" || base == "NCHAR" || base == "CHARACTER") {
        *definedSize = size.empty() ? 255 : std::atoi(size.c_str());
        return FieldType::FixedText;
    }
    if (base == "BOOLEAN" || base == "BIT" || base == "YESNO" || base == "LOGICAL") return FieldType::Boolean;
    if (base == "DATETIME" || base == "DATE" || base == "TIME" || base == "TIMESTAMP") return FieldType::Date;
    // These names and BIGINT must be tested before the search for INT below, since SMALLINT,
    // TINYINT and BIGINT all contain it and would otherwise come out as Integer.
    if (base == "SMALLINT" || base == "SHORT" || base == "TINYINT" || base == "BYTE") return FieldType::SmallInt;
    if (base == "BIGINT") return FieldType::BigInt;
    if (base.find("INT") != std::string::npos || base == "LONG" || base == "COUNTER") return FieldType::Integer;
    if (base == "DOUBLE" || base == "FLOAT" || base == "REAL" || base == "NUMERIC" || base == "DECIMAL" ||
        base == "SINGLE")
        return FieldType::Double;
    if (base == "CURRENCY" || base == "MONEY") return FieldType::Currency;
    // A type that matches nothing is reported as Variant, the same as a column declared without a
    // type.
    return FieldType::Variant;
}

} // namespace data
