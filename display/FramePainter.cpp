#include "FramePainter.h"

#include "SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Margin = 4;  // px from the drawing area's edges

void PaintText(TCanvas& bitmap, int x, int y, const std::string& text, TRgb colour, TRgb box) {
    bitmap.BrushColor = ToQColor(box);
    bitmap.FontColor = ToQColor(colour);
    bitmap.TextOut(x, y, ToQString(text));
}

// A larger text than the dialog font's that would run out of `width` is
// made smaller, down to the dialog font's size at least; the canvas' font
// comes back as it was.
class TFittedFont {
public:
    TFittedFont(TCanvas& canvas, const std::string& text, int width) : canvas_(canvas), font_(canvas.Font) {
        const int least = DialogFont().pixelSize();
        const QString shown = ToQString(text);
        QFont font = canvas.Font;
        while (font.pixelSize() > least && canvas.TextWidth(shown) > width) {
            font.setPixelSize(font.pixelSize() - 1);
            canvas.Font = font;
        }
    }
    ~TFittedFont() { canvas_.Font = font_; }
    TFittedFont(const TFittedFont&) = delete;
    TFittedFont& operator=(const TFittedFont&) = delete;

private:
    TCanvas& canvas_;
    QFont font_;
};

void PaintCurveLegend(TCanvas& bitmap, const TCurveLegend& legend, TRgb box) {
    if (legend.Lines.empty())
        return;
    int width = 0;
    for (const auto& [text, colour] : legend.Lines)
        width = std::max(width, bitmap.TextWidth(ToQString(text)));
    const int lineHeight = bitmap.TextHeight(ToQString(legend.Lines.front().first));
    // An area too small for it keeps its curves.
    if (bitmap.Width() < 4 * width || bitmap.Height() < 6 * lineHeight)
        return;
    const int left = bitmap.Width() - width - Margin;
    int top = Margin;
    for (const auto& [text, colour] : legend.Lines) {
        PaintText(bitmap, left, top, text, colour, box);
        top += lineHeight;
    }
}

void PaintPhaseLegend(TCanvas& bitmap, const TPhaseLegend& legend, TRgb box, TRgb label) {
    const QString low = ToQString(legend.Low);
    const QString high = ToQString(legend.High);
    const QString title = ToQString(legend.Title);
    const int stripWidth = static_cast<int>(legend.Strip.size());  // px
    constexpr int StripHeight = 8;  // px
    const int textHeight = bitmap.TextHeight(title);
    const int boxWidth = bitmap.TextWidth(low) + stripWidth + bitmap.TextWidth(high) + 4 * Margin;
    const int boxHeight = textHeight + StripHeight + 3 * Margin;
    // Too small an area keeps its picture: a legend would cover all of it.
    if (bitmap.Width() < 2 * boxWidth || bitmap.Height() < 3 * boxHeight)
        return;
    const int left = bitmap.Width() - boxWidth - Margin;
    const int top = Margin;
    bitmap.BrushColor = ToQColor(box);
    bitmap.FillRect(QRect(left, top, boxWidth, boxHeight));
    PaintText(bitmap, left + (boxWidth - bitmap.TextWidth(title)) / 2, top + Margin / 2, legend.Title, label, box);
    const int stripTop = top + textHeight + 2 * Margin;
    const int stripLeft = left + 2 * Margin + bitmap.TextWidth(low);
    for (int i = 0; i < stripWidth; ++i) {
        bitmap.BrushColor = ToQColor(legend.Strip[i]);
        bitmap.FillRect(QRect(stripLeft + i, stripTop, 1, StripHeight));
    }
    const int labelTop = stripTop + (StripHeight - textHeight) / 2;
    PaintText(bitmap, left + Margin, labelTop, legend.Low, label, box);
    PaintText(bitmap, stripLeft + stripWidth + Margin, labelTop, legend.High, label, box);
}

// Each column's fill, with the potential kept over it: a bitmap over its
// background keeps the background's own pixels, at the device's grain; any
// other surface draws `potential` again over the columns.
void PaintPhaseColumns(TCanvas& frame, const TBitmap* background, const TPolyline* potential,
                       const TFramePlan& plan) {
    TBitmap* bitmap = background ? dynamic_cast<TBitmap*>(&frame) : nullptr;
    for (const TPhaseColumn& fill : plan.PhaseColumns) {
        frame.BrushColor = ToQColor(fill.Colour);
        const QRect column(fill.Column, fill.Top, 1, fill.Bottom - fill.Top);
        if (bitmap)
            bitmap->FillRectBeneath(column, *background, ToQColor(plan.Palette.Background));
        else
            frame.FillRect(column);
    }
    if (!bitmap && potential)
        PaintPolyline(frame, *potential);
}

void PaintSpreadBand(TCanvas& frame, const TSpreadBand& band, const TFramePalette& palette) {
    frame.BrushColor = ToQColor(palette.SpreadBand);
    frame.FillRect(QRect(band.Left, band.Bottom - band.Height, band.Right - band.Left + 1, band.Height));
    frame.PenColor = ToQColor(palette.MeanPosition);
    frame.PenWidth = 1;
    frame.PenStyle = TPenStyle::Dot;
    frame.MoveTo(band.MeanColumn, 0);
    frame.LineTo(band.MeanColumn, band.Bottom);
}

void PaintDisc(TCanvas& frame, const TDisc& disc, TRgb colour) {
    frame.BrushColor = ToQColor(colour);
    for (int dy = -disc.Radius; dy <= disc.Radius; ++dy) {
        const int half = disc.HalfWidths[dy + disc.Radius];
        frame.FillRect(QRect(disc.Column - half, disc.Row + dy, 2 * half + 1, 1));
    }
}

void PaintLevelLine(TCanvas& frame, const TLevelLine& line, TRgb colour, int width) {
    frame.PenColor = ToQColor(colour);
    frame.PenWidth = width;
    frame.PenStyle = TPenStyle::Solid;
    frame.MoveTo(line.Left, line.Row);
    frame.LineTo(line.Right, line.Row);
}

// The row above which the axis' labels leave the bottom free.
int AxisLabelTop(const TCanvas& frame, const TAxis& axis);
// Where each of the axis' labels is written.
std::vector<QRect> AxisLabelBoxes(const TCanvas& frame, const TAxis& axis);

// Each level's n beside its right end, else beside its left end, wherever
// the axis' labels leave it room: levels closer together than the text is
// tall are numbered one in so many, and no number covers another.
void PaintLevelNumbers(TCanvas& frame, const TFramePlan& plan) {
    const int textHeight = frame.TextHeight(QStringLiteral("0"));
    const std::vector<QRect> axisLabels = plan.Axis ? AxisLabelBoxes(frame, *plan.Axis) : std::vector<QRect>();
    const QRect area(0, 0, frame.Width(), frame.Height());
    int lastTop = frame.Height();
    for (std::size_t n = 0; n < plan.EnergyLevels.size(); ++n) {
        const TLevelLine& level = plan.EnergyLevels[n];
        const std::string text = "n = " + std::to_string(n);
        const int width = frame.TextWidth(ToQString(text));
        const int beside = level.Row - textHeight / 2;
        if (beside < 0)
            break;
        const QPoint places[] = {{level.Right + Margin, beside}, {level.Left - Margin - width, beside}};
        for (const QPoint& place : places) {
            const QRect box(std::clamp(place.x(), 0, std::max(0, frame.Width() - width)), place.y(), width, textHeight);
            const bool clear = area.contains(box) && box.bottom() < lastTop &&
                               std::none_of(axisLabels.begin(), axisLabels.end(),
                                            [&](const QRect& label) { return label.intersects(box); });
            if (clear) {
                PaintText(frame, box.left(), box.top(), text, plan.Palette.Axis, plan.Palette.Background);
                lastTop = box.top();
                break;
            }
        }
    }
}

void PaintEnergyLadder(TCanvas& frame, const TFramePlan& plan) {
    for (const TLevelLine& level : plan.EnergyLevels)
        PaintLevelLine(frame, level, plan.Palette.EnergyLevel, 1);
    if (plan.MeanEnergyLine)
        PaintLevelLine(frame, *plan.MeanEnergyLine, plan.Palette.MeanEnergy, 2);
    if (plan.Look.NumberedLevels)
        PaintLevelNumbers(frame, plan);
}

// The text in lines no wider than `width` where it can break, at each
// `separator`, which a break drops.
std::vector<std::string> WrappedLines(const TCanvas& canvas, const std::string& text, int width,
                                      const std::string& separator) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string piece = text.substr(start, end - start);
        const std::string longer = line.empty() ? piece : line + separator + piece;
        if (!line.empty() && canvas.TextWidth(ToQString(longer)) > width) {
            lines.push_back(line);
            line = piece;
        } else {
            line = longer;
        }
        start = end + separator.size();
    }
    lines.push_back(line);
    return lines;
}

// The row above which the axis' labels leave the bottom free.
int AxisLabelTop(const TCanvas& frame, const TAxis& axis) {
    return axis.Row - axis.TickLength - 1 - frame.TextHeight(QStringLiteral("0"));
}

std::vector<QRect> AxisLabelBoxes(const TCanvas& frame, const TAxis& axis) {
    const int top = AxisLabelTop(frame, axis);
    std::vector<QRect> boxes;
    for (const TAxisTick& tick : axis.Ticks) {
        const int width = frame.TextWidth(ToQString(tick.Label));
        // Labels at the edges stay whole inside the area.
        const int left = std::clamp(tick.Column - width / 2, 0, std::max(0, frame.Width() - width));
        boxes.emplace_back(left, top, width, frame.TextHeight(ToQString(tick.Label)));
    }
    return boxes;
}

// The axis' labels go beneath the curves, so no curve loses a pixel to them.
// Where larger text makes neighbours meet, one of them goes unwritten.
void PaintAxisLabels(TCanvas& frame, const TAxis& axis, const TFramePalette& palette) {
    constexpr int LeastGap = 4;  // px between two labels
    const std::vector<QRect> boxes = AxisLabelBoxes(frame, axis);
    std::optional<QRect> last;
    for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
        if (last && boxes[i].left() < last->right() + 1 + LeastGap)
            continue;
        PaintText(frame, boxes[i].left(), boxes[i].top(), axis.Ticks[i].Label, palette.Axis, palette.Background);
        last = boxes[i];
    }
}

// The line and ticks go over the curves: the density's zero lies on the bottom row.
void PaintAxisLine(TCanvas& frame, const TAxis& axis, const TFramePalette& palette) {
    frame.PenColor = ToQColor(palette.Axis);
    frame.PenWidth = 1;
    frame.PenStyle = TPenStyle::Solid;
    frame.MoveTo(axis.Left, axis.Row);
    frame.LineTo(axis.Right, axis.Row);
    for (const TAxisTick& tick : axis.Ticks) {
        frame.MoveTo(tick.Column, axis.Row);
        frame.LineTo(tick.Column, axis.Row - axis.TickLength);
    }
}

// The note of what the basis cannot hold, bottom-left: clear of the spread
// band along the bottom, or above the axis' labels; beneath the curves.
void PaintBasisNotice(TCanvas& frame, const TFramePlan& plan) {
    const std::vector<std::string> lines = WrappedLines(frame, plan.BasisNotice, frame.Width() - 2 * Margin, " ");
    const int lineHeight = frame.TextHeight(ToQString(plan.BasisNotice));
    const int bottom = plan.Axis ? AxisLabelTop(frame, *plan.Axis) - 2 : frame.Height() - 2 * Margin;
    int top = bottom - lineHeight * static_cast<int>(lines.size());
    for (const std::string& line : lines) {
        PaintText(frame, Margin, top, line, plan.Palette.Notice, plan.Palette.Background);
        top += lineHeight;
    }
}

bool HasGroundMarks(const TFramePlan& plan) {
    return !plan.EnergyLevels.empty() || plan.MeanEnergyLine || !plan.BasisNotice.empty() || plan.Axis;
}

// The marks beneath the curves.
void PaintGroundMarks(TCanvas& frame, const TFramePlan& plan) {
    PaintEnergyLadder(frame, plan);
    if (!plan.BasisNotice.empty())
        PaintBasisNotice(frame, plan);
    if (plan.Axis)
        PaintAxisLabels(frame, *plan.Axis, plan.Palette);
}

// Everything over the background and the ground marks: `background` is read
// where the phase view keeps its potential, or else `potential` is drawn
// again over the columns.
void PaintOverGround(TCanvas& frame, const TBitmap* background, const TPolyline* potential, const TFramePlan& plan) {
    const TFramePalette& palette = plan.Palette;
    if (!plan.HasPacket) {
        const TFittedFont fitted(frame, plan.Prompt, frame.Width() - 2 * Margin);
        const QString prompt = ToQString(plan.Prompt);
        PaintText(frame, (frame.Width() - frame.TextWidth(prompt)) / 2, (frame.Height() - frame.TextHeight(prompt)) / 2,
                  plan.Prompt, palette.Density, palette.Background);
    } else if (!plan.TablePending) {
        if (plan.Density)
            PaintPolyline(frame, *plan.Density);
        if (plan.RealPart)
            PaintPolyline(frame, *plan.RealPart);
        if (plan.ImaginaryPart)
            PaintPolyline(frame, *plan.ImaginaryPart);
        if (plan.CurveLegend)
            PaintCurveLegend(frame, *plan.CurveLegend, palette.Background);
        if (plan.PhaseView) {
            PaintPhaseColumns(frame, background, potential, plan);
            if (plan.Density)
                PaintPolyline(frame, *plan.Density);
        }
        if (plan.PhaseLegend)
            PaintPhaseLegend(frame, *plan.PhaseLegend, palette.Background, palette.Label);
    }
    if (plan.BrightPotential)
        PaintPolyline(frame, *plan.BrightPotential);
    if (plan.SpreadBand)
        PaintSpreadBand(frame, *plan.SpreadBand, palette);
    if (plan.ClassicalDisc)
        PaintDisc(frame, *plan.ClassicalDisc, palette.ClassicalParticle);
    if (plan.Axis)
        PaintAxisLine(frame, *plan.Axis, palette);
    int top = Margin;
    // The title breaks between its parts where the area is narrow.
    for (const std::string& line : plan.Title.empty() ? std::vector<std::string>()
                                                       : WrappedLines(frame, plan.Title, frame.Width() - 2 * Margin,
                                                                      " · ")) {
        PaintText(frame, Margin, top, line, palette.Label, palette.Background);
        top += frame.TextHeight(ToQString(line));
    }
    if (!plan.TimeReadout.empty()) {
        const TFittedFont fitted(frame, plan.TimeReadout, frame.Width() - 2 * Margin);
        PaintText(frame, Margin, top, plan.TimeReadout, palette.Label, palette.Background);
    }
    if (!plan.MeasurementLine.empty()) {
        const TFittedFont fitted(frame, plan.MeasurementLine, frame.Width() - 2 * Margin);
        PaintText(frame, Margin, top, plan.MeasurementLine, palette.Density, palette.Background);
    }
}

}  // namespace

QFont FrameTextFont(double scale) {
    QFont font = DialogFont();
    if (scale != 1.0 && std::isfinite(scale) && scale > 0.0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

QColor ToQColor(TRgb colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

QColor ToQColor(TRgbFraction colour) { return QColor::fromRgbF(colour.Red, colour.Green, colour.Blue); }

void PaintPolyline(TCanvas& bitmap, const TPolyline& line) {
    if (line.Points.empty())
        return;
    bitmap.PenColor = ToQColor(line.Colour);
    bitmap.PenWidth = line.Width;
    bitmap.PenStyle = line.Style == TLineStyle::Dot ? TPenStyle::Dot : TPenStyle::Solid;
    const TPoint first = line.Points.front();
    bitmap.SetPixel(first.X, first.Y, bitmap.PenColor);
    bitmap.MoveTo(first.X, first.Y);
    for (std::size_t i = 1; i < line.Points.size(); ++i)
        bitmap.LineTo(line.Points[i].X, line.Points[i].Y);
}

void PaintBackground(TCanvas& background, const TPolyline& potential, TRgb fill) {
    background.BrushColor = ToQColor(fill);
    background.FillRect(QRect(0, 0, background.Width(), background.Height()));
    PaintPolyline(background, potential);
}

void PaintKickArrow(TCanvas& bitmap, const TKickArrow& arrow) {
    const QColor white = ToQColor(MeanPositionColour);
    bitmap.PenColor = white;
    bitmap.MoveTo(arrow.FromColumn, arrow.Row);
    bitmap.LineTo(arrow.ToColumn, arrow.Row);
    if (arrow.ToColumn != arrow.FromColumn) {
        const int back = arrow.ToColumn > arrow.FromColumn ? -arrow.HeadLength : arrow.HeadLength;
        bitmap.MoveTo(arrow.ToColumn, arrow.Row);
        bitmap.LineTo(arrow.ToColumn + back, arrow.Row - arrow.HeadHalfWidth);
        bitmap.MoveTo(arrow.ToColumn, arrow.Row);
        bitmap.LineTo(arrow.ToColumn + back, arrow.Row + arrow.HeadHalfWidth);
    }
    const QString text = ToQString(arrow.Text);
    bitmap.BrushColor = ToQColor(FrameBlack);
    bitmap.FontColor = white;
    const int textX = std::clamp(std::min(arrow.ToColumn, arrow.FromColumn), 0,
                                 std::max(0, bitmap.Width() - bitmap.TextWidth(text)));
    const int textY = std::max(0, arrow.Row - bitmap.TextHeight(text) - arrow.HeadHalfWidth - 2);
    bitmap.TextOut(textX, textY, text);
    // Frames plot with the packet's pen.
    bitmap.PenColor = ToQColor(DensityColour);
}

bool TMarkedBackground::TMarks::operator==(const TFramePlan& plan) const {
    return Levels == plan.EnergyLevels && MeanEnergy == plan.MeanEnergyLine && Notice == plan.BasisNotice &&
           Axis == plan.Axis && Palette.Background == plan.Palette.Background && Palette.Axis == plan.Palette.Axis &&
           Palette.EnergyLevel == plan.Palette.EnergyLevel && Palette.MeanEnergy == plan.Palette.MeanEnergy &&
           Palette.Notice == plan.Palette.Notice && Look == plan.Look;
}

const TBitmap& TMarkedBackground::Of(const TBitmap& background, const TFramePlan& plan) {
    if (!HasGroundMarks(plan))
        return background;
    if (background.Revision() != backgroundRevision_ || !(drawn_ == plan)) {
        marked_.Assign(background);
        marked_.Font = FrameTextFont(plan.Look.TextScale);
        PaintGroundMarks(marked_, plan);
        drawn_ = {plan.EnergyLevels, plan.MeanEnergyLine, plan.BasisNotice, plan.Axis, plan.Palette, plan.Look};
        backgroundRevision_ = background.Revision();
    }
    return marked_;
}

void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan, TMarkedBackground& marked) {
    frame.Assign(marked.Of(background, plan));
    frame.Font = FrameTextFont(plan.Look.TextScale);
    PaintOverGround(frame, &background, nullptr, plan);
    frame.PenColor = ToQColor(DensityColour);
    frame.PenWidth = 2;
    frame.PenStyle = TPenStyle::Solid;
    frame.BrushColor = ToQColor(FrameBlack);
    frame.FontColor = ToQColor(DensityColour);
}

QImage FrameImage(const TFramePlan& plan, const TPolyline& potential) {
    TBitmap background;
    TBitmap frame;
    for (TBitmap* bitmap : {&background, &frame}) {
        bitmap->SetWidth(plan.Width);
        bitmap->SetHeight(plan.Height);
    }
    PaintBackground(background, potential, plan.Palette.Background);
    TMarkedBackground marked;
    PaintFrame(frame, background, plan, marked);
    return frame.Image();
}

QByteArray FrameSvg(const TFramePlan& plan, const TPolyline& potential) {
    TSvgCanvas canvas(plan.Width, plan.Height, QStringLiteral("Zerthane"));
    PaintBackground(canvas, potential, plan.Palette.Background);
    canvas.Font = FrameTextFont(plan.Look.TextScale);
    PaintGroundMarks(canvas, plan);
    PaintOverGround(canvas, nullptr, &potential, plan);
    return canvas.Finish();
}
