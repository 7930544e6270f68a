// The window from the keyboard and as assistive technology sees it: the tab
// chain, the keys each control answers, the About box closing on Escape, and
// the names and descriptions a screen reader announces.

#include "WindowFixture.h"

#include "AnsweringDialogs.h"

#include "Announcement.h"
#include "EnergyStatisticsPanel.h"
#include "AnalysisWindow.h"
#include <QChartView>
#include "AnalysisFeature.h"
#include "ControlValueText.h"
#include "KeyboardDrawFeature.h"
#include "MeasurementFeature.h"
#include "PhysicalConstants.h"
#include "SpokenText.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <set>
#include <utility>

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

}  // namespace

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Presses `key` on the focused widget, as the keyboard would.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        ASSERT_TRUE(Focused());
        QTest::keyClick(Focused(), key, modifiers);
    }

    // Presses `key` on Button1 and answers the modal box it opens with Escape.
    // Returns whether a box opened and whether Escape closed it.
    struct BoxResult {
        bool opened = false;
        QString title;
        int buttons = 0;
        bool closedByEscape = false;
    };
    BoxResult OpenAboutWith(Qt::Key key) {
        BoxResult result;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            result.opened = true;
            result.title = box->windowTitle();
            result.buttons = static_cast<int>(box->buttons().size());
            QTest::keyClick(box, Qt::Key_Escape);
            result.closedByEscape = !box->isVisible();
            if (!result.closedByEscape)
                box->done(0);  // free the test rather than hang in the box's loop
        });
        // The offscreen platform leaves no window active after a box closes;
        // a desktop hands activation back to the main window.
        QApplication::setActiveWindow(form.get());
        form->Button1->setFocus();
        Key(key);
        // A key that opened nothing leaves the timer pending: let it run now.
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activeModalWidget());
        return result;
    }
};

// The drawing area follows the panel's controls, so the keys can shape a
// packet there; it has no focus at start.
TEST_F(KeyboardTest, TabVisitsTheControlsInOrderThenTheDrawingArea) {
    QWidget* const chain[] = {form->StopCheckBox, form->ResolutionScroll, form->PlaySpeedScroll, form->MassScroll,
                              form->SpringScroll, form->Button1,          form->PaintBox};
    EXPECT_EQ(Focused(), form->StopCheckBox) << "the window opens with the first control focused";
    ASSERT_EQ(Focused(), form->StopCheckBox);
    for (int i = 1; i <= 7; ++i) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), chain[i % 7]) << "Tab number " << i << " goes round to the first control";
    }
    for (int i = 6; i >= 0; --i) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), chain[i]) << "Shift+Tab back to control " << i;
    }
    Press(250, 200);
    Release(250, 200);
    EXPECT_NE(Focused(), form->PaintBox) << "a click leaves the focus where it was";
}

// The drawing area and the Analysis charts, whose styles mark no focus, show
// a ring while they have it; the drawing area's frame itself stays as it was.
TEST_F(KeyboardTest, DrawingAreaAndChartsShowAFocusRing) {
    const auto analysis = [this] {
        form->Feature<TAnalysisFeature>().Show();
        return form->Feature<TAnalysisFeature>().Window();
    };
    const struct {
        std::function<QWidget*()> widget;
        std::function<QWidget*()> elsewhere;  // where the focus goes for the look without it
    } cases[] = {{[this] { return form->PaintBox; }, [this] { return form->StopCheckBox; }},
                 {[&] { return analysis()->WeightsView; }, [&] { return analysis()->NaturalUnitsBox; }},
                 {[&] { return analysis()->MomentumView; }, [&] { return analysis()->NaturalUnitsBox; }}};
    for (const auto& c : cases) {
        const struct {
            QWidget* widget;
            QWidget* elsewhere;
        } m{c.widget(), c.elsewhere()};
        SCOPED_TRACE(m.widget->accessibleName().toStdString());
        QApplication::setActiveWindow(m.widget->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m.widget->window()));
        m.elsewhere->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage without = m.widget->grab().toImage();
        const QImage frame = Frame();
        m.widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(m.widget->hasFocus());
        QApplication::processEvents();
        const QImage with = m.widget->grab().toImage();
        EXPECT_NE(with, without) << "a ring shows";
        // Along the edge only: the middle is the picture's.
        const QPoint middle = with.rect().center();
        EXPECT_EQ(with.pixel(middle), without.pixel(middle));
        EXPECT_EQ(Frame(), frame);
    }
}

TEST_F(KeyboardTest, ScrollBarsAnswerArrowPageHomeAndEndThroughTheirHandlers) {
    // What each bar's change handler leaves in the state, from its position.
    const struct {
        QScrollBar* bar;
        int page;  // a tenth of the range, rounded up
        std::function<bool(int)> handled;
    } bars[] = {
        {form->ResolutionScroll, 2, [&](int p) { return form->Session.State.ColumnStep == 21 - p; }},
        {form->PlaySpeedScroll, 10,
         [&](int p) { return std::abs(form->Session.State.PlaySpeed - (p > 49 ? (p - 47) / 3.0 : 3.0 / (53 - p))) < 1e-12; }},
        {form->MassScroll, 3,
         [&](int p) { return std::abs(form->Session.State.Mass - p * 1e-34) < 1e-46; }},
        {form->SpringScroll, 5,
         [&](int p) { return std::abs(form->Session.State.SpringConstant - p * 4e-34) < 1e-46; }},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar->accessibleName().toStdString());
        b.bar->setFocus();
        ASSERT_EQ(Focused(), b.bar);
        const int min = b.bar->minimum(), max = b.bar->maximum();
        const struct {
            Qt::Key key;
            int expected;
        } presses[] = {
            {Qt::Key_Home, min},
            {Qt::Key_Right, min + 1},
            {Qt::Key_PageDown, min + 1 + b.page},
            {Qt::Key_Left, min + b.page},
            {Qt::Key_PageUp, min},
            {Qt::Key_PageUp, min},  // held at the end
            {Qt::Key_End, max},
            {Qt::Key_PageDown, max},
            {Qt::Key_PageUp, max - b.page},
            {Qt::Key_Up, max - b.page - 1},
            {Qt::Key_Down, max - b.page},
        };
        for (const auto& press : presses) {
            Key(press.key);
            EXPECT_EQ(b.bar->value(), press.expected) << "key " << QTest::toString(press.key);
            EXPECT_TRUE(b.handled(b.bar->value())) << "the change handler ran after key " << QTest::toString(press.key);
        }
        EXPECT_EQ(b.bar->pageStep(), 1) << "a click in the trough still moves one unit";
    }
}

TEST_F(KeyboardTest, ScrollBarReachedWithTabIsMarked) {
    QScrollBar* const bars[] = {form->ResolutionScroll, form->PlaySpeedScroll, form->MassScroll, form->SpringScroll};
    form->StopCheckBox->setFocus();
    std::vector<QImage> unfocused;
    for (QScrollBar* bar : bars)
        unfocused.push_back(bar->grab().toImage());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(bars[i]->accessibleName().toStdString());
        Key(Qt::Key_Tab);  // the styles mark focus only after a keyboard focus change
        ASSERT_EQ(Focused(), bars[i]);
        EXPECT_NE(bars[i]->grab().toImage(), unfocused[i]) << "the bar with the focus looks different";
        if (i > 0) {
            EXPECT_EQ(bars[i - 1]->grab().toImage(), unfocused[i - 1]) << "the bar left behind loses its mark";
        }
    }
}

TEST_F(KeyboardTest, TroughClickStillMovesOneUnit) {
    QScrollBar* bar = form->PlaySpeedScroll;
    const int before = bar->value();
    // Three quarters along: in the trough right of the thumb, clear of the arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    EXPECT_EQ(bar->value(), before + 1);
}

TEST_F(KeyboardTest, SpaceTogglesStoppedAndPausesPlayback) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(1));
    form->StopCheckBox->setFocus();

    Key(Qt::Key_Space);
    EXPECT_TRUE(form->StopCheckBox->isChecked());
    ASSERT_TRUE(form->PlayThread);
    EXPECT_TRUE(form->PlayThread->Suspended());

    Key(Qt::Key_Space);
    EXPECT_FALSE(form->StopCheckBox->isChecked());
    EXPECT_FALSE(form->PlayThread->Suspended()) << "unchecking resumes the released packet";
}

TEST_F(KeyboardTest, SpaceOrEnterOpensAboutAndEscapeClosesIt) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(::testing::Message() << "key 0x" << std::hex << static_cast<int>(key));
        const BoxResult box = OpenAboutWith(key);
        EXPECT_TRUE(box.opened);
        EXPECT_EQ(box.title, QStringLiteral("About"));
        EXPECT_EQ(box.buttons, 1);
        EXPECT_TRUE(box.closedByEscape);
    }
}

TEST_F(KeyboardTest, ControlsCarryTheNamesAndDescriptionsAScreenReaderAnnounces) {
    const struct {
        QWidget* widget;
        const char* name;
        QLabel* label;  // the caption that labels it, if any
    } controls[] = {
        {form->StopCheckBox, "Stopped", nullptr},
        {form->ResolutionScroll, "Resolution", form->Label4},
        {form->PlaySpeedScroll, "Simulation Speed", form->Label1},
        {form->MassScroll, "Particle Mass", form->Label2},
        {form->SpringScroll, "Spring Constant", form->Label3},
        {form->Button1, "About", nullptr},
        {form->PaintBox, "Oscillator drawing area", nullptr},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.name));
        EXPECT_GT(iface->text(QAccessible::Description).size(), 20) << "a sentence, not a placeholder";
        if (c.label) {
            EXPECT_EQ(c.label->text(), QString::fromLatin1(c.name)) << "named by its label's text";
            EXPECT_EQ(c.label->buddy(), c.widget);
            bool labelled = false;
            for (const auto& [other, relation] : iface->relations(QAccessible::Label))
                labelled |= other->object() == c.label;
            EXPECT_TRUE(labelled) << "the label is announced as labelling the bar";
        }
    }

    const QString drawing = form->PaintBox->accessibleDescription();
    for (const char* word : {"probability density", "potential", "Press", "drag", "release"})
        EXPECT_TRUE(drawing.contains(QString::fromLatin1(word))) << "the drawing area's description mentions " << word;
    // Said on every visit, before any news: short, with the keys in the F1 list.
    EXPECT_LE(drawing.split(u' ', Qt::SkipEmptyParts).size(), 30) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains(QStringLiteral("F1")));
}

// No window shortcut may be a key the focused control takes for itself: each
// one runs its action whichever control has the focus, and leaves the
// control as it was.
TEST_F(KeyboardTest, EveryShortcutRunsItsActionAndLeavesTheFocusedControlAlone) {
    // Answers in place of the dialogs, so each action returns at once.
    form->SetDialogs(std::make_unique<TAnsweringDialogs>());
    form->MassScroll->setValue(5);  // every bar off both its ends
    form->SpringScroll->setValue(7);
    form->ResolutionScroll->setValue(12);
    form->StopCheckBox->setChecked(true);
    Press(250, 200);
    Release(250, 200);  // a packet to replay, step and measure

    QWidget* const controls[] = {form->StopCheckBox, form->ResolutionScroll, form->PlaySpeedScroll,
                                 form->MassScroll,   form->SpringScroll,     form->Button1};
    const auto valueOf = [](QWidget* control) {
        if (auto* bar = qobject_cast<QScrollBar*>(control))
            return bar->value();
        if (auto* box = qobject_cast<QCheckBox*>(control))
            return static_cast<int>(box->isChecked());
        return 0;
    };
    int walked = 0;
    for (QAction* action : form->actions()) {
        if (action->shortcut().isEmpty())
            continue;
        ++walked;
        int ran = 0;
        const auto counter = QObject::connect(action, &QAction::triggered, [&] { ++ran; });
        for (QWidget* control : controls) {
            SCOPED_TRACE(QStringLiteral("%1 on %2")
                             .arg(action->shortcut().toString(), control->objectName())
                             .toStdString());
            QApplication::setActiveWindow(form.get());  // F1 and F2 open windows of their own
            control->setFocus();
            ASSERT_EQ(Focused(), control);
            const int before = valueOf(control);
            const int ranBefore = ran;
            QTest::keySequence(control, action->shortcut());
            EXPECT_EQ(ran, ranBefore + 1) << "the action ran";
            EXPECT_EQ(valueOf(control), before) << "the control kept its value";
        }
        QObject::disconnect(counter);
    }
    EXPECT_GT(walked, 15);
}

// While the left button shapes a packet the window's entries wait: the
// preview stays, no worker starts, and the release plays what was drawn.
TEST_F(KeyboardTest, ShortcutsDuringADragLeaveTheReleaseToPlayWhatWasDrawn) {
    Press(250, 200);
    Release(250, 200);
    now += 100;
    ASSERT_TRUE(ServeFrames(1));
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_M),
                                 QKeySequence(Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_Home),
                                 QKeySequence(Qt::Key_2), QKeySequence(Qt::Key_F)};
    for (const QKeySequence& key : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        form->StopCheckBox->setFocus();
        Press(150, 240);
        Move(170, 230);
        const QImage preview = Frame();
        const double center = form->Session.State.Center, alpha = form->Session.State.Alpha;
        QTest::keySequence(Focused(), key);
        EXPECT_EQ(Frame(), preview) << "the preview stays";
        EXPECT_TRUE(!form->PlayThread || form->PlayThread->Suspended()) << "no frame may cover it";
        Release(170, 230);
        EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::DrawnGaussian);
        EXPECT_EQ(form->Session.Initial.Center, center);
        EXPECT_EQ(form->Session.Initial.Alpha, alpha);
        EXPECT_TRUE(form->Session.MeasurementLine().empty());
        EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    }
    EXPECT_TRUE(faults.empty());
}

TEST(ControlValueTextTest, NamesWhatEachBarSets) {
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {ColumnStepText(1), "every column"},
        {ColumnStepText(2), "every 2nd column"},
        {ColumnStepText(3), "every 3rd column"},
        {ColumnStepText(4), "every 4th column"},
        {ColumnStepText(11), "every 11th column"},
        {ColumnStepText(12), "every 12th column"},
        {ColumnStepText(13), "every 13th column"},
        {ColumnStepText(20), "every 20th column"},
        {PlaySpeedText(1.0), "real time"},
        {PlaySpeedText(0.75), "0.75 times real time"},
        {PlaySpeedText(3.0 / 52.0), "0.0577 times real time"},
        {PlaySpeedText(53.0 / 3.0), "17.7 times real time"},
        {MassText(1e-34), "1.0e-34 kg"},
        {MassText(2.5e-33), "2.5e-33 kg"},
        {SpringText(4e-34, 1e-34), "4.0e-34 N/m, ω = 2.00 rad/s"},
        {SpringText(2e-32, 2.5e-33), "2.0e-32 N/m, ω = 2.83 rad/s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

// What a screen reader hears of the panel beyond the names: its role, the
// bars' values in words, and the drawing area's menu from any control.
class ScreenReaderTest : public KeyboardTest {
protected:
    static QString Description(QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    }
    bool MenuOpensFrom(QWidget* focused, const std::function<void()>& press) {
        focused->setFocus();
        // A control's own menu would run its modal loop here: close it, so
        // the wrong menu fails the check instead of hanging the test.
        QTimer::singleShot(0, [this] {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup && popup != form->ContextMenu)
                popup->close();
        });
        NewsNoticeOf(*form).setAccessibleName({});
        press();
        QCoreApplication::processEvents();
        const bool open = form->ContextMenu->isVisible();
        // Its opening is told: a popup menu is not spoken by itself.
        EXPECT_EQ(NewsNoticeOf(*form).accessibleName(), form->ContextMenu->accessibleName());
        form->ContextMenu->close();
        return open;
    }
};

TEST_F(ScreenReaderTest, PanelIsAGroupNotAWindow) {
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(form->Panel1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->role(), QAccessible::Grouping) << "a border reaches AT-SPI as a top-level frame";
    EXPECT_EQ(panel->text(QAccessible::Name), QStringLiteral("Controls"));
    EXPECT_EQ(form->Panel1->frameStyle(), QFrame::Panel | QFrame::Raised) << "the panel keeps its look";
}

TEST_F(ScreenReaderTest, BarsSayTheirPhysicalValuesAndFollowChanges) {
    // The resolution is set at the first show with the bar's signals blocked.
    EXPECT_EQ(form->ResolutionScroll->toolTip(), QStringLiteral("every 3rd column"));
    EXPECT_EQ(form->PlaySpeedScroll->toolTip(), QStringLiteral("real time"));
    EXPECT_EQ(form->MassScroll->toolTip(), QStringLiteral("1.0e-34 kg"));
    EXPECT_EQ(form->SpringScroll->toolTip(), QString::fromUtf8("4.0e-34 N/m, ω = 2.00 rad/s"));

    form->MassScroll->setFocus();
    Key(Qt::Key_End);
    EXPECT_EQ(form->MassScroll->toolTip(), QStringLiteral("2.5e-33 kg"));
    EXPECT_TRUE(Description(form->MassScroll)
                    .startsWith(QStringLiteral("particle mass 2.5 times 10 to the minus 33 kilograms. Mass of the particle")))
        << Description(form->MassScroll).toStdString();
    EXPECT_TRUE(form->SpringScroll->toolTip().endsWith(QString::fromUtf8("ω = 0.40 rad/s")))
        << "the spring's ω follows the mass";
    // A start with a quench shows the values again after moving a bar without its handler.
    const QString described = Description(form->MassScroll);
    ShowControlValues(form->Session, form->News(), form->PanelParts());
    EXPECT_EQ(Description(form->MassScroll), described) << "the value is said once, before the sentence";

    form->PlaySpeedScroll->setFocus();
    Key(Qt::Key_Left);
    EXPECT_TRUE(Description(form->PlaySpeedScroll).startsWith(QStringLiteral("0.75 times real time. ")));
    form->ResolutionScroll->setFocus();
    Key(Qt::Key_End);
    EXPECT_EQ(form->ResolutionScroll->toolTip(), QStringLiteral("every column"));
}

TEST_F(ScreenReaderTest, MenuKeyAndShiftF10OpenTheDrawingAreaMenuFromAnyControl) {
    QWidget* const controls[] = {form->StopCheckBox, form->ResolutionScroll, form->PlaySpeedScroll,
                                 form->MassScroll,   form->SpringScroll,     form->Button1};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The platform turns the Menu key into a keyboard context-menu event for the focused control.
        EXPECT_TRUE(MenuOpensFrom(control, [control] {
            const QPoint centre = control->rect().center();
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, control->mapToGlobal(centre));
            QApplication::sendEvent(control, &menuKey);
        })) << "Menu key";
        EXPECT_TRUE(MenuOpensFrom(control, [] { Key(Qt::Key_F10, Qt::ShiftModifier); })) << "Shift+F10";
    }
}

// Shaping and playing a packet with the keys alone, and what a screen reader
// is told meanwhile: the news notice's name, shown again for each piece of
// news. (The offscreen platform raises no accessibility events; the events
// themselves are checked over AT-SPI in tests/a11y.)
class KeyboardDrawTest : public ScreenReaderTest {
protected:
    TKeyboardDrawFeature& Keys() const { return form->Feature<TKeyboardDrawFeature>(); }
    void FocusArea() {
        form->Button1->setFocus();
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), form->PaintBox);
    }
    // The packet a mouse press at the keyboard cursor shapes, in a session of its own.
    std::pair<double, double> MouseShapeAtCursor() const {
        TSession mouse;
        mouse.ResizeArea(form->PaintBox->width(), form->PaintBox->height());
        mouse.ShapePacket(Keys().CursorColumn(), Keys().CursorRow());
        return {mouse.State.Center, mouse.State.Amplitude};
    }
    QString LastNews() const { return NewsNoticeOf(*form).accessibleName(); }
};

TEST_F(KeyboardDrawTest, ArrowsShapeWithTheMousesPreviewAndEnterPlaysEachKindOfPacket) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        TInitialKind kind;
        const char* news;
    } releases[] = {
        {Qt::NoModifier, TInitialKind::DrawnGaussian, "Drawn Gaussian released at x = "},
        {Qt::ShiftModifier, TInitialKind::Coherent, "Coherent packet released at x = "},
        {Qt::ControlModifier, TInitialKind::Kicked, "Kicked packet released at x = "},
    };
    for (const auto& release : releases) {
        SCOPED_TRACE(static_cast<int>(release.kind));
        FocusArea();
        Key(Qt::Key_Left);
        Key(Qt::Key_Up, Qt::AltModifier);
        if (release.kind == TInitialKind::Kicked)
            Key(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_TRUE(Keys().Shaping());
        EXPECT_TRUE(form->Session.State.Dragging) << "the window's entries wait, as during a drag";
        EXPECT_TRUE(!form->PlayThread || form->PlayThread->Suspended());
        const auto [center, amplitude] = MouseShapeAtCursor();
        EXPECT_EQ(form->Session.State.Center, center);
        EXPECT_EQ(form->Session.State.Amplitude, amplitude);
        if (release.kind != TInitialKind::Kicked) {  // the kick's arrow starts at the peak
            EXPECT_TRUE(PeakOnRow(Frame(), Keys().CursorColumn(), Keys().CursorRow())) << "the mouse's preview";
        }
        EXPECT_TRUE(LastNews().startsWith(QStringLiteral("Packet at x equals "))) << LastNews().toStdString();
        EXPECT_TRUE(form->PaintBox->accessibleDescription().startsWith(LastNews()))
            << "the description says where the packet is";

        const int column = Keys().CursorColumn();
        Move(20, 20);  // a pointer passing by without a button
        EXPECT_EQ(form->Session.State.Center, center) << "the keys' shape stays";

        Key(Qt::Key_Return, release.modifiers);
        EXPECT_FALSE(Keys().Shaping());
        EXPECT_FALSE(form->Session.State.Dragging);
        EXPECT_TRUE(form->Session.State.PacketReady);
        EXPECT_EQ(form->Session.Initial.Kind, release.kind);
        if (release.kind == TInitialKind::Kicked) {
            EXPECT_DOUBLE_EQ(form->Session.Initial.Velocity,
                             KickVelocityOfDrag(form->Session.State, column, column + form->PaintBox->width() / 100));
            EXPECT_GT(form->Session.Initial.Velocity, 0.0);
        }
        if (release.kind != TInitialKind::Coherent) {
            EXPECT_EQ(form->Session.Initial.Center, center);
        }
        ASSERT_TRUE(form->PlayThread);
        EXPECT_FALSE(form->PlayThread->Suspended()) << "it plays";
        EXPECT_TRUE(LastNews().startsWith(QString::fromStdString(SpokenNews(release.news))))
            << LastNews().toStdString();
        EXPECT_TRUE(LastNews().contains(QStringLiteral(" per metre"))) << "how tall it is";
    }
    EXPECT_TRUE(faults.empty());
}

// The keys' cursor goes as low as the mouse shapes and no lower: the row
// below would give a packet one pixel high, which the mouse refuses.
TEST_F(KeyboardDrawTest, TheCursorStopsAtTheLowestRowTheMouseShapesAt) {
    FocusArea();
    for (int i = 0; i < 30; ++i)
        Key(Qt::Key_PageDown);
    const int lowest = Keys().CursorRow();
    Key(Qt::Key_Escape);
    ASSERT_FALSE(form->Session.State.Dragging);
    Press(100, lowest + 1);
    EXPECT_FALSE(form->Session.State.Dragging) << "the mouse refuses the row below";
    Press(100, lowest);
    EXPECT_TRUE(form->Session.State.Dragging) << "and shapes at the cursor's";
    Release(100, lowest);
}

TEST_F(KeyboardDrawTest, EscapeOrLeavingTheAreaAbandonsTheShapeAndPlaysOn) {
    Press(250, 200);
    Release(250, 200);
    const TInitialState played = form->Session.Initial;
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Tab}) {
        SCOPED_TRACE(QKeySequence(leave).toString().toStdString());
        FocusArea();
        Key(Qt::Key_Right, Qt::AltModifier);
        ASSERT_TRUE(Keys().Shaping());
        Key(leave);
        EXPECT_FALSE(Keys().Shaping());
        EXPECT_FALSE(form->Session.State.Dragging);
        EXPECT_EQ(form->Session.Initial.Center, played.Center);
        EXPECT_FALSE(form->PlayThread->Suspended()) << "the state that played plays on";
    }
    now += 100;
    EXPECT_TRUE(ServeFrames(1));
}

// While the keys shape they hold the drag: the pointer passing over the area
// leaves their shape alone. A press takes the drag over, and that drag's
// moves and release are the mouse's: it plays what the mouse drew.
TEST_F(KeyboardDrawTest, APressTakesTheKeysDragOverAndItsReleasePlays) {
    FocusArea();
    Key(Qt::Key_Right);
    ASSERT_TRUE(Keys().Shaping());
    const auto [center, amplitude] = MouseShapeAtCursor();
    Move(100, 120);
    EXPECT_EQ(form->Session.State.Center, center) << "a move without a button leaves the keys' shape";
    EXPECT_EQ(form->Session.State.Amplitude, amplitude);

    Press(200, 200);
    EXPECT_FALSE(Keys().Shaping());
    EXPECT_TRUE(form->Session.State.Dragging) << "the press begins a drag of its own";
    Move(220, 180);
    Release(220, 180);
    TSession mouse;
    mouse.ResizeArea(form->PaintBox->width(), form->PaintBox->height());
    mouse.ShapePacket(220, 180);
    EXPECT_FALSE(form->Session.State.Dragging);
    EXPECT_EQ(form->Session.Initial.Kind, TInitialKind::DrawnGaussian);
    EXPECT_EQ(form->Session.Initial.Center, mouse.State.Center);
    EXPECT_TRUE(faults.empty());
}

// The drawing area's description is made of its parts: the keys' shape
// before the usage, the last measurement after it, each kept while the other changes.
TEST_F(KeyboardDrawTest, TheAreaDescriptionKeepsTheShapeAndTheMeasurementTogether) {
    Press(250, 200);
    Release(250, 200);
    form->Session.MeasureEnergy();
    const QString line = QString::fromStdString(form->Session.MeasurementLine());
    ASSERT_FALSE(line.isEmpty());
    const QString measured = form->PaintBox->accessibleDescription();
    EXPECT_TRUE(measured.endsWith(QString::fromStdString(SpokenNews("Last measurement: " + line.toStdString()))))
        << measured.toStdString();

    FocusArea();
    Key(Qt::Key_Right);
    const QString shaping = form->PaintBox->accessibleDescription();
    EXPECT_TRUE(shaping.startsWith(LastNews() + QStringLiteral(". "))) << shaping.toStdString();
    EXPECT_TRUE(shaping.endsWith(measured)) << "the usage and the measurement stay whole";
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->PaintBox->accessibleDescription(), measured);
}

TEST_F(KeyboardDrawTest, OutcomesStepsAndViewsAreToldOnTheFocusedArea) {
    form->SetDialogs(std::make_unique<TAnsweringDialogs>());
    form->StopCheckBox->setChecked(true);
    FocusArea();
    Key(Qt::Key_Return);
    const struct {
        QKeySequence key;
        const char* news;
    } steps[] = {
        {QKeySequence(Qt::Key_Period), "t = 0.017 s"},
        {QKeySequence(Qt::Key_Comma), "t = 0.000 s"},
        {QKeySequence(Qt::Key_2), "View: Real and Imaginary Parts"},
        {QKeySequence(Qt::Key_T), "Time Readout on"},
        {QKeySequence(Qt::Key_T), "Time Readout off"},
        {QKeySequence(Qt::Key_M), "Measured E = ("},
        {QKeySequence(Qt::Key_P), "Measured x = "},
        {QKeySequence(Qt::Key_P), "Measured x = "},  // heard again, though it may say the same
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key.toString().toStdString());
        NewsNoticeOf(*form).hide();
        QTest::keySequence(Focused(), step.key);
        EXPECT_EQ(Focused(), form->PaintBox);
        EXPECT_TRUE(NewsNoticeOf(*form).isVisible()) << "shown again, so it is told";
        EXPECT_TRUE(LastNews().startsWith(QString::fromStdString(SpokenNews(step.news)))) << LastNews().toStdString();
    }
    EXPECT_EQ(LastNews(), QString::fromStdString(SpokenNews("Measured " + form->Session.MeasurementLine())))
        << "the whole outcome line, in words";
    EXPECT_FALSE(LastNews().contains(QStringLiteral("seed"))) << "the seed is shown, not said";
    EXPECT_NE(form->Session.MeasurementLine().find(", seed "), std::string::npos);
    EXPECT_TRUE(NewsNoticeOf(*form).size().isEmpty()) << "the notice draws nothing";

    form->Feature<TMeasurementFeature>().MeasureCopies();
    EXPECT_TRUE(LastNews().startsWith(QStringLiteral("1000 copies measured: chi squared equals ")))
        << LastNews().toStdString();
}

// Every entry of the menu and its submenus opens with a letter of its own.
TEST_F(ScreenReaderTest, MenuEntriesHaveAcceleratorsUniqueInTheirMenu) {
    std::function<void(QMenu&)> check = [&](QMenu& menu) {
        std::set<QChar> letters;
        for (QAction* entry : menu.actions()) {
            if (entry->isSeparator())
                continue;
            SCOPED_TRACE(entry->text().toStdString());
            const QString text = entry->text();
            ASSERT_EQ(text.count(u'&'), 1);
            const QChar letter = text[text.indexOf(u'&') + 1].toLower();
            EXPECT_TRUE(letter.isLetter());
            EXPECT_TRUE(letters.insert(letter).second) << "the letter is the entry's alone";
            if (entry->menu())
                check(*entry->menu());
        }
    };
    check(*form->ContextMenu);
    bool analysis = false;
    for (QAction* entry : form->ContextMenu->actions())
        analysis |= entry->text() == QStringLiteral("&Analysis…");
    EXPECT_TRUE(analysis);
}
