// Life cycle of forms through the headless backend: modal show, unload, activation.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// A dialog in the shape of the data-directory question: a text box, OK and Cancel, a flag.
class frmAsk : public Form {
public:
    // Both button handlers set this before hiding the form, so a caller can read it once
    // Show(vbModal) returns. Form_Load does not reset it.
    bool OkPressed = false;
    bool Changed = false;
    int Loads = 0;
    // Borrowed, not owned: Note does nothing while this is null, and the tests declare the vector
    // ahead of the form so that it is destroyed after it.
    std::vector<std::string>* log = nullptr;
    Label Label1{this, "Label1"};
    TextBox TextString{this, "TextString"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};

    frmAsk() : Form("frmAsk") {
        Caption = "Enter Directory";
        cmdOK.Caption = "&OK";
        cmdOK.Default = true;
        cmdCancel.Caption = "Cancel";
        cmdCancel.Cancel = true;
        // The handlers hide the form and leave unloading to the caller, which can then still read
        // the flag and the text box.
        cmdOK.Click = [this] { OkPressed = true; Hide(); };
        cmdCancel.Click = [this] { OkPressed = false; Hide(); };
        TextString.GotFocus = [this] { Note("TextString_GotFocus"); };
    }

private:
    void Note(const std::string& s) { if (log) log->push_back(s); }
    void Form_Load() override { ++Loads; Note("Form_Load"); }
    void Form_Resize() override { Note("Form_Resize"); }
    void Form_Activate() override { Note("Form_Activate"); }
    void Form_Deactivate() override { Note("Form_Deactivate"); }
    // Only the close box on a changed form asks; the log line comes first, so the mode is noted
    // even when no question follows. Any answer but Yes sets Cancel and keeps the form loaded.
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override {
        Note("Form_QueryUnload " + std::to_string(UnloadMode));
        if (UnloadMode == vbFormControlMenu && Changed) {
            if (MsgBox("Discard changes?", vbYesNo + vbQuestion + vbDefaultButton2, "frmAsk: Updated") != vbYes)
                Cancel = true;
        }
    }
    void Form_Unload(bool&) override { Note("Form_Unload"); }
};

// A main window that asks through frmAsk and counts its activations.
class frmOwner : public Form {
public:
    int Activations = 0, Deactivations = 0;
    CommandButton cmdAsk{this, "cmdAsk"};
    frmAsk* child = nullptr;
    std::string answer;
    bool ok = false;

    frmOwner() : Form("frmOwner") {
        // child must be set before the click, as it is used unchecked. Show(vbModal) returns only
        // when the dialog is hidden, and the flag and text are taken before Unload.
        cmdAsk.Click = [this] {
            child->Show(vbModal);
            ok = child->OkPressed;
            answer = child->TextString.Text();
            child->Unload();
        };
    }

private:
    void Form_Activate() override { ++Activations; }
    void Form_Deactivate() override { ++Deactivations; }
};

TEST(Form, ModalShowReturnsWhenTheScriptHidesItAndTheFlagsOutliveUnload) {
    HeadlessBackend backend;
    frmAsk ask;
    frmOwner owner;
    owner.child = &ask;
    owner.Show();
    // The script must be queued before the click: the dialog opens inside the click handler, and
    // RunModal looks for the script at that moment. The expectations in the lambda therefore run
    // while the dialog is up.
    backend.ExpectModal<frmAsk>("frmAsk", [](frmAsk& f) {
        EXPECT_TRUE(f.ShownModal());
        User::Retype(f.TextString, "/srv/shop/");
        User::Click(f.cmdOK);
    });
    User::Click(owner.cmdAsk);
    EXPECT_TRUE(owner.ok);
    EXPECT_EQ(owner.answer, "/srv/shop/");
    EXPECT_FALSE(ask.Loaded());
    EXPECT_TRUE(ask.OkPressed); // the object outlives Unload
    EXPECT_EQ(backend.ModalForms(), std::vector<std::string>{"frmAsk"});
    EXPECT_EQ(backend.Leftover(), "");

    // Loading it again runs Form_Load again.
    backend.ExpectModal<frmAsk>("frmAsk", [](frmAsk& f) { User::Key(f, vbKeyEscape); });
    User::Click(owner.cmdAsk);
    // The owner's handler unloaded the dialog after the first round, so this second Show had to
    // load it anew.
    EXPECT_EQ(ask.Loads, 2);
    EXPECT_FALSE(owner.ok);
}

TEST(Form, EnterPressesTheDefaultButton) {
    HeadlessBackend backend;
    frmAsk ask;
    backend.ExpectModal<frmAsk>("frmAsk", [](frmAsk& f) {
        // The focus is still in the text box when Return arrives, so the press reaches cmdOK
        // through its Default property and not through focus.
        User::Type(f.TextString, "x");
        User::Key(f, vbKeyReturn);
    });
    ask.Show(vbModal);
    EXPECT_TRUE(ask.OkPressed);
    EXPECT_EQ(ask.TextString.Text(), "x");
}

TEST(Form, FirstShowRaisesLoadResizeActivateThenFocus) {
    HeadlessBackend backend;
    std::vector<std::string> log;
    frmAsk ask;
    ask.log = &log;
    ask.Show();
    // The order is the point here: the form is loaded and sized before it becomes active, and the
    // first control that takes the focus gets it last.
    EXPECT_EQ(log, (std::vector<std::string>{"Form_Load", "Form_Resize", "Form_Activate", "TextString_GotFocus"}));
    EXPECT_EQ(ask.ActiveControl(), &ask.TextString);
    log.clear();
    ask.Hide();
    ask.Show(); // no second Resize until the next load
    // Hide leaves the form loaded, so neither Form_Load nor the text box's GotFocus is logged a
    // second time.
    EXPECT_EQ(log, (std::vector<std::string>{"Form_Activate"}));
}

TEST(Form, QueryUnloadCancelKeepsTheFormAndReportsTheMode) {
    HeadlessBackend backend;
    std::vector<std::string> log;
    frmAsk ask;
    ask.log = &log;
    ask.Changed = true;
    ask.Show();
    log.clear();

    // This overload also checks the prompt. Answering No makes Form_QueryUnload set Cancel, so
    // CloseBox returns false and Form_Unload is missing from the log.
    backend.ExpectMsgBox("Discard changes?", vbNo);
    EXPECT_FALSE(User::CloseBox(ask));
    EXPECT_TRUE(ask.Loaded());
    EXPECT_TRUE(ask.Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"Form_QueryUnload 0"}));

    backend.ExpectMsgBox(vbYes);
    EXPECT_TRUE(User::CloseBox(ask));
    EXPECT_FALSE(ask.Loaded());
    ASSERT_EQ(backend.Messages().size(), 2u);
    EXPECT_EQ(backend.Messages()[0].Title, "frmAsk: Updated");
    EXPECT_EQ(backend.Messages()[0].Answer, vbNo);
    EXPECT_EQ(backend.Messages()[1].Answer, vbYes);

    // Unload by code passes the question by.
    ask.Show();
    log.clear();
    // Changed is still true, but the mode is 1 and not the close box's 0, so no question is asked.
    // None is scripted either: a message box here would throw.
    EXPECT_TRUE(ask.Unload());
    EXPECT_EQ(log, (std::vector<std::string>{"Form_QueryUnload 1", "Form_Unload"}));
}

TEST(Form, ActivateRunsAgainAfterAModalChildButNotAfterAMessageBox) {
    HeadlessBackend backend;
    frmAsk ask;
    frmOwner owner;
    owner.child = &ask;
    owner.Show();
    EXPECT_EQ(owner.Activations, 1);

    backend.ExpectModal<frmAsk>("frmAsk", [&](frmAsk& f) {
        // Checked while the dialog is up: it is the active form, and the owner has been
        // deactivated exactly once.
        EXPECT_EQ(Screen.ActiveForm(), &f);
        EXPECT_EQ(owner.Deactivations, 1);
        User::Click(f.cmdCancel);
    });
    User::Click(owner.cmdAsk);
    // One activation came from the first Show and one from the dialog's closing.
    EXPECT_EQ(owner.Activations, 2);
    EXPECT_EQ(Screen.ActiveForm(), &owner);

    backend.ExpectMsgBox(vbOK);
    MsgBox("Saved.");
    // The count stays at 2 because a message box is not a form and takes no activation from the
    // owner.
    EXPECT_EQ(owner.Activations, 2);
}

TEST(Form, FormsCollectionKeepsLoadOrder) {
    HeadlessBackend backend;
    frmAsk a;
    frmOwner b;
    // Loaded in the reverse of the order of declaration, so the test tells load order from
    // construction order.
    b.Load();
    a.Load();
    ASSERT_EQ(Forms().size(), 2u);
    EXPECT_EQ(Forms()[0], &b);
    EXPECT_EQ(Forms()[1], &a);
    b.Unload();
    ASSERT_EQ(Forms().size(), 1u);
    EXPECT_EQ(Forms()[0], &a);
}

TEST(Form, SizeChangesRaiseResizeAndAMaximizedFormCannotBeSized) {
    HeadlessBackend backend;
    std::vector<std::string> log;
    frmAsk ask;
    ask.log = &log;
    ask.SetWidth(5000); // not loaded: no event
    EXPECT_TRUE(log.empty());
    ask.Load();
    log.clear();
    ask.SetWidth(6000);
    ask.SetWidth(6000); // unchanged: no event
    ask.SetWindowState(vbMaximized);
    // The two events come from the first SetWidth(6000) and from maximizing; the repeated width
    // adds none.
    EXPECT_EQ(log, (std::vector<std::string>{"Form_Resize", "Form_Resize"}));
    EXPECT_EQ(ask.Width(), Screen.Width());
    try {
        ask.SetHeight(100);
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        // 384 is Visual Basic's error for moving or sizing a form that is minimized or maximized.
        EXPECT_EQ(e.Number(), 384);
    }
    ask.SetWindowState(vbNormal);
    // The width from before maximizing comes back, and the inner width is that less the frame.
    EXPECT_EQ(ask.Width(), 6000);
    EXPECT_EQ(ask.ScaleWidth(), 6000 - backend.FrameWidth(ask));
}

TEST(Form, AWindowTheCodeDidNotPlaceOpensCentredOnItsOwnerAndNoneOpensOffTheScreen) {
    HeadlessBackend backend;
    backend.ScreenSize.Width = 15360; // 1024 by 768 pixels
    backend.ScreenSize.Height = 11520;
    frmOwner owner;
    owner.Move(3000, 2000, 9000, 6000);
    owner.Show();
    frmAsk ask;
    // A form left at 0, 0 counts as not placed: the dialog is expected in the owner's middle
    // despite this Move.
    ask.Move(0, 0, 3000, 2000);
    owner.child = &ask;
    // Neither -1 is an expected position, so a script that never ran would show as a failure
    // below.
    int left = -1, top = -1;
    backend.ExpectModal("frmAsk", [&](Form& f) {
        left = f.Left();
        top = f.Top();
        f.Hide();
    });
    User::Click(owner.cmdAsk);
    // The dialog's spare room is split evenly: 3000 + 6000 / 2 = 6000 across and 2000 + 4000 / 2 =
    // 4000 down.
    EXPECT_EQ(left, 3000 + (9000 - 3000) / 2);
    EXPECT_EQ(top, 2000 + (6000 - 2000) / 2);

    // Without an owner, on the screen's middle; placed by code, where the code put it, but
    // pulled inside the screen. Each Load starts unplaced again.
    struct Case {
        int left, top;       // set by code, or -1 for none
        // The last case would end at 15000 + 3000 = 18000, past the screen's 15360, so left is
        // pulled back to 12360; top goes from 11000 to 9520 likewise. In the third case only top
        // is off the screen, and it moves from -400 to 0.
        int wantLeft, wantTop;
    } cases[] = {{-1, -1, (15360 - 3000) / 2, (11520 - 2000) / 2},
                 {600, 900, 600, 900},
                 {600, -400, 600, 0},
                 {15000, 11000, 15360 - 3000, 11520 - 2000}};
    // With the owner hidden, the forms below have no window to centre on and fall back to the
    // screen.
    owner.Hide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        frmAsk alone;
        // Only left tells whether the case places the form; a negative top such as -400 is a real
        // position.
        if (c.left >= 0) alone.Move(c.left, c.top, 3000, 2000);
        else alone.Move(0, 0, 3000, 2000);
        alone.Show();
        EXPECT_EQ(alone.Left(), c.wantLeft);
        EXPECT_EQ(alone.Top(), c.wantTop);
        alone.Unload();
    }
}

TEST(Form, AModalFormIsFlaggedModalBeforeItsBackendReadiesIt) {
    // Constructing this installs it as the backend, like its base. The override notes the modal
    // flag as it stands when the form is handed over, then lets the base do its own work.
    struct Watching : HeadlessBackend {
        std::vector<std::pair<std::string, bool>> ready;
        void FormReady(Form& f) override {
            ready.push_back({f.Name, f.ShownModal()});
            HeadlessBackend::FormReady(f);
        }
    } backend;
    frmAsk ask;
    ask.Show();
    ask.Hide();
    backend.ExpectModal("frmAsk", [](Form& f) { f.Hide(); });
    ask.Show(vbModal);
    EXPECT_EQ(backend.ready, (std::vector<std::pair<std::string, bool>>{{"frmAsk", false}, {"frmAsk", true}}));
    // The flag is cleared once the modal Show has returned.
    EXPECT_FALSE(ask.ShownModal());
}

TEST(Form, AnUnexpectedModalFormFailsWithItsNameAndAScriptMustCloseIt) {
    HeadlessBackend backend;
    frmAsk ask;
    // With no script queued, RunModal throws and the exception passes out through Show. The modal
    // flag must be cleared on that way out too.
    try {
        ask.Show(vbModal);
        FAIL() << "no failure";
    } catch (const UnexpectedUi& e) {
        EXPECT_NE(std::string(e.what()).find("frmAsk"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Enter Directory"), std::string::npos);
    }
    EXPECT_FALSE(ask.ShownModal());
    ask.Hide();

    // An empty script leaves the form visible, which RunModal reports as a failure of its own.
    backend.ExpectModal("frmAsk", [](Form&) {});
    EXPECT_THROW(ask.Show(vbModal), UnexpectedUi);
    // Both failures are kept although the exceptions were caught, because Fail records before it
    // throws.
    EXPECT_EQ(backend.Failures().size(), 2u);
}

TEST(Form, SetFocusOnAHiddenControlIsError5) {
    HeadlessBackend backend;
    frmAsk ask;
    ask.Show();
    ask.cmdOK.Visible = false;
    try {
        ask.cmdOK.SetFocus();
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        // 5 is Visual Basic's "Invalid procedure call or argument".
        EXPECT_EQ(e.Number(), 5);
    }
}

} // namespace
