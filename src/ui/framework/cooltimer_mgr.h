#pragma once
// Single instance made at start-up: the clock wipes of the timed statuses by status id, and the
// two queues of wipe polygons (slots and status icons) that are handed to the renderer after the
// windows, or the icons, are drawn.

#include <cstdint>
#include <map>
#include <vector>

#include "session/skill_cooldowns.h"

struct RenderPoly;

class CCooltimerMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CCooltimerMgr* GetInstance();
    static void DestroyInstance();

    // A new status timer (icon wipe) for the status in place of any it had.
    void Start(int statusId, uint32_t duration, uint32_t start);
    // The status timer of a status, or null.
    CSlotCooldownSet* FindStatusTimer(int statusId);

    // Updates the overlay from the clock, rebuilds its cover around (cx, cy) with half sizes
    // hw x hh and queues it: slot wipes moved to the slot centre in the window, icon wipes to
    // the overlay's place. Nothing for an overlay at x or y 0 or less, a colour without alpha,
    // or a slot at or below the clip line.
    void DrawWipe(int cx, int cy, int hw, int hh, uint32_t colour, CSlotCooldownSet& overlay,
                  int clipY, int windowX, int windowY);
    void FlushSlotWipes();
    void FlushIconWipes();
    void DiscardIconWipes() { m_iconQueue.clear(); }

    std::map<int, CSlotCooldownSet> m_statusTimers;
    std::vector<RenderPoly*> m_slotQueue;
    std::vector<RenderPoly*> m_iconQueue;

private:
    CCooltimerMgr();
    bool m_constructed = false;
    static CCooltimerMgr* s_instance;
};

// The clock the wipes run on: the replay's during playback.
uint32_t CooldownNow();

// The update of one overlay at now: the last-five-minutes rule, then the swept angle, octant,
// vertex count and the cut angle. Elapsed time is held within 0 .. duration, so a clock behind
// the start shows a whole cover. True while the time is not over.
bool UpdateCooldown(CSlotCooldownSet& overlay, uint32_t now);

// Rebuilds the overlay's cover around (cx, cy) from its updated numbers, before any offset; the
// cut falls on the current sector's start once the time is over.
void BuildCooldownCover(CSlotCooldownSet& overlay, bool running, float cx, float cy, int hw, int hh,
                        uint32_t colour);
