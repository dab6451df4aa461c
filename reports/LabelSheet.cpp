// reports/LabelSheet.cpp -- the label sheet, its two layouts and the fill rule.
#include "reports/LabelSheet.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ScopedValue.h"

namespace reports {

namespace {

constexpr int BoxWidth = 3750, BoxHeight = 240;
constexpr int ColumnLeft[SheetColumns] = {0, 3888, 7776};
constexpr int LineTop[4] = {0, 288, 576, 864};

int FieldSize(LabelStock stock) { return stock == LabelStock::CustLabels ? 100 : 39; }

// The twelve text boxes of one sheet row, named as the layout names them.
void AddLabelBoxes(print::ReportLayout& rpt, LabelStock stock) {
    static const char* custBoxes[4] = {"txtName", "txtAddr", "txtCity", "txtCSZ"};
    for (int column = 1; column <= SheetColumns; ++column) {
        for (int line = 1; line <= 4; ++line) {
            const std::string name = stock == LabelStock::CustLabels
                                         ? custBoxes[line - 1] + std::to_string(column)
                                         : "txt" + LabelField(stock, column, line);
            print::ReportControl& box = rpt.Detail.Add(print::MakeTextBox(
                name, ColumnLeft[column - 1], LineTop[line - 1], BoxWidth, BoxHeight, LabelField(stock, column, line)));
            box.Font = print::Font{.Name = "Arial", .Size = 9.75, .Bold = line == 1};
        }
    }
}

std::unique_ptr<print::ReportLayout> MakeSheetLayout(LabelStock stock) {
    auto rpt = std::make_unique<print::ReportLayout>();
    const bool cust = stock == LabelStock::CustLabels;
    rpt->Caption = cust ? "Customer Labels" : "Labels";
    rpt->ReportWidth = cust ? 11526 : 12240;
    rpt->BaseFont = print::Font{.Name = "Arial", .Size = 8.25};
    rpt->Detail.Name = cust ? "CustLabels_Detail" : "Labels_Detail";
    rpt->Detail.Height = LabelRowHeight;
    // A sheet is ten rows from its top edge, wherever the printer can mark.
    rpt->MarginsFromSheetEdge = true;
    rpt->DetailsPerPage = RowsPerSheet;
    rpt->RightMargin = 0;
    AddLabelBoxes(*rpt, stock);
    return rpt;
}

} // namespace

std::string LabelField(LabelStock stock, int column, int line) {
    static const char* custFields[4] = {"Name", "Addr", "City", "CSZ"};
    if (stock == LabelStock::CustLabels) return custFields[line - 1] + std::to_string(column);
    return "Col" + std::to_string(column) + "Line" + std::to_string(line);
}

data::Recordset NewLabelTable(LabelStock stock) {
    data::Recordset table;
    for (int column = 1; column <= SheetColumns; ++column)
        for (int line = 1; line <= 4; ++line)
            table.AppendField(LabelField(stock, column, line), data::FieldType::Text, FieldSize(stock));
    table.Open();
    return table;
}

LabelPlaces::LabelPlaces(int top, int left) {
    print::RefreshDefaultPrinter();   // the printer the sheet's preview will render on
    const print::Printer& printer = print::CurrentPrinter();
    const print::Page page = print::PageShape(printer.Device(), printer.PaperSize(), printer.Orientation());
    const double printTop = page.PrintableTop, printBottom = page.PrintableTop + page.PrintableHeight;
    const double printLeft = page.PrintableLeft, printRight = page.PrintableLeft + page.PrintableWidth;
    constexpr double slack = 1e-6;
    for (int p = 0; p < SheetPositions; ++p) {
        Place& place = places_[p];
        const double rowTop = top + static_cast<double>(p / SheetColumns) * LabelRowHeight;
        // As the layout moves a row out of the strip the printer cannot mark.
        const double shift = std::max(0.0, printTop - rowTop);
        const double linesBottom = rowTop + shift + LineTop[3] + BoxHeight;
        place.rowFits = linesBottom <= rowTop + LabelRowHeight + slack && linesBottom <= printBottom + slack;
        const double x = left + ColumnLeft[p % SheetColumns];
        const double shown = std::min(x + BoxWidth, printRight) - std::max(x, printLeft);
        if (shown < BoxWidth - slack) place.width = std::max(shown, 0.0);
    }
}

bool LabelPlaces::Holds(int position, const LabelLines& label) const {
    const Place& place = places_[position];
    if (!place.rowFits) return false;
    if (place.width < 0) return true;
    for (size_t line = 0; line < label.size(); ++line) {
        if (label[line].empty()) continue;
        // A line its whole box would cut anyway asks only for the whole box.
        const double wants = std::min((line == 0 ? bold_ : plain_).Twips(label[line]), double{BoxWidth});
        if (wants > place.width + 1e-6) return false;
    }
    return true;
}

long FillLabelSheet(data::Recordset& table, LabelStock stock, ui::ControlArray<ui::CheckBox>& chkPos,
                    const NextLabel& next, long expected, const LabelPlaces& places) {
    const size_t size = static_cast<size_t>(FieldSize(stock));
    long placed = 0;
    int p = 0, c = 1;
    LabelLines label;
    // The positions checked as the fill begins, read once: the fill unchecks each one it
    // uses, so the sheets after the first have none.
    std::array<bool, SheetPositions> checked{};
    for (int q = 0; q < SheetPositions; ++q) checked[q] = chkPos.Exists(q) && chkPos[q].Value() == ui::vbChecked;
    if (expected > 0) {
        const long skipped = static_cast<long>(std::count(checked.begin(), checked.end(), true));
        table.ReserveRows((expected + skipped + SheetColumns - 1) / SheetColumns);
    }
    // The next label is fetched ahead, so that checked positions past the last label are
    // neither filled nor unchecked. A sheet row is formed whole, its cells made in field
    // order (column by column, four lines each: NewLabelTable), then added; the columns a
    // row's labels leave are Null.
    const size_t fieldCount = static_cast<size_t>(table.FieldCount());
    std::vector<data::Value> row;
    auto addRow = [&] {
        row.resize(fieldCount);
        table.AddRow(std::exchange(row, {}));
    };
    bool pending = next(label);
    int misses = 0;   // positions in turn that could not hold the label
    while (pending) {
        if (c == 1) {
            if (!row.empty()) addRow();
            row.reserve(fieldCount);
        }
        const bool used = checked[p];
        const bool passed = !used && misses < SheetPositions && !places.Holds(p, label);
        // The label's lines are its own until the next is fetched into it.
        for (std::string& text : label) {
            if (used || passed) row.emplace_back(std::string());
            else if (text.size() <= size) row.emplace_back(std::move(text));
            else row.emplace_back(text.substr(0, size));
        }
        if (used) {
            chkPos[p].SetValue(ui::vbUnchecked);
            checked[p] = false;
        } else if (passed) {
            ++misses;
        } else {
            misses = 0;
            ++placed;
            pending = next(label);
        }
        p = (p + 1) % SheetPositions;
        c = c % SheetColumns + 1;
    }
    if (!row.empty()) addRow();
    table.UpdateBatch();
    return placed;
}

const char* const PositionTexts[4] = {
    "In order to finsih printing labels on a previously used sheet, check the positions which have already "
    "been printed.",
    "The system will skip those labels and only print in the positions not checked.",
    "If this is a new sheet, leave all positions unchecked.",
    "Note: the 2nd, 3rd, etc sheets must be full unused sheets -- only the 1st sheet can be partially used.",
};

void LayOutPositions(ui::Frame& frame, ui::ControlArray<ui::CheckBox>& chkPos) {
    frame.Caption = "Label Position";
    for (int p = 0; p < SheetPositions; ++p) {
        chkPos[p].Caption = std::to_string(p + 1);
        chkPos[p].Width = 555;
        chkPos[p].Height = 255;
    }
    ui::Layout sheet(frame);
    sheet.RowGap = 75;
    sheet.Space(60);   // clear of the frame's caption
    for (int row = 0; row < RowsPerSheet; ++row)
        sheet.Across({&chkPos[3 * row], &chkPos[3 * row + 1], &chkPos[3 * row + 2]});
    sheet.Fit();
}

print::ReportLayout& rptCustLabels() {
    static std::unique_ptr<print::ReportLayout> rpt = MakeSheetLayout(LabelStock::CustLabels);
    return *rpt;
}

print::ReportLayout& rptAvery5160() {
    static std::unique_ptr<print::ReportLayout> rpt = MakeSheetLayout(LabelStock::Avery5160);
    return *rpt;
}

void ShowLabelSheet(print::ReportLayout& rpt, int top, int left, const std::string& caption,
                    data::Recordset& table) {
    rpt.TopMargin = top;
    rpt.LeftMargin = left;
    // Ten rows a sheet however far down the top margin moves them: the foot never breaks a
    // sheet early.
    rpt.BottomMargin = -(RowsPerSheet * LabelRowHeight + std::abs(top));
    rpt.Caption = caption;
    ShowOver(rpt, table);
}

void ShowOver(print::ReportLayout& rpt, data::Recordset& table) {
    common::ScopedValue<data::Recordset*> source(rpt.DataSource, &table, nullptr);
    rpt.Show();
}

bool ReadMargin(ui::TextBox& box, int& twips, const std::string& title) {
    if (!basic::IsNumeric(box.Text())) box.SetText("0");
    try {
        twips = basic::CInt(box.Text());
        return true;
    } catch (const basic::RuntimeError&) {
        ui::MsgBox("Enter the margin in twips, as a whole number from -32768 to 32767.",
                   ui::vbOKOnly | ui::vbExclamation, title);
        return false;
    }
}

std::string NumericOr(const std::string& text, const char* fallback) {
    return basic::IsNumeric(text) ? text : fallback;
}

bool LeftMarginFits(int left, const std::string& title) {
    if (left <= MaxCustLabelsLeft) return true;
    ui::MsgBox("The maximum Left Margin value is 714", ui::vbOKOnly | ui::vbInformation, title);
    return false;
}

} // namespace reports
