#include "platform/print/Document.h"

#include "platform/fonts/FontMetrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <ostream>

namespace print {

// ---- Fonts, texts and pictures of runs ----------------------------------------------

namespace {

// Every font a run has named, each held once and never moved, so that a FontRef stays valid
// for the program's life. A program prints in a handful of fonts.
class FontTable {
public:
    const Font* Find(const Font& font) {
        // A program prints line after line in one font: the last one found is asked first.
        thread_local const Font* last = nullptr;
        if (last && Same(*last, font)) return last;
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::unique_ptr<const Font>& f : fonts_)
            if (Same(*f, font)) return last = f.get();
        fonts_.push_back(std::make_unique<const Font>(font));
        return last = fonts_.back().get();
    }

private:
    // Font's ==, the name compared last.
    static bool Same(const Font& a, const Font& b) {
        return a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline &&
               a.Name == b.Name;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<const Font>> fonts_;
};

FontTable& Fonts() {
    static FontTable table;
    return table;
}

} // namespace

FontRef::FontRef() {
    static const Font* const standard = Fonts().Find(Font{});
    font_ = standard;
}

FontRef::FontRef(const Font& font) : font_(Fonts().Find(font)) {}

TextValue::TextValue(TextValue&& o) noexcept {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    o.SetInline(0);
}

TextValue& TextValue::operator=(const TextValue& o) {
    if (this != &o) *this = TextValue(o);
    return *this;
}

TextValue& TextValue::operator=(TextValue&& o) noexcept {
    if (this != &o) {
        Release();
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.SetInline(0);
    }
    return *this;
}

const char* TextValue::HeapData() const {
    const char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
}

size_t TextValue::HeapSize() const {
    size_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
}

void TextValue::Assign(std::string_view text) {
    if (text.size() <= InlineCapacity) {
        if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
        SetInline(text.size());
        return;
    }
    char* p = new char[text.size() + 1];
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    const size_t n = text.size();
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + sizeof p, &n, sizeof n);
    bytes_[InlineCapacity] = static_cast<char>(HeapMark);
}

void TextValue::Release() noexcept {
    if (OnHeap()) delete[] HeapData();
    SetInline(0);
}

std::ostream& operator<<(std::ostream& out, const TextValue& text) { return out << text.View(); }

SharedBytes::SharedBytes(const std::string& bytes)
    : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::string>(bytes)) {}

const std::string& SharedBytes::Str() const {
    static const std::string none;
    return bytes_ ? *bytes_ : none;
}

std::ostream& operator<<(std::ostream& out, const SharedBytes& bytes) { return out << bytes.Str(); }

// ---- Metrics ---------------------------------------------------------------------------

double TextWidthTwips(std::string_view text, const Font& font) {
    return fonts::TextWidthTwips(text, font.Name, font.Size, font.Bold);
}

double LineHeightTwips(const Font& font) { return fonts::LineHeightTwips(font.Size); }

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
            grid.Put(c++, r, (ch == ' ' && t->Font->Underline) ? '_' : static_cast<char>(ch));
        }
    }
    return grid.Rows();
}

} // namespace print
