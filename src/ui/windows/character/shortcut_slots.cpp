/*
 * Turns the slots stored in the session into what a bar shows, uses, draws and describes, and
 * keeps the cool-down wipes on the right slots. FilterShortcutSlot comes first: its copy, with
 * kind 1 for a skill, kind 0 for an item and id 0 for empty, is what the use, draw and text
 * functions work on. Skills, items and cool-downs are looked up in the session at each call, and
 * actions leave as messages to the current mode. A cool-down record has one overlay list per bar,
 * and the SlotBar argument picks the list that is searched or changed.
 */
#include "ui/windows/character/shortcut_slots.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "session/drag_info.h"
#include "session/skill_info.h"
#include "text/msg_format.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// The same place as kAmmunitionPosition, written as a mask: 1 << 15 is 0x8000.
constexpr int kAmmunitionWorn = 0x8000;
constexpr int kAmmunitionPosition = 15;
constexpr int kMsgOpenBoxAsk = 1226;
constexpr int kMsgBarItemText = 184;
constexpr int kMsgQuickItemText = 183;

// Drag sources whose records carry an inventory index: the inventory, the equipment window and
// the two bars.
constexpr int kInventoryIndexKinds[] = {1, 2, 7, 16};

// One bit per type number, so Types({0, 1, 2}) is 0x7. The numbers must stay within 0 to 31,
// because a 32-bit value cannot be shifted further.
constexpr uint32_t Types(std::initializer_list<int> types) {
    uint32_t mask = 0;
    for (int type : types)
        mask |= 1u << type;
    return mask;
}

// The range check comes before the shift, so a kind outside 0 to 31 belongs to no set. With types
// 0x7, kind 2 gives true and kind 3 gives false.
bool HasType(uint32_t types, int kind) {
    return kind >= 0 && kind < 32 && (types >> kind & 1) != 0;
}

// Without a current mode the message is dropped and the caller is not told.
void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

void UseItem(const ItemInfo& item) {
    ModeMsg(MM_REQ_USE_ITEM, item.m_itemIndex);
}

// Ammunition on a slot is put on again: the worn ammunition comes off first.
void ChangeAmmunition(const ItemInfo& item) {
    if (item.m_wornMask != kAmmunitionWorn)
        return;
    ModeMsg(MM_REQ_TAKEOFF_EQUIP, kAmmunitionPosition);
    ModeMsg(MM_WEAR_EQUIP_ARROW, item.m_itemIndex, item.m_equipMask);
}

// Boxes ask first, and stay shut while the character is penalised.
void OpenBox(const ItemInfo& item) {
    if (g_session.m_manner < 0)
        return;
    const std::string text = FormatMsg(kMsgOpenBoxAsk, {item.MakeFullName()});
    if (g_windowMgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, MessageTitle()) == kYes)
        UseItem(item);
}

// The fallback for types without a row in kItemUses. An item with no location, one that is already
// worn or one that is not identified sends nothing.
void Wear(const ItemInfo& item) {
    if (item.m_equipMask != 0 && item.m_wornMask == 0 && item.m_identified)
        ModeMsg(MM_REQ_WEAR_EQUIP, item.m_itemIndex, item.m_equipMask);
}

// The sets of the table below do not overlap, so the order of the rows does not matter;
// overlapping sets would make the earlier row win.
struct ItemUseRow {
    uint32_t types;
    void (*use)(const ItemInfo& item);
};
// Every other type is worn.
constexpr ItemUseRow kItemUses[] = {
    {Types({0, 1, 2}), UseItem},
    {Types({10, 16, 17, 19}), ChangeAmmunition},
    {Types({18}), OpenBox},
};

// Items a slot takes as they are, and equipment it takes only with a location.
constexpr uint32_t kHeldTypes = Types({0, 1, 2, 10, 16, 17, 19});
// Types in neither set, such as 3 or 18, are refused by CanHoldItem.
constexpr uint32_t kHeldWithLocation = Types({4, 5, 8, 9, 11, 12, 13, 14, 15});

// Returns a reference into the record, so erasing or adding through it changes the session's own
// list.
std::list<CSlotCooldownSet>& Overlays(SkillCooldown& cooldown, SlotBar bar) {
    return bar == SlotBar::kShortcut ? cooldown.shortcutSlots : cooldown.quickSlots;
}

// Gives end() when the slot has no overlay, so the result must be tested before it is erased or
// read.
std::list<CSlotCooldownSet>::iterator OverlayAt(std::list<CSlotCooldownSet>& overlays, int slot) {
    auto it = overlays.begin();
    while (it != overlays.end() && it->m_slotIndex != slot)
        ++it;
    return it;
}

// The fallback path is built on the first miss and kept for later ones. The result is null when
// the fallback bitmap is not found either.
CBitmapRes* SkillIcon(const SkillInfo& skill) {
    char path[128];
    g_session.FormatItemBitmapPath(skill.m_name.c_str(), path);
    if (CBitmapRes* icon = GetBitmapAsNamed(path))
        return icon;
    static const std::string fallback = UIPathText("유저인터페이스\\item\\am_berserkpitcher.bmp");
    return GetBitmapAsNamed(fallback);
}

} // namespace

// Each later lookup runs only while the record is still invalid. When all three fail the invalid
// record is returned, so callers test m_valid.
SkillInfo FindSlotSkill(int skillId) {
    SkillInfo skill = g_session.GetPlayerSkillInfo(skillId);
    if (!skill.m_valid)
        skill = g_session.GetHomunSkillInfo(skillId);
    if (!skill.m_valid)
        skill = g_session.GetMerceSkillInfo(skillId);
    return skill;
}

bool IsSlotSkill(const SkillInfo& skill) {
    return skill.m_valid && skill.m_level > 0 && skill.m_spCost != 0;
}

ShortcutSlot FilterShortcutSlot(const ShortcutSlot& stored, int barSlot, SlotBar bar) {
    if (stored.id == 0)
        return ShortcutSlot();
    if (stored.kind == 1) {
        SkillInfo skill = g_session.GetPlayerSkillInfo(stored.id);
        if (!skill.m_valid) {
            // This comes before the homunculus and the mercenary are asked, so the overlay goes
            // even when one of them has the skill.
            DropSlotOverlay(stored.id, barSlot, bar);
            skill = FindSlotSkill(stored.id);
        }
        if (!IsSlotSkill(skill))
            return ShortcutSlot();
        // A stored count of 0 means that no use level was chosen: with a skill of level 7 it
        // becomes 7, while a stored 3 stays 3.
        const int16_t count = stored.count != 0 ? stored.count : int16_t(skill.m_level);
        return ShortcutSlot{1, stored.id, count};
    }
    // SlotItem gives an empty record for a kind other than 0, so a slot of an unknown kind comes
    // out empty too. The amount is not copied, since the drawing and the text ask the inventory
    // again.
    if (SlotItem(stored).m_itemIndex == 0)
        return ShortcutSlot();
    return ShortcutSlot{0, stored.id, 0};
}

ItemInfo SlotItem(const ShortcutSlot& slot) {
    if (slot.kind != 0 || slot.id == 0)
        return ItemInfo();
    return g_session.FindInventoryItemById(slot.id, true);
}

void UseShortcutSlot(const ShortcutSlot& slot) {
    if (slot.id == 0)
        return;
    if (slot.kind == 1) {
        // The mode gets the address of this local record, so the pointer is good only while the
        // message is being handled.
        const SkillInfo skill = g_session.GetSkillInfo(slot.id);
        if (skill.m_valid && skill.m_level > 0)
            ModeMsg(MM_BEGIN_SKILL_USE, reinterpret_cast<intptr_t>(&skill), slot.count);
        return;
    }
    const ItemInfo item = SlotItem(slot);
    if (item.m_itemIndex == 0)
        return;
    // The first matching row settles the item, and the return keeps it from reaching Wear as well.
    // Kind 18 matches the third row and gets OpenBox; kind 4 matches none and is worn.
    for (const ItemUseRow& row : kItemUses)
        if (HasType(row.types, item.m_kind)) {
            row.use(item);
            return;
        }
    Wear(item);
}

bool CanHoldItem(const ItemInfo& item) {
    if (item.m_itemIndex == 0 || !item.m_identified)
        return false;
    return HasType(kHeldTypes, item.m_kind) ||
           (HasType(kHeldWithLocation, item.m_kind) && item.m_equipMask != 0);
}

// For the other drag kinds itemIndex is not read, and the empty record returned is one that
// CanHoldItem refuses.
ItemInfo DraggedInventoryItem(const GameDragInfo& drag) {
    for (int kind : kInventoryIndexKinds)
        if (drag.kind == kind)
            return g_session.GetInventoryItem(drag.itemIndex);
    return ItemInfo();
}

// The signed difference stays right when the 32-bit clock wraps: now 0xFFFFFFF0 and endTime 0x10
// give -32, so the cool-down still runs. When the two are equal it is over. The pointer leads into
// the session's container and must be used before that changes.
SkillCooldown* RunningCooldown(int skillId) {
    const uint32_t now = CooldownNow();
    for (SkillCooldown& cooldown : g_session.m_skillCooldowns)
        if (cooldown.skillId == skillId && int32_t(now - cooldown.endTime) < 0)
            return &cooldown;
    return nullptr;
}

void DropSlotOverlay(int skillId, int barSlot, SlotBar bar) {
    for (SkillCooldown& cooldown : g_session.m_skillCooldowns) {
        if (cooldown.skillId != skillId)
            continue;
        Overlays(cooldown, bar).remove_if([barSlot](const CSlotCooldownSet& o) {
            return o.m_slotIndex == barSlot;
        });
        return;
    }
}

void PruneSlotOverlays(const ShortcutSlot* shown, int count, SlotBar bar) {
    // The bounds are tested before shown is read. With count 9 an overlay at slot 9 goes without a
    // look at shown[9].
    auto showsNoSkill = [shown, count](const CSlotCooldownSet& o) {
        return o.m_slotIndex < 0 || o.m_slotIndex >= count || shown[o.m_slotIndex].kind != 1 ||
               shown[o.m_slotIndex].id == 0;
    };
    for (SkillCooldown& cooldown : g_session.m_skillCooldowns)
        Overlays(cooldown, bar).remove_if(showsNoSkill);
}

void MoveOverlayToSlot(int skillId, int sourceSlot, int targetSlot, int x, int y, SlotBar bar) {
    // Clears another skill's wipe from the target first. The dropped skill's own record is
    // skipped, as its overlays are handled below. The loop ends after one removal, which relies on
    // a slot carrying at most one overlay of another skill.
    for (SkillCooldown& cooldown : g_session.m_skillCooldowns) {
        if (cooldown.skillId == skillId)
            continue;
        std::list<CSlotCooldownSet>& overlays = Overlays(cooldown, bar);
        auto at = OverlayAt(overlays, targetSlot);
        if (at != overlays.end()) {
            overlays.erase(at);
            break;
        }
    }
    // A skill that is not cooling down needs no new overlay, but the slot has been cleared of the
    // old one by now.
    SkillCooldown* running = RunningCooldown(skillId);
    if (!running)
        return;
    std::list<CSlotCooldownSet>& overlays = Overlays(*running, bar);
    // A source equal to the target counts as none. Otherwise both iterators would name the same
    // overlay, and the erase below would leave source dangling.
    auto source = sourceSlot >= 0 && sourceSlot != targetSlot ? OverlayAt(overlays, sourceSlot)
                                                              : overlays.end();
    auto target = OverlayAt(overlays, targetSlot);
    // Erasing from a std::list leaves the iterators to other elements valid, so source can still
    // be written after target is gone. Only the place changes; the overlay keeps its times and the
    // wipe goes on from where it was.
    if (source != overlays.end()) {
        if (target != overlays.end())
            overlays.erase(target);
        source->m_slotIndex = targetSlot;
        source->m_x = x;
        source->m_y = y;
        return;
    }
    // An overlay already at the target stays as it is. A new one gets the cool-down's own start,
    // not the moment of the drop: endTime 10000 and duration 3000 give 7000.
    if (target == overlays.end())
        overlays.emplace_back().Init(targetSlot, x, y, running->duration,
                                     running->endTime - running->duration,
                                     CSlotCooldownSet::kSlotWipe);
}

void DrawShortcutSlot(UIFrameWnd& window, const ShortcutSlot& slot, int barSlot, int x, int y,
                      std::vector<SkillSlotEntry>& drawn) {
    if (slot.id == 0)
        return;
    if (slot.kind == 1) {
        const SkillInfo skill = FindSlotSkill(slot.id);
        if (!skill.m_valid)
            return;
        window.DrawBitmap(x, y, SkillIcon(skill), true);
        // Entries are only appended, so those of an earlier draw stay until the caller clears the
        // list. Items, empty slots and skills without a valid record add none.
        drawn.push_back({slot.id, barSlot, x, y});
        if (slot.count != 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", slot.count);
            window.TextOutWithOutline(x + 14, y + 15, text, 0, kBlack, kWhite, 0, 11, false);
        }
        return;
    }
    const ItemInfo item = SlotItem(slot);
    if (item.m_itemIndex != 0)
        window.DrawItemIconWithCount(x, y, item, false, true);
}

std::string ShortcutSlotText(const ShortcutSlot& slot, SlotBar bar, const std::string& keyName) {
    const bool keyed = bar == SlotBar::kShortcut;
    if (slot.id == 0)
        return keyed ? keyName : std::string();
    if (slot.kind == 1) {
        SkillInfo skill;
        skill.m_skillId = slot.id;
        const int sp = skill.GetLevelUseSpAmount(slot.count);
        // For these skills the cost is shown as a percentage: an sp of 10 reads "Sp : 10%" instead
        // of "Sp : 10".
        const bool percent = IsSkill2039Or2464(slot.id);
        const std::string name = GetSkillName(slot.id);
        if (keyed)
            return FormatChecked(percent ? "%s %s Use Lv %d (Sp : %d%%)"
                                         : "%s %s Use Lv %d (Sp : %d)",
                                 {keyName, name, int(slot.count), sp});
        return FormatChecked(percent ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)",
                             {name, int(slot.count), sp});
    }
    const ItemInfo item = SlotItem(slot);
    // An item that has left the inventory since the slot was filtered reads like an empty slot.
    if (item.m_itemIndex == 0)
        return keyed ? keyName : std::string();
    if (keyed)
        return FormatMsg(kMsgBarItemText, {keyName, item.MakeFullName(), item.m_count});
    return FormatMsg(kMsgQuickItemText, {item.MakeFullName(), item.m_count});
}
