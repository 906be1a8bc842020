#pragma once

// What the sound player was given to play: the bytes of the chime's file as
// they were when it was checked, in a sealed copy of the program's own, not
// the file itself by name.

#include <QFile>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

// Empty when effect plays a sealed copy of the file at path as it is now;
// what is wrong otherwise.
inline QString playsCopyOf(const QSoundEffect &effect, const QString &path)
{
    const QString source = effect.source().toLocalFile();
    if (!source.startsWith(QStringLiteral("/proc/self/fd/")))
        return QStringLiteral("plays %1, not a copy of its own").arg(effect.source().toString());
    QFile copy(source);
    QFile original(path);
    if (!copy.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1 or %2").arg(source, path);
    if (copy.readAll() != original.readAll())
        return QStringLiteral("plays bytes other than those of %1").arg(path);
    return QString();
}
