#include "PlaneViewsPane.h"

#include "PhasorWheel.h"
#include "PlaneViews.h"
#include "Session.h"
#include "WignerView.h"

#include <QHBoxLayout>
#include <QTimer>

namespace {
constexpr int RefreshMs = 50;      // the arrows turn smoothly with the picture
constexpr int LeastSide = 150;     // px: each view's least width and height
}  // namespace

TPlaneViewsPane::TPlaneViewsPane(const TSession& session, QWidget* parent)
    : QWidget(parent), session_(session), wheel_(new TPhasorWheel(this)), wigner_(new TWignerPanel(this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("LessonPlaneViews"));
    setAccessibleName(QStringLiteral("Phasors and Wigner function"));
    wheel_->setMinimumSize(LeastSide, LeastSide);
    wigner_->View()->setMinimumSize(LeastSide, LeastSide);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wheel_, 1);
    layout->addWidget(wigner_, 1);
    timer_->setInterval(RefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (isVisible())
            Refresh();
    });
    timer_->start();
}

void TPlaneViewsPane::Refresh() {
    wheel_->ShowPlan(PlanPhasors(session_));
    // W's own check keeps it from being worked out again for the same instant.
    wigner_->Refresh(session_);
}
