#pragma once
// The drawable ground of a map: cells of up to three textured faces lit per vertex, lightmaps
// packed into atlas textures, the animated water and the decals laid on altitude cells.

#include <cstdint>
#include <vector>

#include "files/altitude.h"
#include "render/math/matrix.h"
#include "render/math/ray.h"
#include "render/math/vector.h"
#include "render/world/lightmap_atlas.h"

class CGndRes;
class CTexture;

struct GroundVertex {
    Vector3d position;
    uint32_t colour = 0; // ARGB
    float u = 0.0f;
    float v = 0.0f;
    float lightmapU = 0.0f;
    float lightmapV = 0.0f;
};

struct GroundSurface {
    GroundVertex vertex[4];
    CTexture* texture = nullptr;
    CTexture* lightmapTexture = nullptr;
    LightmapSlot* lightmapSlot = nullptr;
    uint32_t colour = 0;
    int32_t seeThrough = 0;
};

struct GroundTopRange {
    float low;
    float high;
};

struct GroundCell {
    float height[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Vector3d waterQuad[4];
    GroundSurface* topSurface = nullptr;
    GroundSurface* rightSurface = nullptr;
    GroundSurface* frontSurface = nullptr;
    int32_t frameStamp = -1;
    uint8_t colour[3] = {255, 255, 255};
};

// The base ground: empty operations and queries that answer nothing. Only C3dGround15 is made.
class C3dGround {
public:
    C3dGround() = default;
    virtual ~C3dGround() = default;
    C3dGround(const C3dGround&) = delete;
    C3dGround& operator=(const C3dGround&) = delete;

    virtual void Create(int32_t width, int32_t height) {
        (void)width;
        (void)height;
    }
    virtual void Build(const CGndRes& gnd, const Vector3d& lightDirection, const Vector3d& diffuse,
                       const Vector3d& ambient) {
        (void)gnd;
        (void)lightDirection;
        (void)diffuse;
        (void)ambient;
    }
    virtual void Clear() {}
    virtual void PostRender(const Matrix& view) { (void)view; }
    // The single-pass drawing without water; the world draws through DrawCells only.
    virtual void DrawCellsSimple(const Matrix& view, const CellRect& rect, int clip) {
        (void)view;
        (void)rect;
        (void)clip;
    }
    virtual void DrawCells(const Matrix& view, const CellRect& rect, int clip) {
        (void)view;
        (void)rect;
        (void)clip;
    }
    virtual void GetCellHeightRange(int32_t x, int32_t y, float& low, float& high) const {
        (void)x;
        (void)y;
        (void)low;
        (void)high;
    }
    virtual void GetHeightRange(const CellRect& rect, float& low, float& high) const {
        (void)rect;
        (void)low;
        (void)high;
    }
    // Nothing marks ground faces, so they are never drawn see-through.
    virtual void MarkSeeThrough(const Ray& ray, int32_t x, int32_t y, float limit) {
        (void)ray;
        (void)x;
        (void)y;
        (void)limit;
    }
    virtual bool HasCellColours() const { return false; }
    virtual void ComputeCellColours() {}
    virtual void GetCellColour(int32_t a, int32_t b, float& r, float& g, float& bl) const {
        (void)a;
        (void)b;
        (void)r;
        (void)g;
        (void)bl;
    }
    virtual void DrawCellHighlight(const Matrix& view, int32_t a, int32_t b, uint32_t colour) {
        (void)view;
        (void)a;
        (void)b;
        (void)colour;
    }
    // A slot of the ground's interface for a riser object the program does not have; what it
    // should do is not known, so it does nothing.
    virtual void RiseCell(float amount, int32_t a, int32_t b) {
        (void)amount;
        (void)a;
        (void)b;
    }
    virtual void DrawCellTextureBiased(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                                       CTexture* texture, const float uv[8]) {
        (void)view;
        (void)a;
        (void)b;
        (void)colour;
        (void)texture;
        (void)uv;
    }
    virtual bool GetCellCorners(float corners[12], int32_t a, int32_t b) const {
        (void)corners;
        (void)a;
        (void)b;
        return false;
    }

    C3dAttr* m_attr = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_cellSize = 10.0f;
    LightmapAtlas m_atlas;
    float m_waterLevel = 0.0f;
    int32_t m_waterAnimSpeed = 3;
    int32_t m_wavePitch = 50;
    int32_t m_waveSpeed = 2;
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    CTexture* m_waterTexture = nullptr;
    int32_t m_waterCounter = 0;
    int32_t m_wavePhase = 0;
    int32_t m_formatFlag = 0;
};

class C3dGround15 : public C3dGround {
public:
    C3dGround15() = default;
    ~C3dGround15() override;

    void Create(int32_t width, int32_t height) override;
    void Build(const CGndRes& gnd, const Vector3d& lightDirection, const Vector3d& diffuse,
               const Vector3d& ambient) override;
    void Clear() override;
    void DrawCellsSimple(const Matrix& view, const CellRect& rect, int clip) override;
    void DrawCells(const Matrix& view, const CellRect& rect, int clip) override;
    void GetCellHeightRange(int32_t x, int32_t y, float& low, float& high) const override;
    void GetHeightRange(const CellRect& rect, float& low, float& high) const override;
    void MarkSeeThrough(const Ray& ray, int32_t x, int32_t y, float limit) override;
    bool HasCellColours() const override { return true; }
    void ComputeCellColours() override;
    void GetCellColour(int32_t a, int32_t b, float& r, float& g, float& bl) const override;
    void DrawCellHighlight(const Matrix& view, int32_t a, int32_t b, uint32_t colour) override;
    void DrawCellTextureBiased(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                               CTexture* texture, const float uv[8]) override;
    bool GetCellCorners(float corners[12], int32_t a, int32_t b) const override;

    void WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const;
    void GetColourAt(float x, float z, uint8_t rgb[3]) const;
    // Only a hint to the cache: what GetColourAt will read at and around (x, z).
    void PrefetchColourAt(float x, float z) const;
    void GetLightmapSample(int32_t a, int32_t b, int32_t& intensity, int32_t& c1, int32_t& c2,
                           int32_t& c3) const;
    void SetWater(float level, int32_t type, int32_t animSpeed, int32_t wavePitch,
                  int32_t waveSpeed, float waveHeight);
    // Cell colours come from ComputeCellColours; nothing sets one by hand.
    void SetCellColour(int32_t a, int32_t b, float r, float g, float bl);

    void NextWaterFrame();
    // The water height at grid vertex sum n (column + row - 1 of its corner 0).
    float WaterHeight(int32_t n) const;
    void DrawSurface(const Matrix& view, GroundSurface& face, int clip);
    void DrawSurfaceSimple(const Matrix& view, GroundSurface& face, int clip);
    // uv: four (u, v) pairs in vertex order.
    void DrawCellTexture(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                         CTexture* texture, const float uv[8]);

    const GroundCell* GetCell(int32_t x, int32_t y) const;

    std::vector<GroundSurface> m_surfaces;
    std::vector<Vector3d> m_cellColours;
    std::vector<GroundCell> m_cells;

private:
    // Clear, then the arrays an earlier ground left (their elements as it left them) for a
    // ground of width x height, the cell colours white.
    void TakeArrays(int32_t width, int32_t height);
    void DrawCellTextureWithBias(const Matrix& view, int32_t a, int32_t b, uint32_t colour,
                                 CTexture* texture, const float uv[8], float bias);
    void HoldTexture(CTexture* texture);
    void ReleaseTextures();
    void SetWaterTexture(CTexture* texture);

    // Textures the faces point at, held so that a purge of the cache cannot take them.
    std::vector<CTexture*> m_heldTextures;
    // The lowest and highest corner of each cell's top face as Build left it (999999 and
    // -999999 without a top), so that range queries read two floats a cell.
    std::vector<GroundTopRange> m_topRanges;
    // The four lightmap samples of each cell's top face as Build left them (all bits set without
    // a top or a lightmap), for the cell colours.
    std::vector<uint32_t> m_topSamples;
};

// Makes the ground the shade models take from under them; null puts white back.
void UseGroundForModelShade(const C3dGround15* ground);
// Asks for the shade's cell under (x, z) ahead of the model that will be lit there.
void PrefetchModelShade(float x, float z);
