#include "StateFeature.h"

#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "Request.h"
#include "SpokenText.h"

#include <QAction>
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
    // Off at first: the bars then clear the packet, as the classic window does.
    QAction* keep = host_.AddEntry(*states, TCommandId::KeepState, [] {});
    keep->setCheckable(true);
    QObject::connect(keep, &QAction::toggled, keep, [this](bool keeps) {
        host_.Session.SetKeepsStateOnChange(keeps);
        host_.Announce(QString::fromStdString(KeepStateNews(keeps)));
    });
}

void TStateFeature::ChooseEigenstate() {
    const TInitialState& initial = host_.Session.Initial;
    int n = initial.Kind == TInitialKind::Eigenstate ? initial.N : 0;
    if (host_.Dialogs().AskNumber(QStringLiteral("Eigenstate"),
                                  QStringLiteral("Energy level n (0 to %1):").arg(StateCount - 1), 0, StateCount - 1,
                                  n))
        RunHandler(&host_.Window(), [&] { host_.Session.PlayEigenstate(n); });
}

void TStateFeature::ChooseSuperposition() {
    const TInitialState& initial = host_.Session.Initial;
    int n = 0;
    int m = 1;
    if (initial.Kind == TInitialKind::Superposition) {
        n = initial.N;
        m = initial.M;
    }
    if (host_.Dialogs().AskTwoDifferentNumbers(QStringLiteral("Superposition"), 0, StateCount - 1, n, m))
        RunHandler(&host_.Window(), [&] { host_.Session.PlaySuperposition(n, m); });
}

void TStateFeature::ChooseLevels() {
    const TInitialState& initial = host_.Session.Initial;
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
    if (!host_.Dialogs().AskLevels(QStringLiteral("Superposition of Chosen Levels"), presets, text, refusal))
        return;
    std::vector<LevelWeight> levels;
    ReadLevels(text.toStdString(), levels);
    RunHandler(&host_.Window(), [&] { host_.Session.PlayLevels(levels); });
}
