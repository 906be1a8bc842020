#pragma once

// The frame the help window and the six pass-line windows share: a plain
// top-level window (no menu bar, no owner) with a client area of 11880 x 8595
// twips and one read-only text box, RichTextBox1, that shows a fixed document
// in the fixed-pitch gothic face at 9 pt, so columns aligned with full-width
// spaces line up. Nothing is laid out: enlarging the window shows bare
// background, shrinking it hides the right and lower part of the box. The box
// has the keyboard focus and shows the document's first line when the window
// opens; the keys and the mouse wheel scroll it.

#include <QWidget>

struct Placement;

class TextBoxWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 11880;
    static constexpr int ClientHeight = 8595;

    // name is the window's objectName; box places RichTextBox1 in twips and
    // names it for a screen reader.
    TextBoxWindow(const QString &name, const QString &caption, const Placement &box,
                  const QString &accessibleName, const QString &document, QWidget *parent = nullptr);
};
