#include "AnalysisFeature.h"

#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "FeatureHost.h"
#include "ReadoutTable.h"

#include <QMenu>

TAnalysisFeature::TAnalysisFeature(TFeatureHost& host, std::function<qint64()> clock)
    : host_(host), clock_(std::move(clock)) {}

TAnalysisFeature::~TAnalysisFeature() = default;

void TAnalysisFeature::AddEntries(QMenu& menu) {
    host_.AddEntry(menu, TCommandId::Analysis, [this] { Show(); });
}

TAnalysisWindow* TAnalysisFeature::Show() {
    if (within_) {
        within_->StateReadouts->setFocus(Qt::ShortcutFocusReason);
        return within_;
    }
    // The main window owns it as a child and deletes it with itself. It
    // opens on the readouts, which are what it is opened for.
    const bool opening = !window_;
    if (opening)
        window_ = new TAnalysisWindow(host_, clock_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (opening)
        window_->FocusReadouts();
    return window_;
}

void TAnalysisFeature::ShowWithin(TAnalysisWindow* panes) { within_ = panes; }

TAnalysisWindow* TAnalysisFeature::Window() const { return window_; }

void TAnalysisFeature::CloseWindow() {
    if (window_)
        window_->close();
}

TEnergyCopies TAnalysisFeature::MeasureCopies() {
    // Into the lesson layout's panes where it is on, else the Analysis window's.
    return Show()->EnergyStatistics->MeasureCopies();
}
