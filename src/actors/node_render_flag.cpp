/*
 * Defines one shared integer that is zero at program start.
 */
#include "actors/node_render_flag.h"

int g_nodeRenderFlag = 0;
