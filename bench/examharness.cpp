// The program under measurement: the exam window built as the program's
// main() builds it, with probes around it. The window is found by its
// object names only (frmMavo, Scriptlet1, cmdスタート, tmr時間), so the
// harness keeps working however the window is put together inside.
//
//   bench_exam_window start  reports the time from process start to frmMavo
//                            first on screen, to the paper ready with its
//                            text, and, a second later, the peak memory and
//                            the window the student keeps: its last map on
//                            the X server and how many times it was made
//   bench_exam_window clock  presses スタート once the paper is ready and
//                            settled, then reports the CPU time of the next
//                            --seconds=60 of wall time
//   bench_exam_window idle   the same without pressing スタート
//   bench_exam_window exam   presses スタート, speeds tmr時間 up to one tick
//                            every --interval-ms=1 and reports the memory
//                            after every 60 ticks for --ticks=3600 ticks
//
// Each takes --started=<ns> (process start as the driver saw it) and
// --settle-ms (quiet time after the paper is ready).

#include "benchprobe.h"
#include "pageprobe.h"
#include "program.h"
#ifdef MAVO_LINKED_QUESTION_VIEW
#include "questionview.h"
#endif

#include <QAbstractButton>
#include <QTimer>

#include <memory>

using namespace BenchProbe;

namespace {

QWidget *examWindow()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == u"frmMavo")
            return widget;
    }
    fail(QStringLiteral("no window frmMavo"));
}

template<typename T>
T *control(const QString &name)
{
    T *found = examWindow()->findChild<T *>(name);
    if (!found)
        fail(QStringLiteral("frmMavo has no %1").arg(name));
    return found;
}

void pressStart()
{
    auto *start = control<QAbstractButton>(QStringLiteral("cmdスタート"));
    start->click();
    if (!control<QTimer>(QStringLiteral("tmr時間"))->isActive())
        fail(QStringLiteral("スタート did not start tmr時間"));
}

// Counts the repaints of a window: each one paints its widgets and puts the
// whole window on screen again.
class RepaintCounter : public QObject
{
public:
    using QObject::QObject;
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
};

void measureCpu(bool startClock, qint64 seconds)
{
    QWidget *window = examWindow();
    auto *repaints = new RepaintCounter(window);
    window->installEventFilter(repaints);
    if (startClock)
        pressStart();
    const qint64 wall0 = monotonicNs();
    const qint64 cpu0 = processCpuNs();
    const auto tree0 = std::make_shared<TreeCpu>(descendantsCpu());

    QTimer::singleShot(int(seconds * 1000), qApp, [wall0, cpu0, tree0, repaints] {
        const qint64 cpu = processCpuNs() - cpu0;
        const qint64 wall = monotonicNs() - wall0;
        const TreeCpu tree1 = descendantsCpu();
        report("cpu_ns", cpu);
        report("wall_ns", wall);
        report("tree_cpu_ns", tree0->cpuNsOfCommon(tree1));
        report("tree_processes", qint64(tree1.pids.size()));
        report("timer_active", qint64(control<QTimer>(QStringLiteral("tmr時間"))->isActive()));
        report("window_repaints", qint64(repaints->count));
        const QWidget *focus = QApplication::focusWidget();
        report("focus", focus ? focus->objectName() : QStringLiteral("-"));
        QApplication::quit();
    });
}

void runExam(qint64 ticks, qint64 intervalMs)
{
    pressStart();
    QTimer *timer = control<QTimer>(QStringLiteral("tmr時間"));
    const auto count = std::make_shared<qint64>(0);
    const qint64 wall0 = monotonicNs();

    // Connected after the window's own handler, so each tick has been
    // handled in full when it is counted.
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, count, ticks, wall0] {
        ++*count;
        if (*count % 60 == 0) {
            const QByteArray minute = QByteArray::number(*count / 60);
            report(("rss_kib_" + minute).constData(), statusKiB("VmRSS"));
            report(("heap_bytes_" + minute).constData(), heapInUseBytes());
        }
        if (*count == ticks) {
            timer->stop();
            report("ticks", *count);
            report("wall_ns", monotonicNs() - wall0);
            report("time_caption", control<QWidget>(QStringLiteral("lbl秒"))->property("text").toString());
            QApplication::quit();
        } else if (!timer->isActive()) {
            fail(QStringLiteral("tmr時間 stopped after %1 ticks").arg(*count));
        }
    });
    timer->setInterval(int(intervalMs));
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program's main() does.
    Program::prepare();
    ProbeApplication app(argc, argv);
    const qint64 applicationMade = monotonicNs();
    QApplication::setApplicationName(QStringLiteral("Mavo"));

    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);
    const qint64 started = processStartNs(arguments);
    const bool isStart = mode == u"start";
    const int settleMs = int(intArgument(arguments, QStringLiteral("settle-ms"), isStart ? 1000 : 3000));
    const qint64 seconds = intArgument(arguments, QStringLiteral("seconds"), 60);
    const qint64 ticks = intArgument(arguments, QStringLiteral("ticks"), 3600);
    const qint64 intervalMs = intArgument(arguments, QStringLiteral("interval-ms"), 1);

    std::function<void()> afterSettling;
    if (isStart) {
        afterSettling = [&app, started] {
            report("peak_kib", statusKiB("VmHWM"));
            app.reportKeptWindow(started);
            QApplication::quit();
        };
    } else if (mode == u"clock" || mode == u"idle") {
        afterSettling = [seconds, clock = mode == u"clock"] { measureCpu(clock, seconds); };
    } else if (mode == u"exam") {
        afterSettling = [ticks, intervalMs] { runExam(ticks, intervalMs); };
    } else {
        fail(QStringLiteral("usage: bench_exam_window start|clock|idle|exam [--started=<ns>]"));
    }

    app.onFirstExpose(QStringLiteral("frmMavo"), [started](qint64 exposed) {
        report("exposed_ns", exposed - started);
    });
    PageProbe paper(QStringLiteral("Scriptlet1"), [started, settleMs, afterSettling](qint64 ready) {
        report("paper_ns", ready - started);
        QTimer::singleShot(settleMs, qApp, afterSettling);
    });

    // The program as main() puts it together, with the question view from
    // the program's own module.
#ifdef MAVO_LINKED_QUESTION_VIEW
    // The same program with the view linked in, as the tests have it: what
    // the module's late opening is weighed against.
    Program program(ProgramFolders::beside(QStringLiteral(MAVO_PROGRAM_DIR), QStringLiteral(MAVO_BUILD_DATA_DIR)),
                    systemClock(), &linkedQuestionView());
#else
    Program program(ProgramFolders::beside(QStringLiteral(MAVO_PROGRAM_DIR), QStringLiteral(MAVO_BUILD_DATA_DIR)));
#endif
    program.start();
    // Where the time before the map goes: the libraries and the application
    // object, then building and showing the window (and starting the
    // module's opening, which goes on on another thread).
    report("application_ns", applicationMade - started);
    report("shown_ns", monotonicNs() - started);
    return app.exec();
}
