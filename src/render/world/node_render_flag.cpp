/*
 * Defines the shared drawing flag once, zero until something sets it.
 */
#include "render/world/node_render_flag.h"

int g_nodeRenderFlag = 0;
