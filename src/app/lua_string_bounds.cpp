#include "app/lua_string_bounds.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

#include "app/lua_host_sandbox.h"

namespace {

// Matching backtracks: its worst case grows with the subject's length to the power of the
// pattern's repetitions, times the pattern's own length (a plain find compares the pattern at
// every place of the subject). A search whose worst case passes this many steps is refused.
constexpr double kPatternWorkLimit = 1e8;

// No text longer than a user script may hold at all is worth building; the count of an empty
// text's repetitions is bounded by the same number, so that the loop ends soon too.
constexpr double kLongestBuiltText = double(kUserScriptMemoryCeiling);

const char kCostlyPattern[] = "the pattern is too costly for a user script";
const char kLongText[] = "the text is too long for a user script";

// Upvalues of every wrapper: the library's own function and whether the bounds hold only in
// user runs.
constexpr int kOriginal = 1;
constexpr int kUserRunsOnly = 2;

int PatternRepetitions(const char* p, size_t length) {
    int count = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = p[i];
        if (c == '%') {
            ++i;
        } else if (c == '[') {
            size_t j = i + 1;
            if (j < length && p[j] == '^')
                ++j;
            if (j < length && p[j] == ']')
                ++j;
            for (; j < length && p[j] != ']'; ++j)
                if (p[j] == '%')
                    ++j;
            i = j;
        } else if (c == '*' || c == '+' || c == '-' || c == '?') {
            ++count;
        }
    }
    return count;
}

bool Bounded(lua_State* L) {
    return !lua_toboolean(L, lua_upvalueindex(kUserRunsOnly)) || InUserScriptRun(L);
}

// In a user run the refusal ends the run, like an overrun of its budget; elsewhere it is an
// error of the call that the script may catch.
int Refuse(lua_State* L, const char* reason) {
    if (InUserScriptRun(L))
        return StopUserScript(L, reason);
    return luaL_error(L, "%s", reason);
}

// Calls the library's function with the arguments as given.
int CallOriginal(lua_State* L) {
    const int base = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(kOriginal));
    lua_insert(L, 1);
    lua_call(L, base, LUA_MULTRET);
    return lua_gettop(L);
}

double PatternWork(lua_State* L, bool plain) {
    size_t subjectLength = 0, patternLength = 0;
    luaL_checklstring(L, 1, &subjectLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const int repetitions = plain ? 0 : PatternRepetitions(pattern, patternLength);
    return std::pow(double(subjectLength) + 1.0, double(repetitions + 1)) *
           (double(patternLength) + 1.0);
}

// A search reads at least its subject and its pattern once; what it builds counts as it is
// allocated.
void ChargeTheScan(lua_State* L) {
    size_t subjectLength = 0, patternLength = 0;
    luaL_checklstring(L, 1, &subjectLength);
    luaL_checklstring(L, 2, &patternLength);
    ChargeUserScript(L, subjectLength + patternLength);
}

int BoundedMatch(lua_State* L) {
    if (Bounded(L)) {
        if (PatternWork(L, false) > kPatternWorkLimit)
            return Refuse(L, kCostlyPattern);
        ChargeTheScan(L);
    }
    return CallOriginal(L);
}

// find's fourth argument asks for a plain search.
int BoundedFind(lua_State* L) {
    if (Bounded(L)) {
        if (PatternWork(L, lua_toboolean(L, 4) != 0) > kPatternWorkLimit)
            return Refuse(L, kCostlyPattern);
        ChargeTheScan(L);
    }
    return CallOriginal(L);
}

int BoundedRep(lua_State* L) {
    if (Bounded(L)) {
        size_t length = 0;
        luaL_checklstring(L, 1, &length);
        const double count = luaL_checknumber(L, 2);
        // Written so that a count that is no number at all (NaN) is refused too.
        if (!(count <= 0.0) && !(count * double(std::max<size_t>(length, 1)) <= kLongestBuiltText))
            return Refuse(L, kLongText);
    }
    return CallOriginal(L);
}

struct Wrapper {
    const char* name;
    lua_CFunction function;
};
const Wrapper kWrappers[] = {
    {"find", BoundedFind},  {"match", BoundedMatch}, {"gmatch", BoundedMatch},
    {"gsub", BoundedMatch}, {"rep", BoundedRep},
};

} // namespace

void BoundStringFunctions(lua_State* L, bool inUserRunsOnly) {
    lua_getglobal(L, "string");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    for (const Wrapper& w : kWrappers) {
        lua_getfield(L, -1, w.name);
        if (lua_iscfunction(L, -1)) {
            lua_pushboolean(L, inUserRunsOnly);
            lua_pushcclosure(L, w.function, 2);
            lua_setfield(L, -2, w.name);
        } else {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}
