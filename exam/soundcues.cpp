#include "soundcues.h"

#include "player.h"

#include <QCoreApplication>
#include <QDir>

QString withTrailingSeparator(const QString &folder, QChar separator)
{
    return folder.endsWith(separator) ? folder : folder + separator;
}

QString GetAppFolder()
{
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                                 QDir::separator());
}

SoundCues::SoundCues(Player &player, QString appFolder)
    : m_player(player)
    , m_soundPath(appFolder + QString::fromUtf16(TimeUpSoundFile))
{
}

void SoundCues::prepareTimeUpSound()
{
    m_player.setFileName(m_soundPath);
    m_player.command(PlayerCommand::Open);
}

void SoundCues::PlaySound()
{
    m_player.command(PlayerCommand::Prev);
    m_player.command(PlayerCommand::Play);
}
