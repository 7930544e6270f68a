#include "StateFeature.h"

#include "Announcement.h"
#include "FaultReport.h"
#include "Main.h"
#include "Request.h"
#include "SpokenText.h"

#include <QAction>
#include <QMenu>

void TStateFeature::AddEntries(QMenu& menu) {
    QMenu* states = AddSubmenu(menu, TCommandId::ChooseEigenstate);
    form_.AddEntry(*states, TCommandId::ChooseEigenstate, [this] { ChooseEigenstate(); });
    form_.AddEntry(*states, TCommandId::ChooseSuperposition, [this] { ChooseSuperposition(); });
    form_.AddEntry(*states, TCommandId::ChooseLevels, [this] { ChooseLevels(); });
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
        Announce(form_, QString::fromStdString(KeepStateNews(keeps)));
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

void TStateFeature::ChooseLevels() {
    const TInitialState& initial = form_.Session.Initial;
    QString text = initial.Kind == TInitialKind::Levels ? QString::fromStdString(LevelsText(initial.Levels))
                                                        : QStringLiteral("0:1,1:1@90");
    std::vector<TLevelsPreset> presets;
    for (const TLevelPreset& preset : LevelPresets())
        presets.emplace_back(QString::fromStdString(preset.Name), QString::fromStdString(preset.Levels));
    // The command line's and the links' reader, and its words.
    const auto refusal = [](const QString& typed) {
        std::vector<LevelWeight> levels;
        return QString::fromStdString(ReadLevels(typed.toStdString(), levels));
    };
    if (!form_.Dialogs().AskLevels(QStringLiteral("Superposition of Chosen Levels"), presets, text, refusal))
        return;
    std::vector<LevelWeight> levels;
    ReadLevels(text.toStdString(), levels);
    RunHandler(&form_, [&] { form_.Session.PlayLevels(levels); });
}
