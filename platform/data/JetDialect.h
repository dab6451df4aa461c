// platform/data/JetDialect.h -- internal pieces of the Jet-to-SQLite translation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {
namespace detail {

enum class SqlTok { Space, Word, String, Quoted, Date, Punct };
struct SqlToken {
    SqlTok kind;
    std::string text;
};

// Statement text as tokens whose texts joined give it back unchanged.
std::vector<SqlToken> Tokenize(std::string_view sql);
std::string Unquote(const std::string& ident);
std::string QuoteIdent(std::string_view name);

// SQLite's declared type for a Jet column type ("Text", "21" -> "TEXT(21)").
std::string SqliteType(std::string_view jetType, std::string_view size);
// One Jet statement as the SQLite statements that do its work (CREATE TABLE with a
// Counter inside a composite key needs a trigger beside it).
std::vector<std::string> TranslateJetStatements(std::string_view sql);

struct AlterColumn {
    std::string table, column, sqliteType;
};
bool ParseAlterColumn(std::string_view sql, AlterColumn* out);
// The CREATE TABLE text with one column's type replaced and the table renamed; "" when
// the column is not in it.
std::string ReplaceColumnType(std::string_view createSql, std::string_view column, std::string_view sqliteType,
                              std::string_view newTable);

} // namespace detail
} // namespace data
