#include "MeasurementFeature.h"

#include "AnalysisFeature.h"
#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"

#include <QMenu>

TMeasurementFeature::TMeasurementFeature(TFeatureHost& host) : host_(host) { host_.Session.AddListener(*this); }

TMeasurementFeature::~TMeasurementFeature() { host_.Session.RemoveListener(*this); }

void TMeasurementFeature::AddEntries(QMenu& menu) {
    QMenu* measure = AddSubmenu(menu, TCommandId::MeasureEnergy);
    host_.AddEntry(*measure, TCommandId::MeasureEnergy, [this] { MeasureEnergy(); });
    host_.AddEntry(*measure, TCommandId::MeasurePosition, [this] { MeasurePosition(); });
    // The copies' histogram lives with the Analysis charts, beside the other charts of the state.
    host_.AddEntry(*measure, TCommandId::MeasureCopies, [this] { MeasureCopies(); });
}

void TMeasurementFeature::MeasureEnergy() {
    RunHandler(&host_.Window(), [this] { host_.Session.MeasureEnergy(); });
}

void TMeasurementFeature::MeasurePosition() {
    RunHandler(&host_.Window(), [this] { host_.Session.MeasurePosition(); });
}

void TMeasurementFeature::MeasureCopies() {
    const TEnergyCopies copies = host_.Feature<TAnalysisFeature>().MeasureCopies();
    // Its line says how the copies match the expected weights, or why there are none.
    const QString line = QString::fromStdString(copies.Summary);
    host_.Announce(copies.Measured ? QStringLiteral("1000 copies measured: ") + line : line);
}

void TMeasurementFeature::MeasurementChanged() {
    // The drawing area's description carries the line after its usage text,
    // for a screen reader that reads the area again; the news itself is
    // spoken by the announcements.
    const std::string& line = host_.Session.MeasurementLine();
    host_.DescribeArea(TAreaPart::Measurement,
                       line.empty() ? QString() : QStringLiteral("Last measurement: ") + QString::fromStdString(line),
                       !line.empty());
}
