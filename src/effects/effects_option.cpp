/*
 * Defines the global effects switch, an int that starts at 1.
 */
#include "effects/effects_option.h"

int g_effectsOn = 1;
