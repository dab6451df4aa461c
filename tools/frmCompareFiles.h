// tools/frmCompareFiles.h -- "Compare Inventory Tag Files" (frmCompareInv) and "Compare
// Inventory Master Files" (frmCompareInvent), one design: two paths, Compare lists every
// part that differs, Print previews the list. Both files are only read.
#pragma once

#include <memory>

#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tools/InvCompare.h"

namespace tools {

class frmCompareFiles : public ui::Form {
public:
    explicit frmCompareFiles(InventoryFileKind kind);

    ui::Label Label1{this, "Label1"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 2};
    ui::TextBox txtFilename1{this, "txtFilename1"};
    ui::TextBox txtFilename2{this, "txtFilename2"};
    ui::CommandButton cmdCompare{this, "cmdCompare"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ProgressBar ProgressBar2{this, "ProgressBar2"};
    ui::ProgressBar ProgressBar3{this, "ProgressBar3"};

    data::Recordset Differences;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void cmdCompare_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void SizeGridColumns();

    const InventoryFileKind kind_;
    PartList list1_, list2_;
    std::unique_ptr<print::ReportLayout> report_;
    bool loading_ = false;
};

} // namespace tools
