#pragma once

#include <cstdint>

// The few services of other subsystems that the network layer calls: the error message box and
// the multimedia timer. The application wires the real ones in at start-up; until then the
// stand-ins below are used (tests replace them too).

using NetErrorMsgFn = int (*)(const char* text);
using NetClockFn = uint32_t (*)();

// Shows an error text to the player; returns the box's result.
int NetErrorMsg(const char* text);
// Milliseconds of the program's time base (the same clock the modes use).
uint32_t NetTimeGetTime();

// Passing null puts the stand-in back.
void SetNetErrorMsgHandler(NetErrorMsgFn handler);
void SetNetClock(NetClockFn clock);
