// What the frame runs for the mode besides the world: the paced emblem requests, the NPC
// illustration, the repeating sounds and the queued status raises.

#include "gamemode/game_mode.h"

void CGameMode::ProcessEmblemQueue() {}

void CGameMode::UpdateIllustration() {}

void CGameMode::ProcessLoopSounds() {}

void CGameMode::ProcessStatRaiseQueue() {}
