// tools/frmRebuildCores.h -- "Verify Cores": the parts sold with a core listed beside their
// core parts ("/C"), from the tag file or from the master file, each part whose core part is
// missing marked "Missing!". Only reads.
#pragma once

#include <string_view>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace tools {

class frmRebuildCores : public ui::Form {
public:
    frmRebuildCores();

    ui::Label Label1{this, "Label1"};
    ui::CommandButton cmdScan{this, "cmdScan"};
    ui::CommandButton cmdScanMaster{this, "cmdScanMaster"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblSort{this, "lblSort"};
    ui::Label lblMissing{this, "lblMissing"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::Label lblSort2{this, "lblSort2"};
    ui::Label lblMissing2{this, "lblMissing2"};
    ui::DataGrid DataGrid2{this, "DataGrid2"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    data::Recordset TagRows, MasterRows;   // the results of the two scans

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void cmdScan_Click();
    void cmdScanMaster_Click();
    void cmdCancel_Click();
    void SortByColumn(data::Recordset& rows, ui::DataGrid& grid, ui::Label& sortLabel, int column);
    // Shows a finished scan's rows, sorted and marked.
    void ShowResult(data::Recordset& rows, ui::DataGrid& grid, ui::Label& sortLabel, ui::Label& missingLabel);

    std::string dataDir_;
};

// The empty result of a scan: PartNum, InStock, Missing.
void NewCoreRows(data::Recordset& rows);
// The rows of the tag scan: each tag numbered "…/C", and the master (through the tag's
// pointer) of each other tag when that master has a core. A pointer outside the master
// file gives no row.
void ScanTagsForCores(std::string_view masters, std::string_view tags, data::Recordset& rows);
// The rows of the master scan: each record numbered "…/C" or with a core.
void ScanMasterForCores(std::string_view masters, data::Recordset& rows);
// Sorts the rows by PartNum (character codes) and marks "Missing!" each part whose core
// does not follow it; returns how many.
int MarkMissingCores(data::Recordset& rows);
// The sort a header click asks for, after the current one.
std::string CoreSortAfterClick(const std::string& currentSort, const std::string& column);

} // namespace tools
