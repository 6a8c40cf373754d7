#pragma once
// The auto message window's flag, which Escape clears.

#include <cstdint>

extern uint8_t g_autoMessageWndFlag;
