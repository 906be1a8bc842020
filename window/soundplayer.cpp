#include "soundplayer.h"

#include "printable.h"
#include "regularfile.h"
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
    const ReadFile read = readRegularFile(QFileInfo(chimeFile).absoluteFilePath());
    QString problem = read.trouble != ReadFile::Trouble::None ? read.problem : chimeProblem(read.bytes);
    if (problem.isEmpty()) {
        m_chime = std::make_unique<SealedCopy>("Zikan.wav", read.bytes);
        if (!m_chime->isValid())
            problem = u"cannot be kept in memory"_s;
    }
    if (!problem.isEmpty()) {
        TroubleLog(objectName())
                .report(u"chime"_s, u"%1 %2; the exam runs without the time-up sound"_s.arg(printable(chimeFile), problem));
        return;
    }
    m_effect.setSource(QUrl::fromLocalFile(m_chime->path()));
}

void SoundPlayer::play()
{
    if (m_effect.source().isEmpty())
        return;
    m_effect.stop(); // from the first sample, even while a ring still sounds
    m_effect.play();
}
