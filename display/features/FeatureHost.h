#pragma once

// What a feature may reach of the window it lives in. A feature acts on the
// session through its entry points and hears of its news as a listener; all
// it needs of the window beyond that is here, so a feature never leans on
// another's widgets or on how the window lays out its own.

#include "Commands.h"
#include "Dialogs.h"
#include "Feature.h"
#include "Session.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TBitmap;
class TCanvas;
class TWindowNews;

// The drawing area's accessible description is made of parts, each set by
// the one who owns it and said in this order.
enum class TAreaPart {
    Shape,        // the packet being shaped from the keys, ending in its full stop
    Usage,        // how to use the area: the window's own
    Measurement,  // the last measurement's line
};

class TFeatureHost {
public:
    explicit TFeatureHost(TSession& session) : Session(session) {}
    virtual ~TFeatureHost() = default;

    // What is simulated, its recipe, view and last measurement.
    TSession& Session;

    // The window itself: the owner of the features' dialogs, windows and
    // timers, where window-wide shortcuts and event filters go, and whose
    // screen and window state a layout follows.
    virtual QWidget& Window() = 0;
    // The drawing area: its size, its focus and its keys.
    virtual QWidget& DrawingArea() = 0;
    // The picture the drawing area shows; none before the window is first shown.
    virtual const TBitmap* Frame() const = 0;

    // Asks the user and tells them things; tests answer here.
    virtual TDialogs& Dialogs() = 0;
    // Tells a screen reader `news` as speech, wherever the focus is.
    virtual void Announce(const QString& news) = 0;
    // What the window tells of the frames it shows, for panes that follow them.
    virtual TWindowNews& News() = 0;
    // Sets one part of the drawing area's description; `tell` lets a screen
    // reader know the description changed.
    virtual void DescribeArea(TAreaPart part, const QString& text, bool tell = false) = 0;

    // An entry of the command table in `menu`, with the table's text and key,
    // whose shortcut works anywhere in the window. It does nothing while a
    // drag shapes a packet.
    virtual QAction* AddEntry(QMenu& menu, TCommandId command, std::function<void()> triggered) = 0;
    // The drawing area's menu with every feature's entries, once all are added.
    virtual const QMenu* Menu() const = 0;

    // Composes and presents the frame of the session now, and reports a fault.
    virtual void ShowFrame() = 0;
    // Draws the packet being shaped, then what `over` draws over it.
    virtual void ShowPreview(const std::function<void(TCanvas&)>& over = {}) = 0;

    // The playback worker: started unless "Stopped" is checked, paused, and
    // whether "Stopped" is checked.
    virtual void StartPlayback() = 0;
    virtual void PausePlayback() = 0;
    virtual bool Stopped() const = 0;
    // Checks "Stopped" as the user would: playback pauses and the frame of
    // the instant held is shown.
    virtual void Stop() = 0;

    // A drag that began without a press (the keys shaping a packet) is held
    // by `feature`: the pointer's moves and releases go to it until it lets
    // go or the next press begins another drag.
    virtual void HoldDrag(TFeature& feature) = 0;
    virtual void LetGoDrag(TFeature& feature) = 0;

    // The feature of type F, for the features that use one another and for tests.
    template <class F>
    F& Feature() const;

protected:
    // The features the window is host to, in its menu's order.
    std::vector<std::unique_ptr<TFeature>> features_;
};

template <class F>
F& TFeatureHost::Feature() const {
    for (const auto& feature : features_)
        if (auto* found = dynamic_cast<F*>(feature.get()))
            return *found;
    throw std::logic_error("the window has no such feature");
}
