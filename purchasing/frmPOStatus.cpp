// purchasing/frmPOStatus.cpp -- the purchase-order status dialog.
#include "purchasing/frmPOStatus.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/PurchaseOrders.h"
#include "workorders/dialogs/WoDialogText.h"

namespace purchasing {

using PurchaseOrders::CurrPo;
using workorders::DayText;
using workorders::ReadTypedDate;
using workorders::TodayText;

namespace {
// Edits the status, its date and the payment comment of the order held in CurrPo. Four options
// pair with four date boxes, and Option_Click keeps just the chosen option's box enabled. Loading
// notes the opening status, activation fills the boxes from CurrPo, and Save checks the chosen
// date and copies the result back. CurrPo stays untouched until Save, and no file is written here;
// the caller looks at OkPressed.
constexpr const char* POStatusTitle = "Purchase Order Status";
}

frmPOStatus::frmPOStatus() : ui::Form("frmPOStatus") {
    Caption = POStatusTitle;
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(3870, 3660);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    MinButton = MaxButton = false;
    lblDate.Caption = "Date";
    Frame1.Caption = "Current Status";
    optOpen.Caption = "&Open";
    optClosed.Caption = "&Closed";
    optPaid.Caption = "&Paid";
    optOnAccount.Caption = "On &Account";
    lblPayComment.Caption = "Payment Comment";
    PayComment.MaxLength = 31;
    PayComment.Font.Name = "Courier New";
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    // Without this, leaving a box with a bad date by way of Cancel would first bring up the
    // invalid-date message.
    cmdCancel.CausesValidation = false;

    // The date boxes stand level with their options, so the frame and the column are
    // placed together.
    lblDate.Move(2280, 120, 1200, 240);
    Frame1.Move(120, 360, 2040, 1800);
    int y = 300;
    // With Frame1 as container, the options are placed relative to it. The first lies at 300
    // inside a frame whose top is 360, so its date box starts at 360 + 300 = 660 on the form, and
    // both columns step by 360.
    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAccount}) {
        o->Container = &Frame1;
        o->Move(120, y, 1800, 300);
        y += 360;
    }
    y = 360 + 300;
    for (ui::TextBox* b : {&DateOpened, &DateClosed, &DatePaid, &DateOnAcct}) {
        b->MaxLength = 10;
        b->Font.Name = "Courier New";
        b->Move(2280, y, 1335, 300);
        y += 360;
        WireDateBox(*b);
    }
    lblPayComment.Move(120, 2280, 3500, 240);
    PayComment.Move(120, 2520, 3495, 300);
    cmdSave.Move(1080, 2940, 1215, 375);
    cmdCancel.Move(2400, 2940, 1215, 375);
    SetScaleWidth(3735);
    SetScaleHeight(3435);

    TabOrder({&DateOpened, &DateClosed, &DatePaid, &DateOnAcct, &PayComment, &cmdSave, &cmdCancel, &optOpen, &optClosed,
              &optPaid, &optOnAccount});

    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAccount})
        o->Click = [this, o] { Option_Click(*o); };
    // Just the payment comment raises this flag. A new status or date is found in Save by
    // comparing with the stored values.
    PayComment.Change = [this] { Changed = true; };
    PayComment.UseF1Empties();
}

// Matches by address, so the argument must be one of this form's own options; anything but the
// first three falls through to the on-account box.
ui::TextBox& frmPOStatus::DateBoxOf(const ui::OptionButton& opt) {
    if (&opt == &optOpen) return DateOpened;
    if (&opt == &optClosed) return DateClosed;
    if (&opt == &optPaid) return DatePaid;
    return DateOnAcct;
}

// Gives a date box its shortcuts: today's date when entered empty or when * is typed, and the
// letters O, C, P and A to pick a status. The handlers outlive this call, so they hold a copied
// pointer to the box.
void frmPOStatus::WireDateBox(ui::TextBox& box) {
    ui::TextBox* b = &box;
    box.GotFocus = [b] {
        if (b->Text().empty()) b->SetText(TodayText());
        common::SelectAllText(*b);
    };
    box.Change = [b] {
        const std::string& t = b->Text();
        if (t == "*") b->SetText(TodayText());
        else if (t.size() == 1 && std::string("cCpPoOaA").find(t[0]) != std::string::npos) b->SetText("");
    };
    box.UseF1Empties();
    box.KeyPress = [this](int& KeyAscii) {
        ui::OptionButton* chosen = nullptr;
        switch (basic::UCaseChar(static_cast<char>(KeyAscii))) {
        case 'O': chosen = &optOpen; break;
        case 'C': chosen = &optClosed; break;
        case 'P': chosen = &optPaid; break;
        case 'A': chosen = &optOnAccount; break;
        default: return;
        }
        // Swallows the letter so that it does not end up in the date. An option that is already on
        // needs no switching, so its handler is run directly to bring the cursor to its box.
        KeyAscii = 0;
        if (chosen->Value()) Option_Click(*chosen);
        else chosen->SetValue(true);
    };
    // The cancel argument is not used: a bad date brings a message but does not hold the cursor in
    // the box. Save is what refuses it. An empty box passes silently.
    box.Validate = [this, b](bool&) {
        int32_t serial = 0;
        const std::string text = basic::Trim(b->Text());
        if (!text.empty() && !ReadTypedDate(text, serial)) ui::MsgBox("Invalid date!", ui::vbOKOnly, POStatusTitle);
    };
}

void frmPOStatus::Option_Click(ui::OptionButton& opt) {
    ui::TextBox& box = DateBoxOf(opt);
    // The chosen box has to be enabled before it can take the focus below. Focus is moved only
    // once the form is visible, since options are also set before that.
    for (ui::TextBox* b : {&DateOpened, &DateClosed, &DatePaid, &DateOnAcct}) b->Enabled = b == &box;
    if (box.Text().empty()) box.SetText(TodayText());
    if (Visible()) box.SetFocus();
}

void frmPOStatus::Form_Load() {
    OpeningStatus = basic::Trim(common::TrimNull(CurrPo.Status));
    OkPressed = false;
    Changed = false;
}

void frmPOStatus::Form_Activate() {
    // A status other than these four words switches no option on; with none chosen, Save refuses
    // until the operator picks one.
    const std::string status = basic::Trim(common::TrimNull(CurrPo.Status));
    ui::OptionButton* opt = status == "OPEN"      ? &optOpen
                            : status == "CLOSED"  ? &optClosed
                            : status == "PAID"    ? &optPaid
                            : status == "ON ACCT" ? &optOnAccount
                                                  : nullptr;
    if (opt) {
        if (opt->Value()) Option_Click(*opt);
        else opt->SetValue(true);
    }
    // The stored dates then stand as they are: a status without its date shows an empty box.
    const PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
    DateOpened.SetText(DayText(t.Date[PurchaseOrders::PoDateOpen]));
    DateClosed.SetText(DayText(t.Date[PurchaseOrders::PoDateClosed]));
    DatePaid.SetText(DayText(t.Date[PurchaseOrders::PoDatePaid]));
    // On account has no date slot of its own and shares the closed date, so the box is filled just
    // when that status is the current one.
    DateOnAcct.SetText(optOnAccount.Value() ? DayText(t.Date[PurchaseOrders::PoDateClosed]) : "");
    PayComment.SetText(common::TrimNull(CurrPo.POPaymentComment));
    // Must come last, because filling PayComment above sets the flag through its Change handler.
    Changed = false;
}

void frmPOStatus::cmdSave_Click() {
    struct Slot {
        ui::OptionButton& opt;
        ui::TextBox& box;
        const char* word;
        int dateSlot;
    };
    const Slot slots[] = {{optOpen, DateOpened, "OPEN", PurchaseOrders::PoDateOpen},
                          {optClosed, DateClosed, "CLOSED", PurchaseOrders::PoDateClosed},
                          {optPaid, DatePaid, "PAID", PurchaseOrders::PoDatePaid},
                          {optOnAccount, DateOnAcct, "ON ACCT", PurchaseOrders::PoDateClosed}};
    const Slot* chosen = nullptr;
    for (const Slot& s : slots)
        if (s.opt.Value()) chosen = &s;
    int32_t serial = 0;
    // Just the date beside the chosen option is read; text in the other boxes is neither checked
    // nor stored.
    if (!chosen || !ReadTypedDate(basic::Trim(chosen->box.Text()), serial)) {
        ui::MsgBox("Date is missing or invalid!", ui::vbOKOnly, POStatusTitle);
        return;
    }
    PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
    // Converted to the stored form first, so that it can be compared with the date in the record.
    const int32_t day = common::DateToFile(serial);
    if (Changed || OpeningStatus != chosen->word || day != t.Date[chosen->dateSlot]) {
        CurrPo.Status = chosen->word;
        t.Date[chosen->dateSlot] = day;
        // An order paid without ever being closed takes the payment day as its closed date too. A
        // closed date already there is kept.
        if (chosen->dateSlot == PurchaseOrders::PoDatePaid && t.Date[PurchaseOrders::PoDateClosed] == 0)
            t.Date[PurchaseOrders::PoDateClosed] = day;
        CurrPo.POPaymentComment = basic::Left(basic::Trim(PayComment.Text()), 31);
    }
    // Also set when nothing differed; in that case CurrPo was left exactly as it was.
    OkPressed = true;
    Hide();
}

void frmPOStatus::cmdCancel_Click() {
    if (Changed && ui::MsgBox("Discard Changes?", ui::vbYesNo | ui::vbQuestion, "frmPOStatus") == ui::vbNo) return;
    OkPressed = false;
    Hide();
}

} // namespace purchasing
