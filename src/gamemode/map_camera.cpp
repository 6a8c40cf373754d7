// The camera on map entry and under the right button, and the cursor snap.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/player.h"
#include "app/display_options.h"
#include "app/mouse_device.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "platform/sound/sound_system.h"
#include "platform/win32_defs.h"
#include "platform/window/window.h"
#include "render/device/renderer.h"
#include "render/math/ray.h"
#include "render/world/model_instance.h"
#include "render/world/quad_tree.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/view.h"
#include "world/world.h"

// Working copies of the camera's tilt and distance. SetupView and the input handlers compute and
// limit the new value here, then copy it to the view; the values given here last only until
// SetupView replaces them.
float g_viewLatitude = -50.0f;
float g_viewDistance = 400.0f;

namespace {

// The latitude band of a map without view limits: m is 10 indoors, 20 outdoors; the upper
// bound is m - 45 only while Ctrl is held and the camera is not beyond the outdoor maximum.
float HoldLatitude(float latitude, float m, bool ctrl, float distance) {
    // Outdoors the band runs from -65 to -50, or to -25 with Ctrl. The upper bound is applied last
    // and wins: indoors without Ctrl it is -60, below the lower bound of -55, a pair std::clamp
    // must not be given.
    latitude = std::max(latitude, -45.0f - m);
    const float upper = ctrl && distance <= g_viewMaxDistOutdoor ? m - 45.0f : m - 70.0f;
    return std::min(latitude, upper);
}

} // namespace

bool CGameMode::IsKeyHeld(int virtualKey) {
    // When the window manager has a key callback, it answers instead of the platform.
    if (g_windowMgr.m_isKeyHeld)
        return g_windowMgr.m_isKeyHeld(virtualKey);
    // The high bit says the key is down now; the other bits are masked off because they do not
    // tell that.
    return (platform::GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Order matters here: the map's own limits are read, the indoor or outdoor defaults are chosen and
// clamped, the map's start values replace them, and the outcome goes to the view last.
void CGameMode::SetupView() {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (m_view && player) {
        // Focus and target are set together, so the camera begins on the player and does not glide
        // there from its old place.
        m_view->m_focus = player->m_pos;
        m_view->m_focusTarget = player->m_pos;
    } else if (m_view) {
        m_view->m_focus = m_view->m_focusTarget;
    }
    // Cleared first, or a map without limits would keep using those of the map before it.
    m_hasViewLimits = 0;
    int found = 0;
    const std::vector<std::string>& limits = g_session.GetViewPoint(m_rswName, found);
    if (found) {
        m_hasViewLimits = 1;
        // Entries 0 to 2 are the least distance, the span above it and the starting distance; 3 to
        // 5 the least, greatest and starting longitude; 6 to 8 the greatest, least and starting
        // latitude. Entry 1 is a span, not a maximum: 170 and 60 allow 170 to 230. Missing entries
        // and text without a number become 0.
        for (size_t i = 0; i < 9; ++i)
            m_viewLimits[i] =
                int16_t(i < limits.size() ? std::strtol(limits[i].c_str(), nullptr, 10) : 0);
    }
    m_isOutdoor = g_session.IsIndoorMap(m_rswName) ? 0 : 1;
    float m = 20.0f, maxDist = g_viewMaxDistOutdoor;
    if (!m_isOutdoor) {
        // The centre of the indoor drag: ProcessCameraInput lets the longitude go 20 degrees to
        // either side, here 25 to 65.
        m_baseViewAngle = 45.0f;
        if (m_view)
            m_view->m_longitude = m_view->m_longitudeTarget = 45.0f;
        g_viewLatitude = g_indoorViewLatitude;
        g_viewDistance = g_indoorViewDistance;
        maxDist = g_viewMaxDistIndoor;
        m = 10.0f;
    } else {
        g_viewLatitude = g_outdoorViewLatitude;
        g_viewDistance = g_outdoorViewDistance;
    }
    g_viewLatitude = std::clamp(g_viewLatitude, -45.0f - m, m - 45.0f);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    g_viewDistance = std::clamp(g_viewDistance, g_viewMinDist, std::max(g_viewMinDist, maxDist));
    // Placed after the clamps, so a map's own starting values hold even outside the usual bands.
    if (m_hasViewLimits) {
        g_viewDistance = m_viewLimits[2];
        if (m_view)
            m_view->m_longitude = m_view->m_longitudeTarget = m_viewLimits[5];
        g_viewLatitude = m_viewLimits[8];
    }
    if (m_view) {
        m_view->m_latitude = m_view->m_latitudeTarget = g_viewLatitude;
        m_view->m_distance = m_view->m_distanceTarget = g_viewDistance;
    }
}

void CGameMode::ProcessCameraInput() {
    if (!m_view)
        return;
    // With swapped buttons the physical left button plays the part of the right one.
    const int state = g_mouse.m_buttonsSwapped ? g_mouse.m_leftState : g_mouse.m_rightState;
    const bool shift = IsKeyHeld(VK_SHIFT), ctrl = IsKeyHeld(VK_CONTROL), alt = IsKeyHeld(VK_MENU);
    if (state == kButtonPressed) {
        if (UIWindow* menu = g_windowMgr.GetWindow(kMenuWnd))
            g_windowMgr.RemoveWindow(menu);
        SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
        SendMsg(MM_CANCEL_SKILL_TARGETING, 0, 0, 0, 0);
        m_rBtnDownX = g_mouse.m_x;
        m_rBtnDownY = g_mouse.m_y;
        if (g_chatCommandFlags.quickSpell == 1)
            if (UIWindow* bar = g_windowMgr.GetWindow(kShortCutWnd))
                bar->SendMsg(nullptr, 41, 8, 0, 0, 0);
    } else if (state == kButtonDoubleClick && !m_hasViewLimits) {
        if (ctrl)
            m_view->m_distanceTarget = g_viewMaxDistIndoor;
        if (shift)
            m_view->m_latitudeTarget = -50.0f;
        // Turns the view back to longitude 0, outdoors only, since the indoor view is centred on
        // m_baseViewAngle instead.
        if (g_chatCommandFlags.quickSpell != 1 && m_isOutdoor && !shift && !ctrl)
            m_view->m_longitudeTarget = 0.0f;
    } else if (state == kButtonHeld) {
        // Both are movement since the old mouse position. The vertical part is halved in whole
        // numbers, so a move of one pixel gives 0.
        const int dx = g_mouse.m_x - m_oldMouseX;
        const int dy = (g_mouse.m_y - m_oldMouseY) / 2;
        // The three drags are separate tests, not a choice of one: Ctrl alone turns and zooms,
        // Ctrl with Shift tilts and zooms. Alt stops turning and tilting but not the zoom.
        if (!alt && !shift) {
            SetCursorAction(4);
            float& target = m_view->m_longitudeTarget;
            if (m_hasViewLimits)
                target = std::clamp(target + float(dx), float(m_viewLimits[3]),
                                    float(std::max(m_viewLimits[3], m_viewLimits[4])));
            else if (m_isOutdoor || m_mayRotateFreely)
                m_view->AddLongitude(float(dx));
            else
                target = std::clamp(target + float(dx), m_baseViewAngle - 20.0f,
                                    m_baseViewAngle + 20.0f);
            SetListenerOrientation(int(m_view->m_longitudeTarget));
        }
        if (!alt && shift) {
            // Counted from the target, not from the current tilt, so a camera still easing does
            // not lose part of the drag.
            g_viewLatitude = m_view->m_latitudeTarget - float(dy);
            if (m_hasViewLimits)
                g_viewLatitude = std::min(std::max(g_viewLatitude, float(m_viewLimits[7])),
                                          float(m_viewLimits[6]));
            else
                g_viewLatitude = HoldLatitude(g_viewLatitude, m_isOutdoor ? 20.0f : 10.0f, ctrl,
                                              m_view->m_distanceTarget);
            m_view->m_latitudeTarget = g_viewLatitude;
        }
        if (ctrl) {
            // Dragging down brings the camera closer: from 400, ten pixels down make dy 5 and the
            // distance 395. With m_mayZoomFreely and no map limits neither bound is applied.
            g_viewDistance = m_view->m_distanceTarget - float(dy);
            if (m_hasViewLimits)
                g_viewDistance = std::min(std::max(g_viewDistance, float(m_viewLimits[0])),
                                          float(m_viewLimits[0]) + float(m_viewLimits[1]));
            else if (!m_mayZoomFreely)
                g_viewDistance = std::min(std::max(g_viewDistance, g_viewMinDist),
                                          m_isOutdoor ? g_viewMaxDistOutdoor : g_viewMaxDistIndoor);
            m_view->m_distanceTarget = g_viewDistance;
        }
    }
}

// Shift tilts, whatever ui says; without Shift a nonzero ui lets the wheel through only with Ctrl.
// While a skill is being used the wheel does nothing here.
void CGameMode::ZoomCameraByWheel(int ui) {
    if (g_mouse.m_wheel == 0 || m_skillUseState != 0 || !m_view)
        return;
    const bool up = g_mouse.m_wheel > 0;
    const bool ctrl = IsKeyHeld(VK_CONTROL);
    // The wheel moves where the camera goes, as the drag does; the camera eases there and stays.
    if (IsKeyHeld(VK_SHIFT)) {
        // The step is subtracted below, so wheel up raises the latitude by 5, for instance from
        // -60 to -55, before the band is applied.
        const float step = up ? -5.0f : 5.0f, l = m_isOutdoor ? 20.0f : 10.0f;
        g_viewLatitude = m_view->m_latitudeTarget - step;
        if (m_hasViewLimits)
            g_viewLatitude =
                std::min(std::max(g_viewLatitude, float(m_viewLimits[7])), float(m_viewLimits[6]));
        else
            g_viewLatitude = HoldLatitude(g_viewLatitude, l, ctrl, m_view->m_distanceTarget);
        m_view->m_latitudeTarget = g_viewLatitude;
        return;
    }
    if (ui != 0 && !ctrl)
        return;
    // In this mode the wheel belongs to the shortcut bar, and the distance stays as it is even if
    // the bar is not open.
    if (g_chatCommandFlags.quickSpell2 == 1) {
        m_isWheelUsed = 1;
        if (UIWindow* bar = g_windowMgr.GetWindow(kShortCutWnd))
            bar->SendMsg(nullptr, 41, up ? 7 : 6, 0, 0, 0);
        return;
    }
    // Subtracted as well: wheel up moves the camera away, from 400 to 424.3.
    const float step = up ? -24.3f : 24.3f;
    g_viewDistance = m_view->m_distanceTarget - step;
    const float maxDist = m_isOutdoor ? g_viewMaxDistOutdoor : g_viewMaxDistIndoor;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    // All of these must hold for the range to reach three times the usual maximum. Maps with
    // limits are excluded, so their own bounds stay in force.
    const bool extended = player && g_session.GetPlayerSkillInfo(441).m_level <= 0 &&
                          g_session.m_job == 4047 && player->m_state == 6 && !m_hasViewLimits &&
                          !player->HasEffect(334);
    if (extended) {
        g_viewDistance = std::min(std::max(g_viewDistance, g_viewMinDist), 3.0f * maxDist);
        // Past the usual maximum a tilt above -50 is brought down to it; a lower one is kept.
        if (g_viewDistance > maxDist && m_view->m_latitudeTarget > -50.0f)
            m_view->m_latitudeTarget = -50.0f;
    } else if (m_hasViewLimits) {
        g_viewDistance = std::min(std::max(g_viewDistance, float(m_viewLimits[0])),
                                  float(m_viewLimits[0]) + float(m_viewLimits[1]));
    } else {
        g_viewDistance = std::min(std::max(g_viewDistance, g_viewMinDist), maxDist);
    }
    m_view->m_distanceTarget = g_viewDistance;
}

void CGameMode::SnapCursorToTarget(const SnapPick* pick, int noSnap) {
    // Reset on each call before the early returns, so an offset from an earlier target cannot
    // linger.
    m_cursorOffsetX = m_cursorOffsetY = 0.0f;
    if (noSnap)
        return;
    // Done ahead of the pick test, so the session learns the targeting state even with nothing
    // under the cursor.
    g_session.SelectMonsterSnap(m_skillUseState == 2 || m_skillUseState == 4);
    if (!pick)
        return;
    bool snap = false;
    // This skill ignores both snap settings and accepts only its own job range and pick kind.
    if (m_skillUseId == 231)
        snap = pick->job >= 6001 && pick->job <= 6052 && pick->pickKind == 4;
    else
        snap = (g_session.m_monsterSnapOn && pick->job >= 1001 && pick->job <= 3998) ||
               (g_session.m_isItemSnap && pick->pickKind == 1);
    if (!snap)
        return;
    // The offset leads from the mouse to the middle of the target's box: edges 100 and 140 with
    // the mouse at 110 give 10.
    m_cursorOffsetX = (pick->left + pick->right) / 2.0f - float(g_mouse.m_x);
    m_cursorOffsetY = (pick->top + pick->bottom) / 2.0f - float(g_mouse.m_y);
}

// Sends a ray from the eye through the player's place on the screen and lets each model in the
// leaves it meets test itself against that ray.
void CGameMode::MakeModelsSeeThrough() {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !g_renderer || !m_view)
        return;
    // The point a little above the player's feet on the screen, where its body stands.
    const float x = float(player->m_screenX);
    // Screen y grows downwards, so subtracting moves up. The 23 pixels scale with the player: y
    // 300 at scale 1 gives 277, at scale 2 it gives 254.
    const float y = std::round(float(player->m_screenY) - 23.0f * player->m_screenScale);
    const Matrix& inv = m_view->m_invViewMatrix;
    const Vector3d axes[3] = {{inv.m[0][0], inv.m[0][1], inv.m[0][2]},
                              {inv.m[1][0], inv.m[1][1], inv.m[1][2]},
                              {inv.m[2][0], inv.m[2][1], inv.m[2][2]}};
    Ray ray;
    g_renderer->GetPickRay(x, y, m_view->m_eye, axes, ray);
    // Set before both uses: the cast takes the length to bound its search, and the ray carries it
    // into TestSeeThrough. A distance of 400 with the player at height 0 gives 384.
    ray.length = m_view->m_distance + player->m_pos.y - 16.0f;
    RayQuery& query = KeptRayQuery();
    query.Cast(ray.origin, ray.direction, ray.length, m_world->m_root);
    for (QuadTreeNode* leaf : query.leaves)
        for (C3dModelInstance* model : leaf->models)
            if (model)
                model->TestSeeThrough(ray);
}
