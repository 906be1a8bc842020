#pragma once

// The client area of a window laid out at a fixed size, inside a window that
// may be smaller: on a short screen, or a desktop that scales everything up,
// the window is made to fit the screen (fitToScreen()) and its client area
// scrolls. Whatever takes the keyboard focus inside it is scrolled into
// view, so Tab, スタート and a tab's answer box are always seen. Where the
// window holds the whole client area, no scroll bar or frame is drawn and
// the window shows exactly what it would without this.

#include <QScrollArea>

class ScrolledClient : public QScrollArea
{
public:
    // client, laid out at its fixed size, becomes this area's widget.
    explicit ScrolledClient(QWidget *client, QWidget *parent = nullptr);
    // Stops following the focus before the client's widgets go: they move
    // the focus as they are destroyed.
    ~ScrolledClient() override;

    // The whole client area, without scroll bars.
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void bringIntoView(QWidget *focused);
};
