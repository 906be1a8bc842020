#pragma once

// The driver's side of the benchmark programs (bench_run,
// bench_accessible_paper): runs one program beside it, telling it when it
// was started, reads its "name value" lines (see benchprobe.h), and takes
// the median of several runs. Qt Core only.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace BenchDriver {

// One program's "name value" lines.
using Figures = QHash<QString, QByteArray>;

// Runs program, found beside this one, with arguments in environment. A
// program that fails or overruns gives no figures, says so on standard
// error with its own, and sets broken.
Figures runChild(const QString &program, const QStringList &arguments, int timeoutSeconds,
                 const QProcessEnvironment &environment, bool &broken);

// The named figure, NaN where the program gave none.
double figure(const Figures &figures, const QString &name);
double figure(const Figures &figures, const char *name);

// The median of the values that are not NaN; NaN if there are none.
double median(QList<double> values);

} // namespace BenchDriver
