// The Workorders command: new numbers and headers, the whole loop of one order from the
// list through the editor to the archive, and what other workstations see meanwhile.
#include "workorders/WoTestShop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/ui/User.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/frmEnterPwd.h"
#include "stores/WoArchive.h"
#include "stores/WoRecords.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/frmWOList.h"

using namespace workorders;
using namespace workorders::test;
using WorkOrders::CurrWo;

namespace {

// The fixture reads the shop's files back from disk, so a test can compare what the command left
// on file with the lists and counts it keeps in memory. Most tests file an order first, then
// script the forms and questions to come, and only then run the command or one of its steps. The
// scripted handlers run inside that call, in the place of the operator, and change CurrWo or press
// keys there; the checks on files and lists follow once it returns.
class WoCommandTest : public WoShopTest {
protected:
    // Decodes the index in file order, 302 bytes to a record, so position 0 is record number 1.
    // Freed records are returned too, with order number 0, and a shorter remainder at the end is
    // ignored.
    std::vector<WorkOrders::WoTagRec> Index() {
        std::vector<WorkOrders::WoTagRec> tags;
        const std::string bytes = testsupport::ReadFileBytes(Path(WorkOrders::OpenWoFileName));
        for (size_t off = 0; off + 302 <= bytes.size(); off += 302) tags.push_back(WorkOrders::DecodeWoTag(bytes.substr(off, 302)));
        return tags;
    }
    // The same for the archive tags, 290 bytes each. An ArchiveOffset of -1 marks an order that is
    // not archived, and 0 or more one that is.
    std::vector<WorkOrders::ArchWoTagRec> ArchiveTags() {
        std::vector<WorkOrders::ArchWoTagRec> tags;
        const std::string bytes = testsupport::ReadFileBytes(Path(WorkOrders::ArchiveTagFileName));
        for (size_t off = 0; off + 290 <= bytes.size(); off += 290)
            tags.push_back(WorkOrders::DecodeArchWoTag(bytes.substr(off, 290)));
        return tags;
    }
    // Reads SysRec with the file held and hands the same handle to PutSysRec, so the record is
    // changed under one hold.
    static void SetTaxRates() {
        const int fp = common::GetSysRec(true);
        common::SysRec.tax_rate = {60000, 50000, 40000, 30000};
        common::PutSysRec(fp);
    }
    // Joins one field of all rows with blanks, as in "000001 000002", and gives "" for no rows. It
    // moves the recordset's cursor and leaves it at the end.
    static std::string Rows(data::Recordset& rs, const char* field = "WO") {
        std::string out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out += (out.empty() ? "" : " ") + rs[field].Text();
        return out;
    }
};

} // namespace

TEST_F(WoCommandTest, ANewOrderTakesTheNextNumberAndTheSystemsTaxRates) {
    // The rates must be on file before FillNewWo, which copies them into the order.
    SetTaxRates();
    UseCustomer("SMITH", "PAT");
    FillNewWo("Repair");
    EXPECT_EQ(CurrWo.WorkorderNumber, 1);
    EXPECT_EQ(CurrWo.Status, "OPEN");
    EXPECT_EQ(CurrWo.Type, "Repair");
    int32_t today = basic::DateSerial(2026, 12, 16);
    EXPECT_EQ(CurrWo.Totals.Date[WorkOrders::DateOpen], common::DateToFile(today));
    EXPECT_EQ(CurrWo.Totals.Date[WorkOrders::DateClosed], 0);
    EXPECT_EQ(CurrWo.Totals.TaxRate, (std::array<int32_t, 4>{60000, 50000, 40000, 30000}));
    EXPECT_EQ(CurrWo.Customer.Lastname, "SMITH");

    // The third argument makes this customer tax-exempt, so the same system rates must come out as
    // four zeros.
    UseCustomer("JONES", "AL", "EXEMPT-7");
    FillNewWo("Sales");
    // The first order was filled but never written, and still its number 1 is used up: the number
    // is taken when the order is filled.
    EXPECT_EQ(CurrWo.WorkorderNumber, 2);
    EXPECT_EQ(CurrWo.Totals.TaxRate, (std::array<int32_t, 4>{0, 0, 0, 0}));
    // Read again from the file, because the next number must be stored there for other
    // workstations and not just be counted up in memory.
    common::GetSysRec(false);
    EXPECT_EQ(common::SysRec.next_workorder_number, 3);
}

TEST_F(WoCommandTest, ANewOrderIsOnFileAtOnceAndInItsList) {
    const int32_t n = FileOrder("SMITH", "Repair");
    const auto index = Index();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].WorkorderNumber, n);
    EXPECT_EQ(index[0].Status, WorkOrders::StatusOpen);
    const auto tags = ArchiveTags();
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].WorkorderNumber, n);
    EXPECT_EQ(tags[0].ArchiveOffset, -1);
    EXPECT_TRUE(common::DataFileExists(WorkOrders::WoFileName(n)));
    EXPECT_EQ(WoLists()[ListOpen].Count, 1);
    // Record numbers count from 1, while list entries count from 0.
    EXPECT_EQ(WoLists()[ListOpen].Entries[0].RecordNumber, 1);
    EXPECT_EQ(WoCounts.Open, 1);

    // The second order is the first entry of its own list but the second record of the index, so a
    // list position can't stand in for a record number.
    FileOrder("BROWN", "Estimate");
    EXPECT_EQ(WoLists()[ListEstimate].Count, 1);
    EXPECT_EQ(WoLists()[ListEstimate].Entries[0].RecordNumber, 2);
}

// The work file is written before the order enters the index and the archive tags: an
// order whose text cannot be written leaves no entry that names a missing file.
TEST_F(WoCommandTest, ANewOrderWhoseWorkFileFailsLeavesNoIndexEntryOrTag) {
    UseCustomer("SMITH", "PAT");
    FillNewWo("Repair");
    const std::string name = WorkOrders::WoFileName(CurrWo.WorkorderNumber);
    // The file is created empty first so that there is something to lock. The lock lasts as long
    // as `other` lives, which is to the end of the test.
    testsupport::WriteFileBytes(Path(name), "");
    files::File other = files::File::Open(Path(name), files::Mode::Binary, files::Access::ReadWrite,
                                          files::Lock::ReadWrite);   // another workstation's hold
    // The failure must reach the caller as an error, and since the work file comes first, neither
    // of the later steps nor the list entry may have happened.
    EXPECT_THROW(WriteNewWo(), basic::RuntimeError);
    EXPECT_TRUE(Index().empty());
    EXPECT_TRUE(ArchiveTags().empty());
    EXPECT_EQ(WoLists()[ListOpen].Count, 0);
}

TEST_F(WoCommandTest, TwoWorkstationsCreatingOrdersAtOnceGetDifferentNumbers) {
    constexpr int perProcess = 25;
    pid_t children[2];
    for (pid_t& child : children) {
        // Both children inherit the same shop directory and create orders in it at the same time,
        // each with its own copy of the program's memory. Only the hold on the system file keeps
        // their numbers apart.
        child = fork();
        if (child == 0) {
            // Real waits: the stores' retries pause through the clock, and the test clock
            // would let them give up at once.
            os::UseSystemClock();
            int code = 0;
            try {
                for (int i = 0; i < perProcess; ++i) FileOrder("CHILD");
            } catch (const std::exception& e) {
                fprintf(stderr, "child: %s\n", e.what());
                code = 2;
            }
            // _exit ends the child at once. Returning would send it on into the loop to fork
            // again, and a normal exit would run the parent's cleanup a second time.
            _exit(code);
        }
    }
    // Both children must have finished before the files are read. Exit code 0 says that none of
    // their orders raised an error.
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The set drops duplicates, so 50 different numbers with 1 as the lowest and 50 as the highest
    // prove that none was given twice and none was skipped.
    std::set<int32_t> numbers;
    for (const auto& t : Index()) numbers.insert(t.WorkorderNumber);
    EXPECT_EQ(numbers.size(), 2u * perProcess);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * perProcess);
    EXPECT_EQ(ArchiveTags().size(), 2u * perProcess);
}

TEST_F(WoCommandTest, WrongPasswordEndsTheCommandSilently) {
    common::PasswordRec.Password[static_cast<size_t>(common::PwdWorkorders)] = "SECRET";
    ui_.ExpectModal<common::frmEnterPwd>("frmEnterPwd", [](common::frmEnterPwd& f) {
        ui::User::Retype(f.Pwd, "GUESS");
        ui::User::Click(f.cmdOK);
    });
    mnuWorkorders_Click(main_);
    // The password form is the sole form shown: the list never opened. The pointer must be back to
    // normal on this early way out as well.
    EXPECT_EQ(ui_.ModalForms(), std::vector<std::string>{"frmEnterPwd"});
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(main_.MousePointer, ui::vbDefault);
}

// One order from the list into the editor and out again, saved, closed as PAID, printed
// first and archived; the list follows each step and Find shows the archived order.
TEST_F(WoCommandTest, TheWholeLoopOfOneOrder) {
    const int32_t n = FileOrder("SMITH", "Repair", 0);
    const std::string wo = basic::Format(n, "000000");
    ResetWoLists();   // the command reads the lists afresh

    // Pass 1: the Open list shows the order; it is edited and its total changes.
    ui_.ExpectModal<frmWOList>("frmWOList", [&](frmWOList& f) {
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        EXPECT_EQ(f.DataGrid1.CellText(0, 1), wo);
        EXPECT_EQ(f.DataGrid1.CellText(0, 2), "2019 FORD F150");
        EXPECT_EQ(f.MessageC.Caption, "1");
        ui::User::Click(f.btnWOListOk);
    });
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& f) {
        EXPECT_EQ(f.Caption, "Add/Edit Workorder");
        EXPECT_EQ(f.workorder_number.Text(), wo);
        EXPECT_EQ(StatusText(), "Modifying workorder " + wo);
        // Part amounts are in cents, and the "done" row ends the table. With the tax rates
        // cleared, the order's total is just this one part, 12345.
        CurrWo.Parts = {{"BRAKES", "BRAKE PADS", 1, 0, 12345, 12345}, {"done", "", 0, 0, 0, 0}, {}};
        CurrWo.Totals.TaxRate = {};
        // The parts were put straight into CurrWo, past the form's controls, so the test has to
        // mark the order as changed itself.
        f.Changed = true;
        ui::User::Key(f, ui::vbKeyF10);
    });
    // Pass 2: the row shows the new total; the order is closed as PAID.
    ui_.ExpectModal<frmWOList>("frmWOList", [&](frmWOList& f) {
        // The test never set a total. 123.45 shows that it was worked out from the part line and
        // carried into the list's row.
        EXPECT_EQ(f.DataGrid1.CellText(0, 4), "123.45");
        EXPECT_EQ(f.MessageT.Caption, "123.45");
        ui::User::DblClick(f.DataGrid1);
    });
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& f) {
        CurrWo.Status = "PAID";
        f.status.SetText("PAID");
        // This flag brings up the question whether to print; hiding the form with OkPressed set
        // counts as leaving by OK.
        f.StatusChanged = true;   // as the totals command leaves it
        f.OkPressed = true;
        f.Hide();
    });
    ui_.ExpectMsgBox("Would you like to print this PAID workorder now?", ui::vbYes);
    // The operator agrees to print but cancels at the number of copies. The order is archived all
    // the same.
    CancelCopies();
    // Pass 3: archived, gone from every list.
    ui_.ExpectModal<frmWOList>("frmWOList", [&](frmWOList& f) {
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
        EXPECT_EQ(f.MessageC.Caption, "0");
        ui::User::Click(f.btnWOListCancel);
    });
    mnuWorkorders_Click(main_);

    EXPECT_EQ(StatusText(), "Waiting for your command...");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Workorder Edit");
    EXPECT_FALSE(common::DataFileExists(WorkOrders::WoFileName(n)));
    // Archiving frees the index record by setting its number to 0 and leaves it in place, so the
    // record numbers of other orders stay valid.
    EXPECT_EQ(Index().at(0).WorkorderNumber, 0);
    EXPECT_GE(ArchiveTags().at(0).ArchiveOffset, 0);
    EXPECT_EQ(ArchiveTags().at(0).Totals.WorkorderTotal, 12345);
    EXPECT_EQ(WoCounts.Open, 0);

    // Find uses the same editor form for an archived order, but to view it, with Close in the
    // place of Cancel.
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& f) {
        EXPECT_EQ(f.Caption, "View Workorder");
        EXPECT_EQ(f.status.Text(), "PAID");
        EXPECT_EQ(f.CancelButton.Caption, "Close");
        ui::User::Key(f, ui::vbKeyEscape);
    });
    EXPECT_TRUE(FindAndViewWo(n));
    // Number 77 was never given out, so the operator is told and the result is false.
    ui_.ExpectMsgBox("Workorder #77 not found.", ui::vbOK);
    EXPECT_FALSE(FindAndViewWo(77));
}

TEST_F(WoCommandTest, AClosedOrderMovesListsAndTheNextPassShowsThatList) {
    const int32_t n = FileOrder("SMITH", "Repair", 500);
    ResetWoLists();
    ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& f) { ui::User::Click(f.btnWOListOk); });
    // Only the status in CurrWo changes and StatusChanged is left alone, so no question about
    // printing is scripted.
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) {
        CurrWo.Status = "CLOSED";
        ui::User::Click(f.OKButton);
    });
    ui_.ExpectModal<frmWOList>("frmWOList", [&](frmWOList& f) {
        // The order was chosen from the Open list, so the next pass starts there and finds it
        // empty. Ctrl+C then switches to the Closed list, where 500 cents show as 5.00.
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
        ui::User::Key(f, 'C', ui::vbCtrlMask);
        EXPECT_TRUE(f.Option2.Value());
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        EXPECT_EQ(f.DataGrid1.CellText(0, 4), "5.00");
        ui::User::Click(f.btnWOListOk);
    });
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) {
        EXPECT_FALSE(f.cmdSParts.Enabled);   // a closed order takes no more parts
        EXPECT_TRUE(f.cmdNotes.Enabled);
        ui::User::Click(f.CancelButton);
    });
    ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& f) {
        EXPECT_TRUE(f.Option2.Value());   // the list of the last choice
        ui::User::Click(f.btnWOListCancel);
    });
    mnuWorkorders_Click(main_);
    EXPECT_EQ(Index().at(0).Status, WorkOrders::StatusClosed);
    EXPECT_EQ(WoCounts.Open, 0);
    EXPECT_EQ(WoCounts.Closed, 1);
    // The tag kept in the list must carry the new status as well as the index on disk, as the next
    // choice from the list starts from it.
    EXPECT_EQ(WoLists()[ListClosed].Entries[static_cast<size_t>(FindWoListEntry(ListClosed, n))].Tag.Status,
              WorkOrders::StatusClosed);
}

TEST_F(WoCommandTest, AnEstimateTurnedIntoAnOrderMovesToTheListOfItsStatus) {
    FileOrder("SMITH", "Estimate");
    FileOrder("JONES", "Estimate");
    // EditChosenWo is called here without the command around it, so the list form is loaded by
    // hand to fill the lists from the files.
    ResetWoLists();
    ReloadWoLists = true;
    frmWOList list;
    list.Load();
    list.Form_Activate();
    ASSERT_EQ(WoLists()[ListEstimate].Count, 2);
    // A choice in the list sets both the tag and its record number. The tag says which order to
    // open, the record number which index record to rewrite.
    WorkOrders::CurrWoTag = WoLists()[ListEstimate].Entries[0].Tag;
    WorkOrders::CurrWoTagRecNo = WoLists()[ListEstimate].Entries[0].RecordNumber;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) {
        CurrWo.Type = "Repair";
        ui::User::Click(f.OKButton);
    });
    EditChosenWo();
    // Order 1 left the Estimates for the list of its status, OPEN, and order 2 stayed. The rows
    // and the counts must both follow.
    EXPECT_EQ(Rows(WoLists()[ListEstimate].Rs), "000002");
    EXPECT_EQ(Rows(WoLists()[ListOpen].Rs), "000001");
    EXPECT_EQ(WoCounts.Estimates, 1);
    EXPECT_EQ(WoCounts.Open, 1);
    list.Unload();
}

TEST_F(WoCommandTest, CancellingTheEditorWritesNothingAndAVoidedOrderLeavesItsList) {
    const int32_t n = FileOrder("SMITH");
    const std::string before = testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(n)));
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) {
        // A changed total is left in CurrWo on purpose: the comparison below shows that nothing of
        // it reaches the work file.
        CurrWo.Totals.WorkorderTotal = 999;
        f.Changed = true;
        ui::User::Click(f.CancelButton);
    });
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    EditChosenWo();
    EXPECT_EQ(testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(n))), before);
    EXPECT_EQ(ui_.Messages().back().Title, "frmWOEdit: Workorder Updated");

    // CurrWoTag still names the same order, so it can be edited again without a new choice.
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) {
        CurrWo.Status = "VOID";
        ui::User::Click(f.OKButton);
    });
    EditChosenWo();
    EXPECT_EQ(WoLists()[ListOpen].Count, 0);
    EXPECT_EQ(FindWoListEntry(ListOpen, n), -1);
    EXPECT_EQ(Index().at(0).Status, WorkOrders::StatusVoid);
    EXPECT_TRUE(common::DataFileExists(WorkOrders::WoFileName(n)));   // a void order stays on file
}

// A shop whose employee file lacks the mechanic of an order's labor line: opening the order
// and pressing OK without a change leaves its work file and index entry as they were.
TEST_F(WoCommandTest, OkWithoutAChangeChangesNoByteOfTheOrder) {
    UseCustomer("SMITH", "PAT");
    Customers::CurrCust.Record.Salesperson = "None";   // as the order keeps it
    FillNewWo("Repair");
    WorkOrders::WoLaborLine labor;
    labor.EmployeeNumber = 9;   // not on file
    // Hours are in hundredths and the rate in cents: 150 x 8000 / 100 = 12000, that is 1.50 hours
    // at 80.00 make 120.00.
    labor.Hours = 150;
    labor.Rate = 8000;
    labor.Amount = 12000;
    // With employee 9 not on file there is no record to work this cost out from, so it survives
    // only if it is kept as it was read.
    labor.Cost = 2222;
    labor.Text[0] = "BRAKE JOB";
    WorkOrders::WoLaborLine done;
    done.Text[0] = "done";
    CurrWo.Labor = {labor, done, {}};
    // The tax rate, subtotal, cost and total are set to agree with the labor line, so that working
    // them out again gives the same figures and the same bytes.
    CurrWo.Totals.TaxRate[WorkOrders::CatLabor] = 0;
    CurrWo.Totals.Subtotal[WorkOrders::CatLabor] = 12000;
    CurrWo.Totals.Cost[WorkOrders::CatLabor] = 2222;
    CurrWo.Totals.WorkorderTotal = 12000;
    WriteNewWo();
    const int32_t n = CurrWo.WorkorderNumber;
    ASSERT_EQ(common::FindEmployee(9), nullptr);
    const std::string workFile = testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(n)));
    const std::string index = testsupport::ReadFileBytes(Path(WorkOrders::OpenWoFileName));
    // Makes sure that the cost is written in the work file at all; without it the comparison of
    // bytes would not cover it.
    ASSERT_NE(workFile.find("LaborCost=2222\r\n"), std::string::npos);
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& f) { ui::User::Click(f.OKButton); });
    EditChosenWo();
    EXPECT_EQ(testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(n))), workFile);
    EXPECT_EQ(testsupport::ReadFileBytes(Path(WorkOrders::OpenWoFileName)), index);
}

TEST_F(WoCommandTest, ASecondWorkstationCannotOpenAnOrderBeingEdited) {
    const int32_t n = FileOrder("SMITH");
    // One pipe for each direction: the child reports that it holds the order, and the parent later
    // tells it to stop.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The first workstation: holds the order as its editor does, until told to stop.
        int held = files::NoFile;
        // 'h' reports that the work file is held, 'x' that it could not be. The file then stays
        // open while the child waits in read.
        char c = WorkOrders::GetCurrWoRec(true, held) ? 'h' : 'x';
        if (write(toParent[1], &c, 1) != 1) _exit(3);
        if (read(toChild[0], &c, 1) != 1) _exit(4);
        common::CloseFile(held);
        _exit(0);
    }
    char c = 0;
    // The parent must not try the order before the child holds it, or it would simply open it.
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'h');
    WorkOrders::CurrWoTag.FileName = WorkOrders::WoFileName(n);
    // The prompt is compared by its first 28 characters, the length of the sentence expected.
    // Cancel ends the attempt instead of trying again.
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt.substr(0, 28), "File locked by another user.");
        return ui::vbCancel;
    });
    EditChosenWo();   // no editor is shown: the script expects none
    // Any byte will do, as the child only waits for one to arrive.
    c = 'q';
    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(WoCommandTest, PrintingAListedOrderAsksForCopiesAndAMissingWorkFileIsReported) {
    const int32_t n = FileOrder("SMITH");
    CancelCopies();
    PrintChosenWo();
    EXPECT_EQ(StatusText(), "Printing workorder " + basic::Format(n, "000000"));

    // The tag still names the file after it is gone, so printing and editing both have to find
    // that out for themselves and report it.
    std::filesystem::remove(Path(WorkOrders::WoFileName(n)));
    ui_.ExpectMsgBox("Workorder detail file does not exist!", ui::vbOK);
    PrintChosenWo();
    EXPECT_EQ(ui_.Messages().back().Title, "frmMain");
    ui_.ExpectMsgBox("Workorder detail file does not exist!", ui::vbOK);
    EditChosenWo();
}

TEST_F(WoCommandTest, ANewOrderNotCarriedThroughTakesNoNumberAndWritesNothing) {
    frmWOList list;
    list.NewWo = true;
    // Closing the type picker stops the creation before FillNewWo, which is where a number would
    // be taken.
    ui_.ExpectModal("frmWOType", [](ui::Form& f) { f.Unload(); }); // the type picker, closed
    EXPECT_FALSE(CreateNewWo(list));
    // The request is cleared even when nothing was created, so it does not carry over to the next
    // pass of the list.
    EXPECT_FALSE(list.NewWo);
    EXPECT_TRUE(Index().empty());
    EXPECT_TRUE(ArchiveTags().empty());
    common::GetSysRec(false);
    EXPECT_EQ(common::SysRec.next_workorder_number, 1);
}
