// stores/PoLists.cpp -- the open and closed purchase-order lists.
#include "stores/PoLists.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"

namespace PurchaseOrders {

// Sorts the purchase-order index into an open and a closed list, each a single static object that
// lasts for the whole run. LoadPOList empties both, reads the index record by record and hands the
// orders to be listed to AddEntry, which fills a slot and a table row and gets the Association
// text from the link store. Warnings about overfull lists come last.
PoList& OpenPoList() {
    static PoList list;
    return list;
}

PoList& ClosedPoList() {
    static PoList list;
    return list;
}

using common::TrimNull;

namespace {

void ResetList(PoList& list) {
    // Tags and RecNos keep their old contents, so only slots below Count, and at most the first
    // 3072, are valid.
    list.Count = 0;
    list.Table = data::Recordset();
    list.Table.AppendField("Vendor", data::FieldType::Text, 32);
    list.Table.AppendField("PO", data::FieldType::Text, 6);
    list.Table.AppendField("Invoice", data::FieldType::Text, 11);
    list.Table.AppendField("Total", data::FieldType::Text, 100);
    list.Table.AppendField("Association", data::FieldType::Text, 255);
    list.Table.Open();
}

// GetPOLink moves PoLinkOffset when it finds a link, so loading the lists changes that global too.
std::string Association(int32_t poNumber) {
    const PoLinkRec link = GetPOLink(poNumber);
    const std::string type = TrimNull(link.LinkType);
    if (type == "W")
        return "WO # " + common::SixDigits(basic::Val(link.LinkNum)) + " " +
               TrimNull(link.CustName);
    if (type == "C") return "Cust " + TrimNull(link.CustName);
    return " ";
}

void AddEntry(PoList& list, const PoTagRec& tag, int32_t recNo) {
    // The 3073rd entry gets a table row and is counted but has no slot, so a row's position must
    // be checked against PoListSlots before it is used as an index here.
    if (list.Count < PoListSlots) {
        list.Tags[list.Count] = tag;
        list.RecNos[list.Count] = recNo;
    }
    ++list.Count;
    data::Recordset& t = list.Table;
    t.AddNew();
    t["Vendor"] = data::Value(TrimNull(tag.Vendor));
    t["PO"] = data::Value(common::SixDigits(tag.PONumber));
    t["Invoice"] = data::Value(TrimNull(tag.VendorInvoiceNumber));
    t["Total"] = data::Value(common::GroupedCents(tag.Totals.POInputTotal));
    t["Association"] = data::Value(Association(tag.PONumber));
    t.Update();
}

void WarnIfFull(const PoList& list, const char* which) {
    if (list.Count <= PoListSlots) return;
    ui::MsgBox("You have more than " + std::to_string(PoListSlots) + " " + which +
                   " POs, some may not be displayed.",
               ui::vbOKOnly, std::string("Please mark some ") + which + " POs as Paid");
}

} // namespace

void LoadPOList() {
    ResetList(OpenPoList());
    ResetList(ClosedPoList());

    int fn = files::NoFile;
    // Comes after both resets, so a failing open leaves the lists empty, not stale.
    files::Open(common::DataDir + OpenPoFileName, files::Mode::Binary, files::Access::Read,
                files::Lock::ReadWrite, fn);
    common::FileCloser closeIndex(fn);
    const int64_t count = PoRecordCount(files::LOF(fn));
    std::string rec(PoTagRecLen, '\0');
    for (int64_t n = 1; n <= count; ++n) {
        // Record numbers count from 1 and file offsets from 0: record 3 starts at twice
        // PoTagRecLen.
        files::GetAt(fn, (n - 1) * static_cast<int64_t>(PoTagRecLen), rec);
        const PoTagRec tag = DecodePoTag(rec);
        if (tag.PONumber == 0) continue;
        if (tag.Status == PoOpen)
            AddEntry(OpenPoList(), tag, static_cast<int32_t>(n));
        else if (tag.Status == PoClosed || tag.Status == PoOnAcct)
            AddEntry(ClosedPoList(), tag, static_cast<int32_t>(n));
    }
    closeIndex.Close();

    // Adding rows leaves a table on its last one; an empty table has no first row to move to.
    for (PoList* list : {&OpenPoList(), &ClosedPoList()})
        if (list->Table.RecordCount() > 0) list->Table.MoveFirst();
    // Shown after the index is closed, so an unanswered message does not keep other stations out
    // of it.
    WarnIfFull(OpenPoList(), "Open");
    WarnIfFull(ClosedPoList(), "Closed");
}

} // namespace PurchaseOrders
