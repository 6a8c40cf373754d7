/*
 * Exercises the hot key lists, which a script answers, and the shortcut slots, names and levels
 * that the session keeps by slot number. The fixture installs its own game mode in the global mode
 * manager, so each slot the session reports lands in a vector whose order the tests compare. A few
 * script functions give fixed list sizes and a single key. Session and mode manager outlive the
 * tests, so TearDown empties the shortcut data and restores the mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/hot_keys.h"
#include "session/session_fixture.h"

namespace {

// Notes the slots the session reports to the server.
class ReportingGameMode : public CGameMode {
public:
    // Other messages are swallowed with 0; for the noted one the first argument is the slot
    // number.
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == 253)
            reported.push_back(int(a));
        return 0;
    }
    std::vector<int> reported;
};

class HotKeysAndShortcuts : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        // Pointer and type are swapped together and restored together. The mode is a member of the
        // fixture, so a pointer left in the manager would dangle after the test.
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 1;
        // Both clears are needed: the first leaves the quick slots from 36 on untouched.
        s.ClearShortcutSlots();
        s.ClearShortcutSlots2();
        s.m_shortcutPage = 0;
        // The sizes table has entries 1 and 2 and none for 0, so list 0 gets its 45 only if the
        // session shifts the list number before asking the script.
        Run("sizes = { 45, 45 }\n"
            "function GetOriginalHotKeyListSize(list) return sizes[list] end\n"
            "function GetHotKey(list, i) if i == 3 then return 65, 16, 'first', nil end end");
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        s.ClearShortcutSlots();
        s.ClearShortcutSlots2();
        s.ClearShortcutNames();
        s.ClearShortcutLevels();
        s.m_shortcutPage = 0;
        SessionTest::TearDown();
    }
    ReportingGameMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
    CGameSession& s = g_session;
};

TEST_F(HotKeysAndShortcuts, ReservedIndicesOfListOne) {
    // Nine indices of list 1 are reserved: 30, 33, 34 and 36 to 41. The script's 45 therefore
    // shrinks to 36, while list 0 keeps all 45.
    EXPECT_EQ(s.GetOriginalHotKeyListSize(1), 36);
    EXPECT_EQ(s.GetOriginalHotKeyListSize(0), 45);
    // For list 1 the visible index steps over the reserved ones: 30 becomes 31, 32 becomes 35 past
    // 33 and 34, and 33 becomes 42 past 36 to 41. Visible index 36 is one past the end and gives
    // -1.
    struct Case {
        int list, index, scriptIndex;
    } cases[] = {{1, 29, 29}, {1, 30, 31}, {1, 31, 32}, {1, 32, 35}, {1, 33, 42},
                 {1, 35, 44}, {1, 36, -1}, {0, 44, 44}, {0, 45, -1}, {0, 30, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(s.GetHotKeyListIndex(c.list, c.index), c.scriptIndex) << c.list << " " << c.index;
    // The count stops before the given index: 30 itself is reserved but is counted from 31 on.
    EXPECT_EQ(CountSkippedHotKeys(1, 30), 0);
    EXPECT_EQ(CountSkippedHotKeys(1, 31), 1);
    EXPECT_EQ(CountSkippedHotKeys(0, 45), 0);
    for (int index : {30, 33, 34, 36, 37, 38, 39, 40, 41})
        EXPECT_TRUE(IsSkippedHotKeyIndex(1, index)) << index;
    for (int index : {29, 31, 32, 35, 42})
        EXPECT_FALSE(IsSkippedHotKeyIndex(1, index)) << index;
    EXPECT_FALSE(IsSkippedHotKeyIndex(2, 30));

    // The script returns nil as its fourth value, which arrives as an empty text; for index 4 it
    // returns nothing at all and the key reads 0.
    const HotKeyInfo key = s.GetHotKey(0, 3);
    EXPECT_EQ(key.key, 65);
    EXPECT_EQ(key.modifier, 16);
    EXPECT_EQ(key.firstText, "first");
    EXPECT_EQ(key.secondText, "");
    EXPECT_EQ(s.GetHotKey(0, 4).key, 0);

    // Without the script: nothing visible, no index.
    Run("GetOriginalHotKeyListSize = nil");
    EXPECT_EQ(s.GetOriginalHotKeyListSize(1), 0);
    EXPECT_EQ(s.GetHotKeyListIndex(0, 0), -1);
}

TEST_F(HotKeysAndShortcuts, ShortcutSlotsDedupeOnTheCurrentPage) {
    // Slot 7 already holds the same record, so setting it in slot 4 first empties and reports 7,
    // then fills and reports 4.
    s.m_shortcutSlots[7] = {1, 5, 3};
    s.SetShortcutSlot(1, 5, 3, 4);
    EXPECT_EQ(m_mode.reported, (std::vector<int>{7, 4}));
    EXPECT_EQ(s.m_shortcutSlots[7].id, 0);
    EXPECT_EQ(s.m_shortcutSlots[4].id, 5);
    EXPECT_EQ(s.m_shortcutSlots[4].count, 3);

    m_mode.reported.clear();
    s.m_shortcutSlots[7] = {1, 5, 3};
    // The page limits the search for duplicates only. The slot argument is still an absolute
    // number, so slot 4 is written although page 1 is current.
    s.m_shortcutPage = 1;
    s.SetShortcutSlot(1, 5, 3, 4); // slot 7 is not on page 1
    EXPECT_EQ(m_mode.reported, (std::vector<int>{4}));
    EXPECT_EQ(s.m_shortcutSlots[7].id, 5);

    m_mode.reported.clear();
    s.m_shortcutPage = 0;
    s.m_shortcutSlots[7] = {1, 5, 3};
    // The remaining slots of page 0 get distinct ids, because an empty slot would match the empty
    // record set below and add a report of its own.
    for (int slot = 0; slot < 9; ++slot)
        if (slot != 4 && slot != 7)
            s.m_shortcutSlots[slot] = {0, 900 + slot, 1};
    s.SetShortcutSlot(0, 0, 0, 4); // id 0 empties and still reports
    EXPECT_EQ(s.m_shortcutSlots[4].id, 0);
    EXPECT_EQ(m_mode.reported, (std::vector<int>{4}));
    // An empty slot of the page equals an empty record: it is reported as emptied again.
    m_mode.reported.clear();
    s.SetShortcutSlot(0, 0, 0, 7);
    EXPECT_EQ(m_mode.reported, (std::vector<int>{4, 7}));

    m_mode.reported.clear();
    // 0x10005 cut to 16 bits is 5, so slot 36 counts as a duplicate. Quick slot numbers start at
    // 36, which puts quick slot 1 in slot 37.
    s.m_shortcutSlots[36] = {0, 501, 0x10005 & 0xFFFF};
    s.SetQuickSlot(0, 501, 0x10005, 1); // compared as 16 bits
    EXPECT_EQ(m_mode.reported, (std::vector<int>{36, 37}));
    EXPECT_EQ(s.m_shortcutSlots[37].count, 5);
    s.ClearShortcutSlots();
    EXPECT_EQ(s.m_shortcutSlots[37].id, 501); // the quick slots have their own clear
    s.ClearShortcutSlots2();
    EXPECT_EQ(s.m_shortcutSlots[37].id, 0);
}

TEST_F(HotKeysAndShortcuts, RegistryNamesAndLevels) {
    // SetUp does not touch names and levels, so the test empties them itself.
    s.ClearShortcutNames();
    s.ClearShortcutLevels();
    s.SetShortcutName("Red Potion", 2);
    s.SetShortcutName("Red Potion", 5); // the same name on the page moves
    EXPECT_STREQ(s.GetShortcutName(2), "nothing");
    EXPECT_STREQ(s.GetShortcutName(5), "Red Potion");
    s.SetShortcutName("", 5);
    EXPECT_STREQ(s.GetShortcutName(5), "nothing");

    // Here a duplicate must match in name and level: level 2 in slot 4 leaves slot 1 alone, and
    // level 3 in slot 6 empties it, level included.
    s.SetShortcutNameAndLevel("#Bash", 3, 1);
    s.SetShortcutNameAndLevel("#Bash", 2, 4); // another level stays
    EXPECT_STREQ(s.GetShortcutName(1), "#Bash");
    s.SetShortcutNameAndLevel("#Bash", 3, 6);
    EXPECT_STREQ(s.GetShortcutName(1), "nothing");
    EXPECT_EQ(s.GetShortcutLevel(1), 0);
    EXPECT_EQ(s.GetShortcutLevel(6), 3);
    // An empty name empties the slot, so the level 9 passed along is not kept.
    s.SetShortcutNameAndLevel("", 9, 6);
    EXPECT_EQ(s.GetShortcutLevel(6), 0);
    EXPECT_STREQ(s.GetShortcutName(40), "nothing");
    EXPECT_EQ(s.GetShortcutLevel(-1), 0);
}

} // namespace
