#pragma once

// Where the program puts a new window: centred on its screen's free area,
// or, where that leaves no room above it for the window manager's title bar,
// just below that room (and at the area's left edge when wider than it).

#include "controlparts.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

inline bool placedOnScreen(const QWidget &window)
{
    const QRect free = window.screen()->availableGeometry();
    const QRect placed = window.geometry();
    const auto centred = [](int start, int length, int freeStart, int freeLength) {
        return qAbs(2 * start + length - 2 * freeStart - freeLength) <= 2;
    };
    const bool across = centred(placed.left(), placed.width(), free.left(), free.width())
        || (placed.width() > free.width() && placed.left() == free.left());
    const int lowestTop = free.top() + TitleBarRoom;
    const bool down = (centred(placed.top(), placed.height(), free.top(), free.height()) && placed.top() >= lowestTop)
        || placed.top() == lowestTop;
    return across && down;
}
