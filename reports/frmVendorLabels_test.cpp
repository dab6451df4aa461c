// reports/frmVendorLabels_test.cpp -- the vendor mailing-label window: its list of the
// vendor file, filters and sorts, and its labels and listing.
#include "reports/frmVendorLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "customers/CustomersTestFixture.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormCheck.h"
#include "reports/frmLabelPos.h"
#include "stores/Vendors.h"
#include "testing/FileBytes.h"

namespace reports {
namespace {

using ui::User;
using Strings = std::vector<std::string>;

// Drives the vendor label window with simulated typing and clicks over a small vendor file, then
// checks its rows, captions, stored settings and previewed printouts. Vendor builds one record,
// and SetUp encodes five into the file before a test opens a window; a test that wants other
// vendors writes the file again first. Names and Texts turn the recordset and the latest preview
// into string lists, so that order is compared as well as content. A modal dialog or message box
// is announced before the click that raises it, because it runs inside that click.
Vendors::VendorRec Vendor(const char* name, const char* contact, const char* address, const char* city,
                          const char* zip, const char* phone1, const char* ext, const char* phone2 = "",
                          const char* taxId = "") {
    Vendors::VendorRec v;
    v.VendorName = name;
    v.Contact = contact;
    v.Address = address;
    v.City = city;
    v.State = city[0] ? "IL" : "";
    v.Zip = zip;
    v.Phone1 = phone1;
    v.Phone1Ext = ext;
    v.Phone2 = phone2;
    v.TaxIdNumber = taxId;
    return v;
}

class VendorLabelsTest : public customers::test::CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        // The company name goes into the shared system record between its read and its write; the
        // listing test expects it as the first printed text.
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::PutSysRec(fp);
        std::string file;
        // The five records differ on purpose of the checks: they are out of name order, one is
        // blank, O'NEIL SUPPLY has an apostrophe and no address, Abbott Tools has mixed case and
        // an extension without a first phone, and ZED OIL has an address but no city, state or
        // zip.
        for (const Vendors::VendorRec& v : {
                 Vendor("ABC PARTS", "AL", "1 A ST", "SPRINGFIELD", "62701", "555-1234", "12"),
                 Vendors::VendorRec{},   // deleted
                 Vendor("O'NEIL SUPPLY", "", "", "CHICAGO", "60601", "555-2222", ""),
                 Vendor("Abbott Tools", "BEA", "9 B AVE", "PEORIA", "61602", "", "7", "555-3333", "TX-9"),
                 Vendor("ZED OIL", "ZOE", "4 Z RD", "", "", "", ""),
             })
            file += Vendors::EncodeVendor(v);
        WriteBytes("ZRVENDOR.DAT", file);
    }
    // Reads column 0 row by row as the recordset stands, so the result shows the filter and the
    // sort in force.
    static std::vector<std::string> Names(frmVendorLabels& w) {
        std::vector<std::string> out;
        for (long r = 0; r < w.VendorRs.RecordCount(); ++r) out.push_back(w.VendorRs.ValueAt(r, 0).Text());
        return out;
    }
    // Takes the last preview, so one must exist before the call. Empty texts are dropped, which
    // keeps blank lines out of the expected lists.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const print::Page& page : printer_.Previewed.back().Pages)
            for (const print::Item& item : page.Items)
                if (const print::Text* t = std::get_if<print::Text>(&item); t && !t->Value.empty())
                    out.push_back(t->Value);
        return out;
    }
    void Open(frmVendorLabels& w) {
        w.Load();
        w.Show();
    }
};

TEST_F(VendorLabelsTest, EveryNamedVendorIsListedAndTheCriteriaNarrowIt) {
    frmVendorLabels w;
    Open(w);
    EXPECT_EQ(Names(w), (Strings{"Abbott Tools", "ABC PARTS", "O'NEIL SUPPLY", "ZED OIL"}));   // by Vendor, any case
    EXPECT_EQ(w.lblCount.Caption, "4 records");
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Vendor");
    EXPECT_EQ(w.chkIncludeContact.Value(), 1);

    User::Type(w.txtLastname, "ab");
    EXPECT_EQ(Names(w), (Strings{"Abbott Tools", "ABC PARTS"}));
    // The filter made by "ab" is kept to show that a typed percent sign leaves it unchanged.
    const std::string before = w.VendorRs.Filter();
    User::Type(w.txtLastname, "%");
    EXPECT_EQ(w.VendorRs.Filter(), before);
    // The apostrophe has to match as a plain character within the criterion.
    User::Retype(w.txtLastname, "O'N");
    EXPECT_EQ(Names(w), (Strings{"O'NEIL SUPPLY"}));
    w.txtLastname.SetText("");
    // Only O'NEIL SUPPLY drops out. ZED OIL stays, since its street address is filled although its
    // city is not.
    User::Click(w.Check2);   // the address alone
    EXPECT_EQ(Names(w), (Strings{"Abbott Tools", "ABC PARTS", "ZED OIL"}));

    // Reload with only Contact filled: rebuilt and unfiltered but for the address.
    User::Type(w.txtFirstname, "B");
    EXPECT_EQ(Names(w), (Strings{"Abbott Tools"}));
    User::Click(w.cmdReload);
    // The box keeps its "B" while the rebuilt recordset has no filter, so text in a box does not
    // prove that the rows are narrowed.
    EXPECT_EQ(w.txtFirstname.Text(), "B");
    EXPECT_EQ(w.lblCount.Caption, "4 records");
    EXPECT_EQ(w.VendorRs.Filter(), "");

    // One click on the Zip head ticks Check1 and ends in descending order, while City takes two
    // clicks to get there and unticks Check1.
    User::ClickHead(w.DataGrid1, 5);
    EXPECT_EQ(w.Check1.Value(), 1);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Zip Desc");
    User::ClickHead(w.DataGrid1, 3);
    User::ClickHead(w.DataGrid1, 3);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by City Desc");
    EXPECT_EQ(w.Check1.Value(), 0);
}

TEST_F(VendorLabelsTest, ANameContactAndAddressFilledToTheirFieldsShowWhole) {
    // Replaces the fixture's file with a single vendor whose name and contact are 32 characters
    // each.
    WriteBytes("ZRVENDOR.DAT", Vendors::EncodeVendor(Vendor("PRAIRIE TIRE AND FLEET SUPPLY CO", "MARY-ELIZABETH DE LA CRUZ-WHITFI",
                                                            "4417 NORTH INDUSTRIAL PARKWAY #12", "SPRINGFIELD", "62703",
                                                            "555-1234", "")));
    frmVendorLabels w;
    Open(w);
    for (int c : {0, 1, 2}) EXPECT_TRUE(w.DataGrid1.Columns(c).Whole) << w.DataGrid1.Columns(c).DataField;
    // CheckForm returns a list of findings, so comparing with an empty list makes a failure print
    // them.
    EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
    // A reload binds the grid anew and keeps them whole.
    User::Click(w.cmdReload);
    EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
}

TEST_F(VendorLabelsTest, LabelsCarryTheContactAndTheChosenRowsInTheirOrder) {
    // A printer whose strip leaves the top row room for its lines in its labels.
    print::PrinterInfo laser{"Printer"};
    laser.MarginLeft = laser.MarginTop = laser.MarginRight = laser.MarginBottom = 144;
    printer_.Installed = {laser};
    print::SetBackend(&printer_);
    frmVendorLabels w;
    Open(w);
    User::Click(w.chkIncludeContact);   // not read by the labels
    // The rows stand by name here: row 2 is clicked first and row 0 added with Ctrl, giving a
    // selection that runs against the grid's order.
    User::ClickRow(w.DataGrid1, 2);                    // O'NEIL SUPPLY
    User::ClickRow(w.DataGrid1, 0, ui::vbCtrlMask);    // Abbott Tools
    User::Click(w.chkSelectedOnly);
    // This filter hides both chosen rows. The labels must still come from the selection, and the
    // filter must be back in force afterwards.
    User::Type(w.txtLastname, "Z");
    // Cancelling the position window must end the print without a preview.
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdCancel); });
    User::Click(w.cmdPrint);
    EXPECT_TRUE(printer_.Previewed.empty());
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) {
        User::Click(f.chkPos[0]);
        User::Click(f.chkPos[1]);
        User::Click(f.cmdOK);
    });
    User::Click(w.cmdPrint);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    EXPECT_EQ(printer_.Previewed[0].Title, "Vendor Mailing Labels");
    // O'NEIL SUPPLY has no contact or address, so its label closes up to two lines, while BEA
    // prints although the contact box is off.
    EXPECT_EQ(Texts(), (Strings{"O'NEIL SUPPLY", "CHICAGO, IL 60601", "Abbott Tools", "BEA", "9 B AVE",
                                "PEORIA, IL 61602"}));
    // In the selection's order, after the two used positions: the third label, then the
    // first of the second row (at the sheet's edges as near as the printer marks).
    std::vector<std::pair<double, double>> places;
    const print::Page& page = printer_.Previewed[0].Pages[0];
    // The bold texts mark where each label begins, one per label.
    for (const print::Item& item : page.Items)
        if (const print::Text* t = std::get_if<print::Text>(&item); t && t->Font->Bold && !t->Value.empty())
            places.emplace_back(t->X, t->Y);
    EXPECT_EQ(places, (std::vector<std::pair<double, double>>{{7776, page.PrintableTop}, {page.PrintableLeft, 1440}}));
    EXPECT_EQ(Names(w), (Strings{"ZED OIL"}));   // the filter as it was

    // One above the limit of 714: the message appears and the preview count stays at 1.
    User::Retype(w.txtLeft, "715");
    ui_.ExpectMsgBox("The maximum Left Margin value is 714", ui::vbOK);
    User::Click(w.cmdPrint);
    EXPECT_EQ(printer_.Previewed.size(), 1u);
}

TEST_F(VendorLabelsTest, TheListingShowsTheExtensionAndTheContactOnlyWhenAsked) {
    frmVendorLabels w;
    Open(w);
    User::Click(w.cmdList);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    Strings texts = Texts();
    EXPECT_EQ(texts[0], "MAIN ST GARAGE");
    EXPECT_EQ(texts[1], "Vendor Listing");
    // The lambda holds texts by reference, so it searches the second listing once texts is
    // assigned again.
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("555-1234 x 12"));
    for (const char* vendor : {"ABC PARTS", "O'NEIL SUPPLY", "Abbott Tools", "ZED OIL"})   // one block each
        EXPECT_EQ(std::count(texts.begin(), texts.end(), vendor), 1) << vendor;
    // Abbott Tools has extension 7 but no first phone, so the part before the x is empty.
    EXPECT_TRUE(has(" x 7"));
    EXPECT_TRUE(has("AL"));
    EXPECT_TRUE(has("TX-9"));
    User::Click(w.chkIncludeContact);
    User::Click(w.cmdList);
    texts = Texts();
    EXPECT_FALSE(has("AL"));
    EXPECT_FALSE(has("BEA"));
    EXPECT_TRUE(has("555-3333"));

    w.Unload();
    // Unload stores the setting. The empty default tells a stored "0" from one that was not
    // written.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmVendorLabelsInclVend", ""), "0");
}

TEST_F(VendorLabelsTest, TheSettingsComeBackAtTheNextOpening) {
    {
        // The first window is unloaded and destroyed before the second opens, so what the second
        // shows comes from the stored settings.
        frmVendorLabels w;
        Open(w);
        User::Click(w.chkIncludeContact);   // off
        User::Click(w.chkSelectedOnly);
        User::Click(w.Check2);
        User::Retype(w.txtTop, "240");
        User::Retype(w.txtLeft, "LEFT");   // not a number: kept as 0
        User::Resize(w, 11000, 7000);
        w.Unload();
    }
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmVendorLabelsWidth", ""), "11000");
    frmVendorLabels again;
    Open(again);
    EXPECT_EQ(again.chkIncludeContact.Value(), 0);
    EXPECT_EQ(again.chkSelectedOnly.Value(), 1);
    EXPECT_EQ(again.Check2.Value(), 1);
    EXPECT_EQ(Names(again), (Strings{"Abbott Tools", "ABC PARTS", "ZED OIL"}));   // suppressed at once
    EXPECT_EQ(again.txtTop.Text(), "240");
    EXPECT_EQ(again.txtLeft.Text(), "0");
    EXPECT_EQ(again.Width(), 11000);
    EXPECT_EQ(again.Height(), 7000);
}

} // namespace
} // namespace reports
