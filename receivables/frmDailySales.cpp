// receivables/frmDailySales.cpp -- the daily sales report window.
#include "receivables/frmDailySales.h"

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "workorders/editor/frmWOEdit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/Utilities.h"
#include "common/WindowUtilities.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace receivables {

namespace {

constexpr const char* FormName = "frmDailySales";

struct OptionKey {
    ui::CheckBox frmDailySales::*Box;
    const char* Key;
    const char* Default;
};

// In the order they are read and written.
constexpr OptionKey OptionKeys[] = {
    {&frmDailySales::cbShowCust, "frmDailySalesShowCust", "0"},
    {&frmDailySales::cbIncSales, "frmDailySalesIncSales", "1"},
    {&frmDailySales::cbSummOnly, "frmDailySalesSummOnly", "0"},
    {&frmDailySales::cbIncRepairs, "frmDailySalesIncRepairs", "1"},
};

struct SalesType {
    const char* Text;
    int Code;
};
constexpr SalesType SalesTypes[] = {{"All", AllSalesTypes}, {"Sales", 1}, {"Sales 2", 4}, {"Sales 3", 5}, {"Sales 4", 6}};

std::string TodayText() { return basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy"); }

// A stored option that is not "0" or "1" (hand-edited, damaged) falls back to its default.
int OptionValue(const std::string& stored, const char* fallback) {
    const std::string v = basic::Trim(stored);
    if (v == "0" || v == "1") return v == "1" ? ui::vbChecked : ui::vbUnchecked;
    return std::string(fallback) == "1" ? ui::vbChecked : ui::vbUnchecked;
}

void SetFont(ui::Control& c, const char* name, double size) {
    c.Font.Name = name;
    c.Font.Size = size;
}

// The work-order number of a detail line: six digits after the date and one blank.
bool LineWoNumber(const std::string& line, int32_t& number) {
    if (line.size() < 17 || line[2] != '/') return false;
    const std::string digits = line.substr(11, 6);
    for (char ch : digits)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    number = std::stoi(digits);
    return true;
}

} // namespace

frmDailySales::frmDailySales() : ui::Form(FormName) {
    Caption = "Daily Sales Report";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(0, 0);
    UseOkCancelKeys(&cmdUpdate, &cmdCancel);
    Font.Name = "Courier New";
    Font.Size = 8.25;

    Label1[0].Caption = "Start Date";
    Label1[1].Caption = "End Date";
    Label1[2].Caption = "Sales types";
    Label1[0].Move(120, 150, 1005, 255);
    Label1[1].Move(120, 510, 1005, 255);
    Label1[2].Move(7080, 150, 915, 255);
    for (ui::Label* l : Label1.Elements()) l->Alignment = ui::vbRightJustify;

    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        SetFont(*box, "Courier New", 9);
        box->MaxLength = 10;
    }
    txtDateStart.Move(1200, 120, 1335, 315);
    txtDateEnd.Move(1200, 480, 1335, 315);

    cbShowCust.Caption = "Show Customer's Name";
    cbSummOnly.Caption = "Summary Only";
    cbIncSales.Caption = "Include Sales";
    cbIncRepairs.Caption = "Include Repairs";
    cbShowCust.Move(2880, 120, 2160, 255);
    cbSummOnly.Move(2880, 480, 2160, 255);
    cbIncSales.Move(5160, 120, 1815, 255);
    cbIncRepairs.Move(5160, 480, 1815, 255);

    SetFont(lovSales, "Courier New", 8.25);
    lovSales.Style = 2;   // a drop-down list
    lovSales.Move(8040, 120, 1815, 315);

    cmdUpdate.UseRole(common::UpdateReportRole.Plain(), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintRole, [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdUpdate.Move(7080, 480, 855, 375);
    cmdPrint.Move(8040, 480, 855, 375);
    cmdCancel.Move(9000, 480, 855, 375);

    SetFont(List1, "Courier New", 8.25);
    List1.Move(120, 960, 11640, 3210);
    ProgressBar1.Move(120, 4320, 5700, 255);
    ProgressBar2.Move(6480, 4320, 5700, 255);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly,
                                                              &cbIncSales, &cbIncRepairs, &cmdUpdate, &cmdPrint,
                                                              &cmdCancel, &List1, &lovSales})
        c->TabIndex = tab++;

    SetScaleWidth(11880);
    SetScaleHeight(4665);

    cmdPrint.MouseUp = [this](int b, int s, float x, float y) { cmdPrint_MouseUp(b, s, x, y); };
    List1.DblClick = [this] { List1_DblClick(); };
    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        box->Change = [this, box] { DateBox_Change(*box); };
        box->Validate = [this, box](bool& Cancel) { DateBox_Validate(*box, Cancel); };
    }
    UseF1Empties({&txtDateStart, &txtDateEnd});
    UseEnterMovesOn({&txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &cbIncSales, &cbIncRepairs, &txtDateStart});
    cbIncSales.Click = [this] { cbIncSales_Click(); };
    cbIncSales.KeyPress = [this](int&) { cbIncSales_Click(); };
}

// ---- opening and closing ---------------------------------------------------------------------

void frmDailySales::Form_Load() {
    for (const OptionKey& o : OptionKeys)
        (this->*o.Box).SetValue(OptionValue(settings::GetSetting("Quorlix", "Settings", o.Key, o.Default), o.Default));
    lovSales.Enabled = cbIncSales.Value() == ui::vbChecked;
    lovSales.Clear();
    for (const SalesType& t : SalesTypes) {
        lovSales.AddItem(t.Text);
        lovSales.SetItemData(lovSales.NewIndex(), t.Code);
    }
    lovSales.SetListIndex(0);
    cmdUpdate.Enabled = true;
    cmdCancel.Enabled = true;
    cmdPrint.Enabled = false;
    List1.Clear();
}

void frmDailySales::Form_Unload(bool& Cancel) {
    (void)Cancel;
    for (const OptionKey& o : OptionKeys)
        settings::SaveSetting("Quorlix", "Settings", o.Key, std::to_string((this->*o.Box).Value()));
}

void frmDailySales::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    List1.Width = std::max(0, w - 360);
    List1.Height = std::max(0, h - 1860);
    const int barWidth = std::max(0, w / 2 - 240);
    ProgressBar1.Move(ProgressBar1.Left, h - 750, barWidth, ProgressBar1.Height);
    ProgressBar2.Move(w - barWidth - 240, h - 750, barWidth, ProgressBar2.Height);
}

void frmDailySales::cmdCancel_Click() { Hide(); }

// ---- keys, date boxes and check boxes ---------------------------------------------------------

// F10 (Update), Esc (Close) and the program's hot keys are taken before this.
void frmDailySales::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF5) {
        // Prints what the list holds, also while Print is disabled.
        KeyCode = 0;
        cmdPrint_Click();
    }
}

void frmDailySales::DateBox_Change(ui::TextBox& box) {
    if (basic::Trim(box.Text()) == "*") box.SetText(TodayText());
    cmdPrint.Enabled = false;
}

void frmDailySales::DateBox_Validate(ui::TextBox& box, bool& Cancel) {
    if (!CheckDateBox(box)) Cancel = true;
}

bool CheckDateBox(ui::TextBox& box) {
    const std::string text = basic::Trim(box.Text());
    if (text.empty()) return true;
    if (!basic::IsDate(text)) return false;
    const double serial = basic::CDate(text);
    // Beyond this the stored day number would silently become today's.
    if (serial > 100000) return false;
    box.SetText(basic::Format(std::floor(serial), "mm/dd/yyyy"));
    return true;
}

void frmDailySales::cbIncSales_Click() { lovSales.Enabled = cbIncSales.Value() == ui::vbChecked; }

// ---- the run ----------------------------------------------------------------------------------

DailySalesOptions frmDailySales::OptionsOfWindow() {
    DailySalesOptions o;
    o.ShowCust = cbShowCust.Value() == ui::vbChecked;
    o.SummOnly = cbSummOnly.Value() == ui::vbChecked;
    o.IncSales = cbIncSales.Value() == ui::vbChecked;
    o.IncRepairs = cbIncRepairs.Value() == ui::vbChecked;
    const int picked = lovSales.ListIndex();
    o.SalesType = picked >= 0 ? lovSales.ItemData(picked) : AllSalesTypes;
    o.SalesTypeText = picked >= 0 ? lovSales.List(picked) : "";
    o.StartText = txtDateStart.Text();
    o.EndText = txtDateEnd.Text();
    o.CompanyName = common::SysRec.company_name;
    auto dayNumber = [](const std::string& text) {
        int32_t serial = static_cast<int32_t>(std::floor(basic::CDate(basic::Trim(text))));
        return common::DateToFile(serial);
    };
    o.RangeFrom = basic::Trim(o.StartText).empty() ? 0 : dayNumber(o.StartText);
    o.RangeTo = dayNumber(o.EndText);
    return o;
}

void frmDailySales::ShowProgress(int scan, int64_t position, int64_t length) {
    ui::ProgressBar& bar = scan == 0 ? ProgressBar1 : ProgressBar2;
    if (position == 0) {
        // An empty file would give a maximum below the minimum.
        bar.SetMax(static_cast<double>(std::max<int64_t>(length, 1)));
        bar.SetMin(1);
        bar.SetValue(1);
        return;
    }
    bar.SetValue(static_cast<double>(std::clamp<int64_t>(position, 1, std::max<int64_t>(length, 1))));
}

void frmDailySales::cmdUpdate_Click() {
    if (cbIncRepairs.Value() != ui::vbChecked && cbIncSales.Value() != ui::vbChecked) {
        ui::MsgBox("Must select either Sales, Repairs, or both.", ui::vbExclamation | ui::vbOKOnly, FormName);
        return;
    }
    if (txtDateEnd.Text().empty()) txtDateEnd.SetText(TodayText());
    if (!CheckDateBox(txtDateStart)) {
        ui::MsgBox("Start date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    if (!CheckDateBox(txtDateEnd) || basic::Trim(txtDateEnd.Text()).empty()) {
        ui::MsgBox("End date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    List1.Clear();
    cmdPrint.Enabled = false;
    const DailySalesOptions options = OptionsOfWindow();

    MousePointer = ui::vbHourglass;
    ProgressBar2.SetValue(ProgressBar2.Min());
    try {
        RunDailySales(report_, options,
                      [this](int scan, int64_t position, int64_t length) { ShowProgress(scan, position, length); });
    } catch (const basic::RuntimeError& e) {
        // A report missing one of its files must not pass for a complete one.
        MousePointer = ui::vbDefault;
        report_.Lines.clear();
        ui::MsgBox(std::string("The work-order files could not be read, so no report was made.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, FormName);
        return;
    }
    for (const std::string& line : report_.Lines) List1.AddItem(line);

    MousePointer = ui::vbDefault;
    cmdPrint.Enabled = true;
    if (Visible()) List1.SetFocus();
    common::SetListScrollWidth(List1, *this);
    if (static_cast<size_t>(List1.ListCount()) >= MaxReportLines) {
        ui::MsgBox("*** INCOMPLETE REPORT ***\r\rMaximum report lines exceeded.\rCurrent line count=" +
                       std::to_string(List1.ListCount()) + ".",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    }
}

// ---- printing -----------------------------------------------------------------------------------

void frmDailySales::cmdPrint_Click() {
    common::PrintOnReportPrinter(*this, FormName, [this] {
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.FontName = "Courier New";
        p.FontSize = 8;
        p.FontBold = true;
        p.Orientation(print::vbPRORLandscape);
        const int count = List1.ListCount();
        for (int i = 0; i < count; ++i) {
            const std::string line = List1.List(i);
            if (line == DetailPageMarker) {
                p.NewPage();
            } else if (line == SummaryPageMarker) {
                p.NewPage();
                p.Orientation(print::vbPRORPortrait);
                p.FontSize = 8;
                if (++i < count) p.Print(List1.List(i));
                p.FontSize = 10;
            } else {
                // As a printer does by itself: a line that would run off the sheet goes on
                // the next one (the closing sections can make the last detail page long).
                if (p.CurrentY + p.TextHeight(line) > p.ScaleTop() + p.ScaleHeight() + 0.001) p.NewPage();
                p.Print(line);
            }
        }
        p.EndDoc();
    });
}

void frmDailySales::cmdPrint_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Button != ui::vbRightButton) return;
    common::PopupMainMenu(*this, cmdPrint.Left + X, cmdPrint.Top + Y);
}

// ---- a listed work order ------------------------------------------------------------------------

void frmDailySales::List1_DblClick() {
    MousePointer = ui::vbHourglass;
    int32_t number = 0;
    if (List1.ListIndex() < 0 || !LineWoNumber(List1.List(List1.ListIndex()), number)) {
        MousePointer = ui::vbDefault;
        return;
    }
    // The lookups also move the current index entry; all of it is put back afterwards.
    const WorkOrders::WorkorderRec saved = WorkOrders::CurrWo;
    const WorkOrders::WoTagRec savedTag = WorkOrders::CurrWoTag;
    const int32_t savedRecNo = WorkOrders::CurrWoTagRecNo;
    const int32_t savedArchOffset = WorkOrders::CurrWoArchOffset;
    const int32_t savedArchTagPos = WorkOrders::CurrWoArchTagPos;
    const bool found = WorkOrders::GetOldWoRec(number, "GetOldWoRec()", false) ||
                       WorkOrders::GetNewWoRec(number, "GetNewWoRec()", true);
    MousePointer = ui::vbDefault;
    if (found) ViewCurrentWorkOrder();
    WorkOrders::CurrWo = saved;
    WorkOrders::CurrWoTag = savedTag;
    WorkOrders::CurrWoTagRecNo = savedRecNo;
    WorkOrders::CurrWoArchOffset = savedArchOffset;
    WorkOrders::CurrWoArchTagPos = savedArchTagPos;
}

void ViewCurrentWorkOrder() {
    workorders::frmWOEdit view;
    view.ViewOnly = true;
    view.Show(ui::vbModal);
    view.Unload();
}

void DailySalesReportCmd() {
    frmDailySales f;
    f.Show(ui::vbModal);
    f.Unload();
}

} // namespace receivables
