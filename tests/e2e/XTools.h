#pragma once

// What the end-to-end tests share: xdotool and import wrapped, pixel counts
// over screenshots, and a fixture that starts the real program and finds its
// window. Waits poll the screen; no check depends on how long anything took.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace e2e {

// Set by main() from the command line.
extern QString ProgramPath;

// Runs a program to its end and returns what it printed.
QString Run(const QString& program, const QStringList& arguments);
QString Xdotool(const QStringList& arguments);

// The whole screen, as RGB32.
QImage Screen();

// True as soon as `done` is; tries it every 100 ms.
bool Poll(const std::function<bool()>& done, int tries = 100);

std::optional<unsigned long> FindWindow(const QString& name);
// Every window that is mapped now, whatever its name: popups have none.
QSet<unsigned long> VisibleWindows();
QRect Geometry(unsigned long window);
QString WindowName(unsigned long window);

inline bool IsYellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; }
int YellowIn(const QImage& image);
// Pixels of `image` within `tolerance` of `colour` in each channel.
int CountColour(const QImage& image, QRgb colour, int tolerance = 0);
// Pixels of `a` and `b` that differ, outside `hidden`.
int Differences(const QImage& a, const QImage& b, const QRect& hidden = {});

// Starts the program in Xvfb with settings of its own, and finds its window.
class ProgramWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QImage Area() { return Screen().copy(area); }
    QPoint InArea(int x, int y) const { return area.topLeft() + QPoint(x, y); }
    QPoint InPanel(int x, int y) const { return QPoint(area.right() + 1 + x, area.top() + y); }
    static QStringList At(QPoint p) { return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; }
    void Click(QPoint p, int button = 1) {
        Xdotool(At(p) + QStringList{QStringLiteral("click"), QString::number(button)});
    }

    // The area changes by itself, while `hidden` is left out.
    bool Moves(const QRect& hidden = {});
    // Gives the main window the keyboard: the pointer rests over its panel's
    // empty middle, where it focuses nothing, and X's focus goes to the window.
    void FocusMain();
    // A key press and release in the main window.
    void Key(const QString& key);
    // Draws and releases a packet with a plain drag; true once it plays.
    bool PlayPacket();

    QTemporaryDir settings;  // the program's settings stay out of the user's
    QProcess program;
    std::optional<unsigned long> window;
    QRect client, area;
};

}  // namespace e2e

// Reads the program's path and runs every test.
int RunEndToEnd(int argc, char* argv[]);
