// The skill description and rename windows: one script call per shown skill, the close button by
// the sender, the unlearned flag, the size by lines, and the rename prompt's request.

#include "ui/windows/character/skill_describe_wnd.h"

#include <gtest/gtest.h>

#include "app/window_messages.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/skill_window_fixture.h"

namespace {

class SkillDescribe : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        m_window = dynamic_cast<UISkillDescribeWnd*>(g_windowMgr.MakeWindow(kSkillDescribeWnd));
        ASSERT_NE(m_window, nullptr);
    }
    // Hands the id and three further values to the window and returns its answer, which is -1 when
    // that skill is already shown.
    intptr_t Show(int id, int b, int c, int d) {
        return m_window->SendMsg(nullptr, kWndMsgShowSkill, id, b, c, d);
    }
    UISkillDescribeWnd* m_window = nullptr;
};

// The window compares the skill id alone: other values with the same id still give -1 and leave
// the script's counter at 1, while skill 6 brings it to 2.
TEST_F(SkillDescribe, TheSameSkillAgainDoesNotCallTheScriptAgain) {
    EXPECT_EQ(Show(5, 0, 0, 0), 0);
    EXPECT_EQ(Show(5, 0, 0, 0), -1);
    EXPECT_EQ(Show(5, 1, 3, 1), -1);
    EXPECT_EQ(ScriptNumber("descriptCalls"), 1);
    ASSERT_FALSE(m_window->m_viewer->m_rows.empty());
    EXPECT_NE(m_window->m_viewer->m_rows[0].find("About skill 5"), std::string::npos);
    Show(6, 0, 0, 0);
    EXPECT_EQ(ScriptNumber("descriptCalls"), 2);
}

TEST_F(SkillDescribe, OnlyAnUnlearnedSkillOfTheListAsksForTheOtherText) {
    // The first case is the one that gives flag 1: b and c are 0 and d is 1. Each later case
    // changes one of these three values, which is enough to turn the flag to 0.
    struct Case {
        int b, c, d, flag;
    } const cases[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {0, 2, 1, 0}, {0, 0, 0, 0}};
    // Each case needs a new id, because a repeated one would not reach the script and lastFlag
    // would keep the value of the case before.
    int id = 10;
    for (const Case& k : cases) {
        Show(id++, k.b, k.c, k.d);
        EXPECT_EQ(ScriptNumber("lastFlag"), k.flag) << k.b << k.c << k.d;
    }
}

TEST_F(SkillDescribe, TheListsHoverHasNoCloseButton) {
    Show(5, 0, 0, 0);
    EXPECT_EQ(m_window->m_closeButton->m_x, m_window->m_w - 14);
    EXPECT_EQ(m_window->m_closeButton->m_y, 3);
    // The same skill is shown throughout, so the button has to be placed even when the text is not
    // fetched again. With d at 1 it goes to x -100, outside the window, and with d at 0 it comes
    // back.
    Show(5, 0, 0, 1);
    EXPECT_EQ(m_window->m_closeButton->m_x, -100);
    Show(5, 0, 0, 0);
    EXPECT_EQ(m_window->m_closeButton->m_x, m_window->m_w - 14);
}

TEST_F(SkillDescribe, TheWindowTakesTheHeightOfItsLinesAndTheTitleTheCost) {
    // Skill 5 is in the player's list and so has a cost to show; skill 6 is not, and its title is
    // the bare name. The 10 is the record's m_spCost, as GetLevelUseSpAmount would give 6 for
    // level 3.
    g_session.m_skillList.push_back(MakeSkill(5, 3, 10, 0));
    Show(5, 0, 0, 0);
    const int lines = int(m_window->m_viewer->m_rows.size());
    ASSERT_GT(lines, 0);
    // One line gives a window of 28 and a viewer of 22; the window stays 6 higher than its viewer
    // whatever the number of lines.
    EXPECT_EQ(m_window->m_h, 18 * lines + 10);
    EXPECT_EQ(m_window->m_viewer->m_h, 18 * lines + 4);
    EXPECT_EQ(m_window->m_title, "Skill5 (Sp : 10)");
    Show(6, 0, 0, 0);
    EXPECT_EQ(m_window->m_title, "Skill6");
}

TEST_F(SkillDescribe, AFailedScriptShowsUnknownSkill) {
    // Calling a nil global is an error in Lua, which forces the failure path. The next test's
    // SetUp defines the function again.
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(), "GetSkillDescript = nil"), 0);
    Show(5, 0, 0, 0);
    ASSERT_EQ(m_window->m_viewer->m_rows.size(), 1u);
    EXPECT_EQ(m_window->m_viewer->m_rows[0], "Unknown Skill");
}

TEST_F(SkillDescribe, TheCloseButtonClosesTheWindow) {
    m_window->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kSkillDescribeWnd), nullptr);
}

class SkillRename : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        m_window = dynamic_cast<UISkillNameChangeWnd*>(g_windowMgr.MakeWindow(kSkillNameChangeWnd));
        ASSERT_NE(m_window, nullptr);
    }
    UISkillNameChangeWnd* m_window = nullptr;
};

TEST_F(SkillRename, OkSendsTheNameForTheSkillAndCloses) {
    // The name comes from the script's GetSkillName and also fills the edit field, so OK can be
    // pressed without typing.
    m_window->SendMsg(nullptr, kWndMsgSetSkillToName, 8005, 0, 0, 0);
    EXPECT_EQ(m_window->m_skillName, "Skill8005");
    EXPECT_STREQ(m_window->m_edit->GetText(), "Skill8005");
    m_window->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_IGNORED_98);
    EXPECT_EQ(m_mode.m_calls[0].a, 8005);
    EXPECT_EQ(g_windowMgr.GetWindow(kSkillNameChangeWnd), nullptr);
}

// A request needs both a skill and a text. The first window has the skill but an emptied field;
// the second has a text but was never given a skill.
TEST_F(SkillRename, OkWithAnEmptyNameOrNoSkillOnlyCloses) {
    m_window->SendMsg(nullptr, kWndMsgSetSkillToName, 8005, 0, 0, 0);
    m_window->m_edit->SetText("");
    m_window->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kSkillNameChangeWnd), nullptr);

    // The first window closed on OK, so the second half needs a new one, which also starts without
    // a skill.
    auto* fresh = dynamic_cast<UISkillNameChangeWnd*>(g_windowMgr.MakeWindow(kSkillNameChangeWnd));
    ASSERT_NE(fresh, nullptr);
    fresh->m_edit->SetText("Name");
    fresh->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

} // namespace
