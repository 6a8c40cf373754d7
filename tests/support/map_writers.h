#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/altitude.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/world.h"
#include "support/map_bytes.h"

// Writers of the map formats, for fixtures built by the tests themselves. Each writes exactly
// the fields the given version has, so a test can change one thing and see the loader follow.

struct AltitudeFixture {
    std::string magic = "DNAT";
    uint8_t major = 1;
    uint8_t minor = 2;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<AttrCell> cells; // written as given, whatever width and height say
};
std::vector<uint8_t> WriteAltitude(const AltitudeFixture& f);

struct GroundFixture {
    std::string magic = "DNGN";
    uint8_t major = 1;
    uint8_t minor = 7;
    int32_t width = 0;
    int32_t height = 0;
    float cubeSize = 10.0f;
    int32_t nameLength = 80;
    std::vector<std::string> textureNames;
    std::vector<GndLightmap> lightmaps;                   // minor 7
    std::vector<std::array<uint32_t, 4>> lightmapRecords; // minor 8 on
    std::vector<std::array<uint8_t, 40>> lightmapBlocks;  // minor 8 on
    std::vector<GndSurface> surfaces;
    std::vector<GndCube> cubes; // written as given
};
std::vector<uint8_t> WriteGround(const GroundFixture& f);

// Packs 64 values of 0..31 into a 40-byte block, most significant bit first.
std::array<uint8_t, 40> EncodeLightmapBlock(const std::array<uint8_t, 64>& values);

struct WorldObjectFixture {
    int32_t kind = 1;
    WorldModelRecord model;   // kind 1
    WorldSoundRecord sound;   // kind 3
    WorldEffectRecord effect; // kind 4
};

struct WorldFixture {
    std::string magic = "DNSW";
    uint8_t major = 2;
    uint8_t minor = 0;
    std::string groundFile = "map.gnd";
    std::string altitudeFile = "map.gat";
    std::string thirdFile = "map.gnd";
    float waterLevel = 1.5f;
    int32_t waterType = 2;
    float waveHeight = 0.5f;
    float waveSpeed = 3.0f;
    float wavePitch = 40.0f;
    int32_t waterAnimSpeed = 5;
    int32_t lightAngleY = 30;
    int32_t lightAngleX = 60;
    std::array<float, 3> diffuse = {0.9f, 0.8f, 0.7f};
    std::array<float, 3> ambient = {0.2f, 0.3f, 0.4f};
    std::array<int32_t, 4> bounds = {-100, 100, -200, 200};
    int32_t objectCount = -1; // -1: the number of objects
    std::vector<WorldObjectFixture> objects;
    std::vector<StoredTreeNode> storedTree; // written for version 2.1 as given
};
std::vector<uint8_t> WriteWorld(const WorldFixture& f);

struct ModelNodeFixture {
    std::string name = "root";
    std::string parent;
    std::vector<int32_t> textureIndices = {0};
    float offset[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}; // 3 x 3 rows, then translation
    Vector3d position;
    float angle = 0.0f;
    Vector3d axis{0, 1, 0};
    Vector3d scale{1, 1, 1};
    std::vector<Vector3d> vertices;
    std::vector<TextureVertex> texVertices;
    std::vector<ModelFace> faces;
    std::vector<RotationKey> rotationKeys;
    std::vector<PositionKey> positionKeys; // minor 5
};

struct ModelFixture {
    std::string magic = "DNSM";
    uint8_t major = 1;
    uint8_t minor = 5;
    int32_t animLength = 1000;
    int32_t shadeType = 2;
    uint8_t alpha = 200; // minor 4 on
    std::vector<std::string> textures = {"wall.bmp"};
    std::string mainNode = "root";
    std::vector<ModelNodeFixture> nodes;
    std::vector<PositionKey> mainPositionKeys; // minor 0 to 4
    std::vector<VolumeBox> boxes;
    int32_t boxCount = -1; // -1: the number of boxes
};
std::vector<uint8_t> WriteModel(const ModelFixture& f);

// A node with one quad of two faces in the plane y = 0.
ModelNodeFixture QuadNode(const std::string& name, const std::string& parent);
