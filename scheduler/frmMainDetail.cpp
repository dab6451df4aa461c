// scheduler/frmMainDetail.cpp -- the main window's detail view of EstimateRec: its customer
// (from the tag cache, or the file when the cache has not got it), vehicle, figures and
// totals, its labor and part lists and checklist, and the list entries that show it.
#include "scheduler/frmMain.h"

#include <array>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "common/Amounts.h"
#include "common/SystemRecords.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmMainParts.h"
#include "stores/WorkOrders.h"

namespace scheduler {

using common::TrimNull;

// Turns EstimateRec into what the main window shows. ShowEstimateDetail empties the view, makes
// the estimate current, finds its customer and then has the list, totals, checklist and notes
// methods run their queries. Those queries go by CurrEstNum, so it must be set before them.
// Customers are found through the tag cache, where an index equal to CustTagCount() means "not
// found", and the one in use is kept in CurrCust, which labels, totals and history share.
// CurrLaborRec is the work area through which labor rows pass into the list.
int32_t frmMain::EstimateCustomerTag(int32_t customerNumber) {
    using namespace Customers;
    // While the views are rebuilt the tags are read once at most, whether the cache was
    // empty or a customer was missing: tags just read do not gain a customer by being read
    // again a moment later.
    if (CustTagCount() == 0) {
        LoadCustomerTags();
        tagsReread_ = rebuilding_;
    }
    if (customerNumber <= 0) return CustTagCount();   // no customer: no tag can match
    // Outside a rebuild each missing number costs a reload. Within one, the first reload sets
    // tagsReread_, so a second missing number goes straight to the lookup below and comes back as
    // not found.
    if (CustTagIndex(customerNumber) >= CustTagCount() && !(rebuilding_ && tagsReread_)) {
        LoadCustomerTags();
        tagsReread_ = rebuilding_;
    }
    // Looked up again, not kept from the test above, because a reload can move the tags.
    return CustTagIndex(customerNumber);
}

// The pointer leads into weekTags_ or the shared cache, so it is good only until either is loaded
// again. A caller that goes on to other work should copy the tag, as RebuiltDayCustomer does.
const Customers::CustTagRec* frmMain::RebuiltCustomerTag(int32_t customerNumber) {
    using namespace Customers;
    // When weekTags_ is set it is the only source: a number absent from it is unknown, and the
    // cache is neither asked nor reloaded.
    if (weekTags_) {
        const auto found = weekTags_->find(customerNumber);
        return found == weekTags_->end() ? nullptr : &found->second;
    }
    const int32_t i = EstimateCustomerTag(customerNumber);
    return i < CustTagCount() ? &CustTagCache[static_cast<size_t>(i)] : nullptr;
}

std::string frmMain::EstimateCustomerName(int32_t customerNumber) {
    using namespace Customers;
    // A rebuild shows the tags as read, as the day list beside it does.
    if (rebuilding_) {
        const CustTagRec* tag = RebuiltCustomerTag(customerNumber);
        return tag ? tag->NameKey.Str() : "CUSTOMER,UNKNOWN";
    }
    // The test for a positive number keeps 0 or -1 from matching a CurrCust that holds no
    // customer, such as the -1 left by FindEstimateCustomer.
    if (customerNumber == CurrCust.Tag.CustomerNumber && customerNumber > 0)
        return std::string(CurrCust.Tag.NameKey.View());
    const int32_t i = EstimateCustomerTag(customerNumber);
    return i < CustTagCount() ? std::string(CustTagCache[static_cast<size_t>(i)].NameKey.View()) : "CUSTOMER,UNKNOWN";
}

// Name and phones are set together. A tag whose record cannot be read counts as no customer at
// all, so a known name never stands beside missing phones because of a failed read.
void frmMain::RebuiltDayCustomer(int32_t customerNumber, std::string& name, std::string& phones) {
    using namespace Customers;
    if (const CustTagRec* found = RebuiltCustomerTag(customerNumber)) {
        const CustTagRec tag = *found;
        // One open of the customer file for the whole list, not one a line.
        if (!dayRecords_) dayRecords_.emplace();
        CustRec rec;
        if (dayRecords_->Read(tag, rec)) {
            name = tag.NameKey.Str();
            phones = EstimatePhoneText(rec);
            return;
        }
    }
    name = "CUSTOMER,UNKNOWN";
    phones.clear();
}

// Leaves CurrCust in one of two states: the customer asked for, tag and record both, or a
// placeholder numbered -1. Callers tell them apart by the sign of the tag's number.
void frmMain::FindEstimateCustomer(int32_t customerNumber) {
    using namespace Customers;
    // Already current: neither the tags nor the file are read, which makes repeated calls for one
    // estimate cheap.
    if (customerNumber == CurrCust.Tag.CustomerNumber && customerNumber > 0) return;
    if (EstimateCustomerTag(customerNumber) < CustTagCount()) {
        // ReadCustomer takes no number, so the tag has to be picked first. If the read fails,
        // control falls through to the placeholder, the same as for a missing tag.
        FindCustTag(customerNumber);
        if (ReadCustomer()) return;
    }
    // Not on file: the lists say so, and nothing of the customer shown before stays behind.
    CurrCust.Tag = CustTagRec{};
    CurrCust.Tag.NameKey = "CUSTOMER,UNKNOWN";
    CurrCust.Tag.CustomerNumber = -1;
    CurrCust.Tag.DataOffset = -1;
    CurrCust.Record = CustRec{};
    CurrCust.EmailAddress.clear();
}

// An empty statusName means the name is worked out from the estimate's own status and date; a
// caller that has just changed the status can pass the new name instead.
void frmMain::SetDetailCaption(const std::string& statusName) {
    const std::string name = statusName.empty() ? EstStatusName(EstimateRec.Status, EstimateRec.SchedDate) : statusName;
    frameDetailView.Caption = "Est. # " + common::SixDigits(EstimateRec.EstimateNumber) + "  " +
                              basic::Format(EstimateRec.SchedDate, "mm/dd/yyyy") + "  " + name;
}

void frmMain::ClearCustomerVehicleLabels() {
    for (ui::Label* l : {&lblCustName, &lblCustSpouse, &lblCustAddr, &lblCustCSZ, &lblCustPhoneH, &lblCustPhoneW,
                         &lblCustPhoneO, &lblCustEmail, &lblVehYMM, &lblVehVIN, &lblVehLic, &lblVehDate, &lblVehMileage,
                         &lblEngTrans})
        l->Caption.clear();
    // The button follows the e-mail label: with the label emptied there is no address to send to.
    cmdSendEmail.Visible = false;
}

// Removes from the end, so the indexes still to be visited do not shift.
void frmMain::ClearLineLists() {
    for (ui::ListBox* l : {&listParts, &listLabor})
        for (int i = l->ListCount() - 1; i >= 0; --i) l->RemoveItem(i);
}

void frmMain::ClearDetailView() {
    frameDetailView.Caption.clear();
    ClearCustomerVehicleLabels();
    for (ui::TextBox* t : {&txtTotalHours, &txtTotalLabor, &txtTotalParts, &txtTotalSublet, &txtTotalWaste,
                           &txtTotalTax, &txtTotalCost})
        t->SetText("");
    txtComments.SetText("");
    ShownComments.clear();
    // Zero stands for "no estimate shown"; ShowEstimateDetail sets the number only after this
    // clearing.
    ShownEstimateNumber = 0;
    ClearLineLists();
}

void frmMain::ShowEstimateVehicle() {
    const EstimateRecord& e = EstimateRec;
    lblVehYMM.Caption = e.VehYear + " " + e.VehMake + " " + e.VehModel;
    lblVehVIN.Caption = e.VehVIN;
    lblVehLic.Caption = e.VehLic;
    lblVehDate.Caption = e.VehDate;
    lblVehMileage.Caption = e.VehMileage;
    // Trimmed so that the joining blank appears only when there is an engine: "V8" and "AUTO" give
    // "V8 AUTO", a blank engine gives just "AUTO".
    const std::string eng = basic::Trim(e.VehEng);
    lblEngTrans.Caption = eng + (eng.empty() ? "" : " ") + basic::Trim(e.VehTrans);
}

void frmMain::ShowEstimateDetail() {
    // Clearing comes before the test, so an EstimateRec without a number leaves an empty view and
    // not the previous estimate.
    ClearDetailView();
    if (EstimateRec.EstimateNumber == 0) return;
    CurrEstNum = ShownEstimateNumber = EstimateRec.EstimateNumber;
    SetDetailCaption("");
    // Must run before the labels are filled, since c refers to whatever record CurrCust holds.
    FindEstimateCustomer(EstimateRec.CustomerNumber);
    const Customers::CustRec& c = Customers::CurrCust.Record;
    // The placeholder of FindEstimateCustomer: only the name is written, the other labels stay
    // cleared and so the e-mail button stays hidden.
    if (Customers::CurrCust.Tag.CustomerNumber < 0) {
        lblCustName.Caption = "CUSTOMER,UNKNOWN";
    } else {
        lblCustName.Caption = TrimNull(c.Firstname) + " " + TrimNull(c.Lastname);
        lblCustSpouse.Caption = TrimNull(c.SpouseLastname).empty() ? TrimNull(c.Spouse)
                                                                   : TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname);
        lblCustAddr.Caption = TrimNull(c.Address);
        lblCustCSZ.Caption = TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip);
        lblCustPhoneH.Caption = TrimNull(c.HomePhone);
        lblCustPhoneW.Caption = TrimNull(c.WorkExt).empty() ? TrimNull(c.WorkPhone)
                                                            : TrimNull(c.WorkPhone) + " x " + TrimNull(c.WorkExt);
        lblCustPhoneO.Caption = TrimNull(c.OtherPhone);
        lblCustEmail.Caption = basic::Trim(Customers::CurrCust.EmailAddress);
    }
    cmdSendEmail.Visible = !lblCustEmail.Caption.empty();
    ShowEstimateVehicle();
    txtComments.SetText(EstimateRec.Comments);
    // Taken back from the box and not from EstimateRec, so it matches what the box really holds,
    // less the outer blanks.
    ShownComments = basic::Trim(txtComments.Text());
    LoadPartList();
    LoadLaborList();
    CalcEstimateTotals();
    LoadEstimateChecklist();
    UpdateNotesButton();
}

// Takes the customer from CurrCust, which the caller must have set, and carries it to three
// places: the current work order, the labels and the stored estimate.
void frmMain::ApplyEstimateCustomer() {
    const Customers::CustRec& c = Customers::CurrCust.Record;
    WorkOrders::CurrWo.Customer = c;
    // Only a customer without a tax ID number takes the system rates; CalcEstimateTotals uses the
    // same test to decide on exemption.
    if (basic::Trim(TrimNull(c.TaxIDNumber)).empty())
        for (size_t i = 0; i < 4; ++i) WorkOrders::CurrWo.Totals.TaxRate[i] = common::SysRec.tax_rate[i];
    lblCustName.Caption = TrimNull(c.Firstname) + " " + TrimNull(c.Lastname);
    lblCustSpouse.Caption = TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname);
    lblCustAddr.Caption = TrimNull(c.Address);
    // The comma depends on the city, so a customer without one does not get a line that begins
    // with it.
    lblCustCSZ.Caption = TrimNull(c.City) + (TrimNull(c.City).empty() ? "" : ", ") + TrimNull(c.State) + " " + TrimNull(c.Zip);
    lblCustPhoneH.Caption = TrimNull(c.HomePhone);
    lblCustPhoneW.Caption = TrimNull(c.WorkExt).empty() ? TrimNull(c.WorkPhone)
                                                        : TrimNull(c.WorkPhone) + " x " + TrimNull(c.WorkExt);
    lblCustPhoneO.Caption = TrimNull(c.OtherPhone);
    lblCustEmail.Caption = basic::Trim(Customers::CurrCust.EmailAddress);
    cmdSendEmail.Visible = !lblCustEmail.Caption.empty();
    // The parameters go by position: the customer first, then the estimate.
    de().Run("SetCustomer", {c.CustomerNumber, CurrEstNum}).Close();
}

void frmMain::CalcEstimateTotals() {
    if (CurrEstNum <= 0) return;
    // The customer of the estimate shown, not whichever customer the lists read last.
    if (EstimateRec.EstimateNumber == CurrEstNum) FindEstimateCustomer(EstimateRec.CustomerNumber);
    // Any text in the tax ID number makes the customer exempt; blanks alone do not.
    const bool exempt = !basic::Trim(TrimNull(Customers::CurrCust.Record.TaxIDNumber)).empty();
    const std::array<int32_t, 4> rates = {common::SysRec.tax_rate[0], common::SysRec.tax_rate[1],
                                          common::SysRec.tax_rate[2], common::SysRec.tax_rate[3]};
    // CalcTotals is given the estimate number and not the lists, so callers that change lines must
    // write the rows before they call this method.
    const EstimateTotals t = CalcTotals(CurrEstNum, exempt, rates);
    const std::pair<ui::TextBox*, double> shown[] = {{&txtTotalHours, t.Hours}, {&txtTotalLabor, t.Labor},
                                                     {&txtTotalParts, t.Parts}, {&txtTotalSublet, t.Sublet},
                                                     {&txtTotalWaste, t.Waste}, {&txtTotalTax, t.Tax},
                                                     {&txtTotalCost, t.Total}};
    for (const auto& [box, value] : shown) box->SetText(common::TwoDecimals(value));
    Emphasize(cmdEstimateSublets, t.HasSublets);
    Emphasize(cmdEstimateWaste, t.HasWaste);
}

void frmMain::UpdateNotesButton() {
    data::Recordset& rs = de().ResultSet("NotesForEstimate");
    // A result set left open by an earlier run is closed before its command runs again; the other
    // loaders here do the same.
    if (rs.IsOpen()) rs.Close();
    de().Run("NotesForEstimate", {CurrEstNum});
    // One row is enough to know that notes exist, so the rows are not walked.
    Emphasize(cmdEstimateNotes, !rs.IsEOF());
    rs.Close();
}

void frmMain::UpdateEstimateListEntries(const std::string& statusName) {
    SetDetailCaption(statusName);
    // Only lines of the current estimate are rewritten, whatever was selected last.
    const int d = List2.ListIndex();
    if (d != -1 && !StartsWithBlank(List2.List(d)) && List2.ItemData(d) == CurrEstNum) {
        // A day entry is its main line, perhaps a line starting with " -", and then the history
        // line. With the main line at 4 and a " -" line at 5, the history line replaced is 6;
        // without the " -" line it is 5.
        int j = d + 1;
        if (List2.List(j).rfind(" -", 0) == 0) ++j;
        if (j < List2.ListCount()) {
            List2.RemoveItem(j);
            List2.AddItem(DayHistoryLine(EstimateRec.CreateDate, EstimateRec.SchedDate, statusName), j);
        }
    }
    ui::ListBox& week = List1[DayViewIndex];
    int w = week.ListIndex();
    // The selection may be on the entry's second line, which starts with a blank; its main line is
    // the one above.
    if (w != -1 && StartsWithBlank(week.List(w))) --w;
    if (w >= 0 && !StartsWithBlank(week.List(w)) && week.ItemData(w) == CurrEstNum) {
        // The first seven characters stay and the status name replaces all that follows them.
        week.SetList(w, week.List(w).substr(0, 7) + statusName);
        week.SetItemData(w, CurrEstNum);
    }
}

// ---- Line lists ---------------------------------------------------------------------------

void ClearLaborLine() {
    WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
    // The repair code is the one field that outlives the clearing; the rate starts from the shop
    // rate, not from zero.
    const std::string code = l.RepairCode;
    l = WorkOrders::WoLaborLine{};
    l.Rate = common::SysRec.shop_rate;
    l.RepairCode = code;
}

// A listPos of -1 appends. On return it is the position after the last line added: in an empty
// list, a labor line with two filled text lines takes 0, 1 and 2 and leaves listPos at 3.
void frmMain::AddLaborLineToList(int& listPos, int32_t laborNumber) {
    WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
    if (listPos == -1) listPos = listLabor.ListCount();
    listLabor.AddItem(LaborListLine(l), listPos);
    listLabor.SetListIndex(listPos);
    // Only the main line carries the labor number, so commands must step back from a text line
    // before they read it.
    listLabor.SetItemData(listPos, laborNumber);
    ++listPos;
    for (std::string& line : l.Text) {
        line = basic::Trim(line);
        // The leading blanks do more than indent: StartsWithBlank tells text lines from main lines
        // by them. Empty text lines are not listed.
        if (!line.empty()) listLabor.AddItem(std::string(7, ' ') + line, listPos++);
    }
    common::SetListScrollWidth(listLabor, *this);
}

void frmMain::LoadLaborList() {
    data::Recordset& rs = de().ResultSet("LaborForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("LaborForEstimate", {CurrEstNum});
    // Ends as the number of the last row read, or 0 without rows. AddLaborToEstimate hands it to
    // AddLaborRow when it adds a line.
    LastLaborNumber = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
        // Cleared for each row, so that nothing of the row before is carried over; the shop rate
        // set here is then replaced by the stored one, a null counting as 0.
        ClearLaborLine();
        LastLaborNumber = num("LaborNumber");
        WorkOrders::CurrLaborRec.Hours = num("LaborHours");
        WorkOrders::CurrLaborRec.Rate = num("LaborRate");
        WorkOrders::CurrLaborRec.Amount = num("LaborTotal");
        WorkOrders::CurrLaborRec.EmployeeNumber = num("Mechanic");
        SplitLaborDesc(rs["Description"].IsNull() ? "" : rs["Description"].Text());
        int pos = -1;
        AddLaborLineToList(pos, LastLaborNumber);
    }
    rs.Close();
    // Adding a line also selects it, so the selection is put back on the first at the end.
    if (listLabor.ListCount() > 0) listLabor.SetListIndex(0);
}

void frmMain::AddPartLineToList(int listPos, const std::string& stock, const std::string& description,
                                int32_t quantity, int32_t price, int32_t cost) {
    if (listPos == -1) listPos = listParts.ListCount();
    listParts.AddItem(PartListLine(TrimNull(stock), TrimNull(description), quantity, price), listPos);
    // The item data is the cost, not a key. Part commands find the row by the stock number in the
    // line's text.
    listParts.SetItemData(listPos, cost);
    common::SetListScrollWidth(listParts, *this);
}

void frmMain::LoadPartList() {
    data::Recordset& rs = de().ResultSet("PartsTable");
    if (rs.IsOpen()) rs.Close();
    de().Run("PartsTable", {CurrEstNum});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
        auto text = [&rs](const char* c) { return rs[c].IsNull() ? std::string() : rs[c].Text(); };
        AddPartLineToList(-1, text("PartNumber"), text("PartDesc"), num("Quantity"), num("PartPrice"), num("PartCost"));
    }
    rs.Close();
    if (listParts.ListCount() > 0) listParts.SetListIndex(0);
}

void frmMain::LoadEstimateChecklist() {
    WorkOrders::ClearCheckListValues();
    data::Recordset& rs = de().ResultSet("ChecklistForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("ChecklistForEstimate", {CurrEstNum});
    // Kept outside the loop so that the matching position can carry over from one checklist line
    // to the next.
    size_t from = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::string text = rs["ChecklistData"].IsNull() ? "" : basic::Trim(rs["ChecklistData"].Text());
        if (text.empty()) continue;
        // One row with text marks the checklist as set; rows that are null or blank are passed
        // over and do not count.
        WorkOrders::WoCheckListSet = true;
        WorkOrders::MatchCheckListLine(text, from, true);
    }
    rs.Close();
    Emphasize(cmdEstimateChecklist, WorkOrders::WoCheckListSet);
}

} // namespace scheduler
