#pragma once

// The sound player's effect as a test sees it. The effect lives on the
// player's own thread, so what a test asks of it is asked there, and its
// changes are counted as they reach the test's thread. What it was given to
// play: the bytes of the chime's file as they were when it was checked, in
// a sealed copy of the program's own, not the file itself by name.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QSoundEffect>
#include <QString>
#include <QTimer>
#include <QUrl>

// What ask returns, asked on the effect's own thread, after everything the
// player has already asked of the effect there.
template<typename Ask>
auto askEffect(QSoundEffect *effect, Ask ask) -> decltype(ask())
{
    decltype(ask()) answer{};
    QMetaObject::invokeMethod(effect, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

inline QSoundEffect::Status statusOf(QSoundEffect *effect)
{
    return askEffect(effect, [effect] { return QSoundEffect::Status(effect->status()); });
}

inline bool isPlaying(QSoundEffect *effect)
{
    return askEffect(effect, [effect] { return effect->isPlaying(); });
}

inline QUrl sourceOf(QSoundEffect *effect)
{
    return askEffect(effect, [effect] { return effect->source(); });
}

// The effect's status once it has loaded its sound or given up: waits on
// its status changes. The first load can take many seconds on a busy
// machine; the bound only keeps a test from waiting for good.
inline QSoundEffect::Status loadedStatus(QSoundEffect *effect, int timeoutMs = 120000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop changed;
    QTimer::singleShot(timeoutMs, &changed, &QEventLoop::quit);
    // Connected before the status is asked: a change after the question
    // ends the wait, one before it is in the answer.
    QObject::connect(effect, &QSoundEffect::statusChanged, &changed, &QEventLoop::quit);
    for (;;) {
        const QSoundEffect::Status status = statusOf(effect);
        if (status == QSoundEffect::Ready || status == QSoundEffect::Error || deadline.hasExpired())
            return status;
        changed.exec();
    }
}

// How many times the effect has started or stopped playing since this was
// made.
class PlayingChanges : public QObject
{
public:
    explicit PlayingChanges(QSoundEffect *effect)
    {
        connect(effect, &QSoundEffect::playingChanged, this, [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// Empty when effect plays a sealed copy of the file at path as it is now;
// what is wrong otherwise.
inline QString playsCopyOf(QSoundEffect *effect, const QString &path)
{
    const QUrl played = sourceOf(effect);
    const QString source = played.toLocalFile();
    if (!source.startsWith(QStringLiteral("/proc/self/fd/")))
        return QStringLiteral("plays %1, not a copy of its own").arg(played.toString());
    QFile copy(source);
    QFile original(path);
    if (!copy.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1 or %2").arg(source, path);
    if (copy.readAll() != original.readAll())
        return QStringLiteral("plays bytes other than those of %1").arg(path);
    return QString();
}
