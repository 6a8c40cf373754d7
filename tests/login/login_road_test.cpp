#include <cstring>

#include "login_fixture.h"
#include "net/packet_ids.h"
#include "net/protocol_settings.h"
#include "session/game_session.h"
#include "support/openssl_tool.h"

namespace {

const AccountRow kAlice{"alice", "pw-Xq7!zz", 0x01020304u, 0x11111111u, 0x22222222u, 1};

Bytes PlainLogin(const AccountRow& a, uint8_t clientType) {
    return Packet(0x0064,
                  Cat({Le32(20), Field(a.name, 24), Field(a.password, 24), Bytes{clientType}}));
}

Bytes CharServerEnter(const AccountRow& a) {
    return Packet(0x0065, Cat({Le32(a.accountId), Le32(a.loginId1), Le32(a.loginId2), Le16(0),
                               Bytes{a.sex}}));
}

TEST_F(LoginRoad, PlainLoginToTheGameModeSwitch) {
    ScriptedLoginPeer account, chars, zone;
    account.Accept();
    account.Expect(PlainLogin(kAlice, 1));
    account.Send(
        AccountAccept(kAlice, {ServerRow{{127, 0, 0, 1}, chars.Port(), "Midgard", 10, 0, 1},
                               ServerRow{{127, 0, 0, 1}, 1, "Closed", 5, 3, 0}}));
    chars.Accept();
    chars.Expect(CharServerEnter(kAlice));
    chars.Send(Le32(kAlice.accountId)); // the raw account id, not a packet
    chars.Send(CharacterList({CharacterRow{501, "Hero", 0, 4, 55, "geffen.gat"},
                              CharacterRow{502, "Sidekick", 2, 0, 10, "izlude.gat"}}));
    chars.Send(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(7), Le32(8), Le16(0)})));
    chars.Expect(Packet(0x0066, Bytes{2}));
    chars.Send(ZoneAddress(502, "izlude.gat", zone.Port()));
    zone.Accept();
    zone.Take(19);
    zone.Send(ZoneAccept(777, 0x12, 0x34, 0x56));
    zone.Take(6);
    for (ScriptedLoginPeer* p : {&account, &chars, &zone})
        p->Start();

    ConnectAccountTo(account);
    m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
    m_mode.SendMsg(10007, reinterpret_cast<intptr_t>("pw-Xq7!zz"), 0, 0, 0);
    m_mode.SendMsg(10000, 0, 0, 0, 0);
    ASSERT_TRUE(
        FramesUntil([&] { return m_mode.m_state == kLoginServerSelect && account.Done(); }));
    EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
    EXPECT_EQ(g_session.m_accountId, kAlice.accountId);
    EXPECT_EQ(m_mode.m_serverCount, 2);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"M482MidgardM483", "ClosedM762"}));
    // The password went out once and is gone.
    EXPECT_EQ(m_mode.m_password[0], 0);
    EXPECT_EQ(std::strlen(m_mode.m_password), 0u);

    // The character server's session browses the party ads afresh; the applied ads stay.
    PartyListMgr& ads = g_session.m_partyListMgr;
    ads.insertPartyList({PartyBookingData{}}, 1);
    ads.AddAppliedId(9);
    m_mode.SendMsg(10003, 0, 0, 0, 0);
    ASSERT_TRUE(
        FramesUntil([&] { return m_mode.m_state == kLoginCharSelect && m_mode.m_charCount == 2; }));
    EXPECT_EQ(g_waitRawAccountId, 0);
    EXPECT_TRUE(ads.m_page.empty());
    EXPECT_FALSE(ads.HasMarker());
    EXPECT_TRUE(ads.HasAppliedId(9));
    ads = PartyListMgr{};
    g_selectedCharSlot = 2;
    m_mode.SendMsg(0, 10002, 0, 0, 0);
    bool posted = false;
    const ZoneKeyStreamSettings z = GetZoneKeyStreamSettings();
    uint32_t enterTime = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            m_clock.Advance(20);
            m_mode.ApplyPendingState();
            if (m_mode.m_state == kLoginZoneServer && !posted) {
                enterTime = platform::timeGetTime();
                // A window's packet between the enter request and the accept waits.
                uint8_t keepAlive[6] = {0x87, 0x01, 9, 9, 9, 9};
                ConnectionInstance()->PostPacket(6, keepAlive);
                posted = true;
            }
            m_mode.OnUpdate();
        },
        [&] { return g_modeMgr.m_nextModeType == 1; }));
    EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
    EXPECT_TRUE(zone.Finish()) << ::testing::PrintToString(zone.Problems());
    EXPECT_EQ(std::string(g_modeMgr.m_nextWorld), "izlude.rsw");
    EXPECT_EQ(m_mode.m_loopCond, 0);
    EXPECT_EQ(g_session.m_charId, 502);
    EXPECT_EQ(g_session.m_playerCellX, 72);
    EXPECT_EQ(g_session.m_playerCellY, 837);
    EXPECT_EQ(g_session.m_playerDir, 6);
    const std::vector<Bytes> got = zone.Received();
    ASSERT_EQ(got.size(), 2u);
    const std::vector<uint16_t> keys = ZoneKeys(z.initialState, z.multiplier, z.addend, 2);
    const Bytes& enter = got[0];
    EXPECT_EQ(uint16_t(enter[0] | enter[1] << 8), uint16_t(0x086A ^ keys[0]));
    EXPECT_EQ(Bytes(enter.begin() + 2, enter.begin() + 14),
              Cat({Le32(kAlice.accountId), Le32(502), Le32(kAlice.loginId1)}));
    EXPECT_LE(enter[14] | enter[15] << 8 | enter[16] << 16 | uint32_t(enter[17]) << 24, enterTime);
    EXPECT_EQ(enter[18], kAlice.sex);
    const Bytes& held = got[1];
    EXPECT_EQ(uint16_t(held[0] | held[1] << 8), uint16_t(0x0187 ^ keys[1]));
    EXPECT_EQ(Bytes(held.begin() + 2, held.end()), (Bytes{9, 9, 9, 9}));
    EXPECT_TRUE(g_seenBoxes.empty()) << ::testing::PrintToString(BoxTexts());
}

} // namespace

namespace {

TEST_F(LoginRoad, TokenLoginCarriesTheTokenAndIsWipedAfterwards) {
    g_serviceType = 0;
    std::memset(g_launchToken, 0, sizeof g_launchToken);
    std::memset(g_launchAccount, 0, sizeof g_launchAccount);
    const std::string token(400, 'T');
    std::memcpy(g_launchToken, token.data(), token.size());
    std::strcpy(g_launchAccount, "tokenuser");
    GetLoginNetSeams().adapterAddress = [](uint8_t*) { return false; };
    GetLoginNetSeams().localHostName = [](int) { return std::string("h"); };
    GetLoginNetSeams().resolveHost = [](const char*, uint32_t*) { return false; };
    ScriptedLoginPeer account;
    account.Accept();
    const Bytes want =
        Cat({Le16(0x0825), Le16(492), Le32(20), Bytes{0}, Field("tokenuser", 24), Bytes(27, 0),
             Field("11-22-33-44-55-66", 17), Field("111.111.111.111", 15), Field(token, 400)});
    account.Expect(want);
    account.Start();
    ConnectAccountTo(account);
    g_isTokenLogin = 1;
    testing::internal::CaptureStderr();
    m_mode.SendMsg(28, 0, 0, 0, 0); // state 3 with a token logs in
    ASSERT_TRUE(FramesUntil([&] { return account.Done(); }));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
    EXPECT_EQ(m_mode.m_state, 4);
    EXPECT_NE(err.find("fallback"), std::string::npos); // the fallback is noted locally
    EXPECT_EQ(err.find("TTTT"), std::string::npos);
    EXPECT_EQ(g_launchToken[0], 0);
    EXPECT_EQ(std::string(g_launchToken, sizeof g_launchToken), std::string(500, '\0'));
}

// A client of a launcher's service started by hand has no token: the account and password typed
// in the login window go out as the password login, whichever launcher service it is.
TEST_F(LoginRoad, WithoutATokenTheLauncherServicesSendTheTypedAccountAndPassword) {
    std::memset(g_launchToken, 0, sizeof g_launchToken);
    std::memset(g_launchAccount, 0, sizeof g_launchAccount);
    for (int service : {0, 12, 18}) {
        g_serviceType = service;
        ScriptedLoginPeer account;
        account.Accept();
        account.Expect(PlainLogin(kAlice, uint8_t(GetClientType())));
        account.Start();
        ConnectAccountTo(account);
        m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
        m_mode.SendMsg(10007, reinterpret_cast<intptr_t>("pw-Xq7!zz"), 0, 0, 0);
        m_mode.SendMsg(10000, 0, 0, 0, 0);
        ASSERT_TRUE(FramesUntil([&] { return account.Done(); })) << service;
        EXPECT_TRUE(account.Finish()) << service << ::testing::PrintToString(account.Problems());
        ConnectionInstance()->CloseConnection();
    }
}

struct DigestCase {
    bool passwordFirst;
    int serviceType;
    uint16_t answerId;
    size_t answerLength;
};

class DigestLogin : public LoginRoad, public ::testing::WithParamInterface<DigestCase> {};

TEST_P(DigestLogin, AnswersTheChallengeWithTheDigestOfBothInOrder) {
    const DigestCase c = GetParam();
    g_serviceType = c.serviceType;
    g_passwordEncrypt = 1;
    g_passwordEncrypt2 = c.passwordFirst ? 1 : 0;
    const std::string password = "dig-Pw#91";
    const Bytes challenge = {0x10, 0x20, 0x30, 0x41, 0x52, 0x63, 0x74, 0x85};
    Bytes input = c.passwordFirst ? Cat({Field(password, password.size()), challenge})
                                  : Cat({challenge, Field(password, password.size())});
    std::vector<uint8_t> digest;
    ASSERT_TRUE(RunOpenssl("md5 -binary -out OUT IN", input, &digest));
    ASSERT_EQ(digest.size(), 16u);
    Bytes answer = Cat(
        {Le16(c.answerId), Le32(20), Field("bob", 24), digest, Bytes{uint8_t(GetClientType())}});
    if (c.serviceType == 5)
        answer.push_back(uint8_t(g_session.m_accountChoice + (g_pcSwitch ? 10 : 0)));
    answer.resize(c.answerLength, 0);
    ScriptedLoginPeer account;
    account.Accept();
    account.Expect(Le16(0x01DB));
    account.Send(Packet(PACKET_AC_DIGEST_CHALLENGE, challenge, true));
    account.Expect(answer);
    account.Start();
    ConnectAccountTo(account);
    m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("bob"), 0, 0, 0);
    m_mode.SendMsg(10007, reinterpret_cast<intptr_t>(password.c_str()), 0, 0, 0);
    m_mode.SendMsg(10000, 0, 0, 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return account.Done(); }));
    EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
    EXPECT_EQ(std::string(m_mode.m_password, sizeof m_mode.m_password), std::string(64, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Orders, DigestLogin,
                         ::testing::Values(DigestCase{false, 1, 0x01DD, 47},
                                           DigestCase{true, 1, 0x01DD, 47},
                                           DigestCase{false, 2, 0x027C, 60},
                                           DigestCase{true, 5, 0x01FA, 48}));

} // namespace

namespace {

TEST_F(LoginRoad, MakeAndDeleteRequestsOnTheCharacterServer) {
    struct Case {
        int service;
        std::string key;
        Bytes want;
    };
    const Case cases[] = {
        {0, "abc", Packet(0x0829, Cat({Le32(501), Bytes{0, 'b', 'c', 0, 0, 0}}))},
        {0, "abcdefgh", Packet(0x0829, Cat({Le32(501), Field("abcdef", 6)}))},
        {4, "ab", Packet(0x0829, Cat({Le32(501), Field("ab", 6)}))},
        {10, "key@mail.test",
         Packet(0x01FB, Cat({Le32(501), Field("key@mail.test", 49), Bytes{0}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        g_serviceType = c.service;
        ScriptedLoginPeer chars;
        chars.Accept();
        chars.Expect(Cat({Le16(0x0970), Field("Newbie", 24), Bytes{1}, Le16(3), Le16(7)}));
        chars.Expect(c.want);
        chars.Send(Packet(PACKET_HC_CHAR_DELETED, {}));
        chars.Start();
        ServerAddress address;
        std::strcpy(address.ip, "127.0.0.1");
        address.port = chars.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
        m_mode.m_charCount = 0;
        m_mode.AddChar(ReadCharacterInfo(CharacterRecord(CharacterRow{501, "Old", 1}).data()));
        g_charCount = 1;
        g_selectedCharSlot = 1;
        g_makeCharRecord = ReadCharacterInfo(CharacterRecord(CharacterRow{0, "Newbie", 1}).data());
        g_makeCharRecord.bytes[74] = 3; // hair colour
        g_makeCharRecord.bytes[58] = 7; // hair style
        m_mode.m_state = 7;
        m_mode.SendMsg(10005, 0, 0, 0, 0);
        Frame();
        EXPECT_EQ(m_mode.m_state, 10);
        m_mode.SendMsg(10012, reinterpret_cast<intptr_t>(c.key.c_str()), 0, 0, 0);
        m_mode.SendMsg(0, 10010, 0, 0, 0);
        Frame();
        EXPECT_EQ(m_mode.m_state, 11);
        EXPECT_EQ(std::string(m_mode.m_deleteKey, 128), std::string(128, '\0'));
        ASSERT_TRUE(
            FramesUntil([&] { return m_mode.m_state == kLoginCharSelect || chars.Done(); }));
        ASSERT_TRUE(FramesUntil([&] { return m_mode.m_state == kLoginCharSelect; }));
        EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
        EXPECT_EQ(m_mode.m_charCount, 0);
        ConnectionInstance()->CloseConnection();
    }
}

} // namespace

namespace {

TEST_F(LoginRoad, ZoneListChoiceSendsTheKeptIndex) {
    ScriptedLoginPeer chars;
    ASSERT_TRUE(ReachZoneList(chars));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"bbbbb.rsw", "ccccc.rsw"}));
    m_mode.SendMsg(10028, 1, 0, 0, 0);
    ASSERT_TRUE(FramesUntil([&] {
        return m_mode.m_nextState == kLoginZoneServer || m_mode.m_state == kLoginZoneServer;
    }));
    EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
    EXPECT_EQ(std::string(g_session.m_curMap), "ccccc");
    EXPECT_EQ(g_zoneServerIp.port, 5121);
}

} // namespace
