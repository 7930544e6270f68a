#pragma once

// Drags with a modifier held at the press, as the engine's gesture decides
// them: Shift shapes a coherent packet, Ctrl kicks the packet shaped at the
// press (coherent with Shift too). A drag without either is the window's own.

#include "DragGesture.h"
#include "Feature.h"

class TFeatureHost;

class TDragFeature : public TFeature {
public:
    explicit TDragFeature(TFeatureHost& host) : host_(host) {}

    bool BeginDrag(int x, int y) override;
    void MoveDrag(int x, int y) override;
    void EndDrag(int x) override;

private:
    void Preview();

    TFeatureHost& host_;
    TDragGesture gesture_;
};
