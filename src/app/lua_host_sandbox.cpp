#include "app/lua_host_sandbox.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/window/window.h"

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

// The hook adds this many instructions to the run's count each time it fires, and looks at the
// clock and for a close signal; coroutines inherit the hook, so they draw on the same count.
constexpr long kHookStep = 100;

const char kPastBudget[] = "the script ran past its instruction budget";
const char kPastTime[] = "the script ran past its time";
const char kClosing[] = "the program is closing";

long g_budget = kUserScriptBudget;
size_t g_memoryCeiling = kUserScriptMemoryCeiling;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// True once the bytes have spent the budget.
bool Charge(UserScriptLimits* limits, size_t bytes) {
    limits->unchargedBytes += bytes;
    const size_t instructions = limits->unchargedBytes / kUserScriptBytesPerInstruction;
    limits->unchargedBytes %= kUserScriptBytesPerInstruction;
    const long room = g_budget - std::min(limits->spent, g_budget);
    if (instructions >= size_t(room)) {
        limits->spent = g_budget;
        return true;
    }
    limits->spent += long(instructions);
    return false;
}

void* LimitedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize) {
    UserScriptLimits* limits = static_cast<UserScriptLimits*>(ud);
    if (newSize == 0) {
        limits->memory -= oldSize;
        std::free(ptr);
        return nullptr;
    }
    if (newSize > oldSize) {
        const size_t growth = newSize - oldSize;
        if (growth > limits->ceiling - limits->memory) {
            limits->overrun = true;
            return nullptr;
        }
        // A run stopped for a reason builds nothing more; the hook ends it at the next count.
        if (limits->active && (limits->reason || Charge(limits, growth))) {
            limits->overrun = true;
            if (!limits->reason)
                limits->reason = kPastBudget;
            return nullptr;
        }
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

// Why the run must stop now, or null.
const char* StopReason(UserScriptLimits* limits) {
    // The charges never take the count past the budget.
    limits->spent += std::min(kHookStep, g_budget - limits->spent);
    if (limits->spent >= g_budget)
        return kPastBudget;
    if (NowMs() >= limits->deadline)
        return kPastTime;
    if (platform::CloseSignalled())
        return kClosing;
    return nullptr;
}

void CountHook(lua_State* L, lua_Debug*) {
    UserScriptLimits* limits = LimitsOf(L);
    // A coroutine the script left behind keeps the hook after its run.
    if (!limits || !limits->active)
        return;
    if (!limits->reason)
        limits->reason = StopReason(limits);
    if (limits->reason)
        StopUserScript(L, limits->reason);
}

void CloseHook(lua_State* L, lua_Debug*) {
    if (!platform::CloseSignalled())
        return;
    // Every further instruction fails too, so that a protected call cannot swallow it.
    lua_sethook(L, CloseHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", kClosing);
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
    limits->unchargedBytes = 0;
    limits->overrun = false;
    limits->reason = nullptr;
    limits->deadline = NowMs() + kUserScriptTimeLimit;
    limits->active = true;
    limits->ceiling = limits->memory + std::min(g_memoryCeiling, SIZE_MAX - limits->memory);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, int(std::min(kHookStep, g_budget)));
    int status = lua_pcall(L, args, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    limits->active = false;
    limits->ceiling = SIZE_MAX;
    // A stop for a reason may surface as a refused allocation, or after the script's last
    // instruction: the reason is the error.
    if (limits->reason && (status == 0 || status == LUA_ERRMEM)) {
        if (status != 0)
            lua_pop(L, 1);
        lua_pushstring(L, limits->reason);
        status = LUA_ERRRUN;
    } else if (status == 0 && limits->overrun) {
        lua_pushstring(L, "not enough memory");
        status = LUA_ERRMEM;
    }
    return status;
}

int CallDataChunk(lua_State* L, int args) {
    lua_sethook(L, CloseHook, LUA_MASKCOUNT, int(kHookStep));
    const int status = lua_pcall(L, args, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    return status;
}

void ChargeUserScript(lua_State* L, size_t bytes) {
    UserScriptLimits* limits = LimitsOf(L);
    if (!limits || !limits->active)
        return;
    if (!limits->reason && Charge(limits, bytes))
        limits->reason = kPastBudget;
    if (limits->reason)
        StopUserScript(L, limits->reason);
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
