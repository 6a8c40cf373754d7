// The server's notices as the zone server sends them, through the real connection and the pump:
// the disconnection box before the program ends, the restart answer, user counts, skill
// failures by cause, status notes, MVP rewards and the rate lines.

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "login/login_settings.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/item_tables.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/world.h"
#include "zone_pump_test.h"

namespace {

// Every text these tests see is "m<number>", with a few formats.
const std::map<int, const char*> kFormats = {
    {178, "%d online"},
    {1460, "%s failed"},
    {1536, "%s x %d"},
    {1538, "%s!"},
    {1559, "%s needed"},
    {1561, "%d needed"},
    {1936, "%d (%d %d %d %s %d)"},
};

// Tests hand packet bytes to Run and then read what came of them: chat lines through Lines(),
// message boxes in m_spy.m_boxes, and the fields of the session, mode manager and login state.
// Those fields are globals that outlive a test, so BeforeZoneEntry keeps their values and
// AfterZoneExit writes them back.
class ServerNotices : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        // With "m<id>" as its text, an expected line names the very table entry that was used. A
        // test that looks for another message has to add its id here or to kFormats.
        for (int id :
             {3,   4,   5,    151,  152,  143,  144,  145,  146,  147,  159,  160,  165,  202,
              204, 205, 285,  383,  579,  808,  825,  826,  829,  889,  893,  894,  898,  899,
              915, 916, 1304, 1462, 1560, 1562, 1692, 1748, 1933, 1934, 1935, 1950, 1954, 2021}) {
            // The pointer is taken from the string inside the deque, since one taken from the
            // temporary would dangle once the statement ended.
            m_keep.push_back("m" + std::to_string(id));
            Set(id, m_keep.back().c_str());
        }
        for (auto& [id, text] : kFormats)
            Set(id, text);
        m_savedService = g_serviceType;
        m_savedAccount = g_session.m_accountId;
        m_savedServer = g_session.m_serverName;
        m_savedRunning = g_modeMgr.m_running;
        m_savedNextMode = g_modeMgr.m_nextModeType;
        std::memcpy(m_savedNextWorld, g_modeMgr.m_nextWorld, sizeof m_savedNextWorld);
        m_savedLoginState = g_loginStartState;
        m_savedAdmins = g_adminAccounts;
        g_chatCommandFlags.skillFail = 0;
        m_chat = AddChatWindow();
    }
    void AfterZoneExit() override {
        // The table points into m_keep, which dies with the fixture, so the old texts have to be
        // back before then.
        m_texts.Restore();
        g_serviceType = m_savedService;
        g_session.m_accountId = m_savedAccount;
        g_session.m_serverName = m_savedServer;
        g_modeMgr.m_running = m_savedRunning;
        g_modeMgr.m_nextModeType = m_savedNextMode;
        std::memcpy(g_modeMgr.m_nextWorld, m_savedNextWorld, sizeof m_savedNextWorld);
        g_loginStartState = m_savedLoginState;
        g_adminAccounts = m_savedAdmins;
        g_chatCommandFlags.skillFail = 0;
        // This one is not saved but set to 0, so a debug account set by one test cannot match in
        // the next.
        GetLoginServiceSettings().debugAccountId = 0;
        g_naviMgr->Clear();
        g_windowMgr.RemoveAllWindows();
        ZonePumpTest::AfterZoneExit();
    }
    void Set(int id, const char* text) { m_texts.Set(id, text); }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The body is eight bytes: skill in two, detail in four, then success and cause in one each. A
    // success of 0 marks a failure.
    static Bytes SkillFailed(uint16_t skill, uint32_t detail, uint8_t success, uint8_t cause) {
        return Fixed(PACKET_ZC_SKILL_FAILED,
                     Cat({Le16(skill), Le32(detail), Bytes{success, cause}}));
    }
    // A box is compared as title, bar and text in one string. The title is given in code page 949,
    // so a box with the right text under another title still fails.
    std::string Box(const std::string& text) const {
        return std::string(CodePageLiteral("메시지", 949)) + "|" + text;
    }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    // Adding to the end of a deque does not move the strings already in it. A growing vector would
    // move them, and short texts kept inside the string objects would move too.
    std::deque<std::string> m_keep; // stays where it is while the table points in
    int m_savedService = 0;
    uint32_t m_savedAccount = 0;
    std::string m_savedServer;
    int m_savedRunning = 1;
    int m_savedNextMode = 0;
    // Sized from the field itself, so both memcpy calls stay in bounds if that field's length
    // changes.
    char m_savedNextWorld[sizeof g_modeMgr.m_nextWorld] = {};
    int m_savedLoginState = 0;
    std::vector<int> m_savedAdmins;
};

// The connection must be closed and m_running must be 0 after every reason, also after the one
// that shows no box.
TEST_F(ServerNotices, ADisconnectionTellsWhyAndEndsTheProgram) {
    struct Case {
        int service;
        uint8_t reason;
        const char* shown;
    };
    const Case cases[] = {
        {kServiceKorea, 1, "m4"},
        // The operator's kick is told on one service type only.
        {kServiceKorea, 15, nullptr},
        {kServiceTaiwan, 15, "m579"},
        {kServiceKorea, 113, "m2021"},
        {kServiceKorea, 77, "m3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.reason));
        g_serviceType = c.service;
        // The case before left this at 0; without the reset the last check would pass on that old
        // value.
        g_modeMgr.m_running = 1;
        m_spy.m_boxes.clear();
        // A disconnection closes the connection, so later cases need a new one, accepted by the
        // peer, before their packet can come in.
        if (!ConnectionInstance()->IsConnected()) {
            ServerAddress address;
            std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
            address.port = m_peer.Port();
            ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
            ASSERT_TRUE(m_peer.AcceptClient());
        }
        Run(Fixed(PACKET_ZC_DISCONNECTED, Bytes{c.reason}));
        EXPECT_FALSE(ConnectionInstance()->IsConnected());
        // A null text becomes an empty list, so an unexpected box fails the case as surely as a
        // missing one.
        const std::vector<std::string> boxes =
            c.shown ? std::vector<std::string>{Box(c.shown)} : std::vector<std::string>{};
        EXPECT_EQ(m_spy.m_boxes, boxes);
        EXPECT_EQ(g_modeMgr.m_running, 0);
    }
}

// The session's account equals the debug account, so reason 2 is shown by name instead of as m5,
// the text it has for others.
TEST_F(ServerNotices, TheDebugAccountIsToldTheReasonsName) {
    g_serviceType = kServiceKorea;
    g_session.m_accountId = 2000123;
    GetLoginServiceSettings().debugAccountId = 2000123;
    Run(Fixed(PACKET_ZC_DISCONNECTED, Bytes{2}));
    EXPECT_EQ(m_spy.m_boxes, (std::vector<std::string>{Box("BAN_ANOTHER_LOGIN")}));
}

// Reason 110 has no name to show, and the debug account gets this fixed sentence instead. It is
// compared as code page 949 bytes.
TEST_F(ServerNotices, TheUnknownReasonOfTheDebugAccountIsSaidInKorean) {
    g_serviceType = kServiceKorea;
    g_session.m_accountId = 2000123;
    GetLoginServiceSettings().debugAccountId = 2000123;
    Run(Fixed(PACKET_ZC_DISCONNECTED, Bytes{110}));
    EXPECT_EQ(m_spy.m_boxes,
              (std::vector<std::string>{Box(CodePageLiteral("매치되는 에러코드 없음.", 949))}));
}

// The session's account is 0 and no debug account is set, which is also 0. Two equal zeros must
// not count as a match, so the box holds the ordinary text.
TEST_F(ServerNotices, WithoutADebugAccountNobodyIsToldNames) {
    g_serviceType = kServiceKorea;
    g_session.m_accountId = 0;
    Run(Fixed(PACKET_ZC_DISCONNECTED, Bytes{2}));
    EXPECT_EQ(m_spy.m_boxes, (std::vector<std::string>{Box("m5")}));
}

TEST_F(ServerNotices, ARestartAnswerForgetsTheRouteAndTypeOneGoesBackToCharacters) {
    g_naviMgr->m_maps.push_back(std::make_unique<NaviMapInfo>());
    g_naviMgr->m_guideMode = 2;
    // Type one writes 0 here, so starting from -1 lets the test tell "left alone" from "set" after
    // the first answer.
    g_modeMgr.m_nextModeType = -1;
    Run(Fixed(PACKET_ZC_RESTART_ACK, Bytes{0}));
    EXPECT_EQ(g_naviMgr->m_guideMode, 0);
    // The graph is read once at start-up and outlives the restart.
    EXPECT_EQ(g_naviMgr->m_maps.size(), 1u);
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
    EXPECT_EQ(g_modeMgr.m_nextModeType, -1);
    // This answer closes the connection and sets up the next mode: login start state 5, mode type
    // 0 and the login world.
    Run(Fixed(PACKET_ZC_RESTART_ACK, Bytes{1}));
    EXPECT_FALSE(ConnectionInstance()->IsConnected());
    EXPECT_EQ(g_loginStartState, 5);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 0);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
}

TEST_F(ServerNotices, UserCountsAreNumbersOrLoadWordsByServiceAndAccount) {
    struct Case {
        int service;
        uint32_t count;
        bool operatorAccount;
        const char* line;
    };
    // In China 1000, 2500 and 10001 fall into three different load words. The count 0x10000 + 5 is
    // 65541, which read whole would be above 10001 and give m829; m825 shows that just the low 16
    // bits, here 5, are judged. An operator account sees the number there too.
    const Case cases[] = {
        {kServiceKorea, 2500, false, "2500 online"}, {kServiceChina, 2500, false, "m826"},
        {kServiceChina, 1000, false, "m825"},        {kServiceChina, 10001, false, "m829"},
        {kServiceChina, 0x10000 + 5, false, "m825"}, {kServiceChina, 2500, true, "2500 online"},
    };
    g_session.m_accountId = 2000077;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_serviceType = c.service;
        // The list holds the session's own account or nothing, so this alone decides whether the
        // case counts as an operator.
        g_adminAccounts = c.operatorAccount ? std::vector<int>{2000077} : std::vector<int>{};
        m_chat->m_lines.clear();
        Run(Fixed(PACKET_ZC_USER_COUNT, Le32(c.count)));
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(m_chat->m_lines[0].colour, 0x00FFFFu);
    }
}

// The packet carries success 1 with detail 7. As a failure the same skill and detail would give
// m383 and m1304, so the empty chat shows that the success byte stops the texts, while the hold is
// cleared even so.
TEST_F(ServerNotices, ASkillFailureClearsTheHoldAndASuccessDoesNothingMore) {
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    player->m_isHeld = 1;
    Run(SkillFailed(1, 7, 1, 0));
    EXPECT_EQ(player->m_isHeld, 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ServerNotices, FailureTextsByCause) {
    struct Case {
        uint16_t skill;
        uint32_t detail;
        uint8_t cause;
        bool generalOn;
        std::vector<std::string> lines;
    };
    // With cause 0 the skill picks the text, and for skill 1 the detail picks further. Skill 99
    // with cause 0, and cause 10, speak only when generalOn is set. Cause 74 puts a detail of 12
    // in its text but has another text for 0, and cause 78 speaks for 14 and not for 5.
    const Case cases[] = {
        {1, 0, 0, false, {"m159"}},
        {1, 6, 0, false, {"m165"}},
        {1, 7, 0, false, {"m383", "m1304"}},
        {1, 8, 0, false, {"m1304"}},
        {1, 9, 0, false, {}},
        {50, 0, 0, false, {"m205"}},
        {99, 0, 0, false, {}},
        {99, 0, 0, true, {"m204"}},
        {5, 0, 3, false, {"m808"}},
        {5, 0, 10, false, {}},
        {5, 0, 10, true, {"m285"}},
        {5, 0, 50, false, {"m1462"}},
        {5, 0, 38, false, {}},
        {5, 0, 71, false, {"Apple x 3"}},
        {5, 0, 72, false, {"Apple!"}},
        {5, 0, 73, false, {"m1560"}},
        {5, 12, 74, false, {"12 needed"}},
        {5, 0, 74, false, {"m1562"}},
        {5, 14, 78, false, {"m1692"}},
        {5, 5, 78, false, {}},
        {5, 0, 79, false, {"m1748"}},
        {5, 0, 83, false, {"m1954"}},
        {5, 0, 84, false, {}},
    };
    const CIdTable<ItemTableEntry> savedTable = g_itemTable;
    // Both names are the same, so these cases do not depend on which of the two the text uses.
    g_itemTable.Add(512).m_idName = "Apple";
    g_itemTable.Add(512).m_unidName = "Apple";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cause) + "/" + std::to_string(c.skill) + "/" +
                     std::to_string(c.detail));
        g_chatCommandFlags.skillFail = c.generalOn ? 1 : 0;
        m_chat->m_lines.clear();
        // Causes 71 and 72 pack an item into the detail: its id in the upper 16 bits and, for 71,
        // an amount in the lower. 512 << 16 | 3 is 0x02000003 and reads "Apple x 3".
        const uint32_t detail = c.cause == 71   ? 512u << 16 | 3
                                : c.cause == 72 ? 512u << 16
                                                : c.detail;
        Run(SkillFailed(c.skill, detail, 0, c.cause));
        EXPECT_EQ(Lines(), c.lines);
        for (const ChatLine& line : m_chat->m_lines)
            EXPECT_EQ(line.colour, 0x0000FFu);
    }
    g_itemTable = savedTable;
}

TEST_F(ServerNotices, TheEmotionFailureEndsThePendingEmotion) {
    m_mode->m_isEmotionPending = 1;
    Run(SkillFailed(1, 1, 0, 0));
    EXPECT_EQ(m_mode->m_isEmotionPending, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m160"}));
}

// Twelve packets leave seven lines. Comparing the whole list in order also catches a kind or
// result that should be silent and speaks.
TEST_F(ServerNotices, StatusNotesByKindAndResult) {
    for (uint32_t kind : {20u, 21u, 25u, 26u, 28u, 32u, 40u, 41u})
        Run(Fixed(PACKET_ZC_BLESSING_NOTE, Le32(kind)));
    for (uint32_t result : {0u, 2u, 3u, 0xFFFFFFFFu})
        Run(Fixed(PACKET_ZC_ADOPTION_RESULT, Le32(result)));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"m889", "m893", "m894", "m898", "m915", "m899", "m916"}));
    for (const ChatLine& line : m_chat->m_lines)
        EXPECT_EQ(line.colour, 0x9B9BFFu);
}

TEST_F(ServerNotices, MvpRewardsAndTheStorageNotices) {
    const CIdTable<ItemTableEntry> savedTable = g_itemTable;
    // The two names differ on purpose: the line must hold "Fruit", the m_unidName, and not
    // "Berry".
    g_itemTable.Add(607).m_unidName = "Fruit";
    g_itemTable.Add(607).m_idName = "Berry";
    Run(Fixed(PACKET_ZC_MVP_ITEM, Le16(607)));
    Run(Fixed(PACKET_ZC_MVP_EXP, Le32(12345)));
    Run(Fixed(PACKET_ZC_MVP_ITEM_OVERWEIGHT));
    Run(Fixed(PACKET_ZC_NPC_STORAGE_FULL));
    Run(Fixed(PACKET_ZC_DISCONNECT_CHARACTER_RESULT, Bytes{0}));
    Run(Fixed(PACKET_ZC_DISCONNECT_CHARACTER_RESULT, Bytes{1}));
    Run(Fixed(PACKET_ZC_STATE_96B, Bytes{1}));
    g_itemTable = savedTable;
    // The reward lines are joined from pieces, text 143, the name and text 144, or text 145, the
    // number and text 146. Seven packets give six lines.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m143Fruitm144", "m14512345m146", "m147", "m1950",
                                                 "m152", "m151"}));
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(ServerNotices, RatesWithoutAWholeElementShowNothing) {
    // After the three 16-bit totals come six bytes, one short of a seven-byte element, so there is
    // no element to show.
    Run(Packet(PACKET_ZC_RATE_INFO, Cat({Le16(100), Le16(0), Le16(100), Bytes(6, 1)}), true));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_mode->m_announceBalloon, nullptr);
}

TEST_F(ServerNotices, RatesAreToldByKindInTheChatAndTheBalloon) {
    g_session.m_serverName = "North";
    // An element is seven bytes: the kind, then exp, death and drop. The casts keep the bits of
    // negative values, so -5 goes out as 0xFFFB.
    auto element = [](uint8_t kind, int16_t exp, int16_t death, int16_t drop) {
        return Cat({Bytes{kind}, Le16(uint16_t(exp)), Le16(uint16_t(death)), Le16(uint16_t(drop))});
    };
    // Kind 2 twice (the later one holds), kind 7 skipped, kind 3 absent.
    Run(Packet(
        PACKET_ZC_RATE_INFO,
        Cat({Le16(150), Le16(uint16_t(-5)), Le16(200), element(0, 100, 1, 100), element(2, 9, 9, 9),
             element(7, 50, 50, 50), element(2, 20, 2, 40), element(1, 30, 3, 60)}),
        true));
    const std::string rule(66, '=');
    // The packet has the order exp, death, drop, but the lines come as exp, drop, death. Inside
    // the brackets stand kind 0, the absent kind 3 as 0, kind 1, the server's name and kind 2. For
    // exp that is 100, 0, 30, North, 20 after the total of 150.
    const std::vector<std::string> lines = {
        "m1933150 (100 0 30 North 20)", "m1934200 (100 0 60 North 40)", "m1935-5 (1 0 3 North 2)"};
    EXPECT_EQ(Lines(), (std::vector<std::string>{rule, lines[0], lines[1], lines[2], rule}));
    for (const ChatLine& line : m_chat->m_lines)
        EXPECT_EQ(line.colour, 0x62B0FFu);
    UITransBalloonText* balloon = m_mode->m_announceBalloon;
    ASSERT_NE(balloon, nullptr);
    // The balloon gets the three rate lines without the two rules that frame them in the chat.
    EXPECT_EQ(balloon->m_lines, lines);
    EXPECT_EQ(balloon->m_lineColors, (std::vector<uint32_t>(3, 0x00FFFF)));
    // This equality holds only while the platform clock stands still between the packet and the
    // check.
    EXPECT_EQ(m_mode->m_announceTime, platform::timeGetTime());
}

TEST_F(ServerNotices, TheSkillNoteNamesTheSkill) {
    Set(1462, "too far");
    // The packet names a skill and a message id, and the text is looked up by that id. The checks
    // cover the brackets and what follows them, not the name inside.
    Run(Fixed(PACKET_ZC_SKILL_MESSAGE, Cat({Le16(0), Le32(1462)})));
    ASSERT_EQ(m_chat->m_lines.size(), 1u);
    EXPECT_NE(m_chat->m_lines[0].text.find("] too far"), std::string::npos);
    EXPECT_EQ(m_chat->m_lines[0].text[0], '[');
    EXPECT_EQ(m_chat->m_lines[0].colour, 0xFFCDCDu);
}

} // namespace
