#include "soundplayer.h"

#include "messagegate.h"
#include "printable.h"
#include "regularfile.h"
#include "troublelog.h"
#include "wavecheck.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// How long a closing window waits for the sound system to let the effect
// go; ordinarily a few milliseconds.
constexpr int LettingGo = 250;

} // namespace

SoundPlayer::SoundPlayer(const QString &chimeFile, QObject *parent)
    : QObject(parent)
    , m_ringer(new QThread)
    , m_effect(new QSoundEffect)
{
    setObjectName(u"MMControl1"_s);
    m_ringer->setObjectName(u"MMControl1 ringer"_s);
    m_effect->setObjectName(u"MMControl1 effect"_s);
    m_effect->moveToThread(m_ringer);
    m_ringer->start();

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
        m_chime.reset();
        TroubleLog(objectName())
                .report(u"chime"_s, u"%1 %2; the exam runs without the time-up sound"_s.arg(printable(chimeFile), problem));
        return;
    }
    // Without a sound server Qt Multimedia says so in two lines of its own
    // that do not say what it means for the exam.
    static const bool ownWordsGiven = [] {
        sayInOwnWords({u"PulseAudioService: pa_context_connect() failed"_s, u"No audio device detected"_s},
                      u"MMControl1: no sound server answers; the exam runs without the time-up sound"_s);
        return true;
    }();
    Q_UNUSED(ownWordsGiven);
    // Loaded on the effect's thread, where the sound system is first asked
    // for a stream.
    QMetaObject::invokeMethod(m_effect, [effect = m_effect, source = QUrl::fromLocalFile(m_chime->path())] {
        effect->setSource(source);
    });
}

SoundPlayer::~SoundPlayer()
{
    // The effect is deleted on its own thread, which then ends; a deferred
    // delete posted from here would not run before that thread's loop
    // stops. One stuck in the sound system is left as it is: it must not
    // hold the window's closing, and the exit deadline ends it.
    QMetaObject::invokeMethod(m_effect, [effect = m_effect] {
        QThread *ringer = effect->thread();
        delete effect;
        ringer->quit();
    });
    if (m_ringer->wait(QDeadlineTimer(LettingGo))) {
        delete m_ringer;
        return;
    }
    // Deleting a running QThread would end the program at once: this one
    // goes should it ever finish, and keeps the copy the effect may still
    // read until then.
    std::shared_ptr<SealedCopy> chime = std::move(m_chime);
    QThread *ringer = m_ringer;
    connect(ringer, &QThread::finished, ringer, [ringer, chime] { ringer->deleteLater(); });
    if (ringer->isFinished())
        ringer->deleteLater();
}

void SoundPlayer::play()
{
    if (!m_chime)
        return;
    QMetaObject::invokeMethod(m_effect, [effect = m_effect] {
        effect->stop(); // from the first sample, even while a ring still sounds
        effect->play();
    });
}
