// workorders/dialogs/frmWOStatus.cpp -- the work-order status dialog.
#include "workorders/dialogs/frmWOStatus.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"

namespace workorders {

using namespace WorkOrders;

// Edits the status, its date and the payment comment of CurrWo, which stays untouched until Save.
// Form_Load keeps the opening status and dates, and Form_Activate fills the boxes from CurrWo.
// Choosing an option runs Option_Click, which opens that status's date box and shuts the other
// three. cmdSave_Click reads the four dates, decides whether anything changed and then writes.
// Changed is set by the comment alone while the dialog is open; a new status or date is found by
// comparison at Save.
frmWOStatus::frmWOStatus() : ui::Form("frmWOStatus") {
    Caption = "Workorder Status";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(4110, 3675);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    BackColor = WoDialogColor;
    lblStatus.Caption = "Status";
    lblDate.Caption = "Date";
    Frame1.Caption = "Current Status";
    optOpen.Caption = "&Open";
    optClosed.Caption = "&Closed";
    optPaid.Caption = "&Paid";
    optOnAccount.Caption = "On &Account";
    lblPayComment.Caption = "Payment Comment";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblStatus, &lblDate, &Frame1, &optOpen, &optClosed,
                                                               &optPaid, &optOnAccount, &lblPayComment})
        c->BackColor = WoDialogColor;
    PayComment.MaxLength = 31;
    cmdSave.UseRole(WoSaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    cmdCancel.CausesValidation = false;   // leaving never waits for a box's check

    // The options in their frame under "Status", each date box level with its option under
    // "Date", the comment across both below.
    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAccount}) o->Move(0, 0, 1800, DateOpened.Height);
    Frame1.Width = 0;   // as wide as its options
    ui::Layout columns(*this);
    columns.Wide(lblStatus, 1200).Options(Frame1, {&optOpen, &optClosed, &optPaid, &optOnAccount});
    columns.NextColumn().Wide(lblDate, 1200).Space(240);
    for (ui::TextBox* b : {&DateOpened, &DateClosed, &DatePaid, &DateOnAcct}) columns.Wide(*b, 1335);
    ui::Layout foot(*this);
    foot.Space(columns.Bottom() + 2 * foot.RowGap - foot.Margin);
    foot.Wide(lblPayComment, 3000).Wide(PayComment, columns.Right() - foot.Margin);
    foot.Buttons({&cmdSave, &cmdCancel});
    foot.Fit();


    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAccount})
        o->Click = [this, o] { Option_Click(*o); };
    for (common::DateBox* d : {&OpenedDate, &ClosedDate, &PaidDate, &OnAcctDate}) WireDateBox(*d);
    PayComment.Change = [this] { Changed = true; };
    PayComment.GotFocus = [this] { common::SelectAllText(PayComment); };
    PayComment.UseF1Empties();
    PayComment.UseEnterMovesTo([] { return nullptr; });   // Enter stays in the comment
}

// On Account is the fall-through, so a fifth option would land in its box unless it gets a test of
// its own.
ui::TextBox& frmWOStatus::DateBoxOf(const ui::OptionButton& opt) {
    if (&opt == &optOpen) return DateOpened;
    if (&opt == &optClosed) return DateClosed;
    if (&opt == &optPaid) return DatePaid;
    return DateOnAcct;
}

void frmWOStatus::WireDateBox(common::DateBox& date) {
    date.Wire(&PayComment, {});
    ui::TextBox* b = &date.Box;
    // An empty box takes today's date as it gets the focus, so a date emptied with F1 comes back
    // when the box is entered again.
    b->GotFocus = [b] {
        if (b->Text().empty()) b->SetText(TodayText());
        common::SelectAllText(*b);
    };
    b->KeyPress = [this](int& KeyAscii) {
        ui::OptionButton* chosen = nullptr;
        switch (basic::UCaseChar(static_cast<char>(KeyAscii))) {
        case 'O': chosen = &optOpen; break;
        case 'C': chosen = &optClosed; break;
        case 'P': chosen = &optPaid; break;
        case 'A': chosen = &optOnAccount; break;
        default: return;
        }
        // A status letter picks its status; it never stays in the date box.
        KeyAscii = 0;
        // SetValue raises Click only on a change, so an option that is already chosen is run
        // directly to bring the focus to its box.
        if (chosen->Value()) Option_Click(*chosen);
        else chosen->SetValue(true);
    };
    // A date that is not one is only reported: the focus moves on all the same.
    b->Validate = [this, b](bool&) {
        int32_t serial = 0;
        const std::string text = basic::Trim(b->Text());
        if (!text.empty() && !ReadTypedDate(text, serial)) ui::MsgBox("Invalid date!", ui::vbOKOnly, Caption);
    };
}

void frmWOStatus::Option_Click(ui::OptionButton& opt) {
    ui::TextBox& box = DateBoxOf(opt);
    for (ui::TextBox* b : {&DateOpened, &DateClosed, &DatePaid, &DateOnAcct}) b->Enabled = b == &box;
    // A date already there is kept. For On Account the closed date comes first: with 03/01/2024 in
    // DateClosed the box shows that text, and today's date only when DateClosed is empty.
    if (box.Text().empty()) {
        if (&box == &DateOnAcct && !DateClosed.Text().empty()) box.SetText(DateClosed.Text());
        else box.SetText(TodayText());
    }
    if (Visible()) box.SetFocus();
}

void frmWOStatus::Form_Load() {
    OpeningStatus = basic::Trim(CurrWo.Status);
    OpeningOpened = DayText(CurrWo.Totals.Date[WorkOrders::DateOpen]);
    OpeningClosed = DayText(CurrWo.Totals.Date[WorkOrders::DateClosed]);
    OpeningPaid = DayText(CurrWo.Totals.Date[WorkOrders::DatePaid]);
    PayComment.UpperCase = true;
    Changed = false;
}

void frmWOStatus::Form_Activate() {
    const std::string status = basic::Trim(CurrWo.Status);
    ui::OptionButton* opt = status == "OPEN"      ? &optOpen
                            : status == "CLOSED"  ? &optClosed
                            : status == "PAID"    ? &optPaid
                            : status == "ON ACCT" ? &optOnAccount
                                                  : nullptr;
    // The option is chosen before the dates are filled, because its click may put today's date in
    // an empty box; the stored dates then overwrite it.
    if (opt) {
        if (opt->Value()) Option_Click(*opt);
        else opt->SetValue(true);
    }
    const WoTotalsRec& t = CurrWo.Totals;
    DateOpened.SetText(DayText(t.Date[WorkOrders::DateOpen]));
    DateClosed.SetText(DayText(t.Date[WorkOrders::DateClosed]));
    DatePaid.SetText(DayText(t.Date[WorkOrders::DatePaid]));
    // On Account has no date of its own in the record and borrows the closed date, shown here only
    // while that status is chosen.
    DateOnAcct.SetText(optOnAccount.Value() && t.Date[WorkOrders::DateClosed] > 0
                           ? DayText(t.Date[WorkOrders::DateClosed])
                           : "");
    PayComment.SetText(common::TrimNull(CurrWo.PaymentComment));
    // Taken at the first activation only, so a later one does not move the value that Save
    // compares with.
    if (!OpeningOnAcctTaken) {
        OpeningOnAcct = DateOnAcct.Text();
        OpeningOnAcctTaken = true;
    }
    // Filling PayComment runs its Change handler, so the flag is cleared last.
    Changed = false;
}

void frmWOStatus::cmdSave_Click() {
    struct Slot {
        ui::OptionButton& opt;
        ui::TextBox& box;
        const char* word;
        const std::string& opening;
    };
    const Slot slots[] = {{optOpen, DateOpened, "OPEN", OpeningOpened},
                          {optClosed, DateClosed, "CLOSED", OpeningClosed},
                          {optPaid, DatePaid, "PAID", OpeningPaid},
                          {optOnAccount, DateOnAcct, "ON ACCT", OpeningOnAcct}};
    // Every date is read before anything is written, so a text that is no date never
    // becomes some other date and never leaves the order half-changed.
    int32_t serials[4] = {};
    bool present[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string text = basic::Trim(slots[i].box.Text());
        // An emptied box is skipped, so the stored date survives.
        if (text.empty()) continue;
        if (!ReadTypedDate(text, serials[i])) {
            ui::MsgBox("Invalid date!", ui::vbOKOnly, Caption);
            if (slots[i].box.Enabled) slots[i].box.SetFocus();
            return;
        }
        present[i] = true;
    }
    if (!Changed) {
        // Compares text, and for the chosen option alone: going from OPEN to PAID counts by the
        // word, CLOSED with a new date by its text.
        for (const Slot& s : slots)
            if (s.opt.Value() && (OpeningStatus != s.word || s.box.Text() != s.opening)) Changed = true;
    }
    if (Changed) {
        WoTotalsRec& t = CurrWo.Totals;
        // On Account writes to the closed slot as well, and after Closed in the loop, so its date
        // wins: 03/01/2024 in DateClosed and 3/5/2024 in DateOnAcct store March 5.
        static constexpr int dateSlot[4] = {WorkOrders::DateOpen, WorkOrders::DateClosed, WorkOrders::DatePaid,
                                            WorkOrders::DateClosed};
        for (int i = 0; i < 4; ++i)
            if (present[i]) t.Date[dateSlot[i]] = common::DateToFile(serials[i]);
        for (const Slot& s : slots)
            if (s.opt.Value()) CurrWo.Status = s.word;
        // Comes after the dates are stored, so a closed date typed in this dialog is kept; without
        // one, paid on 03/18/2024 also means closed that day.
        if (optPaid.Value() && t.Date[WorkOrders::DateClosed] == 0)
            t.Date[WorkOrders::DateClosed] = t.Date[WorkOrders::DatePaid];
        CurrWo.PaymentComment = basic::Left(basic::Trim(PayComment.Text()), 32);
    }
    // Also true when nothing changed; the caller cannot tell a plain close by it.
    OkPressed = true;
    Hide();
}

void frmWOStatus::cmdCancel_Click() {
    // No goes back to the dialog. Nothing needs undoing, as CurrWo is written by Save.
    if (Changed &&
        ui::MsgBox("Discard Changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1, "frmWOStatus") ==
            ui::vbNo)
        return;
    OkPressed = false;
    Hide();
}




} // namespace workorders
