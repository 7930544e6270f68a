#pragma once

// The lesson layout chosen from the menu or Ctrl+L, and its text made larger
// or smaller with Ctrl++ and Ctrl+− (Ctrl+0 back) for a projector. Both are
// remembered: the next start opens as the last one was left. A first start
// shows the classic window.

#include "Feature.h"

#include <QObject>
#include <QPointer>

#include <QList>
#include <QMargins>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class TArrangeableWindow;
class TLessonLayout;
class TFeatureHost;

class TLessonFeature : public QObject, public TFeature {
public:
    // `window` is what the layout arranges anew for a lesson, for as long as
    // it lives; `clock` paces its Analysis panes.
    TLessonFeature(TFeatureHost& host, TArrangeableWindow& window, std::function<qint64()> clock);
    ~TLessonFeature() override;
    void AddEntries(QMenu& menu) override;
    bool JoinsPreviousGroup() const override { return true; }  // beside the Analysis window's entry

    bool IsOn() const { return layout_ != nullptr; }
    void SetOn(bool on);            // fills the screen the window is on, or gives the window back
    void StepTextScale(int steps);  // a step is a tenth of the text's own size
    void ResetTextScale();
    int TextPercent() const { return textPercent_; }
    // This start asked for a size of its own: the window opens in the
    // classic layout at it, and a remembered lesson layout waits for the
    // next start. Before the first show.
    void StartClassic() { shownOnce_ = true; }
    TLessonLayout* Layout() const { return layout_.get(); }

    // Settings keys.
    static QString OnKey();
    static QString TextPercentKey();
    // The splitters' two sizes, px, as "first,second".
    static QString SidesKey();   // the splitter between the drawing area's column and the charts
    static QString ColumnKey();  // ... between the drawing area with its panel and the readouts
    static QString FrameKey();      // the window's frame, px, as "left,top,right,bottom"
    static QString MaximisedKey();  // the layout's window maximised
    // A kept value as it is used, or none where it is not one the layout can
    // use (damaged, edited or from another version): the default then.
    static std::optional<QList<int>> SplitterSizes(const QVariant& kept);
    static std::optional<QMargins> FrameMargins(const QVariant& kept);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Remember() const;
    void ShowTextEntries(bool shown);
    void KeepSplitters();
    void ShowLessonMarks(bool lesson);  // the axes and the energy ladder on, or as they were


    TFeatureHost& host_;
    TArrangeableWindow& window_;
    std::function<qint64()> clock_;
    std::unique_ptr<TLessonLayout> layout_;
    int textPercent_ = 100;
    struct TMarks {
        bool Axes, EnergyLadder, BrightPotential;
    };
    TMarks marksBefore_{};  // as they were before the layout
    bool shownOnce_ = false;
    QPointer<QAction> toggle_;
    QPointer<QMenu> textMenu_;
    QPointer<QAction> larger_, smaller_, normal_;
};
