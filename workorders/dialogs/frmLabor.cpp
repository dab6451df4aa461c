// workorders/dialogs/frmLabor.cpp -- the labor line dialog.
#include "workorders/dialogs/frmLabor.h"
#include "workorders/editor/WoLaborFollowups.h"

#include <cmath>

#include "common/Amounts.h"
#include "common/Globals.h"
#include "common/Database.h"
#include "common/Employees.h"
#include "common/WindowState.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "common/QuorlixIni.h"
#include "common/modEmpList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/FollowUps.h"
#include "stores/RepairCodes.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"
#include "workorders/dialogs/frmSpelling.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/WoLinks.h"

namespace workorders {

using WorkOrders::CurrLaborRec;
using WorkOrders::CurrWo;

// Edits one labor line in a modal dialog and hands it back through shared globals. The caller sets
// LaborAddMode, and for an existing line CurrLaborRec, before the form loads; Form_Load fills the
// boxes from them. While the dialog is open, handlers keep the total and the three follow-up boxes
// in step. OKButton_Click validates everything, then writes CurrLaborRec, sets LaborDlgOk and
// hides the form, so the caller can still read it before unloading. The description is one free
// text on screen but eight fixed-width lines in the record, with the wrap and join functions
// converting between the two.
bool LaborDlgOk = false;
bool LaborAddMode = false;
std::function<bool(const std::string& date, int32_t& mechanic)> PickTechnician;

namespace {

// Both the wrap width and the stored width of a description line: OKButton_Click pads each line to
// exactly this length.
constexpr int LineWidth = 64;

// The repair-code dialog belongs to the settings windows.
bool AddRepairCode(std::string& code) {
    // `code` is filled by the hook alone. A false return makes lovRepairCode_Click leave the list
    // as it is.
    if (CannedLists.AddRepairCode) return CannedLists.AddRepairCode(code);
    ui::MsgBox("This function is not available yet.", ui::vbInformation, "frmRepairCode");
    return false;
}

// Form_Load reads and Form_Unload writes the setting under this key, so both must go through here
// for the choice to be remembered.
std::string EmpNoneKey() { return "frmLaborEmpNone"; }

} // namespace

// Looks at 65 characters, not 64, because a blank at position 65 still leaves a full 64-character
// first part. With a blank at position 60, the first part is 59 characters and the rest starts at
// position 61. The blank itself is dropped by the trims.
std::pair<std::string, std::string> SplitAtBlank(std::string_view line) {
    const long blank = basic::InStrRev(basic::Left(line, 65), " ");
    // InStrRev counts from 1, so 0 means no blank was found; the cut then falls inside the word
    // and no character is lost.
    if (blank == 0) return {basic::Left(line, LineWidth), basic::Trim(basic::Mid(line, LineWidth + 1))};
    return {basic::Trim(basic::Left(line, blank - 1)), basic::Trim(basic::Mid(line, blank))};
}

// Fills the lines in one pass. The remainder of a long line is put into the next slot right away,
// and `carry` tells the next round that its slot is taken, so no paragraph may be read into it.
// Eight short paragraphs use up all the slots, and a ninth is never read.
std::array<std::string, 8> WrapLaborDesc(std::string_view text, std::string& truncated) {
    std::array<std::string, 8> lines;
    truncated.clear();
    size_t pos = 0;
    bool carry = false;
    auto nextParagraph = [&]() {
        // An exhausted text yields empty paragraphs, which leaves the remaining lines empty. The
        // test is >= because stepping over a final CR can put `pos` beyond the end, where substr
        // would throw.
        if (pos >= text.size()) {
            pos = text.size();
            return std::string();
        }
        const size_t cr = text.find('\r', pos);
        std::string p;
        if (cr == std::string_view::npos) {
            p = std::string(text.substr(pos));
            pos = text.size();
        } else {
            p = std::string(text.substr(pos, cr - pos));
            // Skips the CR and the LF that follows it.
            pos = cr + 2;
        }
        return p;
    };
    for (int k = 0; k < 8; ++k) {
        if (!carry) lines[k] = nextParagraph();
        else if (lines[k].size() <= LineWidth) {
            carry = false;
            continue;
        }
        if (lines[k].size() > LineWidth) {
            auto [first, rest] = SplitAtBlank(lines[k]);
            lines[k] = first;
            if (k < 7) {
                lines[k + 1] = rest;
                carry = true;
            } else {
                // The eighth line has no successor, so its remainder goes back to the caller for
                // display.
                truncated = rest;
            }
        } else {
            carry = false;
        }
    }
    return lines;
}

// Undoes the wrap by length alone, since the record holds no mark for a paragraph end. A
// 63-character line followed by a 6-character one becomes a single run of 70 with the blank; a
// line of 59 gets a line break, even if the wrap had cut it there.
std::string JoinLaborDesc(const std::array<std::string, 8>& lines) {
    std::string text = lines[0];
    for (int k = 1; k < 8; ++k) {
        // Empty lines add neither text nor a separator, so blank lines between paragraphs do not
        // survive reopening.
        if (lines[k].empty()) continue;
        text += lines[k - 1].size() > 62 ? " " : "\r\n";
        text += lines[k];
    }
    return text;
}

// Scales the miles between the readings to 365 days: 10000 to 25000 miles over 730 days gives
// 15000 * 365 / 730 = 7500. The result is never 0, which Miles_Check relies on when it divides by
// it.
int32_t AnnualMiles(const WorkOrders::WorkorderRec& wo) {
    const auto& v = wo.Vehicle;
    if (v.Mileage == 0 || v.Date == 0 || v.OrigMileage == 0 || v.OrigDate == 0 || v.Mileage == v.OrigMileage ||
        v.Date == v.OrigDate)
        return 12000;
    // Widening to 64 bits before subtracting keeps two far-apart readings from overflowing.
    const double perYear =
        static_cast<double>(int64_t{v.Mileage} - v.OrigMileage) * 365.0 / static_cast<double>(int64_t{v.Date} - v.OrigDate);
    const double rounded = std::nearbyint(perYear);
    // A tiny mileage over many years rounds to nothing, which could not divide a distance.
    if (rounded == 0 || !std::isfinite(rounded) || std::fabs(rounded) > 2147483647.0) return 12000;
    return static_cast<int32_t>(rounded);
}

// Sets up looks, layout, tab order and handlers only. The line's data is not touched until
// Form_Load, so the form can be constructed before the caller has filled the record.
frmLabor::frmLabor() : ui::Form("frmLabor") {
    Caption = "Workorder Labor";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(8325, 5010);
    Use(ui::StandardWindow);
    ControlBox = MinButton = MaxButton = false;
    BackColor = WoDialogColor;

    const std::pair<ui::Label*, const char*> captions[] = {
        {&lblEmpList, "Mechanic ID"}, {&lblHours, "Hours"},     {&lblShopRate, "Shop Rate"},
        {&lblTotalLabor, "Total Labor"}, {&lblRepairCode, "Repair Code"}, {&lblDesc, "Description"},
        {&lblDescNote, "Max 8 lines of 64 characters each -- extra characters will be truncated."},
        {&lblFollowup, "Followup:"}, {&lblMiles, "Miles"},      {&lblDays, "Days"},
        {&lblFollowupDate, "On Date"}};
    for (const auto& [label, caption] : captions) {
        label->Caption = caption;
        label->BackColor = WoDialogColor;
    }
    Check1.Caption = "Active Emp. Only";
    Check2.Caption = "Allow \"None\"";
    Check1.BackColor = Check2.BackColor = frameFollowup.BackColor = WoDialogColor;
    EmpList.Style = 2;
    EmpList.Font.Name = "Courier New";
    EmpList.Font.Size = 9;
    lovRepairCode.Style = 2;
    for (ui::TextBox* b : {&Hours, &ShopRate, &TotalLabor}) {
        b->UpperCase = true;
        b->Alignment = ui::vbRightJustify;
    }
    txtDesc.MultiLine = true;
    txtDesc.Refuses = "\t";   // a TAB parts a labor line's columns in the work file
    txtDesc.ScrollBars = 2;
    // 512 is 8 x 64, but it does not guarantee a fit: short paragraphs and early word breaks use
    // up lines faster, so OK still has to handle truncated text.
    txtDesc.MaxLength = 512;
    txtDesc.Font.Name = "Courier New";
    txtDesc.Font.Size = 9;
    // These boxes stay hidden. They carry the eight separate lines between the record and txtDesc,
    // on loading and again on OK.
    for (ui::TextBox* d : DescBoxes()) {
        d->Visible = false;
        d->TabStop = false;
    }
    FollowupDate.MaxLength = 10;
    OKButton.UseRole(WoContinueRole.WithCaption("OK"), [this] { OKButton_Click(); });
    CancelButton.UseRole(WoStopRole, [this] { CancelButton_Click(); });
    // Lets the user cancel out of a follow-up box whose content fails its Validate handler.
    CancelButton.CausesValidation = false;
    cmdTechHours.UseRole({.Caption = "Tech Hrs", .ToolTipText = {}}, [this] { cmdTechHours_Click(); });
    cmdTechHours.Visible = false;
    cmdSpellCheck.UseRole(WoSpellCheckRole, [this] { cmdSpellCheck_Click(); });
    // Set before Click is assigned below, so the default does not run Check1_Click.
    Check1.SetValue(ui::vbChecked);

    // Left: the figures; right: the employee choices and the follow-up; below both: the
    // description, 64 characters wide.
    ui::Layout followup(frameFollowup);
    followup.CaptionWidth = 840;
    followup.Gap = 0;
    followup.Wide(lblFollowup, 1200);
    followup.Row(lblMiles, Miles, 1140, 315).Row(lblDays, Days, 1140, 315);
    followup.Row(lblFollowupDate, FollowupDate, 1140, 315);
    // The frame must be fitted first, because its height is used when it is placed in the
    // right-hand column.
    followup.Fit();
    ui::Layout top(*this);
    top.Gap = 45;
    const int pickerWidth = common::EmpPickerWidth(EmpList, 4320);
    top.Row(lblEmpList, EmpList, pickerWidth, 315).Row(lblHours, Hours, 1095, 315).Row(lblShopRate, ShopRate, 1095, 315);
    top.Row(lblTotalLabor, TotalLabor, 1095, 315).Row(lblRepairCode, lovRepairCode, pickerWidth, 315);
    top.NextColumn().Wide(Check1, 2220).Wide(Check2, 2220).Wide(frameFollowup, 2220, frameFollowup.Height);
    cmdTechHours.Move(Hours.Left + Hours.Width + 165, Hours.Top, Hours.Width);   // beside the hours it fills
    ui::Layout foot(*this);
    foot.Gap = 45;
    foot.Space(top.Bottom() + 2 * foot.RowGap - foot.Margin);
    foot.Row(lblDesc, lblDescNote, 6480).Wide(txtDesc, top.Right() - foot.Margin, 1740);
    cmdSpellCheck.Width = 735;
    foot.Buttons({&cmdSpellCheck, &OKButton, &CancelButton});
    foot.Fit();
    std::vector<ui::Control*> order{&EmpList, &Hours, &ShopRate, &TotalLabor, &lovRepairCode, &txtDesc};
    for (ui::TextBox* d : DescBoxes()) order.push_back(d);
    order.insert(order.end(), {&OKButton, &CancelButton, &Check1, &Miles, &Days, &FollowupDate, &cmdTechHours,
                               &cmdSpellCheck, &Check2});
    TabOrder(order);


    Check1.Click = [this] { Check1_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    lovRepairCode.Click = [this] { lovRepairCode_Click(); };
    EmpList.Click = [this] { Changed = true; };

    // TotalLabor has no such handler: it can be overtyped, and the typed total stands until hours
    // or rate change again.
    for (ui::TextBox* b : {&Hours, &ShopRate}) {
        b->Change = [this] { RecomputeTotal(); };
        b->LostFocus = [b] { b->SetText(common::TwoDecimals(basic::Val(b->Text()))); };
    }
    for (ui::TextBox* b : {&Hours, &ShopRate, &TotalLabor, &Miles, &Days, &FollowupDate})
        b->GotFocus = [b] { common::SelectAllText(*b); };
    txtDesc.GotFocus = [this] { common::SelectAllText(txtDesc); };
    for (ui::TextBox* b : {&Miles, &Days, &FollowupDate}) b->Change = [this] { FollowupBox_Change(); };
    // A failed check cancels the move, so the focus stays in the box. A passed check has also
    // updated the neighbouring follow-up boxes.
    Days.Validate = [this](bool& Cancel) { Cancel = !Days_Check(); };
    Miles.Validate = [this](bool& Cancel) { Cancel = !Miles_Check(); };
    FollowupDate.Validate = [this](bool& Cancel) { Cancel = !FollowupDate_Check(); };
    Days.KeyPress = [](int& KeyAscii) {
        // Codes below 32, such as Backspace and Enter, must pass. Any other key that is not a
        // digit, including a minus sign or a decimal point, is swallowed with a beep.
        if (KeyAscii >= 32 && (KeyAscii < '0' || KeyAscii > '9')) {
            KeyAscii = 0;
            ui::Beep();
        }
    };
    UseF1Empties({&Miles, &Days, &FollowupDate});
    UseEnterMovesOn({&EmpList, &Hours, &ShopRate, &TotalLabor, &txtDesc});
    UseEnterMovesOn({&Days, &FollowupDate, &EmpList});
    // Miles checked first: an empty one leaves the follow-up to the days.
    Miles.UseEnterMovesTo([this]() -> ui::Control* {
        if (!Miles_Check()) return nullptr;
        // With miles entered, Miles_Check has just emptied Days and worked out the date, so Days
        // is skipped.
        return Miles.Text().empty() ? static_cast<ui::Control*>(&Days) : &FollowupDate;
    });
}

std::array<ui::TextBox*, 8> frmLabor::DescBoxes() {
    return {&Desc1, &Desc2, &Desc3, &Desc4, &Desc5, &Desc6, &Desc7, &Desc8};
}

// The extra " None" entry takes row 0 when it is allowed, which moves every employee down by one;
// Check2_Click corrects the selection for that. False means there is no list to work with.
bool frmLabor::FillEmpList() {
    return common::LoadEmpList(EmpList, Check1, Check2.Value() == ui::vbChecked ? " None" : "");
}

// Fills the dialog with `Loading` set, which silences the check boxes and the follow-up checks.
// The employee list comes first, since without it there is nothing to edit, and the change flags
// are reset only after the last box has been filled.
void frmLabor::Form_Load() {
    Loading = true;
    InScheduler = common::InScheduler;
    // A new line starts from nothing: no repair code or date of the line entered before.
    if (LaborAddMode) CurrLaborRec = WorkOrders::WoLaborLine{};
    const std::string none = settings::GetSetting(ui::App.Title, "Settings", EmpNoneKey(), "0");
    Check2.SetValue(basic::Val(none) != 0 ? ui::vbChecked : ui::vbUnchecked);
    // A stored line without a mechanic needs the None row whatever the remembered setting says.
    // Otherwise row 0, selected below, would show the first employee as its mechanic.
    if (Check2.Value() != ui::vbChecked && !LaborAddMode && CurrLaborRec.EmployeeNumber == 0)
        Check2.SetValue(ui::vbChecked);
    EmpListLoaded = FillEmpList();
    if (!EmpListLoaded) return;   // the dialog closes itself when it is shown
    cmdTechHours.Visible = InScheduler && PickTechnician != nullptr;
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);

    if (LaborAddMode) {
        Days.SetText("");
        Miles.SetText("");
        FollowupDate.SetText("");
        ShopRate.SetText(MoneyText(common::SysRec.shop_rate));
    } else {
        const std::string number = common::SixDigits(CurrLaborRec.EmployeeNumber);
        // The employee number sits in columns 32 to 37 of a list row, zero-padded to six digits: 7
        // is found as "000007".
        for (int i = 0; i < EmpList.ListCount(); ++i)
            if (basic::Mid(EmpList.List(i), 32, 6) == number) {
                EmpList.SetListIndex(i);
                break;
            }
        Hours.SetText(MoneyText(CurrLaborRec.Hours));
        ShopRate.SetText(MoneyText(CurrLaborRec.Rate));
        // Comes after hours and rate, whose Change handlers recompute the total. A line of 2.00
        // hours at 50.00 stored with 95.00 must show 95.00, not 100.00.
        TotalLabor.SetText(MoneyText(CurrLaborRec.Amount));
        const auto boxes = DescBoxes();
        for (int k = 0; k < 8; ++k) boxes[k]->SetText(basic::Trim(CurrLaborRec.Text[k]));
        Miles.SetText(std::to_string(CurrLaborRec.FollowupMiles));
        Days.SetText(std::to_string(CurrLaborRec.FollowupDays));
        const int32_t due = CurrLaborRec.FollowupDate;
        // Both 0 and -1 stand for no follow-up date.
        FollowupDate.SetText(due != 0 && due != -1 ? DayText(due) : "");
    }
    std::array<std::string, 8> lines;
    const auto boxes = DescBoxes();
    for (int k = 0; k < 8; ++k) lines[k] = boxes[k]->Text();
    txtDesc.SetText(JoinLaborDesc(lines));
    txtDesc.UpperCase = true;
    // Selecting a list row counts as a click and sets `Changed`, so the flag is cleared after the
    // filling.
    Changed = false;
    // These copies must be taken before FollowupNotOnFile, which looks up the follow-up as it was
    // loaded, not as it is edited.
    SavedFollowupDate = FollowupDate.Text();
    SavedDays = Days.Text();
    SavedMiles = Miles.Text();
    FollowupChanged = false;
    if (FollowupNotOnFile()) FollowupDate.Enabled = Days.Enabled = Miles.Enabled = false;
    const bool codes = common::RepairCodesOnLabor && common::DbPresent;
    lovRepairCode.Visible = lblRepairCode.Visible = codes;
    if (common::RepairCodesOnLabor) LoadRepairCodes("");
    Loading = false;
}

// Finishes what a failed Form_Load began: the form hides as soon as it is shown, with LaborDlgOk
// false, so the caller sees a cancelled dialog.
void frmLabor::Form_Activate() {
    if (!EmpListLoaded) {
        LaborDlgOk = false;
        Hide();
        return;
    }
    const std::string number = common::SixDigits(CurrWo.WorkorderNumber);
    common::SetStatus(LaborAddMode ? "Adding labor item to workorder " + number
                                   : "Modifying labor item for workorder " + number);
}

// True only when the line has a readable follow-up date and the lookup answers NotFound; Form_Load
// then locks the three boxes. In the scheduler, without a date, or with any other lookup result
// they stay editable.
bool frmLabor::FollowupNotOnFile() {
    if (InScheduler || SavedFollowupDate.empty()) return false;
    int32_t serial = 0;
    if (!ReadTypedDate(SavedFollowupDate, serial)) return false;
    FollowUps::FollowupKey key;
    key.CustomerNumber = CurrWo.Customer.CustomerNumber;
    key.WorkorderNumber = CurrWo.WorkorderNumber;
    key.DateDueBack = common::DateToFile(serial);
    key.MileageDueBack = static_cast<int32_t>(basic::Val(SavedMiles));
    key.VIN = common::TrimNull(CurrWo.Vehicle.VIN);
    key.Lic = common::TrimNull(CurrWo.Vehicle.LicenseNumber);
    // A reminder of this edit is written only with the order's save.
    if (LaborFollowupNoted(key.DateDueBack, key.MileageDueBack)) return false;
    return FollowUps::FindFollowup(key) == FollowUps::FollowupLookup::NotFound;
}

// Rows 0 and 1 are fixed entries and real codes start at row 2, which OKButton_Click depends on.
// An empty `codeToSelect` means the code of the current line; if no row matches, N/A stays
// selected.
void frmLabor::LoadRepairCodes(const std::string& codeToSelect) {
    if (!common::DbPresent) return;
    // SetListIndex below can raise Click, and the flag keeps lovRepairCode_Click from acting on a
    // half-filled list.
    LoadingRepairCodes = true;
    const std::vector<RepairCodes::RepairCodeRow> rows = RepairCodes::ReadRepairCodes();
    lovRepairCode.Clear();
    lovRepairCode.AddItem("N/A");
    lovRepairCode.SetListIndex(0);
    lovRepairCode.AddItem("<New> Add a new repair code");
    const std::string wanted = basic::Trim(codeToSelect.empty() ? CurrLaborRec.RepairCode : codeToSelect);
    for (const RepairCodes::RepairCodeRow& r : rows) {
        // Padding to six puts the description at column 7 and lets OK take the code as the first
        // five characters. Both sides of the comparison are trimmed, so a stored "AB   " finds
        // "AB".
        lovRepairCode.AddItem(basic::Left(r.RepairCode + basic::Space(6), 6) + r.RepairCodeDesc);
        if (!wanted.empty() && basic::Trim(r.RepairCode) == wanted) lovRepairCode.SetListIndex(lovRepairCode.NewIndex());
    }
    LoadingRepairCodes = false;
}

// If adding is called off, the "<New>" row stays selected, and OK stores no code for it because
// its index is 1.
void frmLabor::lovRepairCode_Click() {
    if (LoadingRepairCodes || basic::Left(lovRepairCode.Text(), 5) != "<New>") return;
    std::string code;
    if (AddRepairCode(code)) LoadRepairCodes(code);
}

// Val reads an empty box as 0, so a half-typed pair gives a total rather than an error: 1.5 hours
// at 58.00 give 87.00.
void frmLabor::RecomputeTotal() {
    TotalLabor.SetText(common::TwoDecimals(basic::Val(Hours.Text()) * basic::Val(ShopRate.Text())));
}

// Without the `Loading` test, filling the boxes would mark an untouched follow-up as changed, and
// OK would then recalculate it.
void frmLabor::FollowupBox_Change() {
    if (Loading) return;
    Changed = true;
    FollowupChanged = true;
}

// The day that follow-up days are counted from: the line's own work date if lines carry dates and
// it can be read, otherwise the day the order was opened.
double frmLabor::BaseDate() const {
    if (WorkOrders::DateOnLabor) {
        int32_t serial = 0;
        if (ReadTypedDate(CurrLaborRec.WorkDate, serial)) return serial;
    }
    return common::DateFromFile(CurrWo.Totals.Date[WorkOrders::DateOpen]);
}

// Days and miles are alternatives, so a number here empties Miles and sets the date: 30 days from
// 01/15/2024 give 02/14/2024. An empty box passes and leaves the other two alone.
bool frmLabor::Days_Check() {
    if (Loading) return true;
    const std::string text = basic::Trim(Days.Text());
    if (text.empty()) return true;
    // The limit keeps the sum within dates that can be formatted.
    if (!basic::IsNumeric(text) || std::fabs(basic::CDbl(text)) > 100000) return false;
    Miles.SetText("");
    FollowupDate.SetText(basic::Format(BaseDate() + basic::Fix(basic::CDbl(text)), "mm/dd/yyyy"));
    return true;
}

// Turns miles into days at the vehicle's yearly mileage and counts from today, unlike Days_Check,
// which counts from BaseDate. At 12000 miles a year, 3000 miles are 91.25 days, rounded to 91;
// from 03/20/2024 that is 06/19/2024.
bool frmLabor::Miles_Check() {
    if (Loading) return true;
    const std::string text = basic::Trim(Miles.Text());
    if (text.empty()) return true;
    if (!basic::IsNumeric(text)) return false;
    const double days = std::nearbyint(basic::CDbl(text) * 365.0 / AnnualMiles(CurrWo));
    if (std::fabs(days) > 100000) return false;
    Days.SetText("");
    FollowupDate.SetText(basic::Format(os::Today() + days, "mm/dd/yyyy"));
    return true;
}

// A date typed alone is expressed as days from BaseDate, so 01/25/2024 on an order of 01/15/2024
// fills in 10. If Days or Miles already holds something, the typed date stands without changing
// it.
bool frmLabor::FollowupDate_Check() {
    if (Loading) return true;
    const std::string text = basic::Trim(FollowupDate.Text());
    if (text.empty()) return true;
    int32_t serial = 0;
    if (!ReadTypedDate(text, serial)) return false;
    if (basic::Trim(Days.Text()).empty() && basic::Trim(Miles.Text()).empty())
        Days.SetText(std::to_string(static_cast<long>(serial - BaseDate())));
    return true;
}

// Keeps the same employee selected across the refill. With employee row 1 selected, adding None
// moves the selection to row 2, and removing it moves it back. The limits below cover a list that
// became shorter.
void frmLabor::Check2_Click() {
    if (Loading) return;
    const int index = EmpList.ListIndex();
    const bool withNone = Check2.Value() == ui::vbChecked;
    if (!FillEmpList()) return;
    int select = index;
    if (index > 0) select += withNone ? 1 : -1;
    if (select >= EmpList.ListCount()) select = EmpList.ListCount() - 1;
    if (select < 0 && EmpList.ListCount() > 0) select = 0;
    EmpList.SetListIndex(select);
}

// Refilling loses the chosen mechanic, because the first row is selected afterwards; hence the
// question when something has changed.
void frmLabor::Check1_Click() {
    if (Loading) return;
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNoCancel + ui::vbQuestion, "frmLabor") == ui::vbNo) return;
    EmpListLoaded = FillEmpList();
    if (!EmpListLoaded) {
        LaborDlgOk = false;
        Hide();
        return;
    }
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    // Must follow SetListIndex, which can set the flag again through the list's Click.
    Changed = false;
}

// When no technician is picked, or the number is not in the list, the selection stays as it was.
void frmLabor::cmdTechHours_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    int32_t mechanic = 0;
    if (PickTechnician && PickTechnician(CurrLaborRec.WorkDate, mechanic)) {
        if (mechanic == 0) {
            EmpList.SetListIndex(0);
        } else {
            const std::string number = common::SixDigits(mechanic);
            for (int i = 1; i < EmpList.ListCount(); ++i)
                if (basic::Mid(EmpList.List(i), 32, 6) == number) {
                    EmpList.SetListIndex(i);
                    break;
                }
        }
    }
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmLabor::cmdSpellCheck_Click() {
    if (SpellCheckBox(txtDesc, Caption)) Changed = true;
}

// Every check comes before the first write to CurrLaborRec, so a refused OK leaves the record as
// it was and the dialog open.
void frmLabor::OKButton_Click() {
    std::string truncated;
    const std::array<std::string, 8> lines = WrapLaborDesc(txtDesc.Text(), truncated);
    const auto boxes = DescBoxes();
    for (int k = 0; k < 8; ++k) boxes[k]->SetText(lines[k]);
    // Only a notice: the dialog goes on to save the eight lines that fit.
    if (!truncated.empty())
        ui::MsgBox("Labor description exceeded maximum allowed.\rThe following text was truncated:\r" + truncated,
                   ui::vbOKOnly, "Labor description trunctated.");
    if (basic::Trim(Desc1.Text()).empty()) {
        ui::MsgBox("The labor description is required.", ui::vbExclamation);
        txtDesc.SetFocus();
        return;
    }
    // An untouched follow-up skips the checks, since Miles_Check would move its stored date to one
    // counted from today. Miles goes first and empties Days when it holds a number, so miles win
    // if both are filled.
    if (FollowupChanged && !(Miles_Check() && Days_Check() && FollowupDate_Check())) {
        ui::MsgBox("Followup information is invalid.", ui::vbExclamation, Caption);
        return;
    }
    // What is handed back must be the figures typed, never a wrapped or guessed one.
    struct Figure {
        ui::TextBox& box;
        const char* message;
        int32_t value = 0;
    };
    // The order matters: the values are read back below by index 0, 1 and 2.
    Figure figures[] = {{Hours, "Hours must be a number such as 1.50."},
                        {ShopRate, "Shop Rate must be an amount such as 58.00."},
                        {TotalLabor, "Total Labor must be an amount such as 87.00."}};
    for (Figure& f : figures) {
        const std::string t = basic::Trim(f.box.Text());
        // Scaling by 100 stores hundredths, so 1.50 hours become 150 and 58.00 becomes 5800.
        if ((!t.empty() && !IsPlainNumber(t)) || !ReadScaled(t, 100, f.value)) {
            ui::MsgBox(f.message, ui::vbExclamation, Caption);
            f.box.SetFocus();
            return;
        }
    }
    int32_t miles = 0, days = 0, dueSerial = 0;
    if (!ReadScaled(Miles.Text(), 1, miles) || !ReadScaled(Days.Text(), 1, days)) {
        ui::MsgBox("Followup information is invalid.", ui::vbExclamation, Caption);
        return;
    }
    const bool hasDue = ReadTypedDate(basic::Trim(FollowupDate.Text()), dueSerial);
    if ((miles > 0 || days > 0) && !hasDue) {
        ui::MsgBox("Followup information is invalid.", ui::vbExclamation, Caption);
        return;
    }

    // Replaced only now, because the follow-up checks above may have counted from the earlier work
    // date through BaseDate.
    CurrLaborRec.WorkDate = WorkOrders::DateOnLabor ? TodayText() : "";
    // The None row has no number in these columns, so Val gives 0, and the line is saved without
    // an employee or a cost.
    const int32_t mechanic = static_cast<int32_t>(basic::Val(basic::Mid(EmpList.Text(), 32, 6)));
    CurrLaborRec.EmployeeNumber = mechanic;
    const common::EmployeeRec* emp = mechanic > 0 ? common::FindEmployee(mechanic) : nullptr;
    CurrLaborRec.Cost = emp ? emp->PayInfo.Commission : 0;
    CurrLaborRec.Hours = figures[0].value;
    CurrLaborRec.Rate = figures[1].value;
    CurrLaborRec.Amount = figures[2].value;
    for (int k = 0; k < 8; ++k) {
        std::string line = basic::Left(basic::UCase(basic::Trim(boxes[k]->Text())), LineWidth);
        line.resize(LineWidth, ' ');
        CurrLaborRec.Text[k] = line;
    }
    CurrLaborRec.FollowupMiles = miles;
    CurrLaborRec.FollowupDays = days;
    // The date counts only with positive miles or days. A date equal to BaseDate gives 0 days and
    // therefore no follow-up.
    CurrLaborRec.FollowupDate = miles > 0 || days > 0 ? common::DateToFile(dueSerial) : 0;
    CurrLaborRec.RepairCode = lovRepairCode.Visible && lovRepairCode.ListIndex() >= 2
                                  ? basic::Left(lovRepairCode.Text(), 5)
                                  : "";
    LaborDlgOk = true;
    // Hiding ends the modal Show while the form and its public fields stay readable.
    Hide();
}

void frmLabor::CancelButton_Click() {
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNoCancel + ui::vbQuestion, "frmLabor") == ui::vbNo) return;
    LaborDlgOk = false;
    Hide();
}


void frmLabor::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Restricted to the close box, so the caller's own Unload after OK does not turn the result
    // back to false.
    if (UnloadMode == ui::vbFormControlMenu) LaborDlgOk = false;
}


// The None choice is saved when the caller unloads the form, after OK and Cancel alike.
void frmLabor::Form_Unload(bool& Cancel) {
    (void)Cancel;
    settings::SaveSetting(ui::App.Title, "Settings", EmpNoneKey(), Check2.Value() == ui::vbChecked ? "1" : "0");
}

} // namespace workorders
