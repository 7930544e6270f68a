#pragma once

// A mark around a control that has the keyboard focus, for the controls
// whose style draws none: the drawing area and the charts. Without it a
// keyboard user cannot see where the keys go.

class QPainter;
class QWidget;

// Draws the mark around `widget`'s edge with `painter`, when it has the focus.
void PaintFocusRing(QPainter& painter, const QWidget& widget);

// Puts a mark over `widget` that shows while it has the focus: a child that
// covers it, drawn over its own painting, and takes no input.
void GiveFocusRing(QWidget& widget);
