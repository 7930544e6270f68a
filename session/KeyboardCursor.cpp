/*
 * Lets a packet be placed without a mouse. Step moves a pixel cursor or a signed kick distance,
 * and Shape writes the resulting packet into a state. Sentence words the centre and amplitude
 * found in that state, so Shape comes first. Play replays cursor and kick as a press and release
 * of the mouse's own drag gesture.
 */
#include "KeyboardCursor.h"

#include "InitialStates.h"
#include "NumberText.h"
#include "Session.h"
#include "WavePacket.h"

#include <algorithm>

void TKeyboardCursor::Start(int width, int height) {
    // A negative column means not started, so later calls leave the cursor where it is, whatever
    // the size.
    if (column_ >= 0)
        return;
    column_ = width / 2;
    row_ = std::clamp(height / 2, 0, std::max(0, height - 3));
}

void TKeyboardCursor::Step(TCursorKey key, TCursorModifiers held, int width, int height) {
    Start(width, height);
    const int scale = held.Large ? LargeStep : 1;
    // An area 640 px wide steps 6 px, or 60 with Large; under 100 px the division gives 0, hence
    // the minimum of 1.
    const int across = std::max(1, width / StepsAcross) * scale;  // px
    const int down = std::max(1, height / StepsAcross) * scale;   // px
    int columns = 0, rows = 0;
    switch (key) {
    case TCursorKey::Left:
    case TCursorKey::Right: {
        const int sign = key == TCursorKey::Right ? 1 : -1;
        // Returns before the cursor moves; Up and Down ignore Kick.
        if (held.Kick) {
            kick_ = std::clamp(kick_ + sign * across, -width, width);
            coherent_ = false;
            return;
        }
        columns = sign * across;
        break;
    }
    case TCursorKey::Up: rows = -down; break;
    case TCursorKey::Down: rows = down; break;
    case TCursorKey::PageUp: rows = -down * LargeStep; break;
    case TCursorKey::PageDown: rows = down * LargeStep; break;
    }
    column_ = std::clamp(column_ + columns, 0, std::max(0, width - 1));
    row_ = std::clamp(row_ + rows, 0, std::max(0, height - 3));
    coherent_ = held.Coherent;
}

void TKeyboardCursor::Shape(SimulationState& state) const {
    if (coherent_)
        SetCoherentPacketAtColumn(state, column_);
    else
        SetPacketFromPoint(state, column_, row_);
}

std::string TKeyboardCursor::Sentence(const SimulationState& state) const {
    std::string sentence = std::string(coherent_ ? "Coherent packet at " : "Packet at ") +
                           PacketPlaceText(state.Center, state.Amplitude);
    if (kick_ != 0 && !coherent_)
        sentence += ", kick " + FixedText(KickVelocityOfDrag(state, column_, column_ + kick_), 2) + " m/s";
    return sentence;
}

std::string PacketPlaceText(double center, double amplitude) {
    // The density's peak is A², per metre.
    return "x = " + FixedText(center, 2) + " m, height " + GeneralText(amplitude * amplitude, 3) + " per m";
}

void TKeyboardCursor::Play(TSession& session, TDragModifiers held, int areaHeight) const {
    TDragGesture drag;
    if (!drag.Press(session, column_, row_, areaHeight, held))
        return;
    // Only a kick is released away from the pressed column.
    drag.Release(session, drag.Kind() == TDragKind::Kick ? column_ + kick_ : column_);
}
