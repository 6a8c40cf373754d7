#pragma once
// Running skill cool-downs and the skill slots of the shortcut bar and the quick slot window that
// show them. The zone server starts a cool-down; the windows draw each slot's overlay from its
// set and drop the record once it has run out.

#include <cstdint>
#include <list>
#include <vector>

// The cool-down overlay of one window slot.
class CSlotCooldownSet {
public:
    // Resets the overlay with the slot's three values, the duration and the start time.
    void Init(int slotValue1, int slotValue2, int slotValue3, uint32_t duration, uint32_t start,
              int flag);

    int m_slotValues[3] = {0, 0, 0};
    uint32_t m_duration = 0;
    uint32_t m_start = 0;
    int m_flag = 0;
};

// A skill that a window slot holds, with the slot's three values.
struct SkillSlotEntry {
    int skillId = 0;
    int slotValues[3] = {0, 0, 0};
};

struct SkillCooldown {
    int skillId = 0;
    uint32_t endTime = 0; // ms of the clock the cool-down was started on
    uint32_t duration = 0;
    std::vector<CSlotCooldownSet> shortcutSlots;
    std::vector<CSlotCooldownSet> quickSlots;
};

extern std::list<SkillCooldown> g_runningCooldowns;
extern std::vector<SkillSlotEntry> g_shortcutSkillSlots;
extern std::vector<SkillSlotEntry> g_quickSlotSkillSlots;

// Appends the cool-down of a skill that ends at endTime, with a set for every slot of either
// list that holds the skill, in list order.
void StartSkillCooldown(int skillId, uint32_t duration, uint32_t endTime);
