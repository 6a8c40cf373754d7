/*
 * Keeps the running skill cool-downs and gives each its slot overlays when it starts.
 * StartSkillCooldown reads the two slot lists once, so they must be up to date before the call; a
 * later change to them does not reach a record already made.
 */
#include "ui/windows/character/skill_cooldowns.h"

std::list<SkillCooldown> g_runningCooldowns;
std::vector<SkillSlotEntry> g_shortcutSkillSlots;
std::vector<SkillSlotEntry> g_quickSlotSkillSlots;

void CSlotCooldownSet::Init(int slotValue1, int slotValue2, int slotValue3, uint32_t duration,
                            uint32_t start, int flag) {
    m_slotValues[0] = slotValue1;
    m_slotValues[1] = slotValue2;
    m_slotValues[2] = slotValue3;
    m_duration = duration;
    m_start = start;
    m_flag = flag;
}

namespace {

void AddSlotSets(const std::vector<SkillSlotEntry>& slots, const SkillCooldown& cooldown,
                 std::vector<CSlotCooldownSet>& sets) {
    for (const SkillSlotEntry& slot : slots) {
        if (slot.skillId != cooldown.skillId)
            continue;
        CSlotCooldownSet set;
        // The start is worked back from the end: endTime 10000 and duration 3000 give 7000.
        // Unsigned arithmetic keeps this right across a clock wrap.
        set.Init(slot.slotValues[0], slot.slotValues[1], slot.slotValues[2], cooldown.duration,
                 cooldown.endTime - cooldown.duration, 0);
        sets.push_back(set);
    }
}

} // namespace

void StartSkillCooldown(int skillId, uint32_t duration, uint32_t endTime) {
    SkillCooldown cooldown;
    cooldown.skillId = skillId;
    cooldown.endTime = endTime;
    cooldown.duration = duration;
    AddSlotSets(g_shortcutSkillSlots, cooldown, cooldown.shortcutSlots);
    AddSlotSets(g_quickSlotSkillSlots, cooldown, cooldown.quickSlots);
    // Starting the same skill again appends a second record; nothing here replaces the first.
    g_runningCooldowns.push_back(std::move(cooldown));
}
