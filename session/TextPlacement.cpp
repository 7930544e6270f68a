#include "TextPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int Margin = 4;   // px from the drawing area's edges
constexpr int Backing = 2;  // px of the background's colour around a text, clear of every line

// Rectangles as a pixel grid counts them: the last column is Left + Width − 1,
// and an empty one meets nothing.
int RightOf(const TRect& r) { return r.Left + r.Width - 1; }
int BottomOf(const TRect& r) { return r.Top + r.Height - 1; }
bool Empty(const TRect& r) { return r.Width <= 0 || r.Height <= 0; }
bool Meet(const TRect& a, const TRect& b) {
    return !Empty(a) && !Empty(b) && a.Left <= RightOf(b) && b.Left <= RightOf(a) && a.Top <= BottomOf(b) &&
           b.Top <= BottomOf(a);
}
TRect Grown(const TRect& r, int by) { return {r.Left - by, r.Top - by, r.Width + 2 * by, r.Height + 2 * by}; }
TRect United(const std::optional<TRect>& a, const TRect& b) {
    if (!a)
        return b;
    const int left = std::min(a->Left, b.Left), top = std::min(a->Top, b.Top);
    const int right = std::max(RightOf(*a), RightOf(b)), bottom = std::max(BottomOf(*a), BottomOf(b));
    return {left, top, right - left + 1, bottom - top + 1};
}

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

// Places the texts of one list, each clear of those placed before it.
class TPlacer {
public:
    TPlacer(const TFramePlan& plan, const TTextMeasurer& measurer, int width, int height, TDrawList& out)
        : plan_(plan), measurer_(measurer), width_(width), height_(height),
          size_(TextPixelSize(plan.Look.TextScale)), out_(out) {}

    void Place(const TTextCommand& texts, TDrawLayer layer) {
        layer_ = layer;
        switch (texts.Place) {
        case TTextPlace::Centre: Centred(texts); break;
        case TTextPlace::TopLeft: TopLeft(texts); break;
        case TTextPlace::AxisLabels:
            if (plan_.Axis) {
                const bool densityAxis = plan_.DensityAxis && plan_.HasPacket && !plan_.TablePending;
                AxisLabels(*plan_.Axis, texts, densityAxis ? plan_.DensityAxis->Column + 1 : 0);
            }
            break;
        case TTextPlace::DensityLabels:
            if (plan_.DensityAxis)
                DensityLabels(*plan_.DensityAxis, texts);
            break;
        case TTextPlace::BasisNotice:
            for (const TTextLine& line : texts.Lines)
                BasisNotice(line, texts.Backing);
            break;
        case TTextPlace::CurveLegend: CurveLegend(texts); break;
        case TTextPlace::PhaseLegend: PhaseLegend(texts); break;
        case TTextPlace::LevelLabels: LevelLabels(texts); break;
        }
    }

private:
    TTextExtent Extent(const std::string& text) const { return measurer_.Measure(text, size_); }
    int Width(const std::string& text, int size) const { return measurer_.Measure(text, size).Width; }
    int LineHeight() const { return Extent("0").Height; }

    void Fill(const TRect& rect, TRgb colour) { out_.push_back({layer_, TFillCommand{rect, colour}, false}); }
    void Write(int x, int y, const std::string& text, TRgb colour, TRgb box, int size) {
        const TTextExtent extent = measurer_.Measure(text, size);
        out_.push_back({layer_, TTextOutCommand{{x, y, extent.Width, extent.Height}, text, colour, box, size}, false});
    }
    void Write(int x, int y, const std::string& text, TRgb colour, TRgb box) { Write(x, y, text, colour, box, size_); }
    // What a text at (x, y) covers with its backing.
    TRect BackedRect(int x, int y, const std::string& text) const {
        const TTextExtent extent = Extent(text);
        return Grown({x, y, extent.Width, extent.Height}, Backing);
    }
    void WriteBacked(int x, int y, const std::string& text, TRgb colour, TRgb backing) {
        Fill(BackedRect(x, y, text), backing);
        Write(x, y, text, colour, backing);
    }

    bool MeetsPlaced(const TRect& rect) const {
        return std::any_of(placed_.begin(), placed_.end(), [&rect](const TRect& r) { return Meet(r, rect); });
    }
    // The row under the texts that begin above `row`.
    int BottomOfThoseAbove(int row) const {
        int bottom = 0;
        for (const TRect& r : placed_)
            if (r.Top < row)
                bottom = std::max(bottom, BottomOf(r) + 1);
        return bottom;
    }

    // Whether a curve or the phase's fill passes through `rect`.
    bool CurvesMeet(const TRect& rect) const {
        for (const std::optional<TPolyline>* line : {&plan_.Density, &plan_.RealPart, &plan_.ImaginaryPart})
            if (*line && HighestRowOver(**line, rect.Left, RightOf(rect)) <= BottomOf(rect))
                return true;
        return std::any_of(plan_.PhaseColumns.begin(), plan_.PhaseColumns.end(), [&rect](const TPhaseColumn& fill) {
            return fill.Column >= rect.Left && fill.Column <= RightOf(rect) && fill.Top <= BottomOf(rect);
        });
    }

    // Where a legend of `width` × `height` goes along the top: the right-most
    // place, under the texts there already, where no curve passes; the
    // top-right corner when the curves pass everywhere.
    TRect LegendPlace(int width, int height) const {
        const int right = width_ - width - Margin;
        const int underTop = BottomOfThoseAbove(height_ / 3) + Margin;
        const TRect corner{right, MeetsPlaced({right, Margin, width, height}) ? underTop : Margin, width, height};
        for (const int top : {Margin, underTop})
            for (int left = right; left >= Margin; left -= Margin) {
                const TRect rect{left, top, width, height};
                if (BottomOf(rect) < height_ && !MeetsPlaced(rect) && !CurvesMeet(rect))
                    return rect;
            }
        return corner;
    }

    // The size a larger text than the dialog font's is made to fit `width`
    // in, down to the dialog font's at least.
    int FittedSize(const std::string& text, int width) const {
        int size = size_;
        while (size > DialogTextPixels && Width(text, size) > width)
            --size;
        return size;
    }

    // The text in lines no wider than `width` where it can break, after each
    // `mark` followed by a space; a break keeps the mark and drops the space.
    std::vector<std::string> Wrapped(const std::string& text, int width, const std::string& mark) const {
        const std::string separator = mark + " ";
        std::vector<std::string> lines;
        std::string line;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t found = text.find(separator, start);
            const std::size_t end = found == std::string::npos ? text.size() : found + mark.size();
            const std::string piece = text.substr(start, end - start);
            const std::string longer = line.empty() ? piece : line + " " + piece;
            if (!line.empty() && Width(longer, size_) > width) {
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
    int AxisLabelTop(const TAxis& axis) const { return axis.Row - axis.TickLength - 1 - Backing - LineHeight(); }

    // Where each of the axis' labels is written, its backing left out;
    // `leftmost` is the first column a label may cover, right of the
    // density's axis. Labels at the edges stay whole inside the area, their
    // backing too.
    std::vector<TRect> AxisLabelBoxes(const TAxis& axis, int leftmost) const {
        const int top = AxisLabelTop(axis);
        std::vector<TRect> boxes;
        for (const TAxisTick& tick : axis.Ticks) {
            const TTextExtent extent = Extent(tick.Label);
            const int first = leftmost + Backing;
            const int left =
                std::clamp(tick.Column - extent.Width / 2, first, std::max(first, width_ - extent.Width - Backing));
            boxes.push_back({left, top, extent.Width, extent.Height});
        }
        return boxes;
    }

    // The prompt in the middle, smaller where it would run out of the area.
    void Centred(const TTextCommand& texts) {
        for (const TTextLine& line : texts.Lines) {
            const int size = FittedSize(line.Text, width_ - 2 * Margin);
            const TTextExtent extent = measurer_.Measure(line.Text, size);
            Write((width_ - extent.Width) / 2, (height_ - extent.Height) / 2, line.Text, line.Colour, texts.Backing,
                  size);
        }
    }

    // Lines one under the other at the top-left on one backing, each broken
    // or made smaller as its fit allows.
    void TopLeft(const TTextCommand& texts) {
        struct TLine {
            std::string Text;
            TRgb Colour;
            int Size;
        };
        const int width = width_ - 2 * Margin;
        std::vector<TLine> lines;
        for (const TTextLine& text : texts.Lines) {
            switch (text.Fit) {
            case TTextFit::Whole: lines.push_back({text.Text, text.Colour, size_}); break;
            case TTextFit::BreakAtSpaces:
            case TTextFit::BreakAtSemicolons:
                for (std::string& line :
                     Wrapped(text.Text, width, text.Fit == TTextFit::BreakAtSemicolons ? ";" : ""))
                    lines.push_back({std::move(line), text.Colour, size_});
                break;
            case TTextFit::Shrink: lines.push_back({text.Text, text.Colour, FittedSize(text.Text, width)}); break;
            }
        }
        if (lines.empty())
            return;
        const int backing = texts.Wide ? Backing : 0;
        std::optional<TRect> block;
        int top = Margin;
        for (const TLine& line : lines) {
            const TTextExtent extent = measurer_.Measure(line.Text, line.Size);
            block = United(block, Grown({Margin, top, extent.Width, extent.Height}, backing));
            top += extent.Height;
        }
        Fill(*block, texts.Backing);
        placed_.push_back(*block);
        top = Margin;
        for (const TLine& line : lines) {
            Write(Margin, top, line.Text, line.Colour, texts.Backing, line.Size);
            top += measurer_.Measure(line.Text, line.Size).Height;
        }
    }

    // Centred over their ticks; where larger text makes neighbours meet, one
    // of them goes unwritten.
    void AxisLabels(const TAxis& axis, const TTextCommand& labels, int leftmost) {
        constexpr int LeastGap = 4;  // px between two labels' backings
        const std::vector<TRect> boxes = AxisLabelBoxes(axis, leftmost);
        std::optional<TRect> last;
        for (std::size_t i = 0; i < labels.Lines.size() && i < boxes.size(); ++i) {
            const TTextLine& label = labels.Lines[i];
            const TRect backed = BackedRect(boxes[i].Left, boxes[i].Top, label.Text);
            if (last && backed.Left < RightOf(*last) + 1 + LeastGap)
                continue;
            WriteBacked(boxes[i].Left, boxes[i].Top, label.Text, label.Colour, labels.Backing);
            placed_.push_back(backed);
            last = backed;
        }
    }

    // The density's labels beside their ticks, where they meet no other
    // text, and the caption, the command's last line, above the highest.
    void DensityLabels(const TDensityAxis& axis, const TTextCommand& labels) {
        const int left = axis.Column + axis.TickLength + 1 + Backing;
        const int height = LineHeight();
        const auto fits = [&](const TRect& rect) {
            return rect.Top >= 0 && BottomOf(rect) < height_ && RightOf(rect) < width_ && !MeetsPlaced(rect);
        };
        const std::size_t ticks = std::min(axis.Ticks.size(), labels.Lines.size());
        int highestTop = -1;
        for (std::size_t i = 0; i < ticks; ++i) {
            const TTextLine& label = labels.Lines[i];
            const int top = label.Anchor.Top - height / 2;
            const TRect rect = BackedRect(left, top, label.Text);
            if (!fits(rect))
                continue;
            WriteBacked(left, top, label.Text, label.Colour, labels.Backing);
            placed_.push_back(rect);
            highestTop = top;
        }
        if (highestTop < 0 || labels.Lines.size() <= ticks)
            return;
        const TTextLine& caption = labels.Lines.back();
        const int top = highestTop - height - 2 * Backing;
        if (const TRect rect = BackedRect(left, top, caption.Text); fits(rect)) {
            WriteBacked(left, top, caption.Text, caption.Colour, labels.Backing);
            placed_.push_back(rect);
        }
    }

    // Bottom-left, clear of the spread band along the bottom or above the
    // axis' labels, or further right, or higher up, where no curve passes.
    // Its own box is its backing: a plain frame has always shown it so.
    void BasisNotice(const TTextLine& notice, TRgb backing) {
        const std::vector<std::string> lines = Wrapped(notice.Text, width_ - 2 * Margin, "");
        const int lineHeight = Extent(notice.Text).Height;
        int width = 0;
        for (const std::string& line : lines)
            width = std::max(width, Width(line, size_));
        const int bottom = plan_.Axis ? AxisLabelTop(*plan_.Axis) - Backing - 2 : height_ - 2 * Margin;
        const int height = lineHeight * static_cast<int>(lines.size());
        TRect at{Margin, bottom - height, width, height};
        const auto clear = [&](const TRect& rect) { return rect.Top >= 0 && !MeetsPlaced(rect) && !CurvesMeet(rect); };
        if (!clear(at)) {
            bool found = false;
            for (int top = at.Top; top >= Margin && !found; top -= lineHeight)
                for (int left = Margin; left + width + Margin <= width_ && !found; left += 2 * Margin)
                    if (const TRect rect{left, top, width, height}; clear(rect)) {
                        at = rect;
                        found = true;
                    }
        }
        placed_.push_back(at);
        int top = at.Top;
        for (const std::string& line : lines) {
            Write(at.Left, top, line, notice.Colour, backing);
            top += lineHeight;
        }
    }

    // Labels of curves in their colours, one a line, on one backing; an area
    // too small for them keeps its curves.
    void CurveLegend(const TTextCommand& legend) {
        if (legend.Lines.empty())
            return;
        int width = 0;
        for (const TTextLine& line : legend.Lines)
            width = std::max(width, Width(line.Text, size_));
        const int lineHeight = Extent(legend.Lines.front().Text).Height;
        if (width_ < 4 * width || height_ < 6 * lineHeight)
            return;
        const int lines = static_cast<int>(legend.Lines.size());
        const TRect at = LegendPlace(width + 2 * Backing, lineHeight * lines + 2 * Backing);
        Fill(at, legend.Backing);
        placed_.push_back(at);
        int top = at.Top + Backing;
        for (const TTextLine& line : legend.Lines) {
            Write(at.Left + Backing, top, line.Text, line.Colour, legend.Backing);
            top += lineHeight;
        }
    }

    // The command's lines: the title, the low end's label and the high
    // end's, around the plan's strip of the phase's colours.
    void PhaseLegend(const TTextCommand& texts) {
        if (!plan_.PhaseLegend || texts.Lines.size() != 3)
            return;
        const std::vector<TRgbFraction>& strip = plan_.PhaseLegend->Strip;
        const TRgb box = texts.Backing;
        const TTextLine &title = texts.Lines[0], &low = texts.Lines[1], &high = texts.Lines[2];
        const int stripWidth = static_cast<int>(strip.size());  // px
        constexpr int StripHeight = 8;                          // px
        const TTextExtent titleExtent = Extent(title.Text);
        const int lowWidth = Width(low.Text, size_);
        const int boxWidth = lowWidth + stripWidth + Width(high.Text, size_) + 4 * Margin;
        const int boxHeight = titleExtent.Height + StripHeight + 3 * Margin;
        // Too small an area keeps its picture: a legend would cover all of it.
        if (width_ < 2 * boxWidth || height_ < 3 * boxHeight)
            return;
        const TRect at = LegendPlace(boxWidth, boxHeight);
        placed_.push_back(at);
        Fill(at, box);
        Write(at.Left + (boxWidth - titleExtent.Width) / 2, at.Top + Margin / 2, title.Text, title.Colour, box);
        const int stripTop = at.Top + titleExtent.Height + 2 * Margin;
        const int stripLeft = at.Left + 2 * Margin + lowWidth;
        TColumnFillCommand columns{{}, false};
        for (int i = 0; i < stripWidth; ++i)
            columns.Columns.push_back({stripLeft + i, stripTop, stripTop + StripHeight, strip[i]});
        out_.push_back({layer_, std::move(columns), false});
        const int labelTop = stripTop + (StripHeight - titleExtent.Height) / 2;
        Write(at.Left + Margin, labelTop, low.Text, low.Colour, box);
        Write(stripLeft + stripWidth + Margin, labelTop, high.Text, high.Colour, box);
    }

    // Each level's label beside its right end, else beside its left end,
    // wherever the axis' labels leave it room: levels closer together than
    // the text is tall are labelled one in so many, and no label covers
    // another.
    void LevelLabels(const TTextCommand& labels) {
        const int textHeight = LineHeight();
        const std::vector<TRect> axisLabels = plan_.Axis ? AxisLabelBoxes(*plan_.Axis, 0) : std::vector<TRect>();
        int lastTop = height_;
        for (const TTextLine& label : labels.Lines) {
            const TRect& level = label.Anchor;
            const int width = Width(label.Text, size_);
            const int beside = level.Top - textHeight / 2;
            if (beside < 0)
                break;
            for (const int x : {level.Left + level.Width + Margin, level.Left - Margin - width}) {
                const TRect box{std::clamp(x, 0, std::max(0, width_ - width)), beside, width, textHeight};
                const bool inside = !Empty(box) && box.Left >= 0 && box.Top >= 0 && RightOf(box) < width_ &&
                                    BottomOf(box) < height_;
                const bool clear = inside && BottomOf(box) < lastTop &&
                                   std::none_of(axisLabels.begin(), axisLabels.end(),
                                                [&](const TRect& other) { return Meet(other, box); });
                if (clear) {
                    Write(box.Left, box.Top, label.Text, label.Colour, labels.Backing);
                    lastTop = box.Top;
                    break;
                }
            }
        }
    }

    const TFramePlan& plan_;
    const TTextMeasurer& measurer_;
    int width_, height_;
    int size_;  // px: the texts' font
    TDrawList& out_;
    TDrawLayer layer_ = TDrawLayer::Frame;
    std::vector<TRect> placed_;  // what later texts keep clear of
};

// The code points of UTF-8 text: the bytes that begin one.
int CodePoints(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

TTextExtent TFixedTextMeasurer::Measure(const std::string& text, int pixelSize) const {
    const auto scaled = [pixelSize](int px) {
        return static_cast<int>(std::lround(static_cast<double>(px) * pixelSize / DialogTextPixels));
    };
    return {CodePoints(text) * scaled(glyphWidth_), scaled(lineHeight_)};
}

int TextPixelSize(double scale) {
    if (scale == 1.0 || !std::isfinite(scale) || scale <= 0.0)
        return DialogTextPixels;
    return std::max(1, static_cast<int>(std::lround(DialogTextPixels * scale)));
}

TDrawList PlacedDrawList(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer, int width,
                         int height) {
    TDrawList placed;
    placed.reserve(list.size());
    TPlacer placer(plan, measurer, width, height, placed);
    for (TDrawCommand& command : list) {
        if (const auto* texts = std::get_if<TTextCommand>(&command.Shape))
            placer.Place(*texts, command.Layer);
        else
            placed.push_back(std::move(command));
    }
    return placed;
}

TDrawList PlacedDrawList(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer) {
    return PlacedDrawList(std::move(list), plan, measurer, plan.Width, plan.Height);
}

TTextOutCommand PlacedKickArrowText(const TKickArrow& arrow, int width, int pixelSize, const TTextMeasurer& measurer) {
    const TTextExtent extent = measurer.Measure(arrow.Text, pixelSize);
    const int left = std::clamp(std::min(arrow.ToColumn, arrow.FromColumn), 0, std::max(0, width - extent.Width));
    const int top = std::max(0, arrow.Row - extent.Height - arrow.HeadHalfWidth - 2);
    return {{left, top, extent.Width, extent.Height}, arrow.Text, MeanPositionColour, FrameBlack, pixelSize};
}
