#include "session/game_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <lua.hpp>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "files/file_mgr.h"

namespace {

struct ScriptFile {
    const char* name;
    bool disk; // a file of the program folder, from the disk only
};

const ScriptFile kFirstScripts[] = {
    {"Lua Files\\DataInfo\\ChangeDirectoryList", false},
    {"Lua Files\\MsgString_KR", false},
    {"Lua Files\\Common", false},
    {"Lua Files\\wndInfo", false},
    {"Lua Files\\HotKey", false},
    {"SaveData\\UserKeys_s", true},
};

const ScriptFile kNameScripts[] = {
    {"Lua Files\\Emotion\\EmotionList_F", false}, {"Lua Files\\Emotion\\EmotionList", false},
    {"Lua Files\\DataInfo\\NPCIdentity", false},  {"Lua Files\\DataInfo\\jobName_F", false},
    {"Lua Files\\DataInfo\\jobName", false},      {"Lua Files\\DataInfo\\PetInfo", false},
    {"Lua Files\\DataInfo\\AccessoryId", false},  {"Lua Files\\DataInfo\\accName_F", false},
    {"Lua Files\\DataInfo\\accName", false},      {"xofyldas", false},
};

const ScriptFile kSkillScripts[] = {
    {"Lua Files\\SkillInfoz\\jobinheritlist", false},
    {"Lua Files\\SkillInfoz\\SkillID", false},
    {"Lua Files\\SkillInfoz\\SkillInfoList", false},
    {"Lua Files\\SkillInfoz\\SkillDescript", false},
    {"Lua Files\\SkillInfoz\\skilltreeview", false},
    {"Lua Files\\SkillInfoz\\SkillInfo_F", false},
    {"Lua Files\\StateIcon\\EFSTIDs", false},
    {"Lua Files\\StateIcon\\StateIconInfo", false},
    {"Lua Files\\StateIcon\\StateIconInfo_F", false},
    {"Lua Files\\StateIcon\\StateIconImgInfo", false},
    {"lua files\\quest\\EPQuest\\EP_141Quest_List", false},
    {"lua files\\quest\\EPQuest\\QuestInfo\\epsoid141_list", false},
    {"lua files\\quest\\LocalQuest\\LOCAL_MalayaQuest_list", false},
    {"lua files\\quest\\LocalQuest\\QuestInfo\\l_malaya_list", false},
    {"lua files\\quest\\LocalQuest\\LOCAL_DewataQuest_List", false},
    {"lua files\\quest\\LocalQuest\\QuestInfo\\l_dewata_list", false},
    {"lua files\\quest\\Quest_function", false},
};

const char kOptionScript[] = "SaveData\\OptionInfo";
const char kFallbackChatTabName[] = "General";

const ScriptFile kOptionScripts[] = {
    {"System\\LuaFiles514\\OptionInfo", true},
    {"Lua Files\\OptionInfo\\CmdInfo", false},
    {"Lua Files\\OptionInfo\\OptionInfo_F", false},
    {kOptionScript, true},
    {"Lua Files\\DataInfo\\SpriteRobeId", false},
    {"Lua Files\\DataInfo\\SpriteRobeName_F", false},
    {"Lua Files\\DataInfo\\SpriteRobeName", false},
    {"Lua Files\\SprEditInfo\\2DLayerDir_F", false},
    {"Lua Files\\SprEditInfo\\BigLayerDir_male", false},
    {"Lua Files\\SprEditInfo\\BigLayerDir_female", false},
    {"Lua Files\\SprEditInfo\\SmallLayerDir_male", false},
    {"Lua Files\\SprEditInfo\\SmallLayerDir_female", false},
    {"Lua Files\\Admin\\PCIdentity", false},
    {"Lua Files\\RidingSprEditInfo\\RidingSprEditInfo_F", false},
    {"Lua Files\\RidingSprEditInfo\\RidingSprEditInfo", false},
    {"Lua Files\\DataInfo\\NpcLocationRadius", false},
    {"Lua Files\\DataInfo\\NpcLocationRadius_F", false},
    {"Lua Files\\Effect\\NewEffect_F", false},
    {"Lua Files\\Effect\\NewEffectFrame_F", false},
    {"Lua Files\\EffectTool\\EffectToolUtil", false},
    {"Lua Files\\SkillEffectInfo\\EffectID", false},
    {"Lua Files\\SkillEffectInfo\\ActorState", false},
    {"Lua Files\\SkillEffectInfo\\SkillEffectInfoList", false},
    {"Lua Files\\SkillEffectInfo\\SkillEffectInfo_F", false},
    {"Lua Files\\DataInfo\\RarivMoveMapServiceList", false},
    {"Lua Files\\DataInfo\\RarivMoveMapServiceList_F", false},
};

const ScriptFile kLastScripts[] = {
    {"Lua Files\\DataInfo\\HelpMsgStr", false},
    {"Lua Files\\EntryQueue\\EntryQueueList", false},
};

// The navigation files of a server type; the seventh of the local set spells its name with a
// lower-case n.
const char* const kNaviStems[] = {"Navi_f_",           "Navi_Map_",   "Navi_Npc_",
                                  "Navi_Mob_",         "Navi_Link_",  "Navi_LinkDistance_",
                                  "Navi_NpcDistance_", "Navi_Scroll_"};

bool Run(CLuaHost* host, const ScriptFile& file) {
    return host->LoadScript(file.name, !file.disk, file.disk);
}

template <size_t N> void RunAll(CLuaHost* host, const ScriptFile (&files)[N]) {
    for (const ScriptFile& file : files)
        Run(host, file);
}

// A saved option file that does not run would fail at every start: it is kept aside under a
// name of its own and the options take their defaults.
void SetAsideOptionFile() {
    std::string path;
    if (!g_fileMgr.DiskPath("SaveData\\OptionInfo.lua", false, &path))
        return;
    std::error_code error;
    std::string aside;
    for (int n = 0; n < 1000; ++n) {
        aside = path + ".damaged" + (n ? "." + std::to_string(n) : std::string());
        if (!std::filesystem::exists(aside, error))
            break;
    }
    std::filesystem::rename(path, aside, error);
    g_fileMgr.ForgetDiskListings();
    std::fprintf(stderr, "The option file did not run to its end and was kept as %s\n",
                 aside.c_str());
}

// The option scripts may keep a table they find; the one the failed file filled must go.
void ForgetSavedOptions(CLuaHost* host) {
    lua_State* L = host->GetState();
    if (!L || !lua_checkstack(L, 2))
        return;
    lua_pushstring(L, "OptionInfoList");
    lua_newtable(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

// The globals as they were at one point of the data load: whatever a failed saved file assigned
// to them, and the tables the option scripts made and it filled (the switches the option scripts
// apply later), go when they are restored.
class GlobalsSnapshot {
public:
    explicit GlobalsSnapshot(lua_State* L) : m_state(L) {
        if (!L || !lua_checkstack(L, 4))
            return;
        lua_newtable(L);
        lua_pushnil(L);
        while (lua_next(L, LUA_GLOBALSINDEX)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    ~GlobalsSnapshot() {
        if (m_ref != LUA_NOREF && m_ref != LUA_REFNIL)
            luaL_unref(m_state, LUA_REGISTRYINDEX, m_ref);
    }
    GlobalsSnapshot(const GlobalsSnapshot&) = delete;
    GlobalsSnapshot& operator=(const GlobalsSnapshot&) = delete;

    void Restore() {
        lua_State* L = m_state;
        if (m_ref == LUA_NOREF || m_ref == LUA_REFNIL || !lua_checkstack(L, 6))
            return;
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
        const int saved = lua_gettop(L);
        // Changed and new names first: a traversal may change or clear the fields it walks.
        lua_pushnil(L);
        while (lua_next(L, LUA_GLOBALSINDEX)) {
            lua_pushvalue(L, -2);
            lua_rawget(L, saved);
            if (!lua_rawequal(L, -1, -2)) {
                lua_pushvalue(L, -3);
                lua_insert(L, -2);
                lua_rawset(L, LUA_GLOBALSINDEX);
            } else {
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        // Then the names the file removed.
        lua_pushnil(L);
        while (lua_next(L, saved)) {
            lua_pushvalue(L, -2);
            lua_rawget(L, LUA_GLOBALSINDEX);
            const bool gone = lua_isnil(L, -1);
            lua_pop(L, 1);
            if (gone) {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, LUA_GLOBALSINDEX);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_settop(L, saved - 1);
    }

private:
    lua_State* m_state;
    int m_ref = LUA_NOREF;
};

// The saved option file runs within the user scripts' limits. One that fails, or stops at a
// limit, may have set some options and switches before it did: the switches it set go back, the
// globals are as before the option scripts, the options are emptied and the option scripts
// before the file run again, so that every option and switch is as it would be without the file.
void RunSavedOptions(CGameSession& session, CLuaHost* host, GlobalsSnapshot& beforeOptions) {
    const ScriptFile* saved =
        std::find_if(std::begin(kOptionScripts), std::end(kOptionScripts),
                     [](const ScriptFile& f) { return f.name == kOptionScript; });
    const size_t switched = session.m_switchedCommands.size();
    std::string path;
    if (Run(host, *saved) || !g_fileMgr.DiskPath("SaveData\\OptionInfo.lua", false, &path))
        return;
    SetAsideOptionFile();
    session.UndoSwitchedCommands(switched);
    beforeOptions.Restore();
    ForgetSavedOptions(host);
    for (const ScriptFile* file = std::begin(kOptionScripts); file != saved; ++file)
        Run(host, *file);
}

void RunOptionScripts(CGameSession& session, CLuaHost* host) {
    GlobalsSnapshot beforeOptions(host->GetState());
    for (const ScriptFile& file : kOptionScripts) {
        if (file.name == kOptionScript)
            RunSavedOptions(session, host, beforeOptions);
        else
            Run(host, file);
    }
}

} // namespace

void CGameSession::LoadScriptDataFiles() {
    if (!m_luaHost) {
        m_luaHost = &g_luaHost;
        if (!g_luaHost.GetState())
            g_luaHost.Open();
    }
    CLuaHost* host = m_luaHost;
    if (!host)
        return;
    RunAll(host, kFirstScripts);
    ResetTheHotKey();
    RunAll(host, kNameScripts);

    LoadChatLayout(host);
    RunAll(host, kSkillScripts);
    m_questTable.BuildCounts(host);
    RunOptionScripts(*this, host);
    LoadNavigationScripts();
    RunAll(host, kLastScripts);

    ConnectSpritePathBuilder();
}

void CGameSession::UndoSwitchedCommands(size_t count) {
    while (m_switchedCommands.size() > count) {
        const SwitchedCommand& last = m_switchedCommands.back();
        if (last.flag)
            *last.flag = last.previous;
        m_switchedCommands.pop_back();
    }
}

void CGameSession::LoadChatLayout(CLuaHost* host) {
    const ScriptFile saved = {"SaveData\\ChatWndInfo_U", true};
    bool fallback = !Run(host, saved);
    if (!fallback) {
        fallback = !host->PushGlobal("ChatSubWnd_1");
        if (lua_State* L = host->GetState())
            lua_settop(L, 0);
    }
    if (fallback)
        Run(host, {"Lua Files\\ChatWndInfo\\ChatWndInfo", false});
    Run(host, {"Lua Files\\ChatWndInfo\\ChatWndInfo_F", false});
    m_canDragWnd = host->GetGlobalInt("CanDragWnd") == 1;
    m_chatLayoutLoaded = true;
    if (lua_State* L = host->GetState())
        lua_settop(L, 0);
    // Data that brings no layout, saved or default, would leave the chat window without a place
    // to show any line: it gets one tab that shows every kind.
    if (m_chatTabList.empty() && m_subChatWndList.empty()) {
        ChatTabInfo tab;
        tab.name = kFallbackChatTabName;
        std::fill(std::begin(tab.option), std::end(tab.option), uint8_t(1));
        m_chatTabList.emplace(0, tab);
    }
}

void CGameSession::ResetTheHotKey() {
    LuaCall(m_luaHost, DataScript::ResetTheHotKey, "dddd", 1, 132, 192, 18);
    LuaCall(m_luaHost, DataScript::ResetTheHotKey, "dddd", 1, 135, 36, 18);
}

void CGameSession::LoadNavigationScripts() {
    if (!m_luaHost)
        return;
    const char* suffix = g_serverType == 0 ? "krpri" : g_serverType == 1 ? "krMor" : "krLoc";
    for (int i = 0; i < 8; ++i) {
        std::string name = std::string("Lua Files\\Navigation\\") + kNaviStems[i] + suffix;
        if (i == 6 && g_serverType != 0 && g_serverType != 1)
            name = "Lua Files\\Navigation\\Navi_npcDistance_krLoc";
        const bool ran = m_luaHost->LoadScript(name.c_str(), true, false);
        if (i == 0 && !ran)
            return;
    }
    // The navigation system reads its tables from the state when it comes.
}

float CGameSession::GetNpcLocationRadius(int index) {
    int r = 0;
    LuaCall(m_luaHost, DataScript::GetNpcLocationRadius, "d>d", index, &r);
    if (r != 0)
        return float(2 * r + 1);
    if (index < 0 || size_t(index) >= m_jobSizes.size())
        return 1.0f;
    return m_jobSizes[size_t(index)];
}
