// The lesson layout in the real program on a 1024 × 768 screen under Xvfb:
// Ctrl+L makes one window that fits the screen, with the drawing area at its
// top left, which still plays a drawn packet; Ctrl+L again gives the
// classic window back.

#include "XTools.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class Lesson : public ProgramWindow {
protected:
    void CtrlL() {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(*window)});
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")});
    }
};

}  // namespace

TEST_F(Lesson, CtrlLFillsTheScreenWithOneWindowThatStillPlays) {
    const QRect screen(0, 0, 1024, 768);
    const QRect classic = client;
    ASSERT_EQ(classic.size(), QSize(567, 348));
    FocusMain();
    CtrlL();
    ASSERT_TRUE(Poll([&] { return Geometry(*window).width() > 1000; })) << "the window fills the screen's width";
    client = Geometry(*window);
    EXPECT_TRUE(screen.contains(client)) << client.x() << "," << client.y() << " " << client.width() << "×"
                                         << client.height();
    EXPECT_FALSE(FindWindow(QStringLiteral("Analysis")).has_value()) << "no second window: the panes are inside";
    // The drawing area stands at the window's top left, at least the classic window's size.
    area = QRect(client.topLeft(), QSize(408, 348));
    ASSERT_TRUE(Poll([&] { return YellowIn(Area()) > 50; })) << "the prompt is shown";
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays in the lesson layout";
    EXPECT_TRUE(Moves()) << "and goes on playing";

    CtrlL();
    ASSERT_TRUE(Poll([&] { return Geometry(*window).size() == classic.size(); })) << "Ctrl+L gives the window back";
}

// The next start opens in the lesson layout, placed within the screen as
// Ctrl+L placed it, and plays there.
TEST_F(Lesson, TheNextStartComesBackInTheLayoutWithinTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    FocusMain();
    CtrlL();
    ASSERT_TRUE(Poll([&] { return Geometry(*window).width() > 1000; }));
    const QRect placed = Geometry(*window);
    program.kill();
    ASSERT_TRUE(program.waitForFinished(5000));
    ASSERT_TRUE(Poll([&] { return !FindWindow(QStringLiteral("Zerthane")).has_value(); }));

    program.start(ProgramPath, {});  // the same settings
    ASSERT_TRUE(program.waitForStarted(20000));
    ASSERT_TRUE(Poll([&] {
        window = FindWindow(QStringLiteral("Zerthane"));
        return window.has_value() && Geometry(*window).width() > 1000;
    })) << "opens in the lesson layout";
    client = Geometry(*window);
    EXPECT_TRUE(screen.contains(client)) << client.x() << "," << client.y() << " " << client.width() << "×"
                                         << client.height();
    EXPECT_EQ(client, placed) << "where Ctrl+L placed it";
    area = QRect(client.topLeft(), QSize(408, 348));
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays after the start";
}

int main(int argc, char* argv[]) { return RunEndToEnd(argc, argv); }
