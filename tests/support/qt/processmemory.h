#pragma once

// What the kernel says of a process's memory, for tests that hold the
// program or its renderers to a bound.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// This process's resident memory, in kilobytes; -1 where it cannot be read.
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The limit on data memory the kernel holds process pid to, in bytes (soft
// and hard alike); -1 for none, or unreadable.
inline qint64 dataLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max data size"))
            continue;
        const QList<QByteArray> words = line.mid(13).simplified().split(' ');
        if (words.size() < 2 || words.at(0) != words.at(1))
            return -1;
        bool number = false;
        const qint64 bytes = words.at(0).toLongLong(&number);
        return number ? bytes : -1;
    }
    return -1;
}
