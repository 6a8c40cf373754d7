// The graffiti box on the fixture map with the zone connection on a scripted peer: OK with a
// text sends the cell skill with that text byte for byte, with the learned level for level 0;
// Cancel sends nothing.

#include <gtest/gtest.h>

#include <vector>

#include "app/skill_use_records.h"
#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/confirm_boxes.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kGraffiti = 220;

class GraffitiBoxRequest : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (!m_mode)
            return;
        AllSent(); // what the entry sent
        SkillInfo skill;
        skill.m_valid = 1;
        skill.m_skillId = kGraffiti;
        skill.m_useType = 2;
        skill.m_level = 1;
        g_session.UpdatePlayerSkill(skill, false);
    }
    void AfterZoneExit() override { g_session.m_skillList.clear(); }
    UIGraffiStrboxWnd* Box(int level) {
        auto* box = dynamic_cast<UIGraffiStrboxWnd*>(g_windowMgr.MakeWindow(kGraffiStrboxWnd));
        if (box) {
            const CellSkillUse use{kGraffiti, 300, 258, level};
            box->SendMsg(nullptr, 68, reinterpret_cast<intptr_t>(&use), 0, 0, 0);
        }
        return box;
    }
};

TEST_F(GraffitiBoxRequest, OkSendsTheTextAtItsCellAndCancelNothing) {
    ASSERT_NE(m_mode, nullptr);
    UIGraffiStrboxWnd* box = Box(0);
    ASSERT_NE(box, nullptr);
    box->m_edit->SetText("abc");
    box->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // The text field is zero-filled after its terminator.
    Bytes expected = {0x66, 0x03, 1, 0, kGraffiti, 0, 0x2C, 0x01, 0x02, 0x01, 'a', 'b', 'c', 0};
    expected.resize(90, 0);
    EXPECT_EQ(AllSent(), expected);
    box = Box(0);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
