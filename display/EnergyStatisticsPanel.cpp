#include "EnergyStatisticsPanel.h"

#include "Main.h"
#include "Measurement.h"
#include "MeasurementGenerator.h"
#include "MeasurementRefusal.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Levels expected fewer times than this and never found are left off the
// chart's ends, which would otherwise show up to 100 empty bars.
constexpr double ChartedExpectedCount = 0.5;

}  // namespace

TEnergyStatisticsPanel::TEnergyStatisticsPanel(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("EnergyStatisticsPanel"));
    MeasureButton = new QPushButton(QStringLiteral("Measure energy %1 times").arg(Copies), this);
    MeasureButton->setAccessibleDescription(
        QStringLiteral("Measures the energy of %1 copies of the playing state; the state itself is not disturbed.")
            .arg(Copies));
    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chart_ = new QChart();
    chart_->setTitle(QStringLiteral("Energy levels found"));
    ChartView = new QChartView(chart_, this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(300, 180);
    ChartView->setAccessibleName(QStringLiteral("Histogram of energy levels found beside the expected counts"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MeasureButton);
    layout->addWidget(ChartView, 1);
    layout->addWidget(Summary);

    connect(MeasureButton, &QPushButton::clicked, this, [this] { MeasureCopies(); });
    connect(&form_, &TMainForm::PacketReleased, this, [this] { Clear(); });
    connect(&form_, &TMainForm::OscillatorChanged, this, [this] { Clear(); });
    Clear();
}

void TEnergyStatisticsPanel::Clear() {
    histogram_.reset();
    match_.reset();
    chart_->removeAllSeries();
    // Removing an axis hands it back to us rather than deleting it.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    Summary->setText(form_.Session.State.PacketReady ? QString() : QStringLiteral("Draw a packet first."));
}

void TEnergyStatisticsPanel::MeasureCopies() {
    if (!form_.Session.State.PacketReady) {
        Clear();
        return;
    }
    if (!CanBeMeasured(form_.Session.State.Coefficients)) {
        Clear();
        Summary->setText(QStringLiteral("Not measured: ") +
                         QString::fromStdString(TooLittleHeldToMeasureText(BasisShare(form_.Session.State.Coefficients))) +
                         u'.');
        return;
    }
    // A state whose coefficients the basis cannot use raises a fault: the
    // panel says so and keeps working.
    try {
        MeasurementGenerator& random = form_.Session.MeasurementRandom();
        const Expansion coefficients = form_.Session.State.Coefficients;
        const EnergyHistogram counts = DrawEnergyLevels(coefficients, random, Copies);
        const ChiSquareMatch match = MatchEnergyHistogram(counts, coefficients);
        histogram_ = counts;
        match_ = match;
        ShowHistogram();
        Summary->setText(QStringLiteral("χ² = %1 with %2 degrees of freedom, p = %3; seed %4")
                             .arg(match.Statistic, 0, 'f', 2)
                             .arg(match.DegreesOfFreedom)
                             .arg(match.PValue, 0, 'g', 3)
                             .arg(random.Seed()));
    } catch (const std::exception& fault) {
        Clear();
        Summary->setText(QStringLiteral("No measurement: %1").arg(QString::fromLocal8Bit(fault.what())));
    }
}

void TEnergyStatisticsPanel::ShowHistogram() {
    chart_->removeAllSeries();
    // Removing an axis hands it back to us rather than deleting it.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }

    const Expansion& coefficients = form_.Session.State.Coefficients;
    const double share = BasisShare(coefficients);
    std::array<double, StateCount> expected{};
    int low = StateCount;
    int high = -1;
    for (int n = 0; n < StateCount; ++n) {
        expected[n] = Copies * std::norm(coefficients[n]) / share;
        if ((*histogram_)[n] > 0 || expected[n] >= ChartedExpectedCount) {
            low = std::min(low, n);
            high = std::max(high, n);
        }
    }
    if (high < low)
        return;

    auto* found = new QBarSet(QStringLiteral("Found"));
    auto* predicted = new QBarSet(QStringLiteral("Expected, %1 |c_n|²/Σ|c_k|²").arg(Copies));
    QStringList levels;
    double tallest = 0.0;
    for (int n = low; n <= high; ++n) {
        const double count = static_cast<double>((*histogram_)[n]);
        found->append(count);
        predicted->append(expected[n]);
        levels << QString::number(n);
        tallest = std::max({tallest, count, expected[n]});
    }
    auto* series = new QBarSeries();
    series->append(found);
    series->append(predicted);
    chart_->addSeries(series);

    auto* levelAxis = new QBarCategoryAxis();
    levelAxis->append(levels);
    levelAxis->setTitleText(QStringLiteral("level n"));
    chart_->addAxis(levelAxis, Qt::AlignBottom);
    series->attachAxis(levelAxis);
    auto* countAxis = new QValueAxis();
    countAxis->setRange(0.0, tallest * 1.1);
    countAxis->setTitleText(QStringLiteral("copies"));
    chart_->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(countAxis);
}
