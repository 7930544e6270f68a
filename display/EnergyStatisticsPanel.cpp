/*
 * Measures the energy of many copies of the session's state at the press of a button and shows the
 * found counts beside the expected ones as bars, with the result in words below. A click runs
 * MeasureCopies, which keeps the counts and the match, passes the result to ShowHistogram and then
 * writes the summary. When no packet is ready or the measurement is refused, it goes through Clear
 * instead. News of a released packet or a changed oscillator also ends in Clear, so the kept
 * results, the chart and the text are dropped together.
 */
#include "EnergyStatisticsPanel.h"

#include "AnalysisPlan.h"
#include "ChartLook.h"
#include "Messages.h"
#include "Session.h"
#include "WindowNews.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

TEnergyStatisticsPanel::TEnergyStatisticsPanel(TSession& session, TWindowNews& news, QWidget* parent)
    : QWidget(parent), session_(session) {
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
    // The panel is the context object of both connections, so Qt drops them when the panel is
    // destroyed and the lambdas cannot reach a dead one.
    connect(&news, &TWindowNews::PacketReleased, this, [this] { Clear(); });
    connect(&news, &TWindowNews::OscillatorChanged, this, [this] { Clear(); });
    // Comes last because it uses chart_ and Summary; it also gives the panel its first text.
    Clear();
}

void TEnergyStatisticsPanel::Clear() {
    histogram_.reset();
    match_.reset();
    // Deletes the series along with their bar sets, so the axes taken out below no longer have a
    // series attached.
    chart_->removeAllSeries();
    // Removing an axis hands it back to us rather than deleting it.
    for (QAbstractAxis* axis : chart_->axes()) {
        // axes() returned a list of its own, so taking an axis out of the chart does not disturb
        // the loop.
        chart_->removeAxis(axis);
        delete axis;
    }
    Summary->setText(session_.State.PacketReady ? QString() : QString::fromUtf8(MessageText(TMessage::NoPacketYet)));
}

TEnergyCopies TEnergyStatisticsPanel::MeasureCopies() {
    if (!session_.State.PacketReady) {
        Clear();
        TEnergyCopies none;
        // Clear has just set the hint, and the caller gets the same words that the panel shows.
        none.Summary = Summary->text().toStdString();
        return none;
    }
    // A refusal or a fault of the model is said in the summary; the panel keeps working.
    const TEnergyCopies copies = MeasureEnergyCopies(session_.State, session_.StartMeasurement(), Copies);
    if (!copies.Measured) {
        // Clear writes the summary itself, so the reason for the refusal has to be set after it.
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

    const TChartPlan plan = TAnalysisPlanner(session_).CopiesHistogram(&copies);
    // Both series are needed for a comparison; without them the chart stays empty, its old
    // contents already gone.
    if (plan.Series.size() < 2)
        return;
    const TChartSeries& foundPlan = plan.Series[0];
    const TChartSeries& expectedPlan = plan.Series[1];
    auto* found = new QBarSet(QString::fromStdString(foundPlan.Name));
    auto* predicted = new QBarSet(QString::fromStdString(expectedPlan.Name));
    // Bars from n = 0, so each stands at its own n on a numbered axis, of
    // which only the charted levels are in view.
    const int low = static_cast<int>(foundPlan.X.front());
    for (int n = 0; n < low; ++n) {
        found->append(0.0);
        predicted->append(0.0);
    }
    // A bar's place is its index in the set, not its X, so this relies on X rising by one from
    // `low` and on both Y lists being as long as X. With X starting at 3, the loop above adds
    // zeros for 0, 1 and 2, and Y[0] lands at 3.
    for (std::size_t i = 0; i < foundPlan.X.size(); ++i) {
        found->append(foundPlan.Y[i]);
        predicted->append(expectedPlan.Y[i]);
    }
    // The series takes ownership of the two sets, and the chart of the series.
    auto* series = new QBarSeries();
    series->append(found);
    series->append(predicted);
    chart_->addSeries(series);

    auto* levelAxis = new QValueAxis();
    levelAxis->setRange(plan.X.Ticks.Low, plan.X.Ticks.High);
    levelAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0, not from the low end: with a range of 3 to 17 and an interval of 5
    // they stand at 5, 10 and 15.
    levelAxis->setTickAnchor(0.0);
    levelAxis->setTickInterval(plan.X.Ticks.Interval);
    levelAxis->setLabelFormat(QStringLiteral("%d"));
    levelAxis->setTitleText(QString::fromStdString(plan.X.Title));
    // An axis has to be in the chart before a series can be attached to it.
    chart_->addAxis(levelAxis, Qt::AlignBottom);
    series->attachAxis(levelAxis);
    auto* countAxis = new QValueAxis();
    ShowRoundTicks(*countAxis, plan.Y.Ticks);
    countAxis->setTitleText(QString::fromStdString(plan.Y.Title));
    chart_->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(countAxis);
    ChartView->setAccessibleDescription(QString::fromStdString(plan.Description));
}
