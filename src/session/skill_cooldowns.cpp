/*
 * Starts a cool-down by appending a record to the session's list and giving it one wipe overlay
 * for each matching slot drawn in the last frame, with the two bars kept in separate lists.
 */
#include "session/skill_cooldowns.h"

#include "session/game_session.h"

// Sets every field, so nothing from an earlier wipe survives a second Init.
void CSlotCooldownSet::Init(int slot, int x, int y, uint32_t duration, uint32_t start,
                            int fillMode) {
    m_sectors = {};
    m_slotIndex = slot;
    m_x = x;
    m_y = y;
    m_duration = duration;
    m_startTime = start;
    m_fillMode = fillMode;
    m_octant = 0;
    m_vertexCount = kWholeCover;
    m_angle = 0.0f;
    m_lastFiveMinutes = 0;
    m_vertices = {};
}

namespace {

void AddOverlays(const std::vector<SkillSlotEntry>& drawn, const SkillCooldown& cooldown,
                 bool allSlots, std::list<CSlotCooldownSet>& overlays) {
    for (const SkillSlotEntry& slot : drawn) {
        if (!allSlots && slot.skillId != cooldown.skillId)
            continue;
        // The overlay needs the start, which is the end less the duration: 500 ms started at 1000
        // ends at 1500 and gives 1000 back. Unsigned arithmetic keeps this right when the clock
        // wraps.
        overlays.emplace_back().Init(slot.slotIndex, slot.x, slot.y, cooldown.duration,
                                     cooldown.endTime - cooldown.duration,
                                     CSlotCooldownSet::kSlotWipe);
    }
}

} // namespace

void StartSkillCooldown(CGameSession& session, int skillId, uint32_t delay, uint32_t now,
                        bool allSlots) {
    // Starting the same skill again adds a second record; the first stays as it is.
    SkillCooldown& cooldown = session.m_skillCooldowns.emplace_back();
    cooldown.skillId = skillId;
    cooldown.endTime = now + delay;
    cooldown.duration = delay;
    AddOverlays(session.m_shortcutDrawn, cooldown, allSlots, cooldown.shortcutSlots);
    AddOverlays(session.m_quickSlotDrawn, cooldown, allSlots, cooldown.quickSlots);
}
