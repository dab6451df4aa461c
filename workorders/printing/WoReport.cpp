// workorders/printing/WoReport.cpp -- the rows of the report road and the launch of rptWorkorder.
#include "workorders/printing/WoReport.h"

#include <cmath>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "platform/print/ReportLayout.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoDiscount.h"
#include "workorders/printing/WoPrintCheckList.h"
#include "workorders/printing/WoPrintCredits.h"
#include "workorders/printing/WoPrintExtras.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoPrintLabor.h"
#include "workorders/printing/WoPrintParts.h"
#include "workorders/printing/WoPrintPayments.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

// Turns the current work order into rows of a five-field text recordset and prints them through
// rptWorkorder. PrintWoReport drives the work: it replaces the recordset, calls the section
// functions in print order, pads the end with filler rows and then binds the recordset to a new
// report. That binding is a plain pointer, so the recordset has to outlive it. WoReportBlankRows
// is reset for each print and read by the padding step, which therefore runs after the sections.
std::unique_ptr<data::Recordset> WoReportRs;
std::unique_ptr<rptWorkorder> WoReport;
int16_t WoReportBlankRows = 0;

namespace {

struct ReportField {
    const char* Name;
    int Width;
};
// The order matters: AddWoReportRow writes the fields by index, and the text boxes of the report's
// detail band bind to them by these names.
constexpr ReportField Fields[] = {{"Num", 80}, {"Qty", 4}, {"Prc", 10}, {"Lst", 10}, {"Ext", 10}};

void CloseWoReportRs() {
    // The report was given the bare pointer from WoReportRs.get(), so it is detached before the
    // recordset is destroyed.
    if (WoReport) WoReport->DataSource = nullptr;
    if (WoReportRs && WoReportRs->IsOpen()) WoReportRs->Close();
    WoReportRs.reset();
}

void NewWoReportRs() {
    WoReportRs = std::make_unique<data::Recordset>();
    for (const ReportField& f : Fields) WoReportRs->AppendField(f.Name, data::FieldType::Text, f.Width);
    WoReportRs->Open();
}

// Keeps the sign in front of the dollar sign: an amount text of "-5.00" becomes "-$5.00", not
// "$-5.00".
std::string DollarText(int32_t cents) {
    std::string amount = CentsText(cents);
    return amount[0] == '-' ? "-$" + amount.substr(1) : "$" + amount;
}

void AddDiscountRows() {
    const int32_t discount = CalcWoDiscount();
    if (discount == 0) return;
    AddWoReportBlankRow();
    AddWoReportRow("Totals include a discount of " + DollarText(discount));
    AddWoReportBlankRow();
}

// Blank rows that fill the report's last page, from the form length, the rows so far and
// the blank rows among them.
void AddFillerRows() {
    const double f = common::SysRec.form_length;
    const double r = static_cast<double>(WoReportRs->RecordCount());
    const double b = WoReportBlankRows;
    // Rows not counted as blank weigh a quarter extra. With f 66, r 30 and b 6 this gives 66 - 20
    // - 30 - 6 = 10, and the loop, which includes n, adds 11 rows. A negative n is first raised by
    // f + 20.
    long n = std::lrint(f - 20 - r - (r - b) / 4);
    if (n < 0) n += static_cast<long>(f) + 20;
    for (long i = 0; i <= n; ++i) AddWoReportRow(" ");
}

void LaunchWoReport() {
    WoReport.reset();
    WoReport = std::make_unique<rptWorkorder>();
    WoReport->Initialize();
    int top = 0, left = 0;
    common::GetWOMargins(top, left);
    WoReport->TopMargin = top;
    WoReport->LeftMargin = left;
    WoReport->DataSource = WoReportRs.get();
    WoReport->PrintReport(true, print::rptRangeAllPages);
}

} // namespace

void AddWoReportRow(std::string_view num, std::string_view qty, std::string_view prc, std::string_view lst,
                    std::string_view ext) {
    const std::string_view values[] = {num, qty, prc, lst, ext};
    WoReportRs->AddNew();
    for (int i = 0; i < 5; ++i) {
        std::string_view v = values[i].empty() ? std::string_view(" ") : values[i];
        // A value too long for its field is cut rather than ending the print.
        (*WoReportRs)[i] = std::string(v.substr(0, static_cast<size_t>(Fields[i].Width)));
    }
    WoReportRs->Update();
}

void AddWoReportBlankRow() {
    AddWoReportRow(" ");
    ++WoReportBlankRows;
}

// Entry 8 of a note is a flag that skips the note when it is "Y"; entries 0 to 7 are its text. The
// heading waits for the first line with text, so a work order without notes adds no rows.
int16_t AddNotesLines() {
    bool heading = false;
    for (int n = 0; n < 30; ++n) {
        const Note& note = CurrWo.Notes[n];
        if (common::TrimNull(note[8]) == "Y") continue;
        for (int line = 0; line < 8; ++line) {
            const std::string text = common::TrimNull(note[line]);
            if (text.empty()) continue;
            if (!heading) {
                AddWoReportRow("____Notes____");
                heading = true;
            }
            AddWoReportRow(text);
        }
    }
    if (!heading) return 0;
    // Written with AddWoReportRow, which does not count it; the caller adds the returned 1 to
    // WoReportBlankRows.
    AddWoReportRow(" ");
    return 1;
}

void PrintWoReport() {
    CloseWoReportRs();
    NewWoReportRs();

    WoReportBlankRows = 0;
    if (common::PrintWorkorderNotesAtTop) WoReportBlankRows = AddNotesLines();
    AddWoPartRows();
    AddWoLaborRows();
    AddWoSubletRows();
    AddWoWasteRows();
    AddWoCreditRows();
    AddWoPaymentRows();
    if (!common::PrintWorkorderNotesAtTop) WoReportBlankRows = static_cast<int16_t>(WoReportBlankRows + AddNotesLines());
    AddWoCheckListRows();
    AddWoRecommendationRows();
    AddWoHandMessageRows();
    AddDiscountRows();
    AddFillerRows();

    LaunchWoReport();
}

void ReleaseWoReport() {
    // With the report gone first, CloseWoReportRs has nothing left to detach. Both steps accept
    // null pointers, so this also works when nothing was printed.
    WoReport.reset();
    CloseWoReportRs();
}

} // namespace workorders
