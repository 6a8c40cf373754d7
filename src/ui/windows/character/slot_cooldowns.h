#pragma once
// The cool-down step of the shortcut and quick slot bars' drawing: every skill slot a bar drew
// this frame shows the wipe of its skill's running cool-down, and cool-downs that have run out
// are dropped.

#include <list>
#include <vector>

#include "session/skill_cooldowns.h"

enum class SlotBar { kShortcut, kQuickSlot };

// Draws the overlays of the bar's slots (clipY: the bar's height) at the window's place, giving
// a drawn slot of a running skill its overlay when it has none yet.
void DrawSlotCooldowns(std::list<SkillCooldown>& cooldowns,
                       const std::vector<SkillSlotEntry>& drawn, SlotBar bar, int clipY,
                       int windowX, int windowY);
