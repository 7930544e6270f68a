#include "PlaneViewsFeature.h"

#include "FeatureHost.h"
#include "PhasorWheel.h"
#include "PlaneViews.h"
#include "TimedWindow.h"
#include "WignerView.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int PhasorRefreshMs = 50;  // the arrows turn smoothly with the picture
constexpr int WignerRefreshMs = 200; // W is worked out again only when the state or the instant changed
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
        wigner_ = new TWignerPanel;
        wignerWindow_ = new TTimedWindow(host_.Window(), QStringLiteral("Wigner Function"), wigner_, WignerRefreshMs,
                                         [this] { RefreshWigner(); });
    }
    wignerWindow_->ShowNow();
}

void TPlaneViewsFeature::RefreshPhasors() {
    wheel_->ShowPlan(PlanPhasors(host_.Session));
}

void TPlaneViewsFeature::RefreshWigner() { wigner_->Refresh(host_.Session); }

TWignerView* TPlaneViewsFeature::Wigner() const { return wigner_ ? wigner_->View() : nullptr; }
