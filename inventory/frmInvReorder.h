// inventory/frmInvReorder.h -- "Inventory Reorder Report": the stocked parts at or below
// their reorder level and below their ideal level, with the vendor last received from, what
// is on order and what is needed; printed single- or double-spaced. The purchase-order
// editor opens it as a picker (PickerMode) and, unless Cancelled, takes every row whose
// Need (sub-item 8) is above 0:
//
//     frmInvReorder w;
//     w.PickerMode = true;
//     w.Show(ui::vbModal);
//     if (!w.Cancelled) for (int i = 1; i <= w.ListView1.ItemCount(); ++i) ... SubItem(8) ...
//     w.Unload();
#pragma once

#include <cstdint>

#include "inventory/InvReports.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/Inventory.h"

namespace inventory {

class frmInvReorder : public ui::Form {
public:
    bool PickerMode = false;
    bool Cancelled = false;   // closed by Close, Esc or the close box; false after "Add to PO"

    ui::Label Label1_0{this, "Label1", 0}, Label1_1{this, "Label1", 1}, Label1_2{this, "Label1", 2};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::ComboBox VendList{this, "VendList"};
    ui::Label lblShowAlt{this, "lblShowAlt"};
    ui::OptionButton optShowAltYes{this, "optShowAltYes"};
    ui::OptionButton optShowAltNo{this, "optShowAltNo"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdAddToPo{this, "cmdAddToPo"};
    ui::ListView ListView1{this, "ListView1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    frmInvReorder();

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdAddToPo_Click();
    static constexpr int YieldEvery = 100;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    // The least window that shows the part numbers and the vendor whole beside the figures.
    int ReorderLeastWidth() const;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void ListKeyPress(int& KeyAscii, ui::Control& next);
    void BuildReorderList();
    void AddColumn(const char* text, int16_t& position);
    ui::ListItem& AddRow(const std::string& part, const ReorderCells& cells, bool bold);
    void AddAlternatesAndTotal(Inventory::PartFilesCopy& parts, Inventory::HistoryCopy& receipts,
                               const Inventory::InvMastRec& part, const ReorderReceipts& own);
    void PrintReorderHeader(bool newPage);
    void Close(bool unloading);

    int16_t ColCount = 0;
    int16_t ColPartNumber = 0, ColAltNumber = 0, ColDescription = 0, ColVendor = 0, ColCost = 0, ColReord = 0,
            ColIdeal = 0, ColInStk = 0, ColOnOrd = 0, ColNeed = 0;
    bool withAlt_ = false;    // the list's Alt Number column
    Inventory::InvTagFinder altFinder_;   // the alternates' parts, looked up by number
    int16_t ReorderPageNo = 0, ReorderLineCount = 0;
};

} // namespace inventory
