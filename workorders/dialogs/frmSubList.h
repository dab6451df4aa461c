// workorders/dialogs/frmSubList.h -- the sublet picker before a new sublet line: every priced sublet
// line of the closed and on-account purchase orders, or "New Sublet (No Purchase Order)".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

// The sublet line the picker hands to the sublet line dialog (its current line record).
struct SubletChoice {
    std::string Vendor;
    std::string VendorInvoice;
    std::array<std::string, 4> Desc;
    int32_t Cost = 0;
    int32_t Price = 0;
    std::string Taxable;     // "Yes" or "No"
};

class frmSubList : public ui::Form {
public:
    bool OkPressed = false;
    SubletChoice Choice;     // what Select chose; untouched by Cancel
    ui::ListBox POSubletList{this, "POSubletList"};
    ui::CommandButton cmdSelect{this, "cmdSelect"}, cmdCancel{this, "cmdCancel"};
    frmSubList();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void zGetOpenPOSublets();
    void cmdSelect_Click();
    void cmdCancel_Click();

    std::string DefaultTaxable;
    std::vector<SubletChoice> SubletChoices;   // record n is SubletChoices[n - 1]
};

// The editor's Sublet command (and the scheduler's estimate sublets): shows the picker;
// true when an entry was selected, `choice` then holds it for the sublet line dialog.
bool PickPoSublet(SubletChoice& choice);
// The picker into CurrExtraRec (workorders/editor/WoExtraRec.h): "New Sublet (No Purchase
// Order)" or a sublet line of a closed or on-account purchase order; false when it was closed.
bool PickSubletSource();

} // namespace workorders
