#pragma once

// MMControl1, the exam window's invisible sound player: the chime, checked
// and loaded once when the player is made, on QSoundEffect. A chime that
// cannot be played leaves the exam silent: one warning line on standard
// error, never a dialog.

#include "chime.h"

#include <QObject>
#include <QSoundEffect>

class SoundPlayer : public QObject, public Chime
{
    Q_OBJECT

public:
    // chimeFile: the full path of Zikan.wav.
    explicit SoundPlayer(const QString &chimeFile, QObject *parent = nullptr);

    void play() override;

private:
    QSoundEffect m_effect;
};
