/*
 * Carries the scripts' calls over to g_session and checks the sub-chat-window values on the way,
 * since scripts may pass any number. A window is first added under its key, with place and size
 * brought into range, and only then can its options be set. Skill and random calls pass through
 * without state kept here.
 */
#include "session/script_seams.h"

#include "app/display_options.h"
#include "app/lua_host_seams.h"
#include "common/random.h"
#include "session/game_session.h"

namespace {

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

class CSessionScriptSeams : public CLuaHostSeams {
public:
    int SubChatWndCount(bool onList) override { return int(List(onList).size()); }
    bool AddSubChatWnd(bool onList, int key, const std::string& name, int a, int b, int c,
                       int d) override {
        ChatTabInfo entry;
        entry.name = name;
        // A place or size past any screen would overflow the windows' arithmetic; it takes
        // what a new window takes, the cascade place or the default size.
        const bool placed = InRange(a, -kLargestScreenSide, kLargestScreenSide) &&
                            InRange(b, -kLargestScreenSide, kLargestScreenSide);
        // Both coordinates stand or fall together: a = 100 with b out of range stores -1, -1 and
        // not 100, -1.
        entry.x = placed ? a : -1;
        entry.y = placed ? b : -1;
        // Width and height are judged one by one, so a negative d stores h = 0 while a valid c is
        // kept.
        entry.w = InRange(c, 0, kLargestScreenSide) ? c : 0;
        entry.h = InRange(d, 0, kLargestScreenSide) ? d : 0;
        return List(onList).emplace(key, entry).second;
    }
    // Options run 1..20; any other number would write outside the record and is ignored.
    bool SetSubChatWndOption(bool onList, int key, int index, bool value) override {
        auto it = List(onList).find(key);
        if (it == List(onList).end() || index < 1 || index > ChatTabInfo::kOptionCount)
            return false;
        // Scripts count options from 1: index 1 lands in option[0] and index 20 in option[19].
        it->second.option[index - 1] = value ? 1 : 0;
        return true;
    }
    void AddSkill(int tab, int skillId, const char* name, int treePos, int maxLevel,
                  int raise) override {
        g_session.AddSkillTreeEntry(tab, skillId, name, treePos, maxLevel, raise);
    }
    bool AddSkillRequirement(int skillId, int neededId, int neededLevel) override {
        g_session.AddSkillTreeNeed(skillId, neededId, neededLevel);
        // Tells whether skillId has an entry after the call; neededId plays no part in the answer.
        return g_session.FindSkillTreeEntry(skillId) != nullptr;
    }
    int Random(int low, int high) override {
        return high <= low ? low : low + Rand() % (high - low + 1);
    }

private:
    static ChatTabList& List(bool onList) {
        return onList ? g_session.m_chatTabList : g_session.m_subChatWndList;
    }
};

} // namespace

CLuaHostSeams& SessionScriptSeams() {
    static CSessionScriptSeams seams;
    return seams;
}
