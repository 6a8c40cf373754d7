#pragma once

// The player's option to show effects; chat commands toggle it.
extern int g_effectsOn;
