#pragma once

// A feature beyond the classic window: it owns its state and actions, adds
// its entries to the drawing area's context menu, and reaches the session and
// the window only through their entry points and listeners.

class QMenu;

class TFeature {
public:
    virtual ~TFeature() = default;

    // Adds the feature's entries to the drawing area's menu.
    virtual void AddEntries(QMenu&) {}
    // Its entries stand in the group of the feature before it, without a separator.
    virtual bool JoinsPreviousGroup() const { return false; }

    // A left drag of the drawing area the feature shapes itself: each returns
    // true when the feature takes the drag, and the window then leaves it alone.
    virtual bool BeginDrag(int /*x*/, int /*y*/) { return false; }
    virtual bool MoveDrag(int /*x*/, int /*y*/) { return false; }
    virtual bool EndDrag(int /*x*/) { return false; }
};
