// Entering a map and leaving it: the world and the camera are built and torn down, the window
// set brought into its in-game state, the loading screen drawn once, the map's music, colour and
// fog chosen, and the camera and window settings saved on the way out.

#include <cstring>
#include <new>
#include <vector>

#include "actors/player.h"
#include "app/display_options.h"
#include "app/error_msg.h"
#include "app/frame_drawing.h"
#include "app/frame_timer.h"
#include "app/mode_mgr.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "effects/particles/effect_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/map_tables.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/sound/sound_system.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/world/actor_pick_node.h"
#include "render/world/light_fade.h"
#include "render/world/path_finder.h"
#include "replay/character_state_blocks.h"
#include "replay/list_state_blocks.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/view.h"
#include "world/weather_effects.h"
#include "world/world.h"

namespace {

// The state blocks a playback restores when it starts on a map, in the order they are read.
constexpr int kEntryStateBlock = 17;
constexpr int kNaviStateBlock = 23;
constexpr int kRestoredStateBlocks[] = {6,  4,  8,  9,  7,  10, 11, 12, 13,
                                        21, 14, 15, 16, 22, 23, 19, 18, 20};
// The session's own blocks among them, each with its restore.
struct SessionBlockRow {
    int kind;
    int (*restore)(CGameSession&, const std::vector<uint8_t>&);
};
const SessionBlockRow kSessionBlocks[] = {
    {kQuestStateBlock, RestoreQuestState},       {kStatusStateBlock, RestoreStatusState},
    {kItemStateBlock, RestoreItemState},         {kCompanionStateBlock, RestoreCompanionState},
    {kPartyStateBlock, RestorePartyState},       {kMemorialStateBlock, RestoreMemorialDungeonState},
    {kShortcutStateBlock, RestoreShortcutState},
};
// The mode's own blocks, each with its restore.
struct ModeBlockRow {
    int kind;
    int (CGameMode::*restore)(const std::vector<uint8_t>&);
};
const ModeBlockRow kModeBlocks[] = {
    {21, &CGameMode::SkipStateBlock},           {14, &CGameMode::ReadActorStateBlock},
    {15, &CGameMode::ReadGroundItemStateBlock}, {16, &CGameMode::ReadSkillUnitStateBlock},
    {22, &CGameMode::RestoreModeState},
};
// The window manager's blocks: its windows, its values and the reserved empty block.
struct WindowBlockRow {
    int kind;
    int (UIWindowMgr::*restore)(const uint8_t*, size_t);
};
const WindowBlockRow kWindowBlocks[] = {
    {19, &UIWindowMgr::ReadReplayWindowBlock},
    {18, &UIWindowMgr::ReadReplayValueBlock},
    {20, &UIWindowMgr::SkipReplayEmptyBlock},
};
// The loading window's progress message of the window manager.
// The chat command that refuses the whispers of a name.
constexpr int kChatCommandRefuseWhispers = 18;
// Who may save the chat as it comes, and the line that says it does.
constexpr int kChatAutoSavePrivilege = 7;
constexpr char kChatAutoSaveNotice[] = "Now Auto chat Save System is ENABLED.";
constexpr uint32_t kChatAutoSaveColour = 0xFFFF;
constexpr int kChatLineKind = 1;

// What OnInit sets before the map is loaded.
void ResetEntryValues(CGameMode& mode) {
    mode.m_recentChatCount = 0;
    mode.m_isOneShotBgmPlaying = 0;
    // The own name stays when it was already known: a second entry keeps the first.
    auto own = mode.m_actorNames.find(int(g_session.m_accountId));
    if (own == mode.m_actorNames.end() || own->second.empty())
        mode.m_actorNames[int(g_session.m_accountId)] =
            std::string(g_session.GetCharName()).substr(0, 24);
    mode.m_bossMarkX = mode.m_bossMarkY = -1;
    mode.m_isBossTracking = 0;
    mode.m_isCopyNameOn = 0;
}

// The weights come again with the map; the status windows show none until then.
void ForgetWeights() {
    g_session.m_weight = 0;
    g_session.InvalidateStatusWindows();
    g_session.m_maxWeight = 0;
    g_session.InvalidateStatusWindows();
}

void ShowLoadingScreen() {
    g_windowMgr.SetWallPaper(nullptr);
    g_windowMgr.RemoveAllWindowsButChat();
    g_windowMgr.HideChatWnd();
    if (!CReplayMgr::GetInstance()->IsInPacketPass())
        g_windowMgr.MakeWindow(kLoadingWnd);
    g_windowMgr.SendMsg(kWndMgrLoadingPercent, 0, 0, 0, 0);
    g_windowMgr.RenderWallPaper();
    g_windowMgr.Render();
    if (g_renderer && g_renderer->DrawScene())
        g_renderer->Flip(true);
}

// The values OnInit sets once the map is reset.
void ResetAfterMapValues(CGameMode& mode) {
    mode.m_isAttackLocked = 0;
    mode.m_timerShowStart = 0;
    mode.m_chatFloodStage = 0;
    for (int& t : mode.m_doridoriTimes)
        t = 0;
}

void TellChatAutoSave() {
    if (g_session.m_isChatAutoSaveOn && g_session.IsPrivilegedAccount(kChatAutoSavePrivilege))
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(kChatAutoSaveNotice),
                            kChatAutoSaveColour, kChatLineKind, 0);
}

} // namespace

void CGameMode::FailMapEntry(const char* why) {
    if (why)
        ErrorMsgUtf8(why);
    if (m_world) {
        m_world->Unload();
        m_world.reset();
    }
    m_view.reset();
    m_loopCond = 0;
    g_modeMgr.Switch(0, "login.rsw");
}

void CGameMode::OnInit(const char* worldName) {
    ResetEntryValues(*this);
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay->GetState() == kReplayPlaybackPaused)
        RestoreStatusTimers(replay->ReadStateBlock(kEntryStateBlock));
    m_world.reset(new (std::nothrow) CWorld);
    if (m_world) {
        m_world->m_mode = this;
        m_view.reset(new (std::nothrow) CView);
    }
    if (!m_world || !m_view) {
        FailMapEntry("Not enough memory to enter the map.");
        return;
    }
    m_view->m_world = m_world.get();
    std::strncpy(m_rswName, worldName ? worldName : "", sizeof m_rswName - 1);
    m_rswName[sizeof m_rswName - 1] = '\0';
    const std::string base(m_rswName, std::strlen(m_rswName) >= 4 ? std::strlen(m_rswName) - 4 : 0);
    // The data's folder names are in the Korean code page, as the mini-map's marks are.
    std::snprintf(m_minimapBmpName, sizeof m_minimapBmpName, "%s%s.bmp",
                  CodePageLiteral("유저인터페이스\\map\\", 949), base.c_str());
    if (g_renderer)
        g_renderer->ClearFrame(true);
    ForgetWeights();
    ShowLoadingScreen();
    m_view->Init();
    if (!m_world->Load()) {
        // The loader has said why; with no map there is nothing to play on.
        FailMapEntry(nullptr);
        return;
    }
    SetupView();
    CreateMousePointer();
    m_bgmFileName = g_session.GetMapBgmName(m_rswName);
    StartMapBgm();
    Set3DRoomType(0);
    g_lightFade.m_lightmap = 1;
    m_backgroundColour = MapBackgroundColour(m_rswName);
    if (g_renderer)
        g_renderer->m_clearColor = m_backgroundColour;
    ApplyFog(g_session.FOG);
    replay->ResetCounters();
    ResetForMap();
    for (const std::string& name : g_session.GetWhisperBlockList())
        ProcessChatCommand(kChatCommandRefuseWhispers, name.c_str());
    g_frameTimer.Start();
    ResetAfterMapValues(*this);
    TellChatAutoSave();
    // The guild window makes the page of its tab once, so that the tab is known.
    g_windowMgr.MakeWindow(kGuildWnd);
    g_windowMgr.DeleteWindow(kGuildWnd);
    // The world-map rectangles follow the screen once, at the first map.
    if (!g_session.m_worldMapScaled)
        g_session.m_worldMapScaled = g_session.ScaleMapPosTable();
    if (replay->GetState() == kReplayPlaybackPaused)
        RestoreReplayState();
    if (g_naviMgr) {
        // A playback's first map takes the guidance as it was when the recording began.
        if (replay->GetState() == kReplayPlaybackPaused)
            g_naviMgr->RestoreState(replay->ReadStateBlock(kNaviStateBlock));
        else
            g_naviMgr->UpdateOnMapEnter();
    }
}

void CGameMode::RestoreReplayState() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    replay->m_speed = 1.0f;
    // Blocks are restored by their owners as they come; an empty block restores nothing.
    for (int kind : kRestoredStateBlocks) {
        const std::vector<uint8_t> block = replay->ReadStateBlock(kind);
        for (const SessionBlockRow& row : kSessionBlocks)
            if (row.kind == kind)
                row.restore(g_session, block);
        for (const ModeBlockRow& row : kModeBlocks)
            if (row.kind == kind)
                (this->*row.restore)(block);
        for (const WindowBlockRow& row : kWindowBlocks)
            if (row.kind == kind)
                (g_windowMgr.*row.restore)(block.data(), block.size());
    }
    replay->RewindToRecords();
    m_replayPauseTime = 0;
    g_windowMgr.SetWindowShow(kNewChatWnd, replay->m_chatWindowShown);
    // The recording's windows, the chat window among them, were made after the control window
    // and over it; its buttons, at the bottom right, would lie under the chat window.
    if (UIWindow* control = g_windowMgr.GetWindow(kReplayControlWnd))
        g_windowMgr.BringToTop(control);
}

int CGameMode::Run() {
    // A requested state waits while a modal box runs; each frame yields 1 ms.
    return RunLoop(true);
}

void CGameMode::SaveLeavingSettings() {
    // One write of the settings for all of them: each write waits for the disk.
    platform::RegBatch batch;
    SaveShortcutItems();
    SaveSkillUseLevels();
    SaveNameBalloonPos();
    if (g_serviceType == kServiceVietnam)
        SaveInstallPath();
}

void CGameMode::OnExit() {
    StopReplayRecording();
    StopAllSamples();
    // The weather's owner is the player, who goes with the world.
    g_lightFade.DetachWeather();
    g_pathFinder.SetAttr(nullptr);
    if (g_naviMgr) {
        g_naviMgr->ForgetWorld();
        // A map change keeps the guidance; leaving the game ends it.
        if (g_modeMgr.m_nextModeType != 1)
            g_naviMgr->Reset();
    }
    if (m_world) {
        m_world->Unload();
        m_world.reset();
    }
    float latitude = 0.0f, distance = 0.0f;
    const bool hadView = m_view != nullptr;
    if (m_view) {
        latitude = m_view->m_latitude;
        distance = m_view->m_distance;
        m_view->Release();
        m_view.reset();
    }
    g_actorPicker.Clear();
    CResMgr& resources = GetResMgr();
    resources.UnloadUnusedOfType("rsm");
    resources.UnloadUnusedOfType("rsw");
    resources.UnloadUnusedOfType("gat");
    resources.UnloadUnused();
    g_textureCache.PurgeUnused();
    ResetRendererForModeExit();
    SaveLeavingSettings();
    if (hadView) {
        float& savedLatitude = m_isOutdoor ? g_outdoorViewLatitude : g_indoorViewLatitude;
        float& savedDistance = m_isOutdoor ? g_outdoorViewDistance : g_indoorViewDistance;
        savedLatitude = latitude;
        savedDistance = distance;
    }
    StopChatLog();
    if (g_effectMgr)
        g_effectMgr->DeleteAll();
}
