/*
 * Checks the session's skill lists: how a look-up picks a list by id, what an update overwrites,
 * how the skill tree is built from Lua and kept in step with the player's skills, and how notes
 * about raised levels come and go. Records made by Skill are fed to the session, and the lists or
 * look-ups are then read back. All of it lives in g_session, so the fixture clears the lists
 * before and after each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lua_host_seams.h"
#include "session/game_session.h"
#include "session/script_seams.h"
#include "session/session_fixture.h"
#include "session/skill_info.h"

namespace {

// The name is derived from the id, so 5 gives S5. Range, use type, costs and tree fields keep the
// defaults of SkillInfo, and a test sets them when it needs them.
SkillInfo Skill(int id, int level, int valid = 1) {
    SkillInfo skill;
    skill.m_skillId = id;
    skill.m_level = level;
    skill.m_valid = valid;
    skill.m_name = "S" + std::to_string(id);
    return skill;
}

// Keeps the order of the list, so a comparison checks the order as well as the content.
std::vector<int> Ids(const CSkillList& list) {
    std::vector<int> ids;
    for (const SkillInfo& s : list)
        ids.push_back(s.m_skillId);
    return ids;
}

class SkillLists : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SetLuaHostSeams(&SessionScriptSeams());
        Clear();
    }
    void TearDown() override {
        Clear();
        SessionTest::TearDown();
    }
    // Covers the nine skill lists and the three raise containers. The job and the kept use levels
    // are not touched, so a test that depends on them has to set them itself.
    void Clear() {
        for (CSkillList* list : {&s.m_skillList, &s.m_homunSkillList, &s.m_merceSkillList,
                                 &s.m_guildSkillList, &s.m_extraSkillList, &s.m_otherSkillList,
                                 &s.m_skillTree[0], &s.m_skillTree[1], &s.m_skillTree[2]})
            list->clear();
        s.m_skillRaiseNotes.clear();
        s.m_skillRaisePending.clear();
        s.m_skillRaiseDone.clear();
    }
    CGameSession& s = g_session;
};

// Ids 8000 to 8044 go to the homun list, 8200 to 8240 and 8400 to 8442 to the merce list, and the
// other ids tried here to the player's list. The cases sit on both sides of these edges, because
// an edge off by one would look in the wrong list and find nothing.
TEST_F(SkillLists, LookUpsRouteByIdRange) {
    s.UpdatePlayerSkill(Skill(8045, 1), false);
    s.UpdatePlayerSkill(Skill(8241, 1), false);
    s.UpdatePlayerSkill(Skill(8443, 1), false);
    s.UpdatePlayerSkill(Skill(-3, 1), false);
    s.UpdateHomunSkill(Skill(8044, 2), false);
    s.UpdateMerceSkill(Skill(8240, 3), false);
    s.UpdateMerceSkill(Skill(8400, 4), false);
    struct Case {
        int id, level;
    } cases[] = {{8044, 2}, {8045, 1}, {8240, 3}, {8400, 4}, {8241, 1}, {8443, 1}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(s.GetSkillInfo(c.id).m_level, c.level) << c.id;
    // No list holds this id, so the answer is a record marked invalid.
    EXPECT_EQ(s.GetSkillInfo(7999).m_valid, 0);
    // An index equal to the size is one past the last entry and gives a default record.
    const SkillInfo past = s.GetPlayerSkillAt(int(s.m_skillList.size()));
    EXPECT_EQ(past.m_valid, 0);
    EXPECT_EQ(past.m_name, "Unknown-Skill");
    EXPECT_EQ(s.GetPlayerSkillAt(1).m_skillId, 8241); // insertion order
    for (int id : {8000, 8044})
        EXPECT_TRUE(IsHomunSkillId(id));
    for (int id : {7999, 8045, 8200})
        EXPECT_FALSE(IsHomunSkillId(id));
    for (int id : {8200, 8240, 8400, 8442})
        EXPECT_TRUE(IsMerceSkillId(id));
    for (int id : {8199, 8241, 8399, 8443})
        EXPECT_FALSE(IsMerceSkillId(id));
}

TEST_F(SkillLists, UpdatesWithAndWithoutUseType) {
    SkillInfo bash = Skill(5, 1);
    bash.m_useType = 4;
    bash.m_range = 1;
    // True means the skill was new to the list; the later updates of the same id return false.
    EXPECT_TRUE(s.UpdatePlayerSkill(bash, false));
    SkillInfo raised = Skill(5, 3);
    raised.m_useType = 16;
    raised.m_range = 2;
    raised.m_name = "Other";
    EXPECT_FALSE(s.UpdatePlayerSkill(raised, false));
    SkillInfo got = s.GetPlayerSkillInfo(5);
    EXPECT_EQ(got.m_level, 3);
    EXPECT_EQ(got.m_range, 2);
    EXPECT_EQ(got.m_useType, 4); // kept
    // A plain update takes level and range from the new record but leaves the name and the use
    // type as first stored.
    EXPECT_EQ(got.m_name, "S5");
    // This variant takes the use type as well, so 4 becomes 16.
    EXPECT_FALSE(s.UpdatePlayerSkillWithType(raised, false));
    EXPECT_EQ(s.GetPlayerSkillInfo(5).m_useType, 16);
    EXPECT_EQ(s.m_skillList.size(), 1u);

    SkillInfo granted = Skill(26, 1);
    granted.m_range = 9;
    s.UpdateOtherSkill(granted);
    granted.m_range = 3;
    granted.m_level = 2;
    EXPECT_FALSE(s.UpdateOtherSkill(granted));
    // This list treats the range differently from the player's list: the level follows the update
    // to 2, but the range stays at the 9 first given.
    EXPECT_EQ(s.GetOtherSkillInfo(26).m_range, 9);
    EXPECT_EQ(s.GetOtherSkillInfo(26).m_level, 2);
    s.UpdateGuildSkill(Skill(10000, 1));
    EXPECT_EQ(s.GetGuildSkillAt(0).m_skillId, 10000);
}

TEST_F(SkillLists, TreeRebuiltByTheScripts) {
    s.m_job = 7;
    // GetInheritJob answers 2, so two jobs are visited, and the view function logs each call in
    // the global named calls. Only job 4008 adds entries, among them some that have to be refused.
    Run(R"(
        JobInheritTable = { [1] = 1, [2] = 2 }
        JOB_INHERIT_LIST2 = { [1] = { 0, -1 }, [2] = { 7, 4008 } }
        calls = ""
        function GetInheritJob(job) return 2 end
        function InitSkillTreeView(job, inherits)
            calls = calls .. job .. ":" .. inherits .. ";"
            if job == 4008 then
                c_AddSkillList(1, 5, "Bash", 1, 10, 0)
                c_AddSkillList(0, 2100, "Tab Two", 2, 5, 1)
                c_AddSkillList(0, 1999, "Stays", 3, 5, 0)
                c_AddSkillList(0, 2533, "Stays too", 4, 5, 0)
                c_AddSkillList(0, 6, "", 5, 5, 0)
                c_AddSkillList(0, 7, "No pos", -1, 5, 0)
                c_AddSkillList(5, 8, "Bad tab", 6, 5, 0)
                c_AddSkillList(-1, 9, "Bad tab", 6, 5, 0)
                c_AddNeedSkillList(2100, 5, 3)
                c_AddNeedSkillList(2100, -1, 3)
                c_AddNeedSkillList(99, 5, 3)
            end
        end
    )");
    s.m_extraSkillList.push_back(Skill(77, 1));
    s.RebuildSkillTree();
    // k = 2 first: job 4008, whose next entry reads -1 (not 0); then k = 1: job 0.
    EXPECT_EQ(Text("calls"), "4008:1;0:0;");
    // The entry with an empty name, the one at position -1 and the two with tabs 5 and -1 were all
    // left out.
    EXPECT_EQ(Ids(s.m_skillTree[0]), (std::vector<int>{1999, 2533}));
    EXPECT_EQ(Ids(s.m_skillTree[1]), (std::vector<int>{5}));
    // 2100 was added to tab 0 but lands in tab 2, while 1999 and 2533, on either side of it, stay
    // in tab 0.
    EXPECT_EQ(Ids(s.m_skillTree[2]), (std::vector<int>{2100}));
    // A rebuild also empties the extra list, so the skill 77 put there beforehand is gone.
    EXPECT_TRUE(s.m_extraSkillList.empty());
    SkillInfo* tab2 = s.FindSkillTreeEntry(2100);
    ASSERT_NE(tab2, nullptr);
    EXPECT_EQ(tab2->m_treePos, 2);
    EXPECT_EQ(tab2->m_maxLevel, 5);
    EXPECT_EQ(tab2->m_treeRaise, 1);
    EXPECT_EQ(tab2->m_valid, 1);
    // The need with skill id -1 was dropped, and the one for 99 had no tree entry to go to.
    EXPECT_EQ(tab2->m_needSkills, (std::list<std::pair<int, int>>{{5, 3}}));
    // The script tables end at index 2, and an index they do not hold reads as -1.
    EXPECT_EQ(s.GetInheritJobAt(3), -1);

    // A failing count leaves the tree as it is.
    Run("function GetInheritJob(job) return -1 end");
    s.RebuildSkillTree();
    EXPECT_EQ(s.m_skillTree[1].size(), 1u);
}

TEST_F(SkillLists, PlayerUpdatesKeepTheTreeInStep) {
    s.AddSkillTreeEntry(1, 5, "Bash", 1, 10, 0);
    s.m_skillUseLevels.assign(CGameSession::kSkillUseLevelCount, 0);
    SkillInfo bash = Skill(5, 3);
    bash.m_spCost = 8;
    s.UpdatePlayerSkill(bash, true);
    // The skill is in a tab, so its new level and cost are copied to the tree entry and nothing
    // goes to the extra list.
    EXPECT_EQ(s.FindSkillTreeEntry(5)->m_level, 3);
    EXPECT_EQ(s.FindSkillTreeEntry(5)->m_spCost, 8);
    EXPECT_TRUE(s.m_extraSkillList.empty());
    s.UpdatePlayerSkill(Skill(40, 1, 0), false); // in no tab and not valid: not kept aside
    EXPECT_TRUE(s.m_extraSkillList.empty());
    // A valid skill that is in no tab is kept in the extra list. Its position 7 and raise flag 1
    // are reset to -1 and 0, since it has no place in the tree.
    SkillInfo extra = Skill(41, 2);
    extra.m_treePos = 7;
    extra.m_treeRaise = 1;
    s.UpdatePlayerSkill(extra, false);
    ASSERT_EQ(s.m_extraSkillList.size(), 1u);
    EXPECT_EQ(s.m_extraSkillList.begin()->m_treePos, -1);
    EXPECT_EQ(s.m_extraSkillList.begin()->m_treeRaise, 0);
    // Forgetting a skill takes it out of wherever it is held, the tree for 5 and the extra list
    // for 41.
    s.RemoveLearntSkill(5);
    EXPECT_EQ(s.FindSkillTreeEntry(5), nullptr);
    s.RemoveLearntSkill(41);
    EXPECT_TRUE(s.m_extraSkillList.empty());
    s.RemoveExtraSkill(41); // unknown: nothing
}

// The kept use level may not exceed the learnt level. A kept 5 drops to 3 when the level is 3, a
// kept 2 stays, and 0, meaning none kept yet, takes the level 4. A level of 0 changes nothing, so
// the last case stays at 5.
TEST_F(SkillLists, KeptUseLevelsFollowALowerLevel) {
    Run("function IsLevelUseSkill(id) return id == 5 end");
    s.m_skillUseLevels.assign(CGameSession::kSkillUseLevelCount, 0);
    s.AddSkillTreeEntry(0, 5, "Bolt", 1, 10, 0);
    struct Case {
        int kept, level, result;
    } cases[] = {{5, 3, 3}, {2, 3, 2}, {0, 4, 4}, {5, 0, 5}};
    for (const Case& c : cases) {
        s.SetSkillUseLevel(5, c.kept);
        s.SyncSkillTree(Skill(5, c.level));
        EXPECT_EQ(s.GetSkillUseLevel(5), c.result) << c.kept << " " << c.level;
    }
}

TEST_F(SkillLists, RaiseNotes) {
    s.AddSkillTreeEntry(0, 5, "Bash", 1, 10, 0);
    s.FindSkillTreeEntry(5)->m_level = 2;
    s.NoteSkillRaise(Skill(5, 5));
    ASSERT_EQ(s.m_skillRaiseNotes.count(5), 1u);
    // A note holds the level the tree had before the raise and the level raised to, here 2 and 5.
    EXPECT_EQ(s.m_skillRaiseNotes[5], std::make_pair(2, 5));

    // Level 3 lies between 2 and 5, so the note's start moves up to 3 and the record passed in is
    // itself changed to the target 5.
    SkillInfo between = Skill(5, 3);
    s.NoteSkillLevel(between);
    EXPECT_EQ(s.m_skillRaiseNotes[5], std::make_pair(3, 5));
    EXPECT_EQ(between.m_level, 5);

    int level = -1;
    s.GetSkillRaiseFromLevel(level, 9, 5); // another shown id: the old level
    EXPECT_EQ(level, 3);
    // Set back to -1 before each call, so that a call which writes nothing can be told apart, as
    // the last one shows.
    level = -1;
    s.GetSkillRaiseFromLevel(level, 5, 5); // pending: once
    EXPECT_EQ(level, 3);
    level = -1;
    s.GetSkillRaiseFromLevel(level, 5, 5);
    EXPECT_EQ(level, -1);

    // A level of 3 is not above the note's start and 6 is past its target 5. Either way the note
    // is dropped and the record keeps its own level.
    for (int dropping : {3, 6}) {
        s.m_skillRaiseNotes[5] = {3, 5};
        SkillInfo record = Skill(5, dropping);
        s.NoteSkillLevel(record);
        EXPECT_EQ(s.m_skillRaiseNotes.count(5), 0u) << dropping;
        EXPECT_EQ(record.m_level, dropping);
    }

    s.m_skillRaiseNotes[5] = {2, 5};
    SkillInfo shown = Skill(5, 9);
    s.ApplySkillRaiseNote(Skill(5, 5), shown);
    // The record to be shown gets the level from before the raise, whatever it held.
    EXPECT_EQ(shown.m_level, 2);
    EXPECT_EQ(s.m_skillRaiseNotes.count(5), 1u); // dropped at the next flush
    s.FlushSkillRaiseNotes();
    EXPECT_EQ(s.m_skillRaiseNotes.count(5), 0u);

    s.NoteSkillRaise(Skill(5, 0)); // level 0: nothing
    s.NoteSkillRaise(Skill(6, 3)); // not in the tree: nothing
    EXPECT_TRUE(s.m_skillRaiseNotes.empty());
    // With no notes at all this must do nothing.
    s.ZeroFirstSkillRaiseNote();
    s.m_skillRaiseNotes[9] = {4, 6};
    s.m_skillRaiseNotes[7] = {4, 6};
    s.ZeroFirstSkillRaiseNote();
    // First means the lowest id, not the oldest note: 7 was added after 9 and is still the one
    // zeroed.
    EXPECT_EQ(s.m_skillRaiseNotes[7].first, 0);
    EXPECT_EQ(s.m_skillRaiseNotes[9].first, 4);
}

} // namespace
