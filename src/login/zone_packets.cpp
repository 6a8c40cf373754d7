// The zone hand-over: the zone list, the zone address, the enter request and its answers.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/login_requests.h"
#include "app/mode_mgr.h"
#include "login/login_mode.h"
#include "login/login_packets.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// When the log cannot be opened the function returns before the clearing at its end, so the
// collected ping times stay for a later attempt.
void AppendPingLog(const char* map) {
    FILE* log = std::fopen("PingLog.txt", "a");
    if (!log)
        return;
    const std::time_t now = std::time(nullptr);
    char when[32] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // In the C locale this gives 24 characters, as in "Thu Jan 01 00:00:00 1970", which leaves
    // room in the 32 bytes for the ending zero.
    std::strftime(when, sizeof when, "%a %b %d %H:%M:%S %Y", &local);
    std::fprintf(log, "\nserver:%s\nip:%s\nmap:%s.gat\ntime:%s\n\n", g_session.m_serverName.c_str(),
                 g_zoneServerIp.ip, map, when);
    std::fclose(log);
    g_pingTimes.clear();
    g_pingLogStart = 0;
}

} // namespace

// After a 4-byte head come entries of 20 bytes: a 32-bit value and a 16-byte map name. A length of
// 44 gives two entries, at offsets 4 and 24; a length of 4 passes the size check with none and
// ends in the empty case below.
void login::OnZoneList(LoginPacketContext& c) {
    CLoginMode& mode = c.mode;
    if (c.length < 4 || (c.length - 4) % 20 != 0) {
        LoginBox(FormatChecked("mismatch MapState size(size = %d)", {20}).c_str(), 0);
        mode.RequestState(kLoginCharSelect);
        return;
    }
    mode.m_zones.clear();
    const int count = (c.length - 4) / 20;
    for (int i = 0; i < count; ++i) {
        const size_t at = 4 + size_t(i) * 20;
        // Only entries whose leading value is 0 are offered.
        if (c.in.U32(at) != 0)
            continue;
        ZoneEntry zone;
        // The index is the entry's place in the packet, skipped ones counted: if entry 0 is
        // skipped, the first zone kept has index 1.
        zone.index = i;
        const std::string name = c.in.Text(at + 4, 16);
        std::memcpy(zone.mapName, name.data(), name.size());
        mode.m_zones.push_back(zone);
    }
    if (mode.m_zones.empty()) {
        LoginMsgBox(1811, 0);
        mode.RequestState(kLoginCharSelect);
    } else {
        mode.RequestState(kLoginZoneSelect);
    }
}

// Everything the next state needs is stored in the session and in g_zoneServerIp before the
// present connection is closed and the zone server state requested.
void login::OnNotifyZoneServer(LoginPacketContext& c) {
    const PacketIn& in = c.in;
    c.session.m_charId = int(in.U32(2));
    char map[20] = {};
    const std::string name = in.Text(6, 16);
    uint8_t ip[4] = {in.U8(22), in.U8(23), in.U8(24), in.U8(25)};
    const uint16_t port = in.U16(26);
    c.mode.SendMsg(kLoginReqTakeSelectedChar, g_selectedCharSlot, 0, 0, 0);
    if (UIWindow* select = g_windowMgr.GetWindow(kSelectCharWnd))
        g_windowMgr.RemoveWindow(select);
    // A name too short to carry the extension is kept whole.
    const size_t keep = name.size() >= 4 ? name.size() - 4 : name.size();
    // "prontera.gat" has 12 characters, so 8 are copied and "prontera" remains. The array starts
    // zeroed, which supplies the terminator.
    std::memcpy(map, name.data(), keep);
    // The count is the size of the destination, so m_curMap must not be longer than the 20 bytes
    // of map.
    std::memcpy(c.session.m_curMap, map, sizeof c.session.m_curMap);
    std::snprintf(g_zoneServerIp.ip, sizeof g_zoneServerIp.ip, "%d.%d.%d.%d", ip[0], ip[1], ip[2],
                  ip[3]);
    g_zoneServerIp.port = port;
    c.connection.CloseConnection();
    c.mode.RequestState(kLoginZoneServer);
}

// The fields at offsets 0, 2, 6, 10, 14 and 18 fill all 19 bytes, so none of the uninitialised
// array is sent.
void login::PostZoneEnter(CVelConnection& connection) {
    uint8_t packet[19];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_ENTER);
    p.U32(2, g_session.m_accountId);
    p.U32(6, uint32_t(g_session.m_charId));
    p.U32(10, g_session.m_loginId1);
    p.U32(14, platform::timeGetTime());
    p.U8(18, uint32_t(g_session.GetSex()));
    connection.PostPacket(int(sizeof packet), packet);
}

void login::OnZoneEnterOk(LoginPacketContext& c) {
    CGameSession& session = c.session;
    const bool second = c.id == PACKET_ZC_ZONE_ENTER_OK2;
    session.SetServerTime(c.in.U32(2));
    const uint8_t b0 = c.in.U8(6), b1 = c.in.U8(7), b2 = c.in.U8(8);
    // This unpacks the layout PackCellPos writes. Bytes 0x19 0x46 0x44 give x = 25 * 4 + 1 = 101,
    // y = 6 * 16 + 4 = 100 and direction 4.
    session.SetMapPosition(b0 * 4 + (b1 >> 6), (b1 & 0x3F) * 16 + (b2 >> 4), b2 & 0x0F);
    if (second)
        session.m_chatFont = c.in.U8(11);
    char world[40] = {};
    // m_curMap holds the name without its extension, cut off in OnNotifyZoneServer, so the new one
    // can simply be added.
    std::snprintf(world, sizeof world, "%s.rsw", session.m_curMap);
    // The own actor's first status options of the game show the running statuses.
    g_enterCount = 2;
    g_modeMgr.Switch(1, world);
    if (UIWindow* wait = g_windowMgr.GetWindow(kWaitWnd))
        CLoginMode::SetWaitText(wait, GetMsgStr(121));
    c.connection.SetSendHold(false);
    if (g_pingLogEnabled)
        AppendPingLog(session.m_curMap);
    if (second)
        session.SetStatus673Value(0);
    c.stopPump = true;
}

void login::OnRefuseZoneEnter(LoginPacketContext& c) {
    LoginMsgBox(9, 0);
    c.connection.CloseConnection();
    g_waitRawAccountId = 0;
    c.mode.RequestState(kLoginWindow);
}
