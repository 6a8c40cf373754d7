// The entry actions of the login states.

#include <cstdio>
#include <cstring>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_drawing.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "login/login_globals.h"
#include "login/login_mode.h"
#include "login/packet_fields.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/secure_wipe.h"
#include "render/device/post_scene_wave.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/wait_wnd.h"

namespace {

constexpr int kListWnd = 2;
constexpr int kLoginWnd = 3;
constexpr int kMakeCharWnd = 4;
constexpr int kSelectCharWnd = 5;
constexpr int kWaitWnd = 6;
constexpr int kSayDialogWnd = 16;
constexpr int kNoticeConfirmWnd = 20;
constexpr int kUnitedCharWnd = 127;
constexpr int kReplayListWnd = 186;
constexpr int kReplayRecControlWnd = 198;
constexpr int kSecondPwdInputWnd = 199;
constexpr int kSecondPwdEditWnd = 200;

intptr_t Text(const char* text) {
    return reinterpret_cast<intptr_t>(text);
}

const char* Literal(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// The second-password window of a mode, and what it is told after it was made.
struct SecondPasswordStep {
    int mode;
    int creating;
    int window;
    bool sendCancel;
    bool sendOk;
};
constexpr SecondPasswordStep kSecondPasswordSteps[] = {
    {2, 0, kSecondPwdInputWnd, false, false},
    {3, 0, kSecondPwdInputWnd, true, false},
    {4, 1, kSecondPwdEditWnd, true, true},
    {5, 1, kSecondPwdEditWnd, false, false},
};

} // namespace

void CLoginMode::SetWallpaper() {
    CBitmapRes* bitmap = nullptr;
    if (!m_background.empty())
        bitmap = dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(m_background.c_str())));
    g_windowMgr.SetWallPaper(bitmap);
}

void CLoginMode::SetWaitText(UIWindow* wait, const char* text) {
    if (auto* window = dynamic_cast<UIWaitWnd*>(wait))
        window->SetMsg(text);
}

void CLoginMode::AddListRow(UIWindow* list, const std::string& row, const std::string& balloon) {
    if (auto* window = dynamic_cast<UISelectServerWnd*>(list))
        window->AddRow(row, balloon);
}

void CLoginMode::ShowWaitWindow(int message) {
    UIWindow* wait = g_windowMgr.MakeWindow(kWaitWnd);
    if (wait)
        SetWaitText(wait, GetMsgStr(message));
}

UIWindow* CLoginMode::MakeListWindow(int request, const char* valueName) {
    UIWindow* list = g_windowMgr.MakeWindow(kListWnd);
    if (list)
        list->SendMsg(nullptr, 80, request, Text(valueName), 0, 0);
    return list;
}

void CLoginMode::EnterConnectionList(bool sub) {
    const bool loaded = sub ? LoadSubConnectionEntries(m_accountChoice) : LoadConnectionEntries();
    if (!loaded) {
        SendMsg(28, 0, 0, 0, 0);
        return;
    }
    SetWallpaper();
    UIWindow* list = MakeListWindow(sub ? 10022 : 10019, "NUMACCOUNT");
    if (!list)
        return;
    for (const ConnectionEntry& entry : sub ? m_subConnections : m_connections)
        AddListRow(list, entry.display, entry.balloon);
    list->SendMsg(nullptr, 40, 0, 0, 0, 0);
    list->SendMsg(nullptr, 89, 0, 0, 0, 0);
}

void CLoginMode::EnterAccountServer() {
    SetWallpaper();
    ServerAddress address;
    std::snprintf(address.ip, sizeof address.ip, "%s", g_accountServerAddr.c_str());
    address.port = uint16_t(std::atoi(g_accountServerPort.c_str()));
    CVelConnection* connection = ConnectionInstance();
    m_isConnected = connection->OpenConnection(address) ? 1 : 0;
    if (!m_isConnected) {
        ConnectionFailure(1, 1);
        return;
    }
    SetPlainPacketKeys();
    SendAccountLogin();
}

void CLoginMode::EnterCharServer() {
    SetWallpaper();
    CVelConnection* connection = ConnectionInstance();
    connection->CloseConnection();
    m_isConnected = connection->OpenConnection(g_charServerAddr) ? 1 : 0;
    if (!m_isConnected) {
        ConnectionFailure(1, 1);
        return;
    }
    SetPlainPacketKeys();
    g_waitRawAccountId = 1;
    uint8_t packet[17];
    PacketOut p(packet, sizeof packet);
    p.U16(0, 0x0065);
    p.U32(2, g_session.m_accountId);
    p.U32(6, g_session.m_loginId1);
    p.U32(10, g_session.m_loginId2);
    p.U8(16, uint32_t(g_session.GetSex()));
    connection->PostPacket(int(sizeof packet), packet);
    ShowWaitWindow(122);
}

void CLoginMode::EnterZoneServer() {
    g_session.m_loginScreenFlag = 0;
    SetWallpaper();
    CVelConnection* connection = ConnectionInstance();
    m_isConnected = connection->OpenConnection(g_zoneServerIp) ? 1 : 0;
    if (!m_isConnected) {
        ConnectionFailure(1, 1);
        return;
    }
    SetZonePacketKeys();
    uint8_t packet[19];
    PacketOut p(packet, sizeof packet);
    p.U16(0, 0x086A);
    p.U32(2, g_session.m_accountId);
    p.U32(6, uint32_t(g_session.m_charId));
    p.U32(10, g_session.m_loginId1);
    p.U32(14, platform::timeGetTime());
    p.U8(18, uint32_t(g_session.GetSex()));
    connection->PostPacket(int(sizeof packet), packet);
    connection->SetSendHold(true);
    ShowWaitWindow(122);
}

void CLoginMode::ResetCharacterValues() {
    g_screenWaveTime = 0;
    g_enterCount = 0;
    g_session.m_slot15ItemIndex = 0;
}

void CLoginMode::EnterCharacterSelect() {
    ResetCharacterValues();
    g_session.ClearQuestList();
    SetWallpaper();
    g_windowMgr.MakeWindow(kSelectCharWnd);
    g_session.ClearMapData();
    for (int& id : g_session.m_furtherIds)
        id = -1;
    g_windowMgr.DeleteWindow(kReplayRecControlWnd);
    for (const SecondPasswordStep& step : kSecondPasswordSteps) {
        if (step.mode != g_secondPwdState)
            continue;
        g_secondPwdCreating = step.creating;
        SetWallpaper();
        UIWindow* window = g_windowMgr.MakeWindow(step.window);
        if (window && step.sendCancel)
            window->SendMsg(nullptr, 6, 246, 0, 0, 0);
        if (window && step.sendOk)
            window->SendMsg(nullptr, 6, 138, 1, 0, 0);
    }
}

void CLoginMode::EnterReplayList() {
    m_background.clear();
    SetWallpaper();
    UIWindow* list = g_windowMgr.MakeWindow(kReplayListWnd);
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    if (list) {
        for (const std::string& name : files->ReadFileList())
            AddListRow(list, name, std::string());
        list->SendMsg(nullptr, 40, 0, 0, 0, 0);
    }
    files->m_serverCount = m_serverCount;
    files->m_serverList.assign(reinterpret_cast<const uint8_t*>(m_servers),
                               reinterpret_cast<const uint8_t*>(m_servers) +
                                   sizeof(ServerEntry) * size_t(m_serverCount));
}

void CLoginMode::OnChangeState(int state) {
    m_stateEnteredAt = platform::timeGetTime();
    g_windowMgr.RemoveAllWindows();
    g_session.m_showSpecialItemIcon = 0;
    m_isConnected = 1;
    if (m_enteredState == 4 && state != 4)
        WipeSecrets(); // the secrets serve the account login only
    m_enteredState = state;
    switch (state) {
    case 0: {
        m_background = Literal("유저인터페이스\\login_interface\\warning.bmp");
        SetWallpaper();
        if (UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd))
            notice->SendMsg(nullptr, 80, 10018, 0, 0, 0);
        break;
    }
    case 1: {
        m_background.clear();
        SetWallpaper();
        UIWindow* say = g_windowMgr.MakeWindow(kSayDialogWnd);
        if (!say)
            break;
        say->Resize(400, 300);
        say->Move((ScreenWidth() - 640) / 2 + 120, (ScreenHeight() - 480) / 2 + 90);
        say->SendMsg(nullptr, 85, 155, Text("btn_disagree"), 172, Text("btn_agree"));
        const std::string agreement = GetLicenceText();
        say->SendMsg(nullptr, 26, Text(agreement.c_str()), g_serviceType == 6 ? 53 : 58, 0, 0);
        say->SendMsg(nullptr, 80, 10018, 0, 0, 0);
        break;
    }
    case 2:
        m_background.clear();
        EnterConnectionList(false);
        break;
    case 3:
        m_background.clear();
        SetWallpaper();
        // Without a launcher's token the player types the account in; the window's Exit quits.
        if (g_isTokenLogin) {
            g_isTokenLogin = 0;
            RequestState(4);
        } else {
            g_windowMgr.MakeWindow(kLoginWnd);
        }
        break;
    case 4:
        m_background.clear();
        EnterAccountServer();
        break;
    case 5:
        m_background.clear();
        EnterCharServer();
        break;
    case 6: {
        CReplayMgr::GetInstance()->SetState(1);
        m_background.clear();
        SetWallpaper();
        UIWindow* list = MakeListWindow(10003, "NUMSERVER");
        if (!list)
            break;
        for (int i = 0; i < m_serverCount; ++i)
            AddListRow(list, ServerLine(i), std::string());
        list->SendMsg(nullptr, 40, 0, 0, 0, 0);
        break;
    }
    case 7:
        m_background.clear();
        EnterCharacterSelect();
        break;
    case 8:
        m_background.clear();
        SetWallpaper();
        g_windowMgr.MakeWindow(kMakeCharWnd);
        break;
    case 9: {
        m_background.clear();
        SetWallpaper();
        uint8_t packet[3];
        PacketOut p(packet, sizeof packet);
        p.U16(0, 0x0066);
        p.U8(2, uint32_t(g_selectedCharSlot));
        ConnectionInstance()->PostPacket(int(sizeof packet), packet);
        ShowWaitWindow(122);
        break;
    }
    case 10: {
        m_background.clear();
        SetWallpaper();
        uint8_t packet[31];
        PacketOut p(packet, sizeof packet);
        p.U16(0, 0x0970);
        p.Bytes(2, g_makeCharRecord.bytes + 78, 24);
        p.U8(26, uint32_t(g_selectedCharSlot));
        p.U16(27, g_makeCharRecord.U16(74));
        p.U16(29, g_makeCharRecord.U16(58));
        ConnectionInstance()->PostPacket(int(sizeof packet), packet);
        ShowWaitWindow(123);
        break;
    }
    case 11: {
        m_background.clear();
        SetWallpaper();
        const CHARACTER_INFO* chosen = FindCharOfSlot(g_selectedCharSlot);
        const uint32_t charId = chosen ? chosen->CharId() : 0;
        if (g_serviceType == 1 || g_serviceType == 10 || g_serviceType == 12) {
            uint8_t packet[56];
            PacketOut p(packet, sizeof packet);
            p.U16(0, 0x01FB);
            p.U32(2, charId);
            p.Bytes(6, reinterpret_cast<const uint8_t*>(m_deleteKey), 50);
            p.U8(55, 0);
            ConnectionInstance()->PostPacket(int(sizeof packet), packet);
            platform::SecureWipe(packet, sizeof packet);
        } else {
            uint8_t packet[12];
            PacketOut p(packet, sizeof packet);
            p.U16(0, 0x0829);
            p.U32(2, charId);
            p.Bytes(6, reinterpret_cast<const uint8_t*>(m_deleteKey), 6);
            if (g_serviceType == 0 && strnlen(m_deleteKey, sizeof m_deleteKey) < 6)
                p.U8(6, 0);
            ConnectionInstance()->PostPacket(int(sizeof packet), packet);
            platform::SecureWipe(packet, sizeof packet);
        }
        platform::SecureWipe(m_deleteKey, sizeof m_deleteKey);
        ShowWaitWindow(124);
        break;
    }
    case 12:
        m_background.clear();
        EnterZoneServer();
        break;
    case 13:
        m_background.clear();
        EnterConnectionList(true);
        break;
    case 19:
        ResetCharacterValues();
        m_background.clear();
        SetWallpaper();
        g_windowMgr.MakeWindow(kUnitedCharWnd);
        break;
    case 25:
        m_background.clear();
        SetWallpaper();
        if (CReplayFileMgr::GetInstance()->OpenForPlayback(32)) {
            RequestState(28);
        } else {
            LoginBox(Literal("리플레이 파일을 찾지 못하였습니다."), 4);
            RequestState(26);
        }
        break;
    case 26: {
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        m_serverCount = std::min(files->m_serverCount, kMaxServers);
        const size_t bytes =
            std::min(files->m_serverList.size(), sizeof(ServerEntry) * size_t(m_serverCount));
        std::memcpy(m_servers, files->m_serverList.data(), bytes);
        SendMsg(10026, 0, 0, 0, 0);
        EnterReplayList();
        break;
    }
    case 27:
        EnterReplayList();
        break;
    case 28: {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        replay->SetState(6);
        const std::vector<uint8_t>& block = replay->m_loginBlock;
        char map[17] = {};
        if (block.size() >= 168) {
            char name[64] = {};
            std::memcpy(name, block.data(), sizeof name - 1);
            g_session.SetCharName(name);
            std::memcpy(map, block.data() + 64, 16);
            std::memcpy(g_session.m_curMap, map, sizeof map);
        }
        char world[40] = {};
        std::snprintf(world, sizeof world, "%s.rsw", map);
        g_modeMgr.Switch(1, world);
        break;
    }
    case 29:
    case 34:
        if (g_serviceType == 6 || g_serviceType == 10 || g_serviceType == 12) {
            g_session.m_textDrawFlag = 0;
            SetTextDrawFlags(0, 0);
        }
        m_background = Literal("유저인터페이스\\login_interface\\warning2.bmp");
        SetWallpaper();
        if (UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd))
            notice->SendMsg(nullptr, 80, state == 29 ? 10026 : 10032, 0, 0, 0);
        break;
    case 30: {
        UIWindow* list = MakeListWindow(10028, "NUMZONE");
        if (!list)
            break;
        for (const ZoneEntry& zone : m_zones) {
            char rsw[17] = {};
            std::memcpy(rsw, zone.mapName, 16);
            const size_t n = strnlen(rsw, 16);
            if (n > 4)
                std::memcpy(rsw + n - 3, "rsw", 3);
            AddListRow(list, rsw, std::string());
        }
        list->SendMsg(nullptr, 40, 0, 0, 0, 0);
        break;
    }
    case 31: {
        uint8_t packet[4];
        PacketOut p(packet, sizeof packet);
        p.U16(0, 0x0841);
        p.U8(2, uint32_t(g_selectedCharSlot));
        p.U8(3, m_zones.empty() ? 0u : uint32_t(m_zones.front().index));
        ConnectionInstance()->PostPacket(int(sizeof packet), packet);
        break;
    }
    default:
        break;
    }
}
