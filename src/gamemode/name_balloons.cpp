// The name balloons over actors and their placement setting.

#include "gamemode/game_mode.h"

void CGameMode::LoadNameBalloonPos() {}

void CGameMode::SaveNameBalloonPos() {}

void CGameMode::SaveInstallPath() {}
