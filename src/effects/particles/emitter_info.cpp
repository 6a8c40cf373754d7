/*
 * Loads the settings of a map's emitters from Lua and applies them. LoadEmitterInfo turns the
 * world name into a script name and a table name, has the script read, then runs the emitters
 * ahead so that they do not start empty. LuaSetEffectInfo is the function for Lua that passes one
 * setting to one emitter, chosen by its number.
 */
#include "effects/particles/emitter_info.h"

#include <cmath>

#include <lua.hpp>

#include "app/lua_host.h"
#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/effect_mgr.h"
#include "effects/particles/effect_scene.h"
#include "world/game_services.h"

namespace {

constexpr int kPrewarmSteps = 600;

// A Lua number as an int when it can be one.
bool ToInt(double v, int& out) {
    // The conversion cuts off the fraction, so the limits are exclusive and one beyond the int
    // range: 2147483647.9 still becomes 2147483647.
    if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0)
        return false;
    out = int(v);
    return true;
}

} // namespace

std::string EmitterMapName(const std::string& worldName) {
    std::string name = worldName;
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at >= 4)
        name.erase(at - 4, 3);
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// The '@' is left out of the table name, so "1@tower" gives "_1tower_emitterInfo".
std::string EmitterTableName(const std::string& mapName) {
    std::string table = "_" + mapName + "_emitterInfo";
    const size_t at = table.find('@');
    if (at != std::string::npos)
        table.erase(at, 1);
    return table;
}

bool IsPlainEmitterMapName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (char c : name)
        if (c == '\\' || c == '/' || c == ':' || c == '\0')
            return false;
    return true;
}

void CEffectMgr::LoadEmitterInfo(bool checkOpened) {
    if (m_emitters.empty())
        return;
    const CGameServices* mode = GameServices();
    const std::string map = EmitterMapName(mode ? mode->GetWorldName() : std::string());
    // A name that would lead the script path out of its folder loads nothing: the emitters
    // keep their defaults.
    if (IsPlainEmitterMapName(map)) {
        CLuaHost* host = &g_luaHost;
        const std::string table = EmitterTableName(map);
        unsigned char opened = 0;
        // A failed query counts as not opened, so the script is loaded rather than skipped.
        if (checkOpened &&
            !LuaCall(host, DataScript::IsOpenedEmitterInfoFiles, "s>b", table.c_str(), &opened))
            opened = 0;
        if (!checkOpened || !opened)
            host->LoadScript(("Lua Files\\EffectTool\\" + map).c_str(), true, false);
        LuaCall(host, DataScript::ReadEmitterInfoz, "s", table.c_str());
    }
    // Prewarm a copy of the list: a step never retires an emitter without owner, but the list
    // is not to be walked while it could change.
    const std::vector<CEffect*> emitters = m_emitters;
    const effect_scene::Snapshot scene;
    // The steps call Process directly, so the distance to the player plays no part. They come
    // after the settings so that the particles already follow them.
    for (CEffect* emitter : emitters)
        for (int i = 0; i < kPrewarmSteps; ++i)
            emitter->Process();
}

int LuaSetEffectInfo(lua_State* L) {
    int index = 0, key = 0;
    const bool indexOk = ToInt(luaL_checknumber(L, 1), index);
    const bool keyOk = ToInt(luaL_checknumber(L, 2), key);
    if (!indexOk || !keyOk || !g_effectMgr)
        return 0;
    // A negative index turns into a huge unsigned one, for which GetEmitter returns null.
    auto* emitter = dynamic_cast<CEmitterEffect*>(g_effectMgr->GetEmitter(unsigned(index)));
    const int count = CEmitterEffect::SettingValueCount(key);
    if (!emitter || count < 0)
        return 0;
    // The array holds four values, so SettingValueCount must not return more than that for any
    // key.
    double values[4] = {};
    for (int i = 0; i < count; ++i)
        values[i] = luaL_checknumber(L, 3 + i);
    // Key 10 takes a text as its third argument. Lua owns the string, so it must be copied if it
    // is to outlast this call.
    const char* text = key == 10 ? luaL_checklstring(L, 3, nullptr) : nullptr;
    emitter->ApplySetting(key, values, text);
    return 0;
}
