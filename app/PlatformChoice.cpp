#include "PlatformChoice.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Qt takes its options with one dash or two.
bool IsPlatformOption(const char* argument) {
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

QString chosenPlatform;      // as the arguments or the environment name it; empty: Qt's default
QString firstReason;         // the first thing Qt said while the platform started
QtMessageHandler earlier = nullptr;

void EndOnPlatformFailure(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        // Qt's reason, such as "could not connect to display :9999", comes
        // before its fatal line, which only suggests a reinstall.
        if (firstReason.isEmpty() && type != QtDebugMsg)
            firstReason = message.section(u'\n', 0, 0).trimmed();
        return;
    }
    const QString platform = chosenPlatform.isEmpty() ? QStringLiteral("its display platform")
                                                      : QStringLiteral("the display platform \"%1\"").arg(chosenPlatform);
    const QString because = firstReason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(firstReason);
    std::fprintf(stderr,
                 "zerthane: the window cannot open: Qt could not start %s%s; check DISPLAY, WAYLAND_DISPLAY, "
                 "QT_QPA_PLATFORM and -platform, or make pictures and data without a window, e.g. zerthane "
                 "--release 200,200 --png FILE (see zerthane --help)\n",
                 platform.toLocal8Bit().constData(), because.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(2);
}

}  // namespace

std::vector<char*> WithoutPlatformChoice(int argc, char* argv[]) {
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && IsPlatformOption(argv[i])) {
            ++i;  // and its value
            continue;
        }
        kept.push_back(argv[i]);
    }
    kept.push_back(nullptr);  // argv ends with a null pointer
    return kept;
}

TPlatformStartWatch::TPlatformStartWatch(int argc, const char* const* argv) {
    chosenPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (IsPlatformOption(argv[i]))
            chosenPlatform = QString::fromLocal8Bit(argv[i + 1]);
    firstReason.clear();
    earlier = qInstallMessageHandler(EndOnPlatformFailure);
    // Without either variable the Wayland library finds no display and says so
    // itself, past Qt's messages.
    if (chosenPlatform.startsWith(QStringLiteral("wayland")) && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        firstReason = QStringLiteral("neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set");
        qFatal("no Wayland display");
    }
}

TPlatformStartWatch::~TPlatformStartWatch() { qInstallMessageHandler(earlier); }
