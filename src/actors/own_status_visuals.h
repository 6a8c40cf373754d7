#pragma once
// The looks of the own character's running statuses, started again on its actor whenever the
// actor is built anew or its status options are refreshed.

#include <array>
#include <cstdint>

class CGameActor;

struct OwnStatusVisualSettings {
    // The character name whose status-152 marks are not shown; all zero: every name shows them.
    std::array<uint8_t, 12> status152Name = {};
};
OwnStatusVisualSettings& GetOwnStatusVisualSettings();

// Walks g_statusTimers in order; a null actor does nothing.
void ApplyOwnStatusVisuals(CGameActor* actor);
