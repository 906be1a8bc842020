#pragma once

// Places of controls as the windows' tables give them: in twips (1/1440
// inch) as left, top, width, height, with the control's objectName, and the
// one conversion to Qt's device-independent pixels. Qt's high-DPI scaling
// takes it from there, so every window keeps its proportions at any scale.

#include <QRect>
#include <QStringView>

struct Placement
{
    QStringView name;
    int left;
    int top;
    int width;
    int height;
};

// 15 twips are one pixel at 96 dots per inch.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

constexpr QRect toPixels(const Placement &p)
{
    return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                 twipsToPixels(p.height));
}
