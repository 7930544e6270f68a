// One update of the Analysis window as its timer makes it after a frame: the
// readouts, the ⟨x⟩(t) and phase-space trails, and the momentum density, for
// a snapshot that moved on by a frame. Qt Charts' painting is not part of it.
// Beside it the engine's Analysis plan alone, part by part, as every shell
// asks for it at its pace.

#include "AnalysisFeature.h"
#include "AnalysisPlan.h"
#include "AnalysisWindow.h"
#include "Main.h"
#include "WavePacket.h"

#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

namespace {

// args: drawing-area width, height.
void BM_AnalysisUpdate(benchmark::State& bench) {
    const int width = static_cast<int>(bench.range(0));
    const int height = static_cast<int>(bench.range(1));
    TMainForm form;
    form.StopCheckBox->setChecked(true);  // snapshots are taken here, not by the worker
    form.resize(width + TMainForm::PanelWidth, height);
    form.show();
    QApplication::processEvents();
    form.PaintBoxMouseDown(Qt::LeftButton, width * 3 / 4, height / 2);
    form.PaintBoxMouseUp(Qt::LeftButton, width * 3 / 4, height / 2);
    if (!form.Session.State.PacketReady || form.Session.State.AreaWidth != width) {
        bench.SkipWithError("the window did not take the requested size or packet");
        return;
    }
    form.Feature<TAnalysisFeature>().Show();
    TAnalysisWindow& window = *form.Feature<TAnalysisFeature>().Window();
    QApplication::processEvents();
    window.Refresh();

    double t = 0.0;  // s
    const double frame = 1.0 / 60.0;
    for (auto _ : bench) {
        bench.PauseTiming();
        t += frame;
        form.Session.Snapshot = TakeSnapshot(form.Session.State, t);
        bench.ResumeTiming();
        window.Refresh();
    }
    window.close();
    form.close();
}
BENCHMARK(BM_AnalysisUpdate)
    ->ArgNames({"width", "height"})
    ->Args({408, 348})->Args({2000, 1200})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

// arg: the part planned: 0 readouts, 1 traces (three periods of ⟨x⟩, the
// path and the spreads), 2 momentum density, 3 weights, 4 descriptions.
void BM_AnalysisPlan(benchmark::State& bench) {
    TSession session;
    session.ResizeArea(408, 348);
    session.ShapePacket(306, 174);
    session.ReleasePacket();
    TAnalysisPlanner planner(session);
    const int part = static_cast<int>(bench.range(0));
    double t = 0.0;  // s
    std::size_t sink = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        t += 1.0 / 60.0;
        session.SetTime(t);
        session.TakeFrameSnapshot();
        bench.ResumeTiming();
        switch (part) {
        case 0: sink += planner.ReadoutRows().State.size(); break;
        case 1: sink += planner.Traces().MeanPosition.Series.size(); break;
        case 2: sink += planner.Momentum().Series.size(); break;
        case 3: sink += planner.Weights().Series.size(); break;
        default: sink += planner.Descriptions().MeanPosition.size(); break;
        }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_AnalysisPlan)
    ->ArgNames({"part"})
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond);

} // namespace
