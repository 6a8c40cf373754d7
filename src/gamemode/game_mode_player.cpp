// What the local player asks of the game mode: its requests, kept as they come until the game
// mode's messages send their packets, the approach cell of the pursuit and a skill's reach.

#include <cmath>

#include "app/lua_host.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "world/world.h"

bool CGameMode::IsCellBlocked(int32_t cellX, int32_t cellY) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    return !attr || !attr->IsWalkable(cellX, cellY);
}

void CGameMode::GetNextCellToward(float fromX, float fromZ, float goalX, float goalZ,
                                  int32_t& cellX, int32_t& cellY, int range) const {
    const float dx = fromX - goalX, dz = fromZ - goalZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    float x = goalX, z = goalZ;
    // Standing on the goal there is no line to step back along.
    if (length > 0.0f) {
        const float reach = float(range) * 5.0f;
        x += dx / length * reach;
        z += dz / length * reach;
    }
    WorldToCell(x, z, cellX, cellY);
    if (!IsCellBlocked(cellX, cellY))
        return;
    static constexpr int32_t kNeighbours[8][2] = {{1, 0},  {1, 1},   {1, -1}, {-1, 0},
                                                  {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};
    const int32_t startX = cellX, startY = cellY;
    for (const auto& n : kNeighbours) {
        cellX = startX + n[0];
        cellY = startY + n[1];
        if (!IsCellBlocked(cellX, cellY))
            return;
    }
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
