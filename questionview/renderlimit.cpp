#include "renderlimit.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QHash>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The parent of process pid, from /proc/<pid>/stat ("pid (name) state ppid
// ..."; the name may hold spaces and brackets, so it is read from the last
// one); 0 where it cannot be read.
qint64 parentOf(const QString &pid)
{
    QFile stat(u"/proc/"_s + pid + u"/stat"_s);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(1024);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// (Chromium rewrites its processes' command lines: the words may be joined
// by spaces rather than ended by nulls.)
bool isZygote(qint64 pid)
{
    QFile cmdline(u"/proc/%1/cmdline"_s.arg(pid));
    return cmdline.open(QIODevice::ReadOnly) && cmdline.read(64 * 1024).contains("--type=zygote");
}

} // namespace

bool RendererMemory::limit(qint64 pid)
{
    const rlimit data{rlim_t(Limit), rlim_t(Limit)};
    return pid > 0 && ::prlimit(pid_t(pid), RLIMIT_DATA, &data, nullptr) == 0;
}

int RendererMemory::limitZygotes()
{
    // This process's descendants: the zygote may sit below a process of the
    // sandbox's own.
    QHash<qint64, QList<qint64>> children;
    const QStringList processes = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : processes) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (number)
            children[parentOf(name)].append(pid);
    }
    int limited = 0;
    QList<qint64> below = children.value(::getpid());
    while (!below.isEmpty()) {
        const qint64 pid = below.takeLast();
        if (isZygote(pid) && limit(pid))
            ++limited;
        below += children.value(pid);
    }
    return limited;
}
