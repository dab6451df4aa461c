// platform/ui/Headless.cpp -- the scripted operator and the test clock.
#include "platform/ui/Headless.h"

#include "platform/ui/FormCheck.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <algorithm>

namespace ui {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Describe(const Message& m) { return Quote(m.Title) + ": " + Quote(m.Prompt); }

// The low three bits of `buttons` choose the button set; icon and default-button flags lie above
// them. For vbYesNo + vbQuestion + vbDefaultButton2 = 4 + 32 + 256 = 292, 292 & 7 is 4, so only
// Yes and No fit. A set not listed accepts no answer.
bool Fits(int buttons, int answer) {
    switch (buttons & 7) {
    case vbOKOnly: return answer == vbOK;
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    default: return false;
    }
}

const char* KindName(DialogKind k) {
    switch (k) {
    case DialogKind::Open: return "open";
    case DialogKind::Save: return "save";
    case DialogKind::Printer: return "printer";
    }
    return "";
}

// "mnuEdit" or, for an element of a menu array, "mnuRecent(2)".
bool NameMatches(const Menu& m, const std::string& name) {
    if (m.Name == name) return true;
    return m.Index >= 0 && m.Name + "(" + std::to_string(m.Index) + ")" == name;
}

// Searches depth first and tests an item before its submenu, so the first match in menu order
// wins. The starting menu itself is not tested.
Menu* FindItem(Menu& menu, const std::string& name) {
    for (Menu* item : menu.Items()) {
        if (NameMatches(*item, name)) return item;
        if (Menu* deeper = FindItem(*item, name)) return deeper;
    }
    return nullptr;
}

} // namespace

// Sets no Kind, unlike Printer: ShowDialog compares kinds only where a choice has one.
DialogChoice DialogChoice::File(std::string fileName) {
    DialogChoice c;
    c.FileName = std::move(fileName);
    return c;
}
// A paperSize of 0 leaves the dialog's own paper size as it was.
DialogChoice DialogChoice::Printer(std::string printerName, int copies, int paperSize) {
    DialogChoice c;
    c.Kind = DialogKind::Printer;
    c.PrinterName = std::move(printerName);
    c.Copies = copies;
    c.PaperSize = paperSize;
    return c;
}
DialogChoice DialogChoice::Cancelled() {
    DialogChoice c;
    c.Cancel = true;
    return c;
}

// Remembers the backend it replaces and puts it back on destruction, so nested backends must be
// destroyed in the reverse order of their construction.
HeadlessBackend::HeadlessBackend() { previous_ = SetBackend(this); }
HeadlessBackend::~HeadlessBackend() { SetBackend(previous_); }

// Records before throwing, so a failure stays in the list even if the code under test catches the
// exception. Callers rely on this not returning: they go on to use the queue entry or item they
// have just tested for.
void HeadlessBackend::Fail(const std::string& what) {
    failures_.push_back(what);
    throw UnexpectedUi(what);
}

// Modal scripts are matched by form name, while the other expectations are used up strictly in the
// order they were queued.
void HeadlessBackend::ExpectModal(const std::string& formName, std::function<void(Form&)> script) {
    modal_.push_back({formName, std::move(script)});
}
// Without a prompt the answer serves whatever message box comes next.
void HeadlessBackend::ExpectMsgBox(int answer) {
    msgAnswers_.push_back({std::nullopt, [answer](const Message&) { return answer; }});
}
void HeadlessBackend::ExpectMsgBox(const std::string& prompt, int answer) {
    msgAnswers_.push_back({prompt, [answer](const Message&) { return answer; }});
}
void HeadlessBackend::ExpectMsgBox(std::function<int(const Message&)> answer) {
    msgAnswers_.push_back({std::nullopt, std::move(answer)});
}
// No value stands for Cancel, whereas an empty string is OK with nothing typed.
void HeadlessBackend::ExpectInputBox(std::optional<std::string> typed) { inputAnswers_.push_back(std::move(typed)); }
void HeadlessBackend::ExpectDialog(DialogChoice choice) { dialogs_.push_back(std::move(choice)); }
// An empty name stands for closing the menu without a choice.
void HeadlessBackend::ExpectPopup(const std::string& itemName) { popups_.push_back(itemName); }

// Gives one line per expectation not yet used, so an empty result means that everything scripted
// has happened.
std::string HeadlessBackend::Leftover() const {
    std::string out;
    for (auto& m : modal_) out += "modal form " + m.formName + "\n";
    for (auto& a : msgAnswers_) out += "message box" + (a.prompt ? " " + Quote(*a.prompt) : std::string()) + "\n";
    for (size_t i = 0; i < inputAnswers_.size(); ++i) out += "input box\n";
    for (auto& d : dialogs_) out += std::string("dialog") + (d.Kind ? std::string(" ") + KindName(*d.Kind) : "") + "\n";
    for (auto& p : popups_) out += "pop-up menu choice " + Quote(p) + "\n";
    return out;
}

void HeadlessBackend::RunModal(Form& form) {
    modalForms_.push_back(form.Name);
    if (!form.Loaded() || !form.Visible()) return; // it closed itself while being shown
    // The first script with this name is taken: scripts for different forms may be queued in any
    // order, and several for one form run in turn.
    auto it = std::find_if(modal_.begin(), modal_.end(),
                           [&](const ModalScript& s) { return s.formName == form.Name; });
    // The fallback handles a form without a script, and the check that the form was closed is not
    // made after it.
    if (it == modal_.end() && AnyOtherModal) {
        AnyOtherModal(form);
        return;
    }
    if (it == modal_.end()) Fail("unexpected modal form " + form.Name + " " + Quote(form.Caption));
    // The script is moved out and its entry erased before it runs, because it may open another
    // modal form or queue more scripts. Either changes modal_, which could invalidate `it`, and a
    // spent entry could be matched again.
    auto script = std::move(it->script);
    modal_.erase(it);
    script(form);
    if (form.Loaded() && form.Visible())
        Fail("modal form " + form.Name + " " + Quote(form.Caption) + " is still shown after its script");
}

int HeadlessBackend::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    Message m{prompt, title, buttons, 0, {}};
    // The position is kept because the answer callback may bring up further boxes, after which
    // this message is no longer the last. It is logged before any check, so unexpected boxes
    // appear in Messages() too.
    size_t at = messages_.size();
    messages_.push_back(m);
    if (msgAnswers_.empty()) Fail("unexpected message box " + Describe(m));
    MsgAnswer next = std::move(msgAnswers_.front());
    msgAnswers_.pop_front();
    if (next.prompt && *next.prompt != prompt)
        Fail("message box " + Describe(m) + " where the script expected " + Quote(*next.prompt));
    int answer = next.answer(m);
    if (!Fits(buttons, answer))
        Fail("answer " + std::to_string(answer) + " is not a button of message box " + Describe(m));
    messages_[at].Answer = answer;
    return answer;
}

std::optional<std::string> HeadlessBackend::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& /*defaultText*/) {
    // Input boxes share the log with message boxes and carry -1 in place of a button set.
    Message m{prompt, title, -1, 0, {}};
    size_t at = messages_.size();
    messages_.push_back(m);
    if (inputAnswers_.empty()) Fail("unexpected input box " + Describe(m));
    auto typed = std::move(inputAnswers_.front());
    inputAnswers_.pop_front();
    // Typed is empty both for Cancel and for OK on an empty box; only Answer tells them apart.
    messages_[at].Answer = typed ? vbOK : vbCancel;
    messages_[at].Typed = typed.value_or("");
    return typed;
}

bool HeadlessBackend::ShowDialog(CommonDialog& dialog, DialogKind kind) {
    std::string what = std::string(KindName(kind)) + " dialog " + Quote(dialog.DialogTitle) + " of " + dialog.Parent().Name;
    if (dialogs_.empty()) Fail("unexpected " + what);
    DialogChoice c = std::move(dialogs_.front());
    dialogs_.pop_front();
    if (c.Kind && *c.Kind != kind) Fail(what + " where the script expected a " + KindName(*c.Kind) + " dialog");
    // Tested after the kind but before any field is written, so a cancelled dialog keeps its
    // former values.
    if (c.Cancel) return false;
    if (kind == DialogKind::Printer) {
        dialog.PrinterName = c.PrinterName;
        dialog.Copies = c.Copies;
        if (c.PaperSize != 0) dialog.PaperSize = c.PaperSize;
    } else {
        // The dialog would not close with a file its flags refuse.
        std::string problem = FileChoiceProblem(dialog, kind, c.FileName);
        if (!problem.empty()) Fail(what + " refuses " + Quote(c.FileName) + ": " + problem);
        dialog.FileName = c.FileName;
        // The title is what follows the last slash: "/srv/a.txt" gives "a.txt", and a name without
        // a slash is its own title.
        size_t slash = c.FileName.find_last_of('/');
        dialog.FileTitle = slash == std::string::npos ? c.FileName : c.FileName.substr(slash + 1);
    }
    return true;
}

// Returns the chosen item without clicking it. The position is ignored, and null means that
// nothing was chosen.
Menu* HeadlessBackend::PopupMenu(Form& form, Menu& menu, float, float) {
    if (popups_.empty()) Fail("unexpected pop-up menu " + menu.Name + " on " + form.Name);
    std::string name = popups_.front();
    popups_.pop_front();
    if (name.empty()) return nullptr;
    Menu* item = FindItem(menu, name);
    if (!item) Fail("pop-up menu " + menu.Name + " has no item " + name);
    return item;
}

// Each call starts a full interval afresh: with the clock at 1000 and an interval of 250 the timer
// is due at 1250. -1 marks a timer that is not running, such as one on a form not yet loaded.
void HeadlessBackend::TimerChanged(Timer& t) {
    bool runs = t.IsEnabled() && t.Interval() > 0 && t.Parent().Loaded();
    t.NextDue = runs ? now_ + t.Interval() : -1;
}

void HeadlessBackend::FormReady(Form& form) {
    if (!CheckForms) return;
    // Layout problems are recorded, not thrown, so the form still opens. A form shown repeatedly
    // would repeat its problems, hence the search for duplicates.
    for (std::string& problem : CheckForm(form))
        if (std::find(failures_.begin(), failures_.end(), problem) == failures_.end())
            failures_.push_back(std::move(problem));
}

// Starts the timers that could not run before the load. Loaded() must already be true here, or
// TimerChanged would leave them stopped.
void HeadlessBackend::FormLoaded(Form& form) {
    for (Control* c : form.Controls())
        if (c->kind() == Kind::Timer) TimerChanged(*static_cast<Timer*>(c));
}

void HeadlessBackend::FormUnloaded(Form& form) {
    // Stops the timers directly, so the result does not depend on whether Loaded() has changed
    // yet.
    for (Control* c : form.Controls())
        if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->NextDue = -1;
}

Timer* HeadlessBackend::NextDueTimer(int64_t until) const {
    Timer* best = nullptr;
    for (Form* f : Forms())
        for (Control* c : f->Controls()) {
            if (c->kind() != Kind::Timer) continue;
            auto* t = static_cast<Timer*>(c);
            if (t->NextDue < 0 || t->NextDue > until) continue;
            // The strict comparison lets the first timer found win a tie, by the order of Forms()
            // and then of each form's controls.
            if (!best || t->NextDue < best->NextDue) best = t;
        }
    return best;
}

// Searches afresh after each tick, since a handler may load or unload forms or change timers. From
// 0 to 250 with an interval of 100, it ticks at 100 and 200 and leaves the timer due at 300.
void HeadlessBackend::RunDue(int64_t until) {
    while (Timer* t = NextDueTimer(until)) {
        now_ = std::max(now_, t->NextDue);
        // Set before Tick, so that a handler which stops or changes its timer has the last word,
        // and a DoEvents within it does not run the same tick again.
        t->NextDue = now_ + t->Interval();
        t->Tick();
    }
}

void HeadlessBackend::Advance(int64_t ms) {
    int64_t target = now_ + ms;
    RunDue(target);
    // A handler that calls Advance itself may have taken the clock past the target; it must not be
    // set back.
    now_ = std::max(now_, target);
}

// Runs what is already due without moving the clock forward itself.
void HeadlessBackend::DoEvents() { RunDue(now_); }

} // namespace ui
