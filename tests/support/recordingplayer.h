#pragma once

// The player as the logic tests see it: every operation, in the order given,
// as "FileName=<path>", "Open", "Prev" or "Play".

#include "player.h"

#include <QStringList>

class RecordingPlayer : public Player
{
public:
    void setFileName(const QString &fileName) override
    {
        log << QStringLiteral("FileName=") + fileName;
    }
    void command(PlayerCommand command) override
    {
        switch (command) {
        case PlayerCommand::Open:
            log << QStringLiteral("Open");
            break;
        case PlayerCommand::Prev:
            log << QStringLiteral("Prev");
            break;
        case PlayerCommand::Play:
            log << QStringLiteral("Play");
            break;
        }
    }

    QStringList log;
};
