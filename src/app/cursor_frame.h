#pragma once
// Which frame of the animated mouse cursor to draw.

#include <cstdint>

// Milliseconds per tick of the cursor clock.
inline constexpr uint32_t kCursorTickMs = 24;

// Ticks per frame for a cursor kind.
int CursorDivisor(int kind);

struct CursorFrameChoice {
    int frame = 0;
    bool restart = false; // the animation starts again from now
};

// elapsedMs: time since the animation started; frameCount: frames of the kind's action.
// primaryIdle: the primary mouse button is idle.
CursorFrameChoice ChooseCursorFrame(int kind, uint32_t elapsedMs, int frameCount, bool primaryIdle);
