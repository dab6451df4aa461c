// The layout helper places captions, controls and a foot row of buttons.
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Layout.h"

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

} // namespace
