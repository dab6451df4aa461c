// customers/reports/frmVehMaint.h -- the repair history of one vehicle, or of every vehicle
// of a customer, over a date range: each open or archived order with its lines, the total
// repair cost and, for one vehicle, the miles covered and the cost per mile.
#pragma once

#include <cstdint>
#include <string>

#include "common/DateBox.h"
#include "customers/ReportWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/WoRecords.h"

namespace customers {

class frmVehMaint : public ui::Form {
public:
    ui::Label lblStart{this, "lblStart"};
    ui::TextBox StartDate{this, "StartDate"};
    ui::Label lblCust{this, "lblCust"};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::CommandButton cmdSearch{this, "cmdSearch"};
    ui::Label lblStop{this, "lblStop"};
    ui::TextBox StopDate{this, "StopDate"};
    ui::Label lblVeh{this, "lblVeh"};
    ui::ComboBox Combo2{this, "Combo2"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListBox List1{this, "List1"};

    frmVehMaint();

    void cmdSearch_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void List1_DblClick();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void LoadMaintVehicles();
    bool Matches(int32_t customer, const std::string& vin, uint8_t status, const WorkOrders::WoTotalsRec& t,
                 int32_t& day) const;
    void AddMaintWo(int32_t day);
    void ShowMaintTotals();
    void PrintMaintHeader(bool newPage);
    bool SingleVehicle() const;
    bool StopDate_Check();

    common::DateBox start_{StartDate, "Start", "frmVehMaint"};
    common::DateBox stop_{StopDate, "Stop", "frmVehMaint"};
    int32_t startDay_ = 0, stopDay_ = 0;
    std::string selectedVin_;
    int32_t customerNumber_ = 0;
    int32_t lowMileage_ = -1, highMileage_ = -1;
    int64_t totalRepairCost_ = 0, lineSum_ = 0;
    int16_t pageNumber_ = 0;
    bool loading_ = false;
};

} // namespace customers
