#pragma once
// The map emitters' side of the Lua boundary.

#include <string>

struct lua_State;

// SetEffectInfo(emitter index, key, values ...) for the scripts: one setting of one emitter of
// the current map. Registered in the main script state.
int LuaSetEffectInfo(lua_State* L);

// The map name of a world file name as the emitter files are named: one "@" tag loses the three
// characters before its position when it stands at 4 or later, and the extension goes.
std::string EmitterMapName(const std::string& worldName);
// "_" + map name + "_emitterInfo" without its first "@".
std::string EmitterTableName(const std::string& mapName);
// A map name that can stand in a script path: one plain name.
bool IsPlainEmitterMapName(const std::string& mapName);
