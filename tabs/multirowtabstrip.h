#pragma once

// The tab strip of MultiRowTabWidget: paints the rows of tabs, selects a tab
// on a click or a key, and is what the keyboard focus and a screen reader
// land on. It keeps no state of its own: the container holds the captions,
// the current tab and the geometry, and tells the strip when the current tab
// moves. The strip overlaps the top two lines of the page frame so the
// selected tab can paint over them and open into its page; it has no
// background of its own, so the page underneath shows between the tabs.

#include <QRect>
#include <QWidget>

class MultiRowTabWidget;

class MultiRowTabStrip : public QWidget
{
    Q_OBJECT

public:
    // Unselected tabs sit this much lower than their cell, so the selected
    // one stands out above its neighbours the way the classic control draws it.
    static constexpr int Lift = 2;

    explicit MultiRowTabStrip(MultiRowTabWidget *tabs);
    ~MultiRowTabStrip() override;

    MultiRowTabWidget *tabs() const;

    // The outline the tab is painted in, in the strip's coordinates (the same
    // as the container's): the selected tab stands higher and wider than its
    // cell, the others a little lower. Empty for an index out of range.
    QRect tabOutline(int index) const;

    // Called by the container after its current tab changed; -1 for none.
    void currentMoved(int from, int to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void drawTab(QPainter &p, int index);

    MultiRowTabWidget *m_tabs;
};
