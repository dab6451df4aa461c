// purchasing/PoDialogLinks.h -- how the purchase-order windows open their dialogs, here and
// in other folders: each link fills its dialog from plain values, shows it modally and hands
// back what was entered, so the editor and the list never set another window's controls.
// A link whose window is not part of the program yet answers "This function is not
// available yet." and reports that nothing was chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace purchasing {

// The part line dialog frmPOPart. The caller fills the boxes (for an add, the dialog takes
// number, description, cost and list price from CurrPart); true after Save, with the
// four texts as typed.
struct PoPartTexts {
    std::string PartNumber, Description;
    std::string QuantityOrdered, QuantityReceived, PartCost, ListPrice;
};
bool AskPoPartLine(bool addMode, PoPartTexts& texts);

// The header dialog frmPOTotals; on Save it writes the header fields into CurrPo.
bool AskPoHeader(bool changeHeader);
// The status dialog frmPOStatus; on Save it writes status, dates and comment into CurrPo.
bool AskPoStatus();
// The link dialog frmPOLink; on OK it fills CurrPoLink.
bool AskPoLink();
// The number prompt frmWoPoNum for purchase orders: false on Cancel, else the text typed
// and whether it is an order number (false: a vendor invoice number).
bool AskOldPoNumber(std::string& text, bool& byPoNumber);

// The sublet dialog frmWOExtra (taxable field hidden) and the credit dialog frmCredit;
// true after Save with the fields as entered.
struct PoExtraFields {
    std::string Vendor, VendorInvoice;
    int32_t Cost = 0, Price = 0;
    std::array<std::string, 4> Desc;
};
bool AskPoSublet(const std::string& caption, PoExtraFields& fields);
struct PoCreditFields {
    int32_t Amount = 0;
    std::array<std::string, 4> Desc;
};
bool AskPoCredit(const std::string& caption, bool addMode, PoCreditFields& fields);

// Part maintenance: a new part added and saved from the purchase-order part picking
// (frmInvAdd, then frmInvEdit; true when the part exists and was saved, its stock number
// in `number`).
bool AddPartForPo(std::string& number);

// The reorder report frmInvReorder in picker mode: false when cancelled, else its part
// rows as (part number, Need) texts in list order.
bool PickReorderParts(std::vector<std::pair<std::string, std::string>>& rows);

} // namespace purchasing
