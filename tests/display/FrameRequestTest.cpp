// Frames the worker asks for around pauses, closes and hidden windows: none
// may cover what the window drew since, and none may be left standing.

#include "WindowFixture.h"

#include <QThread>

// The worker asks for a frame while the GUI thread is busy; the press that
// follows pauses it and shows the new packet's preview. The frame asked for
// earlier is then served, and must not paint the old density over the preview.
TEST_F(WindowTest, AFrameAskedForBeforeAPressDoesNotCoverItsPreview) {
    Press(250, 200);
    Release(250, 200);
    for (int press = 0; press < 4; ++press) {
        now += 150;
        ASSERT_TRUE(ServeFrames(2));
        // Not serving events here leaves the worker's next request waiting.
        ASSERT_TRUE(ServeUntil([&] { return form->Session.State.FramePending.load(); }));
        QThread::msleep(30);
        Press(100 + 40 * press, 150);
        const QImage preview = Frame();
        ASSERT_TRUE(PeakOnRow(preview, 100 + 40 * press, 150));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(Frame(), preview) << "press " << press;
        EXPECT_FALSE(form->Session.State.FramePending.load()) << "the dropped request is cleared";
        Release(100 + 40 * press, 150);
    }
}

TEST_F(WindowTest, AWindowShownAgainAfterACloseStillPlays) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    form->close();
    EXPECT_FALSE(form->PlayThread);
    form->show();
    Press(300, 250);
    Release(300, 250);
    now += 100;
    ASSERT_TRUE(ServeFrames(3)) << "frames are drawn again";
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.1, 1e-12);
}

// Hidden or minimised, nothing can be seen, even where the platform still
// calls a minimised window exposed: the worker is parked instead of drawing
// into nothing, and showing the window plays on with the time the clock gave.
TEST_F(WindowTest, AHiddenOrMinimisedWindowHoldsTheWorkerAndShowingResumesIt) {
    const struct {
        const char* name;
        std::function<void(QWidget&)> conceal;
        std::function<void(QWidget&)> reveal;
    } ways[] = {
        {"hidden", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }},
        {"minimised", [](QWidget& w) { w.showMinimized(); }, [](QWidget& w) { w.showNormal(); }},
    };
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const double start = form->Session.State.SimTime.load();
        way.conceal(*form);
        ASSERT_TRUE(form->PlayThread->Held());
        EXPECT_FALSE(form->PlayThread->Suspended()) << "a hold is no pause";
        QCoreApplication::processEvents();  // the frame already requested, if any
        const uint64_t frames = form->FramesDrawn;
        now += 2000;
        QTest::qWait(100);
        EXPECT_EQ(form->FramesDrawn, frames);
        EXPECT_TRUE(form->PlayThread->Held());
        way.reveal(*form);
        ASSERT_TRUE(ServeUntil([&] { return !form->PlayThread->Held(); })) << "released once exposed again";
        ASSERT_TRUE(ServeFrames(2));
        EXPECT_NEAR(form->Session.State.SimTime.load(), start + 2.0, 1e-12) << "time follows the clock while unseen";
    }
}
