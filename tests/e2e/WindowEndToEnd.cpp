// One run of the real program under Xvfb: real pointer events from xdotool,
// the screen read back with ImageMagick's import. Waits poll the screen; no
// check depends on how long anything took.

#include "WindowClose.h"
#include "XTools.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

using namespace e2e;

namespace {

class WindowEndToEnd : public ProgramWindow {};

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
        EXPECT_EQ(WindowName(*about), QStringLiteral("About"))
            << "captioned as designed, with nothing appended";
        const QRect box = Geometry(*about).translated(-area.topLeft());
        EXPECT_TRUE(Moves(box)) << "the density moves behind the box";
        // Closed by a real click on its OK button: a key sent to the box can
        // be lost or repeat into the main window's focused About button, and
        // an open box blocks the close below. The box must stay closed.
        Click(Geometry(*about).bottomRight() - QPoint(50, 20));
        const auto closedForASecond = [&] {
            for (int check = 0; check < 5; ++check) {
                if (FindWindow(QStringLiteral("About")))
                    return false;
                QThread::msleep(200);
            }
            return true;
        };
        EXPECT_TRUE(Poll(closedForASecond)) << "the box closes and stays closed";
        EXPECT_TRUE(Moves()) << "still playing";
    }

    {
        SCOPED_TRACE("closing during playback ends the program cleanly");
        ASSERT_TRUE(AskWindowToClose(*window));
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(program.waitForFinished(10000))
            << "the program ends instead of hanging"
            << (FindWindow(QStringLiteral("About")) ? " (an About box is open, which blocks the close)" : "");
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

int main(int argc, char* argv[]) { return RunEndToEnd(argc, argv); }
