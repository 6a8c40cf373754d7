/*
 * Feeds chat lines to the session's slash command parser and checks the command number, the return
 * value and the split arguments, then covers the command lists and the emotion words. The command
 * table depends on the server and service types, so the fixture sets the server type and builds
 * the table before each case, and a case that changes a type must build again. Emotion texts come
 * from registry values with built-in messages behind them, and a script function decides which
 * words are emotions.
 */
#include "session/game_session.h"

#include <string>
#include <vector>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "platform/registry/registry.h"
#include "session/session_fixture.h"
#include "support/text_tools.h"
#include "text/msg_string.h"

namespace {

// The literals here are UTF-8, while the session matches command words as CP949 bytes.
std::string K(const char* utf8) {
    return IconvFromUtf8(utf8, "CP949");
}

class ChatCommands : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Both types are saved although only one is set here, because a case may change the other.
        // The server type has to be in place before Build, which reads it through the table
        // builder.
        m_savedServerType = g_serverType;
        m_savedServiceType = g_serviceType;
        g_serverType = 0;
        Build();
    }
    void TearDown() override {
        g_serverType = m_savedServerType;
        g_serviceType = m_savedServiceType;
        SessionTest::TearDown();
    }
    void Build() {
        // Emptying the lists first lets a case build twice without rows of the first build being
        // counted in the second.
        g_session.m_cmdListCommands.clear();
        g_session.m_cmdListWindows.clear();
        g_session.m_cmdListHotKeys.clear();
        g_session.BuildSlashCommandTable();
    }
    int m_savedServerType = 0, m_savedServiceType = 0;
};

TEST_F(ChatCommands, ParseLines) {
    // Command 3 is the answer to empty, unknown or wrongly formed input, and "hello there", which
    // has no slash, gives 0. Each row expects three argument slots, with unused ones left as empty
    // strings.
    struct Row {
        std::string line;
        int command;
        int result;
        std::vector<std::string> args;
    };
    // Argument rules differ by command. "/gc  word" loses only one separating blank and keeps the
    // other, "/red a b c" joins its words with a blank after each, and "/shift" drops words past
    // the third. "/mm prontera 150" lacks a second coordinate, so both become "0", whereas "/navi
    // prontera 10" is refused. "/ex" is command 15 alone and 18 with a name.
    const std::vector<Row> rows = {
        {"hello there", 0, 0, {"", "", ""}},
        {"", 3, -1, {"", "", ""}},
        {"   ", 3, -1, {"", "", ""}},
        {"/lb word", 87, 4, {"", "", ""}},
        {"/LB word", 87, 4, {"", "", ""}},
        {"/Lb word", 87, 4, {"", "", ""}},
        {"/b   word", 1, 5, {"", "", ""}},
        {K("/ㅠ") + " hi", 1, 4, {"", "", ""}},
        {K("/지역파란말") + "  x", 103, 13, {"", "", ""}},
        {"/kill", 4, 5, {"", "", ""}},
        {"/gc  word", 57, -1, {" word", "", ""}},
        {"/guildchat hello all", 57, -1, {"hello all", "", ""}},
        {"/ex Bob", 18, -1, {"Bob", "", ""}},
        {"/ex", 15, -1, {"", "", ""}},
        {K("/차단") + " Bob", 18, -1, {"Bob", "", ""}},
        {"/red a b c", 20, -1, {"a b c ", "", ""}},
        {K("/거래"), 3, -1, {"", "", ""}},
        {K("/거래") + " Bob", 25, -1, {"Bob", "", ""}},
        {"/deal Bob Ann", 3, -1, {"", "", ""}},
        {"/item apple", 48, -1, {"apple", "", ""}},
        {"/item red apple", 48, -1, {"red apple", "", ""}},
        {"/mm prontera 150 160", 49, -1, {"prontera", "150", "160"}},
        {"/mm prontera", 49, -1, {"prontera", "0", "0"}},
        {"/mm prontera 150", 49, -1, {"prontera", "0", "0"}},
        {"/cmt 1 2 3", 63, -1, {"1", "2", "3"}},
        {"/cmt 1 2", 3, -1, {"", "", ""}},
        {"/shift a b c d e", 96, -1, {"a", "b", "c"}},
        {"/shift a", 96, -1, {"a", "", ""}},
        {"/showname", 107, 0, {"", "", ""}},
        {"/web page", 207, 0, {"page", "", ""}},
        {"/navi prontera 10 20", 208, -1, {"prontera", "10", "20"}},
        {"/navi2 prontera 10 20 30", 209, -1, {"prontera", "10", "20"}},
        {"/navi prontera 10", 3, -1, {"", "", ""}},
        {"/invite Ann", 183, -1, {"Ann", "", ""}},
        {"/sit", 22, -1, {"", "", ""}},
        {"/SIT now", 22, -1, {"", "", ""}},
        {"/noshift", 105, -1, {"", "", ""}},
        {"/help", 14, -1, {"", "", ""}},
        {K("/ㅈ"), 6, -1, {"", "", ""}},
        {"/nosuch", 3, -1, {"", "", ""}},
        {"/rlQma", 31, -1, {"", "", ""}},
        {"/Eka", 33, -1, {"", "", ""}},
        {"/Wkwmd", 35, -1, {"", "", ""}},
        {"/sit // note", 22, -1, {"", "", ""}},
    };
    for (const Row& r : rows) {
        // No row expects -99, so a parser that leaves the number unset is noticed.
        int command = -99;
        std::vector<std::string> args;
        EXPECT_EQ(g_session.ParseChatPrefixCommand(r.line.c_str(), command, args), r.result)
            << r.line;
        EXPECT_EQ(command, r.command) << r.line;
        EXPECT_EQ(args, r.args) << r.line;
    }
    int command = 0;
    std::vector<std::string> args;
    EXPECT_EQ(g_session.ParseChatPrefixCommand(nullptr, command, args), -1);
    EXPECT_EQ(command, 3);
}

TEST_F(ChatCommands, ServerType3DropsTheShiftAndCtrlRows) {
    g_serverType = 3;
    Build();
    // Without their rows these words get 3, the same answer as an unknown word; under server type
    // 0 "/noshift" is 105.
    for (const char* word : {"/noshift", "/ns", "/noctrl", "/nc"})
        EXPECT_EQ(g_session.FindSlashCommand(word), 3) << word;
    EXPECT_EQ(g_session.FindSlashCommand("/aura"), 106);
}

TEST_F(ChatCommands, HiSetsTheChatTextAndMinEffectFlips) {
    int command = 0;
    std::vector<std::string> args;
    g_chatText.clear();
    EXPECT_EQ(g_session.ParseChatPrefixCommand("/hi Ann good day", command, args), -1);
    EXPECT_EQ(command, 150);
    EXPECT_EQ(args[0], "Ann");
    EXPECT_EQ(g_chatText, "Ann good day ");

    g_session.m_minEffect = 0;
    // The parser carries this command out itself: it flips m_minEffect and copies the result to
    // m_minEffectChoice, so the second call, in other letter case, restores 0.
    EXPECT_EQ(g_session.ParseChatPrefixCommand("/mineffect", command, args), 0);
    EXPECT_EQ(command, 20);
    EXPECT_EQ(g_session.m_minEffect, 1);
    EXPECT_EQ(g_session.m_minEffectChoice, 1);
    g_session.ParseChatPrefixCommand("/MinEffect", command, args);
    EXPECT_EQ(g_session.m_minEffect, 0);
    EXPECT_EQ(g_session.m_minEffectChoice, 0);
}

TEST_F(ChatCommands, CommandListsAndMessageWords) {
    ASSERT_EQ(g_session.m_cmdListCommands.size(), 21u);
    EXPECT_EQ(g_session.m_cmdListCommands[0], (std::pair<std::string, int>{"/taekwon", 151}));
    ASSERT_EQ(g_session.m_cmdListWindows.size(), 17u);
    EXPECT_EQ(g_session.m_cmdListWindows[3].first, "Option");
    EXPECT_EQ(g_session.m_cmdListHotKeys[16], "Alt + J");
    EXPECT_EQ(g_session.FindSlashCommand(K("/ㄳ")), 66);
    EXPECT_EQ(g_session.FindSlashCommand("/buildinfo"), 206);
    g_serviceType = 12;
    Build();
    EXPECT_EQ(g_session.m_cmdListWindows[3].first, "Configura\xE7\xE3o");
    EXPECT_EQ(g_session.m_cmdListWindows[9].first, "Cl?");
}

TEST_F(ChatCommands, EmotionTextsFromTheSettings) {
    const std::string key = g_regKeyPath + "\\ShortCutList";
    g_session.BuildEmotionCommandTable();
    ASSERT_EQ(g_session.m_emotionCommands.size(), 10u);
    // The built-in message number is not the slot plus a constant: slot 1 uses 545, slot 2 uses
    // 546 and slot 4 uses 549.
    EXPECT_EQ(g_session.m_emotionCommands[4], GetMsgStr(549));

    ASSERT_TRUE(platform::RegCreateKey(platform::RegHive::LocalMachine, key));
    ASSERT_TRUE(platform::RegSetString(platform::RegHive::LocalMachine, key, "0", "/sit"));
    ASSERT_TRUE(platform::RegSetString(platform::RegHive::LocalMachine, key, "2", K("/기쁨")));
    ASSERT_TRUE(
        platform::RegSetString(platform::RegHive::LocalMachine, key, "3", std::string(80, 'x')));
    // The last character takes two bytes in CP949, so the text has 51. A plain cut at 50 would
    // split that character; it is dropped whole and 49 bytes remain.
    ASSERT_TRUE(platform::RegSetString(platform::RegHive::LocalMachine, key, "5",
                                       std::string(49, 'y') + K("가")));
    g_session.BuildEmotionCommandTable();
    EXPECT_EQ(g_session.m_emotionCommands[0], "/sit");
    EXPECT_EQ(g_session.m_emotionCommands[1], GetMsgStr(545));
    EXPECT_EQ(g_session.m_emotionCommands[2], GetMsgStr(546)); // the built-in word follows
    EXPECT_EQ(g_session.m_emotionCommands[3], std::string(50, 'x'));
    EXPECT_EQ(g_session.m_emotionCommands[5], std::string(49, 'y')); // no half character
}

TEST_F(ChatCommands, EmotionWordsAskTheScripts) {
    EXPECT_EQ(g_session.ReqEmotionByMsgStr("/sit"), 0); // no such function: false
    Run("function ReqEmotionByMsgStr(w) if w == '/heh' then return 3 end return -1 end");
    // The script knows only the lower-case word alone, so the session must lower the case and cut
    // at the blank before asking. Its answer 3 becomes 1, and -1 becomes 0.
    EXPECT_EQ(g_session.ReqEmotionByMsgStr("/HEH there"), 1);
    EXPECT_EQ(g_session.ReqEmotionByMsgStr("/sit"), 0);
    EXPECT_EQ(g_session.ReqEmotionByMsgStr(""), 0);
    EXPECT_EQ(g_session.ReqEmotionByMsgStr(nullptr), 0);
}

} // namespace
