// platform/qt/gallery_platform.cpp -- controls of the platform in the gallery, on small demo
// forms of their own: a grid with rows chosen by Ctrl and Shift clicks, a help text, and the
// first page of a 3 x 10 label sheet.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/User.h"
#include "testing/gallery/Gallery.h"
#include "testing/gallery/PrintedPage.h"

namespace {

// Builds three gallery entries, each a name paired with a callback that sets up its demo from
// fixed data. The two form entries create their form, drive or fill its control and hand the form
// over as a unique_ptr. The label entry has no form: it fills a record set, renders a report from
// it on a described printer and passes the result to FirstPageOf. The gallery shop is used by the
// label entry alone.
class demoGridSelection : public ui::Form {
public:
    // Declared before the grid, which is given its address, so that the grid is destroyed first
    // and the rows outlive it.
    data::Recordset rs;
    ui::DataGrid grdRows{this, "grdRows"};
    demoGridSelection() : Form("demoGridSelection") {
        Caption = "Rows chosen with Ctrl and Shift";
        SetScaleWidth(4800);
        SetScaleHeight(2400);
        rs.AppendField("Item", data::FieldType::Text, 20);
        rs.AppendField("Qty", data::FieldType::Integer);
        rs.Open();
        const char* const items[] = {"Oil filter", "Wiper blade", "Brake pad set", "Spark plug", "Air filter", "Fan belt"};
        for (int i = 0; i < 6; ++i) {
            rs.AddNew();
            rs["Item"] = data::Value(std::string(items[i]));
            rs["Qty"] = data::Value(int32_t(i * 3 + 1));
            rs.Update();
        }
        rs.MoveFirst();
        // Leaves a border of 120 on all sides: 120 + 4560 + 120 = 4800 across and 120 + 2160 + 120
        // = 2400 down.
        grdRows.Move(120, 120, 4560, 2160);
        grdRows.SetDataSource(&rs);
        grdRows.Columns(0).Width = 2400;
        grdRows.Columns(1).Width = 900;
    }
};

gallery::Entry gridSelection{"demoGridSelection", [](gallery::Shop&) {
    auto f = std::make_unique<demoGridSelection>();
    f->Show();
    // The plain click starts the choice, the Shift click extends it from row 1 to row 2, and the
    // Ctrl click adds row 4 while keeping the others, so row 3 stays unchosen between them.
    ui::User::ClickRow(f->grdRows, 1);
    ui::User::ClickRow(f->grdRows, 2, ui::vbShiftMask);
    ui::User::ClickRow(f->grdRows, 4, ui::vbCtrlMask);
    return f;
}};

class demoRichTextHelp : public ui::Form {
public:
    ui::RichTextBox rtbHelp{this, "rtbHelp"};
    demoRichTextHelp() : Form("demoRichTextHelp") {
        Caption = "About: Help text";
        SetScaleWidth(5400);
        SetScaleHeight(2700);
        rtbHelp.Move(120, 120, 5160, 2460);
        rtbHelp.Locked = true;
        rtbHelp.ScrollBars = 2;
    }
};

gallery::Entry richTextHelp{"demoRichTextHelp", [](gallery::Shop&) {
    auto f = std::make_unique<demoRichTextHelp>();
    std::string path = (std::filesystem::temp_directory_path() / "gallery_demo_help.xvh").string();
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before LoadFile reads it. In RTF one blank after a control word belongs to the word, which
    // is why two stand where one is to show.
    std::ofstream(path, std::ios::binary)
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
           "{\\*\\generator help writer;}\\pard\\f0\\fs28\\b About this window\\b0\\fs20\\par\\par "
           "This window lists the \\i open\\i0  entries. Pick one and press \\b OK\\b0 , or "
           "\\ul Cancel\\ulnone  to leave it.\\par\\par "
           "Entr\\'e9es marked \\'93held\\'94 wait for a reply.\\par}";
    f->rtbHelp.LoadFile(path);
    // The file is needed for the load alone and goes before the form is handed over.
    std::remove(path.c_str());
    return f;
}};

// 31 addresses on a 3 x 10 sheet, its margins taken from the sheet's edge, so that the rows
// land on the labels whatever the printer cannot mark.
gallery::Entry labelSheet{"demoLabelSheet", [](gallery::Shop& shop) {
    data::Recordset rs;
    for (const char* field : {"L1", "L2", "L3"}) rs.AppendField(field, data::FieldType::Text, 120);
    rs.Open();
    const char* const names[] = {"Pat Doe", "Lee Park", "Sam Ortiz", "Kim Cole", "Ray Hunt", "Ann Wise"};
    // Steps through 0, 3, ... 30 and so makes eleven records; the last holds label 30 in L1 and
    // leaves L2 and L3 unset.
    for (int label = 0; label < 31; label += 3) {
        rs.AddNew();
        for (int col = 0; col < 3 && label + col < 31; ++col) {
            // For label 8 the lines are "Sam Ortiz" (8 % 6 = 2), "156 Main Street" (100 + 56) and
            // "Springfield, IL 62708".
            const int n = label + col;
            rs["L" + std::to_string(col + 1)] =
                data::Value(std::string(names[n % 6]) + "\r\n" + std::to_string(100 + n * 7) + " Main Street\r\n" +
                            "Springfield, IL 6270" + std::to_string(n % 10));
        }
        rs.Update();
    }
    print::PrinterInfo device;
    device.DeviceName = "Labels";
    device.MarginLeft = device.MarginTop = device.MarginRight = device.MarginBottom = 360;
    print::Printer printer(device);
    print::ReportLayout rpt;
    rpt.Caption = "Mailing labels";
    rpt.MarginsFromSheetEdge = true;
    // Ten rows of 1440 below the top margin of 720 end at 15120. The eleventh record does not fit
    // this count and falls to a second page.
    rpt.DetailsPerPage = 10;
    rpt.TopMargin = 720;
    rpt.BottomMargin = 0;
    rpt.LeftMargin = 270;
    rpt.RightMargin = 0;
    rpt.Detail.Height = 1440;
    // The boxes start at 180, 4140 and 8100; each is 3420 wide, which leaves 540 before the next
    // one.
    for (int col = 0; col < 3; ++col) {
        print::ReportControl& c =
            rpt.Detail.Add(print::MakeTextBox("txtLabel" + std::to_string(col), col * 3960.0 + 180, 240, 3420, 960,
                                              "L" + std::to_string(col + 1)));
        c.Font = print::Font{"Arial", 10};
    }
    rpt.DataSource = &rs;
    // The report holds a pointer to the local record set, so rendering has to happen here, before
    // the callback returns.
    return gallery::FirstPageOf(rpt.Render(printer), shop, "demoLabelSheet", "Label sheet: first page");
}};

} // namespace
