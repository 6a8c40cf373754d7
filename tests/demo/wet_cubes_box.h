#pragma once
// Where on the screen a map's water can show: the box round every cube some corner of whose
// ground lies under the water level, at the waves' highest and lowest.

#include <algorithm>

#include "render/device/renderer.h"
#include "render/math/matrix.h"
#include "render/world/ground.h"

struct WetCubesBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    int cubes = 0; // under the water
    bool Contains(float x, float y, float margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin &&
               y <= bottom + margin;
    }
};

inline WetCubesBox WetCubesOnScreen(const C3dGround15& ground, const Matrix& view) {
    WetCubesBox box;
    for (int cy = 0; cy < ground.m_height; ++cy)
        for (int cx = 0; cx < ground.m_width; ++cx) {
            const GroundCell& cell = ground.m_cells[size_t(cx + cy * ground.m_width)];
            if (*std::max_element(cell.height, cell.height + 4) <= ground.m_waterLevel)
                continue;
            ++box.cubes;
            for (int k = 0; k < 8; ++k) {
                const float h = ground.m_waterLevel + (k < 4 ? 1 : -1) * ground.m_waveHeight;
                const Vector3d corner{
                    float(cx + (k & 1) - ground.m_width / 2) * ground.m_cellSize, h,
                    float(cy + (k >> 1 & 1) - ground.m_height / 2) * ground.m_cellSize};
                float x = 0, y = 0, rhw = 0;
                g_renderer->ProjectPoint(corner, view, x, y, rhw);
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}
