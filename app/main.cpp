// Start-up: the application, its title, the main window centred on the
// desktop, and the event loop until the window closes.

#include "Main.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zerthane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zerthane"));
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);

    TMainForm MainForm;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = MainForm.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        MainForm.move(frame.topLeft());
    }
    MainForm.show();
    return application.exec();
}
