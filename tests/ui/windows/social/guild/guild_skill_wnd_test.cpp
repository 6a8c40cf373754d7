// The guild's skill page: which skills show, the row bounds, the level-up buttons of the master
// with points, raising, using, the description menu and the level word of service type 12.

#include "ui/windows/social/guild/guild_skill_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "ui/controls/bitmap_button.h"
#include "ui/windows/social/guild/guild_page_fixture.h"

namespace {

// Builds a valid skill entry. The defaults give it an SP cost and a use type, so a test spells
// these out only where they matter, as with the free skill 10003.
SkillInfo Skill(int id, int level, int upgradable, int sp = 10, int type = 1) {
    SkillInfo s;
    s.m_valid = 1;
    s.m_skillId = id;
    s.m_level = level;
    s.m_upgradable = upgradable;
    s.m_spCost = sp;
    s.m_useType = type;
    return s;
}

class GuildSkills : public GuildPageTest {
protected:
    void SetUp() override {
        GuildPageTest::SetUp();
        g_session.m_guildSkillList.clear();
        // The nine skills cover the cases: 10000 is learned but cannot be raised, 10001 is neither
        // learned nor learnable, 10002 is learnable at level 0 and 10003 costs no SP. The rest
        // fill the list to eight shown skills, one more than the seven rows hold.
        for (const SkillInfo& s : {Skill(10000, 1, 0), Skill(10001, 0, 0), Skill(10002, 0, 1),
                                   Skill(10003, 2, 1, 0), Skill(10004, 1, 1), Skill(10005, 1, 1),
                                   Skill(10006, 1, 1), Skill(10007, 1, 1), Skill(10008, 1, 1)})
            g_session.UpdateGuildSkill(s);
        g_session.m_guildSkillPoints = 2;
    }
    void TearDown() override {
        g_session.m_guildSkillList.clear();
        g_session.m_guildSkillPoints = 0;
        GuildPageTest::TearDown();
    }
};

TEST_F(GuildSkills, OnlyLearnedOrLearnableSkillsShowInSevenRows) {
    auto* page = Page<UIGuildSkillWnd>(kGuildSkillWnd);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_list.visible, 7);
    ASSERT_EQ(page->m_skills.size(), 8u); // 10001 is neither
    EXPECT_EQ(page->m_skills[1].m_skillId, 10002);
    // Rows start at (40, 41) and are 34 high. y 275 is still inside row 6, y 279 is the first line
    // below it, and x 39 lies just left of the rows.
    EXPECT_EQ(page->HitTestRow(40, 41 + 34 * 6 + 30), 6);
    EXPECT_EQ(page->HitTestRow(40, 41 + 34 * 7), -1);
    EXPECT_EQ(page->HitTestRow(39, 50), -1);
    EXPECT_EQ(Calls(MM_REQ_GUILD_MENU), (std::vector<ModeCall>{{MM_REQ_GUILD_MENU, 3, 0}}));
}

TEST_F(GuildSkills, LevelUpButtonsForTheMasterWithPoints) {
    auto* page = Page<UIGuildSkillWnd>(kGuildSkillWnd);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_levelUp[0]->m_x, -200); // 10000 cannot be raised
    EXPECT_EQ(page->m_levelUp[1]->m_x, 78);
    // The button sits 4 pixels below the top of its row: 41 + 34 + 4 = 79.
    EXPECT_EQ(page->m_levelUp[1]->m_y, 45 + 34);
    m_mode.m_calls.clear();
    // Command 194 raises the skill in the second row, which is 10002 because 10001 is not listed.
    page->SendMsg(nullptr, kWndMsgCommand, 194, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_SKILL_UP, 10002, 0}}));
    page->OnWheel(-120); // eight rows, one spare
    EXPECT_EQ(page->m_list.first, 1);
    // The buttons belong to rows, not to skills. After scrolling by one, the first row shows
    // 10002, which can be raised, so its button comes into view.
    EXPECT_EQ(page->m_levelUp[0]->m_x, 78);
    // Without points, or for another player, none shows and none raises.
    g_session.m_guildSkillPoints = 0;
    page->UpdateSkillButtons();
    m_mode.m_calls.clear();
    // The hidden buttons are not trusted alone: the same command sent directly must also do
    // nothing without points.
    page->SendMsg(nullptr, kWndMsgCommand, 194, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    g_session.m_guildSkillPoints = 2;
    // Only the character's name changes, while the guild's master stays "Ayla". That difference is
    // enough to hide all the buttons, even with points left.
    g_session.SetCharName("Brin");
    page->UpdateSkillButtons();
    for (UIBitmapButton* b : page->m_levelUp)
        EXPECT_EQ(b->m_x, -200);
}

TEST_F(GuildSkills, UseAndDescription) {
    auto* page = Page<UIGuildSkillWnd>(kGuildSkillWnd);
    ASSERT_NE(page, nullptr);
    m_mode.m_calls.clear();
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0); // nothing selected
    // Row 1 holds 10002 at level 0. Like an empty selection, a skill that is not learned must not
    // start a use.
    page->OnLBtnDown(50, 41 + 34 + 5);                    // 10002, not learned
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    // Row 0 is 10000 at level 1, the first learned skill, and the same command now begins its use.
    page->OnLBtnDown(50, 41 + 5);
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 1u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_BEGIN_SKILL_USE);
    page->OnRBtnDown(50, 41 + 5);
    page->OnRBtnUp(50, 41 + 5);
    EXPECT_NE(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    ASSERT_EQ(page->m_menuItems.size(), 1u);
    EXPECT_EQ(page->m_menuItems[0].command, 3);
}

TEST_F(GuildSkills, TheSelectedFreeSkillAndTheLevelWord) {
    auto* page = Page<UIGuildSkillWnd>(kGuildSkillWnd);
    ASSERT_NE(page, nullptr);
    page->OnLBtnDown(50, 41 + 34 * 2 + 5); // 10003, SP 0
    page->OnDraw();
    // The fixture gives each cell of the colour chip its own colour, so a single pixel names the
    // cell used. The free skill 10003 takes cell (14, 2), which is 0x7F020E.
    EXPECT_EQ(At(*page, 106, 41 + 34 * 2 + 3), ChipPixel(14, 2));
    page->OnLBtnDown(50, 41 + 34 + 5); // 10002, level 0
    page->OnDraw();
    // The skill at level 0 takes cell (10, 2) instead, 0x7F020A.
    EXPECT_EQ(At(*page, 106, 41 + 34 + 3), ChipPixel(10, 2));
    // The level line differs between the services only by its word.
    auto levelLine = [&] {
        // Redraws the page and collects a patch of 37 by 12 pixels from the third row, where the
        // level of 10003 stands. The page must be drawn anew each time, or both samples would show
        // the same picture.
        page->OnDraw();
        std::vector<uint32_t> row;
        for (int x = 113; x < 150; ++x)
            for (int y = 41 + 34 * 2 + 17; y < 41 + 34 * 2 + 29; ++y)
                row.push_back(Raw(*page, x, y));
        return row;
    };
    const std::vector<uint32_t> lv = levelLine();
    // Nothing else changes between the two samples, so any difference comes from the service type.
    // The fixture's teardown sets it back to 0.
    g_serviceType = 12;
    EXPECT_NE(levelLine(), lv);
}

} // namespace
