// workorders/editor/WoExtraRec.h -- the sublet or waste/misc line that the editor and its dialogs
// hand each other (frmWOExtra, frmSubList, the surcharge and the disposal fee).
#pragma once

#include <cstdint>
#include <string>

namespace workorders {

struct ExtraRec {
    std::string Vendor;
    std::string VendorInvoice;
    int32_t Cost = 0;    // cents
    int32_t Price = 0;   // cents
    std::string Desc1, Desc2, Desc3, Desc4;
    std::string Taxable; // "Yes" or "No"
};

extern ExtraRec CurrExtraRec;

} // namespace workorders
