#include "app/lua_state.h"

#include <lua.hpp>

NLuaState::NLuaState() : m_state(luaL_newstate()) {
    m_opened = m_state != nullptr ? 1 : 0;
}

NLuaState::~NLuaState() {
    if (m_state)
        lua_close(m_state);
}

NLuaThread::NLuaThread(NLuaState& owner) {
    if (lua_State* L = owner.GetState()) {
        m_thread = lua_newthread(L);
        // Keep it reachable while the state lives; the state's stack is not ours to hold.
        luaL_ref(L, LUA_REGISTRYINDEX);
        m_opened = m_thread != nullptr ? 1 : 0;
    }
}
