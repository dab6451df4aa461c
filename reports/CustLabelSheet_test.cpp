// reports/CustLabelSheet_test.cpp -- the customer mailing labels of a list, laid on the
// 30-label sheet and printed, against the document and label table recorded from the
// labels as they were first made (testdata/cust-labels.txt).
#include "reports/CustMailings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Headless.h"
#include "reports/LabelSheet.h"
#include "reports/frmLabelPos.h"
#include "stores/CustomerTestFixture.h"
#include "stores/Customers.h"

namespace reports {
namespace {

// Bytes as the recorded file holds them: printable ASCII as it is, the rest as \xHH.
std::string Escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Twips(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Every text run of every page with its place, size and font, then every cell of the table.
std::string Recorded(const print::Document& doc, data::Recordset& table) {
    std::ostringstream out;
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        out << "page " << p + 1 << "\n";
        for (const print::Item& item : doc.Pages[p].Items) {
            const print::Text* t = std::get_if<print::Text>(&item);
            if (!t) {
                out << "item " << item.index() << "\n";
                continue;
            }
            out << Twips(t->X) << ' ' << Twips(t->Y) << ' ' << Twips(t->Width) << ' ' << Twips(t->Height) << ' '
                << t->Font->Name << ' ' << t->Font->Size << (t->Font->Bold ? " bold" : "") << " \"" << Escaped(t->Value)
                << "\"\n";
        }
    }
    out << "table " << table.RecordCount() << " rows\n";
    for (long r = 0; r < table.RecordCount(); ++r) {
        for (int f = 0; f < table.FieldCount(); ++f) {
            const data::Value& v = table.ValueAt(r, f);
            out << table.FieldInfo(f).Name << '=' << (v.IsNull() ? "Null" : "\"" + Escaped(v.Text()) + "\"") << ' ';
        }
        out << "\n";
    }
    return out.str();
}

class CustLabelSheetTest : public Customers::test::CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        // A printer that marks the whole sheet: every label line stands where the stock has
        // it, as recorded (a printer's unprintable strip is the label sheet tests' own).
        print::PrinterInfo whole{"Printer"};
        whole.MarginLeft = whole.MarginTop = whole.MarginRight = whole.MarginBottom = 0;
        printer_.Installed = {whole};
        print::SetBackend(&printer_);
    }
    void TearDown() override {
        print::SetBackend(nullptr);
        Customers::CustListRs = data::Recordset();
        CustomerStoreTest::TearDown();
    }

    ui::HeadlessBackend ui_;
    print::HeadlessBackend printer_;
};

// Forty customers: names and streets as long as the list holds them (wider than a label),
// empty address lines, bytes above 127, spouses, and a row whose fields were never filled.
void FillList(data::Recordset& rs) {
    static const char* const last[] = {"SMITH", "M\xDCLLER", "VANDERSCHUYLER-MONTGO", "", "O'BRIEN"};
    static const char* const first[] = {"JOHN", "J\xC9R\xD4ME", "WWWWWWWWWWWWWWWWWWWWW", "", "ANNA"};
    for (int i = 0; i < 40; ++i) {
        rs.AddNew();
        if (i == 17) {
            rs["Lastname"] = std::string("NULLS");
            rs.Update();
            continue;
        }
        Customers::CurrCustRec c;
        Customers::CustRec& r = c.Record;
        r.CustomerNumber = i + 1;
        r.Lastname = last[i % 5];
        r.Firstname = first[(i / 5) % 5];
        r.Spouse = i % 3 == 0 ? "MARY" : "";
        r.SpouseLastname = i % 3 == 0 ? r.Lastname : "";
        r.Address = i % 4 == 1 ? "" : i % 7 == 2 ? std::string(30, 'W') + " ST" : std::to_string(100 + i) + " MAIN ST";
        r.City = i % 4 == 1 ? "" : i % 6 == 0 ? "S\xC3O PAULO" : "SPRINGFIELD";
        r.State = i % 4 == 1 ? "" : "IL";
        r.Zip = i % 4 == 1 ? "" : std::to_string(62700 + i);
        Customers::FillCustListRow(rs, c);
        rs.Update();
    }
    rs.UpdateBatch();
}

std::string Golden() {
    std::ifstream in(REPORTS_TESTDATA "/cust-labels.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CustLabelSheetTest, TheLabelsOfAListPrintAndFillTheirTableAsRecorded) {
    Customers::LoadCustomerRecordset();   // an empty list with the list's fields
    data::Recordset& rs = Customers::CustListRs;
    FillList(rs);
    frmLabelPos positions;
    for (int p : {0, 1, 4}) positions.chkPos[p].SetValue(1);   // a sheet used before

    data::Recordset table = NewLabelTable(LabelStock::CustLabels);
    CustLabelSource labels(rs, false, {});
    FillLabelSheet(table, LabelStock::CustLabels, positions.chkPos, [&](LabelLines& l) { return labels.Next(l); },
                   labels.Count());
    print::ReportLayout& rpt = rptCustLabels();
    rpt.TopMargin = 0;
    rpt.LeftMargin = 0;
    rpt.DataSource = &table;
    const print::Document doc = rpt.Render();
    rpt.DataSource = nullptr;

    const std::string recorded = Recorded(doc, table);
    if (std::getenv("REPORTS_UPDATE_GOLDEN")) std::ofstream(REPORTS_TESTDATA "/cust-labels.txt", std::ios::binary) << recorded;
    EXPECT_EQ(recorded, Golden());
}

} // namespace
} // namespace reports
