// Small services around the player that packets, windows and actors ask of the mode: the weight
// test before acting, acting on a target, the player's gauges, items held, the location text
// and the followed actor.

#include <cstdio>
#include <cstring>

#include "actors/player.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr int kOverweightPercent = 90;
constexpr int kOverweightMsg = 307;
constexpr uint32_t kOverweightColour = 0x0000FF;

// Pending uses that act whatever the load: the special use, and the capture that goes on
// after the warning.
constexpr int kSpecialUse = 10000;
constexpr int kCaptureUse = 40000;

constexpr int kEscapeItem = 7621;

// The skill-use states that aim at an actor.
bool AimsAtActor(int state) {
    return state == 2 || state == 4;
}

} // namespace

bool CGameMode::IsOverweight() {
    const int64_t max = g_session.m_maxWeight < 1 ? 1 : g_session.m_maxWeight;
    if (int64_t(g_session.m_weight) * 100 / max < kOverweightPercent)
        return false;
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kOverweightMsg)),
                        kOverweightColour, 0, 0);
    return true;
}

void CGameMode::ActOnTarget(int targetId, int flag) {
    if (m_skillUseId != kSpecialUse && IsOverweight() && m_skillUseId != kCaptureUse)
        return;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player)
        return;
    if (m_skillUseState == 0) {
        player->SendMsg(nullptr, CPlayer::kMsgAttack, targetId, flag, 0, 0);
    } else if (AimsAtActor(m_skillUseState)) {
        player->SendMsg(nullptr, CPlayer::kMsgSkillOnActor, targetId, m_skillUseId, 0, 0);
        player->SendMsg(nullptr, CPlayer::kMsgSkillLevel, m_skillUseLevel, 0, 0, 0);
    }
}

void CGameMode::UseSkillOnActor(int id) {
    if (m_isPlayerDead || !AimsAtActor(m_skillUseState))
        return;
    if (uint32_t(id) != g_session.m_accountId || m_skillUseState == 4)
        ActOnTarget(id, 1);
}

void CGameMode::RefreshPlayerInfo() {
    if (m_playerGage)
        m_playerGage->Invalidate();
    if (UIWindow* messenger = g_windowMgr.GetWindow(kMessengerGroupWnd))
        messenger->SendMsg(nullptr, kWndMsgCommand, 34, intptr_t(g_session.m_accountId), 0, 0);
}

bool CGameMode::HasItemInInventory(int itemId) const {
    return g_session.FindInventoryItemById(itemId).m_count > 0;
}

bool CGameMode::CanUseItem7621() const {
    if (!m_world || m_world->m_isPvpMap || m_world->m_attackFlag || m_world->m_isPartyBattleMap)
        return false;
    return g_session.FindInventoryItemById(kEscapeItem).m_count >= 1;
}

std::string CGameMode::GetLocationText() const {
    char map[sizeof m_rswName] = {};
    const size_t length = strnlen(m_rswName, sizeof m_rswName);
    // Without its extension (".rsw").
    const size_t kept = length > 4 ? length - 4 : length;
    std::memcpy(map, m_rswName, kept);
    int32_t cellX = 0, cellY = 0;
    GetPlayerCell(cellX, cellY);
    char text[120];
    std::snprintf(text, sizeof text, "Location: %s ( %d , %d )", map, cellX, cellY);
    return text;
}
