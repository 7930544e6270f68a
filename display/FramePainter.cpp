#include "FramePainter.h"

#include "SvgCanvas.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <limits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Margin = 4;   // px from the drawing area's edges
constexpr int Backing = 2;  // px of the background's colour around a text, clear of every line

void PaintText(TCanvas& bitmap, int x, int y, const std::string& text, TRgb colour, TRgb box) {
    bitmap.BrushColor = ToQColor(box);
    bitmap.FontColor = ToQColor(colour);
    bitmap.TextOut(x, y, ToQString(text));
}

// What a text at (x, y) covers with its backing.
QRect BackedRect(const TCanvas& canvas, int x, int y, const std::string& text) {
    const QString shown = ToQString(text);
    return QRect(x, y, canvas.TextWidth(shown), canvas.TextHeight(shown))
        .adjusted(-Backing, -Backing, Backing, Backing);
}

void PaintBacking(TCanvas& canvas, const QRect& rect, TRgb colour) {
    canvas.BrushColor = ToQColor(colour);
    canvas.FillRect(rect);
}

void PaintBackedText(TCanvas& canvas, int x, int y, const std::string& text, TRgb colour, TRgb background) {
    PaintBacking(canvas, BackedRect(canvas, x, y, text), background);
    PaintText(canvas, x, y, text, colour, background);
}

// The texts already placed in a frame, so later ones keep clear of them.
class TPlacedTexts {
public:
    void Add(const QRect& rect) { rects_.push_back(rect); }
    bool Meets(const QRect& rect) const {
        return std::any_of(rects_.begin(), rects_.end(), [&rect](const QRect& r) { return r.intersects(rect); });
    }
    // The row under the texts that begin above `row`.
    int BottomOfThoseAbove(int row) const {
        int bottom = 0;
        for (const QRect& r : rects_)
            if (r.top() < row)
                bottom = std::max(bottom, r.bottom() + 1);
        return bottom;
    }

private:
    std::vector<QRect> rects_;
};

// The highest row (smallest y) a polyline reaches over columns left … right,
// its pen's width included; INT_MAX where it does not pass there.
int HighestRowOver(const TPolyline& line, int left, int right) {
    int highest = std::numeric_limits<int>::max();
    const int reach = line.Width;
    const std::vector<TPoint>& points = line.Points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint a = points[i];
        const TPoint b = i + 1 < points.size() ? points[i + 1] : a;
        if (std::max(a.X, b.X) < left - reach || std::min(a.X, b.X) > right + reach)
            continue;
        // The segment clipped to the columns: its ends there are its highest.
        const auto rowAt = [&](int x) {
            if (a.X == b.X)
                return std::min(a.Y, b.Y);
            const double t = std::clamp(static_cast<double>(x - a.X) / (b.X - a.X), 0.0, 1.0);
            return static_cast<int>(std::floor(a.Y + t * (b.Y - a.Y)));
        };
        highest = std::min({highest, rowAt(left - reach), rowAt(right + reach)});
    }
    return highest == std::numeric_limits<int>::max() ? highest : highest - reach;
}

// Whether a curve or the phase's fill passes through `rect`.
bool CurvesMeet(const TFramePlan& plan, const QRect& rect) {
    for (const std::optional<TPolyline>* line : {&plan.Density, &plan.RealPart, &plan.ImaginaryPart})
        if (*line && HighestRowOver(**line, rect.left(), rect.right()) <= rect.bottom())
            return true;
    return std::any_of(plan.PhaseColumns.begin(), plan.PhaseColumns.end(), [&rect](const TPhaseColumn& fill) {
        return fill.Column >= rect.left() && fill.Column <= rect.right() && fill.Top <= rect.bottom();
    });
}

// Where a legend of `size` goes along the top: the right-most place, under
// the texts there already, where no curve passes; the top-right corner when
// the curves pass everywhere.
QPoint LegendPlace(const TCanvas& frame, const TFramePlan& plan, const TPlacedTexts& placed, QSize size) {
    const int right = frame.Width() - size.width() - Margin;
    const int underTop = placed.BottomOfThoseAbove(frame.Height() / 3) + Margin;
    const QPoint corner(right, placed.Meets(QRect(QPoint(right, Margin), size)) ? underTop : Margin);
    for (const int top : {Margin, underTop})
        for (int left = right; left >= Margin; left -= Margin) {
            const QRect rect(QPoint(left, top), size);
            if (rect.bottom() < frame.Height() && !placed.Meets(rect) && !CurvesMeet(plan, rect))
                return rect.topLeft();
        }
    return corner;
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

// The font a text is written in to fit `width`, as TFittedFont chooses it.
QFont FittedFont(TCanvas& canvas, const std::string& text, int width) {
    const TFittedFont fitted(canvas, text, width);
    return canvas.Font;
}

void PaintCurveLegend(TCanvas& bitmap, const TFramePlan& plan, const TTextCommand& legend, TPlacedTexts& placed) {
    if (legend.Lines.empty())
        return;
    int width = 0;
    for (const TTextLine& line : legend.Lines)
        width = std::max(width, bitmap.TextWidth(ToQString(line.Text)));
    const int lineHeight = bitmap.TextHeight(ToQString(legend.Lines.front().Text));
    // An area too small for it keeps its curves.
    if (bitmap.Width() < 4 * width || bitmap.Height() < 6 * lineHeight)
        return;
    const int lines = static_cast<int>(legend.Lines.size());
    const QSize backed(width + 2 * Backing, lineHeight * lines + 2 * Backing);
    const QPoint at = LegendPlace(bitmap, plan, placed, backed);
    PaintBacking(bitmap, QRect(at, backed), legend.Backing);
    placed.Add(QRect(at, backed));
    int top = at.y() + Backing;
    for (const TTextLine& line : legend.Lines) {
        PaintText(bitmap, at.x() + Backing, top, line.Text, line.Colour, legend.Backing);
        top += lineHeight;
    }
}

// The command's lines: the title, the low end's label and the high end's.
void PaintPhaseLegend(TCanvas& bitmap, const TFramePlan& plan, const TTextCommand& texts, TPlacedTexts& placed) {
    if (!plan.PhaseLegend || texts.Lines.size() != 3)
        return;
    const TPhaseLegend& legend = *plan.PhaseLegend;
    const TRgb box = texts.Backing;
    const TRgb label = texts.Lines[0].Colour;
    const QString title = ToQString(texts.Lines[0].Text);
    const QString low = ToQString(texts.Lines[1].Text);
    const QString high = ToQString(texts.Lines[2].Text);
    const int stripWidth = static_cast<int>(legend.Strip.size());  // px
    constexpr int StripHeight = 8;  // px
    const int textHeight = bitmap.TextHeight(title);
    const int boxWidth = bitmap.TextWidth(low) + stripWidth + bitmap.TextWidth(high) + 4 * Margin;
    const int boxHeight = textHeight + StripHeight + 3 * Margin;
    // Too small an area keeps its picture: a legend would cover all of it.
    if (bitmap.Width() < 2 * boxWidth || bitmap.Height() < 3 * boxHeight)
        return;
    const QPoint at = LegendPlace(bitmap, plan, placed, QSize(boxWidth, boxHeight));
    const int left = at.x();
    const int top = at.y();
    placed.Add(QRect(at, QSize(boxWidth, boxHeight)));
    bitmap.BrushColor = ToQColor(box);
    bitmap.FillRect(QRect(left, top, boxWidth, boxHeight));
    PaintText(bitmap, left + (boxWidth - bitmap.TextWidth(title)) / 2, top + Margin / 2, texts.Lines[0].Text, label,
              box);
    const int stripTop = top + textHeight + 2 * Margin;
    const int stripLeft = left + 2 * Margin + bitmap.TextWidth(low);
    for (int i = 0; i < stripWidth; ++i) {
        bitmap.BrushColor = ToQColor(legend.Strip[i]);
        bitmap.FillRect(QRect(stripLeft + i, stripTop, 1, StripHeight));
    }
    const int labelTop = stripTop + (StripHeight - textHeight) / 2;
    PaintText(bitmap, left + Margin, labelTop, texts.Lines[1].Text, label, box);
    PaintText(bitmap, stripLeft + stripWidth + Margin, labelTop, texts.Lines[2].Text, label, box);
}

// Each column's fill, with the potential kept over it: a bitmap over its
// background keeps the background's own pixels, at the device's grain; any
// other surface draws `potential` again over the columns.
void PaintColumnFill(TCanvas& frame, const TColumnFillCommand& fill, const TBitmap* background,
                     const TPolyline* potential, TRgb ground) {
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
        frame.FillRect(QRect(column.Column, column.Top, 1, column.Bottom - column.Top));
    }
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
        const int half = disc.HalfWidths[dy + disc.Radius];
        frame.FillRect(QRect(disc.Column - half, disc.Row + dy, 2 * half + 1, 1));
    }
}

// The row above which the axis' labels leave the bottom free.
int AxisLabelTop(const TCanvas& frame, const TAxis& axis);
// Where each of the axis' labels is written.
std::vector<QRect> AxisLabelBoxes(const TCanvas& frame, const TAxis& axis);

// Each level's label beside its right end, else beside its left end,
// wherever the axis' labels leave it room: levels closer together than the
// text is tall are labelled one in so many, and no label covers another.
void PaintLevelLabels(TCanvas& frame, const TFramePlan& plan, const TTextCommand& labels) {
    const int textHeight = frame.TextHeight(QStringLiteral("0"));
    const std::vector<QRect> axisLabels = plan.Axis ? AxisLabelBoxes(frame, *plan.Axis) : std::vector<QRect>();
    const QRect area(0, 0, frame.Width(), frame.Height());
    int lastTop = frame.Height();
    for (const TTextLine& label : labels.Lines) {
        const TRect& level = label.Anchor;
        const int width = frame.TextWidth(ToQString(label.Text));
        const int beside = level.Top - textHeight / 2;
        if (beside < 0)
            break;
        const QPoint places[] = {{level.Left + level.Width + Margin, beside}, {level.Left - Margin - width, beside}};
        for (const QPoint& place : places) {
            const QRect box(std::clamp(place.x(), 0, std::max(0, frame.Width() - width)), place.y(), width, textHeight);
            const bool clear = area.contains(box) && box.bottom() < lastTop &&
                               std::none_of(axisLabels.begin(), axisLabels.end(),
                                            [&](const QRect& other) { return other.intersects(box); });
            if (clear) {
                PaintText(frame, box.left(), box.top(), label.Text, label.Colour, labels.Backing);
                lastTop = box.top();
                break;
            }
        }
    }
}

// The text in lines no wider than `width` where it can break, after each
// `mark` followed by a space; a break keeps the mark and drops the space.
std::vector<std::string> WrappedLines(const TCanvas& canvas, const std::string& text, int width,
                                      const std::string& mark) {
    const std::string separator = mark + " ";
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t found = text.find(separator, start);
        const std::size_t end = found == std::string::npos ? text.size() : found + mark.size();
        const std::string piece = text.substr(start, end - start);
        const std::string longer = line.empty() ? piece : line + " " + piece;
        if (!line.empty() && canvas.TextWidth(ToQString(longer)) > width) {
            lines.push_back(line);
            line = piece;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

// The row above which the axis' labels leave the bottom free, their backing included.
int AxisLabelTop(const TCanvas& frame, const TAxis& axis) {
    return axis.Row - axis.TickLength - 1 - Backing - frame.TextHeight(QStringLiteral("0"));
}

// Where each of the axis' labels is written, its backing left out;
// `leftmost` is the first column a label may cover, right of the density's
// axis. Labels at the edges stay whole inside the area, their backing too.
std::vector<QRect> AxisLabelBoxes(const TCanvas& frame, const TAxis& axis, int leftmost) {
    const int top = AxisLabelTop(frame, axis);
    std::vector<QRect> boxes;
    for (const TAxisTick& tick : axis.Ticks) {
        const QString label = ToQString(tick.Label);
        const int width = frame.TextWidth(label);
        const int first = leftmost + Backing;
        const int left = std::clamp(tick.Column - width / 2, first, std::max(first, frame.Width() - width - Backing));
        boxes.emplace_back(left, top, width, frame.TextHeight(label));
    }
    return boxes;
}

std::vector<QRect> AxisLabelBoxes(const TCanvas& frame, const TAxis& axis) { return AxisLabelBoxes(frame, axis, 0); }

// Where larger text makes neighbours meet, one of them goes unwritten.
void PaintAxisLabels(TCanvas& frame, const TAxis& axis, const TTextCommand& labels, int leftmost,
                     TPlacedTexts& placed) {
    constexpr int LeastGap = 4;  // px between two labels' backings
    const std::vector<QRect> boxes = AxisLabelBoxes(frame, axis, leftmost);
    std::optional<QRect> last;
    for (std::size_t i = 0; i < labels.Lines.size() && i < boxes.size(); ++i) {
        const TTextLine& label = labels.Lines[i];
        const QRect backed = BackedRect(frame, boxes[i].left(), boxes[i].top(), label.Text);
        if (last && backed.left() < last->right() + 1 + LeastGap)
            continue;
        PaintBackedText(frame, boxes[i].left(), boxes[i].top(), label.Text, label.Colour, labels.Backing);
        placed.Add(backed);
        last = backed;
    }
}

// The density's labels beside their ticks, where they meet no other text,
// and the caption, the command's last line, above the highest of them.
void PaintDensityLabels(TCanvas& frame, const TDensityAxis& axis, const TTextCommand& labels,
                        TPlacedTexts& placed) {
    const int left = axis.Column + axis.TickLength + 1 + Backing;
    const int height = frame.TextHeight(QStringLiteral("0"));
    const auto fits = [&](const QRect& rect) {
        return rect.top() >= 0 && rect.bottom() < frame.Height() && rect.right() < frame.Width() &&
               !placed.Meets(rect);
    };
    const std::size_t ticks = std::min(axis.Ticks.size(), labels.Lines.size());
    int highestTop = -1;
    for (std::size_t i = 0; i < ticks; ++i) {
        const TTextLine& label = labels.Lines[i];
        const int top = label.Anchor.Top - height / 2;
        const QRect rect = BackedRect(frame, left, top, label.Text);
        if (!fits(rect))
            continue;
        PaintBackedText(frame, left, top, label.Text, label.Colour, labels.Backing);
        placed.Add(rect);
        highestTop = top;
    }
    if (highestTop < 0 || labels.Lines.size() <= ticks)
        return;
    const TTextLine& caption = labels.Lines.back();
    const int top = highestTop - height - 2 * Backing;
    if (const QRect rect = BackedRect(frame, left, top, caption.Text); fits(rect)) {
        PaintBackedText(frame, left, top, caption.Text, caption.Colour, labels.Backing);
        placed.Add(rect);
    }
}

// The note of what the basis cannot hold: bottom-left, clear of the spread
// band along the bottom or above the axis' labels, or further right, or
// higher up, where no curve passes. Its own box is its backing: a plain
// frame has always shown it so.
void PaintBasisNotice(TCanvas& frame, const TFramePlan& plan, const TTextLine& notice, TRgb backing,
                      TPlacedTexts& placed) {
    const std::vector<std::string> lines = WrappedLines(frame, notice.Text, frame.Width() - 2 * Margin, "");
    const int lineHeight = frame.TextHeight(ToQString(notice.Text));
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, frame.TextWidth(ToQString(line)));
    const int bottom = plan.Axis ? AxisLabelTop(frame, *plan.Axis) - Backing - 2 : frame.Height() - 2 * Margin;
    const int height = lineHeight * static_cast<int>(lines.size());
    const QPoint corner(Margin, bottom - height);
    QPoint at = corner;
    const auto clear = [&](QPoint place) {
        const QRect rect = QRect(place, QSize(width, height));
        return rect.top() >= 0 && !placed.Meets(rect) && !CurvesMeet(plan, rect);
    };
    if (!clear(corner)) {
        bool found = false;
        for (int top = corner.y(); top >= Margin && !found; top -= lineHeight)
            for (int left = Margin; left + width + Margin <= frame.Width() && !found; left += 2 * Margin)
                if (clear(QPoint(left, top))) {
                    at = QPoint(left, top);
                    found = true;
                }
    }
    placed.Add(QRect(at, QSize(width, height)));
    for (const std::string& line : lines) {
        PaintText(frame, at.x(), at.y(), line, notice.Colour, backing);
        at.ry() += lineHeight;
    }
}

// Lines one under the other at the top-left on one backing, each broken or
// made smaller as its fit allows.
void PaintTopLeftTexts(TCanvas& frame, const TTextCommand& texts, TPlacedTexts& placed) {
    struct TLine {
        std::string Text;
        TRgb Colour;
        QFont Font;
    };
    const int width = frame.Width() - 2 * Margin;
    const QFont font = frame.Font;
    std::vector<TLine> lines;
    for (const TTextLine& text : texts.Lines) {
        switch (text.Fit) {
        case TTextFit::Whole: lines.push_back({text.Text, text.Colour, font}); break;
        case TTextFit::BreakAtSpaces:
        case TTextFit::BreakAtSemicolons:
            for (std::string& line :
                 WrappedLines(frame, text.Text, width, text.Fit == TTextFit::BreakAtSemicolons ? ";" : ""))
                lines.push_back({std::move(line), text.Colour, font});
            break;
        case TTextFit::Shrink: lines.push_back({text.Text, text.Colour, FittedFont(frame, text.Text, width)}); break;
        }
    }
    if (lines.empty())
        return;
    const int backing = texts.Wide ? Backing : 0;
    QRect block;
    int top = Margin;
    for (const TLine& line : lines) {
        frame.Font = line.Font;
        block |= BackedRect(frame, Margin, top, line.Text).adjusted(Backing - backing, Backing - backing,
                                                                    backing - Backing, backing - Backing);
        top += frame.TextHeight(ToQString(line.Text));
    }
    PaintBacking(frame, block, texts.Backing);
    placed.Add(block);
    top = Margin;
    for (const TLine& line : lines) {
        frame.Font = line.Font;
        PaintText(frame, Margin, top, line.Text, line.Colour, texts.Backing);
        top += frame.TextHeight(ToQString(line.Text));
    }
    frame.Font = font;
}

// The prompt in the middle, smaller where it would run out of the area.
void PaintCentred(TCanvas& frame, const TTextCommand& texts) {
    for (const TTextLine& line : texts.Lines) {
        const TFittedFont fitted(frame, line.Text, frame.Width() - 2 * Margin);
        const QString text = ToQString(line.Text);
        PaintText(frame, (frame.Width() - frame.TextWidth(text)) / 2, (frame.Height() - frame.TextHeight(text)) / 2,
                  line.Text, line.Colour, texts.Backing);
    }
}

// A group of texts where its place says, each where it meets no earlier one.
void PaintTexts(TCanvas& frame, const TFramePlan& plan, const TTextCommand& texts, TPlacedTexts& placed) {
    switch (texts.Place) {
    case TTextPlace::Centre: PaintCentred(frame, texts); break;
    case TTextPlace::TopLeft: PaintTopLeftTexts(frame, texts, placed); break;
    case TTextPlace::AxisLabels:
        if (plan.Axis) {
            const bool densityAxis = plan.DensityAxis && plan.HasPacket && !plan.TablePending;
            PaintAxisLabels(frame, *plan.Axis, texts, densityAxis ? plan.DensityAxis->Column + 1 : 0, placed);
        }
        break;
    case TTextPlace::DensityLabels:
        if (plan.DensityAxis)
            PaintDensityLabels(frame, *plan.DensityAxis, texts, placed);
        break;
    case TTextPlace::BasisNotice:
        for (const TTextLine& line : texts.Lines)
            PaintBasisNotice(frame, plan, line, texts.Backing, placed);
        break;
    case TTextPlace::CurveLegend: PaintCurveLegend(frame, plan, texts, placed); break;
    case TTextPlace::PhaseLegend: PaintPhaseLegend(frame, plan, texts, placed); break;
    case TTextPlace::LevelLabels: PaintLevelLabels(frame, plan, texts); break;
    }
}

// What a painter of a list needs besides the canvas: the plan, whose curves
// and axes the texts keep clear of, and the background the phase's fill
// keeps the potential from (a bitmap's, else `potential` drawn again).
struct TPainting {
    const TFramePlan& Plan;
    const TBitmap* Background = nullptr;
    const TPolyline* Potential = nullptr;
    TPlacedTexts Placed = {};
};

void PaintCommand(TCanvas& canvas, const TDrawCommand& command, TPainting& painting) {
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
                PaintColumnFill(canvas, shape, painting.Background, painting.Potential,
                                painting.Plan.Palette.Background);
            } else if constexpr (std::is_same_v<TShape, TDiscCommand>) {
                PaintDisc(canvas, shape.Disc, shape.Colour);
            } else {
                PaintTexts(canvas, painting.Plan, shape, painting.Placed);
            }
        },
        command.Shape);
}

// The commands of `list` on `layers`, in order.
void PaintList(TCanvas& canvas, const TDrawList& list, std::initializer_list<TDrawLayer> layers,
               TPainting& painting) {
    for (const TDrawCommand& command : list)
        if (std::find(layers.begin(), layers.end(), command.Layer) != layers.end())
            PaintCommand(canvas, command, painting);
}

bool HasGround(const TDrawList& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const TDrawCommand& command) { return command.Layer == TDrawLayer::Ground; });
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
    const TFramePlan none;
    TPainting painting{none};
    PaintList(background, BackgroundDrawList(potential, fill, background.Width(), background.Height()),
              {TDrawLayer::Background}, painting);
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
    return Levels == plan.EnergyLevels && MeanEnergy == plan.MeanEnergyLine &&
           Palette.EnergyLevel == plan.Palette.EnergyLevel && Palette.MeanEnergy == plan.Palette.MeanEnergy &&
           Look == plan.Look && (!Look.NumberedLevels || Axis == plan.Axis);
}

const TBitmap& TMarkedBackground::Of(const TBitmap& background, const TFramePlan& plan, const TDrawList& list) {
    if (!HasGround(list))
        return background;
    if (background.Revision() != backgroundRevision_ || !(drawn_ == plan)) {
        marked_.Assign(background);
        marked_.Font = FrameTextFont(plan.Look.TextScale);
        TPainting painting{plan};
        PaintList(marked_, list, {TDrawLayer::Ground}, painting);
        drawn_ = {plan.EnergyLevels, plan.MeanEnergyLine, plan.Palette, plan.Look, plan.Axis};
        backgroundRevision_ = background.Revision();
    }
    return marked_;
}

void PaintFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& plan, TMarkedBackground& marked) {
    const TDrawList list = FrameDrawList(plan);
    frame.Assign(marked.Of(background, plan, list));
    frame.Font = FrameTextFont(plan.Look.TextScale);
    TPainting painting{plan, &background};
    PaintList(frame, list, {TDrawLayer::Frame}, painting);
    frame.PenColor = ToQColor(DensityColour);
    frame.PenWidth = 2;
    frame.PenStyle = TPenStyle::Solid;
    frame.BrushColor = ToQColor(FrameBlack);
    frame.FontColor = ToQColor(DensityColour);
}

void PaintShapingFrame(TBitmap& frame, const TBitmap& background, const TFramePlan& marks, const TPolyline& preview,
                       TMarkedBackground& marked) {
    const TDrawList list = ShapingDrawList(marks, preview);
    frame.Assign(marked.Of(background, marks, list));
    TPainting painting{marks, &background};
    PaintList(frame, list, {TDrawLayer::Frame}, painting);
}

QImage FrameImage(const TFramePlan& plan, const TPolyline& potential, double devicePixelRatio) {
    TBitmap background;
    TBitmap frame;
    for (TBitmap* bitmap : {&background, &frame}) {
        bitmap->SetDevicePixelRatio(devicePixelRatio);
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
    canvas.Font = FrameTextFont(plan.Look.TextScale);
    TPainting painting{plan, nullptr, &potential};
    PaintList(canvas, BackgroundDrawList(potential, plan.Palette.Background, plan.Width, plan.Height),
              {TDrawLayer::Background}, painting);
    PaintList(canvas, FrameDrawList(plan), {TDrawLayer::Ground, TDrawLayer::Frame}, painting);
    return canvas.Finish();
}
