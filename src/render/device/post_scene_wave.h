#pragma once
// The full-screen distortion an actor message starts: a sine wave of row offsets (mode 2) or
// jittered bands of repeated rows (mode 1), applied to the drawn back buffer.

#include <cstdint>

class CRenderer;

extern int g_screenWaveTime;     // remaining duration; 0 = off
extern uint8_t g_screenWaveMode; // 2 sine wave, 1 jittered bands
extern int16_t g_screenWavePhase;

// Distorts rows bytes-per-pixel wide pixels in place; random gives the band jitter.
void DistortRows(uint8_t* pixels, int width, int height, int pitch, int bytesPerPixel,
                 int (*random)());
// Locks the back buffer, distorts it and writes it back; nothing when the lock fails.
void DrawScreenDistortion(CRenderer& renderer);
