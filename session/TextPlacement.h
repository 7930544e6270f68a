#pragma once

// Where each text of a draw list goes, decided once for every shell: the
// rules (legends where no curve passes, axis labels kept apart, the basis
// notice above the axis' labels, level labels clear of them, backings a
// little larger than the texts) run here on the extents a shell's font
// gives, and the shell only writes the texts where this puts them.

#include "FramePlan.h"

#include <string>

// A text's extent in a font: its advance and its line's height.
struct TTextExtent {
    int Width = 0, Height = 0;  // px
    bool operator==(const TTextExtent&) const = default;
};

// What a shell's font makes of a text; the desktop asks its font metrics,
// the page its canvas.
class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    virtual TTextExtent Measure(const std::string& text, int pixelSize) const = 0;
};

// Every character (code point) as wide as every other: for a shell without
// fonts, and for pinning placements down in tests. The widths and the
// height are those at DialogTextPixels, scaled to other sizes.
class TFixedTextMeasurer final : public TTextMeasurer {
public:
    explicit TFixedTextMeasurer(int glyphWidth = 6, int lineHeight = 13)
        : glyphWidth_(glyphWidth), lineHeight_(lineHeight) {}
    TTextExtent Measure(const std::string& text, int pixelSize) const override;

private:
    int glyphWidth_, lineHeight_;
};

// The dialog font's size (px): the frame's texts at a scale of 1, and the
// smallest a larger text is shrunk to.
inline constexpr int DialogTextPixels = 11;

// The texts' size (px) at `scale` times the dialog font's.
int TextPixelSize(double scale);

// `list` (FrameDrawList's or ShapingDrawList's of `plan`) with each text
// command replaced by what writes it: fills of its backings and the texts
// at their places, on the command's layer, in the order they are written.
// The area is `width` × `height`; by default the plan's.
TDrawList PlacedDrawList(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer);
TDrawList PlacedDrawList(TDrawList list, const TFramePlan& plan, const TTextMeasurer& measurer, int width, int height);

// The velocity written above a kicking drag's arrow (PlanKickArrow's), in
// white on black at `pixelSize`, kept inside an area `width` wide.
TTextOutCommand PlacedKickArrowText(const TKickArrow& arrow, int width, int pixelSize, const TTextMeasurer& measurer);
