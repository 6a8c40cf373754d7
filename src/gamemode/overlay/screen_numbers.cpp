// The numbers drawn over the world: skill levels at the cursor, ranks, timers, the dragged icon.

#include "gamemode/game_mode.h"

void CGameMode::DrawRankNumbers() {}
void CGameMode::DrawTimeAttackOverlay() {}
void CGameMode::DrawTimeNumbers() {}
void CGameMode::DrawDragIcon() {}
void CGameMode::DrawSkillLevelDigits() {}
