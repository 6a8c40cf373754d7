/*
 * Draws the actors that are not player characters and registers pick rectangles for portals and
 * hit areas. Render branches on the job: some jobs draw nothing, mercenaries go to DrawMercenary
 * and the rest are drawn as one body. Where the body is hidden but the actor is still visible,
 * only the screen position is updated, which the gauges depend on.
 */
#include <algorithm>

#include "actors/npc.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "session/game_session.h"

namespace {

// The projected point and the screen scale of a sprite there; false behind the camera.
bool Project(CRenderObject& object, const Matrix& view, float& x, float& y, float& rhw) {
    if (!g_renderer)
        return false;
    g_renderer->ProjectPoint(object.m_pos, view, x, y, rhw);
    if (!(rhw > 0.0f))
        return false;
    // Sets the scale that the pick boxes are sized with, so it must run before them. A
    // g_spriteScale of 0 counts as 1 to avoid dividing by zero.
    object.m_screenScale =
        g_renderer->GetScreenScale(rhw) / (g_spriteScale != 0.0f ? g_spriteScale : 1.0f);
    return true;
}

// Up and down are separate because a portal's box reaches both ways, while a hit area's ends at
// the projected point.
SpriteBox BoxAround(float x, float y, float halfW, float up, float down, float rhw) {
    return {int(x - halfW), int(y - up), int(x + halfW), int(y + down), rhw};
}

} // namespace

void CNpc::Render(const Matrix& view) {
    const int job = SpriteJobOf();
    float x = 0, y = 0, rhw = 0;
    if (job == kJobPeriodicEffect || job == kJobHidden)
        return;
    if (job == kJobPortal) {
        const bool projected = Project(*this, view, x, y, rhw);
        if (!m_isVisibleBody || !projected) {
            SetScreenPos(x, y);
            return;
        }
        // A successful Project also proves that g_renderer is set.
        const float w = 50.0f * g_renderer->GetXRatio() * m_screenScale;
        const float h = 50.0f * g_renderer->GetYRatio() * m_screenScale;
        AddPickRect(BoxAround(x, y, w, h, h, rhw), x, y);
        if (!g_session.isEffectOn)
            DrawShadow(view, 3.0f * m_zoom);
        return;
    }
    if (job == kJobHitArea) {
        if (!Project(*this, view, x, y, rhw)) {
            SetScreenPos(x, y);
            return;
        }
        const float w = float(m_xSize) / 2 * g_renderer->GetXRatio() * m_screenScale;
        const float h = float(m_ySize) / 2 * g_renderer->GetYRatio() * m_screenScale;
        AddPickRect(BoxAround(x, y, w, h, 0.0f, rhw), x, y);
        return;
    }
    const bool opaque = m_color.a == 255;
    if (IsMercenaryJob(job)) {
        if (!m_isVisible)
            return;
        if (opaque)
            DrawShadow(view, m_zoom);
        if (m_isVisibleBody)
            DrawMercenary(view, job);
        else if (g_renderer && Project(*this, view, x, y, rhw))
            SetScreenPos(x, y);
        return;
    }
    const int dateVariant = job >= 1000 && job <= 3998 ? 1 : 0;
    // Under status 184 a hidden monster shows as a black shape.
    if (g_session.HasStatus(184) && m_objectType == 5 && !(m_isVisible && m_isVisibleBody)) {
        SetColor(-1, 0, 0, 0);
        DrawBody(view, dateVariant);
        return;
    }
    if (!m_isVisible)
        return;
    if (opaque)
        DrawShadow(view, m_zoom);
    if (m_isVisibleBody)
        DrawBody(view, dateVariant);
    else if (g_renderer) {
        g_renderer->ProjectPoint(m_pos, view, x, y, rhw);
        SetScreenPos(x, y);
    }
}
