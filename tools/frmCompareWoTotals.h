// tools/frmCompareWoTotals.h -- "Compare WO Totals": the labor cost of each open index entry
// beside the one its work file holds. Reads only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/WoRecords.h"

namespace tools {

// The labor cost (cents) of the entry's work file in `dataDir` and the note: "No PVN File",
// "No Cost Info", "PVN File Not Readable" (held elsewhere, or a read error) or
// "Bad Cost Info" (a "LaborCost=" that is not a whole number); "" when the cost was read.
void ReadWoLaborCost(const std::string& dataDir, const WorkOrders::WoTagRec& tag, int32_t& cost,
                     std::string& note);

// The list line of an entry: number, name (21), the two amounts (10 each), the note, with
// " ***" after the note when the two costs differ.
std::string CompareWoTotalsLine(const WorkOrders::WoTagRec& tag, int32_t fileCost, const std::string& note);

class frmCompareWoTotals : public ui::Form {
public:
    frmCompareWoTotals();

    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdCompare{this, "cmdCompare"};
    ui::CommandButton cmdClose{this, "cmdClose"};

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdCompare_Click();

    std::string dataDir_;
};

} // namespace tools
