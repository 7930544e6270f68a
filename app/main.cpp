// Start-up: the command line, then either a batch run without a window or the
// application, its title, the main window centred on the desktop, and the
// event loop until the window closes.

#include "BatchMode.h"
#include "CommandLine.h"
#include "GlyphFont.h"
#include "Main.h"
#include "PlatformChoice.h"
#include "WindowStart.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <new>
#include <optional>
#include <vector>

namespace {

void KeepOnlyQtsCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int Start(int argc, char* argv[]) {
    // Batch runs, help and version need no display: the platform is chosen
    // before the application exists.
    const bool noWindow = NeedsNoDisplay(argc, argv);
    std::vector<char*> arguments(argv, argv + argc + 1);
    if (noWindow) {
        // Drawn offscreen whatever the environment or -platform name, which
        // may be a display that is not there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        arguments = WithoutPlatformChoice(argc, argv);
        // Standard error holds the program's own lines: Qt's notes, such as
        // one on a missing XDG_RUNTIME_DIR, say nothing about the run.
        qInstallMessageHandler(KeepOnlyQtsCriticalMessages);
    } else if (NoDisplayChosen(argc, argv)) {
        // Qt would abort, suggesting a reinstall.
        std::fprintf(stderr, "%s\n", NoDisplayLine().toUtf8().constData());
        return 2;
    }
    int count = static_cast<int>(arguments.size()) - 1;
    std::optional<TPlatformStartWatch> watch;
    if (!noWindow)
        watch.emplace(argc, argv);
    QApplication application(count, arguments.data());
    watch.reset();
    UseFontWithTheProgramsGlyphs();
    QApplication::setApplicationName(QStringLiteral("Zerthane"));
    QApplication::setApplicationVersion(QStringLiteral(ZERTHANE_VERSION));
    // No display name: Qt would append it to every window's title, and the
    // About box is captioned "About" alone. The main window's title is the
    // application name.
    // Lets the desktop match the window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zerthane.Zerthane"));

    // Qt has taken its own options (-platform, -style, ...) out of the arguments.
    const TCommand command = ParseCommandLine(QApplication::arguments());
    switch (command.Mode) {
    case TCommandMode::Help:
    case TCommandMode::Version:
        std::fputs(command.Text.toUtf8().constData(), stdout);
        return 0;
    case TCommandMode::Error:
        std::fprintf(stderr, "%s\n", command.Text.toUtf8().constData());
        return 2;
    case TCommandMode::Batch:
        return RunBatch(command.Batch);
    case TCommandMode::Window:
        // Only Qt's own options looked bad: there is still no display.
        if (noWindow) {
            std::fprintf(stderr, "%s\n", NoDisplayLine().toUtf8().constData());
            return 2;
        }
        break;
    }

    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/io.github.zerthane.Zerthane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);

    TMainForm MainForm;
    SetUpWindow(MainForm, command.Batch);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = MainForm.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        MainForm.move(frame.topLeft());
    }
    MainForm.show();
    if (const QString failure = StartWithState(MainForm, command.Batch); !failure.isEmpty())
        std::fprintf(stderr, "zerthane: %s\n", failure.toUtf8().constData());
    return application.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        return Start(argc, argv);
    } catch (const std::bad_alloc&) {
        // Wherever memory ran out, the application's start included, the run ends
        // with one line, not an abort.
        std::fputs("zerthane: not enough memory\n", stderr);
        return 2;
    }
}
