#pragma once

#include <cstdint>

// The few services of other subsystems that the network layer calls: the error message box and
// the multimedia timer. The clock is the program's own (platform/clock.h); the box is wired in
// by the application at start-up and until then is a line on stderr. Tests replace both.

using NetErrorMsgFn = int (*)(const char* text);
using NetClockFn = uint32_t (*)();

// Shows an error text to the player; returns the box's result.
int NetErrorMsg(const char* text);
// Milliseconds of the program's time base (the same clock the modes use).
uint32_t NetTimeGetTime();

// Passing null puts the stand-in back.
void SetNetErrorMsgHandler(NetErrorMsgFn handler);
// Only tests replace the clock; the program keeps its own time base.
void SetNetClock(NetClockFn clock);
