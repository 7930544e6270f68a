#include "FramePainter.h"

#include <algorithm>

namespace {

constexpr int Margin = 4;  // px from the drawing area's edges

void PaintText(TBitmap& bitmap, int x, int y, const std::string& text, TRgb colour) {
    bitmap.BrushColor = ToQColor(FrameBlack);
    bitmap.FontColor = ToQColor(colour);
    bitmap.TextOut(x, y, ToQString(text));
}

void PaintCurveLegend(TBitmap& bitmap, const TCurveLegend& legend) {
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
        PaintText(bitmap, left, top, text, colour);
        top += lineHeight;
    }
}

void PaintPhaseLegend(TBitmap& bitmap, const TPhaseLegend& legend) {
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
    bitmap.BrushColor = ToQColor(FrameBlack);
    bitmap.FillRect(QRect(left, top, boxWidth, boxHeight));
    PaintText(bitmap, left + (boxWidth - bitmap.TextWidth(title)) / 2, top + Margin / 2, legend.Title, LabelColour);
    const int stripTop = top + textHeight + 2 * Margin;
    const int stripLeft = left + 2 * Margin + bitmap.TextWidth(low);
    for (int i = 0; i < stripWidth; ++i) {
        bitmap.BrushColor = ToQColor(legend.Strip[i]);
        bitmap.FillRect(QRect(stripLeft + i, stripTop, 1, StripHeight));
    }
    const int labelTop = stripTop + (StripHeight - textHeight) / 2;
    PaintText(bitmap, left + Margin, labelTop, legend.Low, LabelColour);
    PaintText(bitmap, stripLeft + stripWidth + Margin, labelTop, legend.High, LabelColour);
}

// Each column's fill, with the background's potential kept over it.
void PaintPhaseColumns(TBitmap& frame, const TBitmap& background, const TFramePlan& plan) {
    for (const TPhaseColumn& fill : plan.PhaseColumns) {
        frame.BrushColor = ToQColor(fill.Colour);
        frame.FillRectBeneath(QRect(fill.Column, fill.Top, 1, fill.Bottom - fill.Top), background);
    }
}

void PaintSpreadBand(TBitmap& frame, const TSpreadBand& band) {
    frame.BrushColor = ToQColor(SpreadBandColour);
    frame.FillRect(QRect(band.Left, band.Bottom - band.Height, band.Right - band.Left + 1, band.Height));
    frame.PenColor = ToQColor(MeanPositionColour);
    frame.PenWidth = 1;
    frame.PenStyle = TPenStyle::Dot;
    frame.MoveTo(band.MeanColumn, 0);
    frame.LineTo(band.MeanColumn, band.Bottom);
}

void PaintDisc(TBitmap& frame, const TDisc& disc) {
    frame.BrushColor = ToQColor(ClassicalParticleColour);
    for (int dy = -disc.Radius; dy <= disc.Radius; ++dy) {
        const int half = disc.HalfWidths[dy + disc.Radius];
        frame.FillRect(QRect(disc.Column - half, disc.Row + dy, 2 * half + 1, 1));
    }
}

}  // namespace

QColor ToQColor(TRgb colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

QColor ToQColor(TRgbFraction colour) { return QColor::fromRgbF(colour.Red, colour.Green, colour.Blue); }

void PaintPolyline(TBitmap& bitmap, const TPolyline& line) {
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

void PaintBackground(TBitmap& background, const TPolyline& potential) {
    background.BrushColor = ToQColor(FrameBlack);
    background.FillRect(QRect(0, 0, background.Width(), background.Height()));
    PaintPolyline(background, potential);
}

void PaintKickArrow(TBitmap& bitmap, const TKickArrow& arrow) {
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

void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan) {
    frame.Assign(background);
    {
        if (!plan.HasPacket) {
            const QString prompt = ToQString(plan.Prompt);
            PaintText(frame, (frame.Width() - frame.TextWidth(prompt)) / 2,
                      (frame.Height() - frame.TextHeight(prompt)) / 2, plan.Prompt, DensityColour);
        } else if (!plan.TablePending) {
            if (plan.Density)
                PaintPolyline(frame, *plan.Density);
            if (plan.RealPart)
                PaintPolyline(frame, *plan.RealPart);
            if (plan.ImaginaryPart)
                PaintPolyline(frame, *plan.ImaginaryPart);
            if (plan.CurveLegend)
                PaintCurveLegend(frame, *plan.CurveLegend);
            if (plan.PhaseView) {
                PaintPhaseColumns(frame, background, plan);
                if (plan.Density)
                    PaintPolyline(frame, *plan.Density);
            }
            if (plan.PhaseLegend)
                PaintPhaseLegend(frame, *plan.PhaseLegend);
        }
        if (plan.BrightPotential)
            PaintPolyline(frame, *plan.BrightPotential);
        if (plan.SpreadBand)
            PaintSpreadBand(frame, *plan.SpreadBand);
        if (plan.ClassicalDisc)
            PaintDisc(frame, *plan.ClassicalDisc);
        if (!plan.TimeReadout.empty())
            PaintText(frame, Margin, Margin, plan.TimeReadout, LabelColour);
        if (!plan.MeasurementLine.empty())
            PaintText(frame, Margin, Margin, plan.MeasurementLine, DensityColour);
    }
    frame.PenColor = ToQColor(DensityColour);
    frame.PenWidth = 2;
    frame.PenStyle = TPenStyle::Solid;
    frame.BrushColor = ToQColor(FrameBlack);
    frame.FontColor = ToQColor(DensityColour);
}
