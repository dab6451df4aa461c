// inventory/frmUsageList.h -- "Usage List": the usage history of the part editor's part
// (CurrPart), one row per work order that took it from stock, with the quantity used in
// each of the last twelve months below. Built once while it loads; prints the list with
// the month lines; a double-click shows the row's work order read-only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmUsageList : public ui::Form {
public:
    ui::Label lblStockNumber{this, "lblStockNumber"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListView ListView1{this, "ListView1"};
    ui::ControlArray<ui::Label> lblMonthName{this, "lblMonthName", 12};
    ui::ControlArray<ui::Label> lblMonthValue{this, "lblMonthValue", 12};

    // Entry 0 the month eleven months before today's, entry 11 today's: "yyyymm" and the
    // quantity used in it.
    std::array<std::string, 12> MonthKey;
    std::array<int64_t, 12> MonthTotal{};

    frmUsageList();

    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void AddUsageRow();
    void AddMonthUsage(int32_t date, int16_t quantity);
    void InitUsagePrint();
    void PrintUsageListHeader(bool newPage);
    void ListView1_DblClick();

    int16_t PageNo = 0, LineNo = 0;
};

} // namespace inventory
