#include "platform/print/Document.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace print {

namespace {

// Advance widths of Liberation Sans for the bytes 32..126, in 1/1000 em.
constexpr short SansRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p..~
};
constexpr short SansBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
};
constexpr short SansOther = 556;   // bytes above 126: an average letter

bool IsFixedPitch(const Font& font) {
    std::string lower = font.Name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("courier") != std::string::npos;
}

double EmTwips(const Font& font) { return font.Size * TwipsPerPoint; }

} // namespace

double TextWidthTwips(std::string_view text, const Font& font) {
    double em = EmTwips(font);
    if (IsFixedPitch(font)) {
        size_t printable = 0;
        for (unsigned char c : text)
            if (c >= 32) ++printable;
        return static_cast<double>(printable) * 0.6 * em;
    }
    const short* table = font.Bold ? SansBold : SansRegular;
    long units = 0;
    for (unsigned char c : text) {
        if (c < 32) continue;
        units += (c <= 126) ? table[c - 32] : SansOther;
    }
    return static_cast<double>(units) * em / 1000.0;
}

double LineHeightTwips(const Font& font) { return 1.2 * EmTwips(font); }

bool PaperDimensions(int paperSize, double& width, double& height) {
    switch (paperSize) {
    case vbPRPSLetter: width = 12240; height = 15840; return true;   // 8.5 x 11 in
    case vbPRPSLegal: width = 12240; height = 20160; return true;    // 8.5 x 14 in
    case vbPRPSA4: width = 11906; height = 16838; return true;       // 210 x 297 mm
    default: return false;
    }
}

std::vector<const Text*> TextsOf(const Page& page) {
    std::vector<const Text*> texts;
    for (const Item& item : page.Items)
        if (const Text* t = std::get_if<Text>(&item)) texts.push_back(t);
    return texts;
}

std::string PageText(const Page& page) {
    std::string all;
    for (const Text* t : TextsOf(page)) {
        all += t->Value;
        all += '\n';
    }
    return all;
}

namespace {

// Cell index of a coordinate; the small bias keeps 35.0 cells (a computed 34.9999...)
// in cell 35.
long CellOf(double twips, double cell) { return static_cast<long>(std::floor(twips / cell + 1e-6)); }

class Grid {
public:
    Grid(long cols, long rows) : cols_(cols), rows_(rows), cells_(rows, std::string(cols, ' ')) {}

    void Put(long col, long row, char c) {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        cells_[row][col] = c;
    }
    // Line characters meet in '+'.
    void Stroke(long col, long row, char c) {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        char& cell = cells_[row][col];
        cell = (cell == ' ' || cell == c) ? c : '+';
    }
    void HorizontalLine(long c1, long c2, long row) {
        if (c1 > c2) std::swap(c1, c2);
        for (long c = c1; c <= c2; ++c) Stroke(c, row, (c == c1 || c == c2) && c1 != c2 ? '+' : '-');
    }
    void VerticalLine(long col, long r1, long r2) {
        if (r1 > r2) std::swap(r1, r2);
        for (long r = r1; r <= r2; ++r) Stroke(col, r, (r == r1 || r == r2) && r1 != r2 ? '+' : '|');
    }
    std::vector<std::string> Rows() {
        for (std::string& row : cells_) row.erase(row.find_last_not_of(' ') + 1);
        return cells_;
    }

private:
    long cols_, rows_;
    std::vector<std::string> cells_;
};

} // namespace

std::vector<std::string> CharacterGrid(const Page& page) {
    long cols = CellOf(page.PrintableWidth, CellWidthTwips);
    long rows = CellOf(page.PrintableHeight, CellHeightTwips);
    Grid grid(std::max(cols, 0L), std::max(rows, 0L));
    auto col = [&](double x) { return CellOf(x - page.PrintableLeft, CellWidthTwips); };
    auto row = [&](double y) { return CellOf(y - page.PrintableTop, CellHeightTwips); };

    for (const Item& item : page.Items) {
        if (const Line* l = std::get_if<Line>(&item)) {
            long c1 = col(l->X1), c2 = col(l->X2), r1 = row(l->Y1), r2 = row(l->Y2);
            if (r1 == r2) grid.HorizontalLine(c1, c2, r1);
            else if (c1 == c2) grid.VerticalLine(c1, r1, r2);
            // Slanted lines have no character form; they are left out.
        } else if (const Box* b = std::get_if<Box>(&item)) {
            if (!b->Outlined) continue;
            long c1 = col(b->Left), c2 = col(b->Left + b->Width);
            long r1 = row(b->Top), r2 = row(b->Top + b->Height);
            grid.HorizontalLine(c1, c2, r1);
            grid.HorizontalLine(c1, c2, r2);
            grid.VerticalLine(c1, r1, r2);
            grid.VerticalLine(c2, r1, r2);
        }
    }
    for (const Item& item : page.Items) {
        const Text* t = std::get_if<Text>(&item);
        if (!t) continue;
        long c = col(t->X), r = row(t->Y);
        for (unsigned char ch : t->Value) {
            if (ch < 32) continue;
            grid.Put(c++, r, (ch == ' ' && t->Font.Underline) ? '_' : static_cast<char>(ch));
        }
    }
    return grid.Rows();
}

} // namespace print
