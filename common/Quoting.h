// common/Quoting.h -- quoting: values made safe for SQL literals, filters and comma-separated files.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Every single quote doubled, for quoted literals of SQL statements and filters.
std::string FixQuotes(std::string_view text);
// A value of a comma-separated file between double quotes, a double quote inside it doubled,
// so that every spreadsheet reads it back as it was.
std::string CsvField(std::string_view value);
// The text of a quoted field as CsvField writes it between its quotes (each quote twice),
// appended to `out`: a line of several fields is written without a copy of each.
void AppendCsvText(std::string& out, std::string_view value);
// The value as it is, unless it holds a comma, a double quote or a line break: then as
// CsvField, so that the line keeps its number of fields.
std::string CsvFieldIfNeeded(std::string_view value);

// Double quotes become "|" and single quotes "~".
std::string StripQuotes(std::string_view text);

} // namespace common
