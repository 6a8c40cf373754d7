#include "app/lua_host_sandbox.h"

#include <lua.hpp>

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

} // namespace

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
