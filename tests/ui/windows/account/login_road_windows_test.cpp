// The first windows of the login road against scripted servers: the account typed into the
// login window goes out in the login packet, the server chosen in the list window takes the
// road to the character server, and the wait window's Cancel gives the connection up.

#include <cstring>

#include "app/main_window.h"
#include "common/client_locale.h"
#include "login/login_fixture.h"
#include "platform/registry/registry.h"
#include "support/fake_language_host.h"
#include "support/window_fixtures.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/windows/account/login_wnd.h"

namespace {

// One row feeds both scripts: the account server answers with these ids, and the character server
// expects the same ones back. The three ids differ, so swapped fields would fail the packet
// comparison.
const AccountRow kAlice{"alice", "pw-Xq7!zz", 0x01020304u, 0x11111111u, 0x22222222u, 1};

// Plays the login windows with real window messages while scripted peers act as the servers. SetUp
// puts the test's own language object, service type and registry path in place; EnterStateThree
// brings up the login window, Type and Key feed it through MainWndProc, and DoubleClickRow chooses
// from a list. Frames have to run between steps, since the mode and the connection move on only
// there, and a peer's script must be complete before it is started.
class WindowRoad : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        // Taken before the environment is replaced below, so TearDown can put back what was there.
        m_savedEnv = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        m_savedService = g_serviceType;
        g_serviceType = kServiceAmerica;
        SetLanguageEnv(LanguageEnv{949, false, &m_language});
        g_regKeyPath = "Software\\Test\\Road";
        ResetMouseSteps();
        g_windowMgr.m_keyToEdit = 1; // as after the key-down of the first character
    }
    void TearDown() override {
        g_windowMgr.m_keyToEdit = 0;
        ResetMouseSteps();
        LoginRoad::TearDown();
        // The global environment points at m_language, a member of this fixture, so it must be
        // replaced before the fixture is destroyed or a later test would use a dead object.
        SetLanguageEnv(m_savedEnv);
        g_serviceType = m_savedService;
    }
    // The last argument is a repeat count of 1 and scan code 0x1C whichever key is sent, so only
    // the virtual key tells them apart.
    static void Key(int key) { MainWndProc(nullptr, WM_KEYDOWN, WPARAM(key), 0x1C0001); }
    static void Type(const std::string& text) {
        // Going through unsigned char keeps bytes above 0x7F from being sign-extended: 0xB0 stays
        // 0xB0 instead of becoming a huge WPARAM.
        for (unsigned char c : text)
            MainWndProc(nullptr, WM_CHAR, WPARAM(c), 0);
    }
    // A double click in the middle of a row of the list window.
    static void DoubleClickRow(UISelectServerWnd* list, int row) {
        int x = 0, y = 0;
        list->m_list->GetGlobalCoor(x, y);
        x += 20;
        // Counts rows down from the list's top left corner and aims 8 pixels into the row; with
        // rows 16 high, row 1 would be hit at 24.
        y += row * list->m_list->m_rowHeight + 8;
        // The whole sequence is played, and the closing release leaves the button up for whatever
        // comes next.
        for (int state : {kButtonPressed, kButtonReleased, kButtonDoubleClick, kButtonReleased})
            MouseStep(x, y, state);
    }
    // The state is only requested, and the frame carries it out. Gives null if window 3 is absent
    // or of another type, so callers assert on it.
    UILoginWnd* EnterStateThree() {
        m_mode.RequestState(kLoginWindow);
        Frame();
        return dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3));
    }

    FakeLanguageHost m_host;
    CLanguage m_language;
    LanguageEnv m_savedEnv;
    int m_savedService = 0;
};

TEST_F(WindowRoad, TheTypedAccountLogsInAndTheChosenServerIsEntered) {
    ScriptedLoginPeer account, chars;
    account.Accept();
    // 4 + 24 + 24 + 1 makes 53 bytes after the packet number, 55 with its two bytes, which is the
    // length the cancel test takes.
    account.Expect(Packet(
        0x0064, Cat({Le32(20), Field(kAlice.name, 24), Field(kAlice.password, 24), Bytes{1}})));
    // The first row carries the port the second peer really listens on, so choosing it leads to
    // that peer.
    account.Send(
        AccountAccept(kAlice, {ServerRow{{127, 0, 0, 1}, chars.Port(), "Midgard", 10, 0, 1},
                               ServerRow{{127, 0, 0, 1}, 1, "Closed", 5, 3, 0}}));
    chars.Accept();
    chars.Expect(Packet(0x0065, Cat({Le32(kAlice.accountId), Le32(kAlice.loginId1),
                                     Le32(kAlice.loginId2), Le16(0), Bytes{kAlice.sex}})));
    // Started only now, with both scripts complete and before the client is pointed at the account
    // peer.
    for (ScriptedLoginPeer* p : {&account, &chars})
        p->Start();
    ConnectAccountTo(account);

    UILoginWnd* login = EnterStateThree();
    ASSERT_NE(login, nullptr);
    // Typed characters go to the focused edit, so a wrong focus would put the name or the password
    // into the wrong field.
    ASSERT_EQ(g_windowMgr.GetFocusEdit(), login->m_idEdit);
    Type("alice");
    Key(VK_TAB);
    ASSERT_EQ(g_windowMgr.GetFocusEdit(), login->m_passwordEdit);
    Type(kAlice.password);
    Key(VK_RETURN);
    // The window went, the password with it; the mode holds its copy until it is sent.
    EXPECT_EQ(m_mode.m_nextState, kLoginAccountServer);

    // Waits for both sides: the mode can only show the list after the answer, and the peer has to
    // be through its script before Finish is judged.
    ASSERT_TRUE(
        FramesUntil([&] { return m_mode.m_state == kLoginServerSelect && account.Done(); }));
    EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
    // The mode's own copy of the password is wiped once the packet is out.
    EXPECT_EQ(m_mode.m_password[0], 0);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"M482MidgardM483", "ClosedM762"}));
    auto* list = dynamic_cast<UISelectServerWnd*>(g_windowMgr.GetWindow(2));
    ASSERT_NE(list, nullptr);
    // Row 1 is preselected while row 0 is clicked below, so the stored 0 proves that the click
    // decided and not the preselection.
    EXPECT_EQ(list->m_list->m_selected, 1); // service type 1, nothing remembered
    DoubleClickRow(list, 0);
    ASSERT_TRUE(FramesUntil([&] { return chars.Done(); }));
    EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
    EXPECT_EQ(m_mode.m_state, 5);
    EXPECT_EQ(WaitText(), "M122");
    // Starts at 9 so that a read that fills in nothing cannot pass for the expected 0.
    uint32_t stored = 9;
    EXPECT_TRUE(platform::RegQueryDword(platform::RegHive::LocalMachine, g_regKeyPath, "NUMSERVER",
                                        stored));
    EXPECT_EQ(stored, 0u);
    // The account name was not asked to be kept.
    std::string id;
    platform::RegQueryString(platform::RegHive::LocalMachine, g_regKeyPath, "ID", id, 51);
    // A name that is not kept is still written as a full field of 50 zero bytes.
    EXPECT_EQ(id, std::string(50, '\0'));
}

// The account server takes the login packet and stays silent, which holds the mode in its waiting
// state until Cancel arrives.
TEST_F(WindowRoad, TheWaitWindowsCancelGivesUpAndAsksForTheAccountAgain) {
    ScriptedLoginPeer account;
    account.Accept();
    account.Take(55); // the login packet, never answered
    account.Start();
    ConnectAccountTo(account);
    UILoginWnd* login = EnterStateThree();
    ASSERT_NE(login, nullptr);
    login->m_idEdit->SetText("alice");
    login->m_passwordEdit->SetText("secret");
    login->SendMsg(nullptr, 6, 140, 0, 0, 0);
    ASSERT_TRUE(
        FramesUntil([&] { return m_mode.m_state == kLoginAccountServer && account.Done(); }));
    EXPECT_EQ(WaitText(), "M122");
    auto* wait = dynamic_cast<UIWaitWnd*>(g_windowMgr.GetWindow(6));
    ASSERT_NE(wait, nullptr);
    // Code 139 is Cancel. The frames after it let the mode drop the connection, show its box and
    // return to state 3.
    wait->SendMsg(nullptr, 6, 139, 0, 0, 0);
    Frames(2);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"M1"});
    EXPECT_FALSE(ConnectionInstance()->IsConnected());
    EXPECT_EQ(m_mode.m_state, 3);
    EXPECT_NE(dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(3)), nullptr);
}

TEST_F(WindowRoad, TheZoneChosenInTheListIsAskedFor) {
    ScriptedLoginPeer chars;
    ASSERT_TRUE(ReachZoneList(chars));
    auto* list = dynamic_cast<UISelectServerWnd*>(g_windowMgr.GetWindow(2));
    ASSERT_NE(list, nullptr);
    // One window class serves both lists, and m_valueName is the registry value the choice goes
    // to: NUMSERVER for servers, NUMZONE here.
    EXPECT_EQ(list->m_valueName, "NUMZONE");
    DoubleClickRow(list, 1);
    ASSERT_TRUE(FramesUntil([&] { return chars.Done(); }));
    EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
    uint32_t stored = 9;
    EXPECT_TRUE(
        platform::RegQueryDword(platform::RegHive::LocalMachine, g_regKeyPath, "NUMZONE", stored));
    EXPECT_EQ(stored, 1u);
}

// Looks in the two places a password could linger once the windows are removed: the language
// object's text and the settings file.
TEST_F(WindowRoad, ATypedPasswordLeavesNothingBehindWhenTheWindowGoes) {
    UILoginWnd* login = EnterStateThree();
    ASSERT_NE(login, nullptr);
    // With the name kept, the file must contain "alice". That proves it was written, so the
    // missing password means something.
    login->SendMsg(nullptr, 6, 167, 1, 0, 0); // keep the name
    Type("alice");
    Key(VK_TAB);
    Type("hunter22");
    EXPECT_EQ(m_language.GetText(), "hunter22");
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(m_language.GetText(), "");
    const std::string settings = ReadTextFile(platform::RegSettingsFile());
    EXPECT_NE(settings.find("alice"), std::string::npos);
    EXPECT_EQ(settings.find("hunter22"), std::string::npos);
}

} // namespace
