// inventory/CoreReportForm.h -- the window the core return and outstanding cores reports
// share: the department, manufacturer and vendor filters, "Include Inventory Quantity?",
// Update, Close and Print, the sorted list of rows and the progress bar; the walk over the
// tag cache's cores, the 35-row printout and the double-click that opens a row's part.
// Each report gives its columns, the rows of one core and what its build keeps open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inventory/CoreReports.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class CoreReportForm : public ui::Form {
public:
    ui::Label Label1_0{this, "Label1", 0}, Label1_1{this, "Label1", 1}, Label1_2{this, "Label1", 2};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::ComboBox VendList{this, "VendList"};
    ui::CheckBox chkIncludeInv{this, "chkIncludeInv"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::ListView ListView1{this, "ListView1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    bool CancelRequested = false;
    int16_t ColPart = 0, ColDesc = 1;
    static constexpr int YieldEvery = 100;

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    bool Building() const { return building_; }

protected:
    CoreReportForm(std::string name, std::string title, const std::vector<CoreColumn>& columns,
                   std::vector<std::string> printHeadings);

    // The rows of one core of the cache with its base part (read by nothing yet).
    virtual void ListCore(CorePair& pair) = 0;
    // Files a build keeps open beside the receiving log.
    virtual void OpenBuildFiles() {}
    virtual void CloseBuildFiles() {}

    ui::ListItem& AddRow(const std::vector<std::string>& cells);

    // A build's copies of the parts and then of the receiving log (see OpenBuildFiles).
    std::optional<Inventory::PartFilesCopy> parts_;
    Inventory::HistoryCopy receiving_;

    // The filters as they stood when Update was pressed.
    ListChoice dept_, manu_;
    bool allVendors_ = true;
    std::string vendor_;   // trimmed

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void BuildList();
    void EnableDuringBuild(bool on);
    void PrintHeader(bool newPage);

    const std::string title_;
    const std::vector<CoreColumn>& columns_;
    const std::vector<std::string> printHeadings_;
    bool building_ = false;
    int16_t PageNo = 0, LineNo = 0;
};

} // namespace inventory
