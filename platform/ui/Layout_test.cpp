// The layout helper places captions, controls and a foot row of buttons.
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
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
