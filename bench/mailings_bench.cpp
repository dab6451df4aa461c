// The customer mailings at a big shop (200,000 customers) and a tenth of it: a keystroke in
// a criteria box of the mailing window against the same test done plainly over the same
// customers' last names, cut by offset from their records' bytes (each tested for the typed
// start without regard to case, the passing ones counted; target at most 3x), and the labels laid on their sheets
// and the CLabels.csv export against plain passes over those records (each label's four
// lines formed; a line of the fields per customer formed and the text written; each at
// most 5x). Each benchmark takes the customer count as its argument. The ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <random>
#include <string>
#include <utility>

#include "bench/PlainRead.h"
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

constexpr int CustomerCounts[] = {20000, 200000};

struct Setting {
    Setting() {
        folder = testsupport::MakeTempFolder("mailbench");
        setenv("QUORLIX_CONFIG_HOME", folder.c_str(), 1);
        common::DataDir = folder + "/";
    }
    // The shop's files go with the run.
    ~Setting() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};
Setting& Env() {
    static Setting s;
    return s;
}

// The same customers as plain records, for the anchors.
struct PlainCustomer {
    Customers::CustRec Record;
    std::string Email;
};
std::vector<PlainCustomer>& PlainList() {
    static std::vector<PlainCustomer> list;
    return list;
}

// The last names of the same customers, cut by offset from their records as the customer
// file holds them (read back whole), one after another: the bytes the keystroke tests, held
// in memory as the window holds its list.
struct PlainNames {
    std::string bytes;
    std::vector<std::pair<uint32_t, uint8_t>> at;   // where each name starts, its length
};
PlainNames& PlainLastnames() {
    static PlainNames names;
    return names;
}
constexpr size_t LastnameOffset = 4, LastnameLen = 21;

// The list of `count` customers, made anew when another count was made last.
void FillList(int count) {
    static int filled = 0;
    if (filled == count) return;
    filled = count;
    PlainList().clear();
    static const char* const last[] = {"SMITH", "SMITHERS", "JONES", "BROWN", "GARCIA", "MILLER", "DAVIS",
                                       "WILSON", "MOORE", "TAYLOR", "SMALL", "SMYTHE", "ADAMS", "BAKER"};
    static const char* const first[] = {"JOHN", "MARY", "JAMES", "LINDA", "ROBERT", "SUSAN", "ANNA"};
    std::mt19937 rng(60);
    static const bool made = [] {
        std::string error;
        if (!common::CreateDataDir(Env().folder, error)) std::fprintf(stderr, "%s\n", error.c_str());
        return true;
    }();
    (void)made;
    Customers::LoadCustomerRecordset();   // the list's fields, from an empty data directory
    data::Recordset& rs = Customers::CustListRs;
    Customers::CurrCustRec c;
    for (int i = 0; i < count; ++i) {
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
        PlainList().push_back({r, c.EmailAddress});
        rs.AddNew();
        Customers::FillCustListRow(rs, c);
        rs.Update();
    }
    rs.UpdateBatch();
    Customers::CustListLoaded = true;
    std::string records;
    for (const PlainCustomer& p : PlainList()) records += Customers::EncodeCustRec(p.Record);
    const std::string path = Env().folder + "/plain-customers.dat";
    std::ofstream(path, std::ios::binary) << records;
    const std::string file = ReadWholeFile(path);
    PlainNames& names = PlainLastnames();
    names = {};
    for (size_t at = 0; at + Customers::CustRecSize <= file.size(); at += Customers::CustRecSize) {
        const std::string_view name = plainbytes::TextAt(file, at + LastnameOffset, LastnameLen);
        names.at.emplace_back(static_cast<uint32_t>(names.bytes.size()), static_cast<uint8_t>(name.size()));
        names.bytes.append(name);
    }
}

const std::string Criteria[2] = {data::Criteria("Lastname", "like", "SM%"), data::Criteria("Lastname", "like", "SMI%")};

// The keystroke's anchor: each customer's last name tested for "SM" or "SMI".
void BM_PlainFilter(benchmark::State& state) {
    FillList(static_cast<int>(state.range(0)));
    const PlainNames& names = PlainLastnames();
    int k = 0;
    for (auto _ : state) {
        const std::string start = k++ % 2 ? "SMI" : "SM";
        long passing = 0;
        for (const auto& [from, length] : names.at) {
            const std::string_view name(names.bytes.data() + from, length);
            bool passes = name.size() >= start.size();
            for (size_t i = 0; passes && i < start.size(); ++i)
                passes = std::toupper(static_cast<unsigned char>(name[i])) == start[i];
            passing += passes;
        }
        benchmark::DoNotOptimize(passing);
    }
}

void BM_FilterKeystroke(benchmark::State& state) {
    Env();
    ui::HeadlessBackend ui;
    FillList(static_cast<int>(state.range(0)));
    reports::frmCustLabels w;
    w.Load();
    int k = 0;
    for (auto _ : state) {
        w.txtLastname.SetText(k++ % 2 ? "SMI" : "SM");
        benchmark::DoNotOptimize(w.lblCount.Caption);
    }
    w.txtLastname.SetText("");
}

// The anchor of the labels and the export: the plain records walked, the same fields read.
void BM_WalkList(benchmark::State& state) {
    FillList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t n = 0;
        for (const PlainCustomer& c : PlainList()) {
            const Customers::CustRec& r = c.Record;
            for (const std::string* f : {&r.Firstname, &r.Lastname, &r.Spouse, &r.SpouseLastname, &r.Address, &r.City,
                                         &r.State, &r.Zip, &r.HomePhone, &r.WorkPhone, &r.WorkExt, &r.OtherPhone, &c.Email})
                n += f->size();
        }
        benchmark::DoNotOptimize(n);
    }
}

// The labels' plain pass: each customer's four label lines formed from its record (the
// name, the spouse, the street, the city line).
void BM_PlainLabels(benchmark::State& state) {
    FillList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::array<std::string, 4>> labels;
        labels.reserve(PlainList().size());
        for (const PlainCustomer& c : PlainList()) {
            const Customers::CustRec& r = c.Record;
            labels.push_back({r.Firstname + " " + r.Lastname, r.Spouse + " " + r.SpouseLastname, r.Address,
                              r.City + ", " + r.State + " " + r.Zip});
        }
        benchmark::DoNotOptimize(labels.data());
    }
}

// The export's plain pass: a quoted line of the fields per customer, the text written to a
// file with plain writes.
void BM_PlainExport(benchmark::State& state) {
    FillList(static_cast<int>(state.range(0)));
    const std::string path = Env().folder + "/plain-export.csv";
    for (auto _ : state) {
        std::string text;
        for (const PlainCustomer& c : PlainList()) {
            const Customers::CustRec& r = c.Record;
            for (const std::string* f : {&r.Firstname, &r.Lastname, &r.Spouse, &r.SpouseLastname, &r.Address, &r.City,
                                         &r.State, &r.Zip, &r.HomePhone, &r.WorkPhone, &r.WorkExt, &r.OtherPhone, &c.Email}) {
                text += '"';
                text += *f;
                text += "\",";
            }
            text.back() = '\n';
        }
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

void BM_LabelsRendered(benchmark::State& state) {
    ui::HeadlessBackend ui;
    print::HeadlessBackend printer;
    print::SetBackend(&printer);
    FillList(static_cast<int>(state.range(0)));
    reports::frmLabelPos positions;
    for (auto _ : state) {
        data::Recordset table = reports::NewLabelTable(reports::LabelStock::CustLabels);
        reports::CustLabelSource labels(Customers::CustListRs, false, {});
        reports::FillLabelSheet(table, reports::LabelStock::CustLabels, positions.chkPos,
                                [&](reports::LabelLines& l) { return labels.Next(l); }, labels.Count(),
                                reports::LabelPlaces(0, 0));
        print::ReportLayout& rpt = reports::rptCustLabels();
        rpt.DataSource = &table;
        benchmark::DoNotOptimize(rpt.Render().Pages.size());
        rpt.DataSource = nullptr;
    }
    print::SetBackend(nullptr);
}

void BM_ExportWritten(benchmark::State& state) {
    Env();
    FillList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = reports::CsvHeader();
        const reports::CsvColumns columns(Customers::CustListRs);
        reports::VisitOutputRows(Customers::CustListRs, false, {},
                                 [&](data::Recordset& rs) { columns.AppendLine(text, rs); });
        reports::WriteExportFile(text);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Size by size, so that each list is made once.
    for (int count : CustomerCounts) {
        using Run = void (*)(benchmark::State&);
        const std::pair<const char*, Run> runs[] = {
            {"BM_PlainFilter", BM_PlainFilter}, {"BM_FilterKeystroke", BM_FilterKeystroke},
            {"BM_WalkList", BM_WalkList},       {"BM_PlainLabels", BM_PlainLabels},
            {"BM_LabelsRendered", BM_LabelsRendered}, {"BM_PlainExport", BM_PlainExport},
            {"BM_ExportWritten", BM_ExportWritten}};
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark(name, run)->Arg(count)->Unit(benchmark::kMillisecond);
    }
    return benchshop::RunAndPrintRatios(argc, argv,
                                        {{"BM_FilterKeystroke/20000", "BM_PlainFilter/20000", 3},
                                         {"BM_FilterKeystroke/200000", "BM_PlainFilter/200000", 3},
                                         {"BM_LabelsRendered/20000", "BM_PlainLabels/20000", 5},
                                         {"BM_LabelsRendered/200000", "BM_PlainLabels/200000", 5},
                                         {"BM_ExportWritten/20000", "BM_PlainExport/20000", 5},
                                         {"BM_ExportWritten/200000", "BM_PlainExport/200000", 5}});
}
