/*
 * Defines the start cell and the effect flag, both starting at zero.
 */
#include "gamemode/player_start_cell.h"

MapCell g_playerStartCell;
int32_t g_mapEffectFlag = 0;
