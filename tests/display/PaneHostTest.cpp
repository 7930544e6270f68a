// The Analysis panes made on a host that is not the main window: what the
// host hands out is all they use, and they follow the packet and the
// oscillator that the host's news tells of.

#include "AnalysisWindow.h"
#include "AnsweringDialogs.h"
#include "EnergyStatisticsPanel.h"
#include "FeatureHost.h"
#include "TestSettings.h"
#include "WindowNews.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A host with a bare window: no drawing, no playback, no menu of its own.
class TBareHost : public TFeatureHost {
public:
    TBareHost() : TFeatureHost(session_) {}

    QWidget& Window() override { return window_; }
    QWidget& DrawingArea() override { return area_; }
    const TBitmap* Frame() const override { return nullptr; }
    TDialogs& Dialogs() override { return dialogs_; }
    void Announce(const QString&) override {}
    TWindowNews& News() override { return news_; }
    void DescribeArea(TAreaPart, const QString&, bool) override {}
    QAction* AddEntry(QMenu& menu, TCommandId, std::function<void()> triggered) override {
        QAction* action = menu.addAction(QString());
        QObject::connect(action, &QAction::triggered, std::move(triggered));
        return action;
    }
    const QMenu* Menu() const override { return nullptr; }
    void ShowFrame() override {}
    void ShowPreview(const std::function<void(TCanvas&)>&) override {}
    void StartPlayback() override {}
    void PausePlayback() override {}
    bool Stopped() const override { return true; }
    void Stop() override {}
    void HoldDrag(TFeature&) override {}
    void LetGoDrag(TFeature&) override {}

    // What the main window does between a release and the news it gives.
    void ReleaseAt(int x, int y) {
        session_.ResizeArea(408, 348);
        session_.ShapePacket(x, y);
        session_.ReleasePacket();
        session_.TakeFrameSnapshot();
        emit news_.PacketReleased();
        emit news_.FrameComposed();
    }

private:
    TSession session_;
    QWidget window_;
    QWidget area_{&window_};
    TAnsweringDialogs dialogs_;
    TWindowNews news_;
};

TEST(PaneHostTest, AnalysisPanesNeedOnlyTheHostAndFollowItsNews) {
    ASSERT_TRUE(QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")).fileName().startsWith(SettingsFolder()))
        << "settings apart from the user's";
    TBareHost host;
    qint64 now = 0;
    auto* analysis = new TAnalysisWindow(host, [&now] { return now; });  // the host's window owns it
    analysis->Refresh();
    const qsizetype rowsWithout = analysis->ReadoutText().count(u'\n');
    EXPECT_FALSE(analysis->HintLabel->isHidden());

    host.ReleaseAt(150, 120);
    analysis->Refresh();
    EXPECT_TRUE(analysis->HintLabel->isHidden());
    EXPECT_GT(analysis->ReadoutText().count(u'\n'), rowsWithout) << analysis->ReadoutText().toStdString();

    // The copies are measured on the host's session, and a new oscillator told by its news forgets them.
    TEnergyStatisticsPanel& energies = *analysis->EnergyStatistics;
    EXPECT_TRUE(energies.MeasureCopies().Measured);
    EXPECT_TRUE(energies.Histogram().has_value());
    emit host.News().OscillatorChanged();
    EXPECT_FALSE(energies.Histogram().has_value());
}

}  // namespace
