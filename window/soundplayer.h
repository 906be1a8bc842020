#pragma once

// MMControl1, the exam window's invisible sound player: a file-name property
// and the commands Open, Prev and Play, on QSoundEffect. The clock has
// the same file opened every second, so opening the file that is already
// open does nothing at all. A sound that cannot be opened or played leaves
// the exam silent: one warning line on standard error, never a dialog.

#include "player.h"

#include <QObject>
#include <QSoundEffect>
#include <QString>

class SoundPlayer : public QObject, public Player
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);

    void setFileName(const QString &fileName) override { m_fileName = fileName; }

    // Carried out at once.
    void command(PlayerCommand command) override;

    // The file the last "Open" opened; empty while nothing is open.
    QString openFile() const { return m_openFile; }
    bool isPlaying() const { return m_effect.isPlaying(); }

private:
    void open();
    void warnOnce(const QString &message);

    QSoundEffect m_effect;
    QString m_fileName;
    QString m_openFile;
    bool m_warned = false;
};
