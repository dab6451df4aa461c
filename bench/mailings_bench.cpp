// The customer mailings over 50,000 customers: a keystroke in a criteria box of the mailing
// window against one SetFilter of the same criteria (target at most 3x), and the labels
// laid on their sheets and the CLabels.csv export against one walk of the list reading the
// same fields (each at most 5x). The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/RatioReporter.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "platform/data/Recordset.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Headless.h"
#include "reports/CustMailings.h"
#include "reports/frmCustLabels.h"
#include "reports/frmLabelPos.h"
#include "stores/Customers.h"
#include "testing/TempFolder.h"

namespace {

constexpr int CustomerCount = 50000;

struct Setting {
    Setting() {
        folder = testsupport::MakeTempFolder("mailbench");
        setenv("QUORLIX_CONFIG_HOME", folder.c_str(), 1);
        common::DataDir = folder + "/";
    }
    std::string folder;
};
Setting& Env() {
    static Setting s;
    return s;
}

void FillList() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    static const char* const last[] = {"SMITH", "SMITHERS", "JONES", "BROWN", "GARCIA", "MILLER", "DAVIS",
                                       "WILSON", "MOORE", "TAYLOR", "SMALL", "SMYTHE", "ADAMS", "BAKER"};
    static const char* const first[] = {"JOHN", "MARY", "JAMES", "LINDA", "ROBERT", "SUSAN", "ANNA"};
    std::mt19937 rng(60);
    Env();
    std::string error;
    if (!common::CreateDataDir(Env().folder, error)) std::fprintf(stderr, "%s\n", error.c_str());
    Customers::LoadCustomerRecordset();   // the list's fields, from an empty data directory
    data::Recordset& rs = Customers::CustListRs;
    Customers::CurrCustRec c;
    for (int i = 0; i < CustomerCount; ++i) {
        Customers::CustRec& r = c.Record;
        r.CustomerNumber = i + 1;
        r.Lastname = last[rng() % std::size(last)];
        r.Firstname = first[rng() % std::size(first)];
        r.Spouse = i % 3 ? "" : first[rng() % std::size(first)];
        r.SpouseLastname = r.Spouse.empty() ? "" : r.Lastname;
        r.Address = std::to_string(100 + rng() % 9000) + " MAIN ST";
        r.City = i % 5 ? "SPRINGFIELD" : "CHAMPAIGN";
        r.State = "IL";
        r.Zip = std::to_string(62700 + rng() % 90);
        r.HomePhone = "217-555-0100";
        r.WorkPhone = i % 2 ? "217-555-0199" : "";
        r.WorkExt = i % 4 ? "" : "12";
        r.Date = 730000;
        c.EmailAddress = i % 2 ? "someone@example.com" : "";
        rs.AddNew();
        Customers::FillCustListRow(rs, c);
        rs.Update();
    }
    rs.UpdateBatch();
    Customers::CustListLoaded = true;
}

const std::string Criteria[2] = {data::Criteria("Lastname", "like", "SM%"), data::Criteria("Lastname", "like", "SMI%")};

void BM_SetFilter(benchmark::State& state) {
    FillList();
    int k = 0;
    for (auto _ : state) {
        Customers::CustListRs.SetFilter(Criteria[k++ % 2]);
        benchmark::DoNotOptimize(Customers::CustListRs.RecordCount());
    }
    Customers::CustListRs.SetFilter("");
}
BENCHMARK(BM_SetFilter)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State& state) {
    Env();
    ui::HeadlessBackend ui;
    FillList();
    reports::frmCustLabels w;
    w.Load();
    int k = 0;
    for (auto _ : state) {
        w.txtLastname.SetText(k++ % 2 ? "SMI" : "SM");
        benchmark::DoNotOptimize(w.lblCount.Caption);
    }
    w.txtLastname.SetText("");
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_WalkList(benchmark::State& state) {
    FillList();
    data::Recordset& rs = Customers::CustListRs;
    for (auto _ : state) {
        size_t n = 0;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            for (const char* f : {"Firstname", "Lastname", "Spouse", "SpouseLast", "Address", "City", "State", "Zip",
                                  "HomePhone", "WorkPhone", "WorkExt", "OtherPhone", "email"})
                n += rs[f].Text().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkList)->Unit(benchmark::kMillisecond);

void BM_LabelsRendered(benchmark::State& state) {
    ui::HeadlessBackend ui;
    print::HeadlessBackend printer;
    print::SetBackend(&printer);
    FillList();
    reports::frmLabelPos positions;
    for (auto _ : state) {
        std::vector<reports::LabelLines> labels;
        reports::VisitOutputRows(Customers::CustListRs, false, {},
                                 [&](data::Recordset& rs) { labels.push_back(reports::CustLabelLines(rs)); });
        data::Recordset table = reports::NewLabelTable(reports::LabelStock::CustLabels);
        size_t next = 0;
        reports::FillLabelSheet(table, reports::LabelStock::CustLabels, positions.chkPos, [&](reports::LabelLines& l) {
            if (next >= labels.size()) return false;
            l = labels[next++];
            return true;
        });
        print::ReportLayout& rpt = reports::rptCustLabels();
        rpt.DataSource = &table;
        benchmark::DoNotOptimize(rpt.Render().Pages.size());
        rpt.DataSource = nullptr;
    }
    print::SetBackend(nullptr);
}
BENCHMARK(BM_LabelsRendered)->Unit(benchmark::kMillisecond);

void BM_ExportWritten(benchmark::State& state) {
    Env();
    FillList();
    for (auto _ : state) {
        std::string text = reports::CsvHeader();
        reports::VisitOutputRows(Customers::CustListRs, false, {},
                                 [&](data::Recordset& rs) { text += reports::CsvLine(rs); });
        reports::WriteExportFile(text);
    }
}
BENCHMARK(BM_ExportWritten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchshop::RunAndPrintRatios(argc, argv, {{"BM_FilterKeystroke", "BM_SetFilter", 3},
                                                     {"BM_LabelsRendered", "BM_WalkList", 5},
                                                     {"BM_ExportWritten", "BM_WalkList", 5}});
}
