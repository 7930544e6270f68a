#include "WindowStart.h"

#include "BatchMode.h"
#include "FaultReport.h"
#include "LessonFeature.h"
#include "Main.h"

#include <QCheckBox>
#include <QScrollBar>

void SetUpWindow(TMainForm& form, const TBatchRequest& request) {
    form.resize(request.AreaWidth + TMainForm::PanelWidth, request.AreaHeight);
    if (request.HasSize)
        form.Feature<TLessonFeature>().StartClassic();
}

QString StartWithState(TMainForm& form, const TBatchRequest& request) {
    TSession& session = form.Session;
    // The bars' own handlers set the oscillator, so the panel shows what
    // plays; the first show has set the defaults by now.
    form.MassScroll->setValue(request.MassPosition);
    form.SpringScroll->setValue(request.SpringPosition);
    RunHandler(&form, [&] {
        session.SetView(request.View);
        // The command line's marks come on top of those the window shows
        // already, such as the lesson layout's axes and ladder.
        session.SetOverlays(BothMarks(session.Overlays(), request.Overlays));
    });
    if (request.Source == TStateSource::None)
        return {};
    // An instant asked for is held, so it stays on screen.
    if (request.HasTime)
        form.StopCheckBox->setChecked(true);
    if (const QString failure = MakeState(session, request); !failure.isEmpty())
        return failure;
    if (request.Time != 0.0) {
        QString beyond;
        RunHandler(&form, [&] { beyond = GoToRequestedTime(session, request.Time); });
        if (!beyond.isEmpty())
            return beyond;
    }
    if (request.Measurement != TMeasurementKind::None) {
        if (request.HasSeed)
            session.SetMeasurementSeed(request.Seed);
        // The session's own line says why a state cannot be measured.
        RunHandler(&form, [&] { Measure(session, request.Measurement); });
    }
    return {};
}
