// The quest packets as the zone server sends them, through the real connection and the pump:
// quests added once, deleted, switched, their deadlines in local time and the hunting counts
// printed on the quest channel.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "session/item_tables.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "zone_pump_test.h"

namespace {

// Runs quest packets against a fixed time zone, known message texts and a single quest title, so
// that dates and chat lines can be compared exactly. The helpers build packet bodies, Run pumps
// them, and the checks read the session's quest list through Quest and the chat through Lines.
// Time zone, texts, titles and quests are process-wide, so AfterZoneExit puts them back or clears
// them.
class QuestPackets : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        // The old value is copied into a string before TZ is changed, because setenv may
        // invalidate the pointer getenv returned. In the POSIX form the sign is reversed: "KST-9"
        // is nine hours ahead of UTC.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        m_oldTz = tz ? tz : "";
        ::setenv("TZ", "KST-9", 1);
        ::tzset();
        m_texts.Set({{1374, "new quest"}, {1611, "%s deleted"}, {1610, "[%s] [%s] (%d/%d)"}});
        g_session.ClearQuestList();
        m_savedTitles = g_questDisplayTable;
        // Only kKnown gets a title; kUnknown has none, so messages about it must fall back on the
        // id.
        g_questDisplayTable.Add(kKnown)[0] = "Rats";
        m_chat = AddChatWindow();
    }
    void AfterZoneExit() override {
        m_texts.Restore();
        g_session.ClearQuestList();
        g_questDisplayTable = m_savedTitles;
        g_windowMgr.RemoveAllWindows();
        // An unset TZ and an empty one are different states, so m_hadTz decides between setting
        // and removing it.
        if (m_hadTz)
            ::setenv("TZ", m_oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        ZonePumpTest::AfterZoneExit();
    }

    struct Target {
        uint32_t monster;
        int16_t count;
        std::string name;
    };
    // Each target takes 4 + 2 + 24 = 30 bytes. The block is filled with zeros to three slots, 90
    // bytes, however few are given; a fourth target would be cut off.
    static Bytes Targets(const std::vector<Target>& targets) {
        Bytes bytes;
        for (const Target& t : targets)
            bytes = Cat({bytes, Le32(t.monster), Le16(uint16_t(t.count)), Field(t.name, 24)});
        bytes.resize(3 * 30, 0);
        return bytes;
    }
    // Without a count the packet states the true number of targets. A test passes its own to make
    // the stated count disagree with the slots sent.
    static Bytes Added(uint32_t quest, uint8_t active, uint32_t end,
                       const std::vector<Target>& targets, int count = kTargetsCount) {
        const int16_t n = int16_t(count == kTargetsCount ? int(targets.size()) : count);
        return Fixed(PACKET_ZC_QUEST_ADDED, Cat({Le32(quest), Bytes{active}, Le32(0), Le32(end),
                                                 Le16(uint16_t(n)), Targets(targets)}));
    }
    // One element of 12 bytes. The maximum comes before the count, the reverse of the printed
    // "(count/max)".
    static Bytes Hunt(uint32_t quest, uint32_t monster, int16_t max, int16_t count) {
        return Cat({Le32(quest), Le32(monster), Le16(uint16_t(max)), Le16(uint16_t(count))});
    }
    // The two leading bytes are 0 whatever follows, so the elements must be found from the
    // packet's length. extra adds trailing zero bytes that make up no whole element.
    static Bytes HuntCounts(const std::vector<Bytes>& elements, size_t extra = 0) {
        Bytes body = Le16(0);
        for (const Bytes& e : elements)
            body = Cat({body, e});
        body.resize(body.size() + extra, 0);
        return Packet(PACKET_ZC_QUEST_HUNT_COUNT, body, true);
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // Returns null for a quest that is not listed. The pointer leads into the session's list, so
    // fetch it again after a packet that may rebuild the list.
    const QuestRecord* Quest(int id) const {
        for (const QuestRecord& q : g_session.m_questList)
            if (q.questId == id)
                return &q;
        return nullptr;
    }

    static constexpr int kKnown = 7001, kUnknown = 7002;
    // Lies outside the 16-bit range of the count field, so it cannot be mistaken for a count a
    // test wants to send.
    static constexpr int kTargetsCount = -100000;     // the count of the targets given
    static constexpr uint32_t kDeadline = 1700000000; // 2023-11-15 07:13:20 in Seoul
    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    CIdTable<QuestDisplayInfo> m_savedTitles;
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(QuestPackets, AQuestIsAddedOnceWithItsDeadlineAndTargets) {
    Run(Added(kKnown, 1, kDeadline, {{1002, 3, "Poring"}, {1113, 0, "Drops"}}));
    const QuestRecord* quest = Quest(kKnown);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->active, 1);
    // The deadline is 22:13 on the 14th in UTC; nine hours more carry it into the 15th, so a
    // missing conversion shows in the day as well as the hour.
    EXPECT_EQ((std::vector<int>{quest->year, quest->month, quest->day, quest->hour, quest->minute}),
              (std::vector<int>{2023, 11, 15, 7, 13}));
    EXPECT_EQ(quest->entryCount, 2);
    EXPECT_EQ(quest->entryIds[1], 1113);
    EXPECT_EQ(quest->entryCounts[0], 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(quest->entryDetails[0]), "Poring");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"new quest"}));
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x00FFFFu);
    EXPECT_NE(g_windowMgr.GetWindow(kNotifyQuestWnd), nullptr);

    // Added again: nothing changes, nothing is printed, no notice opens.
    g_windowMgr.DeleteWindow(kNotifyQuestWnd);
    // The flag, the end time and the target all differ from the first packet, so overwriting would
    // show in the checks below.
    Run(Added(kKnown, 0, 0, {{1, 1, "x"}}));
    EXPECT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(Quest(kKnown)->entryIds[0], 1002);
    EXPECT_EQ(Quest(kKnown)->active, 1);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(g_windowMgr.GetWindow(kNotifyQuestWnd), nullptr);
}

TEST_F(QuestPackets, TargetCountsAreBoundedToTheThreeKept) {
    // The packet claims 200 targets but has room for three, and the record must not count more
    // than those.
    Run(Added(kKnown, 0, kDeadline, {{1, 1, "a"}, {2, 2, "b"}, {3, 3, "c"}}, 200));
    EXPECT_EQ(Quest(kKnown)->entryCount, 3);
    // -5 travels as 0xFFFB. Read as unsigned it would be 65531 and end up as 3, so the 0 shows
    // that the sign is kept.
    Run(Added(kUnknown, 0, kDeadline, {{1, 1, "a"}}, -5));
    EXPECT_EQ(Quest(kUnknown)->entryCount, 0);
}

TEST_F(QuestPackets, ADeletedQuestIsNamedAndAnUnknownOneOnlyRefreshes) {
    Run(Added(kKnown, 0, kDeadline, {}));
    Run(Added(kUnknown, 0, kDeadline, {}));
    // Drops the "new quest" lines so that only the deletions are compared.
    m_chat->m_lines.clear();
    Run(Fixed(PACKET_ZC_QUEST_DELETED, Le32(kKnown)));
    Run(Fixed(PACKET_ZC_QUEST_DELETED, Le32(kUnknown)));
    // Quest 99 was never added, so this must print no line.
    Run(Fixed(PACKET_ZC_QUEST_DELETED, Le32(99)));
    // A title the display table does not know is the quest's id, never an empty "%s".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Rats deleted", "7002 deleted"}));
    EXPECT_TRUE(g_session.m_questList.empty());
}

TEST_F(QuestPackets, TheActiveFlagChangesOnlyAListedQuest) {
    Run(Added(kKnown, 0, kDeadline, {}));
    Run(Fixed(PACKET_ZC_QUEST_ACTIVE, Cat({Le32(kKnown), Bytes{1}})));
    // A flag for an unlisted quest must not create a record; the size check below would then find
    // two.
    Run(Fixed(PACKET_ZC_QUEST_ACTIVE, Cat({Le32(99), Bytes{1}})));
    EXPECT_EQ(Quest(kKnown)->active, 1);
    EXPECT_EQ(g_session.m_questList.size(), 1u);
}

TEST_F(QuestPackets, TheMissionListSetsDeadlinesAndTargetsOfListedQuests) {
    // Starts with two targets so that the single one sent later shows the list being replaced, not
    // added to.
    Run(Added(kKnown, 0, kDeadline, {{1, 1, "a"}, {2, 2, "b"}}));
    auto element = [](uint32_t quest, uint32_t end, const std::vector<Target>& targets) {
        return Cat(
            {Le32(quest), Le32(0), Le32(end), Le16(uint16_t(targets.size())), Targets(targets)});
    };
    // An end time of 0 keeps the converted date at midnight; the unknown quest is skipped, and
    // the three stray bytes at the end make no element.
    Bytes body = Cat({Le32(0), element(99, kDeadline, {{5, 5, "z"}}),
                      element(kKnown, 0, {{1002, 4, "Poring"}}), Bytes{1, 2, 3}});
    // The body's first four bytes are 0 although elements follow, so here too the elements are
    // found from the length.
    Run(Packet(PACKET_ZC_QUEST_MISSION_LIST, body, true));
    const QuestRecord* quest = Quest(kKnown);
    // Time 0 is 09:00 on 1 January 1970 in this zone, yet hour and minute stay 0.
    EXPECT_EQ((std::vector<int>{quest->year, quest->month, quest->day, quest->hour, quest->minute}),
              (std::vector<int>{1970, 1, 1, 0, 0}));
    EXPECT_EQ(quest->entryCount, 1);
    EXPECT_EQ(quest->entryIds[0], 1002);
    EXPECT_EQ(quest->entryCounts[0], 4);
    EXPECT_EQ(g_session.m_questList.size(), 1u);
}

TEST_F(QuestPackets, HuntCountsPrintTheFirstMatchingTargetOnly) {
    Run(Added(kKnown, 0, kDeadline, {{1002, 0, "Poring"}, {1113, 0, "Drops"}}));
    Run(Added(kUnknown, 0, kDeadline, {{1002, 0, "Poring"}}));
    m_chat->m_lines.clear();
    // A monster that is no target of the quest, and an empty slot's id 0, change nothing.
    Run(HuntCounts({Hunt(kKnown, 1113, 10, 4), Hunt(kKnown, 4444, 10, 9), Hunt(kKnown, 0, 10, 9),
                    Hunt(kUnknown, 1002, 5, 2)},
                   7));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"[Rats] [Drops] (4/10)", "[7002] [Poring] (2/5)"}));
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x00FFFFu);
    // Only the second target, 1113, was hunted; the first keeps its count of 0.
    EXPECT_EQ(Quest(kKnown)->entryCounts[0], 0);
    EXPECT_EQ(Quest(kKnown)->entryCounts[1], 4);
    EXPECT_EQ(Quest(kUnknown)->entryCounts[0], 2);
}

TEST_F(QuestPackets, AHuntCountShorterThanItsHeaderCountsNothing) {
    Run(Added(kKnown, 0, kDeadline, {{1002, 0, "Poring"}}));
    m_chat->m_lines.clear();
    // Just the two leading bytes and no element.
    Run(Packet(PACKET_ZC_QUEST_HUNT_COUNT, Le16(0), true));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Quest(kKnown)->entryCounts[0], 0);
}

TEST_F(QuestPackets, TheWholeListReplacesTheQuestsAndAnEmptyOneClearsThem) {
    Run(Added(kKnown, 0, kDeadline, {{1002, 0, "Poring"}}));
    // Three elements of five bytes, an id and a flag each, then two stray bytes that must not
    // become a fourth.
    const Bytes elements = Cat(
        {Le32(kUnknown), Bytes{1}, Le32(kKnown), Bytes{0}, Le32(kUnknown), Bytes{0}, Bytes{9, 9}});
    Run(Packet(PACKET_ZC_QUEST_LIST, Cat({Le32(3), elements}), true));
    ASSERT_EQ(g_session.m_questList.size(), 2u);
    EXPECT_EQ(g_session.m_questList.front().questId, kUnknown);
    // A quest listed twice keeps its first record and takes the later flag.
    EXPECT_EQ(Quest(kUnknown)->active, 0);
    // The quest had one target before; the list replaces the old record with a fresh one that has
    // none.
    EXPECT_EQ(Quest(kKnown)->entryCount, 0);
    Run(Packet(PACKET_ZC_QUEST_LIST, Le32(0), true));
    EXPECT_TRUE(g_session.m_questList.empty());
}

} // namespace
