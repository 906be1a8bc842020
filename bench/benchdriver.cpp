#include "benchdriver.h"

#include "benchprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace BenchDriver {

Figures runChild(const QString &program, const QStringList &arguments, int timeoutSeconds,
                 const QProcessEnvironment &environment, bool &broken)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The process start the program counts from is taken right before it.
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(program),
                  QStringList(arguments) << QStringLiteral("--started=%1").arg(BenchProbe::monotonicNs()));
    const bool finished = process.waitForFinished(timeoutSeconds * 1000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }

    Figures figures;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s %s %s; its standard error:\n%s\n", qPrintable(program),
                     qPrintable(arguments.join(u' ')), finished ? "failed" : "timed out",
                     process.readAllStandardError().constData());
        broken = true;
        return figures;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            figures.insert(QString::fromUtf8(line.left(space)), line.mid(space + 1));
    }
    return figures;
}

double figure(const Figures &figures, const QString &name)
{
    bool ok = false;
    const double value = figures.value(name).toDouble(&ok);
    return ok ? value : qQNaN();
}

double figure(const Figures &figures, const char *name)
{
    return figure(figures, QString::fromLatin1(name));
}

double median(QList<double> values)
{
    values.removeIf([](double v) { return qIsNaN(v); });
    if (values.isEmpty())
        return qQNaN();
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

} // namespace BenchDriver
