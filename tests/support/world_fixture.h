#pragma once
// A whole map written into a program folder by the map-format writers: a flat square ground of
// one textured surface per cell, its altitude grid, one small model file and the world record
// that places copies of it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/world.h"
#include "render/math/vector.h"

struct MapFixture {
    std::string name = "field";               // field.rsw, field.gnd, field.gat
    int cells = 4;                            // ground cells per side
    float height = 0.0f;                      // of every ground and altitude corner
    uint32_t groundRgb = 0x00FF00;            // the ground texture's one colour
    std::string groundTexture = "ground.bmp"; // below "data/texture/"
    float waterLevel = -100.0f;               // above every corner: no water
    int32_t waterType = 0;
    float waveHeight = 0.0f;
    Vector3d diffuse{1.0f, 1.0f, 1.0f}; // the map's light
    Vector3d ambient{1.0f, 1.0f, 1.0f};
    std::vector<Vector3d> models; // positions of "box.rsm" copies
    std::vector<WorldSoundRecord> sounds;
    std::vector<WorldEffectRecord> effects;
    std::string altitudeFile = "field.gat";
    std::string groundFile = "field.gnd";
    bool writeModelFile = true;
};

// The files of the map by their names below "data/" ('/' separators) with their bytes.
struct MapFixtureFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<MapFixtureFile> MapFixtureFiles(const MapFixture& map);

// Writes the map under root/data/ (the program folder of the file layer).
void WriteMapFixture(const std::filesystem::path& root, const MapFixture& map);

// Registers the loaders of every file a map fixture writes: altitude grid, ground, world record,
// models and pictures.
void RegisterMapFixtureResources();
