// purchasing/PoDetail.h -- the rows of the purchase-order editor's detail list and the
// description texts of sublet and credit lines.
//
// Money rows are 88 characters in fixed columns; the decimal point of a line's amount is
// character 86 of its first row, and only there, so a row can be traced back to its line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/PurchaseOrders.h"

namespace purchasing {

inline constexpr const char* PartsHeader = "____Parts____";
inline constexpr const char* SubletsHeader = "____Sublets____";
inline constexpr const char* CreditsHeader = "____Credits____";
inline constexpr const char* NotesHeader = "____Notes____";

// `text` blank-padded on the right to n characters, or its first n.
std::string LeftIn(std::string_view text, size_t n);
// `text` blank-padded on the left to n characters, or its first n.
std::string RightIn(std::string_view text, size_t n);
// Cents as dollars, "0.00".
std::string Dollars(int64_t cents);

// What a part line costs: cost x received when something was received, else x ordered.
int64_t ExtendedCost(const PurchaseOrders::PoPartLine& line);

std::string PartRow(const PurchaseOrders::PoPartLine& line);
std::string SubletRow(const PurchaseOrders::PoSubletLine& line);
// The credit's rows: one per piece of its description, the first with the negated amount.
std::vector<std::string> CreditRows(const PurchaseOrders::PoCreditLine& line);

// The pieces of a description the list shows: cut at TAB, blank pieces dropped, nothing
// after the fourth TAB. Untrimmed pieces (a sublet's rows trim them).
std::vector<std::string> DescriptionPieces(std::string_view description);

// The four lines of a description for editing: each piece takes a line, a blank one too.
std::array<std::string, 4> SplitDescription(std::string_view description);
// Line 1, then each of lines 2 to 4 that is not blank, each after a TAB.
std::string JoinDescription(const std::array<std::string, 4>& lines);

} // namespace purchasing
