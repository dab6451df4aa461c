// purchasing/frmVendorPrint.h -- "Vendor List": every vendor of the vendor file in a sortable
// list, one vendor's details on a double-click, and the list printed on the Report printer.
// It reads only the vendors in memory and writes nothing.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmVendorPrint : public ui::Form {
public:
    ui::ListView ListView1{this, "ListView1"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};

    frmVendorPrint();

    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void ListView1_DblClick();
    void PrintPageHeader(bool newPage);

    int16_t PageNo = 0;
    int16_t LineCount = 0;
};

} // namespace purchasing
