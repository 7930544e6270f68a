#pragma once

// What a drag of the drawing area makes, decided once for every edition by
// the modifiers held at the press: a plain drag draws the Gaussian under the
// pointer; Shift shapes the coherent packet (the column sets its centre, the
// ground state's width whatever the row); Ctrl shapes the packet at the press
// (drawn, or coherent with Shift too) and kicks it, the drag's sideways
// distance setting its starting velocity. The release plays what was shaped.

#include "FramePlan.h"
#include "Session.h"

#include <optional>

enum class TDragKind { Draw, Coherent, Kick };

struct TDragModifiers {
    bool Shift = false;
    bool Control = false;
};

class TDragGesture {
public:
    // The kind a press with `held` starts.
    static TDragKind KindOf(TDragModifiers held) { return held.Control ? TDragKind::Kick
                                                          : held.Shift ? TDragKind::Coherent : TDragKind::Draw; }
    // The bottom two rows would give a packet of zero or negative height, and
    // an area without pixels has nowhere to draw.
    static bool RowShapes(int y, int height) { return height > 2 && y <= height - 3; }

    // Starts a drag at (x, y) and shapes its packet there; false, and no
    // drag, where the press cannot shape.
    bool Press(TSession& session, int x, int y, int areaHeight, TDragModifiers held);
    // Follows the pointer; false where the row cannot shape (the drag stays).
    bool Move(TSession& session, int x, int y, int areaHeight);
    // Plays what the drag shaped, ending at column x. A fault leaves the
    // previous state playing, as the session's entry points do, and keeps
    // the drag for another try.
    void Release(TSession& session, int x);
    void Cancel() { active_ = false; }

    bool Active() const { return active_; }
    TDragKind Kind() const { return kind_; }
    // The arrow a kicking drag previews, from its press to the pointer.
    std::optional<TKickArrow> Arrow(const SimulationState& state) const;
    double KickVelocity(const SimulationState& state, int column) const;  // m/s

private:
    bool active_ = false;
    TDragKind kind_ = TDragKind::Draw;
    bool coherentKick_ = false;
    int pressColumn_ = 0;  // px
    int pressRow_ = 0;     // px
    int column_ = 0;       // px: the pointer's last column
};
