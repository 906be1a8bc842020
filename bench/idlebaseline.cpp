// The idle baseline: a window of the exam window's size holding a focused
// QLineEdit, whose caret blinks, and a QWebEngineView with a short page,
// composed as the exam window is (through the GPU, from its first show: the
// web view is in the window before it is shown). Once the page is ready and
// has settled, reports the CPU time of this process over the next --seconds
// of wall time, as bench_exam_window idle does for the exam window.
//
//   bench_idle_baseline [--started=<ns>] [--settle-ms=3000] [--seconds=60]

#include "benchprobe.h"
#include "pageprobe.h"

#include <QLineEdit>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

using namespace BenchProbe;

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ProbeApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qint64 started = processStartNs(arguments);
    const int settleMs = int(intArgument(arguments, QStringLiteral("settle-ms"), 3000));
    const qint64 seconds = intArgument(arguments, QStringLiteral("seconds"), 60);

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setFixedSize(792, 554);
    auto *page = new QWebEngineView(&window);
    page->setObjectName(QStringLiteral("page"));
    page->setGeometry(160, 20, 620, 380);
    page->setHtml(QStringLiteral("<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\"></head>"
                                 "<body><p>数学 模擬試験</p></body></html>"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setGeometry(300, 480, 300, 30);

    const auto measure = [seconds] {
        const qint64 wall0 = monotonicNs();
        const qint64 cpu0 = processCpuNs();
        QTimer::singleShot(int(seconds * 1000), qApp, [wall0, cpu0] {
            report("cpu_ns", processCpuNs() - cpu0);
            report("wall_ns", monotonicNs() - wall0);
            const QWidget *focus = QApplication::focusWidget();
            report("focus", focus ? focus->objectName() : QStringLiteral("-"));
            QApplication::quit();
        });
    };
    app.onFirstExpose(QStringLiteral("window"), [started](qint64 exposed) { report("exposed_ns", exposed - started); });
    PageProbe probe(QStringLiteral("page"), [started, settleMs, measure](qint64 ready) {
        report("paper_ns", ready - started);
        QTimer::singleShot(settleMs, qApp, measure);
    });

    window.show();
    window.activateWindow();
    edit->setFocus();
    return app.exec();
}
