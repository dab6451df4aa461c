// tools/CustomerExport.cpp -- the customer export.
#include "tools/CustomerExport.h"

#include "platform/files/Files.h"
#include <initializer_list>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Quoting.h"
#include "platform/basic/Format.h"
#include "stores/Customers.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Turns the bytes of a customer file into CSV text in one pass: the buffer is walked in steps of
// one record, each record kept is decoded, and its fields go through one helper that quotes, joins
// and ends the line. The header line takes the same path, so both follow the same quoting. Nothing
// is kept between calls and no file is opened here.
constexpr size_t CustRecLen = Customers::CustRecSize;
// The range of dates a date serial can stand for: 1 January 100 to 31 December 9999.
constexpr int32_t FirstDateSerial = -657434, LastDateSerial = 2958465;

std::string DateText(int32_t dayNumber) {
    const int32_t serial = DayToDate(dayNumber);
    // Tested before formatting, so that a day outside the calendar leaves its field empty but in
    // place: customer 1234567 of the test comes out as "1234567,,LEE".
    if (serial < FirstDateSerial || serial > LastDateSerial) return "";
    return basic::Format(static_cast<double>(serial), "mm/dd/yyyy");
}

std::string Line(std::initializer_list<std::string> values, bool quoted) {
    std::string line;
    // The comma goes in only once the line has text, so the first value must not be empty when
    // unquoted; a column name or a customer number never is.
    for (const std::string& v : values)
        line += (line.empty() ? "" : ",") + (quoted ? common::CsvField(v) : common::CsvFieldIfNeeded(v));
    return line + "\r\n";
}

} // namespace

std::string CustomerExportText(std::string_view customers, bool headers, bool quoted) {
    using common::TrimNull;
    std::string text;
    if (headers)
        text += Line({"CustomerNumber", "Date", "LastName", "FirstName", "Spouse_LastName", "Spouse_FirstName",
                      "Address", "City", "State", "Zip", "HomePhone", "WorkPhone", "WorkPhoneExt", "OtherPhone",
                      "TaxIdNumber"},
                     quoted);
    // A tail shorter than a record is not read, and empty input gives no lines.
    for (size_t at = 0; at + CustRecLen <= customers.size(); at += CustRecLen) {
        if (files::IsCutRecord(customers.substr(at, CustRecLen))) continue;   // saved by nobody
        const Customers::CustRec c = Customers::DecodeCustRec(customers.substr(at, CustRecLen));
        if (c.CustomerNumber == 0) continue;   // a free record
        text += Line({common::SixDigits(c.CustomerNumber), DateText(c.Date),
                      TrimNull(c.Lastname), TrimNull(c.Firstname), TrimNull(c.SpouseLastname), TrimNull(c.Spouse),
                      TrimNull(c.Address), TrimNull(c.City), TrimNull(c.State), TrimNull(c.Zip),
                      TrimNull(c.HomePhone), TrimNull(c.WorkPhone), TrimNull(c.WorkExt), TrimNull(c.OtherPhone),
                      TrimNull(c.TaxIDNumber)},
                     quoted);
    }
    return text;
}

std::string SuggestedOutputName(const std::string& input) {
    // The size test keeps the unsigned subtraction from wrapping: a name of under three characters
    // becomes just "csv".
    return input.substr(0, input.size() >= 3 ? input.size() - 3 : 0) + "csv";
}

} // namespace tools
