#pragma once
// The fixed per-map tables of the game mode: the background colour of a map and its weather,
// both by world file name, with the instance maps told apart by the characters after their
// three-character prefix.

#include <cstdint>

class CLightFade;

// The background colour (ARGB) of a map by its world file name; 0 for a map not listed.
uint32_t MapBackgroundColour(const char* worldName);

// The weather kind of a map, -1 when it has none; and the kind of an instance map, applied
// after the first one, -1 when the name is not an instance's.
int MapWeatherKind(const char* worldName);
int InstanceWeatherKind(const char* worldName);
// The maps where it snows.
bool IsSnowMap(const char* worldName);

// Starts the weather of a map on the light fade: the snow (ended on a snow map when the effects
// are off), the weather of the map's two kinds and the fireworks of the services that have them
// on comodo. Nothing but the snow's end happens while the effects are off.
void ApplyMapWeather(CLightFade& lightFade, const char* worldName, bool effectsOn, int serviceType);
