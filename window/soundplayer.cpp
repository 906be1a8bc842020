#include "soundplayer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

namespace {

// What keeps the file at path from being played, or empty when it looks
// like a sound QSoundEffect plays: a RIFF WAVE file with PCM or float
// samples whose chunks all end within the file. Checked here so that a bad
// file is named once, in plain words, instead of failing later in the
// decoder or playing a chime cut off in the middle.
QString soundFileProblem(const QFileInfo &file)
{
    if (!file.exists())
        return QStringLiteral("is missing");
    if (!file.isFile())
        return QStringLiteral("is not a file");
    if (file.size() == 0)
        return QStringLiteral("is empty");

    QFile sound(file.absoluteFilePath());
    if (!sound.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read (%1)").arg(sound.errorString());
    const QByteArray header = sound.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return QStringLiteral("is not a WAVE sound");

    bool format = false;
    while (true) {
        const QByteArray chunk = sound.read(8);
        if (chunk.size() < 8)
            return format ? QStringLiteral("has no sound data") : QStringLiteral("has no sound format");
        const QByteArray id = chunk.left(4);
        const qint64 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (sound.pos() + size > file.size())
            return QStringLiteral("is cut short: its \"%1\" chunk ends after the file")
                .arg(QString::fromLatin1(id));
        if (id == "fmt ") {
            const QByteArray fmt = sound.read(size);
            const quint16 tag = fmt.size() >= 16 ? qFromLittleEndian<quint16>(fmt.constData()) : 0;
            const quint16 channels = fmt.size() >= 16 ? qFromLittleEndian<quint16>(fmt.constData() + 2) : 0;
            // PCM, IEEE float, or the extensible header that wraps them.
            if (tag != 1 && tag != 3 && tag != 0xFFFE)
                return QStringLiteral("is not a PCM WAVE sound (format %1)").arg(tag);
            if (channels == 0)
                return QStringLiteral("is not a WAVE sound (no channels)");
            format = true;
        } else if (id == "data") {
            if (!format)
                return QStringLiteral("has no sound format before its sound data");
            if (size == 0)
                return QStringLiteral("has no sound data");
            return QString();
        } else {
            sound.skip(size);
        }
        sound.skip(size % 2); // chunks are padded to an even length
    }
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
    , m_effect(this)
{
    setObjectName(QStringLiteral("MMControl1"));
    // Only files that pass soundFileProblem() reach QSoundEffect, so a bad
    // file gets this player's one warning line and not Qt's as well.
}

void SoundPlayer::command(PlayerCommand command)
{
    switch (command) {
    case PlayerCommand::Open:
        open();
        break;
    case PlayerCommand::Prev:
        m_effect.stop(); // the next Play starts from the first sample
        break;
    case PlayerCommand::Play:
        if (!m_openFile.isEmpty())
            m_effect.play();
        break;
    }
}

void SoundPlayer::open()
{
    if (m_fileName == m_openFile)
        return;
    m_openFile = m_fileName;

    const QFileInfo file(m_fileName);
    const QString problem = soundFileProblem(file);
    if (!problem.isEmpty()) {
        warnOnce(QStringLiteral("MMControl1: %1 %2").arg(m_fileName, problem));
        m_effect.setSource(QUrl());
        return;
    }
    m_effect.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void SoundPlayer::warnOnce(const QString &message)
{
    if (m_warned)
        return;
    m_warned = true;
    qWarning().noquote() << message + QStringLiteral("; the exam runs without the time-up sound");
}
