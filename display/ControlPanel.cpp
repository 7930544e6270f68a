#include "ControlPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* ControlPanelAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TControlPanel::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
}

}  // namespace

TControlPanel::TControlPanel(QWidget* parent) : QFrame(parent) {
    // Installed before the first panel can be asked for its interface; Qt
    // keeps the factory for the rest of the process.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlPanelAccessible);
        return true;
    }();
    (void)installed;
}
