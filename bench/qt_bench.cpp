// bench/qt_bench.cpp -- a data grid over 100,000 records, offscreen: the first paint should
// land within 2x of an empty grid's (measured in turns with it), and scrolling to the last
// row within one first paint.
#include "bench/InTurns.h"
#include "platform/data/Recordset.h"
#include "platform/qt/QtBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <time.h>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

data::Recordset& Rows(long count) {
    static std::map<long, std::unique_ptr<data::Recordset>> made;
    auto& rs = made[count];
    if (!rs) {
        rs = std::make_unique<data::Recordset>();
        rs->AppendField("WoNumber", data::FieldType::Integer);
        rs->AppendField("Customer", data::FieldType::Text, 30);
        rs->AppendField("Vehicle", data::FieldType::Text, 30);
        rs->Open();
        for (long i = 0; i < count; ++i) {
            rs->AddNew();
            (*rs)["WoNumber"] = static_cast<int>(i + 1);
            (*rs)["Customer"] = "Customer " + std::to_string(i);
            (*rs)["Vehicle"] = "Vehicle " + std::to_string(i % 977);
            rs->Update();
        }
        if (count > 0) rs->MoveFirst();
    }
    return *rs;
}

class frmGrid : public ui::Form {
public:
    ui::DataGrid grdRows{this, "grdRows"};
    frmGrid() : ui::Form("frmGrid") {
        Move(0, 0, 9600, 7200);
        grdRows.Move(0, 0, 9000, 6000);
    }
};

// Show a grid bound to `count` records and paint it once.
void FirstPaint(benchmark::State& state, long count) {
    App();
    qt::QtBackend backend;
    data::Recordset& rs = Rows(count);
    for (auto _ : state) {
        frmGrid f;
        f.grdRows.SetDataSource(&rs);
        f.Show();
        QImage shot = backend.WindowOf(f)->grab().toImage();
        benchmark::DoNotOptimize(shot.bits());
        state.PauseTiming();
        f.Unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    ui::ResetApplication();
}

void BM_FirstPaintEmptyGrid(benchmark::State& state) { FirstPaint(state, 0); }
void BM_FirstPaint100kRows(benchmark::State& state) { FirstPaint(state, 100000); }

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The two first paints above in turns: an empty grid's, then the rows', round after round
// (every other round the rows' first), and the medians set side by side. Each paint is a
// couple of milliseconds, so the two loops of their own, run apart, each take whatever load
// the machine has then; in turns a load that comes and goes falls on both alike. Counters:
// ratio (the medians of the time waited), cpu_ratio (of the processor time of the process,
// the raster engine's helper threads included), grid_ms and empty_ms.
void BM_FirstPaintInTurns(benchmark::State& state) {
    App();
    qt::QtBackend backend;
    const auto paint = [&](long count) {
        data::Recordset& rs = Rows(count);
        const double cpu = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        benchshop::PassTime t;
        {
            frmGrid f;
            f.grdRows.SetDataSource(&rs);
            f.Show();
            QImage shot = backend.WindowOf(f)->grab().toImage();
            benchmark::DoNotOptimize(shot.bits());
            t = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                 ProcessSeconds() - cpu};
            f.Unload();
        }
        QApplication::processEvents();
        return t;
    };
    paint(0);   // a process's first grid of each, as the loops' first runs are left out
    paint(100000);
    benchshop::PassTimes empty, rows;
    for (auto _ : state)
        benchshop::Alternately(201, [&](int) { return paint(0); }, [&](int) { return paint(100000); }, empty, rows);
    const double e = benchshop::MedianOf(empty.Wall), r = benchshop::MedianOf(rows.Wall);
    const double ec = benchshop::MedianOf(empty.Cpu), rc = benchshop::MedianOf(rows.Cpu);
    state.counters["ratio"] = e > 0 ? r / e : 0;
    state.counters["cpu_ratio"] = ec > 0 ? rc / ec : 0;
    state.counters["grid_ms"] = r * 1e3;
    state.counters["empty_ms"] = e * 1e3;
    state.counters["median_s"] = r;
    ui::ResetApplication();
}

void BM_ScrollToLastOf100kRows(benchmark::State& state) {
    App();
    qt::QtBackend backend;
    data::Recordset& rs = Rows(100000);
    frmGrid f;
    f.grdRows.SetDataSource(&rs);
    f.Show();
    auto* view = static_cast<QTableView*>(backend.WidgetOf(f.grdRows));
    QWidget* window = backend.WindowOf(f);
    window->grab();
    for (auto _ : state) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QImage shot = window->grab().toImage();
        benchmark::DoNotOptimize(shot.bits());
        state.PauseTiming();
        view->verticalScrollBar()->setValue(0);
        window->grab();
        state.ResumeTiming();
    }
    f.Unload();
    ui::ResetApplication();
}

} // namespace

BENCHMARK(BM_FirstPaintEmptyGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint100kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintInTurns)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToLastOf100kRows)->Unit(benchmark::kMillisecond);
