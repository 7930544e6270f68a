/*
 * Turns draw lists into pixels or SVG by running each command of the wanted layers on a canvas.
 * For the screen, PaintBackground draws the potential, TMarkedBackground keeps a copy with the
 * ground marks, and PaintFrame or PaintShapingFrame copies that into the frame and draws the frame
 * layer over it. FrameSvg has no bitmaps to copy and runs all layers onto one canvas. Texts must
 * go through Placed before they are painted, since PaintCommand skips those without a place.
 */
#include "FramePainter.h"

#include "SvgCanvas.h"
#include "TextPlacement.h"

#include <QFontMetrics>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The frame's font at `pixelSize`, the dialog font's family.
QFont FrameFontOfSize(int pixelSize) {
    QFont font = DialogFont();
    // At the dialog font's own pixel size the font is returned untouched.
    if (font.pixelSize() != pixelSize)
        font.setPixelSize(pixelSize);
    return font;
}

// The frame's texts measured as the canvases write them: an advance and the
// font's line height, whatever the text.
class TFontMeasurer final : public TTextMeasurer {
public:
    TTextExtent Measure(const std::string& text, int pixelSize) const override {
        const QFontMetrics& metrics = MetricsOf(pixelSize);
        return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
    }

private:
    // Searches the few sizes met so far and adds a missing one. The references returned point into
    // the deque, where adding at the end leaves earlier elements in place; a vector could move
    // them.
    const QFontMetrics& MetricsOf(int pixelSize) const {
        for (const auto& [size, metrics] : metrics_)
            if (size == pixelSize)
                return metrics;
        return metrics_.emplace_back(pixelSize, QFontMetrics(FrameFontOfSize(pixelSize))).second;
    }
    mutable std::deque<std::pair<int, QFontMetrics>> metrics_;  // a frame uses a size or two
};

void PaintTextOut(TCanvas& canvas, const TTextOutCommand& text) {
    // Setting the font only on a change saves work in a run of equal texts; PaintList puts the old
    // font back afterwards.
    if (canvas.Font.pixelSize() != text.PixelSize)
        canvas.Font = FrameFontOfSize(text.PixelSize);
    canvas.BrushColor = ToQColor(text.BoxColour);
    canvas.FontColor = ToQColor(text.Colour);
    canvas.TextOut(text.Box.Left, text.Box.Top, ToQString(text.Text));
}

// Each column's fill, with the potential kept over it: a bitmap over its
// background keeps the background's own pixels, at the device's grain; any
// other surface draws `potential` again over the columns.
void PaintColumnFill(TCanvas& frame, const TColumnFillCommand& fill, const TBitmap* background,
                     const TPolyline* potential, TRgb ground) {
    // Null when there is no background, when the potential need not be kept or when the canvas is
    // not a TBitmap; the columns are then filled one by one below.
    TBitmap* bitmap = background && fill.KeepsPotential ? dynamic_cast<TBitmap*>(&frame) : nullptr;
    if (bitmap) {
        std::vector<TBitmap::TColumnSpan> spans;
        spans.reserve(fill.Columns.size());
        for (const TPhaseColumn& column : fill.Columns)
            spans.push_back({column.Column, column.Top, column.Bottom, ToQColor(column.Colour).rgb()});
        bitmap->FillColumnsBeneath(spans, *background, ToQColor(ground));
        return;
    }
    for (const TPhaseColumn& column : fill.Columns) {
        frame.BrushColor = ToQColor(column.Colour);
        // Bottom is exclusive: a column with Top 10 and Bottom 14 paints rows 10 to 13.
        frame.FillRect(QRect(column.Column, column.Top, 1, column.Bottom - column.Top));
    }
    // The fills above may have covered the potential, so it is drawn again last.
    if (fill.KeepsPotential && potential)
        PaintPolyline(frame, *potential);
}

void PaintLines(TCanvas& frame, const TLinesCommand& lines) {
    frame.PenColor = ToQColor(lines.Colour);
    frame.PenWidth = lines.Width;
    frame.PenStyle = lines.Style == TLineStyle::Dot ? TPenStyle::Dot : TPenStyle::Solid;
    for (const auto& [from, to] : lines.Lines) {
        frame.MoveTo(from.X, from.Y);
        frame.LineTo(to.X, to.Y);
    }
}

void PaintDisc(TCanvas& frame, const TDisc& disc, TRgb colour) {
    frame.BrushColor = ToQColor(colour);
    for (int dy = -disc.Radius; dy <= disc.Radius; ++dy) {
        // HalfWidths holds a row each from top to bottom, 2 * Radius + 1 in all: with Radius 3, dy
        // from -3 to 3 reads entries 0 to 6. A half width of 2 paints 5 pixels, the centre column
        // and two on either side.
        const int half = disc.HalfWidths[dy + disc.Radius];
        frame.FillRect(QRect(disc.Column - half, disc.Row + dy, 2 * half + 1, 1));
    }
}

// What a painter of a list needs besides the canvas: the background the
// phase's fill keeps the potential from (a bitmap's, else `potential` drawn
// again) and the colour beneath it.
struct TPainting {
    TRgb Ground = FrameBlack;
    const TBitmap* Background = nullptr;
    const TPolyline* Potential = nullptr;
};

void PaintCommand(TCanvas& canvas, const TDrawCommand& command, TPainting& painting) {
    // The branch is picked at compile time for each shape the variant can hold. A shape without a
    // branch compiles and draws nothing, so a new kind of command needs its own branch here.
    std::visit(
        [&](const auto& shape) {
            using TShape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<TShape, TFillCommand>) {
                canvas.BrushColor = ToQColor(shape.Colour);
                canvas.FillRect(QRect(shape.Rect.Left, shape.Rect.Top, shape.Rect.Width, shape.Rect.Height));
            } else if constexpr (std::is_same_v<TShape, TPolyline>) {
                PaintPolyline(canvas, shape);
            } else if constexpr (std::is_same_v<TShape, TLinesCommand>) {
                PaintLines(canvas, shape);
            } else if constexpr (std::is_same_v<TShape, TColumnFillCommand>) {
                PaintColumnFill(canvas, shape, painting.Background, painting.Potential, painting.Ground);
            } else if constexpr (std::is_same_v<TShape, TDiscCommand>) {
                PaintDisc(canvas, shape.Disc, shape.Colour);
            } else if constexpr (std::is_same_v<TShape, TTextOutCommand>) {
                PaintTextOut(canvas, shape);
            }
            // A text command unplaced has no place yet: PlacedDrawList gives it one.
        },
        command.Shape);
}

// The commands of `list` on `layers`, in order; the canvas' font comes back as it was.
void PaintList(TCanvas& canvas, const TDrawList& list, std::initializer_list<TDrawLayer> layers,
               TPainting& painting) {
    // Text commands change the canvas' font, and callers rely on the one they set.
    const QFont font = canvas.Font;
    for (const TDrawCommand& command : list)
        if (std::find(layers.begin(), layers.end(), command.Layer) != layers.end())
            PaintCommand(canvas, command, painting);
    canvas.Font = font;
}

// `list` of `plan` with its texts placed for `canvas`' area.
TDrawList Placed(TDrawList list, const TFramePlan& plan, const TCanvas& canvas) {
    // Text sizes come from the same fonts that PaintTextOut writes with, so the places found here
    // fit what is drawn.
    return PlacedDrawList(std::move(list), plan, TFontMeasurer(), canvas.Width(), canvas.Height());
}

bool HasGround(const TDrawList& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const TDrawCommand& command) { return command.Layer == TDrawLayer::Ground; });
}

}  // namespace

QFont FrameTextFont(double scale) { return FrameFontOfSize(TextPixelSize(scale)); }

QColor ToQColor(TRgb colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

// These parts run from 0 to 1, unlike the whole numbers from 0 to 255 of the overload above.
QColor ToQColor(TRgbFraction colour) { return QColor::fromRgbF(colour.Red, colour.Green, colour.Blue); }

void PaintPolyline(TCanvas& bitmap, const TPolyline& line) {
    if (line.Points.empty())
        return;
    bitmap.PenColor = ToQColor(line.Colour);
    bitmap.PenWidth = line.Width;
    bitmap.PenStyle = line.Style == TLineStyle::Dot ? TPenStyle::Dot : TPenStyle::Solid;
    const TPoint first = line.Points.front();
    // A line of a single point has no LineTo, and this pixel is all that shows of it.
    bitmap.SetPixel(first.X, first.Y, bitmap.PenColor);
    bitmap.MoveTo(first.X, first.Y);
    for (std::size_t i = 1; i < line.Points.size(); ++i)
        bitmap.LineTo(line.Points[i].X, line.Points[i].Y);
}

void PaintBackground(TCanvas& background, const TPolyline& potential, TRgb fill) {
    // Only the ground colour is set: the background layer is drawn with no bitmap beneath it to
    // keep.
    TPainting painting{fill};
    PaintList(background, BackgroundDrawList(potential, fill, background.Width(), background.Height()),
              {TDrawLayer::Background}, painting);
}

void PaintKickArrow(TCanvas& bitmap, const TKickArrow& arrow) {
    const QColor white = ToQColor(MeanPositionColour);
    bitmap.PenColor = white;
    bitmap.MoveTo(arrow.FromColumn, arrow.Row);
    bitmap.LineTo(arrow.ToColumn, arrow.Row);
    // An arrow of no length has no direction and gets no head. Otherwise the barbs run back from
    // the tip: from column 100 to 140 with a HeadLength of 6, `back` is -6 and both end at column
    // 134.
    if (arrow.ToColumn != arrow.FromColumn) {
        const int back = arrow.ToColumn > arrow.FromColumn ? -arrow.HeadLength : arrow.HeadLength;
        bitmap.MoveTo(arrow.ToColumn, arrow.Row);
        bitmap.LineTo(arrow.ToColumn + back, arrow.Row - arrow.HeadHalfWidth);
        bitmap.MoveTo(arrow.ToColumn, arrow.Row);
        bitmap.LineTo(arrow.ToColumn + back, arrow.Row + arrow.HeadHalfWidth);
    }
    // The text is placed at the pixel size of the canvas' current font, so the caller has to set
    // that font first.
    PaintTextOut(bitmap, PlacedKickArrowText(arrow, bitmap.Width(), bitmap.Font.pixelSize(), TFontMeasurer()));
    // Frames plot with the packet's pen.
    bitmap.PenColor = ToQColor(DensityColour);
}

// Compares just the parts of the plan listed here, so a change elsewhere in it does not cause a
// redraw. The axis counts only while the levels are numbered, as only then do labels have to keep
// clear of it. A new input to the ground marks must be added here and to TMarks.
bool TMarkedBackground::TMarks::operator==(const TFramePlan& plan) const {
    return Levels == plan.EnergyLevels && MeanEnergy == plan.MeanEnergyLine &&
           Palette.EnergyLevel == plan.Palette.EnergyLevel && Palette.MeanEnergy == plan.Palette.MeanEnergy &&
           Look == plan.Look && (!Look.NumberedLevels || Axis == plan.Axis);
}

const TBitmap& TMarkedBackground::Of(const TBitmap& background, const TFramePlan& plan, const TDrawList& list) {
    // Returns the caller's own bitmap without a copy, so the result lives only as long as
    // `background`; the kept picture stays as it was.
    if (!HasGround(list))
        return background;
    // The revision tells of a background drawn anew even when the plan's marks are the same.
    if (background.Revision() != backgroundRevision_ || !(drawn_ == plan)) {
        marked_.Assign(background);
        marked_.Font = FrameTextFont(plan.Look.TextScale);
        TPainting painting{plan.Palette.Background};
        PaintList(marked_, list, {TDrawLayer::Ground}, painting);
        // Remembers what was drawn, in the order of TMarks' fields, for the comparison at the next
        // call.
        drawn_ = {plan.EnergyLevels, plan.MeanEnergyLine, plan.Palette, plan.Look, plan.Axis};
        backgroundRevision_ = background.Revision();
    }
    return marked_;
}

void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan, TMarkedBackground& marked) {
    // The texts are placed for the frame's size before the background is copied in, so the frame
    // must already have its size.
    const TDrawList list = Placed(FrameDrawList(plan), plan, frame);
    frame.Assign(marked.Of(background, plan, list));
    frame.Font = FrameTextFont(plan.Look.TextScale);
    // The column fill gets the plain background, not the marked copy that the frame starts from.
    TPainting painting{plan.Palette.Background, &background};
    PaintList(frame, list, {TDrawLayer::Frame}, painting);
    // The commands leave their own pens and brushes behind; these lines set the state that later
    // drawing on the frame counts on.
    frame.PenColor = ToQColor(DensityColour);
    frame.PenWidth = 2;
    frame.PenStyle = TPenStyle::Solid;
    frame.BrushColor = ToQColor(FrameBlack);
    frame.FontColor = ToQColor(DensityColour);
}

void PaintShapingFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& marks, const TPolyline& preview,
                       TMarkedBackground& marked) {
    // Takes the same steps as PaintFrame with the preview in the list, but does not set the
    // curves' pen and brush at the end.
    const TDrawList list = Placed(ShapingDrawList(marks, preview), marks, frame);
    frame.Assign(marked.Of(background, marks, list));
    TPainting painting{marks.Palette.Background, &background};
    PaintList(frame, list, {TDrawLayer::Frame}, painting);
}

QImage FrameImage(const TFramePlan& plan, const TPolyline& potential, double devicePixelRatio) {
    TBitmap background;
    TBitmap frame;
    // Both bitmaps get the same ratio and size, because the background is copied whole into the
    // frame.
    for (TBitmap* bitmap : {&background, &frame}) {
        bitmap->SetDevicePixelRatio(devicePixelRatio);
        bitmap->SetWidth(plan.Width);
        bitmap->SetHeight(plan.Height);
    }
    PaintBackground(background, potential, plan.Palette.Background);
    // Serves this one picture, so the ground marks are drawn afresh and nothing is kept for a
    // later call.
    TMarkedBackground marked;
    PaintFrame(frame, background, plan, marked);
    return frame.Image();
}

QByteArray FrameSvg(const TFramePlan& plan, const TPolyline& potential) {
    TSvgCanvas canvas(plan.Width, plan.Height, QStringLiteral("Zerthane"));
    canvas.Font = FrameTextFont(plan.Look.TextScale);
    // There is no background bitmap here, so the column fill draws the potential again from the
    // polyline.
    TPainting painting{plan.Palette.Background, nullptr, &potential};
    PaintList(canvas, BackgroundDrawList(potential, plan.Palette.Background, plan.Width, plan.Height),
              {TDrawLayer::Background}, painting);
    // Ground and frame go out in one pass, in the order of the list, over the background written
    // just before; in an SVG what is written later lies on top.
    PaintList(canvas, Placed(FrameDrawList(plan), plan, canvas), {TDrawLayer::Ground, TDrawLayer::Frame},
              painting);
    return canvas.Finish();
}
