#include "soundcues.h"

#include "player.h"

SoundCues::SoundCues(Player &player, QString chimeFile)
    : m_player(player)
    , m_chimeFile(std::move(chimeFile))
{
}

void SoundCues::prepareTimeUpSound()
{
    m_player.setFileName(m_chimeFile);
    m_player.command(PlayerCommand::Open);
}

void SoundCues::PlaySound()
{
    m_player.command(PlayerCommand::Prev);
    m_player.command(PlayerCommand::Play);
}
