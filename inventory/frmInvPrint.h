// inventory/frmInvPrint.h -- "Inventory List": the parts of ZRINVENT.DAT that pass the
// department, manufacturer, vendor, stocked, zero-count and cost filters, one row each (and
// one per alternate number), their extended cost, the list printed and exported to
// InvPrint.csv. Opened modally by the main window and unloaded afterwards; it writes no
// data file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/InvReports.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvPrint : public ui::Form {
public:
    ui::Label Label1_0{this, "Label1", 0}, Label1_1{this, "Label1", 1}, Label1_2{this, "Label1", 2};
    ui::Label Label1_3{this, "Label1", 3}, Label1_4{this, "Label1", 4}, Label1_5{this, "Label1", 5};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::ComboBox VendList{this, "VendList"};
    ui::PictureBox fraStocked{this, "fraStocked"};
    ui::OptionButton optStocked{this, "optStocked"};
    ui::OptionButton optNotStocked{this, "optNotStocked"};
    ui::OptionButton optStockBoth{this, "optStockBoth"};
    ui::PictureBox fraShowAlt{this, "fraShowAlt"};
    ui::OptionButton optShowAltYes{this, "optShowAltYes"};
    ui::OptionButton optShowAltNo{this, "optShowAltNo"};
    ui::PictureBox fraSupp0{this, "fraSupp0"};
    ui::OptionButton optSupp0Yes{this, "optSupp0Yes"};
    ui::OptionButton optSupp0No{this, "optSupp0No"};
    ui::PictureBox fraSuppCost{this, "fraSuppCost"};
    ui::OptionButton optSuppCostYes{this, "optSuppCostYes"};
    ui::OptionButton optSuppCostNo{this, "optSuppCostNo"};
    ui::ListView ListView1{this, "ListView1"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdExport{this, "cmdExport"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Label lblExtendedCost{this, "lblExtendedCost"};

    bool Cancelled = false;
    int64_t ExtendedCost = 0;    // cents, over the main rows of the last update
    int16_t ColPartNumber = 0, ColAltNumber = 0, ColDescription = 0, ColLocation = 0, ColCost = 0,
            ColWholesale = 0, ColResale = 0, ColRetail = 0, ColReorder = 0, ColIdeal = 0, ColOnHand = 0;

    frmInvPrint();

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    // The records read between two turns of the event queue.
    static constexpr int YieldEvery = 300;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void NewEntryClick(ui::ComboBox& list, bool departments);
    void ListKeyPress(int& KeyAscii, ui::ComboBox& next);
    void ListView1_ColumnClick(ui::ColumnHeader& column);
    void ListView1_DblClick();
    void AddMainRow(const Inventory::InvMastRec& mast);
    void FillAlternates();
    // The cells of row `row` (from 1), read without making an item of it.
    InvListCells CellsOf(int row) const;
    void SetInvListPrintFont();
    void PrintInvListHeader(bool newPage);
    std::string Cell(int row, int16_t column) const;

    bool listHasAlt_ = false, listHasCost_ = true;   // the columns of the last update
    std::vector<std::string> rowCells_;            // a row's cells, their memory kept from row to row
    std::vector<std::string_view> rowShown_;
    int16_t InvListPageNo = 0;
    int16_t InvListLineCount = 0;
    InvListWidths printWidths_;     // of the figures of the rows being printed
    double printFontSize_ = 8;      // the body's, small enough for its lines to fit the page
};

} // namespace inventory
