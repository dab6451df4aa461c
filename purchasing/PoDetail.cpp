// purchasing/PoDetail.cpp -- the detail list's rows.
#include "purchasing/PoDetail.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "common/Amounts.h"

namespace purchasing {

// Each row is built by joining fields cut or padded to fixed widths, so every row comes to 88
// characters whatever the data. LeftIn and RightIn enforce those widths, and a change to one field
// must be balanced by another to keep the amounts in place. DescriptionPieces feeds the credit
// rows, while SplitDescription and JoinDescription convert the same TAB-separated text to and from
// four editable lines.
std::string LeftIn(std::string_view text, size_t n) {
    std::string s(text.substr(0, n));
    s.resize(n, ' ');
    return s;
}

// Text too long for its field loses its end, not its start: 123456 in four characters becomes
// "1234".
std::string RightIn(std::string_view text, size_t n) {
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(n - text.size(), ' ') + std::string(text);
}

std::string Dollars(int64_t cents) { return common::CentsText(cents); }

int64_t ExtendedCost(const PurchaseOrders::PoPartLine& line) {
    const int64_t qty = line.QuantityReceived > 0 ? line.QuantityReceived : line.QuantityOrdered;
    // The cost is widened before multiplying, so a large line is computed in 64 bits.
    return static_cast<int64_t>(line.Cost) * qty;
}

std::string PartRow(const PurchaseOrders::PoPartLine& line) {
    return LeftIn(basic::Trim(line.PartNumber), 21) + " " + LeftIn(line.Description, 39) + " " +
           RightIn(std::to_string(line.QuantityOrdered), 4) + RightIn(std::to_string(line.QuantityReceived), 4) +
           RightIn(Dollars(line.Cost), 9) + RightIn(Dollars(ExtendedCost(line)), 9);
}

// A sublet has no quantities: 26 blanks fill the gap up to the money columns, and its cost stands
// as both unit and extended amount.
std::string SubletRow(const PurchaseOrders::PoSubletLine& line) {
    return LeftIn(basic::Trim(line.Vendor), 32) + " " + LeftIn(basic::Trim(line.VendorInvoice), 11) +
           std::string(26, ' ') + RightIn(Dollars(line.Cost), 9) + RightIn(Dollars(line.Cost), 9);
}

std::vector<std::string> CreditRows(const PurchaseOrders::PoCreditLine& line) {
    std::vector<std::string> rows;
    // A description without any nonblank piece gives no rows, so the amount is not listed either.
    for (const std::string& piece : DescriptionPieces(line.Description)) {
        const std::string amount = rows.empty() ? RightIn(Dollars(-static_cast<int64_t>(line.Amount)), 9)
                                                : std::string(9, ' ');
        rows.push_back(LeftIn(piece, 64) + std::string(15, ' ') + amount);
    }
    return rows;
}

std::vector<std::string> DescriptionPieces(std::string_view description) {
    std::vector<std::string> pieces;
    const std::string text = basic::Trim(description);
    size_t start = 0;
    int tabs = 0;
    while (true) {
        const size_t tab = text.find('\t', start);
        const std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!basic::Trim(piece).empty()) pieces.push_back(piece);
        // Blank pieces count towards the four as well, so "A\t \tC" uses up two TABs but yields
        // two pieces.
        if (tab == std::string::npos || ++tabs == 4) break;
        start = tab + 1;
    }
    return pieces;
}

std::array<std::string, 4> SplitDescription(std::string_view description) {
    std::array<std::string, 4> lines;
    const std::string text = basic::Trim(description);
    size_t next = 0, start = 0;
    int tabs = 0;
    while (next < lines.size()) {
        const size_t tab = text.find('\t', start);
        const std::string piece = basic::Trim(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            if (!piece.empty()) lines[next] = piece;
            break;
        }
        if (!piece.empty()) lines[next] = piece;
        // The line index advances even for a blank piece, so "A\t\tC" puts C on the third line.
        ++next;
        if (++tabs == 4) break;
        start = tab + 1;
    }
    return lines;
}

std::string JoinDescription(const std::array<std::string, 4>& lines) {
    std::string text = lines[0];
    for (size_t i = 1; i < lines.size(); ++i)
        if (!basic::Trim(lines[i]).empty()) text += "\t" + lines[i];
    return text;
}

} // namespace purchasing
