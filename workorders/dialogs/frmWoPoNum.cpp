// workorders/dialogs/frmWoPoNum.cpp -- the old-record number prompt.
#include "workorders/dialogs/frmWoPoNum.h"

#include <algorithm>
#include <memory>

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/basic/UndoOnError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/WindowUtilities.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

namespace {
// Asks for the number of a work order or paid purchase order and turns the typed text into a
// 32-bit number. WoMode picks the wording when the window loads and, together with the option
// buttons, decides whether typing and OK insist on digits. OK and Cancel end by hiding the window
// with the outcome in OkPressed, so a caller can still read the box after Show returns.
// AskWoNumberAgain keeps one such prompt across calls and discards it once a call yields no
// number.
constexpr ui::Color PromptColor = ui::RGB(255, 255, 192);   // yellow-white
}

bool ReadOrderNumber(const std::string& text, int32_t& number) {
    const double v = basic::Val(basic::Trim(text));
    if (basic::Trim(text).empty() || v == 0) return false;
    // The range is tested before CLng, which raises an overflow error outside 32 bits.
    if (v > 2147483647.0 || v < -2147483648.0) return false;
    number = basic::CLng(v);
    // A fraction such as 0.4 passes the zero test above but rounds to 0 here, so the result is
    // tested again.
    return number != 0;
}

frmWoPoNum::frmWoPoNum() : ui::Form("frmWoPoNum") {
    Caption = "Enter WO/PO Number";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    BackColor = Label1.BackColor = Frame1.BackColor = optPO.BackColor = optINV.BackColor = PromptColor;
    Label1.Caption = "Paid Purchase Order Number";
    WoPoNum.Font.Name = "Courier New";
    WoPoNum.Font.Size = 9;
    WoPoNum.UseF1Empties();
    WoPoNum.KeyPress = [this](int& k) { WoPoNum_KeyPress(k); };
    optPO.Caption = "PO Number";
    // Set before Click is attached, so optPO_Click does not run during construction.
    optPO.SetValue(true);
    optPO.Width = 1500;
    optPO.Click = [this] { optPO_Click(); };
    optINV.Caption = "Invoice Number";
    optINV.Width = 1700;
    optINV.Click = [this] { optINV_Click(); };
    cmdOK.UseRole(WoOkRole, [this] { cmdOK_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(Label1, 2400).Wide(WoPoNum, 3585, 315);
    lay.Options(Frame1, {&optPO, &optINV}, true);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
    // With a tall title bar the outer minimum would clip the buttons.
    UseMinimumSize(std::max(3990, Width()), std::max(2100, Height()));
}

void frmWoPoNum::Form_Load() {
    if (WoMode) {
        Caption = "Enter WO Number";
        Label1.Caption = "Workorder Number";
        Frame1.Visible = false;
        optPO.Visible = false;
        optINV.Visible = false;
    } else {
        Caption = "Enter PO Number";
        Label1.Caption = "Paid Purchase Order Number";
        Frame1.Visible = true;
        optPO.Visible = true;
        optINV.Visible = true;
    }
    OkPressed = false;
    common::SetUpperCase(WoPoNum);
}

void frmWoPoNum::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    // The close box comes through here and counts as Cancel. Any Unload clears the flag too, so
    // callers must read OkPressed first.
    OkPressed = false;
}

void frmWoPoNum::optINV_Click() {
    Label1.Caption = optINV.Value() ? "Vendor Invoice Number" : "Paid Purchase Order Number";
    if (Visible()) WoPoNum.SetFocus();
}

void frmWoPoNum::optPO_Click() {
    Label1.Caption = optPO.Value() ? "Paid Purchase Order Number" : "Vendor Invoice Number";
    // The key filter sees only new keystrokes, so text left from invoice mode is checked here:
    // "INV-7" is emptied, "123" stays.
    if (optPO.Value() && !basic::IsNumeric(WoPoNum.Text())) WoPoNum.SetText("");
    if (Visible()) WoPoNum.SetFocus();
}

void frmWoPoNum::WoPoNum_KeyPress(int& KeyAscii) {
    if (!DigitsOnly()) return;
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::vbKeyBack) return;
    // A key code of 0 drops the keystroke.
    KeyAscii = 0;
    ui::Beep();
}

void frmWoPoNum::cmdOK_Click() {
    // In invoice mode the checks are skipped, and even an empty box is accepted.
    if (DigitsOnly()) {
        const std::string what = WoMode ? "WO" : "PO";
        const std::string text = basic::Trim(WoPoNum.Text());
        const double v = basic::Val(text);
        if (text.empty() || v == 0) {
            ui::MsgBox(what + " number can not be blank or zero.", ui::vbExclamation + ui::vbOKOnly, Caption);
            return;
        }
        // The callers read the number into 32 bits.
        if (v > 2147483647.0) {
            ui::MsgBox(what + " number can not be greater than 2147483647.", ui::vbExclamation + ui::vbOKOnly, Caption);
            return;
        }
    }
    OkPressed = true;
    Hide();
}

void frmWoPoNum::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

bool AskWoNumberAgain(int32_t& number) {
    static std::unique_ptr<frmWoPoNum> prompt;
    if (!prompt) {
        prompt = std::make_unique<frmWoPoNum>();
        prompt->WoMode = true;
    }
    {
        // A prompt that failed is made anew next time.
        basic::UndoOnError dropPrompt([] { prompt.reset(); });
        prompt->Show(ui::vbModal);
    }
    // Text that gives no usable number ends the loop just as Cancel does.
    if (!prompt->OkPressed || !ReadOrderNumber(prompt->WoPoNum.Text(), number)) {
        prompt->Unload();
        prompt.reset();
        return false;
    }
    // The hidden prompt is kept, so the next call shows it with the last number still in the box.
    return true;
}

} // namespace workorders
