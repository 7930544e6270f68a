#pragma once

// The drawing area: hands its paint and mouse events to the window. While the
// left button is held Qt keeps sending it moves and the release, even from
// outside its bounds (the mouse capture).

#include <QWidget>

#include <functional>

class QContextMenuEvent;
class QFocusEvent;
class QMouseEvent;
class QPainter;

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
    std::function<void(QContextMenuEvent*)> OnContextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;   // the focus ring shows
    void focusOutEvent(QFocusEvent* event) override;  // ... and goes
};
