// platform/qt/gallery_platform.cpp -- controls of the platform in the gallery, on small demo
// forms of their own: a grid with rows chosen by Ctrl and Shift clicks, and a help text.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/User.h"
#include "testing/gallery/Gallery.h"

namespace {

class demoGridSelection : public ui::Form {
public:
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
        grdRows.Move(120, 120, 4560, 2160);
        grdRows.SetDataSource(&rs);
        grdRows.Columns(0).Width = 2400;
        grdRows.Columns(1).Width = 900;
    }
};

gallery::Entry gridSelection{"demoGridSelection", [](gallery::Shop&) {
    auto f = std::make_unique<demoGridSelection>();
    f->Show();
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
    std::ofstream(path, std::ios::binary)
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
           "{\\*\\generator help writer;}\\pard\\f0\\fs28\\b About this window\\b0\\fs20\\par\\par "
           "This window lists the \\i open\\i0  entries. Pick one and press \\b OK\\b0 , or "
           "\\ul Cancel\\ulnone  to leave it.\\par\\par "
           "Entr\\'e9es marked \\'93held\\'94 wait for a reply.\\par}";
    f->rtbHelp.LoadFile(path);
    std::remove(path.c_str());
    return f;
}};

} // namespace
