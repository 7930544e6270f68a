#include "KeyboardMenu.h"

#include "Main.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QScrollBar>
#include <QShortcut>

namespace {

QPoint DrawingAreaCentre(const TMainForm& form) {
    return form.PaintBox->mapToGlobal(form.PaintBox->rect().center());
}

// Takes a scroll bar's keyboard context-menu events before its own handler;
// a right click still opens the bar's menu.
class TKeyboardMenuFilter : public QObject {
public:
    explicit TKeyboardMenuFilter(TMainForm& form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            form_.ShowContextMenu(DrawingAreaCentre(form_));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm& form_;
};

}  // namespace

void OpenMenuFromKeyboard(TMainForm& form) {
    auto* filter = new TKeyboardMenuFilter(form);
    for (QScrollBar* bar : form.Panel1->findChildren<QScrollBar*>())
        bar->installEventFilter(filter);
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &form);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &form,
                     [&form] { form.ShowContextMenu(DrawingAreaCentre(form)); });
}
