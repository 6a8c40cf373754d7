/*
 * Fills the session's event callbacks and the scene's hooks with small functions that pass each
 * call on to the window manager, the game mode, the world or the replay manager. The callbacks
 * capture nothing and look up the running mode, world or window when called, so they can be
 * installed before a mode or window exists and keep working across mode changes. Queries that need
 * a mode or world give 0, false, null or an empty name when it is absent.
 */
#include "startup/session_listeners.h"

#include <cstdint>

#include "actors/actor_windows.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/render_object.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "effects/prim/status_icon_wipes.h"
#include "gamemode/game_mode.h"
#include "gamemode/skill_launcher.h"
#include "login/login_mode.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/select_char_wnd.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/quest/quest_data.h"
#include "world/game_services.h"
#include "world/navigation_guide.h"
#include "world/world.h"

namespace {

constexpr int kMerchantSelWnds[] = {kMerchantMirrorItemWnd, kBuyingStoreMirrorItemWnd,
                                    kMerchantMirrorItemWnd2};

// Names the window that shows a session list. Only kMerchantSel uses kind: 0, 1 and 2 pick from
// kMerchantSelWnds, and 5 or -1 falls back to entry 0, which keeps the index inside the array.
int WindowOf(SessionList list, int kind) {
    switch (list) {
    case SessionList::kCart:
        return kMerchantItemWnd;
    case SessionList::kStorage:
        return kItemStoreWnd;
    case SessionList::kExchange:
        return kExchangeWnd;
    case SessionList::kShopMake:
        return kMerchantShopMakeWnd;
    case SessionList::kBuyingStoreMake:
        return kBuyingStoreMakeWnd;
    case SessionList::kMerchantSel:
        return kMerchantSelWnds[kind >= 0 && kind <= 2 ? kind : 0];
    case SessionList::kPartyRecruit:
        return kPartyRecruitCallWnd;
    case SessionList::kSkills:
        return kQuikSlotWnd;
    case SessionList::kHomunSkills:
        return kHomunSkillListWnd;
    case SessionList::kMerceSkills:
        return kMerSkillListWnd;
    case SessionList::kSkillTree:
        return kNewSkillListWnd;
    case SessionList::kQuests:
        return -1; // the quest windows refresh together
    case SessionList::kMessenger:
        return kMessengerGroupWnd;
    }
    return -1;
}

// When GetWindow gives null the message is dropped, so a list may change with its window absent.
void SendToWindow(int id, int message) {
    if (UIWindow* window = g_windowMgr.GetWindow(id))
        window->SendMsg(nullptr, message, 0, 0, 0, 0);
}

void InstallWindowListeners(SessionEvents& e) {
    e.listChanged = [](SessionList list, int kind) {
        // Has to return here: WindowOf has only -1 for this list, which names no window.
        if (list == SessionList::kQuests) {
            RefreshQuestWindows();
            return;
        }
        // A rebuilt tree sends its own message in place of the plain item refresh.
        if (list == SessionList::kSkillTree) {
            SendToWindow(WindowOf(list, kind), kWndMsgSkillTreeRebuilt);
            return;
        }
        // The player's skill window reads the tree lists, the quick slots the skills.
        if (list == SessionList::kSkills)
            SendToWindow(kNewSkillListWnd, kWndMsgRefreshItems);
        SendToWindow(WindowOf(list, kind), kWndMsgRefreshItems);
    };
    e.itemsChanged = [] { g_windowMgr.RefreshItemWindows(); };
    e.itemEquipped = [] { SendToWindow(kItemParamChangeDisplayWnd, kWndMsgRefreshState); };
    e.playerInfoChanged = [] { g_windowMgr.InvalidatePlayerInfoWnds(); };
    e.guildChanged = [] { g_windowMgr.RefreshGuildWindows(); };
    // The text pointer travels as an integer argument, so the receiver has to cast it back to read
    // the line.
    e.chatLine = [](const char* text, uint32_t color, int channel) {
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), color, channel, 0);
    };
    e.errorBox = [](const char* text, const char* caption) {
        g_windowMgr.ErrorMsg(text, 0, 1, 0, 0, caption);
    };
    // Counterpart of windowOptions below: both touch the same two fields, so a new option has to
    // be added to the two of them.
    e.optionsLoaded = [](const WindowOptions& options) {
        g_windowMgr.m_bCanSetChatMode = options.canSetChatMode;
        g_skinMgr.m_chosenName = options.skinName;
    };
    e.windowOptions = [] {
        WindowOptions options;
        options.canSetChatMode = g_windowMgr.m_bCanSetChatMode != 0;
        options.skinName = g_skinMgr.m_chosenName;
        return options;
    };
    e.isRightToLeft = [] { return g_windowMgr.m_isRightToLeft != 0; };
    e.frameRelayout = [](SessionFrame frame) {
        if (!g_modeMgr.GetGameMode())
            return;
        const int id = frame == SessionFrame::kHomunInfo ? kHomunInfoWnd : kMerInfoWnd;
        if (UIWindow* window = g_windowMgr.GetWindow(id))
            window->Invalidate();
    };
    e.hpSpChanged = [](bool overMax) {
        CGameMode* mode = g_modeMgr.GetGameMode();
        if (!mode)
            return;
        // A value above its maximum is a change still under way: the next one draws it.
        if (UIWindow* basic = g_windowMgr.GetWindow(kBasicInfoWnd)) {
            // Leaves the whole callback, so the gauge below waits too: 120 HP of 100 draws nothing
            // now. Without the basic window the flag is not looked at and the gauge is refreshed
            // at once.
            if (overMax)
                return;
            // Its HP and SP bars are windows of their own: they draw again only when told.
            basic->InvalidateTree();
        }
        // The gauge under the character and the party window's own HP bar.
        mode->RefreshPlayerInfo();
    };
    e.questInfoChanged = [] { SendToWindow(kQuestWnd, kWndMsgRefreshItems); };
}

// The mode holds the world, so the pointer is only for use within the call; it is null outside the
// game mode.
CWorld* GameWorld() {
    CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_world.get() : nullptr;
}

void InstallGameModeListeners(SessionEvents& e) {
    e.shortcutChanged = [](int slot) {
        if (CGameMode* mode = g_modeMgr.GetGameMode())
            mode->SendMsg(MM_REQ_CHANGE_SHORTCUT, slot, 0, 0, 0);
    };
    // The amount is stored, not added: 3 and then 2 for the same stat leaves 2.
    e.statRaiseTyped = [](int stat, uint8_t amount) {
        if (CGameMode* mode = g_modeMgr.GetGameMode())
            mode->m_statRaiseQueue[stat] = amount;
    };
    // The greeting goes to whichever mode runs, as the line being sent.
    e.whisper = [](const char* name, const std::string& text) {
        CMode* mode = g_modeMgr.GetCurMode();
        // The message carries the name alone and the text waits in g_chatText, so this line must
        // come before the send. The text is replaced even when no mode runs.
        g_chatText = text;
        if (mode)
            mode->SendMsg(MM_WHISPER, reinterpret_cast<intptr_t>(name), 0, 0, 0);
    };
    e.charNameOf = [](int charId) {
        CGameMode* mode = g_modeMgr.GetGameMode();
        return mode ? mode->GetCharName(charId) : std::string();
    };
    // Talk lines and the chat-ban log name the actor as the game mode knows it.
    g_session.m_actorNameOf = [](int actorId) {
        CGameMode* mode = g_modeMgr.GetGameMode();
        return mode ? mode->GetActorName(uint32_t(actorId)) : std::string();
    };
    e.findActor = [](uint32_t id) -> CGameActor* {
        CWorld* world = GameWorld();
        return world ? world->GetActor(id) : nullptr;
    };
    // keptId is written only when the actor is found; on false the caller's value stays as it was.
    e.actorKeptId = [](int actorId, int* keptId) {
        CWorld* world = GameWorld();
        const CGameActor* actor = world ? world->GetActor(uint32_t(actorId)) : nullptr;
        if (!actor)
            return false;
        *keptId = int(actor->m_gid);
        return true;
    };
    e.ownGuildId = [] {
        const CWorld* world = CurrentWorld();
        return world && world->m_player ? world->m_player->GetGuildId() : 0;
    };
    // 1 asks for the first flag and any other number for the second; no world counts as 0.
    e.mapAttackFlag = [](int which) {
        const CWorld* world = CurrentWorld();
        if (!world)
            return 0;
        return which == 1 ? int(world->m_attackFlag) : int(world->m_attackFlag2);
    };
    // The world's flags are only ever raised.
    e.raiseMapAttackFlags = [](bool first, bool second) {
        if (CWorld* world = CurrentWorld()) {
            if (first)
                world->m_attackFlag = 1;
            if (second)
                world->m_attackFlag2 = 1;
        }
    };
    e.actorSpriteJob = [](const CGameActor* actor) { return actor->SpriteJobOf(); };
    e.launchScriptSkillEffect = StartScriptSkillEffect;
    e.launchScriptGroundEffect = StartScriptGroundEffect;
    e.launchSkillEffect = StartSkillEffect;
}

void InstallReplayListeners(SessionEvents& e) {
    e.isReplayPlayback = [] { return g_isReplayPlayback != 0; };
    e.replayPlaysStorage = [] { return CReplayMgr::GetInstance()->m_playStorage != 0; };
}

// The scene asks the running game mode through its services.
CGameServices* RunningGameServices() {
    // Handed over as a function, not a pointer, so the scene gets the mode of the moment, or null
    // outside the game.
    return g_modeMgr.GetGameMode();
}

// The player's steps and the view reach the navigation manager, when there is one.
void InstallNavigationGuide() {
    NavigationGuide guide;
    // Tests g_naviMgr at each call: start-up installs this before it makes the manager, and the
    // windows' removal deletes the manager while the guide is still set.
    guide.checkArrival = [](int32_t cellX, int32_t cellY) {
        if (g_naviMgr)
            g_naviMgr->CheckArrival(cellX, cellY);
    };
    guide.drawGuide = [](const Matrix& view) {
        if (g_naviMgr)
            g_naviMgr->DrawGuide(view);
    };
    SetNavigationGuide(guide);
}

// The status icons draw the wipes the cool-timer manager keeps, when it was made.
void InstallStatusIconWipes() {
    StatusIconWipes wipes;
    wipes.draw = [](int statusId, int x, int y, int hw, int hh, uint32_t colour) {
        CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance();
        CSlotCooldownSet* wipe = cooltimers ? cooltimers->FindStatusTimer(statusId) : nullptr;
        if (!wipe)
            return;
        // The place is stored in the kept wipe itself, so it has to be set before DrawWipe gets
        // it.
        wipe->m_x = x;
        wipe->m_y = y;
        cooltimers->DrawWipe(0, 0, hw, hh, colour, *wipe, 0, 0, 0);
    };
    wipes.finish = [](bool discard) {
        CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance();
        if (!cooltimers)
            return;
        if (discard)
            cooltimers->DiscardIconWipes();
        else
            cooltimers->FlushIconWipes();
    };
    SetStatusIconWipes(wipes);
}

// The character select window fills the running login mode's character menu.
bool ShowLoginCharacterMenu(int code, bool keep) {
    CLoginMode* login = CurrentLoginMode();
    return login && login->ShowCharacterMenu(code, keep);
}

} // namespace

// Runs when the start-up steps are made, before the singletons and the first mode. The three
// installers fill different members of one shared SessionEvents, so their order is free.
void InstallSessionListeners() {
    SetGameServices(RunningGameServices);
    SetActorWindows(&g_windowMgr);
    // The scene and the windows read the program's one replay manager.
    SetReplayStatus(CReplayMgr::GetInstance());
    InstallNavigationGuide();
    InstallStatusIconWipes();
    SetCharacterMenu(ShowLoginCharacterMenu);
    SessionEvents& e = GetSessionEvents();
    InstallWindowListeners(e);
    InstallGameModeListeners(e);
    InstallReplayListeners(e);
}

// Runs from the destructor of the start-up steps. The hooks go back to null or an empty struct one
// by one, while a single reset covers the events of the three installers; a hook added to the
// install needs its line here.
void RemoveSessionListeners() {
    SetGameServices(nullptr);
    SetActorWindows(nullptr);
    SetReplayStatus(nullptr);
    SetNavigationGuide({});
    SetStatusIconWipes({});
    SetCharacterMenu(nullptr);
    ResetSessionEvents();
}
