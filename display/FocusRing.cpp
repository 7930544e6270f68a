/*
 * Draws a frame around a widget while it has the keyboard focus, either directly with a given
 * painter or through a transparent child laid over the widget. The child watches its parent's
 * events to follow its size and to repaint when the focus comes or goes.
 */
#include "FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>

void PaintFocusRing(QPainter& painter, const QWidget& widget) {
    if (!widget.hasFocus())
        return;
    constexpr int Width = 2;  // px: seen on a projector too
    QPen pen(widget.palette().color(QPalette::Highlight), Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the line, so the rectangle is drawn half a pen width in: at 2 px it
    // starts at 1 and the stroke covers 0 to 2, none of it cut off.
    painter.drawRect(QRectF(widget.rect()).adjusted(Width / 2.0, Width / 2.0, -Width / 2.0, -Width / 2.0));
    painter.restore();
}

namespace {

class TFocusRing : public QWidget {
public:
    explicit TFocusRing(QWidget& watched) : QWidget(&watched), watched_(watched) {
        setObjectName(QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(watched.rect());
        watched.installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &watched_) {
            switch (event->type()) {
            case QEvent::Resize: setGeometry(watched_.rect()); break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                // Siblings added since may lie above the ring, so it is brought to the top again.
                raise();
                update();
                break;
            default: break;
            }
        }
        return QWidget::eventFilter(object, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintFocusRing(painter, watched_);
    }

private:
    QWidget& watched_;
};

}  // namespace

// The ring is a child of `widget`, which deletes it.
void GiveFocusRing(QWidget& widget) { new TFocusRing(widget); }
