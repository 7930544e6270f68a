#include "PanelControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {

// A horizontal scroll bar whose keys move the thumb the way they point. Qt's
// own scroll bar steps the opposite way on Left and Right, and its page keys
// would move by the page step of 1, the same as the arrows. Here Right and
// Down step towards the maximum, Left and Up towards the minimum, and Page
// Down and Page Up move a tenth of the range; Home and End stay Qt's. The
// page step stays 1, so a click in the trough moves one unit as designed.
class TScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    int KeyboardPage() const { return std::max(1, (maximum() - minimum() + 9) / 10); }

protected:
    // A window shortcut on one of these keys would take it before a focused
    // bar sees it: claiming them first keeps the bar's own keys. Only the
    // plain keys: with Ctrl (Ctrl+Home goes back to the release) they are the
    // window's.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return QScrollBar::event(event);
            switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Left:
            case Qt::Key_Down:
            case Qt::Key_Up:
            case Qt::Key_PageDown:
            case Qt::Key_PageUp:
            case Qt::Key_Home:
            case Qt::Key_End: event->accept(); return true;
            default: break;
            }
        }
        return QScrollBar::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Right-to-left layouts put the minimum on the right.
        const int visual = isRightToLeft() ? -1 : 1;
        int stride = 0;
        switch (event->key()) {
        case Qt::Key_Right: stride = visual * singleStep(); break;
        case Qt::Key_Left: stride = -visual * singleStep(); break;
        case Qt::Key_Down: stride = singleStep(); break;
        case Qt::Key_Up: stride = -singleStep(); break;
        case Qt::Key_PageDown: stride = KeyboardPage(); break;
        case Qt::Key_PageUp: stride = -KeyboardPage(); break;
        default: QScrollBar::keyPressEvent(event); return;
        }
        setValue(value() + stride);
        event->accept();
    }

    // The styles draw no focus mark on a scroll bar; without one a keyboard
    // user cannot see which bar the arrow keys will move.
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

}  // namespace

QScrollBar* MakeScroll(QWidget* parent, const char* name, QRect geometry, int min, int max, int position) {
    auto* scroll = new TScrollBar(Qt::Horizontal, parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setGeometry(geometry);
    scroll->setRange(min, max);
    scroll->setValue(position);
    // One unit per arrow click and per click in the trough. Qt has no separate
    // thumb size; a page step of 1 keeps the thumb as small as the style allows.
    scroll->setSingleStep(1);
    scroll->setPageStep(1);
    scroll->setFocusPolicy(Qt::StrongFocus);
    return scroll;
}

// Labels are laid out centred over their bars; where the fallback font is
// wider than Tahoma the label grows about the same centre instead of clipping.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    const int width = std::max(geometry.width(), label->sizeHint().width());
    const int height = std::max(geometry.height(), label->sizeHint().height());
    const int centre = geometry.x() + geometry.width() / 2;
    label->setGeometry(centre - width / 2, geometry.y(), width, height);
    return label;
}

