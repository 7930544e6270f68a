/*
 * Sends two keyboard requests, the Menu key on one of the panel's scroll bars and Shift+F10, to
 * the form's ShowContextMenu at the centre of the drawing area, and separately writes accelerators
 * into menu texts. The filter and the shortcut are children of the form, so the form they refer to
 * outlives their use. The bars are looked up once, so they must already be under Panel1 when
 * OpenMenuFromKeyboard runs.
 */
#include "KeyboardMenu.h"

#include "Main.h"

#include <QContextMenuEvent>
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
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
            // Ends the event here, so the bar does not open its own menu as well.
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

void GiveAccelerators(QMenu& menu) {
    const QList<QAction*> entries = menu.actions();
    QSet<QChar> taken;
    // Letters in use are gathered first, so an earlier entry cannot take one that a later entry
    // already has.
    for (const QAction* entry : entries) {
        const QString text = entry->text();
        const qsizetype at = text.indexOf(u'&');
        if (at >= 0 && at + 1 < text.size() && text[at + 1] != u'&')
            taken.insert(text[at + 1].toLower());
    }
    for (QAction* entry : entries) {
        if (entry->menu())
            GiveAccelerators(*entry->menu());
        const QString text = entry->text();
        if (entry->isSeparator() || text.contains(u'&'))
            continue;
        qsizetype chosen = -1;
        // With only s taken, "Save as" becomes "Save &as" in the first pass; with a taken too, the
        // second pass gives "Sa&ve as".
        for (const bool wordStartsOnly : {true, false}) {
            for (qsizetype i = 0; i < text.size() && chosen < 0; ++i) {
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (text[i].isLetter() && text[i].unicode() < 128 && (wordStart || !wordStartsOnly) &&
                    !taken.contains(text[i].toLower()))
                    chosen = i;
            }
        }
        if (chosen < 0)
            continue;
        taken.insert(text[chosen].toLower());
        entry->setText(QString(text).insert(chosen, u'&'));
    }
}
