// The bars' cool-down step: overlays for the drawn slots of a running skill, the wipes queued
// for them, and cool-downs dropped once they have run out.
#include <gtest/gtest.h>

#include "render/device/renderer.h"
#include "support/fake_clock.h"
#include "support/test_device.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/windows/character/slot_cooldowns.h"

namespace {

class SlotCooldownsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here still runs TearDown, with m_mgr null and m_made false; hence the checks
        // there.
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        m_made = CCooltimerMgr::CreateInstance();
        m_mgr = CCooltimerMgr::GetInstance();
    }
    void TearDown() override {
        if (m_mgr)
            m_mgr->m_slotQueue.clear();
        if (m_made)
            CCooltimerMgr::DestroyInstance();
        if (g_renderer)
            g_renderer->ResetLists();
    }
    // The records are in a std::list, so a returned reference stays valid while more are added.
    SkillCooldown& Running(int skill, uint32_t end, uint32_t duration) {
        SkillCooldown& c = m_cooldowns.emplace_back();
        c.skillId = skill;
        c.endTime = end;
        c.duration = duration;
        return c;
    }
    FakeClock m_clock{20000};
    bool m_made = false;
    CCooltimerMgr* m_mgr = nullptr;
    std::list<SkillCooldown> m_cooldowns;
};

// At clock 20000 the skill that ends at 21500 after 3000 has started at 18500 and is half done.
// Skill 6 has no cool-down, so slot 1 gets nothing. The second frame finds the overlays of slots 0
// and 2 and adds no more, but queues their wipes again.
TEST_F(SlotCooldownsTest, ADrawnSlotOfARunningSkillGetsItsOverlayOnce) {
    Running(5, 21500, 3000);
    // Each entry holds the skill, the slot index and the icon's x and y in the bar.
    const std::vector<SkillSlotEntry> drawn = {{5, 0, 5, 4}, {6, 1, 34, 4}, {5, 2, 63, 4}};
    for (int frame = 0; frame < 2; ++frame)
        DrawSlotCooldowns(m_cooldowns, drawn, SlotBar::kShortcut, 37, 100, 200);
    const SkillCooldown& c = m_cooldowns.front();
    ASSERT_EQ(c.shortcutSlots.size(), 2u);
    EXPECT_TRUE(c.quickSlots.empty());
    EXPECT_EQ(c.shortcutSlots.front().m_slotIndex, 0);
    EXPECT_EQ(c.shortcutSlots.back().m_slotIndex, 2);
    EXPECT_EQ(c.shortcutSlots.back().m_x, 63);
    EXPECT_EQ(c.shortcutSlots.back().m_startTime, 18500u);
    // Two frames of two slots; half the delay gone leaves the left half covered.
    ASSERT_EQ(m_mgr->m_slotQueue.size(), 4u);
    EXPECT_EQ(m_mgr->m_slotQueue[3]->vertexCount, 12);
}

// The clock stands at 20000. An end time equal to it counts as reached, so skill 5 goes along with
// skill 7, and skill 6 with one unit left stays. Dropped skills queue no wipe, which leaves one in
// the queue.
TEST_F(SlotCooldownsTest, ACoolDownIsDroppedWhenItsEndTimeIsReached) {
    Running(5, 20000, 3000);
    Running(6, 20001, 3000);
    Running(7, 19000, 3000);
    const std::vector<SkillSlotEntry> drawn = {{5, 0, 5, 4}, {6, 1, 34, 4}, {7, 2, 63, 4}};
    DrawSlotCooldowns(m_cooldowns, drawn, SlotBar::kQuickSlot, 37, 0, 0);
    ASSERT_EQ(m_cooldowns.size(), 1u);
    EXPECT_EQ(m_cooldowns.front().skillId, 6);
    EXPECT_EQ(m_cooldowns.front().quickSlots.size(), 1u);
    EXPECT_EQ(m_mgr->m_slotQueue.size(), 1u);
}

} // namespace
