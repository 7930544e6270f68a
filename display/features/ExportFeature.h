#pragma once

// The drawing area's picture saved as PNG or copied, or saved for paper as a
// handout, and the state at the shown instant exported as CSV.

#include "Feature.h"

class TFeatureHost;

class TExportFeature : public TFeature {
public:
    explicit TExportFeature(TFeatureHost& host) : host_(host) {}
    void AddEntries(QMenu& menu) override;

    void SaveImage();   // the drawing area as PNG at its device pixels, as the screen shows it
    // The drawing area's frame in the handout's colours, with the axes and a
    // title, at its device pixels as Save Image: SVG when the chosen name ends
    // in .svg, else PNG.
    void SaveHandout();
    void CopyImage();   // the same picture to the clipboard
    void ExportData();  // CSV of the state at the last frame's instant

private:
    TFeatureHost& host_;
};
