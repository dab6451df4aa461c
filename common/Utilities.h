// common/Utilities.h -- the small procedures every module calls: fixed-length text, day-number
// dates, amount checks, quoting, splitting, sorting, waiting and the data-file presence test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

// Day number = date serial + DayNumberBase (serial 0 is 30 December 1899).
inline constexpr int32_t DayNumberBase = 693974;

// The characters before the first NUL, trimmed of leading and trailing spaces.
std::string TrimNull(std::string_view text);
// The same, as a view into `text`.
std::string_view TrimNullView(std::string_view text);

// n NUL characters.
std::string NullString(int n);

// A stored day number as a date serial; anything below DayNumberBase (0, -1, garbage)
// gives today. In the scheduler a value up to DayNumberBase is returned as it is (-1 stays
// -1, 0 stays 0).
int32_t DateFromFile(int32_t dayNumber);

// Today as "mm/dd/yyyy".
std::string TodayText();

// A date serial as a stored day number. A serial above 100000 is replaced by today's,
// and the caller's variable receives the replacement; the scheduler always just adds
// DayNumberBase.
int32_t DateToFile(int32_t& serial);

// True when `text` is an amount the operator may type: digits, at most one "." and one
// "-", with a leading numeric value between -9999999.99 and 9999999.99. Empty is valid.
bool IsValidAmount(std::string_view text);

// Cents as "0.00": no separators, a leading minus sign when negative.
std::string CentsText(int64_t cents);

// Every single quote doubled, for quoted literals of SQL statements and filters.
std::string FixQuotes(std::string_view text);
// A value of a comma-separated file between double quotes, a double quote inside it doubled,
// so that every spreadsheet reads it back as it was.
std::string CsvField(std::string_view value);
// The value as it is, unless it holds a comma, a double quote or a line break: then as
// CsvField, so that the line keeps its number of fields.
std::string CsvFieldIfNeeded(std::string_view value);

// Double quotes become "|" and single quotes "~".
std::string StripQuotes(std::string_view text);

// Sorts a[low..high] by the numbers' decimal texts (100 before 23 before 9). A range whose
// low index is not below its high index is left alone.
void SortArray(std::vector<int32_t>& a, int low, int high);

template <class T>
void SwapVar(T& a, T& b) {
    std::swap(a, b);
}

// Returns at the next change of the clock's second (between 0 and 1 second).
void WaitOneSecond();

// Waits for a started program to end and returns its exit code. A failed wait shows
// "Err <n>: <description>" and still returns what could be read.
int32_t WaitForProcess(int pid);

// True when DataDir + TrimNull(name) is a plain file (the name matched without regard to
// case). A missing file is looked for three more times (the scheduler: two), one
// WaitOneSecond apart.
bool DataFileExists(std::string_view name);
// The same in `directory` (its trailing separator included; empty: the working directory).
bool DataFileExists(std::string_view name, std::string_view directory);
// One look, no waiting: for a file a shop may simply not have (an optional settings file,
// the database), where the waits of DataFileExists would only slow every start.
bool OptionalDataFileExists(std::string_view name);

// DataDir + name in the spelling the file has on disk (any letter case), or as given when
// there is no such file yet. For the INI functions, which take names literally.
std::string DataFilePath(std::string_view name);

// Splits "key=value" at the first "="; both parts untrimmed. A line without "=" raises
// run-time error 5; in the scheduler it is all key and the value is empty.
void SplitKeyValue(std::string_view line, std::string& key, std::string& value);

// Splits at the first `delimiter` (one character); without one, first = line and
// second = default.
void SplitPair(std::string_view line, std::string& first, std::string& second,
               std::string_view delimiter, std::string_view defaultValue);

} // namespace common
