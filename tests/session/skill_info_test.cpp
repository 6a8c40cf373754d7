/*
 * Checks the skill record itself, the texts and numbers it asks the Lua script for, and two fixed
 * sets of skill ids. Without the script functions each query has a fallback, so the same calls are
 * made before and after Run defines them.
 */
#include "session/skill_info.h"

#include "session/session_fixture.h"

namespace {

using SkillRecord = SessionTest;

TEST_F(SkillRecord, DefaultsAndCopies) {
    SkillInfo skill;
    EXPECT_EQ(skill.m_valid, 0);
    EXPECT_EQ(skill.m_name, "Unknown-Skill");
    skill.m_needSkills.push_back({1, 2});
    SkillInfo copy(skill);
    copy.m_needSkills.push_back({3, 4});
    // The copy owns its list of needed skills: adding to it leaves the original with one.
    EXPECT_EQ(skill.m_needSkills.size(), 1u);
    SkillInfo assigned;
    assigned = copy;
    EXPECT_EQ(assigned.m_needSkills.size(), 2u);
}

TEST_F(SkillRecord, ScriptQueriesAndTheirFallbacks) {
    SkillInfo skill;
    EXPECT_EQ(skill.GetIdName(), "Zero Skill");
    EXPECT_EQ(skill.GetName(), "Unknown-Skill");
    // With no script the level itself comes back as the amount.
    EXPECT_EQ(skill.GetLevelUseSpAmount(7), 7);
    EXPECT_FALSE(IsLevelUseSkill(5));
    Run("function GetSkillIdName(id) return 'SK_' .. id end "
        "function GetSkillName(id) return 'Bash' end "
        "function GetLevelUseSpAmount(id, lv) return id + lv * 10 end "
        "function IsLevelUseSkill(id) return id == 5 end");
    skill.m_skillId = 5;
    EXPECT_EQ(skill.GetIdName(), "SK_5");
    EXPECT_EQ(skill.GetName(), "Bash");
    // 5 + 3 * 10 = 35, which shows that both the id and the level reach the script.
    EXPECT_EQ(skill.GetLevelUseSpAmount(3), 35);
    EXPECT_TRUE(IsLevelUseSkill(5));
    EXPECT_FALSE(IsLevelUseSkill(6));
}

TEST_F(SkillRecord, FixedIdSets) {
    int shift = 0;
    for (int id = 0; id <= 11000; ++id)
        shift += IsShiftTargetSkill(id);
    // Each true adds 1, so this pins the size of the set over ids 0 to 11000; the single ids below
    // pin some of its edges.
    EXPECT_EQ(shift, 115);
    EXPECT_TRUE(IsShiftTargetSkill(29));
    EXPECT_FALSE(UsesDefaultSkillEffect(29));
    EXPECT_TRUE(IsShiftTargetSkill(8240));
    EXPECT_FALSE(IsShiftTargetSkill(8241));
    EXPECT_FALSE(IsShiftTargetSkill(459));
    EXPECT_TRUE(UsesDefaultSkillEffect(10));
    EXPECT_FALSE(UsesDefaultSkillEffect(21));
    EXPECT_TRUE(UsesDefaultSkillEffect(2535));
    EXPECT_FALSE(UsesDefaultSkillEffect(2536));
}

} // namespace
