#include "KeyboardDrawFeature.h"

#include "Announcement.h"
#include "FaultReport.h"
#include "FramePainter.h"
#include "Main.h"

#include <QCheckBox>
#include <QPushButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int StepsAcross = 100;  // an arrow moves a hundredth of the area
constexpr int LargeStep = 10;     // Alt, Page Up and Page Down move ten times as far

bool IsShapingKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

}  // namespace

TKeyboardDrawFeature::TKeyboardDrawFeature(TMainForm& form) : form_(form) {
    QWidget* area = form_.PaintBox;
    // Tab reaches it after the panel's controls; a click does not focus it,
    // so the mouse's drags and the window's first look stay as they were.
    area->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(form_.Button1, area);
    // The area comes first in the window's focus chain, which a window's
    // first activation would follow: the first control keeps the first focus.
    form_.StopCheckBox->setFocus();
    area->installEventFilter(this);
    // The keys themselves are in the F1 list: the area's description stays short.
    usage_ = area->accessibleDescription();
    area->setAccessibleDescription(usage_);
}

void TKeyboardDrawFeature::AddEntries(QMenu& menu) {
    form_.AddEntry(menu, TCommandId::ShapeWithKeys, [this] {
        form_.PaintBox->setFocus(Qt::ShortcutFocusReason);
        Step(0, 0, false);
    });
}

bool TKeyboardDrawFeature::BeginDrag(int, int) {
    if (shaping_)
        EndShaping();
    return false;
}

bool TKeyboardDrawFeature::MoveDrag(int, int) { return shaping_; }

bool TKeyboardDrawFeature::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.PaintBox) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The shaping keys are the area's, whatever shortcut the window may give them.
            if (IsShapingKey(static_cast<QKeyEvent*>(event)->key())) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            return KeyPress(*static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut: {
            // Tabbing away leaves no half-made packet behind; a menu or another
            // window taking the focus for a while does not end the shaping.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                Abandon();
            break;
        }
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TKeyboardDrawFeature::KeyPress(const QKeyEvent& key) {
    // A left drag of the mouse is shaping: its release plays.
    if (form_.Session.State.Dragging && !shaping_)
        return false;
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    const int scale = held.testFlag(Qt::AltModifier) ? LargeStep : 1;
    const int across = std::max(1, form_.PaintBox->width() / StepsAcross) * scale;   // px
    const int down = std::max(1, form_.PaintBox->height() / StepsAcross) * scale;    // px
    const bool coherent = held.testFlag(Qt::ShiftModifier);
    const bool kick = held.testFlag(Qt::ControlModifier);
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sign = key.key() == Qt::Key_Right ? 1 : -1;
        if (kick) {
            kickColumns_ = std::clamp(kickColumns_ + sign * across, -form_.PaintBox->width(), form_.PaintBox->width());
            Step(0, 0, false);
        } else {
            Step(sign * across, 0, coherent);
        }
        return true;
    }
    case Qt::Key_Up: Step(0, -down, coherent); return true;
    case Qt::Key_Down: Step(0, down, coherent); return true;
    case Qt::Key_PageUp: Step(0, -down * LargeStep, coherent); return true;
    case Qt::Key_PageDown: Step(0, down * LargeStep, coherent); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: Play(held); return true;
    case Qt::Key_Escape:
        if (!shaping_)
            return false;
        Abandon();
        return true;
    default: return false;
    }
}

void TKeyboardDrawFeature::Step(int columns, int rows, bool coherent) {
    // An area squeezed to no width has no scale to shape a packet with.
    if (!form_.FrameBitmap || form_.Session.State.PixelsPerUnit == 0.0)
        return;
    const int width = form_.PaintBox->width();
    const int height = form_.PaintBox->height();
    if (column_ < 0) {
        column_ = width / 2;
        row_ = height / 2;
    }
    // The bottom two rows would give a packet of no height, as for the mouse.
    column_ = std::clamp(column_ + columns, 0, std::max(0, width - 1));
    row_ = std::clamp(row_ + rows, 0, std::max(0, height - 3));
    coherent_ = coherent;
    RunHandler(&form_, [this] {
        if (!shaping_) {
            form_.PausePlayback();
            form_.Session.State.Dragging = true;
            shaping_ = true;
        }
        ShowShape();
    });
}

void TKeyboardDrawFeature::ShowShape() {
    TSession& session = form_.Session;
    if (coherent_)
        session.ShapeCoherentPacket(column_);
    else
        session.ShapePacket(column_, row_);
    QString sentence = (coherent_ ? QStringLiteral("Coherent packet at ") : QStringLiteral("Packet at ")) +
                       PacketPlaceText(session.State.Center, session.State.Amplitude);
    if (kickColumns_ != 0 && !coherent_) {
        const double velocity = KickVelocityOfDrag(session.State, column_, column_ + kickColumns_);  // m/s
        const TKickArrow arrow = PlanKickArrow(column_, row_, column_ + kickColumns_, velocity);
        form_.ShowPreview([&arrow](TCanvas& canvas) { PaintKickArrow(canvas, arrow); });
        sentence += QStringLiteral(", kick %1 m/s").arg(QString::number(velocity, 'f', 2));
    } else {
        form_.ShowPreview();
    }
    QWidget& area = *form_.PaintBox;
    area.setAccessibleDescription(sentence + QStringLiteral(". ") + usage_);
    Announce(form_, sentence);
}

void TKeyboardDrawFeature::Play(Qt::KeyboardModifiers modifiers) {
    if (!form_.FrameBitmap || form_.Session.State.PixelsPerUnit == 0.0)
        return;
    if (column_ < 0)
        Step(0, 0, false);
    RunHandler(&form_, [this, modifiers] {
        TSession& session = form_.Session;
        if (modifiers.testFlag(Qt::ShiftModifier)) {
            session.ShapeCoherentPacket(column_);
            session.PlayShapedPacket(TInitialKind::Coherent);
        } else {
            session.ShapePacket(column_, row_);
            if (modifiers.testFlag(Qt::ControlModifier))
                session.PlayKickedPacket(KickVelocityOfDrag(session.State, column_, column_ + kickColumns_));
            else
                session.ReleasePacket();
        }
    });
    // A release that faulted keeps the shape, as a mouse drag does, for
    // another try or Escape.
    if (!form_.Session.State.Dragging)
        EndShaping();
}

void TKeyboardDrawFeature::Abandon() {
    if (!shaping_)
        return;
    EndShaping();
    // The state that played before shows again and plays on.
    form_.ShowFrame();
    if (form_.Session.State.PacketReady && !form_.StopCheckBox->isChecked())
        form_.StartPlayback();
    Announce(form_, QStringLiteral("Shaping abandoned"));
}

void TKeyboardDrawFeature::EndShaping() {
    shaping_ = false;
    coherent_ = false;
    form_.Session.State.Dragging = false;
    form_.PaintBox->setAccessibleDescription(usage_);
}
