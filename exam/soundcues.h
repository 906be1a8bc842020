#pragma once

// The time-up sound: the chime beside the program, opened by the player on
// every clock tick and played from its start at time-up or when the question
// document asks for it. Results of the player are never looked at: a missing
// sound leaves the exam silent and changes nothing else.

#include <QString>

class Player;

class SoundCues
{
public:
    // chimeFile: the full path of Zikan.wav.
    SoundCues(Player &player, QString chimeFile);

    // Has the player open the time-up sound (file name, then Open).
    void prepareTimeUpSound();
    // Rewinds the open sound and plays it (Prev, then Play).
    void PlaySound();

private:
    Player &m_player;
    QString m_chimeFile;
};
