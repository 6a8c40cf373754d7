// The quest windows' view of the scripts and the player's list, and the request that switches
// a quest active or inactive, read at a scripted zone peer.

#include "ui/windows/quest/quest_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/lua_tools.h"
#include "support/zone_map_mode_test.h"
#include "ui/windows/quest/quest_fixture.h"

namespace {

using QuestData = QuestTest;

// Indices count from 0 here and from 1 in the script, so QuestEntry(2, 0, 0, 2) runs queryQuest(2,
// 1, 1, 3) and gets quest 1003. The script must send back the indices it was asked for; an answer
// with others, or with a null title, becomes an entry of "Error" texts and id 0.
TEST_F(QuestData, EntriesFollowTheEchoRules) {
    EXPECT_EQ(QuestEpisodeCount(2), 2);
    EXPECT_EQ(QuestChapterCount(2, 1), 2);
    EXPECT_EQ(QuestCountOf(2, 1, 0), 3);
    EXPECT_EQ(EntryTitle(QuestEpisode(2, 0)), "Episode One");
    EXPECT_EQ(EntryText(QuestEpisode(2, 0)), "ep1.bmp");
    const QuestQueryResult quest = QuestEntry(2, 0, 0, 2);
    EXPECT_EQ(EntryTitle(quest), "Gamma");
    EXPECT_EQ(EntryText(quest), "key1003");
    EXPECT_EQ(quest.questId, 1003);
    struct Case {
        const char* what;
        QuestQueryResult got;
    } errors[] = {
        {"a wrong episode echoed", QuestEpisode(4, 0)},
        {"a null title", QuestChapter(4, 0, 0)},
        {"list 6", QuestEpisode(6, 0)},
        {"past the last quest", QuestEntry(2, 0, 0, 3)},
    };
    for (const Case& c : errors) {
        EXPECT_EQ(EntryTitle(c.got), "Error") << c.what;
        EXPECT_EQ(EntryText(c.got), "Error") << c.what;
        EXPECT_EQ(c.got.questId, 0) << c.what;
    }
    // Only a quest entry's answer is remembered for the titles and details.
    EXPECT_EQ(QuestTitleOf(1003), "Gamma");
    // The script does know 2001, but no QuestEntry call has fetched it, so there is no title to
    // give.
    EXPECT_EQ(QuestTitleOf(2001), "Error");
}

// Runs the script with the same queries in a separate Lua and then through the game's host, so a
// difference between the two shows up here. The printed calls count from 1.
TEST_F(QuestData, TheScriptRunsTheSameUnderTheReferenceLua) {
    std::string printed;
    ASSERT_TRUE(RunWithLua(std::string(kQuestScript) + "print(queryEpisode(2, 1))\n"
                                                       "print(queryQuest(2, 1, 1, 3))\n"
                                                       "print(queryQuestID('key1001', 1001))\n",
                           printed));
    // Lua's print puts a tab between values; the two tabs in a row enclose the empty list of
    // required items.
    EXPECT_EQ(printed, "1\tEpisode One\tep1.bmp\n"
                       "1\t1\t3\tGamma\tkey1003\t1003\n"
                       "Guide\tprontera\tguide\t150\t180\tSmith\tgeffen\tguide\t40\t50\t\t"
                       "Potion x3\tAlpha\tTalk to the guide.\tkept\t90061000\t7\n");
    EXPECT_EQ(EntryTitle(QuestEpisode(2, 0)), "Episode One");
    EXPECT_EQ(EntryTitle(QuestEntry(2, 0, 0, 2)), "Gamma");
}

TEST_F(QuestData, CountsAreCappedAtTwoHundred) {
    // Must be a reference, so that the entries land in the session's own table. The fixture's
    // TearDown resets that table.
    auto& counts = g_session.m_questTable.m_counts[3];
    for (int e = 1; e <= 250; ++e)
        counts[e];
    for (int c = 1; c <= 300; ++c)
        counts[1][c] = c == 1 ? 500 : 4;
    EXPECT_EQ(QuestEpisodeCount(3), kMaxQuestEntries);
    EXPECT_EQ(QuestChapterCount(3, 0), kMaxQuestEntries);
    EXPECT_EQ(QuestCountOf(3, 0, 0), kMaxQuestEntries);
    // The stored number is one more than the count: 4 is reported as 3. The 500 of the first
    // chapter would give 499 and is capped at 200.
    EXPECT_EQ(QuestCountOf(3, 0, 1), 3);
}

TEST_F(QuestData, DetailsUnderTheirNames) {
    // Has to come first: it remembers the quest's key, which the details query needs.
    QuestEntry(2, 0, 0, 0);
    const QuestDetails d = QuestDetailOf(1001);
    ASSERT_EQ(d.valid, 1);
    EXPECT_EQ(d.npc1Name, "Guide");
    EXPECT_EQ(d.npc1Map, "prontera");
    EXPECT_EQ(d.npc1Sprite, "guide");
    EXPECT_EQ(d.npc1X, 150);
    EXPECT_EQ(d.npc1Y, 180);
    EXPECT_EQ(d.npc2Name, "Smith");
    EXPECT_EQ(d.npc2Map, "geffen");
    EXPECT_EQ(d.npc2X, 40);
    EXPECT_EQ(d.npc2Y, 50);
    // The tenth value of the script's answer is followed by an empty text, which must stay in its
    // place or the later fields would shift.
    EXPECT_EQ(d.requiredItems, "");
    EXPECT_EQ(d.rewardItems, "Potion x3");
    EXPECT_EQ(d.title, "Alpha");
    EXPECT_EQ(d.description, "Talk to the guide.");
    EXPECT_EQ(d.fifteenthText, "kept");
    EXPECT_EQ(d.timeLimit, 90061000);
    // A quest no list query has returned has no key text: invalid and empty.
    const QuestDetails none = QuestDetailOf(2001);
    EXPECT_EQ(none.valid, 0);
    EXPECT_TRUE(none.title.empty());
}

TEST_F(QuestData, ListMembershipTabNamesAndFileNames) {
    Quests({{1001, 1}, {1002, 0}});
    EXPECT_TRUE(IsQuestInList(1002));
    EXPECT_FALSE(IsQuestInList(1003));
    // A quest the player does not have is refused before a request is built.
    EXPECT_FALSE(ToggleQuestActive(1003));
    EXPECT_EQ(QuestRecordAt(1)->questId, 1002);
    EXPECT_EQ(QuestRecordAt(2), nullptr);
    EXPECT_EQ(QuestRecordAt(-1), nullptr);
    EXPECT_EQ(QuestIdLine(77, 2), "ID=77 , active=2");
    // Tab names are bytes of code page 949, so the literal has to be converted before the two can
    // be compared.
    EXPECT_STREQ(QuestTabName(0), CodePageLiteral("진행중", 949));
    EXPECT_STREQ(QuestTabName(5), CodePageLiteral("신규", 949));
    // Past the last tab the name is an empty string and not null, so callers can draw it as it is.
    EXPECT_STREQ(QuestTabName(6), "");
    // Refused are a step to the parent folder, a subfolder, a drive prefix and the empty name.
    for (const char* bad : {"..\\x.bmp", "a/b.bmp", "c:x.bmp", ""})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(IsPlainFileName("ep1.bmp"));
}

// Needs a connection to the zone peer but no quest script, so it does not build on QuestTest and
// has to clear the global quest list itself.
class QuestToggle : public ZoneMapModeTest {
protected:
    void TearDown() override {
        g_session.ClearQuestList();
        ZoneMapModeTest::TearDown();
    }
};

// Only a flag of 1 counts as active and is switched to 0. Both 0 and 2 ask for 1.
TEST_F(QuestToggle, SendsTheOppositeOfTheFlag) {
    struct Case {
        int active;
        uint8_t wanted;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}};
    // Takes what set-up has already sent, so that the next 7 bytes are the request alone.
    AllSent();
    for (const Case& c : cases) {
        g_session.ClearQuestList();
        QuestRecord record;
        record.questId = 0x01020304;
        record.active = uint8_t(c.active);
        g_session.m_questList.push_back(record);
        ASSERT_TRUE(ToggleQuestActive(0x01020304)) << c.active;
        // Two bytes of packet id, four of quest id with the low byte first, and the wanted flag.
        // The four different bytes in 0x01020304 would show up a wrong order.
        EXPECT_EQ(Sent(7), (std::vector<uint8_t>{0xB6, 0x02, 0x04, 0x03, 0x02, 0x01, c.wanted}))
            << c.active;
        // The flag is the server's to change.
        EXPECT_EQ(g_session.m_questList.front().active, c.active);
    }
    EXPECT_FALSE(ToggleQuestActive(99));
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
