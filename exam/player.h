#pragma once

// MMControl1 as the exam logic drives it: a file name, and the three commands
// it is ever given. The window's sound player implements it; tests record the
// operations in order. No result of the player is ever looked at.

#include <QString>

enum class PlayerCommand {
    Open, // opens the file named last, ready to play from its start
    Prev, // back to the start of the open sound
    Play, // plays the open sound; returns at once
};

class Player
{
public:
    virtual ~Player() = default;

    // The file the next Open opens.
    virtual void setFileName(const QString &fileName) = 0;
    // Carried out at once.
    virtual void command(PlayerCommand command) = 0;
};
