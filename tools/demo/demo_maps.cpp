// The demo's maps in the formats the client reads: each plan (demo_map_layout.cpp) becomes its
// ground (the textured cubes with their walls, lightmaps and tints), its altitude grid (heights
// and which cells can be walked on) and its world record (the water, the sun and the placed
// models). The models, the ground's pictures and the water's frames are added once for both.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "demo_data_parts.h"
#include "demo_map_parts.h"
#include "demo_paint.h"
#include "support/archive_writer.h"
#include "support/map_writers.h"

namespace {

size_t CubeIndex(int x, int y) {
    return size_t(x) + size_t(y) * kDemoCubes;
}

// The sun, high in the south-south-east, so that the cliff faces a player looks at as a map is
// entered (northwards) are in its light. The light's direction is (sin x sin y, cos x,
// sin x cos y) for these angles x and y, and points away from the sun.
constexpr int kSunAngleY = -30, kSunAngleX = 50;
constexpr std::array<float, 3> kSunColour = {1.0f, 0.97f, 0.9f};
constexpr std::array<float, 3> kSkyColour = {0.46f, 0.48f, 0.56f};

// ---- heights

// The height of a cube's corner k (the ground file's order) as the cube holds it: the plan's
// height there and the cube's lift.
float CubeCorner(const DemoMapPlan& plan, int x, int y, int k) {
    const int cx = x + (k & 1), cy = y + (k >> 1);
    return plan.height[size_t(cx) + size_t(cy) * kDemoCorners] + plan.lift[CubeIndex(x, y)];
}

bool IsCliff(const DemoMapPlan& plan, int x, int y) {
    return plan.lift[CubeIndex(x, y)] != 0.0f;
}

// ---- light: shadows of the models, darker ground at the foot of a cliff and under the water

struct Shadow {
    float x, z, radius, strength;
};

std::vector<Shadow> ShadowsOf(const DemoMapPlan& plan) {
    std::vector<Shadow> shadows;
    for (const DemoModelPlace& m : plan.models) {
        const DemoModelFootprint f = DemoModelFootprintOf(m.model);
        if (f.shadowRadius <= 0.0f)
            continue;
        // Cast away from the sun, to the north-north-west.
        const float r = f.shadowRadius * m.scale;
        shadows.push_back({m.x - 0.18f * r, m.z + 0.3f * r, r, f.shadowStrength});
    }
    return shadows;
}

double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How much light reaches the field's ground at a world point, 0 to 1.
double FieldLight(const DemoMapPlan& plan, const std::vector<Shadow>& shadows, double wx, double wz,
                  double groundY) {
    double light = 1.0;
    for (const Shadow& s : shadows) {
        const double d = std::hypot(wx - s.x, wz - s.z);
        light *= 1.0 - s.strength * (1.0 - Smooth(0.35 * s.radius, s.radius, d));
    }
    // The foot of a cliff lies in its shade.
    const int cx = int(std::floor(wx / kDemoCubeSize)) + kDemoCubes / 2;
    const int cz = int(std::floor(wz / kDemoCubeSize)) + kDemoCubes / 2;
    double nearest = 1e9;
    for (int y = std::max(cz - 1, 0); y <= std::min(cz + 1, kDemoCubes - 1); ++y)
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, kDemoCubes - 1); ++x)
            if (IsCliff(plan, x, y)) {
                const double x0 = DemoGridX(x), z0 = DemoGridX(y);
                const double dx = std::max({x0 - wx, 0.0, wx - x0 - kDemoCubeSize});
                const double dz = std::max({z0 - wz, 0.0, wz - z0 - kDemoCubeSize});
                nearest = std::min(nearest, std::hypot(dx, dz));
            }
    light *= 0.7 + 0.3 * Smooth(0.0, 7.0, nearest);
    // Deeper water, darker bottom.
    if (groundY > plan.waterLevel)
        light *= std::max(0.45, 1.0 - 0.09 * (groundY - plan.waterLevel));
    return light;
}

GndLightmap LightmapOf(const std::array<uint8_t, 64>& intensity) {
    GndLightmap map{};
    std::copy(intensity.begin(), intensity.end(), map.begin());
    return map;
}

// Lightmaps shared by every surface that has the same one.
class LightmapTable {
public:
    uint16_t Add(const GndLightmap& map) {
        const auto [it, added] = m_index.emplace(map, uint16_t(m_maps.size()));
        if (added)
            m_maps.push_back(map);
        return it->second;
    }
    const std::vector<GndLightmap>& Maps() const { return m_maps; }

private:
    std::map<GndLightmap, uint16_t> m_index;
    std::vector<GndLightmap> m_maps;
};

// A cube top's lightmap: texels 1 to 6 of its 8 x 8 cover the cube, 0 and 7 reach half a texel
// into the neighbours, so that the filtered light runs on across the seams.
GndLightmap TopLightmap(const DemoMapPlan& plan, const std::vector<Shadow>& shadows, int x, int y,
                        const float corner[4]) {
    std::array<uint8_t, 64> texels{};
    for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
            const double fx = (tx - 0.5) / 6.0, fz = (ty - 0.5) / 6.0;
            const double gx = std::clamp(fx, 0.0, 1.0), gz = std::clamp(fz, 0.0, 1.0);
            const double h = (corner[0] * (1 - gx) + corner[1] * gx) * (1 - gz) +
                             (corner[2] * (1 - gx) + corner[3] * gx) * gz;
            const double wx = DemoGridX(x) + fx * kDemoCubeSize;
            const double wz = DemoGridX(y) + fz * kDemoCubeSize;
            const double light = IsCliff(plan, x, y) ? 1.0 : FieldLight(plan, shadows, wx, wz, h);
            texels[size_t(ty) * 8 + size_t(tx)] = uint8_t(std::clamp(light * 255.0, 0.0, 255.0));
        }
    return LightmapOf(texels);
}

// A wall's lightmap: full light at its top, less towards its foot; rows run from the edge of the
// cube that owns the wall (row 0) to its neighbour's.
GndLightmap WallLightmap(bool ownerIsHigher) {
    std::array<uint8_t, 64> texels{};
    for (int ty = 0; ty < 8; ++ty) {
        const double down = std::clamp((ty - 0.5) / 6.0, 0.0, 1.0);
        const double fromTop = ownerIsHigher ? down : 1.0 - down;
        const uint8_t v = uint8_t(255.0 * (1.0 - 0.4 * fromTop));
        for (int tx = 0; tx < 8; ++tx)
            texels[size_t(ty) * 8 + size_t(tx)] = v;
    }
    return LightmapOf(texels);
}

// ---- the ground file

// A gentle shade over the whole ground, so that grass is not one green: lighter and yellower in
// places, darker and bluer in others; the corner vertices take it.
uint32_t Tint(int x, int y, uint32_t seed) {
    const double a = std::sin(x * 0.55 + seed) * std::cos(y * 0.45 - seed * 0.7);
    const double b = std::sin((x + y) * 0.9 + seed * 1.3);
    const double light = 0.93 + 0.06 * a + 0.03 * b;
    const int r = std::clamp(int(255 * light * (1.0 + 0.03 * a)), 0, 255);
    const int g = std::clamp(int(255 * light), 0, 255);
    const int bl = std::clamp(int(255 * light * (1.0 - 0.05 * a)), 0, 255);
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(bl);
}

class GroundBuilder {
public:
    explicit GroundBuilder(const DemoMapPlan& plan) : m_plan(plan), m_shadows(ShadowsOf(plan)) {
        m_gnd.width = m_gnd.height = kDemoCubes;
        m_gnd.cubeSize = kDemoCubeSize;
        m_gnd.cubes.resize(size_t(kDemoCubes) * kDemoCubes);
    }

    GroundFixture Build(uint32_t seed) {
        for (int y = 0; y < kDemoCubes; ++y)
            for (int x = 0; x < kDemoCubes; ++x) {
                GndCube& c = m_gnd.cubes[CubeIndex(x, y)];
                for (int k = 0; k < 4; ++k)
                    c.height[k] = CubeCorner(m_plan, x, y, k);
                c.topSurface = AddTop(x, y, c.height, seed);
            }
        for (int y = 0; y < kDemoCubes; ++y)
            for (int x = 0; x < kDemoCubes; ++x)
                AddWalls(x, y);
        m_gnd.lightmaps = m_lightmaps.Maps();
        return m_gnd;
    }

private:
    int TextureIndex(const std::string& name) {
        const auto it = std::find(m_gnd.textureNames.begin(), m_gnd.textureNames.end(), name);
        if (it != m_gnd.textureNames.end())
            return int(it - m_gnd.textureNames.begin());
        m_gnd.textureNames.push_back(name);
        return int(m_gnd.textureNames.size()) - 1;
    }

    int AddSurface(const std::string& texture, const float u[4], const float v[4],
                   uint16_t lightmap, uint32_t colour) {
        GndSurface s;
        std::copy(u, u + 4, s.u);
        std::copy(v, v + 4, s.v);
        s.textureIndex = int16_t(TextureIndex(texture));
        s.lightmapIndex = lightmap;
        s.colour = colour;
        m_gnd.surfaces.push_back(s);
        return int(m_gnd.surfaces.size()) - 1;
    }

    int AddTop(int x, int y, const float height[4], uint32_t seed) {
        static const float kU[4] = {0, 1, 0, 1}, kV[4] = {0, 0, 1, 1};
        const uint16_t lightmap = m_lightmaps.Add(TopLightmap(m_plan, m_shadows, x, y, height));
        DemoGround corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = m_plan.ground[size_t(x + (k & 1)) + size_t(y + (k >> 1)) * kDemoCorners];
        const int variant = int(Hash(x, y, seed) % 7);
        return AddSurface(DemoGroundTextureName(m_plan.look, corners, variant < 4 ? 0 : variant),
                          kU, kV, lightmap, Tint(x, y, seed));
    }

    static uint32_t Hash(int x, int y, uint32_t seed) {
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
        return (h ^ (h >> 13)) * 1274126177u >> 8;
    }

    // A wall of rock where two cubes' shared edge lies at two heights; a and b are the edge's
    // ends in the owner cube, na and nb in the neighbour.
    int Wall(float a, float b, float na, float nb) {
        if (a == na && b == nb)
            return -1;
        const float drop = std::max(std::abs(na - a), std::abs(nb - b));
        const float u[4] = {0, 1, 0, 1};
        // 20 units of rock to the texture's height; the device clamps, so a higher wall
        // stretches it.
        const float reach = std::min(drop / 20.0f, 1.0f);
        const float v[4] = {0, 0, reach, reach};
        const uint16_t lightmap = m_lightmaps.Add(WallLightmap(a + b < na + nb));
        return AddSurface(DemoCliffTextureName(m_plan.look), u, v, lightmap, 0xFFFFFFFFu);
    }

    void AddWalls(int x, int y) {
        GndCube& c = m_gnd.cubes[CubeIndex(x, y)];
        if (y + 1 < kDemoCubes) {
            const GndCube& d = m_gnd.cubes[CubeIndex(x, y + 1)];
            c.frontSurface = Wall(c.height[2], c.height[3], d.height[0], d.height[1]);
        }
        if (x + 1 < kDemoCubes) {
            const GndCube& r = m_gnd.cubes[CubeIndex(x + 1, y)];
            c.rightSurface = Wall(c.height[3], c.height[1], r.height[2], r.height[0]);
        }
    }

    const DemoMapPlan& m_plan;
    std::vector<Shadow> m_shadows;
    LightmapTable m_lightmaps;
    GroundFixture m_gnd;
};

// ---- the altitude grid: two cells per cube each way, heights taken from the cube, and the
// cliffs and the ground under the models closed to walkers

AltitudeFixture AltitudeOf(const DemoMapPlan& plan, const GroundFixture& gnd) {
    AltitudeFixture gat;
    const int n = kDemoCubes * 2;
    gat.width = gat.height = n;
    gat.cells.resize(size_t(n) * size_t(n));
    for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a) {
            const GndCube& cube = gnd.cubes[CubeIndex(a / 2, b / 2)];
            auto at = [&](double fx, double fz) {
                return float((cube.height[0] * (1 - fx) + cube.height[1] * fx) * (1 - fz) +
                             (cube.height[2] * (1 - fx) + cube.height[3] * fx) * fz);
            };
            AttrCell& cell = gat.cells[size_t(a) + size_t(b) * size_t(n)];
            const double x0 = (a % 2) * 0.5, z0 = (b % 2) * 0.5;
            cell.height[0] = at(x0, z0);
            cell.height[1] = at(x0 + 0.5, z0);
            cell.height[2] = at(x0, z0 + 0.5);
            cell.height[3] = at(x0 + 0.5, z0 + 0.5);
            cell.type = IsCliff(plan, a / 2, b / 2) || DemoCellBlocked(plan, a, b) ? 1 : 0;
        }
    return gat;
}

// ---- the world record

float GroundHeightAt(const GroundFixture& gnd, float wx, float wz) {
    const float gx = wx / kDemoCubeSize + kDemoCubes / 2, gz = wz / kDemoCubeSize + kDemoCubes / 2;
    const int x = std::clamp(int(std::floor(gx)), 0, kDemoCubes - 1);
    const int z = std::clamp(int(std::floor(gz)), 0, kDemoCubes - 1);
    const float fx = std::clamp(gx - float(x), 0.0f, 1.0f),
                fz = std::clamp(gz - float(z), 0.0f, 1.0f);
    const GndCube& c = gnd.cubes[CubeIndex(x, z)];
    return (c.height[0] * (1 - fx) + c.height[1] * fx) * (1 - fz) +
           (c.height[2] * (1 - fx) + c.height[3] * fx) * fz;
}

WorldFixture WorldOf(const DemoMapPlan& plan, const GroundFixture& gnd) {
    WorldFixture rsw;
    rsw.groundFile = plan.name + ".gnd";
    rsw.altitudeFile = plan.name + ".gat";
    rsw.thirdFile = plan.name + ".gnd";
    rsw.waterLevel = plan.waterLevel;
    rsw.waterType = 0;
    rsw.waveHeight = 0.6f;
    rsw.waveSpeed = 2.0f;
    rsw.wavePitch = 50.0f;
    rsw.waterAnimSpeed = 3;
    rsw.lightAngleY = kSunAngleY;
    rsw.lightAngleX = kSunAngleX;
    rsw.diffuse = kSunColour;
    rsw.ambient = kSkyColour;
    const int half = int(kDemoCubes * kDemoCubeSize / 2);
    rsw.bounds = {-half, half, -half, half};
    for (size_t i = 0; i < plan.models.size(); ++i) {
        const DemoModelPlace& m = plan.models[i];
        WorldObjectFixture o;
        o.kind = 1;
        o.model.name = "demo" + std::to_string(i);
        o.model.modelName = m.model;
        o.model.nodeName = "root";
        o.model.position = {m.x, GroundHeightAt(gnd, m.x, m.z), m.z};
        o.model.rotation = {0.0f, m.turn, 0.0f};
        o.model.scale = {m.scale, m.scale, m.scale};
        rsw.objects.push_back(o);
    }
    return rsw;
}

void AddMap(DemoFileList& pak, const DemoMapPlan& plan, uint32_t seed) {
    const GroundFixture gnd = GroundBuilder(plan).Build(seed);
    pak.Add("data\\" + plan.name + ".gnd", DemoText(WriteGround(gnd)));
    pak.Add("data\\" + plan.name + ".gat", DemoText(WriteAltitude(AltitudeOf(plan, gnd))));
    pak.Add("data\\" + plan.name + ".rsw", DemoText(WriteWorld(WorldOf(plan, gnd))));
    AddDemoGroundTextures(pak, plan.look);
}

struct MapFiles {
    DemoFileList list;
    bool ok = true;
};

MapFiles MakeMapFiles() {
    MapFiles made;
    for (int map = 0; map < 2; ++map)
        AddMap(made.list, PlanDemoMap(map), uint32_t(map + 1));
    AddDemoModels(made.list);
    AddDemoWaterFrames(made.list, made.ok);
    return made;
}

} // namespace

void AddDemoMaps(CArchiveWriter& pak, bool& ok) {
    // The same on every call: painted once.
    static const MapFiles files = MakeMapFiles();
    for (const auto& [name, bytes] : files.list.files)
        pak.Add(name, bytes);
    ok = ok && files.ok;
}

bool DemoCellBlocked(const DemoMapPlan& plan, int a, int b) {
    constexpr float kCell = kDemoCubeSize / 2;
    const float x0 = float(a) * kCell - kDemoCubes * kDemoCubeSize / 2;
    const float z0 = float(b) * kCell - kDemoCubes * kDemoCubeSize / 2;
    // Whether a disc of radius r at (x, z) reaches into the cell.
    auto reaches = [&](float x, float z, float r) {
        const float dx = std::max({x0 - x, 0.0f, x - x0 - kCell});
        const float dz = std::max({z0 - z, 0.0f, z - z0 - kCell});
        return dx * dx + dz * dz < r * r;
    };
    for (const DemoModelPlace& m : plan.models) {
        const DemoModelFootprint f = DemoModelFootprintOf(m.model);
        const float r = f.blockRadius * m.scale;
        if (r <= 0.0f)
            continue;
        // A long model (a fence) blocks along its length, which runs along its x before the turn.
        const float turn = m.turn * 3.14159265f / 180.0f;
        const float ux = std::cos(turn), uz = -std::sin(turn);
        const float half = f.blockLength * m.scale / 2;
        for (float t = -half; t <= half + 0.01f; t += 1.0f)
            if (reaches(m.x + ux * t, m.z + uz * t, r))
                return true;
    }
    return false;
}

bool DemoMapCellOpen(int map, int a, int b) {
    static const DemoMapPlan plans[2] = {PlanDemoMap(0), PlanDemoMap(1)};
    const int n = kDemoCubes * 2;
    if (map < 0 || map > 1 || a < 0 || b < 0 || a >= n || b >= n)
        return false;
    return !IsCliff(plans[map], a / 2, b / 2) && !DemoCellBlocked(plans[map], a, b);
}

namespace {

// What the overview shows at a world point, from the ground up.
uint32_t OverviewGround(const DemoMapPlan& plan, float wx, float wz) {
    const float gx = wx / kDemoCubeSize + kDemoCubes / 2, gz = wz / kDemoCubeSize + kDemoCubes / 2;
    const int x = std::clamp(int(std::floor(gx)), 0, kDemoCubes - 1);
    const int z = std::clamp(int(std::floor(gz)), 0, kDemoCubes - 1);
    const float fx = gx - float(x), fz = gz - float(z);
    if (IsCliff(plan, x, z))
        return Shade(0x8C8272, 1.0 + 0.012 * plan.lift[CubeIndex(x, z)]);
    auto corner = [&](int k) { return size_t(x + (k & 1)) + size_t(z + (k >> 1)) * kDemoCorners; };
    const float weight[4] = {(1 - fx) * (1 - fz), fx * (1 - fz), (1 - fx) * fz, fx * fz};
    float depth = 0.0f, dirt = 0.0f, sand = 0.0f;
    for (int k = 0; k < 4; ++k) {
        depth += weight[k] * plan.height[corner(k)];
        dirt += plan.ground[corner(k)] == DemoGround::Dirt ? weight[k] : 0.0f;
        sand += plan.ground[corner(k)] == DemoGround::Sand ? weight[k] : 0.0f;
    }
    if (depth > plan.waterLevel)
        return 0x3C7CA8;
    if (dirt > 0.5f)
        return plan.look.dirt;
    if (sand > 0.5f)
        return plan.look.sand;
    return Shade(plan.look.grass, 1.0 + 0.06 * std::sin(wx * 0.13) * std::cos(wz * 0.11));
}

} // namespace

void PaintDemoMapOverview(DemoCanvas& canvas, int map) {
    const DemoMapPlan plan = PlanDemoMap(map);
    const int side = canvas.Width();
    const float span = kDemoCubes * kDemoCubeSize;
    auto px = [&](float wx) { return int((wx / span + 0.5f) * float(side)); };
    auto py = [&](float wz) { return int((0.5f - wz / span) * float(canvas.Height())); };
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < side; ++x)
            canvas.Put(x, y,
                       OverviewGround(plan, ((x + 0.5f) / float(side) - 0.5f) * span,
                                      (0.5f - (y + 0.5f) / float(canvas.Height())) * span));
    const float scale = float(side) / span;
    for (const DemoModelPlace& m : plan.models) {
        const int x = px(m.x), y = py(m.z);
        const int r = std::max(1, int(std::lround(4.0 * m.scale * scale)));
        if (m.model.find("fence") != std::string::npos) {
            const float turn = m.turn * 3.14159265f / 180.0f;
            const float dx = 5.0f * std::cos(turn) * scale, dz = -5.0f * std::sin(turn) * scale;
            canvas.Line(int(x - dx), int(y + dz), int(x + dx), int(y - dz), 0x6A4A2E);
        } else if (m.model.find("house") != std::string::npos) {
            canvas.Box(x - int(6 * scale), y - int(4 * scale), int(12 * scale) + 1,
                       int(8 * scale) + 1, 0xA8482E);
        } else if (m.model.find("rock") != std::string::npos) {
            canvas.Box(x - r / 2, y - r / 2, r, r, 0x8E8A82);
        } else {
            canvas.Ball(x, y, r, r,
                        m.model.find("pine") != std::string::npos ? 0x24583A : 0x3A7A2A);
        }
    }
}
