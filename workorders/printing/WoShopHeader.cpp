// workorders/printing/WoShopHeader.cpp -- the shop header of the direct printout.
#include "workorders/printing/WoShopHeader.h"

#include <string>

#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "platform/print/Printer.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders {

namespace {

// Prints the shop's heading at the current printer in one of three forms: bare spacing when
// WoPrePrinted is set, the left style when WOHeaderStyle is 1, and the centered style for other
// values. The two text styles take their strings from one trimmed copy of SysRec and end with the
// registration line. The forms work through the printer's current font size and position, so the
// order of the calls decides the layout, and each form sets 12 points as its last size.
void Size(double points) { print::CurrentPrinter().FontSize = points; }
void AtColumn1() { print::CurrentPrinter().CurrentX = 1; }
void BlankLine() { common::PrintText(" ", false); }

// Shop() fills this by position, so a reordered field here needs the same change in its return
// list.
struct ShopTexts {
    std::string Name, Extra, Address, CityLine, Phone1, Phone2, RegNumber;
};

ShopTexts Shop() {
    using common::TrimNull;
    const common::SysRecord& s = common::SysRec;
    return {TrimNull(s.company_name),
            TrimNull(s.extra_company_name),
            TrimNull(s.company_address),
            TrimNull(s.company_city) + ", " + TrimNull(s.company_state) + " " + TrimNull(s.company_zip),
            TrimNull(s.company_phone1),
            TrimNull(s.company_phone2),
            TrimNull(s.state_reg_number)};
}

// A missing number still prints a blank line, so the heading keeps its line count.
void RegistrationLine(const ShopTexts& shop) {
    if (shop.RegNumber.empty())
        BlankLine();
    else
        common::PrintCentered("State Reg. # " + shop.RegNumber, false);
}

// Steps through the sizes 16, 6 and 10 as LeftStyle does, since the height of a blank line follows
// the font size.
void PrePrintedSpacing() {
    Size(16);
    AtColumn1();
    BlankLine();
    Size(6);
    BlankLine();
    Size(10);
    AtColumn1();
    BlankLine();
    // Nothing is printed at this size here; it is the size the caller is left with.
    Size(12);
}

void LeftStyle(const ShopTexts& shop) {
    Size(16);
    AtColumn1();
    common::PrintText(shop.Name, true);
    Size(10);
    common::PrintRight(shop.Address, true);
    Size(6);
    BlankLine();
    Size(10);
    AtColumn1();
    common::PrintText(shop.Extra, true);
    common::PrintRight(shop.CityLine, true);
    Size(12);
    common::PrintCentered(shop.Phone1 + "   " + shop.Phone2 + "   ", true);
    RegistrationLine(shop);
}

void CenterStyle(const ShopTexts& shop) {
    Size(12);
    common::PrintCentered(shop.Name, false);
    common::PrintCentered(shop.Extra, false);
    common::PrintCentered(shop.Address, false);
    common::PrintCentered(shop.CityLine, true);
    // The separating blanks appear only with a second phone, as they would otherwise pull the
    // first one off center.
    common::PrintCentered(shop.Phone2.empty() ? shop.Phone1 : shop.Phone1 + "   " + shop.Phone2, false);
    RegistrationLine(shop);
}

} // namespace

void PrintWoShopHeader() {
    if (WoPrePrinted)
        PrePrintedSpacing();
    else if (WOHeaderStyle == 1)
        LeftStyle(Shop());
    else
        CenterStyle(Shop());
}

} // namespace workorders
