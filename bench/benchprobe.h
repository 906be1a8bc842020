#pragma once

// What the benchmark programs measure in their own process, and how they
// tell the driver (bench_run): one "name value" line per figure on standard
// output. Times are CLOCK_MONOTONIC nanoseconds, which parent and child
// share, so a child can count from the moment the driver started it.
//
// ProbeApplication notes when a chosen top-level widget is first exposed on
// screen, after Qt has painted and flushed it for that expose, and, on an X
// server, when the server mapped each native window made for it: a window
// that Qt destroys and makes again is mapped twice, and the student keeps
// the last. Only Qt Widgets (and the X protocol's own library, which Qt's
// X platform loads anyway) is needed here, so that the minimal window links
// nothing more.

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

namespace BenchProbe {

qint64 monotonicNs();

// When this process started: the driver's "--started=<ns>" argument, or
// else the start time the kernel keeps (only 10 ms fine).
qint64 processStartNs(const QStringList &arguments);

// Whole kilobytes from /proc/self/status ("VmHWM", "VmRSS"), or -1.
qint64 statusKiB(const char *field);

// Bytes the C heap hands out at the moment (main arena and mapped blocks).
qint64 heapInUseBytes();

// CPU time of this process, all its threads, user and system.
qint64 processCpuNs();

// CPU time of the processes started from this one (the web engine's), those
// alive now; with their ids, so that two readings compare the same ones.
struct TreeCpu {
    QList<qint64> pids;
    QList<qint64> ns;
    qint64 cpuNsOfCommon(const TreeCpu &later) const;
};
TreeCpu descendantsCpu();

// "name value", flushed at once: the driver reads it even if we crash later.
void report(const char *name, qint64 value);
void report(const char *name, double value);
void report(const char *name, const QString &value);

// Ends the program with a message and exit code 2.
[[noreturn]] void fail(const QString &message);

// The argument "--name=value" as an integer, or fallback.
qint64 intArgument(const QStringList &arguments, const QString &name, qint64 fallback);

} // namespace BenchProbe

class MapLog;

class ProbeApplication : public QApplication
{
public:
    ProbeApplication(int &argc, char **argv);
    ~ProbeApplication() override;

    // Called once, the first time the top-level widget with this object name
    // has been exposed and painted, with the time in ns.
    void onFirstExpose(const QString &objectName, std::function<void(qint64)> handler);

    // For the widget named in onFirstExpose: "created", how many native
    // windows were made for it; on an X server also "maps", how often the
    // server mapped one of them, and "mapped_ns", its last map counted from
    // started: when the window the student keeps was put on the screen.
    // Waits up to a second for the server's word on a map.
    void reportKeptWindow(qint64 started);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    QString m_exposeTarget;
    std::function<void(qint64)> m_onExpose;
    QList<WId> m_targetWindows;
    std::unique_ptr<MapLog> m_maps;
};
