#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/res.h"
#include "render/math/ray.h"

struct AttrCell {
    float height[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // corners (x, y), (x+1, y), (x, y+1), (x+1, y+1)
    int32_t type = 0;                           // 1 and 5 cannot be walked on
};

// Cells, all bounds inclusive.
struct CellRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The walkable surface of a map ("gat"): a grid of cells centred on the world origin, each with
// four corner heights and a type.
class C3dAttr : public CRes {
public:
    static constexpr int32_t kDefaultCellSize = 5;
    static constexpr size_t kCellBytes = 20;

    C3dAttr() = default;
    ~C3dAttr() override;
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dAttr>(); }
    bool Load(const char* name) override;
    // The whole file; false (and an empty grid) for a wrong magic, an unknown version or cells
    // that the file does not hold.
    bool LoadFromBuffer(const uint8_t* data, size_t size);
    void Reset() override;

    void SetSize(int32_t width, int32_t height);
    AttrCell* GetCell(int32_t x, int32_t y);
    const AttrCell* GetCell(int32_t x, int32_t y) const;
    bool IsWalkable(int32_t x, int32_t y) const;
    // 1 (not walkable) outside the grid.
    int32_t GetCellType(float x, float z) const;
    // Bilinear in the cell under (x, z); 0 outside the grid.
    float GetHeight(float x, float z) const;
    void GetHeightRange(const CellRect& rect, float& lowest, float& highest) const;
    // Only a hint to the cache: the cells GetHeightRange(rect) will read.
    void PrefetchRange(const CellRect& rect) const;
    // Distance along the ray to the cell's two triangles: 999999 for a miss, 0 outside the grid.
    float IntersectRay(const Ray& ray, int32_t x, int32_t y) const;

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_cellSize = kDefaultCellSize;
    std::vector<AttrCell> m_cells;

private:
    // A sound grid on the disk read straight into the cells; false when the file has to be
    // read whole (LoadFromBuffer then says why a grid is refused).
    bool LoadCellsInPlace(const char* name);
    // Room for count cells, the storage a gone grid left when this one's is smaller.
    void TakeStorage(size_t count);
    // The cell under a world position, as GetHeight maps it; false outside the grid.
    bool CellUnder(float x, float z, int32_t& cx, int32_t& cy, float& gx, float& gz) const;
};

// Installs the "gat" prototype with the resource manager; start-up calls it.
void RegisterAltitudeResources();
