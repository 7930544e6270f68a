// One update of the Analysis window as its timer makes it after a frame: the
// readouts, the ⟨x⟩(t) and phase-space trails, and the momentum density, for
// a snapshot that moved on by a frame. Qt Charts' painting is not part of it.

#include "AnalysisFeature.h"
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

} // namespace
