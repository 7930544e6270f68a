#include "BatchMode.h"

#include "DataExport.h"
#include "Export.h"
#include "FaultReport.h"
#include "FileWriting.h"
#include "FramePainter.h"
#include "HandoutFrame.h"
#include "Measurement.h"
#include "MeasurementRefusal.h"
#include "NumericalReach.h"
#include "PhysicalConstants.h"
#include "Session.h"
#include "TimeReach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

namespace {

// Prints and gives the failure code in one, so a step can end the run with `return Fail(...)`.
int Fail(const QString& line) {
    std::fprintf(stderr, "zerthane: %s\n", line.toUtf8().constData());
    return 2;
}

// A fault's text as the window's error box would show it; running out of
// memory is said in words.
QString FaultText(const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault))
        return QStringLiteral("not enough memory");
    return FaultMessageText(QString::fromUtf8(fault.what()));
}

// Option is the option's name without dashes, kept beside the path so that a failed write can be
// blamed on the option that asked for it.
struct Output {
    const char* Option;
    QString Path;
    QByteArray Contents;
};

// Every file or none: a path that cannot be written leaves all of them as
// they were (FileWriting.h). A picture that could not be made is named before
// anything is written.
int WriteAll(const std::vector<Output>& outputs) {
    for (const Output& output : outputs)
        if (output.Contents.isEmpty())
            return Fail(QStringLiteral("--%1: could not write %2: %3")
                            .arg(QLatin1StringView(output.Option), output.Path, NoPictureReason()));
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

}  // namespace

namespace {

// The frame of the session's current instant, planned as the window plans
// it (or as its Save Handout does) and drawn with the window's painter.
class FramePicture {
public:
    explicit FramePicture(TFrameTheme theme) : theme_(theme) {}
    // The order matters: the snapshot comes before the plan, and the potential is coloured with
    // the plan's palette. Call it again whenever the session's state or instant changes, and at
    // least once before Png or Svg.
    void Compose(TSession& session) {
        session.TakeFrameSnapshot();
        plan_ = theme_ == TFrameTheme::Handout ? PlanHandoutFrame(session) : session.PlanFrame();
        potential_ = PlanPotential(session.State, plan_.Palette);
    }
    QByteArray Png() const { return PngBytes(FrameImage(plan_, potential_)); }
    QByteArray Svg() const { return FrameSvg(plan_, potential_); }

private:
    TFrameTheme theme_;
    TFramePlan plan_;
    TPolyline potential_;
};

// The files and a measurement's outcome follow the part of the state the
// basis holds: a line when that is visibly not all of it, or empty. `made` is
// the share of the state made, `written` that of the state written, which a
// measurement replaces.
QString ShareWarning(double made, double written, bool measured, int states) {
    const auto line = [states](double share, const char* consequence) {
        return QStringLiteral("the %1 eigenstates hold only %2 of the state (basis share below %3); %4")
            .arg(states)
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

int RunBatch(const TRequest& request) {
    TSession session;
    FramePicture picture(request.Theme);
    try {
        session.ResizeArea(request.AreaWidth, request.AreaHeight);
    } catch (const std::exception& fault) {
        return Fail(FaultText(fault));
    }
    const TPlayedRequest played = PlayRequest(session, request, TRequestSpelling::CommandLine);
    if (!played.Failure.empty())
        return Fail(QString::fromStdString(played.Failure));
    try {
        picture.Compose(session);
    } catch (const std::exception& fault) {
        return Fail(QLatin1StringView(request.Measurements.empty() ? "--time: " : "--measure: ") +
                    FaultText(fault));
    }
    QString outcome = QString::fromStdString(played.Outcome);
    // The seeds drawn from the clock, so the outcomes can be had again.
    const bool unseeded = std::any_of(request.Measurements.begin(), request.Measurements.end(),
                                      [](const TMeasurementStep& step) { return !step.HasSeed; });
    // One measurement tells its seed; a chain, itself with every seed.
    if (!outcome.isEmpty() && unseeded)
        outcome += played.Measured.size() == 1 ? QStringLiteral("\nseed=%1").arg(played.Measured.front().Seed)
                                               : QStringLiteral("\nmeasure=%1")
                                                     .arg(QString::fromStdString(MeasurementChainText(played.Measured)));

    std::vector<Output> outputs;
    try {
        if (!request.PngPath.empty())
            outputs.push_back(
                {"png", QString::fromStdString(request.PngPath), EncodedOrEmpty([&] { return picture.Png(); })});
        if (!request.SvgPath.empty())
            outputs.push_back(
                {"svg", QString::fromStdString(request.SvgPath), EncodedOrEmpty([&] { return picture.Svg(); })});
        if (!request.CsvPath.empty())
            outputs.push_back({"csv", QString::fromStdString(request.CsvPath),
                               QByteArray::fromStdString(DataCsv(session.State, session.Initial, session.Snapshot,
                                                                 session.MeasurementChain()))});
        if (!request.WignerPath.empty())
            outputs.push_back({"wigner", QString::fromStdString(request.WignerPath),
                               QByteArray::fromStdString(WignerCsv(session.State, session.Initial, session.Snapshot,
                                                                   session.MeasurementChain()))});
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("not enough memory to make the files"));
    }
    if (const int written = WriteAll(outputs); written != 0)
        return written;
    if (const QString warning =
            ShareWarning(played.MadeShare, BasisShare(session.State.Coefficients), !outcome.isEmpty(),
                         session.StateCount());
        !warning.isEmpty())
        std::fprintf(stderr, "zerthane: warning: %s\n", qUtf8Printable(warning));
    if (!outcome.isEmpty())
        std::printf("%s\n", outcome.toUtf8().constData());
    return 0;
}
