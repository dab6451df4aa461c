// tools/frmViewInvTag.cpp -- the inventory tag viewer.
#include "tools/frmViewInvTag.h"

#include "platform/files/Files.h"
#include <algorithm>

#include "common/ButtonRoles.h"
#include "platform/ui/Application.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Lists every whole record of the tag file in a grid, each beside the master record that its Tag
// points at. Form_Load shows the progress bar in place of the grid, LoadRows reads both files into
// memory and joins them by byte offset into frame_.Table, and the filled table is then bound to
// the grid. Filtering, sorting and the kept settings go through frame_, which shares the table and
// the controls with the form.
constexpr const char* ViewInvTagTitle = "View ZRINVTAG.DAT";

} // namespace

frmViewInvTag::frmViewInvTag() : ui::Form("frmViewInvTag") {
    Caption = ViewInvTagTitle;
    LayOutFilterLine(Label2, txtPart, lblSort, DataGrid1);
    ProgressBar1.Move(0, 3600, 4875, 255);
    ProgressBar1.Visible = false;
    // frame_ keeps the addresses of two controls of this form, so they are handed over here,
    // before Form_Load first uses the frame.
    frame_.SortLabel = &lblSort;
    frame_.Progress = &ProgressBar1;
    txtPart.Change = [this] { frame_.ApplyPartFilter(txtPart.Text()); };
    DataGrid1.HeadClick = [this](int column) { frame_.SortOnColumn(column); };
    // Under the grid at the right, beside the progress bar; Esc presses it.
    cmdClose.UseRole(common::CloseRole, [this] { Unload(); });
    cmdClose.Move(3525, 3540, 1095, 300);
}

void frmViewInvTag::Form_Load() {
    frame_.Loading = true;
    frame_.ApplySettings();
    DataGrid1.Visible = false;
    ProgressBar1.Visible = true;
    const std::string dataDir = StoredDataDir();
    LoadRows(dataDir);
    ProgressBar1.Visible = false;
    DataGrid1.Visible = true;
    frame_.Loading = false;
}

void frmViewInvTag::LoadRows(const std::string& dataDir) {
    data::Recordset& t = frame_.Table;
    // A fresh recordset drops the fields and rows of an earlier load; otherwise AppendField would
    // meet the old ones.
    t = data::Recordset();
    t.AppendField("Offset", data::FieldType::Integer);
    t.AppendField("Part", data::FieldType::Text, 21);
    t.AppendField("Desc", data::FieldType::Text, 39);
    t.AppendField("Tag", data::FieldType::Text, 32);
    t.AppendField("MasterPart", data::FieldType::Text, 21);
    t.AppendField("Flag", data::FieldType::Text, 8);
    t.AppendField("Recv", data::FieldType::Integer);
    t.AppendField("Usage", data::FieldType::Integer);
    t.Open();

    std::string tags, masters;
    if (ReadRecordFile(dataDir, Inventory::InvTagFileName, Inventory::InvTagRecLen, tags, ViewInvTagTitle)) {
        // The bar counts bytes, not records: its maximum is the size of the tag file and its value
        // below is the offset of the row just added.
        SetProgressMax(ProgressBar1, static_cast<int64_t>(tags.size()));
        ui::DoEvents();
        // Without the master file every tag is listed, each marked as pointing nowhere.
        if (!tags.empty())
            ReadRecordFile(dataDir, Inventory::InvMastFileName, Inventory::InvMastRecLen, masters, ViewInvTagTitle);
    }
    const std::string_view all(tags), mast(masters);
    // Only whole records are decoded. With a record length L, a file of 2L + 5 bytes gives the
    // offsets 0 and L, and the last 5 bytes give no row.
    for (size_t offset = 0; offset + Inventory::InvTagRecLen <= all.size(); offset += Inventory::InvTagRecLen) {
        const Inventory::InvTagRec tag = Inventory::DecodeInvTag(all.substr(offset, Inventory::InvTagRecLen));
        t.AddNew();
        t["Offset"] = static_cast<int>(offset);
        t["Part"] = tag.StockNumber;
        t["Desc"] = tag.Description;
        t["Tag"] = std::to_string(tag.Tag);
        // A negative Tag, or one whose record does not lie whole in the master file, has no
        // master: its master columns stay empty.
        if (tag.Tag >= 0 && static_cast<size_t>(tag.Tag) + Inventory::InvMastRecLen <= mast.size() &&
            !files::IsCutRecord(mast.substr(static_cast<size_t>(tag.Tag), Inventory::InvMastRecLen))) {
            // Tag is a byte offset into the master file, so it is used directly as the start of
            // the record and not multiplied by the record length.
            const Inventory::InvMastRec m =
                Inventory::DecodeInvMast(mast.substr(static_cast<size_t>(tag.Tag), Inventory::InvMastRecLen));
            t["MasterPart"] = m.StockNumber;
            // Deleted is tested first, so a deleted master that also holds another part shows
            // "Deleted" and not "*****". An empty Flag means that the part numbers agree.
            t["Flag"] = m.Deleted == 1 ? "Deleted" : m.StockNumber != tag.StockNumber ? "*****" : "";
            t["Recv"] = m.RcvHead;
            t["Usage"] = m.UsageHead;
        } else {
            t["Flag"] = "*****";
        }
        t.Update();
        SetProgressValue(ProgressBar1, static_cast<int64_t>(offset));
    }
    if (t.RecordCount() > 0) t.MoveFirst();
    frame_.Bind({"Part", "MasterPart"}, {"Desc"});
}

void frmViewInvTag::Form_Resize() {
    frame_.Resize();
    // The button and the bar are placed from the grid's bounds, so frame_.Resize() goes first; a
    // minimized window has no useful bounds to work from.
    if (WindowState() == ui::vbMinimized) return;
    cmdClose.Move(DataGrid1.Left + DataGrid1.Width - cmdClose.Width, DataGrid1.Top + DataGrid1.Height + 30);
    // The bar ends 60 units short of the button: a button at 8025 gives a width of 7965. The max
    // keeps the width from going negative in a very narrow window.
    ProgressBar1.Width = std::max(0, cmdClose.Left - 60);
}

void frmViewInvTag::Form_Unload(bool&) { frame_.SaveSettings(); }

} // namespace tools
