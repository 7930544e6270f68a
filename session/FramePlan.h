#pragma once

// What one frame of the drawing area shows, as plain data: the rows of each
// curve at the columns it samples, the phase view's colour per column, the
// marks of the overlays and the texts. A painter draws it in this order:
//
//   background (PlanPotential, drawn once per oscillator, resolution and
//     size): black, then the dotted potential;
//   without a packet: Prompt centred, then BrightPotential;
//   with a packet: Density, the Re/Im curves and their legend, or the phase
//     columns (the background's potential kept over them), Density again and
//     the phase legend; then BrightPotential, SpreadBand, ClassicalDisc and
//     TimeReadout at the top-left;
//   last: MeasurementLine at the top-left.
//
// Only where a text goes in a corner depends on the font; everything else is
// decided here.

#include "FrameSnapshot.h"
#include "SimulationState.h"
#include "ViewOptions.h"

#include <cstdint>
#include <optional>
#include <string>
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

// Labels of curves in their colours, one per line, in the top-right corner.
struct TCurveLegend {
    std::vector<std::pair<std::string, TRgb>> Lines;
};

struct TFramePlan {
    int Width = 0, Height = 0;  // px
    bool HasPacket = false;
    // A packet whose table does not fit the area shows the background only.
    bool TablePending = false;
    std::string Prompt;         // centred; only without a packet
    double DensityScale = 0.0;  // m^-1: the plotted unit of the density curves
    std::optional<TPolyline> Density;
    std::optional<TPolyline> RealPart, ImaginaryPart;
    std::optional<TCurveLegend> CurveLegend;
    std::vector<TPhaseColumn> PhaseColumns;
    bool PhaseView = false;
    std::optional<TPhaseLegend> PhaseLegend;
    std::optional<TPolyline> BrightPotential;
    std::optional<TSpreadBand> SpreadBand;
    std::optional<TDisc> ClassicalDisc;
    std::string TimeReadout;      // empty: none
    std::string MeasurementLine;  // empty: none
};

// The frame of `snapshot` with `view` and `options`; densities in units of
// `densityScale` (m^-1). `prompt` is shown without a packet.
TFramePlan PlanFrame(const SimulationState& state, const FrameSnapshot& snapshot, TDensityView view,
                     const TOverlayOptions& options, double densityScale, const std::string& measurementLine);

// The potential of the background, dotted.
TPolyline PlanPotential(const SimulationState& state);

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

// "t = 1.234 s · 0.393 T", T the period 2π/ω.
std::string TimeReadoutText(double simTime, double mass, double springConstant);

// What the empty drawing area asks for.
std::string PromptText();
