// The shortcut bar on the entered map: a skill dropped in a row that holds it already reaches the
// scripted zone peer as two slot records, the old slot emptied and the new one filled.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/short_cut_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ShortCutBarOnTheMap : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (!m_mode)
            return;
        AllSent();
        g_session.ClearShortcutSlots();
        g_session.m_shortcutPage = 0;
        SkillInfo skill;
        skill.m_valid = 1;
        skill.m_skillId = 28;
        skill.m_level = 10;
        skill.m_spCost = 13;
        skill.m_useType = 4;
        g_session.m_skillList.push_back(skill);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.ClearShortcutSlots();
        g_session.m_skillList.clear();
        ZoneMapModeTest::TearDown();
    }
    KeptWindowRecords m_kept{"SHORTCUTWNDINFO"};
};

TEST_F(ShortCutBarOnTheMap, ASkillMovedInItsRowSendsBothSlots) {
    g_session.m_shortcutSlots[1] = {1, 28, 5};
    auto* bar = dynamic_cast<UIShortCutWnd*>(g_windowMgr.MakeWindow(kShortCutWnd));
    ASSERT_NE(bar, nullptr);
    m_mode->SetDragSkill(7, 28, "AL_HEAL", 5, 1);
    bar->DragAndDrop(UIShortCutWnd::SlotX(7) + 3, UIShortCutWnd::SlotY(0) + 3, &m_mode->m_dragInfo);
    EXPECT_EQ(Sent(11), (Bytes{0xBA, 0x02, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sent(11), (Bytes{0xBA, 0x02, 7, 0, 1, 28, 0, 0, 0, 5, 0}));
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0); // the drop ended the drag
}

} // namespace
