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

// Hidden, nothing can be seen: the worker is parked instead of drawing into
// nothing, and showing the window plays on with the time the clock gave.
TEST_F(WindowTest, AHiddenWindowHoldsTheWorkerAndShowingResumesIt) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    form->hide();
    ASSERT_TRUE(form->PlayThread->Held());
    EXPECT_FALSE(form->PlayThread->Suspended()) << "a hold is no pause";
    QCoreApplication::processEvents();  // the frame already requested, if any
    const uint64_t frames = form->FramesDrawn;
    now += 2000;
    QTest::qWait(100);
    EXPECT_EQ(form->FramesDrawn, frames);
    form->show();
    ASSERT_TRUE(ServeUntil([&] { return !form->PlayThread->Held(); })) << "released once exposed again";
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_NEAR(form->Session.State.SimTime.load(), 2.0, 1e-12) << "time follows the clock while hidden";
}
