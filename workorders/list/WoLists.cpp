// workorders/list/WoLists.cpp -- the lists of active work orders and their list recordsets.
#include "workorders/list/WoLists.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"

namespace workorders {

using WorkOrders::WoTagRec;

// The four lists live in a function-local static, built at the first call, so code running during
// start-up can use them too. They are indexed by WoListKind, and callers get the lists themselves,
// not copies.
std::array<WoList, 4>& WoLists() {
    static std::array<WoList, 4> lists;
    return lists;
}
bool ReloadWoLists = false;
// The order as it stood before a change of status; MoveWoListRow uses its number to find the row
// to take out. Number 0 means there is none.
WoTagRec OrigWoTag;
// A copy of the four Count fields. Code that changes a Count must call SyncWoCounts afterwards, or
// the two drift apart.
WoCountsRec WoCounts;

namespace {

constexpr int TotalWidth = 12;

struct ListNames {
    const char* Ending;
    const char* Title;
};
// Indexed by WoListKind, so the rows must stay in the order open, closed, on account, estimate.
// Each ending starts with a space because it follows the capacity figure.
constexpr ListNames Names[4] = {
    {" Open WOs, some may not be displayed.", "Please mark some Open WOs as Paid"},
    {" Closed WOs, some may not be displayed.", "Please mark some Closed WOs as Paid"},
    {" On Account WOs, some may not be displayed.", "Please mark some On Account WOs as Paid"},
    {" Estimate WOs, some may not be displayed.", "Please mark some Estimate WOs as Paid"},
};

// Used both for the WO cell and for the filter that looks it up. Both must format alike, or an
// existing row would not be found.
std::string WoText(int32_t number) { return common::SixDigits(number); }

// The recordset of a status's list, or nullptr for PAID, VOID and unknown codes.
data::Recordset* RsOfStatus(uint8_t status) {
    const WoListKind list = WoListOfStatus(status);
    return list == NoWoList ? nullptr : &WoLists()[list].Rs;
}

// Runs `fn` with the recordset narrowed to order `number`, then puts the operator's filter
// back.
template <class Fn>
void WithOrderFiltered(data::Recordset& rs, int32_t number, Fn fn) {
    // With a closed recordset `fn` is not run at all, so callers need no check of their own.
    if (!rs.IsOpen()) return;
    const std::string saved = rs.Filter();
    rs.SetFilter(data::Criteria("WO", "=", WoText(number)));
    fn();
    rs.SetFilter(saved);
}

} // namespace

// Number 0 marks a freed slot. Type 2 is tested before the status, so an estimate with an open
// status goes to the estimate list and not to the open one.
WoListKind WoListOfTag(const WoTagRec& tag) {
    if (tag.WorkorderNumber == 0) return NoWoList;
    if (tag.Type == 2) return ListEstimate;
    return WoListOfStatus(tag.Status);
}

WoListKind WoListOfStatus(uint8_t status) {
    switch (status) {
    case WorkOrders::StatusOpen: return ListOpen;
    case WorkOrders::StatusClosed: return ListClosed;
    case WorkOrders::StatusOnAcct: return ListOnAccount;
    default: return NoWoList;
    }
}

// Counts only the splits that carry a date. With 5000 dated and 3000 undated, the paid sum is 5000
// cents.
int64_t WoTagPaid(const WoTagRec& tag) {
    int64_t paid = 0;
    for (int i = 0; i < WorkOrders::SplitCount; ++i)
        if (tag.Totals.SplitDate[static_cast<size_t>(i)] > 0) paid += tag.Totals.SplitAmount[static_cast<size_t>(i)];
    return paid;
}

// The column's name varies with the version flag, so the code that creates or filters the column
// asks here instead of spelling it out.
std::string WoListLicenseColumn() { return common::VavozVersion ? "Unit" : "License"; }

// The licence column must stay fourth, since SetWoListCells reaches it by position.
void CreateWoListRs(data::Recordset& rs) {
    rs.Close();
    rs.AppendField("Customer", data::FieldType::Text, 32);
    // Ten characters, so that an order number past 999999 still has its row.
    rs.AppendField("WO", data::FieldType::Text, 10);
    rs.AppendField("YMM", data::FieldType::Text, 255);
    rs.AppendField(WoListLicenseColumn(), data::FieldType::Text, 11);
    rs.AppendField("Total", data::FieldType::Text, TotalWidth);
    rs.AppendField("Balance", data::FieldType::Text, TotalWidth);
    rs.Open();
}

// Fills the cells of the current row only. The caller must have added or found that row beforehand
// and must call Update afterwards.
void SetWoListCells(data::Recordset& rs, const WoTagRec& tag, bool withVehicle) {
    rs["Customer"] = common::TrimNull(tag.CustomerName).substr(0, 32);
    rs["WO"] = WoText(tag.WorkorderNumber);
    // Without vehicles the cell gets a single space, which spares the lookup by file name for each
    // order in a long list.
    rs["YMM"] = withVehicle ? WorkOrders::GetWoVehicleDesc(tag.FileName).substr(0, 255) : std::string(" ");
    rs[3] = common::TrimNull(tag.License).substr(0, 11);
    const int64_t total = tag.Totals.WorkorderTotal;
    const std::string totalText = common::GroupedCents(total);
    // The balance is the total less the dated payments: 32359 with 10000 paid leaves 22359 cents.
    const std::string balanceText = common::GroupedCents(total - WoTagPaid(tag));
    // A figure too wide for its cell leaves "0.00".
    rs["Total"] = totalText.size() <= TotalWidth ? totalText : std::string("0.00");
    rs["Balance"] = balanceText.size() <= TotalWidth ? balanceText : std::string("0.00");
}

void AddWoListRow(data::Recordset& rs, const WoTagRec& tag, bool withVehicle) {
    if (tag.WorkorderNumber == 0) return;
    rs.AddNew();
    SetWoListCells(rs, tag, withVehicle);
    rs.Update();
}

// Needs one of the four real lists, because the kind is used directly as an index.
void ShowWoListFullMessage(WoListKind list) {
    const ListNames& n = Names[list];
    ui::MsgBox("You have more than " + std::to_string(WoListCapacity) + n.Ending, ui::vbOKOnly, n.Title);
}

// Rebuilds the lists from the open index: everything is emptied first, then each record in use is
// filed under its kind, and last come the counts and the messages about full lists.
void LoadWoTags() {
    for (WoList& l : WoLists()) {
        l.Count = 0;
        for (WoListEntry& e : l.Entries) e = WoListEntry{};
        CreateWoListRs(l.Rs);
    }
    int fn = files::NoFile;
    try {
        fn = WorkOrders::OpenActiveWOForReading();
        // Whole records only; a partial one at the end of the file is dropped by the division.
        const int64_t records = files::LOF(fn) / static_cast<int64_t>(WorkOrders::WoTagRecLen);
        WoTagRec tag;
        // Record numbers start at 1 while offsets start at 0, so record 3 is read at twice the
        // record length. The number is kept in the entry.
        for (int64_t r = 1; r <= records; ++r) {
            if (WorkOrders::ReadActiveWO(fn, (r - 1) * static_cast<int64_t>(WorkOrders::WoTagRecLen), tag)) break;
            const WoListKind kind = WoListOfTag(tag);
            if (kind == NoWoList) continue;
            WoList& l = WoLists()[kind];
            // A full list takes no more entries or rows, yet Count below still rises. With five
            // orders over capacity, Count exceeds the stored entries by five.
            if (l.Count < WoListCapacity) {
                l.Entries[static_cast<size_t>(l.Count)] = WoListEntry{tag, static_cast<int32_t>(r)};
                AddWoListRow(l.Rs, tag, common::WOListHasVehicles);
            }
            ++l.Count;
        }
    } catch (const basic::RuntimeError& e) {
        // The lists keep what was read; the operator learns why the rest is missing.
        ui::MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(), ui::vbCritical | ui::vbOKOnly,
                   "LoadWoTags");
    }
    // Stands after the catch so that the file is closed whether the reading finished or failed.
    common::CloseFile(fn);
    // Adding rows leaves the position on the last one, so the lists are set back to the top; an
    // empty recordset has no first row to go to.
    for (WoList& l : WoLists())
        if (l.Rs.RecordCount() > 0) l.Rs.MoveFirst();
    SyncWoCounts();
    for (int k = 0; k < 4; ++k)
        if (WoLists()[static_cast<size_t>(k)].Count >= WoListCapacity) ShowWoListFullMessage(static_cast<WoListKind>(k));
}

// Puts the order in the first free entry. Count goes up even when none is free and false is
// returned, as in LoadWoTags. No row is added to the recordset, and an order already present is
// not looked for.
bool EnterWoInList(WoListKind list, const WoTagRec& tag, int32_t recordNumber) {
    if (list == NoWoList) return false;
    WoList& l = WoLists()[static_cast<size_t>(list)];
    ++l.Count;
    SyncWoCounts();
    for (WoListEntry& e : l.Entries) {
        if (e.Tag.WorkorderNumber == 0) {
            e = WoListEntry{tag, recordNumber};
            return true;
        }
    }
    ShowWoListFullMessage(list);
    return false;
}

int FindWoListEntry(WoListKind list, int32_t number) {
    // Freed entries carry number 0, so a search for 0 would find one of them; it is refused here.
    if (list == NoWoList || number == 0) return -1;
    const auto& entries = WoLists()[static_cast<size_t>(list)].Entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Tag.WorkorderNumber == number) return static_cast<int>(i);
    return -1;
}

// Takes an index from FindWoListEntry, whose -1 is ignored. The other entries do not move: the
// slot keeps its place, and EnterWoInList can fill it again.
void FreeWoListEntry(WoListKind list, int index) {
    if (list == NoWoList || index < 0) return;
    WoList& l = WoLists()[static_cast<size_t>(list)];
    WoListEntry& e = l.Entries[static_cast<size_t>(index)];
    e.Tag.WorkorderNumber = 0;
    e.Tag.FileName = common::NullString(16);
    if (l.Count > 0) --l.Count;
    SyncWoCounts();
}

// Adds up the stored entries, so orders beyond the capacity are in Count but not in these sums.
WoListTotals SumWoList(WoListKind list) {
    WoListTotals t;
    if (list == NoWoList) return t;
    for (const WoListEntry& e : WoLists()[static_cast<size_t>(list)].Entries) {
        if (e.Tag.WorkorderNumber == 0) continue;
        t.Total += e.Tag.Totals.WorkorderTotal;
        t.Balance += e.Tag.Totals.WorkorderTotal - WoTagPaid(e.Tag);
    }
    return t;
}

std::string WoListFilter(const std::string& name, const std::string& wo, const std::string& ymm,
                         const std::string& lic) {
    const std::string filter =
        data::ContainsAll({{"Customer", name}, {"WO", wo}, {"YMM", ymm}, {WoListLicenseColumn(), lic}});
    // When the boxes give no condition, this one takes its place; it holds for rows with an order
    // number, so the list shows them.
    return filter.empty() ? "WO <> ' '" : filter;
}

void UpdateWoListRow() {
    const WoTagRec& tag = WorkOrders::CurrWoTag;
    data::Recordset* rs = RsOfStatus(tag.Status);
    if (!rs) return;
    WithOrderFiltered(*rs, tag.WorkorderNumber, [&] {
        // At either end after filtering means that no row has this number, so one is added;
        // otherwise the existing row is rewritten.
        if (rs->IsBOF() || rs->IsEOF()) rs->AddNew();
        else rs->MoveFirst();
        // The row upkeep always shows the vehicle, whatever the list load did.
        SetWoListCells(*rs, tag, true);
        rs->Update();
    });
}

// Takes the row of OrigWoTag out of the old status's list and adds one for CurrWoTag to the new
// list. A status without a list, such as PAID, only loses its row. Estimates stay where they are.
void MoveWoListRow(uint8_t& oldStatus, uint8_t& newStatus) {
    const WoTagRec& tag = WorkOrders::CurrWoTag;
    if (tag.Type == 2) return;
    const WoTagRec& orig = OrigWoTag;
    if (data::Recordset* rs = RsOfStatus(oldStatus); rs && orig.WorkorderNumber != 0) {
        WithOrderFiltered(*rs, orig.WorkorderNumber, [&] {
            if (!rs->IsBOF() && !rs->IsEOF()) rs->Delete();
        });
    }
    const WoListKind list = WoListOfStatus(newStatus);
    // The order must already have an entry in the new list, so EnterWoInList has to come first. An
    // order that found no free entry gets no row either.
    if (tag.WorkorderNumber != 0 && list != NoWoList && FindWoListEntry(list, tag.WorkorderNumber) >= 0) {
        data::Recordset& rs = WoLists()[static_cast<size_t>(list)].Rs;
        if (rs.IsOpen()) AddWoListRow(rs, tag, true);
    }
}

void SyncWoCounts() {
    WoCounts.Open = WoLists()[ListOpen].Count;
    WoCounts.Closed = WoLists()[ListClosed].Count;
    WoCounts.OnAccount = WoLists()[ListOnAccount].Count;
    WoCounts.Estimates = WoLists()[ListEstimate].Count;
}

// Closes the recordsets without creating them again, so row updates and moves pass them by until
// LoadWoTags has run.
void ResetWoLists() {
    for (WoList& l : WoLists()) {
        l.Count = 0;
        for (WoListEntry& e : l.Entries) e = WoListEntry{};
        l.Rs.Close();
    }
    ReloadWoLists = false;
    OrigWoTag = WoTagRec{};
    SyncWoCounts();
}

} // namespace workorders
