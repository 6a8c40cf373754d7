#pragma once

struct lua_State;

// The string library works in C, where an instruction budget's hook never runs: one call of a
// backtracking pattern, or of string.rep with a huge count, can hold the program for hours.
// These wrappers refuse such a call with a script error before it starts, and in a user run
// count what a search scans against the budget. Building a long text by other means
// (table.concat, gsub, "..") allocates as it goes: a user run counts those bytes too, and meets
// the memory ceiling.

// Wraps find, match, gmatch, gsub and rep of the state's string library, which the strings'
// own methods share. inUserRunsOnly: the bounds hold only while CallUserChunk runs a user
// script, for a state that also serves the installed data; otherwise always.
void BoundStringFunctions(lua_State* L, bool inUserRunsOnly);
