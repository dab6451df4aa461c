// platform/ui/Headless.h -- the backend of the tests: a scripted operator and a test clock.
//
//     ui::HeadlessBackend ui;                       // installed until it goes out of scope
//     ui.ExpectModal<frmEnterDir>("frmEnterDir", [](frmEnterDir& f) {
//         ui::User::Retype(f.TextString, "/srv/shop/");
//         ui::User::Click(f.cmdOK);
//     });
//     ui.ExpectMsgBox(ui::vbNo);
//     ... run the code under test ...
//     EXPECT_EQ(ui.Messages().at(0).Prompt, "Discard changes?");
//     EXPECT_EQ(ui.Leftover(), "");
//
// Anything shown that the script did not expect (a modal form, a message box, an input box,
// a dialog, a pop-up menu) throws UnexpectedUi naming the form or quoting the message's text
// and title, and is kept in Failures() in case the code under test swallowed the exception.
// Timers run only when the test calls Advance (or DoEvents runs what is due).
#pragma once

#include "platform/ui/Backend.h"
#include "platform/ui/Constants.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class UnexpectedUi : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A message box or input box as it was shown.
struct Message {
    std::string Prompt;
    std::string Title;
    int Buttons = 0;         // for an input box: -1
    int Answer = 0;          // the button returned (vbCancel for a cancelled input box)
    std::string Typed;       // an input box's answer
};

// The operator's choice in an open, save or printer dialog.
struct DialogChoice {
    bool Cancel = false;
    std::optional<DialogKind> Kind; // when set, the dialog must be of this kind
    std::string FileName;           // open and save
    std::string PrinterName;        // printer
    int Copies = 1;
    int PaperSize = 0;              // printer: the paper chosen (0: the dialog's stays)
    static DialogChoice File(std::string fileName);
    static DialogChoice Printer(std::string printerName, int copies = 1, int paperSize = 0);
    static DialogChoice Cancelled();
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();   // installs itself
    ~HeadlessBackend() override; // puts back the backend it replaced
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // The next modal Show of a form with this name runs the script, which must hide or unload
    // the form (usually by clicking one of its buttons). Scripts for one name run in order.
    void ExpectModal(const std::string& formName, std::function<void(Form&)> script);
    // The same with the form's own class:  ui.ExpectModal<frmEnterDir>("frmEnterDir", ...).
    template <class F, class S>
    void ExpectModal(const std::string& formName, S script) {
        ExpectModal(formName, std::function<void(Form&)>([formName, script](Form& f) {
            F* typed = dynamic_cast<F*>(&f);
            if (!typed) throw UnexpectedUi("modal form " + formName + " is not of the scripted class");
            script(*typed);
        }));
    }

    // The next message box is answered with `answer`; with `prompt` given, it must also
    // have exactly that text. The answer must be one of the box's buttons.
    void ExpectMsgBox(int answer);
    void ExpectMsgBox(const std::string& prompt, int answer);
    // The operator's answer is computed while the box is up (a test may Advance the clock).
    void ExpectMsgBox(std::function<int(const Message&)> answer);
    // The next input box gets this text, or Cancel with nullopt.
    void ExpectInputBox(std::optional<std::string> typed);
    void ExpectDialog(DialogChoice choice);
    // The next pop-up menu: the operator clicks the item of this name ("" dismisses it).
    void ExpectPopup(const std::string& itemName);

    // Everything shown so far.
    const std::vector<Message>& Messages() const { return messages_; }
    const std::vector<std::string>& ModalForms() const { return modalForms_; } // names, in order
    const std::vector<std::string>& Failures() const { return failures_; }
    int Beeps() const { return beeps_; }
    void ClearMessages() { messages_.clear(); }
    // What the script still expects, one line each; "" when every expectation was used.
    std::string Leftover() const;

    // The test clock in milliseconds. Advance runs every timer tick due up to now + ms in
    // time order, each with the clock set to its due time.
    int64_t Now() const { return now_; }
    void Advance(int64_t ms);

    ScreenInfo ScreenSize;  // what Screen reports
    // Each form shown is checked (ui::CheckForm: captions that fit, buttons and menu items
    // with a Click handler); a problem goes to Failures(). A test of a deliberately broken
    // form switches it off.
    bool CheckForms = true;
    // When set, runs for a modal form no script names (a test that walks every command and
    // closes whatever window each one opens).
    std::function<void(Form&)> AnyOtherModal;
    std::string Clipboard;  // the clipboard's text

    // Backend
    void FormLoaded(Form& form) override;
    void FormReady(Form& form) override;
    void FormUnloaded(Form& form) override;
    void RunModal(Form& form) override;
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    bool ShowDialog(CommonDialog& dialog, DialogKind kind) override;
    Menu* PopupMenu(Form& form, Menu& menu, float x, float y) override;
    void TimerChanged(Timer& timer) override;
    void DoEvents() override;
    void Beep() override { ++beeps_; }
    std::string ClipboardText() override { return Clipboard; }
    void SetClipboardText(const std::string& text) override { Clipboard = text; }
    ScreenInfo Screen() override { return ScreenSize; }

private:
    [[noreturn]] void Fail(const std::string& what);
    void RunDue(int64_t until);
    Timer* NextDueTimer(int64_t until) const;

    struct ModalScript {
        std::string formName;
        std::function<void(Form&)> script;
    };
    struct MsgAnswer {
        std::optional<std::string> prompt;
        std::function<int(const Message&)> answer;
    };
    std::deque<ModalScript> modal_;
    std::deque<MsgAnswer> msgAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::deque<DialogChoice> dialogs_;
    std::deque<std::string> popups_;
    std::vector<Message> messages_;
    std::vector<std::string> modalForms_;
    std::vector<std::string> failures_;
    int beeps_ = 0;
    int64_t now_ = 0;
    Backend* previous_ = nullptr;
};

} // namespace ui
