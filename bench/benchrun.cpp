// Runs the benchmarks: starts the exam window's harness and the baseline
// programs as child processes, several times each, and prints every figure,
// the ratio to its baseline and whether the target is met.
//
//   bench_run [startup] [clock] [exam] [module] [--runs=7] [--seconds=90]
//
// --seconds is each program's whole time in the clock benchmark, taken in
// three interleaved runs.
//
// With no names it runs the first three; "module" weighs the question
// view's module against the view linked in. Exit code 1 when a target that the
// program already meets is missed, 2 when a benchmark could not run at all;
// a target not met yet prints MISSED without failing the run.

#include "benchdriver.h"
#include "benchprobe.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>

using namespace BenchProbe;
using namespace BenchDriver;

namespace {

constexpr double NsPerMs = 1e6;

struct Target {
    QString what;
    double value;
    double limit;     // met when value <= limit
    QString unit;     // "x" for a ratio, else printed after value and limit
    bool enforced;    // already met, so a miss fails the run
};

QList<Target> g_targets;
bool g_broken = false;

// Runs one benchmark program with the environment changed as given.
Figures runChild(const QString &program, const QStringList &arguments, int timeoutSeconds,
                 const QHash<QString, QString> &environment = {})
{
    QProcessEnvironment changed = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        changed.insert(it.key(), it.value());
    return BenchDriver::runChild(program, arguments, timeoutSeconds, changed, g_broken);
}

// Prints the verdict line and keeps it for the summary.
void judge(const Target &target)
{
    const bool met = target.value <= target.limit;
    const QString verdict = met ? QStringLiteral("met")
                                : target.enforced ? QStringLiteral("MISSED")
                                                  : QStringLiteral("MISSED (not met yet; does not fail the run)");
    if (target.unit == u"x") {
        std::printf("  ratio %.2f x (target at most %.2f x): %s\n", target.value, target.limit,
                    qPrintable(verdict));
    } else {
        std::printf("  %.3f %s (target at most %.3f %s): %s\n", target.value, qPrintable(target.unit),
                    target.limit, qPrintable(target.unit), qPrintable(verdict));
    }
    std::fflush(stdout);
    g_targets << target;
}

// The minimal window composed through the GPU from its first show, as the
// exam window is: Qt's own switch for that, which needs nothing in the
// window.
const QHash<QString, QString> GpuComposition{{QStringLiteral("QT_WIDGETS_RHI"), QStringLiteral("1")}};

void startupBenchmarks(int runs, const QString &paperSource)
{
    std::printf("Start-up, question paper and peak memory: %d runs of each program, interleaved\n", runs);
    QList<double> raster, gpu, page, pagePeak, exam, examFirst, paper, examPeak, created, maps;
    // Where the time goes before the map: the application object made
    // (libraries loaded), then the window built and shown.
    QList<double> gpuApplication, gpuShown, examApplication, examShown;
    for (int run = 0; run < runs; ++run) {
        // Each program in turn goes first, so that none always finds the
        // caches warmed by the one before.
        QList<int> order{0, 1, 2, 3};
        std::rotate(order.begin(), order.begin() + run % 4, order.end());
        Figures r, g, p, e;
        for (int which : order) {
            if (which == 0)
                r = runChild(QStringLiteral("bench_minimal_window"), {}, 60);
            else if (which == 1)
                g = runChild(QStringLiteral("bench_minimal_window"), {}, 60, GpuComposition);
            else if (which == 2)
                p = runChild(QStringLiteral("bench_minimal_page"), {paperSource}, 120);
            else
                e = runChild(QStringLiteral("bench_exam_window"), {QStringLiteral("start")}, 120);
        }
        // The window the student keeps: its last map as the X server
        // reports it; off an X server, the first expose.
        const auto kept = [](const Figures &f) {
            const double mapped = figure(f, "mapped_ns");
            return (qIsNaN(mapped) ? figure(f, "exposed_ns") : mapped) / NsPerMs;
        };
        raster << kept(r);
        gpu << kept(g);
        page << figure(p, "paper_ns") / NsPerMs;
        pagePeak << figure(p, "peak_kib") / 1024;
        exam << kept(e);
        examFirst << figure(e, "exposed_ns") / NsPerMs;
        created << figure(e, "created");
        maps << figure(e, "maps");
        paper << figure(e, "paper_ns") / NsPerMs;
        examPeak << figure(e, "peak_kib") / 1024;
        gpuApplication << figure(g, "application_ns") / NsPerMs;
        gpuShown << figure(g, "shown_ns") / NsPerMs;
        examApplication << figure(e, "application_ns") / NsPerMs;
        examShown << figure(e, "shown_ns") / NsPerMs;
        std::printf("  run %d: minimal window %.1f ms raster, %.1f ms GPU-composed; minimal page %.1f ms, "
                    "%.1f MiB; frmMavo kept %.1f ms (first painted %.1f ms, made %g times, mapped %g times), "
                    "paper %.1f ms, %.1f MiB\n",
                    run + 1, raster.last(), gpu.last(), page.last(), pagePeak.last(), exam.last(),
                    examFirst.last(), created.last(), maps.last(), paper.last(), examPeak.last());
        std::fflush(stdout);
    }

    const bool onX = !qIsNaN(median(maps));
    std::printf("\nProcess start to the window the student keeps on screen (%s), median\n",
                onX ? "its last map, as the X server reports it" : "no X server: its first expose");
    std::printf("  minimal Qt window, 792 x 554, raster:       %8.1f ms (for the record)\n", median(raster));
    std::printf("  the same, composed through the GPU:         %8.1f ms\n", median(gpu));
    std::printf("  exam window frmMavo:                        %8.1f ms (first painted %.1f ms)\n", median(exam),
                median(examFirst));
    std::printf("  ratio to the raster window:                 %8.2f x (for the record)\n",
                median(exam) / median(raster));
    std::printf("  where it goes, GPU-composed minimal window and frmMavo: application made %.1f and %.1f ms,\n"
                "  window built and shown %.1f and %.1f ms, mapped %.1f and %.1f ms\n",
                median(gpuApplication), median(examApplication), median(gpuShown), median(examShown), median(gpu),
                median(exam));
    judge({QStringLiteral("exam window kept vs a minimal window composed the same way"),
           median(gpu) > 0 ? median(exam) / median(gpu) : qQNaN(), 1.3, QStringLiteral("x"), true});
    std::printf("  native windows made for frmMavo: at most %g in any run; maps at most %g\n",
                *std::max_element(created.cbegin(), created.cend()),
                onX ? *std::max_element(maps.cbegin(), maps.cend()) : qQNaN());
    judge({QStringLiteral("native windows made for the exam window"),
           *std::max_element(created.cbegin(), created.cend()), 1, QStringLiteral("windows"), true});

    std::printf("\nProcess start to the question paper ready (document complete, text present), median\n");
    std::printf("  minimal QWebEngineView page:       %8.1f ms\n", median(page));
    std::printf("  question view Scriptlet1:          %8.1f ms\n", median(paper));
    judge({QStringLiteral("question paper ready vs a minimal QWebEngineView page"),
           median(paper) / median(page), 1.1, QStringLiteral("x"), false});

    std::printf("\nPeak memory of the main process (VmHWM, 1 s after the paper is ready), median\n");
    std::printf("  minimal QWebEngineView page:       %8.1f MiB\n", median(pagePeak));
    std::printf("  exam window with the paper:        %8.1f MiB\n", median(examPeak));
    judge({QStringLiteral("peak memory vs a minimal QWebEngineView page"), median(examPeak) / median(pagePeak),
           1.1, QStringLiteral("x"), true});
}

// Whether the question view's module earns its place: the program as built
// (the view and the web engine's libraries opened once the window is shown)
// against the same program with the view linked in (the engine's libraries
// loaded with the program), interleaved. Reported, not judged: the figures
// decide the design, not a run.
void moduleBenchmark(int runs)
{
    std::printf("\nThe question view's module against the view linked in: %d runs of each, interleaved\n", runs);
    QList<double> moduleKept, moduleFirst, modulePaper, modulePeak, linkedKept, linkedFirst, linkedPaper, linkedPeak;
    const auto kept = [](const Figures &f) {
        const double mapped = figure(f, "mapped_ns");
        return (qIsNaN(mapped) ? figure(f, "exposed_ns") : mapped) / NsPerMs;
    };
    for (int run = 0; run < runs; ++run) {
        const bool moduleFirstInRun = run % 2 == 0;
        Figures m, l;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == moduleFirstInRun)
                m = runChild(QStringLiteral("bench_exam_window"), {QStringLiteral("start")}, 120);
            else
                l = runChild(QStringLiteral("bench_exam_window_linked"), {QStringLiteral("start")}, 120);
        }
        moduleKept << kept(m);
        moduleFirst << figure(m, "exposed_ns") / NsPerMs;
        modulePaper << figure(m, "paper_ns") / NsPerMs;
        modulePeak << figure(m, "peak_kib") / 1024;
        linkedKept << kept(l);
        linkedFirst << figure(l, "exposed_ns") / NsPerMs;
        linkedPaper << figure(l, "paper_ns") / NsPerMs;
        linkedPeak << figure(l, "peak_kib") / 1024;
        std::printf("  run %d: module kept %.1f ms (painted %.1f), paper %.1f ms, %.1f MiB; "
                    "linked kept %.1f ms (painted %.1f), paper %.1f ms, %.1f MiB\n",
                    run + 1, moduleKept.last(), moduleFirst.last(), modulePaper.last(), modulePeak.last(),
                    linkedKept.last(), linkedFirst.last(), linkedPaper.last(), linkedPeak.last());
        std::fflush(stdout);
    }
    std::printf("  median, module / linked: kept %.1f / %.1f ms (%.2f x), first painted %.1f / %.1f ms, "
                "paper %.1f / %.1f ms (%.2f x), peak %.1f / %.1f MiB\n",
                median(moduleKept), median(linkedKept), median(moduleKept) / median(linkedKept), median(moduleFirst),
                median(linkedFirst), median(modulePaper), median(linkedPaper),
                median(modulePaper) / median(linkedPaper), median(modulePeak), median(linkedPeak));
}

void clockBenchmark(qint64 seconds)
{
    // Three shorter runs of each program, interleaved, rather than one long
    // run of each in turn: the machine's load changes over minutes, and a
    // program measured in a busier minute than its baseline would differ
    // for that alone.
    constexpr int Rounds = 3;
    const qint64 runSeconds = std::max<qint64>(seconds / Rounds, 5);
    std::printf("\nCPU of the running clock: %d runs of %lld s of wall time each, interleaved "
                "(main process, all its threads), median\n",
                Rounds, static_cast<long long>(runSeconds));
    std::fflush(stdout);
    // The idle window is the reference: what the window and the web engine
    // cost with no clock running. One after the other, so that each window
    // is the active one on its screen, as the student's is.
    const QString secondsArgument = QStringLiteral("--seconds=%1").arg(runSeconds);
    const QString program = QStringLiteral("bench_exam_window");
    const int timeout = int(runSeconds) + 120;
    QList<Figures> clocks, idles, baselines;
    for (int round = 0; round < Rounds; ++round) {
        QList<int> order{0, 1, 2};
        std::rotate(order.begin(), order.begin() + round % 3, order.end());
        for (int which : order) {
            if (which == 0)
                clocks << runChild(program, {QStringLiteral("clock"), secondsArgument}, timeout);
            else if (which == 1)
                idles << runChild(program, {QStringLiteral("idle"), secondsArgument}, timeout);
            else
                baselines << runChild(QStringLiteral("bench_idle_baseline"), {secondsArgument}, timeout);
        }
    }

    const auto percent = [](const Figures &f, const char *cpu) {
        return 100.0 * figure(f, cpu) / figure(f, "wall_ns");
    };
    const auto medianPercent = [&percent](const QList<Figures> &runs, const char *cpu) {
        QList<double> values;
        for (const Figures &f : runs)
            values << percent(f, cpu);
        return median(values);
    };
    const auto line = [&percent, &medianPercent](const char *what, const QList<Figures> &runs) {
        QStringList each;
        for (const Figures &f : runs)
            each << QString::number(percent(f, "cpu_ns"), 'f', 3);
        std::printf("  %-27s %.3f %% of one core (runs: %s); %g repaints of frmMavo in the last, focus in %s\n",
                    what, medianPercent(runs, "cpu_ns"), qPrintable(each.join(u", ")),
                    figure(runs.last(), "window_repaints"), runs.last().value(QStringLiteral("focus"), "?").constData());
    };
    for (const Figures &f : std::as_const(clocks)) {
        if (figure(f, "timer_active") != 1)
            std::printf("  tmr時間 was not running at the end of a run: the figure below is not the clock's\n");
    }
    line("exam window, clock running:", clocks);
    line("exam window, idle:", idles);
    std::printf("  baseline, idle:             %.3f %% of one core; focus in %s\n"
                "    (a window of the same size, composed the same way, with a focused QLineEdit and a\n"
                "    QWebEngineView showing a short page)\n",
                medianPercent(baselines, "cpu_ns"), baselines.last().value(QStringLiteral("focus"), "?").constData());
    std::printf("  (the web engine's %g child processes: %.3f %% running, %.3f %% idle)\n",
                figure(clocks.last(), "tree_processes"), medianPercent(clocks, "tree_cpu_ns"),
                medianPercent(idles, "tree_cpu_ns"));
    judge({QStringLiteral("CPU of the idle exam window vs the idle baseline"),
           medianPercent(idles, "cpu_ns") / medianPercent(baselines, "cpu_ns"), 1.2, QStringLiteral("x"), true});
    // Nothing measurable: within a tenth of a percent of one core, about the
    // spread of the idle window's own figure from run to run.
    std::printf("  the clock's own share (running - idle):\n");
    judge({QStringLiteral("CPU the running clock adds"), medianPercent(clocks, "cpu_ns") - medianPercent(idles, "cpu_ns"),
           0.1, QStringLiteral("% of one core"), true});
}

void examBenchmark()
{
    constexpr int Minutes = 60;
    constexpr int FirstMinutes = 5;
    std::printf("\nMemory of the main process over a whole exam: %d ticks of tmr時間, sped up to one a ms\n",
                Minutes * 60);
    std::fflush(stdout);
    const Figures exam = runChild(QStringLiteral("bench_exam_window"),
                                  {QStringLiteral("exam"), QStringLiteral("--ticks=%1").arg(Minutes * 60)}, 300);
    const auto rss = [&exam](int minute) {
        return figure(exam, QStringLiteral("rss_kib_%1").arg(minute));
    };
    const auto heap = [&exam](int minute) {
        return figure(exam, QStringLiteral("heap_bytes_%1").arg(minute)) / 1024;
    };
    std::printf("  %lld ticks in %.1f s; the clock read the real wall clock and showed \"%s\" at the end\n",
                static_cast<long long>(figure(exam, "ticks")), figure(exam, "wall_ns") / 1e9,
                exam.value(QStringLiteral("time_caption")).constData());
    std::printf("  minute:             ");
    const QList<int> shown{1, FirstMinutes, 10, 20, 30, 40, 50, Minutes};
    for (int minute : shown)
        std::printf("%9d", minute);
    std::printf("\n  resident (KiB):     ");
    for (int minute : shown)
        std::printf("%9.0f", rss(minute));
    std::printf("\n  heap in use (KiB):  ");
    for (int minute : shown)
        std::printf("%9.0f", heap(minute));
    std::printf("\n");

    // Growth after the first minutes, when the window and the engine have
    // settled: the largest value of the later minutes over the value then.
    // The heap is the fine measure (to the byte, and only what this process
    // asked for); the resident size moves in pages and with the engine's
    // threads, and is shown beside it.
    double rssMax = 0;
    double heapMax = 0;
    for (int minute = FirstMinutes; minute <= Minutes; ++minute) {
        rssMax = std::max(rssMax, rss(minute));
        heapMax = std::max(heapMax, heap(minute));
    }
    const double rssGrowth = rssMax - rss(FirstMinutes);
    const double heapGrowth = heapMax - heap(FirstMinutes);
    std::printf("  growth after minute %d: heap in use %+.0f KiB, resident %+.0f KiB\n", FirstMinutes,
                heapGrowth, rssGrowth);
    // None, within 16 KiB for the noise of the other threads; so a leak of
    // less than about 5 bytes a tick would go unseen.
    judge({QStringLiteral("memory growth over a whole exam (heap in use)"), heapGrowth, 16,
           QStringLiteral("KiB"), true});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const int runs = int(intArgument(arguments, QStringLiteral("runs"), 7));
    const qint64 seconds = intArgument(arguments, QStringLiteral("seconds"), 90);
    QStringList chosen;
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            chosen << argument;
    }
    if (chosen.isEmpty())
        chosen = {QStringLiteral("startup"), QStringLiteral("clock"), QStringLiteral("exam")};

    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    std::printf("Platform: %s\n\n", qPrintable(platform.isEmpty()
                                                  ? QStringLiteral("xcb on %1").arg(qEnvironmentVariable("DISPLAY"))
                                                  : platform));
    for (const QString &name : chosen) {
        if (name == u"startup")
            startupBenchmarks(runs, QStringLiteral(MAVO_CONTENT_DIR "/00Mavo.dat"));
        else if (name == u"clock")
            clockBenchmark(seconds);
        else if (name == u"exam")
            examBenchmark();
        else if (name == u"module")
            moduleBenchmark(runs);
        else
            fail(QStringLiteral("no benchmark %1 (startup, clock, exam, module)").arg(name));
    }

    std::printf("\nSummary\n");
    bool missed = false;
    for (const Target &target : std::as_const(g_targets)) {
        const bool met = target.value <= target.limit;
        missed = missed || (!met && target.enforced);
        std::printf("  %-55s %s\n", qPrintable(target.what),
                    met ? "met" : target.enforced ? "MISSED" : "MISSED (not met yet)");
    }
    if (g_broken) {
        std::printf("Some benchmark programs failed; see above.\n");
        return 2;
    }
    return missed ? 1 : 0;
}
