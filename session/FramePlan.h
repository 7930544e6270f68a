#pragma once

// What one frame of the drawing area shows, as plain data: the rows of each
// curve at the columns it samples, the phase view's colour per column, the
// marks of the overlays and the texts; and, made from it, the ordered list of
// draw commands a painter loops over (FrameDrawList), so the order in which
// the parts cover each other is decided here once for every shell. A text
// command names its place (a corner, beside its tick or level, where no
// curve passes); PlacedDrawList (TextPlacement.h) measures it with the
// shell's font and turns it into written texts and their backings.

#include "FrameSnapshot.h"
#include "SimulationState.h"
#include "ViewOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct TRgb {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};
// A colour of components 0 … 1 (sRGB), for colours computed rather than chosen.
struct TRgbFraction {
    float Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgbFraction&) const = default;
};

inline constexpr TRgb FrameBlack{0, 0, 0};
inline constexpr TRgb PotentialColour{0, 0, 255};          // the dotted potential
inline constexpr TRgb DensityColour{255, 255, 0};          // the density curve, the prompt, the measurement line
// The added curves, readable on black and told apart with the common
// colour-vision deficiencies (Okabe and Ito's palette).
inline constexpr TRgb RealPartColour{86, 180, 233};        // sky blue
inline constexpr TRgb ImaginaryPartColour{230, 159, 0};    // orange
inline constexpr TRgb MeanPositionColour{255, 255, 255};   // white
inline constexpr TRgb SpreadBandColour{150, 150, 150};     // grey
inline constexpr TRgb ClassicalParticleColour{204, 121, 167};  // reddish purple
inline constexpr TRgb BrightPotentialColour{120, 150, 255};    // light blue, bright on a projector
inline constexpr TRgb LabelColour{230, 230, 230};          // the time readout and the phase legend

// The colours of one picture. The window's are the constants above; a
// handout's are dark on white and stay apart in grey print.
struct TFramePalette {
    TRgb Background, Potential, Density, RealPart, ImaginaryPart, MeanPosition, SpreadBand, ClassicalParticle,
        BrightPotential, Label;
    TRgb Axis;         // the axes, their ticks and labels
    TRgb EnergyLevel;  // the ladder's levels
    TRgb MeanEnergy;   // the state's ⟨E⟩ on the ladder
    TRgb Notice;       // what the basis cannot hold
    TRgb DensityBefore = {110, 110, 40};  // the density just before a collapse, faint beneath the new one
};
inline constexpr TFramePalette WindowPalette{
    .Background = FrameBlack,
    .Potential = PotentialColour,
    .Density = DensityColour,
    .RealPart = RealPartColour,
    .ImaginaryPart = ImaginaryPartColour,
    .MeanPosition = MeanPositionColour,
    .SpreadBand = SpreadBandColour,
    .ClassicalParticle = ClassicalParticleColour,
    .BrightPotential = BrightPotentialColour,
    .Label = LabelColour,
    .Axis = {200, 200, 200},        // light grey
    .EnergyLevel = {110, 110, 110}, // dim grey, beneath the curves
    .MeanEnergy = {0, 158, 115},    // bluish green, apart from every curve's colour
    .Notice = {240, 160, 90},       // light orange: noticed without alarm
};
// The page's: the window's, with a potential bright enough on black for a
// projector and for the contrast a non-text mark needs (5.9:1, where the
// window's dark blue is 2.4:1), yet apart from Bright Potential and Re Ψ.
inline constexpr TFramePalette PagePalette = [] {
    TFramePalette palette = WindowPalette;
    palette.Potential = {100, 130, 240};
    return palette;
}();
inline constexpr TFramePalette HandoutPalette{
    .Background = {255, 255, 255},
    .Potential = {70, 90, 140},     // dark greyish blue
    .Density = {20, 20, 60},        // near black
    .RealPart = {0, 114, 178},      // blue
    .ImaginaryPart = {190, 110, 0}, // dark orange
    .MeanPosition = {0, 0, 0},
    .SpreadBand = {160, 160, 160},
    .ClassicalParticle = {170, 60, 130},
    .BrightPotential = {0, 60, 160},
    .Label = {30, 30, 30},
    .Axis = {40, 40, 40},
    .EnergyLevel = {175, 175, 175}, // light grey
    .MeanEnergy = {0, 130, 95},     // dark bluish green, drawn wider than the levels
    .Notice = {150, 60, 0},
    .DensityBefore = {185, 185, 200},  // pale grey, beneath the near-black density
};

enum class TLineStyle { Solid, Dot };

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A line through the points: the first one set as a pixel of the colour, then
// a line of the pen to each next one. No points: nothing is drawn.
struct TPolyline {
    std::vector<TPoint> Points;
    TRgb Colour;
    int Width = 1;  // px
    TLineStyle Style = TLineStyle::Solid;
};

// The phase view's fill of one column, rows Top .. Bottom − 1.
struct TPhaseColumn {
    int Column = 0;
    int Top = 0;
    int Bottom = 0;
    TRgbFraction Colour;
};

// The bar from ⟨x⟩ − Δx to ⟨x⟩ + Δx along the bottom and a dotted line at ⟨x⟩.
struct TSpreadBand {
    int Left = 0, Right = 0;  // px: columns, inclusive
    int Bottom = 0;           // px: the bottom row; the band's rows end above it
    int Height = 0;           // px
    int MeanColumn = 0;       // px
};

// A disc drawn one row at a time: row Row + dy spans Column ± HalfWidths[dy + Radius].
struct TDisc {
    int Column = 0, Row = 0, Radius = 0;
    std::vector<int> HalfWidths;
};

// The palette of the phase labelled −π … π, a strip of colours left to right.
struct TPhaseLegend {
    std::string Title, Low, High;
    std::vector<TRgbFraction> Strip;
};

// A horizontal line from column Left to Right (inclusive) at Row: an energy
// between its two classical turning points.
struct TLevelLine {
    int Left = 0, Right = 0, Row = 0;  // px
    bool operator==(const TLevelLine&) const = default;
};

// A length unit for the axis' labels: how many metres one unit is, and its symbol.
struct TLengthUnit {
    double Metres = 1.0;
    std::string Symbol = "m";
};

struct TAxisTick {
    int Column = 0;     // px
    std::string Label;  // "−2 m", "0", "0.5 m"
    double Value = 0.0; // in the axis' unit
    bool operator==(const TAxisTick&) const = default;
};

// The x axis along the bottom row, its ticks rising from it; the placement
// centres each label over its tick, inside the area.
struct TAxis {
    int Row = 0;                // px: the axis line
    int Left = 0, Right = 0;    // px: the line's end columns
    int TickLength = 5;         // px
    std::vector<TAxisTick> Ticks;
    bool operator==(const TAxis&) const = default;
};

// The density's axis up the left edge, its ticks pointing into the area and
// labelled in the plotted unit (m⁻¹, or ℓ⁻¹ in natural units); the placement
// puts each label beside its tick and drops those with no room.
struct TDensityTick {
    int Row = 0;        // px
    std::string Label;  // "2 m⁻¹"
    double Value = 0.0; // in the axis' unit
    bool operator==(const TDensityTick&) const = default;
};
struct TDensityAxis {
    int Column = 0;             // px: the axis line
    int Top = 0, Bottom = 0;    // px: the line's end rows
    int TickLength = 5;         // px
    std::string Caption;        // what is plotted: "|Ψ|²", above the highest label
    std::vector<TDensityTick> Ticks;
    bool operator==(const TDensityAxis&) const = default;
};

// Labels of curves in their colours, one per line, in the top-right corner.
struct TCurveLegend {
    std::vector<std::pair<std::string, TRgb>> Lines;
};

// How a window chooses to show a plan, over what the plan itself decides:
// larger texts for a room's back row, the ladder's levels numbered.
struct TFrameLook {
    double TextScale = 1.0;       // the texts' size against the dialog font's
    bool NumberedLevels = false;  // each level of the ladder with its n beside it
    bool operator==(const TFrameLook&) const = default;
};

struct TFramePlan {
    int Width = 0, Height = 0;  // px
    TFrameLook Look;
    TFramePalette Palette = WindowPalette;
    bool HasPacket = false;
    // A packet whose table does not fit the area shows the background only.
    bool TablePending = false;
    std::string Prompt;         // centred; only without a packet
    double DensityScale = 0.0;  // m^-1: the plotted unit of the density curves
    // The density just before a measurement, drawn first and faint, while
    // the frame shows the instant of its collapse.
    std::optional<TPolyline> DensityBefore;
    std::optional<TPolyline> Density;
    std::optional<TPolyline> RealPart, ImaginaryPart;
    std::optional<TCurveLegend> CurveLegend;
    std::vector<TPhaseColumn> PhaseColumns;
    bool PhaseView = false;
    std::optional<TPhaseLegend> PhaseLegend;
    std::optional<TPolyline> BrightPotential;
    std::optional<TSpreadBand> SpreadBand;
    std::optional<TDisc> ClassicalDisc;
    std::optional<TAxis> Axis;
    std::optional<TDensityAxis> DensityAxis;  // with Axis, while the density is drawn
    std::vector<TLevelLine> EnergyLevels;     // index n: the level (n + ½)ħω
    std::optional<TLevelLine> MeanEnergyLine; // the playing state's ⟨E⟩
    std::string Title;            // a handout's first line; empty: none
    std::string TimeReadout;      // empty: none
    std::string MeasurementLine;  // empty: none
    // Says how little of the playing packet the basis holds, whatever the
    // view: otherwise the picture would pass for the packet's. Empty: none.
    std::string BasisNotice;
};

// ---- The draw list

// What a painter may keep between frames: the background changes with the
// oscillator, the resolution and the size; the ground (the marks beneath the
// curves) with the state, the overlays and the look too; the rest is drawn
// again every frame.
enum class TDrawLayer { Background, Ground, Frame };

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;  // px
    bool operator==(const TRect&) const = default;
};

// A rectangle of one colour.
struct TFillCommand {
    TRect Rect;
    TRgb Colour;
};

// Straight lines of one pen, each from its first point to its second; unlike
// a polyline no pixel is set first.
struct TLinesCommand {
    std::vector<std::pair<TPoint, TPoint>> Lines;
    TRgb Colour;
    int Width = 1;  // px
    TLineStyle Style = TLineStyle::Solid;
};

// Columns filled from their tops down to their bottoms, each in its own
// colour; with KeepsPotential the background's potential stays over the
// fill. A painter fills them as it draws fastest (rows, runs of a colour),
// every pixel the same as one rectangle per column.
struct TColumnFillCommand {
    std::vector<TPhaseColumn> Columns;
    bool KeepsPotential = true;
};

struct TDiscCommand {
    TDisc Disc;
    TRgb Colour;
};

// Where a group of texts goes; PlacedDrawList measures them and finds the spot.
enum class TTextPlace {
    Centre,         // the prompt, in the middle, made smaller where it would run out of the area
    TopLeft,        // one line under the other at the top-left on one backing
    AxisLabels,     // each centred over its tick (Anchor.Left), above the axis (Anchor.Top)
    DensityLabels,  // each beside its tick (Anchor.Top), the last one (the caption) above the highest
    BasisNotice,    // bottom-left above the axis' labels, else where no curve passes
    CurveLegend,    // one line each, top-right where no curve passes
    PhaseLegend,    // title, low and high around the plan's phase strip, top-right where no curve passes
    LevelLabels,    // each beside its level's right end (Anchor.Left + Width), else its left end, at Anchor.Top
};

// How a line of text may be made to fit across the area.
enum class TTextFit {
    Whole,
    BreakAtSpaces,      // into lines at its spaces
    BreakAtSemicolons,  // into lines after a semicolon
    Shrink,             // in a smaller font, down to the dialog font's size
};

struct TTextLine {
    std::string Text;
    TRgb Colour;
    TTextFit Fit = TTextFit::Whole;
    TRect Anchor;  // px: what the text is placed by, as its place says
    bool operator==(const TTextLine&) const = default;
};

struct TTextCommand {
    TTextPlace Place = TTextPlace::TopLeft;
    std::vector<TTextLine> Lines;
    TRgb Backing;  // the background's colour, behind each text
    // Backed a little wider than the texts, so no line runs against a letter;
    // else only the texts' own boxes, as the plain frame has always shown
    // the prompt, a measurement line alone and the basis notice.
    bool Wide = true;
};

// A placed text, written opaque: its box filled with BoxColour, then the
// text in Colour from the box's top-left corner, in a font of PixelSize px.
struct TTextOutCommand {
    TRect Box;  // px: where the text is, as the measurer gave its extent
    std::string Text;
    TRgb Colour, BoxColour;
    int PixelSize = 11;
    bool operator==(const TTextOutCommand&) const = default;
};

struct TDrawCommand {
    TDrawLayer Layer = TDrawLayer::Frame;
    std::variant<TFillCommand, TPolyline, TLinesCommand, TColumnFillCommand, TDiscCommand, TTextCommand,
                 TTextOutCommand>
        Shape;
    // One of the packet's curves or the phase's fill: what the texts placed
    // where no curve passes keep clear of.
    bool Curve = false;
};
using TDrawList = std::vector<TDrawCommand>;

// The background of an area `width` × `height`: its colour, then `potential`.
TDrawList BackgroundDrawList(const TPolyline& potential, TRgb fill, int width, int height);

// Everything over the background, in the order it is drawn: the ground
// (the ladder's levels, ⟨E⟩, the levels' labels), then the curves or the
// phase's fill, the marks over them, and last the texts, each where no
// earlier text is. Without a packet the prompt lies beneath the marks.
TDrawList FrameDrawList(const TFramePlan& plan);

// A packet being shaped: the ground of `marks` (PlanOscillatorMarks), the
// preview curve, then the marks' texts.
TDrawList ShapingDrawList(const TFramePlan& marks, const TPolyline& preview);

// What labels level n of the ladder: "n = 0".
std::string LevelLabelText(int n);

// Only the marks of the oscillator and the area that `options` ask for (the
// axis, the energy levels): what shows beneath a packet being shaped.
TFramePlan PlanOscillatorMarks(const SimulationState& state, const TOverlayOptions& options,
                               const TFramePalette& palette = WindowPalette);

// The frame of `snapshot` with `view` and `options`; densities in units of
// `densityScale` (m^-1). `prompt` is shown without a packet.
TFramePlan PlanFrame(const SimulationState& state, const FrameSnapshot& snapshot, TDensityView view,
                     const TOverlayOptions& options, double densityScale, const std::string& measurementLine,
                     const TFramePalette& palette = WindowPalette);

// The density of `before` (the amplitudes just before a collapse, on the
// same oscillator and table) as the faint curve beneath the collapsed one.
TPolyline PlanDensityBefore(const SimulationState& state, const FrameSnapshot& before, double densityScale,
                            const TFramePalette& palette = WindowPalette);

// The potential of the background, dotted.
TPolyline PlanPotential(const SimulationState& state, const TFramePalette& palette = WindowPalette);

// The line of `energy` (J) across the parabola, ending at the columns of its
// turning points ±√(2E/k) (clamped to the area), on the row the background's
// potential has there; none when that row is above the area or E < 0.
std::optional<TLevelLine> PlanEnergyLine(const SimulationState& state, double energy);

// The levels (n + ½)ħω, n = 0 up, of the basis' states whose rows fit in the area.
std::vector<TLevelLine> PlanEnergyLevels(const SimulationState& state);

// The x axis with a tick at every multiple of a 1-2-5 step far enough apart
// for its labels, labelled in `unit`.
TAxis PlanAxis(const SimulationState& state, const TLengthUnit& unit = {});

// The density's axis for densities plotted in units of `densityScale` (m^-1),
// with a tick at every multiple of a 1-2-5 step far enough apart for its
// labels, per metre or per length of `unit`; none without room.
std::optional<TDensityAxis> PlanDensityAxis(const SimulationState& state, double densityScale,
                                            const TLengthUnit& unit = {});

// The smallest 1, 2 or 5 × 10^k at least `least` (> 0).
double NiceStep(double least);

// The basis share in per cent, as every text tells it: "47", "0.3", "less
// than 0.1"; floored below 0.99, so never 99 or more there, to a tenth below
// 1 %; rounded from 0.99 up.
std::string BasisSharePercentText(double share);

// "The 100 states hold 3 % of this packet" (a no-break space before %),
// naming the basis's count.
std::string BasisNoticeText(double share, int states = DefaultStateCount);

// The packet being shaped, before it plays: its density ψ0² over the background.
TPolyline PlanPreviewCurve(const SimulationState& state);

// The arrow of a kicking drag, from the press along the row to the pointer,
// and the velocity it gives written above it.
struct TKickArrow {
    int FromColumn = 0, Row = 0, ToColumn = 0;  // px
    int HeadLength = 7, HeadHalfWidth = 4;      // px
    std::string Text;                            // "v = 1.25 m/s"
};
TKickArrow PlanKickArrow(int pressColumn, int pressRow, int column, double velocity);

// Rows of a curve at the columns the density samples (1, then every
// ColumnStep) of an area `width` wide; none without column 1.
template <class RowAt>
std::vector<TPoint> SampledPoints(int width, int columnStep, RowAt&& rowAt) {
    std::vector<TPoint> points;
    if (width <= 1)
        return points;
    for (int column = 1; column < width; column += columnStep)
        points.push_back({column, rowAt(column)});
    return points;
}

// The row of Ψ's value (m^-1/2) in the real and imaginary view.
int WaveRow(const SimulationState& state, double psi, double densityScale);

// The cyclic palette of the phase, `phase` in radians (any value; 2π-periodic).
TRgbFraction PhaseColour(double phase);

// The pixel column nearest x (m).
int ColumnOfX(const SimulationState& state, double x);

// Where the classical particle is at `simTime`: it starts from the packet's
// ⟨x⟩ and ⟨p⟩ at release. Position m.
double ClassicalPositionAt(const SimulationState& state, double simTime);

// "t = 1.234 s (0.393 T)", T the period 2π/ω.
std::string TimeReadoutText(double simTime, double mass, double springConstant);

// What the empty drawing area asks for.
std::string PromptText();
