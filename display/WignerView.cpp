/*
 * Draws a heat map over the x–p plane and decides when it must be worked out again. Refresh builds
 * a key from the session and stops if it matches the last one drawn; otherwise it computes a new
 * plan, updates the spoken description if that is due, and hands the plan to the view. SetPlan
 * keeps the plan with an image made from it, and paintEvent draws from those two alone, so a
 * repaint or resize computes no new grid.
 */
#include "WignerView.h"

#include "Session.h"

#include <QCheckBox>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int WignerPoints = 61;
constexpr int TellEveryMs = 1000;  // a screen reader hears the view once a second
}  // namespace

TWignerView::TWignerView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Wigner function"));
    setMinimumSize(200, 220);
    setFocusPolicy(Qt::StrongFocus);
}

void TWignerView::SetPlan(TWignerPlan plan) {
    plan_ = std::move(plan);
    // This QImage constructor only wraps the plan's bytes, so copy() gives map_ pixels of its own
    // that outlive any change to plan_. A plan without columns leaves map_ null, which paintEvent
    // takes as the sign to show the description instead.
    map_ = plan_.Columns > 0 ? QImage(plan_.Image.data(), plan_.Columns, plan_.Rows, QImage::Format_RGBA8888).copy()
                             : QImage();
    update();
}

void TWignerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (map_.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(plan_.Description));
        return;
    }
    const int lineHeight = fontMetrics().height();
    // The square leaves one text line at each side, and below it one line for the axis labels and
    // two for the key. With 16-px lines, a 360 by 380 widget gives min(318, 322) = 318.
    const int side = std::max(20, std::min(width() - 2 * lineHeight - 10, height() - 3 * lineHeight - 10));
    const QRect plane((width() - side) / 2, 5, side, side);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(plane, map_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps plan units to pixels, with p growing upwards while pixel rows grow downwards. On an x
    // range of -2 to 2, x = 1 lands three quarters of the way across.
    const auto toPoint = [&](double x, double p) {
        return QPointF(plane.left() + (x - plan_.XLow) / (plan_.XHigh - plan_.XLow) * side,
                       plane.top() + side - (p - plan_.PLow) / (plan_.PHigh - plan_.PLow) * side);
    };
    const QPointF origin = toPoint(0.0, 0.0);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // The radii are pixel distances from the origin's point; the vertical one is subtracted the
    // other way round because a positive p lies at a smaller y.
    painter.drawEllipse(origin, toPoint(plan_.OrbitX, 0.0).x() - origin.x(), origin.y() - toPoint(0.0, plan_.OrbitP).y());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(toPoint(plan_.MeanX, plan_.MeanP), 3.0, 3.0);
    painter.drawRect(plane);
    const auto edge = [](double value) { return QString::number(value, 'g', 3); };
    painter.drawText(QRect(plane.left(), plane.bottom() + 2, side, lineHeight), Qt::AlignLeft, edge(plan_.XLow));
    painter.drawText(QRect(plane.left(), plane.bottom() + 2, side, lineHeight), Qt::AlignHCenter,
                     QStringLiteral("x (%1)").arg(QString::fromStdString(plan_.XUnit)));
    painter.drawText(QRect(plane.left(), plane.bottom() + 2, side, lineHeight), Qt::AlignRight, edge(plan_.XHigh));
    painter.save();
    // After the turn, local x runs up the screen from the plane's bottom-left corner, so
    // left-aligned text sits at the low end of p, and the negative y of `along` puts it outside
    // the plane.
    painter.translate(plane.left() - 4, plane.bottom());
    painter.rotate(-90);
    const QRect along(0, -lineHeight, side, lineHeight);
    painter.drawText(along, Qt::AlignLeft, edge(plan_.PLow));
    painter.drawText(along, Qt::AlignHCenter, QStringLiteral("p (%1)").arg(QString::fromStdString(plan_.PUnit)));
    painter.drawText(along, Qt::AlignRight, edge(plan_.PHigh));
    painter.restore();
    painter.drawText(QRect(0, plane.bottom() + 2 + lineHeight, width(), 2 * lineHeight),
                     Qt::AlignHCenter | Qt::TextWordWrap, QString::fromStdString(plan_.Key));
}

TWignerPanel::TWignerPanel(QWidget* parent)
    : QWidget(parent), view_(new TWignerView(this)),
      natural_(new QCheckBox(QStringLiteral("In the oscillator's &units (ℓ, ħ/ℓ, 1/ħ)"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(natural_);
    // A key is never empty, so clearing it makes the next Refresh draw again; the toggle itself
    // draws nothing.
    connect(natural_, &QCheckBox::toggled, this, [this] { drawnFor_.clear(); });
}

bool TWignerPanel::Refresh(const TSession& session) {
    const SimulationState& state = session.State;
    // These four entries must stay first: the copy taken for `made` below relies on their number
    // and place.
    std::vector<double> key = {state.PacketReady ? 1.0 : 0.0, state.Mass, state.SpringConstant,
                               natural_->isChecked() ? 1.0 : 0.0};
    if (state.PacketReady) {
        key.insert(key.end(), session.Snapshot.Real.begin(), session.Snapshot.Real.end());
        key.insert(key.end(), session.Snapshot.Imaginary.begin(), session.Snapshot.Imaginary.end());
    }
    if (key == drawnFor_)
        return false;
    drawnFor_ = std::move(key);
    ++computed_;
    TWignerPlan plan = PlanWigner(session, natural_->isChecked(), WignerPoints);
    // Said at once for a new state (its amplitudes at its own t = 0, the
    // oscillator, the units) or none, else once a second while it plays.
    std::vector<double> made = {drawnFor_.begin(), drawnFor_.begin() + 4};
    if (state.PacketReady)
        for (const std::complex<double>& c : state.Coefficients)
            made.insert(made.end(), {c.real(), c.imag()});
    // told_ is invalid until first started, which lets the first description through. While only
    // the instant changes, a redraw 400 ms after the last telling updates the picture but not the
    // words.
    if (made != toldFor_ || !told_.isValid() || told_.elapsed() >= TellEveryMs) {
        toldFor_ = std::move(made);
        // Must come before SetPlan, which is given the plan by move.
        view_->setAccessibleDescription(QString::fromStdString(plan.Description));
        told_.start();
    }
    view_->SetPlan(std::move(plan));
    return true;
}
