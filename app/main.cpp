// Start-up: the application, its title, the main window centred on the
// desktop, and the event loop until the window closes.

#include "Main.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zerthane"));
    // No display name: Qt would append it to every window's title, and the
    // About box is captioned "About" alone. The main window's title is the
    // application name.
    // Lets the desktop match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zerthane.Zerthane"));
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/io.github.zerthane.Zerthane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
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
