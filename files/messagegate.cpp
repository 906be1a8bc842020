#include "messagegate.h"

#include "printable.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define MAVO_SANITIZER_REPORTS
#endif

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(programLines, "mavo")

namespace {

constexpr qint64 ShownPerKind = 3;
constexpr qsizetype LineLimit = 300;
// Lines of the same kind start alike, but for their numbers (times,
// process ids, addresses, counts): the kind is the start of the line
// without its digits.
constexpr qsizetype KindPrefix = 32;
// A page could make every line a kind of its own: past this many kinds,
// new ones are counted together.
constexpr qsizetype KindLimit = 256;
// Of a line written straight to standard error, no more than this many
// bytes are kept (enough for the line limit in any UTF-8); the rest of it
// is read and dropped, and the line shown cut short.
constexpr qsizetype RawLineLimit = 4 * LineLimit + 4;
// Of a message of several lines, no more than this many are written.
constexpr qsizetype MessageLines = 24;
// What stands before each line of a message after its first.
const QString ContinuedLine = u"    "_s;

// Never destroyed: the thread that reads standard error may still pass a
// line while the process exits.
struct OwnWords
{
    QStringList starts;
    QString line;
    bool said = false;
};

struct GateState
{
    QMutex mutex;
    QHash<QString, qint64> seen;
    QList<OwnWords> ownWords;
    int out = STDERR_FILENO; // where the lines that pass are written
};

GateState &state()
{
    static GateState *const gate = new GateState;
    return *gate;
}

bool isPowerOfTen(qint64 n)
{
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

void write(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    const int out = state().out;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t now = ::write(out, bytes.constData() + written, size_t(bytes.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return;
        written += now;
    }
}

// Writes lines, printable ones (a message of several lines, its first line
// first), unless messages of its kind have been written often enough
// already: then it is counted. source tells apart lines that came by
// different ways (Qt's message types, standard error itself).
void pass(int source, const QStringList &lines)
{
    const QString &line = lines.first();
    QMutexLocker lock(&state().mutex);
    QString kind = QString::number(source) + u' ';
    for (const QChar c : QStringView(line).left(2 * KindPrefix)) {
        if (!c.isDigit())
            kind += c;
    }
    kind.truncate(KindPrefix + 4);
    QHash<QString, qint64> &seen = state().seen;
    if (!seen.contains(kind) && seen.size() >= KindLimit)
        kind = u"others"_s;
    const qint64 count = ++seen[kind];
    if (count <= ShownPerKind) {
        for (const QString &shown : lines)
            write(shown);
        return;
    }
    const qint64 leftOut = count - ShownPerKind;
    if (isPowerOfTen(leftOut))
        write(u"(%1 more lines like \"%2…\" left out)"_s.arg(leftOut).arg(line.left(KindPrefix)));
}

// A message of several lines (the web engine's account of its graphics is
// one) keeps them: each line made printable and cut short, those after the
// first indented under it, so that no line of a message can pass for a
// line of its own; past MessageLines, the rest are counted.
QStringList printableLines(QStringView message, qsizetype linesCutOff)
{
    QStringList lines;
    qsizetype start = 0;
    while (start <= message.size() && lines.size() < MessageLines) {
        qsizetype end = message.indexOf(u'\n', start);
        if (end < 0)
            end = message.size();
        const QStringView line = message.mid(start, std::min(end - start, LineLimit + 1));
        if (lines.isEmpty())
            lines << printable(line, LineLimit, Backslash::Kept);
        else if (!line.trimmed().isEmpty())
            lines << ContinuedLine + printable(line, LineLimit, Backslash::Kept);
        start = end + 1;
    }
    const qsizetype leftOut = (start < message.size() ? message.mid(start).count(u'\n') + 1 : 0) + linesCutOff;
    if (leftOut > 0)
        lines << ContinuedLine + u"(%1 more lines of this message left out)"_s.arg(leftOut);
    return lines;
}

// Whether everything is to be let through as it is written.
bool raw()
{
    static const bool asked = qEnvironmentVariable("MAVO_RAW_STDERR") == u"1";
    return asked;
}

void gate(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, programLines().categoryName()) == 0) {
        QMutexLocker lock(&state().mutex);
        write(printable(QStringView(message).left(LineLimit + 1), LineLimit, Backslash::Kept));
        return;
    }
    if (type != QtFatalMsg) {
        QMutexLocker lock(&state().mutex);
        for (OwnWords &words : state().ownWords) {
            const auto said = [&message](const QString &start) { return message.startsWith(start); };
            if (std::any_of(words.starts.cbegin(), words.starts.cend(), said)) {
                if (!words.said)
                    write(words.line);
                words.said = true;
                return;
            }
        }
    }
    // A page's message may be megabytes: only what can be shown is copied.
    const QStringView shown = QStringView(message).left(MessageLines * (LineLimit + 1));
    const qsizetype linesCutOff = QStringView(message).mid(shown.size()).count(u'\n');
    pass(int(type), printableLines(qFormatLogMessage(type, context, shown.toString()), linesCutOff));
    if (type == QtFatalMsg)
        std::abort();
}

// What a school's support asks for: every message as Qt formats it.
void passRaw(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&state().mutex);
        write(qFormatLogMessage(type, context, message));
    }
    if (type == QtFatalMsg)
        std::abort();
}

// What comes through standard error's pipe, line by line, passed on as the
// gate's own lines are, until the pipe ends (with the process).
void readStandardError(int pipe)
{
    // After Qt's message types.
    constexpr int StandardErrorLines = 100;
    QByteArray line;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(pipe, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const char *next = chunk;
        const char *const end = chunk + got;
        while (next < end) {
            const char *const newline = static_cast<const char *>(std::memchr(next, '\n', size_t(end - next)));
            const char *const stop = newline ? newline : end;
            line.append(next, std::min<qsizetype>(stop - next, std::max<qsizetype>(0, RawLineLimit - line.size())));
            next = newline ? newline + 1 : end;
            if (newline) {
                pass(StandardErrorLines, {printable(QString::fromUtf8(line), LineLimit)});
                line.clear();
            }
        }
    }
    ::close(pipe);
}

} // namespace

void installMessageGate()
{
    if (raw()) {
        qInstallMessageHandler(passRaw);
        return;
    }
    // The web engine's account of its graphics and switches, written at
    // every start, is for whoever asks for it (QT_LOGGING_RULES, which
    // comes after these rules, or MAVO_RAW_STDERR=1).
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
    qInstallMessageHandler(gate);
}

void sayInOwnWords(const QStringList &starts, const QString &line)
{
    QMutexLocker lock(&state().mutex);
    state().ownWords.append({starts, printable(line, LineLimit, Backslash::Kept)});
}

void gateStandardError()
{
    if (raw())
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (terminal < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        for (const int fd : {ends[0], ends[1], terminal}) {
            if (fd >= 0)
                ::close(fd);
        }
        return;
    }
    ::close(ends[1]);
    {
        QMutexLocker lock(&state().mutex);
        state().out = terminal;
    }
#ifdef MAVO_SANITIZER_REPORTS
    // In the sanitizer build the sanitizers' reports are the verdict of a
    // test, and one comes as the process dies: they go to the real standard
    // error, whole, at once.
    __sanitizer_set_report_fd(reinterpret_cast<void *>(intptr_t(terminal)));
#endif
    // Never joined: it ends with the process, whatever it is reading.
    std::thread(readStandardError, ends[0]).detach();
}
