#pragma once

// The keyboard's stand-in for the pointer, for whoever cannot use a mouse:
// the arrows move a cursor over the drawing area (left and right the
// packet's centre, up and down its peak's height) a hundredth of the area a
// step, ten times as far with the large step (Alt, Page Up and Page Down);
// with the coherent modifier (Shift) it shapes the coherent packet at its
// column, and the kick keys (Ctrl+Left/Right) set a kick as a Ctrl-drag's
// sideways distance does. Both editions step, shape and say it alike.

#include "DragGesture.h"
#include "SimulationState.h"

#include <string>

enum class TCursorKey { Left, Right, Up, Down, PageUp, PageDown };

struct TCursorModifiers {
    bool Large = false;     // ten steps at once
    bool Coherent = false;  // the coherent packet at the cursor's column
    bool Kick = false;      // Left and Right set the kick instead of moving
};

// What a play key makes: the drawn packet, the coherent one, or the kicked one.
enum class TCursorPlay { Drawn, Coherent, Kicked };

class TKeyboardCursor {
public:
    static constexpr int StepsAcross = 100;
    static constexpr int LargeStep = 10;

    // Moves for `key` over an area of width × height px; the first step
    // starts from the area's middle. The bottom two rows are never reached,
    // as the mouse's press refuses them.
    void Step(TCursorKey key, TCursorModifiers held, int width, int height);
    // The cursor put in the middle if it has not moved yet.
    void Start(int width, int height);
    // A shape ended: the cursor and the kick stay for the next one.
    void EndShape() { coherent_ = false; }

    bool Started() const { return column_ >= 0; }
    int Column() const { return column_; }       // px
    int Row() const { return row_; }             // px
    bool Coherent() const { return coherent_; }  // the shape previewed is the coherent packet
    int KickColumns() const { return kick_; }    // px: the kick's sideways distance

    // The packet the cursor shapes, set into `state` as the mouse would.
    void Shape(SimulationState& state) const;
    // Plays what a mouse drag with `held` from the cursor to its kick would:
    // Shift the coherent packet, Ctrl the kicked one (coherent with Shift too).
    void Play(TSession& session, TDragModifiers held, int areaHeight) const;
    // What is said at each step: "Packet at x = 0.52 m, height 1.23 per m",
    // with ", kick 1.50 m/s" while a kick is set.
    std::string Sentence(const SimulationState& state) const;

private:
    int column_ = -1;
    int row_ = 0;
    bool coherent_ = false;
    int kick_ = 0;
};

// Where a Gaussian packet of peak amplitude `amplitude` (m^-1/2) stands and
// how tall its density is: "x = 0.52 m, height 1.23 per m".
std::string PacketPlaceText(double center, double amplitude);
