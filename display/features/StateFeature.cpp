/*
 * Builds the submenu from which a state is chosen, and the settings that go with it: the size of
 * the basis and whether a state is kept on a change. Each chooser offers values from the session's
 * present initial state if it is of the same kind, otherwise defaults, and plays the result only
 * when the dialog is accepted. The session holds the choices, so the menu's marks are read back
 * from it.
 */
#include "StateFeature.h"

#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "Request.h"
#include "SpokenText.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void TStateFeature::AddEntries(QMenu& menu) {
    QMenu* states = AddSubmenu(menu, TCommandId::ChooseEigenstate);
    host_.AddEntry(*states, TCommandId::ChooseEigenstate, [this] { ChooseEigenstate(); });
    host_.AddEntry(*states, TCommandId::ChooseSuperposition, [this] { ChooseSuperposition(); });
    host_.AddEntry(*states, TCommandId::ChooseLevels, [this] { ChooseLevels(); });
    // These are made by the drags and the keys; the entries only say how.
    states->addAction(QStringLiteral("Coherent packet: Shift-drag, or Shift+Enter in the drawing area"))
        ->setEnabled(false);
    states->addAction(QStringLiteral("Kicked packet: Ctrl-drag sideways, or Ctrl+Left/Right then Ctrl+Enter"))
        ->setEnabled(false);
    states->addSeparator();
    // The basis: one of the offered counts, checked.
    QMenu* basis = AddSubmenu(*states, TCommandId::BasisStates100);
    auto* sizes = new QActionGroup(basis);
    sizes->setExclusive(true);
    for (TCommandId id : {TCommandId::BasisStates100, TCommandId::BasisStates200, TCommandId::BasisStates400}) {
        const int count = StateCountOfCommand(id);
        QAction* size = host_.AddEntry(*basis, id, [this, count] {
            RunHandler(&host_.Window(), [this, count] { host_.Session.SetStateCount(count); });
            // The count is read back from the session rather than taken from the entry, so the
            // news tells what is really in force.
            host_.Announce(QString::fromStdString(BasisNews(host_.Session.StateCount())));
        });
        size->setCheckable(true);
        size->setChecked(host_.Session.StateCount() == count);
        // The count is kept on the action so that the marks can be compared with the session each
        // time the menu opens.
        size->setData(count);
        sizes->addAction(size);
    }
    // A request may set the basis without the menu: the marks follow it.
    QObject::connect(basis, &QMenu::aboutToShow, basis, [this, sizes] {
        for (QAction* size : sizes->actions())
            size->setChecked(size->data().toInt() == host_.Session.StateCount());
    });
    states->addSeparator();
    // Off at first: the bars then clear the packet, as the classic window does.
    QAction* keep = host_.AddEntry(*states, TCommandId::KeepState, [] {});
    keep->setCheckable(true);
    // The callback given to AddEntry is empty because the work hangs on the check mark itself:
    // toggled also fires when the mark is changed from code, and carries the new value.
    QObject::connect(keep, &QAction::toggled, keep, [this](bool keeps) {
        host_.Session.SetKeepsStateOnChange(keeps);
        host_.Announce(QString::fromStdString(KeepStateNews(keeps)));
    });
}

void TStateFeature::ChooseEigenstate() {
    const TInitialState& initial = host_.Session.Initial;
    // A level is taken over only from an eigenstate; the n of a superposition is not offered here.
    int n = initial.Kind == TInitialKind::Eigenstate ? initial.N : 0;
    // Levels count from 0, so a basis of 100 states allows 0 to 99.
    if (host_.Dialogs().AskNumber(QStringLiteral("Eigenstate"),
                                  QStringLiteral("Energy level n (0 to %1):").arg(host_.Session.StateCount() - 1), 0,
                                  host_.Session.StateCount() - 1, n))
        RunHandler(&host_.Window(), [&] { host_.Session.PlayEigenstate(n); });
}

void TStateFeature::ChooseSuperposition() {
    const TInitialState& initial = host_.Session.Initial;
    int n = 0;
    // The defaults 0 and 1 differ, as the dialog demands of its two numbers.
    int m = 1;
    if (initial.Kind == TInitialKind::Superposition) {
        n = initial.N;
        m = initial.M;
    }
    if (host_.Dialogs().AskTwoDifferentNumbers(QStringLiteral("Superposition"), 0, host_.Session.StateCount() - 1, n, m))
        RunHandler(&host_.Window(), [&] { host_.Session.PlaySuperposition(n, m); });
}

void TStateFeature::ChooseLevels() {
    const TInitialState& initial = host_.Session.Initial;
    QString text = initial.Kind == TInitialKind::Levels ? QString::fromStdString(LevelsText(initial.Levels))
                                                        : QStringLiteral("0:1,1:1@90");
    // Taken once, so that the presets, the check in the dialog and the final reading all use the
    // same limit.
    const int states = host_.Session.StateCount();
    std::vector<TLevelsPreset> presets;
    for (const TLevelPreset& preset : LevelPresets(states))
        presets.emplace_back(QString::fromStdString(preset.Name), QString::fromStdString(preset.Levels));
    // The command line's and the links' reader, and its words.
    const auto refusal = [states](const QString& typed) {
        // Filled and thrown away: the dialog needs only the reader's words about the typed text.
        std::vector<LevelWeight> levels;
        return QString::fromStdString(ReadLevels(typed.toStdString(), levels, states));
    };
    if (!host_.Dialogs().AskLevels(QStringLiteral("Superposition of Chosen Levels"), presets, text, refusal, states))
        return;
    std::vector<LevelWeight> levels;
    // The check kept no levels, so the accepted text is read once more, this time for its result.
    ReadLevels(text.toStdString(), levels, states);
    RunHandler(&host_.Window(), [&] { host_.Session.PlayLevels(levels); });
}
