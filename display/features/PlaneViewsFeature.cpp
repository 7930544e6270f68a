#include "PlaneViewsFeature.h"

#include "FeatureHost.h"
#include "PhasorWheel.h"
#include "SpokenText.h"
#include "TimedWindow.h"
#include "WignerView.h"

#include "Observables.h"

#include <QAction>
#include <QMenu>

#include <cmath>

namespace {
constexpr int PhasorRefreshMs = 50;  // the arrows turn smoothly with the picture
constexpr int WignerRefreshMs = 200; // W is a grid of sums over pairs of levels
constexpr int TellEveryMs = 1000;    // a screen reader hears each view once a second
constexpr int WignerPoints = 61;
}  // namespace

void TPlaneViewsFeature::AddEntries(QMenu& menu) {
    // In the views' submenu: other ways to look at the same state.
    for (QAction* action : menu.actions())
        if (QMenu* views = action->menu(); views && views->objectName() == QStringLiteral("ViewMenu")) {
            views->addSeparator();
            host_.AddEntry(*views, TCommandId::Phasors, [this] { ShowPhasors(); });
            host_.AddEntry(*views, TCommandId::WignerFunction, [this] { ShowWigner(); });
            return;
        }
}

void TPlaneViewsFeature::ShowPhasors() {
    if (!phasorWindow_) {
        wheel_ = new TPhasorWheel;
        phasorWindow_ = new TTimedWindow(host_.Window(), QStringLiteral("Phasors"), wheel_, PhasorRefreshMs,
                                         [this] { RefreshPhasors(); });
    }
    phasorWindow_->ShowNow();
}

void TPlaneViewsFeature::ShowWigner() {
    if (!wignerWindow_) {
        wigner_ = new TWignerView;
        wignerWindow_ = new TTimedWindow(host_.Window(), QStringLiteral("Wigner Function"), wigner_, WignerRefreshMs,
                                         [this] { RefreshWigner(); });
    }
    wignerWindow_->ShowNow();
}

void TPlaneViewsFeature::RefreshPhasors() {
    const TSession& session = host_.Session;
    std::vector<TPhasor> phasors = session.State.PacketReady ? PhasorsOf(session.Snapshot) : std::vector<TPhasor>();
    if (!phasorsTold_.isValid() || phasorsTold_.elapsed() >= TellEveryMs) {
        wheel_->setAccessibleDescription(QString::fromStdString(PhasorsText(phasors)));
        phasorsTold_.start();
    }
    wheel_->SetPhasors(std::move(phasors));
}

void TPlaneViewsFeature::RefreshWigner() {
    const TSession& session = host_.Session;
    const SimulationState& state = session.State;
    if (!state.PacketReady) {
        wigner_->SetGrid({}, 0.0, 0.0);
        wigner_->setAccessibleDescription(QStringLiteral("No state plays"));
        return;
    }
    const Expansion amplitudes = session.Snapshot.Amplitudes();
    // The classical particle of ⟨x⟩ and ⟨p⟩ runs on an ellipse of half widths A and mωA.
    const StateObservables now = ObservablesOf(amplitudes, state.Mass, state.SpringConstant);
    const double omega = std::sqrt(state.SpringConstant / state.Mass);
    const double swing = std::hypot(now.XMean, now.PMean / (state.Mass * omega));  // m
    WignerGrid grid = WignerOnGrid(amplitudes, state.Mass, state.SpringConstant, WignerPoints, WignerPoints);
    if (!wignerTold_.isValid() || wignerTold_.elapsed() >= TellEveryMs) {
        wigner_->setAccessibleDescription(QString::fromStdString(WignerNegativityText(grid)));
        wignerTold_.start();
    }
    wigner_->SetGrid(std::move(grid), swing, swing * state.Mass * omega);
}
