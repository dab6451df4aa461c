// purchasing/PoLinkReopen_test.cpp -- the link dialog over the open work orders and the
// customers, and the re-open dialog over an archived order.
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "purchasing/PoTestFixture.h"
#include "purchasing/frmPOLink.h"
#include "purchasing/frmReOpenPO.h"
#include "stores/Customers.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"

namespace purchasing::test {
namespace {

using ui::User;

// ---- re-open -----------------------------------------------------------------------------

class ReopenTest : public PoTest {
protected:
    // The paid and closing dates differ so that the tests can tell which one the dialog shows for
    // a status. POTotal is 0 while the invoice total is 5000 cents, to bring out the fallback from
    // one to the other.
    void SetUp() override {
        PoTest::SetUp();
        NewOrder(4321, "Granite State Parts");
        CurrPo.Vendor.Phone1Ext = "";
        CurrPo.Status = "PAID";
        CurrPo.Totals.Date[PoDatePaid] = Day(2024, 3, 18);
        CurrPo.Totals.Date[PoDateClosed] = Day(2024, 3, 12);
        CurrPo.Totals.PaymentMethod = 3;
        CurrPo.Totals.POShipping = 1234;
        CurrPo.Totals.POInputTotal = 5000;
        CurrPo.Totals.POTotal = 0;
    }
    // ConfirmReopenPo creates the dialog itself, so the script has to be queued before the call
    // and is the one place where the controls can be reached.
    bool Confirm(std::function<void(frmReOpenPO&)> script, std::string& status) {
        ui_.ExpectModal<frmReOpenPO>("frmReOpenPO", std::move(script));
        return ConfirmReopenPo(status);
    }
};

TEST_F(ReopenTest, ShowsTheOrderAndReopensWithAnotherStatus) {
    std::string status;
    EXPECT_TRUE(Confirm(
        [](frmReOpenPO& f) {
            // Order numbers are shown with leading zeros to six digits.
            EXPECT_EQ(f.PONumber.Text(), "004321");
            EXPECT_EQ(f.Vendor.Text(), "Granite State Parts");
            EXPECT_EQ(f.citystatezip.Text(), "Dover, NH 03820");
            EXPECT_EQ(f.Phones.Text(), "(603) 555-0170 (603) 555-0171");
            EXPECT_EQ(f.status.Text(), "PAID");
            // The date belongs to the status: a PAID order shows its paid date, not the closing
            // date of 03/12/2024.
            EXPECT_EQ(f.StatusDate.Text(), "03/18/2024");
            // The name of the payment method comes padded with blanks, and they are part of the
            // expected text.
            EXPECT_EQ(f.method.Text(), "Check   ");
            EXPECT_EQ(f.Shipping.Text(), "12.34");
            // Taken from the invoice total, since the order's own total is zero.
            EXPECT_EQ(f.Total.Text(), "50.00");
            EXPECT_TRUE(f.optPaid.Value());
            // The dialog starts on the present status, so another one has to be chosen for the
            // order to be re-opened.
            User::Click(f.optClosed);
            User::Key(f, ui::vbKeyF10);
        },
        status));
    EXPECT_EQ(status, "CLOSED");
    EXPECT_EQ(CurrPo.Totals.POTotal, 5000);   // a zero total takes the invoice total
}

// Both halves must answer false. Pressing OK on the present status gives a message and no change,
// and the script needs no further click to end the dialog.
TEST_F(ReopenTest, TheSameStatusIsNotAChangeAndPaidIsRefused) {
    std::string status;
    EXPECT_FALSE(Confirm(
        [this](frmReOpenPO& f) {
            ui_.ExpectMsgBox("Status not changed.", ui::vbOK);
            User::Click(f.cmdOK);
        },
        status));
    EXPECT_EQ(ui_.Messages().back().Prompt, "Status not changed.");
    EXPECT_EQ(ui_.Messages().back().Title, "Reopen Purchase Orders");

    // A VOID order opens with Paid chosen; re-opening it as PAID would hide it from every
    // list, so the dialog asks for another status and stays open.
    CurrPo.Status = "VOID";
    EXPECT_FALSE(Confirm(
        [this](frmReOpenPO& f) {
            EXPECT_TRUE(f.optPaid.Value());
            // Given without a text, so this expects a box with an OK button whatever it says; part
            // of the wording is checked after the dialog has closed.
            ui_.ExpectMsgBox(ui::vbOK);
            User::Click(f.cmdOK);
            EXPECT_TRUE(f.Visible());
            User::Key(f, ui::vbKeyEscape);
        },
        status));
    EXPECT_NE(ui_.Messages().back().Prompt.find("would appear in no list"), std::string::npos);
}

// An order on account shows its closing date, 03/12/2024. With the opening date cleared, an OPEN
// order falls back to the test clock's day, 03/20/2024.
TEST_F(ReopenTest, AnOpenOrderWithoutADateShowsToday) {
    CurrPo.Status = "ON ACCT";
    std::string status;
    Confirm(
        [](frmReOpenPO& f) {
            EXPECT_TRUE(f.optOnAcct.Value());
            EXPECT_EQ(f.StatusDate.Text(), "03/12/2024");
            User::Click(f.cmdCancel);
        },
        status);
    CurrPo.Status = "OPEN";
    CurrPo.Totals.Date[PoDateOpen] = 0;
    Confirm(
        [](frmReOpenPO& f) {
            EXPECT_EQ(f.StatusDate.Text(), "03/20/2024");
            User::Click(f.cmdCancel);
        },
        status);
}

// ---- link --------------------------------------------------------------------------------

class PoLinkTest : public PoTest {
protected:
    // Fills both lists the dialog can link to: an index file of work orders and a customer list
    // built in memory. The file must be there before a dialog opens.
    void SetUp() override {
        PoTest::SetUp();
        std::string index;
        struct Wo {
            int32_t number;
            const char* customer;
            uint8_t status;
        };
        // Number 0 marks a free slot that must not be listed, so three of the four show. Status 3
        // is one the dialog has no name for.
        for (const Wo w : {Wo{45, "O'BRIEN,PAT", 0}, Wo{0, "FREE,SLOT", 0}, Wo{46, "SMITH,JOE", 1}, Wo{47, "LEE,ANN", 3}}) {
            WorkOrders::WoTagRec t;
            t.WorkorderNumber = w.number;
            t.CustomerName = w.customer;
            t.Status = w.status;
            t.License = "NH 1";
            index += WorkOrders::EncodeWoTag(t);
        }
        testsupport::WriteFileBytes(Path(WorkOrders::OpenWoFileName), index);
        // A fresh recordset drops the fields and rows of an earlier test, because the list is
        // shared by the whole program.
        Customers::CustListRs = data::Recordset();
        for (const char* f : {"Number", "Lastname", "Firstname"})
            Customers::CustListRs.AppendField(f, std::string(f) == "Number" ? data::FieldType::Integer : data::FieldType::Text, 32);
        Customers::CustListRs.Open();
        for (auto [n, last, first] : {std::tuple{7, "WHITCOMB", "DANA"}, std::tuple{8, "SMITH", "JOE"}}) {
            Customers::CustListRs.AddNew();
            Customers::CustListRs["Number"] = data::Value(static_cast<int32_t>(n));
            Customers::CustListRs["Lastname"] = data::Value(std::string(last));
            Customers::CustListRs["Firstname"] = data::Value(std::string(first));
            Customers::CustListRs.Update();
        }
        // The list was filled by hand, so it is also marked as loaded.
        Customers::CustListLoaded = true;
        NewOrder(88, "Granite State Parts");
        // Type "X" is neither a work order nor a customer, which lets the tests see whether the
        // dialog wrote the link.
        CurrPoLink = {"000088", "X", "", ""};
    }
    // The customer list outlives the fixture, so it is emptied and marked as not loaded for the
    // tests that follow.
    void TearDown() override {
        Customers::CustListRs = data::Recordset();
        Customers::CustListLoaded = false;
        PoTest::TearDown();
    }
    // Returns whether OK was pressed. The chosen link is not returned: the tests read it from
    // CurrPoLink.
    bool Run(std::function<void(frmPOLink&)> script) {
        frmPOLink d;
        ui_.ExpectModal<frmPOLink>("frmPOLink", std::move(script));
        d.Show(ui::vbModal);
        const bool ok = d.OkPressed;
        d.Unload();
        return ok;
    }
};

// The apostrophe must count as part of the name and not upset the search, and lower case must find
// a name stored in capitals.
TEST_F(PoLinkTest, AWorkOrderFoundByANameWithAQuoteIsLinked) {
    EXPECT_TRUE(Run([](frmPOLink& f) {
        EXPECT_TRUE(f.Option1[0].Value());
        EXPECT_TRUE(f.DataGrid1.Visible);
        EXPECT_FALSE(f.DataGrid2.Visible);
        EXPECT_EQ(f.WoList().RecordCount(), 3);   // every status: the free slot is left out
        User::Type(f.txtName, "o'brien");
        EXPECT_EQ(f.WoList().RecordCount(), 1);
        // No row is clicked: the single row left by the search is the one linked. It is stored as
        // type "W" with the number filled up to six digits.
        User::Click(f.cmdOK);
    }));
    EXPECT_EQ(CurrPoLink, (PoLinkRec{"000088", "W", "000045", "O'BRIEN,PAT"}));
}

// The list starts out sorted by number, so the first click on that header already turns the order
// round and puts 47 on top. The second click turns it back.
TEST_F(PoLinkTest, SortingByAHeaderTogglesAndAnUnknownStatusIsShown) {
    Run([](frmPOLink& f) {
        User::ClickHead(f.DataGrid1, 0);
        EXPECT_EQ(f.lblSort.Caption, "Workorders Sorted by Number Desc");
        f.WoList().MoveFirst();
        EXPECT_EQ(f.WoList()["Number"].Long(), 47);
        EXPECT_EQ(f.WoList()["Status"].Text(), "Unknown");
        User::ClickHead(f.DataGrid1, 0);
        EXPECT_EQ(f.lblSort.Caption, "Workorders Sorted by Number");
        User::Click(f.cmdCancel);
    });
    // Cancel leaves the link as it was before the dialog.
    EXPECT_EQ(CurrPoLink.LinkType, "X");
}

// "ZZZ" matches nobody, so OK has no row to take and the dialog stays open. The start of a last
// name, "WHIT", is enough to find the customer.
TEST_F(PoLinkTest, ACustomerIsLinkedByLastNameAndAnEmptyChoiceIsRefused) {
    EXPECT_TRUE(Run([this](frmPOLink& f) {
        User::Click(f.Option1[1]);
        EXPECT_TRUE(f.DataGrid2.Visible);
        User::Type(f.txtName, "ZZZ");
        ui_.ExpectMsgBox("No customer is selected.", ui::vbOK);
        User::Click(f.cmdOK);
        EXPECT_TRUE(f.Visible());
        User::Retype(f.txtName, "WHIT");
        User::Key(f, ui::vbKeyF10);
    }));
    EXPECT_EQ(ui_.Messages().at(0).Title, "Associate Purchase Order with ...");
    // Last and first name are joined by a comma without a blank, as in the work order names.
    EXPECT_EQ(CurrPoLink, (PoLinkRec{"000088", "C", "000007", "WHITCOMB,DANA"}));
}

// A layout test with the longest values each list has to show. The columns must hold them whole
// even when the window is at its narrowest.
TEST_F(PoLinkTest, TheWidestNamesAndCodesShowWholeAtTheLeastWidth) {
    // A work order of a name cut to 32 characters, a plate filling its field and a VIN.
    WorkOrders::WoTagRec t;
    t.WorkorderNumber = 999999;
    t.CustomerName = "DE LA CRUZ WHITFIELD,MARY ELIZAB";
    t.License = "NH-4872-TRK";
    t.VIN = "1FTFW1ET5DFC10312";
    const std::string path = Path(WorkOrders::OpenWoFileName);
    // The new entry is appended to the bytes already in the file, so the work orders from SetUp
    // stay in the list.
    testsupport::WriteFileBytes(path, testsupport::ReadFileBytes(path) + WorkOrders::EncodeWoTag(t));
    Customers::CustListRs.AddNew();
    Customers::CustListRs["Number"] = data::Value(static_cast<int32_t>(999999));
    Customers::CustListRs["Lastname"] = data::Value(std::string("MONTGOMERY-WASHINGTON"));
    Customers::CustListRs["Firstname"] = data::Value(std::string("MARY-ELIZABETH ANNE"));
    Customers::CustListRs.Update();
    Run([](frmPOLink& f) {
        // A width of 0 is asked for so that the form stops at its own minimum.
        f.Move(f.Left(), f.Top(), 0, f.Height());   // as narrow as it goes
        for (const char* field : {"Number", "Customer", "License", "VIN"})
            for (int c = 0; c < f.DataGrid1.ColumnCount(); ++c)
                if (f.DataGrid1.Columns(c).DataField == field) EXPECT_TRUE(f.DataGrid1.Columns(c).Whole) << field;
        // The text stands in the middle of the name, so the search is not tied to its beginning.
        User::Type(f.txtName, "WHITFIELD");
        EXPECT_EQ(f.WoList().RecordCount(), 1);
        // CheckForm returns a list of complaints about the layout; an empty list means it found
        // none.
        EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
        // The whole row lies inside the grid, beside its selector and scroll bar.
        int columns = 0;
        for (int c = 0; c < f.DataGrid1.ColumnCount(); ++c) columns += f.DataGrid1.Columns(c).Width;
        // The 600 is the room kept free for the row selector and the scroll bar.
        EXPECT_LE(columns + 600, f.DataGrid1.Width);
        // The customer list gets the same layout check, with its own long name showing.
        User::Click(f.Option1[1]);
        User::Type(f.txtName, "MONTGOMERY");
        EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
        User::Click(f.cmdCancel);
    });
}

} // namespace
} // namespace purchasing::test
