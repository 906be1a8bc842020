#pragma once

// The raised edge of the old tabbed-dialog control, shared by its page frame
// and its tabs: one light line on the lit sides (top and left), a shadow line
// with a dark line inside it on the far sides (right and bottom). A tab is the
// same edge with its top corners cut off and its bottom left open where it
// runs into the page.

class QPainter;
class QPalette;
class QRect;

enum class BevelShape {
    // Closed on all four sides, square corners.
    Frame,
    // Top corners cut by one pixel, no bottom lines.
    Tab,
};

// Draws only the lines, nothing inside them; too small a rect draws nothing.
void drawRaisedBevel(QPainter &p, const QRect &r, const QPalette &pal, BevelShape shape);
