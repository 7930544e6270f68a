// Energy and position measurements on the playing state, and the line over
// the frame that tells what the last one found.

#include "Main.h"

#include "InitialStates.h"
#include "Measurement.h"
#include "MeasurementGenerator.h"
#include "MeasurementRefusal.h"
#include "PositionCollapse.h"
#include "WavePacket.h"

#include <QAccessible>

#include <cmath>

namespace {

const QColor Black(0, 0, 0);
const QColor Yellow(255, 255, 0);

constexpr int OverlayMargin = 4;  // px from the drawing area's corner

}  // namespace

// The generator is made at the first use and then kept, so successive measurements go on along one
// random sequence instead of restarting it. SetMeasurementSeed called beforehand decides which
// sequence that is.
MeasurementGenerator& TMainForm::MeasurementRandom() {
    if (!MeasurementSource)
        MeasurementSource = std::make_shared<MeasurementGenerator>();
    return *MeasurementSource;
}

void TMainForm::SetMeasurementSeed(uint64_t seed) {
    // A new generator replaces the old one, so the next measurement takes the first draw of this
    // seed's sequence, however many were made before.
    MeasurementSource = std::make_shared<MeasurementGenerator>(seed);
}

// Draws a level from the packet's expansion and replaces the packet by that one eigenstate. Both
// refusals return before the generator is touched, so a refused measurement uses up no random
// draw.
void TMainForm::MeasureEnergy() {
    if (!State.PacketReady) {
        ShowMeasurementLine(QStringLiteral("Draw a packet first."));
        return;
    }
    if (!CanBeMeasured(State.Coefficients)) {
        ShowMeasurementLine(QStringLiteral("Not measured: ") +
                            TooLittleHeldToMeasureText(BasisShare(State.Coefficients)) + u'.');
        return;
    }
    MeasurementGenerator& random = MeasurementRandom();
    // The coefficients serve without regard to the time played: evolution turns only their phases,
    // which leaves the probability of each level unchanged.
    const int n = DrawEnergyLevel(State.Coefficients, random);
    PlayExpansion(EigenstateExpansion(n), {TInitialKind::MeasuredEnergy, 0.0, 0.0, 0.0, 0.0, n});
    const double energy = EnergyOfLevel(n, State.Mass, State.SpringConstant);  // J
    // The line comes after PlayExpansion because showing it composes a frame at once. For n = 0 it
    // reads (0 + ½)ħω.
    ShowMeasurementLine(QStringLiteral("E = (%1 + ½)ħω = %2 J, seed %3")
                            .arg(n)
                            .arg(energy, 0, 'g', 3)
                            .arg(random.Seed()));
}

void TMainForm::MeasurePosition() {
    if (!State.PacketReady) {
        ShowMeasurementLine(QStringLiteral("Draw a packet first."));
        return;
    }
    if (!CanBeMeasured(State.Coefficients)) {
        ShowMeasurementLine(QStringLiteral("Not measured: ") +
                            TooLittleHeldToMeasureText(BasisShare(State.Coefficients)) + u'.');
        return;
    }
    MeasurementGenerator& random = MeasurementRandom();
    // Unlike the energy, the position distribution changes as the phases turn, so the draw needs
    // the amplitudes at the present SimTime, not the stored coefficients.
    const Expansion amplitudes = TakeSnapshot(State, State.SimTime).Amplitudes();
    const double x = DrawPosition(amplitudes, State.Mass, State.SpringConstant, random);  // m
    const CollapsedPacket packet = CollapseAtPosition(x, State.Mass, State.SpringConstant);
    PlayExpansion(packet.Coefficients,
                  {TInitialKind::MeasuredPosition, packet.Amplitude, packet.Center, packet.Alpha, 0.0});
    QString line = QStringLiteral("x = %1 m, Δx = %2 m").arg(x, 0, 'f', 3).arg(packet.Width, 0, 'f', 3);
    // Far out no sharp packet is held well: say how much of it plays.
    if (packet.HeldShare < CollapseHeldShare)
        line += QStringLiteral(" (%1 % held)").arg(100.0 * packet.HeldShare, 0, 'f', 0);
    ShowMeasurementLine(line + QStringLiteral(", seed %1").arg(random.Seed()));
}

void TMainForm::ShowMeasurementLine(const QString& line) {
    MeasurementLine = line;
    // Screen readers hear the outcome as a change of the drawing area's
    // description, which keeps its usage text ahead of it.
    QString description = PaintBox->accessibleDescription();
    // The previous announcement is cut off first, or the description would grow with each
    // measurement. AnnouncedLine includes its leading space, so the usage text comes back exactly;
    // if the description no longer ends with it, nothing is cut.
    if (!AnnouncedLine.isEmpty() && description.endsWith(AnnouncedLine))
        description.chop(AnnouncedLine.size());
    AnnouncedLine = QStringLiteral(" Last measurement: ") + line;
    PaintBox->setAccessibleDescription(description + AnnouncedLine);
    QAccessibleEvent changed(PaintBox, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    if (FrameBitmap) {
        ComposeFrame();
        PresentFrame();
    }
}

void TMainForm::ClearMeasurementLine() {
    if (MeasurementLine.isEmpty())
        return;
    // Emptied before the frame is composed, since DrawStateOverlay draws whatever MeasurementLine
    // still holds.
    MeasurementLine.clear();
    QString description = PaintBox->accessibleDescription();
    if (!AnnouncedLine.isEmpty() && description.endsWith(AnnouncedLine)) {
        description.chop(AnnouncedLine.size());
        PaintBox->setAccessibleDescription(description);
    }
    AnnouncedLine.clear();
    // The frame just shown still carries the line.
    if (FrameBitmap) {
        ComposeFrame();
        PresentFrame();
    }
}

// Draws into FrameBitmap, which must exist once a line is set.
void TMainForm::DrawStateOverlay() {
    if (MeasurementLine.isEmpty())
        return;
    TBitmap& frame = *FrameBitmap;
    frame.BrushColor = Black;
    frame.FontColor = Yellow;
    frame.TextOut(OverlayMargin, OverlayMargin, MeasurementLine);
}
