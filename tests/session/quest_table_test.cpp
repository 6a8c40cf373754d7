/*
 * Checks how the quest table counts and queries episodes, chapters and quests through Lua
 * functions, and how the session stores quest records. The script has to run before BuildCounts,
 * which walks the lists by calling those functions. Indexes start at 0 in C++ and reach Lua one
 * higher; the script repeats them in its answer, which lets QueryQuest refuse a reply to another
 * question. QueryQuest also records key and title by quest id, and the later lookups by id depend
 * on that.
 */
#include "session/game_session.h"

#include <string>

#include "session/session_fixture.h"

namespace {

// Three episodes in list 1; episode 1 has two chapters with 2 and 1 quests.
const char kQuests[] = R"(
recommend_Quest_list = {}
new_Quest_list = {}
eps = {
  {name = "E1", chapters = {{name = "C1", quests = {"Q1", "Q2"}}, {name = "C2", quests = {"Q3"}}}},
  {name = "E2", chapters = {}},
  {name = "E3", chapters = {}},
}
function queryEpisode(list, e)
  if list ~= 1 or not eps[e] then return e, nil, nil end
  return e, eps[e].name, eps[e].name .. "-sub"
end
function queryChapter(list, e, c)
  local ep = eps[e]
  if list ~= 1 or not ep or not ep.chapters[c] then return e, c, nil end
  return e, c, ep.chapters[c].name
end
function queryQuest(list, e, c, q)
  local ch = eps[e] and eps[e].chapters[c]
  if list ~= 1 or not ch or not ch.quests[q] then return e, c, q, nil, nil, 0 end
  local echo = q
  if ch.quests[q] == "Q3" then echo = 99 end
  return e, c, echo, ch.quests[q], "key" .. q, 1000 + q
end
function queryQuestID(key, id)
  return "t1:" .. key, "t2", nil, 5, 6, "t4", "t5", "t6", 7, 8, "t7", "t8", "t9", "t10", "t11", 9, id
end
)";

class QuestTable : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        table.Init();
    }
    CQuestTable table;
};

TEST_F(QuestTable, CountsQueriesAndEchoChecks) {
    Run(kQuests);
    table.BuildCounts(&host);
    // Three episodes give 4, the number of the first entry without a name. Quests count the same
    // way, so C1's two quests give 3, while chapters give their plain number, 2.
    EXPECT_EQ(table.CountEpisodes(1), 4);
    EXPECT_EQ(table.GetChapterCount(1, 0), 2);
    EXPECT_EQ(table.GetQuestCount(1, 0, 0), 3);
    // Q3 is counted although its echo is 99: counting does not apply the echo check that
    // QueryQuest makes below.
    EXPECT_EQ(table.GetQuestCount(1, 0, 1), 2);
    EXPECT_EQ(table.GetChapterCount(1, 1), 0);
    EXPECT_EQ(table.GetChapterCount(2, 0), 0); // no such global table
    EXPECT_EQ(table.GetChapterCount(5, 0), 0); // present, but the scripts list nothing

    QuestQueryResult e = table.QueryEpisode(1, 0);
    EXPECT_EQ(e.text1, "E1");
    EXPECT_EQ(e.text2, "E1-sub");
    // Index 5 asks Lua for episode 6, which has no name; the nil comes back as Error.
    EXPECT_EQ(table.QueryEpisode(1, 5).text1, "Error");
    EXPECT_EQ(table.QueryChapter(1, 0, 1).text1, "C2");
    for (int list : {0, 6, -1})
        EXPECT_EQ(table.QueryEpisode(list, 0).text1, "Error") << list;

    // Asks Lua for quest 2, with id 1000 + 2. This query is what stores key2 and Q2 under 1002.
    QuestQueryResult q = table.QueryQuest(1, 0, 0, 1);
    EXPECT_EQ(q.text1, "Q2");
    EXPECT_EQ(q.questId, 1002);
    EXPECT_EQ(table.GetQuestKey(1002), "key2");
    EXPECT_EQ(table.GetQuestTitle(1002), "Q2");
    // A different quest echo: nothing recorded.
    EXPECT_EQ(table.QueryQuest(1, 0, 1, 0).text1, "Error");
    // Q1 and Q3 both carry id 1001. Q1 was met while counting and Q3 was refused, and neither path
    // stores a key.
    EXPECT_EQ(table.GetQuestKey(1001), "Error");

    QuestDetail d = table.QueryQuestID(1002);
    EXPECT_EQ(d.valid, 1);
    EXPECT_EQ(d.text1, "t1:key2");
    // The script's third text is nil; it becomes an empty string and does not shift the fields
    // after it.
    EXPECT_EQ(d.text3, "");
    EXPECT_EQ(d.number2, 6);
    EXPECT_EQ(d.text11, "t11");
    EXPECT_EQ(d.number6, 1002);
    // No query recorded id 77, so there is no key to ask the script with.
    const QuestDetail none = table.QueryQuestID(77);
    EXPECT_EQ(none.valid, 0);
    EXPECT_EQ(none.number1, -1);
}

TEST_F(QuestTable, MissingFunctionsGiveTheDefaults) {
    Run("recommend_Quest_list = {}");
    // The list's table exists but no query function does, so counting finds nothing.
    table.BuildCounts(&host);
    EXPECT_EQ(table.GetChapterCount(1, 0), 0);
    EXPECT_EQ(table.QueryEpisode(1, 0).text1, "Error");
}

// List 1 answers every episode number; list 5 holds one episode of one chapter of one quest.
const char kEndlessEpisodes[] = R"(
recommend_Quest_list = {}
new_Quest_list = {}
calls = 0
function queryEpisode(list, e)
  if list == 1 then calls = calls + 1 return e, "again", "" end
  if list == 5 and e == 1 then return e, "E", "" end
  return e, nil, nil
end
function queryChapter(list, e, c)
  if list == 5 and e == 1 and c == 1 then return e, c, "C" end
  return e, c, nil
end
function queryQuest(list, e, c, q)
  if list == 5 and e == 1 and c == 1 and q == 1 then return e, c, q, "Q", "k", 1 end
  return e, c, q, nil, nil, 0
end
)";

TEST_F(QuestTable, AnEndlessEpisodeListStopsAtTheBound) {
    Run(kEndlessEpisodes);
    table.BuildCounts(&host);
    // The script counts its own answers for list 1, which shows that the walk stops after exactly
    // 4096 calls. CountEpisodes later gives 4097, those entries plus one.
    EXPECT_EQ(Text("calls"), "4096");
    EXPECT_EQ(table.GetChapterCount(1, 0), 0);
    EXPECT_EQ(table.GetChapterCount(5, 0), 1);
    EXPECT_EQ(table.GetQuestCount(5, 0, 0), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("queryEpisode|no end after 4096 entries", 0), 0u) << boxes[0];
    // Asked again, the count stops at the same place; the script was reported once already.
    EXPECT_EQ(table.CountEpisodes(1), 4097);
    EXPECT_EQ(boxes.size(), 1u);
}

// Endless chapters or quests in list 1 end its counting there; list 5 is still counted.
TEST_F(QuestTable, EndlessChaptersAndQuestsStopAtTheBound) {
    for (const char* endless : {"queryChapter", "queryQuest"}) {
        host.Open();
        boxes.clear();
        // The added code gives a list one episode and wraps the other two functions, keeping their
        // earlier versions in locals for list 5. With endless chapters, list 1 has no quests; with
        // endless quests, it has one chapter.
        Run(std::string(kEndlessEpisodes) + "endless = '" + endless + "'\n" + R"(
function queryEpisode(list, e)
  if e == 1 then return e, "E", "" end
  return e, nil, nil
end
local chapter, quest = queryChapter, queryQuest
function queryChapter(list, e, c)
  if list == 1 and (endless == "queryChapter" or c == 1) then return e, c, "C" end
  return chapter(list, e, c)
end
function queryQuest(list, e, c, q)
  if list == 1 and endless == "queryQuest" then return e, c, q, "Q", "k", q end
  return quest(list, e, c, q)
end
)");
        table.BuildCounts(&host);
        EXPECT_EQ(table.GetChapterCount(1, 0), 0) << endless;
        EXPECT_EQ(table.GetQuestCount(5, 0, 0), 2) << endless;
        ASSERT_EQ(boxes.size(), 1u) << endless;
        EXPECT_EQ(boxes[0].rfind(std::string(endless) + "|no end after 4096 entries", 0), 0u);
    }
}

TEST(QuestState, SetQuestStateAppendsOnceAndUpdatesTheFlag) {
    CGameSession& s = g_session;
    s.ClearQuestList();
    QuestRecord r;
    r.questId = 5;
    r.active = 1;
    r.month = 4;
    r.entryCount = 9;
    EXPECT_TRUE(s.SetQuestState(r));
    // The count of 9 is cut to 3 when the record is stored.
    EXPECT_EQ(s.m_questList.back().entryCount, 3);
    QuestRecord again;
    again.questId = 5;
    again.active = 0;
    EXPECT_FALSE(s.SetQuestState(again));
    ASSERT_EQ(s.m_questList.size(), 1u);
    // For a known id the flag is taken over and the month stays 4, so the record is updated and
    // not replaced.
    EXPECT_EQ(s.m_questList.front().active, 0);
    EXPECT_EQ(s.m_questList.front().month, 4);
    again.questId = 6;
    EXPECT_TRUE(s.SetQuestState(again));
    EXPECT_EQ(s.m_questList.back().questId, 6);
    s.ClearQuestList();
}

} // namespace
