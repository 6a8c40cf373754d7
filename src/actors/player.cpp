#include "actors/player.h"

#include "gamemode/player_start_cell.h"

CPlayer::CPlayer() {
    m_cellX = g_playerStartCell.x;
    m_cellY = g_playerStartCell.y;
}
