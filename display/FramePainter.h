#pragma once

// Draws a frame plan with the platform layer's canvas: the background once
// per oscillator, resolution and size, and each frame over a copy of it.
// Where a text goes in a corner is decided here, from the font's metrics.

#include "Bitmap.h"
#include "FramePlan.h"

#include <QColor>
#include <QString>

QColor ToQColor(TRgb colour);
QColor ToQColor(TRgbFraction colour);
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// Black, and the potential.
void PaintBackground(TBitmap& background, const TPolyline& potential);

// The whole frame over `background`. Leaves the frame's pen yellow and 2 px
// wide, the pen the packet's curves are drawn with, on a black brush.
void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan);

// The preview of a kicking drag: its arrow in white and the velocity over it.
void PaintKickArrow(TBitmap& bitmap, const TKickArrow& arrow);

// The first point as a pixel, then lines of the polyline's pen.
void PaintPolyline(TBitmap& bitmap, const TPolyline& line);
