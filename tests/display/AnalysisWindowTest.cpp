// The Analysis window: opened from the drawing area's menu and by F2, closed
// by Escape; its copied readouts against the model at the snapshot's instant;
// the packet's values gone after a mass change; the share sentence; and its
// size and place kept between runs.

#include "WindowFixture.h"

#include "AnalysisReadouts.h"
#include "AnalysisFeature.h"
#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "Observables.h"
#include "PhysicalConstants.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

const QStringList PacketLabels = {
    "t", "T", "omega", "hbar_omega", "natural_length", "basis_share", "E", "E_over_hbar_omega",
    "x_mean", "x_sd", "p_mean", "p_sd", "uncertainty_ratio", "classical_x", "classical_p"};
const QStringList PacketUnits = {
    "s", "s", "rad/s", "J", "m", "1", "J", "1", "m", "m", "kg m/s", "kg m/s", "1", "m", "kg m/s"};

struct Readout {
    double Value;
    QString Unit;
};

// Parses the clipboard: "label<TAB>value<TAB>unit" lines, in order.
std::vector<std::pair<QString, Readout>> ParseReadouts(const QString& text) {
    std::vector<std::pair<QString, Readout>> lines;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        EXPECT_EQ(fields.size(), 3) << line.toStdString();
        if (fields.size() != 3)
            continue;
        bool ok = false;
        const double value = QLocale::c().toDouble(fields[1], &ok);
        EXPECT_TRUE(ok) << line.toStdString();
        lines.push_back({fields[0], {value, fields[2]}});
    }
    return lines;
}

void ExpectRelative(double actual, double expected, const char* label) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(std::abs(expected), 1e-300)) << label;
}

}  // namespace

class AnalysisWindowTest : public WindowTest {
protected:
    static void SetUpTestSuite() {
        // The window's size and place go to a folder of the test's own, never
        // to the user's settings.
        settingsDir = new QTemporaryDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->path());
    }
    static void TearDownTestSuite() {
        delete settingsDir;
        settingsDir = nullptr;
    }

    TAnalysisWindow* Open() {
        form->Feature<TAnalysisFeature>().Show();
        return form->Feature<TAnalysisFeature>().Window();
    }

    void ReleaseStopped(int x, int y) {
        form->StopCheckBox->setChecked(true);  // time stays 0
        Press(x, y);
        Release(x, y);
    }

    // Ctrl+C in the window, as the user copies.
    std::vector<std::pair<QString, Readout>> Copied(TAnalysisWindow* window) {
        QApplication::clipboard()->clear();
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        return ParseReadouts(QApplication::clipboard()->text());
    }

    static QTemporaryDir* settingsDir;
};

QTemporaryDir* AnalysisWindowTest::settingsDir = nullptr;

TEST_F(AnalysisWindowTest, OpensFromMenuEntryAndF2AndClosesOnEscape) {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const struct {
        const char* how;
        std::function<void()> open;
    } ways[] = {
        {"menu entry",
         [&] {
             QAction* entry = nullptr;
             for (QAction* action : form->ContextMenu->actions())
                 if (action->iconText() == QStringLiteral("Analysis…"))
                     entry = action;
             ASSERT_TRUE(entry);
             EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F2));
             entry->trigger();
         }},
        {"F2", [&] { QTest::keyClick(form.get(), Qt::Key_F2); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.open();
        TAnalysisWindow* window = form->Feature<TAnalysisFeature>().Window();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Analysis"));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(faults.empty());
}

// At a stopped release (t = 0) and while playing, every copied readout is the
// model's at the snapshot's instant.
TEST_F(AnalysisWindowTest, CopiedReadoutsAreTheModelsAtTheSnapshotsInstant) {
    TAnalysisWindow* window = Open();
    const struct {
        const char* name;
        bool stopped;
        int x, y;
    } cases[] = {{"stopped at t = 0", true, 300, 300}, {"playing", false, 250, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->StopCheckBox->setChecked(c.stopped);
        Press(c.x, c.y);
        Release(c.x, c.y);
        ASSERT_TRUE(form->Session.State.PacketReady);
        if (!c.stopped) {
            now += 700;  // ms
            ASSERT_TRUE(ServeFrames(2));
            ASSERT_GT(form->Session.Snapshot.SimTime, 0.0);
        }
        const auto lines = Copied(window);
        ASSERT_EQ(static_cast<int>(lines.size()), PacketLabels.size());
        std::map<QString, double> values;
        for (int i = 0; i < PacketLabels.size(); ++i) {
            EXPECT_EQ(lines[i].first, PacketLabels[i]);
            EXPECT_EQ(lines[i].second.Unit, PacketUnits[i]) << PacketLabels[i].toStdString();
            values[lines[i].first] = lines[i].second.Value;
        }

        const SimulationState& s = form->Session.State;
        const double t = form->Session.Snapshot.SimTime;
        EXPECT_EQ(values["t"], t);
        if (c.stopped) {
            EXPECT_EQ(t, 0.0);
        }
        const OscillatorScales scales = ScalesOf(s.Mass, s.SpringConstant);
        // The state at t from its own phases, not from the snapshot.
        Expansion atT;
        for (int n = 0; n < StateCount; ++n)
            atT[n] = s.Coefficients[n] * std::polar(1.0, -(n + 0.5) * scales.AngularFrequency * t);
        const StateObservables o = ObservablesOf(atT, s.Mass, s.SpringConstant);
        const StateObservables start = ObservablesOf(s.Coefficients, s.Mass, s.SpringConstant);
        const ClassicalParticle classical = ClassicalAt(start.XMean, start.PMean, s.Mass, s.SpringConstant, t);
        const std::pair<const char*, double> expected[] = {
            {"T", scales.Period}, {"omega", scales.AngularFrequency}, {"hbar_omega", scales.EnergyQuantum},
            {"natural_length", scales.Length}, {"basis_share", o.BasisShare}, {"E", o.Energy},
            {"E_over_hbar_omega", o.EnergyOverHBarOmega}, {"x_mean", o.XMean}, {"x_sd", o.XSd},
            {"p_mean", o.PMean}, {"p_sd", o.PSd}, {"uncertainty_ratio", o.UncertaintyRatio},
            {"classical_x", classical.Position}, {"classical_p", classical.Momentum}};
        for (const auto& [label, value] : expected)
            ExpectRelative(values[label], value, label);
        if (c.stopped) {
            ExpectRelative(values["classical_x"], values["x_mean"], "classical x starts at <x>");
            ExpectRelative(values["classical_p"], values["p_mean"], "classical p starts at <p>");
        }
    }
    EXPECT_TRUE(faults.empty());
}

// Before any packet, and after a mass change clears one, only the
// oscillator's five readouts remain, for the oscillator now set.
TEST_F(AnalysisWindowTest, WithoutAPacketOnlyTheOscillatorsReadoutsRemain) {
    TAnalysisWindow* window = Open();
    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {
        {"before any packet", [] {}},
        {"after a mass change",
         [&] {
             ReleaseStopped(300, 300);
             ASSERT_EQ(Copied(window).size(), 15u);
             form->MassScroll->setValue(2);
             ASSERT_FALSE(form->Session.State.PacketReady);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        const auto lines = Copied(window);
        ASSERT_EQ(lines.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lines[i].first, PacketLabels[i]);
        const OscillatorScales scales = ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant);
        ExpectRelative(lines[2].second.Value, scales.AngularFrequency, "omega");
        EXPECT_TRUE(window->HintLabel->isVisible());
        EXPECT_EQ(window->HintLabel->text(),
                  QStringLiteral("Press the left mouse button in the drawing area, drag, and release to draw a packet."));
        EXPECT_FALSE(window->ShareSentence->isVisible());
    }
}

TEST_F(AnalysisWindowTest, ShareSentenceOnlyWhenTheBasisHoldsLessThan99Percent) {
    TAnalysisWindow* window = Open();
    const struct {
        int x, y;
        bool sentence;
        const char* percent;
    } cases[] = {{204, 345, true, "47"}, {300, 300, false, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.x << ", " << c.y);
        ReleaseStopped(c.x, c.y);
        window->Refresh();
        EXPECT_EQ(window->ShareSentence->isVisible(), c.sentence);
        if (c.sentence) {
            EXPECT_EQ(window->ShareSentence->text(),
                      QStringLiteral("The 100 states hold %1 % of the drawn packet; the animation shows that part.")
                          .arg(QString::fromLatin1(c.percent)));
        }
        EXPECT_TRUE(window->WeightsView->accessibleDescription().contains(
            QStringLiteral("hold %1 % of the drawn packet").arg(QString::fromLatin1(c.percent))))
            << window->WeightsView->accessibleDescription().toStdString();
        for (QChartView* chart : {window->WeightsView, window->MeanPositionView, window->PhaseSpaceView, window->MomentumView}) {
            EXPECT_FALSE(chart->accessibleName().isEmpty());
            EXPECT_FALSE(chart->accessibleDescription().contains(QStringLiteral("empty"))) << chart->accessibleName().toStdString();
        }
    }
}

TEST_F(AnalysisWindowTest, RightPressStillStartsNoPacketAndKeepsPlaying) {
    TAnalysisWindow* window = Open();
    Press(300, 300);
    Release(300, 300);
    ASSERT_TRUE(form->PlayThread && !form->PlayThread->Suspended());
    const double center = form->Session.State.Center;
    const QString before = window->ReadoutText();
    Press(200, 150, Qt::RightButton);
    Release(200, 150, Qt::RightButton);
    form->ContextMenu->close();
    EXPECT_FALSE(form->Session.State.Dragging);
    EXPECT_EQ(form->Session.State.Center, center);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_FALSE(form->PlayThread->Suspended()) << "playback is not paused";
    window->Refresh();
    EXPECT_EQ(ParseReadouts(window->ReadoutText()).size(), 15u);
}

TEST_F(AnalysisWindowTest, RemembersItsSizeBetweenRuns) {
    TAnalysisWindow* window = Open();
    const QRect chosen(QPoint(37, 53), window->minimumSizeHint() + QSize(41, 29));
    window->setGeometry(chosen);
    QTest::keyClick(window, Qt::Key_Escape);
    form.reset();
    form = std::make_unique<TMainForm>();
    form->show();
    EXPECT_EQ(Open()->geometry(), chosen);
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    EXPECT_TRUE(settings.fileName().startsWith(settingsDir->path())) << settings.fileName().toStdString();
}

// The window names the playing state, and the menu's "Energy on 1000 copies…"
// fills the histogram beside the other charts without collapsing the state.
TEST_F(AnalysisWindowTest, NamesThePlayingStateAndMeasuresCopiesOfIt) {
    ReleaseStopped(300, 300);
    TAnalysisWindow* window = Open();
    window->Refresh();
    EXPECT_TRUE(window->StateLabel->text().startsWith(QStringLiteral("Drawn Gaussian")))
        << window->StateLabel->text().toStdString();
    const Expansion before = form->Session.State.Coefficients;
    QAction* copies = nullptr;
    for (QAction* action : form->ContextMenu->findChildren<QAction*>())
        if (action->iconText() == QStringLiteral("Energy on 1000 copies…"))
            copies = action;
    ASSERT_TRUE(copies);
    copies->trigger();
    ASSERT_TRUE(window->EnergyStatistics->Histogram().has_value());
    int64_t total = 0;
    for (int64_t count : *window->EnergyStatistics->Histogram())
        total += count;
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(form->Session.State.Coefficients, before) << "copies are measured, not the state";

    form->MassScroll->setValue(3);
    window->Refresh();
    EXPECT_FALSE(window->EnergyStatistics->Histogram().has_value()) << "a new oscillator forgets the outcomes";
}

// The row names where the particle of the rows, the overlay and the orbit
// turns: it starts at (⟨x⟩, ⟨p⟩), so a packet's spread adds nothing to it.
TEST_F(AnalysisWindowTest, ClassicalParticleTurnsWhereItsOwnSwingEnds) {
    TAnalysisWindow* window = Open();
    const auto shownTurn = [&] {
        window->Refresh();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->accessibleDescription() == QStringLiteral("Classical particle turns at ± of the expanded state"))
                return label->text();
        return QStringLiteral("no such row");
    };
    const SimulationState& s = form->Session.State;
    form->Session.PlayEigenstate(50);  // at rest in the middle for ever
    EXPECT_EQ(shownTurn(), QStringLiteral("0 m"));
    ReleaseStopped(320, 250);  // at rest off the middle: it swings back to where it starts
    const StateObservables start = ObservablesOf(s.Coefficients, s.Mass, s.SpringConstant);
    ASSERT_GT(start.XMean, 0.5);
    EXPECT_EQ(shownTurn(), QuantityText(start.XMean, QStringLiteral("m")));
}

TEST(QuantityText, RoundsToSixDigitsWithAPowerOnlyOutsideTheReadableRange) {
    const struct {
        double value;
        const char* unit;
        const char* shown;
    } cases[] = {
        {1.23456789e-17, "m", "1.23457 × 10⁻¹⁷ m"},
        {9.999996e-5, "s", "1.00000 × 10⁻⁴ s"},  // the mantissa rounds up into the next power
        {-9.9999996e-4, "1", "-1.00000 × 10⁻³"},
        {9.99999e-4, "J", "9.99999 × 10⁻⁴ J"},
        {12345.6, "m", "1.23456 × 10⁴ m"},
        {0.5, "m", "0.5 m"},
        {0.0, "m", "0 m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuantityText(c.value, QString::fromUtf8(c.unit)), QString::fromUtf8(c.shown)) << c.value;
}
