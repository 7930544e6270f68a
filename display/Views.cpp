#include "Views.h"

#include "WavePacket.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TCanvasSettingsKeeper::TCanvasSettingsKeeper(TBitmap& bitmap)
    : bitmap_(bitmap), pen_(bitmap.PenColor), penStyle_(bitmap.PenStyle), penWidth_(bitmap.PenWidth),
      brush_(bitmap.BrushColor), fontColour_(bitmap.FontColor), font_(bitmap.Font) {}

TCanvasSettingsKeeper::~TCanvasSettingsKeeper() {
    bitmap_.PenColor = pen_;
    bitmap_.PenStyle = penStyle_;
    bitmap_.PenWidth = penWidth_;
    bitmap_.BrushColor = brush_;
    bitmap_.FontColor = fontColour_;
    bitmap_.Font = font_;
}

void DrawDensityCurve(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot,
                      double densityScale) {
    PlotSampledRows(bitmap, state, [&](int column) {
        return ValueToRow(state, DensityAt(state, snapshot, column), densityScale);
    });
}

int WaveRow(const SimulationState& state, double psi, double densityScale) {
    // Value 0 lies at mid-height; one m^-1/2 spans as many pixels as one
    // m^-1 of density, so √(peak density) stands as high as the peak would.
    const int shift = state.BaseY - state.AreaHeight / 2;
    return ValueToRow(state, psi, densityScale) - shift;
}

void DrawRealAndImaginary(TBitmap& bitmap, const SimulationState& state, const FrameSnapshot& snapshot,
                          double densityScale) {
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.PenStyle = TPenStyle::Solid;
    bitmap.PenWidth = 2;
    bitmap.PenColor = RealPartColour;
    PlotSampledRows(bitmap, state, [&](int column) {
        return WaveRow(state, PsiAt(state, snapshot, column).real(), densityScale);
    });
    bitmap.PenColor = ImaginaryPartColour;
    PlotSampledRows(bitmap, state, [&](int column) {
        return WaveRow(state, PsiAt(state, snapshot, column).imag(), densityScale);
    });
    DrawRealAndImaginaryLegend(bitmap);
}

void DrawRealAndImaginaryLegend(TBitmap& bitmap) {
    // Which colour is which part, written in that colour, top right; an area
    // too small for it keeps its curves.
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.BrushColor = Qt::black;
    const QString real = QStringLiteral("Re Ψ");
    const QString imaginary = QStringLiteral("Im Ψ");
    constexpr int Margin = 4;  // px
    const int width = std::max(bitmap.TextWidth(real), bitmap.TextWidth(imaginary));
    const int lineHeight = bitmap.TextHeight(real);
    if (bitmap.Width() < 4 * width || bitmap.Height() < 6 * lineHeight)
        return;
    const int left = bitmap.Width() - width - Margin;
    bitmap.FontColor = RealPartColour;
    bitmap.TextOut(left, Margin, real);
    bitmap.FontColor = ImaginaryPartColour;
    bitmap.TextOut(left, Margin + lineHeight, imaginary);
}

namespace {

double LinearToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// CIE L*a*b* (D65 white) to an sRGB colour, clipped to the gamut.
QColor FromLab(double l, double a, double b) {
    const auto inverse = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3.0 * 36.0 / 841.0 * (t - 4.0 / 29.0); };
    const double fy = (l + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + a / 500.0);
    const double y = 1.00000 * inverse(fy);
    const double z = 1.08883 * inverse(fy - b / 200.0);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return QColor::fromRgbF(static_cast<float>(LinearToSrgb(r)), static_cast<float>(LinearToSrgb(g)),
                            static_cast<float>(LinearToSrgb(bl)));
}

}  // namespace

QColor PhaseColour(double phase) {
    // An ellipse in CIE L*a*b*: lightness follows sin φ, the yellow–blue axis
    // b* follows cos φ, and the red–green axis a* mixes both. Phase 0 is
    // ochre, π/2 light mint, π azure, −π/2 dark raspberry. Protanopes and
    // deuteranopes lose most of a* but keep b* and L*; tritanopes lose b* but
    // keep a* and L*. Each still sees a closed loop, so no two phases a
    // quarter turn apart look alike, and every colour is light enough to read
    // on black (L* >= 42).
    const double c = std::cos(phase);
    const double s = std::sin(phase);
    return FromLab(62.0 + 20.0 * s, 20.0 * c - 35.0 * s, 55.0 * c);
}

void DrawPhaseView(TBitmap& bitmap, const TBitmap& background, const SimulationState& state,
                   const FrameSnapshot& snapshot, double densityScale) {
    const int width = std::min(bitmap.Width(), state.AreaWidth);
    const int height = bitmap.Height();
    if (width <= 1 || height <= 0)
        return;
    const QImage& back = background.Image();
    const bool backFits = back.width() >= width && back.height() >= height;
    {
        const TCanvasSettingsKeeper keeper(bitmap);
        // Every column from 1 is filled, beneath the curve that samples only
        // some of them; where the density rounds to the bottom row its phase
        // is noise and is not shown.
        for (int column = 1; column < width; ++column) {
            const std::complex<double> psi = PsiAt(state, snapshot, column);
            const int top = std::max(0, ValueToRow(state, std::norm(psi), densityScale));
            const int bottom = std::min(state.BaseY, height - 1);
            if (top >= bottom)
                continue;
            bitmap.BrushColor = PhaseColour(std::arg(psi));
            bitmap.FillRect(QRect(column, top, 1, bottom - top));
            if (!backFits)
                continue;
            for (int row = top; row < bottom; ++row) {
                const QRgb p = back.pixel(column, row);
                if (qRed(p) != 0 || qGreen(p) != 0 || qBlue(p) != 0)
                    bitmap.SetPixel(column, row, QColor::fromRgb(p));
            }
        }
    }
    DrawDensityCurve(bitmap, state, snapshot, densityScale);
    DrawPhaseLegend(bitmap);
}

void DrawPhaseLegend(TBitmap& bitmap) {
    const TCanvasSettingsKeeper keeper(bitmap);
    bitmap.BrushColor = Qt::black;
    bitmap.FontColor = QColor(230, 230, 230);
    const QString low = QStringLiteral("−π");
    const QString high = QStringLiteral("π");
    const QString title = QStringLiteral("arg Ψ");
    constexpr int StripWidth = 64;  // px
    constexpr int StripHeight = 8;  // px
    constexpr int Margin = 4;       // px
    const int textHeight = bitmap.TextHeight(title);
    const int boxWidth = bitmap.TextWidth(low) + StripWidth + bitmap.TextWidth(high) + 4 * Margin;
    const int boxHeight = textHeight + StripHeight + 3 * Margin;
    // Too small an area keeps its picture: a legend would cover all of it.
    if (bitmap.Width() < 2 * boxWidth || bitmap.Height() < 3 * boxHeight)
        return;
    const int left = bitmap.Width() - boxWidth - Margin;
    const int top = Margin;
    bitmap.FillRect(QRect(left, top, boxWidth, boxHeight));
    bitmap.TextOut(left + (boxWidth - bitmap.TextWidth(title)) / 2, top + Margin / 2, title);
    const int stripTop = top + textHeight + 2 * Margin;
    const int stripLeft = left + 2 * Margin + bitmap.TextWidth(low);
    for (int i = 0; i < StripWidth; ++i) {
        const double phase = -std::numbers::pi + 2.0 * std::numbers::pi * (i + 0.5) / StripWidth;
        bitmap.BrushColor = PhaseColour(phase);
        bitmap.FillRect(QRect(stripLeft + i, stripTop, 1, StripHeight));
    }
    bitmap.BrushColor = Qt::black;
    const int labelTop = stripTop + (StripHeight - textHeight) / 2;
    bitmap.TextOut(left + Margin, labelTop, low);
    bitmap.TextOut(stripLeft + StripWidth + Margin, labelTop, high);
}
