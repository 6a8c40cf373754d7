/*
 * Keeps the session's skill lists and brings the skill tree into step with them. A player skill
 * update goes to its tree entry first, or to the extra list when no tab holds the id, and then to
 * the player list. RebuildSkillTree empties the tree and runs the data script once per inherited
 * job. The raise notes hold an old and a new level per skill; notes that are finished wait in
 * m_skillRaiseDone until FlushSkillRaiseNotes drops them.
 */
#include <algorithm>

#include <lua.hpp>

#include "app/lua_host.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "session/skill_info.h"

namespace {

// Callers get a copy, so changing it does not touch the list. A miss gives a blank record with
// m_valid 0, which is how to tell it from a hit.
SkillInfo Copy(const SkillInfo* found) {
    return found ? *found : SkillInfo();
}

SkillInfo CopyAt(const CSkillList& list, int pos) {
    return Copy(list.At(pos));
}

// Carries over just the values that change with the level; the stored entry keeps its name, tree
// position, maximum level and needed skills.
void CopyValues(SkillInfo& to, const SkillInfo& from, bool withUseType) {
    to.m_level = from.m_level;
    to.m_spCost = from.m_spCost;
    to.m_range = from.m_range;
    to.m_upgradable = from.m_upgradable;
    if (withUseType)
        to.m_useType = from.m_useType;
}

// Update in place or append; true when appended.
bool Upsert(CSkillList& list, const SkillInfo& skill, bool withUseType) {
    if (SkillInfo* found = list.Find(skill.m_skillId)) {
        CopyValues(*found, skill, withUseType);
        return false;
    }
    list.push_back(skill);
    return true;
}

bool IsTreeTab2Skill(int id) {
    return id >= 2000 && id <= 2532;
}

} // namespace

SkillInfo CGameSession::GetPlayerSkillInfo(int id) const {
    return Copy(m_skillList.Find(id));
}
SkillInfo CGameSession::GetHomunSkillInfo(int id) const {
    return Copy(m_homunSkillList.Find(id));
}
SkillInfo CGameSession::GetMerceSkillInfo(int id) const {
    return Copy(m_merceSkillList.Find(id));
}
SkillInfo CGameSession::GetOtherSkillInfo(int id) const {
    return Copy(m_otherSkillList.Find(id));
}
SkillInfo CGameSession::GetPlayerSkillAt(int pos) const {
    return CopyAt(m_skillList, pos);
}
SkillInfo CGameSession::GetGuildSkillAt(int pos) const {
    return CopyAt(m_guildSkillList, pos);
}

// The id alone picks the list. The guild, extra and one-use lists are not searched, so
// QuerySkillAttackRange asks GetOtherSkillInfo itself after a miss.
SkillInfo CGameSession::GetSkillInfo(int id) const {
    if (IsHomunSkillId(id))
        return GetHomunSkillInfo(id);
    if (IsMerceSkillId(id))
        return GetMerceSkillInfo(id);
    return GetPlayerSkillInfo(id);
}

// The index holds pointers to the tabs' list nodes, which stay put until they are erased. Each
// insertion, erase or clear gives a tab a new version, so the index is rebuilt before a dangling
// pointer could be followed. Callers should not keep the result across a change to the tabs.
SkillInfo* CGameSession::FindSkillTreeEntry(int id) {
    bool stale = false;
    for (int t = 0; t < kSkillTreeTabs; ++t)
        stale |= m_treeIndexVersions[t] != m_skillTree[t].Version();
    if (stale) {
        m_treeIndex.clear();
        for (int t = 0; t < kSkillTreeTabs; ++t) {
            for (SkillInfo& skill : m_skillTree[t])
                m_treeIndex.push_back({skill.m_skillId, &skill});
            m_treeIndexVersions[t] = m_skillTree[t].Version();
        }
        // Stable: an id in two tabs finds the earlier tab's entry first.
        std::stable_sort(m_treeIndex.begin(), m_treeIndex.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    auto it = std::lower_bound(m_treeIndex.begin(), m_treeIndex.end(), id,
                               [](const auto& e, int v) { return e.first < v; });
    return it != m_treeIndex.end() && it->first == id ? it->second : nullptr;
}

// The tree entry takes the use type here too, while an existing player-list entry keeps its own.
// SyncSkillTree refreshes the windows itself when it finds a tree entry, even with refresh false.
bool CGameSession::UpdatePlayerSkill(const SkillInfo& skill, bool refresh) {
    SyncSkillTree(SkillInfo(skill));
    const bool appended = Upsert(m_skillList, skill, false);
    if (refresh)
        RefreshSkillWnds();
    return appended;
}

bool CGameSession::UpdatePlayerSkillWithType(const SkillInfo& skill, bool refresh) {
    SyncSkillTree(SkillInfo(skill));
    const bool appended = Upsert(m_skillList, skill, true);
    if (refresh)
        RefreshSkillWnds();
    return appended;
}

bool CGameSession::UpdateHomunSkill(const SkillInfo& skill, bool refresh) {
    const bool appended = Upsert(m_homunSkillList, skill, true);
    if (refresh)
        RefreshHomunSkillWnds();
    return appended;
}

bool CGameSession::UpdateMerceSkill(const SkillInfo& skill, bool refresh) {
    const bool appended = Upsert(m_merceSkillList, skill, true);
    if (refresh)
        RefreshMerceSkillWnds();
    return appended;
}

bool CGameSession::UpdateGuildSkill(const SkillInfo& skill) {
    return Upsert(m_guildSkillList, skill, false);
}

bool CGameSession::UpdateOtherSkill(const SkillInfo& skill) {
    // An existing entry keeps its range and use type; Upsert would overwrite the range.
    if (SkillInfo* found = m_otherSkillList.Find(skill.m_skillId)) {
        found->m_level = skill.m_level;
        found->m_spCost = skill.m_spCost;
        found->m_upgradable = skill.m_upgradable;
        return false;
    }
    m_otherSkillList.push_back(skill);
    return true;
}

void CGameSession::SyncSkillTree(const SkillInfo& skill) {
    SkillInfo* entry = FindSkillTreeEntry(skill.m_skillId);
    if (!entry) {
        if (skill.m_valid)
            UpdateExtraSkill(skill);
        return;
    }
    CopyValues(*entry, skill, true);
    if (IsLevelUseSkill(skill.m_skillId) && skill.m_level != 0) {
        // The use level is set to the learnt level when it is unset or too high: with level 5
        // learnt, a kept 7 becomes 5 and a kept 3 stays.
        const int kept = GetSkillUseLevel(skill.m_skillId);
        if (kept <= 0 || kept > skill.m_level)
            SetSkillUseLevel(skill.m_skillId, skill.m_level);
    }
    RefreshSkillWnds();
}

void CGameSession::UpdateExtraSkill(const SkillInfo& skill) {
    if (SkillInfo* found = m_extraSkillList.Find(skill.m_skillId)) {
        CopyValues(*found, skill, true);
        RefreshSkillWnds();
        return;
    }
    if (!skill.m_valid)
        return;
    SkillInfo& added = m_extraSkillList.push_back(skill);
    // AddSkillTreeEntry refuses position -1, so this value marks a skill without a place in the
    // tree.
    added.m_treePos = -1;
    added.m_treeRaise = 0;
}

void CGameSession::RemoveExtraSkill(int id) {
    if (m_extraSkillList.RemoveFirst(id))
        RefreshSkillWnds();
}

// The first tab holding the id loses its entry and the search ends there; the extra list is tried
// when no tab has it. The player list is not changed.
void CGameSession::RemoveLearntSkill(int id) {
    for (CSkillList& tab : m_skillTree) {
        if (tab.RemoveFirst(id)) {
            RefreshSkillWnds();
            return;
        }
    }
    RemoveExtraSkill(id);
}

void CGameSession::RebuildSkillTree() {
    int count = -1;
    // Leaving before anything is cleared keeps the old tree when the script has no answer.
    if (!LuaCall(m_luaHost, DataScript::GetInheritJob, "d>d", m_job, &count) || count == -1)
        return;
    for (CSkillList& tab : m_skillTree)
        tab.clear();
    m_extraSkillList.clear();
    // Runs from the highest position down to 1. The flag is 1 when this position and the one above
    // it both give a nonzero job, so k = 1 also looks at position 2.
    for (int k = count; k >= 1; --k) {
        const int job = GetInheritJobAt(k);
        const int inherits = job != 0 && GetInheritJobAt(k + 1) != 0 ? 1 : 0;
        LuaCall(m_luaHost, DataScript::InitSkillTreeView, "dd", job, inherits);
    }
    session_events::ListChanged(SessionList::kSkillTree);
}

// Looks up a job in two steps: JobInheritTable turns the position into a key, and
// JOB_INHERIT_LIST2 holds a number or a table under that key. In a table the second element wins,
// so {7, 9} gives 9, while {7} and a plain 7 both give 7. The result is -1 when no number is found
// and 0 without a Lua state.
int CGameSession::GetInheritJobAt(int position) const {
    lua_State* L = m_luaHost ? m_luaHost->GetState() : nullptr;
    if (!L)
        return 0;
    const int top = lua_gettop(L);
    const int key = m_luaHost->GetTableInt("JobInheritTable", 0, position, nullptr);
    lua_settop(L, top);
    int first = -1, second = -1;
    lua_getglobal(L, "JOB_INHERIT_LIST2");
    if (lua_istable(L, -1)) {
        lua_pushnumber(L, key);
        lua_gettable(L, -2);
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, 1);
            if (lua_isnumber(L, -1))
                first = int(lua_tonumber(L, -1));
            // The first element still lies on top of the stack, so the table is now at -2.
            lua_rawgeti(L, -2, 2);
            if (lua_isnumber(L, -1))
                second = int(lua_tonumber(L, -1));
        } else if (lua_isnumber(L, -1)) {
            first = int(lua_tonumber(L, -1));
        }
    }
    // The branches above leave different numbers of values on the stack; this drops them all.
    lua_settop(L, top);
    return second != -1 ? second : first;
}

void CGameSession::AddSkillTreeEntry(int tab, int id, const char* name, int treePos, int maxLevel,
                                     int raise) {
    if (!name || !*name || treePos == -1 || maxLevel == -1)
        return;
    // Comes before the range check, so ids 2000 to 2532 land in tab 2 whatever tab was passed.
    if (IsTreeTab2Skill(id))
        tab = 2;
    if (tab < 0 || tab >= kSkillTreeTabs)
        return;
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = id;
    skill.m_name = name;
    skill.m_treePos = treePos;
    skill.m_maxLevel = maxLevel;
    skill.m_treeRaise = raise;
    m_skillTree[tab].push_back(skill);
}

void CGameSession::AddSkillTreeNeed(int id, int neededId, int neededLevel) {
    if (id == -1 || neededId == -1 || neededLevel == -1)
        return;
    // The skill must already be in the tree; a need for an unknown id is dropped.
    SkillInfo* entry = FindSkillTreeEntry(id);
    if (entry && entry->m_valid)
        entry->m_needSkills.push_back({neededId, neededLevel});
}

// Has to run before the tree is updated, because it compares the incoming level with the tree's: 3
// in the tree and 5 coming in stores {3, 5}. After the update both would be 5 and no note would be
// made.
void CGameSession::NoteSkillRaise(const SkillInfo& skill) {
    if (skill.m_level == 0)
        return;
    const SkillInfo* entry = FindSkillTreeEntry(skill.m_skillId);
    if (entry && entry->m_level < skill.m_level) {
        m_skillRaiseNotes[skill.m_skillId] = {entry->m_level, skill.m_level};
        m_skillRaisePending[skill.m_skillId] = 1;
    }
}

void CGameSession::NoteSkillLevel(SkillInfo& skill) {
    auto note = m_skillRaiseNotes.find(skill.m_skillId);
    if (note != m_skillRaiseNotes.end()) {
        auto& [oldLevel, newLevel] = note->second;
        // With a note of {3, 5}, level 3 or 6 ends the note. Level 4 becomes the note's old level
        // and the record is lifted to 5. Level 5 changes nothing.
        if (skill.m_level == oldLevel || skill.m_level > newLevel) {
            m_skillRaiseDone.push_back(skill.m_skillId);
        } else if (oldLevel < skill.m_level && skill.m_level < newLevel) {
            oldLevel = skill.m_level;
            skill.m_level = newLevel;
        }
    }
    FlushSkillRaiseNotes();
}

void CGameSession::ApplySkillRaiseNote(const SkillInfo& skill, SkillInfo& shown) {
    auto note = m_skillRaiseNotes.find(shown.m_skillId);
    if (note == m_skillRaiseNotes.end())
        return;
    // The old level is shown even when the new one has arrived; the note is merely queued here and
    // goes at the next flush.
    shown.m_level = note->second.first;
    if (skill.m_level == note->second.second)
        m_skillRaiseDone.push_back(skill.m_skillId);
}

void CGameSession::GetSkillRaiseFromLevel(int& level, int shownId, int id) {
    auto note = m_skillRaiseNotes.find(id);
    if (note == m_skillRaiseNotes.end())
        return;
    if (id != shownId) {
        level = note->second.first;
        return;
    }
    // For the shown skill itself the old level is handed out once, until MarkSkillsSeen sets the
    // mark again. An id without a mark gets a 0 here and leaves level alone.
    uint8_t& pending = m_skillRaisePending[id];
    if (pending) {
        level = note->second.first;
        pending = 0;
    }
}

void CGameSession::DropSkillRaiseNote(int id) {
    // An id may be queued twice; the second erase returns 0 and does nothing.
    if (m_skillRaiseNotes.erase(id))
        m_skillRaisePending.erase(id);
}

void CGameSession::FlushSkillRaiseNotes() {
    for (int id : m_skillRaiseDone)
        DropSkillRaiseNote(id);
    m_skillRaiseDone.clear();
}

void CGameSession::ZeroFirstSkillRaiseNote() {
    // The map is ordered by id, so this is the note with the lowest skill id, not the oldest one.
    if (!m_skillRaiseNotes.empty())
        m_skillRaiseNotes.begin()->second.first = 0;
}

void CGameSession::MarkSkillsSeen() {
    for (auto& [id, mark] : m_skillRaisePending)
        mark = 1;
}
