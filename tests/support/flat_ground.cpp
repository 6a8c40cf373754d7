/*
 * Describes a uniform ground and altitude grid, turns both into file bytes and loads those through
 * the resource classes, so the ground is built from parsed data.
 */
#include "support/flat_ground.h"

#include <vector>

#include "render/world/ground.h"
#include "support/map_writers.h"

C3dGround15* MakeFlatGround(CGndRes& gnd, C3dAttr& attr) {
    GroundFixture f;
    f.width = f.height = 10;
    f.textureNames = {"t.bmp"};
    f.lightmaps.resize(1);
    for (int i = 0; i < 100; ++i) {
        f.surfaces.push_back(GndSurface{});
        GndCube c;
        // Cube i uses surface i, which was pushed in the same round.
        c.topSurface = i;
        f.cubes.push_back(c);
    }
    const std::vector<uint8_t> bytes = WriteGround(f);
    AltitudeFixture a;
    a.width = a.height = 20;
    // 20 x 20 cells, two per cube along each side.
    a.cells.resize(400);
    const std::vector<uint8_t> cells = WriteAltitude(a);
    if (!gnd.LoadFromBuffer(bytes.data(), bytes.size()) ||
        !attr.LoadFromBuffer(cells.data(), cells.size()))
        return nullptr;
    // Plain new: the caller owns the returned ground.
    auto* ground = new C3dGround15;
    ground->Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
    ground->m_attr = &attr;
    return ground;
}
