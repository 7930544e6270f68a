/*
 * Routes keyboard requests for a menu to one callback, and marks menu entries with accelerator
 * letters. The Menu key on a panel's scroll bars arrives through an event filter, Shift+F10
 * through a window shortcut. The marking is separate: it walks a menu tree and rewrites entry
 * texts in place.
 */
#include "KeyboardMenu.h"

#include <QContextMenuEvent>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>

namespace {

// Takes a scroll bar's keyboard context-menu events before its own handler;
// a right click still opens the bar's menu.
class TKeyboardMenuFilter : public QObject {
public:
    TKeyboardMenuFilter(QObject* owner, std::function<void()> open) : QObject(owner), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            open_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> open_;
};

}  // namespace

void OpenMenuFromKeyboard(QWidget& window, const QWidget& panel, std::function<void()> open) {
    // The filter gets a copy of `open`, since the connection below moves from it. Only bars that
    // exist now are filtered.
    auto* filter = new TKeyboardMenuFilter(&window, open);
    for (QScrollBar* bar : panel.findChildren<QScrollBar*>())
        bar->installEventFilter(filter);
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(open));
}

void GiveAccelerators(QMenu& menu) {
    const QList<QAction*> entries = menu.actions();
    QSet<QChar> taken;
    // Existing marks are gathered first, so no entry is given a letter that a later one already
    // holds.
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
        // The second pass finds something only if the first left `chosen` negative. With S taken,
        // "Save state" fails at both word starts, then becomes "S&ave state".
        for (const bool wordStartsOnly : {true, false}) {
            for (qsizetype i = 0; i < text.size() && chosen < 0; ++i) {
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (text[i].isLetter() && text[i].unicode() < 128 && (wordStart || !wordStartsOnly) &&
                    !taken.contains(text[i].toLower()))
                    chosen = i;
            }
        }
        // With no free ASCII letter the text stays unmarked.
        if (chosen < 0)
            continue;
        taken.insert(text[chosen].toLower());
        entry->setText(QString(text).insert(chosen, u'&'));
    }
}
