#include "AnalysisFeature.h"

#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "LessonFeature.h"
#include "LessonLayout.h"
#include "FeatureHost.h"
#include "ReadoutTable.h"

#include <QMenu>

void TAnalysisFeature::AddEntries(QMenu& menu) {
    host_.AddEntry(menu, TCommandId::Analysis, [this] { Show(); });
}

TAnalysisWindow* TAnalysisFeature::Show() {
    if (TLessonLayout* lesson = host_.Feature<TLessonFeature>().Layout()) {
        lesson->Analysis()->StateReadouts->setFocus(Qt::ShortcutFocusReason);
        return lesson->Analysis();
    }
    // The main window owns it as a child and deletes it with itself. It
    // opens on the readouts, which are what it is opened for.
    const bool opening = !window_;
    if (opening)
        window_ = makeWindow_();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (opening)
        window_->FocusReadouts();
    return window_;
}

TAnalysisWindow* TAnalysisFeature::Window() const { return window_; }

void TAnalysisFeature::CloseWindow() {
    if (window_)
        window_->close();
}

TEnergyCopies TAnalysisFeature::MeasureCopies() {
    // Into the lesson layout's panes where it is on, else the Analysis window's.
    return Show()->EnergyStatistics->MeasureCopies();
}
