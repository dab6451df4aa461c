// workorders/editor/WoCustVeh.cpp -- customer and vehicle block of the direct printout.
#include "workorders/editor/WoCustVeh.h"

#include <initializer_list>
#include <string>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "platform/basic/Format.h"
#include "platform/print/Printer.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

using common::TrimNull;

// One field of a row: a label in 8 points (blanks on a pre-printed form) or a value in 10.
struct Field {
    std::string Text;
    size_t Width;
    bool Label;
};

Field L(std::string text, size_t width) { return {std::move(text), width, true}; }
Field V(std::string text, size_t width) { return {std::move(text), width, false}; }

// The rows step by 0.94 of a font's line, as Courier New's lines do on the printers this
// block was laid out for; at a full line the last row would cross the box's foot.
constexpr double RowStep = 0.94;

void StepBack(double from) {
    print::Printer& p = print::CurrentPrinter();
    p.CurrentY = from + (p.CurrentY - from) * RowStep;
}

void PrintRow(std::initializer_list<Field> fields, bool endLine = true) {
    print::Printer& p = print::CurrentPrinter();
    const double from = p.CurrentY;
    size_t i = 0;
    for (const Field& f : fields) {
        p.FontSize = f.Label ? 8 : 10;
        const std::string text = f.Label && WoPrePrinted ? std::string(f.Width, ' ') : LeftField(f.Text, f.Width);
        const bool last = ++i == fields.size();
        common::PrintText(text, !(last && endLine));
    }
    if (endLine) StepBack(from);
}

void BlankRow() {
    print::Printer& p = print::CurrentPrinter();
    const double from = p.CurrentY;
    p.FontSize = 10;
    common::PrintText(" ", false);
    StepBack(from);
}

struct Block {
    std::string Name, Spouse, Vehicle, EngineTrans, Number, Address, CityLine, WorkPhone, Mileage;
    std::string OpenDate, CompletionDate, CommentLine;
};

Block Compose() {
    const CustRec& c = CurrWo.Customer;
    const VehRec& v = CurrWo.Vehicle;
    Block b;
    b.Name = TrimNull(c.Firstname) + " " + TrimNull(c.Lastname);
    b.Spouse = TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname);
    b.Vehicle = TrimNull(v.Year) + " " + TrimNull(v.Make) + " " + TrimNull(v.Model);
    b.EngineTrans = TrimNull(v.EngineSize) + " " + TrimNull(v.Transmission);
    b.Number = common::SixDigits(CurrWo.WorkorderNumber);
    b.Address = TrimNull(c.Address);
    b.CityLine = TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip);
    const std::string phone2 = TrimNull(c.WorkPhone), ext = TrimNull(c.WorkExt);
    b.WorkPhone = phone2.empty() ? "" : ext.empty() ? phone2 : phone2 + " x " + ext;
    b.Mileage = std::to_string(v.Mileage);
    b.OpenDate = DayNumberText(CurrWo.Totals.Date[DateOpen], "mm/dd/yyyy");
    b.CompletionDate = CurrWo.Totals.Date[DateClosed] > 0 ? DayNumberText(CurrWo.Totals.Date[DateClosed], "mm/dd/yyyy") : "";
    b.CommentLine = std::string(61, ' ') + RightField(TrimNull(CurrWo.PaymentComment), 31);
    return b;
}

std::string LicenseLabel() { return common::VavozVersion ? "Unit#" : "Lic #"; }

void DatesRow(const Block& b, size_t openLabel) {
    PrintRow({L("Open Date", openLabel), V(b.OpenDate, 12), L("Time ", 5), V("", 12),
              L("Completion Date ", 16), V(b.CompletionDate, 12)},
             false);
    if (WoPrePrinted) return;   // the form's own last label stands there
    print::CurrentPrinter().FontSize = 8;
    common::PrintText("Time ", false);
}

// Box (unless on a pre-printed form) from the current line down `height` lines, and the
// rows from half a line below its top at column 2.
double OpenBlock(double height, bool drawBox) {
    print::Printer& p = print::CurrentPrinter();
    const double top = p.CurrentY;
    if (drawBox) common::DrawBox(1, top, p.ScaleWidth() - 1, height);
    SetWoLeftMargin(2);
    p.CurrentX = 0;
    p.CurrentY = top + 0.5;
    return top;
}

void CloseBlock(double top, double lines) {
    print::Printer& p = print::CurrentPrinter();
    SetWoLeftMargin(1);
    p.CurrentX = 0;
    p.CurrentY = top + lines;
    p.FontSize = 10;
}

} // namespace

void PrintWoCustVeh() {
    const Block b = Compose();
    const CustRec& c = CurrWo.Customer;
    const VehRec& v = CurrWo.Vehicle;
    const double top = OpenBlock(10, !WoPrePrinted);
    PrintRow({L("Name", 9), V(b.Name, 38), L("Type", 6), V(b.Vehicle, 27), L("Number", 7), V(b.Number, 10)});
    PrintRow({L("", 9), V(b.Spouse, 38), L("", 6), V(b.EngineTrans, 27), L("", 7), V(CurrWo.Type, 10)});
    BlankRow();
    PrintRow({L("Address", 9), V(b.Address, 38), L("VIN", 6), V(TrimNull(v.VIN), 27), L("Date", 7),
              V(CurrWo.Totals.Date[DateOpen] == 0 ? "Unknown" : b.OpenDate, 10)});
    PrintRow({L("", 9), V("", 38), L("", 6), V("", 27), L("", 7), V(CurrWo.Status, 10)});
    PrintRow({L("City", 9), V(b.CityLine, 38), L(LicenseLabel(), 6), V(TrimNull(v.LicenseNumber), 27), L("Empl", 7),
              V(TrimNull(c.Salesperson), 10)});
    PrintRow({V(b.CommentLine, b.CommentLine.size())});
    PrintRow({L("H. Phone", 9), V(TrimNull(c.HomePhone), 21), L("W. Phone", 9), V(b.WorkPhone, 21),
              L("Odometer", 9), V(b.Mileage, 21)});
    BlankRow();
    DatesRow(b, 9);
    CloseBlock(top, 11);
}

void PrintWoCustVehSideBySide() {
    const Block b = Compose();
    const CustRec& c = CurrWo.Customer;
    const VehRec& v = CurrWo.Vehicle;
    // Pre-printed forms do not apply side by side: WoPrePrinted is always False here.
    const double top = OpenBlock(8, true);
    PrintRow({L("Name", 10), V(b.Name, 38), L("Type", 6), V(b.Vehicle, 27), L("Number", 7),
              V(b.Number + " - " + CurrWo.Type, 25)});
    PrintRow({L("", 10), V(b.Spouse, 38), L("", 6), V(b.EngineTrans, 27), L("", 7)});
    PrintRow({L("Address", 10), V(b.Address, 38), L("VIN", 6), V(TrimNull(v.VIN), 27), L("Date", 7),
              V(CurrWo.Totals.Date[DateOpen] == 0 ? CurrWo.Status : b.OpenDate + " - " + CurrWo.Status, 25)});
    PrintRow({L("", 10), V(b.CityLine, 38), L(LicenseLabel(), 6), V(TrimNull(v.LicenseNumber), 27), L("Empl", 7),
              V(TrimNull(c.Salesperson), 25)});
    PrintRow({V(b.CommentLine, b.CommentLine.size())});
    PrintRow({L("H. Phone", 10), V(TrimNull(c.HomePhone), 21), L("W. Phone", 10), V(b.WorkPhone, 21),
              L("Odometer", 10), V(b.Mileage, 21)});
    BlankRow();
    DatesRow(b, 10);
    CloseBlock(top, 8);
}

} // namespace workorders
