#pragma once

#include <cstddef>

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
