#pragma once

struct lua_State;

// An owning handle of a short-lived private script state.
class NLuaState {
public:
    NLuaState();
    virtual ~NLuaState();
    NLuaState(const NLuaState&) = delete;
    NLuaState& operator=(const NLuaState&) = delete;

    lua_State* GetState() const { return m_state; }
    int IsOpened() const { return m_opened; }

private:
    lua_State* m_state = nullptr;
    int m_opened = 0;
};

// A thread of an NLuaState. Threads belong to their state, so this never closes it.
class NLuaThread {
public:
    explicit NLuaThread(NLuaState& owner);
    virtual ~NLuaThread() = default;
    NLuaThread(const NLuaThread&) = delete;
    NLuaThread& operator=(const NLuaThread&) = delete;

    lua_State* GetThread() const { return m_thread; }
    int IsOpened() const { return m_opened; }

private:
    lua_State* m_thread = nullptr;
    int m_opened = 0;
};
