// The slash commands that navigate, print the position, the help and the emotion words, greet
// the friends, flip the display options, ask for the PvP information and turn the Christmas snow
// with the effects.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/client_info.h"
#include "app/frame_timer.h"
#include "app/lua_host.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "support/recording_weather.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/quest/map/stop_watch_wnd.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/view.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Args = std::vector<std::string>;

// The messages the commands print are replaced with texts made from their ids, such as "text 27",
// so a line in the chat shows which message it came from, whatever table is loaded.
class MoreSlashCommands : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedServiceType = g_serviceType;
        m_savedHost = g_session.m_luaHost;
    }
    void AfterZoneExit() override {
        g_serviceType = m_savedServiceType;
        // The help test lends the session a Lua host that lives on its own stack, so the old
        // pointer has to be back once the test is over.
        g_session.m_luaHost = m_savedHost;
        g_chatCommandFlags = ChatCommandFlags();
        g_session.SetCharName("");
        g_session.ClearFriends();
        g_chatText.clear();
        g_windowMgr.RemoveAllWindows();
        g_naviMgr->m_lastRequest = NaviRequest();
        // Gives up the scripted draws, which would otherwise go on answering for later tests.
        SetRandSource(nullptr);
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        AllSent();
        g_serviceType = 0;
        g_session.SetCharName("Ann");
        m_chat = AddChatWindow();
        // Texts of their own for the messages the commands print.
        for (int id :
             {27, 28, 29, 30, 319, 320, 548, 605, 760, 789, 921, 922, 1498, 1499, 1702, 1703})
            SetText(id);
        for (int id = 555; id <= 573; ++id)
            SetText(id);
        for (int id = 772; id <= 783; ++id)
            SetText(id);
    }
    // The message table points into m_texts, so the old pointers must be back before the fixture
    // and its strings are destroyed.
    void TearDown() override {
        for (const auto& [id, text] : m_savedTexts)
            g_msgStringTable[id] = text;
        ZoneMapModeTest::TearDown();
    }
    void SetText(int id) {
        // emplace keeps the first pointer stored for an id, so setting a text twice would still
        // restore the original one.
        m_savedTexts.emplace(id, g_msgStringTable[id]);
        // A deque does not move its elements when it grows at the end, so the pointers given to
        // the table stay valid. A vector could move the strings and leave those pointers dangling.
        m_texts.push_back("text " + std::to_string(id));
        g_msgStringTable[id] = m_texts.back().c_str();
    }
    void Run(int command, Args args = {}) {
        m_mode->SendMsg(MM_CHAT_COMMAND, command, reinterpret_cast<intptr_t>(&args), 0, 0);
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    std::string LastLine() const {
        return m_chat->m_lines.empty() ? std::string() : m_chat->m_lines.back().text;
    }
    ChatLineLog* m_chat = nullptr;
    int m_savedServiceType = 0;
    CLuaHost* m_savedHost = nullptr;
    std::map<int, const char*> m_savedTexts;
    std::deque<std::string> m_texts;
};

// Command 209 packs the cell into one number: 150180 gives x = 150 and y = 180. Its option digits
// are read as bits, so "101" is 4 + 1 = 5 and "110" is 4 + 2 = 6, while "120" is refused for its
// 2. Command 208 takes x and y apart and uses options 5 by itself.
TEST_F(MoreSlashCommands, NavigationTakesItsPositionAndOptionDigits) {
    // The expected refusals are turned into code page 949, the form in which the chat holds them,
    // so they can be compared byte for byte.
    const char* position = CodePageLiteral("정확한 위치 값을 입력하여 주십시오.", 949);
    const char* option = CodePageLiteral("정확한 옵션값을 입력하여 주십시오.", 949);
    const struct {
        int command;
        Args args;
        bool started;
        int x, y, options;
        const char* refusal;
    } cases[] = {
        {209, {"prontera", "150180", "101"}, true, 150, 180, 5, nullptr},
        {209, {"prontera", "150180", "110"}, true, 150, 180, 6, nullptr},
        {209, {"prontera", "150180", "0"}, true, 150, 180, 0, nullptr},
        {209, {"prontera", "150180", "120"}, false, 0, 0, 0, option},
        {209, {"prontera", "150180", "-1"}, false, 0, 0, 0, option},
        {209, {"prontera", "-5", "101"}, false, 0, 0, 0, position},
        {208, {"geffen", "120", "95"}, true, 120, 95, 5, nullptr},
        {208, {"geffen", "0", "95"}, false, 0, 0, 0, position},
    };
    CNaviMgr& navi = *g_naviMgr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        // The manager keeps its last request, so it is emptied in each round. After a refusal the
        // map must still be empty.
        navi.m_lastRequest = NaviRequest();
        m_chat->m_lines.clear();
        Run(c.command, c.args);
        if (c.started) {
            EXPECT_EQ(navi.m_lastRequest.map, c.args[0]);
            EXPECT_EQ(navi.m_lastRequest.kind, 0);
            EXPECT_EQ(navi.m_lastRequest.options, c.options);
            EXPECT_EQ(navi.m_lastRequest.flag, 1);
            EXPECT_EQ(navi.m_lastRequest.x, c.x);
            EXPECT_EQ(navi.m_lastRequest.y, c.y);
            EXPECT_TRUE(m_chat->m_lines.empty());
        } else {
            EXPECT_TRUE(navi.m_lastRequest.map.empty());
            ASSERT_EQ(m_chat->m_lines.size(), 1u);
            EXPECT_EQ(m_chat->m_lines[0].text, c.refusal);
            EXPECT_EQ(m_chat->m_lines[0].colour, 0x62B0FFu);
        }
    }
}

// Three runs from effects on switch them off, on and off again. The packet carries 1 when they go
// off and 0 when they come on. Only a world with snow starts it in the second run and ends it in
// the third.
TEST_F(MoreSlashCommands, TheEffectSwitchStopsAndStartsTheChristmasSnow) {
    const struct {
        const char* world;
        bool snows;
    } cases[] = {{"xmas.rsw", true}, {"xmas_fild01.rsw", true}, {"prontera.rsw", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        RecordingWeather weather;
        g_lightFade.SetWeatherEffects(&weather);
        std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "%s", c.world);
        g_session.isEffectOn = 1;
        Run(8);
        EXPECT_EQ(weather.m_ended, 0) << "nothing held yet";
        EXPECT_EQ(Sent(6), (Bytes{0x1D, 0x02, 1, 0, 0, 0}));
        Run(8);
        EXPECT_EQ(weather.m_started.size(), c.snows ? 1u : 0u);
        EXPECT_EQ(Sent(6), (Bytes{0x1D, 0x02, 0, 0, 0, 0}));
        Run(8);
        EXPECT_EQ(weather.m_ended, c.snows ? 1 : 0) << "effects off: the snow ends";
        // Takes the packet of the third run, so the next round's first Sent does not read it.
        AllSent();
        // The recorder is a local of this round, so the light fade must let go of it before it is
        // destroyed.
        g_lightFade.DetachWeather();
        g_lightFade.SetWeatherEffects(nullptr);
    }
    // The last round left the effects off, and the session outlives the test.
    g_session.isEffectOn = 1;
}

// The texts are copied into the table after SetUp has put the test's own messages in place.
// Flipping twice brings each flag back to its starting value.
TEST_F(MoreSlashCommands, DisplayTogglesFlipAndReportBothWays) {
    const struct {
        int command;
        int* flag;
        std::string on, off;
    } cases[] = {
        {10, &g_frameSkip, GetMsgStr(29), GetMsgStr(30)},
        {54, &g_isFixedCamera, GetMsgStr(319), GetMsgStr(320)},
        {11, &g_isSoundOn, GetMsgStr(27), GetMsgStr(28)},
        {60, &g_session.FOG, "Fog On", "Fog Off"},
        {64, &g_session.m_isGuildEmblemOn, "Guild Emblem On", "Guild Emblem Off"},
        {194, &g_buttonSoundOnly, GetMsgStr(1498), GetMsgStr(1499)},
        {200, &g_chatCommandFlags.stateInfo, GetMsgStr(1702), GetMsgStr(1703)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const int before = *c.flag;
        Run(c.command);
        EXPECT_EQ(*c.flag, 1 - before);
        // The expected line is chosen by the flag's new value, so the check holds whether the flag
        // started at 0 or at 1.
        EXPECT_EQ(LastLine(), *c.flag ? c.on : c.off);
        Run(c.command);
        EXPECT_EQ(*c.flag, before);
        EXPECT_EQ(LastLine(), *c.flag ? c.on : c.off);
    }
    // The lightmap switch says nothing and takes the light fade's copy along.
    const int lightmap = g_worldRenderFlag;
    const size_t lines = m_chat->m_lines.size();
    Run(118);
    EXPECT_EQ(g_worldRenderFlag, 1 - lightmap);
    // The light fade keeps its own copy as a byte, which has to change in the same command as the
    // global flag.
    EXPECT_EQ(g_lightFade.m_lightmap, uint8_t(g_worldRenderFlag));
    EXPECT_EQ(m_chat->m_lines.size(), lines);
    Run(118);
    EXPECT_EQ(g_worldRenderFlag, lightmap);
}

TEST_F(MoreSlashCommands, LoadingSwitchesTheLoadingWindowsPictureBetweenTurnAndChance) {
    const std::vector<std::string> saved = g_loadingImages;
    g_loadingImages = {"a.jpg", "b.jpg", "c.jpg"};
    g_loadingImageIndex = 0;
    g_randomLoadingScreen = 0;
    // In turn mode a call gives the picture at the index and moves the index on: "a.jpg" and
    // "b.jpg" take it from 0 to 2, where "c.jpg" waits until the turn is used again.
    EXPECT_EQ(NextLoadingPicture(), "a.jpg");
    EXPECT_EQ(NextLoadingPicture(), "b.jpg");
    Run(144);
    EXPECT_EQ(g_randomLoadingScreen, 1);
    EXPECT_EQ(LastLine(), "RANDOM LOADING SCREEN ON");
    for (int i = 0; i < 6; ++i)
        NextLoadingPicture();
    EXPECT_EQ(g_loadingImageIndex, 2) << "a picture by chance leaves the turn where it was";
    Run(144);
    EXPECT_EQ(g_randomLoadingScreen, 0);
    EXPECT_EQ(LastLine(), "RANDOM LOADING SCREEN OFF");
    EXPECT_EQ(NextLoadingPicture(), "c.jpg");
    g_loadingImages = saved;
    // The index goes back to the start together with the old list, as a position in the three test
    // pictures means nothing there.
    g_loadingImageIndex = 0;
}

TEST_F(MoreSlashCommands, SoundOnEndsTheButtonOnlySoundAndTheScriptsSeeTheFlags) {
    g_isSoundOn = 0;
    g_buttonSoundOnly = 1;
    Run(11);
    EXPECT_EQ(g_isSoundOn, 1);
    EXPECT_EQ(g_buttonSoundOnly, 0);
    // ChatCommandFlagOf gives the address of the very variable the command flips, so a reader sees
    // the live value. Command 10 flips g_frameSkip, yet the lookup gives null for it.
    EXPECT_EQ(ChatCommandFlagOf(11), &g_isSoundOn);
    EXPECT_EQ(ChatCommandFlagOf(200), &g_chatCommandFlags.stateInfo);
    EXPECT_EQ(ChatCommandFlagOf(54), &g_isFixedCamera);
    EXPECT_EQ(ChatCommandFlagOf(118), &g_worldRenderFlag);
    for (int switchedByItsCommandOnly : {10, 161, 185})
        EXPECT_EQ(ChatCommandFlagOf(switchedByItsCommandOnly), nullptr);
}

TEST_F(MoreSlashCommands, WherePrintsTheMapAndCell) {
    std::snprintf(m_mode->m_rswName, sizeof m_mode->m_rswName, "%s", "prontera.rsw");
    CPlayer& player = *m_mode->m_world->m_player;
    int32_t x = 0, y = 0;
    // The cell is worked out from the player's x and z with the mode's own conversion, so the test
    // does not depend on where the fixture places the player.
    m_mode->WorldToCell(player.m_pos.x, player.m_pos.z, x, y);
    Run(9);
    // The line has the display name first, then the world file's name without its ending in
    // brackets, then the cell.
    const std::string expected = g_session.GetMapDisplayName("prontera.rsw") +
                                 "(prontera) : " + std::to_string(x) + ", " + std::to_string(y);
    ASSERT_FALSE(m_chat->m_lines.empty());
    EXPECT_EQ(m_chat->m_lines[0].text, expected);
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x64FFFFu);
}

// Two leading messages, 605 and 548, are followed by 19 from 555 to 573 and 12 from 772 to 783,
// which makes 33 lines in a fixed order.
TEST_F(MoreSlashCommands, TheEmotionWordsInTheirOrder) {
    Run(86);
    std::vector<std::string> expected = {GetMsgStr(605), GetMsgStr(548)};
    for (int id = 555; id <= 573; ++id)
        expected.push_back(GetMsgStr(id));
    for (int id = 772; id <= 783; ++id)
        expected.push_back(GetMsgStr(id));
    EXPECT_EQ(Lines(), expected);
}

// The draws of the random source, in turn.
std::vector<int> g_draws;
size_t g_nextDraw = 0;
int ScriptedDraw() {
    // Past the end of the script the draw is 0, so a command that draws more often than expected
    // does not read beyond the list.
    return g_nextDraw < g_draws.size() ? g_draws[g_nextDraw++] : 0;
}

// The draws decide the tip step by step. A first draw of 3 gives the pair 921 and 922, while 4 or
// 9 leads to a second draw. There 6 gives 760, while 2 or 4 leads to a third, where 4 gives 789
// and 5 gives no tip.
TEST_F(MoreSlashCommands, HelpPrintsTheScriptsLinesAndOneTip) {
    CLuaHost host;
    host.Open();
    // A small stand-alone script supplies the two functions and a table of three entries counted
    // from 1. The empty second entry must not become a chat line, so only "first" and "third" are
    // expected.
    ASSERT_EQ(luaL_dostring(host.GetState(),
                            "HelpMsgStr = { 'first', '', 'third' }\n"
                            "function GetTableSizeForC(name) return #_G[name] end\n"
                            "function getHelpMsg(i) return HelpMsgStr[i] end\n"),
              0);
    g_session.m_luaHost = &host;
    const struct {
        std::vector<int> draws;
        std::vector<int> tips;
    } cases[] = {{{3}, {921, 922}}, {{4, 6}, {760}}, {{9, 2, 4}, {789}}, {{9, 4, 5}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draws.size());
        g_draws = c.draws;
        g_nextDraw = 0;
        SetRandSource(ScriptedDraw);
        m_chat->m_lines.clear();
        Run(14);
        std::vector<std::string> expected = {"first", "third"};
        for (int id : c.tips)
            expected.push_back(GetMsgStr(id));
        EXPECT_EQ(Lines(), expected);
    }
    // The host is destroyed when this test returns, so the session must not keep pointing at it.
    g_session.m_luaHost = m_savedHost;
}

TEST_F(MoreSlashCommands, GreetingsWhisperEveryFriendAndSayItOnce) {
    MemberInfo friendOne;
    friendOne.m_name = "Bob";
    friendOne.m_charId = 1;
    g_session.UpdateFriend(friendOne);
    g_chatText = "hello";
    Run(150, {"hello"});
    const std::string greeting = "(Hi) hello";
    // The text starts at byte 28, after the id (2), the length (2) and the name field (24). With
    // the 10 letters of "(Hi) hello" and a closing zero the length is 28 + 10 + 1 = 39.
    Bytes whisper = {0x96, 0x00, uint8_t(28 + greeting.size() + 1), 0x00};
    whisper.insert(whisper.end(), {'B', 'o', 'b'});
    // Fills the name field with zeros from the 7 bytes written so far up to where the text begins.
    whisper.resize(28, 0);
    whisper.insert(whisper.end(), greeting.begin(), greeting.end());
    whisper.push_back(0);
    EXPECT_EQ(Sent(whisper.size()), whisper);
    EXPECT_EQ(LastLine(), "[ To Friends ] : (Hi) hello");
    // With no words given, the greeting falls back to its own "*^_^*".
    Run(150);
    EXPECT_EQ(LastLine(), "[ To Friends ] : (Hi) *^_^*");
}

// Off a PvP map the command sends nothing. The ids have eight different bytes, so the packet shows
// both their order, account before character, and that each goes out low byte first.
TEST_F(MoreSlashCommands, PvpInformationOnlyOnAPvpMap) {
    g_session.m_accountId = 0x01020304;
    g_session.m_charId = 0x0A0B0C0D;
    m_mode->m_world->m_isPvpMap = 0;
    Run(141);
    EXPECT_TRUE(AllSent().empty());
    m_mode->m_world->m_isPvpMap = 1;
    Run(141);
    EXPECT_EQ(Sent(10), (Bytes{0x0F, 0x02, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A}));
}

// Each packet is an id and a 24-byte name, 26 bytes in all. Command 148 sends 32 of them and 149
// sends 10, so the second name of 149 is found at 26 + 2 = 28.
TEST_F(MoreSlashCommands, LevelAndPointRequestsByName) {
    Run(148);
    const Bytes all = Sent(32 * 26);
    ASSERT_EQ(all.size(), 32u * 26u);
    EXPECT_EQ(Bytes(all.begin(), all.begin() + 7), (Bytes{0x3F, 0x01, 'L', 'E', 'V', 'E', 'L'}));
    Run(149);
    const Bytes pairs = Sent(10 * 26);
    ASSERT_EQ(pairs.size(), 10u * 26u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pairs.data() + 2)), "SPPOINT");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pairs.data() + 28)), "JOBLEVEL");
}

// The packet carries the opposite of equipOpen in its last four bytes, low byte first. The flag is
// set by hand before each run, so the two cases do not depend on each other.
TEST_F(MoreSlashCommands, EquipmentShowingAsksForTheOtherSetting) {
    const struct {
        int open;
        uint8_t asked;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        g_chatCommandFlags.equipOpen = c.open;
        Run(184);
        EXPECT_EQ(Sent(10), (Bytes{0xD8, 0x02, 0, 0, 0, 0, c.asked, 0, 0, 0}));
    }
}

// With an empty list the account is refused and the flag stays 0. Once 4242 is listed, the same
// command turns it on.
TEST_F(MoreSlashCommands, CopyNameOnlyForAnAdministratorAccount) {
    const std::vector<int> saved = g_adminAccounts;
    g_session.m_accountId = 4242;
    g_adminAccounts.clear();
    Run(180);
    EXPECT_EQ(m_mode->m_isCopyNameOn, 0);
    g_adminAccounts = {4242};
    Run(180);
    EXPECT_EQ(m_mode->m_isCopyNameOn, 1);
    EXPECT_EQ(LastLine(), "Copy_Name_On!!");
    g_adminAccounts = saved;
}

} // namespace

namespace {

// The watch starts in state 1 and must end in state 0, with the session's switch going from 0 to 1
// in the same command.
TEST_F(MoreSlashCommands, TheStopwatchStopsAndIsShownWhenItsWindowCannotBeClosed) {
    g_stopWatch.m_state = 1;
    g_session.m_isStopWatchOn = 0;
    Run(205);
    EXPECT_EQ(g_stopWatch.m_state, 0);
    EXPECT_EQ(g_session.m_isStopWatchOn, 1);
    g_session.m_isStopWatchOn = 0;
}

TEST_F(MoreSlashCommands, TheAddressBarFlipsOnlyWithABrowser) {
    // With no browser open there is no address bar to flip, and the command has to return without
    // touching one.
    Run(204);
    ASSERT_NE(g_windowMgr.OpenWebBrowser(800, 600), nullptr);
    const bool before = g_windowMgr.m_webBrowser->m_addressBar;
    Run(204);
    EXPECT_EQ(g_windowMgr.m_webBrowser->m_addressBar, !before);
    Run(204);
    EXPECT_EQ(g_windowMgr.m_webBrowser->m_addressBar, before);
}

// Command 89 steps through four places and wraps from 3 to 0. Command 92 goes from 0 to 1 and from
// either 1 or 2 back to 0.
TEST_F(MoreSlashCommands, NameBalloonPlacesCycleAndSwap) {
    const struct {
        int command, from, to;
    } cases[] = {{89, 0, 1}, {89, 2, 3}, {89, 3, 0}, {92, 0, 1}, {92, 2, 0}, {92, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(c.from));
        m_mode->m_nameBalloonPos = c.from;
        Run(c.command);
        EXPECT_EQ(m_mode->m_nameBalloonPos, c.to);
    }
}

// "Bobby" begins with the wanted name and has the lower id, so a match on the beginning alone
// could pick 5001. Case counts as well, and a name nobody has gives 0.
TEST_F(MoreSlashCommands, ADealLooksTheActorUpByTheExactName) {
    m_mode->m_actorNames[5001] = "Bobby";
    m_mode->m_actorNames[5002] = "Bob";
    EXPECT_EQ(m_mode->FindActorIdByName("Bob"), 5002);
    EXPECT_EQ(m_mode->FindActorIdByName("bob"), 0);
}

} // namespace
