// The game mode's own state blocks of a replay: written when a recording starts, read back
// through the packet handlers when its playback starts.

#include "gamemode/game_mode.h"

std::vector<uint8_t> CGameMode::WriteActorStateBlock() { return {}; }
std::vector<uint8_t> CGameMode::WriteGroundItemStateBlock() { return {}; }
std::vector<uint8_t> CGameMode::WriteSkillUnitStateBlock() { return {}; }
std::vector<uint8_t> CGameMode::WriteStatusStateBlock() { return {}; }
std::vector<uint8_t> CGameMode::WriteEmptyStateBlock() { return {}; }
std::vector<uint8_t> CGameMode::WriteNpcTalkStateBlock() { return {}; }

int CGameMode::ReadActorStateBlock(const std::vector<uint8_t>&) { return -1; }
int CGameMode::ReadGroundItemStateBlock(const std::vector<uint8_t>&) { return -1; }
int CGameMode::ReadSkillUnitStateBlock(const std::vector<uint8_t>&) { return -1; }
int CGameMode::SkipStateBlock(const std::vector<uint8_t>&) { return -1; }
int CGameMode::RestoreModeState(const std::vector<uint8_t>&) { return -1; }
