#pragma once

// A session logging out, a lab's shutdown script or Ctrl+C in a terminal
// sends SIGTERM, SIGHUP or SIGINT. Each ends the program the way 終了 does:
// the handler only writes a byte to a socket, and the event loop, reading
// it, calls exit, which closes the windows, then quits, so that main()
// returns and everything made for the run (the private runtime folder among
// it) is removed. The signals are caught from the program's first moment
// (catchEarly, before anything is made): one that comes while the program
// starts waits in the socket until the event loop runs.

#include <QObject>

#include <functional>

class QSocketNotifier;

class ExitSignals : public QObject
{
    Q_OBJECT

public:
    // Catches the signals into the socket; once, before anything else.
    static void catchEarly();

    // exit is called on the event loop's thread, once for each time the
    // signals came (several at once count once).
    explicit ExitSignals(std::function<void()> exit, QObject *parent = nullptr);
    ~ExitSignals() override;

private:
    std::function<void()> m_exit;
    QSocketNotifier *m_notifier = nullptr;
};
