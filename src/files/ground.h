#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"

struct GndSurface {
    float u[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // corners in the order of the cube heights
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint32_t colour = 0; // handed to the ground mesh unchanged
};

struct GndCube {
    float height[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // (x, y), (x+1, y), (x, y+1), (x+1, y+1)
    // Surface indices; one outside 0..surface count - 1 means the face is absent.
    int32_t topSurface = -1;
    int32_t frontSurface = -1; // the wall shared with cube (x, y + 1)
    int32_t rightSurface = -1; // the wall shared with cube (x + 1, y)
};

// 64 intensity bytes of an 8 x 8 grid in row order, then 64 colour triples.
constexpr size_t kGndLightmapBytes = 256;
using GndLightmap = std::array<uint8_t, kGndLightmapBytes>;

// A map's ground file ("gnd"): the cube grid, its surfaces, texture names and lightmaps. A
// loaded ground keeps the file's bytes and reads its records from them in place, every count and
// index checked at load; a ground made in memory fills the vectors instead.
class CGndRes : public CRes {
public:
    CGndRes() = default;
    ~CGndRes() override;
    CGndRes(const CGndRes&) = delete;
    CGndRes& operator=(const CGndRes&) = delete;
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CGndRes>(); }
    bool Load(const char* name) override;
    // Keeps its own copy of the bytes.
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    void Reset() override;

    // False, with a zero lightmap, for an index the file does not have.
    bool GetLightmap(int index, GndLightmap& out) const;
    // False for a surface or cube that does not exist.
    bool GetSurface(int32_t index, GndSurface& out) const;
    bool GetCube(int32_t x, int32_t y, GndCube& out) const;
    // Cubes (0, y) to (m_width - 1, y) into out, each as GetCube gives it, and a default cube
    // where GetCube has none: a whole row with one check instead of one a cube.
    void GetCubeRow(int32_t y, GndCube* out) const;

    int32_t m_valid = 0; // 1 once the magic matched, even when the version is refused
    uint8_t m_major = 0;
    uint8_t m_minor = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_cubeSize = 10.0f;
    int32_t m_textureCount = 0;
    int32_t m_surfaceCount = 0;
    int32_t m_lightmapCount = 0;
    std::vector<std::string> m_textureNames;
    // A ground made in memory: version 1.7 lightmaps of 256 bytes, surfaces and cubes.
    std::vector<uint8_t> m_lightmaps;
    std::vector<GndSurface> m_surfaces;
    std::vector<GndCube> m_cubes;

private:
    bool Parse(const uint8_t* data, size_t size);
    // Hands the file's storage to the next ground's load and leaves none.
    void ReleaseFile();

    // The loaded file (followed by zero bytes) and where its sections lie in it; empty for a
    // ground made in memory.
    std::vector<uint8_t> m_file;
    const uint8_t* m_lightmapBytes = nullptr;   // 1.7: 256 bytes per lightmap
    const uint8_t* m_lightmapRecords = nullptr; // 1.8 on: intensity, c1, c2, c3 block numbers
    const uint8_t* m_lightmapBlocks = nullptr;  // 1.8 on: 40 bytes per block
    const uint8_t* m_surfaceRecords = nullptr;
    const uint8_t* m_cubeRecords = nullptr;
};

// Value i (0..63) of a 40-byte block of 5-bit values, shifted into the top of a byte.
uint8_t DecodeLightmapValue(const uint8_t* block, int i);

// Installs the "gnd" prototype with the resource manager; start-up calls it.
void RegisterGroundResources();
