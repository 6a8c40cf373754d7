#pragma once
// Fog settings of the current map (the game mode fills them before CRenderer::SetFog) and the
// sprite scale globals that the screen size sets.

#include <cstdint>

extern float g_fogStart;    // fraction of the depth range 10..1500
extern float g_fogEnd;      // fraction of the depth range
extern uint32_t g_fogColor; // ARGB
extern float g_fogDensity;
extern int g_fogMode;
extern int g_rangeFog;

extern float g_spriteScale;
inline constexpr float g_billboardDepthBase = 0.16f;
// The change of 1/w per screen pixel of height of standing sprites, and of lying ones; the screen
// size sets both, the camera each step.
extern float g_billboardDepthSlope;
extern float g_billboardDepthSlope2;
