/*
 * Gives the skill window tests a Lua host with fixed answers, skill records with known values and
 * a way to read both back. SetUp opens the host, loads the scripts and only then hands the host to
 * the session, from which the windows reach it. A test fills the session's lists with MakeSkill,
 * drives a window, and checks the script's counters through ScriptNumber or the mode's calls
 * through CallsOf. TearDown empties the global session again, since it lasts longer than a test.
 */
#pragma once
// The skill windows' test set-up: the recording game mode as the current mode, a script host
// that names skills and counts the description calls, and skill records made to measure.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <utility>
#include <vector>

#include "app/lua_host.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/windows/items/item_window_fixture.h"

// GetSkillDescript counts its calls and keeps the last flag; lastFlag is -1 until the first call.
// Skills 7 and 8007 are the ones with a selectable level.
inline constexpr char kSkillScripts[] = R"(
descriptCalls = 0
lastFlag = -1
function GetSkillName(id) return "Skill" .. id end
function GetSkillIdName(id) return "SKILL_" .. id end
function IsLevelUseSkill(id) return id == 7 or id == 8007 end
function GetSkillDescript(job, id, flag)
    descriptCalls = descriptCalls + 1
    lastFlag = flag
    return "About skill " .. id
end
function GetLevelUseSpAmount(id, level) return level * 2 end
)";

// Without the optional arguments the skill can be raised and needs no other skill. The SP cost is
// 10 for every record.
inline SkillInfo MakeSkill(int id, int level, int maxLevel, int treePos, int upgradable = 1,
                           int clickRaise = 1, std::list<std::pair<int, int>> needs = {}) {
    SkillInfo s;
    s.m_valid = 1;
    s.m_skillId = id;
    s.m_useType = 1;
    s.m_level = level;
    s.m_spCost = 10;
    s.m_upgradable = upgradable;
    s.m_name = "SKILL_" + std::to_string(id);
    s.m_treePos = treePos;
    s.m_maxLevel = maxLevel;
    s.m_treeRaise = clickRaise;
    s.m_needSkills = std::move(needs);
    return s;
}

class SkillWindowTest : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_scripts.Open();
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(), kSkillScripts), 0);
        g_session.m_luaHost = &m_scripts;
        // A 0 stands for a level not chosen yet; the companion list replaces it by the learned
        // level on a refresh.
        g_session.m_skillUseLevels.assign(CGameSession::kSkillUseLevelCount, 0);
        g_session.m_homunSkillUseLevels.assign(CGameSession::kHomunSkillUseLevelCount, 0);
        g_session.m_merceSkillUseLevels.assign(CGameSession::kMerceSkillUseLevelCount, 0);
    }
    void TearDown() override {
        // The host is a member of the fixture and is destroyed with it, so the session must not
        // keep its address.
        g_session.m_luaHost = nullptr;
        for (CSkillList& list : g_session.m_skillTree)
            list.clear();
        g_session.m_extraSkillList.clear();
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_merceSkillList.clear();
        g_session.m_skillPoints = 0;
        g_session.m_homunSkillPoint = 0;
        g_session.m_merceSkillPoint = 0;
        g_session.Simplicity_SkillList = 0;
        g_session.Show_SkillDescript = 0;
        ItemWindowTest::TearDown();
    }
    // Reads a global number of the scripts and pops it again to leave the Lua stack as it was. A
    // missing or non-numeric global reads as 0, as lua_tonumber defines.
    int ScriptNumber(const char* name) {
        lua_State* L = m_scripts.GetState();
        lua_getglobal(L, name);
        const int value = int(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    }
    // Returns copies in the order of the calls, so the result stays valid after m_calls is
    // cleared.
    std::vector<ModeCall> CallsOf(int message) const {
        std::vector<ModeCall> calls;
        for (const ModeCall& call : m_mode.m_calls)
            if (call.message == message)
                calls.push_back(call);
        return calls;
    }
    CLuaHost m_scripts;
    KeptWindowRecords m_kept{"SKILLLISTWNDINFO"};
};
