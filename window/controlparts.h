#pragma once

// Small builders shared by the exam window and its answer band: named
// labels placed from the layout tables, opaque backgrounds, and the names of
// control-array elements.

#include <QColor>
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
QLabel *makePictureBox(QWidget *parent, const Placement &place, const QString &resource);

// Fills widget's background with colour.
void makeOpaque(QWidget *widget, const QColor &colour);

// "Text(3)": element index of control array array.
QString arrayElement(QStringView array, int index);
