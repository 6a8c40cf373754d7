/*
 * Keeps small mark windows placed relative to an actor on the screen. Message 34 gives a window
 * its actor id; OnProcess then looks the actor up by that id in each call and hands it to
 * FollowActor, while OnDraw paints the mark. No actor pointer is kept between calls.
 */
#include "ui/controls/actor_mark_wnd.h"

#include "actors/game_actor.h"
#include "actors/player.h"
#include "files/emblem_res.h"
#include "files/res_mgr.h"
#include "session/game_session.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/game_services.h"
#include "world/world.h"

// Without an actor the mark stays where it was.
void FollowActor(UIWindow& mark, const CGameActor* actor, int& lastX, int& lastY) {
    if (!actor || (actor->m_screenX == lastX && actor->m_screenY == lastY))
        return;
    lastX = actor->m_screenX;
    lastY = actor->m_screenY;
    const float s = actor->m_screenScale;
    // The offsets are meant for a 640 x 480 screen and grow with the screen and the actor's scale:
    // at 1280 x 960 and scale 1 the mark goes 10 left of and 200 above the actor's point.
    const int dx = int(s * float(g_windowMgr.m_width * 5 / 640));
    const int dy = int(s * float(g_windowMgr.m_height * 100 / 480));
    mark.Move(lastX - dx, lastY - dy);
}

UIEmblemWnd::UIEmblemWnd() {
    Create(24, 24);
}

void UIEmblemWnd::OnCreate(int, int) {}

void UIEmblemWnd::OnProcess() {
    FollowActor(*this, g_session.FindActor(uint32_t(m_actorId)), m_lastX, m_lastY);
}

void UIEmblemWnd::OnDraw() {
    CEmblemRes* emblem = nullptr;
    // A resource of another type casts to null and is treated below like a missing emblem.
    if (!m_emblemName.empty() && GetResMgr().Exists(m_emblemName.c_str()))
        emblem = dynamic_cast<CEmblemRes*>(GetResMgr().GetRes(m_emblemName.c_str()));
    // No emblem to show leaves the window clear rather than showing the last one.
    if (!emblem || !g_session.GetMapAttackFlag()) {
        ClearDC(0xFFFF00FFu);
        return;
    }
    DrawBitmap(0, 0, &emblem->m_bitmap, true);
}

intptr_t UIEmblemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t) {
    if (message == 34) {
        m_actorId = int(a);
        m_emblemName = g_session.GetEmblemFileName(int(b), int(c));
        Invalidate();
    }
    return 0;
}

UIWordDisplayWnd::UIWordDisplayWnd() {
    Create(24, 24);
}

void UIWordDisplayWnd::OnCreate(int, int) {}

void UIWordDisplayWnd::OnProcess() {
    const CGameActor* actor = nullptr;
    // The own player comes from the world instead of FindActor; while there is no world the actor
    // is null and FollowActor does nothing.
    if (uint32_t(m_actorId) == g_session.m_accountId) {
        CGameServices* mode = GameServices();
        actor = mode && mode->World() ? mode->World()->m_player : nullptr;
    } else {
        actor = g_session.FindActor(uint32_t(m_actorId));
    }
    FollowActor(*this, actor, m_lastX, m_lastY);
}

void UIWordDisplayWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(UIPathText("유저인터페이스\\전장적표시.bmp")), true);
}

intptr_t UIWordDisplayWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                   intptr_t) {
    if (message == 34)
        m_actorId = int(a);
    return 0;
}
