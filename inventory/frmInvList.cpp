// inventory/frmInvList.cpp -- the part list window: background load, search and picking.
#include "inventory/frmInvList.h"

#include <limits>

#include <algorithm>
#include <optional>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "inventory/frmInvPartChange.h"
#include "inventory/frmInvPartDelete.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/os/Clock.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Application.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/QuorlixIni.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "common/ProgramSettings.h"

namespace inventory {

bool IsStockedValid = false;

namespace {

constexpr const char* NoPartSelectedText = "No part is selected.";

// A load tick stops reading once it has taken this long, so the window never stalls for
// more than about one frame however large the inventory is.
constexpr auto TickBudget = std::chrono::milliseconds(8);

std::unique_ptr<frmInvList> TheInvList;

// Visual Basic's RSet into a field of `width`: right-aligned, a longer text keeps its first
// characters.
std::string RSet(std::string_view s, size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string CountCaption(int32_t n, const char* tail) { return RSet(std::to_string(n), 7) + tail; }

// The row of a cached tag: its index and its number's sort key.
PartRow RowOfTag(std::string_view rec, int32_t index) {
    PartRow r;
    r.Index = index;
    MakeSortKeyInto(r.SortKey, TagText(rec, 0, Inventory::StockNumberLen));
    return r;
}

// The grid colour that tells the price level.
ui::Color PriceColour(int level) {
    switch (level) {
    case 0: return ui::RGB(255, 192, 203);
    case 1: return ui::RGB(152, 251, 152);
    case 2: return ui::RGB(173, 216, 230);
    default: return ui::RGB(255, 255, 255);
    }
}

int ScaledTwips(int twips) { return twips * (2 * std::max(1, common::FontFactor) + 6) / 8; }

} // namespace

// ---- Creating the window ------------------------------------------------------------------

frmInvList::frmInvList()
    : ui::Form("frmInvList"),
      PartCount(Inventory::InvList.PartCount),
      InvLoaded(Inventory::InvList.InvLoaded),
      PricingLevel(Inventory::InvList.PricingLevel) {
    Caption = "Inventory List";
    UseMinimumSize(9270, 3900);
    Use(ui::SavedState | ui::GlobalKeys);
    SetWidth(7380);
    SetHeight(3930);

    lblSearchPart.Caption = "Part";
    SearchPart.MaxLength = 21;
    lblSearchDesc.Caption = "Description";
    SearchDesc.MaxLength = 39;
    cbAutoSearch.Caption = "Auto-search";
    optStk.Caption = "Stocked";
    optNonStk.Caption = "Non-Stocked";
    optBoth.Caption = "Both";
    for (ui::OptionButton* o : {&optStk, &optNonStk, &optBoth}) {
        o->Container = &frameStocked;
        o->TabStop = false;
    }
    optBoth.SetValue(true);
    DataGrid1.Font.Name = "Courier New";
    LoadingLabel.Caption = "Loading inventory into memory, please stand by...";
    LoadingLabel.Alignment = ui::vbCenter;
    for (ui::CommandButton* b : {&cmdView, &cmdSearch, &cmdAdd, &cmdSelect, &cmdChange, &cmdDelete, &cmdClose})
        b->Container = &Frame1;
    cmdView.UseRole({.Caption = "View", .ToolTipText = "Show Alt. Parts/Qtys <F4>"}, [this] { cmdView_Click(); });
    cmdSearch.UseRole({.Caption = "Search", .ToolTipText = "Locate part <Enter>", .Default = true},
                      [this] { cmdSearch_Click(); });
    cmdAdd.UseRole({.Caption = "Add", .ToolTipText = "Add a new part <Ins>"}, [this] { cmdAdd_Click(); });
    cmdSelect.UseRole({.Caption = "Select", .ToolTipText = "Select highlighted part <F10>"},
                      [this] { cmdSelect_Click(); });
    cmdClose.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdClose_Click(); });
    cmdChange.UseRole({.Caption = "Change", .ToolTipText = "Change Part Number *NOT RECOMMENDED*"},
                      [this] { cmdChange_Click(); });
    cmdDelete.UseRole({.Caption = "Delete", .ToolTipText = "Delete Part Number *NOT RECOMMENDED*"},
                      [this] { cmdDelete_Click(); });
    for (ui::OptionButton* o : {&optStk, &optNonStk, &optBoth}) o->Click = [this] { SearchInv(); };
    SearchPart.Change = [this] { SearchBox_Change(); };
    SearchDesc.Change = [this] { SearchBox_Change(); };
    SearchPart.GotFocus = [this] { SearchBox_GotFocus(SearchPart); };
    SearchDesc.GotFocus = [this] { SearchBox_GotFocus(SearchDesc); };
    UseF1Empties({&SearchPart, &SearchDesc});
    SearchPart.KeyDown = [this](int& k, int) { MoveInList(k); };
    SearchDesc.KeyDown = [this](int& k, int) { MoveInList(k); };
    DataGrid1.HeadClick = [this](int c) { DataGrid1_HeadClick(c); };
    DataGrid1.KeyDown = [this](int& k, int s) { DataGrid1_KeyDown(k, s); };
    DataGrid1.DblClick = [this] { DataGrid1_DblClick(); };
    DataGrid1.MouseUp = [this](int b, int s, float x, float y) { DataGrid1_MouseUp(b, s, x, y); };
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &lblElapsedTime, &TotalParts})
        c->MouseUp = [this](int b, int, float, float) {
            if (b == ui::vbRightButton) ShowFontMenu();
        };
    ReadTimer.SetEnabled(false);
    ReadTimer.SetInterval(1);   // stays 1 ms: each step switches it on again
    UpdTimer.SetEnabled(false);
    UpdTimer.SetInterval(5000);
    AuditTimer.SetEnabled(false);
    AuditTimer.SetInterval(5000);
    ReadTimer.Tick = [this] { ReadTimer_Timer(); };
    UpdTimer.Tick = [this] { UpdTimer_Timer(); };
    AuditTimer.Tick = [this] { AuditTimer_Timer(); };
}

frmInvList::~frmInvList() {
    if (Inventory::InvList.zLoadRecordset) {
        Inventory::InvList.zLoadRecordset = nullptr;
        Inventory::InvList.SetPartCountCaption = nullptr;
    }
}

// ---- Load ---------------------------------------------------------------------------------

void frmInvList::Form_Load() {
    cbAutoSearch.SetValue(basic::CInt(basic::Val(common::GetProgramSetting("frmInvListAutoSearch", "0"))) != 0
                              ? ui::vbChecked
                              : ui::vbUnchecked);
    PartChosen = false;
    AddRequested = false;
    ViewRequested = false;
    AllowMaint = true;
    AllowSelect = true;
    PricingLevel = 3;
    common::SetUpperCase(SearchPart);
    common::SetUpperCase(SearchDesc);
    layoutFontFactor_ = 0;

    Inventory::CreateInvAuditRecordset();
    Inventory::InvList.zLoadRecordset = [this](int32_t i, bool isNew, bool cur) { zLoadRecordset(i, isNew, cur); };
    Inventory::InvList.SetPartCountCaption = [this](const std::string& c) { TotalParts.Caption = c; };

    // The tags carry the stocked flag only from tag version 1 on.
    IsStockedValid = false;
    std::string section = "Inventory";
    std::string version = "0";
    if (common::GetSysIniSetting(section, "InventoryTagVersion", version)) {
        const std::string v = basic::Trim(version);
        IsStockedValid = basic::IsNumeric(v) && basic::Val(v) > 0;
    }
    isStockedValid_ = IsStockedValid;
    frameStocked.Visible = IsStockedValid;

    if (!InvLoaded) {
        for (ui::CommandButton* b : {&cmdAdd, &cmdSearch, &cmdSelect, &cmdView, &cmdChange, &cmdDelete})
            b->Enabled = false;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&SearchPart, &SearchDesc, &cbAutoSearch})
            c->Enabled = false;
        BlockSize = 16384;
        PartCount = 0;
        BlocksRead = 0;
        int64_t len = 0;
        try {
            len = files::FileLen(common::DataDir + Inventory::InvTagFileName);
        } catch (const basic::RuntimeError&) {
            len = 0;
        }
        BlockCount = static_cast<int32_t>(len / BlockSize) + 1;
        LoadProgress.SetMax(BlockCount);
        LoadProgress.Visible = true;
        LoadingLabel.Visible = true;
        loadStart_ = os::Now();
        CreatePartsRs();
        // The first read waits for the timer's first tick: start-up shows the main window first.
        ReadTimer.SetEnabled(true);
    }
}

void frmInvList::CreatePartsRs() {
    const int32_t expected = std::max(0, Inventory::InvTagCache.Slots());
    PartsRs.Create(IsStockedValid, static_cast<size_t>(expected));
    PartsRs.FormSearchTextsWithLoad();
    DataGrid1.Visible = false;
}

void frmInvList::FinishLoadNow() {
    if (!Loaded()) Load();
    while (!InvLoaded) {
        ReadTimer.SetEnabled(false);
        LoadNextInvBlock();
    }
}

void frmInvList::ReadTimer_Timer() {
    ReadTimer.SetEnabled(false);
    if (InvLoaded) {
        // The ticks after the load: the searched texts brought up to date with what was
        // written meanwhile, and each row's entry noted (a search before it does both
        // itself).
        const auto deadline = std::chrono::steady_clock::now() + TickBudget;
        if (!PartsRs.FormSearchTexts(deadline) || !PartsRs.MakeRowEntries(deadline)) ReadTimer.SetEnabled(true);
        return;
    }
    LoadNextInvBlock();
}

// One load step: as many blocks of 128 tags as fit in the tick's time, each block's rows
// added in one batch; the timer goes on again while more remains.
void frmInvList::LoadNextInvBlock() {
    if (InvLoaded) return;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + TickBudget;
    if (!sorting_) {
        bool done = false;
        try {
            // Under one open until the tick is spent; each read's tags taken while fresh.
            int32_t added = 0;
            done = Inventory::LoadInvTagBlocks(INT32_MAX, added, [this, deadline](int32_t from, int32_t to) {
                TakeLoadedTags(from, to);
                return std::chrono::steady_clock::now() < deadline;
            });
        } catch (const basic::RuntimeError&) {
            ShowCounts();
            ui::MsgBox("Error reading inventory tags - Click OK to retry.", ui::vbOKOnly | ui::vbExclamation, "frmInvList");
            ReadTimer.SetEnabled(true);
            return;
        }
        BlocksRead = std::min(BlockCount, (Inventory::InvTagCount + 127) / 128);
        ShowCounts();
        LoadProgress.SetValue(std::min<double>(BlocksRead, LoadProgress.Max()));
        if (!done) {
            ReadTimer.SetEnabled(true);
            return;
        }
        BlocksRead = BlockCount + 1;
        sorting_ = true;
    }
    // The list in SortKey order, spread over ticks as well; the window is made ready in a
    // tick of its own.
    if (!sorted_) {
        sorted_ = PartsRs.SortInSteps("SortKey", deadline);
        ReadTimer.SetEnabled(true);
        return;
    }
    // The searched texts too, before the boxes take a keystroke: the first search finds
    // them made.
    if (!PartsRs.FormSearchTexts(deadline)) {
        ReadTimer.SetEnabled(true);
        return;
    }
    sorting_ = false;
    sorted_ = false;
    FinishLoad();
}

// The cache entries the store added: a record with a number, a description or a master
// offset counts as a part; one with a number gets its row.
void frmInvList::TakeLoadedTags(int32_t from, int32_t to) {
    PartCount += PartsRs.AppendLoadedTags(from, to);
}

void frmInvList::ShowCounts() {
    TotalParts.Caption = CountCaption(PartCount, " Total Parts");
    lblMatchParts.Caption = CountCaption(PartCount, " Matches    ");
}

void frmInvList::FinishLoad() {
    LoadProgress.Visible = false;
    InvLoaded = true;
    EnableListButtons();
    LoadingLabel.Visible = false;

    // The view is the sort's already (no search yet): the last sort step made it.
    lblMatchParts.Caption = CountCaption(static_cast<int32_t>(PartsRs.RecordCount()), " Matches    ");
    ui::GridRowSource source;
    for (int f = 0; f < PartsRs.FieldCount(); ++f) source.FieldNames.push_back(PartsRecordset::FieldName(f));
    source.RecordCount = [this] { return PartsRs.IsOpen() ? PartsRs.RecordCount() : 0L; };
    source.CellText = [this](long row, int field) { return PartsRs.TextAt(row, field); };
    source.AbsolutePosition = [this] { return PartsRs.IsOpen() ? PartsRs.AbsolutePosition() : -1L; };
    source.SetAbsolutePosition = [this](long p) { PartsRs.SetAbsolutePosition(p); };
    DataGrid1.ClearColumns();
    DataGrid1.SetRowSource(std::move(source));
    SetUpGridColumns();
    DataGrid1.Visible = true;
    LayOut();

    loadEnd_ = os::Now();
    lblElapsedTime.Caption = basic::Format(loadEnd_ - loadStart_, "h:mm:ss");
    ui::Beep();
    UpdTimer.SetInterval(5000);
    UpdTimer.SetEnabled(true);
    AuditTimer.SetInterval(5000);
    AuditTimer.SetEnabled(true);
    ReadTimer.SetEnabled(true);   // on, for the searched texts
    for (ui::Control* c : std::initializer_list<ui::Control*>{&SearchPart, &SearchDesc, &cbAutoSearch})
        c->Enabled = true;
}

// ---- The part list's rows -----------------------------------------------------------------

std::string frmInvList::MakeSortKey(std::string_view partNumber) {
    char key[sizeof(PartRow::SortKey)] = {};
    MakeSortKeyInto(key, partNumber);
    return std::string(key, strnlen(key, sizeof key));
}

void frmInvList::zLoadRecordset(int32_t index, bool isNew, bool rowIsCurrent) {
    if (!PartsRs.IsOpen()) return;
    const std::string_view rec = Inventory::InvTagCache.Raw(index);
    const PartRow fresh = RowOfTag(rec, index);
    if (isNew) {
        PartsRs.AddNew(fresh);
        return;
    }
    if (rowIsCurrent) {
        if (!PartsRs.IsBOF() && !PartsRs.IsEOF()) PartsRs.CurrentRow() = fresh;
        return;
    }
    const std::string filter = PartsRs.Filter();
    PartsRs.SetFilter(data::Criteria("SortKey", "=", std::string(SortKeyOf(fresh))));
    // Two parts may share a number: the row of this very cache entry is the one refreshed.
    long targetPosition = 0;
    for (; !PartsRs.IsEOF(); PartsRs.MoveNext()) {
        if (targetPosition == 0) targetPosition = PartsRs.AbsolutePosition();
        if (PartsRs.CurrentRowRead().Index == index) {
            targetPosition = PartsRs.AbsolutePosition();
            break;
        }
    }
    if (targetPosition > 0) {
        PartsRs.SetAbsolutePosition(targetPosition);
        PartsRs.CurrentRow() = fresh;
    }
    PartsRs.SetFilter(filter == "0" ? std::string() : filter);
}

// ---- Showing the window -------------------------------------------------------------------

void frmInvList::Form_Activate() {
    if (layoutFontFactor_ != common::FontFactor) LayOut();
    for (ui::OptionButton* o : {&optStk, &optNonStk, &optBoth}) o->TabStop = false;
    // Back from its own change or delete dialog the list keeps its row.
    if (!InvLoaded || ownDialogUp_) return;
    try {
        ui::TextBox& box = lastSearchBox_ ? *lastSearchBox_ : SearchPart;
        if (box.Enabled && box.Visible) box.SetFocus();
        ShowPriceLevel(PricingLevel);
        PartsRs.MoveFirst();
        PartsRs.Move(rememberedPosition_ - 1);
        DataGrid1.Refresh();
    } catch (const basic::RuntimeError&) {
        // A focus or a position that cannot be set leaves the list as it is.
    }
}

void frmInvList::Form_Paint() { EnableListButtons(); }

void frmInvList::EnableListButtons() {
    if (!InvLoaded) return;
    cmdAdd.Enabled = AllowMaint;
    cmdChange.Enabled = AllowMaint;
    cmdDelete.Enabled = AllowMaint;
    cmdSelect.Enabled = AllowSelect;
    cmdSearch.Enabled = true;
    cmdView.Enabled = true;
}

void frmInvList::Form_Resize() { LayOut(); }

// Rows and widths grow with the font factor: the search row at the top, the grid in the
// middle, the counts under it and the buttons at the foot (the progress bar above them
// while the list loads).
void frmInvList::LayOut() {
    if (layoutFontFactor_ != common::FontFactor) {
        const int before = layoutFontFactor_;
        common::ApplyFontSize(*this);
        DataGrid1.Font.Size = static_cast<float>(2 * std::max(1, common::FontFactor) + 6);
        layoutFontFactor_ = common::FontFactor;
        // The list stays loaded between uses: its columns widen with the font it shows now.
        if (DataGrid1.ColumnCount() > 0) SetUpGridColumns();
        // A window sized for a larger font of this session shrinks with the font, as a size
        // saved at another font is not restored; the least size below grows it for a larger.
        if (before > common::FontFactor && Loaded() && WindowState() == ui::vbNormal) {
            const int was = 2 * before + 6, now = 2 * std::max(1, common::FontFactor) + 6;
            auto scaled = [was, now](int twips) {
                return static_cast<int>(std::min<int64_t>(int64_t{twips} * now / was, std::numeric_limits<int>::max()));
            };
            SetWidth(scaled(Width()));
            SetHeight(scaled(Height()));
        }
    }
    // The least size grows with the font, so that the list keeps its rows and its columns.
    if (Loaded() && WindowState() == ui::vbNormal) {
        if (Width() < ScaledTwips(9270)) SetWidth(ScaledTwips(9270));
        if (Height() < ScaledTwips(3900)) SetHeight(ScaledTwips(3900));
    }
    frameStocked.Visible = isStockedValid_;
    const int m = 60, gap = 60;
    const int rowH = ScaledTwips(300);
    const int btnH = ScaledTwips(375);
    int cw = std::max(ScaleWidth(), 4000);
    const int ch = std::max(ScaleHeight(), 3000);

    int x = m;
    const int top = m + 90;
    auto place = [&](ui::Control& c, int width, int height, int y) {
        c.Move(x, y, width, height);
        x += width + gap;
    };
    place(lblSearchPart, ScaledTwips(420), rowH, top + 45);
    place(SearchPart, ScaledTwips(1900), rowH, top);
    place(lblSearchDesc, ScaledTwips(900), rowH, top + 45);
    const int autoW = ScaledTwips(1200);
    // Each stocked option as wide as its caption and the circle before it (shares of a
    // fixed frame cut "Stocked" and "Non-Stocked").
    const auto optionW = [](const ui::OptionButton& o) {
        constexpr int Circle = 360;
        return static_cast<int>(std::ceil(ui::ShownWidth(o.Caption, o.Font))) + Circle;
    };
    const int stkW = optionW(optStk), nonStkW = optionW(optNonStk), bothW = optionW(optBoth);
    const int frameW = isStockedValid_ ? 90 + stkW + nonStkW + bothW + 90 : 0;
    // The search row's least: a window narrower than it widens rather than push the options
    // past its edge.
    const int rowNeed = x + ScaledTwips(1200) + autoW + frameW + 3 * gap + m;
    if (cw < rowNeed && Loaded() && WindowState() == ui::vbNormal) {
        SetWidth(Width() + rowNeed - cw);
        cw = std::max(ScaleWidth(), 4000);
    }
    const int descW = std::max(ScaledTwips(1200), cw - x - autoW - frameW - 3 * gap - m);
    place(SearchDesc, descW, rowH, top);
    x += gap;
    place(cbAutoSearch, autoW, rowH, top);
    if (isStockedValid_) {
        frameStocked.Move(x, m, frameW, rowH + 210);
        optStk.Move(90, 180, stkW, rowH - 30);
        optNonStk.Move(90 + stkW, 180, nonStkW, rowH - 30);
        optBoth.Move(90 + stkW + nonStkW, 180, bothW, rowH - 30);
    }
    const int gridTop = m + rowH + 300;
    const int frameH = btnH + 240;
    const int frameTop = ch - m - frameH;
    const int countsTop = frameTop - gap - rowH;
    const int gridH = std::max(600, countsTop - gap - gridTop);
    DataGrid1.Move(m, gridTop, cw - 2 * m, gridH);
    DataGrid1.RowHeight = ScaledTwips(240);
    LoadingLabel.Move(m, gridTop + gridH / 2 - rowH, cw - 2 * m, rowH);
    LoadProgress.Move(m, frameTop - gap - rowH, cw - 2 * m, rowH);
    TotalParts.Move(m, countsTop, ScaledTwips(1800), rowH);
    lblMatchParts.Move(m + ScaledTwips(1800) + gap, countsTop, ScaledTwips(1800), rowH);
    lblElapsedTime.Move(cw - m - ScaledTwips(1200), countsTop, ScaledTwips(1200), rowH);
    lblElapsedTime.Alignment = ui::vbRightJustify;
    Frame1.Move(m, frameTop, cw - 2 * m, frameH);
    const int n = 7;
    const int bw = std::min(ScaledTwips(1200), (cw - 2 * m - 240 - (n - 1) * gap) / n);
    int bx = 120;
    for (ui::CommandButton* b : {&cmdView, &cmdSearch, &cmdAdd, &cmdSelect, &cmdChange, &cmdDelete, &cmdClose}) {
        b->Move(bx, 150, bw, btnH);
        bx += bw + gap;
    }
}

void frmInvList::SetUpGridColumns() {
    // A character of the grid's font, and a little for the cell's margins.
    const int charW = static_cast<int>(std::ceil(
        fonts::TextWidthTwips("0", DataGrid1.Font.Name, DataGrid1.Font.Size, DataGrid1.Font.Bold))) + ScaledTwips(10);
    for (int c = 0; c < DataGrid1.ColumnCount(); ++c) {
        ui::GridColumn& col = DataGrid1.Columns(c);
        col.Locked = true;
        col.Visible = false;
        switch (c) {
        case fldPart:
            // A part number of its 20 characters whole, as the screen draws them.
            col.Visible = true;
            col.Width = static_cast<int>(std::ceil(ui::ShownWidth(std::string(20, 'M'), DataGrid1.Font))) + ui::CellPadding;
            col.Whole = true;
            break;
        case fldDescription: col.Visible = true; col.Width = charW * 34; break;
        case fldQty: col.Visible = true; col.Width = charW * 7; col.Alignment = ui::vbRightJustify; break;
        case fldRetail1: col.Visible = true; col.Caption = "Retail"; col.Width = charW * 9; col.Alignment = ui::vbRightJustify; break;
        case fldRetail: case fldResale: case fldWholesale: case fldCost:
            col.Width = charW * 9;
            col.Alignment = ui::vbRightJustify;
            break;
        default: break;
        }
    }
    ShowPriceLevel(PricingLevel);
}

int frmInvList::ShownPriceLevel() {
    for (int level = 0; level <= 3; ++level) {
        const int f = fldCost - level;   // Cost 8, Wholesale 7, Resale 6, Retail 5
        if (f < DataGrid1.ColumnCount() && DataGrid1.Columns(f).Visible) return level;
    }
    return 3;
}

void frmInvList::ShowPriceLevel(int level) {
    if (level < 0 || level > 2) level = 3;
    if (DataGrid1.ColumnCount() > fldCost) {
        for (int l = 0; l <= 3; ++l) DataGrid1.Columns(fldCost - l).Visible = l == level;
    }
    DataGrid1.BackColor = PriceColour(level);
    DataGrid1.Refresh();
}

// ---- Searching ----------------------------------------------------------------------------

void frmInvList::SearchInv() {
    if (!PartsRs.IsOpen()) return;
    lblMatchParts.Caption = "Searching...";
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const auto start = std::chrono::steady_clock::now();
    std::string filter;
    auto add = [&filter](const std::string& clause) {
        if (!filter.empty()) filter += " and ";
        filter += clause;
    };
    if (IsStockedValid) {
        if (optStk.Value()) add(data::Criteria("IsStocked", "=", "1"));
        else if (optNonStk.Value()) add(data::Criteria("IsStocked", "=", "0"));
    }
    // The criteria helper doubles the quotes; wildcards typed by the operator are searched
    // for as the operator typed them, as before.
    const std::string p = basic::Trim(SearchPart.Text());
    if (!p.empty()) add(data::Criteria("Part", "like", "*" + p + "*"));
    const std::string d = basic::Trim(SearchDesc.Text());
    if (!d.empty()) add(data::Criteria("Description", "like", "*" + d + "*"));
    PartsRs.SetFilter(filter);
    ui::Screen.SetMousePointer(ui::vbDefault);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lblElapsedTime.Caption = common::TwoDecimals(seconds);
    lblMatchParts.Caption = std::to_string(PartsRs.RecordCount()) + " Matches    ";
    DataGrid1.Refresh();
}

void frmInvList::SearchBox_Change() {
    if (cbAutoSearch.Value() == ui::vbChecked) SearchInv();
}

void frmInvList::SearchBox_GotFocus(ui::TextBox& box) {
    common::SelectAllText(box);
    lastSearchBox_ = &box;
}

// Up, Down, Page Up, Page Down, Home and End move the list's current row; the keys still
// reach the search box.
void frmInvList::MoveInList(int keyCode) {
    if (!PartsRs.IsOpen() || PartsRs.IsBOF() || PartsRs.IsEOF()) return;
    const long count = PartsRs.RecordCount();
    const long pos = PartsRs.AbsolutePosition();
    const long page = std::max(1, DataGrid1.VisibleRows() - 2);
    long target = pos;
    switch (keyCode) {
    case ui::vbKeyUp: target = pos - 1; break;
    case ui::vbKeyDown: target = pos + 1; break;
    case ui::vbKeyPageUp: target = pos - page; break;
    case ui::vbKeyPageDown: target = pos + page; break;
    case ui::vbKeyHome: target = 1; break;
    case ui::vbKeyEnd: target = count; break;
    default: return;
    }
    PartsRs.SetAbsolutePosition(std::clamp(target, 1L, count));
    DataGrid1.Refresh();
}

// ---- Keys, the grid and the menus ---------------------------------------------------------

void frmInvList::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;   // the program's hot keys have been taken before
    switch (KeyCode) {
    case ui::vbKeyF5:
        if (InvLoaded) DataGrid1_HeadClick(fldRetail1);
        break;
    case ui::vbKeyF6:
        if (InvLoaded) DataGrid1_HeadClick(fldCost - ShownPriceLevel());
        break;
    case ui::vbKeyF10:
        // Select's key; View's while Select cannot take it.
        KeyCode = 0;
        if (cmdView.Enabled) cmdView_Click();
        break;
    case ui::vbKeyDelete:
        if (cmdDelete.Enabled) cmdDelete_Click();
        break;
    default: break;
    }
}

void frmInvList::DataGrid1_HeadClick(int ColIndex) {
    if (!PartsRs.IsOpen()) return;
    const int shown = ShownPriceLevel();
    int level = shown;
    if (ColIndex == fldPart) {
        PartsRs.SetSort(PartsRs.Sort() == "Part" ? "Part DESC" : "Part");
    } else if (ColIndex == fldDescription) {
        PartsRs.SetSort(PartsRs.Sort() == "Description" ? "Description DESC" : "Description");
    } else if (ColIndex == fldRetail1) {
        level = shown == 3 ? 2 : (shown == 2 ? 1 : 3);
    } else if (ColIndex == fldCost - shown) {
        level = shown == 3 ? 2 : (shown == 2 ? 1 : (shown == 1 ? 0 : 3));
    }
    if (level != shown) {
        PricingLevel = level;
        ShowPriceLevel(level);
    }
    DataGrid1.Refresh();
}

void frmInvList::CopyCurrentPart() {
    if (!PartsRs.IsOpen() || PartsRs.IsBOF() || PartsRs.IsEOF()) return;
    ui::Clipboard.Clear();
    ui::Clipboard.SetText(basic::Trim(PartsRs["Part"].Text()));
}

// The program's hot keys (Ctrl+Alt+C among them) have been taken by the window first.
void frmInvList::DataGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == 'C' && (Shift & ui::vbCtrlMask) && !(Shift & ui::vbAltMask)) CopyCurrentPart();
}

void frmInvList::DataGrid1_DblClick() {
    if (AllowSelect) cmdSelect_Click();
    else cmdView_Click();
}

void frmInvList::DataGrid1_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift; (void)X; (void)Y;
    if (Button == ui::vbRightButton) common::PopupEditMenu(*this);
}

void frmInvList::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift; (void)X; (void)Y;
    if (Button == ui::vbRightButton) ShowFontMenu();
}

void frmInvList::ShowFontMenu() {
    common::PopupFontMenu(*this);
    if (layoutFontFactor_ != common::FontFactor) LayOut();
}

// ---- Buttons ------------------------------------------------------------------------------

bool frmInvList::NoPartSelected() {
    if (PartsRs.IsOpen() && !PartsRs.IsBOF() && !PartsRs.IsEOF()) return false;
    ui::MsgBox(NoPartSelectedText, ui::vbOKOnly, "frmInvList");
    return true;
}

void frmInvList::cmdSelect_Click() {
    if (NoPartSelected()) return;
    PartChosen = true;
    SelIndex = PartsRs["Index"].Long();
    SelTag = PartsRs["Tag"].Long();
    rememberedPosition_ = PartsRs.AbsolutePosition();
    Hide();
}

void frmInvList::cmdView_Click() {
    if (NoPartSelected()) return;
    PartChosen = true;
    SelIndex = PartsRs["Index"].Long();
    SelTag = PartsRs["Tag"].Long();
    ViewRequested = true;
    Hide();
}

void frmInvList::cmdAdd_Click() {
    if (!optBoth.Value()) optBoth.SetValue(true);   // its Click runs the search
    PartChosen = true;
    AddRequested = true;
    Hide();
}

void frmInvList::cmdSearch_Click() { SearchInv(); }

void frmInvList::cmdClose_Click() {
    PartChosen = false;
    Hide();
}

void frmInvList::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode == ui::vbFormControlMenu) {
        Cancel = true;
        cmdClose_Click();
        return;
    }
    cmdClose_Click();
}

void frmInvList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    ReadTimer.SetEnabled(false);
    UpdTimer.SetEnabled(false);
    AuditTimer.SetEnabled(false);
    common::SaveProgramSetting("frmInvListAutoSearch", std::to_string(cbAutoSearch.Value()));
}

// ---- Updates between running copies -------------------------------------------------------

void frmInvList::UpdTimer_Timer() {
    UpdTimer.SetEnabled(false);
    switch (Inventory::InvUpdFileState()) {
    case Inventory::InvUpdState::Missing:
        // Looked for again, a second apart, before this copy gives up receiving.
        if (common::DataFileExists(Inventory::InvUpdFileName)) break;
        ui::MsgBox(std::string("Warning!") + "\r" + "Inventory update file " + Inventory::InvUpdFileName +
                       " does not exist." + "\r" + "Please exit and restart Quorlix.",
                   ui::vbOKOnly | ui::vbExclamation, "Automatic Inventory Update");
        return;
    case Inventory::InvUpdState::Empty: break;
    case Inventory::InvUpdState::Pending: Inventory::ApplyInvUpdates(); break;
    }
    UpdTimer.SetEnabled(true);
}

void frmInvList::AuditTimer_Timer() {
    const bool wasOn = AuditTimer.IsEnabled();
    AuditTimer.SetEnabled(false);
    try {
        Inventory::BroadcastPendingUpdates();
    } catch (const basic::RuntimeError&) {
        // A file that cannot be written now gets the queue on a later tick.
    }
    if (wasOn) AuditTimer.SetEnabled(true);
}

// ---- Part-number change and delete --------------------------------------------------------

void frmInvList::cmdChange_Click() {
    if (!PartsRs.IsOpen() || PartsRs.RecordCount() == 0 || PartsRs.IsBOF() || PartsRs.IsEOF()) {
        ui::MsgBox(NoPartSelectedText, ui::vbOKOnly, Caption);
        return;
    }
    const std::string part = common::TrimNull(PartsRs["Part"].Text());
    frmInvPartChange dlg;
    dlg.Load();
    dlg.lblPart.Caption = part;
    dlg.txtNewPart.SetText(part);
    dlg.lblDesc.Caption = common::TrimNull(PartsRs["Description"].Text());
    ownDialogUp_ = true;
    dlg.Show(ui::vbModal);
    ownDialogUp_ = false;
    if (dlg.Accepted) ChangePartNumber(part, basic::Trim(dlg.txtNewPart.Text()));
    dlg.Unload();
    RefreshSearch();
}

void frmInvList::ChangePartNumber(const std::string& oldNumber, const std::string& newNumber) {
    (void)oldNumber;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    int32_t tag = PartsRs["Tag"].Long();
    const int32_t index = PartsRs["Index"].Long();
    if (Inventory::ReadInventory(tag, index)) {
        Inventory::CurrMast.StockNumber = newNumber;
        Inventory::CurrMast.UsageHead = -1;
        Inventory::CurrMast.RcvHead = -1;
        Inventory::CurrTag.StockNumber = newNumber;
        if (Inventory::WriteInventory(tag, index, false, false, true)) {
            // The row reads the part's new number from the cache; its sort key follows.
            SetSortKey(PartsRs.CurrentRow(), MakeSortKey(newNumber));
        }
    }
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmInvList::cmdDelete_Click() {
    if (!PartsRs.IsOpen() || PartsRs.IsBOF() || PartsRs.IsEOF()) {
        ui::MsgBox(NoPartSelectedText, ui::vbOKOnly, Caption);
        return;
    }
    const std::string part = common::TrimNull(PartsRs["Part"].Text());
    frmInvPartDelete dlg;
    dlg.Load();
    dlg.lblPart.Caption = part;
    dlg.lblDesc.Caption = common::TrimNull(PartsRs["Description"].Text());
    ownDialogUp_ = true;
    dlg.Show(ui::vbModal);
    ownDialogUp_ = false;
    if (dlg.Accepted) DeletePartNumber(part);
    dlg.Unload();
    RefreshSearch();
}

void frmInvList::DeletePartNumber(const std::string& number) {
    (void)number;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    int32_t tag = PartsRs["Tag"].Long();
    const int32_t index = PartsRs["Index"].Long();
    if (Inventory::ReadInventory(tag, index)) {
        Inventory::CurrMast.Deleted = 1;
        Inventory::CurrTag.StockNumber.clear();
        if (Inventory::WriteInventory(tag, index, false, false, true)) PartsRs.Delete();
    }
    ui::Screen.SetMousePointer(ui::vbDefault);
}

// The search again with empty boxes, then with the operator's texts, so the list shows
// the change.
void frmInvList::RefreshSearch() {
    const std::string part = SearchPart.Text();
    const std::string desc = SearchDesc.Text();
    const int autoSearch = cbAutoSearch.Value();
    // The part chosen stays chosen: Select after the dialog takes the same part.
    std::optional<int32_t> chosen;
    if (PartsRs.IsOpen() && !PartsRs.IsBOF() && !PartsRs.IsEOF()) chosen = PartsRs.CurrentRowRead().Index;
    cbAutoSearch.SetValue(ui::vbUnchecked);
    SearchPart.SetText("");
    SearchDesc.SetText("");
    SearchInv();
    SearchPart.SetText(part);
    SearchDesc.SetText(desc);
    SearchInv();
    cbAutoSearch.SetValue(autoSearch);
    // Deleted, or no longer among the matches: the list stays where the search left it.
    for (long row = 0; chosen && row < PartsRs.RecordCount(); ++row) {
        if (PartsRs.RowAt(row).Index != *chosen || PartsRs.RowAt(row).Deleted) continue;
        PartsRs.SetAbsolutePosition(row + 1);
        DataGrid1.Refresh();
        return;
    }
}

// ---- The one instance ---------------------------------------------------------------------

frmInvList& InvListForm() {
    if (!TheInvList) TheInvList = std::make_unique<frmInvList>();
    return *TheInvList;
}

bool InvListFormExists() { return TheInvList != nullptr; }

void CopyCurrentPartOfList() {
    if (TheInvList) TheInvList->CopyCurrentPart();
}

void UnloadInvListForm() {
    if (!TheInvList) return;
    TheInvList->Unload();
    TheInvList->PartsRs.Close();
    TheInvList.reset();
    Inventory::InvList = Inventory::InvListLink{};
}

} // namespace inventory
