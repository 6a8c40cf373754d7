// The account server's leg: the login packets of state 4 and the account server's answers.

#include <cstdio>
#include <cstring>
#include <string.h>
#include <string>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/error_msg.h"
#include "app/login_requests.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/web_browser.h"
#include "common/client_locale.h"
#include "login/job_name_overrides.h"
#include "login/login_mode.h"
#include "login/login_packets.h"
#include "login/login_settings.h"
#include "login/login_utilities.h"
#include "net/crypto/aes.h"
#include "net/crypto/md5.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/secure_wipe.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kBoxTextMax = 511;

// How a refusal or notice code is told: a message, a message formatted with the packet's text,
// or nothing of its own (the handler's special cases).
enum class Told { kMsg, kMsgWithText, kSpecial };

struct CodeMsg {
    int code;
    int msg;
    Told told = Told::kMsg;
};

constexpr CodeMsg kRefusals[] = {
    {0, 6},
    {1, 267},
    {2, 8},
    {4, 266},
    {5, 310},
    {6, 449, Told::kMsgWithText},
    {7, 439},
    {8, 681},
    {9, 703},
    {10, 704},
    {11, 705},
    {12, 706},
    {13, 707},
    {14, 708},
    {15, 709},
    {16, 0, Told::kSpecial},
    {17, 1380, Told::kSpecial},
    {18, 1381},
    {19, 1751},
    {20, 1752},
    {21, 1786},
    {99, 368},
    {100, 809, Told::kMsgWithText},
    {101, 810, Told::kMsgWithText},
    {102, 811},
    {103, 859},
    {104, 860},
    {105, 1372},
    {106, 1293},
    {108, 1393},
    {109, 1394},
    {5011, 1839},
    {5012, 823, Told::kMsgWithText},
    {5013, 1789},
    {5054, 1789},
    {5014, 1838},
    {5016, 1838},
    {5021, 1838},
    {5052, 1838},
    {5053, 1838},
    {5055, 1838},
    {5056, 1838},
    {5057, 1838},
    {5058, 1838},
    {5059, 1838},
    {5060, 1838},
    {5061, 1838},
    {5015, 1840},
    {5017, 1841},
    {5050, 1830},
    {5051, 5},
    {5062, 266},
};
constexpr int kRefusalOther = 9;

constexpr CodeMsg kDisconnects[] = {
    {0, 3},
    {1, 4},
    {2, 5},
    {3, 241},
    {4, 264},
    {5, 305},
    {6, 438, Told::kSpecial},
    {7, 439},
    {8, 440},
    {9, 529},
    {10, 530},
    {11, 575},
    {12, 576},
    {13, 577},
    {14, 578},
    {16, 606},
    {17, 607},
    {18, 678},
    {100, 1123},
    {101, 1178},
    {102, 1179},
    {103, 1309},
    {104, 1310},
    {105, 1311},
    {107, 1429, Told::kSpecial},
    {108, 1582},
    {109, 1583},
    {110, 1589},
    {113, 2021},
};
constexpr int kDisconnectOther = 3;

CodeMsg Find(const CodeMsg* table, size_t count, int code, int other) {
    for (size_t i = 0; i < count; ++i)
        if (table[i].code == code)
            return table[i];
    return CodeMsg{code, other};
}

std::string Cut(std::string text) {
    if (text.size() > kBoxTextMax)
        text.resize(kBoxTextMax);
    return text;
}

const char* Literal(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

void CloseAndRestart(CLoginMode& mode) {
    ConnectionInstance()->CloseConnection();
    g_waitRawAccountId = 0;
    mode.RequestState(kLoginWindow);
}

} // namespace

void CLoginMode::SendAccountLogin() {
    CVelConnection* connection = ConnectionInstance();
    if (g_passwordEncrypt) {
        uint8_t packet[2];
        PacketOut(packet, sizeof packet).U16(0, PACKET_CA_REQ_DIGEST);
        connection->PostPacket(2, packet);
        m_waitWnd = g_windowMgr.MakeWindow(kWaitWnd);
        if (m_waitWnd)
            SetWaitText(m_waitWnd, GetMsgStr(122));
        return;
    }
    const int clientType = GetClientType();
    const size_t tokenLength = strnlen(g_launchToken, sizeof g_launchToken);
    // Without a launcher's token (started by hand, or the token already spent) the account was
    // typed in the login window: a token login would carry neither it nor its password.
    const bool tokenService = g_serviceType == kServiceKorea || g_serviceType == kServiceBrazil ||
                              g_serviceType == kServiceFrance;
    if (tokenService && tokenLength > 0) {
        uint8_t packet[92 + sizeof g_launchToken];
        const size_t length = 92 + tokenLength;
        PacketOut p(packet, length);
        p.U16(0, PACKET_CA_LOGIN_TOKEN);
        p.U16(2, uint32_t(length));
        p.U32(4, uint32_t(g_clientVersion));
        p.U8(8, uint32_t(clientType));
        p.Text(9, g_launchAccount, 23);
        const std::string mac = GetMacAddressText();
        const std::string ip = GetLocalAddressText();
        // The fixed texts stand in for what cannot be read; say so here, not to the server.
        if (mac == "11-22-33-44-55-66" || ip == "111.111.111.111")
            std::fprintf(stderr, "login: sending the fallback machine identity (%s, %s)\n",
                         mac.c_str(), ip.c_str());
        p.Text(60, mac.c_str(), 17);
        p.Text(77, ip.c_str(), 15);
        p.Bytes(92, reinterpret_cast<const uint8_t*>(g_launchToken), tokenLength);
        connection->PostPacket(int(length), packet);
        platform::SecureWipe(packet, sizeof packet);
        platform::SecureWipe(g_launchToken, sizeof g_launchToken);
    } else {
        uint8_t packet[55];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CA_LOGIN);
        p.U32(2, uint32_t(g_clientVersion));
        p.Text(6, m_accountName, 24);
        uint8_t password[24] = {};
        std::memcpy(password, m_password, 24);
        if (g_serviceType == kServicePhilippines) {
            uint8_t sealed[24] = {};
            if (EncryptWithFixedKey(password, sealed, 24))
                std::memcpy(password, sealed, 24);
            platform::SecureWipe(sealed, sizeof sealed);
        }
        p.Bytes(30, password, 24);
        p.U8(54, uint32_t(clientType));
        connection->PostPacket(int(sizeof packet), packet);
        platform::SecureWipe(password, sizeof password);
        platform::SecureWipe(packet, sizeof packet);
        platform::SecureWipe(m_password, sizeof m_password);
    }
    ShowWaitWindow(122);
}

void CLoginMode::SendDigestAnswer(const uint8_t* challenge, int length) {
    uint8_t digest[16] = {};
    MakeLoginDigest(challenge, length, m_password, g_passwordEncrypt2 != 0, digest);
    platform::SecureWipe(m_password, sizeof m_password);
    const int clientType = GetClientType();
    uint8_t packet[60];
    size_t size = 47;
    PacketOut p(packet, sizeof packet);
    if (g_serviceType == kServiceThai) {
        size = 48;
        p.U16(0, PACKET_CA_LOGIN_DIGEST_CHOICE);
        p.U8(47, uint32_t(g_session.m_accountChoice + (g_pcSwitch ? 10 : 0)));
    } else if (g_serviceType == kServiceJapan) {
        size = 60;
        p.U16(0, PACKET_CA_LOGIN_DIGEST_WIDE);
    } else {
        p.U16(0, PACKET_CA_LOGIN_DIGEST);
    }
    p.U32(2, uint32_t(g_clientVersion));
    p.Text(6, m_accountName, 24);
    p.Bytes(30, digest, 16);
    p.U8(46, uint32_t(clientType));
    ConnectionInstance()->PostPacket(int(size), packet);
    platform::SecureWipe(digest, sizeof digest);
    platform::SecureWipe(packet, sizeof packet);
    if (m_waitWnd && g_windowMgr.HasWindow(m_waitWnd))
        SetWaitText(m_waitWnd, GetMsgStr(122));
}

std::string CLoginMode::ServerLine(int i) const {
    const ServerEntry& s = m_servers[i];
    std::string line = s.isNew == 1 ? GetMsgStr(482) : "";
    std::string name = s.name;
    for (const ServerNamePair& pair : GetLoginServiceSettings().serverNames)
        if (!pair.name.empty() && pair.name == name)
            name = FormatChecked("%s - %s", {name, pair.merged});
    line += name;
    if (g_serviceType == kServicePhilippines) {
        if (s.kind == 1)
            line += GetMsgStr(484);
        else if (s.kind == 0 || s.kind >= 2) {
            if (s.kind <= 4)
                line += s.userCount <= 100    ? "(Ok)"
                        : s.userCount <= 1500 ? "(Normal)"
                        : s.userCount <= 4000 ? "(High)"
                                              : "(Extreme)";
        }
        return line;
    }
    switch (s.kind) {
    case 0:
        line += FormatMsg(483, {int(s.userCount)});
        break;
    case 1:
        line += GetMsgStr(484);
        break;
    case 2:
        line += FormatMsg(609, {int(s.userCount)});
        break;
    case 3:
        line += FormatMsg(762, {int(s.userCount)});
        break;
    case 4:
        line += FormatMsg(763, {int(s.userCount)});
        break;
    default:
        break;
    }
    return line;
}

void login::OnAcceptLogin(LoginPacketContext& c) {
    // An accept cut inside its fixed part ends the connection at once, as a length the stream
    // cannot hold does: it is no empty server list.
    if (c.length < g_packetLengthTable.Lookup(c.id).length) {
        c.connection.CloseConnection();
        c.connection.DropReceived();
        c.mode.SendMsg(kLoginReqConnectionLost, 0, 0, 0, 0);
        return;
    }
    const PacketIn& in = c.in;
    CGameSession& session = c.session;
    session.m_loginAcceptTime = platform::timeGetTime();
    session.m_loginId1 = in.U32(4);
    session.m_accountId = in.U32(8);
    session.m_loginId2 = in.U32(12);
    int sex = in.U8(46);
    if (sex >= 10)
        sex -= 10;
    session.SetSex(sex);
    ApplyJobNameOverrides();
    if (g_serviceType == kServiceIndonesia || g_serviceType == kServiceGermany ||
        g_serviceType == kServiceBrazil) {
        SetTextDrawFlags(0, 0);
    }
    const std::string last = in.Text(20, 26);
    std::snprintf(session.m_lastLoginText, sizeof session.m_lastLoginText, "%s", last.c_str());
    const int count = std::min((c.length - 47) / 32, int(CLoginMode::kMaxServers));
    for (int i = 0; i < count; ++i) {
        const size_t at = 47 + size_t(i) * 32;
        ServerEntry& s = c.mode.m_servers[i];
        s = ServerEntry{};
        for (int b = 0; b < 4; ++b)
            s.ip[b] = in.U8(at + size_t(b));
        s.port = in.U16(at + 4);
        std::snprintf(s.name, sizeof s.name, "%s", in.Text(at + 6, 20).c_str());
        s.userCount = in.U16(at + 26);
        s.kind = in.U16(at + 28);
        s.isNew = in.U16(at + 30);
    }
    c.mode.m_serverCount = count;
    c.connection.CloseConnection();
    c.mode.RequestState(kLoginServerSelect);
}

void login::OnRefuseLogin(LoginPacketContext& c) {
    const bool wide = c.id == PACKET_AC_REFUSE_LOGIN_WIDE;
    const int code = wide ? int(c.in.U32(2)) : c.in.U8(2);
    const std::string text = c.in.Text(wide ? 6 : 3, 20);
    if (code != 18)
        c.connection.CloseConnection();
    const CodeMsg told = Find(kRefusals, std::size(kRefusals), code, kRefusalOther);
    std::string shown;
    if (told.told == Told::kSpecial) {
        if (code == 16 && g_serviceType == kServiceKorea) {
            if (LoginBox(Literal("비밀 번호 변경 후, 다시 접속 해주시기 바랍니다."), 0) == 138)
                OpenWebPage(GetLoginServiceSettings().passwordChangePage.c_str());
        } else if (code == 17) {
            LoginBox(Cut(FormatMsg(1380, {text})).c_str(), 2);
        }
    } else {
        shown = told.told == Told::kMsgWithText ? FormatMsg(told.msg, {text})
                                                : std::string(GetMsgStr(told.msg));
        shown += "(" + std::to_string(code) + ")";
        LoginBox(Cut(shown).c_str(), 0);
        if (code == 5 || code == 99)
            c.mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
    }
    g_modeMgr.Quit();
}

void login::OnDisconnected(LoginPacketContext& c) {
    const int code = c.in.U8(2);
    c.connection.CloseConnection();
    if (code == 6) {
        if (LoginMsgBox(438, 2) == 141)
            OpenRegistrationPage();
    } else {
        const CodeMsg told = Find(kDisconnects, std::size(kDisconnects), code, kDisconnectOther);
        std::string text = GetMsgStr(told.msg);
        if (code == 107)
            text = g_serviceType == kServiceKorea ? FormatMsg(1429, {9}) : GetMsgStr(1582);
        LoginBox(Cut(text + "(" + std::to_string(code) + ")").c_str(), 0);
    }
    c.mode.CMode::SendMsg(MM_QUIT, 0, 0, 0, 0);
}

void login::OnBillingNotice(LoginPacketContext& c) {
    const uint32_t v1 = c.in.U32(2), v2 = c.in.U32(6);
    std::string text;
    if (v1 == 0xFFFFFFFEu && v2 == 0xFFFFFFFEu)
        text = std::string(GetMsgStr(680)) + "\n";
    else if (v1 == 0xFFFFFFFDu && v2 == 0xFFFFFFFDu)
        text = std::string(GetMsgStr(1052)) + "\n";
    else if (v1 == 0xFFFFFFFFu && v2 == 0xFFFFFFFFu)
        text = std::string(GetMsgStr(725)) + "\n";
    else if (v1 && v2)
        text = FormatMsg(726, {v1 / 1440, v1 / 60 % 24, v1 % 60, v2 / 60, v2 % 60});
    else if (v1)
        text =
            std::string(GetMsgStr(533)) + "\n" + FormatMsg(677, {v1 / 1440, v1 / 60 % 24, v1 % 60});
    else if (v2)
        text = std::string(GetMsgStr(541)) + "\n" + FormatMsg(679, {v2 / 60, v2 % 60});
    else
        text = "\n";
    c.mode.m_stateEnteredAt = platform::timeGetTime() + 90000;
    LoginBox(Cut(text).c_str(), 0);
}

void login::OnBillingQuestion(LoginPacketContext& c) {
    if (LoginMsgBox(691, 2) == 141) {
        uint8_t packet[3];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CA_BILLING_ANSWER);
        p.U8(2, 1);
        c.connection.PostPacket(3, packet);
    } else {
        CloseAndRestart(c.mode);
    }
}

void login::OnNoEncryption(LoginPacketContext&) {
    ErrorMsg("No Packet Encryption !!!");
}

void login::OnDigestChallenge(LoginPacketContext& c) {
    if (c.length >= 4)
        c.mode.SendDigestAnswer(c.bytes + 4, c.length - 4);
}

void login::OnServerText(LoginPacketContext& c) {
    const std::string text = c.in.Text(4, size_t(std::max(c.length - 4, 0)));
    LoginBox(Cut(text).c_str(), 0);
    g_waitRawAccountId = 0;
    c.mode.RequestState(kLoginWindow);
}

void login::OnAccountNotice(LoginPacketContext&) {
    LoginMsgBox(1020, 0);
}
