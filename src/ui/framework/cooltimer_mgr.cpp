#include "ui/framework/cooltimer_mgr.h"

#include <new>

#include "render/device/renderer.h"
#include "render/device/screen_draw.h"

CCooltimerMgr* CCooltimerMgr::s_instance = nullptr;

namespace {

constexpr uint32_t kOverlayFlags = PF_BLENDED | PF_NO_DEPTH_TEST; // 513

} // namespace

CCooltimerMgr::CCooltimerMgr() : m_ready(true) {}

bool CCooltimerMgr::CreateInstance() {
    if (s_instance)
        return false;
    s_instance = new (std::nothrow) CCooltimerMgr();
    if (s_instance && !s_instance->m_ready) {
        delete s_instance;
        s_instance = nullptr;
    }
    return s_instance != nullptr;
}

CCooltimerMgr* CCooltimerMgr::GetInstance() {
    return s_instance;
}

void CCooltimerMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CooltimerWipe* CCooltimerMgr::FindWipe(int statusId) {
    auto it = m_wipes.find(statusId);
    return it == m_wipes.end() ? nullptr : &it->second;
}

void CCooltimerMgr::StartStatusTimer(int statusId, uint32_t duration, uint32_t start) {
    CooltimerWipe wipe;
    wipe.duration = duration;
    wipe.start = start;
    m_wipes[statusId] = wipe;
}

void CCooltimerMgr::BuildWipe(int x, int y, int w, int h, uint32_t colour,
                              const CooltimerWipe& wipe) {
    if (wipe.x <= 0 || wipe.y <= 0 || (colour >> 24) == 0 || !g_renderer)
        return;
    RenderQuad* quad = g_renderer->AllocQuad();
    if (!quad)
        return;
    const float left = float(wipe.x + x), top = float(wipe.y + y);
    const float xs[4] = {left, left + float(w), left, left + float(w)};
    const float ys[4] = {top, top, top + float(h), top + float(h)};
    const float uvs[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    FillQuadCorners(quad->quad, xs, ys, 0.0f, 1.0f, colour, 0xFF000000u, uvs, uvs);
    quad->texture = nullptr;
    m_queue.push_back(quad);
}

void CCooltimerMgr::Flush() {
    if (g_renderer) {
        for (RenderQuad* quad : m_queue)
            g_renderer->AddPoly(quad, kOverlayFlags);
    }
    m_queue.clear();
}
