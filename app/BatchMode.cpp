#include "BatchMode.h"

#include "Export.h"
#include "FaultReport.h"
#include "FileWriting.h"
#include "InitialStates.h"
#include "Measurement.h"
#include "MeasurementGenerator.h"
#include "MeasurementRefusal.h"
#include "NumericalReach.h"

#include <QCheckBox>
#include <QScrollBar>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int Fail(const QString& line) {
    std::fprintf(stderr, "zerthane: %s\n", line.toUtf8().constData());
    return 2;
}

// Faults the window would show in a box, kept for one stderr line instead.
class FaultCapture {
public:
    FaultCapture() {
        SetFaultBoxPresenter([this](QWidget*, const QString&, const QString& text) {
            if (first_.isEmpty())
                first_ = text;
        });
    }
    ~FaultCapture() { SetFaultBoxPresenter({}); }
    FaultCapture(const FaultCapture&) = delete;
    FaultCapture& operator=(const FaultCapture&) = delete;

    const QString& First() const { return first_; }

private:
    QString first_;
};

struct Output {
    const char* Option;
    QString Path;
    QByteArray Contents;
};

// Every file or none: a path that cannot be written leaves all of them as
// they were (FileWriting.h).
int WriteAll(const std::vector<Output>& outputs) {
    std::vector<TFileToWrite> files;
    for (const Output& output : outputs)
        files.push_back({output.Path, output.Contents});
    const TWriteFailure failure = WriteAllOrNone(files);
    if (!failure.Failed())
        return 0;
    const Output& output = outputs[static_cast<std::size_t>(failure.Index)];
    return Fail(QStringLiteral("--%1: could not write %2: %3")
                    .arg(QLatin1StringView(output.Option), output.Path, failure.Reason));
}

const char* SourceOption(TStateSource source) {
    switch (source) {
    case TStateSource::Release:
        return "release";
    case TStateSource::Eigenstate:
        return "eigenstate";
    case TStateSource::Superposition:
        return "superpose";
    case TStateSource::Coherent:
        return "coherent";
    case TStateSource::None:
        break;
    }
    return "";
}

// Plays the requested state from t = 0 through the window's own mouse and
// menu entry points. The result is the failure's line, or empty.
QString MakeState(TMainForm& form, const TBatchRequest& request, const FaultCapture& faults) {
    switch (request.Source) {
    case TStateSource::Release:
        form.PaintBoxMouseDown(Qt::LeftButton, request.ReleaseX, request.ReleaseY);
        if (request.HasKick)
            RunHandler(&form, [&] { form.PlayKickedPacket(request.KickVelocity); });
        else
            form.PaintBoxMouseUp(Qt::LeftButton, request.ReleaseX, request.ReleaseY);
        break;
    case TStateSource::Eigenstate:
        RunHandler(&form, [&] { form.PlayEigenstate(request.LevelN); });
        break;
    case TStateSource::Superposition:
        RunHandler(&form, [&] { form.PlaySuperposition(request.LevelN, request.LevelM); });
        break;
    case TStateSource::Coherent:
        // As a Shift-drag released at that column.
        RunHandler(&form, [&] {
            SetCoherentPacketAtColumn(form.State, request.CoherentColumn);
            form.PlayShapedPacket(TInitialKind::Coherent);
        });
        break;
    case TStateSource::None:
        break;
    }
    const QString option = QStringLiteral("--%1: ").arg(QLatin1StringView(SourceOption(request.Source)));
    if (!faults.First().isEmpty())
        return option + faults.First();
    if (HasExportableState(form.State))
        return {};
    switch (request.Source) {
    case TStateSource::Release:
        return option + QStringLiteral("no packet could be made at %1,%2").arg(request.ReleaseX).arg(request.ReleaseY);
    case TStateSource::Coherent:
        return option + QStringLiteral("no packet could be made at column %1").arg(request.CoherentColumn);
    default:
        return option + QStringLiteral("the state could not be made");
    }
}

// Measures the state at its current instant as the window's Measure entries
// do, which play the collapsed state from t = 0. The result is the outcome's
// line, or empty when nothing was measured.
QString Measure(TMainForm& form, TMeasurementKind kind) {
    if (kind == TMeasurementKind::Energy) {
        RunHandler(&form, [&form] { form.MeasureEnergy(); });
        if (form.Initial.Kind == TInitialKind::MeasuredEnergy)
            return QStringLiteral("n=%1").arg(form.Initial.N);
    } else {
        RunHandler(&form, [&form] { form.MeasurePosition(); });
        // The collapsed packet is centred at the position found; 17 digits give the double back.
        if (form.Initial.Kind == TInitialKind::MeasuredPosition)
            return QStringLiteral("x_m=") + QString::number(form.Initial.Center, 'g', 17);
    }
    return {};
}

// The files and a measurement's outcome follow the part of the state the
// basis holds: a line when that is visibly not all of it, or empty. `made` is
// the share of the state made, `written` that of the state written, which a
// measurement replaces.
QString ShareWarning(double made, double written, bool measured) {
    const auto line = [](double share, const char* consequence) {
        return QStringLiteral("the 100 eigenstates hold only %1 of the state (basis share below %2); %3")
            .arg(share, 0, 'g', 3)
            .arg(WellHeldShare)
            .arg(QLatin1StringView(consequence));
    };
    if (made < WellHeldShare)
        return line(made, measured ? "the outcome was drawn from that part of it" : "the files show that part of it");
    if (written < WellHeldShare)
        return line(written, "the files show that part of it");
    return {};
}

}  // namespace

int RunBatch(const TBatchRequest& request) {
    FaultCapture faults;
    TMainForm form;
    // The offscreen platform shows nothing; elsewhere the window stays off screen too.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.resize(request.AreaWidth + TMainForm::PanelWidth, request.AreaHeight);
    // No worker plays: the picture is of the requested instant only.
    form.StopCheckBox->setChecked(true);
    form.show();
    if (form.PaintBox->width() != request.AreaWidth || form.PaintBox->height() != request.AreaHeight)
        return Fail(QStringLiteral("--size: the drawing area could not be made %1x%2")
                        .arg(request.AreaWidth)
                        .arg(request.AreaHeight));

    form.MassScroll->setValue(request.MassPosition);
    form.SpringScroll->setValue(request.SpringPosition);
    form.View = request.View;
    form.Overlays = request.Overlays;
    if (!faults.First().isEmpty())
        return Fail(faults.First());

    if (const QString failure = MakeState(form, request, faults); !failure.isEmpty())
        return Fail(failure);

    const double madeShare = BasisShare(form.State.Coefficients);
    // Only now is the oscillator, and with it the phases' precision, known.
    if (const double latest = LatestAccurateTime(form.State.Mass, form.State.SpringConstant);
        std::abs(request.Time) > latest)
        return Fail(QStringLiteral("--time: %1 s is past %2 s, beyond which the levels' phases are off by more than "
                                   "%3 rad at this mass and spring")
                        .arg(request.Time, 0, 'g', 3)
                        .arg(latest, 0, 'g', 3)
                        .arg(LargestPhaseError, 0, 'g', 1));

    form.State.SimTime = request.Time;
    RunHandler(&form, [&form] { form.ComposeFrame(); });
    if (!faults.First().isEmpty())
        return Fail(QStringLiteral("--time: ") + faults.First());

    QString outcome;
    if (request.Measurement != TMeasurementKind::None) {
        if (!CanBeMeasured(form.State.Coefficients))
            return Fail(QStringLiteral("--measure: ") +
                        TooLittleHeldToMeasureText(BasisShare(form.State.Coefficients)));
        if (request.HasSeed)
            form.SetMeasurementSeed(request.Seed);
        outcome = Measure(form, request.Measurement);
        if (!faults.First().isEmpty())
            return Fail(QStringLiteral("--measure: ") + faults.First());
        if (outcome.isEmpty())
            return Fail(QStringLiteral("--measure: the state could not be measured"));
        if (!request.HasSeed)
            outcome += QStringLiteral("\nseed=%1").arg(form.MeasurementRandom().Seed());
    }

    std::vector<Output> outputs;
    if (!request.PngPath.isEmpty())
        outputs.push_back({"png", request.PngPath, PngBytes(form.FrameBitmap->Image())});
    if (!request.CsvPath.isEmpty())
        outputs.push_back({"csv", request.CsvPath, DataCsv(form.State, form.Initial, form.Snapshot).toUtf8()});
    if (const int written = WriteAll(outputs); written != 0)
        return written;
    if (const QString warning = ShareWarning(madeShare, BasisShare(form.State.Coefficients), !outcome.isEmpty());
        !warning.isEmpty())
        std::fprintf(stderr, "zerthane: warning: %s\n", qUtf8Printable(warning));
    if (!outcome.isEmpty())
        std::printf("%s\n", outcome.toUtf8().constData());
    return 0;
}
