#include "app/lua_host_sandbox.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// Registry key of the environment, built once per state.
const char kEnvKey[] = "UserScriptEnvironment";

// Names a user script does not see. Reads give nil; writes stay inside its environment so that
// a user file cannot replace them for the data scripts either.
const char kBuildEnv[] = R"(
local G, rawset, setmetatable = ...
local hidden = {
  os = true, io = true, debug = true, package = true, require = true, module = true,
  loadfile = true, dofile = true, load = true, loadstring = true,
  getfenv = true, setfenv = true, newproxy = true, collectgarbage = true, gcinfo = true,
  c_ChangeDirectoryOfDatas = true,
}
local env = {}
setmetatable(env, {
  __index = function(_, k) if hidden[k] then return nil end return G[k] end,
  __newindex = function(t, k, v) if hidden[k] or k == "_G" then rawset(t, k, v) else G[k] = v end end,
  __metatable = false,
})
rawset(env, "_G", env)
return env
)";

// The hook adds this many instructions to the run's count each time it fires; coroutines
// inherit the hook, so they draw on the same count.
constexpr long kHookStep = 1000;

long g_budget = kUserScriptBudget;
size_t g_memoryCeiling = kUserScriptMemoryCeiling;

void* LimitedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize) {
    UserScriptLimits* limits = static_cast<UserScriptLimits*>(ud);
    if (newSize == 0) {
        limits->memory -= oldSize;
        std::free(ptr);
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > limits->ceiling - limits->memory) {
        limits->overrun = true;
        return nullptr;
    }
    void* block = std::realloc(ptr, newSize);
    if (block)
        limits->memory = limits->memory - oldSize + newSize;
    return block;
}

UserScriptLimits* LimitsOf(lua_State* L) {
    void* ud = nullptr;
    return lua_getallocf(L, &ud) == LimitedAlloc ? static_cast<UserScriptLimits*>(ud) : nullptr;
}

void CountHook(lua_State* L, lua_Debug*) {
    UserScriptLimits* limits = LimitsOf(L);
    // A coroutine the script left behind keeps the hook after its run.
    if (!limits || !limits->active)
        return;
    if (!limits->reason) {
        limits->spent += std::min(kHookStep, g_budget);
        if (limits->spent < g_budget)
            return;
    }
    StopUserScript(L,
                   limits->reason ? limits->reason : "the script ran past its instruction budget");
}

} // namespace

lua_State* NewLimitedState(UserScriptLimits* limits) {
    return lua_newstate(LimitedAlloc, limits);
}

int CallUserChunk(lua_State* L, int args) {
    UserScriptLimits* limits = LimitsOf(L);
    if (!limits) {
        lua_pop(L, args + 1);
        lua_pushstring(L, "user scripts run only in a state that counts their memory");
        return LUA_ERRRUN;
    }
    // The ceiling counts from what the state holds alive: garbage freed during the run would
    // otherwise give the script room past it.
    lua_gc(L, LUA_GCCOLLECT, 0);
    limits->spent = 0;
    limits->overrun = false;
    limits->reason = nullptr;
    limits->active = true;
    limits->ceiling = limits->memory + std::min(g_memoryCeiling, SIZE_MAX - limits->memory);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, int(std::min(kHookStep, g_budget)));
    int status = lua_pcall(L, args, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    limits->active = false;
    limits->ceiling = SIZE_MAX;
    if (status == 0 && limits->overrun) {
        lua_pushstring(L, limits->reason ? limits->reason : "not enough memory");
        status = limits->reason ? LUA_ERRRUN : LUA_ERRMEM;
    }
    return status;
}

int StopUserScript(lua_State* L, const char* reason) {
    if (UserScriptLimits* limits = LimitsOf(L)) {
        limits->overrun = true;
        limits->reason = reason;
    }
    // Every further instruction fails too.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    return luaL_error(L, "%s", reason);
}

bool InUserScriptRun(lua_State* L) {
    const UserScriptLimits* limits = LimitsOf(L);
    return limits && limits->active;
}

void SetUserScriptLimits(long budget, size_t memoryCeiling) {
    g_budget = budget > 0 ? budget : kUserScriptBudget;
    g_memoryCeiling = memoryCeiling > 0 ? memoryCeiling : kUserScriptMemoryCeiling;
}

bool PushUserEnv(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kEnvKey);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    if (luaL_loadbuffer(L, kBuildEnv, sizeof kBuildEnv - 1, "=sandbox") != 0) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // Raw reads: the globals may carry a metatable of the data scripts.
    lua_pushstring(L, "rawset");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "setmetatable");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isfunction(L, -1) || !lua_isfunction(L, -2)) {
        lua_pop(L, 4);
        return false;
    }
    if (lua_pcall(L, 3, 1, 0) != 0 || !lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kEnvKey);
    return true;
}

bool IsBinaryChunk(const char* buffer, size_t size) {
    return size > 0 && buffer[0] == LUA_SIGNATURE[0];
}

int LoadUserChunk(lua_State* L, const char* buffer, size_t size, const char* chunkName) {
    if (!lua_checkstack(L, 4)) {
        return LUA_ERRMEM;
    }
    if (IsBinaryChunk(buffer, size)) {
        lua_pushstring(L, "precompiled chunks are accepted only from the installed data");
        return LUA_ERRSYNTAX;
    }
    const int status = luaL_loadbuffer(L, buffer, size, chunkName);
    if (status != 0)
        return status;
    if (!PushUserEnv(L)) {
        lua_pop(L, 1);
        lua_pushstring(L, "cannot build the user script environment");
        return LUA_ERRRUN;
    }
    lua_setfenv(L, -2);
    return 0;
}
