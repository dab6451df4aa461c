// workorders/editor/WoEditLines.cpp -- helpers of the editor's line sections.
#include "workorders/editor/WoEditLines.h"

#include <climits>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

// Small helpers for the editor's line sections: they format fixed columns, work out labor cost and
// surcharges, and offer follow-on parts. The two Ask functions talk to the operator and return an
// inventory index, with a negative value meaning nothing is to be added. They leave the adding to
// the caller. Money is handled in whole cents with halves going to the even cent.
std::string PadRight(std::string_view text, size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

std::string PadLeft(std::string_view text, size_t width) {
    // Without this early return the unsigned subtraction below would wrap around for a longer
    // text.
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

int32_t MechanicLaborCost(int32_t hours, int32_t rate, int32_t mechanic) {
    if (mechanic < 1) return 0;
    // A negative count means not loaded yet; a loaded file without employees has 0 and is not read
    // again.
    if (common::NumEmployees < 0) common::LoadEmployees();
    return GetMechanicLaborCost(hours, rate, mechanic);
}

namespace {

// num / den to the nearest whole number, an exact half to the even one (den > 0).
int64_t DivideHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den, r = num % den;
    // Division truncates toward zero, so a negative remainder is moved to the floor: -7 / 2 gives
    // -3 rest -1, which becomes -4 rest 1.
    if (r < 0) {
        r += den;
        --q;
    }
    // 5 / 2 stays at 2, while 7 / 2 goes from 3 up to 4.
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

} // namespace

int32_t SurchargePart(int32_t setting, int32_t base) {
    // This also holds back a fixed amount. Above 0, a setting of -12345 gives 123 cents, and 25000
    // on 1700 gives 42.5, rounded to 42.
    if (base <= 0) return 0;
    // Exact in integers: a product of doubles misses halves (2.5 % of 17.00 is 0.425).
    const int64_t cents = setting < 0 ? DivideHalfEven(-static_cast<int64_t>(setting), 100)
                                      : DivideHalfEven(static_cast<int64_t>(setting) * base, 1000000);
    if (cents > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(cents);
}

int32_t AskLaborKit(const std::string& code, const std::string& target) {
    Inventory::LoadLaborKits();
    data::Recordset& kits = Inventory::LaborKitRs;
    if (!kits.IsOpen()) return -1;
    const std::string wanted = basic::Trim(code);
    std::string kit;
    bool found = false;
    // The first record with the code wins.
    for (kits.MoveFirst(); !kits.IsEOF(); kits.MoveNext()) {
        if (common::TrimNull(kits["Code"].Text()) != wanted) continue;
        kit = common::TrimNull(kits["Kit"].Text());
        found = true;
        break;
    }
    if (!found || kit == "None") return -1;
    const std::string CR = "\r";
    if (ui::MsgBox("Add associated inventory kit" + CR + CR + kit + CR + CR + "to " + target + "?",
                   ui::vbYesNo | ui::vbQuestion, "Add Canned Labor Kit?") != ui::vbYes)
        return -1;
    const int32_t index = Inventory::FindInvTag(kit);
    if (index < 0)
        ui::MsgBox("Kit " + kit + " is not in the inventory list." + CR + "It was not added to the " + target + ".",
                   ui::vbOKOnly | ui::vbExclamation, "Add Canned Labor Kit?");
    return index;
}

int32_t AskCorePart(frmWOPart& dialog, const std::string& stock) {
    const int32_t core = Inventory::FindInvTag(stock + "/C");
    int32_t master = -1;
    // The core's record is read before the dialog is prepared, so the dialog opens on the core.
    if (core < 0 || !Inventory::ReadInventory(master, core)) return -1;
    dialog.AddMode = true;
    dialog.NonStock = false;
    dialog.Form_Activate_At_Load();
    dialog.Show(ui::vbModal);
    return dialog.OkPressed ? core : -1;
}

std::string SectionOfLine(const ui::ListBox& list, int index) {
    // The search starts at the line itself, so a header belongs to its own section; an index of -1
    // gives "".
    for (int i = index; i >= 0; --i) {
        const std::string text = list.List(i);
        if (basic::Left(text, 4) == "____") return text;
    }
    return "";
}

} // namespace workorders
