// purchasing/PartStickers_test.cpp -- the sticker queue and the sticker sheets.
#include "purchasing/PartStickers.h"

#include <cmath>

#include "platform/print/Document.h"
#include "purchasing/PoTestFixture.h"

namespace purchasing::test {
namespace {

// The tests fill the shared queue, print through the fixture's printers and read the captured
// pages back. SetUp gives every test the same two parts and the same order, so the expected fourth
// lines follow from invoice A17, PO 1234 and 5 March 2024. Stickers reverses the layout
// arithmetic, turning each text's page coordinates into a row, column and line that can be
// compared with a queued position.
class StickerTest : public PoTest {
protected:
    void SetUp() override {
        PoTest::SetUp();
        MakeParts({{"BP-4471", "FRONT BRAKE PADS CERAMIC", 845, 1250}, {"RT-220", "ROTOR FRONT VENTED", 1000, 7200}});
        NewOrder(1234, "Granite State Parts");
        CurrPo.VendorInvoiceNumber = "A17";
        CurrPo.Totals.Date[PoDateOpen] = Day(2024, 3, 5);
    }

    // The sticker texts of a page, by the label cell each starts in: (row, column) of the
    // 3 x 10 sheet and the line within the label.
    struct Placed {
        int Row, Column, Line;
        std::string Text;
        bool Bold;
    };
    // Texts come back in the order TextsOf lists them, and the tests rely on that being the order
    // of printing: four in a row for a known part, three for an unknown one.
    static std::vector<Placed> Stickers(const print::Page& page) {
        std::vector<Placed> out;
        for (const print::Text* t : print::TextsOf(page)) {
            // Dividing by the printable width over 8.5 undoes the printer's scale, giving inches
            // on the sheet whatever units the page uses.
            const double x = (t->X - page.PrintableLeft) / (page.PrintableWidth / 8.5);
            const double y = (t->Y - page.PrintableTop) / (page.PrintableHeight / 11);
            const int column = static_cast<int>(std::lround((x - 0.125) / 2.875));
            // Floor rather than rounding, because a label's lower lines start up to half an inch
            // below its top and still belong to its row. The small addend keeps a top line that
            // lands a hair under a whole number from falling into the row above.
            const int row = static_cast<int>(std::floor((y - 0.5) / 1.06640625 + 1e-6));
            const int line = static_cast<int>(std::lround((y - 0.5 - 1.06640625 * row) * 6));
            // Rounding would hide a text that starts off its column, so the exact left edge is
            // checked as well.
            EXPECT_NEAR(x, 0.125 + 2.875 * column, 1e-6) << t->Value;
            out.push_back({row, column, line, t->Value, t->Font->Bold});
        }
        return out;
    }
};

// Starting at 2 makes a batch of three cross the wrap. The second call then shows that a new part
// carries on at 29 and appends after the first three entries.
TEST_F(StickerTest, QueuedPositionsCountDownAndWrapFromOneTo30) {
    PartStickerQueue.NextPos = 2;
    QueuePartStickers("BP-4471", 3);
    EXPECT_EQ(PartStickerQueue.Count, 3);
    EXPECT_EQ(std::vector<int16_t>(PartStickerQueue.Positions.begin(), PartStickerQueue.Positions.begin() + 3),
              (std::vector<int16_t>{2, 1, 30}));
    EXPECT_EQ(PartStickerQueue.NextPos, 29);
    QueuePartStickers("RT-220", 1);
    EXPECT_EQ(PartStickerQueue.Positions[3], 29);
    EXPECT_EQ(PartStickerQueue.PartNumbers[0], "BP-4471");
    EXPECT_EQ(PartStickerQueue.PartNumbers[3], "RT-220");
}

TEST_F(StickerTest, LabelOriginsFollowTheSheet) {
    EXPECT_DOUBLE_EQ(StickerX(7), 0.125);
    // Position 7 opens the third row: 0.5 + 2 x 1.06640625.
    EXPECT_DOUBLE_EQ(StickerY(7), 2.6328125);
    EXPECT_DOUBLE_EQ(StickerX(6), 5.875);
    EXPECT_DOUBLE_EQ(StickerY(6), 1.56640625);
    EXPECT_DOUBLE_EQ(StickerY(30), 0.5 + 9 * 1.06640625);
}

// The second price shows that zeros at the end of the cost are kept when it is reversed. The last
// case shows that without an invoice the line starts at the date, with no blank before it.
TEST_F(StickerTest, TheCodeLineCarriesInvoiceDatePricePoAndReversedCost) {
    EXPECT_EQ(StickerCodeLine(845, 1250), "A17 030524 12.50 001234.548");
    EXPECT_EQ(StickerCodeLine(1000, 7200), "A17 030524 72.00 001234.0001");
    CurrPo.VendorInvoiceNumber = "";
    EXPECT_EQ(StickerCodeLine(0, 0), "030524 0.00 001234.0");
}

TEST_F(StickerTest, StickersQueuedFrom12PrintOnTheirCellsAndANewSheetAfterPosition1) {
    // The two names must differ, or the label printer would not count as separate and a message
    // box would come up.
    common::ShopPrinters[common::LabelSlot].DeviceName = "Labels";
    common::ShopPrinters[common::DefaultSlot].DeviceName = "Invoice";
    PartStickerQueue.NextPos = 12;
    QueuePartStickers("BP-4471", 2);    // 12 (row 3, column 2), 11 (row 3, column 1)
    // Ten stickers use positions 10 to 1, so the eleventh wraps to 30. That rise from 1 to 30 is
    // what starts the second sheet.
    QueuePartStickers("RT-220", 11);    // 10 down to 1, then 30 on a new sheet
    PrintPartStickers();                // a separate label printer: nothing asked

    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::vector<Placed> first = Stickers(doc.Pages[0]);
    // Twelve labels, each with number, description, vendor and code line.
    ASSERT_EQ(first.size(), 12u * 4);
    // Position 12: row 3, column 2, four lines, the number in bold.
    EXPECT_EQ(first[0].Row, 3);
    EXPECT_EQ(first[0].Column, 2);
    EXPECT_EQ(first[0].Line, 0);
    EXPECT_EQ(first[0].Text, "BP-4471");
    EXPECT_TRUE(first[0].Bold);
    EXPECT_EQ(first[1].Text, "FRONT BRAKE PADS CERAMIC");
    EXPECT_EQ(first[1].Line, 1);
    EXPECT_FALSE(first[1].Bold);
    EXPECT_EQ(first[2].Text, "Granite State Parts");
    EXPECT_EQ(first[3].Text, "A17 030524 12.50 001234.548");
    EXPECT_EQ(first[3].Line, 3);
    // Position 11: row 3, column 1; then 10 (row 3, column 0) down to 1 (row 0, column 0).
    EXPECT_EQ(first[4].Row, 3);
    EXPECT_EQ(first[4].Column, 1);
    EXPECT_EQ(first[8].Row, 3);
    EXPECT_EQ(first[8].Column, 0);
    EXPECT_EQ(first[8].Text, "RT-220");
    EXPECT_EQ(first.back().Row, 0);
    EXPECT_EQ(first.back().Column, 0);
    for (const print::Text* t : print::TextsOf(doc.Pages[0])) EXPECT_EQ(t->Font->Size, 8);
    // Position 30 on the second sheet: bottom row, right column.
    const std::vector<Placed> second = Stickers(doc.Pages[1]);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].Row, 9);
    EXPECT_EQ(second[0].Column, 2);
    EXPECT_EQ(second[3].Text, "A17 030524 72.00 001234.0001");

    EXPECT_EQ(PartStickerQueue.Count, 0);
    EXPECT_EQ(PartStickerQueue.NextPos, 30);
}

// The same queue is printed twice, first cancelled and then accepted, which proves that Cancel
// left the entries usable and not merely the count.
TEST_F(StickerTest, WithoutALabelPrinterTheOperatorIsAskedAndCancelKeepsTheQueue) {
    QueuePartStickers("BP-4471", 2);
    ui_.ExpectMsgBox("Be sure to have label paper loaded.", ui::vbCancel);
    PrintPartStickers();
    EXPECT_TRUE(printers_.Printed.empty());
    EXPECT_EQ(PartStickerQueue.Count, 2);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Print Part Stickers");

    ui_.ExpectMsgBox("Be sure to have label paper loaded.", ui::vbOK);
    PrintPartStickers();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    // Two stickers of four lines each.
    EXPECT_EQ(Stickers(printers_.Printed[0].Pages.at(0)).size(), 8u);
    EXPECT_EQ(PartStickerQueue.Count, 0);
}

TEST_F(StickerTest, APartNoLongerInTheInventoryKeepsItsNumberVendorAndInvoice) {
    common::ShopPrinters[common::LabelSlot].DeviceName = "Labels";
    QueuePartStickers("GONE-1", 1);
    PrintPartStickers();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const std::vector<Placed> s = Stickers(printers_.Printed[0].Pages.at(0));
    // The description line is left out, so the vendor is the second text although it keeps its
    // place on the label's third line.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Text, "GONE-1");
    EXPECT_EQ(s[1].Text, "Granite State Parts");
    EXPECT_EQ(s[2].Text, "A17 030524");
}

} // namespace
} // namespace purchasing::test
