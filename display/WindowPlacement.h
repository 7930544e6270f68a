#pragma once

// Where a secondary window goes on the desktop: beside the window it belongs
// to rather than over it, and never running off the screen it is shown on.
// Rectangles are frame geometries in desktop coordinates.

#include <QRect>

// `geometry` moved, and shrunk where it is larger, so that it lies within
// `available`.
QRect KeptOnScreen(QRect geometry, const QRect& available);

// A rectangle of `size` beside `owner`, on its right when there is room
// there, else on its left, else on the side with more room, narrowed to that
// room down to `least` and overlapping `owner` only where even `least` does
// not fit; aligned with `owner`'s top and kept within `available`.
QRect PlacedBeside(const QRect& owner, QSize size, QSize least, const QRect& available);
