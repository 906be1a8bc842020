#include "multirowtabwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <utility>

namespace {

// Unselected tabs sit this much lower than their cell, so the selected one
// stands out above its neighbours the way the classic control draws it.
constexpr int Lift = 2;

// The page frame: one light line top and left, shadow and dark lines bottom
// and right. The inner top-left line is left in the page colour on purpose,
// so a coloured page (the yellow answer band) does not get a grey seam.
void drawRaisedFrame(QPainter &p, const QRect &r, const QPalette &pal)
{
    if (r.width() < 4 || r.height() < 4)
        return;
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

} // namespace

// The strip overlaps the top two lines of the page frame so the selected tab
// can paint over them and open into its page. It has no background of its
// own: the page underneath shows through between the tabs.
class MultiRowTabWidget::Strip : public QWidget
{
public:
    explicit Strip(MultiRowTabWidget *owner)
        : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("tabStrip"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("タブ"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int n = m_owner->count();
        for (int i = 0; i < n; ++i) {
            if (i != m_owner->m_current)
                drawTab(p, i, false);
        }
        // Last, because it spreads over its neighbours' edges.
        if (m_owner->m_current >= 0)
            drawTab(p, m_owner->m_current, true);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        const int index = m_owner->tabAt(event->position().toPoint());
        if (index >= 0)
            m_owner->setCurrentIndex(index);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int last = m_owner->count() - 1;
        const int cur = m_owner->m_current;
        if (last < 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            m_owner->setCurrentIndex(std::max(cur - 1, 0));
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            m_owner->setCurrentIndex(std::min(cur + 1, last));
            break;
        case Qt::Key_Home:
            m_owner->setCurrentIndex(0);
            break;
        case Qt::Key_End:
            m_owner->setCurrentIndex(last);
            break;
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    void drawTab(QPainter &p, int index, bool selected)
    {
        const QRect cell = m_owner->tabRect(index);
        const int pageTop = m_owner->stripHeight();
        const bool lastRow = index / m_owner->m_tabsPerRow == m_owner->rowCount() - 1;
        const bool coveredBelow = index + m_owner->m_tabsPerRow < m_owner->count();

        int left = cell.left();
        int right = cell.right();
        int top = cell.top() + Lift;
        // Sides run down until something in front hides them: the top line of
        // the tab in the next row, or the page frame.
        int bottom = coveredBelow ? cell.bottom() + Lift : pageTop - 1;
        if (selected) {
            left = std::max(left - Lift, 0);
            right = std::min(right + Lift, width() - 1);
            top = cell.top();
            // Through the page frame's top lines, so the tab opens into the
            // page; in an upper row it stops at the next row's tab tops.
            bottom = lastRow ? pageTop + 1 : cell.bottom() + Lift;
        }
        if (right - left < 4)
            return;

        const QPalette &pal = palette();
        p.fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom)),
                   pal.color(QPalette::Window));

        p.setPen(pal.color(QPalette::Light));
        p.drawLine(left + 2, top, right - 2, top);
        p.drawPoint(left + 1, top + 1);
        p.drawLine(left, top + 2, left, bottom);
        p.setPen(pal.color(QPalette::Shadow));
        p.drawPoint(right - 1, top + 1);
        p.drawLine(right, top + 2, right, bottom);
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(right - 1, top + 2, right - 1, bottom);
        if (selected && lastRow) {
            // Close off the frame's light line where the tab's right side
            // meets it, as the classic control does.
            p.setPen(pal.color(QPalette::Light));
            p.drawPoint(right, pageTop);
        }

        // The caption is centred on what shows of the tab, so the
        // selected one, standing higher, is drawn a little above the rest.
        const QRect textArea(QPoint(left + 3, top + 2),
                             QPoint(right - 3, selected ? cell.bottom() - 1
                                                        : cell.bottom() + 1));
        const QFontMetrics fm = fontMetrics();
        const QString text = fm.elidedText(m_owner->m_captions.at(index),
                                           Qt::ElideRight, textArea.width());
        p.setPen(pal.color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, text);

        if (selected && hasFocus()) {
            QRect around = fm.boundingRect(textArea, Qt::AlignCenter | Qt::TextSingleLine, text);
            around.adjust(-2, -1, 2, 1);
            around = around.intersected(QRect(QPoint(left + 2, top + 2),
                                              QPoint(right - 2, bottom)));
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            opt.rect = around;
            opt.backgroundColor = pal.color(QPalette::Window);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        }
    }

    MultiRowTabWidget *m_owner;
};

// Pages paint the frame themselves: they cover the whole control, so anything
// the container drew would be hidden under them.
class MultiRowTabWidget::Page : public QWidget
{
public:
    explicit Page(const MultiRowTabWidget *owner) : m_owner(owner)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int top = m_owner->stripHeight();
        drawRaisedFrame(p, QRect(0, top, width(), height() - top), palette());
    }

private:
    const MultiRowTabWidget *m_owner;
};

MultiRowTabWidget::MultiRowTabWidget(int tabsPerRow, QWidget *parent)
    : QWidget(parent), m_tabsPerRow(std::max(tabsPerRow, 1))
{
    // The strip is created first so it comes before the pages' controls in
    // the focus chain; it is raised afterwards to sit above the pages.
    m_strip = new Strip(this);
    m_stack = new QStackedWidget(this);
    m_strip->raise();
    setFocusProxy(m_strip);

    // Shortcuts rather than key handling, so a focused line edit or check box
    // on a page cannot swallow the keys before they reach the container.
    const auto bind = [this](const QKeySequence &keys, int delta) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, delta] { step(delta); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    // The shortcut map also matches this against the Backtab that X11 and
    // Windows report for shift+tab.
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);

    updateGeometries();
}

MultiRowTabWidget::~MultiRowTabWidget() = default;

QWidget *MultiRowTabWidget::addTab(const QString &caption)
{
    auto *page = new Page(this);
    page->setAccessibleName(caption);
    m_captions.append(caption);
    m_pages.append(page);
    m_stack->addWidget(page);
    updateGeometries();
    if (m_current < 0) {
        m_current = 0;
        m_stack->setCurrentWidget(page);
        m_strip->setAccessibleDescription(caption);
        emit currentChanged(0);
    }
    return page;
}

int MultiRowTabWidget::count() const
{
    return m_pages.size();
}

QWidget *MultiRowTabWidget::page(int index) const
{
    return index >= 0 && index < count() ? m_pages.at(index) : nullptr;
}

QString MultiRowTabWidget::tabText(int index) const
{
    return index >= 0 && index < count() ? m_captions.at(index) : QString();
}

int MultiRowTabWidget::currentIndex() const
{
    return m_current;
}

void MultiRowTabWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    m_stack->setCurrentIndex(index);
    m_strip->setAccessibleDescription(m_captions.at(index));
    m_strip->update();
    emit currentChanged(index);
}

void MultiRowTabWidget::setTabHeight(int pixels)
{
    pixels = std::max(pixels, Lift + 4);
    if (pixels == m_tabHeight)
        return;
    m_tabHeight = pixels;
    updateGeometries();
}

int MultiRowTabWidget::tabHeight() const
{
    return m_tabHeight;
}

int MultiRowTabWidget::tabsPerRow() const
{
    return m_tabsPerRow;
}

int MultiRowTabWidget::rowCount() const
{
    return (count() + m_tabsPerRow - 1) / m_tabsPerRow;
}

int MultiRowTabWidget::stripHeight() const
{
    return rowCount() * m_tabHeight;
}

QRect MultiRowTabWidget::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return QRect();
    const int row = index / m_tabsPerRow;
    const int column = index % m_tabsPerRow;
    // Column edges rounded from the exact fraction, so the leftover pixels
    // are spread across the row and the last tab ends on the right edge.
    const int x0 = column * width() / m_tabsPerRow;
    const int x1 = (column + 1) * width() / m_tabsPerRow;
    return QRect(x0, row * m_tabHeight, x1 - x0, m_tabHeight);
}

int MultiRowTabWidget::tabAt(const QPoint &pos) const
{
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0 || pos.y() >= stripHeight())
        return -1;
    const int row = pos.y() / m_tabHeight;
    int column = pos.x() * m_tabsPerRow / width();
    // The rounded division can land one column off at an edge.
    while (column > 0 && pos.x() < column * width() / m_tabsPerRow)
        --column;
    while (column + 1 < m_tabsPerRow && pos.x() >= (column + 1) * width() / m_tabsPerRow)
        ++column;
    const int index = row * m_tabsPerRow + column;
    return index < count() ? index : -1;
}

QSize MultiRowTabWidget::sizeHint() const
{
    int widest = 0;
    const QFontMetrics fm = fontMetrics();
    for (const QString &caption : m_captions)
        widest = std::max(widest, fm.horizontalAdvance(caption));
    return QSize(m_tabsPerRow * (widest + 12), std::max(stripHeight(), m_tabHeight) + 100);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGeometries();
}

void MultiRowTabWidget::paintEvent(QPaintEvent *)
{
    // With pages present they cover this; an empty container still shows
    // its frame so the caller can see where it is.
    if (count() > 0)
        return;
    QPainter p(this);
    drawRaisedFrame(p, rect(), palette());
}

void MultiRowTabWidget::step(int delta)
{
    const int n = count();
    if (n == 0)
        return;
    setCurrentIndex(((m_current + delta) % n + n) % n);
}

void MultiRowTabWidget::updateGeometries()
{
    m_stack->setGeometry(rect());
    // The stack only sizes its current page; the others are sized too so a
    // caller can rely on every page matching the control.
    for (QWidget *page : std::as_const(m_pages))
        page->setGeometry(rect());
    m_strip->setGeometry(0, 0, width(), stripHeight() + Lift);
    m_strip->update();
    for (QWidget *page : std::as_const(m_pages))
        page->update();
}
