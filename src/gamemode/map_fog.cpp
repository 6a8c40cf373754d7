// The per-map fog of the session's fog table.

#include "gamemode/game_mode.h"

void CGameMode::ApplyFog(int) {}
