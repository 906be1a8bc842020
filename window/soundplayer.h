#pragma once

// MMControl1, the exam window's invisible sound player: the chime, read,
// checked and loaded once when the player is made, on QSoundEffect, which
// gets the very bytes that were checked (a sealed copy in memory), never the
// file again by name. A chime that cannot be played leaves the exam silent:
// one warning line on standard error, never a dialog.

#include "chime.h"
#include "sealedcopy.h"

#include <QObject>
#include <QSoundEffect>

#include <memory>

class SoundPlayer : public QObject, public Chime
{
    Q_OBJECT

public:
    // chimeFile: the full path of Zikan.wav.
    explicit SoundPlayer(const QString &chimeFile, QObject *parent = nullptr);

    void play() override;

private:
    std::unique_ptr<SealedCopy> m_chime;
    QSoundEffect m_effect;
};
