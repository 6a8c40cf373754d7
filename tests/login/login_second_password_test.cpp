// The login road's character-select entry asks for the second-password window its state
// names and tells it what the state needs; the windows are the real ones.

#include <gtest/gtest.h>

#include "login_fixture.h"
#include "ui/controls/bitmap_button.h"
#include "ui/windows/account/second_password_wnd.h"

namespace {

TEST_F(LoginRoad, TheCharacterSelectEntryMakesTheSecondPasswordWindowOfTheState) {
    const struct {
        int state, window, mode, changeFlow, creating;
        bool okShown;
    } cases[] = {
        {2, 199, 0, 0, 0, true},  // enter the code
        {3, 199, 1, 1, 0, false}, // change it: Change was pressed
        {4, 200, 2, 1, 1, false}, // make it: Change, then OK
        {5, 200, 2, 0, 1, false}, // make it with one entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        g_windowMgr.RemoveAllWindows();
        g_secondPwdState = c.state;
        g_secondPwdSeed = 4242;
        m_mode.RequestState(kLoginCharSelect);
        Frame();
        auto* w = dynamic_cast<UISecondPasswordInputWnd*>(g_windowMgr.GetWindow(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(c.window == 199 ? 200 : 199), nullptr);
        EXPECT_EQ(w->m_editMode, c.window == 200 ? 1 : 0);
        EXPECT_EQ(w->m_mode, c.mode);
        EXPECT_EQ(w->m_changeFlow, c.changeFlow);
        EXPECT_EQ(g_secondPwdCreating, c.creating);
        EXPECT_EQ(w->m_okButton->m_show != 0, c.okShown);
        EXPECT_EQ(w->m_nextButton->m_show != 0, !c.okShown);
        EXPECT_TRUE(g_seenBoxes.empty());
    }
    g_secondPwdCreating = 0;
}

} // namespace
