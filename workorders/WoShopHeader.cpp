// workorders/WoShopHeader.cpp -- the shop header of the direct printout.
#include "workorders/WoShopHeader.h"

#include <string>

#include "platform/print/Printer.h"
#include "shell/PrintUtil.h"
#include "shell/SystemRecords.h"
#include "shell/Utilities.h"
#include "workorders/WoPrint.h"
#include "workorders/WoPrintFrame.h"

namespace WorkOrders {

namespace {

// Prints the shop's name, address, phones and registration number at the top of a work order, or
// just the spacing for them. PrintWoShopHeader picks one of three layouts, and the two that print
// text take it from a trimmed copy of the system record. Font size and column are state of the
// current printer, so the order of the calls is the layout; all three layouts set size 12 last.
void Size(double points) { print::CurrentPrinter().FontSize = points; }
void AtColumn1() { print::CurrentPrinter().CurrentX = 1; }
void BlankLine() { shell::PrintText(" ", false); }

struct ShopTexts {
    std::string Name, Extra, Address, CityLine, Phone1, Phone2, RegNumber;
};

// Built anew for each header, so a change to SysRec shows on the next one. CityLine joins its
// parts as in "Salem, OR 97301"; the comma and spaces stay even when the parts are empty.
ShopTexts Shop() {
    using shell::TrimNull;
    const shell::SysRecord& s = shell::SysRec;
    return {TrimNull(s.company_name),
            TrimNull(s.extra_company_name),
            TrimNull(s.company_address),
            TrimNull(s.company_city) + ", " + TrimNull(s.company_state) + " " + TrimNull(s.company_zip),
            TrimNull(s.company_phone1),
            TrimNull(s.company_phone2),
            TrimNull(s.state_reg_number)};
}

// A shop without a number still gets a blank line, so the header keeps its line count.
void RegistrationLine(const ShopTexts& shop) {
    if (shop.RegNumber.empty())
        BlankLine();
    else
        shell::PrintCentered("State Reg. # " + shop.RegNumber, false);
}

void PrePrintedSpacing() {
    Size(16);
    AtColumn1();
    BlankLine();
    Size(6);
    BlankLine();
    Size(10);
    AtColumn1();
    BlankLine();
    Size(12);
}

void LeftStyle(const ShopTexts& shop) {
    Size(16);
    AtColumn1();
    shell::PrintText(shop.Name, true);
    Size(10);
    shell::PrintRight(shop.Address, true);
    Size(6);
    BlankLine();
    Size(10);
    AtColumn1();
    shell::PrintText(shop.Extra, true);
    shell::PrintRight(shop.CityLine, true);
    Size(12);
    shell::PrintCentered(shop.Phone1 + "   " + shop.Phone2 + "   ", true);
    RegistrationLine(shop);
}

void CenterStyle(const ShopTexts& shop) {
    Size(12);
    shell::PrintCentered(shop.Name, false);
    shell::PrintCentered(shop.Extra, false);
    shell::PrintCentered(shop.Address, false);
    shell::PrintCentered(shop.CityLine, true);
    // Two phones are joined by three spaces; a lone first phone is centred without that gap.
    shell::PrintCentered(shop.Phone2.empty() ? shop.Phone1 : shop.Phone1 + "   " + shop.Phone2, false);
    RegistrationLine(shop);
}

} // namespace

// WoPrePrinted wins over the style setting. Only style 1 gives the left layout; any other value is
// centred.
void PrintWoShopHeader() {
    if (WoPrePrinted)
        PrePrintedSpacing();
    else if (WOHeaderStyle == 1)
        LeftStyle(Shop());
    else
        CenterStyle(Shop());
}

} // namespace WorkOrders
