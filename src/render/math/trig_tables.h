#pragma once

#include <cstdint>

// Whole-degree tables, entries 0..360. Written once by InitTrigTables at start-up and read
// directly in inner loops afterwards. Pi is taken as 3.141592, so the entries at 90, 180, 270 and
// 360 degrees are close to, but not exactly, the round values.
constexpr int kTrigTableSize = 361;
extern float g_radianTable[kTrigTableSize];
extern float g_sinTable[kTrigTableSize];
extern float g_cosTable[kTrigTableSize];

void InitTrigTables();

// d in whole degrees, any sign; values beyond +-360 are reduced by a truncating remainder.
float GetRadian(int32_t d);
float GetSin(int32_t d);
float GetCos(int32_t d);

// Degrees to radians in single precision, with the same pi as the tables.
float DegreeToRadian(float d);
