/*
 * Fits a window's rectangle to the screen: PlacedBeside picks a side and a width, then
 * KeptOnScreen shrinks and shifts the result into the available area.
 */
#include "WindowPlacement.h"

#include <algorithm>

QRect KeptOnScreen(QRect geometry, const QRect& available) {
    // Shrinking comes first: std::clamp below needs its lower bound not to exceed its upper.
    geometry.setWidth(std::min(geometry.width(), available.width()));
    geometry.setHeight(std::min(geometry.height(), available.height()));
    geometry.moveLeft(std::clamp(geometry.left(), available.left(), available.right() + 1 - geometry.width()));
    geometry.moveTop(std::clamp(geometry.top(), available.top(), available.bottom() + 1 - geometry.height()));
    return geometry;
}

QRect PlacedBeside(const QRect& owner, QSize size, QSize least, const QRect& available) {
    constexpr int Gap = 8;  // px between the two frames
    const int roomRight = available.right() - owner.right() - Gap;
    const int roomLeft = owner.left() - available.left() - Gap;
    // With a screen of columns 0 to 1919 and an owner of 100 to 1099, roomRight is 812 and
    // roomLeft 92: a width of 900 goes right, narrowed to 812.
    const bool right = size.width() <= roomRight || (size.width() > roomLeft && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    size.setWidth(std::max(least.width(), std::min(size.width(), room)));
    QRect placed(QPoint(0, owner.top()), size);
    if (right)
        placed.moveLeft(owner.right() + 1 + Gap);
    else
        placed.moveRight(owner.left() - 1 - Gap);
    return KeptOnScreen(placed, available);
}
