// payroll/frmMechDetail_test.cpp -- the report parameters dialog, shown again and again by
// its caller as the main window's report commands do.
#include "payroll/frmMechDetail.h"

#include "payroll/PayrollTestFixture.h"

namespace payroll::test {
namespace {

using ui::User;

class MechDetailTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        WriteEmployees({Emp(12, "GARCIA, MIGUEL"), Emp(14, "NGUYEN, LINH", 739100), Emp(15, "OBRIEN, PAT")});
    }
    // One showing of the dialog with the operator's script.
    void Pass(frmMechDetail& d, std::function<void(frmMechDetail&)> script) {
        ui_.ExpectModal<frmMechDetail>("frmMechDetail", script);
        d.Show(ui::vbModal);
    }
    void ExpectMessage(const std::string& text) { ui_.ExpectMsgBox(text, ui::vbOK); }
};

TEST_F(MechDetailTest, ViewPrintAndCancelPassesCarryTheDatesAndOptionsOver) {
    frmMechDetail d;
    d.Load();
    ASSERT_TRUE(d.HaveEmployees());
    Pass(d, [](frmMechDetail& w) {
        // First use on a workstation: no profit, customers shown, " All" chosen.
        EXPECT_EQ(w.chkIncludeProfit.Value(), ui::vbUnchecked);
        EXPECT_TRUE(w.optShowCust.Value());
        EXPECT_EQ(w.EmpList.Text(), " All");
        EXPECT_EQ(w.EmpList.ListCount(), 3);   // the terminated employee is not listed
        User::Focus(w.DateStart);
        User::Type(w.DateStart, "*");
        EXPECT_EQ(w.DateStart.Text(), "12/24/2026");
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.DateStop);
        User::Type(w.DateStop, "2/3/2024");   // before the start: accepted
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.DateStop.Text(), "02/03/2024");
        EXPECT_EQ(w.ActiveControl(), &w.EmpList);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.DateStart);
        User::Pick(w.EmpList, 2);
        User::Click(w.chkIncludeProfit);
        User::Click(w.optShowVeh);
        User::Key(w, ui::vbKeyF10);
    });
    EXPECT_TRUE(d.ViewPressed);
    EXPECT_FALSE(d.PrintPressed || d.CancelPressed);
    EXPECT_EQ(d.EmpList.ItemData(d.EmpList.ListIndex()), 2);   // OBRIEN's table index
    Pass(d, [](frmMechDetail& w) {
        // Shown again: " All", the dates and the options as they were.
        EXPECT_EQ(w.EmpList.ListIndex(), 0);
        EXPECT_FALSE(w.ViewPressed);
        EXPECT_EQ(w.DateStart.Text(), "12/24/2026");
        EXPECT_EQ(w.DateStop.Text(), "02/03/2024");
        EXPECT_EQ(w.chkIncludeProfit.Value(), ui::vbChecked);
        EXPECT_TRUE(w.optShowVeh.Value());
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
    });
    EXPECT_TRUE(d.PrintPressed);
    EXPECT_FALSE(d.ViewPressed || d.CancelPressed);
    EXPECT_EQ(d.EmpList.ItemData(d.EmpList.ListIndex()), -1);
    Pass(d, [](frmMechDetail& w) { User::Key(w, ui::vbKeyEscape); });
    EXPECT_TRUE(d.CancelPressed);
    EXPECT_FALSE(d.ViewPressed || d.PrintPressed);
    d.Unload();
    EXPECT_EQ(Setting("frmMechDetailIncludeProfit"), "True");
    EXPECT_EQ(Setting("frmMechDetailShowCust"), "False");

    // The next opening presets both the same way.
    frmMechDetail again;
    again.Load();
    Pass(again, [](frmMechDetail& w) {
        EXPECT_EQ(w.chkIncludeProfit.Value(), ui::vbChecked);
        EXPECT_TRUE(w.optShowVeh.Value());
        EXPECT_EQ(w.DateStart.Text(), "");
        User::Click(w.cmdCancel);
    });
    again.Unload();
}

TEST_F(MechDetailTest, BadOrMissingDatesKeepTheDialogOpen) {
    frmMechDetail d;
    d.Load();
    Pass(d, [this](frmMechDetail& w) {
        // Both empty: one message and nothing else.
        ExpectMessage("Both Start and End dates are required.");
        User::Key(w, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages().back().Title, "frmMechDetail");
        EXPECT_TRUE(w.Visible());
        // A start date not yet left, confirmed by F10: both messages.
        User::Retype(w.DateStop, "01/31/2026");
        User::Focus(w.DateStart);
        User::Type(w.DateStart, "13/45/2026");
        ExpectMessage("Start date is not valid!");
        ExpectMessage("Start date is invalid!");
        User::Key(w, ui::vbKeyF10);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(ui_.Messages().back().Title, "frmMechDetail");
        // Corrected; then a bad end date the same way, by Print.
        User::Retype(w.DateStart, "1/1/2026");
        w.DateStop.SetText("someday");
        ExpectMessage("End date is not valid!");
        ExpectMessage("End date is invalid!");
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
        EXPECT_FALSE(w.PrintPressed);
        w.DateStop.SetText("1/31/2026");
        User::Key(w, ui::vbKeyF10);
    });
    EXPECT_TRUE(d.ViewPressed);
    EXPECT_EQ(d.DateStart.Text(), "01/01/2026");
    EXPECT_EQ(d.DateStop.Text(), "01/31/2026");
    d.Unload();
}

TEST_F(MechDetailTest, TheCloseBoxCancelsAndNoEmployeesNeverShowTheDialog) {
    frmMechDetail d;
    d.Load();
    Pass(d, [](frmMechDetail& w) { User::CloseBox(w); });
    EXPECT_TRUE(d.CancelPressed);
    EXPECT_FALSE(d.Loaded());

    WriteBytes(common::EmployeeFileName, "");
    ExpectMessage("There are no employees!");
    ExpectMessage("Could not access employee master file!");
    frmMechDetail empty;
    empty.Load();
    EXPECT_FALSE(empty.HaveEmployees());
    EXPECT_TRUE(empty.CancelPressed);
    empty.Unload();
}

} // namespace
} // namespace payroll::test
