#pragma once

// A session logging out, a lab's shutdown script or Ctrl+C in a terminal
// sends SIGTERM, SIGHUP or SIGINT. Each ends the program the way 終了 does:
// the handler only writes a byte to a socket, and the event loop, reading
// it, calls exit, which closes the windows, then quits, so that main()
// returns and everything made for the run (the private runtime folder among
// it) is removed.

#include <QObject>

#include <functional>

class QSocketNotifier;

class ExitSignals : public QObject
{
    Q_OBJECT

public:
    // exit is called on the event loop's thread, once per signal received.
    explicit ExitSignals(std::function<void()> exit, QObject *parent = nullptr);
    ~ExitSignals() override;

private:
    std::function<void()> m_exit;
    QSocketNotifier *m_notifier = nullptr;
};
