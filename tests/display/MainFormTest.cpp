// The window's controls, start-up and the mouse's road from press to release.

#include "WindowFixture.h"

#include "PhysicalConstants.h"
#include "WavePacket.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

// Drives a live main window with control changes and mouse input, then checks the session state,
// the playback thread and the pixels of both bitmaps. A left press starts a drag with a preview,
// moves reshape it, and the release computes the packet, sets PacketReady, puts SimTime at 0 and
// starts PlayThread unless Stopped is checked. Tests that watch time pass advance now by hand
// first and serve frames after, so the expected times don't depend on how fast the machine runs.
// Changing the mass drops the packet and suspends playback.
TEST_F(WindowTest, StartsAtTheDesignLayoutWithItsDefaults) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zerthane"));
    EXPECT_EQ(form->size(), QSize(567, 348));
    EXPECT_EQ(form->PaintBox->geometry(), QRect(0, 0, 408, 348));
    EXPECT_EQ(form->Panel1->geometry(), QRect(408, 0, 159, 348));
    EXPECT_EQ(form->FrameBitmap->Width(), 408);
    EXPECT_EQ(form->BackBitmap->Height(), 348);
    // The step runs against the bar: position 18 below gives a step of 3, and position 20 draws
    // every column.
    EXPECT_EQ(form->Session.State.ColumnStep, 3);
    EXPECT_EQ(form->font().pixelSize(), 11);

    const struct {
        QScrollBar* bar;
        QRect geometry;
        int min, max, position;
    } bars[] = {
        {form->ResolutionScroll, {16, 62, 131, 17}, 1, 20, 18},
        {form->PlaySpeedScroll, {16, 118, 131, 17}, 1, 100, 50},
        {form->MassScroll, {16, 176, 131, 17}, 1, 25, 1},
        {form->SpringScroll, {16, 232, 131, 17}, 1, 50, 1},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        EXPECT_EQ(b.bar->geometry(), b.geometry);
        EXPECT_EQ(b.bar->minimum(), b.min);
        EXPECT_EQ(b.bar->maximum(), b.max);
        EXPECT_EQ(b.bar->value(), b.position);
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    }
    EXPECT_EQ(form->StopCheckBox->text(), QStringLiteral("Stopped"));
    EXPECT_FALSE(form->StopCheckBox->isChecked());
    EXPECT_EQ(form->StopCheckBox->pos(), QPoint(16, 8));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("About"));
    EXPECT_EQ(form->Button1->geometry(), QRect(42, 304, 75, 25));

    // Only the row and the centre of the design rectangle are compared, since a caption's width
    // depends on the font in use. "Resolution" spans columns 54 to 103, so its centre is 78, give
    // or take one pixel.
    const struct {
        QLabel* label;
        const char* caption;
        QRect design;
    } labels[] = {
        {form->Label4, "Resolution", {54, 43, 50, 13}},
        {form->Label1, "Simulation Speed", {39, 99, 81, 13}},
        {form->Label2, "Particle Mass", {48, 157, 62, 13}},
        {form->Label3, "Spring Constant", {41, 213, 77, 13}},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(l.label->text(), QString::fromLatin1(l.caption));
        EXPECT_EQ(l.label->y(), l.design.y());
        EXPECT_NEAR(l.label->geometry().center().x(), l.design.center().x(), 1) << "centred as designed";
        EXPECT_GE(l.label->width(), l.label->sizeHint().width()) << "the caption is not clipped";
    }

    // Tab order: Stopped, Resolution, Speed, Mass, Spring, About.
    QWidget* expected[] = {form->StopCheckBox,  form->ResolutionScroll, form->PlaySpeedScroll,
                           form->MassScroll, form->SpringScroll, form->Button1};
    // The focus chain is a ring of all the window's widgets, including ones Tab passes over, such
    // as labels, so those are skipped until one accepts Tab.
    const auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Six controls make five neighbouring pairs; the wrap from About back to Stopped is not
    // checked.
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << "after " << i;
}

TEST_F(WindowTest, PromptIsCentredOverThePotential) {
    const QImage frame = Frame();
    const QString prompt = TMainForm::PromptText();
    EXPECT_EQ(prompt, QStringLiteral("Use mouse to create an initial guassian probability density function here!"));
    const int width = form->FrameBitmap->TextWidth(prompt);
    const int height = form->FrameBitmap->TextHeight(prompt);
    const int left = (408 - width) / 2, top = (348 - height) / 2;
    // The limits start outside the 408 × 348 picture, so the first matching pixel replaces them
    // all, and maxX stays at -1 if nothing matches.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    // Besides full yellow, dimmer pixels with red above 60 and blue below 60 count, so the blended
    // edges of the letters are measured too.
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 408; ++x)
            if (IsYellow(frame.pixel(x, y)) || (qRed(frame.pixel(x, y)) > 60 && qBlue(frame.pixel(x, y)) < 60)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "the prompt is drawn";
    EXPECT_GE(minX, left);
    EXPECT_LT(maxX, left + width);
    EXPECT_GE(minY, top);
    EXPECT_LT(maxY, top + height);
    // The inked pixels need not fill the text's box evenly, hence 4 pixels of tolerance around the
    // middle, 408 / 2 = 204 and 348 / 2 = 174.
    EXPECT_NEAR((minX + maxX) / 2.0, 204, 4) << "centred horizontally";
    EXPECT_NEAR((minY + maxY) / 2.0, 174, 4) << "centred vertically";

    form->StopCheckBox->setChecked(true);
    form->StopCheckBox->setChecked(false);
    EXPECT_FALSE(form->PlayThread) << "Stopped without a packet starts nothing";
    EXPECT_EQ(Frame(), frame);
}

TEST_F(WindowTest, PressDragAndReleaseShapeAndPlayThePacket) {
    form->StopCheckBox->setChecked(true);
    Press(205, 247);  // column 205 is a sample at the default step of 3
    EXPECT_TRUE(form->Session.State.Dragging);
    EXPECT_FALSE(form->Session.State.PacketReady);
    EXPECT_TRUE(PeakOnRow(Frame(), 205, 247)) << "the preview's peak sits on the mouse row";
    // Rows count downwards, so nothing yellow may stand more than one row above the peak at 247.
    // TopYellowRow gives -1 for a column without yellow; 999 lets such a column pass.
    for (int x = 0; x < 408; ++x)
        ASSERT_GE(TopYellowRow(Frame(), x) == -1 ? 999 : TopYellowRow(Frame(), x), 246) << "column " << x;

    // Column 151 lies 54 columns, or 18 steps of 3, left of 205, so it is a sampled column too and
    // the peak can be looked for exactly there.
    Move(151, 120);  // the button is held: the drag reshapes the packet
    EXPECT_TRUE(PeakOnRow(Frame(), 151, 120));
    Move(151, 346);  // bottom two rows: the packet keeps its last shape
    EXPECT_TRUE(PeakOnRow(Frame(), 151, 120));

    Release(700, 500);  // outside the drawing area: still ends the drag
    EXPECT_FALSE(form->Session.State.Dragging);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    EXPECT_FALSE(form->PlayThread) << "Stopped is checked: nothing plays";
    EXPECT_TRUE(PeakOnRow(Frame(), 151, 120)) << "the density at time 0 is the initial one";
    // The centre comes from the last accepted move, at column 151, and not from the release at
    // 700.
    EXPECT_NEAR(form->Session.State.Center, ColumnToX(form->Session.State, 151), 1e-12);

    form->StopCheckBox->setChecked(false);  // Still turns into Playing
    ASSERT_TRUE(form->PlayThread);
    const QImage start = Frame();
    // 700 ms at the default speed of 1 make 0.7 s of simulated time, however many frames are
    // served meanwhile.
    now += 700;
    ASSERT_TRUE(ServeFrames(3));
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.7, 1e-12);
    EXPECT_NE(Frame(), start) << "the density moves";
}

TEST_F(WindowTest, PressesThatAreNotLeftOrInTheBottomRowsChangeNothing) {
    Press(205, 247);
    Release(205, 247);
    ASSERT_TRUE(form->PlayThread);
    ASSERT_TRUE(ServeFrames(2));

    // The first two cases fail on the row alone and the last two on the button alone, so each
    // condition is tested by itself.
    const struct {
        int y;
        Qt::MouseButton button;
    } ignored[] = {{346, Qt::LeftButton}, {347, Qt::LeftButton}, {200, Qt::RightButton}, {200, Qt::MiddleButton}};
    for (const auto& c : ignored) {
        SCOPED_TRACE(testing::Message() << "row " << c.y << " button " << c.button);
        // Read afresh for each case, so a press that moved the packet shows up in its own case.
        const double center = form->Session.State.Center;
        Press(300, c.y, c.button);
        EXPECT_FALSE(form->Session.State.Dragging);
        EXPECT_EQ(form->Session.State.Center, center);
        EXPECT_FALSE(form->PlayThread->Suspended()) << "playback is not paused";
        Release(300, c.y, c.button);
        EXPECT_TRUE(form->Session.State.PacketReady);
    }
    Press(300, 345);  // the lowest accepted row
    EXPECT_TRUE(form->Session.State.Dragging);
    EXPECT_TRUE(form->PlayThread->Suspended()) << "a press pauses playback";
    Release(300, 345);
}

TEST_F(WindowTest, MassChangeBringsThePromptBackOverTheSamePotential) {
    // Both pictures are taken before the first press, so they hold the prompt and the potential
    // without a packet.
    const QImage startFrame = Frame();
    const QImage startBack = Back();
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(form->Session.State.PacketReady);
    form->MassScroll->setValue(7);
    EXPECT_FALSE(form->Session.State.PacketReady);
    EXPECT_DOUBLE_EQ(form->Session.State.Mass, 7e-34);
    EXPECT_TRUE(form->PlayThread->Suspended());
    // The condition is true at once.
    ServeUntil([] { return true; });  // a frame requested before the pause may still come
    EXPECT_EQ(Back(), startBack);
    EXPECT_EQ(Frame(), startFrame) << "the prompt over the unchanged potential";

    // Each position adds 4e-34 N/m, so 50 gives 2e-32.
    form->SpringScroll->setValue(50);
    EXPECT_DOUBLE_EQ(form->Session.State.SpringConstant, 2e-32);
    EXPECT_NE(Back(), startBack) << "a stiffer spring redraws the potential";
    EXPECT_GT(YellowishCount(Frame()), 300) << "and the prompt again";
}

TEST_F(WindowTest, SpeedScaleFollowsThePosition) {
    // Up to 50 the speed is 3 / (53 - position), so 25 gives 3/28; from 50 on it is (position -
    // 47) / 3, so 75 gives 28/3. Both give 1 at 50, where the two halves meet.
    const struct {
        int position;
        double speed;
    } cases[] = {{1, 3.0 / 52}, {25, 3.0 / 28}, {49, 0.75}, {50, 1.0}, {51, 4.0 / 3}, {75, 28.0 / 3}, {100, 53.0 / 3}};
    for (const auto& c : cases) {
        // A scroll bar reports only a change of value, so it is moved away first; otherwise
        // setting 50 on a bar already at 50 would not run the handler.
        form->PlaySpeedScroll->setValue(c.position == 50 ? 51 : 50);
        form->PlaySpeedScroll->setValue(c.position);
        EXPECT_NEAR(form->Session.State.PlaySpeed.load(), c.speed, 1e-15) << "position " << c.position;
    }
}

TEST_F(WindowTest, FaultInAHandlerIsShownAndTheWindowGoesOn) {
    Press(204, 247);
    // Armed after the press, so the fault strikes when the release computes the coefficients. It
    // strikes once: the second release below succeeds without anything being disarmed.
    ArmFault(FaultSite::ComputeCoefficients, FloatingPointFaultKind::Overflow);
    Release(204, 247);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], QStringLiteral("Floating point overflow."));
    EXPECT_TRUE(form->Session.State.Dragging) << "the release was abandoned";
    EXPECT_FALSE(form->Session.State.PacketReady);
    EXPECT_FALSE(form->PlayThread);

    // No new press is needed, because the abandoned release left Dragging set. The mouse is at
    // column 204, but the peak shows at 205, the nearest sampled column.
    Move(204, 200);  // moves keep shaping the preview
    EXPECT_TRUE(PeakOnRow(Frame(), 205, 200));
    Release(204, 200);  // the next release computes the packet
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_FALSE(form->Session.State.Dragging);
    EXPECT_EQ(faults.size(), 1u);
}

TEST_F(WindowTest, ZeroWidthDrawingAreaIsQuietAndWideningDrawsAgain) {
    Press(204, 247);
    Release(204, 247);
    ASSERT_TRUE(ServeFrames(2));

    // The drawing area gets what the panel leaves, so a window exactly as wide as the panel leaves
    // it nothing.
    form->resize(TMainForm::PanelWidth, 348);
    EXPECT_EQ(form->PaintBox->width(), 0);
    // Nothing could be seen: the worker is held and draws no frames, while
    // simulated time still follows the clock.
    EXPECT_TRUE(form->PlayThread->Held());
    const uint64_t framesWhenHeld = form->FramesDrawn;
    now += 100;
    // now moves only the simulated clock; the real wait gives the worker and the event loop a
    // chance to draw a frame they should not.
    QTest::qWait(100);
    EXPECT_LE(form->FramesDrawn, framesWhenHeld + 1) << "at most the frame already requested";

    // No width, nothing to shape: a press there is ignored, and a drag begun
    // before the area shrank keeps its last shape and still releases.
    const double center = form->Session.State.Center;
    // The handlers are called directly, since an area without width has no pixel a mouse event
    // could land on.
    form->PaintBoxMouseDown(Qt::LeftButton, 0, 100);
    EXPECT_FALSE(form->Session.State.Dragging);
    // The area needs its width back for a press to count; it then shrinks again in mid-drag.
    form->resize(567, 348);
    form->PaintBoxMouseDown(Qt::LeftButton, 300, 300);
    const double shapedCenter = form->Session.State.Center;
    EXPECT_NE(shapedCenter, center);
    form->resize(TMainForm::PanelWidth, 348);
    form->PaintBoxMouseMove(0, 50);
    EXPECT_EQ(form->Session.State.Center, shapedCenter);
    form->PaintBoxMouseUp(Qt::LeftButton, 0, 50);
    EXPECT_FALSE(form->Session.State.Dragging);
    EXPECT_TRUE(form->Session.State.PacketReady);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front().toStdString();
    form->resize(100, 348);  // narrower than the panel: the area keeps its width
    EXPECT_EQ(form->PaintBox->width(), 0);

    form->resize(300, 348);
    // 300 less the panel's 159 leaves 141.
    EXPECT_EQ(form->PaintBox->width(), 141);
    // 120 is less than the panel's 159, so the 141 from the previous size stays, for the bitmap as
    // well.
    form->resize(120, 348);
    EXPECT_EQ(form->PaintBox->width(), 141) << "keeps its previous width";
    EXPECT_EQ(form->FrameBitmap->Width(), 141);

    form->resize(567, 348);
    // The table has one column fewer than the 408 pixels of the area.
    EXPECT_EQ(form->Session.State.EigenTable.Columns, 407) << "re-tabulated for the new width";
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_GT(YellowCount(Frame()), 100) << "the density is drawn again";
    EXPECT_TRUE(faults.empty()) << faults.front().toStdString();
}
