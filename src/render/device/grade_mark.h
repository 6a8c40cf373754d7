#pragma once
// The game-grade notice shown for the first seconds of every hour, fading in and out.

#include <cstdint>

class OverlayDrawer;

extern uint8_t g_gradeMarkPhase; // 0 idle, 1 fading in, 2 fading out
extern int g_gradeMarkAlpha;     // 0..220

inline constexpr int kGradeMarkMaxAlpha = 220;

// Steps the mark for a frame at this local minute and second; true when it is drawn this frame
// (with g_gradeMarkAlpha).
bool StepGradeMark(int minute, int second);
void DrawGradeMark(OverlayDrawer& drawer, int screenWidth, int minute, int second);
