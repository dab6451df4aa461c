// purchasing/PurchaseOrderMaintenance_test.cpp -- the purchase-order command from the list
// to the files: a new order numbered, stored, edited, closed as paid and archived, then
// printed; the paths that create nothing; the lists kept in step.
#include "purchasing/PurchaseOrderMaintenance.h"

#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/PrintUtil.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Bytes.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "purchasing/PoTestShop.h"
#include "purchasing/PrintPO.h"
#include "purchasing/frmPOList.h"
#include "purchasing/frmPOTotals.h"
#include "purchasing/frmVendorList.h"
#include "testing/FileBytes.h"

namespace purchasing::test {
namespace {

using namespace PurchaseOrders;
using ui::User;

// Drives the whole purchase-order command against files in a test shop, with scripts standing in
// for the operator. Each test queues what the coming dialogs will do, then calls
// PurchaseOrderMaintenance, which consumes the scripts in order until one closes the list. The
// checks then read the index, archive tags, system record and work files, or the in-memory lists.
// SetUp supplies one vendor, one employee, a next number of 1234 and two printers, and the tests
// rely on those values. The last test calls the status-change step directly and needs no dialogs.
class PoLoopTest : public PoShopTest {
protected:
    void SetUp() override {
        PoShopTest::SetUp();
        AddVendor("GRANITE STATE PARTS", "DOVER");
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "RICK";
        testsupport::WriteFileBytes(Path(common::EmployeeFileName), common::EncodeEmployee(e));
        const int fp = common::GetSysRec(true);
        common::SysRec.next_purchaseorder_number = 1234;
        common::SysRec.company_name = "Harbor Street Auto";
        common::PutSysRec(fp);
        printers_.Installed = {{"Laser"}, {"Invoice"}};
    }

    // Queues a script for one showing of the list. The loop shows the list again after every
    // order, so a test needs one script for each pass and a last one that closes it.
    void ListDoes(std::function<void(frmPOList&)> script) { ui_.ExpectModal<frmPOList>("frmPOList", script); }
    void CloseList() {
        ListDoes([](frmPOList& f) { User::Click(f.cmdClose); });
    }
    void ChooseVendor() {
        ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) {
            User::Pick(f.VendorList, 0);
            User::Click(f.cmdSelect);
        });
    }
    void EnterHeader() {
        ui_.ExpectModal<frmPOTotals>("frmPOTotals", [](frmPOTotals& f) {
            // Row 1 is the employee RICK from SetUp, as the first test confirms when it looks at
            // CurrPo.Employee.
            User::Pick(f.EmpList, 1);
            // Typed in lower case on purpose: the first test expects the stored invoice number to
            // be "A17".
            User::Type(f.VendorInvNum, "a17");
            User::Type(f.ShippingCharge, "12.5");
            User::Type(f.Tax, "0");
            User::Type(f.InvoiceTotal, "1234.56");
            User::Click(f.cmdSave);
        });
    }
    void EditorDoes(std::function<void(frmPOEdit&)> script) { ui_.ExpectModal<frmPOEdit>("frmPOEdit", script); }
    // Sets the result and hides the form without clicking the editor's own buttons, so the save
    // that follows is the one in EditChosenPo.
    static void LeaveEditor(frmPOEdit& f, bool ok) {
        f.OkPressed = ok;
        f.Hide();
    }
    static int32_t NextNumber() {
        // Reads the system record again without holding it, so the number compared is the one on
        // file and not one left in memory.
        common::GetSysRec(false);
        return common::SysRec.next_purchaseorder_number;
    }
    std::string Index() const { return testsupport::ReadFileBytes(Path(OpenPoFileName)); }
    ArchPoTagRec Tag(size_t i) const {
        // Tags lie end to end with a fixed length, counted here from 0: tag 1 starts at byte
        // ArchPoTagRecLen.
        return DecodeArchPoTag(testsupport::ReadFileBytes(Path(PoArchiveTagFileName)).substr(i * ArchPoTagRecLen, ArchPoTagRecLen));
    }
};

// Takes one order through its whole life in two runs of the command. The first run leaves the
// editor with Cancel, yet the order exists afterwards because CreateNewPo wrote it before the
// editor opened.
TEST_F(PoLoopTest, ANewOrderIsNumberedStoredEditedPaidArchivedAndPrinted) {
    // A new order: the vendor, the header, then the editor, left with Cancel.
    ListDoes([](frmPOList& f) { User::Click(f.cmdNew); });
    ChooseVendor();
    EnterHeader();
    EditorDoes([](frmPOEdit& f) {
        EXPECT_EQ(CurrPo.PONumber, 1234);
        LeaveEditor(f, false);
    });
    CloseList();
    PurchaseOrderMaintenance();
    EXPECT_EQ(main_.Status.Panels(1).Text, "Waiting for your command...");
    EXPECT_EQ(NextNumber(), 1235);
    ASSERT_EQ(Index().size(), PoTagRecLen);
    const PoTagRec stored = DecodePoTag(Index());
    EXPECT_EQ(stored.PONumber, 1234);
    EXPECT_EQ(stored.Status, PoOpen);
    EXPECT_EQ(stored.Vendor, "GRANITE STATE PARTS");
    EXPECT_EQ(stored.VendorInvoiceNumber, "A17");
    // The header was typed as "12.5", which is 1250 cents.
    EXPECT_EQ(stored.Totals.POShipping, 1250);
    EXPECT_EQ(stored.Totals.POInputTotal, 123456);
    EXPECT_EQ(stored.Totals.Date[PoDateOpen], static_cast<int32_t>(os::Today()) + common::DayNumberBase);
    EXPECT_TRUE(files::FileExists(Path(PoFileName(1234))));
    EXPECT_EQ(Tag(0).PONumber, 1234);
    // An offset of -1 marks a tag whose order is not in the archive yet; after payment the same
    // tag must hold an offset of 0 or more.
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);

    // Edited again: a part line and a sublet, then closed as PAID in the editor.
    ListDoes([](frmPOList& f) { User::Click(f.cmdSelect); });
    EditorDoes([this](frmPOEdit& f) {
        EXPECT_EQ(CurrPo.Employee.substr(0, 4), "RICK");
        // The work file is held while the editor is open.
        int other = files::NoFile;
        // Even a second open for reading has to fail, which shows that EditChosenPo holds the file
        // for as long as the editor is up.
        EXPECT_THROW(files::Open(Path(PoFileName(1234)), files::Mode::Binary, files::Access::Read,
                                 files::Lock::ReadWrite, other),
                     basic::RuntimeError);
        PoPartLine part;
        part.PartNumber = "BP-4471";
        part.Description = "FRONT BRAKE PADS";
        part.QuantityOrdered = 5;
        part.QuantityReceived = 3;
        part.Cost = 250;
        CurrPo.Parts.insert(CurrPo.Parts.begin(), part);
        PoSubletLine sublet;
        sublet.Vendor = "SEACOAST TOWING";
        sublet.Price = 7500;
        sublet.Description = "Tow in\tTow out";
        CurrPo.Sublets.insert(CurrPo.Sublets.begin(), sublet);
        // Three pads received at 250 cents come to 750; the two that are ordered but not received
        // add nothing. The printed line must show the same 7.50.
        CurrPo.Totals.Cost[PoParts] = 750;
        CurrPo.Totals.Cost[PoSublet] = 7500;
        CurrPo.Status = "PAID";
        CurrPo.Totals.PaymentMethod = 3;
        CurrPo.Totals.Date[PoDatePaid] = CurrPo.Totals.Date[PoDateClosed] = 739330;
        EXPECT_EQ(OpenPoList().Count, 1);
        LeaveEditor(f, true);
    });
    CloseList();
    PurchaseOrderMaintenance();
    EXPECT_FALSE(files::FileExists(Path(PoFileName(1234))));
    // The record starts with the order number, and a 0 there marks a freed slot. The record stays
    // in the file and is not cut out.
    EXPECT_EQ(basic::GetI32(Index(), 0), 0);
    EXPECT_GE(Tag(0).ArchiveOffset, 0);
    EXPECT_EQ(Tag(0).Status, PoPaid);
    // The list in memory is freed the same way: number 0 in the old slot.
    EXPECT_EQ(OpenPoList().Tags[0].PONumber, 0);

    // The archived order prints with its heads, sections and totals box.
    ASSERT_TRUE(GetOldPoRec("1234", true, "t", true));
    printers_.Printed.clear();
    // The invoice slot and the default slot name different printers, so the device name checked
    // below shows which one the document went to.
    common::ShopPrinters[common::InvoiceSlot] = {1, "Invoice", false};
    common::ShopPrinters[common::DefaultSlot] = {0, "Laser", false};
    PrintPoDocument();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.DeviceName, "Invoice");
    ASSERT_EQ(doc.Pages.size(), 1u);
    const std::string text = print::PageText(doc.Pages[0]);
    // The runs of blanks are part of the check, since they pin the column positions. The parts
    // line reads 5 ordered, 3 received, 2.50 each and 7.50 in all, and order 1234 appears padded
    // to six digits.
    for (const std::string s :
         {"Harbor Street Auto", "GRANITE STATE PARTS", "001234", "PAID", "Check   ", "DOVER, ",
          "____Parts____", "BP-4471", "      5      3      2.50      7.50", "____Sublets____", "SEACOAST TOWING",
          "Tow out", "  Vend Inv #       Parts      Sublet", "         A17        7.50       75.00",
          "12.50        0.00       1234.56"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    // The order has no credits and no notes, so their section heads must not be printed.
    EXPECT_EQ(text.find("____Credits____"), std::string::npos);
    EXPECT_EQ(text.find("____Notes____"), std::string::npos);
}

TEST_F(PoLoopTest, NoVendorOrNoHeaderUsesNoNumber) {
    ListDoes([](frmPOList& f) { User::Click(f.cmdNew); });
    ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) { User::Click(f.cmdCancel); });
    ListDoes([](frmPOList& f) { User::Click(f.cmdNew); });
    ChooseVendor();
    ui_.ExpectModal<frmPOTotals>("frmPOTotals", [](frmPOTotals& f) { User::Click(f.cmdCancel); });
    // Cancelling the header brings this message; cancelling the vendor list before it returns
    // without one.
    ui_.ExpectMsgBox("No PO generated.", ui::vbOK);
    ListDoes([](frmPOList& f) {
        // The loop must have cleared the flag after the abandoned order, or the next choice in the
        // list would start another new one.
        EXPECT_FALSE(f.NewPo);
        User::Click(f.cmdClose);
    });
    PurchaseOrderMaintenance();
    EXPECT_EQ(NextNumber(), 1234);
    EXPECT_EQ(Index(), "");
}

TEST_F(PoLoopTest, PrintingReadsTheWorkFileWithoutHoldingItAndAMissingOneIsTold) {
    FilePo(501, 1000);
    FilePo(502, 2000);
    // The index still lists 502 but its work file is gone, which is the case PrintChosenPo checks
    // for before reading.
    std::filesystem::remove(Path(PoFileName(502)));
    const std::string before = Index();
    ListDoes([](frmPOList& f) {
        f.DataGrid1.SetCurrentRecord(1);
        User::Click(f.cmdPrint);
    });
    // The order gets as far as the print prompt, and Cancel there ends the pass without printing.
    ui_.ExpectMsgBox("Click OK to print this PO", ui::vbCancel);
    ListDoes([](frmPOList& f) {
        f.DataGrid1.SetCurrentRecord(2);
        User::Click(f.cmdPrint);
    });
    ui_.ExpectMsgBox("Purchase order detail file does not exist1", ui::vbOK);
    CloseList();
    PurchaseOrderMaintenance();
    EXPECT_EQ(ui_.Messages().back().Title, "frmPOList");
    EXPECT_EQ(Index(), before);
    int fn = files::NoFile;
    // Opening with a full lock succeeds only if nothing still has the file open, so this shows
    // that printing let it go.
    EXPECT_NO_THROW(files::Open(Path(PoFileName(501)), files::Mode::Binary, files::Access::ReadWrite,
                                files::Lock::ReadWrite, fn));
    common::CloseFile(fn);
}

TEST_F(PoLoopTest, AnOrderHeldElsewhereIsNotOpened) {
    FilePo(601, 1000);
    int held = files::NoFile;
    // A second handle in the same process plays the other workstation. No editor script is queued,
    // because the command must go back to the list without opening one.
    files::Open(Path(PoFileName(601)), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, held);
    ListDoes([](frmPOList& f) { User::Click(f.cmdSelect); });
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_NE(m.Prompt.find("locked by another user."), std::string::npos);
        return ui::vbOK;
    });
    CloseList();
    PurchaseOrderMaintenance();
    common::CloseFile(held);
}

TEST_F(PoLoopTest, StatusChangesMoveTheListEntriesAndAVoidOrderStaysInTheIndex) {
    FilePo(701, 1000);
    FilePo(702, 2000);
    ListDoes([](frmPOList& f) { User::Click(f.cmdSelect); });   // the first row: 701
    EditorDoes([](frmPOEdit& f) {
        CurrPo.Status = "CLOSED";
        CurrPo.Totals.Date[PoDateClosed] = 739330;
        LeaveEditor(f, true);
    });
    ListDoes([](frmPOList& f) {
        EXPECT_EQ(ClosedPoList().Count, 1);
        // With 701 closed, 702 has become the first record; records are counted from 1 here.
        f.DataGrid1.SetCurrentRecord(1);
        User::Click(f.cmdSelect);
    });
    EditorDoes([](frmPOEdit& f) {
        EXPECT_EQ(CurrPo.PONumber, 702);
        CurrPo.Status = "VOID";
        LeaveEditor(f, true);
    });
    ListDoes([](frmPOList& f) {
        EXPECT_EQ(OpenPoList().Count, 0);      // VOID is in neither list
        EXPECT_EQ(ClosedPoList().Count, 1);
        User::Click(f.cmdClose);
    });
    PurchaseOrderMaintenance();
    // The second index record belongs to 702. A void order leaves both lists but keeps its record
    // and its work file, unlike a paid one.
    EXPECT_EQ(DecodePoTag(Index().substr(PoTagRecLen, PoTagRecLen)).Status, PoVoid);
    EXPECT_TRUE(files::FileExists(Path(PoFileName(702))));
}

TEST_F(PoLoopTest, TheListsFollowEachStatusChange) {
    struct Case {
        int16_t from, to;
        int open, closed;   // entries of 900 held afterwards
    };
    // No case ends in PAID, because that would call the archive, which needs a real order on file.
    // PAID to OPEN starts in neither list and must add nothing.
    for (const Case c : {Case{PoOpen, PoClosed, 0, 1}, Case{PoOpen, PoVoid, 0, 0}, Case{PoOnAcct, PoOpen, 1, 0},
                         Case{PoClosed, PoOnAcct, 0, 1}, Case{PoClosed, PoVoid, 0, 0}, Case{PoPaid, PoOpen, 0, 0}}) {
        // Loading again clears out what the previous case left; no orders are filed in this test,
        // so both lists start empty.
        LoadPOList();
        PoTagRec tag;
        tag.PONumber = 900;
        tag.Status = c.from;
        if (c.from == PoOpen) OpenPoList().Tags[OpenPoList().Count++] = tag;
        if (c.from == PoClosed || c.from == PoOnAcct) ClosedPoList().Tags[ClosedPoList().Count++] = tag;
        SavedPoTag = tag;
        CurrPoTag = tag;
        CurrPoTag.Status = c.to;
        HandlePoStatusChange();
        int open = 0, closed = 0;
        // Entries are counted by number and not by Count, because a freed slot still counts
        // towards Count with number 0.
        for (int i = 0; i < OpenPoList().Count; ++i) open += OpenPoList().Tags[static_cast<size_t>(i)].PONumber == 900;
        for (int i = 0; i < ClosedPoList().Count; ++i) closed += ClosedPoList().Tags[static_cast<size_t>(i)].PONumber == 900;
        EXPECT_EQ(open, c.open) << c.from << "->" << c.to;
        EXPECT_EQ(closed, c.closed) << c.from << "->" << c.to;
    }
}

} // namespace
} // namespace purchasing::test
