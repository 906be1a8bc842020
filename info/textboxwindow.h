#pragma once

// The frame the help window and the six pass-line windows share: a plain
// top-level window (no menu bar, no owner) with a client area of 11880 x 8595
// twips and one read-only text box, RichTextBox1, that shows a fixed document
// in the fixed-pitch gothic face at 9 pt, so columns aligned with full-width
// spaces line up. At that size the box lies where its placement says; when
// the window is resized or maximised the box's right and lower edges follow
// the window's, so the box fills it as at first. The box
// has the keyboard focus and shows the document's first line when the window
// opens; the keys and the mouse wheel scroll it. Escape closes the window,
// as its frame's close button does.

#include <QRect>
#include <QWidget>

class QPlainTextEdit;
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

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Said by a screen reader after the box's name whenever the box takes
    // the focus, as it does when the window opens.
    void describeBox(const QString &description);

private:
    QPlainTextEdit *m_box;
    QRect m_boxPlace; // at the window's own size
};
