#pragma once

// The lesson layout: one window for a projector. The drawing area with the
// panel under it and the Analysis readouts below them on the left, the
// Analysis charts on the right, a splitter between the two sides and one
// between the drawing area and the readouts. Made when chosen, and undone
// when left: the window then has exactly the arrangement and size it had.
//
// The drawing area keeps its own column arithmetic; only its size changes,
// and each new size goes through the window's resize path.

#include <QFont>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "WindowArrangement.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractAxis;
class QChart;
class QChartView;
class QSplitter;
class TAnalysisWindow;
class TControlValues;
class QCheckBox;
class TFeatureHost;
class TPlaneViewsPane;

class TLessonLayout : public QObject {
public:
    // The least drawing area: the classic window's, 408 × 348 px.
    static constexpr int LeastAreaWidth = 408;
    static constexpr int LeastAreaHeight = 348;

    // Arranges `host`'s window, whose panel and frames `window` gives; `clock`
    // paces the Analysis panes.
    TLessonLayout(TFeatureHost& host, TArrangeableWindow& window, std::function<qint64()> clock);
    ~TLessonLayout() override;

    // Gives the window's frame all of `available` (desktop coordinates) and
    // shares it out: the charts their least width, the drawing area the rest.
    // `knownFrame` stands for the frame while the window has none yet.
    void FitTo(const QRect& available, const QMargins& knownFrame = {});
    // The frame around `window`'s client area: its own once it has one (a
    // window manager frames a window only after it is first shown), else `known`.
    static QMargins FrameOf(const QWidget& window, const QMargins& known);
    // Text of the panel, the readouts and the charts at `scale` times its own size.
    void SetTextScale(double scale);

    TAnalysisWindow* Analysis() const;
    TControlValues* Values() const { return values_.get(); }
    // Beside the bars: whether a change of them keeps the state, as the
    // menu's entry says (the classic window keeps its panel as it was).
    QCheckBox* KeepStateBox() const { return keepState_; }
    QSplitter* SidesSplitter() const;   // drawing area and readouts | charts
    QSplitter* ColumnSplitter() const;  // drawing area and panel / readouts
    QWidget* PanelArea() const;         // where the panel scrolls when its text outgrows its room
    TPlaneViewsPane* PlaneViews() const;  // the phasors and W, under the readouts

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArrangePanel();
    void GiveBackPanel();
    void CaptureChartFonts();
    void SizeCharts();  // the four main charts share the pane's height, at least their least size


    TFeatureHost& host_;
    TArrangeableWindow& window_;
    QWidget& form_;  // the window itself
    const TPanelParts parts_;
    // What the window had, given back on leaving.
    QRect formGeometry_;
    QSize formMinimum_;
    Qt::WindowStates formState_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> panelGeometries_;

    QPointer<QSplitter> sides_;
    QPointer<QSplitter> column_;
    QPointer<QWidget> stage_;
    QPointer<class QScrollArea> panelArea_;
    QPointer<TAnalysisWindow> analysis_;
    QPointer<QSplitter> charts_;  // the Analysis charts over the phasors and W
    QPointer<TPlaneViewsPane> planes_;
    std::unique_ptr<TControlValues> values_;
    QCheckBox* keepState_ = nullptr;  // in the panel while the layout is on
    QPointer<QWidget> chartsViewport_;  // where the charts scroll
    double textScale_ = 1.0;

    // The charts' own fonts and least sizes, which the text scale multiplies.
    struct ChartFonts {
        QPointer<QChart> Chart;
        QFont Title, Legend;
    };
    struct AxisFonts {
        QPointer<QAbstractAxis> Axis;
        QFont Labels, Title;
    };
    struct ViewSize {
        QPointer<QChartView> View;
        QSize Least;
    };
    std::vector<ChartFonts> chartFonts_;
    std::vector<AxisFonts> axisFonts_;
    std::vector<ViewSize> viewSizes_;
};
