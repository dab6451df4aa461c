// customers/Customers_test.cpp -- the customer loop in maintenance and pick mode and the
// customer editor: what is written, when, and what the caller is told.
#include "customers/Customers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "customers/CustomersTestFixture.h"
#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "common/Database.h"

namespace customers::test {

using namespace Customers; // the customer store
namespace {

using ui::User;

// Scripts windows that are shown modally: a test hands over its scripts first, then calls the
// loop, which runs them as its windows open. They must be given in the loop's order. Pick mode
// takes one search and at most one editor; maintenance mode goes back to the search after each
// editor and so needs a search script that closes it at the end.
class CustomerLoopTest : public CustomerWindowTest {
protected:
    // The search in a script: fill the name box and search.
    static void SearchName(frmCustSearch& s, const std::string& name) {
        User::Retype(s.NameKey, name);
        User::Click(s.cmdSearch);
    }
    void ExpectSearch(std::function<void(frmCustSearch&)> script) {
        ui_.ExpectModal<frmCustSearch>("frmCustSearch", script);
    }
    void ExpectEditor(std::function<void(frmCustEdit&)> script) {
        ui_.ExpectModal<frmCustEdit>("frmCustEdit", script);
    }
    // A search that comes back with nothing selected is the only regular way out of maintenance
    // mode. The loop then returns false even after a saved edit, so tests that end this way look
    // at CustEditResult or the store instead.
    void CloseSearch() {
        ExpectSearch([](frmCustSearch& s) { User::Click(s.cmdCancel); });
    }
};

// The search text splits at its comma, so RunEditor puts NEWMAN and PAUL into separate boxes. This
// happens after the editor's Load, which is why the untouched editor is already Dirty.
TEST_F(CustomerLoopTest, PickModeHandsOnANewCustomerOnlyOnceItIsWritten) {
    WoCustSelect = true;
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "NEWMAN,PAUL");
        User::Click(s.cmdNew);
    });
    ExpectEditor([this](frmCustEdit& e) {
        EXPECT_EQ(e.Lastname.Text(), "NEWMAN");     // prefilled from the name search
        EXPECT_EQ(e.Firstname.Text(), "PAUL");
        EXPECT_TRUE(e.Dirty);
        EXPECT_EQ(e.cmdCancel.Caption, "Cancel");
        EXPECT_FALSE(e.cmdVehicles.Visible);        // pick mode
        EXPECT_FALSE(e.cmdPrev.Enabled);
        // Read while the editor is still open: opening it for a new customer must leave the tag
        // file empty until F10 saves.
        EXPECT_TRUE(ReadBytes("ZRCSTTAG.DAT").empty());
        User::Key(e, ui::vbKeyF10);
    });
    EXPECT_TRUE(CustomerMaintenance(""));
    EXPECT_EQ(ui_.ModalForms().size(), 2u);         // one pass
    // The number is kept before the reset, and the tags are then loaded again, so the checks below
    // rest on what was written and not on the record the editor left behind.
    const int32_t n = CurrCust.Record.CustomerNumber;
    ResetCustomerState();
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_LT(FindCustTag(n), CustTagCount());
    ASSERT_TRUE(ReadCustomer());
    EXPECT_EQ(CurrCust.Record.Lastname, "NEWMAN");
    // Nobody typed a city: a new customer starts with that of the fixture's company.
    EXPECT_EQ(CurrCust.Record.City, "Springfield");
}

// Without a comma the search has FERNSBY as both its last and its first part. RunEditor fills the
// first name only where the two differ, so it stays empty here.
TEST_F(CustomerLoopTest, ANameSearchedWithoutACommaPrefillsTheLastNameOnly) {
    WoCustSelect = true;
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "FERNSBY");
        User::Click(s.cmdNew);
    });
    ExpectEditor([](frmCustEdit& e) {
        EXPECT_EQ(e.Lastname.Text(), "FERNSBY");
        EXPECT_EQ(e.Firstname.Text(), "");
        User::Click(e.cmdCancel);
    });
    CustomerMaintenance("");
}

// No name was searched, so there is no prefill and no change. Save must still write the record
// because it is new, unlike an unchanged existing customer.
TEST_F(CustomerLoopTest, PickModeWritesANewCustomerSavedWithoutAnyChange) {
    WoCustSelect = true;
    ExpectSearch([](frmCustSearch& s) { User::Click(s.cmdNew); });
    ExpectEditor([](frmCustEdit& e) {
        EXPECT_FALSE(e.Dirty);                      // nothing to prefill
        User::Click(e.cmdSave);
    });
    EXPECT_TRUE(CustomerMaintenance(""));
    ResetCustomerState();
    ASSERT_TRUE(LoadCustomerTags());
    EXPECT_EQ(CustTagCount(), 1);                   // the work order gets a customer on file
}

// Runs the same pick twice, closing the editor first and saving second. The result tells whether
// Save was accepted, not whether bytes were written: the second pass returns true although the
// data file stays the same.
TEST_F(CustomerLoopTest, PickModeResultFollowsTheEditor) {
    const int32_t n = AddCustomer("BAKER", "ANN");
    const std::string before = ReadBytes("ZRCSTDAT.DAT");
    WoCustSelect = true;
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        ExpectSearch([](frmCustSearch& s) {
            SearchName(s, "BAKER");
            User::Click(s.cmdSelect);
        });
        ExpectEditor([save](frmCustEdit& e) {
            EXPECT_EQ(e.cmdCancel.Caption, "Close");
            User::Click(save ? e.cmdSave : e.cmdCancel);
        });
        // The name given here only fills the search box, and the script types over it. The
        // customer must be in CurrCust after either answer, as the work-order callers copy it from
        // there.
        EXPECT_EQ(CustomerMaintenance("BAKER,ANN"), save);
        EXPECT_EQ(CurrCust.Record.CustomerNumber, n);
    }
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT"), before);   // unchanged: nothing written
}

TEST_F(CustomerLoopTest, ClosingTheSearchByItsCloseBoxEndsTheLoop) {
    WoCustSelect = true;
    ExpectSearch([](frmCustSearch& s) { User::CloseBox(s); });
    EXPECT_FALSE(CustomerMaintenance(""));
    // The scope object in CustomerMaintenance clears the pointer on leaving, so nobody is left
    // with the address of a destroyed window.
    EXPECT_EQ(CustSearchForm, nullptr);
}

// WoCustSelect is false from SetUp, so the loop shows the search a second time after the save;
// without the second script that window would have none.
TEST_F(CustomerLoopTest, MaintenanceModeSearchesAgainAfterEachEdit) {
    AddCustomer("BAKER", "ANN");
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "BAKER");
        User::Click(s.cmdSelect);
    });
    ExpectEditor([](frmCustEdit& e) {
        EXPECT_TRUE(e.cmdVehicles.Visible);
        User::Retype(e.City, "decatur");
        // The box raises what is typed into it.
        EXPECT_EQ(e.City.Text(), "DECATUR");
        EXPECT_TRUE(e.cmdReset.Enabled);
        User::Click(e.cmdSave);
    });
    ExpectSearch([](frmCustSearch& s) {
        // Between passes the window keeps its list; a new search shows the change.
        EXPECT_GT(s.CustList.ListCount(), 0);
        User::Click(s.cmdCancel);
    });
    CustomerMaintenance("");
    // Store state is dropped and the tags read again, so the city checked comes from the saved
    // record. Entry 0 is the only customer.
    ResetCustomerState();
    LoadCustomerTags();
    MakeCurrent(CustTagCache[0].CustomerNumber);
    EXPECT_EQ(CurrCust.Record.City, "DECATUR");
}

// The number is taken when the new record is set up, before the editor is shown, and closing does
// not give it back: numbers may have gaps. Escape closes a changed editor without a question.
TEST_F(CustomerLoopTest, ClosingANewCustomerWritesNothingAndUsesUpItsNumber) {
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "SMITH,JOHN");
        User::Click(s.cmdNew);
    });
    ExpectEditor([](frmCustEdit& e) {
        EXPECT_TRUE(e.Dirty);
        User::Key(e, ui::vbKeyEscape);
    });
    CloseSearch();
    CustomerMaintenance("");
    EXPECT_FALSE(CustEditResult);
    EXPECT_TRUE(ReadBytes("ZRCSTTAG.DAT").empty());
    EXPECT_EQ(AddCustomer("NEXT", "ONE"), 101);     // 100 was taken by the closed one
}

TEST_F(CustomerLoopTest, ASaveTheStoreCouldNotWriteIsNotReportedAsSaved) {
    const int32_t n = AddCustomer("BAKER", "ANN");
    // A second handle holds a write lock on the data file while the loop runs, so the store's
    // write cannot go through. It is closed before the customer is read again.
    files::File other = files::File::Open(Path("ZRCSTDAT.DAT"), files::Mode::Binary, files::Access::Write,
                                          files::Lock::Write);
    WoCustSelect = true;
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "BAKER");
        User::Click(s.cmdSelect);
    });
    ExpectEditor([this](frmCustEdit& e) {
        User::Retype(e.Zip, "62701");
        // Both answers are lined up before the click, in the order the boxes appear: the store
        // asks first, and its Cancel makes the save fail, which the editor then reports.
        ui_.ExpectMsgBox(ui::vbCancel);                         // the store's locked-file question
        ui_.ExpectMsgBox("The customer was not saved.", ui::vbOK);
        User::Click(e.cmdSave);
        EXPECT_TRUE(e.Visible());                               // the changes stay to be saved again
        EXPECT_EQ(e.Zip.Text(), "62701");
        User::Click(e.cmdCancel);
    });
    // The failed save must not leave Saved set, or a work order would take over values that are
    // not on file.
    EXPECT_FALSE(CustomerMaintenance(""));
    other.Close();
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.Record.Zip, "");
}

// The three customers get the numbers 100 to 102 and stand in the list by name. Each answer to the
// question is tried once: Cancel stays on ALPHA, No goes to BRAVO and drops the change, Yes writes
// the change and goes to CHARLIE.
TEST_F(CustomerLoopTest, PrevAndNextStepThroughTheListAskingAboutChanges) {
    AddCustomer("ALPHA", "A");
    AddCustomer("BRAVO", "B");
    AddCustomer("CHARLIE", "C");
    ExpectSearch([](frmCustSearch& s) {
        // A lone comma finds every customer, so the editor has a full list to step through.
        SearchName(s, ",");
        User::Click(s.cmdSelect);   // the first line: ALPHA
    });
    ExpectEditor([this](frmCustEdit& e) {
        EXPECT_EQ(e.Lastname.Text(), "ALPHA");
        EXPECT_FALSE(e.cmdPrev.Enabled);
        EXPECT_TRUE(e.cmdNext.Enabled);
        User::Retype(e.Comment, "changed");
        ui_.ExpectMsgBox("Save changes first?", ui::vbCancel);
        User::Key(e, ui::vbKeyPageDown);
        EXPECT_EQ(e.Lastname.Text(), "ALPHA");                  // Cancel stays, changes kept
        EXPECT_EQ(e.Comment.Text(), "changed");
        ui_.ExpectMsgBox("Save changes first?", ui::vbNo);
        User::Click(e.cmdNext);
        EXPECT_EQ(e.Lastname.Text(), "BRAVO");
        EXPECT_FALSE(e.Dirty);
        User::Retype(e.Comment, "bravo note");
        ui_.ExpectMsgBox("Save changes first?", ui::vbYes);
        User::Click(e.cmdNext);
        EXPECT_EQ(e.Lastname.Text(), "CHARLIE");
        EXPECT_FALSE(e.cmdNext.Enabled);
        EXPECT_TRUE(e.cmdPrev.Enabled);
        // CHARLIE was not changed, so stepping back asks nothing. BRAVO's note now comes from the
        // saved record.
        User::Key(e, ui::vbKeyPageUp);
        EXPECT_EQ(e.Comment.Text(), "bravo note");              // Yes wrote it
        User::Click(e.cmdCancel);
    });
    CloseSearch();
    CustomerMaintenance("");
    // ALPHA, the first number given in a new data directory.
    MakeCurrent(100);
    EXPECT_EQ(CurrCust.Record.Comment, "");                     // No dropped it
}

TEST_F(CustomerLoopTest, ResetShowsTheStoredValuesAgain) {
    AddCustomer("BAKER", "ANN");
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "BAKER");
        User::Click(s.cmdSelect);
    });
    ExpectEditor([](frmCustEdit& e) {
        // A text box and a pick list are both changed, so Reset has to bring back either kind of
        // field.
        User::Retype(e.Lastname, "BAKERY");
        User::Pick(e.PricingLevel, 0);
        User::Key(e, ui::vbKeyF2);
        EXPECT_EQ(e.Lastname.Text(), "BAKER");
        EXPECT_EQ(e.PricingLevel.Text(), "Retail");
        EXPECT_FALSE(e.Dirty);
        // The button reads Close while there is nothing to lose and Cancel once there are changes;
        // Reset brings back the first.
        EXPECT_EQ(e.cmdCancel.Caption, "Close");
        EXPECT_FALSE(e.cmdReset.Enabled);
        // F2 resets also while Reset is disabled: the focus goes back to the last name.
        User::Focus(e.City);
        User::Key(e, ui::vbKeyF2);
        EXPECT_EQ(e.ActiveControl(), &e.Lastname);
        // PgUp with Prev disabled presses nothing.
        EXPECT_FALSE(e.cmdPrev.Enabled);
        User::Key(e, ui::vbKeyPageUp);
        EXPECT_EQ(e.Lastname.Text(), "BAKER");
        User::Click(e.cmdCancel);
    });
    CloseSearch();
    CustomerMaintenance("");
}

// The address is held in CurrCust beside Record, not in it, so this covers a field the other tests
// do not. An emptied box must remove the stored address, not be taken as no change.
TEST_F(CustomerLoopTest, AClearedEmailAddressIsRemoved) {
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    InitCustRec();
    CurrCust.Record.Lastname = "MAILER";
    CurrCust.EmailAddress = "mailer@example.com";
    ASSERT_TRUE(WriteCustomer());
    const int32_t n = CurrCust.Record.CustomerNumber;
    ExpectSearch([](frmCustSearch& s) {
        SearchName(s, "MAILER");
        User::Click(s.cmdSelect);
    });
    ExpectEditor([](frmCustEdit& e) {
        EXPECT_EQ(e.txtEmailAddress.Text(), "mailer@example.com");
        User::Retype(e.txtEmailAddress, "");
        User::Click(e.cmdSave);
    });
    CloseSearch();
    CustomerMaintenance("");
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.EmailAddress, "");
}

TEST_F(CustomerLoopTest, SendWithoutAnAddressBeeps) {
    frmCustEdit e;
    // No search window runs here, so the editor is told to do without a result list. It is loaded
    // but not shown, and the button's handler is called directly.
    e.NoList = true;
    e.Load();
    e.cmdSendEmail_Click();
    EXPECT_EQ(ui_.Beeps(), 1);
}

// Two processes save 20 customers each to the same files at once. A lost update would leave fewer
// than 40 names, and a number given out twice fewer than 40 numbers.
TEST_F(CustomerLoopTest, TwoProcessesAddingCustomersThroughTheEditorKeepBoth) {
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                // The child starts with a copy of the parent's memory, so it resets its clock, log
                // and store state before touching the files.
                os::UseSystemClock();
                common::LogFileNum = -1;
                ResetCustomerState();
                for (int k = 0; k < 20 && code == 0; ++k) {
                    // Each round has its own backend and script; the parent's ui_ is not used for
                    // the child's windows.
                    ui::HeadlessBackend ui;
                    std::unique_ptr<frmCustEdit> editor;
                    ui.ExpectModal<frmCustEdit>("frmCustEdit", [c, k](frmCustEdit& e) {
                        // Child and round make each name different: CHILD0 with 0 to 19 and CHILD1
                        // with 0 to 19.
                        User::Retype(e.Lastname, "CHILD" + std::to_string(c));
                        User::Retype(e.Firstname, std::to_string(k));
                        User::Click(e.cmdSave);
                    });
                    NewCustomer(true, editor);
                    // A failed expectation in the child would not reach the parent's test result,
                    // so the exit code carries it: 1 for a save that failed, 9 for an exception.
                    if (!CustEditResult) code = 1;
                }
            } catch (...) {
                code = 9;
            }
            // Leaves at once, without running the fixture's TearDown or the rest of the tests in
            // the child, which would remove folders the parent still uses.
            _exit(code);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // False when a child was ended by a signal, where the exit status means nothing.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ResetCustomerState();
    ASSERT_TRUE(LoadCustomerTags());
    std::set<std::string> names;
    std::set<int32_t> numbers;
    // Sets drop duplicates, so their sizes count different names and numbers, not tags.
    for (const CustTagRec& t : CustTagCache) {
        names.insert(t.NameKey.Str());
        numbers.insert(t.CustomerNumber);
    }
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(numbers.size(), 40u);
}

TEST_F(CustomerLoopTest, EnterGoesDownTheFieldsAndFromTheCommentBackToTheName) {
    frmCustEdit editor;
    editor.IsNew = true;
    editor.NoList = true;
    ui_.ExpectModal<frmCustEdit>("frmCustEdit", [](frmCustEdit& e) {
        // The control expected after each Enter, beginning from Lastname, which is therefore last:
        // the seventeenth Enter closes the circle.
        const std::vector<ui::Control*> order = {
            &e.Firstname, &e.Spouse, &e.SpouseLastname, &e.Address, &e.City,  &e.State,
            &e.Zip,       &e.PricingLevel, &e.TaxID,    &e.Home,    &e.Work,  &e.Ext,
            &e.Other,     &e.txtEmailAddress, &e.EmpList, &e.Comment, &e.Lastname};
        User::Focus(e.Lastname);
        for (ui::Control* next : order) {
            User::Key(e, ui::vbKeyReturn);
            EXPECT_EQ(e.ActiveControl(), next) << next->Name;
        }
        User::Type(e.Lastname, "lee");
        EXPECT_TRUE(e.Dirty);
        User::Key(e, ui::vbKeyF1);
        // F1 empties the typed name again on this new customer.
        EXPECT_EQ(e.Lastname.Text(), "");
        User::Click(e.cmdCancel);
    });
    editor.Show(ui::vbModal);
    EXPECT_FALSE(editor.Saved);
}

} // namespace
} // namespace customers::test
