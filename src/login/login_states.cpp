// The entry actions of the login states.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_drawing.h"
#include "app/login_requests.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "login/login_mode.h"
#include "login/login_packets.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/secure_wipe.h"
#include "render/device/post_scene_wave.h"
#include "replay/character_state_blocks.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/select_replay_data_wnd.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_string.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/wait_wnd.h"

namespace {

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
    {2, 0, kSecondPasswordInputWnd, false, false},
    {3, 0, kSecondPasswordInputWnd, true, false},
    {4, 1, kSecondPasswordEditWnd, true, true},
    {5, 1, kSecondPasswordEditWnd, false, false},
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
    else if (auto* replays = dynamic_cast<UISelectReplayDataWnd*>(list))
        replays->AddRow(row);
}

void CLoginMode::ShowWaitWindow(int message) {
    UIWindow* wait = g_windowMgr.MakeWindow(kWaitWnd);
    if (wait)
        SetWaitText(wait, GetMsgStr(message));
}

UIWindow* CLoginMode::MakeListWindow(int request, const char* valueName) {
    UIWindow* list = g_windowMgr.MakeWindow(kSelectServerWnd);
    if (list)
        list->SendMsg(nullptr, kWndMsgListSetUp, request, Text(valueName), 0, 0);
    return list;
}

void CLoginMode::EnterConnectionList(bool sub) {
    const bool loaded = sub ? LoadSubConnectionEntries(m_accountChoice) : LoadConnectionEntries();
    if (!loaded) {
        SendMsg(kLoginReqLoginWindow, 0, 0, 0, 0);
        return;
    }
    SetWallpaper();
    UIWindow* list = MakeListWindow(sub ? kLoginReqSubConnectionChosen : kLoginReqConnectionChosen,
                                    "NUMACCOUNT");
    if (!list)
        return;
    for (const ConnectionEntry& entry : sub ? m_subConnections : m_connections)
        AddListRow(list, entry.display, entry.balloon);
    list->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
    list->SendMsg(nullptr, kWndMsgShowExit, 0, 0, 0, 0);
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
    // A new character session browses the party ads afresh.
    g_session.m_partyListMgr.Reset();
    SetPlainPacketKeys();
    g_waitRawAccountId = 1;
    uint8_t packet[17];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CH_ENTER);
    p.U32(2, g_session.m_accountId);
    p.U32(6, g_session.m_loginId1);
    p.U32(10, g_session.m_loginId2);
    p.U8(16, uint32_t(g_session.GetSex()));
    connection->PostPacket(int(sizeof packet), packet);
    ShowWaitWindow(122);
}

void CLoginMode::EnterZoneServer() {
    SetWallpaper();
    CVelConnection* connection = ConnectionInstance();
    m_isConnected = connection->OpenConnection(g_zoneServerIp) ? 1 : 0;
    if (!m_isConnected) {
        ConnectionFailure(1, 1);
        return;
    }
    SetZonePacketKeys();
    login::PostZoneEnter(*connection);
    connection->SetSendHold(true);
    ShowWaitWindow(122);
}

// What the last character left behind: its pet and its ammunition.
void CLoginMode::ResetCharacterValues() {
    g_screenWaveTime = 0;
    g_enterCount = 0;
    g_session.m_petKind = -1;
    g_session.SetSlot15ItemIndex(0);
}

void CLoginMode::EnterCharacterSelect() {
    ResetCharacterValues();
    std::fill(std::begin(g_session.m_cartValues), std::end(g_session.m_cartValues), 0);
    g_session.ClearQuestList();
    SetWallpaper();
    g_windowMgr.MakeWindow(kSelectCharWnd);
    g_session.ClearStoreSearch();
    for (int& id : g_session.m_furtherIds)
        id = -1;
    g_windowMgr.DeleteWindow(kReplayRECControlWnd);
    for (const SecondPasswordStep& step : kSecondPasswordSteps) {
        if (step.mode != g_secondPwdState)
            continue;
        g_secondPwdCreating = step.creating;
        SetWallpaper();
        UIWindow* window = g_windowMgr.MakeWindow(step.window);
        if (window && step.sendCancel)
            window->SendMsg(nullptr, kWndMsgCommand, 246, 0, 0, 0);
        if (window && step.sendOk)
            window->SendMsg(nullptr, kWndMsgCommand, 138, 1, 0, 0);
    }
}

void CLoginMode::EnterReplayList() {
    m_background.clear();
    SetWallpaper();
    UIWindow* list = g_windowMgr.MakeWindow(kSelectReplayDataWnd);
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    if (list) {
        files->RefreshFileList();
        for (int i = 0; i < files->GetFileCount(); ++i)
            AddListRow(list, files->GetFileName(i), std::string());
        list->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
    }
    files->m_serverCount = m_serverCount;
    files->m_serverList.assign(reinterpret_cast<const uint8_t*>(m_servers),
                               reinterpret_cast<const uint8_t*>(m_servers) +
                                   sizeof(ServerEntry) * size_t(m_serverCount));
}

void CLoginMode::EnterNotice() {
    m_background = Literal("유저인터페이스\\login_interface\\warning.bmp");
    SetWallpaper();
    if (UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd))
        notice->SendMsg(nullptr, kWndMsgListSetUp, kLoginReqNoticeAnswered, 0, 0, 0);
}

void CLoginMode::EnterAgreement() {
    m_background.clear();
    SetWallpaper();
    UIWindow* say = g_windowMgr.MakeWindow(kSayDialogWnd);
    if (!say)
        return;
    say->Resize(400, 300);
    say->Move((ScreenWidth() - 640) / 2 + 120, (ScreenHeight() - 480) / 2 + 90);
    say->SendMsg(nullptr, kWndMsgSetButtons, 155, Text("btn_disagree"), 172, Text("btn_agree"));
    const std::string agreement = GetLicenceText();
    // The value goes on to the viewer as its bytes per row; no NPC speaks here.
    say->SendMsg(nullptr, kWndMsgSayText, Text(agreement.c_str()), 0,
                 g_serviceType == kServiceIndonesia ? 53 : 58, 0);
    say->SendMsg(nullptr, kWndMsgListSetUp, kLoginReqNoticeAnswered, 0, 0, 0);
}

void CLoginMode::EnterAccountChoice() {
    m_background.clear();
    EnterConnectionList(false);
}

void CLoginMode::EnterLoginWindow() {
    m_background.clear();
    SetWallpaper();
    // Without a launcher's token the player types the account in; the window's Exit quits.
    if (g_isTokenLogin) {
        g_isTokenLogin = 0;
        RequestState(kLoginAccountServer);
    } else {
        g_windowMgr.MakeWindow(kLoginWnd);
    }
}

void CLoginMode::EnterAccountServerState() {
    m_background.clear();
    EnterAccountServer();
}

void CLoginMode::EnterCharServerState() {
    m_background.clear();
    EnterCharServer();
}

void CLoginMode::EnterServerSelect() {
    CReplayMgr::GetInstance()->SetState(1);
    m_background.clear();
    SetWallpaper();
    UIWindow* list = MakeListWindow(kLoginReqServerChosen, "NUMSERVER");
    if (!list)
        return;
    for (int i = 0; i < m_serverCount; ++i)
        AddListRow(list, ServerLine(i), std::string());
    list->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
}

void CLoginMode::EnterCharSelect() {
    m_background.clear();
    EnterCharacterSelect();
}

void CLoginMode::EnterCharMake() {
    m_background.clear();
    SetWallpaper();
    g_windowMgr.MakeWindow(kMakeCharWnd);
}

void CLoginMode::SendCharChoice() {
    m_background.clear();
    SetWallpaper();
    uint8_t packet[3];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CH_SELECT_CHAR);
    p.U8(2, uint32_t(g_selectedCharSlot));
    ConnectionInstance()->PostPacket(int(sizeof packet), packet);
    ShowWaitWindow(122);
}

void CLoginMode::SendCharMake() {
    m_background.clear();
    SetWallpaper();
    uint8_t packet[31];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CH_MAKE_CHAR);
    p.Bytes(2, g_makeCharRecord.bytes + 78, 24);
    p.U8(26, uint32_t(g_selectedCharSlot));
    p.U16(27, g_makeCharRecord.U16(74));
    p.U16(29, g_makeCharRecord.U16(58));
    ConnectionInstance()->PostPacket(int(sizeof packet), packet);
    ShowWaitWindow(123);
}

void CLoginMode::SendCharDelete() {
    m_background.clear();
    SetWallpaper();
    const CHARACTER_INFO* chosen = FindCharOfSlot(g_selectedCharSlot);
    const uint32_t charId = chosen ? chosen->CharId() : 0;
    if (g_serviceType == kServiceAmerica || g_serviceType == kServiceGermany ||
        g_serviceType == kServiceBrazil) {
        uint8_t packet[56];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CH_DELETE_CHAR_LONG_KEY);
        p.U32(2, charId);
        p.Bytes(6, reinterpret_cast<const uint8_t*>(m_deleteKey), 50);
        p.U8(55, 0);
        ConnectionInstance()->PostPacket(int(sizeof packet), packet);
        platform::SecureWipe(packet, sizeof packet);
    } else {
        uint8_t packet[12];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CH_DELETE_CHAR);
        p.U32(2, charId);
        p.Bytes(6, reinterpret_cast<const uint8_t*>(m_deleteKey), 6);
        if (g_serviceType == kServiceKorea && strnlen(m_deleteKey, sizeof m_deleteKey) < 6)
            p.U8(6, 0);
        ConnectionInstance()->PostPacket(int(sizeof packet), packet);
        platform::SecureWipe(packet, sizeof packet);
    }
    platform::SecureWipe(m_deleteKey, sizeof m_deleteKey);
    ShowWaitWindow(124);
}

void CLoginMode::EnterZoneServerState() {
    m_background.clear();
    EnterZoneServer();
}

void CLoginMode::EnterSubAccountChoice() {
    m_background.clear();
    EnterConnectionList(true);
}

void CLoginMode::EnterUnitedCharSelect() {
    ResetCharacterValues();
    m_background.clear();
    SetWallpaper();
    g_windowMgr.MakeWindow(kSelCharForUServerWnd);
}

void CLoginMode::OpenReplay() {
    m_background.clear();
    SetWallpaper();
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    files->SetReplayMgr(CReplayMgr::GetInstance());
    if (files->OpenReplayFile(kReplayOpenSelected) == 1) {
        RequestState(kLoginReplayStart);
    } else {
        LoginBox(Literal("리플레이 파일을 찾지 못하였습니다."), 4);
        RequestState(kLoginReplayServers);
    }
}

void CLoginMode::EnterReplayServers() {
    CReplayFileMgr* files = CReplayFileMgr::GetInstance();
    m_serverCount = std::min(files->m_serverCount, kMaxServers);
    const size_t bytes =
        std::min(files->m_serverList.size(), sizeof(ServerEntry) * size_t(m_serverCount));
    if (bytes > 0)
        std::memcpy(m_servers, files->m_serverList.data(), bytes);
    SendMsg(kLoginReqReplayList, 0, 0, 0, 0);
    EnterReplayList();
}

void CLoginMode::StartReplay() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    replay->SetState(6);
    const ReplayHeaderInfo& header = replay->GetHeader();
    char map[17] = {};
    if (replay->IsFileOpen()) {
        g_session.PrepareReplayRestore();
        // The character lists' counts the login keeps beside the session's slot values.
        g_charCount = 1;
        g_unitedCharCount = 1;
        char name[64] = {};
        std::memcpy(name, header.charName, sizeof name - 1);
        g_session.SetCharName(name);
        std::memcpy(map, header.mapName, sizeof map - 1);
        std::memcpy(g_session.m_curMap, map, sizeof map);
        g_session.SetMapInfoIndex(header.mapPropertyType);
        g_session.SetMapPosition(header.cellX, header.cellY, header.direction);
        g_session.SetSex(header.sex);
        g_windowMgr.SetReplayOptions(header.options, kReplayRecordOptions);
        RestoreSessionState(g_session, replay->ReadStateBlock(kSessionStateBlock));
    }
    char world[40] = {};
    std::snprintf(world, sizeof world, "%s.rsw", map);
    g_modeMgr.Switch(1, world);
}

void CLoginMode::ShowReplayWarning(int request) {
    if (g_serviceType == kServiceIndonesia || g_serviceType == kServiceGermany ||
        g_serviceType == kServiceBrazil) {
        SetTextDrawFlags(0, 0);
    }
    // The list opens its files through this manager; nothing else has given it one on a start
    // with "Replay".
    CReplayFileMgr::GetInstance()->SetReplayMgr(CReplayMgr::GetInstance());
    m_background = Literal("유저인터페이스\\login_interface\\warning2.bmp");
    SetWallpaper();
    if (UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd))
        notice->SendMsg(nullptr, kWndMsgListSetUp, request, 0, 0, 0);
}

void CLoginMode::EnterReplayNotice() {
    ShowReplayWarning(kLoginReqReplayList);
}

void CLoginMode::EnterReplayFileNotice() {
    ShowReplayWarning(kLoginReqOpenReplayFile);
}

void CLoginMode::EnterZoneSelect() {
    UIWindow* list = MakeListWindow(kLoginReqZoneChosen, "NUMZONE");
    if (!list)
        return;
    for (const ZoneEntry& zone : m_zones) {
        char rsw[17] = {};
        std::memcpy(rsw, zone.mapName, 16);
        const size_t n = strnlen(rsw, 16);
        if (n > 4)
            std::memcpy(rsw + n - 3, "rsw", 3);
        AddListRow(list, rsw, std::string());
    }
    list->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
}

void CLoginMode::SendZoneChoice() {
    uint8_t packet[4];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CH_SELECT_ZONE);
    p.U8(2, uint32_t(g_selectedCharSlot));
    p.U8(3, m_zones.empty() ? 0u : uint32_t(m_zones.front().index));
    ConnectionInstance()->PostPacket(int(sizeof packet), packet);
}

std::span<const CLoginMode::StateStep> CLoginMode::StateSteps() {
    static constexpr StateStep kSteps[] = {
        {kLoginNotice, &CLoginMode::EnterNotice},
        {kLoginAgreement, &CLoginMode::EnterAgreement},
        {kLoginAccountChoice, &CLoginMode::EnterAccountChoice},
        {kLoginWindow, &CLoginMode::EnterLoginWindow},
        {kLoginAccountServer, &CLoginMode::EnterAccountServerState},
        {kLoginCharServer, &CLoginMode::EnterCharServerState},
        {kLoginServerSelect, &CLoginMode::EnterServerSelect},
        {kLoginCharSelect, &CLoginMode::EnterCharSelect},
        {kLoginCharMake, &CLoginMode::EnterCharMake},
        {kLoginCharEnter, &CLoginMode::SendCharChoice},
        {kLoginCharMakeRequest, &CLoginMode::SendCharMake},
        {kLoginCharDeleteRequest, &CLoginMode::SendCharDelete},
        {kLoginZoneServer, &CLoginMode::EnterZoneServerState},
        {kLoginSubAccountChoice, &CLoginMode::EnterSubAccountChoice},
        {kLoginUnitedCharSelect, &CLoginMode::EnterUnitedCharSelect},
        {kLoginReplayOpen, &CLoginMode::OpenReplay},
        {kLoginReplayServers, &CLoginMode::EnterReplayServers},
        {kLoginReplaySelect, &CLoginMode::EnterReplayList},
        {kLoginReplayStart, &CLoginMode::StartReplay},
        {kLoginReplayNotice, &CLoginMode::EnterReplayNotice},
        {kLoginZoneSelect, &CLoginMode::EnterZoneSelect},
        {kLoginZoneChoice, &CLoginMode::SendZoneChoice},
        {kLoginReplayFileNotice, &CLoginMode::EnterReplayFileNotice},
    };
    return kSteps;
}

void CLoginMode::OnChangeState(int state) {
    m_stateEnteredAt = platform::timeGetTime();
    g_windowMgr.RemoveAllWindows();
    m_isConnected = 1;
    if (m_enteredState == kLoginAccountServer && state != kLoginAccountServer)
        WipeSecrets(); // the secrets serve the account login only
    m_enteredState = state;
    for (const StateStep& step : StateSteps())
        if (step.state == state)
            return (this->*step.enter)();
}
