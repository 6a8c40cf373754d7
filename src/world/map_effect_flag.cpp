/*
 * Defines the program-wide map effect flag, which starts out cleared.
 */
#include "world/map_effect_flag.h"

int32_t g_mapEffectFlag = 0;
