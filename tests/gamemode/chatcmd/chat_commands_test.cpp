// The slash commands on the entered map: plain lines routed by marker, the user count refused on
// some services, volumes held to 0..127, the head shake and the turns, the command sets, the
// whisper-ignore and party-invite packets byte for byte, and the browser's address check.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/client_info.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "platform/shell/process.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The tests hand a command's number straight to the game mode, past the parsing of a typed line,
// and read the result from the sent packets, the chat window's lines and the globals the command
// changes.
class SlashCommands : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override { m_savedServiceType = g_serviceType; }
    void AfterZoneExit() override {
        g_serviceType = m_savedServiceType;
        // The flags are global and outlive the fixture, so a switch left on by one test would
        // change what the next one starts from.
        g_chatCommandFlags = ChatCommandFlags();
        g_session.SetCharName("");
        g_chatText.clear();
        g_windowMgr.RemoveAllWindows();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // Takes away the packets of the zone entry, so that the first Sent of a test begins at its
        // own command's packet.
        AllSent();
        g_serviceType = 0;
        g_session.SetCharName("Ann");
        m_chat = AddChatWindow();
    }
    // The arguments travel as the address of this function's own copy, cast to an integer, so the
    // pointer holds only until SendMsg returns.
    void Run(int command, std::vector<std::string> args = {}) {
        m_mode->SendMsg(MM_CHAT_COMMAND, command, reinterpret_cast<intptr_t>(&args), 0, 0);
    }
    CPlayer& Player() { return *m_mode->m_world->m_player; }
    ChatLineLog* m_chat = nullptr;
    int m_savedServiceType = 0;
};

// The packet is the bare id 0x00C1, low byte first. On services 4 and 15 the command must send
// nothing at all.
TEST_F(SlashCommands, WhoAsksForTheUserCountExceptOnTwoServices) {
    const struct {
        int service;
        bool sent;
    } cases[] = {{0, true}, {4, false}, {15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        g_serviceType = c.service;
        m_chat->m_lines.clear();
        Run(6);
        if (c.sent) {
            EXPECT_EQ(Sent(2), (Bytes{0xC1, 0x00}));
        } else {
            EXPECT_TRUE(AllSent().empty());
        }
    }
}

// A marker with no text behind it sends nothing. The length 13 counts the id (2), the length field
// (2), "Ann : hi" (8) and the closing zero (1).
TEST_F(SlashCommands, APlainLineGoesToItsChatByMarker) {
    const struct {
        const char* line;
        Bytes sent;
    } cases[] = {
        {"%", {}},
        {"$", {}},
        {"hi", {0xF3, 0x00, 13, 0, 'A', 'n', 'n', ' ', ':', ' ', 'h', 'i', 0}},
        // No party: the party marker gives normal chat without the marker.
        {"%yo", {0xF3, 0x00, 13, 0, 'A', 'n', 'n', ' ', ':', ' ', 'y', 'o', 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Command 0 is the plain line: its text is taken from g_chatText, and the argument list
        // stays empty.
        g_chatText = c.line;
        Run(0);
        if (c.sent.empty())
            EXPECT_TRUE(AllSent().empty());
        else
            EXPECT_EQ(Sent(c.sent.size()), c.sent);
    }
}

// Command 12 sets the volume of the samples and 13 that of the music. Both hold the typed number
// to 0..127, so 500 becomes 127 and -3 becomes 0, while 64 passes unchanged.
TEST_F(SlashCommands, TheVolumeIsHeldWithinItsRange) {
    const struct {
        const char* typed;
        int volume;
    } cases[] = {{"500", 127}, {"-3", 0}, {"64", 64}};
    const int savedMusic = g_session.Bgm_Volume;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Run(12, {c.typed});
        EXPECT_EQ(GetSampleVolume(), c.volume);
        Run(13, {c.typed});
        EXPECT_EQ(g_session.Bgm_Volume, c.volume) << "the music volume the options keep and save";
    }
    g_session.Bgm_Volume = savedMusic;
}

// 330 + 45 = 375 wraps to 15, and 10 - 45 = -35 wraps to 325. The direction bytes fit eighths of a
// circle counted from 4: 15 degrees lies in eighth 0 and gives 4, 325 lies in eighth 7 and gives
// (7 + 4) % 8 = 3.
TEST_F(SlashCommands, TurningByFortyFiveDegreesWraps) {
    const struct {
        int command;
        float from, to;
        uint8_t direction;
    } cases[] = {{110, 330.0f, 15.0f, 4}, {111, 10.0f, 325.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Player().m_roty = c.from;
        Run(c.command);
        EXPECT_FLOAT_EQ(Player().m_roty, c.to);
        // After the id come two bytes for the head, low byte first and zero here, then the
        // direction of the body.
        EXPECT_EQ(Sent(5), (Bytes{0x90, 0x08, 0, 0, c.direction}));
    }
}

TEST_F(SlashCommands, SixHeadShakesInTimeAskOnce) {
    Player().m_roty = 0.0f;
    Player().m_state = 6;
    Player().m_headDir = 0;
    Bytes expected;
    for (int i = 0; i < 7; ++i) {
        // The clock moves before each shake, so the first falls at 400 ms and the sixth at 2400 ms
        // from the start of the loop.
        m_clock.Advance(400);
        Run(109);
        // From a straight head the first shake goes to 2, and after that the head swings between 1
        // and 2.
        const uint8_t head = (i % 2 == 0) ? 2 : 1;
        const Bytes turn{0x90, 0x08, head, 0, 4};
        expected.insert(expected.end(), turn.begin(), turn.end());
        // The sixth is 2000 ms after the first: asked once, and the seventh counts anew.
        if (i == 5)
            expected.insert(expected.end(), {0xE7, 0x01});
    }
    // The whole stream is compared at once, so the request must come right after the sixth turn,
    // and a second one after the seventh would fail.
    EXPECT_EQ(AllSent(), expected);
}

// The flags hold 0 or 1, which is why 1 - before is the flipped value. The second run also puts
// back m_isNoCtrl, which lives in the session and is not reset by AfterZoneExit.
TEST_F(SlashCommands, ASetTwiceRestoresEveryFlagItTouched) {
    const ChatCommandFlags before = g_chatCommandFlags;
    const int noCtrl = g_session.m_isNoCtrl;
    Run(114);
    EXPECT_EQ(g_chatCommandFlags.skillFail, 1 - before.skillFail);
    EXPECT_EQ(g_chatCommandFlags.showName, 1 - before.showName);
    EXPECT_EQ(g_chatCommandFlags.window, 1 - before.window);
    EXPECT_EQ(g_session.m_isNoCtrl, 1 - noCtrl);
    Run(114);
    EXPECT_EQ(g_chatCommandFlags.skillFail, before.skillFail);
    EXPECT_EQ(g_chatCommandFlags.showName, before.showName);
    EXPECT_EQ(g_chatCommandFlags.window, before.window);
    EXPECT_EQ(g_session.m_isNoCtrl, noCtrl);
}

// The switches whose readers are the session's take the session's values: the snaps, the
// miss effect, the monster and pet talk lines, the login notices and the single-click shops.
TEST_F(SlashCommands, SwitchesTurnTheSessionValuesTheirReadersTake) {
    struct Case {
        int command;
        int* value;
    } const cases[] = {
        {45, &g_session.m_monsterSnapOn_Skill}, {46, &g_session.m_monsterSnapOn_NoSkill},
        {53, &g_session.m_bMakeMissEffect},     {113, &g_session.m_isNoTalkMsgOn},
        {147, &g_session.m_isNoTalkMsg2On},     {164, &g_session.m_friendLoginNotice},
        {166, &g_session.m_isShoppingOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const int before = *c.value;
        Run(c.command);
        EXPECT_EQ(*c.value, 1 - before);
        // The second run checks the way back and leaves the session's value as it was found.
        Run(c.command);
        EXPECT_EQ(*c.value, before);
    }
}

// "/showname" draws the name balloons' title line and font as it is switched.
TEST_F(SlashCommands, ShowNameSetsTheTwoTextDrawingFlags) {
    const int title = g_balloonTitleLine, font = g_balloonFontFlag;
    // Two rounds take showName through both of its values. The trace is set after the command, so
    // it names the value just switched to.
    for (int i = 0; i < 2; ++i) {
        Run(107);
        SCOPED_TRACE(g_chatCommandFlags.showName);
        EXPECT_EQ(g_balloonTitleLine, g_chatCommandFlags.showName);
        EXPECT_EQ(g_balloonFontFlag, g_chatCommandFlags.showName);
    }
    // AfterZoneExit resets the command flags but not these two globals, so they are put back by
    // hand.
    g_balloonTitleLine = title;
    g_balloonFontFlag = font;
}

// "/li" switched off keeps the guild notice out of the chat; it is still kept.
TEST_F(SlashCommands, TheLoginNoticeSwitchHoldsTheGuildNoticeLines) {
    g_session.m_friendLoginNotice = 1;
    // The packet is 182 bytes: the id 0x016F, a title from byte 2 and a text from byte 62. The
    // zero fill ends both strings after their single letter.
    std::vector<uint8_t> notice(182, 0);
    notice[0] = 0x6F;
    notice[1] = 0x01;
    notice[2] = 'H';
    notice[62] = 'T';
    Run(164);
    // Whatever the switch itself prints is dropped, so only lines of the notice are counted.
    m_chat->m_lines.clear();
    Serve(notice);
    m_mode->ProcessReceivedPackets();
    EXPECT_TRUE(m_chat->m_lines.empty());
    Run(164);
    m_chat->m_lines.clear();
    Serve(notice);
    m_mode->ProcessReceivedPackets();
    ASSERT_EQ(m_chat->m_lines.size(), 2u);
    EXPECT_EQ(m_chat->m_lines[0].text, "[ H ]");
    EXPECT_EQ(m_chat->m_lines[1].text, "[ T ]");
}

TEST_F(SlashCommands, TheWhisperIgnoreAndInvitePackets) {
    Run(15);
    EXPECT_EQ(Sent(2), (Bytes{0xD3, 0x00}));
    Run(16);
    EXPECT_EQ(Sent(3), (Bytes{0xD0, 0x00, 0}));
    Run(19, {"Bob"});
    // 27 bytes are the id (2), the name field (24) and a last byte at 26 that is 1 for command 19.
    Bytes in = Sent(27);
    EXPECT_EQ(in[0], 0xCF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.data() + 2)), "Bob");
    EXPECT_EQ(in[26], 1);
    EXPECT_EQ(m_mode->m_ignoreTargetName, "Bob");
    // A name past the field sends nothing.
    Run(18, {std::string(25, 'n')});
    // Nothing is read after command 18, so a packet sent by it would stand in front of this one
    // and break the comparison.
    Run(182);
    EXPECT_EQ(AllSent(), (Bytes{0xC8, 0x02, 1}));
}

// Command and emotion differ by 29 for commands 29 and 41, but by 65 for 79, 86 for 122 and 112
// for 192, so no single subtraction gives the emotion.
TEST_F(SlashCommands, EmotionsByTable) {
    const struct {
        int command;
        uint8_t emotion;
    } cases[] = {{29, 0}, {41, 12}, {79, 14}, {122, 36}, {192, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The pending mark is cleared and the clock moved on by three seconds, so the emotion of
        // the round before cannot hold this one back.
        m_mode->m_isEmotionPending = 0;
        m_clock.Advance(3000);
        Run(c.command);
        EXPECT_EQ(Sent(3), (Bytes{0xBF, 0x00, c.emotion}));
    }
    EXPECT_EQ(ChatCommandEmotion(42), -1);
}

TEST_F(SlashCommands, BuildInfoPrintsTheProgramsOwnBuild) {
    Run(206);
    ASSERT_EQ(m_chat->m_lines.size(), 2u);
    // rfind with position 0 matches only at the very start, so the line must begin with "build : "
    // and the rest of it is left open.
    EXPECT_EQ(m_chat->m_lines[0].text.rfind("build : ", 0), 0u);
    EXPECT_EQ(m_chat->m_lines[1].text, "ver : gameclient 0.1");
}

TEST_F(SlashCommands, TheWebCommandOpensOnlyWebAddresses) {
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(address);
        Run(207, {address});
        EXPECT_EQ(g_windowMgr.m_webBrowser, nullptr);
    }
}

// The opener below captures nothing and records the addresses through this list.
std::vector<std::string> g_webOpened;

TEST_F(SlashCommands, TheTypedWebCommandOpensAtOnceAndReusesTheOpenBrowser) {
    platform::SetWebAddressOpener([](const std::string& address) {
        g_webOpened.push_back(address);
        return true;
    });
    g_webOpened.clear();
    Run(207, {"https://a.example/1"});
    CWebBrowser* browser = g_windowMgr.m_webBrowser;
    ASSERT_NE(browser, nullptr);
    // Typed by the player: no question first; at screen size, so a pixel less, no address bar.
    EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
    int w = 0, h = 0;
    CGameMode::GetScreenSize(w, h);
    EXPECT_EQ(browser->m_width, w - 1);
    EXPECT_EQ(browser->m_height, h - 1);
    EXPECT_FALSE(browser->m_addressBar);
    Run(207, {"https://a.example/2"});
    EXPECT_EQ(g_windowMgr.m_webBrowser, browser);
    EXPECT_EQ(g_webOpened,
              (std::vector<std::string>{"https://a.example/1", "https://a.example/2"}));
    g_windowMgr.CloseWebBrowser();
    // Takes the recording opener away, so later tests do not write into the list.
    platform::SetWebAddressOpener(nullptr);
}

} // namespace
