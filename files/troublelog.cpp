#include "troublelog.h"

#include "messagegate.h"

#include <QtDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

TroubleLog::TroubleLog(const QString &source)
    : m_source(source)
{
}

TroubleLog::~TroubleLog()
{
    for (const Kind &kind : m_kinds) {
        if (kind.leftOut > 0)
            qCWarning(programLines).noquote() << u"%1: %2 more like that left out (%3)"_s.arg(m_source).arg(kind.leftOut).arg(kind.name);
    }
}

void TroubleLog::report(const QString &kind, const QString &message, qint64 shown)
{
    auto known = std::find_if(m_kinds.begin(), m_kinds.end(), [&kind](const Kind &k) { return k.name == kind; });
    if (known == m_kinds.end())
        known = m_kinds.insert(m_kinds.end(), {kind, 0, 0});
    if (known->written >= shown) {
        ++known->leftOut;
        return;
    }
    ++known->written;
    qCWarning(programLines).noquote() << m_source + u": "_s + message;
}
