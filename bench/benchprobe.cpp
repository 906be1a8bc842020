#include "benchprobe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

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

// The maps of top-level windows as the X server reports them to a client
// that listens on the root window's substructure, as a window manager does.
// A thread of its own waits for the server, so each map is timed when it
// comes, however busy the program's own thread is.
class MapLog
{
public:
    MapLog()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection) || pipe2(m_wake, O_CLOEXEC) != 0)
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Checked, so that listening has begun before any window is made.
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            std::free(error);
            return;
        }
        m_thread = std::thread([this] { listen(); });
    }

    ~MapLog()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            [[maybe_unused]] const ssize_t written = write(m_wake[1], &stop, 1);
            m_thread.join();
        }
        for (int fd : m_wake) {
            if (fd >= 0)
                close(fd);
        }
        xcb_disconnect(m_connection);
    }

    bool isListening() const { return m_thread.joinable(); }

    // When window was mapped, each time, in order.
    QList<qint64> mapTimes(WId window) const
    {
        QMutexLocker lock(&m_mutex);
        return m_maps.value(window);
    }

private:
    void listen()
    {
        pollfd waits[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
                    const qint64 now = BenchProbe::monotonicNs();
                    QMutexLocker lock(&m_mutex);
                    m_maps[mapped->window] << now;
                }
                std::free(event);
            }
            if (xcb_connection_has_error(m_connection))
                return;
            if (poll(waits, 2, -1) < 0 && errno != EINTR)
                return;
            if (waits[1].revents)
                return;
        }
    }

    xcb_connection_t *m_connection;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QHash<WId, QList<qint64>> m_maps;
};

ProbeApplication::ProbeApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    if (platformName() == u"xcb")
        m_maps = std::make_unique<MapLog>();
}

ProbeApplication::~ProbeApplication() = default;

void ProbeApplication::reportKeptWindow(qint64 started)
{
    BenchProbe::report("created", qint64(m_targetWindows.size()));
    if (!m_maps || !m_maps->isListening() || m_targetWindows.isEmpty())
        return;
    const WId kept = m_targetWindows.last();
    const qint64 deadline = BenchProbe::monotonicNs() + 1000000000LL;
    while (m_maps->mapTimes(kept).isEmpty() && BenchProbe::monotonicNs() < deadline)
        usleep(1000);
    qint64 maps = 0;
    for (WId window : std::as_const(m_targetWindows))
        maps += m_maps->mapTimes(window).size();
    BenchProbe::report("maps", maps);
    const QList<qint64> keptMaps = m_maps->mapTimes(kept);
    if (!keptMaps.isEmpty())
        BenchProbe::report("mapped_ns", keptMaps.last() - started);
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

    // Each native window made for the target, as it is made.
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
        if (auto *window = qobject_cast<QWindow *>(receiver)) {
            const QWidgetList widgets = topLevelWidgets();
            for (const QWidget *widget : widgets) {
                if (widget->windowHandle() == window && widget->objectName() == m_exposeTarget)
                    m_targetWindows << window->winId();
            }
        }
    }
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
