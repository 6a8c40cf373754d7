#pragma once
// The session's skills: the skill lists and the tree, the use levels, the effect tables, the
// shortcut bar, and the quests the character holds. Plain data held by value in CGameSession, which
// reads them under the same names.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/skill_info.h"
#include "session/skill_list.h"

// A quest the character holds, as the quest packets give it.
struct QuestRecord {
    int32_t questId = 0;
    uint8_t active = 0;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    int16_t reserved[2] = {};
    uint8_t entryCount = 0; // counted entries in use, at most 3
    int32_t entryIds[3] = {};
    int16_t entryCounts[3] = {};
    uint8_t entryDetails[3][51] = {};
};

struct SkillsState {
    std::vector<int32_t> m_skillStrikeEffects;
    std::vector<int32_t> m_skillHitEffects;
    std::vector<std::pair<int32_t, int32_t>> m_actorSkillDelays; // (actor id, delay)
    // The shortcut bar's 36 slots (page p holds 9p to 9p + 8) and the two quick slots, in the
    // zone server's record form; each change is reported to the server by the game mode.
    static constexpr int kShortcutSlots = 36;
    static constexpr int kShortcutRecords = 38;
    struct ShortcutSlot {
        uint8_t kind = 0; // 0 item, 1 skill
        int32_t id = 0;   // 0: empty
        int16_t count = 0;
    };
    ShortcutSlot m_shortcutSlots[kShortcutRecords];
    int m_shortcutPage = 0;
    std::string m_shortcutNames[kShortcutSlots];
    int m_shortcutLevels[kShortcutSlots] = {};
    int m_questDisplay = 0; // 1 shows the quest tracker
    static constexpr int kSkillTreeTabs = 3;
    CSkillList m_guildSkillList;
    CSkillList m_skillList;
    CSkillList m_homunSkillList;
    CSkillList m_merceSkillList;
    CSkillList m_skillTree[kSkillTreeTabs];
    CSkillList m_extraSkillList;                          // learnt skills that no tree tab holds
    CSkillList m_otherSkillList;                          // skills granted for one use
    std::map<int, std::pair<int, int>> m_skillRaiseNotes; // id -> (old level, new level)
    std::map<int, uint8_t> m_skillRaisePending;
    std::vector<int32_t> m_skillRaiseDone;
    // One index over the three tabs, made again when a tab changed.
    std::vector<std::pair<int, SkillInfo*>> m_treeIndex;
    uint64_t m_treeIndexVersions[kSkillTreeTabs] = {};
    int Simplicity_SkillList = 0;
    int Show_SkillDescript = 0;
    std::list<QuestRecord> m_questList;
    int m_questValue = 0;
    std::vector<int> m_skillUseLevels;
    std::vector<int> m_guildSkillUseLevels;
    std::vector<int> m_homunSkillUseLevels;
    std::vector<int> m_merceSkillUseLevels;
    // Set by the skill-list packets: the list holds skill 336 and neither 409 nor 410.
    int m_skill336Flag = 0;
    int m_guildSkillPoints = 0;
};
