// GoogleTest entry for suites that need a QApplication (fonts, widgets and the
// GUI thread's event loop). The suites run with QT_QPA_PLATFORM=offscreen.

#include "TestSettings.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QString SettingsFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

int main(int argc, char* argv[]) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SettingsFolder());
    // Also when CTest lists the tests, which it does without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zerthane"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
