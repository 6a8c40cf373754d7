#pragma once
// The host of the own homunculus's or mercenary's AI script. The scripts in "AI_morvet" are
// written by players, so they run in the user-script environment (no os, io, loadfile, binary
// chunks; dofile and require only inside that folder), each call within an instruction budget
// and the state within a memory ceiling. A script that cannot load or that overruns a limit is
// reported once and runs no more until the player switches that AI.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/lua_host_sandbox.h"

struct lua_State;
class CGameActor;

class CMercenaryAI {
public:
    static constexpr int kHomunculus = 0;
    static constexpr int kMercenary = 1;
    static constexpr uint32_t kRunInterval = 140;
    static constexpr uint32_t kPerformancePause = 3000;
    static constexpr int kPerformanceDone = 29;
    // One call of the script: Lua instructions and bytes the state may hold.
    static constexpr long kDefaultBudget = kUserScriptBudget;
    static constexpr size_t kDefaultMemoryCeiling = kUserScriptMemoryCeiling;

    explicit CMercenaryAI(int kind);
    virtual ~CMercenaryAI();
    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // 1: no path; 2: no state; 3: the script did not load or start (reported); 0: loaded.
    int LoadScript(const char* path);
    // 1 when an error in the script closed the state, else 0.
    int Run(uint32_t id);
    void Close();

    bool IsOpen() const { return m_luaState != nullptr; }
    // Set by a load error or an overrun; cleared when the player switches the AI.
    bool IsStopped() const { return m_stopped; }
    // The player switched this companion's AI: its script may load and report again.
    void Restart();

    // Tests lower the limits; 0 restores a default.
    static void SetLimits(long budget, size_t memoryCeiling);

    lua_State* m_luaState = nullptr;
    uint32_t m_pauseStart = 0;
    uint32_t m_pauseLength = 0;
    int m_kind = 0;
    uint32_t m_lastRun = 0;
    // The AI switch count of the kind when the script was stopped.
    int m_stoppedAtSwitch = 0;

    // Program-wide: the last attack request of the homunculus [0] and of the mercenary [1].
    static uint32_t s_lastAttack[2];

private:
    enum Overrun { kNoOverrun, kBudgetOverrun, kMemoryOverrun };

    // Runs what is on the stack under the limits; 0 or the Lua error status.
    int CallLimited(int args);
    // Reports the error on the stack (once per text) and closes the state.
    void Fail(bool stop);

    static void* Allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
    static void CountHook(lua_State* L, struct lua_Debug* ar);

    bool m_stopped = false;
    Overrun m_overrun = kNoOverrun;
    long m_spent = 0;
    size_t m_memory = 0;
    std::string m_shownError;
};

// The script a companion runs, by kind and user-AI flag, relative to the program folder.
const char* CompanionScriptName(int kind, int userAI);
// Where a script name relative to the program folder lives on disk.
std::string ProgramFolderPath(const std::string& relative);

// The companion actor's frame: the own homunculus and own mercenary make their host, load the
// script chosen by the user-AI flag and run it.
// True when it loaded the script this step.
bool StepCompanionAI(CGameActor& actor);

// The chat commands: the user-AI switch of a kind and the trace switch. The trace switch
// empties the log when it turns tracing on.
void ToggleCompanionUserAI(int kind);
void ToggleTraceAI();
// How many times the player switched a kind's AI.
int CompanionAISwitchCount(int kind);

// The registered functions of a host of the kind (mercenary_ai_functions.cpp).
void RegisterMercenaryAIFunctions(lua_State* L, int kind);
// The text last written to the trace log; a repeat is skipped.
void ResetTraceAI();
