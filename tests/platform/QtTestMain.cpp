// GoogleTest entry for suites that need a QApplication (fonts, widgets and the
// GUI thread's event loop). The suites run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Also when CTest lists the tests, which it does without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zerthane"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
