/*
 * Computes a skill's reach as r1 + m_range - r2, where the data script supplies r1 and r2 and the
 * session's skill record supplies m_range.
 */
#include "session/skill_attack_range.h"

#include "app/lua_host.h"
#include "session/game_session.h"
#include "session/skill_info.h"

int QuerySkillAttackRange(int skillId, int level) {
    if (skillId == 10000)
        return 5;
    SkillInfo skill = g_session.GetSkillInfo(skillId);
    if (!skill.m_valid) {
        // A skill found just in the one-use list is measured at its own stored level, which
        // replaces the caller's.
        skill = g_session.GetOtherSkillInfo(skillId);
        if (!skill.m_valid)
            return 1;
        level = skill.m_level;
    }
    int r1 = 1, r2 = 0;
    if (!LuaCall(g_session.m_luaHost, DataScript::GetSkillAttackRange, "ddd>dd", skillId, level,
                 skill.m_level, &r1, &r2)) {
        // Without a script answer the reach is m_range + 1.
        r1 = 1;
        r2 = 0;
    }
    return r1 + skill.m_range - r2;
}
