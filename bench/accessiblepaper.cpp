// The question paper with and without a screen reader on the desktop: the
// exam window's harness and the minimal page (a bare QWebEngineView with the
// paper's text) as child processes, several times each, interleaved, while
// the accessibility bus says no screen reader runs and while it says one
// does (as Orca says when it starts), the two conditions taking turns. With
// a screen reader both build the page's accessibility tree: the program
// because its engine is set up to, the minimal page because it is given the
// same switch here. Prints the medians, the ratios and whether each target
// is met.
//
//   bench_accessible_paper [--runs=5]
//
// Runs on the AT-SPI bus of a D-Bus session, such as the one
// tests/support/bus/on-accessibility-bus.sh starts; Qt's switch that forces
// its bridge on is taken away from the children, so each follows the bus.
// Exit code 1 when a target is missed, 2 when a program could not run.

#include "benchdriver.h"
#include "benchprobe.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>

#include <cstdio>

using namespace BenchDriver;
using namespace BenchProbe;

namespace {

constexpr double NsPerMs = 1e6;
bool g_broken = false;
bool g_missed = false;

// Tells the accessibility bus whether a screen reader runs; false when the
// bus cannot be reached.
bool setScreenReader(bool running)
{
    for (const char *property : {"IsEnabled", "ScreenReaderEnabled"}) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property)
            << QVariant::fromValue(QDBusVariant(running));
        if (QDBusConnection::sessionBus().call(set).type() != QDBusMessage::ReplyMessage)
            return false;
    }
    return true;
}

Figures runChild(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    return BenchDriver::runChild(program, arguments, 180, environment, g_broken);
}

void judge(const char *what, double ratio, double limit)
{
    const bool met = ratio <= limit;
    g_missed = g_missed || !met;
    std::printf("  %s: ratio %.2f x (target at most %.2f x): %s\n", what, ratio, limit, met ? "met" : "MISSED");
}

struct Condition
{
    const char *name;
    bool screenReader;
    double paperLimit;
    double memoryLimit;
    QList<double> page, pagePeak, exam, examPeak;
};

// One run of both programs in a condition, the one going first alternating.
void runOnce(Condition &condition, int run, const QString &paper)
{
    if (!setScreenReader(condition.screenReader)) {
        std::fprintf(stderr, "the accessibility bus cannot be reached: run on tests/support/bus/on-accessibility-bus.sh\n");
        g_broken = true;
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    QProcessEnvironment baseline = environment;
    if (condition.screenReader)
        baseline.insert(QStringLiteral("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"), QStringLiteral("1"));

    Figures p, e;
    if (run % 2) {
        e = runChild(QStringLiteral("bench_exam_window"), {QStringLiteral("start")}, environment);
        p = runChild(QStringLiteral("bench_minimal_page"), {paper}, baseline);
    } else {
        p = runChild(QStringLiteral("bench_minimal_page"), {paper}, baseline);
        e = runChild(QStringLiteral("bench_exam_window"), {QStringLiteral("start")}, environment);
    }
    condition.page << figure(p, "paper_ns") / NsPerMs;
    condition.pagePeak << figure(p, "peak_kib") / 1024;
    condition.exam << figure(e, "paper_ns") / NsPerMs;
    condition.examPeak << figure(e, "peak_kib") / 1024;
    std::printf("  run %d, %s: minimal page %.1f ms, %.1f MiB; question paper %.1f ms, %.1f MiB\n", run + 1,
                condition.screenReader ? "screen reader" : "none", condition.page.last(), condition.pagePeak.last(),
                condition.exam.last(), condition.examPeak.last());
    std::fflush(stdout);
}

void report(const Condition &condition)
{
    std::printf("\n%s, medians: minimal page %.1f ms, %.1f MiB; question paper %.1f ms, %.1f MiB\n", condition.name,
                median(condition.page), median(condition.pagePeak), median(condition.exam),
                median(condition.examPeak));
    judge("process start to the paper ready vs the minimal page", median(condition.exam) / median(condition.page),
          condition.paperLimit);
    judge("peak memory (VmHWM, 1 s after ready) vs the minimal page",
          median(condition.examPeak) / median(condition.pagePeak), condition.memoryLimit);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = int(intArgument(QCoreApplication::arguments(), QStringLiteral("runs"), 5));
    const QString paper = QStringLiteral(MAVO_CONTENT_DIR "/00Mavo.dat");

    Condition none{"No screen reader running (as bench_run measures it)", false, 1.1, 1.1, {}, {}, {}, {}};
    Condition reader{"A screen reader running (both pages build their accessibility tree)", true, 1.3, 1.3,
                     {}, {}, {}, {}};
    std::printf("The question paper and the minimal page, %d runs of each in each condition, interleaved\n", runs);
    for (int run = 0; run < runs && !g_broken; ++run) {
        // The conditions take turns going first too.
        if (run % 2) {
            runOnce(reader, run, paper);
            runOnce(none, run, paper);
        } else {
            runOnce(none, run, paper);
            runOnce(reader, run, paper);
        }
    }
    report(none);
    report(reader);
    setScreenReader(false);

    if (g_broken)
        return 2;
    return g_missed ? 1 : 0;
}
