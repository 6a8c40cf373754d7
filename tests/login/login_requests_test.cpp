/*
 * Drives the login mode through SendMsg, mostly without a server, and checks what each request
 * leaves behind: the state asked for, the chosen server, a text or the session's values. A request
 * for a state is only noted in m_nextState, and a later frame or ApplyPendingState enters it, so
 * the tests either read that field or run a frame. The character tests build a raw record, add it
 * with AddChar, set g_selectedCharSlot and send 10009, which copies the record into the global
 * session.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/client_info.h"
#include "login_fixture.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/settings_folder.h"
#include "support/temp_data_folder.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/login_wnd.h"

namespace {

class LoginRequests : public LoginRoad {};

TEST_F(LoginRequests, RequestsSetTheNextState) {
    struct Case {
        int state;
        int request;
        intptr_t a, b;
        int next;
    };
    // A next state of -1 means that nothing was asked for. The answer can depend on the current
    // state: message 0 with 10006 leads from 7 to 6 but does nothing in 8, while 10006 as the
    // message itself leads from 6 or 27 to 3, from 30 to 7, and from 7 nowhere.
    const Case cases[] = {
        {7, 0, 10001, 0, 8},  {7, 0, 10002, 0, 9},   {8, 0, 10004, 0, 7},    {7, 0, 10010, 0, 11},
        {7, 0, 10006, 0, 6},  {8, 0, 10006, 0, -1},  {7, 0, 12345, 0, -1},   {7, 28, 0, 0, 3},
        {2, 10000, 0, 0, 4},  {7, 10005, 0, 0, 10},  {6, 10006, 0, 0, 3},    {27, 10006, 0, 0, 3},
        {30, 10006, 0, 0, 7}, {7, 10006, 0, 0, -1},  {7, 10011, 0, 0, 3},    {0, 10018, 0, 172, 2},
        {7, 10010, 0, 0, -1}, {6, 10003, -1, 0, -1}, {30, 10028, -1, 0, -1}, {5, 10026, 0, 0, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << " " << c.request << " " << c.a);
        m_mode.m_state = c.state;
        m_mode.m_nextState = -1;
        EXPECT_EQ(m_mode.SendMsg(c.request, c.a, c.b, 0, 0), 0);
        EXPECT_EQ(m_mode.m_nextState, c.next);
    }
    // The connection object outlives this test, so outgoing data must not stay dropped for the
    // next one.
    ConnectionInstance()->SetDropOutgoing(false);
}

// The sub-connection list and the replay list's way back to the recorded servers, which no
// other road here sends: each ends on its next screen.
TEST_F(LoginRequests, TheSubConnectionChoiceAndLeavingTheReplaysSetTheNextState) {
    struct Case {
        int state;
        int request;
        int next;
    };
    const Case cases[] = {{kLoginSubAccountChoice, 10022, kLoginWindow},
                          {kLoginReplaySelect, 10025, kLoginServerSelect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        m_mode.m_state = c.state;
        m_mode.m_nextState = -1;
        EXPECT_EQ(m_mode.SendMsg(c.request, 0, 0, 0, 0), 0);
        EXPECT_EQ(m_mode.m_nextState, c.next);
    }
}

TEST_F(LoginRequests, DisagreeingQuitsAndPointersComeBack) {
    // The answer is read from the second value: 155 stops the program, while 172 in the table
    // above goes on to state 2.
    m_mode.SendMsg(10018, 0, 155, 0, 0);
    EXPECT_EQ(g_modeMgr.m_running, 0);
    // These messages hand out the mode's own buffers, not copies, so a caller that writes through
    // the pointer changes the mode.
    EXPECT_EQ(m_mode.SendMsg(10013, 0, 0, 0, 0), reinterpret_cast<intptr_t>(m_mode.m_deleteKey));
    EXPECT_EQ(m_mode.SendMsg(10014, 0, 0, 0, 0), reinterpret_cast<intptr_t>(m_mode.m_text64));
    EXPECT_EQ(m_mode.SendMsg(10016, 0, 0, 0, 0),
              reinterpret_cast<intptr_t>(m_mode.m_makeCharValues));
    EXPECT_EQ(m_mode.m_makeCharValues[0], 5);
    EXPECT_EQ(m_mode.m_makeCharValues[6], 0);
    EXPECT_EQ(m_mode.m_makeCharValues[7], 1);
    const int values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    m_mode.SendMsg(10017, reinterpret_cast<intptr_t>(values), 0, 0, 0);
    EXPECT_EQ(m_mode.m_makeCharValues[7], 8);
    const std::string longText(300, 'k');
    m_mode.SendMsg(10015, reinterpret_cast<intptr_t>(longText.c_str()), 0, 0, 0);
    EXPECT_EQ(std::strlen(m_mode.m_text64), 63u); // cut and terminated
    // With no characters listed both lookups give 0, so a caller has to check the result before
    // using it as a pointer.
    EXPECT_EQ(m_mode.SendMsg(8, 3, 0, 0, 0), 0);
    EXPECT_EQ(m_mode.SendMsg(259, 0, 0, 0, 0), 0);
    m_mode.AddChar(ReadCharacterInfo(CharacterRecord(CharacterRow{7, "a", 3}).data()));
    m_mode.AddChar(ReadCharacterInfo(CharacterRecord(CharacterRow{8, "b", 4}).data()));
    // Message 8 looks a character up by slot, and slot 3 belongs to the first one added. The
    // result points into m_chars, so it holds good only while the list stays as it is.
    EXPECT_EQ(m_mode.SendMsg(8, 3, 0, 0, 0), reinterpret_cast<intptr_t>(&m_mode.m_chars[0]));
    EXPECT_EQ(m_mode.SendMsg(259, 0, 0, 0, 0), reinterpret_cast<intptr_t>(&m_mode.m_chars[1]));
    // Not the login mode's: the base handler, which changes nothing here.
    m_mode.m_nextState = -1;
    // The 155 above stopped the program, so the flag is raised again; only then does a 1
    // afterwards show that 10010 did not quit.
    g_modeMgr.m_running = 1;
    EXPECT_EQ(m_mode.SendMsg(10010, 0, 0, 0, 0), 0);
    EXPECT_EQ(m_mode.m_nextState, -1);
    EXPECT_EQ(g_modeMgr.m_running, 1);
}

TEST_F(LoginRequests, ServerChoice) {
    m_mode.m_serverCount = 2;
    m_mode.m_servers[0] = ServerEntry{{10, 1, 2, 3}, 6121, "Alpha", 5, 0, 0};
    // The next-to-last field is 0 in the first row and 3 here, and this row is answered with a box
    // and a return to the server list instead of a connection.
    m_mode.m_servers[1] = ServerEntry{{10, 1, 2, 4}, 6122, "Beta", 5, 3, 0};
    m_mode.SendMsg(10003, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_nextState, kLoginCharServer);
    EXPECT_EQ(std::string(g_charServerAddr.ip), "10.1.2.3");
    EXPECT_EQ(g_charServerAddr.port, 6121);
    EXPECT_EQ(g_session.m_serverName, "Alpha");
    m_mode.m_nextState = -1;
    m_mode.SendMsg(10003, 1, 0, 0, 0);
    EXPECT_EQ(g_seenBoxes.at(0).text, "M764");
    EXPECT_EQ(m_mode.m_nextState, kLoginServerSelect);
    m_mode.m_nextState = -1;
    m_mode.SendMsg(10003, 55, 0, 0, 0); // no such row
    EXPECT_EQ(m_mode.m_nextState, -1);
}

TEST_F(LoginRequests, OnlyTheLastStateSetIsEnteredAndBoxesHoldItBack) {
    // Both are asked for before a frame runs, so the second overwrites the first and state 8 is
    // the one entered.
    m_mode.RequestState(kLoginCharSelect);
    m_mode.RequestState(kLoginCharMake);
    Frame();
    EXPECT_EQ(m_mode.m_state, 8);
    // A state asked for while a box is up is entered on the first frame after it closes.
    m_mode.m_answerKey = 0;
    m_mode.m_answerCode = 0;
    int frames = 0;
    // Runs once per frame of the box: the first asks for a new state while the box is up, the
    // third closes the box with 138. The frame between them gives the mode a chance to enter the
    // state too early, which it must not do.
    struct Step {
        static void Run(CLoginMode& mode, int& frames) {
            ++frames;
            if (frames == 1)
                mode.RequestState(kLoginCharMakeRequest);
            if (frames == 3)
                g_windowMgr.m_modalResult = 138;
        }
    };
    // Drive the box from the frames the modal loop runs.
    static int* s_frames = nullptr;
    // The hook's lambda captures nothing, so it reaches the counter and the mode through statics.
    // They are assigned separately because a static initialiser runs only once, even when the test
    // is repeated.
    static CLoginMode* s_mode = nullptr;
    s_frames = &frames;
    s_mode = &m_mode;
    m_mode.m_stepHook = [] { Step::Run(*s_mode, *s_frames); };
    // Stays in the modal loop until the hook sets m_modalResult. The hook is taken off right
    // after, as s_frames points to a local.
    LoginBox("hold", 0);
    m_mode.m_stepHook = nullptr;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(m_mode.m_state, 8); // not entered inside the box
    EXPECT_EQ(m_mode.m_nextState, kLoginCharMakeRequest);
    m_mode.ApplyPendingState();
    EXPECT_EQ(m_mode.m_state, 10);
}

TEST_F(LoginRequests, StateThreeAsksForTheAccountWithoutATokenAndListsFallBack) {
    m_mode.RequestState(kLoginWindow);
    Frame();
    EXPECT_EQ(g_modeMgr.m_running, 1);
    auto* login = dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3));
    ASSERT_NE(login, nullptr);
    // Its Exit, confirmed, still ends the program.
    login->SendMsg(nullptr, 6, 175, 0, 0, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"M17"});
    EXPECT_EQ(g_modeMgr.m_running, 0);
    g_modeMgr.m_running = 1;
    m_mode.m_loopCond = 1;
    m_mode.RequestState(kLoginAccountChoice); // no client information: no connection
    // One frame enters the account choice, which falls back by asking for state 3; the second
    // frame enters that.
    Frame();
    Frame();
    EXPECT_EQ(m_mode.m_state, 3);
}

TEST_F(LoginRequests, BillingTexts) {
    m_msgs.Set(533, "min %d");
    m_msgs.Set(534, "%d:%d:%d");
    m_msgs.Set(536, "%02d:%02d:%02d");
    m_msgs.Set(538, "left %d");
    struct Case {
        uint32_t kind, v1, v2;
        std::string text;
    };
    // Kind 100 shows minutes, 600 / 60 = 10. Kind 200 splits seconds, 3723 being 1 hour, 2 minutes
    // and 3 seconds. Kind 400 shows the span between the two values, 3823 - 100 = 3723. Kind 500
    // takes the second value as it is. Kinds 300 and 700 give fixed texts, and 900, a kind with no
    // text of its own, falls back to text 100. Texts not set above come back as M and their
    // number.
    const Case cases[] = {
        {100, 600, 0, "min 10"},      {200, 3723, 0, "1:2:3"}, {300, 0, 0, "M535"},
        {400, 100, 3823, "01:02:03"}, {500, 0, 99, "left 99"}, {700, 0, 0, "M540"},
        {900, 0, 0, "M100"},
    };
    for (const Case& c : cases) {
        // The block is 1 + 3 * 4 + 7 = 20 bytes, with the numbers low byte first at offsets 1, 5
        // and 9, the order in which the mode keeps them.
        const Bytes billing = Cat({Bytes{0}, Le32(c.kind), Le32(c.v1), Le32(c.v2), Bytes(7, 0)});
        std::memcpy(m_mode.m_billing, billing.data(), 20);
        char out[256] = {};
        m_mode.SendMsg(10020, reinterpret_cast<intptr_t>(out), 0, 0, 0);
        EXPECT_EQ(std::string(out), c.text) << c.kind;
    }
}

TEST_F(LoginRequests, CharacterListBillingIsBigEndianInThePacket) {
    Bytes list = CharacterList({});
    // One byte, then three numbers with the high byte first: 100, then 2 * 256 + 88 = 600, then 0.
    // These 13 bytes replace those from offset 7 on without changing the packet's length. The
    // dispatcher has to turn the numbers round, or the kind would not be 100.
    const Bytes big = {0, 0, 0, 0, 100, 0, 0, 2, 88, 0, 0, 0, 0};
    std::copy(big.begin(), big.end(), list.begin() + 7);
    m_msgs.Set(533, "min %d");
    m_mode.DispatchLoginPacket(list.data(), int(list.size()));
    char out[256] = {};
    m_mode.SendMsg(10020, reinterpret_cast<intptr_t>(out), 0, 0, 0);
    EXPECT_EQ(std::string(out), "min 10");
}

TEST_F(LoginRequests, SecretsLeaveNoTrace) {
    SettingsFolder settings;
    const std::string password = "Zq9-SECRET-pass";
    const std::string deleteKey = "DelKey-77X";
    // Capture begins before the peer exists, so it covers the output of the whole login, the
    // delete request and the exit.
    testing::internal::CaptureStderr();
    ScriptedLoginPeer account;
    account.Accept();
    account.Take(55);
    account.Send(AccountAccept(AccountRow{"sam", password, 3, 1, 2, 1}, {}));
    account.Start();
    ConnectAccountTo(account);
    m_mode.SendMsg(10008, reinterpret_cast<intptr_t>("sam"), 0, 0, 0);
    m_mode.SendMsg(10007, reinterpret_cast<intptr_t>(password.c_str()), 0, 0, 0);
    m_mode.SendMsg(10000, 0, 0, 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return m_mode.m_state == kLoginServerSelect; }));
    ASSERT_TRUE(account.Finish());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(account.Received()[0].data()) + 30),
              password); // it went to the server, and only there
    m_mode.SendMsg(10012, reinterpret_cast<intptr_t>(deleteKey.c_str()), 0, 0, 0);
    m_mode.m_state = 7;
    m_mode.RequestState(kLoginCharDeleteRequest);
    Frame();
    m_mode.OnExit();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(password), std::string::npos);
    EXPECT_EQ(err.find(deleteKey), std::string::npos);
    // The length is given so that the comparison does not stop at the first zero: OnExit has to
    // wipe all 64 and all 128 bytes, not just cut the strings short.
    EXPECT_EQ(std::string(m_mode.m_password, 64), std::string(64, '\0'));
    EXPECT_EQ(std::string(m_mode.m_deleteKey, 128), std::string(128, '\0'));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.Path())) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = ReadTextFile(entry.path().string());
        EXPECT_EQ(text.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(deleteKey), std::string::npos) << entry.path();
    }
}

} // namespace

namespace {

// The chosen character's look, pace and states go to the session, which dresses the local
// player at each map entry.
TEST_F(LoginRequests, TheChosenCharacterGivesTheSessionItsLook) {
    // A body palette of 0 becomes 1 for job 4003, a palette already set stays as it is, and job 0
    // keeps its 0.
    struct Case {
        uint16_t job;
        uint16_t bodyPalette;
        int wantBodyPalette;
    } cases[] = {{4003, 0, 1}, {4003, 2, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        Bytes record = CharacterRecord(CharacterRow{9, "Own", 2, c.job});
        auto put = [&](size_t at, const Bytes& b) {
            std::copy(b.begin(), b.end(), record.begin() + long(at));
        };
        // Each field gets its own value, so a wrong offset shows up as a wrong number: 20 is the
        // body state, 24 the health state, 28 the state flags and 54 the move speed.
        put(20, Le32(1));
        put(24, Le32(4));
        put(28, Le32(0x20));
        put(54, Le16(180));
        put(58, Le16(12));
        put(60, Le16(1201));
        put(66, Le16(5));
        put(68, Le16(2101));
        put(70, Le16(6));
        put(72, Le16(7));
        put(74, Le16(3));
        put(76, Le16(c.bodyPalette));
        put(132, Le32(11));
        // AddChar appends, so without this the record of the round before would still be listed in
        // the same slot.
        m_mode.m_charCount = 0;
        m_mode.AddChar(ReadCharacterInfo(record.data()));
        // Has to match the slot in the record, the third value of CharacterRow, for 10009 to pick
        // this character.
        g_selectedCharSlot = 2;
        m_mode.SendMsg(10009, 0, 0, 0, 0);
        EXPECT_EQ(g_session.m_job, c.job);
        EXPECT_EQ(g_session.m_ownBodyState, 1);
        EXPECT_EQ(g_session.m_ownHealthState, 4);
        EXPECT_EQ(g_session.m_ownStateFlags, 0x20u);
        EXPECT_EQ(g_session.m_ownMoveSpeed, 180);
        EXPECT_EQ(g_session.m_ownHead, 12);
        EXPECT_EQ(g_session.m_ownWeapon, 1201);
        EXPECT_EQ(g_session.m_ownAccessory, 5);
        EXPECT_EQ(g_session.m_ownShield, 2101);
        EXPECT_EQ(g_session.m_ownAccessory2, 6);
        EXPECT_EQ(g_session.m_ownAccessory3, 7);
        EXPECT_EQ(g_session.m_ownHeadPalette, 3);
        EXPECT_EQ(g_session.m_ownBodyPalette, c.wantBodyPalette);
        EXPECT_EQ(g_session.m_ownRobe, 11);
    }
    g_session.m_ownStateFlags = 0;
    g_session.m_ownBodyState = g_session.m_ownHealthState = 0;
}

// The status windows read these before the zone server sends any of them.
TEST_F(LoginRequests, TheChosenCharacterGivesTheSessionItsValues) {
    Bytes record = CharacterRecord(CharacterRow{9, "Own", 2, 7});
    auto put = [&](size_t at, const Bytes& b) {
        std::copy(b.begin(), b.end(), record.begin() + long(at));
    };
    put(4, Le32(123456));
    put(8, Le32(5000));
    put(12, Le32(7890));
    put(16, Le32(40));
    put(32, Le32(17));
    // Travels in the record as 0xFFFFFFE2 and has to come out as -30 again.
    put(36, Le32(uint32_t(-30)));
    put(40, Le16(48));
    put(62, Le16(61));
    put(64, Le16(9));
    // The stats are single bytes, at offsets 102 to 107, in the order of m_stats.
    const uint8_t stats[6] = {90, 30, 50, 1, 44, 12};
    std::copy(std::begin(stats), std::end(stats), record.begin() + 102);
    m_mode.m_charCount = 0;
    m_mode.AddChar(ReadCharacterInfo(record.data()));
    g_selectedCharSlot = 2;
    m_mode.SendMsg(10009, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_job, 7);
    EXPECT_EQ(g_session.m_baseExp, 123456);
    EXPECT_EQ(g_session.m_money, 5000);
    EXPECT_EQ(g_session.m_jobExp, 7890);
    EXPECT_EQ(g_session.m_jobLevel, 40);
    EXPECT_EQ(g_session.m_param3, 17);
    EXPECT_EQ(g_session.m_manner, -30);
    EXPECT_EQ(g_session.m_statusPoints, 48);
    EXPECT_EQ(g_session.m_baseLevel, 61);
    EXPECT_EQ(g_session.m_skillPoints, 9);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g_session.m_stats[i], stats[i]) << i;
    g_session.m_manner = 0;
}

// The bars a player saved on the last map exit come back with the character, so the next exit
// does not write the defaults over them.
TEST_F(LoginRequests, TheChosenCharacterLoadsItsSavedShortcutsAndSkillLevels) {
    const std::string savedKey = g_regKeyPath;
    g_regKeyPath = "Software\\Test\\Client";
    g_session.m_serverName = "alpha";
    g_session.m_selectedCharSlot = 2;
    g_session.SetShortcutNameAndLevel("#skill", 5, 4);
    g_session.SetShortcutName("501", 7);
    SaveShortcutItems();
    // Overwrites the shortcuts in memory, so the values checked later can only come from the saved
    // copy.
    for (int i = 0; i < CGameSession::kShortcutSlots; ++i)
        g_session.SetShortcutNameAndLevel("nothing", 0, i);
    // The save was made with slot 2 selected; moving to 0 shows that 10009 sets the slot itself
    // and loads the bars that belong to it.
    g_session.m_selectedCharSlot = 0;

    m_mode.m_charCount = 0;
    m_mode.AddChar(ReadCharacterInfo(CharacterRecord(CharacterRow{9, "Own", 2, 0}).data()));
    g_selectedCharSlot = 2;
    m_mode.SendMsg(10009, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_selectedCharSlot, 2);
    EXPECT_STREQ(g_session.GetShortcutName(4), "#skill");
    EXPECT_EQ(g_session.GetShortcutLevel(4), 5);
    EXPECT_STREQ(g_session.GetShortcutName(7), "501");

    for (int i = 0; i < CGameSession::kShortcutSlots; ++i)
        g_session.SetShortcutNameAndLevel("nothing", 0, i);
    g_session.m_serverName.clear();
    g_session.m_selectedCharSlot = 0;
    g_regKeyPath = savedKey;
}

// Windows the last character left open do not open again for the chosen one.
TEST_F(LoginRequests, TheChosenCharacterStartsWithNoWindowOpenFlags) {
    const char* kinds[] = {"ITEMWNDINFO", "EQUIPWNDINFO", "STATUSWNDINFO", "SKILLLISTWNDINFO",
                           "SHORTCUTWNDINFO"};
    std::vector<WndRectInfo> saved;
    for (const char* kind : kinds) {
        // Copied before the flag is set, so the loop at the end can restore each window's values,
        // matched to kinds by index.
        saved.push_back(*GetUIRectInfo(kind));
        GetUIRectInfo(kind)->extra[UIRectExtraIndex(kind, ".SHOW")] = 1;
    }
    const int chatShown = g_windowMgr.m_chatWndShow;
    m_mode.m_charCount = 0;
    m_mode.AddChar(ReadCharacterInfo(CharacterRecord(CharacterRow{9, "Own", 2, 0}).data()));
    g_selectedCharSlot = 2;
    m_mode.SendMsg(10009, 0, 0, 0, 0);
    for (const char* kind : {"ITEMWNDINFO", "EQUIPWNDINFO", "STATUSWNDINFO", "SKILLLISTWNDINFO"})
        EXPECT_EQ(GetUIRectInfo(kind)->extra[UIRectExtraIndex(kind, ".SHOW")], 0) << kind;
    EXPECT_EQ(GetUIRectInfo("SHORTCUTWNDINFO")->extra[UIRectExtraIndex("SHORTCUTWNDINFO", ".SHOW")],
              1)
        << "the shortcut bar keeps its shown state";
    EXPECT_EQ(g_windowMgr.m_chatWndShow, chatShown);
    for (size_t i = 0; i < saved.size(); ++i)
        *GetUIRectInfo(kinds[i]) = saved[i];
}

// The Arabic service's connection choice picks the language folder: the texts are read again
// from it and the screens turn right to left.
TEST_F(LoginRequests, TheArabicServiceReadsItsTextsFromTheChosenFolder) {
    TempDataFolder data;
    data.Put("data/uae/msgStringTable.txt", "arabic first#\r\n");
    data.Put("data/english/msgStringTable.txt", "english first#\r\n");
    const LanguageEnv saved{LangCodePage(), LangTextMark(), LangCurrent()};
    CLanguage language;
    // The environment now points to a local language object, so the saved one has to be set again
    // before this test returns.
    SetLanguageEnv({0, false, &language});
    g_serviceType = kServiceUae;
    struct Case {
        int connection;
        const char* text;
        uint16_t userLang;
        const char* folder;
        int rightToLeft;
    };
    // The right-to-left case comes first, so the second one also shows that the flag is turned off
    // again.
    const Case cases[] = {{1, "arabic first", 1, "uae\\", 1},
                          {0, "english first", 9, "english\\", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        m_mode.m_nextState = -1;
        m_mode.SendMsg(10019, c.connection, 0, 0, 0);
        EXPECT_STREQ(GetMsgStr(0), c.text);
        EXPECT_EQ(language.GetUserLangId(), c.userLang);
        EXPECT_EQ(language.GetLanguageFolder(), c.folder);
        EXPECT_EQ(g_windowMgr.m_isRightToLeft, c.rightToLeft);
        EXPECT_EQ(m_mode.m_nextState, kLoginWindow);
    }
    g_windowMgr.m_isRightToLeft = 0;
    SetLanguageEnv(saved);
}

// Back at the character list nothing of the last character stays: its pet, cart, ammunition,
// quests and store search; a new login mode also forgets the last guild.
TEST_F(LoginRequests, TheCharacterListForgetsTheLastCharacter) {
    // Each value set here differs from its cleared one, so a reset left out would be noticed.
    // Cleared means -1 for the pet kind and the store ids, but 0 for the cart values and the
    // ammunition's item index.
    g_session.m_petKind = 1002;
    std::fill(std::begin(g_session.m_cartValues), std::end(g_session.m_cartValues), 7);
    g_session.m_slot15ItemIndex = 3;
    g_session.m_questList.push_back(QuestRecord{1, 1});
    g_session.m_storeSearchResults.push_back(StoreSearchResult{});
    for (int& id : g_session.m_storeIds)
        id = 4;
    g_guildInfo.m_name = "Old guild";
    g_guildInfo.m_guildId = 12;
    m_mode.RequestState(kLoginCharSelect);
    Frame();
    EXPECT_EQ(m_mode.m_state, kLoginCharSelect);
    EXPECT_EQ(g_session.m_petKind, -1);
    for (int value : g_session.m_cartValues)
        EXPECT_EQ(value, 0);
    EXPECT_EQ(g_session.m_slot15ItemIndex, 0);
    EXPECT_TRUE(g_session.m_questList.empty());
    EXPECT_TRUE(g_session.m_storeSearchResults.empty());
    for (int id : g_session.m_storeIds)
        EXPECT_EQ(id, -1);

    m_mode.OnInit("login.rsw");
    EXPECT_TRUE(g_guildInfo.m_name.empty());
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
}

} // namespace
