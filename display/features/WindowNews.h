#pragma once

// What the window tells of the frames it shows, for the panes that follow
// them. Each comes after the window has drawn the change it tells of.

#include <QObject>

class TWindowNews : public QObject {
    Q_OBJECT

signals:
    void PacketReleased();     // a new expansion plays from t = 0
    void OscillatorChanged();  // mass or spring constant changed; the packet is gone
    void AreaResized();        // the drawing area has a new size
    void FrameComposed();      // the session's snapshot holds the instant now shown
};
