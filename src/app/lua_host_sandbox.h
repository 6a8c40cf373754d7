#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

// Scripts that a user can write (saved options, key and chat-layout files) run in an
// environment without os, io, debug, package, the loaders and the environment functions; what
// they assign still becomes a global of the state, so the data scripts read it as before.

// Pushes the state's user environment, built on first use; false (nothing pushed) when it
// cannot be built. A host gives its scripts further functions by raw sets into it.
bool PushUserEnv(lua_State* L);

// True when the buffer is a precompiled chunk.
bool IsBinaryChunk(const char* buffer, size_t size);

// Loads a user-written chunk and leaves it on the stack in the user environment: 0 on success,
// otherwise a Lua error status with the message on the stack. Precompiled chunks are refused.
int LoadUserChunk(lua_State* L, const char* buffer, size_t size, const char* chunkName);

// Limits of one run of a user-written script: Lua instructions, and bytes it may add to the
// state. The companion AI scripts and the saved files share them.
constexpr long kUserScriptBudget = 10000000;
constexpr size_t kUserScriptMemoryCeiling = size_t(64) << 20;
// The string functions and the interpreter's concatenation work in C, where no instruction is
// counted: every this many bytes a run allocates, and the string functions scan, count as one
// instruction of the budget, about what building or reading them costs.
constexpr size_t kUserScriptBytesPerInstruction = 8;
// What no count reaches (a comparison of two long texts scans them in the interpreter itself)
// meets this time limit of a saved file's run, in milliseconds.
constexpr long kUserScriptTimeLimit = 3000;

// What a state made by NewLimitedState counts. It must outlive the state.
struct UserScriptLimits {
    size_t memory = 0;         // bytes the state holds
    size_t ceiling = SIZE_MAX; // the most it may hold; lifted between limited runs
    long spent = 0;
    size_t unchargedBytes = 0; // built or scanned, less than an instruction's worth
    int64_t deadline = 0;      // on the steady clock, in milliseconds
    bool active = false;
    bool overrun = false;
    const char* reason = nullptr; // why a stopped run stopped, when not for memory
};

// A state whose every allocation is counted in limits; null when it cannot be made.
lua_State* NewLimitedState(UserScriptLimits* limits);

// Calls the function under the arguments on the stack in a state of NewLimitedState, within
// the instruction budget, the time limit and with at most the ceiling of bytes added, until a
// close signal (SIGTERM, SIGINT) comes: 0, or a Lua error status with the message on the stack
// (a protected call inside the script cannot swallow an overrun). No results are kept.
int CallUserChunk(lua_State* L, int args);

// Calls a function of the installed data with lua_pcall, without limits, except that a close
// signal ends it as it ends a user run.
int CallDataChunk(lua_State* L, int args);

// Counts bytes that a C function built or scanned for the user run in the state against its
// budget; past the budget the run stops (the call does not return then). Nothing outside a run.
void ChargeUserScript(lua_State* L, size_t bytes);

// True while CallUserChunk runs a user script in the state.
bool InUserScriptRun(lua_State* L);

// Stops the user run in the state with a script error for that reason (a static text); every
// further instruction fails too, so that a protected call inside the script cannot swallow it.
// Does not return.
int StopUserScript(lua_State* L, const char* reason);

// Tests lower the limits of the saved files' runs; 0 restores a default.
void SetUserScriptLimits(long budget, size_t memoryCeiling);
