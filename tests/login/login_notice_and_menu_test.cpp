// The login mode's warning screens answered in window 20 (OK goes on, Cancel quits) and the
// character menu opened in window 18, whose choice comes back to the login mode and presses the
// select window's button.

#include <vector>

#include "app/window_messages.h"
#include "login_fixture.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/menu_wnd.h"

namespace {

constexpr int kOk = 138;
constexpr int kCancel = 139;

std::vector<int> g_pressed;

// The character select window, noting the buttons the login mode presses in it.
class PressedSelect : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == kWndMsgCommand)
            g_pressed.push_back(int(a));
        return 0;
    }
};

using LoginNotice = LoginRoad;

TEST_F(LoginNotice, TheWarningGoesOnWithOkAndQuitsWithCancel) {
    const struct {
        int state;
        int button;
        int nextState; // -1: the program quits
    } cases[] = {
        {kLoginNotice, kOk, kLoginAccountChoice},
        {kLoginNotice, kCancel, -1},
        {kLoginReplayNotice, kOk, kLoginReplaySelect},
        {kLoginReplayNotice, kCancel, -1},
    };
    for (const auto& c : cases) {
        g_modeMgr.m_running = 1;
        m_mode.RequestState(c.state);
        Frame();
        ASSERT_EQ(m_mode.m_state, c.state);
        UIWindow* notice = g_windowMgr.GetWindow(kNoticeConfirmWnd);
        ASSERT_NE(notice, nullptr) << c.state;
        notice->SendMsg(nullptr, kWndMsgCommand, c.button, 0, 0, 0);
        Frame();
        if (c.nextState < 0) {
            EXPECT_EQ(g_modeMgr.m_running, 0) << c.state;
        } else {
            EXPECT_EQ(g_modeMgr.m_running, 1) << c.state;
            EXPECT_EQ(m_mode.m_state, c.nextState) << c.state;
        }
    }
    g_modeMgr.m_running = 1;
}

TEST_F(LoginNotice, TheCharacterMenuOpensAndItsChoicePressesTheSelectButton) {
    g_pressed.clear();
    ASSERT_NE(MakeStandInWindow<PressedSelect>(kSelectCharWnd), nullptr);
    ASSERT_TRUE(m_mode.ShowCharacterMenu('-', false));
    ASSERT_TRUE(m_mode.ShowCharacterMenu('.', true));
    auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.GetWindow(kMenuWnd));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_rows.size(), 4u);
    EXPECT_EQ(menu->m_h, 28);
    menu->OnLBtnUp(4, 20); // the second item
    EXPECT_EQ(g_pressed, std::vector<int>{386});
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
}

} // namespace
