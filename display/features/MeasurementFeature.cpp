#include "MeasurementFeature.h"

#include "AnalysisFeature.h"
#include "Announcement.h"
#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "FaultReport.h"
#include "Main.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>

TMeasurementFeature::TMeasurementFeature(TMainForm& form) : form_(form) { form_.Session.AddListener(*this); }

TMeasurementFeature::~TMeasurementFeature() { form_.Session.RemoveListener(*this); }

void TMeasurementFeature::AddEntries(QMenu& menu) {
    QMenu* measure = AddSubmenu(menu, TCommandId::MeasureEnergy);
    form_.AddEntry(*measure, TCommandId::MeasureEnergy, [this] { MeasureEnergy(); });
    form_.AddEntry(*measure, TCommandId::MeasurePosition, [this] { MeasurePosition(); });
    // The copies' histogram lives with the Analysis charts, beside the other charts of the state.
    form_.AddEntry(*measure, TCommandId::MeasureCopies, [this] { MeasureCopies(); });
}

void TMeasurementFeature::MeasureEnergy() {
    RunHandler(&form_, [this] { form_.Session.MeasureEnergy(); });
}

void TMeasurementFeature::MeasurePosition() {
    RunHandler(&form_, [this] { form_.Session.MeasurePosition(); });
}

void TMeasurementFeature::MeasureCopies() {
    // Into the lesson layout's panes where it is on, else the Analysis window's.
    TEnergyStatisticsPanel& statistics = *form_.Feature<TAnalysisFeature>().Show()->EnergyStatistics;
    statistics.MeasureCopies();
    // Its line says how the copies match the expected weights, or why there are none.
    const QString line = statistics.Summary->text();
    Announce(form_, line.startsWith(u'χ') ? QStringLiteral("1000 copies measured: ") + line : line);
}

void TMeasurementFeature::MeasurementChanged() {
    // The drawing area's description carries the line after its usage text,
    // for a screen reader that reads the area again; the news itself is
    // spoken by the announcements.
    QWidget* area = form_.PaintBox;
    QString description = area->accessibleDescription();
    if (!announced_.isEmpty() && description.endsWith(announced_))
        description.chop(announced_.size());
    const std::string& line = form_.Session.MeasurementLine();
    announced_ = line.empty() ? QString() : QStringLiteral(" Last measurement: ") + QString::fromStdString(line);
    area->setAccessibleDescription(description + announced_);
    if (!line.empty()) {
        QAccessibleEvent changed(area, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
