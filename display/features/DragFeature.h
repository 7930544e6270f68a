#pragma once

// Drags with a modifier held at the press. Shift shapes a coherent packet:
// the column sets the centre and the width stays the ground state's, whatever
// the row. Ctrl shapes the packet at the press as a plain drag does and then
// kicks it: the drag's horizontal distance sets its starting velocity.

#include "Feature.h"

class TFeatureHost;

class TDragFeature : public TFeature {
public:
    explicit TDragFeature(TFeatureHost& host) : host_(host) {}

    bool BeginDrag(int x, int y) override;
    void MoveDrag(int x, int y) override;
    void EndDrag(int x) override;

private:
    enum class TDragMode { Coherent, Kick };

    TFeatureHost& host_;
    TDragMode mode_ = TDragMode::Coherent;  // of the drag taken
    int pressColumn_ = 0;  // px: where a kicking drag was pressed
    int pressRow_ = 0;     // px
};
