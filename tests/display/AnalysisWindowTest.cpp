// The Analysis window: opened from the drawing area's menu and by F2, closed
// by Escape; its copied readouts against the model at the snapshot's instant;
// the packet's values gone after a mass change; the share sentence; and its
// size and place kept between runs.

#include "WindowFixture.h"

#include "AnalysisReadouts.h"
#include "Announcement.h"
#include "AnsweringDialogs.h"
#include "ChartTexts.h"
#include "AnalysisFeature.h"
#include "AnalysisPlan.h"
#include "AnalysisWindow.h"
#include "EnergyStatisticsPanel.h"
#include "Observables.h"
#include "NaturalUnits.h"
#include "PhysicalConstants.h"
#include "ReadableText.h"
#include "ReadoutTable.h"
#include "SpreadsChart.h"
#include "StateDescription.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QScreen>
#include <QScrollArea>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QAreaSeries>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>
#include <map>
#include <set>

namespace {

const QStringList PacketLabels = {
    "t", "m", "k", "T", "omega", "hbar_omega", "natural_length", "basis_share", "E", "E_over_hbar_omega",
    "x_mean", "x_sd", "p_mean", "p_sd", "uncertainty_ratio", "classical_x", "classical_p"};
// What the readout table says for each line, as a reader of it sees it.
const QStringList PacketCaptions = {
    "Time t", "Mass m", "Spring constant k", "Period T", "Angular frequency ω", "Energy quantum ħω",
    "Natural length ℓ", "Basis share Σ|cₙ|²", "Mean energy ⟨E⟩", "⟨E⟩ / ħω", "Mean position ⟨x⟩",
    "Position spread Δx", "Mean momentum ⟨p⟩", "Momentum spread Δp", "Δx·Δp / (ħ/2)", "Classical particle x",
    "Classical particle p"};
const QStringList PacketUnits = {
    "s", "kg", "N/m", "s", "rad/s", "J", "m", "1", "J", "1", "m", "m", "kg m/s", "kg m/s", "1", "m", "kg m/s"};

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

// A row's value as shown, the power of ten its unit column starts with
// ("× 10⁻³⁴ kg m/s") applied, and the unit without it.
struct ShownValue {
    double Value;
    int Exponent;
    int Decimals;
    QString Unit;
};

ShownValue ValueOf(const ReadoutRow& row) {
    ShownValue shown{row.Value.toDouble(), 0, 0, row.Unit};
    const qsizetype point = row.Value.indexOf(u'.');
    shown.Decimals = point < 0 ? 0 : static_cast<int>(row.Value.size() - point - 1);
    if (row.Unit.startsWith(QStringLiteral("×\u2009" "10"))) {
        static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        qsizetype i = 4;
        const bool negative = i < row.Unit.size() && row.Unit[i] == QChar(u'⁻');
        i += negative;
        for (; i < row.Unit.size() && digits.contains(row.Unit[i]); ++i)
            shown.Exponent = 10 * shown.Exponent + static_cast<int>(digits.indexOf(row.Unit[i]));
        if (negative)
            shown.Exponent = -shown.Exponent;
        shown.Unit = row.Unit.mid(i).trimmed();
        shown.Value *= std::pow(10.0, shown.Exponent);
    }
    return shown;
}

std::vector<ReadoutRow> ShownRows(const TReadoutTable* table) {
    EXPECT_EQ(table->model()->rowCount(), static_cast<int>(table->Rows().size()));
    return table->Rows();
}

// `value` as a row shows it: within half its last digit.
void ExpectShown(const ReadoutRow& row, double value, const QString& unit) {
    const ShownValue shown = ValueOf(row);
    EXPECT_EQ(shown.Unit, unit) << row.Caption.toStdString();
    EXPECT_NEAR(shown.Value, value, 0.5001 * std::pow(10.0, shown.Exponent - shown.Decimals) + 1e-12 * std::abs(value))
        << row.Caption.toStdString() << ": " << row.Value.toStdString() << " " << row.Unit.toStdString();
}

QString AxisTitle(QChartView* view, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = view->chart()->axes(orientation);
    return axes.isEmpty() ? QString() : axes.constFirst()->titleText();
}

void ExpectRelative(double actual, double expected, const char* label) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(std::abs(expected), 1e-300)) << label;
}

}  // namespace

class AnalysisWindowTest : public WindowTest {
protected:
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
};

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

// F2 opens it on the readouts, and Ctrl+C copies them wherever the focus
// is in the window, a read-only sentence included; the button's 1000
// copies are told as the menu's are.
TEST_F(AnalysisWindowTest, CtrlCCopiesTheReadoutsWhereverTheFocusIsAndTheCopiesAreTold) {
    ReleaseStopped(250, 200);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F2);
    TAnalysisWindow* window = form->Feature<TAnalysisFeature>().Window();
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->StateReadouts) << "opened on the readouts";
    QTest::keyClick(window->StateReadouts, Qt::Key_Down);
    EXPECT_EQ(window->StateReadouts->currentIndex().row(), 0) << "the first Down goes to the first readout";
    // Tab goes on from the units to the readouts.
    window->NaturalUnitsBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->NaturalUnitsBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->StateReadouts);
    window->EnergyStatistics->MeasureButton->click();
    const QString news = NewsNoticeOf(*window).accessibleName();
    EXPECT_TRUE(news.startsWith(QStringLiteral("1000 copies measured: chi squared equals "))) << news.toStdString();
    window->Refresh();
    // The playing state's sentence is told whole, whatever its wrapping on screen.
    window->StateLabel->setFixedWidth(60);
    QAccessibleInterface* sentence = QAccessible::queryAccessibleInterface(window->StateLabel);
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->text(QAccessible::Description), DescribeInitialState(form->Session));
    window->StateLabel->setMinimumWidth(0);
    window->StateLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    for (QWidget* focused : std::initializer_list<QWidget*>{
             window->StateReadouts, window->StateLabel, window->NaturalUnitsBox, window->LogScaleBox,
             window->WeightsView, window->EnergyStatistics->MeasureButton, window->EnergyStatistics->Summary}) {
        SCOPED_TRACE(focused->metaObject()->className() + (" " + focused->accessibleName().toStdString()));
        focused->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focused);
        QApplication::clipboard()->clear();
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), window->ReadoutText());
    }
}

// Placed before any window manager has framed it, it is placed with the
// main window's frame: the whole frame on the screen, not its client area.
TEST_F(AnalysisWindowTest, PlacedWithItsFrameOnTheScreenBeforeItIsFramed) {
    QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).remove(TAnalysisWindow::GeometryKey());
    const QRect available = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry(), client = form->geometry();
    const QMargins border(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
    ASSERT_FALSE(border.isNull()) << "the main window has a frame";
    TAnalysisWindow unshown(*form, form->Options().Clock);
    ASSERT_EQ(unshown.frameGeometry(), unshown.geometry()) << "not framed yet";
    ASSERT_GT(unshown.height() + border.top() + border.bottom(), available.height() / 2) << "a window as tall as the screen allows";
    // A window's position is its frame's.
    EXPECT_TRUE(available.contains(QRect(unshown.pos(), unshown.size().grownBy(border))))
        << unshown.pos().y() << " + " << unshown.height() << " in " << available.height();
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
        for (int n = 0; n < DefaultStateCount; ++n)
            atT[n] = s.Coefficients[n] * std::polar(1.0, -(n + 0.5) * scales.AngularFrequency * t);
        const StateObservables o = ObservablesOf(atT, s.Mass, s.SpringConstant);
        const StateObservables start = ObservablesOf(s.Coefficients, s.Mass, s.SpringConstant);
        const ClassicalParticle classical = ClassicalAt(start.XMean, start.PMean, s.Mass, s.SpringConstant, t);
        const std::pair<const char*, double> expected[] = {
            {"m", s.Mass}, {"k", s.SpringConstant}, {"T", scales.Period}, {"omega", scales.AngularFrequency}, {"hbar_omega", scales.EnergyQuantum},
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

// Before any packet, and after a mass change clears one, only the time and
// the oscillator's readouts remain, for the oscillator now set.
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
             ASSERT_EQ(Copied(window).size(), 17u);
             form->MassScroll->setValue(2);
             ASSERT_FALSE(form->Session.State.PacketReady);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        const auto lines = Copied(window);
        ASSERT_EQ(lines.size(), 7u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(lines[i].first, PacketLabels[i]);
        const SimulationState& s = form->Session.State;
        const OscillatorScales scales = ScalesOf(s.Mass, s.SpringConstant);
        EXPECT_EQ(lines[1].second.Value, s.Mass);
        EXPECT_EQ(lines[2].second.Value, s.SpringConstant);
        ExpectRelative(lines[4].second.Value, scales.AngularFrequency, "omega");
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
    EXPECT_EQ(ParseReadouts(window->ReadoutText()).size(), 17u);
}

TEST_F(AnalysisWindowTest, RemembersItsSizeBetweenRuns) {
    TAnalysisWindow* window = Open();
    const QRect available = form->screen()->availableGeometry();
    const QRect chosen(available.topLeft() + QPoint(7, 23), window->minimumSizeHint() + QSize(11, 9));
    window->setGeometry(chosen);
    QTest::keyClick(window, Qt::Key_Escape);
    Restart();
    EXPECT_EQ(Open()->geometry(), chosen);
    QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
    EXPECT_TRUE(settings.fileName().startsWith(SettingsFolder())) << settings.fileName().toStdString();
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
    const auto row = [&](const QString& caption) {
        window->Refresh();
        for (const ReadoutRow& r : ShownRows(window->StateReadouts))
            if (r.Caption == caption)
                return r;
        return ReadoutRow{caption, QStringLiteral("no such row"), {}, {}, {}};
    };
    const QString turn = QStringLiteral("Classical particle turns at\u00a0±");
    const SimulationState& s = form->Session.State;
    form->Session.PlayEigenstate(50);  // at rest in the middle for ever
    ExpectShown(row(turn), 0.0, QStringLiteral("m"));
    ReleaseStopped(320, 250);  // at rest off the middle: it swings back to where it starts
    const StateObservables start = ObservablesOf(s.Coefficients, s.Mass, s.SpringConstant);
    ASSERT_GT(start.XMean, 0.5);
    ExpectShown(row(turn), start.XMean, QStringLiteral("m"));
    EXPECT_EQ(row(turn).Value, row(QStringLiteral("Mean position ⟨x⟩")).Value);
}

// The readouts are a table with a row per line Ctrl+C copies, and the
// classical turning point after them: a readable caption, the value and its
// unit, every cell named "caption, value, unit" for a screen reader. Rows of
// one unit share one power of ten, the drawn Gaussian's rows with the
// state's. Tab goes from the playing state's sentence through the tables,
// the share sentence and on to the 1000 copies' result; the arrows walk a
// table and Ctrl+C in it still copies every readout.
TEST_F(AnalysisWindowTest, ReadoutTableSpeaksEachLineAndIsReachedByTab) {
    TAnalysisWindow* window = Open();
    ReleaseStopped(204, 345);  // a drawn Gaussian the basis holds 47 % of: the share sentence shows
    window->Refresh();
    const auto lines = Copied(window);
    const std::vector<ReadoutRow> rows = ShownRows(window->StateReadouts);
    ASSERT_EQ(rows.size(), lines.size() + 1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window->StateReadouts);
    ASSERT_TRUE(table && table->tableInterface());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [label, readout] = lines[i];
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(rows[i].Caption, ReadableCaption(label.toUtf8().constData()));
        EXPECT_EQ(rows[i].Caption, PacketCaptions[static_cast<int>(i)]);
        EXPECT_FALSE(rows[i].Caption.contains(u'_'));
        ExpectShown(rows[i], readout.Value, readout.Unit == QStringLiteral("1") ? QString() : readout.Unit);
        // Said in the engine's words, as the page says them: no symbol is read out.
        EXPECT_EQ(rows[i].Spoken.toStdString(), ReadoutSpokenLabel(label.toStdString()));
        for (const QString& symbol : {QStringLiteral("×"), QStringLiteral("⁻"), QStringLiteral("ħ"), QStringLiteral("⟨")})
            EXPECT_FALSE(rows[i].Spoken.contains(symbol) || rows[i].SpokenValue.contains(symbol))
                << rows[i].SpokenValue.toStdString();
        EXPECT_FALSE(rows[i].SpokenValue.isEmpty());
        if (label == QStringLiteral("t")) {
            EXPECT_TRUE(rows[i].SpokenValue.endsWith(QStringLiteral(" seconds"))) << rows[i].SpokenValue.toStdString();
        }
        const QString spoken = rows[i].Spoken + QStringLiteral(", ") + rows[i].SpokenValue;
        for (int column = 0; column < 3; ++column) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(static_cast<int>(i), column);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->text(QAccessible::Name), spoken);
        }
    }
    EXPECT_EQ(rows.back().Caption, QStringLiteral("Classical particle turns at\u00a0±"));

    // One power of ten, and the same decimals, for every row of a unit;
    // the largest of them has one digit before the point, or is readable
    // without a power.
    std::map<QString, std::vector<ShownValue>> byUnit;
    for (const TReadoutTable* t : {window->StateReadouts, window->DrawnReadouts})
        for (const ReadoutRow& row : ShownRows(t))
            if (row.Value != QStringLiteral("—") && !ValueOf(row).Unit.isEmpty())
                byUnit[ValueOf(row).Unit].push_back(ValueOf(row));
    EXPECT_EQ(byUnit.size(), 7u) << "s, kg, N/m, rad/s, J, m and kg m/s";
    for (const auto& [unit, values] : byUnit) {
        SCOPED_TRACE(unit.toStdString());
        double largest = 0.0;
        for (const ShownValue& v : values) {
            EXPECT_EQ(v.Exponent, values.front().Exponent);
            EXPECT_EQ(v.Decimals, values.front().Decimals);
            largest = std::max(largest, std::abs(v.Value) / std::pow(10.0, v.Exponent));
        }
        if (values.front().Exponent != 0) {
            EXPECT_GE(largest, 1.0);
            EXPECT_LT(largest, 10.0);
        } else {
            EXPECT_GE(largest, 0.01);
            EXPECT_LT(largest, 1e4);
        }
    }
    EXPECT_EQ(byUnit[QStringLiteral("kg m/s")].size(), 5u) << "⟨p⟩, Δp and the particle's p, the drawn ⟨p⟩ and Δp";

    window->EnergyStatistics->MeasureButton->click();  // the χ² line to reach
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->StateLabel->setFocus();
    const std::vector<QWidget*> inTurn = {window->NaturalUnitsBox, window->StateReadouts, window->DrawnReadouts,
                                          window->ShareSentence, window->LogScaleBox,
                                          window->EnergyStatistics->Summary};
    std::size_t reached = 0;
    for (int tab = 0; tab < 30 && reached < inTurn.size(); ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == inTurn[reached])
            ++reached;
    }
    EXPECT_EQ(reached, inTurn.size()) << "Tab stopped reaching them in turn at " << reached;

    window->StateReadouts->setFocus();
    window->StateReadouts->setCurrentIndex(window->StateReadouts->model()->index(0, 0));
    for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}}) {
        QTest::keyClick(window->StateReadouts, key);
        EXPECT_EQ(window->StateReadouts->currentIndex().row(), row);
    }
    QApplication::clipboard()->clear();
    QTest::keyClick(window->StateReadouts, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), window->ReadoutText());
}

// The "Natural units" box shows times in T, lengths in ℓ, energies in ħω
// and momenta in ħ/ℓ, each the SI value over the unit, on the readouts and
// on the charts' axes; the clipboard stays SI. The choice is kept.
TEST_F(AnalysisWindowTest, NaturalUnitsShowTheStateInTheOscillatorsOwnUnits) {
    TAnalysisWindow* window = Open();
    ASSERT_FALSE(window->NaturalUnitsBox->isChecked()) << "SI until chosen";
    Press(320, 250);
    Release(320, 250);
    now += 900;  // ms
    ASSERT_TRUE(ServeFrames(2));
    form->StopCheckBox->setChecked(true);
    window->Refresh();
    const QString si = window->ReadoutText();
    const auto lines = ParseReadouts(si);
    const OscillatorScales scales = ScalesOf(form->Session.State.Mass, form->Session.State.SpringConstant);
    struct Axis {
        QChartView* view;
        Qt::Orientation orientation;
        const char* si;
        const char* natural;
    };
    const Axis axes[] = {
        {window->MeanPositionView, Qt::Horizontal, "t (s)", "t (T)"},
        {window->MeanPositionView, Qt::Vertical, "x (m)", "x (ℓ)"},
        {window->PhaseSpaceView, Qt::Horizontal, "⟨x⟩ (m)", "⟨x⟩ (ℓ)"},
        {window->PhaseSpaceView, Qt::Vertical, "⟨p⟩ (10⁻³⁴ kg m/s)", "⟨p⟩ (ħ/ℓ)"},
        {window->MomentumView, Qt::Horizontal, "p (10⁻³⁴ kg m/s)", "p (ħ/ℓ)"},
        {window->SpreadsView, Qt::Horizontal, "t (s)", "t (T)"},
    };
    for (const Axis& a : axes)
        EXPECT_EQ(AxisTitle(a.view, a.orientation), QString::fromUtf8(a.si)) << a.view->accessibleName().toStdString();

    window->NaturalUnitsBox->click();
    std::map<QString, double> si_values;
    const std::vector<ReadoutRow> rows = ShownRows(window->StateReadouts);
    ASSERT_GE(rows.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [label, readout] = lines[i];
        SCOPED_TRACE(label.toStdString());
        si_values[label] = readout.Value;
        const QuantityKind kind = KindOfSiUnit(readout.Unit.toStdString());
        if (kind == QuantityKind::Other) {
            ExpectShown(rows[i], readout.Value, readout.Unit == QStringLiteral("1") ? QString() : readout.Unit);
            continue;
        }
        const NaturalUnit unit = NaturalUnitOf(kind, scales);
        ExpectShown(rows[i], readout.Value / unit.Size, QString::fromUtf8(unit.Name));
    }
    for (const char* unit : {"T", "ℓ", "ħω"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const ReadoutRow& r) {
            return r.Value == QStringLiteral("1.00000") && r.Unit == QString::fromUtf8(unit);
        })) << "the unit itself reads 1 " << unit;
    for (const Axis& a : axes)
        EXPECT_EQ(AxisTitle(a.view, a.orientation), QString::fromUtf8(a.natural)) << a.view->accessibleName().toStdString();
    // The charts' points are in the new units too: ⟨x⟩(t) ends at (t/T, ⟨x⟩/ℓ).
    const auto* mean = qobject_cast<QXYSeries*>(window->MeanPositionView->chart()->series().constFirst());
    ASSERT_TRUE(mean && mean->count() > 0);
    EXPECT_NEAR(mean->at(mean->count() - 1).x(), si_values["t"] / scales.Period, 1e-9);
    EXPECT_NEAR(mean->at(mean->count() - 1).y(), si_values["x_mean"] / scales.Length, 1e-9);
    EXPECT_EQ(window->ReadoutText(), si) << "Ctrl+C copies SI";
    EXPECT_TRUE(form->Session.Overlays().NaturalLengths) << "the drawing area's axis counts in ℓ too";

    Restart();  // the next run opens in natural units
    window = Open();
    EXPECT_TRUE(window->NaturalUnitsBox->isChecked());
    EXPECT_EQ(ShownRows(window->StateReadouts).front().Unit, QStringLiteral("T"));
    window->NaturalUnitsBox->click();
    EXPECT_EQ(AxisTitle(window->MeanPositionView, Qt::Horizontal), QStringLiteral("t (s)"));
    EXPECT_EQ(ShownRows(window->StateReadouts).front().Unit, QStringLiteral("s"));
    EXPECT_FALSE(form->Session.Overlays().NaturalLengths);
    EXPECT_FALSE(QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"))
                     .value(TAnalysisWindow::NaturalUnitsKey()).toBool());
}

TEST(WindowPlacement, BesideItsOwnerWhereThereIsRoomAndAlwaysOnTheScreen) {
    const QRect screen(0, 0, 1366, 728);
    const QSize size(760, 640), least(400, 300);
    const struct {
        const char* name;
        QRect owner;
        QRect placed;
    } cases[] = {
        {"room on the right", QRect(10, 30, 577, 380), QRect(595, 30, 760, 640)},
        {"room on the left only", QRect(780, 50, 577, 380), QRect(12, 50, 760, 640)},
        {"narrowed to the larger side", QRect(300, 20, 577, 380), QRect(885, 20, 481, 640)},
        {"not even the least fits: on screen", QRect(400, 200, 577, 380), QRect(0, 88, 400, 640)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlacedBeside(c.owner, size, least, screen);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(screen.contains(placed));
    }
    EXPECT_EQ(KeptOnScreen(QRect(900, 300, 1200, 800), screen), QRect(166, 0, 1200, 728)) << "larger: shrunk";
    EXPECT_EQ(KeptOnScreen(QRect(-3000, 5000, 700, 600), screen), QRect(0, 128, 700, 600)) << "off: pulled back";
    EXPECT_EQ(KeptOnScreen(QRect(30, 40, 700, 600), screen), QRect(30, 40, 700, 600)) << "on: kept";
}

// Opened for the first time it stands beside the main window, not over it;
// a size and place kept from a larger screen is pulled back whole.
TEST_F(AnalysisWindowTest, OpensBesideTheMainWindowAndOnTheScreen) {
    const QRect available = form->screen()->availableGeometry();
    QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).remove(TAnalysisWindow::GeometryKey());
    form->move(available.topLeft());
    TAnalysisWindow* window = Open();
    // On the side with more room, the right; overlapping only where the
    // screen is too narrow for the two side by side.
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    EXPECT_GT(window->frameGeometry().left(), form->frameGeometry().left());
    if (available.width() >= form->frameGeometry().width() + window->frameGeometry().width() + 8) {
        EXPECT_FALSE(window->frameGeometry().intersects(form->frameGeometry()));
    }

    window->setGeometry(QRect(available.center(), window->minimumSizeHint() + QSize(400, 300)));
    QTest::keyClick(window, Qt::Key_Escape);
    Restart();
    window = Open();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "×" << window->frameGeometry().height();
}

// On a 1366 × 768 screen it fits beside the 567 × 348 main window, and at
// that size every chart's texts are whole, the histogram of 1000 copies
// too, for a packet of a few levels and, on the log scale, of many.
TEST_F(AnalysisWindowTest, FitsBesideTheMainWindowWithEveryChartTextWhole) {
    TAnalysisWindow* window = Open();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width(), 1366 - 567 - 3 * 8) << least.width();
    EXPECT_LE(least.height(), 768 - 80) << least.height() << ": a title bar and a task bar";
    window->resize(least);
    QApplication::processEvents();
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log scale" : "linear");
        ReleaseStopped(log ? 204 : 250, log ? 345 : 200);  // over every level; a few of them
        window->SetLogScale(log);
        window->EnergyStatistics->MeasureButton->click();
        window->Refresh();
        QApplication::processEvents();
        for (QChartView* chart : {window->WeightsView, window->MeanPositionView, window->PhaseSpaceView,
                                  window->MomentumView, static_cast<QChartView*>(window->SpreadsView),
                                  window->EnergyStatistics->ChartView}) {
            const QStringList cut = CutChartTexts(chart);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
    }
}

// At its least size, at the size it opens with here and at those it opens with
// on larger screens, every readout's caption, value and unit shows whole
// within its scrolling column, reached by scrolling down at most: captions
// wrap rather than being cut; the playing state's sentence wraps within it
// and the spreads chart fits.
TEST_F(AnalysisWindowTest, ReadoutsShowWholeWithoutScrollingSideways) {
    TAnalysisWindow* window = Open();
    ReleaseStopped(250, 200);
    window->Refresh();
    const QSize opening = window->size();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // Where `rect` of `widget` stands in the viewport of the area it scrolls
    // in, once scrolled to; an area that would have to scroll sideways fails.
    const auto scrolledTo = [](QWidget* widget, QRect rect) -> std::pair<QRect, QRect> {
        QWidget* up = widget->parentWidget();
        while (up && !qobject_cast<QScrollArea*>(up))
            up = up->parentWidget();
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area) {
            ADD_FAILURE() << "not in a scroll area";
            return {};
        }
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
        // Down to its top (ensureWidgetVisible aims at a chart's focus item instead).
        area->verticalScrollBar()->setValue(widget->mapTo(area->widget(), rect.topLeft()).y());
        return {QRect(widget->mapTo(area->viewport(), rect.topLeft()), rect.size()), area->viewport()->rect()};
    };
    const auto whole = [&](QWidget* widget) { return scrolledTo(widget, widget->rect()); };
    const auto text = [](const QRect& at, const QRect& viewport) {
        return QStringLiteral("%1,%2 %3×%4 in %5×%6")
            .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(viewport.width()).arg(viewport.height())
            .toStdString();
    };
    for (const QSize size : {least, opening, QSize(900, 700), QSize(1100, 760)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "×" << size.height());
        window->resize(size);
        QApplication::processEvents();
        for (TReadoutTable* table : {window->StateReadouts, window->DrawnReadouts}) {
            SCOPED_TRACE(table->accessibleName().toStdString());
            ASSERT_TRUE(table->isVisibleTo(window));
            const QFontMetrics metrics = table->fontMetrics();
            const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            const std::vector<ReadoutRow> rows = ShownRows(table);
            ASSERT_GE(rows.size(), 7u);
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                SCOPED_TRACE(rows[r].Caption.toStdString());
                const int height = table->rowHeight(r);
                const int captionWidth = table->columnWidth(0) - margins;
                EXPECT_LE(metrics.boundingRect(QRect(0, 0, captionWidth, 10000), Qt::TextWordWrap, rows[r].Caption).height(),
                          height) << "the caption wraps within its row";
                for (const QString& word : rows[r].Caption.split(u' '))
                    EXPECT_LE(metrics.horizontalAdvance(word), captionWidth) << word.toStdString();
                if (table->isColumnHidden(1)) {  // under the caption, on a line of their own
                    const QString line = QStringList{rows[r].Value, rows[r].Unit}.join(u' ');
                    EXPECT_LE(metrics.horizontalAdvance(line), captionWidth) << line.toStdString();
                    EXPECT_LE(metrics.boundingRect(QRect(0, 0, captionWidth, 10000), Qt::TextWordWrap,
                                                   table->model()->index(r, 0).data().toString()).height(),
                              height) << "caption and value wrap within the row";
                } else {
                    EXPECT_LE(metrics.horizontalAdvance(rows[r].Value), table->columnWidth(1) - margins) << rows[r].Value.toStdString();
                    EXPECT_LE(metrics.horizontalAdvance(rows[r].Unit), table->columnWidth(2) - margins) << rows[r].Unit.toStdString();
                }
                const QRect row = table->visualRect(table->model()->index(r, 0))
                                      .united(table->visualRect(table->model()->index(r, 2)))
                                      .translated(table->viewport()->pos());
                const auto [at, viewport] = scrolledTo(table, row);
                EXPECT_TRUE(viewport.contains(at)) << text(at, viewport);
            }
        }
        const auto [sentence, readouts] = whole(window->StateLabel);
        EXPECT_TRUE(sentence.left() >= 0 && sentence.right() <= readouts.right()) << text(sentence, readouts);
        const auto [spreads, charts] = whole(window->SpreadsView);
        EXPECT_TRUE(charts.contains(spreads)) << text(spreads, charts);
    }
}

// Opened while a packet has long been playing, the traces already span the
// last three periods, computed from the state, and end at the readouts' now.
TEST_F(AnalysisWindowTest, TracesSpanTheLastThreePeriodsWhenOpenedLate) {
    Press(300, 250);
    Release(300, 250);
    now += 12000;  // ms: more than three periods of the default oscillator
    ASSERT_TRUE(ServeFrames(2));
    TAnalysisWindow* window = Open();
    window->Refresh();
    const SimulationState& s = form->Session.State;
    const double t = form->Session.Snapshot.SimTime;
    const OscillatorScales scales = ScalesOf(s.Mass, s.SpringConstant);
    ASSERT_GT(t, 3 * scales.Period);
    const auto* mean = qobject_cast<QXYSeries*>(window->MeanPositionView->chart()->series().constFirst());
    ASSERT_TRUE(mean);
    ASSERT_GT(mean->count(), 100);
    EXPECT_NEAR(mean->at(0).x(), t - 3 * scales.Period, 1e-9 * t);
    EXPECT_DOUBLE_EQ(mean->at(mean->count() - 1).x(), t);
    Expansion atT;
    for (int n = 0; n < DefaultStateCount; ++n)
        atT[n] = s.Coefficients[n] * std::polar(1.0, -(n + 0.5) * scales.AngularFrequency * t);
    const StateObservables o = ObservablesOf(atT, s.Mass, s.SpringConstant);
    const double xScale = std::abs(o.XMean) + o.XSd;
    EXPECT_NEAR(mean->at(mean->count() - 1).y(), o.XMean, 1e-9 * xScale);
    const auto* spread = qobject_cast<QXYSeries*>(window->SpreadsView->chart()->series().constFirst());
    ASSERT_TRUE(spread);
    ASSERT_EQ(spread->count(), mean->count());
    EXPECT_NEAR(spread->at(spread->count() - 1).y(), o.XSd / (scales.Length / std::sqrt(2.0)), 1e-9 * o.XSd);
}

// A mass change while a packet plays ends the packet: the traces stay empty,
// even where a redraw of them was still due from the frames before. (Whether
// one was due depends on where the charts' timer stood: a few rounds.)
TEST_F(AnalysisWindowTest, TracesStayEmptyWhenAMassChangeEndsThePacket) {
    TAnalysisWindow* window = Open();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Press(300, 250);
        Release(300, 250);
        const auto* mean = qobject_cast<QXYSeries*>(window->MeanPositionView->chart()->series().constFirst());
        ASSERT_TRUE(mean);
        for (int frame = 0; frame < 4; ++frame) {
            now += 100;  // ms
            ASSERT_TRUE(ServeFrames(1));
            QTest::qWait(60 + 20 * round);  // a new frame at a turn or so of the charts' timer
        }
        ASSERT_GT(mean->count(), 0);
        form->MassScroll->setValue(form->MassScroll->value() + 1);
        ASSERT_FALSE(form->Session.State.PacketReady);
        QTest::qWait(300);
        for (QChartView* view :
             {window->MeanPositionView, window->PhaseSpaceView, static_cast<QChartView*>(window->SpreadsView)}) {
            for (const QAbstractSeries* series : view->chart()->series()) {
                const auto* points = qobject_cast<const QXYSeries*>(series);
                ASSERT_TRUE(points);
                EXPECT_EQ(points->count(), 0) << view->accessibleName().toStdString() << ": "
                                              << series->name().toStdString();
            }
        }
    }
}

// The traces' time axes tick at round times (1, 2 or 5 × 10^k, two to five
// to the span) that keep their labels as the axes scroll with the clock, in
// seconds and in periods, and no label is cut short.
TEST_F(AnalysisWindowTest, TimeAxesTickAtRoundTimesAsTheyScroll) {
    TAnalysisWindow* window = Open();
    Press(300, 250);
    Release(300, 250);
    const auto timeAxis = [](QChartView* view) {
        return qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).constFirst());
    };
    for (const bool natural : {false, true}) {
        if (natural)
            window->NaturalUnitsBox->click();
        for (int step = 0; step < 4; ++step) {
            now += 12000 + 350 * step;  // ms
            ASSERT_TRUE(ServeFrames(2));
            window->Refresh();
            QApplication::processEvents();
            for (QChartView* view : {window->MeanPositionView, static_cast<QChartView*>(window->SpreadsView)}) {
                SCOPED_TRACE(view->accessibleName().toStdString() + (natural ? ", natural units" : ", SI"));
                const QValueAxis* axis = timeAxis(view);
                ASSERT_TRUE(axis);
                EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
                EXPECT_EQ(axis->tickAnchor(), 0.0);
                const double interval = axis->tickInterval();
                const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
                EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                            std::abs(mantissa - 5) < 1e-9)
                    << interval;
                const double ticks = (axis->max() - axis->min()) / interval;
                EXPECT_GE(ticks, 2.0);
                EXPECT_LE(ticks, 5.0);
                if (natural) {
                    EXPECT_EQ(interval, 1.0) << "three periods tick at each period";
                }
                const QStringList cut = CutChartTexts(view);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
            }
        }
    }
}

// While playing, a spreads chart in sight follows the clock with the other
// traces: it ends at the same instant as the mean position's.
TEST_F(AnalysisWindowTest, SpreadsInSightFollowThePlayingClock) {
    TAnalysisWindow* window = Open();
    window->resize(1100, 1300);  // every chart in sight, nothing to scroll to
    QApplication::processEvents();
    Press(300, 250);
    Release(300, 250);
    window->Refresh();
    const auto lastTime = [](QChartView* view) {
        const auto* series = qobject_cast<QXYSeries*>(view->chart()->series().constFirst());
        return series && series->count() > 0 ? series->at(series->count() - 1).x() : -1.0;
    };
    for (int tick = 0; tick < 3; ++tick) {
        now += 700;  // ms
        ASSERT_TRUE(ServeFrames(2));
        QTest::qWait(250);  // the charts' own cadence
    }
    ASSERT_GT(lastTime(window->MeanPositionView), 1.0) << "it played";
    EXPECT_DOUBLE_EQ(lastTime(window->SpreadsView), lastTime(window->MeanPositionView));
}

// The weights axis spans the levels that matter: up to the last n above 10⁻⁴
// of the largest weight, and n = 0 to 10 at least.
TEST_F(AnalysisWindowTest, WeightsAxisSpansTheLevelsThatMatter) {
    TAnalysisWindow* window = Open();
    auto* axis = qobject_cast<QValueAxis*>(window->WeightsView->chart()->axes(Qt::Horizontal).constFirst());
    ASSERT_TRUE(axis);
    Expansion two{};
    two[0] = two[1] = std::sqrt(0.5);
    Expansion tail{};
    tail[0] = 1.0;
    tail[37] = 0.011;   // a weight of 1.2 × 10⁻⁴ of the largest: shown
    tail[60] = 0.0099;  // under 10⁻⁴: left off
    const struct {
        const char* name;
        Expansion coefficients;
        double last;
    } cases[] = {{"n = 0 and 1", two, 10}, {"a faint level far up", tail, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Session.PlayExpansion(c.coefficients, {TInitialKind::Superposition, 0, 0, 0, 0, 0, 1});
        window->Refresh();
        EXPECT_DOUBLE_EQ(axis->min(), -0.5);
        EXPECT_DOUBLE_EQ(axis->max(), c.last + 0.5);
    }
}

// While a packet plays, the window raises about 20 accessibility events a
// second at most: readouts twice a second, each chart's description once.
// Qt raises one for every new label text (NameChanged) and every new
// description (DescriptionChanged); without a screen reader attached it
// drops them before any handler sees them, so the changes are counted here
// as a screen reader would be told of them.
TEST_F(AnalysisWindowTest, PlayingRaisesFewAccessibilityEvents) {
    Restart(OnTheTestsClock());  // the test's clock paces the window too
    TAnalysisWindow* window = Open();
    Press(250, 200);
    Release(250, 200);
    window->Refresh();
    using Told = std::map<const QWidget*, std::pair<QString, QString>>;  // text, description
    const auto told = [&] {
        Told now;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            now[widget] = {label && label->accessibleName().isEmpty() ? label->text() : QString(),
                           widget->accessibleDescription()};
        }
        return now;
    };
    Told before = told();
    int events = 0;
    // A table tells of its changed cells once per run of changed rows.
    for (const TReadoutTable* table : {window->StateReadouts, window->DrawnReadouts}) {
        QObject::connect(table->model(), &QAbstractItemModel::dataChanged, window, [&] { ++events; });
        QObject::connect(table->model(), &QAbstractItemModel::modelReset, window, [&] { ++events; });
    }
    // Frames of 16 ms of the test's clock, each with a turn or so of the
    // window's own timer, which only looks at what is due.
    constexpr int Frames = 160;
    for (int frame = 0; frame < Frames; ++frame) {
        now += 16;
        ASSERT_TRUE(ServeFrames(1));
        QTest::qWait(10);
        const Told after = told();
        for (const auto& [widget, was] : after) {
            const auto old = before.find(widget);
            if (old == before.end())
                continue;
            events += (old->second.first != was.first) + (old->second.second != was.second);
        }
        before = after;
    }
    const double seconds = Frames * 16 / 1000.0;
    EXPECT_GT(form->Session.Snapshot.SimTime, 0.25) << "it played";
    EXPECT_LE(events, 20 * seconds + 20) << events << " events in " << seconds << " s";
    EXPECT_GT(events, 0) << "screen readers still hear the values change";
}

// Each chart's own menu saves it for a handout: a PNG at twice its size, dark
// on white, and an SVG of the same size; a path that cannot be written is said
// to be so, and nothing is left there.
TEST_F(AnalysisWindowTest, EachChartSavesItselfAsPngAndSvgFromItsMenu) {
    ReleaseStopped(250, 200);
    TAnalysisWindow* window = Open();
    ASSERT_TRUE(window);
    window->Refresh();
    auto answering = std::make_unique<TAnsweringDialogs>();
    TAnsweringDialogs& dialogs = *answering;
    form->SetDialogs(std::move(answering));
    QStringList messages;
    dialogs.Message = [&](const QString&, const QString& text) { messages << text; };
    QTemporaryDir dir;
    QString path;
    dialogs.SavePath = [&] { return path; };

    // Chooses the menu's entry `index` once the menu is open.
    const auto saveThroughMenu = [&](QChartView* view, int index) {
        QTimer::singleShot(0, [index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            ASSERT_EQ(menu->actions().size(), 2);
            menu->actions()[index]->trigger();
            menu->close();
        });
        emit view->customContextMenuRequested(QPoint(20, 20));
    };
    const std::pair<QChartView*, const char*> charts[] = {
        {window->WeightsView, "weights"},     {window->MeanPositionView, "mean position"},
        {window->PhaseSpaceView, "phase space"}, {window->MomentumView, "momentum"},
        {window->SpreadsView, "spreads"},
    };
    for (const auto& [view, name] : charts) {
        SCOPED_TRACE(name);
        const QSize size = view->viewport()->size();
        ASSERT_FALSE(size.isEmpty());

        path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        saveThroughMenu(view, 0);
        const QImage png(path);
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.width(), 2 * size.width());
        ASSERT_GT(png.height(), 2 * size.height()) << "the caption's line below the chart";
        EXPECT_EQ(png.pixelColor(1, 1), QColor(Qt::white));
        int captionDark = 0;
        for (int y = 2 * size.height(); y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                captionDark += qGray(png.pixel(x, y)) < 128;
        EXPECT_GT(captionDark, 50) << "the state and the instant, in words";
        int dark = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                dark += qGray(png.pixel(x, y)) < 100;
        EXPECT_GT(dark, 200) << "titles, labels and curves";

        path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".svg"));
        saveThroughMenu(view, 1);
        QFile svg(path);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toUtf8()));
    }
    EXPECT_TRUE(messages.empty()) << messages.join(u'\n').toStdString();

    path = dir.filePath(QStringLiteral("no-such-folder/weights.png"));
    saveThroughMenu(window->WeightsView, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not write ") + path)) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(faults.empty());
}

// Every value axis of every chart ticks at 1, 2 or 5 × 10^k, each label
// written exactly ("0.26" and "1.1" are no ticks), and the copies' counts
// at whole numbers; in SI and in natural units.
TEST_F(AnalysisWindowTest, EveryValueAxisTicksAtRoundValuesAndCountsAtWholeNumbers) {
    TAnalysisWindow* window = Open();
    ReleaseStopped(260, 230);
    window->EnergyStatistics->MeasureButton->click();
    ASSERT_TRUE(window->EnergyStatistics->Histogram().has_value());
    for (const bool natural : {false, true}) {
        window->SetNaturalUnits(natural);
        window->Refresh();
        for (QChartView* view : {window->WeightsView, window->MeanPositionView, window->PhaseSpaceView,
                                 window->MomentumView, static_cast<QChartView*>(window->SpreadsView),
                                 window->EnergyStatistics->ChartView}) {
            for (QAbstractAxis* abstract : view->chart()->axes()) {
                const auto* axis = qobject_cast<QValueAxis*>(abstract);
                if (!axis)
                    continue;  // the log axis ticks at powers of ten
                SCOPED_TRACE(view->accessibleName().toStdString() + ": " + axis->titleText().toStdString() +
                             (natural ? ", natural units" : ", SI"));
                ASSERT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
                const double interval = axis->tickInterval();
                const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
                EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                            std::abs(mantissa - 5) < 1e-9)
                    << interval;
                EXPECT_NEAR(axis->tickAnchor() / interval, std::round(axis->tickAnchor() / interval), 1e-9);
                const double first = std::ceil(axis->min() / interval - 1e-9);
                const double last = std::floor(axis->max() / interval + 1e-9);
                EXPECT_GE(last - first + 1, 2) << axis->min() << " … " << axis->max();
                EXPECT_LE(last - first + 1, 11) << axis->min() << " … " << axis->max();
                const QString format = axis->labelFormat();
                if (format.contains(u'd') || axis->titleText() == QStringLiteral("copies")) {
                    EXPECT_EQ(interval, std::round(interval)) << "whole numbers";
                    EXPECT_GE(interval, 1.0);
                }
                if (format.contains(u'd'))
                    continue;
                for (double k = first; k <= last; ++k) {
                    const QString label = QString::asprintf(format.toLatin1().constData(), k * interval);
                    EXPECT_NEAR(label.toDouble(), k * interval, 1e-9 * interval) << label.toStdString();
                }
            }
        }
    }
}

// A spring change ends the packet: the empty charts' axes start afresh from
// the new oscillator, whatever packet played before.
TEST_F(AnalysisWindowTest, EmptyChartsStartAfreshAfterASpringChange) {
    TAnalysisWindow* window = Open();
    const int spring = form->SpringScroll->value();
    const auto ranges = [&] {
        window->Refresh();
        std::vector<std::pair<double, double>> all;
        for (QChartView* view : {window->WeightsView, window->MeanPositionView, window->PhaseSpaceView,
                                 window->MomentumView, static_cast<QChartView*>(window->SpreadsView)})
            for (QAbstractAxis* abstract : view->chart()->axes())
                if (const auto* axis = qobject_cast<QValueAxis*>(abstract))
                    all.push_back({axis->min(), axis->max()});
        return all;
    };
    std::vector<std::vector<std::pair<double, double>>> afterwards;
    for (const int x : {380, 262}) {  // far out, with a wide swing and a wide momentum range; near the middle
        SCOPED_TRACE(x);
        form->SpringScroll->setValue(spring);
        Press(x, 200);
        Release(x, 200);
        now += 700;  // ms
        ASSERT_TRUE(ServeFrames(2));
        ranges();
        form->SpringScroll->setValue(spring + 3);
        ASSERT_FALSE(form->Session.State.PacketReady);
        afterwards.push_back(ranges());
    }
    EXPECT_EQ(afterwards[0], afterwards[1]);
}

// The drawn Gaussian's table for every packet drawn with the mouse: a plain
// drag, a Shift-drag (the coherent width) and a Ctrl-drag (kicked). At the
// release the basis holds these whole, so each row agrees with the expanded
// state's; Δx·Δp/(ħ/2) of a Gaussian is 1.
TEST_F(AnalysisWindowTest, DrawnGaussianTableFillsForEveryPacketDrawnWithTheMouse) {
    TAnalysisWindow* window = Open();
    form->StopCheckBox->setChecked(true);  // time stays 0
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        int pressX, releaseX;
    } drags[] = {{"drag", {}, 262, 262}, {"Shift-drag", Qt::ShiftModifier, 262, 262}, {"Ctrl-drag", Qt::ControlModifier, 240, 275}};
    const char* const labels[] = {"E", "E_over_hbar_omega", "x_mean", "x_sd", "p_mean", "p_sd", "uncertainty_ratio"};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        QTest::mousePress(form->PaintBox, Qt::LeftButton, d.held, QPoint(d.pressX, 220));
        Move(d.releaseX, 220);
        Release(d.releaseX, 220);
        ASSERT_TRUE(form->Session.State.PacketReady);
        window->Refresh();
        std::map<QString, Readout> state;
        for (const auto& [label, readout] : Copied(window))
            state[label] = readout;
        ASSERT_GT(state["basis_share"].Value, 0.9999);
        const std::vector<ReadoutRow> rows = ShownRows(window->DrawnReadouts);
        ASSERT_EQ(rows.size(), std::size(labels));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(labels[i]);
            ASSERT_NE(rows[i].Value, QStringLiteral("—"));
            const ShownValue shown = ValueOf(rows[i]);
            const Readout& expected = state[QString::fromLatin1(labels[i])];
            EXPECT_EQ(shown.Unit, expected.Unit == QStringLiteral("1") ? QString() : expected.Unit);
            EXPECT_NEAR(shown.Value, expected.Value,
                        1e-4 * std::abs(expected.Value) + 0.5001 * std::pow(10.0, shown.Exponent - shown.Decimals))
                << rows[i].Value.toStdString() << " " << rows[i].Unit.toStdString();
        }
        EXPECT_EQ(rows.back().Value, QStringLiteral("1.00000"));
    }
}

// A changed row tells of every cell of it, its value and unit as well as its
// caption: a screen reader speaks whichever cell it stands on. Rows that did
// not change tell nothing; rows only shown are told of at the next telling.
TEST(ReadoutTable, AChangedRowTellsOfEveryCellOfIt) {
    TReadoutTable table(QStringLiteral("Readouts"), nullptr);
    std::vector<ReadoutRow> rows = {{QStringLiteral("Time t"), QStringLiteral("1.00000"), QStringLiteral("s"), {}, {}},
                                    {QStringLiteral("Mass m"), QStringLiteral("1.00000"), QStringLiteral("kg"), {}, {}},
                                    {QStringLiteral("Mean position ⟨x⟩"), QStringLiteral("0.25000"), QStringLiteral("m"),
                                     QStringLiteral("mean position"), QStringLiteral("0.25 metres")}};
    table.SetRows(rows);
    std::set<std::pair<int, int>> told;
    QObject::connect(table.model(), &QAbstractItemModel::dataChanged, &table,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             for (int c = from.column(); c <= to.column(); ++c)
                                 told.insert({r, c});
                     });
    rows[0].Value = QStringLiteral("1.50000");
    rows[2].Value = QStringLiteral("-0.25000");
    table.SetRows(rows);
    const std::set<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(table.model()->index(2, 1).data().toString(), QStringLiteral("-0.25000"));

    // Shown without telling: drawn, and told of at the next telling.
    told.clear();
    rows[1].Value = QStringLiteral("2.00000");
    table.SetRows(rows, false);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(table.model()->index(1, 1).data().toString(), QStringLiteral("2.00000"));
    table.SetRows(rows);
    EXPECT_EQ(told, (std::set<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}}));
}

// At larger text, such as a projector's, the sentences of the readouts'
// column wrap anew and show every line: none is cut at the bottom.
TEST_F(AnalysisWindowTest, SentencesWrapWholeAtLargerText) {
    TAnalysisWindow* window = Open();
    ReleaseStopped(204, 345);  // the share sentence shows too
    window->Refresh();
    QApplication::processEvents();
    for (const double scale : {1.0, 1.6, 2.4}) {
        SCOPED_TRACE(scale);
        QFont font = window->font();
        font.setPointSizeF(QApplication::font().pointSizeF() * scale);
        window->setFont(font);
        QApplication::processEvents();
        for (TReadableText* sentence : {window->StateLabel, window->ShareSentence}) {
            SCOPED_TRACE(sentence->accessibleName().toStdString());
            ASSERT_TRUE(sentence->isVisible());
            QTextDocument copy;
            copy.setDefaultFont(sentence->font());
            copy.setDocumentMargin(0);
            copy.setPlainText(sentence->text());
            copy.setTextWidth(sentence->viewport()->width());
            EXPECT_GE(sentence->viewport()->height(), std::ceil(copy.size().height()))
                << sentence->text().toStdString();
        }
    }
}

namespace {

// The points of the series named `name` on `view`; none where there is none.
QList<QPointF> SeriesPoints(QChartView* view, const QString& name) {
    for (QAbstractSeries* series : view->chart()->series())
        if (series->name() == name)
            if (const auto* points = qobject_cast<QXYSeries*>(series))
                return points->points();
    return {};
}

}  // namespace

// The traces show only what the playing state played: a just-released packet
// shows no time before its release; after an energy measurement the outcome's
// flat ⟨x⟩ starts at its own t = 0, and before it, marked, the measured
// state's ⟨x⟩ up to the measurement.
TEST_F(AnalysisWindowTest, TracesShowOnlyWhatWasPlayedAndBeforeAMeasurementWhatItFound) {
    TAnalysisWindow* window = Open();
    const auto* mean = qobject_cast<QXYSeries*>(window->MeanPositionView->chart()->series().constFirst());
    ASSERT_TRUE(mean);
    const auto timeAxisMin = [&](QChartView* view) {
        return qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).constFirst())->min();
    };
    Press(300, 250);
    Release(300, 250);
    now += 700;  // ms: less than a period
    ASSERT_TRUE(ServeFrames(2));
    window->Refresh();
    const double released = form->Session.Snapshot.SimTime;
    ASSERT_GT(released, 0.3);
    ASSERT_GT(mean->count(), 1);
    EXPECT_EQ(mean->at(0).x(), 0.0) << "from the release";
    EXPECT_DOUBLE_EQ(mean->at(mean->count() - 1).x(), released);
    for (QChartView* view : {window->MeanPositionView, static_cast<QChartView*>(window->SpreadsView)})
        EXPECT_GE(timeAxisMin(view), 0.0) << view->accessibleName().toStdString();
    const auto* spread = qobject_cast<QXYSeries*>(window->SpreadsView->chart()->series().constFirst());
    ASSERT_TRUE(spread && spread->count() > 1);
    EXPECT_EQ(spread->at(0).x(), 0.0);

    // A superposition of n = 0 and 1, whose ⟨x⟩ swings, measured into a level whose ⟨x⟩ is 0.
    Expansion swinging{};
    swinging[0] = swinging[1] = std::sqrt(0.5);
    form->Session.PlayExpansion(swinging, {TInitialKind::Superposition, 0, 0, 0, 0, 0, 1});
    now += 900;
    ASSERT_TRUE(ServeFrames(2));
    const double measuredAt = form->Session.Snapshot.SimTime;
    ASSERT_GT(measuredAt, 0.5);
    form->Session.SetMeasurementSeed(11);
    ASSERT_TRUE(form->Session.MeasureEnergy());
    now += 500;
    ASSERT_TRUE(ServeFrames(2));
    window->Refresh();
    const double t = form->Session.Snapshot.SimTime;
    ASSERT_GT(mean->count(), 1);
    EXPECT_EQ(mean->at(0).x(), 0.0) << "the outcome from its own start";
    for (const QPointF& p : mean->points())
        EXPECT_NEAR(p.y(), 0.0, 1e-9) << "an eigenstate's ⟨x⟩ is 0";
    const QList<QPointF> before = SeriesPoints(window->MeanPositionView, QStringLiteral("⟨x⟩ before"));
    ASSERT_GT(before.size(), 10);
    EXPECT_NEAR(before.constFirst().x(), -measuredAt, 1e-9) << "back to the measured state's own start";
    EXPECT_DOUBLE_EQ(before.constLast().x(), 0.0);
    const SimulationState& s = form->Session.State;
    const OscillatorScales scales = ScalesOf(s.Mass, s.SpringConstant);
    for (const QPointF& p : {before.constFirst(), before.constLast()}) {
        Expansion atT;
        for (int n = 0; n < DefaultStateCount; ++n)
            atT[n] = swinging[n] * std::polar(1.0, -(n + 0.5) * scales.AngularFrequency * (p.x() + measuredAt));
        const StateObservables o = ObservablesOf(atT, s.Mass, s.SpringConstant);
        EXPECT_NEAR(p.y(), o.XMean, 1e-9 * scales.Length) << "at " << p.x();
    }
    const QList<QPointF> mark = SeriesPoints(window->MeanPositionView, QStringLiteral("measurement"));
    ASSERT_EQ(mark.size(), 2);
    EXPECT_EQ(mark[0].x(), 0.0);
    EXPECT_EQ(mark[1].x(), 0.0);
    EXPECT_NEAR(timeAxisMin(window->MeanPositionView), -measuredAt, 1e-9) << t;
    EXPECT_GT(SeriesPoints(window->PhaseSpaceView, QStringLiteral("before")).size(), 10);
    EXPECT_GT(SeriesPoints(window->SpreadsView, QStringLiteral("measurement")).size(), 0);
    // Their legends whole at the least size.
    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
    QApplication::processEvents();
    for (QChartView* view : {window->MeanPositionView, window->PhaseSpaceView, static_cast<QChartView*>(window->SpreadsView)}) {
        const QStringList cut = CutChartTexts(view);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }

    form->Session.PlayEigenstate(3);  // a new state: nothing of the last is left
    window->Refresh();
    EXPECT_TRUE(SeriesPoints(window->MeanPositionView, QStringLiteral("⟨x⟩ before")).isEmpty());
    EXPECT_TRUE(SeriesPoints(window->MeanPositionView, QStringLiteral("measurement")).isEmpty());
}

// The readouts on screen follow the picture at the charts' own pace, not
// only as often as a screen reader is told of them (twice a second): after
// each frame the table comes to the frame's instant without the clock
// moving on, and whenever a reader is told, it is told of the instant on
// screen.
TEST_F(AnalysisWindowTest, ReadoutsShowTheInstantOnScreen) {
    Restart(OnTheTestsClock());
    TAnalysisWindow* window = Open();
    Press(250, 200);
    Release(250, 200);
    window->Refresh();
    const auto shownTime = [&] { return ShownRows(window->StateReadouts).front().Value.toDouble(); };
    int told = 0;
    QObject::connect(window->StateReadouts->model(), &QAbstractItemModel::dataChanged, window,
                     [&](const QModelIndex& from) {
                         if (from.row() != 0)
                             return;
                         ++told;
                         EXPECT_NEAR(shownTime(), form->Session.Snapshot.SimTime, 0.0005) << "told " << told;
                     });
    for (int frame = 0; frame < 30; ++frame) {
        now += 60;  // ms
        ASSERT_TRUE(ServeFrames(1));
        ASSERT_TRUE(ServeUntil([&] { return std::abs(shownTime() - form->Session.Snapshot.SimTime) < 0.0005; }))
            << "frame " << frame << ": the table says " << shownTime() << ", the picture "
            << form->Session.Snapshot.SimTime;
    }
    EXPECT_GE(told, 3);
    EXPECT_LE(told, 5) << "a reader is told twice a second of the test's clock";
}

// The charts draw in the plan's colours, as the page does, not in Qt's own;
// after a watched collapse the weights before it stand beside the outcome's
// bar, both in the legend.
TEST_F(AnalysisWindowTest, ChartsTakeThePlansColoursAndShowTheWeightsBeforeAWatchedCollapse) {
    TAnalysisWindow* window = Open();
    form->Session.PlayLevels({{0, 1.0, 0.0}, {2, 1.0, 0.0}});
    window->Refresh();
    TAnalysisPlanner planner(form->Session);
    const TTracePlans traces = planner.Traces();
    const auto planned = [](const TChartPlan& chart, std::string_view name) {
        for (const TChartSeries& series : chart.Series)
            if (series.Name == name)
                return QColor(series.Colour.Red, series.Colour.Green, series.Colour.Blue);
        ADD_FAILURE() << "no " << name;
        return QColor();
    };
    const auto drawn = [](QChartView* view, const QString& name) {
        for (QAbstractSeries* series : view->chart()->series())
            if (series->name() == name)
                if (const auto* line = qobject_cast<QXYSeries*>(series))
                    return line->color().rgb();
        return QColor(Qt::transparent).rgb();
    };
    EXPECT_EQ(drawn(window->MeanPositionView, QStringLiteral("⟨x⟩(t)")), planned(traces.MeanPosition, "⟨x⟩(t)").rgb());
    EXPECT_EQ(drawn(window->PhaseSpaceView, QStringLiteral("(⟨x⟩, ⟨p⟩)")),
              planned(traces.PhaseSpace, "(⟨x⟩, ⟨p⟩)").rgb());
    EXPECT_EQ(drawn(window->PhaseSpaceView, QStringLiteral("now")), planned(traces.PhaseSpace, "now").rgb());
    const QString spread = QString::fromStdString(traces.Spreads.Series[1].Name);
    EXPECT_EQ(drawn(window->SpreadsView, spread), planned(traces.Spreads, traces.Spreads.Series[1].Name).rgb());
    EXPECT_EQ(drawn(window->MomentumView, QStringLiteral("|φ(p,t)|²")),
              planned(planner.Momentum(), "|φ(p,t)|²").rgb());

    QChart* weights = window->WeightsView->chart();
    EXPECT_FALSE(weights->legend()->isVisible()) << "one series: no legend";
    form->Session.SetStopsAtCollapse(true);
    form->Session.SetMeasurementSeed(3);
    ASSERT_TRUE(form->Session.MeasureEnergy());
    window->Refresh();
    EXPECT_TRUE(weights->legend()->isVisible());
    const TChartPlan plan = planner.Weights();
    ASSERT_EQ(plan.Series.size(), 2u);
    const QList<QAbstractSeries*> areas = weights->series();
    ASSERT_EQ(areas.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const auto* area = qobject_cast<QAreaSeries*>(areas[k]);
        ASSERT_TRUE(area);
        const TChartSeries& bars = plan.Series[static_cast<std::size_t>(k)];
        EXPECT_EQ(area->name().toStdString(), bars.Name);
        EXPECT_EQ(area->color().rgb(), planned(plan, bars.Name).rgb());
        // The bar's top edge at each n: the level's weight, at its own side of n.
        const QList<QPointF> edge = area->upperSeries()->points();
        ASSERT_EQ(edge.size(), 4 * static_cast<qsizetype>(bars.Y.size()));
        for (const int n : {0, 2}) {
            EXPECT_NEAR(edge[4 * n + 1].y(), bars.Y[static_cast<std::size_t>(n)], 1e-12);
            EXPECT_NEAR((edge[4 * n + 1].x() + edge[4 * n + 2].x()) / 2, n + bars.BarOffset, 1e-12);
        }
    }
    EXPECT_NEAR(plan.Series[0].Y[0], 0.5, 1e-12) << "before: half in n = 0";
    // Unwatched, the outcome's bars stand alone again at the next frame.
    form->Session.SetStopsAtCollapse(false);
    window->Refresh();
    EXPECT_FALSE(weights->legend()->isVisible());
    EXPECT_TRUE(qobject_cast<QAreaSeries*>(areas[0])->upperSeries()->points().isEmpty());
}
