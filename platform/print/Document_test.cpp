#include "platform/print/Document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts/FontMetrics.h"

using namespace print;

TEST(FontMetrics, FixedPitchIsSixTenthsEmAndSansUsesItsTable) {
    struct Case {
        const char* text;
        Font font;
        double twips;
    } cases[] = {
        {"ABCDE", {"Courier New", 10}, 5 * 120},            // one 1/12-inch cell each
        {"ABCDE", {"Courier New", 8}, 5 * 96},              // four fifths of a cell
        {"ab", {"Courier New", 8.25, true}, 2 * 99},        // bold does not widen
        {"Hi", {"Arial", 10}, (722 + 222) * 0.2},
        {"Hi", {"Arial", 10, true}, (722 + 278) * 0.2},
        {"Wi", {"MS Sans Serif", 10}, (944 + 222) * 0.2},
        {"A\r\n\tB", {"Courier New", 10}, 2 * 120},          // control characters take no room
        {"\xe9", {"Arial", 10}, 556 * 0.2},                  // beyond ASCII: an average letter
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextWidthTwips(c.text, c.font), c.twips) << c.text;

    EXPECT_DOUBLE_EQ(LineHeightTwips({"Courier New", 10}), CellHeightTwips);
    EXPECT_DOUBLE_EQ(LineHeightTwips({"Courier New", 8}), 192);
}

// A text measured in parts and the parts added, as a long list measures its lines, must give
// the width of the whole text to the last bit: a width that rounds to the other side of half
// a twip moves a scroll bar. Faces asked in turn must not take each other's widths.
TEST(FontMetrics, AMeterAddsPartsToTheWidthOfTheWholeText) {
    const Font fonts[] = {{"Courier New", 9}, {"MS Sans Serif", 8.25}, {"Arial", 9.75, true}, {"Arial", 16}};
    const char* const texts[] = {"", "SMITH,JOHN", "W\x01I@ 123456", "O'NEIL & SONS, \xe9TAGE", "  S 000042"};
    for (const Font& f : fonts) {
        const fonts::TextMeter meter(f.Name, f.Size, f.Bold);
        for (const char* t : texts) {
            const std::string text = t;
            SCOPED_TRACE(f.Name + " " + text);
            EXPECT_EQ(meter.Twips(text), TextWidthTwips(text, f));
            for (size_t cut = 0; cut <= text.size(); ++cut)
                EXPECT_EQ(meter.Twips(meter.Units(text.substr(0, cut)) + meter.Units(text.substr(cut))), TextWidthTwips(text, f));
        }
    }
    for (int round = 0; round < 3; ++round)
        for (const Font& f : fonts) EXPECT_EQ(TextWidthTwips("WIDE iii", f), fonts::TextMeter(f.Name, f.Size, f.Bold).Twips("WIDE iii"));
}

// A report measures each line and looks for a line break in the same pass: only CR and LF
// break, wherever they stand among the bytes summed side by side, and the width is the
// width TextWidthTwips gives.
TEST(FontMetrics, AMeterTellsALineBreakWithTheWidth) {
    const Font font{"Arial", 9.75, true};
    const fonts::TextMeter meter(font.Name, font.Size, font.Bold);
    struct Case {
        std::string text;
        bool breaks;
    };
    std::vector<Case> cases = {{"", false},
                               {"\r", true},
                               {"\n", true},
                               {"SPRINGFIELD, IL 62745", false},
                               {"A\r\nB", true},
                               {"\t\x01\x0b\x0c\x8d\x8a\xff TAB", false},   // other controls, and CR and LF with the high bit
                               {std::string("NUL\0INSIDE", 10), false}};
    // A break at each place of the lanes and of the bytes left over after them.
    for (size_t at = 0; at < 11; ++at) {
        std::string text(11, 'W');
        text[at] = at % 2 ? '\n' : '\r';
        cases.push_back({text, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool breaks = !c.breaks;
        const long units = meter.Units(c.text, breaks);
        EXPECT_EQ(breaks, c.breaks);
        EXPECT_EQ(units, meter.Units(c.text));
        EXPECT_EQ(meter.Twips(units), TextWidthTwips(c.text, font));
    }
}

// A text longer than the meter sums in one part: every part's width counts, and a break in
// any part is told.
TEST(FontMetrics, AMeterMeasuresAHugeTextWhole) {
    const fonts::TextMeter meter("Courier New", 10, false);
    std::string text(fonts::byteunits::PartBytes + 6, 'X');
    bool breaks = true;
    EXPECT_EQ(meter.Units(text, breaks), static_cast<long>(text.size()));
    EXPECT_FALSE(breaks);
    text[text.size() - 2] = '\n';
    EXPECT_EQ(meter.Units(text, breaks), static_cast<long>(text.size()) - 1);
    EXPECT_TRUE(breaks);
}

TEST(FontMetrics, PaperSizes) {
    double w = 0, h = 0;
    ASSERT_TRUE(PaperDimensions(vbPRPSLetter, w, h));
    EXPECT_EQ(w, 12240);
    EXPECT_EQ(h, 15840);
    ASSERT_TRUE(PaperDimensions(vbPRPSLegal, w, h));
    EXPECT_EQ(h, 20160);
    EXPECT_FALSE(PaperDimensions(99, w, h));
}

namespace {

// A page whose printable area is 10 cells by 4 rows from (100, 200).
Page SmallPage() {
    Page page;
    page.PrintableLeft = 100;
    page.PrintableTop = 200;
    page.PrintableWidth = 10 * CellWidthTwips;
    page.PrintableHeight = 4 * CellHeightTwips;
    return page;
}

Text TextAt(double col, double row, std::string value, double size = 10, bool underline = false) {
    Text t;
    t.X = 100 + col * CellWidthTwips;
    t.Y = 200 + row * CellHeightTwips;
    t.Value = std::move(value);
    t.Font = Font{"Courier New", size, false, false, underline};
    return t;
}

} // namespace

TEST(CharacterGrid, DrawsBoxesLinesAndTextOverThem) {
    Page page = SmallPage();
    Box box;
    box.Left = 100 + 0 * CellWidthTwips;
    box.Top = 200;
    box.Width = 5 * CellWidthTwips;
    box.Height = 2 * CellHeightTwips;
    page.Items.push_back(box);
    // A rule from the box's right side to the edge of the grid, and past it (cut).
    page.Items.push_back(Line{100 + 5 * CellWidthTwips, 200 + CellHeightTwips, 100 + 14 * CellWidthTwips,
                              200 + CellHeightTwips});
    page.Items.push_back(TextAt(1, 1, "AB D"));              // the blank leaves the line alone
    page.Items.push_back(TextAt(6.5, 3, "  ", 10, true));    // an underlined blank run is a rule
    page.Items.push_back(TextAt(8, 0, "XYZW"));              // cut at the right edge
    page.Items.push_back(TextAt(0, 9, "GONE"));              // below the grid

    std::vector<std::string> grid = CharacterGrid(page);
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0], "+----+  XY");
    EXPECT_EQ(grid[1], "|AB D+----");
    EXPECT_EQ(grid[2], "+----+");
    EXPECT_EQ(grid[3], "      __");
}

TEST(CharacterGrid, SmallTextTakesWholeCellsFromItsStartingCell) {
    Page page = SmallPage();
    page.Items.push_back(TextAt(0, 0, "ab  ", 8));     // 3.2 cells wide, shown in 4
    page.Items.push_back(TextAt(3.2, 0, "CD"));        // starts inside cell 3
    page.Items.push_back(TextAt(2.999999999, 1.5, "E"));  // rounding noise stays in cell 3
    std::vector<std::string> grid = CharacterGrid(page);
    EXPECT_EQ(grid[0], "ab CD");
    EXPECT_EQ(grid[1], "   E");
}

TEST(Document, PageTextListsRunsInDrawingOrder) {
    Page page = SmallPage();
    page.Items.push_back(TextAt(0, 1, "second line"));
    page.Items.push_back(Line{});
    page.Items.push_back(TextAt(0, 0, "first line"));
    EXPECT_EQ(PageText(page), "second line\nfirst line\n");
    ASSERT_EQ(TextsOf(page).size(), 2u);
    EXPECT_EQ(TextsOf(page)[1]->Value, "first line");
}

// A run's text holds every byte it was given, NULs and bytes above 127 included, on either
// side of the 23 bytes kept in place, through copies, moves and assignments from one
// side to the other.
TEST(TextValue, KeepsEveryByteAcrossTheInPlaceLimit) {
    std::string nul("A\0B", 3);
    const std::string cases[] = {"",
                                 "X",
                                 std::string(22, 'a'),
                                 std::string(23, 'b'),   // the most held in place
                                 std::string(24, 'c'),
                                 "SPRINGFIELD, IL 62745",
                                 nul,
                                 std::string("\xe9\xff\x80") + std::string(30, ' ') + "\x01",
                                 std::string(5000, 'z')};
    for (const std::string& a : cases) {
        const TextValue v(a);
        EXPECT_EQ(v.size(), a.size());
        EXPECT_EQ(std::string(v), a);
        EXPECT_EQ(v.c_str()[a.size()], '\0');   // ends as a C string does
        EXPECT_EQ(v.empty(), a.empty());
        TextValue copy(v);
        EXPECT_EQ(copy, v);
        TextValue moved(std::move(copy));
        EXPECT_EQ(std::string(moved), a);
        EXPECT_TRUE(copy.empty());   // NOLINT: a moved-from text is empty
        for (const std::string& b : cases) {
            TextValue w(b);
            w = v;
            EXPECT_EQ(std::string(w), a) << a.size() << " over " << b.size();
            TextValue y(b);
            y.assign(a);
            EXPECT_EQ(std::string(y), a) << a.size() << " assigned over " << b.size();
            TextValue x(b);
            x = TextValue(a);
            EXPECT_EQ(std::string(x), a) << a.size() << " moved over " << b.size();
            x = x;   // NOLINT: itself
            EXPECT_EQ(std::string(x), a);
        }
    }
    // A part of its own bytes, held in place or not.
    for (const std::string& own : {std::string("LABEL LINE"), std::string(40, 'q') + "END"}) {
        TextValue v(own);
        v.assign(v.View().substr(2));
        EXPECT_EQ(std::string(v), own.substr(2));
        v = v.View().substr(0, 3);
        EXPECT_EQ(std::string(v), own.substr(2, 3));
    }
    const TextValue t("Part Number  Qty");
    EXPECT_EQ(t.substr(5, 6), "Number");
    EXPECT_EQ(t.rfind("Part", 0), 0u);
    EXPECT_EQ(t.find_first_not_of('P'), 1u);
    EXPECT_TRUE(t.starts_with("Part"));
    EXPECT_EQ(t.compare(0, 4, "Part"), 0);
    EXPECT_EQ(t, std::string("Part Number  Qty"));
    EXPECT_NE(t, "Part");
    std::string all = "> ";
    all += t;
    EXPECT_EQ(all, "> Part Number  Qty");
}

// Runs of the same font share one; a different size, face or style is another font, and the
// font reads back as it was given.
TEST(FontRef, SameFontsShareOneAndEveryFieldCounts) {
    const Font arial{"Arial", 9.75, true};
    EXPECT_EQ(FontRef(arial), FontRef(Font{"Arial", 9.75, true}));
    EXPECT_EQ(FontRef(), FontRef(Font{}));
    const Font others[] = {{"Arial", 9.75}, {"Arial", 9.7500001, true}, {"Courier New", 9.75, true},
                           {"Arial", 9.75, true, true}, {"Arial", 9.75, true, false, true}};
    for (const Font& f : others) {
        const FontRef ref(f);
        EXPECT_FALSE(ref == FontRef(arial)) << f.Name << ' ' << f.Size;
        EXPECT_EQ(*ref, f);
    }
    Text t;
    EXPECT_EQ(t.Font->Name, "Arial");
    EXPECT_EQ(t.Font->Size, 10);
    t.Font = arial;
    EXPECT_TRUE(t.Font->Bold);
    EXPECT_DOUBLE_EQ(LineHeightTwips(t.Font), LineHeightTwips(arial));
}

// A run takes no more room than a page of many of them can afford.
TEST(Document, ARunIsSmall) {
    EXPECT_LE(sizeof(TextValue), 24u);
    EXPECT_LE(sizeof(FontRef), 4u);
    EXPECT_LE(sizeof(Item), 72u);
}

namespace {

// A page of `items` runs whose texts name the page and the run.
Page PageOf(int page, int items) {
    Page p;
    for (int i = 0; i < items; ++i)
        p.Items.push_back(Text{double(i), double(page), 1, 1, "P" + std::to_string(page) + " R" + std::to_string(i)});
    return p;
}

bool Holds(const Page& p, int page, int items) {
    if (static_cast<int>(p.Items.size()) != items) return false;
    for (int i = 0; i < items; ++i) {
        const Text* t = std::get_if<Text>(&p.Items[static_cast<size_t>(i)]);
        if (!t || t->Value != "P" + std::to_string(page) + " R" + std::to_string(i) || t->X != i || t->Y != page)
            return false;
    }
    return true;
}

} // namespace

// The lists of pages of every size, kept in shared blocks or not, stay each page's own: pages
// made, grown, copied and dropped in turn (more than a block holds) keep every run.
TEST(Document, EveryPageKeepsItsOwnRunsWhateverOthersDo) {
    const int sizes[] = {3, 51, 120, 700, 4000};   // below, inside and past the shared sizes
    std::vector<Document> docs(4);
    for (int round = 0; round < 60; ++round) {
        Document& doc = docs[static_cast<size_t>(round % 4)];
        if (round % 5 == 4) doc.Pages.clear();   // a document dropped while others stay
        doc.Pages.push_back(PageOf(round, sizes[round % 5]));
        if (round % 3 == 0) doc.Pages.push_back(doc.Pages.back());   // a copy of a page
    }
    Document copy = docs[1];
    docs[1] = Document();
    for (const Document* d : {&docs[0], &copy, &docs[2], &docs[3]}) {
        ASSERT_FALSE(d->Pages.empty());
        for (const Page& p : d->Pages) {
            const Text& first = std::get<Text>(p.Items.front());
            const int page = static_cast<int>(first.Y);
            EXPECT_TRUE(Holds(p, page, sizes[page % 5])) << page;
        }
    }
    // A long document, more than a block of runs, then one page grown run by run.
    Document big;
    for (int page = 0; page < 300; ++page) big.Pages.push_back(PageOf(page * 5 + 2, 120));
    Page grown;
    for (int i = 0; i < 5000; ++i) grown.Items.push_back(Text{double(i), 4, 1, 1, "P4 R" + std::to_string(i)});
    EXPECT_TRUE(Holds(grown, 4, 5000));
    for (int page = 0; page < 300; ++page) ASSERT_TRUE(Holds(big.Pages[static_cast<size_t>(page)], page * 5 + 2, 120));
}
