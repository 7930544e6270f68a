// The state editor's widgets: dragging an arrow and the keys change that
// level's amplitude and phase in the table and in the text that plays, the
// table's edits reach the text, and α makes its packet. And W's panel works
// its grid out again only when the state or the instant changed.

#include "StateEditor.h"

#include "LevelTable.h"
#include "PhasorWheel.h"
#include "Request.h"
#include "Session.h"
#include "WignerView.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct StateEditorTest : testing::Test {
    void Open(const QString& text) {
        editor = std::make_unique<TStateEditor>(nullptr, QStringLiteral("Superposition of Chosen Levels"),
                                                std::vector<TLevelsPreset>{}, text, nullptr);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    QString Cell(int n, int column) const { return editor->Table()->item(n, column)->text(); }
    std::unique_ptr<TStateEditor> editor;
};

}  // namespace

// The wheel's arrow for level 1 dragged to −0.5 + 0.5i: the table says
// 0.707 at 135°, the text plays that, and the share follows.
TEST_F(StateEditorTest, DraggingAnArrowSetsItsLevelsAmplitudeAndPhase) {
    Open(QStringLiteral("0:1,1:1@90"));
    TPhasorWheel* wheel = editor->Wheel();
    EXPECT_EQ(wheel->Phasors().size(), 2u);
    const QPoint tip = wheel->PointOf(0.0, 1.0).toPoint();  // level 1's tip
    QTest::mousePress(wheel, Qt::LeftButton, {}, tip);
    EXPECT_EQ(wheel->SelectedLevel(), 1) << "the press takes the nearest tip";
    QTest::mouseMove(wheel, wheel->PointOf(-0.3, 0.7).toPoint());
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, wheel->PointOf(-0.5, 0.5).toPoint());
    std::vector<LevelWeight> levels;
    ASSERT_EQ(ReadLevels(editor->Text().toStdString(), levels), "") << editor->Text().toStdString();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].N, 1);
    // A pixel of the wheel is 1/134 of its circle.
    EXPECT_NEAR(levels[1].Amplitude, std::sqrt(0.5), 0.01);
    EXPECT_NEAR(levels[1].PhaseDegrees, 135.0, 1.0);
    EXPECT_EQ(Cell(1, TStateEditor::PhaseColumn), QString::number(levels[1].PhaseDegrees, 'g', 6));
    EXPECT_EQ(editor->Table()->currentRow(), 1);
    EXPECT_TRUE(editor->Shares()->text().startsWith(QStringLiteral("normalised as it plays: level 0 holds 6")))
        << editor->Shares()->text().toStdString();

    // The keys: Up a twentieth of the circle, Left 5° counterclockwise.
    const LevelWeight dragged = levels[1];
    wheel->setFocus();
    QTest::keyClick(wheel, Qt::Key_Up);
    QTest::keyClick(wheel, Qt::Key_Left);
    ASSERT_EQ(ReadLevels(editor->Text().toStdString(), levels), "");
    EXPECT_NEAR(levels[1].Amplitude, std::round(dragged.Amplitude * 20 + 1) / 20, 1e-12);
    EXPECT_EQ(levels[1].PhaseDegrees, dragged.PhaseDegrees + 5.0);
    // Page Down selects the next arrow; a level of no amplitude gets one by Up.
    QTest::keyClick(wheel, Qt::Key_PageDown);
    EXPECT_EQ(wheel->SelectedLevel(), 0);
    editor->Table()->setCurrentCell(5, TStateEditor::AmplitudeColumn);
    QTest::keyClick(wheel, Qt::Key_Up);
    EXPECT_TRUE(editor->Text().endsWith(QStringLiteral(",5:0.05"))) << editor->Text().toStdString();
}

// The table holds every level of the basis; an edit of a cell rewrites the
// text, what cannot be read is put back, and the text typed fills the table.
TEST_F(StateEditorTest, TheTableAndTheTextFollowEachOther) {
    Open(QStringLiteral("0:1"));
    QTableWidget* table = editor->Table();
    EXPECT_EQ(table->rowCount(), DefaultStateCount);
    table->item(3, TStateEditor::AmplitudeColumn)->setText(QStringLiteral("0.5"));
    table->item(3, TStateEditor::PhaseColumn)->setText(QStringLiteral("-30"));
    EXPECT_EQ(editor->Text(), QStringLiteral("0:1,3:0.5@-30"));
    EXPECT_EQ(Cell(3, TStateEditor::ShareColumn), QStringLiteral("20.0 %"));
    table->item(0, TStateEditor::AmplitudeColumn)->setText(QStringLiteral("-1"));
    EXPECT_EQ(Cell(0, TStateEditor::AmplitudeColumn), QStringLiteral("1"));
    EXPECT_EQ(editor->Text(), QStringLiteral("0:1,3:0.5@-30"));
    table->item(0, TStateEditor::AmplitudeColumn)->setText(QStringLiteral("0"));
    EXPECT_EQ(editor->Text(), QStringLiteral("3:0.5@-30"));

    QTest::keyClicks(editor->Line(), QStringLiteral(",7:2"));
    EXPECT_EQ(Cell(7, TStateEditor::AmplitudeColumn), QStringLiteral("2"));
    EXPECT_EQ(editor->Wheel()->Scale(), 2.0);

    editor->AlphaMagnitude()->setValue(1.5);
    editor->AlphaDegrees()->setValue(90.0);
    editor->UseAlpha();
    std::string coherent;
    ASSERT_EQ(ReadCoherentAlpha(1.5, 90.0, coherent), "");
    EXPECT_EQ(editor->Text().toStdString(), coherent);
    EXPECT_EQ(Cell(1, TStateEditor::PhaseColumn), QStringLiteral("90"));
    EXPECT_EQ(Cell(2, TStateEditor::PhaseColumn), QStringLiteral("180"));
}

// The editor follows the basis: a row for each of its levels, the top one
// typed fills its row and one past it is not read, the note names the range
// and α may be as large as the basis holds.
TEST_F(StateEditorTest, TheTableHasARowForEachLevelOfTheBasis) {
    for (const int states : OfferedStateCounts) {
        editor = std::make_unique<TStateEditor>(nullptr, QStringLiteral("Superposition of Chosen Levels"),
                                                std::vector<TLevelsPreset>{}, QStringLiteral("0:1"), nullptr, states);
        const QString top = QString::number(states - 1);
        EXPECT_EQ(editor->Table()->rowCount(), states);
        EXPECT_EQ(Cell(states - 1, TStateEditor::LevelColumn), top);
        editor->SetText(top + QStringLiteral(":1@45"));
        EXPECT_EQ(Cell(states - 1, TStateEditor::PhaseColumn), QStringLiteral("45")) << states;
        EXPECT_EQ(Cell(0, TStateEditor::AmplitudeColumn), QStringLiteral("0"));
        editor->SetText(QString::number(states) + QStringLiteral(":1"));
        EXPECT_EQ(Cell(states - 1, TStateEditor::PhaseColumn), QStringLiteral("45")) << "past the basis: not read";
        bool said = false;
        for (const QLabel* label : editor->findChildren<QLabel*>())
            said = said || label->text().startsWith(QStringLiteral("Each level n (0 to %1) as").arg(top));
        EXPECT_TRUE(said) << states;
        EXPECT_EQ(editor->AlphaMagnitude()->maximum(), LargestCoherentAlpha(states));
    }
    // α = 9 runs past 100 levels and is held by 200.
    editor->AlphaMagnitude()->setValue(9.0);
    editor->UseAlpha();
    std::vector<LevelWeight> levels;
    ASSERT_EQ(ReadLevels(editor->Text().toStdString(), levels, 400), "") << editor->Text().toStdString();
    EXPECT_GT(levels.back().N, 99);
    std::string held;
    EXPECT_NE(ReadCoherentAlpha(9.0, 0.0, held, DefaultStateCount), "");
}

// A cat state's arrows all lie on the real axis: the wheel writes each
// number apart from the others, inside the wheel.
TEST_F(StateEditorTest, ACatStatesNumbersStandApartOnTheWheel) {
    Open(QString::fromStdString(CatLevelsText(2.0)));
    const std::vector<QRectF> labels = editor->Wheel()->LabelRects();
    ASSERT_EQ(labels.size(), editor->Wheel()->Phasors().size());
    ASSERT_GE(labels.size(), 6u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(QRectF(editor->Wheel()->rect()).contains(labels[i])) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << j << " and " << i;
    }
}

// W's panel draws the instant once: again for a new instant or new units,
// not for the same one.
TEST(WignerPanel, WorksItsGridOutOnlyForANewStateInstantOrUnits) {
    TSession session;
    session.ResizeArea(408, 348);
    TWignerPanel panel;
    EXPECT_TRUE(panel.Refresh(session));
    EXPECT_EQ(panel.View()->Plan().Columns, 0) << "no state plays";
    session.PlayLevels({{0, 1.0, 0.0}, {1, 1.0, 0.0}});
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_TRUE(panel.Refresh(session));
    EXPECT_FALSE(panel.Refresh(session));
    EXPECT_FALSE(panel.Refresh(session));
    session.SetTime(0.25);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_TRUE(panel.Refresh(session));
    panel.NaturalUnits()->setChecked(true);
    EXPECT_TRUE(panel.Refresh(session));
    EXPECT_EQ(panel.View()->Plan().XUnit, "ℓ");
    EXPECT_EQ(panel.Computed(), 4);
}
