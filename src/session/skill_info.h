#pragma once
// The record of one skill, the script's skill-name queries and two fixed skill-id sets.

#include <list>
#include <string>
#include <utility>

class SkillInfo {
public:
    explicit SkillInfo(int = 0) {}

    std::string GetIdName() const;
    std::string GetName() const;
    // The script's SP amount at that level; the level itself when the script has no answer.
    int GetLevelUseSpAmount(int level) const;

    int m_valid = 0;
    int m_skillId = 0;
    int m_useType = 0;
    int m_level = 0;
    int m_spCost = 0;
    int m_upgradable = 0;
    int m_range = 0;
    std::string m_name = "Unknown-Skill";
    int m_treePos = 0;
    int m_maxLevel = 0;
    int m_treeRaise = 0;
    std::list<std::pair<int, int>> m_needSkills; // (skill id, level needed)
};

// "Zero Skill" when the script has no answer.
std::string GetSkillIdName(int skillId);
// "Unknown-Skill" when the script has no answer.
std::string GetSkillName(int skillId);
bool IsLevelUseSkill(int skillId);
// Skills whose Shift key the game mode reads the other way round.
bool IsShiftTargetSkill(int skillId);
// False for the skills that start no use effect of their own.
bool UsesDefaultSkillEffect(int skillId);

// Skills whose SP amount is a percentage.
inline bool IsSkill2039Or2464(int skillId) {
    return skillId == 2039 || skillId == 2464;
}
inline bool IsHomunSkillId(int id) {
    return id >= 8000 && id <= 8044;
}
inline bool IsMerceSkillId(int id) {
    return (id >= 8200 && id <= 8240) || (id >= 8400 && id <= 8442);
}
