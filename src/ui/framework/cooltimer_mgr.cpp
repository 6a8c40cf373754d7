/*
 * Draws clock-style cooldown covers over slots and status icons, and keeps the status timers by
 * id. DrawWipe works out an overlay's angle from the clock, rebuilds its triangles, moves them
 * into place and queues a poly; a later flush hands the queue to the renderer. An icon's cover
 * grows clockwise as time passes, while a slot's shrinks. Queued polys point into the overlay's
 * own vertices, so an overlay must stay alive and unchanged from DrawWipe until its flush.
 */
#include "ui/framework/cooltimer_mgr.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/replay_status.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"

CCooltimerMgr* CCooltimerMgr::s_instance = nullptr;

namespace {

constexpr uint32_t kWipeFlags = PF_BLENDED | PF_NO_DEPTH_TEST;
constexpr uint32_t kFiveMinutes = 300000;
constexpr float kDegToRad = 0.017453293f;
constexpr float kWipeZ = 0.000001f;
constexpr float kWipeRhw = 0.999999f;
constexpr int kSlotHalf = 12; // slot icons are 24 x 24
constexpr int kDefaultClip = 6;

// The border edge of each sector, clockwise from 12 o'clock, as the corners its moving point runs
// between: 0 top centre, 1 top right, 2 right centre, 3 bottom right, 4 bottom centre, 5 bottom
// left, 6 left centre, 7 top left.
struct SectorRow {
    int from, to;    // corners
    bool movesX;     // the moving coordinate is x, else y
    int startCorner; // the corner whose coordinate the sector starts at
    bool rising;
};
// Row 2, for example, runs from right centre to bottom right: x stays at the right edge and y
// rises from the centre, since y grows downwards. The row order must match m_octant, which indexes
// this table.
constexpr SectorRow kSectorRows[CSlotCooldownSet::kSectors] = {
    {0, 1, true, 0, true},   {1, 2, false, 1, true}, {2, 3, false, 2, true},
    {3, 4, true, 3, false},  {4, 5, true, 4, false}, {5, 6, false, 5, false},
    {6, 7, false, 6, false}, {7, 0, true, 7, true},
};

struct Corner {
    float x, y;
};

void Corners(float cx, float cy, int hw, int hh, Corner (&c)[8]) {
    const float l = cx - float(hw), r = cx + float(hw), t = cy - float(hh), b = cy + float(hh);
    c[0] = {cx, t};
    c[1] = {r, t};
    c[2] = {r, cy};
    c[3] = {r, b};
    c[4] = {cx, b};
    c[5] = {l, b};
    c[6] = {l, cy};
    c[7] = {l, t};
}

void SetVertex(TLVertex& v, Corner at, uint32_t colour) {
    v = TLVertex{};
    v.x = at.x;
    v.y = at.y;
    v.z = kWipeZ;
    v.rhw = kWipeRhw;
    v.diffuse = colour;
}

// The point where the cover is cut in the current sector.
Corner MovingPoint(const CSlotCooldownSet& o, bool running, const Corner (&c)[8]) {
    const SectorRow& row = kSectorRows[o.m_octant];
    const WipeSector& sector = o.m_sectors[size_t(o.m_octant)];
    float coord = sector.start;
    if (running) {
        // m_angle falls from 90 to 45 degrees within a sector, so the step grows from about 0 to
        // the full extent and the cut meets the next corner without a jump. At 72 degrees and an
        // extent of 12 it is about 3.9 pixels.
        const float step = float(sector.extent) / std::tan(o.m_angle * kDegToRad);
        coord = sector.rising ? sector.start + step : sector.start - step;
    }
    Corner p = c[row.from];
    if (row.movesX)
        p.x = coord;
    else
        p.y = coord;
    return p;
}

void FillSectors(CSlotCooldownSet& o, const Corner (&c)[8], int hw, int hh) {
    for (int k = 0; k < CSlotCooldownSet::kSectors; ++k) {
        const SectorRow& row = kSectorRows[k];
        const Corner at = c[row.startCorner];
        o.m_sectors[size_t(k)] = {row.movesX ? at.x : at.y, row.movesX ? hw : hh, row.rising};
    }
}

void Queue(std::vector<RenderPoly*>& queue, CSlotCooldownSet& o) {
    if (!g_renderer)
        return;
    RenderPoly* poly = g_renderer->AllocPoly();
    if (!poly)
        return;
    poly->vertices = o.m_vertices.data();
    poly->vertexCount = o.m_vertexCount;
    poly->texture = &g_blankTexture;
    poly->indices = nullptr;
    poly->indexCount = 0;
    poly->srcBlend = 0;
    poly->destBlend = 0;
    poly->stageKind = 0;
    poly->primitiveType = gpu::PT_TRIANGLELIST;
    queue.push_back(poly);
}

// The queue is emptied even without a renderer, so that old vertex pointers are not kept for a
// later flush.
void Flush(std::vector<RenderPoly*>& queue) {
    if (g_renderer)
        for (RenderPoly* poly : queue)
            g_renderer->AddPoly(poly, kWipeFlags);
    queue.clear();
}

} // namespace

// Start times must come from this same clock, because UpdateCooldown subtracts them from its
// value; during playback that is the replay's time.
uint32_t CooldownNow() {
    if (g_isReplayPlayback)
        return ReplayStatus().GetReplayTime();
    return platform::timeGetTime();
}

// Returns whether the cooldown is still running and sets the octant, angle and vertex count that
// BuildCooldownCover and Queue use. For a duration of 10000 and 3000 elapsed, the angle is 108
// degrees, the octant 2 and m_angle 72; an icon then draws 9 vertices.
bool UpdateCooldown(CSlotCooldownSet& o, uint32_t now) {
    // Signed, so that a clock behind the start is a negative time rather than a huge one.
    int64_t elapsed = int32_t(now - o.m_startTime);
    if (o.m_duration > kFiveMinutes && !o.m_lastFiveMinutes) {
        // A long cooldown shows no progress until five minutes or less remain, then restarts as a
        // five-minute one. A duration of 600000 switches at 300000 elapsed, where 300000 is below
        // 300001.
        if (int64_t(o.m_duration) - elapsed < int64_t(kFiveMinutes) + 1) {
            o.m_lastFiveMinutes = 1;
            o.m_startTime = now;
        }
        elapsed = 0;
    }
    if (o.m_duration == 0)
        return false;
    if (o.m_lastFiveMinutes)
        o.m_duration = kFiveMinutes;
    elapsed = std::clamp<int64_t>(elapsed, 0, o.m_duration);
    const float angle = elapsed == 0 ? 0.0f : float(elapsed) / float(o.m_duration) * 360.0f;
    // A finished cooldown has an angle of 360, which would give octant 8, one past the last
    // sector.
    o.m_octant = std::min(int(angle / 45.0f), CSlotCooldownSet::kSectors - 1);
    // The poly draws a prefix of the vertex array, so these counts depend on the triangle order in
    // BuildCooldownCover: an icon adds a triangle for each sector entered, a slot loses one for
    // each sector passed.
    o.m_vertexCount = o.m_fillMode == CSlotCooldownSet::kIconWipe
                          ? 3 * o.m_octant + 3
                          : CSlotCooldownSet::kWholeCover - 3 * o.m_octant;
    o.m_angle = 90.0f - (angle - 45.0f * float(o.m_octant));
    return elapsed < int64_t(o.m_duration);
}

void BuildCooldownCover(CSlotCooldownSet& o, bool running, float cx, float cy, int hw, int hh,
                        uint32_t colour) {
    Corner c[8];
    Corners(cx, cy, hw, hh, c);
    FillSectors(o, c, hw, hh);
    const Corner cut = MovingPoint(o, running, c);
    const Corner centre{cx, cy};
    const bool icon = o.m_fillMode == CSlotCooldownSet::kIconWipe;
    // All the triangles are written each time, including those beyond m_vertexCount, which are not
    // drawn.
    for (int k = 0; k < CSlotCooldownSet::kSectors; ++k) {
        // Icons store the triangles clockwise from 12 o'clock, slots counter-clockwise.
        const int sector = icon ? k : CSlotCooldownSet::kSectors - 1 - k;
        const SectorRow& row = kSectorRows[sector];
        Corner from = c[row.from], to = c[row.to];
        if (sector == o.m_octant) {
            // The icon cover grows up to the cut, the slot cover starts at it.
            if (icon)
                to = cut;
            else
                from = cut;
        }
        TLVertex* v = &o.m_vertices[size_t(3 * k)];
        SetVertex(v[0], centre, colour);
        SetVertex(v[1], icon ? from : to, colour);
        SetVertex(v[2], icon ? to : from, colour);
    }
}

CCooltimerMgr::CCooltimerMgr() : m_constructed(true) {}

// False also when an instance already exists, not just when the allocation fails.
bool CCooltimerMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CCooltimerMgr();
    if (s_instance && !s_instance->m_constructed) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CCooltimerMgr* CCooltimerMgr::GetInstance() {
    return s_instance;
}

void CCooltimerMgr::DestroyInstance() {
    if (s_instance) {
        s_instance->m_statusTimers.clear();
        s_instance->m_slotQueue.clear();
        s_instance->m_iconQueue.clear();
    }
    delete s_instance;
    s_instance = nullptr;
}

void CCooltimerMgr::Start(int statusId, uint32_t duration, uint32_t start) {
    // Erasing first makes the entry a new one, so that nothing from an earlier run of the same
    // status, such as m_lastFiveMinutes, carries over.
    m_statusTimers.erase(statusId);
    m_statusTimers[statusId].Init(0, 0, 0, duration, start, CSlotCooldownSet::kIconWipe);
}

// The pointer is good until the same status is started again or the instance is destroyed.
CSlotCooldownSet* CCooltimerMgr::FindStatusTimer(int statusId) {
    auto it = m_statusTimers.find(statusId);
    return it == m_statusTimers.end() ? nullptr : &it->second;
}

void CCooltimerMgr::DrawWipe(int cx, int cy, int hw, int hh, uint32_t colour,
                             CSlotCooldownSet& overlay, int clipY, int windowX, int windowY) {
    if (overlay.m_x <= 0 || overlay.m_y <= 0 || (colour >> 24) == 0)
        return;
    const bool icon = overlay.m_fillMode == CSlotCooldownSet::kIconWipe;
    // A clipY of 0 means the default limit: a slot at m_y 5 is drawn and one at 6 is skipped.
    // Icons are not clipped.
    if (!icon && overlay.m_y >= (clipY ? clipY : kDefaultClip))
        return;
    const bool running = UpdateCooldown(overlay, CooldownNow());
    BuildCooldownCover(overlay, running, float(cx), float(cy), hw, hh, colour);
    // An icon's position is used as it is, while a slot's is relative to its window and names a
    // corner, so half a slot is added to reach the centre: window 100 and slot 20 give 132. The
    // vertices were just rebuilt, so the shift does not add up over frames.
    const float dx = icon ? float(overlay.m_x) : float(windowX + overlay.m_x + kSlotHalf);
    const float dy = icon ? float(overlay.m_y) : float(windowY + overlay.m_y + kSlotHalf);
    for (TLVertex& v : overlay.m_vertices) {
        v.x += dx;
        v.y += dy;
    }
    Queue(icon ? m_iconQueue : m_slotQueue, overlay);
}

void CCooltimerMgr::FlushSlotWipes() {
    Flush(m_slotQueue);
}

void CCooltimerMgr::FlushIconWipes() {
    Flush(m_iconQueue);
}
