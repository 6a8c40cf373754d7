// The data load's name queries: 3679 "ReqJobName" and 999 "ReqAccName" calls through the
// program's call helper, against the same calls through the bare Lua C API.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "app/lua_host.h"
#include "support/allocation_counter.h"

namespace {

// Runs two one-line Lua functions along two routes, LuaCall with a format string and BareCall on
// the raw Lua stack, each benchmark with a host of its own filled by LoadScripts. Both add up the
// lengths of the returned names, so the strings are really read and the two routes do the same
// work. The allocation counter is constructed after the scripts are loaded.
const char kScripts[] = "function ReqJobName(id) return 'JOB_' .. id end "
                        "function ReqAccName(id) return '_ACC_' .. id end";

// Both ends are included: 81 + 600 + 2,998 ids make the 3,679 written into the item counts, so a
// changed range needs those changed too.
const int kJobRanges[][2] = {{45, 125}, {400, 999}, {1001, 3998}};

void LoadScripts(CLuaHost& host) {
    host.Open();
    luaL_dostring(host.GetState(), kScripts);
}

void BM_NameQueriesThroughLuaCall(benchmark::State& state) {
    CLuaHost host;
    LoadScripts(host);
    size_t bytes = 0;
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        for (const auto& range : kJobRanges)
            for (int id = range[0]; id <= range[1]; ++id) {
                // Starts as null on each pass, so a call that yields no string adds nothing.
                const char* name = nullptr;
                if (LuaCall(&host, "ReqJobName", "d>s", id, &name) && name)
                    bytes += std::char_traits<char>::length(name);
            }
        for (int id = 1; id <= 999; ++id) {
            const char* name = nullptr;
            if (LuaCall(&host, "ReqAccName", "d>s", id, &name) && name)
                bytes += std::char_traits<char>::length(name);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * (3679 + 999));
}
BENCHMARK(BM_NameQueriesThroughLuaCall)->Unit(benchmark::kMillisecond);

size_t BareCall(lua_State* L, const char* function, int id) {
    lua_getglobal(L, function);
    lua_pushnumber(L, id);
    size_t n = 0;
    if (lua_pcall(L, 1, 1, 0) == 0) {
        if (const char* name = lua_tostring(L, -1))
            n = std::char_traits<char>::length(name);
    }
    // Drops the result, or the error message after a failed call, so the stack does not grow. The
    // length is taken before this, because the string pointer is good while its value is on the
    // stack.
    lua_settop(L, 0);
    return n;
}

void BM_NameQueriesThroughTheBareApi(benchmark::State& state) {
    CLuaHost host;
    LoadScripts(host);
    lua_State* L = host.GetState();
    size_t bytes = 0;
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        for (const auto& range : kJobRanges)
            for (int id = range[0]; id <= range[1]; ++id)
                bytes += BareCall(L, "ReqJobName", id);
        for (int id = 1; id <= 999; ++id)
            bytes += BareCall(L, "ReqAccName", id);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * (3679 + 999));
}
BENCHMARK(BM_NameQueriesThroughTheBareApi)->Unit(benchmark::kMillisecond);

} // namespace
