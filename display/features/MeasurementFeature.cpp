#include "MeasurementFeature.h"

#include "AnalysisFeature.h"
#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"

#include "SpokenText.h"

#include <QAction>
#include <QMenu>

TMeasurementFeature::TMeasurementFeature(TFeatureHost& host) : host_(host) { host_.Session.AddListener(*this); }

TMeasurementFeature::~TMeasurementFeature() { host_.Session.RemoveListener(*this); }

void TMeasurementFeature::AddEntries(QMenu& menu) {
    QMenu* measure = AddSubmenu(menu, TCommandId::MeasureEnergy);
    host_.AddEntry(*measure, TCommandId::MeasureEnergy, [this] { MeasureEnergy(); });
    host_.AddEntry(*measure, TCommandId::MeasurePosition, [this] { MeasurePosition(); });
    // The copies' histogram lives with the Analysis charts, beside the other charts of the state.
    host_.AddEntry(*measure, TCommandId::MeasureCopies, [this] { MeasureCopies(); });
    measure->addSeparator();
    // Off at first: a measurement plays on from its collapse.
    QAction* stop = host_.AddEntry(*measure, TCommandId::StopAtCollapse, [] {});
    stop->setCheckable(true);
    QObject::connect(stop, &QAction::toggled, &host_.Window(), [this](bool stops) {
        // The session tells the window, which draws the frame again.
        host_.Session.SetStopsAtCollapse(stops);
        host_.Announce(QString::fromStdString(StopAtCollapseNews(stops)));
    });
}

void TMeasurementFeature::HoldIfWatched() {
    // Held before the measurement, so the instant measured is the one on
    // screen and the collapse's frame stays at its t = 0.
    if (host_.Session.HoldsNextCollapse() && !host_.Stopped())
        host_.Stop();
}

void TMeasurementFeature::MeasureEnergy() {
    RunHandler(&host_.Window(), [this] {
        HoldIfWatched();
        host_.Session.MeasureEnergy();
    });
}

void TMeasurementFeature::MeasurePosition() {
    RunHandler(&host_.Window(), [this] {
        HoldIfWatched();
        host_.Session.MeasurePosition();
    });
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
