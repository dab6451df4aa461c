// inventory/frmInvWork.cpp -- the inventory worksheet: its list, the count sheet printout.
#include "inventory/frmInvWork.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/WindowUtilities.h"
#include "customers/ReportWindow.h"
#include "inventory/InvReports.h"
#include "inventory/ReportWindows.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/RcvLog.h"
#include "common/ProgramSettings.h"

namespace inventory {

using common::TrimNull;

namespace {
// Builds a list of parts for a stock count and prints it as a sheet with room for notes.
// cmdUpdate_Click opens the master file scan, locks the choices, lays out the columns, takes one
// copy of the choices and lets ListChosenParts add the rows; EndUpdate completes the alternates'
// rows and unlocks the window. The build yields to window events, and CancelRequested is how
// Cancel, the close box or a lost file stops it. listHasAlt_, listHasCount_ and the column
// positions record the list as built, and the sizing and printing code goes by them and not by the
// option buttons.
constexpr const char* InvWorkTitle = "Inventory Worksheet";
constexpr ui::Color Lilac = ui::RGB(192, 192, 255);
} // namespace

frmInvWork::frmInvWork() : ui::Form("frmInvWork") {
    Caption = InvWorkTitle;
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(8070, 5940);
    SetWidth(7380);
    SetHeight(3930);
    BackColor = Lilac;
    PlaceFilterLists(Label1_0, Label1_1, Label1_2, DeptList, ManuList, VendList);
    for (ui::Label* l : {&Label1_0, &Label1_1, &Label1_2, &Label1_6}) l->BackColor = Lilac;
    for (ui::ComboBox* list : {&DeptList, &ManuList, &VendList}) {
        list->Font.Size = 8.25;
        list->Height = 330;
    }
    Label1_6.Caption = "Location";
    Label1_6.Move(120, 1245, 1095, 255);
    txtLocation.Move(1320, 1200, 3135, 285);
    common::SetUpperCase(txtLocation);

    // One line of option buttons. The options and texts run in parallel, and a null label means
    // the row has no caption.
    struct OptionRow {
        ui::PictureBox* frame;
        ui::Label* label;
        const char* caption;
        int labelLeft, frameLeft, top, frameWidth;
        std::vector<ui::OptionButton*> options;
        std::vector<const char*> texts;
    };
    const OptionRow rows[] = {
        {&Frame1, nullptr, "", 0, 4680, 120, 3255, {&optStocked, &optNotStocked, &optStockBoth}, {"Stocked", "Not Stocked", "Both"}},
        {&Frame2, &Label1_3, "Show Alternates", 4800, 6240, 480, 1335, {&optShowAltYes, &optShowAltNo}, {"Yes", "No"}},
        {&Frame3, &Label1_4, "Suppress 0 Counts", 4740, 6240, 840, 1335, {&optSupp0Yes, &optSupp0No}, {"Yes", "No"}},
        {&Frame5, &Label1_7, "Include Current Counts", 4800, 6600, 1200, 1335, {&optIncludeCurrYes, &optIncludeCurrNo}, {"Yes", "No"}},
    };
    for (const OptionRow& r : rows) {
        r.frame->BorderStyle = 0;
        r.frame->BackColor = Lilac;
        r.frame->Move(r.frameLeft, r.top, r.frameWidth, 255);
        if (r.label) {
            r.label->Caption = r.caption;
            r.label->BackColor = Lilac;
            // The label fills the gap up to its frame: for Show Alternates that is 6240 - 4800 -
            // 15 = 1425.
            r.label->Move(r.labelLeft, r.top + 15, r.frameLeft - r.labelLeft - 15, 255);
        }
        int x = 0;
        for (size_t k = 0; k < r.options.size(); ++k) {
            ui::OptionButton* o = r.options[k];
            // Option buttons exclude one another within their container, so each group needs a
            // frame of its own or all four groups would share a single choice.
            o->Container = r.frame;
            o->Caption = r.texts[k];
            o->BackColor = Lilac;
            // The last keeps inside its frame.
            const int w = std::min(r.label ? 660 : (k == 1 ? 1275 : 960), r.frameWidth - x);
            // In the first row Stocked takes 0 to 960, Not Stocked 990 to 2265, and Both the
            // remaining 960 from 2295. In a Yes/No row, No starts at 690 and is cut from 660 to
            // 645 by the frame's 1335.
            o->Move(x, 0, w, 255);
            x += w + 30;
        }
    }
    optStockBoth.SetValue(true);
    optShowAltNo.SetValue(true);
    optSupp0Yes.SetValue(true);
    optIncludeCurrNo.SetValue(true);

    SetUpReportList(ListView1);
    ListView1.Font.Size = 8.25;
    ListView1.Move(120, 1680, 7695, 3255);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) { ListView1_ColumnClick(column); };
    ListView1.DblClick = [this] {
        // An alternate's row has its parent's number as text, so the parent is what opens.
        if (const ui::ListItem* item = ListView1.SelectedItem()) EditListedPart(basic::Trim(item->Text));
    };
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print <Alt+F2>"), [this] { cmdPrint_Click(); });
    cmdCancel.Move(120, 5040, 855, 375);
    cmdUpdate.Move(1080, 5040, 855, 375);
    cmdPrint.Move(2040, 5040, 855, 375);
    UsePopupOverPrint(*this, cmdPrint);
    ProgressBar1.Move(3000, 5040, 4815, 255);

    // Makes the Enter handler for one control. The returned handler keeps a reference to next,
    // which is valid because the controls passed here are members of the form and live as long as
    // it does.
    const auto enterTo = [this](ui::Control& next) {
        return [this, &next](int& k) {
            if (k != 13) return;
            k = 0;
            if (Visible() && next.Visible && next.Enabled) next.SetFocus();
        };
    };
    // Enter goes round from location to department, manufacturer and vendor and back to location;
    // the option buttons are not part of the circle.
    txtLocation.KeyPress = enterTo(DeptList);
    DeptList.KeyPress = enterTo(ManuList);
    ManuList.KeyPress = enterTo(VendList);
    VendList.KeyPress = enterTo(txtLocation);
}

namespace {
// The option keys in the order they are read: within a group the last one stored as True
// is the one chosen.
struct OptionKey {
    const char* key;
    // A pointer to member lets the table be a constant that names buttons without a form at hand;
    // Form_Load and Form_Unload apply it to their own.
    ui::OptionButton frmInvWork::*option;
};
// The order also sets the defaults. A key with no stored value reads as True, so on a first run
// the last entry of each group wins: Both, no alternates, zeros suppressed, no current counts.
// That is why the Yes of Suppress 0 comes after its No, and it agrees with the constructor's
// choices.
constexpr OptionKey ReadOrder[] = {
    {"frmInvWorkOptStocked", &frmInvWork::optStocked},
    {"frmInvWorkOptNotStocked", &frmInvWork::optNotStocked},
    {"frmInvWorkOptStockBoth", &frmInvWork::optStockBoth},
    {"frmInvWorkOptShowAltYes", &frmInvWork::optShowAltYes},
    {"frmInvWorkOptShowAltNo", &frmInvWork::optShowAltNo},
    {"frmInvWorkOptSupp0No", &frmInvWork::optSupp0No},
    {"frmInvWorkOptSupp0Yes", &frmInvWork::optSupp0Yes},
    {"frmInvWorkOptIncludeCurrYes", &frmInvWork::optIncludeCurrYes},
    {"frmInvWorkOptIncludeCurrNo", &frmInvWork::optIncludeCurrNo},
};
} // namespace

void frmInvWork::Form_Load() {
    for (const OptionKey& k : ReadOrder)
        if (common::GetProgramSetting(k.key, "True") == "True") (this->*k.option).SetValue(true);
    FillNameList(DeptList, common::DeptNames, false);
    FillNameList(ManuList, common::ManufNames, false);
    FillVendorList(VendList);
    ProgressBar1.Visible = false;
    cmdPrint.Enabled = false;
}

void frmInvWork::Form_Unload(bool&) {
    try {
        // The state of each button is written, chosen or not. The explicit False values matter,
        // because a missing key would be read back as True.
        for (const OptionKey& k : ReadOrder)
            common::SaveProgramSetting(k.key, (this->*k.option).Value() ? "True" : "False");
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written keeps the last choices.
    }
}

void frmInvWork::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    for (ui::CommandButton* b : {&cmdCancel, &cmdUpdate, &cmdPrint}) b->Top = h - 900;
    ListView1.Width = std::max(0, w - 375);
    ListView1.Height = std::max(0, h - 2685);
    ProgressBar1.Top = h - 845;
    ProgressBar1.Width = std::max(0, w - 3270);
    // Before the first update there are no columns to share the width among.
    if (ListView1.ColumnCount() > 0) SizeColumns();
}

void frmInvWork::SizeColumns() {
    // Shares of the printed line: 21 part, 21 alternate, 39 description, 21 location,
    // 10 count, 3 mark.
    std::vector<int> chars{21};
    // The shares must be pushed in the order in which MakeListColumns adds the columns, with the
    // same two conditions, or widths land on the wrong columns.
    if (listHasAlt_) chars.push_back(21);
    chars.insert(chars.end(), {39, 21});
    if (listHasCount_) chars.push_back(10);
    chars.push_back(3);
    int total = 0;
    for (int c : chars) total += c;
    const double w = std::max(0.0, std::round(ListView1.Width - 345.0));
    // Without alternates and counts the shares add up to 84, so a usable width of 8400 gives the
    // part 2100, the description 3900, the location 2100 and the mark 300. With both columns the
    // total is 115.
    for (int c = 1; c <= ListView1.ColumnCount() && c <= static_cast<int>(chars.size()); ++c)
        ListView1.Columns(c).Width = static_cast<int>(chars[static_cast<size_t>(c - 1)] * w / total);
}

void frmInvWork::Form_QueryUnload(bool&, int) {
    // A running build stops before the window goes.
    CancelRequested = true;
}

// The button's caption doubles as the state: cmdUpdate_Click sets it to Cancel, and EndUpdate sets
// it back to Close. A click during a build therefore only raises the flag, and it takes another
// click afterwards to hide the window.
void frmInvWork::cmdCancel_Click() {
    CancelRequested = true;
    if (cmdCancel.Caption != "Close") return;   // the build stops at its next yield
    Hide();
}

void frmInvWork::ListView1_ColumnClick(ui::ColumnHeader& column) {
    MousePointer = ui::vbHourglass;
    // The headings must match those in MakeListColumns letter for letter. ColAlt and ColCount may
    // hold positions from an earlier list, but without such a column no clicked heading leads to
    // them.
    const std::pair<const char*, int16_t> columns[] = {{"Part Number", ColPart}, {"Alt Number", ColAlt},
                                                       {"Description", ColDesc}, {"Location", ColLoc},
                                                       {"Count", ColCount},      {"*", ColMark}};
    for (const auto& [heading, position] : columns)
        if (column.Text == heading) ListView1.SetSortKey(position);
    ListView1.SetSorted(true);
    MousePointer = ui::vbDefault;
}

// The Cancel button is left out because it must work during a build. Print is handled apart, as
// its state afterwards depends on how the build ended.
void frmInvWork::EnableChoices(bool on) {
    // Nothing the build reads or shows can be changed while it runs.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&DeptList, &ManuList, &VendList, &txtLocation, &Frame1,
                                                               &Frame2, &Frame3, &Frame5, &ListView1, &cmdUpdate})
        c->Enabled = on;
}

// What the choices ask of an update's rows.
struct frmInvWork::UpdateChoices {
    InvListFilter filter;
    bool byVendor = false;
    // vendor is used only when byVendor is set, and an empty location takes parts from any place.
    std::string vendor, location;
};

void frmInvWork::cmdUpdate_Click() {
    MousePointer = ui::vbHourglass;
    InvMasterScan scan;
    // The scan is opened before anything is cleared, so a failure leaves the old list and its
    // buttons as they were.
    if (!scan.Open(Caption)) {
        MousePointer = ui::vbDefault;
        return;
    }
    // Remembered before Print is disabled, so that EndUpdate can restore it after a cancelled
    // build.
    const bool printWas = cmdPrint.Enabled;
    cmdCancel.Caption = "Cancel";
    CancelRequested = false;
    EnableChoices(false);
    cmdPrint.Enabled = false;
    const int64_t count = scan.Count();
    // Ending at count + 1 keeps the range from being empty when the file has no records.
    SetProgressRange(ProgressBar1, 1, static_cast<double>(count + 1));
    ProgressBar1.Visible = true;
    // The columns must exist before ListChosenParts runs, since it sizes its row buffer by their
    // number and fills it by their positions.
    MakeListColumns();
    const UpdateChoices chosen = ChosenUpdate();
    MousePointer = ui::vbArrowHourglass;
    // The list stays hidden while the rows go in, and EndUpdate shows it again.
    ListView1.Visible = false;
    ListChosenParts(scan, count, chosen);
    EndUpdate(printWas);
}

// The list emptied, with the columns the choices ask for.
void frmInvWork::MakeListColumns() {
    ListView1.ClearItems();
    ListView1.ClearColumns();
    // Both options are copied because the user can change the buttons once the build is over,
    // while the list keeps the columns it was built with.
    listHasAlt_ = optShowAltYes.Value();
    listHasCount_ = optIncludeCurrYes.Value();
    int16_t next = 0;
    const auto add = [&](const char* heading, int16_t& position) {
        ListView1.AddColumn(heading);
        // With neither optional column the mark is at position 3; with both it is at 5.
        position = next++;
    };
    add("Part Number", ColPart);
    if (listHasAlt_) add("Alt Number", ColAlt);
    add("Description", ColDesc);
    add("Location", ColLoc);
    if (listHasCount_) add("Count", ColCount);
    add("*", ColMark);
    SizeColumns();
    // The user's sort is carried over to the new list unless its position no longer exists: key 5
    // in a list of four columns falls back to the part number. A smaller key keeps its number,
    // though another column may stand there now.
    if (ListView1.SortKey() >= ListView1.ColumnCount()) ListView1.SetSortKey(ColPart);
    ListView1.SetSorted(true);
}

frmInvWork::UpdateChoices frmInvWork::ChosenUpdate() const {
    UpdateChoices c;
    c.filter.Dept = ListChoice::FromText(DeptList.Text());
    c.filter.Manu = ListChoice::FromText(ManuList.Text());
    c.filter.Stocked = optStocked.Value() ? StockedChoice::Stocked
                       : optNotStocked.Value() ? StockedChoice::NotStocked : StockedChoice::Both;
    c.filter.Suppress0 = optSupp0Yes.Value();
    c.filter.NoneTakesUnlisted = false;
    c.byVendor = VendList.Text() != AllEntry;
    c.vendor = basic::Trim(VendList.Text());
    c.location = basic::Trim(txtLocation.Text());
    return c;
}

// A row for each part the choices take (and one for each of its alternate numbers), the
// master file read in turns between which the window answers; until the end or Cancel.
void frmInvWork::ListChosenParts(InvMasterScan& scan, int64_t count, const UpdateChoices& chosen) {
    // Held as optional because the vendor's chains are built only when a vendor is chosen, and
    // then after the receiving file has been opened.
    std::optional<Inventory::RcvVendorChains> chains;
    if (chosen.byVendor) {
        Inventory::OpenReceivingForRead("frmInvWork");
        chains.emplace(chosen.vendor);
    }
    Inventory::InvMastRec m;
    // Half a million rows: each is added as its texts only.
    std::vector<std::string_view> cells(static_cast<size_t>(ListView1.ColumnCount()));
    const auto cell = [&cells](int16_t column) -> std::string_view& { return cells[static_cast<size_t>(column)]; };
    for (int64_t r = 0; r < count; ++r) {
        SetProgressValue(ProgressBar1, static_cast<double>(r + 1));
        // The tests stop at the first failure, so a record that cannot be read is passed over
        // without its fields being looked at. The location test finds the typed text anywhere in
        // the field and ignores case: a1 takes a part stored at BA12.
        if (scan.Read(r, m, InvListTexts(listHasAlt_)) && InvListPasses(m, chosen.filter) && (!chains || chains->ReceivedFrom(m.RcvHead)) &&
            (chosen.location.empty() || basic::InStr(TrimNull(m.Location), chosen.location, basic::Compare::Text) > 0)) {
            // The cells are views that own no text, so these strings need names that outlive the
            // AddRow calls below; a view of a temporary would dangle.
            const std::string number = TrimNull(m.StockNumber), desc = TrimNull(m.Description),
                              loc = TrimNull(m.Location), qty = listHasCount_ ? std::to_string(m.QtyInStock) : "";
            // The buffer is reused from row to row, and clearing it keeps the previous row's texts
            // out of cells this one does not set.
            std::fill(cells.begin(), cells.end(), std::string_view());
            cell(ColPart) = number;
            cell(ColDesc) = desc;
            cell(ColLoc) = loc;
            if (listHasCount_) cell(ColCount) = qty;
            // The star marks a part that is not flagged as stocked and yet has a quantity on hand.
            cell(ColMark) = m.IsStocked == 0 && m.QtyInStock > 0 ? "*" : " ";
            ListView1.AddRow(cells);
            if (listHasAlt_)
                for (const std::string& slot : m.AltNumber) {
                    const std::string alt = TrimNull(slot);
                    if (alt.empty()) continue;
                    std::fill(cells.begin(), cells.end(), std::string_view());
                    // The row carries the parent's number, which keeps it with its parent in a
                    // sort by part. Its description, location and count stay blank until EndUpdate
                    // calls MatchAlternateRows.
                    cell(ColPart) = number;
                    cell(ColAlt) = alt;
                    cell(ColMark) = " ";
                    ListView1.AddRow(cells);
                }
        }
        if ((r + 1) % YieldEvery == 0) {
            // The scan gives up its hold before the window handles events and takes it back
            // afterwards. If it cannot be regained the build ends as if cancelled; if Cancel was
            // clicked meanwhile no attempt is made.
            scan.LetGo();
            ui::DoEvents();
            if (!CancelRequested && !scan.TakeBack(Caption)) CancelRequested = true;
        }
        if (CancelRequested) break;
    }
    scan.Close();
    // The receiving file was opened for a chosen vendor only, so it is closed under the same
    // condition.
    if (chosen.byVendor) common::CloseFile(common::RcvFileNum);
}

// The alternate numbers' rows given their parts' texts, unless cancelled, and the choices
// given back.
void frmInvWork::EndUpdate(bool printWas) {
    if (CancelRequested) {
        cmdPrint.Enabled = printWas;
    } else {
        MousePointer = ui::vbHourglass;
        if (listHasAlt_) {
            std::vector<int> copied{ColDesc, ColLoc, ColMark};
            // Without a count column ColCount may still hold a position from an earlier list, so
            // it is added only when the column is there.
            if (listHasCount_) copied.push_back(ColCount);
            // This waits until the whole list is in, since an alternate's own part can come later
            // in the file than the row that names it.
            MatchAlternateRows(ListView1, ColAlt, copied);
        }
        cmdPrint.Enabled = true;
        ProgressBar1.Visible = false;
    }
    EnableChoices(true);
    ListView1.Visible = true;
    MousePointer = ui::vbDefault;
    cmdCancel.Caption = "Close";
}

// ---- Printing -----------------------------------------------------------------------------

std::string frmInvWork::WorksheetLine(const std::string& part, const std::string& desc, const std::string& loc,
                                      const std::string& count, const std::string& mark,
                                      const std::string& notes) const {
    // Headings and rows both go through here, which keeps them aligned. With texts that fit their
    // fields a line has 105 characters, or 115 with the count column.
    std::string line = LeftField(part, 21) + LeftField(desc, 39) + " " + LeftField(loc, 21);
    if (listHasCount_) line += RightField(count, 10);
    return line + " " + LeftField(mark, 1) + " " + LeftField(notes, 20);
}

void frmInvWork::InitWorksheetPrint() {
    common::SetPrintFont();
    // The form can be printed from more than once, so each printing starts its page count afresh.
    PageNo = 0;
}

void frmInvWork::PrintWorksheetHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    customers::PrintTitleLines(newPage, InvWorkTitle, PageNo, [&p] {
        p.FontSize = 8;
        p.FontBold = true;
    });
    common::PrintText(FilterLine(DeptList.Text(), ManuList.Text(), VendList.Text()), false);
    common::PrintText("Location: " + LeftField(basic::Trim(txtLocation.Text()), 21), false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(WorksheetLine("Part Number", "Description", "Location", "Count", " ", "Notes"), false);
    p.FontUnderline = false;
    p.CurrentX = 0;
    // Counts the lines printed under the header, which is what the page-full test in
    // cmdPrint_Click measures.
    LineNo = 0;
}

void frmInvWork::cmdPrint_Click() {
    MousePointer = ui::vbHourglass;
    const int rows = ListView1.ItemCount();
    // The upper end is held at 1 or more, so an empty list does not give a range that runs
    // backwards; such a printing consists of the header alone.
    SetProgressRange(ProgressBar1, 1, std::max(1, rows));
    ProgressBar1.Visible = true;
    try {
        common::SelectReportPrinter();
        InitWorksheetPrint();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = InvWorkTitle;
        PrintWorksheetHeader(false);
        for (int i = 1; i <= rows; ++i) {
            SetProgressValue(ProgressBar1, i);
            if (common::PageFull(LineNo, 65, 1)) PrintWorksheetHeader(true);   // a blank line may come first
            // Each cell is copied into a string of its own, because part is replaced below for an
            // alternate.
            const auto cell = [&](int16_t column) { return std::string(ListView1.Cell(i, column)); };
            std::string part = cell(ColPart);
            const std::string alt = listHasAlt_ ? basic::Trim(cell(ColAlt)) : "";
            if (!alt.empty()) {
                // An alternate prints its own number, indented by four spaces, in place of the
                // parent's number held in the row.
                part = "    " + alt;
            } else {
                // The blank line comes before a part but not before an alternate, so alternates
                // stay attached to what is above them. A part with two alternates takes four
                // lines: one blank and three printed.
                common::PrintText(" ", false);
                ++LineNo;
            }
            // The twenty underscores fill the Notes field and give a line to write on. The count
            // is passed only when the list has that column, as WorksheetLine leaves the field out
            // otherwise.
            common::PrintText(WorksheetLine(part, cell(ColDesc), cell(ColLoc), listHasCount_ ? cell(ColCount) : "",
                                            cell(ColMark), std::string(20, '_')),
                              false);
            ++LineNo;
        }
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The worksheet could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // Reached after success and after a caught RuntimeError alike, so the report printer does not
    // stay selected.
    common::ResetReportPrinter();
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
}

} // namespace inventory
