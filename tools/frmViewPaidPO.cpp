// tools/frmViewPaidPO.cpp -- the closed purchase-order viewer.
#include "tools/frmViewPaidPO.h"

#include "stores/PoArchive.h"
#include "stores/PoRecords.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Lists the archive tags of purchase orders, one row for each whole record of the tag file.
// Form_Load applies the settings and then has LoadRows build the table, fill it and bind it to the
// grid; sorting, resizing and saving the settings are left to frame_.
constexpr const char* ViewPaidPOTitle = "View ZRPURTAG.DAT";

} // namespace

frmViewPaidPO::frmViewPaidPO() : ui::Form("frmViewPaidPO") {
    Caption = ViewPaidPOTitle;
    DataGrid1.Move(120, 120, 4500, 4000);
    DataGrid1.HeadClick = [this](int column) { frame_.SortOnColumn(column); };
}

void frmViewPaidPO::Form_Load() {
    frame_.ApplySettings();
    LoadRows(StoredDataDir());
}

void frmViewPaidPO::LoadRows(const std::string& dataDir) {
    using namespace PurchaseOrders;
    data::Recordset& t = frame_.Table;
    t = data::Recordset();
    t.AppendField("Tag", data::FieldType::Integer);
    t.AppendField("PoNum", data::FieldType::Integer);
    t.AppendField("Vendor", data::FieldType::Text, 32);
    t.AppendField("InvNum", data::FieldType::Text, 20);
    t.AppendField("Stat", data::FieldType::Text, 20);
    t.AppendField("Comments", data::FieldType::Text, 20);   // nothing fills it
    t.Open();

    std::string tags;
    ReadRecordFile(dataDir, PoArchiveTagFileName, ArchPoTagRecLen, tags, ViewPaidPOTitle);
    const std::string_view all(tags);
    // The step is one record, and a shorter remainder at the end of the file is not decoded.
    for (size_t offset = 0; offset + ArchPoTagRecLen <= all.size(); offset += ArchPoTagRecLen) {
        const ArchPoTagRec tag = DecodeArchPoTag(all.substr(offset, ArchPoTagRecLen));
        t.AddNew();
        // The row's place in the file in bytes, not a running number.
        t["Tag"] = static_cast<int>(offset);
        t["PoNum"] = tag.PONumber;
        t["Vendor"] = tag.Vendor;
        t["InvNum"] = tag.VendorInvoiceNumber;
        t["Stat"] = StatusWord(tag.Status);
        t.Update();
    }
    if (t.RecordCount() > 0) t.MoveFirst();
    frame_.Bind({"Vendor", "InvNum"}, {"Vendor", "Comments"});
    // Columns count from 0, so 5 is Comments, the sixth field appended above. A field added before
    // it would shift this number. The column is hidden after Bind, once the grid has its columns.
    DataGrid1.Columns(5).Visible = false;
}

void frmViewPaidPO::Form_Resize() { frame_.Resize(); }

void frmViewPaidPO::Form_Unload(bool&) { frame_.SaveSettings(); }

} // namespace tools
