// The player moves between maps: a jump inside the map reloads its objects, a new map of the
// same zone server restarts the game mode there, and a move to another zone server reconnects
// behind the wait window and holds every request until the new server accepts.

#include <cstdio>
#include <cstring>
#include <string>

#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packed_cells.h"
#include "gamemode/packets/zone_dispatch.h"
#include "login/login_packets.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "session/status_timers.h"
#include "text/msg_string.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/wait_wnd.h"
#include "world/world.h"

namespace {

constexpr size_t kMapNameField = 16;
constexpr size_t kExtensionLength = 4;
constexpr int kReplayRecStopMsg = 87;
constexpr int kMapChangeWaitMsg = 121, kServerMoveWaitMsg = 122;
constexpr int kConnectFailedMsg = 1;
constexpr int kCancelBoxResult = kCancel;
constexpr int kStayOnMapResult = 223;
constexpr int kMapStatusFirst = 200, kMapStatusLast = 201;
constexpr uint32_t kFirstSendDelayMs = 1000;

// The map name of a packet without its 4-character extension, or empty when it may not become a
// file name: letters, digits and "_@.-" only, no "..", at most 15 bytes, and its world file
// inside the data archive or folder.
std::string AcceptedMapName(const PacketIn& packet) {
    std::string name = packet.Text(2, kMapNameField);
    if (name.size() <= kExtensionLength)
        return {};
    name.resize(name.size() - kExtensionLength);
    if (name.size() >= kMapNameField || name.find("..") != std::string::npos)
        return {};
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '.' || c == '-';
        if (!plain)
            return {};
    }
    const std::string world = "data\\" + name + ".rsw";
    if (!g_fileMgr.Exists(world.c_str(), false))
        return {};
    return name;
}

// A map the client may not load: the player hears why and goes back to the login screen.
void RefuseMap(CGameMode& mode) {
    g_windowMgr.ErrorMsg(GetMsgStr(kConnectFailedMsg), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    mode.SendMsg(MM_RETURN_TO_LOGIN, 0, 0, 0, 0);
}

// A recording stops with the map; a playback goes on on the next one.
void ReplayStepOnMapChange() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay->GetState() == kReplayRecordingState) {
        replay->SetState(kReplayRecordingMapChange);
        if (UIWindow* control = g_windowMgr.GetWindow(kReplayRECControlWnd))
            control->SendMsg(nullptr, kReplayRecStopMsg, 0, 0, 0, 0);
        g_windowMgr.DeleteWindow(kReplayRECControlWnd);
    } else if (replay->GetState() == kReplayPlayingState) {
        replay->SetState(kReplayPlayingMapChange);
    }
}

void ShowWaitText(int message) {
    auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.MakeWindow(kWaitWnd));
    if (wait)
        wait->SetMsg(GetMsgStr(message));
    g_windowMgr.m_modalResult = kCancelBoxResult;
}

void SwitchToMap(const char* map) {
    char world[40] = {};
    std::snprintf(world, sizeof world, "%s.rsw", map);
    g_modeMgr.Switch(1, world);
}

void CopyCurrentMap(const std::string& name) {
    std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "%s", name.c_str());
}

// The new zone server cannot be reached: the player hears so and, unless the box keeps them on
// the map, goes back to the login screen.
void FailServerMove(CGameMode& mode, CVelConnection& connection) {
    connection.CloseConnection();
    const int answer = g_windowMgr.ErrorMsg(GetMsgStr(kConnectFailedMsg), 0, 1, 0, 0,
                                            CodePageLiteral("메시지", 949));
    if (answer != kStayOnMapResult)
        mode.SendMsg(MM_RETURN_TO_LOGIN, 0, 0, 0, 0);
}

// False when the new server cannot be reached (the player has been told).
bool ConnectToNewZoneServer(CGameMode& mode, CVelConnection& connection) {
    std::fprintf(stderr, "moving to the zone server at %s:%u\n", g_zoneServerIp.ip,
                 unsigned(g_zoneServerIp.port));
    if (!connection.OpenConnection(g_zoneServerIp)) {
        FailServerMove(mode, connection);
        return false;
    }
    // The connect goes on without blocking; the pump learns how it ended.
    mode.m_isServerMoveConnecting = true;
    SetZonePacketKeys();
    connection.SetSendNotBefore(platform::timeGetTime() + kFirstSendDelayMs);
    login::PostZoneEnter(connection);
    connection.SetSendHold(true);
    return true;
}

} // namespace

void OnZoneEnterOk(CGameMode&, const PacketIn& packet) {
    const bool second = packet.U16(0) == PACKET_ZC_ZONE_ENTER_OK2;
    if (second)
        ReplayStepOnMapChange();
    g_session.SetServerTime(packet.U32(2));
    const PackedPosition at = ReadPackedPosition(packet, 6);
    g_session.SetMapPosition(at.x, at.y, at.dir);
    if (second)
        g_session.m_chatFont = packet.U8(11);
    SwitchToMap(g_session.m_curMap);
    ConnectionInstance()->SetSendHold(false);
}

void OnMapChange(CGameMode& mode, const PacketIn& packet) {
    g_session.SetMapPosition(int16_t(packet.U16(18)), int16_t(packet.U16(20)), 0);
    const std::string name = AcceptedMapName(packet);
    if (name.empty()) {
        RefuseMap(mode);
        return;
    }
    ReplayStepOnMapChange();
    if (name != g_session.m_curMap) {
        CopyCurrentMap(name);
        SwitchToMap(g_session.m_curMap);
        ShowWaitText(kMapChangeWaitMsg);
        g_session.ClearStoreSearch();
    } else {
        mode.ReloadWorldObjects();
        mode.ResetForMap();
        mode.FadeOut(false);
    }
    for (auto it = g_statusTimers.begin(); it != g_statusTimers.end(); ++it)
        if (it->statusId == kMapStatusFirst || it->statusId == kMapStatusLast) {
            g_statusTimers.erase(it);
            break;
        }
}

void OnServerMove(CGameMode& mode, const PacketIn& packet) {
    CVelConnection* connection = ConnectionInstance();
    // Only the zone server the player is on may send the player elsewhere; a playback has no
    // server, and follows the recorded move onto the new map without connecting anywhere.
    const bool playback = g_isReplayPlayback != 0;
    if (!playback && !connection->IsConnected())
        return;
    const std::string name = AcceptedMapName(packet);
    if (name.empty()) {
        connection->CloseConnection();
        RefuseMap(mode);
        return;
    }
    mode.m_actorNames.clear();
    g_session.ClearStoreSearch();
    mode.m_charNames.clear();
    g_session.ResetOnServerMove();
    CopyCurrentMap(name);
    g_session.SetMapPosition(int16_t(packet.U16(18)), int16_t(packet.U16(20)), 0);
    const uint32_t ip = packet.U32(22);
    std::snprintf(g_zoneServerIp.ip, sizeof g_zoneServerIp.ip, "%u.%u.%u.%u", ip & 0xFF,
                  ip >> 8 & 0xFF, ip >> 16 & 0xFF, ip >> 24);
    g_zoneServerIp.port = packet.U16(26);
    connection->CloseConnection();
    g_statusTimers.clear();
    mode.m_isLeaving = 1;
    mode.m_leaveRequestTime = platform::timeGetTime();
    if (CWorld* world = mode.m_world.get(); world && world->m_player)
        world->m_player->SendMsg(nullptr, CPlayer::kMsgStand, 0, 0, 0, 0);
    if (!playback && !ConnectToNewZoneServer(mode, *connection))
        return;
    ShowWaitText(kServerMoveWaitMsg);
}

bool CGameMode::AwaitServerMoveConnect() {
    CVelConnection* connection = ConnectionInstance();
    const int outcome = connection->PollConnectOutcome();
    if (outcome == 0)
        return false;
    m_isServerMoveConnecting = false;
    if (outcome > 0)
        return true;
    // Refused or unreachable: the wait window has nothing more to wait for.
    g_windowMgr.DeleteWindow(kWaitWnd);
    FailServerMove(*this, *connection);
    return false;
}
