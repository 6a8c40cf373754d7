#pragma once
// The running skill cool-downs as data: each with the clock-wipe overlays of the shortcut and
// quick slots that showed the skill when it started. The windows draw the overlays through
// CCooltimerMgr and drop a cool-down once its end time is reached.

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "render/device/render_types.h"

class CGameSession;

// One part of the wipe's border: the moving point's coordinate runs from start by extent, up
// when rising is set, down otherwise.
struct WipeSector {
    float start = 0.0f;
    int extent = 0;
    bool rising = false;
};

// The clock-wipe cover of one slot or status icon, rebuilt in place at every draw.
class CSlotCooldownSet {
public:
    static constexpr int kSectors = 8;
    static constexpr int kWholeCover = 24;
    // Fill modes: a slot covers the time left, a status icon the time gone.
    static constexpr int kSlotWipe = 0;
    static constexpr int kIconWipe = 1;

    void Init(int slot, int x, int y, uint32_t duration, uint32_t start, int fillMode);

    std::array<WipeSector, kSectors> m_sectors{};
    int m_octant = 0;
    int m_vertexCount = kWholeCover;
    float m_angle = 0.0f;
    uint32_t m_duration = 0;  // ms
    uint32_t m_startTime = 0; // ms of the clock the wipe runs on
    int m_lastFiveMinutes = 0;
    int m_fillMode = kSlotWipe;
    std::array<TLVertex, kWholeCover> m_vertices{};
    int m_x = 0;
    int m_y = 0;
    int m_slotIndex = 0;
};

// A skill slot drawn in the last frame of a bar, at its place in the bar.
struct SkillSlotEntry {
    int skillId = 0;
    int slotIndex = 0;
    int x = 0;
    int y = 0;
};

struct SkillCooldown {
    int skillId = 0;
    uint32_t endTime = 0; // ms of the clock the cool-down was started on
    uint32_t duration = 0;
    std::list<CSlotCooldownSet> shortcutSlots;
    std::list<CSlotCooldownSet> quickSlots;
};

// Appends the cool-down of a skill started at now, with an overlay for every slot of either bar
// that showed the skill in the last frame, in bar order. The bar cool-down (allSlots) covers every
// drawn skill slot whatever its skill.
void StartSkillCooldown(CGameSession& session, int skillId, uint32_t delay, uint32_t now,
                        bool allSlots = false);
