#pragma once

#include "render/world/light_fade.h"

// The weather of the light fade as the game runs it: on the player of the current game mode's
// world, with the player's effects option. The game mode installs it when a map starts.
WeatherEffects& DefaultWeatherEffects();
