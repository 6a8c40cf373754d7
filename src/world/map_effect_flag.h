#pragma once

#include <cstdint>

// Set to 1 by a zone-server effect notice; the world clears it at the end of every map load.
extern int32_t g_mapEffectFlag;
