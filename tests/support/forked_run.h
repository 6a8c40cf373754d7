#pragma once
// Runs a piece of the test in a forked copy of the test process, so that work which might never
// end (a start-up that hangs) is seen to end, or killed, within a time limit.

#include <chrono>
#include <functional>

// True when the copy ran the work to its end within the limit; otherwise it is killed and
// reaped. What the copy changes in memory is lost; what it changes on the disk stays.
bool EndsWithin(std::chrono::milliseconds limit, const std::function<void()>& work);
