#include "soundcues.h"

#include "examcontrols.h"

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

SoundCues::SoundCues(ExamControls &controls, QString appFolder)
    : m_controls(controls)
    , m_soundPath(appFolder + QString::fromUtf16(TimeUpSoundFile))
{
}

void SoundCues::prepareTimeUpSound()
{
    m_controls.setPlayerFileName(m_soundPath);
    m_controls.sendPlayerCommand(QStringLiteral("Open"));
}

void SoundCues::PlaySound()
{
    m_controls.sendPlayerCommand(QStringLiteral("Prev"));
    m_controls.sendPlayerCommand(QStringLiteral("Play"));
}
