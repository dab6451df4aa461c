// inventory/frmInvMarkup.cpp -- the price markup window.
#include "inventory/frmInvMarkup.h"

#include <cmath>
#include <limits>

#include "customers/rptGeneric.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "common/ProgramSettings.h"

namespace inventory {

using common::TrimNull;

namespace {

// Marks up part costs by a typed percent and rebuilds three selling prices from each new cost.
// View scans the tag cache, reads the parts that pass the choices and lists old beside new prices;
// Update then walks those listed rows, recomputes from a fresh read and writes. Print sends the
// same rows to a report. The Enabled flags of the buttons carry the order: a change of choice or
// percent puts the window back to View, View opens Update and Print, and Update closes itself. The
// scans share the current-part globals with the rest of the program, so both put them back
// afterwards.
const char* const Heading0Before = "________Part________  ____________Current_____________  ______________New_______________";
const char* const Heading0After = "________Part________  _____________Former_____________  ____________Current_____________";
// Column widths must agree with PartLine: 22 characters for the number, four prices of 8, two
// spaces, four prices of 8.
const char* const Heading1 = "                          Cost    Whsl  Resale  Retail      Cost    Whsl  Resale  Retail";

bool ToCents(double v, int32_t& out) {
    v = std::nearbyint(v);
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// A price in its 8 characters: right-aligned, a longer text keeps its first 8.
std::string Price8(int32_t cents) {
    const std::string s = common::CentsText(cents);
    return s.size() >= 8 ? s.substr(0, 8) : std::string(8 - s.size(), ' ') + s;
}

// The form name is put before the word, so "Percent" is looked up as frmInvMarkupPercent, the key
// SaveMarkupOptions writes.
std::string Option(const char* word, const char* def) {
    return common::GetProgramSetting(std::string("frmInvMarkup") + word, def);
}

} // namespace

// A cost of 1000 with factor 0.9 gives 900. A result beyond 32 bits returns false, and Update then
// leaves the part alone.
bool MarkedUpCost(int32_t cost, double factor, int32_t& out) { return ToCents(cost * factor, out); }

// A markup of 250000 millionths is 25 %: 1100 becomes 1375. The base is the cost already rounded
// to the cent, not the unrounded product.
bool LevelPrice(int32_t newCost, int32_t millionths, int32_t& out) {
    return ToCents(newCost * (1 + millionths / 1000000.0), out);
}

frmInvMarkup::frmInvMarkup() : ui::Form("frmInvMarkup") {
    Caption = "Inventory Markups";
    UseMinimumSize(10215, 4995);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    SetWidth(10215);
    SetHeight(4995);
    lblDept.Caption = "Department";
    lblManu.Caption = "Manufacturer";
    lblVend.Caption = "Vendor";
    for (ui::ComboBox* c : {&DeptList, &ManuList, &VendList}) {
        c->Style = 2;
        // Sorting keeps " All" and " None" on top, since a leading space sorts before letters.
        // Passes relies on those positions.
        c->Sorted = true;
    }
    Frame1.Caption = "Stock";
    optStocked.Caption = "Stocked";
    optNotStocked.Caption = "Not Stocked";
    optStockBoth.Caption = "Both";
    Frame2.Caption = "Use system markup values?";
    optSysYes.Caption = "Yes";
    optSysNo.Caption = "No";
    // The two containers make two independent groups, so choosing a stock option does not clear
    // the system markup choice. The options' positions below are relative to their frame.
    for (ui::OptionButton* o : {&optStocked, &optNotStocked, &optStockBoth}) o->Container = &Frame1;
    for (ui::OptionButton* o : {&optSysYes, &optSysNo}) o->Container = &Frame2;
    lblPercent.Caption = "Markup (down) cost percent";
    lblPercent.WordWrap = true;
    cmdView.UseRole(ui::ButtonRole{.Caption = "View", .ToolTipText = "View <F10>"}.WithColour(ui::RGB(192, 255, 192)),
                    [this] { cmdView_Click(); });
    // F10 views while View is enabled, otherwise it updates; F5 prints also while Print is
    // disabled.
    cmdUpdate.UseRole(ui::ButtonRole{.Caption = "Update", .ToolTipText = "Update <F10>"}
                          .WithColour(common::AcceptGreen)
                          .WithKeyWhileDisabled(),
                      [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithColour(ui::RGB(255, 255, 0)).WithKeyWhileDisabled(),
                     [this] { cmdPrint_Click(); });
    // Esc closes before the focused box sees it, not as a cancel button.
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>")
                          .WithCancel(false)
                          .WithColour(common::CancelRed)
                          .WithKey(ui::vbKeyEscape),
                      [this] { cmdCancel_Click(); });
    lblCount.Font.Name = "Courier New";
    lblCount.Font.Bold = true;
    // A fixed-pitch font is what lines the padded prices up under the headings.
    List1.Font.Name = "Courier New";
    ProgressBar1.Visible = false;

    // Whatever changes the result of a markup must end in ResetMarkupButtons. Otherwise Update
    // could post figures that differ from the listed ones, because it reads the options and
    // percent again.
    for (ui::OptionButton* o : {&optStocked, &optNotStocked, &optStockBoth, &optSysYes, &optSysNo})
        o->Click = [this] { ResetMarkupButtons(); };
    txtPercent.Change = [this] { ResetMarkupButtons(); };
    // Each list has its own remembered text, so picking the same entry again does not throw the
    // preview away.
    DeptList.Click = [this] { List_Click(DeptList, lastDept_); };
    ManuList.Click = [this] { List_Click(ManuList, lastManu_); };
    VendList.Click = [this] { List_Click(VendList, lastVend_); };

    // The lists at the left, the choices in the middle, the buttons at the right; the
    // progress bar and the preview fill the rest.
    lblDept.Move(120, 120, 1200, 285);
    DeptList.Move(1380, 120, 2600, 315);
    lblManu.Move(120, 540, 1200, 285);
    ManuList.Move(1380, 540, 2600, 315);
    lblVend.Move(120, 960, 1200, 285);
    VendList.Move(1380, 960, 2600, 315);
    Frame1.Move(4140, 60, 1500, 1200);
    optStocked.Move(120, 240, 1260, 285);
    optNotStocked.Move(120, 540, 1260, 285);
    optStockBoth.Move(120, 840, 1260, 285);
    Frame2.Move(5760, 60, 2300, 660);
    optSysYes.Move(120, 300, 800, 285);
    optSysNo.Move(1000, 300, 800, 285);
    lblPercent.Move(5760, 780, 1500, 480);
    txtPercent.Move(7320, 840, 740, 315);
    cmdView.Move(8220, 60, 900, 375);
    cmdUpdate.Move(9180, 60, 900, 375);
    cmdPrint.Move(8220, 480, 900, 375);
    cmdCancel.Move(9180, 480, 900, 375);
    lblCount.Move(8220, 960, 1860, 285);
    ProgressBar1.Move(120, 1380, 9855, 240);
    List1.Move(120, 1680, 9855, 2790);
    SetScaleWidth(10095);
    SetScaleHeight(4590);
    Anchor(List1, ui::AnchorRight | ui::AnchorBottom);
    Anchor(ProgressBar1, ui::AnchorRight);
}

frmInvMarkup::~frmInvMarkup() = default;

// Fills the lists and restores the saved options before anything can be viewed. loading_ is held
// throughout so that change events from setting the controls do not reach the buttons; their
// starting state is set at the end.
void frmInvMarkup::Form_Load() {
    loading_ = true;
    LoadMarkupOptions();
    DeptList.Clear();
    ManuList.Clear();
    VendList.Clear();
    for (ui::ComboBox* c : {&DeptList, &ManuList, &VendList}) c->AddItem(" All");
    DeptList.AddItem(" None");
    ManuList.AddItem(" None");
    for (const std::string& n : common::DeptNames) DeptList.AddItem(n);
    for (const std::string& n : common::ManufNames) ManuList.AddItem(n);
    // A count of -1 means the vendors have not been loaded yet; 0 is a loaded but empty list and
    // is left as it is.
    if (Vendors::VendorCount == -1) Vendors::LoadVendors();
    for (const Vendors::VendorRec& v : Vendors::VendorCache) {
        const std::string name = TrimNull(v.VendorName);
        // Entries named "free" or "done", and blank ones, are not offered as vendors.
        if (name.empty() || name == "free" || name == "done") continue;
        VendList.AddItem(name);
    }
    // Index 0 is " All" in each list, so a fresh window restricts nothing.
    for (ui::ComboBox* c : {&DeptList, &ManuList, &VendList}) c->SetListIndex(0);
    lblCount.Caption = "";
    cmdUpdate.Enabled = false;
    cmdPrint.Enabled = false;
    cmdView.Enabled = true;
    loading_ = false;
}

void frmInvMarkup::LoadMarkupOptions() {
    // 0 is stocked, 1 is not stocked, and any other number falls to both, which is also the
    // default.
    const int stocked = basic::CInt(basic::Val(Option("Stocked", "2")));
    (stocked == 0 ? optStocked : stocked == 1 ? optNotStocked : optStockBoth).SetValue(true);
    (basic::CInt(basic::Val(Option("UseSystem", "0"))) == 0 ? optSysYes : optSysNo).SetValue(true);
    // The percent is stored as a whole number of ten-thousandths: 100000 comes back as 10.0000.
    // Zero shows as an empty box, which View refuses until a percent is typed.
    const double percent = basic::Val(Option("Percent", "0"));
    txtPercent.SetText(percent == 0 ? "" : basic::Format(percent / 10000, "0.0000"));
}

// Writes the same three keys and codes that LoadMarkupOptions reads, so a change to either must be
// made in both.
void frmInvMarkup::SaveMarkupOptions() {
    try {
        common::SaveProgramSetting("frmInvMarkupStocked",
                              optStocked.Value() ? "0" : optNotStocked.Value() ? "1" : "2");
        common::SaveProgramSetting("frmInvMarkupUseSystem", optSysYes.Value() ? "0" : "1");
        // Val takes the leading number, so "10%" is stored as 100000 and "-10" as -100000.
        // Decimals beyond the fourth are rounded away.
        const double p = std::nearbyint(basic::Val(txtPercent.Text()) * 10000);
        common::SaveProgramSetting("frmInvMarkupPercent", basic::Format(p, "0"));
    } catch (const basic::RuntimeError&) {
        // the options are a convenience; a refusing settings store costs nothing else
    }
}

// Drops the claim of a valid preview: Update and Print go off and View comes on. The old rows stay
// in List1 until the next View clears them.
void frmInvMarkup::ResetMarkupButtons() {
    if (loading_) return;
    lblCount.Caption = "";
    cmdUpdate.Enabled = false;
    cmdPrint.Enabled = false;
    cmdView.Enabled = true;
}

// Remembers the text even while loading; only a real change of text reaches the buttons.
void frmInvMarkup::List_Click(ui::ComboBox& list, std::string& last) {
    const std::string now = list.Text();
    if (now == last) return;
    last = now;
    ResetMarkupButtons();
}

// "10%" gives 1.1, "-10" gives 0.9 and an empty box gives 1. A negative percent is allowed and
// lowers the cost.
double frmInvMarkup::Factor() const { return 1 + basic::Val(txtPercent.Text()) / 100; }

// The department, manufacturer and vendor choices on the part just read into CurrPart.
bool frmInvMarkup::Passes(int32_t index) {
    (void)index;
    // Position 0, or no selection, lets every part through. Position 1 is " None" only where
    // hasNone is set, and it matches both a blank field and the word None. In the vendor list
    // position 1 is already a real vendor.
    auto matches = [](ui::ComboBox& list, const std::string& value, bool hasNone) {
        const int at = list.ListIndex();
        if (at <= 0) return true;
        if (hasNone && at == 1) return value.empty() || value == "None";
        return value == basic::Trim(list.List(at));
    };
    if (!matches(DeptList, TrimNull(Inventory::CurrMast.Department), true)) return false;
    if (!matches(ManuList, TrimNull(Inventory::CurrMast.Manufacturer), true)) return false;
    // The vendor test comes last because it costs another read. It looks only at the receipt
    // RcvHead points to, and a part without one (-1) or with an unreadable one is left out.
    // cmdView_Click must have opened the receiving file first.
    if (VendList.ListIndex() > 0) {
        if (Inventory::CurrMast.RcvHead == -1) return false;
        if (!Inventory::ReadReceiving(Inventory::CurrMast.RcvHead)) return false;
        if (TrimNull(Inventory::CurrRcvRec.Vendor) != basic::Trim(VendList.List(VendList.ListIndex()))) return false;
    }
    return true;
}

// Current prices come from the tag cache, but a part's own markups come from CurrMast, so the part
// must have been read just before the call.
std::string frmInvMarkup::PartLine(int32_t index) {
    const Inventory::InvTagRec tag = Inventory::InvTagCache[index];
    std::string line = TrimNull(tag.StockNumber);
    // Cuts or pads the number to 21 characters; with the space added next, the prices start at
    // column 22.
    line.resize(21, ' ');
    line += ' ';
    const int32_t current[4] = {tag.Pricing0, tag.Pricing1, tag.Pricing2, tag.Pricing3};
    for (int32_t p : current) line += Price8(p);
    line += "  ";
    int32_t cost = 0;
    MarkedUpCost(tag.Pricing0, Factor(), cost);
    line += Price8(cost);
    for (int k = 1; k <= 3; ++k) {
        // Levels 1 to 3 use markups[1] to markups[3]; index 0 stands for the cost and is not read.
        // The system values apply to all parts alike, the other branch to this part only.
        const int32_t m = optSysYes.Value() ? common::SysRec.markups[k] : Inventory::CurrMast.MarkupPercent[k];
        int32_t price = 0;
        LevelPrice(cost, m, price);
        line += Price8(price);
    }
    return line;
}

void frmInvMarkup::cmdView_Click() {
    if (!cmdView.Enabled) return;
    // Text without a leading number counts as 0 and is refused with it, since a factor of 1 would
    // not change the cost.
    if (basic::Val(txtPercent.Text()) == 0) {
        ui::MsgBox("Must supply a valid percent.", ui::vbOKOnly, Caption + " Invalid Percent");
        return;
    }
    // Every part must be in the cache, or the parts not yet loaded would be left out.
    frmInvList& list = InvListForm();
    if (!list.InvLoaded) list.FinishLoadNow();
    // ReadInventory overwrites the current part that other windows may be using, so it is kept
    // here and restored after the scan.
    const Inventory::SavedPart keep = Inventory::SaveCurrPart();
    // Taken after FinishLoadNow, so it covers the tags that call brought in.
    const int32_t count = Inventory::InvTagCount;
    ProgressBar1.SetMin(0);
    // At least 1, so the bar has a range even with no parts.
    ProgressBar1.SetMax(std::max(1, count));
    ProgressBar1.SetValue(0);
    ProgressBar1.Visible = true;
    List1.Clear();
    List1.AddItem(Heading0Before);
    // -1 marks a heading row; part rows hold their index in the tag cache. Update tells them apart
    // by this value alone.
    List1.SetItemData(List1.NewIndex(), -1);
    List1.AddItem(Heading1);
    List1.SetItemData(List1.NewIndex(), -1);
    const bool byVendor = VendList.ListIndex() > 0;
    // Opened once for the whole scan, and only when Passes will need it; the close after the loop
    // has the same condition.
    if (byVendor) Inventory::OpenReceivingForRead("frmInvMarkup");
    int lines = 0;
    for (int32_t i = 0; i < count; ++i) {
        ProgressBar1.SetValue(i);
        const Inventory::InvTagRec tag = Inventory::InvTagCache[i];
        // A deleted part has no number and no row in the part list: it is no part to price.
        if (TrimNull(tag.StockNumber).empty()) continue;
        // The stock choice is tested on the cached tag before ReadInventory, which spares a file
        // read for parts it rules out.
        if (optStocked.Value() && tag.IsStocked == 0) continue;
        if (optNotStocked.Value() && tag.IsStocked != 0) continue;
        int32_t master = tag.Tag;
        if (!Inventory::ReadInventory(master, i)) continue;
        if (Inventory::CurrMast.Deleted == 1 || !Passes(i)) continue;
        List1.AddItem(PartLine(i));
        List1.SetItemData(List1.NewIndex(), i);
        ++lines;
    }
    if (byVendor) common::CloseFile(common::RcvFileNum);
    Inventory::RestoreCurrPart(keep);
    // Counts parts only; List1 holds two more rows, the headings.
    lblCount.Caption = std::to_string(lines) + " records.";
    ProgressBar1.Visible = false;
    common::SetListScrollWidth(List1, *this);
    // From here on the list matches the choices. View stays off until one of them changes, which
    // also turns F10 over to Update.
    cmdUpdate.Enabled = true;
    cmdPrint.Enabled = true;
    cmdView.Enabled = false;
}

void frmInvMarkup::cmdUpdate_Click() {
    // The key still arrives while the button is disabled, so this test is what stops a second F10
    // from marking up again: 1000 would go to 1100 and then to 1210.
    if (!cmdUpdate.Enabled) return;
    const Inventory::SavedPart keep = Inventory::SaveCurrPart();
    frmInvList& list = InvListForm();
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(std::max(1, List1.ListCount()));
    ProgressBar1.SetValue(0);
    ProgressBar1.Visible = true;
    // Still the percent of the preview, because editing the box would have disabled Update.
    const double factor = Factor();
    for (int r = 0; r < List1.ListCount(); ++r) {
        ProgressBar1.SetValue(r);
        const int32_t i = List1.ItemData(r);
        // Skips the headings and any index that no longer lies within the cache.
        if (i < 0 || i >= Inventory::InvTagCount) continue;
        int32_t master = Inventory::InvTagCache[i].Tag;
        // Read afresh: what another copy posted meanwhile is what is marked up.
        if (!Inventory::ReadInventory(master, i)) continue;
        // The part may have been deleted since View, so the fresh copy is tested again.
        if (TrimNull(Inventory::CurrTag.StockNumber).empty() || Inventory::CurrMast.Deleted == 1) continue;
        int32_t p[4] = {0, 0, 0, 0};
        bool fits = MarkedUpCost(Inventory::CurrTag.Pricing0, factor, p[0]);
        // Stops at the first price that does not fit. The four prices are worked out in p first,
        // so the part is either changed whole or not at all.
        for (int k = 1; k <= 3 && fits; ++k) {
            const int32_t m = optSysYes.Value() ? common::SysRec.markups[k] : Inventory::CurrMast.MarkupPercent[k];
            fits = LevelPrice(p[0], m, p[k]);
        }
        if (!fits) {
            common::WriteLog("frmInvMarkup: " + TrimNull(Inventory::CurrTag.StockNumber) +
                                 " not marked up, its prices would not fit",
                             common::LogFileNum);
            continue;
        }
        // The prices are held twice, in the tag and in the master record, and both must be given
        // the same four values before the write.
        Inventory::CurrTag.Pricing0 = p[0];
        Inventory::CurrTag.Pricing1 = p[1];
        Inventory::CurrTag.Pricing2 = p[2];
        Inventory::CurrTag.Pricing3 = p[3];
        for (int k = 0; k < 4; ++k) Inventory::CurrMast.Pricing[k] = p[k];
        if (!Inventory::WriteInventory(master, i, true, true, true)) continue;
        // Refreshes this part's row in the part list, if that list has its recordset open, and
        // only after a successful write.
        if (list.PartsRs.IsOpen()) list.zLoadRecordset(i, false, false);
    }
    Inventory::RestoreCurrPart(keep);
    // Print stays enabled, and from now on it prints the rows as posted rather than as a preview.
    cmdUpdate.Enabled = false;
    ProgressBar1.Visible = false;
    ui::MsgBox("Inventory markups recorded.", ui::vbOKOnly, Caption + " Complete.");
}

void frmInvMarkup::cmdPrint_Click() {
    // F5 reaches this handler while Print is disabled, so the test must stay.
    if (!cmdPrint.Enabled) return;
    // The old report goes first because it holds a plain pointer to the recordset replaced on the
    // next line.
    report_.reset();
    reportRs_ = std::make_unique<data::Recordset>(customers::MakeReportLines());
    // Update is enabled only between a View and its posting, so it tells a preview from a finished
    // markup.
    const bool preview = cmdUpdate.Enabled;
    reportRs_->AddNew();
    (*reportRs_)["DataLine"] = std::string(preview ? Heading0Before : Heading0After);
    reportRs_->Update();
    // Starts at 1 because row 0 always holds the preview heading. The figures stay the same after
    // posting; only the titles move from Current and New to Former and Current.
    for (int r = 1; r < List1.ListCount(); ++r) {
        reportRs_->AddNew();
        (*reportRs_)["DataLine"] = List1.List(r);
        reportRs_->Update();
    }
    reportRs_->UpdateBatch();
    // Puts the recordset back on its first line before the report is attached to it.
    reportRs_->MoveFirst();
    report_ = customers::MakeRptGeneric();
    report_->PageHeader.Control("lblCompanyName").Caption = TrimNull(common::SysRec.company_name);
    report_->PageHeader.Control("lblReportName").Caption = preview ? "PREVIEW Inventory Markups" : "Inventory Markups";
    // Trim drops the leading space of the fixed entries, so " All" prints as "Department:All".
    auto chosen = [](ui::ComboBox& c) { return basic::Trim(c.ListIndex() >= 0 ? c.List(c.ListIndex()) : ""); };
    report_->PageHeader.Control("lblHeading1").Caption = "Department:" + chosen(DeptList) + ", Manufacturer:" +
                                                          chosen(ManuList) + ", Vendor:" + chosen(VendList);
    const std::string stock = optStocked.Value() ? "Stocked" : optNotStocked.Value() ? "Non-Stocked"
                                                                                      : "Both Stocked & Non-stocked";
    report_->PageHeader.Control("lblHeading2").Caption = stock + ", Use System Values: " +
                                                          (optSysYes.Value() ? "Yes" : "No") +
                                                          ", Markup Percent: " + basic::Trim(txtPercent.Text()) + "%";
    report_->Caption = "Inventory Markups";
    report_->DataSource = reportRs_.get();
    report_->Show();
}

// Only hides the window; the options are saved when it is unloaded.
void frmInvMarkup::cmdCancel_Click() { Hide(); }

void frmInvMarkup::Form_Unload(bool& Cancel) {
    (void)Cancel;
    SaveMarkupOptions();
    // The report is released before the recordset it reads from.
    report_.reset();
    reportRs_.reset();
}

} // namespace inventory
