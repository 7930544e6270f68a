#include "Main.h"

#include "AnalysisWindow.h"

#include <QMenu>

void TMainForm::AddAnalysisEntries(QMenu& menu) {
    AddEntry(menu, QStringLiteral("Analysis…"), QKeySequence(Qt::Key_F2), [this] { ShowAnalysisWindow(); });
}

void TMainForm::ShowAnalysisWindow() {
    // Made on first use; the window owns it as a child and deletes it with itself.
    if (!AnalysisWindow)
        AnalysisWindow = new TAnalysisWindow(*this);
    AnalysisWindow->show();
    AnalysisWindow->raise();
    AnalysisWindow->activateWindow();
}
