// The features reached from the drawing area's menu and the window's keys, in
// the real program under Xvfb: real pointer and key events from xdotool, the
// screen read back with import. Each test starts the program afresh.

#include "XTools.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace e2e;

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb SkyBlue = qRgb(86, 180, 233);
constexpr QRgb Orange = qRgb(230, 159, 0);

// What the drawing area may hold before any packet: black, the potential's
// blue dots and the prompt's yellow with its anti-aliased edges.
bool IsBlueDot(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) > 0; }
bool IsPromptYellow(QRgb p) { return qBlue(p) < 60 && qRed(p) > 0 && qGreen(p) > 0 && std::abs(qRed(p) - qGreen(p)) < 60; }

// The top of the yellow curve: its row, and the middle of its yellow there.
QPoint Peak(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (IsYellow(image.pixel(x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            return {(first + last) / 2, y};
    }
    return {-1, -1};
}

class Features : public ProgramWindow {
protected:
    // The area once two screenshots in a row agree.
    QImage Settled() {
        QImage last = Area();
        QImage shot;
        Poll([&] {
            shot = Area();
            const bool same = Differences(last, shot) == 0;
            last = shot;
            return same;
        }, 50);
        return shot;
    }

    // Presses Escape until `closed`: a popup may show a moment before it
    // holds the keyboard, and Escape elsewhere in the program does nothing.
    static bool EscapeUntil(const std::function<bool()>& closed) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            if (Poll(closed, 30))
                return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(Features, StartsAsBefore) {
    EXPECT_EQ(client.size(), QSize(567, 348));
    EXPECT_EQ(WindowName(*window), QStringLiteral("Zerthane"));
    ASSERT_TRUE(Poll([&] { return YellowIn(Area()) > 50; })) << "the prompt is shown";
    const QImage shot = Settled();
    int blue = 0;
    int yellow = 0;
    QRect yellowBounds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (p == Black)
                continue;
            if (IsBlueDot(p)) {
                ++blue;
            } else if (IsPromptYellow(p)) {
                ++yellow;
                yellowBounds |= QRect(x, y, 1, 1);
            } else {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << qRed(p) << "," << qGreen(p) << "," << qBlue(p);
                return;
            }
        }
    EXPECT_GT(blue, 100) << "the dotted parabola";
    EXPECT_GT(yellow, 200) << "the prompt";
    EXPECT_LT(yellowBounds.height(), 30) << "yellow only in the prompt's line";
    EXPECT_TRUE(yellowBounds.contains(shot.rect().center())) << "the prompt is centred";
}

TEST_F(Features, RightClickOpensTheMenuAndStartsNoPacket) {
    ASSERT_TRUE(Poll([&] { return YellowIn(Area()) > 50; })) << "the prompt is shown";
    const QImage prompt = Settled();
    const QSet<unsigned long> before = VisibleWindows();
    Click(InArea(120, 100), 3);
    QSet<unsigned long> opened;
    ASSERT_TRUE(Poll([&] {
        opened = VisibleWindows() - before;
        return !opened.isEmpty();
    })) << "a popup window appears";
    const QRect menu = Geometry(*opened.begin());
    EXPECT_LE((menu.topLeft() - InArea(120, 100)).manhattanLength(), 4) << "the menu opens at the pointer";
    EXPECT_EQ(Differences(prompt, Area(), menu.translated(-area.topLeft())), 0) << "beside the menu the prompt stays";

    EXPECT_TRUE(EscapeUntil([&] { return (VisibleWindows() & opened).isEmpty(); })) << "Escape closes the menu";
    EXPECT_TRUE(Poll([&] { return Differences(prompt, Area()) == 0; })) << "the prompt is back, whole";
    QThread::msleep(500);  // a packet, had one started, would move by now
    EXPECT_EQ(Differences(prompt, Area()), 0) << "no packet plays";
}

TEST_F(Features, AnalysisWindowOpensWhilePlaybackGoesOn) {
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays";
    Key(QStringLiteral("F2"));
    std::optional<unsigned long> analysis;
    ASSERT_TRUE(Poll([&] { return (analysis = FindWindow(QStringLiteral("Analysis"))).has_value(); }))
        << "F2 opens the Analysis window";
    EXPECT_EQ(WindowName(*analysis), QStringLiteral("Analysis"));
    // With no window manager it may open over the main window: moved aside,
    // the drawing area can be seen.
    if (Geometry(*analysis).intersects(client.adjusted(-2, -2, 2, 2))) {
        Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(*analysis),
                 QString::number(client.right() + 20), QString::number(client.top())});
    }
    const QRect placed = Geometry(*analysis);
    ASSERT_FALSE(placed.intersects(client)) << "the screen has room for both";
    EXPECT_TRUE(Moves()) << "the main window's density plays on behind it";

    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(*analysis)});
    Xdotool(At(placed.center()));
    EXPECT_TRUE(EscapeUntil([&] { return !FindWindow(QStringLiteral("Analysis")); })) << "Escape closes it";
    EXPECT_TRUE(Moves()) << "still playing";
}

TEST_F(Features, ViewKeysSwitchBetweenDensityAndRealAndImaginaryParts) {
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays";
    EXPECT_EQ(CountColour(Area(), SkyBlue), 0);
    EXPECT_EQ(CountColour(Area(), Orange), 0);

    Key(QStringLiteral("2"));
    EXPECT_TRUE(Poll([&] {
        const QImage shot = Area();
        return CountColour(shot, SkyBlue) > 50 && CountColour(shot, Orange) > 50;
    })) << "2 draws the real part in sky blue and the imaginary part in orange";
    EXPECT_TRUE(Moves()) << "and plays on";

    Key(QStringLiteral("1"));
    EXPECT_TRUE(Poll([&] {
        const QImage shot = Area();
        return CountColour(shot, SkyBlue) == 0 && CountColour(shot, Orange) == 0 && YellowIn(shot) > 200;
    })) << "1 shows the density alone again";
}

TEST_F(Features, StepForwardThenBackShowsTheSameFrame) {
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays";
    Click(InPanel(24, 16));  // Stopped
    const QImage stopped = Settled();
    QThread::msleep(500);
    ASSERT_EQ(Differences(stopped, Area()), 0) << "Stopped holds the frame";

    // A first step makes the frame shown that of the time held.
    Key(QStringLiteral("period"));
    ASSERT_TRUE(Poll([&] { return Differences(stopped, Area()) > 0; })) << ". steps forward";
    const QImage before = Settled();
    Key(QStringLiteral("period"));
    ASSERT_TRUE(Poll([&] { return Differences(before, Area()) > 0; })) << ". steps forward again";
    Key(QStringLiteral("comma"));
    EXPECT_TRUE(Poll([&] { return Differences(before, Area()) == 0; })) << ", steps back to the very frame";
    QThread::msleep(500);
    EXPECT_EQ(Differences(before, Area()), 0) << "and stays there";
}

// Stopping while the worker has advanced the time for a frame not yet drawn
// drops that frame but keeps the time; "Stopped" then shows the frame of the
// time held, so a step forward and back comes back to the frame shown.
TEST_F(Features, StepForwardThenBackReturnsToTheFrameShownAtTheStop) {
    ASSERT_TRUE(PlayPacket()) << "a drawn packet plays";
    Click(InPanel(24, 16));  // Stopped
    const QImage stopped = Settled();
    Key(QStringLiteral("period"));
    ASSERT_TRUE(Poll([&] { return Differences(stopped, Area()) > 0; })) << ". steps forward";
    Key(QStringLiteral("comma"));
    EXPECT_TRUE(Poll([&] { return Differences(stopped, Area()) == 0; })) << ", steps back to the frame shown";
}

TEST_F(Features, ShiftDragPlaysACoherentPacketThatEnergyMeasurementStills) {
    ASSERT_TRUE(Poll([&] { return YellowIn(Area()) > 50; })) << "the prompt is shown";
    QPoint high, low;
    {
        SCOPED_TRACE("with Shift the drag's row leaves the packet's height alone");
        Xdotool(At(InArea(320, 120)));
        Xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
        Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        Xdotool(At(InArea(321, 120)));
        EXPECT_TRUE(Poll([&] { return std::abs((high = Peak(Area())).x() - 320) <= 4; })) << "the preview follows";
        Xdotool(At(InArea(280, 260)));
        EXPECT_TRUE(Poll([&] { return std::abs((low = Peak(Area())).x() - 280) <= 4; })) << "the preview follows";
        Xdotool(At(InArea(320, 260)));
        Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        Xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
        EXPECT_LE(std::abs(high.y() - low.y()), 2) << "peak rows " << high.y() << " and " << low.y();
        EXPECT_TRUE(Moves()) << "on release the packet plays";
    }

    {
        SCOPED_TRACE("M measures the energy: an eigenstate stands still under the line of text");
        const QRect corner(0, 0, area.width(), 24);
        Key(QStringLiteral("m"));
        ASSERT_TRUE(Poll([&] { return YellowIn(Area().copy(0, 0, 200, 24)) > 30; })) << "the corner has text";
        const QImage first = Area();
        QThread::msleep(700);
        const QImage later = Area();
        EXPECT_EQ(Differences(first, later, corner), 0) << "the density stands still";
        EXPECT_GT(YellowIn(later), 100);
    }
}

int main(int argc, char* argv[]) { return RunEndToEnd(argc, argv); }
