// The zone hand-over: the zone list, the zone address, the enter request and its answers.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/mode_mgr.h"
#include "login/login_globals.h"
#include "login/login_mode.h"
#include "login/msg_format.h"
#include "login/packet_fields.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

void AppendPingLog(const char* map) {
    FILE* log = std::fopen("PingLog.txt", "a");
    if (!log)
        return;
    const std::time_t now = std::time(nullptr);
    char when[32] = {};
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%a %b %d %H:%M:%S %Y", &local);
    std::fprintf(log, "\nserver:%s\nip:%s\nmap:%s.gat\ntime:%s\n\n", g_session.m_serverName.c_str(),
                 g_zoneServerIp.ip, map, when);
    std::fclose(log);
    g_pingTimes.clear();
    g_pingLogStart = 0;
}

} // namespace

bool CLoginMode::HandleZonePacket(int id, const uint8_t* bytes, int length, bool* stop) {
    const PacketIn in(bytes, size_t(length));
    switch (id) {
    case 0x0840: {
        if (length < 4 || (length - 4) % 20 != 0) {
            LoginBox(FormatChecked("mismatch MapState size(size = %d)", {20}).c_str(), 0);
            RequestState(7);
            return true;
        }
        m_zones.clear();
        const int count = (length - 4) / 20;
        for (int i = 0; i < count; ++i) {
            const size_t at = 4 + size_t(i) * 20;
            if (in.U32(at) != 0)
                continue;
            ZoneEntry zone;
            zone.index = i;
            const std::string name = in.Text(at + 4, 16);
            std::memcpy(zone.mapName, name.data(), name.size());
            m_zones.push_back(zone);
        }
        if (m_zones.empty()) {
            LoginMsgBox(1811, 0);
            RequestState(7);
        } else {
            RequestState(30);
        }
        return true;
    }
    case 0x0071: {
        g_session.m_charId = int(in.U32(2));
        char map[20] = {};
        const std::string name = in.Text(6, 16);
        uint8_t ip[4] = {in.U8(22), in.U8(23), in.U8(24), in.U8(25)};
        const uint16_t port = in.U16(26);
        SendMsg(10009, g_selectedCharSlot, 0, 0, 0);
        if (UIWindow* select = g_windowMgr.GetWindow(kSelectCharWnd))
            g_windowMgr.RemoveWindow(select);
        // A name too short to carry the extension is kept whole.
        const size_t keep = name.size() >= 4 ? name.size() - 4 : name.size();
        std::memcpy(map, name.data(), keep);
        std::memcpy(g_session.m_curMap, map, sizeof g_session.m_curMap);
        std::snprintf(g_zoneServerIp.ip, sizeof g_zoneServerIp.ip, "%d.%d.%d.%d", ip[0], ip[1],
                      ip[2], ip[3]);
        g_zoneServerIp.port = port;
        ConnectionInstance()->CloseConnection();
        RequestState(12);
        return true;
    }
    case 0x0073:
    case 0x02EB: {
        g_session.SetServerTime(in.U32(2));
        const uint8_t b0 = in.U8(6), b1 = in.U8(7), b2 = in.U8(8);
        g_session.SetMapPosition(b0 * 4 + (b1 >> 6), (b1 & 0x3F) * 16 + (b2 >> 4), b2 & 0x0F);
        if (id == 0x02EB)
            g_session.m_zoneEnterByte = in.U8(11);
        char world[40] = {};
        std::snprintf(world, sizeof world, "%s.rsw", g_session.m_curMap);
        // The own actor's first status options of the game show the running statuses.
        g_enterCount = 2;
        g_modeMgr.Switch(1, world);
        if (UIWindow* wait = g_windowMgr.GetWindow(kWaitWnd))
            SetWaitText(wait, GetMsgStr(121));
        ConnectionInstance()->SetSendHold(false);
        if (g_pingLogEnabled)
            AppendPingLog(g_session.m_curMap);
        if (id == 0x02EB)
            g_session.SetStatus673Value(0);
        *stop = true;
        return true;
    }
    case 0x0074:
        LoginMsgBox(9, 0);
        ConnectionInstance()->CloseConnection();
        g_waitRawAccountId = 0;
        RequestState(3);
        return true;
    default:
        return false;
    }
}
