// tools/CustomerExport.h -- the customers of a customer data file as comma-separated text:
// the work of frmExpCust without its window.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// The file's text: the fifteen column names when `headers`, then one line per whole record
// with a customer number (free records left out), in file order, each line ending in CR LF.
// Quoted: every value between double quotes, a quote inside doubled; not quoted: a value is
// written as it is unless it holds a comma or a quote, which quotes it, so that every line
// has fifteen fields. A stored date that is no calendar date gives an empty value.
std::string CustomerExportText(std::string_view customers, bool headers, bool quoted);

// The output name the input name suggests: its last three characters replaced by "csv".
std::string SuggestedOutputName(const std::string& input);

} // namespace tools
