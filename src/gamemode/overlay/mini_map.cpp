// The mini-map over the world with the player and the marks.

#include "gamemode/game_mode.h"

void CGameMode::DrawMiniMap() {}
