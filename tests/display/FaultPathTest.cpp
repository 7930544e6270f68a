// Every fault the model can raise, at every place a handler or a frame step
// meets the model: a handler's fault is shown once and changes nothing it had
// not yet reached; a frame step's fault is shown once, ends the worker and
// checks "Stopped". Either way the next release plays.

#include "WindowFixture.h"

#include "Eigenstates.h"

#include <string>
#include <vector>

namespace {

enum class Trigger { Press, Release, ResizeWithPacket, FrameStep };

struct FaultCase {
    const char* name;
    Trigger trigger;
    FaultSite site;
};

// Wherever the fault strikes, the coefficients and the table of the packet
// already playing stay together as they were.
const FaultCase Cases[] = {
    {"press", Trigger::Press, FaultSite::SetPacketFromPoint},
    {"release while expanding", Trigger::Release, FaultSite::ComputeCoefficients},
    {"release while tabulating", Trigger::Release, FaultSite::FillEigenTable},
    {"resize with a packet", Trigger::ResizeWithPacket, FaultSite::FillEigenTable},
    {"frame step", Trigger::FrameStep, FaultSite::Frame},
};

struct KindCase {
    FloatingPointFaultKind kind;
    const char* shown;
};

const KindCase Kinds[] = {
    {FloatingPointFaultKind::Overflow, "Floating point overflow."},
    {FloatingPointFaultKind::DivisionByZero, "Floating point division by zero."},
    {FloatingPointFaultKind::InvalidOperation, "Invalid floating point operation."},
};

struct Box {
    QString caption;
    QString text;
};

}  // namespace

class FaultPathTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetFaultBoxPresenter([this](QWidget*, const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        });
    }

    // Releases a packet and lets it play, so there is something to keep.
    void PlayPacket(int x, int y) {
        Press(x, y);
        Release(x, y);
        ASSERT_TRUE(form->Session.State.PacketReady);
        now += 50;
        ASSERT_TRUE(ServeFrames(2));
    }

    std::vector<Box> boxes;
};

TEST_F(FaultPathTest, EachFaultAtEachSiteIsShownOnceAndTheNextReleasePlays) {
    for (const FaultCase& c : Cases) {
        for (const KindCase& k : Kinds) {
            const std::string label = std::string(c.name) + ", " + k.shown;
            SCOPED_TRACE(label);
            boxes.clear();
            DisarmFaults();
            form->resize(TMainForm::DesignClientWidth, TMainForm::DesignClientHeight);
            PlayPacket(300, 300);
            if (HasFatalFailure())
                return;

            const auto coefficients = form->Session.State.Coefficients;
            const EigenTabulation table = form->Session.State.EigenTable;

            switch (c.trigger) {
            case Trigger::Press:
                ArmFault(c.site, k.kind);
                Press(150, 200);
                break;
            case Trigger::Release:
                Press(150, 200);
                ArmFault(c.site, k.kind);
                Release(150, 200);
                break;
            case Trigger::ResizeWithPacket:
                ArmFault(c.site, k.kind);
                form->resize(800, 400);
                break;
            case Trigger::FrameStep:
                ArmFault(c.site, k.kind);
                now += 10;
                ASSERT_TRUE(ServeUntil([&] { return !form->PlayThread; }))
                    << "the window forgets the ended worker";
                break;
            }

            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, QStringLiteral("Zerthane"));
            EXPECT_EQ(boxes[0].text, QString::fromLatin1(k.shown));
            if (c.trigger == Trigger::FrameStep) {
                EXPECT_TRUE(form->Session.State.FramePending) << "the faulted frame was never drawn";
                EXPECT_TRUE(form->StopCheckBox->isChecked()) << "the window no longer claims to play";
                form->StopCheckBox->setChecked(false);
            } else {
                EXPECT_EQ(form->Session.State.Coefficients, coefficients);
                EXPECT_EQ(form->Session.State.EigenTable.Columns, table.Columns);
                EXPECT_EQ(form->Session.State.EigenTable.Values, table.Values);
                EXPECT_TRUE(form->Session.State.PacketReady);
            }
            if (c.trigger == Trigger::Press || c.trigger == Trigger::Release) {
                EXPECT_TRUE(form->Session.State.Dragging) << "the drag that faulted is still on";
            }
            if (c.trigger == Trigger::ResizeWithPacket) {
                EXPECT_EQ(form->FrameBitmap->Width(), form->PaintBox->width()) << "bitmaps follow the area";
            }

            // The program goes on: a fresh drag and release plays again.
            const uint64_t drawn = form->FramesDrawn;
            Press(250, 150);
            Move(260, 160);
            Release(260, 160);
            EXPECT_TRUE(form->Session.State.PacketReady);
            EXPECT_FALSE(form->Session.State.Dragging);
            EXPECT_TRUE(EigenTableIsCurrent(form->Session.State));
            ASSERT_TRUE(form->PlayThread);
            now += 50;
            ASSERT_TRUE(ServeFrames(2));
            EXPECT_GT(form->FramesDrawn, drawn);
            EXPECT_GT(YellowCount(Frame()), 50) << "the density is drawn";
            EXPECT_EQ(boxes.size(), 1u);
        }
    }
}
