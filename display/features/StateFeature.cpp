#include "StateFeature.h"

#include "Announcement.h"
#include "FaultReport.h"
#include "Main.h"

#include <QAction>
#include <QMenu>

void TStateFeature::AddEntries(QMenu& menu) {
    QMenu* states = AddSubmenu(menu, TCommandId::ChooseEigenstate);
    form_.AddEntry(*states, TCommandId::ChooseEigenstate, [this] { ChooseEigenstate(); });
    form_.AddEntry(*states, TCommandId::ChooseSuperposition, [this] { ChooseSuperposition(); });
    // These are made by the drags and the keys; the entries only say how.
    states->addAction(QStringLiteral("Coherent packet: Shift-drag, or Shift+Enter in the drawing area"))
        ->setEnabled(false);
    states->addAction(QStringLiteral("Kicked packet: Ctrl-drag sideways, or Ctrl+Left/Right then Ctrl+Enter"))
        ->setEnabled(false);
    states->addSeparator();
    // Off at first: the bars then clear the packet, as the classic window does.
    QAction* keep = form_.AddEntry(*states, TCommandId::KeepState, [] {});
    keep->setCheckable(true);
    QObject::connect(keep, &QAction::toggled, &form_, [this](bool keeps) {
        form_.Session.SetKeepsStateOnChange(keeps);
        Announce(form_, keeps ? QStringLiteral("A change of mass or spring keeps the state: it plays on and breathes.")
                              : QStringLiteral("A change of mass or spring clears the packet."));
    });
}

void TStateFeature::ChooseEigenstate() {
    const TInitialState& initial = form_.Session.Initial;
    int n = initial.Kind == TInitialKind::Eigenstate ? initial.N : 0;
    if (form_.Dialogs().AskNumber(QStringLiteral("Eigenstate"),
                                  QStringLiteral("Energy level n (0 to %1):").arg(StateCount - 1), 0, StateCount - 1,
                                  n))
        RunHandler(&form_, [&] { form_.Session.PlayEigenstate(n); });
}

void TStateFeature::ChooseSuperposition() {
    const TInitialState& initial = form_.Session.Initial;
    int n = 0;
    int m = 1;
    if (initial.Kind == TInitialKind::Superposition) {
        n = initial.N;
        m = initial.M;
    }
    if (form_.Dialogs().AskTwoDifferentNumbers(QStringLiteral("Superposition"), 0, StateCount - 1, n, m))
        RunHandler(&form_, [&] { form_.Session.PlaySuperposition(n, m); });
}
