// workorders/editor/WoEditLines.h -- helpers the editor's line sections share (and the scheduler's
// estimate lines): fixed-column text of the detail lists, the mechanic's cost of a labor line,
// the surcharge, the kit of a canned labor item, the section a list line lies in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class ListBox;
}

namespace workorders {

class frmWOPart;

// The text left-aligned in `width` characters: padded with blanks, or cut to its leftmost.
std::string PadRight(std::string_view text, size_t width);
// The text right-aligned in `width` characters; a longer text keeps its leftmost characters.
std::string PadLeft(std::string_view text, size_t width);

// The cost of a labor line to the shop by the employee file (loaded when it is not yet).
int32_t MechanicLaborCost(int32_t hours, int32_t rate, int32_t mechanic);

// A surcharge setting applied to its base in cents: below 0 a fixed amount (dollars x
// 10,000), otherwise a rate in millionths; nothing on a base of 0 or less. Halves to even.
int32_t SurchargePart(int32_t setting, int32_t base);

// The inventory kit linked to canned labor code `code` (ZRLABKIT.DAT), offered for the
// order or estimate `target` names ("workorder", "estimate"): the kit's part-list index once
// the operator said Yes and the kit is in the list; -1 without a link, for "None", on No,
// and for a kit missing from the list (which is said).
int32_t AskLaborKit(const std::string& code, const std::string& target);

// The core of part `stock` (its "/C" record) offered in the part dialog once more, as a
// stocked part added: its inventory index once the operator pressed OK (CurrMast then
// holds it); -1 without a core record or on Cancel.
int32_t AskCorePart(frmWOPart& dialog, const std::string& stock);

// The header ("____Labor____", ...) of the section that list line `index` lies in; "" above
// every header.
std::string SectionOfLine(const ui::ListBox& list, int index);

} // namespace workorders
