// One run of the real program under Xvfb: real pointer events from xdotool,
// the screen read back with ImageMagick's import. Waits poll the screen; no
// check depends on how long anything took.

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include "WindowClose.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

QString ProgramPath;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void Xdotool(const QStringList& arguments) { Run(QStringLiteral("xdotool"), arguments); }

QImage Screen() {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(20000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

bool Poll(const std::function<bool()>& done, int tries = 100) {
    for (int i = 0; i < tries; ++i) {
        if (done())
            return true;
        QThread::msleep(100);
    }
    return false;
}

std::optional<unsigned long> FindWindow(const QString& name) {
    const QString found = Run(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^%1$").arg(name)});
    const QStringList ids = found.split(u'\n', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return std::nullopt;
    return ids.first().toULong();
}

QRect Geometry(unsigned long window) {
    const QString shell = Run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QRect rect;
    for (const QString& line : shell.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split(u'=');
        if (pair.size() != 2)
            continue;
        const int value = pair[1].toInt();
        if (pair[0] == u"X") rect.moveLeft(value);
        if (pair[0] == u"Y") rect.moveTop(value);
        if (pair[0] == u"WIDTH") rect.setWidth(value);
        if (pair[0] == u"HEIGHT") rect.setHeight(value);
    }
    return rect;
}

bool IsYellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; }

int YellowIn(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsYellow(image.pixel(x, y));
    return count;
}

// Pixels of `a` and `b` that differ, outside `hidden`.
int Differences(const QImage& a, const QImage& b, const QRect& hidden = {}) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += !hidden.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class WindowEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(ProgramPath, {});
        ASSERT_TRUE(program.waitForStarted(20000));
        ASSERT_TRUE(Poll([&] { return (window = FindWindow(QStringLiteral("Zerthane"))).has_value(); }))
            << "the window appears";
        client = Geometry(*window);
        area = QRect(client.topLeft(), QSize(client.width() - 159, client.height()));
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QImage Area() { return Screen().copy(area); }
    QPoint InArea(int x, int y) const { return area.topLeft() + QPoint(x, y); }
    QPoint InPanel(int x, int y) const { return QPoint(area.right() + 1 + x, area.top() + y); }
    static QStringList At(QPoint p) { return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; }
    void Click(QPoint p) { Xdotool(At(p) + QStringList{QStringLiteral("click"), QStringLiteral("1")}); }

    // The area changes by itself, while `hidden` is left out.
    bool Moves(const QRect& hidden = {}) {
        const QImage first = Area();
        return Poll([&] { return Differences(first, Area(), hidden) > 50; }, 30);
    }

    QProcess program;
    std::optional<unsigned long> window;
    QRect client, area;
};

}  // namespace

TEST_F(WindowEndToEnd, DrawPlayStopAboutAndClose) {
    ASSERT_EQ(client.size(), QSize(567, 348));
    ASSERT_TRUE(Poll([&] { return YellowIn(Area()) > 50; })) << "the prompt is shown";
    const QImage prompt = Area();

    {
        SCOPED_TRACE("press, drag, release outside the window");
        Xdotool(At(InArea(204, 247)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
        Xdotool(At(InArea(230, 220)));
        Xdotool(At(InArea(250, 200)));
        ASSERT_TRUE(Poll([&] {
            const QImage shot = Area();
            return IsYellow(shot.pixel(250, 200)) || IsYellow(shot.pixel(250, 199)) || IsYellow(shot.pixel(251, 200));
        })) << "the preview's peak follows the pointer";
        Xdotool(At(client.topLeft() + QPoint(700, 400)) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
        EXPECT_TRUE(Moves()) << "released outside the window, the density plays";
        EXPECT_GT(YellowIn(Area()), 200);
    }

    {
        SCOPED_TRACE("Stopped freezes the density, unchecking resumes it");
        Click(InPanel(24, 16));
        QThread::msleep(300);  // the frame already requested may still come
        const QImage frozen = Area();
        QThread::msleep(700);
        EXPECT_EQ(Differences(frozen, Area()), 0) << "nothing moves while Stopped";
        Click(InPanel(24, 16));
        EXPECT_TRUE(Moves()) << "playing again";
    }

    {
        SCOPED_TRACE("About opens while frames go on behind it");
        Click(InPanel(79, 316));
        std::optional<unsigned long> about;
        ASSERT_TRUE(Poll([&] { return (about = FindWindow(QStringLiteral("About"))).has_value(); }))
            << "the About box opens";
        EXPECT_EQ(::Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(*about)}).trimmed(),
                  QStringLiteral("About"))
            << "captioned as designed, with nothing appended";
        const QRect box = Geometry(*about).translated(-area.topLeft());
        EXPECT_TRUE(Moves(box)) << "the density moves behind the box";
        Xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(*about), QStringLiteral("Return")});
        // Return and the fallback click must not both land: on a loaded
        // machine a late Return would reach the main window's focused About
        // button and open a second box.
        if (!Poll([&] { return !FindWindow(QStringLiteral("About")); }, 50))
            Click(Geometry(*about).bottomRight() - QPoint(50, 20));  // no key focus: press its OK
        EXPECT_TRUE(Poll([&] { return !FindWindow(QStringLiteral("About")); })) << "the box closes";
        EXPECT_TRUE(Moves()) << "still playing";
    }

    {
        SCOPED_TRACE("closing during playback ends the program cleanly");
        ASSERT_TRUE(AskWindowToClose(*window));
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(program.waitForFinished(10000)) << "the program ends instead of hanging";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        std::printf("program ended %lld ms after the close request\n", static_cast<long long>(took.count()));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_FALSE(errors.contains(QStringLiteral("QPainter"))) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("QObject"))) << errors.toStdString();
    }
    (void)prompt;
}

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s path/to/zerthane\n", argv[0]);
        return 2;
    }
    ProgramPath = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
