#pragma once

// A feature beyond the classic window: it owns its state and actions, adds
// its entries to the drawing area's context menu, and reaches the session and
// the window only through its host (FeatureHost.h).

class QMenu;

class TFeature {
public:
    virtual ~TFeature() = default;

    // Adds the feature's entries to the drawing area's menu.
    virtual void AddEntries(QMenu&) {}
    // Its entries stand in the group of the feature before it, without a separator.
    virtual bool JoinsPreviousGroup() const { return false; }

    // A left drag of the drawing area the feature shapes itself: BeginDrag
    // returns true when the feature takes the drag at the press, and the
    // window then sends the drag's moves and its release to that feature alone.
    virtual bool BeginDrag(int /*x*/, int /*y*/) { return false; }
    virtual void MoveDrag(int /*x*/, int /*y*/) {}
    virtual void EndDrag(int /*x*/) {}
    // A new press took the drag the feature held (HoldDrag).
    virtual void DragTakenOver() {}
};
