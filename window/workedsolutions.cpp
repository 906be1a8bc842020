#include "workedsolutions.h"

#include <QFile>

using namespace Qt::StringLiterals;

QString workedSolutions()
{
    QFile solutions(u":/solutions.html"_s);
    if (!solutions.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(solutions.readAll());
}
