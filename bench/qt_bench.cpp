// bench/qt_bench.cpp -- a data grid over 100,000 records, offscreen: the first paint should
// land within 2x of an empty grid's, and scrolling to the last row within one first paint.
#include "platform/data/Recordset.h"
#include "platform/qt/QtBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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
BENCHMARK(BM_ScrollToLastOf100kRows)->Unit(benchmark::kMillisecond);
