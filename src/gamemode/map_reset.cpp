// The reset that every arrival on a map runs, whether the mode was just made or the zone server
// moved the player to another of its maps, and the reload of the world's objects on such a move.

#include <algorithm>
#include <new>

#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "app/device_settings.h"
#include "app/frame_drawing.h"
#include "app/mouse_device.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/map_tables.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "platform/sound/sound_system.h"
#include "render/world/actor_pick_node.h"
#include "render/world/light_fade.h"
#include "render/world/node_render_flag.h"
#include "render/world/path_finder.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/item_tables.h"
#include "text/msg_string.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/view.h"
#include "world/weather_effects.h"
#include "world/world.h"

namespace {

// The replay states the reset reads: recording requested, recording, and a playback waiting to
// run on, which the reset sets running.
constexpr int kReplayRecording = 2;
constexpr int kReplayPlaying = 7;
// Messages of the replay windows: the play position reached, and the recording's own set-up.
constexpr int kReplayWndPositionReached = 35;
constexpr int kReplayRecWndStart = 123;
// Request guards that start released: a reply sets them to now - 2000.
constexpr uint32_t kItemRequestGuardMs = 2000;

// The guild window's message that picks its tab, and the tab it is given for new guild
// information; the chat line that says the information changed.
constexpr int kGuildWndSelectTab = 42;
constexpr int kGuildWndInfoTab = 14;
constexpr int kNewGuildInfoMsg = 22;
constexpr uint32_t kNewGuildInfoColour = 0xFFE6E6;
// The window manager's message that shows the chat window.

// The tips of the day are offered once per run of the program.
bool g_tipsOffered = false;

void EmptyPerMapCaches(CGameMode& m) {
    m.m_actorNameInfo.clear();
    m.m_actorCells.clear();
    m.m_pickupItemIds.clear();
    m.m_actorNameRequestTimes.clear();
    m.m_menuCommands.clear();
    m.m_partyMemberMarks.clear();
    m.m_compassMarks.clear();
    m.m_skillUnitIds.clear();
    m.m_questMarks.clear();
    m.m_markedActorIds.clear();
}

void RebuildWindows() {
    g_snapMgr.Clear();
    g_windowMgr.RemoveAllWindowsButChat();
    g_windowMgr.SetWallPaper(nullptr);
    g_windowMgr.MakeWindow(kBasicInfoWnd);
    g_windowMgr.MakeWindow(kQuestDisplay);
    // The windows that were open on the old map, each by its own switch.
    if (g_session.m_isStopWatchOn)
        g_windowMgr.MakeWindow(kStopWatchWnd);
    if (g_memorialDunPosSet)
        g_windowMgr.MakeWindow(kMemorialDunWnd);
    if (g_isPartyBookingOn)
        g_windowMgr.MakeWindow(kSeekPartyWnd);
}

void ResetPointerAndTargets(CGameMode& m) {
    m.m_lastMoveRequestTime = 0;
    m.m_oldMouseX = m.m_rBtnDownX = g_mouse.m_x;
    m.m_oldMouseY = m.m_rBtnDownY = g_mouse.m_y;
    m.m_isLeaving = m.m_isNpcTalking = m.m_isPlayerDead = 0;
    // Their windows went with the window set.
    m.m_hoverNameBalloon = m.m_targetNameBalloon = nullptr;
    m.m_announceBalloon = m.m_skillUseCaption = m.m_skillUseHint = m.m_stateInfoBalloon = nullptr;
    m.m_playerGage = nullptr;
    m.m_statusTooltipId = -1;
    m.m_hoverActorId = 0;
    m.m_isHoverBalloonStale = m.m_isTargetBalloonStale = 1;
    m.ClearDragInfo();
    m.m_menuTargetId = 0;
    m.m_pcUnderCursorId = m.m_monsterUnderCursorId = m.m_lastAttackTargetId = 0;
    m.m_canRepeatMove = 1;
    m.m_skillUseState = m.m_skillUseId = 0;
    m.m_skillUseCaptionId = -1;
    m.m_subStateFlag = 1;
    m.m_subStateValues[0] = m.m_subStateValues[1] = 0;
}

void ReleaseRequestGuards(CGameMode& m, uint32_t now) {
    m.m_isItemUsePending = m.m_isItemDropPending = m.m_isStatUpPending = 0;
    m.m_isChatRoomRequestPending = m.m_isExchangeItemPending = 0;
    m.m_lastItemRequestTime = m.m_lastUnequipRequestTime = now - kItemRequestGuardMs;
    m.m_exchangeItemAmount = m.m_exchangeState = 0;
    m.m_chatRepeatCount = m.m_timeReplyCount = 0;
    m.m_lastChatText.clear();
    m.m_cardIndex = 0;
    m.m_illustPos = -1;
    m.m_nameBalloonPos = 0;
    m.m_isEmotionPending = 0;
    for (uint32_t* t :
         {&m.m_lastPingTime, &m.m_lastEmotionTime, &m.m_leaveRequestTime,
          &m.m_lastEmblemRequestTime, &m.m_lastWindowRefreshTime, &m.m_announceTime,
          &m.m_lastSkillUseTime, &m.m_lastChatRoomRequestTime, &m.m_lastPlayerRequestTime})
        *t = now;
    std::fill(std::begin(m.m_statRaiseQueue), std::end(m.m_statRaiseQueue), uint8_t(0));
}

// Guild information that came for the next map replaces the old here.
void TakeNewGuildInfo(CGameMode& m) {
    if (!g_isNewGuildInfo)
        return;
    g_isNewGuildInfo = 0;
    g_guildInfo.Clear();
    if (g_serviceType == kServiceKorea) {
        if (UIWindow* guild = g_windowMgr.GetWindow(kGuildWnd))
            guild->SendMsg(nullptr, kGuildWndSelectTab, kGuildWndInfoTab, 0, 0, 0);
        m.SendMsg(MM_REQ_REMAIN_TIME, 0, 0, 0, 0);
    }
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kNewGuildInfoMsg)),
                        kNewGuildInfoColour, 0, 0);
}

void ClearSessionPerMap() {
    g_session.ClearEquipment();
    g_session.ClearStorageList();
    g_session.ClearNpcTradeLists();
    g_session.ClearCartList();
    g_session.ClearShopMakeList();
    g_session.ClearMyShopList();
    g_session.ClearAltEquipment();
}

void OfferTipsOnce() {
    if (g_isReplayPlayback || g_tipsOffered)
        return;
    g_tipsOffered = true;
    if (!g_showTipsAtStartup)
        return;
    if (!g_tipOfTheDay.IsLoaded())
        g_tipOfTheDay.Load();
    if (g_tipOfTheDay.GetCount() > 1)
        g_windowMgr.MakeWindow(kTipOfTheDayWnd);
}

void NotifyMapLoaded() {
    uint8_t packet[2];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_NOTIFY_MAP_LOADED);
    CGameMode::SendZonePacket(packet, sizeof packet);
}

void StartMapWeather(const char* worldName) {
    g_lightFade.SetWeatherEffects(&DefaultWeatherEffects());
    g_lightFade.DetachWeather();
    g_lightFade.StartWeatherForMap(worldName);
    ApplyMapWeather(g_lightFade, worldName, g_session.isEffectOn != 0, g_serviceType);
}

void ForgetCompanions() {
    // The session keeps -1 for no companion.
    g_session.m_homunId = -1;
    g_session.m_isHomunculusOnMap = 0;
    g_session.ClearHomunculusInfo();
    g_session.m_merId = -1;
    g_session.m_isMercenaryOnMap = 0;
    g_session.ClearMercenaryInfo();
}

void OpenReplayWindows() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (g_isReplayPlayback) {
        UIWindow* control = g_windowMgr.MakeWindow(kReplayControlWnd);
        if (replay->GetState() == kReplayPlayingMapChange) {
            if (control)
                control->SendMsg(nullptr, kReplayWndPositionReached, 0, 0, 0, 0);
            replay->SetState(kReplayPlaying);
        }
        return;
    }
    if (replay->GetState() == kReplayRecordingMapChange) {
        replay->SetState(kReplayRecording);
        if (UIWindow* rec = g_windowMgr.MakeWindow(kReplayRECControlWnd)) {
            rec->Move(replay->m_recWindowX, replay->m_recWindowY);
            rec->SendMsg(nullptr, kReplayRecWndStart, 0, 0, 0, 0);
        }
    } else if (replay->GetState() == kReplayPlayingMapChange) {
        replay->SetState(kReplayPlaying);
    }
}

} // namespace

int g_miniMapBounds[4] = {};

void CGameMode::ResetForMap() {
    RemoveTooltip();
    EmptyPerMapCaches(*this);
    RebuildWindows();
    m_loopCond = 1;
    std::fill(std::begin(g_miniMapBounds), std::end(g_miniMapBounds), 0);
    g_actorPicker.Build(1, 0, 0, ScreenWidth(), ScreenHeight());
    g_pathFinder.SetAttr(m_world ? m_world->m_attr : nullptr);
    // A blind character's dark drawing ends with the map; its status comes again if it lasts.
    g_nodeRenderFlag = 0;
    const uint32_t now = platform::timeGetTime();
    ResetPointerAndTargets(*this);
    ReleaseRequestGuards(*this, now);
    LoadNameBalloonPos();
    g_mouse.ClearButtons();
    if (m_view)
        SetListenerOrientation(int(m_view->m_longitude));
    SendMsg(MM_TOGGLE_PLAYER_GAGE, 0, 0, 0, 0);
    TakeNewGuildInfo(*this);
    ClearSessionPerMap();
    OfferTipsOnce();
    NotifyMapLoaded();
    RequestServerTime(1);
    StartMapWeather(m_rswName);
    ForgetCompanions();
    OpenReplayWindows();
}

void CGameMode::ReloadWorldObjects() {
    if (!m_world)
        return;
    m_world->DeleteAllObjects();
    m_world->CreatePlayer();
    m_world->CreateMapObjects();
    g_lightFade.DetachWeather();
    CreateMousePointer();
    if (m_view && m_world->m_player)
        m_view->m_focusTarget = m_world->m_player->m_pos;
}
