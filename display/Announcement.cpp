#include "Announcement.h"

#include "SpokenText.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* NewsNoticeAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TNewsNotice::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

TNewsNotice::TNewsNotice(QWidget* window) : QWidget(window) {
    static const bool installed = [] {
        QAccessible::installFactory(&NewsNoticeAccessible);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("NewsNotice"));
    // Nothing is drawn: the notice is for assistive technology alone.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

TNewsNotice& NewsNoticeOf(QWidget& window) {
    if (auto* notice = window.findChild<TNewsNotice*>(QString(), Qt::FindDirectChildrenOnly))
        return *notice;
    return *new TNewsNotice(&window);
}

void Announce(QWidget& window, const QString& news) {
    TNewsNotice& notice = NewsNoticeOf(window);
    // News is written for the eye; what is set here is for the ear.
    notice.setAccessibleName(QString::fromStdString(SpokenNews(news.toStdString())));
    // Showing is what a screen reader speaks, the same words again too.
    notice.hide();
    notice.show();
}

