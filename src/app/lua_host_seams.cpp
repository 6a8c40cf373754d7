#include "app/lua_host_seams.h"

#include <lua.hpp>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/random.h"
#include "text/msg_string.h"

// The message-string text comes from its table, the emotion request goes to the current mode
// and the chat-command switches to the game mode's functions once start-up has installed them;
// the other least bodies store nothing and every query answers "not there".

std::string CLuaHostSeams::GetMsgString(int id) {
    return GetMsgStr(id);
}

int CLuaHostSeams::SubChatWndCount(bool) {
    return 0;
}

bool CLuaHostSeams::AddSubChatWnd(bool, int, const std::string&, int, int, int, int) {
    return false;
}

bool CLuaHostSeams::SetSubChatWndOption(bool, int, int, bool) {
    return false;
}

void CLuaHostSeams::RequestEmotion(int emotion) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(31, emotion, 0, 0, 0);
}

int CLuaHostSeams::Random(int low, int high) {
    return high <= low ? low : low + Rand() % (high - low + 1);
}

namespace {
CmdSwitchGetter g_getCmdSwitch = nullptr;
CmdSwitchSetter g_setCmdSwitch = nullptr;
} // namespace

void SetCmdSwitchFunctions(CmdSwitchGetter get, CmdSwitchSetter set) {
    g_getCmdSwitch = get;
    g_setCmdSwitch = set;
}

bool CLuaHostSeams::GetCmdSwitch(const char* name, int& value) {
    return g_getCmdSwitch && g_getCmdSwitch(name, value);
}

void CLuaHostSeams::SetCmdSwitch(const char* name, int value) {
    if (g_setCmdSwitch)
        g_setCmdSwitch(name, value);
}

void CLuaHostSeams::AddSkill(int, int, const char*, int, int, int) {}

bool CLuaHostSeams::AddSkillRequirement(int, int, int) {
    return false;
}

namespace {
// Accepts its arguments and returns nothing: the tables these functions fill belong to
// subsystems that are not connected yet.
int IgnoreCall(lua_State*) {
    return 0;
}

LuaHostFunction g_setEffectInfo = nullptr;
LuaRegistrar g_worldMapRegistrar = nullptr;
} // namespace

void SetEffectInfoFunction(LuaHostFunction function) {
    g_setEffectInfo = function;
}

void SetWorldMapLuaRegistrar(LuaRegistrar registrar) {
    g_worldMapRegistrar = registrar;
}

void CLuaHostSeams::RegisterSubsystemFunctions(lua_State* L) {
    lua_register(L, "SetEffectInfo", g_setEffectInfo ? g_setEffectInfo : IgnoreCall);
    if (g_worldMapRegistrar) {
        g_worldMapRegistrar(L);
    } else {
        lua_register(L, "AddItmeTokafraServiceMapList", IgnoreCall);
        lua_register(L, "AddItmeToExceptionMiniMapPosList", IgnoreCall);
    }
    lua_register(L, "AddEntryQueue", IgnoreCall);
}

namespace {
CLuaHostSeams g_leastSeams;
CLuaHostSeams* g_seams = &g_leastSeams;
} // namespace

CLuaHostSeams& LuaHostSeams() {
    return *g_seams;
}

void SetLuaHostSeams(CLuaHostSeams* seams) {
    g_seams = seams ? seams : &g_leastSeams;
}
