#pragma once

// Draws a frame plan with the platform layer's canvas: the background once
// per oscillator, resolution and size, and each frame over a copy of it; or
// the whole frame at once onto any canvas, for a picture written to a file.
// Where a text goes in a corner is decided here, from the font's metrics.

#include "Bitmap.h"
#include "FramePlan.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

QColor ToQColor(TRgb colour);
QColor ToQColor(TRgbFraction colour);
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The background colour, and the potential.
void PaintBackground(TCanvas& background, const TPolyline& potential, TRgb fill = FrameBlack);

// The whole frame over `background`. Leaves the frame's pen yellow and 2 px
// wide, the pen the packet's curves are drawn with, on a black brush.
void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan);

// The plan's picture at its size, background (`potential`) included.
QImage FrameImage(const TFramePlan& plan, const TPolyline& potential);
// The same picture as an SVG document.
QByteArray FrameSvg(const TFramePlan& plan, const TPolyline& potential);

// The preview of a kicking drag: its arrow in white and the velocity over it.
void PaintKickArrow(TCanvas& canvas, const TKickArrow& arrow);

// The first point as a pixel, then lines of the polyline's pen.
void PaintPolyline(TCanvas& canvas, const TPolyline& line);
