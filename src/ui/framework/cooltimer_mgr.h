#pragma once
// Single instance made at start-up: the wipe records of the running cool-downs by status id and
// the queue of their overlay polygons. The status changes start and erase the records.

#include <cstdint>
#include <map>
#include <vector>

struct RenderQuad;

struct CooltimerWipe {
    int x = 0; // screen position the caller sets
    int y = 0;
    uint32_t duration = 0; // ms the wipe runs from its start
    uint32_t start = 0;
};

class CCooltimerMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CCooltimerMgr* GetInstance();
    static void DeleteInstance();

    // The wipe record of a status, or null.
    CooltimerWipe* FindWipe(int statusId);
    // A new wipe record for the status in place of any it had.
    void StartStatusTimer(int statusId, uint32_t duration, uint32_t start);
    void EraseStatusTimer(int statusId) { m_wipes.erase(statusId); }
    // Queues the record's overlay: a box of w x h at (x + record x, y + record y). Nothing when
    // the record's position is not positive or the colour has no alpha.
    void BuildWipe(int x, int y, int w, int h, uint32_t colour, const CooltimerWipe& wipe);
    // Files every queued overlay with the renderer, then empties the queue.
    void Flush();
    // Empties the queue without drawing.
    void ClearQueue() { m_queue.clear(); }

    std::map<int, CooltimerWipe> m_wipes;
    std::vector<RenderQuad*> m_queue;

private:
    CCooltimerMgr();
    bool m_ready = false;
    static CCooltimerMgr* s_instance;
};
