// customers/rptGeneric.cpp -- the one-column text report layout.
#include "customers/rptGeneric.h"

#include <string>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/settings/Settings.h"
#include "common/ProgramSettings.h"

namespace customers {

namespace {

// Builds the layout for plain text reports and the one-field table that feeds it. The detail text
// box takes its text from the field DataLine, which MakeReportLines defines, so the two names must
// stay equal. When a report ends, its terminate handler stores the preview window's state and
// place. Measures are in twips, 1440 to the inch: 8 * 1440 = 11520.
constexpr double ReportWidth = 11520;   // 8 inches

// The preview window's state and, in normal state, its place, kept under its caption.
void SaveReportWindow(const print::PreviewWindow& w) {
    try {
        const std::string key = w.Caption;
        // State 1 is not stored, so the state saved earlier stays in force. State 2 is stored
        // without a place, which keeps the last normal one.
        if (w.WindowState != 1) common::SaveProgramSetting(key + " State", std::to_string(w.WindowState));
        if (w.WindowState == 0 && w.Width > 0 && w.Height > 0) {
            common::SaveProgramSetting(key + " Top", basic::Format(w.Top, "0"));
            common::SaveProgramSetting(key + " Left", basic::Format(w.Left, "0"));
            common::SaveProgramSetting(key + " Width", basic::Format(w.Width, "0"));
            common::SaveProgramSetting(key + " Height", basic::Format(w.Height, "0"));
        }
    } catch (const basic::RuntimeError&) {
        // Remembering the window is a convenience; a refusing settings store costs nothing else.
    }
}

} // namespace

std::unique_ptr<print::ReportLayout> MakeRptGeneric() {
    auto rpt = std::make_unique<print::ReportLayout>();
    rpt->ReportWidth = ReportWidth;
    rpt->LeftMargin = 360;
    rpt->RightMargin = 360;
    rpt->BaseFont = print::Font{"Arial", 10};
    // Left and right captions share a row: 0 to 5760 and 5760 to 11520.
    const double half = ReportWidth / 2;
    rpt->PageHeader.Height = 1260;
    print::Font heading{"Arial", 12};
    heading.Bold = true;
    rpt->PageHeader.Add(print::MakeLabel("lblCompanyName", 0, 0, half, 300, "Company Name")).Font = heading;
    rpt->PageHeader.Add(print::MakeLabel("lblReportName", half, 0, half, 300, "Report Name", print::rptJustifyRight))
        .Font = heading;
    rpt->PageHeader.Add(print::MakeLabel("lblDate", 0, 330, half, 240, "%d"));
    rpt->PageHeader.Add(print::MakeLabel("lblPage", half, 330, half, 240, "Page %p of %P", print::rptJustifyRight));
    rpt->PageHeader.Add(print::MakeLabel("lblHeading1", 0, 630, ReportWidth, 240, "Heading 1", print::rptJustifyCenter));
    rpt->PageHeader.Add(print::MakeLabel("lblHeading2", 0, 900, ReportWidth, 240, "Heading 2", print::rptJustifyCenter));
    rpt->Detail.Height = 225;
    // The box is as high as the section, so rows follow without a gap. The fixed-pitch font keeps
    // columns aligned that were padded with blanks.
    rpt->Detail.Add(print::MakeTextBox("Text1", 0, 0, ReportWidth, 225, "DataLine")).Font = print::Font{"Courier New", 9};
    rpt->DataReport_Terminate = [](print::ReportLayout& r) { SaveReportWindow(r.Window); };
    return rpt;
}

data::Recordset MakeReportLines() {
    data::Recordset rs;
    rs.AppendField("DataLine", data::FieldType::Text, 255);
    rs.Open();
    return rs;
}

} // namespace customers
