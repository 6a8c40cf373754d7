/*
 * Puts a recording mode in place of the current one for each test, so what a window sends to its
 * mode lands in m_requests and the message boxes it shows land in m_boxes. Boxes are handled from
 * the mode's OnUpdate, which also writes the modal result, so m_answer has to be set before a
 * window is made to ask. SetUp saves the mode, the service type and the settings key, and TearDown
 * puts them back after the windows are gone.
 */
#pragma once
// What the account window tests share: a mode that notes the requests the windows send and
// answers their message boxes, a settings folder, numbered message texts and a working folder
// of the test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "login/msg_table_fixture.h"
#include "support/settings_folder.h"
#include "support/working_folder.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

struct SeenRequest {
    int message;
    // Stays 0 when text is filled, so comparing two requests does not depend on an address.
    intptr_t a;
    std::string text; // requests 10007 and 10008 carry a text
    bool operator==(const SeenRequest&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const SeenRequest& r) {
    return out << "{" << r.message << ", " << r.a << ", \"" << r.text << "\"}";
}

struct AccountBox {
    std::string text;
    std::vector<int> buttons; // the codes of its buttons: the kind
    std::string title;
};

class AccountTestMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        SeenRequest seen{message, a, {}};
        if (message == 10007 || message == 10008) {
            // The argument is a pointer here and must not be null. Its characters are copied at
            // once, so the note outlives the sender's buffer.
            seen.text = reinterpret_cast<const char*>(a);
            seen.a = 0;
        }
        m_requests.push_back(seen);
        return 0;
    }
    void OnUpdate() override {
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox);
        if (!box)
            return;
        if (box != m_lastBox) {
            m_lastBox = box;
            AccountBox seen{box->m_shownText, {}, box->m_title};
            // The viewer that holds the text is a child like the buttons, so it is left out.
            for (UIWindow* child : box->m_children)
                if (child != box->m_viewer)
                    seen.buttons.push_back(child->m_id);
            m_boxes.push_back(seen);
        }
        // Written in each frame that finds a message box, not just in the one that notes it.
        g_windowMgr.m_modalResult = m_answer;
    }
    std::vector<SeenRequest> m_requests;
    std::vector<AccountBox> m_boxes;
    UIMessageBox* m_lastBox = nullptr;
    // 141 is Yes, so a question is confirmed unless the test sets 142 for No first.
    int m_answer = 141;
};

class AccountWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.SetSize(640, 480);
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        m_savedService = g_serviceType;
        m_savedKey = g_regKeyPath;
        g_regKeyPath = "Software\\Test\\Client";
        g_modeMgr.m_running = 1;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.SetFocusEdit(nullptr);
        // m_mode dies with the test object, so the global must not keep pointing at it.
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_running = 1;
        g_serviceType = m_savedService;
        g_regKeyPath = m_savedKey;
    }
    // The window of the id made by the window manager, as its class.
    template <class W> W* Make(int id) { return dynamic_cast<W*>(g_windowMgr.MakeWindow(id)); }
    // A closing window waits in the delete queue, so tests look for its entry there. Just the
    // address is compared.
    static bool Queued(UIWindow* window) {
        const auto& queue = g_windowMgr.m_deleteQueue;
        return std::find(queue.begin(), queue.end(), window) != queue.end();
    }
    static std::vector<int> ButtonCodes(UIWindow* window);
    // Exit asks text 17 with Yes and No: No changes nothing, Yes quits and closes the window.
    void ExpectExitAsksThenQuits(UIWindow* window) {
        // Clears the earlier notes, so the counts below cover this exit alone.
        m_mode.m_requests.clear();
        m_mode.m_boxes.clear();
        m_mode.m_answer = 142;
        // Message 6 carries a button press and 175 is the code of the exit button.
        window->SendMsg(nullptr, 6, 175, 0, 0, 0);
        ASSERT_EQ(m_mode.m_boxes.size(), 1u);
        EXPECT_EQ(m_mode.m_boxes[0].text, "M17");
        EXPECT_EQ(m_mode.m_boxes[0].buttons, (std::vector<int>{141, 142}));
        EXPECT_TRUE(m_mode.m_requests.empty());
        EXPECT_FALSE(Queued(window));
        m_mode.m_answer = 141;
        window->SendMsg(nullptr, 6, 175, 0, 0, 0);
        // Request 2 is the quit. Comparing the whole list also rejects any further request.
        EXPECT_EQ(m_mode.m_requests, (std::vector<SeenRequest>{{2, 0, ""}}));
        EXPECT_TRUE(Queued(window));
    }

    SettingsFolder m_settings;
    WorkingFolder m_work;
    MsgTableFixture m_msgs;
    AccountTestMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedService = 0;
    std::string m_savedKey;
};

#include "ui/controls/bitmap_button.h"

// Gives the codes in child order. The body stands after the class because the cast needs the
// complete button type from the include above.
inline std::vector<int> AccountWindowTest::ButtonCodes(UIWindow* window) {
    std::vector<int> codes;
    for (UIWindow* child : window->m_children)
        if (dynamic_cast<UIBitmapButton*>(child))
            codes.push_back(child->m_id);
    return codes;
}
