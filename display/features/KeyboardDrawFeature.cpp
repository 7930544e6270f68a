#include "KeyboardDrawFeature.h"

#include "FaultReport.h"
#include "FramePainter.h"
#include "Messages.h"
#include "FeatureHost.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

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

TKeyboardDrawFeature::TKeyboardDrawFeature(TFeatureHost& host) : host_(host) {
    QWidget& area = host_.DrawingArea();
    // Tab reaches it after the panel's controls; a click does not focus it,
    // so the mouse's drags and the window's first look stay as they were.
    // The keys themselves are in the F1 list: the area's description stays short.
    area.setFocusPolicy(Qt::TabFocus);
    area.installEventFilter(this);
}

void TKeyboardDrawFeature::AddEntries(QMenu& menu) {
    host_.AddEntry(menu, TCommandId::ShapeWithKeys, [this] {
        host_.DrawingArea().setFocus(Qt::ShortcutFocusReason);
        Step(std::nullopt);
    });
}

void TKeyboardDrawFeature::DragTakenOver() {
    if (shaping_)
        EndShaping();
}

bool TKeyboardDrawFeature::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_.DrawingArea()) {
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
    if (host_.Session.State.Dragging && !shaping_)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const TCursorModifiers held{modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::ShiftModifier),
                                modifiers.testFlag(Qt::ControlModifier)};
    switch (key.key()) {
    case Qt::Key_Left: Step(TCursorKey::Left, held); return true;
    case Qt::Key_Right: Step(TCursorKey::Right, held); return true;
    case Qt::Key_Up: Step(TCursorKey::Up, held); return true;
    case Qt::Key_Down: Step(TCursorKey::Down, held); return true;
    case Qt::Key_PageUp: Step(TCursorKey::PageUp, held); return true;
    case Qt::Key_PageDown: Step(TCursorKey::PageDown, held); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: Play(modifiers); return true;
    case Qt::Key_Escape:
        if (!shaping_)
            return false;
        Abandon();
        return true;
    default: return false;
    }
}

void TKeyboardDrawFeature::Step(std::optional<TCursorKey> key, TCursorModifiers held) {
    // An area squeezed to no width has no scale to shape a packet with.
    if (!host_.Frame() || host_.Session.State.PixelsPerUnit == 0.0)
        return;
    const int width = host_.DrawingArea().width();
    const int height = host_.DrawingArea().height();
    if (key)
        cursor_.Step(*key, held, width, height);
    else
        cursor_.Start(width, height);
    RunHandler(&host_.Window(), [this] {
        if (!shaping_) {
            host_.PausePlayback();
            host_.Session.State.Dragging = true;
            host_.HoldDrag(*this);
            shaping_ = true;
        }
        ShowShape();
    });
}

void TKeyboardDrawFeature::ShowShape() {
    TSession& session = host_.Session;
    cursor_.Shape(session.State);
    const QString sentence = QString::fromStdString(cursor_.Sentence(session.State));
    if (cursor_.KickColumns() != 0 && !cursor_.Coherent()) {
        const int column = cursor_.Column();
        const double velocity = KickVelocityOfDrag(session.State, column, column + cursor_.KickColumns());  // m/s
        const TKickArrow arrow = PlanKickArrow(column, cursor_.Row(), column + cursor_.KickColumns(), velocity);
        host_.ShowPreview([&arrow](TCanvas& canvas) { PaintKickArrow(canvas, arrow); });
    } else {
        host_.ShowPreview();
    }
    host_.DescribeArea(TAreaPart::Shape, sentence + u'.');
    host_.Announce(sentence);
}

void TKeyboardDrawFeature::Play(Qt::KeyboardModifiers modifiers) {
    if (!host_.Frame() || host_.Session.State.PixelsPerUnit == 0.0)
        return;
    if (!cursor_.Started())
        Step(std::nullopt);
    RunHandler(&host_.Window(), [this, modifiers] {
        cursor_.Play(host_.Session,
                     {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)},
                     host_.DrawingArea().height());
    });
    // A release that faulted keeps the shape, as a mouse drag does, for
    // another try or Escape.
    if (!host_.Session.State.Dragging)
        EndShaping();
}

void TKeyboardDrawFeature::Abandon() {
    if (!shaping_)
        return;
    EndShaping();
    // The state that played before shows again and plays on.
    host_.ShowFrame();
    if (host_.Session.State.PacketReady && !host_.Stopped())
        host_.StartPlayback();
    host_.Announce(QString::fromUtf8(MessageText(TMessage::ShapingAbandoned)));
}

void TKeyboardDrawFeature::EndShaping() {
    shaping_ = false;
    cursor_.EndShape();
    host_.Session.State.Dragging = false;
    host_.LetGoDrag(*this);
    host_.DescribeArea(TAreaPart::Shape, {});
}
