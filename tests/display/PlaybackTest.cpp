// Playback through the window: the real worker and its calls to the GUI
// thread, with the tick count driven by the test.

#include "WindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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
    EXPECT_NEAR(form->State.SimTime.load(), 0.4, 1e-12);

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
    EXPECT_NEAR(form->State.SimTime.load(), 0.5, 1e-12) << "the stopped 10 s do not count";
    EXPECT_EQ(form->PlayThread.get(), worker);
}

TEST_F(WindowTest, FaultedFrameEndsTheWorkerSilentlyAndAStartMakesANewOne) {
    Press(250, 200);
    Release(250, 200);
    ASSERT_TRUE(ServeFrames(2));
    ArmFault(FaultSite::Frame, FloatingPointFaultKind::DivisionByZero);
    ASSERT_TRUE(ServeUntil([&] { return !form->PlayThread; })) << "the window forgets the ended worker";
    EXPECT_TRUE(faults.empty()) << "a frame step's fault shows no box";
    EXPECT_TRUE(form->State.FramePending);

    form->StopCheckBox->setChecked(true);   // pausing nothing is harmless
    form->StopCheckBox->setChecked(false);  // and starting makes a new worker
    ASSERT_TRUE(form->PlayThread);
    EXPECT_EQ(workersMade, 2);
    ASSERT_TRUE(ServeFrames(2));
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
    const auto coefficients = form->State.Coefficients;
    form->resize(800, 400);
    EXPECT_EQ(form->State.EigenTable.Columns, 640);
    EXPECT_EQ(form->State.Coefficients, coefficients);
    now += 250;
    ASSERT_TRUE(ServeFrames(2));
    EXPECT_NEAR(form->State.SimTime.load(), 0.5, 1e-12);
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
