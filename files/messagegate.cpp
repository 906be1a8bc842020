#include "messagegate.h"

#include "printable.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(programLines, "mavo")

namespace {

constexpr qint64 ShownPerKind = 3;
constexpr qsizetype LineLimit = 300;
// Lines of the same kind start alike: the kind is the start of the line.
constexpr qsizetype KindPrefix = 32;
// A page could make every line a kind of its own: past this many kinds,
// new ones are counted together.
constexpr qsizetype KindLimit = 256;

QMutex g_mutex;
QHash<QString, qint64> g_seen;

bool isPowerOfTen(qint64 n)
{
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

void write(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void gate(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A page's message may be megabytes: only what can be shown is copied.
    const QStringView shown = QStringView(message).left(LineLimit + 1);
    if (context.category && qstrcmp(context.category, programLines().categoryName()) == 0) {
        write(printable(shown, LineLimit, Backslash::Kept));
        return;
    }
    const QString line = printable(qFormatLogMessage(type, context, shown.toString()), LineLimit, Backslash::Kept);
    {
        QMutexLocker lock(&g_mutex);
        QString kind = QString::number(int(type)) + line.left(KindPrefix);
        if (!g_seen.contains(kind) && g_seen.size() >= KindLimit)
            kind = u"others"_s;
        const qint64 count = ++g_seen[kind];
        if (count > ShownPerKind) {
            const qint64 leftOut = count - ShownPerKind;
            if (isPowerOfTen(leftOut))
                write(u"(%1 more lines like \"%2…\" left out)"_s.arg(leftOut).arg(line.left(KindPrefix)));
            if (type != QtFatalMsg)
                return;
        } else {
            write(line);
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void installMessageGate()
{
    qInstallMessageHandler(gate);
}
