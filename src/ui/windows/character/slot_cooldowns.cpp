/*
 * Each call makes one pass over the cool-downs: a finished record is erased before anything is
 * drawn for it, while a running one gains overlays for newly drawn slots and then has its overlays
 * of the chosen bar wiped. Overlays stay in the record between calls, so a slot set up once is
 * found again by its index.
 */
#include "ui/windows/character/slot_cooldowns.h"

#include <algorithm>
#include <cstdint>

#include "ui/framework/cooltimer_mgr.h"

namespace {

constexpr uint32_t kSlotCover = 0xAA000000;
constexpr int kHalfSlot = 12;

// The start time is worked out backwards, so an overlay made late joins the wipe part way: a
// duration of 5000 ending at 12000 gives a start of 7000.
void AddMissingOverlays(SkillCooldown& cooldown, const std::vector<SkillSlotEntry>& drawn,
                        std::list<CSlotCooldownSet>& overlays) {
    for (const SkillSlotEntry& slot : drawn) {
        if (slot.skillId != cooldown.skillId)
            continue;
        const bool shown =
            std::any_of(overlays.begin(), overlays.end(),
                        [&](const CSlotCooldownSet& o) { return o.m_slotIndex == slot.slotIndex; });
        if (!shown)
            overlays.emplace_back().Init(slot.slotIndex, slot.x, slot.y, cooldown.duration,
                                         cooldown.endTime - cooldown.duration,
                                         CSlotCooldownSet::kSlotWipe);
    }
}

} // namespace

void DrawSlotCooldowns(std::list<SkillCooldown>& cooldowns,
                       const std::vector<SkillSlotEntry>& drawn, SlotBar bar, int clipY,
                       int windowX, int windowY) {
    CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance();
    const uint32_t now = CooldownNow();
    for (auto it = cooldowns.begin(); it != cooldowns.end();) {
        // Signed, so that a cool-down ending across the wrap of the clock still runs.
        if (int32_t(now - it->endTime) >= 0) {
            // erase returns the next record, so the loop must not step again here.
            it = cooldowns.erase(it);
            continue;
        }
        std::list<CSlotCooldownSet>& overlays =
            bar == SlotBar::kShortcut ? it->shortcutSlots : it->quickSlots;
        AddMissingOverlays(*it, drawn, overlays);
        if (cooltimers)
            for (CSlotCooldownSet& overlay : overlays)
                cooltimers->DrawWipe(0, 0, kHalfSlot, kHalfSlot, kSlotCover, overlay, clipY,
                                     windowX, windowY);
        ++it;
    }
}
