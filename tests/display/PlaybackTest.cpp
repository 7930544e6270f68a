// Playback through the window: the real worker and its calls to the GUI
// thread, with the tick count driven by the test.

#include "WindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

TEST_F(WindowTest, StartingTwiceMakesOneWorkerAndStoppedFreezesTime) {
    Press(250, 200);
    Release(250, 200);
    TPlayThread* const worker = form->PlayThread.get();
    ASSERT_TRUE(worker);
    form->StartPlayback();
    EXPECT_EQ(form->PlayThread.get(), worker);
    EXPECT_EQ(workersMade, 1);

    now += 400;
    ASSERT_TRUE(ServeFrames(3));
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.4, 1e-12);

    form->StopCheckBox->setChecked(true);
    EXPECT_TRUE(worker->Suspended());
    QCoreApplication::processEvents();  // the frame already requested, if any
    const QImage frozen = Frame();
    const uint64_t frames = form->FramesDrawn;
    now += 10000;
    QCoreApplication::processEvents();
    EXPECT_EQ(form->FramesDrawn, frames);
    EXPECT_EQ(Frame(), frozen);

    form->StopCheckBox->setChecked(false);
    now += 100;
    ASSERT_TRUE(ServeFrames(3));
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.5, 1e-12) << "the stopped 10 s do not count";
    EXPECT_EQ(form->PlayThread.get(), worker);
}

TEST_F(WindowTest, FaultedFrameIsToldStopsTheWindowAndAStartMakesANewWorker) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    ArmFault(FaultSite::Frame, FloatingPointFaultKind::DivisionByZero);
    ASSERT_TRUE(ServeUntil([&] { return !form->PlayThread; })) << "the window forgets the ended worker";
    ASSERT_EQ(faults.size(), 1u) << "told once, as a handler's fault is";
    EXPECT_EQ(faults[0], QStringLiteral("Floating point division by zero."));
    EXPECT_TRUE(form->StopCheckBox->isChecked()) << "the window no longer claims to play";
    EXPECT_TRUE(form->Session.State.PacketReady);

    form->StopCheckBox->setChecked(false);  // starting makes a new worker
    ASSERT_TRUE(form->PlayThread);
    EXPECT_EQ(workersMade, 2);
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_EQ(faults.size(), 1u);
}

TEST_F(WindowTest, PlaybackContinuesBehindTheAboutBox) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(1));

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    uint64_t framesWhileOpen = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        const uint64_t opened = form->FramesDrawn;
        now += 300;
        ServeFrames(5);
        framesWhileOpen = form->FramesDrawn - opened;
        box->button(QMessageBox::Ok)->click();
    });
    form->Button1->click();

    EXPECT_EQ(title, QStringLiteral("About"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(text, TMainForm::AboutText());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zerthane\nVersion 1.0\n\nProgrammer: ")));
    EXPECT_EQ(text.split(u'\n').size(), 7);
    EXPECT_GE(framesWhileOpen, 5u) << "frames go on inside the box's loop";
}

TEST_F(WindowTest, ResizeDuringPlaybackKeepsCoefficientsAndTime) {
    Press(300, 300);
    Release(300, 300);
    now += 250;
    ASSERT_TRUE(ServeFrames(2));
    const auto coefficients = form->Session.State.Coefficients;
    form->resize(800, 400);
    EXPECT_EQ(form->Session.State.EigenTable.Columns, 640);
    EXPECT_EQ(form->Session.State.Coefficients, coefficients);
    now += 250;
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_NEAR(form->Session.State.SimTime.load(), 0.5, 1e-12);
}

TEST_F(WindowTest, ClosingDuringPlaybackStopsTheWorker) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    QCoreApplication::processEvents();
    now += 10;  // a frame request is likely in flight: close must not wait on it
    form->close();
    EXPECT_FALSE(form->PlayThread);
    const uint64_t frames = form->FramesDrawn;
    QCoreApplication::processEvents();
    EXPECT_EQ(form->FramesDrawn, frames) << "no frame reaches a closed window";
}

// Unchecking "Stopped" during a drag resumes the old packet's worker. The
// release must park it before resetting the time, or a step in flight ends on
// top of the reset and the new packet starts late. The worker's next clock
// reading is held until a pause is asked for, so that a step is in flight
// exactly when the release comes.
TEST_F(WindowTest, ReleaseParksAResumedWorkerBeforeResettingTheTime) {
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> holdNextReading{false};
    std::atomic<bool> holding{false};
    TWindowOptions options;
    options.ConfigurePlayThread = [&, this](TPlayThread& worker) {
        worker.Tick = [&, this, self = &worker] {
            if (std::this_thread::get_id() != gui && holdNextReading.exchange(false)) {
                holding = true;
                while (!self->Suspended() && !self->Terminated())
                    std::this_thread::yield();
            }
            return now.load();
        };
        ++workersMade;
    };
    Restart(std::move(options));
    Press(250, 200);
    Release(250, 200);
    now += 400;
    ASSERT_TRUE(ServeFrames(2));
    ASSERT_NEAR(form->Session.State.SimTime.load(), 0.4, 1e-12);

    form->StopCheckBox->setChecked(true);
    Press(300, 300);
    holdNextReading = true;  // the worker reads no clock while paused
    form->StopCheckBox->setChecked(false);
    ASSERT_FALSE(form->PlayThread->Suspended()) << "the old packet plays on during the drag";
    now += 300;
    ASSERT_TRUE(ServeUntil([&] { return holding.load(); }));
    Release(300, 300);
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0) << "the step in flight finished before the reset";
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_EQ(form->Session.State.SimTime.load(), 0.0) << "the clock has not moved since the release";
    EXPECT_EQ(workersMade, 1);
}

// A mass or spring change clears the packet and parks the worker: simulated
// time stands still until the next release.
TEST_F(WindowTest, MassOrSpringChangeDuringPlaybackParksTheWorker) {
    const struct { QScrollBar* bar; int position; } changes[] = {{form->MassScroll, 7}, {form->SpringScroll, 50}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.bar->objectName().toStdString());
        Press(250, 200);
        Release(250, 200);
        now += 100;
        ASSERT_TRUE(ServeFrames(2));
        change.bar->setValue(change.position);
        EXPECT_FALSE(form->Session.State.PacketReady);
        ASSERT_TRUE(form->PlayThread);
        EXPECT_TRUE(form->PlayThread->Suspended());
        const double time = form->Session.State.SimTime.load();
        now += 1000;
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(form->Session.State.SimTime.load(), time) << "no step after the change";
    }
}
