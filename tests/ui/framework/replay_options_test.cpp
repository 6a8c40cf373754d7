// The options a recording kept decide what its playback shows: each option reaches its own flag,
// and only the options given are read.
#include <gtest/gtest.h>

#include <cstdint>

#include "replay/replay_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Option bytes go into SetReplayOptions, and the flags of the one shared replay manager are read
// back as a single value to compare. Since that manager outlives each test, its flags are saved
// before and restored after.
struct ReplayOptionsTest : ::testing::Test {
    void SetUp() override { m_saved = Flags(); }
    void TearDown() override { SetFlags(m_saved); }
    // Filled by position in Flags and in the tests' tables, so a change in member order must be
    // made there too.
    struct Shown {
        int chat;
        uint8_t basic, equip, item, storage, skill, party, shortcut;
        bool operator==(const Shown&) const = default;
    };
    static Shown Flags() {
        const CReplayMgr& r = *CReplayMgr::GetInstance();
        return {r.m_playChat,    r.m_showBasicInfo, r.m_playEquip, r.m_playItem,
                r.m_playStorage, r.m_playSkill,     r.m_playParty, r.m_playShortcut};
    }
    static void SetFlags(const Shown& s) {
        CReplayMgr& r = *CReplayMgr::GetInstance();
        r.m_playChat = s.chat;
        r.m_showBasicInfo = s.basic;
        r.m_playEquip = s.equip;
        r.m_playItem = s.item;
        r.m_playStorage = s.storage;
        r.m_playSkill = s.skill;
        r.m_playParty = s.party;
        r.m_playShortcut = s.shortcut;
    }
    Shown m_saved{};
};

TEST_F(ReplayOptionsTest, EachRecordedOptionReachesItsFlag) {
    struct Case {
        uint8_t options[kReplayRecordOptions];
        Shown shown;
    };
    // Any nonzero option must arrive as 1: the 7 at index 1 gives equip 1. The last two rows set
    // alternate options, so a flag wired to a neighbouring option shows up.
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{1, 0, 1, 0, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 0, 0, 0}},
        {{0, 7, 0, 2, 0, 9, 0, 5, 0}, {0, 0, 1, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        g_windowMgr.SetReplayOptions(c.options, kReplayRecordOptions);
        EXPECT_EQ(Flags(), c.shown);
    }
}

TEST_F(ReplayOptionsTest, OnlyTheGivenOptionsAreRead) {
    // All flags start at 1 and all options are 0, so a flag that turns 0 was written and one still
    // 1 was not touched.
    SetFlags({1, 1, 1, 1, 1, 1, 1, 1});
    const uint8_t options[kReplayRecordOptions] = {};
    g_windowMgr.SetReplayOptions(options, 2); // basic information and equipment only
    EXPECT_EQ(Flags(), (Shown{1, 0, 0, 1, 1, 1, 1, 1}));
    // Null options change nothing, even with a full count.
    g_windowMgr.SetReplayOptions(nullptr, kReplayRecordOptions);
    EXPECT_EQ(Flags(), (Shown{1, 0, 0, 1, 1, 1, 1, 1}));
}

} // namespace
