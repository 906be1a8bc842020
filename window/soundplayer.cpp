#include "soundplayer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
    , m_effect(this)
{
    setObjectName(QStringLiteral("MMControl1"));
    // A file that QSoundEffect cannot decode gets its own warning from Qt,
    // which is the one line for it; this player warns only about the files
    // it never hands over.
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

    const QFileInfo file(QDir::fromNativeSeparators(m_fileName));
    if (!file.isFile() || file.size() == 0) {
        warnOnce(QStringLiteral("cannot open %1").arg(m_fileName));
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
