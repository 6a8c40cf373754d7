// The login window: its buttons by service type, the short-input refusal, the requests of
// Connect, the remembered account name and the password that never stays behind.

#include "ui/windows/account/login_wnd.h"

#include <fstream>

#include "account_fixture.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/shell/process.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"

namespace {

using platform::RegHive;

// Opens the login window alone, sends it messages directly and reads the outcome from the mode's
// noted requests and boxes, the registry and the list of opened pages. Message 6 carries a button
// code and message 0 stands for Enter. SetUp swaps the web opener for one that only records
// addresses, so no browser starts, and TearDown removes it again. Several tests close and reopen
// the window, because the stored name is read when it is made and written back at the latest when
// it goes.
class LoginWindow : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        g_serviceType = 1;
        // The lambda captures nothing, which is why s_opened has to be static.
        platform::SetWebAddressOpener([](const std::string& address) {
            s_opened.push_back(address);
            return true;
        });
        // Static, so it would otherwise still hold the pages of an earlier test.
        s_opened.clear();
    }
    void TearDown() override {
        platform::SetWebAddressOpener(nullptr);
        AccountWindowTest::TearDown();
    }
    UILoginWnd* Open() { return Make<UILoginWnd>(3); }
    static void Fill(UILoginWnd* w, const char* id, const char* password) {
        w->m_idEdit->SetText(id);
        w->m_passwordEdit->SetText(password);
    }
    // Keeps the zero bytes of the stored value, so the tests compare the full 50-byte field and
    // not just the visible name.
    static std::string StoredId() {
        std::string id;
        platform::RegQueryString(RegHive::LocalMachine, g_regKeyPath, "ID", id, 51);
        return id;
    }
    static uint32_t StoredDword(const char* name) {
        // 99 is none of the values the tests expect, so a failed read shows up.
        uint32_t v = 99;
        platform::RegQueryDword(RegHive::LocalMachine, g_regKeyPath, name, v);
        return v;
    }
    static inline std::vector<std::string> s_opened;
};

TEST_F(LoginWindow, ButtonsFollowTheServiceTypeAndTheIntroMovie) {
    struct Case {
        int serviceType;
        bool movie;
        std::vector<int> codes;
    };
    // Types 0, 3 and 14 get button 221, and 239 as well when the movie is there. Type 1 with a
    // movie gets neither, so the file alone is not enough.
    const Case cases[] = {
        {0, true, {140, 175, 139, 221, 239}}, {0, false, {140, 175, 139, 221}},
        {3, true, {140, 175, 139, 221, 239}}, {14, false, {140, 175, 139, 221}},
        {1, true, {140, 175, 139}},           {5, false, {140, 175, 139}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serviceType);
        // The movie is looked for in the working directory, so one left by the previous case would
        // add button 239. The last case has none, which leaves the directory without it.
        std::filesystem::remove("openning.bik");
        if (c.movie)
            std::ofstream("openning.bik") << "movie";
        g_serviceType = c.serviceType;
        UILoginWnd* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ButtonCodes(w), c.codes);
        ASSERT_NE(w->m_cancelButton, nullptr);
        EXPECT_EQ(w->m_cancelButton->m_x, 434); // out of the window until message 88
        w->SendMsg(nullptr, 88, 0, 0, 0, 0);
        EXPECT_EQ(w->m_cancelButton->m_x, 234);
        EXPECT_EQ(w->m_cancelButton->m_y, 96);
        EXPECT_EQ(w->m_confirmCode, 140);
        // The buttons are chosen when the window is made, so each case needs a fresh one.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindow, ShortInputIsRefusedAndFourBytesConnect) {
    struct Case {
        const char *id, *password;
        bool connects;
    };
    // Each field is tried one byte below the limit with the other just long enough, so both
    // lengths are seen to be checked separately.
    const Case cases[] = {
        {"abcd", "wxyz", true}, {"abc", "wxyz", false}, {"abcd", "wxy", false}, {"", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.password);
        m_mode.m_requests.clear();
        m_mode.m_boxes.clear();
        UILoginWnd* w = Open();
        ASSERT_NE(w, nullptr);
        Fill(w, c.id, c.password);
        // Enter takes the path through the window's confirm code, 140, instead of pressing the
        // button directly.
        w->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter
        if (c.connects) {
            EXPECT_TRUE(m_mode.m_boxes.empty());
            // The order counts: the password and the name are handed over first, and 10000 then
            // starts the login with them.
            EXPECT_EQ(m_mode.m_requests,
                      (std::vector<SeenRequest>{
                          {10007, 0, c.password}, {10008, 0, c.id}, {10000, 0, ""}}));
            EXPECT_TRUE(Queued(w));
        } else {
            ASSERT_EQ(m_mode.m_boxes.size(), 1u);
            EXPECT_EQ(m_mode.m_boxes[0].text, "M18");
            EXPECT_EQ(m_mode.m_boxes[0].buttons, std::vector<int>{138});
            // Box texts are held as code page 949 bytes, so the literal is converted before
            // comparing.
            EXPECT_EQ(m_mode.m_boxes[0].title, CodePageLiteral("메시지", 949));
            EXPECT_TRUE(m_mode.m_requests.empty());
            EXPECT_FALSE(Queued(w));
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(LoginWindow, ThePasswordIsStarredAndGoneOnceSentOrWhenTheWindowGoes) {
    UILoginWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_passwordEdit->m_passwordChar, '*');
    EXPECT_EQ(w->m_passwordEdit->m_limit, 24);
    EXPECT_EQ(w->m_idEdit->m_limit, 50);
    Fill(w, "alice", "secret-pw");
    w->SendMsg(nullptr, 6, 140, 0, 0, 0);
    // Sending empties the password field but leaves the name, which the window may still have to
    // store.
    EXPECT_STREQ(w->m_passwordEdit->GetText(), "");
    EXPECT_STREQ(w->m_idEdit->GetText(), "alice");

    // Leaving by Exit takes the typed password along too.
    UILoginWnd* again = Open();
    again->m_passwordEdit->SetText("typed");
    // 142 answers No to the exit question, so the window stays and StoreInfo can be called on it
    // directly.
    m_mode.m_answer = 142;
    again->SendMsg(nullptr, 6, 175, 0, 0, 0);
    again->StoreInfo();
    EXPECT_STREQ(again->m_passwordEdit->GetText(), "");
    // Nothing of it reached the settings.
    EXPECT_EQ(ReadTextFile(platform::RegSettingsFile()).find("typed"), std::string::npos);
}

TEST_F(LoginWindow, TheSavedNameComesBackAndUntickingForgetsIt) {
    UILoginWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // With no name stored the cursor starts in the name field; once a name comes back it starts in
    // the password field, as checked further down.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), w->m_idEdit); // nothing stored yet
    w->SendMsg(nullptr, 6, 167, 1, 0, 0);               // the box ticked
    Fill(w, "alice", "secret");
    w->SendMsg(nullptr, 6, 140, 0, 0, 0);
    // The name is padded to its fixed field: 5 letters and 45 zeros make 50 bytes.
    EXPECT_EQ(StoredId(), std::string("alice") + std::string(45, '\0'));
    EXPECT_EQ(StoredDword("CHECKSAVE"), 1u);
    EXPECT_EQ(StoredDword("BITWISE"), 1u);
    g_windowMgr.RemoveAllWindows();

    UILoginWnd* back = Open();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->m_idEdit->GetText(), "alice");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), back->m_passwordEdit);
    UICheckBox* box = nullptr;
    // The check box is found by its type among the children.
    for (UIWindow* child : back->m_children)
        if (auto* b = dynamic_cast<UICheckBox*>(child))
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_state, 1);
    EXPECT_EQ(box->m_x, 232);
    EXPECT_EQ(box->m_y, 33);

    back->SendMsg(nullptr, 6, 167, 0, 0, 0); // unticked, then the window goes
    g_windowMgr.RemoveAllWindows();
    // Forgetting overwrites the whole field with zeros, so no part of "alice" stays in the
    // registry.
    EXPECT_EQ(StoredId(), std::string(50, '\0'));
    EXPECT_EQ(StoredDword("CHECKSAVE"), 0u);
    UILoginWnd* empty = Open();
    EXPECT_STREQ(empty->m_idEdit->GetText(), "");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), empty->m_idEdit);
}

TEST_F(LoginWindow, StoredSettingsAreKeptToWhatTheyMayHold) {
    // The values are planted before the window opens, since it reads them while being made.
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, g_regKeyPath));
    platform::RegSetDword(RegHive::LocalMachine, g_regKeyPath, "CHECKSAVE", 2);
    platform::RegSetString(RegHive::LocalMachine, g_regKeyPath, "ID", "bob");
    UILoginWnd* w = Open();
    EXPECT_EQ(w->m_saveId, 0); // only 1 means ticked
    EXPECT_STREQ(w->m_idEdit->GetText(), "");
    g_windowMgr.RemoveAllWindows();

    platform::RegSetDword(RegHive::LocalMachine, g_regKeyPath, "CHECKSAVE", 1);
    // 80 bytes do not fit the 51 the window reads at most. The name is then left empty, not cut
    // short.
    platform::RegSetString(RegHive::LocalMachine, g_regKeyPath, "ID", std::string(80, 'x'));
    w = Open();
    EXPECT_STREQ(w->m_idEdit->GetText(), ""); // too long to be read
    g_windowMgr.RemoveAllWindows();

    // The length of 9 keeps the zero inside the string (4 + 1 + 4). The field must stop at it and
    // show only "carl".
    platform::RegSetString(RegHive::LocalMachine, g_regKeyPath, "ID", std::string("carl\0junk", 9));
    w = Open();
    EXPECT_STREQ(w->m_idEdit->GetText(), "carl");
}

// Uses one window for all three ways out, so the notes and the running flag are reset by hand
// between the parts.
TEST_F(LoginWindow, ExitAsksAndQuitsCancelGoesBackAndSignUpOpensThePage) {
    g_registrationWeb = "https://example.org/join";
    UILoginWnd* w = Open();
    ExpectExitAsksThenQuits(w);

    m_mode.m_requests.clear();
    w->SendMsg(nullptr, 6, 139, 0, 0, 0);
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10018, 0, ""}}));

    // Service type 0 asks first; a No leaves everything as it was.
    g_serviceType = 0;
    m_mode.m_boxes.clear();
    m_mode.m_answer = 142;
    w->SendMsg(nullptr, 6, 221, 0, 0, 0);
    ASSERT_EQ(m_mode.m_boxes.size(), 1u);
    EXPECT_EQ(m_mode.m_boxes[0].text, "M662");
    EXPECT_EQ(m_mode.m_boxes[0].buttons, (std::vector<int>{141, 142}));
    EXPECT_TRUE(s_opened.empty());
    // Still 1 after a No. Only the Yes below opens the page and then ends the program by setting
    // it to 0.
    EXPECT_EQ(g_modeMgr.m_running, 1);
    m_mode.m_answer = 141;
    w->SendMsg(nullptr, 6, 221, 0, 0, 0);
    EXPECT_EQ(s_opened, std::vector<std::string>{"https://example.org/join"});
    EXPECT_EQ(g_modeMgr.m_running, 0);

    // Other service types go at once.
    g_serviceType = 3;
    // The Yes above had stopped the program, so it is set running again before the next press.
    g_modeMgr.m_running = 1;
    m_mode.m_boxes.clear();
    w->SendMsg(nullptr, 6, 221, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_boxes.empty());
    // The list was not cleared, so this is the earlier page plus the new one.
    EXPECT_EQ(s_opened.size(), 2u);
    g_registrationWeb.clear();
}

} // namespace
