#pragma once

// Small builders shared by every window of the program: named labels placed
// from the layout tables, opaque backgrounds, the names of control-array
// elements, a window placed on its screen, the program's icon and the
// finest image of an icon file.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

class QLabel;
class QWidget;
struct Placement;

// A label named name at place.
QLabel *makeLabel(QWidget *parent, QStringView name, const QString &caption, const QRect &place);
// A label named and placed as place says.
QLabel *makeLabel(QWidget *parent, const Placement &place, const QString &caption);
// A picture box: the picture unscaled from its top-left corner, clipped.
QLabel *makePictureBox(QWidget *parent, const Placement &place, const QPixmap &picture);

// Fills widget's background with colour.
void makeOpaque(QWidget *widget, const QColor &colour);

// "Text(3)": element index of control array array.
QString arrayElement(QStringView array, int index);

// Room kept above a window for the window manager's title bar, which is not
// known before the window is shown (20 to 30 pixels on the usual desktops).
inline constexpr int TitleBarRoom = 32;

// Room kept beside and below a window for the window manager's borders.
inline constexpr int FrameRoom = 8;

// A top-level window, not shown yet, that is larger than its screen's free
// area (the part no panel covers), however far the desktop scales it up,
// is made as large as the area holds with its title bar and borders; one
// that fits keeps its size. What the window holds must then scroll or
// shrink with it.
void fitToScreen(QWidget *window);

// Fits the top-level window, not shown yet, to its screen (fitToScreen())
// and places it in the middle of the screen's free area. Where that would
// put its title bar above the free area, the window goes down to just
// below the title bar's room, and right to the area's left edge: title bar
// and menus can always be reached.
void centreOnScreen(QWidget *window);

// The red circle, at every size the icon file holds and at twice its size,
// for the windows' title bars, taskbars and the window switcher.
QIcon programIcon();

// The last image of size `size` in the icon file at path (an icon lists its
// finest image of a size last); a null image when there is none.
QImage finestIconImage(const QString &path, const QSize &size);
