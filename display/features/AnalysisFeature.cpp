#include "AnalysisFeature.h"

#include "AnalysisWindow.h"
#include "Main.h"

#include <QMenu>

void TAnalysisFeature::AddEntries(QMenu& menu) {
    form_.AddEntry(menu, QStringLiteral("Analysis…"), QKeySequence(Qt::Key_F2), [this] { Show(); });
}

void TAnalysisFeature::Show() {
    // The main window owns it as a child and deletes it with itself.
    if (!window_)
        window_ = new TAnalysisWindow(form_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

TAnalysisWindow* TAnalysisFeature::Window() const { return window_; }
