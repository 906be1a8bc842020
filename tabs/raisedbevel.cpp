#include "raisedbevel.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

void drawRaisedBevel(QPainter &p, const QRect &r, const QPalette &pal, BevelShape shape)
{
    if (r.width() < 4 || r.height() < 4)
        return;
    const bool tab = shape == BevelShape::Tab;
    // A tab's sides start below its cut corners; a frame's at the top.
    const int sideTop = tab ? r.top() + 2 : r.top();
    // A tab's sides run down to the page; a frame's stop above its bottom lines.
    const int sideBottom = tab ? r.bottom() : r.bottom() - 1;

    // Only one light line: the inner top-left line is left in the fill
    // colour on purpose, so a coloured page (the yellow answer band) does not
    // get a grey seam.
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(tab ? r.left() + 2 : r.left(), r.top(), r.right() - (tab ? 2 : 1), r.top());
    p.drawLine(r.left(), sideTop, r.left(), sideBottom);
    if (tab)
        p.drawPoint(r.left() + 1, r.top() + 1);

    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(r.right(), sideTop, r.right(), r.bottom());
    if (tab)
        p.drawPoint(r.right() - 1, r.top() + 1);
    else
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.right() - 1, r.top() + (tab ? 2 : 1), r.right() - 1, sideBottom);
    if (!tab)
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
}
