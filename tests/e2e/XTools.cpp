/*
 * Drives a real X session through short-lived command-line processes and judges the program by its
 * screenshots. Xdotool sends input and finds windows, Screen reads the root window back, and the
 * counting functions reduce a picture to a number that a test can compare. RunEndToEnd stores the
 * program's path before the tests run; SetUp then starts that program, waits for its window and
 * records the rectangles from which screen positions are computed. TearDown kills a program that
 * is still running.
 */
#include "XTools.h"

#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace e2e {

QString ProgramPath;

// Only standard output is returned. A program that cannot start or prints nothing gives an empty
// string, so callers see failure as an empty result.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString Xdotool(const QStringList& arguments) { return Run(QStringLiteral("xdotool"), arguments); }

QImage Screen() {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(20000);
    // If import delivers nothing, the image is null and the counts over it are 0. RGB32 fixes the
    // alpha byte, so comparing whole pixels compares colours alone.
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// The default 100 tries wait about 10 s, plus the time that done itself takes, which is
// considerable when it captures the screen.
bool Poll(const std::function<bool()>& done, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (done())
            return true;
        QThread::msleep(100);
    }
    return false;
}

namespace {

QList<unsigned long> Search(const QString& pattern) {
    const QString found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    QList<unsigned long> ids;
    for (const QString& id : found.split(u'\n', Qt::SkipEmptyParts))
        ids.append(id.toULong());
    return ids;
}

}  // namespace

std::optional<unsigned long> FindWindow(const QString& name) {
    // The anchors demand the whole title, so "About" does not match a longer title containing it.
    // The name goes into the pattern unescaped, so regular expression characters keep their
    // meaning.
    const QList<unsigned long> ids = Search(QStringLiteral("^%1$").arg(name));
    if (ids.isEmpty())
        return std::nullopt;
    return ids.first();
}

QSet<unsigned long> VisibleWindows() {
    const QList<unsigned long> ids = Search(QStringLiteral(".*"));
    return QSet<unsigned long>(ids.begin(), ids.end());
}

QRect Geometry(unsigned long window) {
    const QString shell = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QRect rect;
    // The output has one KEY=value pair per line, and other keys are ignored. With no usable
    // output the rectangle stays null.
    for (const QString& line : shell.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split(u'=');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].toInt();
        // moveLeft and moveTop keep the size, and setWidth and setHeight keep the top left corner,
        // so the lines may come in any order.
        if (pair[0] == u"X") rect.moveLeft(value);
        if (pair[0] == u"Y") rect.moveTop(value);
        if (pair[0] == u"WIDTH") rect.setWidth(value);
        if (pair[0] == u"HEIGHT") rect.setHeight(value);
    }
    return rect;
}

QString WindowName(unsigned long window) {
    return Xdotool({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

int YellowIn(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsYellow(image.pixel(x, y));
    return count;
}

int CountColour(const QImage& image, QRgb colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                     std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return count;
}

// The loops follow the size of a, so b must be at least as large. The rectangle hidden is in image
// coordinates, not screen coordinates; the default empty one contains no pixel.
int Differences(const QImage& a, const QImage& b, const QRect& hidden) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += !hidden.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return count;
}

void ProgramWindow::SetUp() {
    ASSERT_TRUE(settings.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited platform choice such as offscreen would keep the window off the X display,
    // where xdotool could not find it.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    program.setProcessEnvironment(environment);
    program.start(ProgramPath, {});
    ASSERT_TRUE(program.waitForStarted(20000));
    // The lambda stores the found id in window as it polls, so the tests can dereference window
    // once SetUp succeeds.
    if (!Poll([&] { return (window = FindWindow(QStringLiteral("Zerthane"))).has_value(); })) {
        // Without an event loop QProcess learns of an early exit only here.
        program.waitForFinished(2000);
        FAIL() << "the window appears; the program is "
               << (program.state() == QProcess::NotRunning ? "not running" : "running") << ", exit code "
               << program.exitCode() << ", it said: "
               << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
    }
    client = Geometry(*window);
    // The panel takes the right 159 pixels: a client width of 567 leaves an area 408 wide, and
    // InPanel counts x from the column just after it.
    area = QRect(client.topLeft(), QSize(client.width() - 159, client.height()));
}

void ProgramWindow::TearDown() {
    // A test may already have ended the program itself; then nothing is left to kill.
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
}

bool ProgramWindow::Moves(const QRect& hidden) {
    const QImage first = Area();
    // More than 50 pixels must differ from the first shot within 30 tries, about 3 s of pauses
    // plus the captures.
    return Poll([&] { return Differences(first, Area(), hidden) > 50; }, 30);
}

void ProgramWindow::FocusMain() {
    Xdotool(At(InPanel(79, 276)));
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(*window)});
}

void ProgramWindow::Key(const QString& key) {
    FocusMain();
    Xdotool({QStringLiteral("key"), key});
}

bool ProgramWindow::PlayPacket() {
    // The button stays down between the separate xdotool runs, so the program receives a press,
    // moves along the way and a release at (250, 200).
    Xdotool(At(InArea(204, 247)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    Xdotool(At(InArea(230, 220)));
    Xdotool(At(InArea(250, 200)) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
    return Moves();
}

}  // namespace e2e

int RunEndToEnd(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv, so the first remaining argument
    // is the program's path.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s path/to/zerthane\n", argv[0]);
        return 2;
    }
    e2e::ProgramPath = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
