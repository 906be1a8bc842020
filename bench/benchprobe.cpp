#include "benchprobe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace BenchProbe {

namespace {

qint64 clockNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The fields of /proc/<pid>/stat after the command name, which may itself
// hold spaces and parentheses; field 3 (state) comes first.
QList<QByteArray> statFields(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    return line.mid(close + 2).simplified().split(' ');
}

// Field n of the stat line, counted as in proc(5) (pid is 1).
qint64 statField(const QList<QByteArray> &fields, int n)
{
    const int index = n - 3;
    return index >= 0 && index < fields.size() ? fields.at(index).toLongLong() : -1;
}

qint64 ticksToNs(qint64 ticks)
{
    return ticks * 1000000000 / sysconf(_SC_CLK_TCK);
}

} // namespace

qint64 monotonicNs()
{
    return clockNs(CLOCK_MONOTONIC);
}

qint64 processStartNs(const QStringList &arguments)
{
    const qint64 given = intArgument(arguments, QStringLiteral("started"), -1);
    if (given > 0)
        return given;
    // starttime counts from boot, as CLOCK_BOOTTIME does; carry it over to
    // the monotonic clock through the two clocks read now.
    const qint64 startSinceBoot = ticksToNs(statField(statFields(QStringLiteral("/proc/self/stat")), 22));
    return monotonicNs() - (clockNs(CLOCK_BOOTTIME) - startSinceBoot);
}

qint64 statusKiB(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

qint64 processCpuNs()
{
    return clockNs(CLOCK_PROCESS_CPUTIME_ID);
}

TreeCpu descendantsCpu()
{
    // Parent of every process, then those below this one.
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> cpuOf;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QList<QByteArray> fields = statFields(QStringLiteral("/proc/%1/stat").arg(entry));
        if (fields.isEmpty())
            continue;
        parentOf.insert(pid, statField(fields, 4));
        cpuOf.insert(pid, ticksToNs(statField(fields, 14) + statField(fields, 15)));
    }

    const qint64 self = getpid();
    TreeCpu tree;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        qint64 ancestor = it.value();
        for (int depth = 0; ancestor > 1 && depth < 64; ++depth) {
            if (ancestor == self) {
                tree.pids << it.key();
                tree.ns << cpuOf.value(it.key());
                break;
            }
            ancestor = parentOf.value(ancestor, 0);
        }
    }
    return tree;
}

qint64 TreeCpu::cpuNsOfCommon(const TreeCpu &later) const
{
    qint64 total = 0;
    for (int i = 0; i < later.pids.size(); ++i) {
        const int before = pids.indexOf(later.pids.at(i));
        if (before >= 0)
            total += later.ns.at(i) - ns.at(before);
    }
    return total;
}

void report(const char *name, qint64 value)
{
    std::printf("%s %lld\n", name, static_cast<long long>(value));
    std::fflush(stdout);
}

void report(const char *name, double value)
{
    std::printf("%s %.6f\n", name, value);
    std::fflush(stdout);
}

void report(const char *name, const QString &value)
{
    std::printf("%s %s\n", name, qPrintable(value));
    std::fflush(stdout);
}

void fail(const QString &message)
{
    std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(2);
}

qint64 intArgument(const QStringList &arguments, const QString &name, qint64 fallback)
{
    const QString prefix = QStringLiteral("--%1=").arg(name);
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix)) {
            bool ok = false;
            const qint64 value = argument.mid(prefix.size()).toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("%1 is not a whole number").arg(argument));
            return value;
        }
    }
    return fallback;
}

} // namespace BenchProbe

ProbeApplication::ProbeApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

void ProbeApplication::onFirstExpose(const QString &objectName, std::function<void(qint64)> handler)
{
    m_exposeTarget = objectName;
    m_onExpose = std::move(handler);
}

bool ProbeApplication::notify(QObject *receiver, QEvent *event)
{
    const bool watch = m_onExpose && event->type() == QEvent::Expose;
    // A widget's window paints and flushes its backing store while it
    // handles the expose, so the time after that is the time on screen.
    const bool result = QApplication::notify(receiver, event);
    if (!watch)
        return result;

    const auto *window = qobject_cast<QWindow *>(receiver);
    if (!window || !window->isExposed())
        return result;
    const QWidgetList widgets = topLevelWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->windowHandle() == window && widget->objectName() == m_exposeTarget) {
            const qint64 now = BenchProbe::monotonicNs();
            const auto handler = std::move(m_onExpose);
            m_onExpose = nullptr;
            handler(now);
            break;
        }
    }
    return result;
}
