#pragma once

// The phasors c_n e^{−iE_n t/ħ} of the instant shown, drawn as arrows from
// the centre of the complex plane, each with its n; the circle is |c| = 1.
// What it draws is the engine's (PlaneViews.h).
//
// In the state editor the same wheel edits: the circle stands for the
// largest amplitude's round value, an arrow's tip is dragged to give its
// level an amplitude and a phase, and with a level selected the arrow keys
// change them (Up/Down the amplitude, Left/Right the phase), Page Up/Down
// select the next level shown.

#include "PlaneViews.h"

#include <QElapsedTimer>
#include <QWidget>

#include <vector>

class TPhasorWheel : public QWidget {
    Q_OBJECT

public:
    explicit TPhasorWheel(QWidget* parent = nullptr);
    void SetPhasors(std::vector<TPhasor> phasors);
    // The engine's arrows of an instant and their words, said at once when
    // the levels shown change and else once a second, as they turn.
    void ShowPlan(TPhasorPlan plan);
    const std::vector<TPhasor>& Phasors() const { return phasors_; }
    QSize sizeHint() const override { return {320, 320}; }

    // The editor's wheel: arrows of relative amplitudes, the circle standing for `scale`.
    void SetEditable(bool editable) { editable_ = editable; }
    void SetScale(double scale);
    double Scale() const { return scale_; }
    void SelectLevel(int n);  // −1: none
    int SelectedLevel() const { return selected_; }
    // Where a point of the complex plane (in the amplitudes' units) is drawn, px.
    QPointF PointOf(double re, double im) const;
    // Where each arrow's number is written, in the arrows' order: beside its
    // tip, apart from the others (PhasorLabelPlaces).
    std::vector<QRectF> LabelRects() const;

signals:
    // The selected level's arrow dragged to (re, im), in the amplitudes' units.
    void LevelDragged(int n, double re, double im);
    // A key asks to change the selected level by steps of amplitude and phase.
    void LevelStepped(int n, int amplitudeSteps, int phaseSteps);
    void LevelSelected(int n);
    // The drag has ended: the circle may take a new scale.
    void DragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double Radius() const;  // px: the circle's
    QPointF Tip(const TPhasor& phasor) const;
    void DragTo(const QPointF& point);

    std::vector<TPhasor> phasors_;
    bool editable_ = false;
    double scale_ = 1.0;
    int selected_ = -1;
    bool dragging_ = false;
    QElapsedTimer told_;
};
