/*
 * Carries the scripts' calls over to g_session: the sub-chat-window calls work on one of two maps
 * chosen by onList, the skill calls go on to the skill tree, and random numbers come from Rand.
 * The object keeps no state of its own, so one shared instance serves every caller.
 */
#include "session/script_links.h"

#include "app/lua_host_seams.h"
#include "common/random.h"
#include "session/game_session.h"

namespace {

class CSessionScriptLinks : public CLuaHostSeams {
public:
    int SubChatWndCount(bool onList) override { return int(List(onList).size()); }
    bool AddSubChatWnd(bool onList, int key, const std::string& name, int a, int b, int c,
                       int d) override {
        SubChatWndInfo entry;
        entry.m_name = name;
        entry.m_values[0] = a;
        entry.m_values[1] = b;
        entry.m_values[2] = c;
        entry.m_values[3] = d;
        // The first entry for a key stays: adding key 3 again changes nothing and returns false.
        return List(onList).emplace(key, entry).second;
    }
    bool SetSubChatWndOption(bool onList, int key, int index, bool value) override {
        auto it = List(onList).find(key);
        if (it == List(onList).end())
            return false;
        it->second.m_options[index] = value;
        return true;
    }
    void AddSkill(int tab, int skillId, const char* name, int treePos, int maxLevel,
                  int raise) override {
        g_session.AddSkillTreeEntry(tab, skillId, name, treePos, maxLevel, raise);
    }
    bool AddSkillRequirement(int skillId, int neededId, int neededLevel) override {
        g_session.AddSkillTreeNeed(skillId, neededId, neededLevel);
        return g_session.FindSkillTreeEntry(skillId) != nullptr;
    }
    int Random(int low, int high) override {
        // The + 1 makes high reachable: 1 to 6 gives 1 + Rand() % 6. An empty or reversed range
        // returns low, which also keeps the modulus above zero.
        return high <= low ? low : low + Rand() % (high - low + 1);
    }

private:
    static std::map<int, SubChatWndInfo>& List(bool onList) {
        return onList ? g_session.m_chatWndMaps.m_on : g_session.m_chatWndMaps.m_off;
    }
};

} // namespace

CLuaHostSeams& SessionScriptLinks() {
    static CSessionScriptLinks links;
    return links;
}
