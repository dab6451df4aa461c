// workorders/history/frmWOHist.cpp -- the work-order history window.
#include "workorders/history/frmWOHist.h"

#include <algorithm>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/basic/UndoOnError.h"
#include "platform/files/Files.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/ScopedValue.h"
#include "common/WindowUtilities.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WoTagScan.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/history/WoHistDetail.h"

namespace workorders {

using WorkOrders::CurrWo;

namespace {

// Searches open and then archived orders by name, VIN or license and shows the matches one at a
// time, read-only. StartSearch picks the criterion and SearchWoHistory scans the tag files from
// the end backwards, stopping at each match; Next walks the known hits and then resumes the scan
// from the saved offset. ShowHistWo loads a hit into the global CurrWo, which the display, the
// cost figures and printing all read, so the caller's order is set aside at load and put back at
// unload. Events run during a scan, hence the many checks of scanning_.
constexpr ui::Color HistColor = ui::RGB(255, 224, 192);   // orange-white

std::string FieldText(const std::string& s) { return common::TrimNull(s); }

std::string ShownDate(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

std::string JoinName(const std::string& last, const std::string& first) {
    if (last.empty()) return first;
    return last + "," + first;
}

// Case-insensitive containment without copies: the scan runs it on every tag.
bool Contains(std::string_view text, std::string_view part) {
    // An empty part matches anything. A search for "SMITH," has an empty first name and so finds
    // every first name.
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        size_t k = 0;
        while (k < part.size() && basic::UCaseChar(text[at + k]) == basic::UCaseChar(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

// The search boxes take capitals.
void CapitalKey(int& KeyAscii) {
    // Codes outside 1 to 255 are left alone. The cast through unsigned char keeps capitals above
    // 127 from becoming negative key codes.
    if (KeyAscii > 0 && KeyAscii < 256) KeyAscii = static_cast<unsigned char>(basic::UCaseChar(static_cast<char>(KeyAscii)));
}

// The window handles pending events between records, every few records: often enough that
// Cancel Search and the close box act at once, seldom enough not to slow the scan.
constexpr int EventsEvery = 16;

// The display's fields with their captions, in three column groups.
struct Field {
    // A pointer to member lets one static table serve whichever window instance applies it.
    ui::TextBox frmWOHist::*box;
    const char* caption;
    int group;
};
// The position in this table is also the index into lblDisp, and the order within a group is the
// row order on screen. An added field needs a label of its own, and a new row in group 0 moves the
// detail list down.
const Field Fields[] = {
    {&frmWOHist::custname, "Name", 0},          {&frmWOHist::spousename, "Spouse", 0},
    {&frmWOHist::address, "Address", 0},        {&frmWOHist::citystatezip, "City", 0},
    {&frmWOHist::phonenumbers, "Phone", 0},     {&frmWOHist::yearmakemodel, "Vehicle", 0},
    {&frmWOHist::engmiles, "Engine", 0},        {&frmWOHist::licvin, "Plate", 0},
    {&frmWOHist::workorder_number, "W.O. #", 1}, {&frmWOHist::status, "Status", 1},
    {&frmWOHist::method, "Method", 1},          {&frmWOHist::total1, "Total", 1},
    {&frmWOHist::wo_po_tax, "Tax", 1},          {&frmWOHist::tax_id_number, "Tax ID", 1},
    {&frmWOHist::salesperson, "Sales", 1},      {&frmWOHist::paymentcomment, "Comment", 1},
    {&frmWOHist::workorder_type, "Type", 2},    {&frmWOHist::status_date, "Opened", 2},
    {&frmWOHist::done, "Done", 2},              {&frmWOHist::pricing, "Pricing", 2},
};

} // namespace

frmWOHist::frmWOHist() : ui::Form("frmWOHist") {
    Caption = "Workorder History";
    UseMinimumSize(9800, 7200);
    Use(ui::SavedState | ui::GlobalKeys);
    BackColor = Frame1.BackColor = lblSearching.BackColor = HistColor;
    int i = 0;
    for (const Field& f : Fields) {
        lblDisp[i].Caption = f.caption;
        lblDisp[i].BackColor = HistColor;
        lblDisp[i].Alignment = ui::vbRightJustify;
        (this->*f.box).Locked = true;
        ++i;
    }
    for (ui::ListBox* l : {&WoDetail, &WoDetailC}) {
        // The rows are aligned with blanks, so their columns line up only in a fixed-width font.
        l->Font.Name = "Courier New";
        l->Font.Size = 9;
        // The pointer is captured by value because the loop variable is gone by the time the list
        // gets the focus. A list without a selection then selects its first row.
        l->GotFocus = [l] {
            if (l->ListCount() > 0 && l->ListIndex() < 0) l->SetListIndex(0);
        };
    }
    WoDetailC.Visible = false;
    for (ui::Label* l : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) {
        l->BackColor = HistColor;
        l->Visible = false;
    }
    cmdToggleCost.UseRole({.Caption = "Toggle Cost", .ToolTipText = "Toggle Cost <Alt+F4>"},
                          [this] { ToggleCostView(); });

    Label1[0].Caption = "Lastname,Firstname";
    Label1[1].Caption = "VIN #";
    Label1[2].Caption = "License #";
    for (int k = 0; k < 3; ++k) {
        Label1[k].BackColor = HistColor;
        Label1[k].Visible = true;
    }
    for (ui::TextBox* box : {&srchName, &srchVIN, &srchLic}) {
        box->GotFocus = [box] { common::SelectAllText(*box); };
        box->KeyPress = [](int& k) { CapitalKey(k); };
    }
    UseF1Empties({&srchName, &srchVIN, &srchLic});
    // The name box is listed again at the end to close the circle from the license box back to it.
    UseEnterMovesOn({&srchName, &srchVIN, &srchLic, &srchName});
    cmdName.UseRole({.Caption = "&Name", .ToolTipText = "<Ctrl+N> This Name"}, [this] { cmdName_Click(); });
    cmdVIN.UseRole({.Caption = "&VIN", .ToolTipText = "<Ctrl+V> This VIN"}, [this] { cmdVIN_Click(); });
    cmdLicense.UseRole({.Caption = "&Lic.", .ToolTipText = "<Ctrl+L> This License"}, [this] { cmdLicense_Click(); });
    // This caption doubles as state: cmdSearch_Click compares it to choose between clearing the
    // boxes and starting a search, so the text must stay the same in every place that sets or
    // tests it.
    cmdSearch.UseRole({.Caption = "New &Search", .ToolTipText = "Search <F10>"}, [this] { cmdSearch_Click(); });
    cmdNext.UseRole({.Caption = "> &Next >", .ToolTipText = "Go to next match"}, [this] { cmdNext_Click(); });
    cmdPrev.UseRole({.Caption = "< &Prev <", .ToolTipText = "Go to previous match"}, [this] { cmdPrev_Click(); });
    cmdFirst.UseRole({.Caption = "<< &First <<", .ToolTipText = "Go to first match found"},
                     [this] { cmdFirst_Click(); });
    cmdLast.UseRole({.Caption = ">> &Last >>", .ToolTipText = "Go to last match found"}, [this] { cmdLast_Click(); });
    cmdPrintWO.UseRole(common::PrintRole.WithCaption("Print W.O.").WithTip("Print Workorder <Alt+F2>"),
                       [this] { cmdPrintWO_Click(); });
    cmdPrintWO.MouseUp = [this](int b, int, float, float) {
        if (b == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    // Esc is the window's own key (Form_KeyPress): it cancels a running search first.
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>").WithCancel(false).WithColour(CancelColor),
                      [this] { cmdCancel_Click(); });
    cmdCancelSearch.UseRole(common::CancelRole.WithCaption("Cancel Search")
                                .WithTip("Cancel current search <Esc>")
                                .WithCancel(false)
                                .WithColour(CancelColor),
                            [this] { cmdCancelSearch_Click(); });
    cmdCancelSearch.Visible = false;
    lblSearching.Caption = "Searching...";
    lblSearching.Visible = false;

    Frame1.MouseUp = [this](int b, int s, float x, float y) { Form_MouseUp(b, s, x, y); };
    WoDetail.MouseUp = [this](int b, int, float, float) {
        if (b == ui::vbRightButton && basic::Left(ui::App.Title, 7) == "Quorlix") {
            common::PopupFontMenu(*this);
            // The menu can change the font factor; a new layout is needed only if it differs from
            // the one last applied.
            if (LastFontFactor != common::FontFactor) LayOut();
        }
    };
    SetWidth(9800);
    SetHeight(7200);
}

frmWOHist::~frmWOHist() = default;

// ---- Load and unload -----------------------------------------------------------------

void frmWOHist::Form_Load() {
    // While this is set, Form_Resize does no layout and ReturnToSearchMode does not move the
    // focus. LayOut is therefore called directly at the end, after the flag is cleared.
    LoadingForm = true;
    if (common::VavozVersion) {
        Label1[2].Caption = "Unit Number";
        cmdLicense.Caption = "&Unit";
        cmdLicense.ToolTipText = "<Ctrl+U> This Unit";
    }
    // Each hit shown replaces CurrWo, so the caller's order is put aside before anything can be
    // loaded.
    savedWo_ = std::make_unique<WorkOrders::KeepCurrentWo>();
    ReturnToSearchMode();
    // The boxes are filled after ReturnToSearchMode because that call blanks them. The flag is
    // cleared so that it serves one load.
    if (FromWorkorder) {
        srchName.SetText(basic::Trim(FieldText(CurrWo.Customer.Lastname)) + "," + basic::Trim(FieldText(CurrWo.Customer.Firstname)));
        srchVIN.SetText(basic::Trim(FieldText(CurrWo.Vehicle.VIN)));
        FromWorkorder = false;
    }
    cmdName.Enabled = false;
    cmdVIN.Enabled = false;
    cmdLicense.Enabled = false;
    ClearWoDisplay();
    ClosingForm = false;
    LoadingForm = false;
    LayOut();
}

void frmWOHist::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    // The close request can arrive from the events handled inside a scan; the flags make the loops
    // stop at their next check.
    if (scanning_) {
        ClosingForm = true;
        CancelSearch = true;
    }
}

void frmWOHist::Form_Unload(bool& Cancel) {
    (void)Cancel;
    ClosingForm = true;
    CancelSearch = true;
    savedWo_.reset();   // the caller's order is back
}

// ---- Search mode and the scan ----------------------------------------------------------

void frmWOHist::ReturnToSearchMode() {
    for (ui::CommandButton* b : {&cmdFirst, &cmdPrev, &cmdNext, &cmdLast, &cmdPrintWO}) b->Enabled = false;
    for (ui::TextBox* box : {&srchName, &srchVIN, &srchLic}) {
        box->Enabled = true;
        box->SetText("");
    }
    Caption = "Workorder History";
    cmdSearch.Caption = "&Search";
    // The focus is moved only once the window is loaded and visible.
    if (!LoadingForm && Visible()) srchName.SetFocus();
}

void frmWOHist::cmdSearch_Click() {
    // Clicks still arrive while a scan handles events, so a second search is refused here.
    if (scanning_) return;
    if (cmdSearch.Caption == "New &Search") ReturnToSearchMode();
    else StartSearch();
}

void frmWOHist::StartSearch() {
    const std::string name = basic::Trim(srchName.Text());
    const std::string vin = basic::Trim(srchVIN.Text());
    const std::string lic = basic::Trim(srchLic.Text());
    if (name.empty() && vin.empty() && lic.empty()) {
        ui::MsgBox("You must enter search criteria!", ui::vbExclamation + ui::vbOKOnly, Name);
        return;
    }
    cmdSearch.Caption = "New &Search";
    // The disabled boxes also mark result mode: Form_KeyDown takes single letters as commands only
    // while srchName is disabled.
    for (ui::TextBox* box : {&srchName, &srchVIN, &srchLic}) box->Enabled = false;
    HitList.clear();
    ActiveHits.clear();
    ArchHits.clear();
    CurrHit = LastHit = -1;
    // Only one criterion is used: a name wins over a VIN, and a VIN over a license.
    if (!name.empty()) {
        Caption = "Workorder History by Name";
        const long comma = basic::InStr(name, ",");
        // The position counts from 1, so the name is split only if something stands before the
        // comma. "SMITH,JO" has it at 6 and gives "SMITH" and "JO"; ",JO" is searched as it
        // stands.
        SearchNameHasComma = comma >= 2;
        if (SearchNameHasComma) {
            SearchLast = basic::Trim(basic::Left(name, comma - 1));
            SearchFirst = basic::Trim(basic::Mid(name, comma + 1));
        } else {
            // Without a comma both parts hold the whole text, and MatchTag looks for it anywhere
            // in the stored name.
            SearchLast = SearchFirst = name;
        }
        SearchKind = 1;
    } else if (!vin.empty()) {
        Caption = "Workorder History by VIN #";
        SearchVIN = vin;
        SearchKind = 2;
    } else {
        Caption = common::VavozVersion ? "Workorder history by Unit #" : "Workorder history by License #";
        SearchLic = lic;
        SearchKind = 3;
    }
    ActiveDone = ArchDone = false;
    ActivePending = ArchPending = false;
    // An offset of -1 means that this file's scan has not begun; later values are the byte
    // position of the record looked at last.
    ActiveOffset = ArchOffset = -1;
    SearchPhase = 1;
    // Returns at the first match, not at the end of the files; cmdNext_Click continues from there.
    SearchWoHistory();
    if (Found) {
        cmdNext.Enabled = true;
        // Printing depends on the display holding a loaded order, not merely on a match.
        cmdPrintWO.Enabled = DisplayCurrent();
        return;
    }
    // When the window was closed during the scan, no message appears and its controls are left
    // alone.
    if (ClosingForm) return;
    ui::MsgBox("No data found.", ui::vbOKOnly, Name);
    // The text in the boxes is kept, unlike in ReturnToSearchMode, so the criterion can be
    // corrected and tried again.
    for (ui::TextBox* box : {&srchName, &srchVIN, &srchLic}) box->Enabled = true;
    Caption = "Workorder History";
    cmdSearch.Caption = "&Search";
    if (Visible()) srchName.SetFocus();
}

void frmWOHist::SearchWoHistory() {
    if (scanning_) return;
    // Goes back to false however the function is left; otherwise an error in the scan would block
    // each later search and button.
    common::ScopedValue scanning(scanning_, true, false);
    ui::Screen.SetMousePointer(ui::vbArrowHourglass);
    // Covers the error path; the normal path resets the pointer itself at the end.
    basic::UndoOnError pointerBack([] { ui::Screen.SetMousePointer(ui::vbDefault); });
    CancelSearch = false;
    cmdCancel.Visible = false;
    cmdCancelSearch.Visible = true;
    lblSearching.Visible = true;
    lblSearching.Refresh();
    Found = false;
    sinceEvents_ = 0;   // events first after the first record, then every few
    // SearchPhase becomes 2 when the open orders run out without a match, so the archive scan can
    // follow in the same call. After a match it stays 1 and the archive is left for a later call.
    if (SearchPhase == 1) SearchActive();
    if (!CancelSearch && SearchPhase == 2) SearchArchive();
    lblSearching.Visible = false;
    cmdSearch.Caption = "New &Search";
    cmdCancelSearch.Visible = false;
    cmdCancel.Visible = true;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

bool frmWOHist::MatchTag(std::string_view name, std::string_view vin, std::string_view lic) const {
    switch (SearchKind) {
    case 1: {
        std::string_view last = name, first = name;
        const size_t comma = name.find(',');
        // Both sides must have a comma to be compared by parts: "SMI,JO" then finds "SMITH,JOHN".
        // A stored name without a comma is tested whole against both parts.
        if (SearchNameHasComma && comma != std::string_view::npos) {
            last = name.substr(0, comma);
            first = name.substr(comma + 1);
        }
        return Contains(first, SearchFirst) && Contains(last, SearchLast);
    }
    case 2: return Contains(vin, SearchVIN);
    case 3: return Contains(lic, SearchLic);
    }
    return false;
}

void frmWOHist::RecordHit(const std::string& kind) {
    HitEntry e;
    e.Kind = kind;
    // The index refers to the list of the hit's own kind and is its last element, so the tag must
    // be pushed onto that list before this call.
    e.Index = static_cast<int32_t>(kind == "act" ? ActiveHits.size() - 1 : ArchHits.size() - 1);
    HitList.push_back(e);
    LastHit = CurrHit = static_cast<int32_t>(HitList.size()) - 1;
}

void frmWOHist::SearchActive() {
    if (!ActiveDone) {
        int fn = files::NoFile;
        try {
            fn = WorkOrders::OpenActiveWOForReading();
        } catch (const basic::RuntimeError&) {
            ActiveDone = true;   // no open index: nothing open to find
        }
        if (fn != files::NoFile) {
            WorkOrders::TagBackReader reader(fn, WorkOrders::WoTagRecLen);
            std::string_view rec;
            // Whole records only: with a record length of 100 and a file of 1050 bytes the scan
            // starts at (1050 / 100) * 100 - 100 = 900, and the incomplete tail is ignored.
            const int64_t len = static_cast<int64_t>(WorkOrders::WoTagRecLen);
            // After a cancel the record read last has not been looked at yet.
            if (ActiveOffset == -1) ActiveOffset = (files::LOF(fn) / len) * len - len;
            else if (!ActivePending) ActiveOffset -= len;
            ActivePending = false;
            ActiveDone = !reader.Read(ActiveOffset, rec);
            while (!ActiveDone) {
                // Leaving here keeps ActiveOffset on the current record. The next call steps past
                // it after a match, or looks at it again if a cancel left it pending.
                if (Found || CancelSearch) break;
                // Only the search keys are read from each record; the full tag is decoded for
                // matches alone.
                const WorkOrders::TagKeys keys = WorkOrders::ReadTagKeys(rec);
                if (keys.WorkorderNumber != 0 && MatchTag(keys.CustomerName, keys.VIN, keys.License)) {
                    // Kept because RecordHit moves CurrHit to the new hit, which may have to be
                    // taken back.
                    const int32_t before = CurrHit;
                    ActiveHits.push_back(WorkOrders::DecodeWoTag(rec));
                    RecordHit("act");
                    Found = true;
                    // A match whose order cannot be loaded is removed from both lists again, and
                    // with Found back to false the scan goes on to the next record.
                    if (!ShowHistWo()) {
                        HitList.pop_back();
                        ActiveHits.pop_back();
                        LastHit = static_cast<int32_t>(HitList.size()) - 1;
                        CurrHit = before;
                        Found = false;
                    }
                }
                if (!Found) {
                    ActiveOffset -= len;
                    ActiveDone = !reader.Read(ActiveOffset, rec);
                }
                // The counter is tested before it is raised, so events run after records 1, 17, 33
                // and so on.
                if (sinceEvents_++ % EventsEvery == 0) ui::DoEvents();
            }
            // True only if a cancel stopped the scan at a record that was read but not yet
            // compared; without it the next call would skip that record.
            ActivePending = CancelSearch && !Found && !ActiveDone;
            // The file is closed at each stop and opened again by the next call; the offset and
            // the pending flag carry the position.
            common::CloseFile(fn);
        }
    }
    if (ActiveDone) SearchPhase = 2;
}

void frmWOHist::SearchArchive() {
    if (ArchDone) return;
    int fn = files::NoFile;
    try {
        fn = WorkOrders::OpenArchWOForReading("frmWOHist.SearchArchive");
    } catch (const basic::RuntimeError&) {
        // An archive that cannot be opened counts as searched to the end, so the search simply
        // finishes without it.
        ArchDone = true;
        return;
    }
    WorkOrders::TagBackReader reader(fn, WorkOrders::ArchWoTagRecLen);
    std::string_view rec;
    const int64_t len = static_cast<int64_t>(WorkOrders::ArchWoTagRecLen);
    if (ArchOffset == -1) {
        ArchOffset = (files::LOF(fn) / len) * len - len;
        ArchDone = !reader.Read(ArchOffset, rec);
    } else if (ArchPending) {
        // The record pending from a cancelled scan is read again at the same offset.
        ArchDone = !reader.Read(ArchOffset, rec);
    } else if (ArchOffset == 0) {
        // Offset 0 is the first record in the file and has been looked at already, so nothing is
        // left.
        ArchDone = true;
    } else {
        ArchOffset -= len;
        ArchDone = !reader.Read(ArchOffset, rec);
    }
    ArchPending = false;
    while (!ArchDone && !Found && !CancelSearch) {
        // A tag with an archive offset of -1 gives no place to load an order from and is passed
        // over.
        if (WorkOrders::ReadTagArchiveOffset(rec) != -1) {
            const WorkOrders::TagKeys keys = WorkOrders::ReadTagKeys(rec);
            if (MatchTag(keys.CustomerName, keys.VIN, keys.License)) {
                ArchHits.push_back(WorkOrders::DecodeArchWoTag(rec));
                RecordHit("arc");
                Found = true;
                // The result is not used: an archive hit stays in the list even if its order does
                // not load. ShowHistWo reports that case and leaves Print disabled.
                ShowHistWo();
            }
        }
        if (!Found) {
            ArchOffset -= len;
            ArchDone = !reader.Read(ArchOffset, rec);
            if (sinceEvents_++ % EventsEvery == 0) ui::DoEvents();
        }
    }
    ArchPending = CancelSearch && !Found && !ArchDone;
    common::CloseFile(fn);
}

// Only sets the flag; the running scan sees it when the event handling that delivered this click
// returns.
void frmWOHist::cmdCancelSearch_Click() { CancelSearch = true; }

// ---- Navigation ------------------------------------------------------------------------

void frmWOHist::PressIfEnabled(ui::CommandButton& b) {
    if (b.Enabled && b.Visible) b.Click();
    else ui::Beep();
}

void frmWOHist::cmdFirst_Click() {
    if (!cmdFirst.Enabled || scanning_ || LastHit < 0) return ui::Beep();
    CurrHit = 0;
    ShowHistWo();
}

void frmWOHist::cmdLast_Click() {
    if (!cmdLast.Enabled || scanning_ || LastHit < 0) return ui::Beep();
    CurrHit = LastHit;
    ShowHistWo();
}

void frmWOHist::cmdPrev_Click() {
    if (!cmdPrev.Enabled || scanning_) return ui::Beep();
    if (CurrHit <= 0) return ui::Beep();
    --CurrHit;
    ShowHistWo();
}

void frmWOHist::cmdNext_Click() {
    if (!cmdNext.Enabled || scanning_) return ui::Beep();
    // Hits already found are shown again without touching the tag files; only at the last known
    // hit does the scan resume.
    if (CurrHit < LastHit) {
        ++CurrHit;
        ShowHistWo();
        return;
    }
    SearchWoHistory();
    // With no further match CurrHit has not moved, so the order on display stays.
    if (!Found) ui::Beep();
}

void frmWOHist::SetNavigation() {
    cmdFirst.Enabled = CurrHit >= 1;
    cmdPrev.Enabled = CurrHit >= 1;
    // Until both files are searched to the end nobody knows whether more hits follow, so Next
    // stays enabled and Last disabled. Afterwards both depend on the position among the known
    // hits.
    if (!(ActiveDone && ArchDone)) {
        cmdNext.Enabled = true;
        cmdLast.Enabled = false;
    } else {
        cmdNext.Enabled = CurrHit < LastHit;
        cmdLast.Enabled = CurrHit < LastHit;
    }
    cmdPrintWO.Enabled = true;
    cmdName.Enabled = !basic::Trim(FieldText(CurrWo.Customer.Firstname)).empty() ||
                      !basic::Trim(FieldText(CurrWo.Customer.Lastname)).empty();
    cmdVIN.Enabled = !basic::Trim(FieldText(CurrWo.Vehicle.VIN)).empty();
    cmdLicense.Enabled = !basic::Trim(FieldText(CurrWo.Vehicle.LicenseNumber)).empty();
}

void frmWOHist::cmdName_Click() {
    if (!cmdName.Enabled || scanning_) return;
    const std::string name = basic::Trim(FieldText(CurrWo.Customer.Lastname)) + "," + basic::Trim(FieldText(CurrWo.Customer.Firstname));
    ReturnToSearchMode();
    // Set after ReturnToSearchMode, which blanks the boxes. The search itself waits for the Search
    // button.
    srchName.SetText(name);
}

void frmWOHist::cmdVIN_Click() {
    if (!cmdVIN.Enabled || scanning_) return;
    const std::string vin = basic::Trim(FieldText(CurrWo.Vehicle.VIN));
    ReturnToSearchMode();
    srchVIN.SetText(vin);
}

void frmWOHist::cmdLicense_Click() {
    if (!cmdLicense.Enabled || scanning_) return;
    const std::string lic = basic::Trim(FieldText(CurrWo.Vehicle.LicenseNumber));
    ReturnToSearchMode();
    srchLic.SetText(lic);
}

void frmWOHist::cmdPrintWO_Click() {
    // Only the order the display shows: after a failed load CurrWo no longer holds it.
    if (!cmdPrintWO.Enabled || !DisplayCurrent() || scanning_) return ui::Beep();
    common::PrintJob job(common::InvoiceSlot);
    workorders::PrintWorkorder();
}

void frmWOHist::cmdCancel_Click() {
    if (scanning_) {
        // During a scan this only asks it to stop; the window stays open until it is pressed
        // again.
        CancelSearch = true;
        return;
    }
    // Hiding ends the modal Show in ShowWoHistory, which then unloads the window.
    Hide();
}

// ---- The display -----------------------------------------------------------------------

bool frmWOHist::ShowHistWo() {
    if (CurrHit < 0 || CurrHit > LastHit) return false;
    // Set for the length of the load and back to false on each way out.
    common::ScopedValue quiet(WorkOrders::QuietWoOpen, true, false);
    const HitEntry& hit = HitList[static_cast<size_t>(CurrHit)];
    // From here on CurrWo no longer holds the order the display still shows, until it loaded.
    displayOk_ = false;
    cmdPrintWO.Enabled = false;
    bool ok = false;
    if (hit.Kind == "act") {
        // GetCurrWoRec is not told which order to load, so the tag has to be in place before the
        // call.
        WorkOrders::CurrWoTag = ActiveHits[static_cast<size_t>(hit.Index)];
        int fn = files::NoFile;
        // The order this program is editing is held like any other editor's.
        if (WorkOrders::HeldWoFile(common::TrimNull(WorkOrders::CurrWoTag.FileName)) != files::NoFile) {
            // An order that this program holds open is treated as not loadable. During a scan that
            // result removes the hit again.
            WorkOrders::ClearWo();
            ok = false;
        } else {
            ok = WorkOrders::GetCurrWoRec(false, fn);
        }
    } else {
        const WorkOrders::ArchWoTagRec& tag = ArchHits[static_cast<size_t>(hit.Index)];
        WorkOrders::CurrWoArchOffset = tag.ArchiveOffset;
        ok = WorkOrders::GetArchWo(tag.WorkorderNumber, tag.ArchiveOffset);
        if (!ok) ui::MsgBox("ArchWO not found = wo = " + std::to_string(tag.WorkorderNumber), ui::vbOKOnly);
    }
    if (ok) {
        FillWoDisplay();
        // The section loaders append, so rows of the previous order must go first.
        WoDetail.Clear();
        WoDetailC.Clear();
        LoadHistDetail(WoDetail, WoDetailC);
        for (ui::ListBox* l : {&WoDetail, &WoDetailC}) common::SetListScrollWidth(*l, *this);
        displayOk_ = true;
        // Both lists are filled each time, but only the one on view may take the focus.
        ui::ListBox& shown = costView_ ? WoDetailC : WoDetail;
        if (Visible() && shown.Visible && shown.Enabled) shown.SetFocus();
        ShowFigures();
        SetNavigation();
    }
    return ok;
}

void frmWOHist::FillWoDisplay() {
    const auto& c = CurrWo.Customer;
    const auto& v = CurrWo.Vehicle;
    const auto& t = CurrWo.Totals;
    custname.SetText(JoinName(basic::Trim(FieldText(c.Lastname)), basic::Trim(FieldText(c.Firstname))));
    spousename.SetText(JoinName(basic::Trim(FieldText(c.SpouseLastname)), basic::Trim(FieldText(c.Spouse))));
    address.SetText(basic::Trim(FieldText(c.Address)));
    citystatezip.SetText(basic::Trim(FieldText(c.City)) + ", " + basic::Trim(FieldText(c.State)) + " " + basic::Trim(FieldText(c.Zip)));
    std::string phones = basic::Trim(FieldText(c.HomePhone)) + " " + basic::Trim(FieldText(c.WorkPhone));
    if (!basic::Trim(FieldText(c.WorkExt)).empty()) phones += " x" + basic::Trim(FieldText(c.WorkExt));
    phonenumbers.SetText(phones);
    yearmakemodel.SetText(basic::Trim(FieldText(v.Year)) + " " + basic::Trim(FieldText(v.Make)) + " " + basic::Trim(FieldText(v.Model)));
    engmiles.SetText(basic::Trim(FieldText(v.EngineSize)) + " " + basic::Trim(FieldText(v.Transmission)) + " miles: " +
                     std::to_string(v.Mileage));
    licvin.SetText(std::string(common::VavozVersion ? "Unit: " : "Lic: ") + basic::Trim(FieldText(v.State)) + " " +
                   basic::Trim(FieldText(v.LicenseNumber)) + " VIN: " + basic::Trim(FieldText(v.VIN)));
    workorder_number.SetText(std::to_string(CurrWo.WorkorderNumber));
    status.SetText(basic::Trim(FieldText(CurrWo.Status)));
    workorder_type.SetText(basic::Trim(FieldText(CurrWo.Type)));
    pricing.SetText(basic::Trim(FieldText(CurrWo.Pricing)));
    // The name table covers codes 0 to 12; a higher code shows as blank.
    method.SetText(t.PaymentMethod < 13 ? WorkOrders::PayMethodNames[t.PaymentMethod] : std::string());
    total1.SetText(DollarText(t.WorkorderTotal));
    wo_po_tax.SetText(DollarText(t.WorkorderTax));
    const int32_t opened = t.Date[WorkOrders::DateOpen];
    status_date.SetText(opened < 1 ? "Unknown" : ShownDate(opened));
    const int32_t paid = t.Date[WorkOrders::DatePaid], closed = t.Date[WorkOrders::DateClosed];
    // The paid day wins over the closed day, and an order with neither shows a blank.
    done.SetText(paid != 0 ? ShownDate(paid) : closed != 0 ? ShownDate(closed) : std::string());
    tax_id_number.SetText(basic::Trim(FieldText(c.TaxIDNumber)));
    salesperson.SetText(basic::Trim(FieldText(c.Salesperson)));
    paymentcomment.SetText(basic::Trim(FieldText(CurrWo.PaymentComment)));
}

void frmWOHist::ClearWoDisplay() {
    for (const Field& f : Fields) (this->*f.box).SetText("");
    WoDetail.Clear();
    WoDetailC.Clear();
}

void frmWOHist::ShowFigures() {
    const HistCostFigures f = CalcCostFigures();
    lblCost.Caption = "Cost: " + DollarText(f.Cost);
    lblPrice.Caption = "Price: " + DollarText(f.Price);
    lblProfit.Caption = "Profit: " + DollarText(f.Profit);
    lblMargin.Caption = "Margin: " + basic::Format(f.Margin, "0.0000");
    // In the price view the list lies over them.
    for (ui::Label* l : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) l->Visible = costView_;
}

void frmWOHist::ToggleCostView() {
    if (!costView_) {
        WoDetail.Visible = false;
        WoDetailC.Visible = true;
        // Both lists have the same rows, so the selected index carries over as it is; an index
        // past the end clears the selection.
        WoDetailC.SetListIndex(WoDetail.ListIndex() < WoDetailC.ListCount() ? WoDetail.ListIndex() : -1);
        // Must be set before ShowFigures, which shows or hides the figure labels by it.
        costView_ = true;
        ShowFigures();
    } else {
        WoDetail.Visible = true;
        WoDetailC.Visible = false;
        WoDetail.SetListIndex(WoDetailC.ListIndex() < WoDetail.ListCount() ? WoDetailC.ListIndex() : -1);
        costView_ = false;
        for (ui::Label* l : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) l->Visible = false;
    }
}

// ---- Keys and mouse --------------------------------------------------------------------

void frmWOHist::Form_KeyDown(int& KeyCode, int Shift) {
    const bool ctrl = Shift & ui::vbCtrlMask, alt = Shift & ui::vbAltMask;
    if (KeyCode == ui::vbKeyF10 && !ctrl && !alt) {
        // A key set to 0 counts as handled and does not reach the control with the focus.
        KeyCode = 0;
        cmdSearch_Click();
        return;
    }
    if (ctrl && !alt) {
        switch (KeyCode) {
        case 'N': KeyCode = 0; if (cmdName.Enabled) cmdName_Click(); return;
        case 'V': KeyCode = 0; if (cmdVIN.Enabled) cmdVIN_Click(); return;
        // L and U both work, because the button is captioned either as license or as unit.
        case 'L':
        case 'U': KeyCode = 0; if (cmdLicense.Enabled) cmdLicense_Click(); return;
        }
    }
    if (alt && !ctrl) {
        if (KeyCode == ui::vbKeyF2) {
            KeyCode = 0;
            PressIfEnabled(cmdPrintWO);
            return;
        }
        if (KeyCode == ui::vbKeyF4) {
            KeyCode = 0;
            ToggleCostView();
            return;
        }
    }
    // Plain letters are commands only while the search boxes are disabled; otherwise typing a name
    // with an F or an S would trigger them.
    if (!ctrl && !alt && !srchName.Enabled) {
        switch (KeyCode) {
        case 'F': KeyCode = 0; PressIfEnabled(cmdFirst); return;
        case 'P': KeyCode = 0; PressIfEnabled(cmdPrev); return;
        case 'N': KeyCode = 0; PressIfEnabled(cmdNext); return;
        case 'L': KeyCode = 0; PressIfEnabled(cmdLast); return;
        case 'S': KeyCode = 0; cmdSearch_Click(); return;
        }
    }
}

void frmWOHist::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyEscape) return;
    KeyAscii = 0;
    // Cancel Search is visible only during a scan, so Esc stops the scan first and closes the
    // window the next time.
    if (cmdCancelSearch.Visible) cmdCancelSearch_Click();
    else cmdCancel_Click();
}

void frmWOHist::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != ui::vbRightButton) return;
    common::PopupFontMenu(*this);
    if (LastFontFactor != common::FontFactor) LayOut();
}

// ---- Layout ----------------------------------------------------------------------------

void frmWOHist::SetFontSizes() {
    // Font factor 1 gives 8 points, 2 gives 10.
    const double fs = 2 * common::FontFactor + 6;
    Font.Size = fs;
    for (ui::Control* c : Controls()) {
        // WoDetail gets its size after the loop; WoDetailC keeps the one from the constructor.
        if (c == &WoDetailC || c == &WoDetail) continue;
        if (c->kind() == ui::Kind::Menu) continue;
        c->Font.Size = fs;
    }
    WoDetail.Font.Size = fs;
    lblSearching.Font.Size = 2 * (common::FontFactor + 1) + 6;
    for (ui::CommandButton* b : {&cmdName, &cmdVIN, &cmdLicense}) b->Font.Size = 2 * (common::FontFactor - 1) + 6;
    // Remembered so that LayOut sets the fonts again only after the factor has changed.
    LastFontFactor = common::FontFactor;
}

void frmWOHist::Form_Resize() {
    if (LoadingForm) return;
    LayOut();
}

void frmWOHist::LayOut() {
    if (WindowState() == ui::vbMinimized) return;
    if (LastFontFactor != common::FontFactor) SetFontSizes();
    const double fs = 2 * common::FontFactor + 6;
    // Lengths are given for an 8-point font and scaled from there: L(240) is 240 at 8 points and
    // 300 at 10.
    auto L = [fs](int len) { return static_cast<int>(std::lround(len * fs / 8.0)); };
    if (WindowState() == ui::vbNormal) {
        // The lengths below grow with the font; so does the room they need: the three
        // column groups side by side (the middle one at its narrowest) and the frame's
        // search rows beside its three buttons, the list and the frame below the fields.
        const int fieldsWidth = 60 + L(735) + L(75) + L(4095) + L(120) + L(975) + L(75) + L(1215) + L(120) +
                                L(615) + L(75) + L(1215) + 120;
        const int frameWidth = 120 + L(1455) + L(75) + L(3495) + 30 + L(495) + L(120) + 3 * L(975) + 2 * L(120) + 255;
        const int height = 60 + 8 * (L(240) + 15) + L(75) + 2 * (L(240) + 15) + L(1200) + 60 + 2 * L(495) + 600 + 30;
        // The sums are inner widths; adding Width() - ScaleWidth() turns them into outer widths
        // that include the border.
        const int minWidth = std::max({9800, fieldsWidth + Width() - ScaleWidth(), frameWidth + Width() - ScaleWidth()});
        const int minHeight = std::max(7200, height + Height() - ScaleHeight());
        if (Width() < minWidth) SetWidth(minWidth);
        if (Height() < minHeight) SetHeight(minHeight);
    }
    const int row = L(240), gap = L(75), gap2 = L(120);
    const int W = ScaleWidth(), H = ScaleHeight();

    // Three column groups of one-row fields.
    int labelW[3] = {L(735), L(975), L(615)};
    // A caption wider than its planned column widens the label column of its whole group.
    for (size_t k = 0; k < std::size(Fields); ++k) {
        const ui::Label& l = lblDisp[static_cast<int>(k)];
        labelW[Fields[k].group] = std::max(labelW[Fields[k].group], static_cast<int>(std::ceil(ui::ShownWidth(l.Caption, l.Font))));
    }
    int left[3], fieldW[3];
    left[0] = 60;
    fieldW[0] = L(4095);
    left[1] = left[0] + labelW[0] + gap + fieldW[0] + gap2;
    // The middle group takes the width left after reserving the third one, but at least L(1215)
    // and at most L(3375).
    fieldW[1] = std::max(L(1215), std::min(L(3375), (W - left[1] - labelW[1] - 3 * gap - labelW[2] - L(1215) - 120)));
    left[2] = left[1] + labelW[1] + gap + fieldW[1] + gap2;
    fieldW[2] = L(1215);
    int rowOf[3] = {0, 0, 0};
    int i = 0, bottom = 0;
    for (const Field& f : Fields) {
        const int g = f.group;
        const int top = 60 + rowOf[g] * (row + 15);
        lblDisp[i].Move(left[g], top, labelW[g], row);
        lblDisp[i].Visible = true;
        (this->*f.box).Move(left[g] + labelW[g] + gap, top, fieldW[g], row);
        // Group 0 has eight rows and neither other group has more, so its last row is the foot of
        // the whole block. At 8 points that is 60 + 7 * 255 + 240 = 2085.
        if (g == 0) bottom = std::max(bottom, top + row);
        ++rowOf[g];
        ++i;
    }
    // Toggle Cost under the third group, level with the engine line.
    cmdToggleCost.Move(left[2] + labelW[2] + gap, 60 + 6 * (row + 15) + 30, std::max(L(735), fieldW[2]), L(495));

    // The search frame at the foot.
    const int btnW = L(975), btnH = L(495);
    const int frameH = 2 * btnH + 600;
    const int frameTop = H - frameH - 405 + 375;
    Frame1.Move(60, frameTop, W - 135, frameH);
    // The rows are measured from the top of the form, not of the frame, so frameTop is part of
    // each.
    const int rows[3] = {frameTop + 150, frameTop + 150 + row + gap2, frameTop + 150 + 2 * (row + gap2)};
    ui::TextBox* boxes[3] = {&srchName, &srchVIN, &srchLic};
    ui::CommandButton* small[3] = {&cmdName, &cmdVIN, &cmdLicense};
    const int boxW[3] = {L(3495), L(2295), L(1215)};
    // "Lastname,Firstname" is one word: the caption column is as wide as the screen draws it.
    int captionW = L(1455);
    for (int k = 0; k < 3; ++k)
        captionW = std::max(captionW, static_cast<int>(std::ceil(ui::ShownWidth(Label1[k].Caption, Label1[k].Font))));
    for (int k = 0; k < 3; ++k) {
        Label1[k].Move(120, rows[k], captionW, row);
        boxes[k]->Move(120 + captionW + gap, rows[k], boxW[k], row);
        small[k]->Move(120 + captionW + gap + boxW[k] + 30, rows[k], L(495), row);
    }
    const int right = 60 + W - 135 - 120;
    const int row1 = frameTop + 150, row2 = row1 + btnH + 105;
    // Both button rows are placed from the right edge leftwards, so the first button in each list
    // is the rightmost.
    int x = right - btnW;
    for (ui::CommandButton* b : {&cmdSearch, &cmdNext, &cmdPrev}) {
        b->Move(x, row1, btnW, btnH);
        x -= btnW + gap2;
    }
    x = right - btnW;
    for (ui::CommandButton* b : {&cmdCancel, &cmdLast, &cmdFirst, &cmdPrintWO}) {
        b->Move(x, row2, btnW, btnH);
        x -= btnW + gap2;
    }
    // Shares the place of the Close button, which is safe to overlap because SearchWoHistory shows
    // one and hides the other.
    cmdCancelSearch.Move(cmdCancel.Left, row2, btnW, btnH);
    lblSearching.Move(cmdPrintWO.Left - 60 - L(1455), rows[2], L(1455), row);

    // The detail list between them; the cost view leaves its first row to the figures.
    const int listTop = bottom + gap + 2 * (row + 15);
    const int listH = std::max(600, frameTop - listTop - 60);
    WoDetail.Move(60, listTop, W - 375 + 255, listH);
    const int figW = 180 * common::FontFactor + 1575;
    // The figures are placed from right to left too, ending with the cost at the far left.
    int fx = W - 315 - figW;
    for (ui::Label* l : {&lblMargin, &lblProfit, &lblPrice, &lblCost}) {
        l->Move(fx, listTop, figW, row);
        fx -= figW + 105;
    }
    // Starts one row lower than the price list, because the four figure labels take that row in
    // the cost view.
    WoDetailC.Move(60, listTop + row + 15, W - 375 + 255, std::max(300, listH - row - 15));
    for (ui::ListBox* l : {&WoDetail, &WoDetailC}) common::SetListScrollWidth(*l, *this);
}

// ---- Entry points ----------------------------------------------------------------------

void ShowWoHistory(bool fromWorkorder) {
    frmWOHist f;
    // Set before Show, since Form_Load reads it to fill in the name and VIN.
    f.FromWorkorder = fromWorkorder;
    f.Show(ui::vbModal);
    // Unloading here restores the caller's CurrWo before the function returns.
    f.Unload();
}


} // namespace workorders
