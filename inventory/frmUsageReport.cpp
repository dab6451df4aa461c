// inventory/frmUsageReport.cpp -- the inventory usage report: its options, the run over the
// part list, the page headings in the list, printing and the double-click.
#include "inventory/frmUsageReport.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "inventory/InvMaint.h"
#include "inventory/InvReports.h"
#include "inventory/ReportWindows.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "common/ProgramSettings.h"

namespace inventory {

using common::TrimNull;

namespace {
// Builds a usage report as lines of text in a list box, then prints those same lines.
// cmdView_Click copies the options into members, opens the files and either reports the one part
// in Inventory::CurrMast or walks the part list, where TakesPart filters and AddSection writes a
// part's years and adds to the grand totals. Body lines go through AddLine, which starts a new
// page when one is full. The walk lets events in between rows, so running_ keeps handlers from
// interfering and CancelRequested carries a cancel or close back to the loop.
constexpr ui::Color Lilac = ui::RGB(192, 192, 255);

std::string Setting(const char* key, const char* fallback) {
    return common::GetProgramSetting(key, fallback);
}
void SaveOption(const char* key, const std::string& value) {
    try {
        common::SaveProgramSetting(key, value);
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written keeps the last choices.
    }
}

// " All", then the names that are not empty; " All" chosen.
void FillList(ui::ComboBox& list, const std::vector<std::string>& names) {
    list.Clear();
    // The leading blank sorts this entry ahead of the names in the sorted boxes, so it stays at
    // index 0. cmdView_Click takes index 0 to mean no filter.
    list.AddItem(AllEntry);
    for (const std::string& n : names)
        if (!TrimNull(n).empty()) list.AddItem(TrimNull(n));
    list.SetListIndex(list.FindStringExact(AllEntry));
}
} // namespace

frmUsageReport::frmUsageReport() : ui::Form("frmUsageReport") {
    Caption = StandardCaption;
    Use(ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(10830, 5595);
    BackColor = Lilac;
    const char* labels[] = {"Vendor", "Start Date", "Stop Date", "Department", "Manufacturer", "Customer", "Part Number"};
    // Entries 3 and 6, "Department" and "Part Number", share one place; cmdSingle_Click shows one
    // or the other according to the mode. The other labels line up with the boxes placed 360 apart
    // below.
    const int places[][2] = {{2280, 840}, {120, 120}, {120, 480}, {2280, 120}, {2280, 480}, {2280, 1200}, {2280, 120}};
    for (int i = 0; i < 7; ++i) {
        Label1[i].Caption = labels[i];
        Label1[i].BackColor = Lilac;
        Label1[i].Move(places[i][0], places[i][1] + 45, i == 1 || i == 2 ? 840 : 1080, 255);
    }
    for (ui::TextBox* box : {&DateStart, &DateStop}) {
        box->Font.Name = "Courier New";
        box->Font.Size = 9;
    }
    DateStart.ToolTipText = "Required. Default/* = first of month.";
    DateStop.ToolTipText = "Required. (Default/* = end of month)";
    DateStart.Move(960, 120, 1215, 315);
    DateStop.Move(960, 480, 1215, 315);
    ui::ComboBox* lists[] = {&DeptList, &ManuList, &VendList, &CustList};
    for (int i = 0; i < 4; ++i) {
        lists[i]->Style = 2;
        lists[i]->Sorted = true;
        lists[i]->Move(3360, 120 + 360 * i, 3855, 315);
    }
    Frame1.BorderStyle = 0;
    Frame1.BackColor = Lilac;
    Frame1.Move(7440, 120, 3135, 255);
    const std::pair<ui::OptionButton*, const char*> stocked[] = {{&Option1, "Stocked"}, {&Option2, "Not Stocked"}, {&Option3, "Both"}};
    for (int i = 0; i < 3; ++i) {
        stocked[i].first->Container = &Frame1;
        stocked[i].first->Caption = stocked[i].second;
        stocked[i].first->BackColor = Lilac;
        // The last keeps inside its frame.
        stocked[i].first->Move(i == 0 ? 0 : i == 1 ? 1080 : 2400, 0, i == 0 ? 1020 : i == 1 ? 1275 : Frame1.Width - 2400, 255);
    }
    Check1.Caption = "Cores Only";
    Check2.Caption = "Suppress Zero Counts";
    Check1.Move(7440, 360, 2295, 255);
    Check2.Move(7440, 600, 2295, 255);
    Label2.Caption = "Style:";
    Label2.BackColor = Lilac;
    Label2.Move(7800, 975, 600, 255);
    Frame2.BorderStyle = 0;
    Frame2.BackColor = Lilac;
    Frame2.Move(8520, 960, 2055, 255);
    for (int i = 0; i < 2; ++i) {
        Option4[i].Container = &Frame2;
        Option4[i].Caption = i == 0 ? "Narrow" : "Wide";
        Option4[i].BackColor = Lilac;
        Option4[i].Move(i == 0 ? 0 : 1320, 0, i == 0 ? 975 : Frame2.Width - 1320, 255);
    }
    Option4.On(&ui::OptionButton::Click, [this](int Index) { Option4_Click(Index); });
    for (ui::CheckBox* c : {&Check1, &Check2}) c->BackColor = Lilac;

    cmdView.UseRole(common::UpdateReportRole.WithCaption("View").WithTip("View <F10>").WithColour(ui::RGB(192, 255, 192)),
                    [this] { cmdView_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print Report <Ctrl+F10>"), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdSingle.UseRole({.Caption = "Single Item Report", .Graphical = true, .BackColor = ui::RGB(255, 0, 255)},
                      [this] { cmdSingle_Click(); });
    cmdChoose.UseRole({.Caption = "Choose Part", .Graphical = true, .BackColor = ui::RGB(255, 128, 255)},
                      [this] { cmdChoose_Click(); });
    cmdView.Move(7440, 1200, 975, 375);
    cmdPrint.Move(8520, 1200, 975, 375);
    cmdCancel.Move(9600, 1200, 975, 375);
    cmdSingle.Move(120, 840, 2055, 375);
    cmdChoose.Move(120, 1320, 2055, 375);
    UsePopupOverPrint(*this, cmdPrint);
    for (ui::Label* l : {&lblPartNum, &lblPartDesc, &lblSortOrder, &Label3}) l->BackColor = Lilac;
    lblPartNum.Move(3360, 165, 6855, 255);
    lblPartDesc.Move(3360, 525, 6855, 255);
    lblSortOrder.Move(120, 1365, 2055, 255);
    ProgressBar1.Move(120, 1680, 10455, 195);
    // Lies over the progress bar on purpose: the bar shows during a run and this label after it,
    // so one has to be hidden when the other appears.
    Label3.Move(120, 1680, 10455, 255);
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    List1.Move(120, 1920, 10455, 3180);
    List1.DblClick = [this] { List1_DblClick(); };

    start_.Wire(&DateStop, {});
    stop_.EmptyIsToday = true;
    stop_.SetNotValidMessage("Stop Date is not valid!");
    // Where the focus goes after the stop date depends on the mode. With the department list
    // hidden, as in the single item report, it goes straight to the View button.
    stop_.Wire(nullptr, {}, [this]() -> ui::Control* {
        if (DeptList.Visible) return &DeptList;
        return &cmdView;
    });
    UseEnterMovesOn({&DeptList, &ManuList, &VendList, &CustList, &Option1, &Option2, &Option3, &Check1, &Check2, &cmdView});
}

void frmUsageReport::Form_Load() {
    // Setting the size below can raise Form_Resize, which returns at once while this is set.
    Loading = true;
    // -1 stands for no open file, and Form_Unload closes the file when it finds another number
    // here.
    usageFileNum_ = -1;
    SetWidth(common::StoredWindowNumber("frmUsageRptWidth", 10830));
    SetHeight(common::StoredWindowNumber("frmUsageRptHeight", 5595));
    const int state = common::StoredWindowNumber("frmUsageRptState", ui::vbNormal);
    if (state == ui::vbMaximized) SetWindowState(state);
    // "0" is stocked, "1" not stocked; any other stored text falls to "Both". Form_Unload writes
    // the same codes.
    const std::string stocked = Setting("frmUsageRptStocked", "2");
    (stocked == "0" ? Option1 : stocked == "1" ? Option2 : Option3).SetValue(true);
    Check1.SetValue(Setting("frmUsageRptCores", "0") == "1" ? ui::vbChecked : ui::vbUnchecked);
    Check2.SetValue(Setting("frmUsageRptZero", "1") == "1" ? ui::vbChecked : ui::vbUnchecked);
    // Wide is set first and then gives way to Narrow unless the stored text is exactly "False", so
    // a missing or odd setting opens as Narrow.
    Option4[1].SetValue(true);
    if (basic::Trim(Setting("frmUsageRptStyle", "True")) != "False") Option4[0].SetValue(true);
    Caption = StandardCaption;
    cmdPrint.Enabled = false;
    // The lists are read afresh; a file not there yet is a list without names.
    if (common::OptionalDataFileExists("ZRDEPART.DAT")) common::LoadDepartments();
    FillList(DeptList, common::DeptNames);
    if (common::OptionalDataFileExists("ZRMANUFA.DAT")) common::LoadManufacturers();
    FillList(ManuList, common::ManufNames);
    Vendors::LoadVendors();
    std::vector<std::string> vendors;
    // Bounded by the count and by the cache's size, so a count larger than the cache cannot read
    // past its end.
    for (int i = 0; i < Vendors::VendorCount && i < static_cast<int>(Vendors::VendorCache.size()); ++i)
        vendors.push_back(Vendors::VendorCache[static_cast<size_t>(i)].VendorName);
    FillList(VendList, vendors);
    if (common::OptionalDataFileExists(Customers::CustTagFileName)) Customers::LoadCustomerTags();
    else Customers::CustTagCache.clear();
    std::vector<std::string> customers;
    for (const Customers::CustTagRec& t : Customers::CustTagCache)
        if (t.CustomerNumber > 0) customers.push_back(t.NameKey.Str());
    FillList(CustList, customers);
    // These belong to the single item report; the form opens in the standard one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1[6], &lblPartNum, &lblPartDesc, &cmdChoose})
        c->Visible = false;
    ProgressBar1.Visible = false;
    NewPageDue = false;
    PageCount = 0;
    Loading = false;
}

void frmUsageReport::Form_Activate() {
    // The Choose Part button is visible in single item mode and hidden otherwise, so it serves
    // here as the test for the mode. One part has no sort order to show.
    if (cmdChoose.Visible) {
        lblSortOrder.Visible = false;
        return;
    }
    lblSortOrder.Visible = true;
    const frmInvList& list = InvListForm();
    // The run walks this same record set, so its sort is the order of the report. No sort, or
    // "SortKey", reads as "Sorted by Part"; any other sort text is shown as it is.
    const std::string sort = list.PartsRs.IsOpen() ? list.PartsRs.Sort() : "";
    lblSortOrder.Caption = sort.empty() || sort == "SortKey" ? "Sorted by Part" : "Sorted by " + sort;
}

void frmUsageReport::Form_Resize() {
    if (Loading || WindowState() == ui::vbMinimized) return;
    // Matches the constructor at the minimum size: 5595 - 2415 = 3180 high and 10830 - 375 = 10455
    // wide.
    List1.Height = std::max(0, Height() - 2415);
    List1.Width = std::max(0, Width() - 375);
    ProgressBar1.Width = List1.Width;
}

void frmUsageReport::Form_QueryUnload(bool& Cancel, int) {
    if (!running_) return;
    // The run still uses the window: it stops at its next row, then the window goes.
    Cancel = true;
    CancelRequested = true;
    Hide();
}

void frmUsageReport::Form_Unload(bool&) {
    if (common::RcvFileNum != -1) common::CloseFile(common::RcvFileNum);
    if (usageFileNum_ != -1) common::CloseFile(usageFileNum_);
    if (WindowState() != ui::vbMinimized) {
        common::StoreWindowNumber("frmUsageRptState", WindowState());
        // The size is stored from a normal window alone. A maximized one stores just its state, so
        // the last normal size survives for the next opening.
        if (WindowState() == ui::vbNormal) {
            common::StoreWindowNumber("frmUsageRptWidth", Width());
            common::StoreWindowNumber("frmUsageRptHeight", Height());
        }
    }
    SaveOption("frmUsageRptStocked", Option1.Value() ? "0" : Option2.Value() ? "1" : "2");
    SaveOption("frmUsageRptCores", std::to_string(Check1.Value()));
    SaveOption("frmUsageRptZero", std::to_string(Check2.Value()));
    SaveOption("frmUsageRptStyle", Option4[0].Value() ? "True" : "False");
}

void frmUsageReport::Option4_Click(int Index) {
    if (List1.ListCount() == 0 || running_) return;
    // The lines in the list are laid out for one style and can be printed in that one alone. After
    // a narrow run (NarrowStyle true), choosing Wide gives false == true and turns Print off;
    // choosing Narrow again turns it back on.
    cmdPrint.Enabled = (Index == 0) == NarrowStyle;
}

void frmUsageReport::cmdCancel_Click() {
    // The caption doubles as the state: cmdView_Click sets "Cancel" for the run and "Close" after
    // it. The first press asks the run to stop and leaves the window open; a press on "Close"
    // hides it. Changing the wording here means changing it there.
    if (cmdCancel.Caption == "Cancel") {
        CancelRequested = true;
        cmdCancel.Caption = "Close";
        return;
    }
    // Pressed again before the run noticed: it stops at its next row and the window goes.
    if (running_) CancelRequested = true;
    Hide();
}

// ---- Modes ----------------------------------------------------------------------------------

void frmUsageReport::cmdSingle_Click() {
    // The button names the mode it leads to, so its old caption tells which way to switch.
    const bool toSingle = cmdSingle.Caption == "Single Item Report";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1[0], &Label1[3], &Label1[4], &Label1[5], &DeptList,
                                                               &ManuList, &VendList, &CustList, &Frame1, &Check1, &Check2})
        c->Visible = !toSingle;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1[6], &lblPartNum, &lblPartDesc, &cmdChoose})
        c->Visible = toSingle;
    lblSortOrder.Visible = !toSingle;
    cmdSingle.Caption = toSingle ? "Standard Report" : "Single Item Report";
    Caption = toSingle ? SingleCaption : StandardCaption;
    if (!toSingle) {
        cmdView.Enabled = true;
        return;
    }
    if (lblPartNum.Caption.empty()) {
        // The single item run reports from Inventory::CurrMast and not from the caption, so View
        // may be used just while that shared record still holds the chosen part.
        cmdView.Enabled = false;
    } else if (TrimNull(Inventory::CurrMast.StockNumber) != lblPartNum.Caption) {
        // Another part was read since the choice.
        lblPartNum.Caption.clear();
        lblPartDesc.Caption.clear();
        cmdView.Enabled = false;
    } else {
        cmdView.Enabled = true;
    }
}

void frmUsageReport::cmdChoose_Click() {
    frmInvList& list = InvListForm();
    // The part list is a shared window. It is put into selection mode for this call, and
    // maintenance is allowed again below whether or not a part was chosen.
    list.AllowMaint = false;
    list.AllowSelect = true;
    list.Show(ui::vbModal);
    if (list.PartChosen) {
        int32_t master = list.SelTag;
        // Reading the part makes it Inventory::CurrMast, which the captions and the later run both
        // use. If the read fails, the earlier choice and the state of View stay as they were.
        if (Inventory::ReadInventory(master, list.SelIndex)) {
            lblPartNum.Caption = TrimNull(Inventory::CurrMast.StockNumber);
            lblPartDesc.Caption = TrimNull(Inventory::CurrMast.Description);
            cmdView.Enabled = true;
        }
    }
    list.AllowMaint = true;
}

// ---- Pages in the list ----------------------------------------------------------------------

void frmUsageReport::AddPageHeading() {
    const bool single = SingleMode();
    // A lone "-" marks the page break for cmdPrint_Click. The first page has none before it, so
    // printing does not begin with an empty page.
    if (PageCount != 0) List1.AddItem("-");
    List1.AddItem(" ");
    ++PageCount;
    List1.AddItem(UsageTitleLine(TrimNull(common::SysRec.company_name),
                                 single ? "Single Item Usage Report" : "Inventory Usage Report", common::TodayText(),
                                 PageCount, NarrowStyle));
    List1.AddItem(" ");
    std::string range = "Date Range: " + (DateStart.Text().empty() ? std::string("All") : DateStart.Text()) +
                        " through " + DateStop.Text();
    if (!single) range += "  Customer: " + basic::Trim(CustList.Text());
    List1.AddItem(range);
    if (single) {
        List1.AddItem("Part: " + basic::Trim(lblPartNum.Caption) + " " + basic::Trim(lblPartDesc.Caption));
    } else {
        List1.AddItem("Department: " + basic::Trim(DeptList.Text()) + "  Manufacturer: " + basic::Trim(ManuList.Text()) +
                      "  Vendor: " + basic::Trim(VendList.Text()));
        std::string selection = Option1.Value() ? "Stocked" : Option2.Value() ? "Non-Stocked" : "Both Stocked & Non-Stocked";
        if (coresOnly_) selection += ", Cores Only";
        if (suppressZero_) selection += ", Zero Counts Suppressed";
        List1.AddItem(selection);
    }
    NewPageDue = false;
    // The heading's own lines: blank, title, blank and date range, then the part line (5), or the
    // department and selection lines (6). The "-" is not counted. cmdPrint_Click passes the same
    // figures, so a line added to the heading must be counted in both places.
    LineCount = single ? 5 : 6;
}

// Called before the line is added, so that a full page gets its break and heading ahead of the
// line that no longer fits. The heading adds its lines to the list directly; through AddLine they
// would be counted and could start another page.
void frmUsageReport::CountReportLine() {
    ++LineCount;
    if (LineCount > LinesPerPage) NewPageDue = true;
    if (NewPageDue) AddPageHeading();
}

void frmUsageReport::AddLine(const std::string& line) {
    CountReportLine();
    List1.AddItem(line);
}

// ---- The run --------------------------------------------------------------------------------

void frmUsageReport::EnableDuringRun(bool on) {
    // Nothing the run reads or writes can be changed or used while it goes on.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdView, &cmdPrint, &cmdSingle, &cmdChoose, &Frame2,
                                                               &List1, &DateStart, &DateStop, &DeptList, &ManuList,
                                                               &VendList, &CustList, &Frame1, &Check1, &Check2})
        c->Enabled = on;
}

// Applies the selection to one part and leaves its master record in m for AddSection. The test on
// the part number comes first because it needs no record; the vendor test comes last because it
// may read the receiving log. m can be filled even when the part is refused, so use it after true
// alone.
bool frmUsageReport::TakesPart(const std::string& number, int32_t tag, int32_t index,
                               const RecordFiles::Snapshot* masters, Inventory::InvMastRec& m) {
    using namespace Inventory;
    // A core is known by its number ending in "/C". The length is tested first, since substr would
    // throw on a number shorter than two characters.
    if (coresOnly_ && !(number.size() >= 2 && number.substr(number.size() - 2) == "/C")) return false;
    // The master record is all the report needs of a part: taken from the run's copy of the
    // file, or read through the store when the copy does not hold it.
    std::string_view rec;
    if (masters != nullptr && masters->At(tag, rec)) {
        DecodeInvMastInto(rec, m, UsagePartTexts);
    } else {
        int32_t master = tag;
        if (!ReadInventory(master, index)) return false;
        // Copied out of the shared record, so that later reads through the store cannot change the
        // part being listed.
        m = CurrMast;
    }
    // "Both" needs no test: neither of these options is set then, and the part passes either way.
    if (Option1.Value() && m.IsStocked != 1) return false;
    if (Option2.Value() && m.IsStocked == 1) return false;
    if (!allDepts_ && TrimNull(m.Department) != dept_) return false;
    if (!allManus_ && TrimNull(m.Manufacturer) != manu_) return false;
    // Only the part's newest receipt counts; a part never received is taken.
    if (!allVendors_ && m.RcvHead != -1) {
        if (!receivingCopy_) return ReadReceiving(m.RcvHead) && TrimNull(CurrRcvRec.Vendor) == selVendor_;
        // Stays false if the walk finds no entry, which leaves the part out. Returning false from
        // the visitor ends the walk after the first entry, the one the head points to.
        bool fromVendor = false;
        receivingCopy_->Walk(m.RcvHead, [&](int32_t, std::string_view entry) {
            fromVendor = TrimNull(DecodeRcvLog(entry).Vendor) == selVendor_;
            return false;
        });
        return fromVendor;
    }
    return true;
}

// Hands the usage entries to visit from the run's copy when there is one, else from the file
// through the store, so AddSection need not know which. The single item report makes no copy and
// takes the second way. visit returns false to stop. On the second way the record it gets is the
// shared CurrUsageRec, valid until the next read.
template <class Visit>
void frmUsageReport::WalkPartUsage(int32_t head, Visit&& visit) {
    if (usageCopy_) {
        usageCopy_->Walk(head, [&](int32_t, std::string_view entry) { return visit(Inventory::DecodeUsage(entry)); });
        return;
    }
    Inventory::WalkUsage(head, usageFileNum_, [&](int32_t) { return visit(Inventory::CurrUsageRec); });
}

bool frmUsageReport::AddSection(const Inventory::InvMastRec& mast, const UsageRange& range, UsageBuckets* grand) {
    // A null grand is how the caller asks for the single item report: no customer filter, no grand
    // totals, and no section at all for a part without usage in the range.
    const bool single = grand == nullptr;
    UsageBuckets part(range.YearSpan());
    bool taken = false;
    const UsageStyle style(NarrowStyle);
    WalkPartUsage(mast.UsageHead, [&](const Inventory::UsageRec& u) {
        if (!single && !allCusts_ && TrimNull(u.Customer) != selCust_) return true;
        if (!range.Takes(u.DateOpen)) return true;
        // The part's heading waits for the first entry that passes both filters, because it is not
        // known before then whether the part has any usage to show.
        if (!taken) {
            AddLine(" ");
            AddLine(UsagePartLine(mast));
            AddLine(style.Heading());
            taken = true;
        }
        // An entry holds the unit cost and price its commit handed over; a line of several
        // takes them that many times.
        const int64_t cost = int64_t{u.Cost} * u.Qty, retail = int64_t{u.Retail} * u.Qty;
        part.Add(range, u.DateOpen, u.Qty, cost, retail);
        if (grand) grand->Add(range, u.DateOpen, u.Qty, cost, retail);
        return true;
    });
    if (taken) {
        // A member and not a local, because AddGrandTotals reads the months from it after the last
        // section. It is cleared for each part so that months do not pile up from one to the next.
        shown_ = {};
        AddRows(range, part, shown_);
    } else if (!single && !suppressZero_) {
        // Without usage the part is still listed, as a bare line, unless zero counts are
        // suppressed.
        AddLine(" ");
        AddLine(UsagePartLine(mast));
    }
    return taken;
}

void frmUsageReport::AddRows(const UsageRange& range, UsageBuckets& part, MonthsShown& shown) {
    const UsageStyle style(NarrowStyle);
    // Rows holds one entry per calendar year of the range, counted from its first. With a start in
    // 2022, the year 2024 is row 2. The buckets must therefore be built with this same range's
    // YearSpan.
    for (int y = range.StartYear(); y <= range.StopYear(); ++y)
        AddLine(style.YearRow(y, part.Rows[static_cast<size_t>(y - range.StartYear())], range, &shown));
    AddLine(style.TotalRow(part.Total()));
    AddLine(style.AvgRow(part.Total(), shown, range.YearSpan()));
}

// Written after the last part of a complete run. The year rows get no place to record months,
// unlike those in AddRows; the average line uses the months left in shown_ by the last section
// with usage, or none if there was no such section.
void frmUsageReport::AddGrandTotals(const UsageRange& range, UsageBuckets& grand) {
    const UsageStyle style(NarrowStyle);
    AddLine(" ");
    AddLine(LeftField("Grand Totals", 21));
    AddLine(style.Heading());
    for (int y = range.StartYear(); y <= range.StopYear(); ++y)
        AddLine(style.YearRow(y, grand.Rows[static_cast<size_t>(y - range.StartYear())], range, nullptr));
    AddLine(style.Underline());
    AddLine(style.TotalRow(grand.Total()));
    AddLine(style.Underline());
    AddLine(style.AvgRow(grand.Total(), shown_, range.YearSpan()));
}

void frmUsageReport::cmdView_Click() {
    // The loop below lets events in, so this handler could otherwise be entered again during its
    // own run.
    if (running_) return;
    if (!Inventory::InvList.InvLoaded) {
        ui::MsgBox("Inventory not yet loaded.  Try again later.", ui::vbOKOnly);
        return;
    }
    // An empty start date becomes the first of the current month, put into the box so that the
    // page heading shows it.
    if (basic::Trim(DateStart.Text()).empty())
        start_.SetQuietly(basic::Format(basic::DateSerial(basic::Year(os::Today()), basic::Month(os::Today()), 1),
                                        "mm/dd/yyyy"));
    if (!start_.Check() || !stop_.Check()) return;   // an empty stop date becomes today
    // Fixed here for the whole run and kept afterwards: line layout, page length, print
    // orientation and Option4_Click all go by this value, not by the option buttons.
    NarrowStyle = Option4[0].Value();
    LinesPerPage = UsageStyle(NarrowStyle).LinesPerPage();
    const UsageRange range(start_.Day(0), stop_.Day(0));
    // Equal dates pass and give a report of a single day.
    if (range.StopDay() < range.StartDay()) {
        ui::MsgBox("The Start date must be before the Stop date.", ui::vbInformation | ui::vbOKOnly, Name);
        return;
    }
    // Cleared before the run starts, or a request left from an earlier one would stop this one at
    // its first row.
    CancelRequested = false;
    running_ = true;
    cmdCancel.Caption = "Cancel";
    MousePointer = ui::vbArrowHourglass;
    EnableDuringRun(false);
    cmdCancel.Enabled = true;
    UsageBuckets grand(range.YearSpan());
    shown_ = {};
    // A box with nothing selected is put on its first entry, which the lines below read as no
    // filter.
    for (ui::ComboBox* list : {&DeptList, &ManuList, &VendList, &CustList})
        if (list->ListIndex() < 0) list->SetListIndex(0);
    allDepts_ = DeptList.ListIndex() == 0;
    allManus_ = ManuList.ListIndex() == 0;
    allVendors_ = VendList.ListIndex() == 0;
    allCusts_ = CustList.ListIndex() == 0;
    // Copied once so that the comparisons for each part need not go back to the controls.
    dept_ = basic::Trim(DeptList.Text());
    manu_ = basic::Trim(ManuList.Text());
    selVendor_ = allVendors_ ? "" : basic::Trim(VendList.Text());
    selCust_ = allCusts_ ? "" : basic::Trim(CustList.Text());
    coresOnly_ = Check1.Value() == ui::vbChecked;
    suppressZero_ = Check2.Value() == ui::vbChecked;
    const bool single = SingleMode();
    // Receipts matter to the vendor filter alone, so without one the file stays closed and no copy
    // of it is made below.
    if (!allVendors_ && !single) Inventory::OpenReceivingForRead("frmUsageReport");
    usageFileNum_ = Inventory::OpenUsageForRead();
    SetProgressRange(ProgressBar1, 0, Inventory::InvTagCount);
    Label3.Visible = false;
    ProgressBar1.Visible = true;
    List1.Clear();
    // Zero pages tells AddPageHeading that this is the first, so it puts no break before it.
    PageCount = 0;
    AddPageHeading();

    if (single) {
        AddSection(Inventory::CurrMast, range, nullptr);
    } else {
        auto& rs = InvListForm().PartsRs;
        // The record set belongs to the part list window. Its filter is lifted so that the run
        // sees all parts, and put back after the loop, also when the run is cancelled.
        const std::string kept = rs.Filter();
        rs.SetFilter("");
        bool cancelled = false;
        int32_t counter = 0;
        // The master records as of one moment, then the histories their heads lead into.
        InvMasterScan scan;
        const bool scanning = scan.Open(Name);
        RecordFiles::Snapshot masters;
        // One read takes the master records into memory, and the scan can close before the loop
        // begins. If it did not open, TakesPart gets a null pointer and reads each part through
        // the store.
        if (scanning) masters = RecordFiles::Snapshot::Read(scan.FileNumber(), {Inventory::InvMastRecLen});
        scan.Close();
        usageCopy_.emplace(Inventory::HistoryCopy::Usage(usageFileNum_));
        if (common::RcvFileNum != -1) receivingCopy_.emplace(Inventory::HistoryCopy::Receiving(common::RcvFileNum));
        Inventory::InvMastRec mast;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            // Lets the Cancel button and the closing of the window through. CancelRequested
            // changes here, which is why it is tested straight after and before the next part is
            // begun.
            ui::DoEvents();
            if (CancelRequested) {
                CancelRequested = false;
                cancelled = true;
                break;
            }
            SetProgressValue(ProgressBar1, counter++);
            try {
                if (TakesPart(rs["Part"].Text(), rs["Tag"].Long(), rs["Index"].Long(), scanning ? &masters : nullptr, mast))
                    AddSection(mast, range, &grand);
            } catch (const basic::RuntimeError&) {
                // A part that cannot be read or listed is left out; the run goes on.
            }
        }
        // Dropped at the end of the run. WalkPartUsage prefers a copy when there is one, so a
        // later single item report would otherwise show usage as it stood at this run.
        usageCopy_.reset();
        receivingCopy_.reset();
        // Totals of a cancelled run would cover just the parts reached so far, so they are left
        // out.
        if (!cancelled) AddGrandTotals(range, grand);
        rs.SetFilter(kept);
    }

    common::CloseFile(usageFileNum_);
    if (common::RcvFileNum != -1) common::CloseFile(common::RcvFileNum);
    ProgressBar1.Visible = false;
    Label3.Caption = "Report complete.  Pages = " + std::to_string(PageCount) + ".  Style = " +
                     (NarrowStyle ? "Narrow" : "Wide") + ".";
    Label3.Visible = true;
    cmdCancel.Caption = "Close";
    // Cleared before the controls come back, since the handlers for printing and the double-click
    // refuse while it is set.
    running_ = false;
    EnableDuringRun(true);
    // EnableDuringRun has just turned View on whatever the mode; without a chosen part the single
    // item report must not be started.
    if (single && lblPartNum.Caption.empty()) cmdView.Enabled = false;
    common::ShowListLinesWhole(List1, *this);
    MousePointer = ui::vbDefault;
}

// ---- Printing and the double-click ----------------------------------------------------------

void frmUsageReport::cmdPrint_Click() {
    if (running_) return;
    MousePointer = ui::vbHourglass;
    try {
        common::SelectReportPrinter();
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = Caption;
        // Follows the style the lines were built in, not the option now chosen.
        p.Orientation(NarrowStyle ? print::vbPRORPortrait : print::vbPRORLandscape);
        common::PrintReportLines(
            List1.ListCount(), [this](int i) { return List1.List(i); },
            [](const std::string& line) { return line == "-" ? common::ListLine::PageBreak : common::ListLine::Printed; },
            [&p](const std::string& line) {
                if (line == "-") p.FontSize = 10;
                // The department line switches to the smaller font, which lasts until the next "-"
                // sets 10 again. The single item heading has no such line and stays at 10.
                // Comparing from position 0 is valid on an empty line too.
                if (line.compare(0, 10, "Department") == 0) p.FontSize = 8;
            },
            SingleMode() ? 5 : 6);   // its page heading's lines
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The usage report could not be printed (" + e.Description() + ").", ui::vbExclamation, Name);
    }
    common::ResetReportPrinter();
    MousePointer = ui::vbDefault;
}

void frmUsageReport::List1_DblClick() {
    // Climbs from the clicked row to the nearest blank one; AddSection writes the part line right
    // under a blank. With a blank at row 10, the part at 11 and years from 13 on, a click on 14
    // stops at 10 and reads 11. A click on the blank row itself also leads to the row below it.
    int at = List1.ListIndex();
    if (at < 0 || running_) {
        ui::Beep();
        return;
    }
    while (at >= 0 && !basic::Trim(List1.List(at)).empty()) --at;
    // Either no blank line lies above the click, or the blank is the last row with nothing under
    // it.
    if (at < 0 || at + 1 >= List1.ListCount()) {
        ui::Beep();
        return;
    }
    // The part number fills the first 21 characters of the part line, so a change to that column's
    // width must be made here as well.
    EditListedPart(basic::Trim(List1.List(at + 1).substr(0, 21)));
}

} // namespace inventory
