// A seeded storm of user input on the real window with its real worker and
// clock: presses, drags and releases with every button anywhere (inside, on the
// bottom two rows, beyond the area, at negative coordinates), the four scroll
// bars anywhere including their ends, "Stopped" toggles, resizes down to a
// drawing area of 0 px and up to 2500 px, the About box, and pauses while the
// animation plays. The window's invariants are checked after every event.
//
// ZERTHANE_SOAK_SEED=<n> replays a run; ZERTHANE_SOAK_EVENTS=<n> sets its length.
// A developer's run draws a new seed; under CI (CI set) one fixed seed runs.
// Either way the seed is printed.

#include "Eigenstates.h"
#include "FaultReport.h"
#include "GaussianOverlapOracle.h"
#include "Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A seed that once found a fault (a false convergence of a narrow packet's
// overlaps); CI replays it so a landing never depends on the draw.
constexpr uint64_t ContinuousIntegrationSeed = 1074043937598957652u;

uint64_t SoakSeed() {
    const QByteArray given = qgetenv("ZERTHANE_SOAK_SEED");
    if (!given.isEmpty())
        return given.toULongLong();
    if (!qgetenv("CI").isEmpty())
        return ContinuousIntegrationSeed;
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

int SoakEvents() {
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("ZERTHANE_SOAK_EVENTS", &ok);
    return ok && given > 0 ? given : 20000;
}

// The fastest the speed bar plays, simulated seconds per real second.
constexpr double FastestSpeed = 53.0 / 3.0;

class InteractionSoak {
public:
    InteractionSoak(TMainForm& form, uint64_t seed) : form_(form), random_(seed) {}

    // Runs `count` events; returns the first broken invariant, or "".
    std::string Run(int count) {
        clock_.start();
        for (index_ = 0; index_ < count; ++index_) {
            const bool wasDragging = form_.Session.State.Dragging;
            const std::string event = RandomEvent();
            Remember(event);
            // A completed release restarts simulated time.
            if (wasDragging && !form_.Session.State.Dragging)
                lastSimTime_ = 0.0;
            const std::string broken = Check();
            if (!broken.empty())
                return broken;
        }
        return {};
    }

    // The recent events, oldest first, for a failure message.
    std::string History() const {
        std::ostringstream out;
        for (const std::string& line : history_)
            out << "\n  " << line;
        return out.str();
    }

    int Index() const { return index_; }
    std::vector<QString> Faults;
    int Releases = 0;
    int Resizes = 0;
    int AboutBoxes = 0;

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    Qt::MouseButton RandomButton() {
        const int pick = Uniform(0, 9);
        return pick < 7 ? Qt::LeftButton : pick < 9 ? Qt::RightButton : Qt::MiddleButton;
    }

    // A point relative to the drawing area: inside, on its bottom two rows,
    // on its edges, beyond it or at negative coordinates.
    QPoint RandomPoint() {
        const int w = form_.PaintBox->width();
        const int h = form_.PaintBox->height();
        switch (Uniform(0, 5)) {
        case 0:
        case 1: return {Uniform(0, std::max(0, w - 1)), Uniform(0, std::max(0, h - 3))};
        case 2: return {Uniform(0, std::max(0, w - 1)), h - Uniform(1, 2)};
        case 3: return {Chance(0.5) ? 0 : std::max(0, w - 1), Chance(0.5) ? 0 : std::max(0, h - 3)};
        case 4: return {Uniform(w, w + 400), Uniform(-50, h + 400)};
        default: return {Uniform(-600, 50), Uniform(-600, h)};
        }
    }

    // Real mouse events sent to the drawing area, as Qt delivers them while
    // the mouse is captured (QTest would take (0, 0) for the centre and send
    // button-less moves to whatever lies under the pointer).
    void Send(QEvent::Type type, Qt::MouseButton button, const QPoint& p) {
        if (type == QEvent::MouseButtonPress)
            buttons_ |= button;
        else if (type == QEvent::MouseButtonRelease)
            buttons_ &= ~Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p), QPointF(form_.PaintBox->mapToGlobal(p)), button, buttons_, {});
        QApplication::sendEvent(form_.PaintBox, &event);
    }
    void Press(Qt::MouseButton button, const QPoint& p) { Send(QEvent::MouseButtonPress, button, p); }
    void Move(const QPoint& p) { Send(QEvent::MouseMove, Qt::NoButton, p); }
    void Release(Qt::MouseButton button, const QPoint& p) { Send(QEvent::MouseButtonRelease, button, p); }

    static std::string Describe(const QPoint& p) {
        return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
    }
    static std::string Describe(Qt::MouseButton button) {
        return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
    }

    std::string RandomEvent() {
        const int pick = Uniform(0, 99);
        if (pick < 16) {
            const Qt::MouseButton button = RandomButton();
            const QPoint p = RandomPoint();
            Press(button, p);
            return "press " + Describe(button) + " at " + Describe(p);
        }
        if (pick < 34) {
            const int moves = Uniform(1, 6);
            std::string event = "drag through";
            for (int i = 0; i < moves; ++i) {
                const QPoint p = RandomPoint();
                Move(p);
                event += " " + Describe(p);
            }
            return event;
        }
        if (pick < 50) {
            const Qt::MouseButton button = RandomButton();
            const QPoint p = RandomPoint();
            const bool releases = button == Qt::LeftButton && form_.Session.State.Dragging;
            Release(button, p);
            Releases += releases;
            return "release " + Describe(button) + " at " + Describe(p);
        }
        if (pick < 66) {
            QScrollBar* const bars[] = {form_.ResolutionScroll, form_.PlaySpeedScroll, form_.MassScroll,
                                        form_.SpringScroll};
            const char* const names[] = {"resolution", "speed", "mass", "spring"};
            const int which = Uniform(0, 3);
            QScrollBar* bar = bars[which];
            const int end = Uniform(0, 3);
            const int position = end == 0   ? bar->minimum()
                                 : end == 1 ? bar->maximum()
                                            : Uniform(bar->minimum(), bar->maximum());
            bar->setValue(position);
            return std::string(names[which]) + " bar to " + std::to_string(position);
        }
        if (pick < 72) {
            form_.StopCheckBox->click();
            return form_.StopCheckBox->isChecked() ? "check Stopped" : "uncheck Stopped";
        }
        if (pick < 78) {
            const int panel = TMainForm::PanelWidth;
            const int widths[] = {panel, panel + 1, panel + 2, panel + 2500, panel - Uniform(1, 100),
                                  Uniform(panel, 1400), TMainForm::DesignClientWidth};
            const int width = widths[Uniform(0, 6)];
            const int height = Chance(0.2) ? Uniform(1, 4) : Uniform(5, 900);
            form_.resize(width, height);
            ++Resizes;
            return "resize to " + std::to_string(width) + " x " + std::to_string(height);
        }
        if (pick < 79) {
            OpenAndCloseAbout();
            ++AboutBoxes;
            return "About opened and closed";
        }
        const int ms = Uniform(1, 8);
        QTest::qWait(ms);
        return "pause " + std::to_string(ms) + " ms";
    }

    // The About box is modal: it is closed from inside its own loop, after
    // the frames of a few milliseconds have been drawn behind it.
    void OpenAndCloseAbout() {
        const int after = Uniform(0, 20);
        std::function<void()> closeBox;
        closeBox = [&closeBox, after] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QTest::qWait(after);
                box->button(QMessageBox::Ok)->click();
            } else {
                QTimer::singleShot(1, closeBox);
            }
        };
        QTimer::singleShot(0, closeBox);
        form_.Button1->click();
    }

    std::string Check() {
        const SimulationState& state = form_.Session.State;
        std::ostringstream broken;
        // Nothing a user can do here is a fault: any box is a failure.
        if (!Faults.empty())
            broken << Faults.size() << " fault boxes shown, the first: " << Faults.front().toStdString() << "; ";
        Faults.clear();

        const QSize area = form_.PaintBox->size();
        for (const TBitmap* bitmap : {form_.FrameBitmap.get(), form_.BackBitmap.get()})
            if (!bitmap || bitmap->Width() != area.width() || bitmap->Height() != area.height())
                broken << "a bitmap is not the drawing area's size " << area.width() << " x " << area.height()
                       << "; ";

        double squares = 0.0;
        for (int n = 0; n < DefaultStateCount; ++n) {
            if (!std::isfinite(state.Coefficients[n].real()) || !std::isfinite(state.Coefficients[n].imag()))
                broken << "coefficient " << n << " is " << state.Coefficients[n] << "; ";
            squares += std::norm(state.Coefficients[n]);
        }
        if (!(squares <= 1.0 + 1e-9))
            broken << "the squares of the coefficients sum to " << squares << "; ";

        if (state.PacketReady && !state.Dragging) {
            if (!EigenTableIsCurrent(state))
                broken << "the eigenfunction table does not belong to the current mass, spring and area; ";
            const auto exact =
                GaussianOverlaps(state.Mass, state.SpringConstant, state.Amplitude, state.Center, state.Alpha);
            for (int n = 0; n < DefaultStateCount; ++n)
                if (!(std::abs(state.Coefficients[n] - static_cast<double>(exact[n])) <= 1e-10)) {
                    broken << "coefficient " << n << " is " << state.Coefficients[n] << ", the overlap "
                           << static_cast<double>(exact[n]) << "; ";
                    break;
                }
        }

        const double simTime = state.SimTime.load();
        if (!std::isfinite(simTime))
            broken << "SimTime is " << simTime << "; ";
        else if (simTime < lastSimTime_)
            broken << "SimTime went back from " << lastSimTime_ << " to " << simTime << "; ";
        // Simulated time can never outrun the wall clock at the fastest speed;
        // a step that takes a wrong clock base jumps by weeks.
        const double wallLimit = FastestSpeed * (clock_.elapsed() / 1000.0 + 1.0);
        if (simTime > wallLimit)
            broken << "SimTime " << simTime << " s is beyond what " << clock_.elapsed() << " ms can give; ";
        lastSimTime_ = simTime;
        return broken.str();
    }

    void Remember(const std::string& event) {
        history_.push_back(std::to_string(index_) + ": " + event);
        if (history_.size() > 12)
            history_.pop_front();
    }

    TMainForm& form_;
    std::mt19937_64 random_;
    QElapsedTimer clock_;
    int index_ = 0;
    double lastSimTime_ = 0.0;
    Qt::MouseButtons buttons_;
    std::deque<std::string> history_;
};

}  // namespace

TEST(InteractionSoak, RandomInputWhilePlayingKeepsTheWindowConsistent) {
    const uint64_t seed = SoakSeed();
    const int events = SoakEvents();
    std::cout << "soak seed " << seed << " (ZERTHANE_SOAK_SEED=" << seed << " replays it), " << events
              << " events" << std::endl;
    RecordProperty("seed", std::to_string(seed));

    auto form = std::make_unique<TMainForm>();
    InteractionSoak soak(*form, seed);
    SetFaultBoxPresenter([&soak](QWidget*, const QString&, const QString& text) { soak.Faults.push_back(text); });
    form->show();
    ASSERT_TRUE(form->FrameBitmap);

    const std::string broken = soak.Run(events);
    ASSERT_TRUE(broken.empty()) << "seed " << seed << ", event " << soak.Index() << ": " << broken
                                << "\nlast events:" << soak.History();
    std::cout << soak.Releases << " releases, " << soak.Resizes << " resizes, " << soak.AboutBoxes
              << " About boxes" << std::endl;

    // Ends while playing: a fresh packet on the design-size area, then close.
    form->resize(TMainForm::DesignClientWidth, TMainForm::DesignClientHeight);
    if (form->StopCheckBox->isChecked())
        form->StopCheckBox->click();
    QTest::mousePress(form->PaintBox, Qt::LeftButton, {}, QPoint(250, 200));
    QTest::mouseRelease(form->PaintBox, Qt::LeftButton, {}, QPoint(250, 200));
    ASSERT_TRUE(form->Session.State.PacketReady) << "seed " << seed;
    ASSERT_TRUE(form->PlayThread) << "seed " << seed;
    const uint64_t drawn = form->FramesDrawn;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FramesDrawn > drawn + 2; }, 20000)) << "seed " << seed;
    form->close();
    EXPECT_FALSE(form->PlayThread) << "closing stops the worker";
    const uint64_t closedAt = form->FramesDrawn;
    QCoreApplication::processEvents();
    EXPECT_EQ(form->FramesDrawn, closedAt) << "no frame reaches a closed window";
    form.reset();
    SetFaultBoxPresenter({});
    EXPECT_TRUE(soak.Faults.empty());
}
