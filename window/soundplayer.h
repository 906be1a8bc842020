#pragma once

// MMControl1, the exam window's invisible sound player: the chime, read,
// checked and loaded once when the player is made, on QSoundEffect, which
// gets the very bytes that were checked (a sealed copy in memory), never the
// file again by name. A chime that cannot be played leaves the exam silent:
// one warning line on standard error, never a dialog.
//
// The effect lives on a thread of the player's own and rings there: the
// sound system can wait without end for a sound server that has stopped
// answering, and the exam window must go on all the same. The player
// waits a moment for that thread when it goes and leaves a thread still
// stuck to the program's exit deadline (app/exitdeadline.h).

#include "chime.h"
#include "sealedcopy.h"

#include <QObject>

#include <memory>

class QSoundEffect;
class QThread;

class SoundPlayer : public QObject, public Chime
{
    Q_OBJECT

public:
    // chimeFile: the full path of Zikan.wav.
    explicit SoundPlayer(const QString &chimeFile, QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play() override;

    // The effect, which lives on the player's thread: whatever is asked of
    // it is asked there (tests read it so).
    QSoundEffect *effect() const { return m_effect; }

private:
    std::unique_ptr<SealedCopy> m_chime;
    QThread *m_ringer;
    QSoundEffect *m_effect;
};
