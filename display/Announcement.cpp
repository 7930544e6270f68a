#include "Announcement.h"

#include <QAccessible>
#include <QWidget>

void AnnounceOn(QWidget& area, const QString& news) {
    // The same words again differ by a trailing space, which is not heard.
    const QString name = area.accessibleName() == news ? news + u' ' : news;
    area.setAccessibleName(name);
    // Qt 6.4 changes the name without telling assistive technology.
    QAccessibleEvent changed(&area, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString PacketPlaceText(double center, double amplitude) {
    // The density's peak is A², per metre.
    return QStringLiteral("x = %1 m, height %2 per m")
        .arg(QString::number(center, 'f', 2), QString::number(amplitude * amplitude, 'g', 3));
}
