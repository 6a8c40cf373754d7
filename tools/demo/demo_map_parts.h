#pragma once
// The demo's maps as the kit plans them before writing them in the map formats: a ground of
// cubes with a kind of ground at every grid corner (grass, a path's dirt, the pond's sand),
// raised cliffs along the edges, a pond under a water level, and the models that stand on it.
// The ground's textures, the models and the water's frames are painted by their own files.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_account.h"

class DemoCanvas;

// Files by their archive names ("data\..."), as the map writers make them.
struct DemoFileList {
    std::vector<std::pair<std::string, std::string>> files;
    void Add(std::string name, std::string bytes) {
        files.emplace_back(std::move(name), std::move(bytes));
    }
};

// The kinds of ground, by grid corner.
enum class DemoGround : uint8_t { Grass, Dirt, Sand };

inline constexpr int kDemoCubes = kDemoMapTiles; // cubes along each side
inline constexpr float kDemoCubeSize = 10.0f;
inline constexpr int kDemoCorners = kDemoCubes + 1;

// How a map's ground looks: the colours its textures are painted in and how many flowers.
struct DemoGroundLook {
    std::string prefix; // of its texture names, below "data\texture\"
    uint32_t grass, grassLight, dirt, sand;
    int flowers; // of the grass textures' variants, how many bloom
};

// One model standing on a map; x and z are world units, the turn in degrees about the upright.
struct DemoModelPlace {
    std::string model; // below "data\model\"
    float x, z;
    float turn = 0.0f;
    float scale = 1.0f;
};

struct DemoMapPlan {
    std::string name;
    DemoGroundLook look;
    // Per grid corner (x + y * kDemoCorners): the kind of ground and the height (y grows
    // downwards: the pond's bottom is positive).
    std::vector<DemoGround> ground;
    std::vector<float> height;
    // Per cube (x + y * kDemoCubes): how far it is raised as a cliff (negative), 0 on the field.
    std::vector<float> lift;
    float waterLevel = 100.0f; // below every corner unless a pond is dug
    std::vector<DemoModelPlace> models;
};

// The plan of map 0 (the field) or 1 (the meadow).
DemoMapPlan PlanDemoMap(int map);

// Whether altitude cell (a, b) lies under a model that nobody walks through.
bool DemoCellBlocked(const DemoMapPlan& plan, int a, int b);
// Whether a monster may step on altitude cell (a, b) of map 0 or 1: not a cliff, no model there.
bool DemoMapCellOpen(int map, int a, int b);

// The map seen from above over the whole canvas, its far edge at the top: cliffs, grass, the
// paths, the pond and what stands on the ground; the picture the mini-map shows.
void PaintDemoMapOverview(DemoCanvas& canvas, int map);

// World x or z of a grid line.
inline float DemoGridX(int corner) {
    return float(corner - kDemoCubes / 2) * kDemoCubeSize;
}

// ---- the models (demo_map_models.cpp)

// What the ground under a model needs of it: where it stands (nobody walks there), a disc or,
// for a long model, a band of that radius along its length; and the shadow it casts.
struct DemoModelFootprint {
    float blockRadius, blockLength;
    float shadowRadius, shadowStrength;
};
DemoModelFootprint DemoModelFootprintOf(const std::string& model);
void AddDemoModels(DemoFileList& out);

// ---- the pictures (demo_map_textures.cpp)

// The texture of a cube's top whose corners, in the ground file's order, hold the given kinds;
// variant picks among the plain grass textures.
std::string DemoGroundTextureName(const DemoGroundLook& look, const DemoGround corners[4],
                                  int variant);
std::string DemoCliffTextureName(const DemoGroundLook& look);
void AddDemoGroundTextures(DemoFileList& out, const DemoGroundLook& look);
// The water's 32 frames of kind 0, which every map asks for.
void AddDemoWaterFrames(DemoFileList& out, bool& ok);
