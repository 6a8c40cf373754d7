/*
 * Defines the effects switch, which is on from the start.
 */
#include "render/device/effects_option.h"

int g_effectsOn = 1;
