#include "EnergyStatisticsPanel.h"

#include "ChartLook.h"
#include "Main.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

TEnergyStatisticsPanel::TEnergyStatisticsPanel(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("EnergyStatisticsPanel"));
    MeasureButton = new QPushButton(QStringLiteral("Measure energy %1 times").arg(Copies), this);
    MeasureButton->setAccessibleDescription(
        QStringLiteral("Measures the energy of %1 copies of the playing state; the state itself is not disturbed.")
            .arg(Copies));
    Summary = new TReadableText(QStringLiteral("Energy measurement result"), this);
    chart_ = new QChart();
    chart_->setTitle(QStringLiteral("Energy levels found"));
    ChartView = new QChartView(chart_, this);
    GiveChartItsLook(*ChartView);
    // Tall enough for the count axis' title whole over the plot.
    ChartView->setMinimumSize(300, 260);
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

TEnergyCopies TEnergyStatisticsPanel::MeasureCopies() {
    if (!form_.Session.State.PacketReady) {
        Clear();
        TEnergyCopies none;
        none.Summary = Summary->text().toStdString();
        return none;
    }
    // A refusal or a fault of the model is said in the summary; the panel keeps working.
    const TEnergyCopies copies = MeasureEnergyCopies(form_.Session.State, form_.Session.StartMeasurement(), Copies);
    if (!copies.Measured) {
        Clear();
        Summary->setText(QString::fromStdString(copies.Summary));
        return copies;
    }
    histogram_ = copies.Counts;
    match_ = copies.Match;
    ShowHistogram(copies);
    Summary->setText(QString::fromStdString(copies.Summary));
    return copies;
}

void TEnergyStatisticsPanel::ShowHistogram(const TEnergyCopies& copies) {
    chart_->removeAllSeries();
    // Removing an axis hands it back to us rather than deleting it.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }

    const std::vector<double>& expected = copies.Expected;
    const int low = copies.First;
    const int high = copies.Last;
    if (high < low)
        return;

    auto* found = new QBarSet(QStringLiteral("Found"));
    auto* predicted = new QBarSet(QStringLiteral("Expected, %1 |c_n|²/Σ|c_k|²").arg(Copies));
    // Bars from n = 0, so each stands at its own n on a numbered axis, of
    // which only the charted levels are in view.
    double tallest = 0.0;
    for (int n = 0; n <= high; ++n) {
        const double count = static_cast<double>((*histogram_)[n]);
        found->append(count);
        predicted->append(expected[n]);
        tallest = std::max({tallest, count, expected[n]});
    }
    auto* series = new QBarSeries();
    series->append(found);
    series->append(predicted);
    chart_->addSeries(series);

    // A label on every level would not fit: some 30 px a label at the least width.
    const int levels = high - low + 1;
    auto* levelAxis = new QValueAxis();
    levelAxis->setRange(low - 0.5, high + 0.5);
    levelAxis->setTickType(QValueAxis::TicksDynamic);
    levelAxis->setTickAnchor(0.0);
    levelAxis->setTickInterval(levels <= 8 ? 1.0 : levels <= 16 ? 2.0 : levels <= 40 ? 5.0 : 10.0);
    levelAxis->setLabelFormat(QStringLiteral("%d"));
    levelAxis->setTitleText(QStringLiteral("level n"));
    chart_->addAxis(levelAxis, Qt::AlignBottom);
    series->attachAxis(levelAxis);
    auto* countAxis = new QValueAxis();
    ShowRoundTicks(*countAxis, CountTicksFor(tallest * 1.1));
    countAxis->setTitleText(QStringLiteral("copies"));
    chart_->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(countAxis);
}
