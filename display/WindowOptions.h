#pragma once

// What a window is given at its making beyond its parent: the clocks it
// runs on, which a test replaces with its own.

#include <QtGlobal>

#include <chrono>
#include <functional>

class TPlayThread;

// Milliseconds of a steady clock.
inline qint64 SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct TWindowOptions {
    // Called with each new playback worker before it first runs: a test sets its tick here.
    std::function<void(TPlayThread&)> ConfigurePlayThread;
    // What paces the Analysis panes' redraws while a packet plays.
    std::function<qint64()> Clock = SteadyMilliseconds;
};
