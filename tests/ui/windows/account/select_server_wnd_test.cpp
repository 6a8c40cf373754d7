// The list window of the login road: the remembered row, the request of OK, Cancel and the
// Exit that only shows after the login mode asks for it.

#include "ui/windows/account/select_server_wnd.h"

#include "account_fixture.h"
#include "platform/registry/registry.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"

namespace {

using platform::RegHive;

// Checks the selection list that serves several login steps, each with its own request code and
// its own registry value for the remembered row. Open hands both to the window with message 80,
// adds the rows and then sends message 40, after which the preselected row is read. OK turns the
// selected row into a request and stores it under the given name, where the next window finds it.
// The registry key and g_serviceType are shared by all tests, so SetUp clears them.
class ServerList : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        // Neither a row remembered nor a service type left by earlier tests of the program.
        platform::RegDeleteKey(RegHive::LocalMachine, g_regKeyPath);
        g_serviceType = 0;
    }
    UISelectServerWnd* Open(int request, const char* value, int rows) {
        auto* w = Make<UISelectServerWnd>(2);
        if (!w)
            return nullptr;
        // The request code and value name go in first and the rows second, because the
        // preselection after message 40 depends on the stored value and on how many rows there
        // are.
        w->SendMsg(nullptr, 80, request, reinterpret_cast<intptr_t>(value), 0, 0);
        for (int i = 0; i < rows; ++i)
            w->AddRow("row" + std::to_string(i), i == 0 ? "tip" : "");
        w->SendMsg(nullptr, 40, 0, 0, 0, 0);
        return w;
    }
    static void Store(const char* name, uint32_t value) {
        // The tests delete the whole key, so it has to be created again before a value can be set
        // in it.
        ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, g_regKeyPath));
        platform::RegSetDword(RegHive::LocalMachine, g_regKeyPath, name, value);
    }
    // Gives the first bitmap button with that code, or null if there is none; the cast skips
    // children of other kinds such as the list.
    static UIBitmapButton* Button(UIWindow* w, int code) {
        for (UIWindow* child : w->m_children)
            if (auto* b = dynamic_cast<UIBitmapButton*>(child); b && b->m_id == code)
                return b;
        return nullptr;
    }
};

TEST_F(ServerList, ThePreselectedRowIsTheStoredOneKeptToTheRows) {
    struct Case {
        int serviceType;
        bool stored;
        uint32_t value;
        int rows, want;
    };
    // The start row is held between 0 and the last row: 7 with three rows gives 2, and service
    // type 3 with two rows gives 1. Values with the top bit set count as negative, so 0xFFFFFFFF
    // gives 0 and not the last row.
    const Case cases[] = {
        {0, false, 0, 3, 0},          {3, false, 0, 2, 1}, // the service type is the default
        {0, true, 1, 3, 1},           {0, true, 7, 3, 2},  // beyond the end: the last row
        {0, true, 0xFFFFFFFFu, 3, 0}, {0, true, 0x80000000u, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serviceType << " " << c.value << " " << c.rows);
        // Without this, a value stored in one round would hide the service type or default of the
        // next.
        platform::RegDeleteKey(RegHive::LocalMachine, g_regKeyPath);
        if (c.stored)
            Store("NUMSERVER", c.value);
        g_serviceType = c.serviceType;
        UISelectServerWnd* w = Open(10003, "NUMSERVER", c.rows);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_requestCode, 10003);
        EXPECT_EQ(w->m_valueName, "NUMSERVER");
        EXPECT_EQ(w->m_list->m_selected, c.want);
        // The next round must build its window anew, since the row is chosen while the window is
        // being set up.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(ServerList, OkSendsTheRowAndRemembersItUnderTheGivenName) {
    UISelectServerWnd* w = Open(10028, "NUMZONE", 3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_list->m_tipTexts, (std::vector<std::string>{"tip", "", ""}));
    w->SendMsg(nullptr, 19, 0, 0, 0, 0); // the down key
    w->SendMsg(nullptr, 0, 0, 0, 0, 0);  // Enter
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10028, 1, ""}}));
    EXPECT_TRUE(Queued(w));
    // 99 is no row here, so a query that left the variable alone could not pass for the stored 1.
    uint32_t stored = 99;
    EXPECT_TRUE(platform::RegQueryDword(RegHive::LocalMachine, g_regKeyPath, "NUMZONE", stored));
    EXPECT_EQ(stored, 1u);

    // Next time the same row comes first.
    g_windowMgr.RemoveAllWindows();
    w = Open(10028, "NUMZONE", 3);
    EXPECT_EQ(w->m_list->m_selected, 1);
}

TEST_F(ServerList, ADoubleClickIsOkAndNoRowIsNothing) {
    UISelectServerWnd* w = Open(10019, "NUMACCOUNT", 2);
    ASSERT_NE(w, nullptr);
    w->m_list->m_selected = 1;
    w->m_list->OnLBtnDblClk(2, 20);
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10019, 1, ""}}));
    g_windowMgr.RemoveAllWindows();

    m_mode.m_requests.clear();
    w = Open(10019, "NUMACCOUNT", 0);
    // With an empty list OK does nothing: no request goes out and the window stays for the user to
    // cancel.
    w->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_requests.empty());
    EXPECT_FALSE(Queued(w));
}

TEST_F(ServerList, CancelGoesBackAndExitAppearsOnlyWhenAskedFor) {
    UISelectServerWnd* w = Open(10019, "NUMACCOUNT", 2);
    ASSERT_NE(w, nullptr);
    // The codes are OK (138), Cancel (139) and Exit (175).
    EXPECT_EQ(ButtonCodes(w), (std::vector<int>{138, 139, 175}));
    EXPECT_EQ(Button(w, 138)->m_x, 189);
    EXPECT_EQ(Button(w, 138)->m_y, 176);
    EXPECT_EQ(Button(w, 139)->m_x, 234);
    UIBitmapButton* exit = Button(w, 175);
    // At x -100 Exit starts outside the window; message 89 brings it to x 234, the column of
    // Cancel.
    EXPECT_EQ(exit->m_x, -100);
    EXPECT_EQ(w->m_list->m_x, 12);
    EXPECT_EQ(w->m_list->m_w, 256);
    EXPECT_EQ(w->m_list->m_h, 145);
    w->SendMsg(nullptr, 89, 0, 0, 0, 0);
    EXPECT_EQ(exit->m_x, 234);
    EXPECT_EQ(exit->m_y, -100);

    ExpectExitAsksThenQuits(w);

    g_windowMgr.RemoveAllWindows();
    // Requests recorded during the exit check are dropped so that the Escape check starts from
    // none.
    m_mode.m_requests.clear();
    w = Open(10003, "NUMSERVER", 2);
    w->SendMsg(nullptr, 1, 0, 0, 0, 0); // Escape: the frame default, ignored
    EXPECT_TRUE(m_mode.m_requests.empty());
    w->SendMsg(nullptr, 6, 139, 0, 0, 0);
    // Cancel sends its own code, 10006, and not the 10003 the window was opened with.
    EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{10006, 0, ""}}));
    EXPECT_TRUE(Queued(w));
}

} // namespace
