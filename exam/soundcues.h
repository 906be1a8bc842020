#pragma once

// The time-up sound: "Zikan.wav" in the program's folder, opened by the
// player on every clock tick and played from its start at time-up or when
// the question document asks for it. Results of the player are never looked
// at: a missing sound leaves the exam silent and changes nothing else.

#include <QChar>
#include <QString>

class Player;

// The running program's folder with exactly one trailing separator of this
// platform ("\" on Windows, "/" elsewhere).
QString GetAppFolder();
// folder with exactly one trailing separator: added when missing, never doubled.
QString withTrailingSeparator(const QString &folder, QChar separator);

inline constexpr char16_t TimeUpSoundFile[] = u"Zikan.wav";

class SoundCues
{
public:
    SoundCues(Player &player, QString appFolder);

    // Has the player open the time-up sound (file name, then Open).
    void prepareTimeUpSound();
    // Rewinds the open sound and plays it (Prev, then Play).
    void PlaySound();

private:
    Player &m_player;
    QString m_soundPath;
};
