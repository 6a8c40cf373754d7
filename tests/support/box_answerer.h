#pragma once
// Finds and answers a system box on an X display as a player would, with a key: the box is one
// of the display's shown top-level windows, known by its title.

#include <chrono>
#include <string>

enum class BoxKey { kReturn, kEscape };

// Waits up to limit until a window titled title is shown on display (":N"), or, with shown
// false, until none is. True when that came.
bool WaitForBox(const std::string& display, const std::string& title, bool shown,
                std::chrono::milliseconds limit);

// Waits up to limit for the box, then presses and releases the key in it. False when no box
// came.
bool AnswerBox(const std::string& display, const std::string& title, BoxKey key,
               std::chrono::milliseconds limit);
