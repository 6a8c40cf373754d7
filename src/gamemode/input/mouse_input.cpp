// The mouse in the world, twice a frame: the windows first, then the actor under the pointer,
// the pop-up menu, the target rules and the ground; and the orders the player gives the
// homunculus and the mercenary by clicking actors.

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mouse_device.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/input/input_keys.h"
#include "platform/clock.h"
#include "render/world/actor_pick_node.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Windows marked for a later redraw are redrawn at most once a second.
constexpr uint32_t kWindowRefreshMs = 1000;
constexpr uint32_t kLeaveGuardMs = 5000;
constexpr int kCursorNormal = 0;
constexpr int kCursorAimNoTarget = 10;
constexpr int kCursorAimTarget = 11;

// The windows during which a click does nothing in the world.
constexpr int kWindowsHoldingClicks[] = {kExchangeWnd, kItemStoreWnd, kMailListWnd, kMailViewWnd,
                                         kAuctionWnd};

bool WorldHoldsClicks(const CGameMode& mode) {
    if (mode.m_isNpcTalking || mode.m_isPlayerDead)
        return true;
    for (int id : kWindowsHoldingClicks)
        if (g_windowMgr.GetWindow(id))
            return true;
    return false;
}

int CompanionId(int index) {
    return index == CGameMode::kHomunculus ? g_session.m_homunId : g_session.m_merId;
}

bool IsCompanionSkill(int index, int skillId) {
    return index == CGameMode::kHomunculus ? IsHomunSkillId(skillId) : IsMerceSkillId(skillId);
}

} // namespace

void CGameMode::SnapCursorToPick(const PickEntry* entry, int ui) {
    if (!entry) {
        SnapCursorToTarget(nullptr, ui);
        return;
    }
    SnapPick pick;
    pick.left = entry->left;
    pick.top = entry->top;
    pick.right = entry->right;
    pick.bottom = entry->bottom;
    pick.pickKind = int(entry->type);
    pick.job = entry->job;
    SnapCursorToTarget(&pick, ui);
}

// Set when the companion's actor came onto this map; cleared when it goes or the map changes.
bool CGameMode::IsCompanionOnMap(int index) const {
    return (index == kHomunculus ? g_session.m_isHomunculusOnMap : g_session.m_isMercenaryOnMap) !=
           0;
}

CGameActor* CGameMode::CompanionWithAI(int index) const {
    const int id = CompanionId(index);
    if (!IsCompanionOnMap(index) || id == -1 || !m_world)
        return nullptr;
    CGameActor* actor = m_world->GetActor(uint32_t(id));
    if (!actor)
        return nullptr;
    const bool hasAI = index == kHomunculus ? actor->HasHomunAI() : actor->HasMercenaryAI();
    return hasAI ? actor : nullptr;
}

bool CGameMode::OrderCompanionsOnTarget(int target, bool mercenaryMayAttack) {
    for (int index : {kHomunculus, kMercenary}) {
        CGameActor* companion = CompanionWithAI(index);
        if (!companion)
            continue;
        // The companion's own button: the secondary one for the homunculus, the primary one
        // for the mercenary, as on the ground.
        const int button = index == kHomunculus ? input::SecondaryState() : input::PrimaryState();
        // The mercenary's skills wait for a target the attack rules allow.
        const bool allowed = index == kHomunculus || mercenaryMayAttack;
        CompanionSelection& pick = m_companionSelections[index];
        if (button == kButtonPressed && input::IsAltHeld()) {
            const AICommandMsg attack{{kAiAttack, 0, 0, 0, 0, target}};
            if (input::IsShiftHeld()) {
                companion->SetAIReservedCommand(attack, index);
            } else if (pick.targetChosen && pick.targetId == target) {
                companion->SetAICommand(attack, index);
                pick.targetChosen = 0;
            } else {
                SetCursorAction(kCursorAimTarget);
                pick.targetId = target;
                pick.cellX = pick.cellY = 0;
                pick.targetChosen = 1;
            }
            pick.consumed = 1;
        }
        if (allowed && input::PrimaryState() == kButtonPressed &&
            IsCompanionSkill(index, m_skillUseId)) {
            companion->SetAICommand(
                AICommandMsg{{kAiSkillOnTarget, 0, 0, m_skillUseLevel, m_skillUseId, target}},
                index);
            return true;
        }
    }
    return false;
}

void CGameMode::ProcessMouseInput() {
    g_mouse.Poll();
    int ui = g_windowMgr.ProcessMouse();
    g_windowMgr.OnProcess();
    UpdateScreenBalloons();
    UpdateTooltip();
    ProcessCameraInput();
    ZoomCameraByWheel(ui);
    ProcessEmblemQueue();
    const uint32_t now = platform::timeGetTime();
    if (now - m_lastWindowRefreshTime > kWindowRefreshMs) {
        g_windowMgr.InvalidateDeferred();
        m_lastWindowRefreshTime = now;
    }
    if (ui == 2)
        ui = 0;
    if (m_skillUseState != 0) {
        if (!m_isWheelUsed && g_mouse.m_wheel > 0)
            SendMsg(MM_RAISE_SKILL_USE_LEVEL, 1, 0, 0, 0);
        else if (!m_isWheelUsed && g_mouse.m_wheel < 0)
            SendMsg(MM_LOWER_SKILL_USE_LEVEL, 1, 0, 0, 0);
        m_isWheelUsed = 0;
    }
    // The player menu opens only where the secondary button went down.
    if (input::SecondaryState() == kButtonPressed) {
        m_rBtnDownX = g_mouse.m_x;
        m_rBtnDownY = g_mouse.m_y;
    }
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (input::PrimaryState() == kButtonReleased) {
        if (player)
            player->SendMsg(nullptr, CPlayer::kMsgActionEnded, 0, 0, 0);
        SendMsg(MM_DROP_DRAGGED, g_mouse.m_x, g_mouse.m_y, 0, 0);
        if (g_windowMgr.GetWindow(kMenuWnd))
            g_windowMgr.DeleteWindow(kMenuWnd);
        m_canRepeatMove = 1;
    }
    m_isShiftAtPick = input::IsShiftHeld() ? 1 : 0;
    PickEntry* entry = g_actorPicker.Pick(float(g_mouse.m_x), float(g_mouse.m_y));
    if (!g_windowMgr.GetWindow(kExchangeWnd))
        OpenActorMenu(entry, ui);
    SnapCursorToPick(entry, ui);
    MakeModelsSeeThrough();
    if (!WorldHoldsClicks(*this)) {
        ui = ProcessGroundClick(ProcessPointerTarget(ui, entry));
        UpdateTargetBalloon();
    } else if (entry && ui == 0) {
        ShowHoverBalloon(entry->id);
    }
    if (input::PrimaryState() == kButtonPressed) {
        SendMsg(MM_CANCEL_SKILL_TARGETING, 0, 0, 0, 0);
        if (now - m_leaveRequestTime > kLeaveGuardMs)
            m_isLeaving = 0;
        m_lastMoveRequestTime = now;
    }
    if (CReplayMgr::GetInstance()->GetState() != kReplayPlaybackPaused &&
        g_chatCommandFlags.stateInfo)
        UpdateStatusTooltip(g_mouse.m_x, g_mouse.m_y);
    if (m_skillUseState != 0 && ui == 0)
        SetCursorAction(kCursorAimNoTarget);
    else if (ui == 0 && input::PrimaryState() != kButtonHeld)
        SetCursorAction(kCursorNormal);
    m_oldMouseX = g_mouse.m_x;
    m_oldMouseY = g_mouse.m_y;
}
