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
extern float g_billboardDepthBase;
extern float g_billboardDepthSlope;
extern float g_billboardDepthSlope2;
