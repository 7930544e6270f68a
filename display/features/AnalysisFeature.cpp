#include "AnalysisFeature.h"

#include "AnalysisWindow.h"
#include "LessonFeature.h"
#include "LessonLayout.h"
#include "Main.h"
#include "ReadoutTable.h"

#include <QMenu>

void TAnalysisFeature::AddEntries(QMenu& menu) {
    form_.AddEntry(menu, TCommandId::Analysis, [this] { Show(); });
}

TAnalysisWindow* TAnalysisFeature::Show() {
    if (TLessonLayout* lesson = form_.Feature<TLessonFeature>().Layout()) {
        lesson->Analysis()->StateReadouts->setFocus(Qt::ShortcutFocusReason);
        return lesson->Analysis();
    }
    // The main window owns it as a child and deletes it with itself. It
    // opens on the readouts, which are what it is opened for.
    const bool opening = !window_;
    if (opening)
        window_ = new TAnalysisWindow(form_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (opening)
        window_->FocusReadouts();
    return window_;
}

TAnalysisWindow* TAnalysisFeature::Window() const { return window_; }
