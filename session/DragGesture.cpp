/*
 * Turns a press, moves and a release into calls on the session, which does the shaping and
 * playing. The press fixes the kind of drag, and active_ decides whether later calls do anything.
 */
#include "DragGesture.h"

bool TDragGesture::Press(TSession& session, int x, int y, int areaHeight, TDragModifiers held) {
    // Cleared first, so a refused press also ends any drag before it.
    active_ = false;
    if (!RowShapes(y, areaHeight))
        return false;
    kind_ = KindOf(held);
    coherentKick_ = kind_ == TDragKind::Kick && held.Shift;
    pressColumn_ = column_ = x;
    pressRow_ = y;
    if (kind_ == TDragKind::Coherent || coherentKick_)
        session.ShapeCoherentPacket(x);
    else
        session.ShapePacket(x, y);
    // Set only after the shaping call returns; if that throws, no drag has begun.
    active_ = true;
    return true;
}

bool TDragGesture::Move(TSession& session, int x, int y, int areaHeight) {
    // A refused move leaves column_ alone, so the arrow stays at the last accepted column.
    if (!active_ || !RowShapes(y, areaHeight))
        return false;
    column_ = x;
    switch (kind_) {
    case TDragKind::Draw: session.ShapePacket(x, y); break;
    case TDragKind::Coherent: session.ShapeCoherentPacket(x); break;
    case TDragKind::Kick: break;  // the packet stays where it was pressed; the arrow follows
    }
    return true;
}

void TDragGesture::Release(TSession& session, int x) {
    if (!active_)
        return;
    switch (kind_) {
    case TDragKind::Draw: session.ReleasePacket(); break;
    case TDragKind::Coherent: session.PlayShapedPacket(TInitialKind::Coherent); break;
    case TDragKind::Kick: session.PlayKickedPacket(KickVelocity(session.State, x)); break;
    }
    active_ = false;
}

double TDragGesture::KickVelocity(const SimulationState& state, int column) const {
    return KickVelocityOfDrag(state, pressColumn_, column);
}

std::optional<TKickArrow> TDragGesture::Arrow(const SimulationState& state) const {
    if (!active_ || kind_ != TDragKind::Kick)
        return std::nullopt;
    return PlanKickArrow(pressColumn_, pressRow_, column_, KickVelocity(state, column_));
}
