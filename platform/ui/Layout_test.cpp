// The layout helper places captions, controls and a foot row of buttons.
#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Layout.h"
#include "platform/ui/User.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

class frmPayMethod : public Form {
public:
    Label lblName{this, "lblName"};
    TextBox txtName{this, "txtName"};
    Label lblMethod{this, "lblMethod"};
    ComboBox PayMeth{this, "PayMeth"};
    CheckBox chkPrint{this, "chkPrint"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    frmPayMethod() : Form("frmPayMethod") {
        Layout lay(*this);
        lay.Row(lblName, txtName, 3000).Row(lblMethod, PayMeth).Row(chkPrint);
        lay.Buttons({&cmdOK, &cmdCancel});
        lay.Fit();
    }
};

bool Overlap(const Control& a, const Control& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

TEST(Layout, CaptionRowsAndAFootRowOfButtonsWithoutHandSetCoordinates) {
    HeadlessBackend backend;
    frmPayMethod f;
    // Captions in one column at the margin, controls in the next, rows going down.
    EXPECT_EQ(f.lblName.Left, 120);
    EXPECT_EQ(f.lblMethod.Left, 120);
    EXPECT_EQ(f.txtName.Left, f.PayMeth.Left);
    EXPECT_EQ(f.chkPrint.Left, f.PayMeth.Left);
    EXPECT_GT(f.txtName.Left, f.lblName.Left + f.lblName.Width);
    EXPECT_EQ(f.txtName.Width, 3000);
    EXPECT_EQ(f.txtName.Top, 120);
    EXPECT_GE(f.PayMeth.Top, f.txtName.Top + f.txtName.Height);
    EXPECT_GE(f.chkPrint.Top, f.PayMeth.Top + f.PayMeth.Height);
    // A caption stands level with its control.
    EXPECT_GE(f.lblMethod.Top, f.PayMeth.Top);
    EXPECT_LE(f.lblMethod.Top + f.lblMethod.Height, f.PayMeth.Top + f.PayMeth.Height);
    // Buttons at the foot, side by side, the last one ending at the right edge of the rows.
    EXPECT_GE(f.cmdOK.Top, f.chkPrint.Top + f.chkPrint.Height);
    EXPECT_EQ(f.cmdOK.Top, f.cmdCancel.Top);
    EXPECT_GT(f.cmdCancel.Left, f.cmdOK.Left + f.cmdOK.Width);
    EXPECT_EQ(f.cmdCancel.Left + f.cmdCancel.Width, f.txtName.Left + f.txtName.Width);
    // Nothing overlaps and the form holds everything with its margin.
    const Control* all[] = {&f.lblName, &f.txtName, &f.lblMethod, &f.PayMeth, &f.chkPrint, &f.cmdOK, &f.cmdCancel};
    for (const Control* a : all)
        for (const Control* b : all) {
            if (a != b) {
                EXPECT_FALSE(Overlap(*a, *b)) << a->Name << " and " << b->Name;
            }
        }
    EXPECT_EQ(f.ScaleWidth(), f.cmdCancel.Left + f.cmdCancel.Width + 120);
    EXPECT_EQ(f.ScaleHeight(), f.cmdOK.Top + f.cmdOK.Height + 120);
}

TEST(Layout, ColumnsAndContainers) {
    HeadlessBackend backend;
    Form f("frmTwo");
    Frame fra(&f, "fraAddress");
    Label l1(&f, "l1"), l2(&f, "l2");
    TextBox t1(&f, "t1"), t2(&f, "t2");
    Layout inner(fra);
    inner.Row(l1, t1);
    inner.NextColumn().Row(l2, t2);
    inner.Fit();
    EXPECT_EQ(t1.Container, &fra);
    EXPECT_EQ(l2.Left, t1.Left + t1.Width + inner.Gap);
    EXPECT_EQ(l2.Top, l1.Top);
    EXPECT_EQ(fra.Width, t2.Left + t2.Width + inner.Margin);
}

// The stops Tab visits from the first control on, once round.
std::vector<std::string> TabWalk(Form& f) {
    f.Show();
    std::vector<std::string> seen{f.ActiveControl() ? f.ActiveControl()->Name : "(none)"};
    for (;;) {
        User::Key(f, vbKeyTab);
        const std::string name = f.ActiveControl() ? f.ActiveControl()->Name : "(none)";
        if (name == seen.front() || seen.size() > 20) break;
        seen.push_back(name);
    }
    f.Hide();
    return seen;
}

// Controls made in an order that is not the one they are laid out in.
class frmOutOfOrder : public Form {
public:
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdReset{this, "cmdReset"};
    TextBox txtNote{this, "txtNote"}; // placed by hand, between the others as made
    Frame fraKind{this, "fraKind"};
    OptionButton optA{this, "optA"}, optB{this, "optB"};
    CommandButton cmdCancel{this, "cmdCancel"};
    Label lblName{this, "lblName"};
    TextBox txtName{this, "txtName"};
    explicit frmOutOfOrder(bool named) : Form("frmOutOfOrder") {
        Layout lay(*this);
        lay.Row(lblName, txtName).Options(fraKind, {&optB, &optA});
        lay.Buttons({&cmdOK, &cmdCancel, &cmdReset});
        if (named) TabOrder({&txtName, &cmdOK, &cmdCancel}); // while the layout still stands
        lay.Fit();
        txtNote.Move(120, 3000, 1000, 285);
    }
};

TEST(Layout, TabFollowsThePlacementAndAWindowMayNameItsOwnOrder) {
    HeadlessBackend backend;
    struct Case {
        const char* what;
        bool named;
        std::vector<std::string> stops;
    };
    const Case cases[] = {
        // The placed stops take the places they held among themselves; the box placed by
        // hand keeps its own (third as made), and the options go as placed, B before A.
        {"by the layout", false, {"txtName", "optB", "txtNote", "optA", "cmdOK", "cmdCancel", "cmdReset"}},
        // The named ones first, the rest as they were made; the layout leaves it so.
        {"named", true, {"txtName", "cmdOK", "cmdCancel", "cmdReset", "txtNote", "optA", "optB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmOutOfOrder f(c.named);
        EXPECT_TRUE(f.TabOrderNamed() == c.named);
        EXPECT_EQ(TabWalk(f), c.stops);
    }
}

TEST(Layout, ANamedOrderHoldsForControlsAddedAfterIt) {
    HeadlessBackend backend;
    Form f("frmGrowing");
    TextBox a(&f, "a"), b(&f, "b");
    f.TabOrder({&b, &a});
    TextBox c(&f, "c");
    EXPECT_EQ(TabWalk(f), (std::vector<std::string>{"b", "a", "c"}));
}

// Two columns of fields, the lower left ones in a frame, and a foot row whose buttons get
// their roles only after they are placed (as a window gives them with their procedures).
class frmTwoColumns : public Form {
public:
    Label lblA{this, "lblA"}, lblB{this, "lblB"};
    TextBox txtA1{this, "txtA1"}, txtA2{this, "txtA2"}, txtB1{this, "txtB1"}, txtB2{this, "txtB2"}, txtB3{this, "txtB3"};
    Frame fraKind{this, "fraKind"};
    OptionButton optX{this, "optX"}, optY{this, "optY"};
    CommandButton cmdSave{this, "cmdSave"}, cmdReset{this, "cmdReset"}, cmdHelp{this, "cmdHelp"},
        cmdCancel{this, "cmdCancel"};
    frmTwoColumns(bool alongRows, ButtonsTab tab) : Form("frmTwoColumns") {
        Layout lay(*this);
        lay.TabAlongRows = alongRows;
        lay.Row(lblA, txtA1).Row(txtA2).Options(fraKind, {&optX, &optY}, true);
        lay.NextColumn().Row(lblB, txtB1).Row(txtB2).Row(txtB3);
        lay.Buttons({&cmdSave, &cmdReset, &cmdHelp, &cmdCancel}, tab);
        lay.Fit();
        cmdSave.ApplyRole({.Caption = "Save", .TabRank = 1});
        cmdReset.ApplyRole({.Caption = "Reset", .TabRank = 3});
        cmdHelp.ApplyRole({.Caption = "Help"});
        cmdCancel.ApplyRole({.Caption = "Cancel", .Cancel = true, .TabRank = 2});
    }
};

TEST(Layout, AGroupMayTabAlongItsRowsAndAFootRowByItsButtonsRoles) {
    HeadlessBackend backend;
    struct Case {
        const char* what;
        bool alongRows;
        ButtonsTab tab;
        std::vector<std::string> stops;
    };
    const Case cases[] = {
        {"as placed", false, ButtonsTab::AsPlaced,
         {"txtA1", "txtA2", "optX", "optY", "txtB1", "txtB2", "txtB3", "cmdSave", "cmdReset", "cmdHelp", "cmdCancel"}},
        // Row by row where the boxes stand on the form: the options, lower in their frame
        // than the third box of the right column, come after it.
        {"along rows", true, ButtonsTab::AsPlaced,
         {"txtA1", "txtB1", "txtA2", "txtB2", "txtB3", "optX", "optY", "cmdSave", "cmdReset", "cmdHelp", "cmdCancel"}},
        // Accept, cancel, reset, then the button without a rank.
        {"by role", false, ButtonsTab::ByRole,
         {"txtA1", "txtA2", "optX", "optY", "txtB1", "txtB2", "txtB3", "cmdSave", "cmdCancel", "cmdReset", "cmdHelp"}},
        // The foot row is no row of the fields: it keeps its roles' order.
        {"both", true, ButtonsTab::ByRole,
         {"txtA1", "txtB1", "txtA2", "txtB2", "txtB3", "optX", "optY", "cmdSave", "cmdCancel", "cmdReset", "cmdHelp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmTwoColumns f(c.alongRows, c.tab);
        EXPECT_FALSE(f.TabOrderNamed());
        EXPECT_EQ(TabWalk(f), c.stops);
    }
}

} // namespace

namespace {

using namespace ui;

class frmColumns : public Form {
public:
    DataGrid Grid{this, "Grid"};
    frmColumns() : Form("frmColumns") {
        for (const char* caption : {"Customer", "WO", "Vehicle", "Total"}) Grid.AddColumn(caption, caption);
        Grid.Columns(0).Yields = Grid.Columns(2).Yields = true;
    }
};

TEST(FitColumns, TheNamesGiveUpWidthFirstAndTheAmountsStayWhole) {
    HeadlessBackend backend;
    frmColumns f;
    const double least = ShownWidth("MMMM...", f.Grid.Font) + CellPadding;
    const std::vector<double> needs{4000, 900, 3000, 1500};
    struct Case {
        const char* what;
        double room;
        std::vector<double> shares;
        std::vector<int> widths;
        std::vector<bool> cut;
    } cases[] = {
        {"room to spare goes by the shares", 10400, {1, 0, 1, 0}, {4500, 900, 3500, 1500}, {false, false, false, false}},
        {"without shares it stays empty", 10400, {}, {4000, 900, 3000, 1500}, {false, false, false, false}},
        {"the room exactly", 9400, {1, 0, 1, 0}, {4000, 900, 3000, 1500}, {false, false, false, false}},
        // 1400 short: the customer and the vehicle give it by what each can give.
        {"short: the names give it up",
         8000,
         {},
         {static_cast<int>(4000 - 1400 * (4000 - least) / (7000 - 2 * least)), 900,
          static_cast<int>(3000 - 1400 * (3000 - least) / (7000 - 2 * least)), 1500},
         {true, false, true, false}},
        // Shorter than the names can give: they keep a few letters, the figures their whole
        // width, and the grid scrolls.
        {"too short", 2000, {}, {static_cast<int>(least), 900, static_cast<int>(least), 1500}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitColumns(f.Grid, needs, c.room, c.shares);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(f.Grid.Columns(i).Width, c.widths[static_cast<size_t>(i)], 1) << i;
            EXPECT_EQ(f.Grid.Columns(i).Cut, c.cut[static_cast<size_t>(i)]) << i;
        }
    }
    // A grid without a yielding column narrows none.
    f.Grid.Columns(0).Yields = f.Grid.Columns(2).Yields = false;
    FitColumns(f.Grid, needs, 5000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Grid.Columns(i).Width, needs[static_cast<size_t>(i)]) << i;
}

// A name cut by a window that cannot grow is no fault of the window; one cut in a window
// that could still grow is.
TEST(FitColumns, TheCheckAcceptsANameCutOnlyInAWindowAsWideAsTheScreen) {
    HeadlessBackend backend;
    backend.ScreenSize.Width = 1280 * 15;
    backend.ScreenSize.AvailableWidth = 1200 * 15;
    data::Recordset rs;
    rs.AppendField("Customer", data::FieldType::Text, 40);
    rs.Open();
    rs.AddNew();
    rs["Customer"] = std::string("DE LA CRUZ WHITFIELD,MARY ELIZABETH");
    rs.Update();
    frmColumns f;
    f.Grid.ClearColumns();
    f.Grid.SetDataSource(&rs);
    f.Grid.Move(0, 0, 3000, 2000);
    f.Grid.Columns(0).Whole = f.Grid.Columns(0).Yields = true;
    f.Show();
    FitColumns(f.Grid, {6000}, 2000);
    ASSERT_TRUE(f.Grid.Columns(0).Cut);
    f.SetWidth(9000);
    EXPECT_EQ(CheckForm(f).size(), 1u);
    f.SetWidth(30000); // as wide as the screen lets it
    EXPECT_EQ(f.Width(), 1200 * 15);
    EXPECT_EQ(CheckForm(f), std::vector<std::string>{});
    f.Grid.Columns(0).Yields = false; // a code is never cut
    EXPECT_EQ(CheckForm(f).size(), 1u);
    f.Unload();
}

} // namespace
