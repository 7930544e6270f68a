#pragma once

// Draws a frame plan's draw list with the platform layer's canvas: a loop
// over its commands, the background once per oscillator, resolution and
// size, the ground beneath the curves when its marks change, and each frame
// over a copy of them; or the whole list at once onto any canvas, for a
// picture written to a file. The texts are placed by the engine
// (PlacedDrawList) on this font's metrics and only written here.

#include "Bitmap.h"
#include "FramePlan.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

QColor ToQColor(TRgb colour);
QColor ToQColor(TRgbFraction colour);
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The font the frame's texts are written in, `scale` times the dialog
// font's size; at 1 the dialog font itself.
QFont FrameTextFont(double scale);

// The background colour, and the potential.
void PaintBackground(TCanvas& background, const TPolyline& potential, TRgb fill = FrameBlack);

// The background with the marks beneath the curves drawn over it (energy
// levels, ⟨E⟩). They hold while a packet plays, so they are drawn once and
// copied into every frame with the background; drawn again when the plan's
// marks or the background change.
class TMarkedBackground {
public:
    // `background` with the ground commands of `list`, the plan's draw
    // list, over it; `background` itself where the list has none.
    const TBitmap& Of(const TBitmap& background, const TFramePlan& plan, const TDrawList& list);

private:
    struct TMarks {
        std::vector<TLevelLine> Levels;
        std::optional<TLevelLine> MeanEnergy;
        TFramePalette Palette;
        TFrameLook Look;
        std::optional<TAxis> Axis;  // the levels' labels keep clear of its labels
        bool operator==(const TFramePlan& plan) const;
    };

    TBitmap marked_;
    TMarks drawn_;
    std::uint64_t backgroundRevision_ = 0;  // none
};

// The whole frame over `background`, its marks beneath the curves kept in
// `marked`. Leaves the frame's pen yellow and 2 px wide, the pen the
// packet's curves are drawn with, on a black brush.
void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan, TMarkedBackground& marked);

// A packet being shaped: `preview` over the background and the marks of
// `marks` (the oscillator's, PlanOscillatorMarks), their texts over it.
void PaintShapingFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& marks, const TPolyline& preview,
                       TMarkedBackground& marked);

// The plan's picture at its size, background (`potential`) included, with
// `devicePixelRatio` device pixels per logical one, as a screen scaled so shows it.
QImage FrameImage(const TFramePlan& plan, const TPolyline& potential, double devicePixelRatio = 1.0);
// The same picture as an SVG document.
QByteArray FrameSvg(const TFramePlan& plan, const TPolyline& potential);

// The preview of a kicking drag: its arrow in white and the velocity over it.
void PaintKickArrow(TCanvas& canvas, const TKickArrow& arrow);

// The first point as a pixel, then lines of the polyline's pen.
void PaintPolyline(TCanvas& canvas, const TPolyline& line);
