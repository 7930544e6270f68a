#include "WindowStart.h"

#include "ControlValueText.h"
#include "FaultReport.h"
#include "LessonFeature.h"
#include "Main.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QSignalBlocker>

void SetUpWindow(TMainForm& form, const TRequest& request) {
    form.resize(request.AreaWidth + TMainForm::PanelWidth, request.AreaHeight);
    if (request.HasSize)
        form.Feature<TLessonFeature>().StartClassic();
}

QString StartWithState(TMainForm& form, const TRequest& request) {
    // The bars' own handlers set the oscillator, so the panel shows what
    // plays; the first show has set the defaults by now.
    form.MassScroll->setValue(request.MassPosition);
    form.SpringScroll->setValue(request.SpringPosition);
    // An instant asked for is held, so it stays on screen.
    if (request.Source != TStateSource::None && request.HasTime)
        form.StopCheckBox->setChecked(true);
    TPlayedRequest played;
    // The command line's marks come on top of those the window shows
    // already, such as the lesson layout's axes and ladder.
    RunHandler(&form, [&] { played = PlayRequest(form.Session, request, TRequestSpelling::CommandLine); });
    // A quench moved the spring under the bar: the bar shows it, without its
    // handler, which would change the oscillator again.
    if (request.HasQuench && played.Failure.empty()) {
        const QSignalBlocker quiet(form.SpringScroll);
        form.SpringScroll->setValue(request.QuenchSpringPosition);
        ShowControlValues(form.Session, form.News(), form.PanelParts());
    }
    return QString::fromStdString(played.Failure);
}
