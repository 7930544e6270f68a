// One whole frame as playback draws it: the background copied into the frame
// bitmap, the density of every plotted column, and the polyline through them.
// Runs the real window offscreen, beside a frame whose density is summed the
// plain way (a cosine and a sine per state and column).

#include "LiteralModel.h"
#include "SideBySide.h"

#include "Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QColor Yellow(255, 255, 0);

// args: drawing-area width, height, column step, axes and energy ladder (0/1),
// the phase view (0/1).
void BM_ComposeFrame(benchmark::State& bench) {
    const int width = static_cast<int>(bench.range(0));
    const int height = static_cast<int>(bench.range(1));
    TMainForm form;
    if (bench.range(4) != 0)
        form.Session.SetView(TDensityView::Phase);
    if (bench.range(3) != 0) {
        TOverlayOptions marks = form.Session.Overlays();
        marks.Axes = true;
        marks.EnergyLadder = true;
        form.Session.SetOverlays(marks);
    }
    form.StopCheckBox->setChecked(true); // frames are drawn here, not by the worker
    form.resize(width + TMainForm::PanelWidth, height);
    form.show();
    QApplication::processEvents();
    form.Session.State.ColumnStep = static_cast<int>(bench.range(2));
    form.PaintBoxMouseDown(Qt::LeftButton, width * 3 / 4, height / 2);
    form.PaintBoxMouseUp(Qt::LeftButton, width * 3 / 4, height / 2);
    if (!form.Session.State.PacketReady || form.Session.State.AreaWidth != width) {
        bench.SkipWithError("the window did not take the requested size or packet");
        return;
    }
    form.Session.State.SimTime = 123.456;
    const std::vector<double> rowMajorTable = literal::FillEigenTable(form.Session.State);

    sidebyside::Compare(
        bench, [&] { form.ComposeFrame(); },
        [&] {
            TBitmap& frame = *form.FrameBitmap;
            frame.Assign(*form.BackBitmap);
            frame.PenColor = Yellow;
            // The polyline through every plotted column, drawn as it is sampled.
            const SimulationState& state = form.Session.State;
            const auto row = [&](int column) {
                return ValueToRow(state, literal::DensityAt(state, rowMajorTable, column, state.SimTime), 1.0);
            };
            if (frame.Width() > 1) {
                frame.SetPixel(1, row(1), frame.PenColor);
                frame.MoveTo(1, row(1));
                for (int column = 1 + state.ColumnStep; column < frame.Width(); column += state.ColumnStep)
                    frame.LineTo(column, row(column));
            }
            benchmark::DoNotOptimize(frame.Image().constBits());
        });
    benchmark::DoNotOptimize(form.FrameBitmap->Image().constBits());
    form.close();
}
// args: basis size. A whole frame at the design size, step 3, as playback draws it.
void BM_ComposeFrameAtBasis(benchmark::State& bench) {
    TMainForm form;
    form.StopCheckBox->setChecked(true);
    form.resize(408 + TMainForm::PanelWidth, 348);
    form.show();
    QApplication::processEvents();
    form.Session.SetStateCount(static_cast<int>(bench.range(0)));
    form.PaintBoxMouseDown(Qt::LeftButton, 306, 174);
    form.PaintBoxMouseUp(Qt::LeftButton, 306, 174);
    if (!form.Session.State.PacketReady || form.Session.State.EigenTable.States != bench.range(0)) {
        bench.SkipWithError("the window did not take the basis or the packet");
        return;
    }
    form.Session.State.SimTime = 123.456;
    for (auto _ : bench)
        form.ComposeFrame();
    benchmark::DoNotOptimize(form.FrameBitmap->Image().constBits());
    form.close();
}
BENCHMARK(BM_ComposeFrameAtBasis)->ArgName("states")->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK(BM_ComposeFrame)
    ->ArgNames({"width", "height", "step", "marks", "phase"})
    ->Args({408, 348, 3, 0, 0})->Args({2000, 1200, 1, 0, 0})
    // the lesson layout's drawing area on a 1366 x 768 screen
    ->Args({779, 348, 1, 0, 0})->Args({779, 348, 1, 1, 0})->Args({779, 348, 1, 0, 1})
    // the phase view on a 4K screen, the page's target
    ->Args({3840, 2160, 3, 0, 1})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of a live resize with Fit Height on: bitmaps, table and frame at
// the new size. The baseline also searches the period's peak again, as every
// step did before the search waited for the size to settle.
void BM_FitHeightResizeStep(benchmark::State& bench) {
    TMainForm form;
    form.StopCheckBox->setChecked(true);
    form.resize(408 + TMainForm::PanelWidth, 348);
    form.show();
    QApplication::processEvents();
    form.PaintBoxMouseDown(Qt::LeftButton, 300, 60);
    form.PaintBoxMouseUp(Qt::LeftButton, 300, 60);
    TOverlayOptions fitted;
    fitted.FitHeight = true;
    form.Session.SetOverlays(fitted);
    int step = 0;
    const auto resizeStep = [&] {
        ++step;
        form.resize(408 + TMainForm::PanelWidth + step % 2, 348 + step % 2);
    };
    if (resizeStep(), form.Session.State.AreaWidth != 408 + step % 2) {
        bench.SkipWithError("the window did not follow the resize");
        return;
    }
    sidebyside::Compare(bench, resizeStep, [&] {
        resizeStep();
        TFitHeightCache searchedAgain;
        benchmark::DoNotOptimize(searchedAgain.ScaleFor(form.Session.State));
    });
    form.close();
}
BENCHMARK(BM_FitHeightResizeStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows measured here start as a first start does, from settings
    // of their own: never the user's lesson layout or units, nor written back.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
