/*
 * Answers yes-or-no questions from the open windows and the mode's own state, so that a handler
 * can ask before it sends a request.
 */
#include "gamemode/messages/message_guards.h"

#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr int kBlockingWindows[] = {kEquipWnd,    kExchangeWnd, kItemStoreWnd,
                                    kMailListWnd, kMailViewWnd, kAuctionWnd};

} // namespace

bool IsBlockedByWindows(const CGameMode& mode) {
    if (mode.m_isNpcTalking)
        return true;
    for (int id : kBlockingWindows)
        if (g_windowMgr.GetWindow(id))
            return true;
    return false;
}

bool IsDealOpen() {
    return g_windowMgr.GetWindow(kExchangeWnd) != nullptr;
}

bool IsSkillLocked(const CGameMode& mode) {
    // The world and its player may both be null; the answer is then false, the same as for an
    // unlocked player.
    const CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
    return player && player->m_isSkillLocked;
}
