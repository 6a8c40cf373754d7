// What the local player asks of the game mode: its requests, kept as they come until the game
// mode's messages send their packets, the approach cell of the pursuit and a skill's reach.

#include <cmath>

#include "app/lua_host.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "world/world.h"

intptr_t CGameMode::KeepRequest(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    ModeRequest request;
    request.message = message;
    request.a = a;
    request.b = b;
    request.c = c;
    request.d = d;
    if (message == MM_REQ_USE_CELL_SKILL && a)
        for (int i = 0; i < 4; ++i)
            request.record[i] = reinterpret_cast<const int32_t*>(a)[i];
    if (m_requests.size() >= kKeptRequests)
        m_requests.pop_front();
    m_requests.push_back(request);
    return message == MM_GET_SKILL_USE_STATE ? m_skillUseState : 0;
}

int QuerySkillAttackRange(int skillId, int level) {
    if (skillId == 10000)
        return 5;
    SkillInfo skill = g_session.GetSkillInfo(skillId);
    if (!skill.m_valid) {
        skill = g_session.GetOtherSkillInfo(skillId);
        if (!skill.m_valid)
            return 1;
        level = skill.m_level;
    }
    int r1 = 1, r2 = 0;
    if (!LuaCall(g_session.m_luaHost, "GetSkillAttackRange", "ddd>dd", skillId, level,
                 skill.m_level, &r1, &r2)) {
        r1 = 1;
        r2 = 0;
    }
    return r1 + skill.m_range - r2;
}
