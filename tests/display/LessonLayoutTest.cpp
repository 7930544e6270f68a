// The lesson layout: one window that fits a 1024 × 768 or 1366 × 768 screen
// with the drawing area, its panel with the bars' values, the readouts and
// the four charts, nothing cut short; Ctrl+L back to exactly the classic
// window; the values following the bars; the layout and the text size kept
// between runs.

#include "WindowFixture.h"

#include "AnalysisFeature.h"
#include "AnalysisWindow.h"
#include "ChartTexts.h"
#include "ControlValueText.h"
#include "ControlValues.h"
#include "FramePainter.h"
#include "LessonFeature.h"
#include "LessonLayout.h"
#include "PhasorWheel.h"
#include "PlaneViewsPane.h"
#include "WignerView.h"
#include "MeasurementFeature.h"
#include "EnergyStatisticsPanel.h"
#include "ReadoutTable.h"
#include "WindowPlacement.h"
#include "TextSizes.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QScreen>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>

namespace {

// Where `widget` stands in the window's coordinates.
QRect InWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

// A label's text that does not fit its room, or "".
QString CutLabel(const QLabel* label) {
    if (!label->isVisible() || label->text().isEmpty())
        return {};
    const QRect room = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    const QRect needed = label->wordWrap()
                             ? metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text())
                             : QRect(QPoint(), metrics.size(Qt::TextShowMnemonic, label->text()));
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("%1 \"%2\" needs %3×%4 in %5×%6")
        .arg(label->objectName(), label->text())
        .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
}

QScrollArea* ScrollAreaOf(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    return nullptr;
}

// Whether `widget` shows whole in the viewport of the area it scrolls in, as it stands.
bool InSight(QWidget* widget) {
    QScrollArea* area = ScrollAreaOf(widget);
    if (!area)
        return false;
    return area->viewport()->rect().contains(QRect(widget->mapTo(area->viewport(), QPoint()), widget->size()));
}

}  // namespace

class LessonLayoutTest : public WindowTest {
protected:
    void SetUp() override {
        QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
        ASSERT_TRUE(settings.fileName().startsWith(SettingsFolder())) << "never the user's settings";
        settings.clear();
        WindowTest::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    TLessonFeature& Lesson() const { return form->Feature<TLessonFeature>(); }
    void Keys(Qt::Key key) {
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

// A screen of 768 px less a task bar and a title bar, 698 px for the window's inside.
TEST_F(LessonLayoutTest, FitsTheSmallScreensWithEveryChartAndReadoutWhole) {
    form->StopCheckBox->setChecked(true);
    Press(250, 200);
    Release(250, 200);
    const struct {
        int width, height, textPercent;
        bool allInSight;  // larger text may scroll the charts
    } screens[] = {{1024, 698, 100, true}, {1366, 698, 100, true}, {1366, 698, 150, false}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "×" << s.height << " at " << s.textPercent << " %");
        Keys(Qt::Key_L);
        ASSERT_TRUE(Lesson().IsOn());
        Lesson().StepTextScale((s.textPercent - Lesson().TextPercent()) / 10);
        ASSERT_EQ(Lesson().TextPercent(), s.textPercent);
        const QRect available(0, 0, s.width, s.height);
        Lesson().Layout()->FitTo(available);
        QApplication::processEvents();
        TAnalysisWindow* analysis = Lesson().Layout()->Analysis();
        analysis->Refresh();
        QApplication::processEvents();

        EXPECT_TRUE(available.contains(form->frameGeometry())) << "one window, within the screen";
        EXPECT_GE(form->PaintBox->width(), 408);
        EXPECT_GE(form->PaintBox->height(), 348);
        EXPECT_EQ(form->FrameBitmap->Width(), form->PaintBox->width()) << "the resize path fitted the bitmaps";
        EXPECT_EQ(form->Session.State.AreaWidth, form->PaintBox->width()) << "and the mapping";
        EXPECT_EQ(form->Session.State.AreaHeight, form->PaintBox->height());

        // The drawing area, the panel and both Analysis panes side by side,
        // none over another, all in the window.
        QWidget* const panes[] = {form->PaintBox, form->Panel1, analysis->ReadoutsPane,
                                  ScrollAreaOf(analysis->WeightsView)};
        for (QWidget* a : panes) {
            ASSERT_TRUE(a);
            EXPECT_TRUE(a->isVisible());
            EXPECT_TRUE(form->rect().contains(InWindow(a))) << a->metaObject()->className();
            for (QWidget* b : panes)
                if (a != b) {
                    EXPECT_FALSE(InWindow(a).intersects(InWindow(b)));
                }
        }

        // Every caption and value of the panel whole, inside the panel and apart.
        const QList<QWidget*> controls = form->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* c : controls) {
            EXPECT_TRUE(form->Panel1->contentsRect().contains(c->geometry())) << c->objectName().toStdString();
            if (auto* label = qobject_cast<QLabel*>(c)) {
                EXPECT_EQ(CutLabel(label), QString()) << CutLabel(label).toStdString();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(c)) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
            }
            for (QWidget* d : controls)
                if (c != d && c->isVisible() && d->isVisible()) {
                    EXPECT_FALSE(c->geometry().intersects(d->geometry()))
                        << c->objectName().toStdString() << " overlaps " << d->objectName().toStdString();
                }
        }

        // Every readout whole; at the normal text size ten lines of them in
        // sight, the first ones among them, and nothing to scroll sideways to.
        auto* readouts = qobject_cast<QScrollArea*>(analysis->ReadoutsPane);
        ASSERT_TRUE(readouts);
        for (QLabel* label : readouts->findChildren<QLabel*>()) {
            EXPECT_EQ(CutLabel(label), QString()) << CutLabel(label).toStdString();
        }
        TReadoutTable* table = analysis->StateReadouts;
        const std::vector<ReadoutRow>& rows = table->Rows();
        ASSERT_GE(rows.size(), 5u);
        const QFontMetrics metrics = table->fontMetrics();
        const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            SCOPED_TRACE(rows[r].Caption.toStdString());
            if (!table->isColumnHidden(1)) {  // beside the caption: each in its own column, whole
                EXPECT_LE(metrics.horizontalAdvance(rows[r].Value), table->columnWidth(1) - margins);
                EXPECT_LE(metrics.horizontalAdvance(rows[r].Unit), table->columnWidth(2) - margins);
            }
            if (s.allInSight && r < 5) {  // t, m, k, T, ω
                const QRect row = table->visualRect(table->model()->index(r, 0))
                                      .united(table->visualRect(table->model()->index(r, 2)))
                                      .translated(table->viewport()->mapTo(readouts->viewport(), QPoint()));
                EXPECT_TRUE(readouts->viewport()->rect().contains(row));
            }
        }
        if (s.allInSight) {
            EXPECT_GE(readouts->viewport()->height(), 10 * readouts->fontMetrics().lineSpacing());
            EXPECT_EQ(readouts->horizontalScrollBar()->maximum(), 0);
        }

        for (QChartView* chart : {analysis->WeightsView, analysis->MeanPositionView, analysis->PhaseSpaceView,
                                  analysis->MomentumView}) {
            SCOPED_TRACE(chart->accessibleName().toStdString());
            if (s.allInSight) {
                EXPECT_TRUE(InSight(chart));
            }
            const QStringList cut = CutChartTexts(chart);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
        Keys(Qt::Key_0);
        Keys(Qt::Key_L);
        ASSERT_FALSE(Lesson().IsOn());
    }
    EXPECT_TRUE(faults.empty());
}

// Ctrl+L and Ctrl+L again give the classic window back as it was, with the
// same picture; the state and its playback go on through both.
TEST_F(LessonLayoutTest, CtrlLTogglesBackToExactlyTheSpecifiedWindow) {
    form->StopCheckBox->setChecked(true);
    Press(230, 180);
    Release(230, 180);
    const QRect geometry = form->geometry();
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->parentWidget() == form.get() || w->parentWidget() == form->Panel1)
            controls.push_back({w, w->geometry()});
    const QImage frame = Frame();
    const Expansion coefficients = form->Session.State.Coefficients;
    // The order Tab visits the window's controls in.
    const auto tabOrder = [&] {
        QStringList order;
        QWidget* w = form.get();
        do {
            w = w->nextInFocusChain();
            if (w->isVisible() && w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        } while (w != form.get());
        return order;
    };
    const QStringList tabbing = tabOrder();
    ASSERT_GE(tabbing.size(), 6) << tabbing.join(u' ').toStdString();
    QAction* entry = nullptr;
    for (QAction* action : form->ContextMenu->actions())
        if (QString(action->text()).remove(u'&') == QStringLiteral("Lesson Layout"))
            entry = action;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    ASSERT_FALSE(entry->isChecked());

    Keys(Qt::Key_L);
    ASSERT_TRUE(Lesson().IsOn());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->PaintBox) << "the keys act on the picture";
    EXPECT_NE(form->PaintBox->parentWidget(), form.get());
    EXPECT_TRUE(form->Session.Overlays().Axes && form->Session.Overlays().EnergyLadder)
        << "the lesson reads positions and energies off the picture";
    form->StopCheckBox->setChecked(false);
    now += 500;  // ms
    ASSERT_TRUE(ServeFrames(2)) << "plays on in the lesson layout";
    form->StopCheckBox->setChecked(true);

    entry->trigger();
    ASSERT_FALSE(Lesson().IsOn());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->PaintBox);
    EXPECT_EQ(form->geometry(), geometry);
    for (const auto& [widget, was] : controls)
        EXPECT_EQ(widget->geometry(), was) << widget->objectName().toStdString();
    EXPECT_EQ(form->Panel1->findChild<QPushButton*>(QStringLiteral("RealTimeButton")), nullptr);
    EXPECT_EQ(form->Panel1->findChildren<QLabel*>().size(), 4) << "the four captions only";
    EXPECT_EQ(tabOrder(), tabbing);
    EXPECT_EQ(form->Session.State.Coefficients, coefficients);
    EXPECT_FALSE(form->Session.Overlays().Axes || form->Session.Overlays().EnergyLadder);
    EXPECT_EQ(form->FrameBitmap->Image().size(), QSize(408, 348));
    form->Session.SetTime(0.0);
    EXPECT_EQ(Frame(), frame) << "the same picture at the same instant";

    // The text size entries act on the lesson layout only.
    const QFont font = form->Label1->font();
    Keys(Qt::Key_Plus);
    EXPECT_EQ(form->Label1->font(), font);
    EXPECT_TRUE(faults.empty());
}

// In the lesson layout the panel writes each bar's value beside it, and the
// Real time button puts the speed bar where it plays in real time.
TEST_F(LessonLayoutTest, ValuesFollowTheBarsAndRealTimeSetsTheSpeed) {
    Keys(Qt::Key_L);
    TControlValues* values = Lesson().Layout()->Values();
    ASSERT_TRUE(values);
    const SimulationState& s = form->Session.State;
    const struct {
        const char* name;
        std::function<void()> change;
        const char* resolution;
        const char* speed;
        const char* mass;
        const char* spring;
    } changes[] = {
        {"start", [] {}, "every 3rd column", "real time", "1.0e-34 kg", "4.0e-34 N/m, ω = 2.00 rad/s"},
        {"resolution", [&] { form->ResolutionScroll->setValue(20); }, "every column", "real time", "1.0e-34 kg",
         "4.0e-34 N/m, ω = 2.00 rad/s"},
        {"speed", [&] { form->PlaySpeedScroll->setValue(80); }, "every column", "11 times real time", "1.0e-34 kg",
         "4.0e-34 N/m, ω = 2.00 rad/s"},
        {"mass", [&] { form->MassScroll->setValue(7); }, "every column", "11 times real time", "7.0e-34 kg",
         "4.0e-34 N/m, ω = 0.76 rad/s"},
        {"spring", [&] { form->SpringScroll->setValue(31); }, "every column", "11 times real time", "7.0e-34 kg",
         "1.2e-32 N/m, ω = 4.21 rad/s"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(values->ResolutionValue->text(), QString::fromUtf8(c.resolution));
        EXPECT_EQ(values->SpeedValue->text(), QString::fromUtf8(c.speed));
        EXPECT_EQ(values->MassValue->text(), QString::fromUtf8(c.mass));
        EXPECT_EQ(values->SpringValue->text(), QString::fromUtf8(c.spring));
        EXPECT_EQ(values->ResolutionValue->text(), ColumnStepText(s.ColumnStep));
        EXPECT_EQ(values->SpeedValue->text(), PlaySpeedText(s.PlaySpeed));
        EXPECT_EQ(values->MassValue->text(), MassText(s.Mass));
        EXPECT_EQ(values->SpringValue->text(), SpringText(s.SpringConstant, s.Mass)) << "ω follows the mass too";
    }
    EXPECT_EQ(values->MassValue->text(), QStringLiteral("7.0e-34 kg"));
    EXPECT_EQ(values->SpringValue->text(), QStringLiteral("1.2e-32 N/m, ω = 4.21 rad/s"));

    QTest::mouseClick(values->RealTimeButton, Qt::LeftButton);
    EXPECT_EQ(form->PlaySpeedScroll->value(), 50);
    EXPECT_EQ(s.PlaySpeed, 1.0);
    EXPECT_EQ(values->SpeedValue->text(), QStringLiteral("real time"));

    // Ctrl+C from the panel copies the readouts, the mass and spring among them.
    form->SpringScroll->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(form->SpringScroll, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const QStringList mass = lines[1].split(u'\t'), spring = lines[2].split(u'\t');
    EXPECT_EQ(mass, (QStringList{QStringLiteral("m"), mass.value(1), QStringLiteral("kg")}));
    EXPECT_EQ(mass.value(1).toDouble(), s.Mass);
    EXPECT_EQ(spring, (QStringList{QStringLiteral("k"), spring.value(1), QStringLiteral("N/m")}));
    EXPECT_EQ(spring.value(1).toDouble(), s.SpringConstant);
}

// A first start shows the classic window; the next start opens as the
// last one was left, with the text size chosen.
TEST_F(LessonLayoutTest, LayoutAndTextSizeAreKeptBetweenRuns) {
    EXPECT_FALSE(Lesson().IsOn()) << "first start";
    EXPECT_EQ(form->size(), QSize(567, 348));
    Keys(Qt::Key_L);
    const int pixels = form->Label1->font().pixelSize();
    Keys(Qt::Key_Plus);
    Keys(Qt::Key_Equal);
    EXPECT_EQ(Lesson().TextPercent(), 120);
    EXPECT_EQ(form->Label1->font().pixelSize(), qRound(pixels * 1.2));
    QChart* weights = Lesson().Layout()->Analysis()->WeightsView->chart();
    const qreal title = weights->titleFont().pointSizeF();
    // The teacher gives the drawing area a little more room over the readouts.
    QSplitter* column = Lesson().Layout()->ColumnSplitter();
    const QList<int> fitted = column->sizes();
    column->setSizes({fitted[0] + 30, fitted[1] - 30});
    const QList<int> moved = column->sizes();
    ASSERT_NE(moved, fitted);
    emit column->splitterMoved(moved[0], 1);

    Restart();
    ASSERT_TRUE(Lesson().IsOn()) << "on at quit: on at start";
    EXPECT_EQ(Lesson().Layout()->ColumnSplitter()->sizes(), moved) << "the splitter where it was left";
    EXPECT_EQ(Lesson().TextPercent(), 120);
    EXPECT_EQ(form->Label1->font().pixelSize(), qRound(pixels * 1.2));
    EXPECT_DOUBLE_EQ(Lesson().Layout()->Analysis()->WeightsView->chart()->titleFont().pointSizeF(), title);
    EXPECT_GE(form->PaintBox->width(), 408);
    Keys(Qt::Key_0);
    EXPECT_EQ(form->Label1->font().pixelSize(), pixels);
    Keys(Qt::Key_Minus);
    EXPECT_EQ(Lesson().TextPercent(), 90);
    Keys(Qt::Key_L);

    Restart();
    EXPECT_FALSE(Lesson().IsOn()) << "off at quit: off at start";
    EXPECT_EQ(form->size(), QSize(567, 348));
    EXPECT_EQ(Lesson().TextPercent(), 90);
}

// The separate Analysis window gives way to the lesson layout's panes, and
// beside a window that fills the screen it still opens on the screen.
TEST_F(LessonLayoutTest, SeparateAnalysisWindowClosesForTheLayoutAndStaysOnTheScreen) {
    form->Feature<TAnalysisFeature>().Show();
    TAnalysisWindow* separate = form->Feature<TAnalysisFeature>().Window();
    ASSERT_TRUE(separate && separate->isVisible());
    Keys(Qt::Key_L);
    EXPECT_FALSE(separate->isVisible());

    const QRect screen(0, 0, 1024, 738);
    const QRect placed = PlacedBeside(screen, QSize(1100, 900), QSize(772, 586), screen);
    EXPECT_TRUE(screen.contains(placed));
    EXPECT_EQ(placed.size(), QSize(772, 738));
}

// On a short screen with the largest text the window still fits, and the
// drawing area keeps its least size: the panel scrolls instead.
TEST_F(LessonLayoutTest, LargeTextOnAShortScreenScrollsThePanelNotTheDrawingArea) {
    Keys(Qt::Key_L);
    Lesson().StepTextScale(20);
    ASSERT_EQ(Lesson().TextPercent(), MostTextPercent);
    const QRect available(0, 0, 1024, 600);
    Lesson().Layout()->FitTo(available);
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().width() << "×" << form->frameGeometry().height();
    EXPECT_GE(form->PaintBox->width(), TLessonLayout::LeastAreaWidth);
    EXPECT_GE(form->PaintBox->height(), TLessonLayout::LeastAreaHeight);
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_GT(form->Panel1->height(), Lesson().Layout()->PanelArea()->height()) << "the panel scrolls";

    // The prompt, too long for the area at that size, is written smaller, whole.
    const QImage frame = Frame();
    EXPECT_GT(YellowishCount(frame), 100) << "the prompt shows";
    for (const int column : {0, 1, frame.width() - 2, frame.width() - 1})
        for (int y = 0; y < frame.height(); ++y) {
            const QRgb p = frame.pixel(column, y);
            ASSERT_FALSE(qRed(p) > 80 && qRed(p) == qGreen(p) && qBlue(p) == 0) << "cut at column " << column;
        }
}

namespace {

// The frame within the screen from top to bottom, and not left of it: the
// test screen is narrower than the layout's least width.
bool WithinTheScreensHeight(const QRect& frame, const QRect& available) {
    return frame.top() >= available.top() && frame.bottom() <= available.bottom() && frame.left() >= available.left();
}

// The rows of the first line of light grey text within `region`, from its
// top to the first row without any: the density axis' labels further down
// the left edge are not counted.
int TextRows(const QImage& image, const QRect& region) {
    int top = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        bool text = false;
        for (int x = region.left(); x <= region.right() && !text; ++x) {
            const QRgb p = image.pixel(x, y);
            text = qRed(p) > 150 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        }
        if (text) {
            if (top < 0)
                top = y;
            bottom = y;
        } else if (top >= 0) {
            break;
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

int PixelsNear(const QImage& image, const QRect& region, TRgb colour, int tolerance) {
    int count = 0;
    for (int y = std::max(0, region.top()); y <= std::min(image.height() - 1, region.bottom()); ++y)
        for (int x = std::max(0, region.left()); x <= std::min(image.width() - 1, region.right()); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - colour.Red) <= tolerance && std::abs(qGreen(p) - colour.Green) <= tolerance &&
                     std::abs(qBlue(p) - colour.Blue) <= tolerance;
        }
    return count;
}

}  // namespace

// In the lesson layout the drawing area's texts grow with Ctrl++ as the
// rest of the text does, the potential is bright and each level of the
// ladder says its n; the classic window keeps its picture.
TEST_F(LessonLayoutTest, DrawingAreaTextsFollowTheTextSizeWithABrightPotentialAndNumberedLevels) {
    form->StopCheckBox->setChecked(true);
    TOverlayOptions overlays = form->Session.Overlays();
    overlays.TimeReadout = true;
    form->Session.SetOverlays(overlays);
    Press(250, 200);
    Release(250, 200);
    EXPECT_EQ(PixelsNear(Frame(), Frame().rect(), BrightPotentialColour, 0), 0) << "the classic window's potential";
    Keys(Qt::Key_L);
    // The readout alone in its corner: the layout's axes and ladder would run grey lines through it.
    const TOverlayOptions lesson = form->Session.Overlays();
    TOverlayOptions readoutOnly = lesson;
    readoutOnly.Axes = readoutOnly.EnergyLadder = false;
    form->Session.SetOverlays(readoutOnly);
    const QRect corner(0, 0, 150, 60);  // where the time readout stands
    const int normal = TextRows(Frame(), corner);
    ASSERT_GT(normal, 5);
    for (int step = 0; step < 10; ++step)
        Keys(Qt::Key_Plus);
    ASSERT_EQ(Lesson().TextPercent(), MostTextPercent);
    EXPECT_GE(TextRows(Frame(), corner), normal * 17 / 10) << "twice the text, within a row or two";
    form->Session.SetOverlays(lesson);

    const QImage frame = Frame();
    EXPECT_GT(PixelsNear(frame, frame.rect(), BrightPotentialColour, 0), 100) << "the potential drawn bright";
    // Levels closer than the text is tall are numbered one in two or three:
    // of three levels in a row, one says its n beside it.
    const std::vector<TLevelLine> levels = PlanEnergyLevels(form->Session.State);
    ASSERT_GE(levels.size(), 6u);
    const int textHeight = QFontMetrics(FrameTextFont(2.0)).height();
    int numbered = 0;
    for (std::size_t n = levels.size() / 2; n < levels.size() / 2 + 3; ++n) {
        const QRect band(frame.width() / 2, levels[n].Row - textHeight / 2 + 2, frame.width() / 2, textHeight - 4);
        numbered += PixelsNear(frame, band, WindowPalette.Axis, 30) > 10;
    }
    EXPECT_GE(numbered, 1) << "the ladder's levels carry their n";

    Keys(Qt::Key_L);
    EXPECT_EQ(PixelsNear(Frame(), Frame().rect(), BrightPotentialColour, 0), 0) << "as it was before the layout";
}

// A window left maximised in the lesson layout comes back maximised; one
// that is not framed yet at a start is placed with the frame it had last.
TEST_F(LessonLayoutTest, ComesBackMaximisedOrWithinTheScreenWithItsFrame) {
    const QMargins kept(4, 24, 4, 4);
    QWidget unframed;
    EXPECT_EQ(TLessonLayout::FrameOf(unframed, kept), kept) << "a window not yet shown has no frame of its own";
    Keys(Qt::Key_L);
    const QMargins own = TLessonLayout::FrameOf(*form, {});
    EXPECT_EQ(TLessonLayout::FrameOf(*form, kept), own) << "a framed window's own frame counts";
    const QRect available = form->screen()->availableGeometry();
    EXPECT_EQ(form->geometry().topLeft(), available.marginsRemoved(own).topLeft());
    EXPECT_EQ(form->geometry().height(), available.marginsRemoved(own).height());

    form->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    Restart();
    ASSERT_TRUE(Lesson().IsOn());
    EXPECT_TRUE(form->isMaximized()) << "maximised at quit: maximised at start";
    EXPECT_TRUE(WithinTheScreensHeight(form->frameGeometry(), available));

    Keys(Qt::Key_L);
    EXPECT_FALSE(form->isMaximized()) << "the classic window as it was";
    Keys(Qt::Key_L);
    Restart();
    ASSERT_TRUE(Lesson().IsOn());
    EXPECT_FALSE(form->isMaximized()) << "not maximised at quit: placed within the screen";
    EXPECT_TRUE(WithinTheScreensHeight(form->frameGeometry(), available));
}

namespace {

QByteArray SplitterState(Qt::Orientation orientation, int handleWidth) {
    QSplitter splitter(orientation);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.setHandleWidth(handleWidth);
    return splitter.saveState();
}

}  // namespace

// Kept values that are damaged, edited by hand or from another version are
// not used: the layout starts with its defaults, whole and on the screen.
TEST_F(LessonLayoutTest, DamagedLayoutValuesFallBackToTheDefaults) {
    const int defaultHandle = QSplitter().handleWidth();
    const QRect available = form->screen()->availableGeometry();
    const struct {
        const char* name;
        QVariant value;
    } damaged[] = {
        {"a splitter's own state with a handle of 5000 px", SplitterState(Qt::Horizontal, 5000)},
        {"a splitter's own state, vertical", SplitterState(Qt::Vertical, 5)},
        {"bytes of nothing", QByteArray("\xff\x00\x00\x00\xff\xff\xff\xff\x7f", 9)},
        {"a negative size", QStringLiteral("5000,-3")},
        {"three sizes", QStringLiteral("1,2,3")},
        {"no number", QStringLiteral("wide,narrow")},
        {"a size no screen has", QStringLiteral("2000000000,5")},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        {
            QSettings settings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane"));
            settings.clear();
            settings.setValue(TLessonFeature::OnKey(), true);
            settings.setValue(TLessonFeature::SidesKey(), d.value);
            settings.setValue(TLessonFeature::ColumnKey(), d.value);
            settings.setValue(TLessonFeature::FrameKey(), d.value);
        }
        Restart();
        ASSERT_TRUE(Lesson().IsOn());
        QSplitter* sides = Lesson().Layout()->SidesSplitter();
        QSplitter* column = Lesson().Layout()->ColumnSplitter();
        EXPECT_EQ(sides->orientation(), Qt::Horizontal);
        EXPECT_EQ(column->orientation(), Qt::Vertical);
        EXPECT_EQ(sides->handleWidth(), defaultHandle);
        EXPECT_EQ(column->handleWidth(), defaultHandle);
        EXPECT_TRUE(WithinTheScreensHeight(form->frameGeometry(), available));
        EXPECT_GE(form->PaintBox->width(), TLessonLayout::LeastAreaWidth);
        EXPECT_GE(form->PaintBox->height(), TLessonLayout::LeastAreaHeight);
    }
    EXPECT_EQ(TLessonFeature::SplitterSizes(QStringLiteral("640,380")), (QList<int>{640, 380}));
    EXPECT_EQ(TLessonFeature::SplitterSizes(QStringList{QStringLiteral("640"), QStringLiteral(" 380")}),
              (QList<int>{640, 380}))
        << "as a settings file edited by hand reads";
    EXPECT_EQ(TLessonFeature::FrameMargins(QStringLiteral("4,24,4,4")), QMargins(4, 24, 4, 4));
    EXPECT_EQ(TLessonFeature::FrameMargins(QStringLiteral("4,2400,4,4")), std::nullopt);
    EXPECT_TRUE(faults.empty());
}

// In the lesson layout F2 and the 1000 copies land in the layout's own
// panes: no second window over the drawing area.
TEST_F(LessonLayoutTest, AnalysisAndTheCopiesLandInTheLayoutsPanes) {
    form->StopCheckBox->setChecked(true);
    Press(250, 200);
    Release(250, 200);
    Keys(Qt::Key_L);
    TAnalysisWindow* panes = Lesson().Layout()->Analysis();
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_EQ(form->Feature<TAnalysisFeature>().Window(), nullptr) << "no separate window";
    EXPECT_EQ(QApplication::focusWidget(), panes->StateReadouts) << "F2 goes to the readouts";
    form->Feature<TMeasurementFeature>().MeasureCopies();
    EXPECT_EQ(form->Feature<TAnalysisFeature>().Window(), nullptr);
    ASSERT_TRUE(panes->EnergyStatistics->Histogram().has_value()) << "the layout's histogram";
    int64_t copies = 0;
    for (const int64_t count : *panes->EnergyStatistics->Histogram())
        copies += count;
    EXPECT_EQ(copies, TEnergyStatisticsPanel::Copies);
}

// Larger text makes the axis' labels wider than their ticks are apart: one
// of two neighbours that would meet is left out, none is written over another.
TEST(LessonFrameTexts, AxisLabelsThatWouldMeetAtLargerTextAreThinnedOut) {
    TFramePlan plan;
    plan.Width = 408;
    plan.Height = 348;
    plan.HasPacket = true;
    plan.TablePending = true;  // the marks alone
    plan.Look.TextScale = 2.0;
    TAxis axis;
    axis.Row = plan.Height - 1;
    axis.Right = plan.Width - 1;
    for (int column = 20; column < plan.Width; column += 64)  // the ticks' least spacing
        axis.Ticks.push_back({column, "−0.25 m", 0.0});
    plan.Axis = axis;
    const QImage image = FrameImage(plan, TPolyline{});
    const QFontMetrics metrics(FrameTextFont(plan.Look.TextScale));
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("−0.25 m"));
    ASSERT_GT(labelWidth, 64) << "the labels are wider than the ticks are apart";
    // The first label is whole: as it is written alone.
    TFramePlan alone = plan;
    alone.Axis->Ticks.resize(1);
    const QImage first = FrameImage(alone, TPolyline{});
    const QRect box(0, axis.Row - axis.TickLength - 1 - metrics.height(), labelWidth, metrics.height());
    EXPECT_EQ(image.copy(box), first.copy(box)) << "no label over it";
}

// Beside the bars, the layout's box for keeping the state through a change is
// the menu's entry: either flips both, and the session keeps the state.
TEST_F(LessonLayoutTest, TheKeepStateBoxIsTheMenusEntry) {
    Keys(Qt::Key_L);
    TLessonLayout* layout = Lesson().Layout();
    ASSERT_TRUE(layout);
    QCheckBox* box = layout->KeepStateBox();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(form->Session.KeepsStateOnChange());
    QAction* entry = nullptr;
    for (QAction* action : form->actions())
        if (QString(action->text()).remove(u'&') == QStringLiteral("Keep the State When Mass or Spring Change"))
            entry = action;
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(form->Session.KeepsStateOnChange());
    EXPECT_FALSE(box->isChecked());
    const QPointer<QCheckBox> kept(box);
    Keys(Qt::Key_L);
    EXPECT_TRUE(kept.isNull()) << "the box goes with the layout";
}

// On a large screen the phasors and W stand under the charts, drawing the
// instant shown; on the smallest they ask for no room (the fits above).
TEST_F(LessonLayoutTest, ThePhasorsAndWStandUnderTheCharts) {
    Keys(Qt::Key_L);
    TLessonLayout* layout = Lesson().Layout();
    ASSERT_TRUE(layout);
    layout->FitTo(QRect(0, 0, 1920, 1080));
    QApplication::processEvents();
    TPlaneViewsPane* planes = layout->PlaneViews();
    ASSERT_TRUE(planes);
    EXPECT_TRUE(planes->isVisible());
    EXPECT_GE(planes->height(), 200);
    EXPECT_TRUE(form->rect().contains(QRect(planes->mapTo(form.get(), QPoint()), planes->size())));
    RunHandler(form.get(), [&] { form->Session.PlayLevels({{0, 1.0, 0.0}, {2, 1.0, 90.0}}); });
    form->Session.TakeFrameSnapshot();
    planes->Refresh();
    ASSERT_EQ(planes->Wheel()->Phasors().size(), 2u);
    EXPECT_EQ(planes->Wheel()->Phasors()[1].Level, 2);
    EXPECT_LT(planes->Wigner()->View()->Plan().Minimum, 0.0);
    EXPECT_TRUE(planes->Wigner()->View()->accessibleDescription().startsWith(QStringLiteral("W is negative in ")));
}
