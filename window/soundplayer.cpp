#include "soundplayer.h"

#include "printable.h"
#include "troublelog.h"
#include "wavecheck.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

SoundPlayer::SoundPlayer(const QString &chimeFile, QObject *parent)
    : QObject(parent)
    , m_effect(this)
{
    setObjectName(u"MMControl1"_s);
    // Only a file that passes the check reaches QSoundEffect, so a bad file
    // gets this player's one line and not Qt's as well.
    const QString path = QFileInfo(chimeFile).absoluteFilePath();
    const QString problem = chimeProblem(path);
    if (!problem.isEmpty()) {
        TroubleLog(objectName())
                .report(u"chime"_s, u"%1 %2; the exam runs without the time-up sound"_s.arg(printable(chimeFile), problem));
        return;
    }
    m_effect.setSource(QUrl::fromLocalFile(path));
}

void SoundPlayer::play()
{
    if (m_effect.source().isEmpty())
        return;
    m_effect.stop(); // from the first sample, even while a ring still sounds
    m_effect.play();
}
