#pragma once
// What the shortcut bar and the quick slots share: the copy of a session slot a bar shows, using
// a slot, what a slot may hold, the cool-down overlays that follow a dropped skill, and the
// drawing and hover text of one slot.

#include <string>
#include <vector>

#include "session/game_session.h"
#include "ui/windows/character/slot_cooldowns.h"

class UIFrameWnd;
struct GameDragInfo;

using ShortcutSlot = CGameSession::ShortcutSlot;

// The skill a slot's id names: the player's, else the homunculus's, else the mercenary's.
SkillInfo FindSlotSkill(int skillId);
// Valid, learnt and with an SP cost: the skills a slot shows, takes and drags.
bool IsSlotSkill(const SkillInfo& skill);
// The stored slot as a bar shows it: empty for skills it cannot use and items the inventory does
// not hold; a skill without a use level shows its own level. A skill the player does not have
// first loses its overlay at the bar slot.
ShortcutSlot FilterShortcutSlot(const ShortcutSlot& stored, int barSlot, SlotBar bar);
// The first identified inventory item of a slot's item id; an empty record when none.
ItemInfo SlotItem(const ShortcutSlot& slot);
// Uses what a shown slot holds: the skill at its level, or the item by its type.
void UseShortcutSlot(const ShortcutSlot& slot);
// The item types a slot takes (equipment only where it has a location).
bool CanHoldItem(const ItemInfo& item);
// The item a dragged record names in the inventory, for the drags that carry inventory indexes.
ItemInfo DraggedInventoryItem(const GameDragInfo& drag);

// The running cool-down of a skill; null when it has none.
SkillCooldown* RunningCooldown(int skillId);
// The skill's running cool-down stops showing at the bar slot.
void DropSlotOverlay(int skillId, int barSlot, SlotBar bar);
// Overlays at bar slots that show no skill go: a wipe never lies over an item or an empty slot.
void PruneSlotOverlays(const ShortcutSlot* shown, int count, SlotBar bar);
// After a skill was dropped on a bar slot: another skill's overlay there goes, and the dropped
// skill's running cool-down shows at the slot: its overlay moves from the source slot (-1 for
// none), or a new one starts with the cool-down's own times.
void MoveOverlayToSlot(int skillId, int sourceSlot, int targetSlot, int x, int y, SlotBar bar);

// Draws a shown slot at (x, y): the skill icon with its level, or the item with its amount.
// Drawn skill slots are noted in drawn.
void DrawShortcutSlot(UIFrameWnd& window, const ShortcutSlot& slot, int barSlot, int x, int y,
                      std::vector<SkillSlotEntry>& drawn);
// The hover text of a shown slot: on the shortcut bar led by the slot's key name (the key name
// alone for an empty slot); on the quick slots without one (empty for an empty slot).
std::string ShortcutSlotText(const ShortcutSlot& slot, SlotBar bar, const std::string& keyName);
