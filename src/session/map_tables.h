#pragma once
// Per-map tables of the session: view points, fog, indoor maps, world-map positions, shown
// names, music and object lights.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A world-map rectangle; valid is 1 for every rectangle read from the position file.
struct MapRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t valid = 0;
};

// A map name and its value texts, kept sorted by name in byte order.
struct MapValueEntry {
    std::string name;
    std::vector<std::string> values;
};

// The map name the tables are keyed by: when the last "@" stands at index 4 or more, the three
// bytes that begin four bytes before it are erased.
std::string NormalizeMapName(const char* name);

// One static text, overwritten by the next call.
const char* ToRswName(const char* mapFileName);
