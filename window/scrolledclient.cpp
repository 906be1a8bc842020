#include "scrolledclient.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

ScrolledClient::ScrolledClient(QWidget *client, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrolledClient"));
    setFrameShape(QFrame::NoFrame);
    // The client keeps its own size and paints all of its background.
    setWidgetResizable(false);
    setWidget(client);
    // Only a student's own scrolling or the focus moves the view; Tab must
    // not stop on the area itself.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { bringIntoView(now); });
}

ScrolledClient::~ScrolledClient()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QSize ScrolledClient::sizeHint() const
{
    return widget() ? widget()->size() : QScrollArea::sizeHint();
}

bool ScrolledClient::viewportEvent(QEvent *event)
{
    // The window fitted to its screen or made smaller by the student, or a
    // scroll bar come or gone: what has the focus stays in view, once the
    // scroll bars have settled.
    if (event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { bringIntoView(QApplication::focusWidget()); });
    return QScrollArea::viewportEvent(event);
}

void ScrolledClient::bringIntoView(QWidget *focused)
{
    if (!focused || !widget() || !widget()->isAncestorOf(focused))
        return;
    // The whole control and a little around it, such as a box's caption
    // (Qt's own ensureWidgetVisible() shows only a line edit's caret); of
    // a control larger than the view (the paper), its top-left corner.
    constexpr int Margin = 8;
    const QRect around =
            QRect(focused->mapTo(widget(), QPoint(0, 0)), focused->size()).adjusted(-Margin, -Margin, Margin, Margin);
    const auto show = [](QScrollBar *bar, int start, int length, int room) {
        int value = bar->value();
        if (start + length > value + room)
            value = start + length - room;
        if (start < value)
            value = start;
        bar->setValue(value);
    };
    show(horizontalScrollBar(), around.left(), around.width(), viewport()->width());
    show(verticalScrollBar(), around.top(), around.height(), viewport()->height());
}
