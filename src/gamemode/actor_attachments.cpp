// The actor objects the mode makes for non-player jobs and the marks kept over actors: the
// guild emblem and the word display.

#include <new>
#include <string>

#include "actors/game_actor.h"
#include "actors/granny_actor.h"
#include "actors/npc.h"
#include "app/client_info.h"
#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "ui/controls/actor_mark_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// States in which an actor is not to be seen: bits 1, 2 and 6 of its effect-state word.
constexpr uint32_t kHiddenStateBits = (1u << 1) | (1u << 2) | (1u << 6);

// Whether a mark may stand over the actor. The local administrator list only changes what is
// shown, so it hides the marks over administrators' actors but never reveals a hidden actor.
bool MayMark(const CGameActor& actor) {
    if (IsAdminAccount(int(actor.m_gid)))
        return false;
    return (actor.m_effectState & kHiddenStateBits) == 0;
}

// A new mark told its actor with message 34, added on top and kept in the slot.
template <class Mark>
UIWindow* MakeMark(UIWindow*& slot, const CGameActor& actor, intptr_t b, intptr_t c) {
    auto* mark = new (std::nothrow) Mark();
    if (!mark)
        return nullptr;
    mark->SendMsg(nullptr, kWndMsgSetUp, intptr_t(actor.m_gid), b, c, 0);
    g_windowMgr.AddWindow(mark);
    slot = mark;
    return mark;
}

} // namespace

CGameActor* CGameMode::CreateNpcActor(int job) {
    const std::string name = g_session.GetJobName(job);
    if (name.find(".gr2") != std::string::npos)
        return new (std::nothrow) C3dGrannyGameActor(name.c_str());
    return new (std::nothrow) CNpc;
}

UIWindow* CGameMode::AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) {
    if (!actor || guildId == 0)
        return nullptr;
    if (actor->m_emblemWnd)
        return actor->m_emblemWnd;
    if (!MayMark(*actor))
        return nullptr;
    return MakeMark<UIEmblemWnd>(actor->m_emblemWnd, *actor, guildId, emblemVersion);
}

UIWindow* CGameMode::AttachWordDisplayWnd(CGameActor* actor) {
    if (!actor)
        return nullptr;
    if (actor->m_wordWnd)
        return actor->m_wordWnd;
    if (!MayMark(*actor))
        return nullptr;
    return MakeMark<UIWordDisplayWnd>(actor->m_wordWnd, *actor, 0, 0);
}
