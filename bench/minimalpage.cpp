// The question-paper baseline: a bare QWebEngineView, with none of the
// program's settings, showing a plain page with the question paper's text
// (its markup, styles, scripts and figures left out). Reports the time from
// process start to the document ready with its text, and the peak memory of
// this process a second later.
//
//   bench_minimal_page <paper.html> [--started=<ns>] [--settle-ms=1000]

#include "benchprobe.h"
#include "pageprobe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineView>

namespace {

// The visible text of an HTML document, one paragraph per block.
QString plainPage(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<(style|script|head)\\b.*?</\\1>"),
                                   QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::DotMatchesEverythingOption));
    text.replace(QRegularExpression(QStringLiteral("<(p|div|li|h\\d|tr|br|figure)\\b[^>]*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));

    QString body;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString paragraph = line.simplified();
        if (!paragraph.isEmpty())
            body += QStringLiteral("<p>%1</p>\n").arg(paragraph);
    }
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"></head>"
                          "<body>\n%1</body></html>\n")
        .arg(body);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ProbeApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qint64 started = BenchProbe::processStartNs(arguments);
    const int settleMs = int(BenchProbe::intArgument(arguments, QStringLiteral("settle-ms"), 1000));

    if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1String("--")))
        BenchProbe::fail(QStringLiteral("usage: bench_minimal_page <paper.html> [--started=<ns>]"));
    QFile paper(arguments.at(1));
    if (!paper.open(QIODevice::ReadOnly))
        BenchProbe::fail(QStringLiteral("cannot read %1").arg(paper.fileName()));
    const QString html = plainPage(QString::fromUtf8(paper.readAll()));

    app.onFirstExpose(QStringLiteral("page"), [started](qint64 exposed) {
        BenchProbe::report("exposed_ns", exposed - started);
    });
    PageProbe probe(QStringLiteral("page"), [started, settleMs](qint64 ready) {
        BenchProbe::report("paper_ns", ready - started);
        QTimer::singleShot(settleMs, qApp, [] {
            BenchProbe::report("peak_kib", BenchProbe::statusKiB("VmHWM"));
            QApplication::quit();
        });
    });

    QWebEngineView view;
    view.setObjectName(QStringLiteral("page"));
    view.resize(792, 554);
    view.setHtml(html);
    view.show();
    return app.exec();
}
