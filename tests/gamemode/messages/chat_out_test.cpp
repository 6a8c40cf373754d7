// Chat lines out on the entered map: the public line with its name and cut, whispers at their
// limits, the broadcasts, the repeat refusal and the flood guard's rules, byte for byte at the
// scripted zone peer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "session/game_session.h"
#include "session/status_timers.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Types chat lines into an entered map and compares the bytes that reach the zone peer with
// records built by hand. Say places the text in g_chatText and sends the mode a message,
// TextRecord or MuteRecord gives the expected bytes, and Sent or AllSent reads what went out. The
// repeat refusal and the flood guard depend on earlier lines and on time, so the tests move
// m_clock themselves and the order of the lines matters. Account, name, server type and service
// are globals that the fixture sets and later puts back or clears.
constexpr uint32_t kOwnAccount = 0x00A1B2C3;

class ChatOut : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedServerType = g_serverType;
        m_savedServiceType = g_serviceType;
        m_savedAccount = g_session.m_accountId;
    }
    // The status timers are cleared along with the text because a muting status left behind would
    // silence the chat of a later test.
    void AfterZoneExit() override {
        g_serverType = m_savedServerType;
        g_serviceType = m_savedServiceType;
        g_session.m_accountId = m_savedAccount;
        g_session.SetCharName("");
        g_chatText.clear();
        g_statusTimers.clear();
        g_windowMgr.RemoveAllWindows();
    }
    // The base SetUp comes first, as it enters the map. AllSent then takes away what the entry
    // sent, so the first record a test reads is its own. The server type is set to 0 because type
    // 3 switches off the repeat refusal and the flood penalty.
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        AllSent();
        g_serverType = 0;
        g_serviceType = 0;
        g_session.m_accountId = kOwnAccount;
        g_session.SetCharName("Ann");
        m_chat = AddChatWindow();
    }
    // The mode takes the line from g_chatText and not from an argument. The first argument is left
    // for what else a message needs: the address of the whispered name, or the kind of a
    // broadcast.
    void Say(int message, const std::string& text, intptr_t a1 = 0) {
        g_chatText = text;
        m_mode->SendMsg(message, a1, 0, 0, 0);
    }
    // A text record as the chat packets carry it: id, length, text, NUL.
    static Bytes TextRecord(uint16_t id, const std::string& text) {
        // Five bytes go around the text: two of id, two of length and the NUL. "Ann : hello" has
        // 11 characters, which makes the 16 bytes the tests ask for. Id and length go low byte
        // first.
        const size_t length = text.size() + 5;
        Bytes b{uint8_t(id), uint8_t(id >> 8), uint8_t(length), uint8_t(length >> 8)};
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
        return b;
    }
    // After the id 0x0149 come the four bytes of kOwnAccount, low byte first: 0x00A1B2C3 is C3 B2
    // A1 00. If that constant changes, these bytes must change with it.
    static Bytes MuteRecord() { return {0x49, 0x01, 0xC3, 0xB2, 0xA1, 0x00, 2, 10, 0}; }
    // The whole line must match, not just a part of it.
    bool Printed(const std::string& text) const {
        for (const auto& line : m_chat->m_lines)
            if (line.text == text)
                return true;
        return false;
    }
    ChatLineLog* m_chat = nullptr;
    int m_savedServerType = 0, m_savedServiceType = 0;
    uint32_t m_savedAccount = 0;
};

TEST_F(ChatOut, APublicLineCarriesTheNameAndIsCutAt246Bytes) {
    Say(MM_CHAT, "hello");
    EXPECT_EQ(Sent(16), TextRecord(0x00F3, "Ann : hello"));
    EXPECT_TRUE(g_chatText.empty());
    const std::string longInput(300, 'x');
    Say(MM_CHAT, longInput);
    // The cut counts the name too: "Ann : " takes 6 of the 246 bytes, so 240 of the 300 typed
    // characters remain. With the five bytes around it the record is 251 long.
    const std::string cut = ("Ann : " + longInput).substr(0, 246);
    EXPECT_EQ(Sent(251), TextRecord(0x00F3, cut));
}

TEST_F(ChatOut, EmptyInputOrTheMutingStatusSendsNothingAndKeepsTheInput) {
    Say(MM_CHAT, "");
    // A status timer with the id 107 is what mutes the player here. The line is turned away before
    // the input is emptied, so "quiet" is still there to send later.
    g_statusTimers.push_back({107, 0, 0, 0});
    Say(MM_CHAT, "quiet");
    EXPECT_EQ(g_chatText, "quiet");
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ChatOut, TheThirdIdenticalLineInARowIsRefused) {
    for (int i = 0; i < 2; ++i) {
        m_clock.Advance(50000);
        Say(MM_PARTY_CHAT, "again");
        EXPECT_EQ(Sent(16), TextRecord(0x0108, "Ann : again"));
    }
    m_clock.Advance(50000);
    Say(MM_PARTY_CHAT, "again");
    EXPECT_TRUE(AllSent().empty());
    // Unlike a line held back by the muting status, a refused repeat is taken out of the input.
    EXPECT_TRUE(g_chatText.empty());
    // Server type 3 lets it through.
    g_serverType = 3;
    // The text is the same and the clock has not moved, so only the server type can make the
    // difference.
    Say(MM_PARTY_CHAT, "again");
    EXPECT_EQ(Sent(16), TextRecord(0x0108, "Ann : again"));
}

TEST_F(ChatOut, WhispersAtTheirLimits) {
    // 221 characters is the longest whisper that goes out. Its record is 28 + 221 + 1 = 250 bytes;
    // one character more and nothing is sent, not even a shortened text.
    const struct {
        size_t input;
        bool sent;
    } cases[] = {{221, true}, {222, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Each length gets its own letter, 'n' for 221 and 'o' for 222, so the whispers are not
        // copies of each other.
        const std::string text(c.input, char('a' + c.input % 26));
        Say(MM_WHISPER, text, intptr_t("Bob"));
        // The input is emptied whether or not the whisper was sent.
        EXPECT_TRUE(g_chatText.empty());
        if (!c.sent) {
            EXPECT_TRUE(AllSent().empty());
            continue;
        }
        // The header is 28 bytes: two of id, two of length and a name field of 24 filled up with
        // zeros. The text and its NUL follow.
        Bytes expected{0x96, 0x00, uint8_t(28 + c.input + 1), 0x00, 'B', 'o', 'b'};
        expected.resize(28, 0);
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0);
        EXPECT_EQ(Sent(expected.size()), expected);
    }
    EXPECT_EQ(m_mode->m_lastWhisperName, "Bob");
    // To oneself: nothing, the input emptied.
    Say(MM_WHISPER, "me", intptr_t("Ann"));
    EXPECT_TRUE(g_chatText.empty());
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ChatOut, BroadcastsByKind) {
    // Even kinds use the id 0x0099 and odd kinds 0x019C. Each pair shares its text: 0 and 1 put
    // the name in front, 2 and 3 send the bare line, 4 and 5 put "blue" before it. The name is
    // followed by ": " here, not by " : " as in the public chat.
    const struct {
        intptr_t kind;
        uint16_t id;
        const char* text;
    } cases[] = {{0, 0x0099, "Ann: hear"}, {1, 0x019C, "Ann: hear"}, {2, 0x0099, "hear"},
                 {3, 0x019C, "hear"},      {4, 0x0099, "bluehear"},  {5, 0x019C, "bluehear"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Say(MM_BROADCAST, "hear", c.kind);
        const Bytes expected = TextRecord(c.id, c.text);
        EXPECT_EQ(Sent(expected.size()), expected);
        EXPECT_TRUE(g_chatText.empty());
    }
}

TEST_F(ChatOut, TheEmptyChatLineIsFourBytes) {
    m_mode->SendMsg(MM_SEND_EMPTY_CHAT, 0, 0, 0, 0);
    // TextRecord cannot build this one: there is no text and no NUL, and the length field holds 2
    // although four bytes are sent.
    EXPECT_EQ(Sent(4), (Bytes{0xF3, 0x00, 0x02, 0x00}));
}

// Each step: the line typed and the time since the previous one.
struct FloodCase {
    const char* name;
    std::vector<std::string> lines;
    uint32_t stepMs;
    // A mute record is expected just before the last line.
    bool muted;
    // The warning is expected in the player's own chat window; it does not go with every mute.
    bool tooFast;
};

class ChatFlood : public ChatOut, public ::testing::WithParamInterface<FloodCase> {};

TEST_P(ChatFlood, TheGuardMutesTheFlooderAndStillSendsTheLine) {
    const FloodCase& c = GetParam();
    Bytes expected;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        m_clock.Advance(c.stepMs);
        Say(MM_CHAT, c.lines[i]);
        // The guard judges a line before sending it, so the mute record stands ahead of the line
        // that caused it. The whole stream is compared at the end, so a mute at an earlier step
        // would fail as well.
        if (c.muted && i + 1 == c.lines.size()) {
            const Bytes mute = MuteRecord();
            expected.insert(expected.end(), mute.begin(), mute.end());
        }
        const Bytes line = TextRecord(0x00F3, "Ann : " + c.lines[i]);
        expected.insert(expected.end(), line.begin(), line.end());
    }
    EXPECT_EQ(AllSent(), expected);
    EXPECT_EQ(Printed("TOO FAST CHATTING!"), c.tooFast);
}

// The first two letters differ from line to line, so no line repeats another: Numbered(10, 8) runs
// from "AAaaaaaa" to "JJaaaaaa". The length must be at least 2, and a count above 26 would leave
// the capital letters.
std::vector<std::string> Numbered(size_t count, size_t length) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        std::string line(length, 'a');
        line[0] = char('A' + i);
        line[1] = char('A' + i);
        lines.push_back(line);
    }
    return lines;
}

// The clock moves before each line, so ten lines at 3000 ms lie 27 seconds apart from first to
// last, and at 1000 ms nine seconds. At the slow pace only the long lines mute, with the warning;
// the short ones need the fast pace and bring no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatFlood,
    ::testing::Values(FloodCase{"TenLongLinesIn30s", Numbered(10, 20), 3000, true, true},
                      FloodCase{"TenShortLinesIn10s", Numbered(10, 8), 1000, true, false},
                      FloodCase{"TenShortLinesIn30s", Numbered(10, 8), 3000, false, false},
                      // A line of six bytes is never counted as a repeat.
                      FloodCase{"SixByteLines",
                                {"abcdef", "abcdef", "xabcdef", "abcdef", "abcdef"},
                                1000,
                                false,
                                false},
                      // Near copies of an 11-byte line count as one line: three give a repeat
                      // event, not a mute yet.
                      FloodCase{"ElevenByteVariants",
                                {"hello worldd", "hello worl", "hello world"},
                                1000,
                                false,
                                false}),
    [](const ::testing::TestParamInfo<FloodCase>& info) { return info.param.name; });

TEST_F(ChatOut, ThreeRepeatEventsWithin90sMute) {
    // Each of the last three lines is the third copy within 30 s: three events, the third mutes.
    const std::vector<std::string> lines = {"hello worldd", "hello worl", "hello world",
                                            "hello world", "hello worldd"};
    Bytes expected;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Five lines at 4-second steps span 16 seconds, so all the copies lie in the 30-second
        // window and the three events well inside the 90 seconds.
        m_clock.Advance(4000);
        Say(MM_CHAT, lines[i]);
        // The third line is the first to make a repeat event, which raises the stage to 1 without
        // a mute. The mute after the fifth line sets it back to 0.
        if (i == 2) {
            EXPECT_EQ(m_mode->m_chatFloodStage, 1);
        }
        if (i + 1 == lines.size()) {
            const Bytes mute = MuteRecord();
            expected.insert(expected.end(), mute.begin(), mute.end());
        }
        const Bytes record = TextRecord(0x00F3, "Ann : " + lines[i]);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(AllSent(), expected);
    EXPECT_EQ(m_mode->m_chatFloodStage, 0);
}

TEST_F(ChatOut, TheFloodPenaltySkipsOnlyOnServerTypeThree) {
    // The penalty is called directly, with no chat before it, so the server type alone decides
    // whether the nine bytes go out.
    m_mode->SendChatFloodPenalty();
    EXPECT_EQ(Sent(9), MuteRecord());
    g_serverType = 3;
    m_mode->SendChatFloodPenalty();
    EXPECT_TRUE(AllSent().empty());
}

} // namespace

namespace {
// The number stands in a global so that the plain function ShoutDraw, put in as the random source,
// can return what each case asks for.
int g_shoutDraw = 0;
int ShoutDraw() {
    return g_shoutDraw;
}
} // namespace

TEST_F(ChatOut, TheShoutTakesTheLineAfterTheDrawnCarriageReturn) {
    g_serviceType = 1; // the lines are not mirrored
    // Line 0 stands before the first carriage return and is never drawn.
    m_folder->Put("DC_scream.txt", "l0\r\n\r\nl2\r\nl\t3\r\n");
    // File 0 of the cases is DC_scream.txt and file 1 is this one.
    m_folder->Put("BA_frostjoke.txt", "j0\r\nj1\r\n");
    struct Case {
        int file;
        int draw;
        const char* sent;
    };
    // A draw of n takes the line after carriage return n + 1: draw 1 skips two returns and finds
    // "l2". Draws wrap at 114, so 114 counts as 0, while 113 is still taken as it is and runs out
    // of lines. An empty line is sent too, with the name alone.
    const Case cases[] = {
        {0, 0, "Ann : "},   // the empty line after the first return
        {0, 1, "Ann : l2"}, // line feeds dropped
        {0, 2, "Ann : l3"}, // tabs dropped
        {0, 113, "Ann : "}, // past the file's end
        {0, 114, "Ann : "}, // the draw wraps to line 1
        {1, 0, "Ann : j1"},
    };
    // The source is shared by the whole program, so the previous one is kept and put back after
    // the loop.
    const RandSource saved = SetRandSource(ShoutDraw);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        g_shoutDraw = c.draw;
        m_mode->SendMsg(MM_SHOUT_RANDOM_LINE, c.file, 0, 0, 0);
        EXPECT_EQ(Sent(std::string(c.sent).size() + 5), TextRecord(0x00F3, c.sent));
    }
    SetRandSource(saved);
}
