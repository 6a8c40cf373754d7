/*
 * Moves the camera step by step and draws the world through it. Step takes the player's position
 * as the focus target, eases the current values toward their targets, adds any shake on top and
 * builds the view matrix from the result. Render uses that matrix to find the visible quadtree
 * leaves, draws their models and ground, then the guide, cell highlights, objects and effects.
 * Render also allows the next jitter, so several steps between two drawn frames shake the camera
 * once.
 */
#include "world/view.h"

#include <algorithm>

#include "actors/game_object.h"
#include "actors/player.h"
#include "app/display_options.h"
#include "common/random.h"
#include "effects/particles/effect_mgr.h"
#include "effects/prim/prim_spawns.h"
#include "platform/clock.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "world/cursor_cell.h"
#include "world/navigation_guide.h"
#include "world/world.h"

int g_isFixedCamera = 0;
float g_viewSpriteFactor = 0.0f;
float g_viewSpriteFactor2 = 0.0f;
CellRect g_drawnCellBounds;

namespace {

constexpr uint32_t kMarkCellColour = 0xFEFF0000u;
constexpr float kPi = 3.141592f;
constexpr float kGridStep = 5.0f;

// Set by each render pass; a shake jitters at most once per drawn frame.
bool g_frameDrawnSinceJitter = false;
// The jitter values take the amplitudes at the first jitter of the run and flip sign after
// every jitter.
bool g_jitterTaken = false;
float g_jitter[3] = {0.0f, 0.0f, 0.0f};

// Brings an angle into 0 to 360 by whole turns: -30 becomes 330 and 725 becomes 5. Exactly 360 is
// kept, so both ends can occur.
float Wrap360(float v) {
    while (v < 0.0f)
        v += 360.0f;
    while (v > 360.0f)
        v -= 360.0f;
    return v;
}

float Radians(float degrees) {
    return degrees / 180.0f * kPi;
}

} // namespace

void CView::Init() {
    // Angles and distance start on their targets, so the first step has nothing to ease there.
    m_latitude = m_latitudeTarget = -45.0f;
    m_distance = m_distanceTarget = 300.0f;
    m_longitude = m_longitudeTarget = 0.0f;
    m_focus = m_focusTarget = Vector3d{};
    m_up = {0.0f, 1.0f, 0.0f};
}

void CView::StartShake(int running, uint32_t duration, float focus, float distance,
                       float latitude) {
    m_shakeRunning = running;
    m_shakeStart = platform::timeGetTime();
    SetShakeAmplitudes(focus, distance, latitude);
    m_shakeDuration = duration == 0 ? kDefaultShakeMs : duration == 1 ? kShortShakeMs : duration;
}

void CView::SetShakeAmplitudes(float focus, float distance, float latitude) {
    m_shakeAmplitude[0] = focus;
    m_shakeAmplitude[1] = distance;
    m_shakeAmplitude[2] = latitude;
}

Vector3d CView::GetViewDirection() const {
    Vector3d d;
    d.Subtract(m_focus, m_eye);
    d.Normalize();
    return d;
}

void CView::DrawGroundGrid(float x, float z, int w, int h, uint32_t colour) const {
    if (!g_renderer || w <= 0 || h <= 0)
        return;
    const CRenderer& r = *g_renderer;
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    // The grid is set back by half its size: at x = 100 with w = 4, corners run from 90 to 110.
    const float x0 = x - float(w) * kGridStep / 2.0f, z0 = z - float(h) * kGridStep / 2.0f;
    auto corner = [&](int i, int j) {
        Vector3d p{x0 + float(i) * kGridStep, 0.0f, z0 + float(j) * kGridStep};
        if (attr)
            p.y = attr->GetHeight(p.x, p.z);
        TLVertex v;
        r.ProjectVertex(p, m_viewMatrix, v);
        return v;
    };
    // A line with an end behind the eye has no place on the screen.
    auto line = [&](const TLVertex& a, const TLVertex& b) {
        if (a.rhw > 0.0f && b.rhw > 0.0f)
            DrawLine2D(a.x, a.y, b.x, b.y, 1.0f, &g_blankTexture, colour);
    };
    // One more row of lines than of squares closes the far side: 2 x 2 squares take 3 rows of 2
    // segments here and 3 columns of 2 below.
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i < w; ++i)
            line(corner(i, j), corner(i + 1, j));
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j < h; ++j)
            line(corner(i, j), corner(i, j + 1));
}

void CView::Step() {
    if (m_world && m_world->m_player)
        m_focusTarget = m_world->m_player->m_pos;
    // The order matters: the shake is added to what the easing has just produced, and the matrix
    // comes last so that it holds both.
    Smooth();
    Shake();
    BuildViewMatrix();
}

void CView::Smooth() {
    m_longitudeTarget = Wrap360(m_longitudeTarget);
    float d = m_longitudeTarget - m_longitude;
    // Takes the short way round: from 350 to a target of 10 the difference of -340 becomes 20, so
    // this step turns 2 degrees up instead of 34 down.
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    m_longitude = Wrap360(m_longitude + d / 10.0f);
    // Each step closes a tenth of the gap, so the speed depends on the number of steps, not on
    // time: 300 easing to 400 goes 310, 319 and so on.
    m_latitude += (m_latitudeTarget - m_latitude) / 10.0f;
    m_distance += (m_distanceTarget - m_distance) / 10.0f;
    if (g_isFixedCamera) {
        m_focus = m_focusTarget;
    } else {
        m_focus.x += (m_focusTarget.x - m_focus.x) / 10.0f;
        m_focus.y += (m_focusTarget.y - m_focus.y) / 10.0f;
        m_focus.z += (m_focusTarget.z - m_focus.z) / 10.0f;
    }
    const float r = g_renderer && g_renderer->m_yRatio != 0.0f ? g_renderer->m_yRatio : 1.0f;
    const int lat = int32_t(-m_latitude);
    const float s = GetSin(lat), c = GetCos(lat);
    g_billboardDepthSlope = g_billboardDepthBase * (s / c) / r;
    g_billboardDepthSlope2 = g_billboardDepthBase * (c / s) / r;
    // At distance 0 the factors keep their previous values, since both divide by it.
    if (m_distance != 0.0f) {
        g_viewSpriteFactor = s / GetSin(45) * 0.000009f * (g_viewMaxDistIndoor / m_distance);
        g_viewSpriteFactor2 = g_viewMaxDistIndoor / m_distance * 0.000036f;
    }
}

void CView::Shake() {
    if (!m_shakeRunning)
        return;
    if (platform::timeGetTime() - m_shakeStart >= m_shakeDuration) {
        m_shakeRunning = 0;
        // The end of a shake snaps these three to their targets, dropping leftover jitter and any
        // easing still under way. Longitude is left out because the shake never moves it.
        m_focus = m_focusTarget;
        m_distance = m_distanceTarget;
        m_latitude = m_latitudeTarget;
        return;
    }
    if (!g_frameDrawnSinceJitter)
        return;
    g_frameDrawnSinceJitter = false;
    if (!g_jitterTaken) {
        std::copy(m_shakeAmplitude, m_shakeAmplitude + 3, g_jitter);
        g_jitterTaken = true;
    }
    const int lon = int32_t(m_longitude);
    m_focus.x += GetCos(lon) * (g_jitter[0] + float(Rand() % 5 - 2) / 10.0f);
    m_focus.z -= GetSin(lon) * (g_jitter[0] + float(Rand() % 5 - 2) / 10.0f);
    m_distance += float(Rand() % 5 - 2) / 10.0f + g_jitter[1];
    m_latitude += float(Rand() % 5 - 2) / 15.0f + g_jitter[2];
    // With the sign turned, the next jitter takes back what this one added, so the amplitudes
    // swing about the eased values instead of piling up.
    for (float& j : g_jitter)
        j = -j;
}

void CView::BuildViewMatrix() {
    Matrix r;
    r.MakeRotationX(Radians(m_latitude));
    r.RotateY(Radians(m_longitude));
    Vector3d back;
    // The eye starts straight behind the focus at m_distance, and the rotation swings that offset
    // by pitch and heading.
    back.Transform(Vector3d{0.0f, 0.0f, -m_distance}, r);
    m_eye = m_focus;
    m_eye.Add(back);
    // The eye never goes below the walkable surface (y grows downward).
    if (m_world && m_world->m_attr) {
        const float ground = m_world->m_attr->GetHeight(m_eye.x, m_eye.z);
        // With ground at -10 and the eye at -4 the eye is underneath, so it is lifted to -10. The
        // focus stays, and the look-at matrix below takes up the changed angle.
        if (ground < m_eye.y)
            m_eye.y = ground;
    }
    m_viewMatrix.MakeLookAt(m_eye, m_focus, m_up);
    m_invViewMatrix.Invert(m_viewMatrix);
}

void CView::DrawLeaf(QuadTreeNode& leaf, bool whollyInside) {
    CRenderer& r = *g_renderer;
    for (C3dModelInstance* model : leaf.models) {
        if (model->m_frameStamp == r.m_frameCount)
            continue;
        // A model that spans several leaves is listed in each of them. Stamping it before the box
        // test means it is tested, advanced and drawn at most once per frame, even when the test
        // rejects it.
        model->m_frameStamp = r.m_frameCount;
        int clip = 0;
        if (!whollyInside) {
            const int k = m_viewQuery.ClassifyBox(model->m_box);
            if (k == 0)
                continue;
            clip = k == 2 ? 1 : 0;
        }
        model->Advance();
        model->Render(m_viewMatrix, clip != 0);
    }
    if (C3dGround15* ground = m_world->m_ground) {
        ground->DrawCells(m_viewMatrix, leaf.groundRect, whollyInside ? 0 : 1);
        CellRect& b = g_drawnCellBounds;
        b.left = std::min(b.left, leaf.groundRect.left);
        b.top = std::min(b.top, leaf.groundRect.top);
        b.right = std::max(b.right, leaf.groundRect.right);
        b.bottom = std::max(b.bottom, leaf.groundRect.bottom);
    }
}

void CView::Render() {
    g_frameDrawnSinceJitter = true;
    // The bounds start inside out so that the first leaf sets every side: columns 20 to 28 give
    // left 20 and right 28. If no leaf is drawn, left stays above right.
    g_drawnCellBounds = CellRect{999, 999, 0, 0};
    // A world without a map has nothing to draw.
    if (!g_renderer || !m_world || !m_world->m_ground)
        return;
    CRenderer& r = *g_renderer;
    m_viewQuery.Build(r.m_aspectCotangent, r.m_cotangent, m_viewMatrix, m_world->m_root);
    // Partly visible leaves go first: a model shared with a wholly visible leaf would otherwise be
    // stamped there and drawn without clipping, though it may cross the edge of the view.
    for (QuadTreeNode* leaf : m_viewQuery.partly)
        DrawLeaf(*leaf, false);
    for (QuadTreeNode* leaf : m_viewQuery.inside)
        DrawLeaf(*leaf, true);
    DrawNaviGuide(m_viewMatrix);
    C3dGround15& ground = *m_world->m_ground;
    if (!g_cursorCellHidden)
        ground.DrawCellHighlight(m_viewMatrix, g_cursorCell.x, g_cursorCell.y, g_cursorCellColour);
    if (g_markCellMode && g_markCell.x != 0 && g_markCell.y != 0)
        ground.DrawCellHighlight(m_viewMatrix, g_markCell.x, g_markCell.y, kMarkCellColour);
    m_world->RenderObjects(m_viewMatrix);
    FlushEffectStarts();
    if (g_effectMgr)
        g_effectMgr->Render();
    r.m_viewDirection = GetViewDirection();
    m_viewQuery.Clear();
    ground.PostRender(m_viewMatrix);
}
