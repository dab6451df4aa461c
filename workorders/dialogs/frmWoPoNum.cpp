// workorders/dialogs/frmWoPoNum.cpp -- the old-record number prompt.
#include "workorders/dialogs/frmWoPoNum.h"

#include <algorithm>
#include <memory>

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/WindowUtilities.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

namespace {
constexpr ui::Color PromptColor = ui::RGB(255, 255, 192);   // yellow-white
}

bool ReadOrderNumber(const std::string& text, int32_t& number) {
    const double v = basic::Val(basic::Trim(text));
    if (basic::Trim(text).empty() || v == 0) return false;
    if (v > 2147483647.0 || v < -2147483648.0) return false;
    number = basic::CLng(v);
    return number != 0;
}

frmWoPoNum::frmWoPoNum() : ui::Form("frmWoPoNum") {
    Caption = "Enter WO/PO Number";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3990, 2100);
    UseSavedState();
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    MinButton = false;
    MaxButton = false;
    BackColor = PromptColor;
    Label1.BackColor = PromptColor;
    Label1.Caption = "Paid Purchase Order Number";
    WoPoNum.Font.Name = "Courier New";
    WoPoNum.Font.Size = 9;
    Frame1.BackColor = PromptColor;
    optPO.Caption = "PO Number";
    optPO.BackColor = PromptColor;
    optPO.SetValue(true);
    optINV.Caption = "Invoice Number";
    optINV.BackColor = PromptColor;
    cmdOK.Caption = "OK";
    cmdOK.ToolTipText = "Accept <F10>";
    cmdOK.Default = true;
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Cancel <Esc>";
    cmdCancel.Cancel = true;
    StyleButton(cmdOK, AcceptColor);
    StyleButton(cmdCancel, CancelColor);
    Label1.Move(120, 150, 2400, 255);
    WoPoNum.Move(120, 420, 3585, 315);
    Frame1.Move(120, 780, 3585, 435);
    optPO.Move(240, 900, 1500, 255);
    optINV.Move(1920, 900, 1700, 255);
    cmdOK.Move(600, 1320, 1215, 375);
    cmdCancel.Move(2160, 1320, 1215, 375);
    SetScaleWidth(3840);
    SetScaleHeight(1800);
    // With a tall title bar the outer minimum would clip the buttons.
    UseMinimumSize(std::max(3990, Width()), std::max(2100, Height()));
    optPO.Click = [this] { optPO_Click(); };
    optINV.Click = [this] { optINV_Click(); };
    WoPoNum.KeyDown = [this](int& k, int s) { WoPoNum_KeyDown(k, s); };
    WoPoNum.KeyPress = [this](int& k) { WoPoNum_KeyPress(k); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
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
    OkPressed = false;
}

void frmWoPoNum::optINV_Click() {
    Label1.Caption = optINV.Value() ? "Vendor Invoice Number" : "Paid Purchase Order Number";
    if (Visible()) WoPoNum.SetFocus();
}

void frmWoPoNum::optPO_Click() {
    Label1.Caption = optPO.Value() ? "Paid Purchase Order Number" : "Vendor Invoice Number";
    if (optPO.Value() && !basic::IsNumeric(WoPoNum.Text())) WoPoNum.SetText("");
    if (Visible()) WoPoNum.SetFocus();
}

void frmWoPoNum::WoPoNum_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF1) {
        KeyCode = 0;
        WoPoNum.SetText("");
    }
}

void frmWoPoNum::WoPoNum_KeyPress(int& KeyAscii) {
    if (!DigitsOnly()) return;
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::vbKeyBack) return;
    KeyAscii = 0;
    ui::Beep();
}

void frmWoPoNum::cmdOK_Click() {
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
    try {
        prompt->Show(ui::vbModal);
    } catch (...) {
        prompt.reset();
        throw;
    }
    if (!prompt->OkPressed || !ReadOrderNumber(prompt->WoPoNum.Text(), number)) {
        prompt->Unload();
        prompt.reset();
        return false;
    }
    return true;
}

} // namespace workorders
