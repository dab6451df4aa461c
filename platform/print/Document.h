// platform/print/Document.h -- a printed document: pages of positioned text, lines,
// boxes and pictures, in twips.
//
// Every print job (the printer object's or a report layout's) is recorded as one
// Document. Backends render it: the headless one keeps it for tests, the Qt one sends it
// to a real printer, a PDF file or the preview window. Everything a renderer needs is
// here, so no renderer has to know how the document was made.
//
// Coordinates are twips (1440 to the inch) from the top-left corner of the sheet as it
// lies in the page's orientation; y grows downwards. Positions are doubles because the
// programs print at fractional character cells (a 1/12-inch cell is 120 twips, and an
// 8-point character is 96 twips wide).
//
// Text is held as the programs hold it: Windows-1252 bytes. Text widths come from the
// fixed metric tables of this file, never from a font system, so layout is the same on
// every machine; a renderer draws each run at its position with the nearest real font
// (Courier New -> Liberation Mono, Arial and MS Sans Serif -> Liberation Sans).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace print {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;
// The printer's device pixel, for DrawWidth: a nominal 600 dots per inch.
constexpr double TwipsPerPrinterPixel = 2.4;
// The character cell of fixed-pitch printing: 1/12 inch by 1/6 inch.
constexpr double CellWidthTwips = 120.0;
constexpr double CellHeightTwips = 240.0;

// Visual Basic's printer constants, with their values.
enum OrientationValue : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum DuplexValue : int { vbPRDPSimplex = 1, vbPRDPHorizontal = 2, vbPRDPVertical = 3 };
enum PaperSizeValue : int { vbPRPSLetter = 1, vbPRPSLegal = 5, vbPRPSA4 = 9 };

// Colours are Visual Basic's RGB longs: 0x00BBGGRR (0 is black, 0xFFFFFF white).
using Color = uint32_t;
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;

struct Font {
    std::string Name = "Arial";
    double Size = 10.0;          // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const Font&) const = default;
};

// A font as a text run names it: each distinct font is held once for the whole program and
// runs name it by its place in that table (four bytes), so a page of many runs holds no
// copies of font names. Reads as the Font itself (t.Font->Bold, or passed where a const
// Font& is asked for); assigning a Font finds or keeps its one copy.
class FontRef {
public:
    FontRef();                                   // Font{}
    FontRef(const Font& font);                   // NOLINT: a run's font is set from a Font
    const Font& operator*() const { return Get(); }
    const Font* operator->() const { return &Get(); }
    operator const Font&() const { return Get(); }   // NOLINT
    friend bool operator==(FontRef a, FontRef b) { return a.index_ == b.index_; }

private:
    const Font& Get() const;
    uint32_t index_;
};

// The bytes of a text run, read as a std::string's: up to 23 bytes are held in place, so the
// runs of most lines take no memory of their own; longer texts have their own.
class TextValue {
public:
    TextValue() noexcept { SetInline(0); }
    TextValue(std::string_view text) { Assign(text); }           // NOLINT
    TextValue(const std::string& text) { Assign(text); }         // NOLINT
    TextValue(const char* text) { Assign(std::string_view(text)); }   // NOLINT
    TextValue(const TextValue& o) { Assign(o.View()); }
    TextValue(TextValue&& o) noexcept;
    TextValue& operator=(const TextValue& o);
    TextValue& operator=(TextValue&& o) noexcept;
    TextValue& operator=(std::string_view text) { return assign(text); }
    TextValue& operator=(const std::string& text) { return assign(text); }
    TextValue& operator=(const char* text) { return assign(text); }
    ~TextValue() {
        if (OnHeap()) Release();
    }

    // As std::string's: the bytes written where they are kept, also when `text` is a part of
    // this value's own.
    TextValue& assign(std::string_view text) {
        if (OnHeap() || text.size() > InlineCapacity) return *this = TextValue(text);
        Assign(text);
        return *this;
    }

    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); }   // NOLINT
    operator std::string() const { return std::string(View()); }   // NOLINT

    const char* data() const { return OnHeap() ? HeapData() : bytes_; }
    const char* c_str() const { return data(); }
    size_t size() const { return OnHeap() ? HeapSize() : InlineCapacity - static_cast<unsigned char>(bytes_[InlineCapacity]); }
    size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size(); }
    char operator[](size_t i) const { return data()[i]; }
    char front() const { return data()[0]; }
    char back() const { return data()[size() - 1]; }

    // As std::string's, over the same bytes.
    std::string substr(size_t pos = 0, size_t count = std::string::npos) const {
        return std::string(View().substr(pos, count));
    }
    size_t find(std::string_view s, size_t pos = 0) const { return View().find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return View().find(c, pos); }
    size_t rfind(std::string_view s, size_t pos = std::string::npos) const { return View().rfind(s, pos); }
    size_t rfind(char c, size_t pos = std::string::npos) const { return View().rfind(c, pos); }
    size_t find_first_of(std::string_view s, size_t pos = 0) const { return View().find_first_of(s, pos); }
    size_t find_first_not_of(std::string_view s, size_t pos = 0) const { return View().find_first_not_of(s, pos); }
    size_t find_first_not_of(char c, size_t pos = 0) const { return View().find_first_not_of(c, pos); }
    size_t find_last_of(std::string_view s, size_t pos = std::string::npos) const { return View().find_last_of(s, pos); }
    size_t find_last_not_of(std::string_view s, size_t pos = std::string::npos) const {
        return View().find_last_not_of(s, pos);
    }
    size_t find_last_not_of(char c, size_t pos = std::string::npos) const { return View().find_last_not_of(c, pos); }
    bool starts_with(std::string_view s) const { return View().starts_with(s); }
    bool ends_with(std::string_view s) const { return View().ends_with(s); }
    int compare(std::string_view s) const { return View().compare(s); }
    int compare(size_t pos, size_t count, std::string_view s) const { return View().compare(pos, count, s); }

    friend bool operator==(const TextValue& a, const TextValue& b) { return a.View() == b.View(); }
    friend bool operator==(const TextValue& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TextValue& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const TextValue& a, const char* b) { return a.View() == b; }
    friend auto operator<=>(const TextValue& a, const TextValue& b) { return a.View() <=> b.View(); }
    friend auto operator<=>(const TextValue& a, std::string_view b) { return a.View() <=> b; }

private:
    // In place: the bytes, then a terminating NUL, and in the last byte 23 less the size
    // (so a full 23 bytes end in the NUL that the last byte then is). On the heap: the
    // pointer and the size, and HeapMark in the last byte.
    static constexpr size_t InlineCapacity = 23;
    static constexpr unsigned char HeapMark = 0xFF;

    bool OnHeap() const { return static_cast<unsigned char>(bytes_[InlineCapacity]) == HeapMark; }
    const char* HeapData() const;
    size_t HeapSize() const;
    void SetInline(size_t size) {
        bytes_[size] = '\0';
        bytes_[InlineCapacity] = static_cast<char>(InlineCapacity - size);
    }
    // Short texts are copied in place here, without a call: a report makes a run of every line.
    void Assign(std::string_view text) {
        if (text.size() > InlineCapacity) return AssignHeap(text);
        if (!text.empty()) std::memmove(bytes_, text.data(), text.size());
        SetInline(text.size());
    }
    void AssignHeap(std::string_view text);
    void Release() noexcept;

    alignas(8) char bytes_[InlineCapacity + 1];
};

std::ostream& operator<<(std::ostream& out, const TextValue& text);
inline std::string& operator+=(std::string& s, const TextValue& text) { return s.append(text.View()); }
inline std::string operator+(std::string s, const TextValue& text) { return std::move(s.append(text.View())); }
inline std::string operator+(const char* s, const TextValue& text) { return std::string(s).append(text.View()); }

// Bytes that every copy shares, read as a const std::string: a picture that a document
// repeats on its pages (or that a copy of the document holds again) is held once.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(const std::string& bytes);   // NOLINT
    SharedBytes(const char* bytes) : SharedBytes(std::string(bytes)) {}   // NOLINT

    const std::string& Str() const;
    operator const std::string&() const { return Str(); }   // NOLINT
    const char* data() const { return Str().data(); }
    size_t size() const { return Str().size(); }
    bool empty() const { return Str().empty(); }
    friend bool operator==(const SharedBytes& a, const SharedBytes& b) { return a.Str() == b.Str(); }
    friend bool operator==(const SharedBytes& a, std::string_view b) { return std::string_view(a.Str()) == b; }
    friend bool operator==(const SharedBytes& a, const std::string& b) { return a.Str() == b; }
    friend bool operator==(const SharedBytes& a, const char* b) { return a.Str() == b; }

private:
    std::shared_ptr<const std::string> bytes_;
};

std::ostream& operator<<(std::ostream& out, const SharedBytes& bytes);

// A run of text on one line. (X, Y) is the top-left corner of its line box; Width and
// Height come from TextWidthTwips and LineHeightTwips. A renderer puts the baseline at
// about four fifths of Height. An underlined run gets a rule under its whole Width,
// blanks included: that is how the programs draw rules (an underlined row of blanks).
struct Text {
    double X = 0, Y = 0;
    double Width = 0, Height = 0;
    TextValue Value;
    FontRef Font;
    print::Color Color = Black;
};
// A long report holds a run for every line of every page.
static_assert(sizeof(Text) <= 64);

// A straight line from (X1, Y1) to (X2, Y2); Width is the pen width in twips.
struct Line {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double Width = TwipsPerPrinterPixel;
    print::Color Color = Black;
};

// A rectangle. Outline drawn with the pen when Outlined; filled with FillColor when Filled.
struct Box {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double LineWidth = TwipsPerPrinterPixel;
    print::Color Color = Black;
    bool Outlined = true;
    bool Filled = false;
    print::Color FillColor = Black;
};

// A picture stretched over the rectangle. Png holds the PNG file's bytes; when it is
// empty, Path names the image file (a renderer loads it).
struct Image {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    SharedBytes Png;
    SharedBytes Path;
};

// Page items in drawing order: a later item is drawn over an earlier one.
using Item = std::variant<Text, Line, Box, Image>;

// Where the items of pages are held. A long report's pages come and go together, so the
// lists of a few kilobytes and more are laid side by side in blocks of 2 MB that the
// kernel may back with huge pages (a first touch of tens of megabytes in 4 KB pages costs
// more than laying them out); a block goes back to the system when its last list goes.
void* AllocatePageItems(size_t bytes);
void FreePageItems(void* items, size_t bytes) noexcept;

template <class T>
struct PageItemAllocator {
    using value_type = T;
    PageItemAllocator() = default;
    template <class U>
    PageItemAllocator(const PageItemAllocator<U>&) {}   // NOLINT
    T* allocate(size_t n) { return static_cast<T*>(AllocatePageItems(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreePageItems(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PageItemAllocator<U>&) const { return true; }
};
using PageItems = std::vector<Item, PageItemAllocator<Item>>;

struct Page {
    int Orientation = vbPRORPortrait;
    int PaperSize = vbPRPSLetter;
    double Width = 12240, Height = 15840;          // the sheet as oriented, twips
    // The area the printer can mark, as oriented; the printer object's scale has its
    // origin at (PrintableLeft, PrintableTop).
    double PrintableLeft = 360, PrintableTop = 360;
    double PrintableWidth = 11520, PrintableHeight = 15120;
    PageItems Items;
};

struct Document {
    std::string Title;           // the job's name: a report's caption, or empty
    std::string DeviceName;      // the printer it was made for ("PDF" for the PDF printer)
    int Copies = 1;
    int Duplex = vbPRDPSimplex;
    std::vector<Page> Pages;
};

// ---- Fixed font metrics ------------------------------------------------------------

// Width of `text` in twips. "Courier New" (and every face whose name contains
// "Courier") is 0.6 em per character; "Arial", "MS Sans Serif" and every other face use
// the Liberation Sans advance widths (regular or bold) for ASCII and 0.556 em for the
// other bytes. Control characters have no width. Italic and underline change nothing.
double TextWidthTwips(std::string_view text, const Font& font);

// Height of one line of `font` in twips: 1.2 em, so that a 10-point line is exactly the
// 1/6-inch cell (240 twips) and an 8-point line four fifths of it.
double LineHeightTwips(const Font& font);

// Paper sizes in twips, portrait; false for a paper size this layer does not know.
bool PaperDimensions(int paperSize, double& width, double& height);

// ---- Reading documents back (tests, previews) ---------------------------------------

// The text runs of a page in drawing order.
std::vector<const Text*> TextsOf(const Page& page);

// All text of a page, one run per line of the result, in drawing order; handy for
// "does this page hold that text" tests.
std::string PageText(const Page& page);

// The page drawn as characters on the 1/12 x 1/6 inch cell, measured from the printable
// area's top-left corner: one string per cell row (PrintableHeight / 240 rows), each
// trimmed of trailing blanks. A text run stands in the cell that holds its top-left
// corner and its characters take consecutive cells to the right, whatever their size;
// an underlined blank shows as '_'. Lines and box outlines are drawn first, in the cells
// they pass through: '-' across, '|' down, '+' where they meet or at their ends; text is
// drawn over them. Pictures and fills are not shown. Anything outside the grid is cut.
std::vector<std::string> CharacterGrid(const Page& page);

} // namespace print
