#pragma once

// Shaping a packet with the keys, for whoever cannot use the mouse. The
// drawing area takes the focus with Tab after the panel's controls, or with
// D; a keyboard cursor stands for the pointer. The arrows move it (left and
// right the centre, up and down the peak's height) with the mouse's preview,
// Alt or Page Up/Down make larger steps, Shift with an arrow previews a
// coherent packet, and Ctrl+Left/Right set a kick as a Ctrl-drag's sideways
// distance does. Enter plays the drawn packet, Shift+Enter the coherent one,
// Ctrl+Enter the kicked one; Escape abandons the shape. Each step is spoken.

#include "Feature.h"
#include "KeyboardCursor.h"

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class TFeatureHost;

class TKeyboardDrawFeature : public QObject, public TFeature {
public:
    explicit TKeyboardDrawFeature(TFeatureHost& host);
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }

    // While the keys shape they hold the window's drag, and the pointer's
    // moves without a button leave the shape alone; a mouse press takes the
    // shaping over.
    void DragTakenOver() override;

    bool Shaping() const { return shaping_; }
    int CursorColumn() const { return cursor_.Column(); }  // px
    int CursorRow() const { return cursor_.Row(); }        // px

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPress(const QKeyEvent& key);
    // Moves the cursor for `key`, or only starts it; begins shaping if needed.
    void Step(std::optional<TCursorKey> key, TCursorModifiers held = {});
    void ShowShape();
    void Play(Qt::KeyboardModifiers modifiers);
    void Abandon();
    void EndShaping();

    TFeatureHost& host_;
    bool shaping_ = false;  // the keys shape a packet: the window is in its drag
    TKeyboardCursor cursor_;  // where the keys shape, and the kick they set
};
