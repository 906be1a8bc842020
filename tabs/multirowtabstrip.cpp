#include "multirowtabstrip.h"

#include "multirowtabaccessible.h"
#include "multirowtabwidget.h"
#include "raisedbevel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

MultiRowTabStrip::MultiRowTabStrip(MultiRowTabWidget *tabs)
    : QWidget(tabs), m_tabs(tabs)
{
    installMultiRowTabAccessibility();
    setObjectName(QStringLiteral("tabStrip"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("タブ"));
}

MultiRowTabStrip::~MultiRowTabStrip()
{
    // QAccessible would keep the interface until QObject's destructor, and a
    // screen reader can ask it about the tabs while the rest of the widget is
    // taken apart; it goes now, with its page tabs, while the strip is whole.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

MultiRowTabWidget *MultiRowTabStrip::tabs() const
{
    return m_tabs;
}

QRect MultiRowTabStrip::tabOutline(int index) const
{
    const QRect cell = m_tabs->tabRect(index);
    if (cell.isEmpty())
        return QRect();
    const int perRow = m_tabs->tabsPerRow();
    const int pageTop = m_tabs->stripHeight();
    const bool lastRow = index / perRow == m_tabs->rowCount() - 1;

    if (index == m_tabs->currentIndex()) {
        // Through the page frame's top lines, so the tab opens into the
        // page; in an upper row it stops at the next row's tab tops.
        return QRect(QPoint(std::max(cell.left() - Lift, 0), cell.top()),
                     QPoint(std::min(cell.right() + Lift, width() - 1),
                            lastRow ? pageTop + 1 : cell.bottom() + Lift));
    }
    // Sides run down until something in front hides them: the top line of
    // the tab in the next row, or the page frame.
    const bool coveredBelow = index + perRow < m_tabs->count();
    return QRect(QPoint(cell.left(), cell.top() + Lift),
                 QPoint(cell.right(), coveredBelow ? cell.bottom() + Lift : pageTop - 1));
}

void MultiRowTabStrip::currentMoved(int from, int to)
{
    update();
    if (to < 0)
        return;

    // The tab that lost the selection and the one that gained it; the focus
    // goes with the selection while the strip has it.
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = hasFocus();
    for (int index : {from, to}) {
        if (index < 0)
            continue;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(to);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(to);
    QAccessible::updateAccessibility(&selection);
}

void MultiRowTabStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int current = m_tabs->currentIndex();
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (i != current)
            drawTab(p, i);
    }
    // Last, because it spreads over its neighbours' edges.
    if (current >= 0)
        drawTab(p, current);
}

void MultiRowTabStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = m_tabs->tabAt(event->position().toPoint());
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

void MultiRowTabStrip::keyPressEvent(QKeyEvent *event)
{
    const int last = m_tabs->count() - 1;
    const int cur = m_tabs->currentIndex();
    if (last < 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_tabs->setCurrentIndex(std::max(cur - 1, 0));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_tabs->setCurrentIndex(std::min(cur + 1, last));
        break;
    case Qt::Key_Home:
        m_tabs->setCurrentIndex(0);
        break;
    case Qt::Key_End:
        m_tabs->setCurrentIndex(last);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MultiRowTabStrip::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The strip as a whole has already been announced; name the tab the
    // keys will act on, as a list names its current item.
    const int current = m_tabs->currentIndex();
    if (current >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current);
        QAccessible::updateAccessibility(&focus);
    }
}

void MultiRowTabStrip::drawTab(QPainter &p, int index)
{
    const QRect cell = m_tabs->tabRect(index);
    const QRect outline = tabOutline(index);
    const bool selected = index == m_tabs->currentIndex();
    if (outline.width() < 5)
        return;

    const QPalette &pal = palette();
    p.fillRect(outline.adjusted(1, 1, -1, 0), pal.color(QPalette::Window));
    drawRaisedBevel(p, outline, pal, BevelShape::Tab);
    if (selected && index / m_tabs->tabsPerRow() == m_tabs->rowCount() - 1) {
        // Close off the frame's light line where the tab's right side meets
        // it, as the classic control does.
        p.setPen(pal.color(QPalette::Light));
        p.drawPoint(outline.right(), m_tabs->stripHeight());
    }

    // The caption is centred on what shows of the tab, so the selected one,
    // standing higher, is drawn a little above the rest.
    const QRect textArea(QPoint(outline.left() + 3, outline.top() + 2),
                         QPoint(outline.right() - 3,
                                selected ? cell.bottom() - 1 : cell.bottom() + 1));
    const QFontMetrics fm = fontMetrics();
    const QString text = fm.elidedText(m_tabs->tabText(index), Qt::ElideRight, textArea.width());
    p.setPen(pal.color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, text);

    if (selected && hasFocus()) {
        QRect around = fm.boundingRect(textArea, Qt::AlignCenter | Qt::TextSingleLine, text);
        around.adjust(-2, -1, 2, 1);
        around = around.intersected(outline.adjusted(2, 2, -2, 0));
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = around;
        opt.backgroundColor = pal.color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}
