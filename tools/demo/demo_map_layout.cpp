// Where things lie on the demo's two maps. Both are a field of grass in a ring of cliffs, with a
// dirt path where the player walks, a pond with a sandy shore and models clear of the cells the
// monsters and the wanderer walk over. The field (map 0) has the path from the start to the
// portal, a branch to a cottage behind a fence and trees round the pond in its north-west; the
// meadow (map 1) its path from the portal, an orchard, a fenced pasture and a pond in the
// south-east.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_map_parts.h"

namespace {

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Random01(int x, int y, uint32_t seed) {
    return double(Hash(x, y, seed) & 0xFFFF) / 65535.0;
}

size_t Corner(int x, int y) {
    return size_t(x) + size_t(y) * kDemoCorners;
}

// A pond: an ellipse in grid corners, its depth at the middle, its shore of sand around it.
struct Pond {
    double x, y, rx, ry;
    float depth;
};

// A path through grid corners; the corners near its line turn to dirt.
struct Path {
    std::vector<std::pair<double, double>> points;
    double halfWidth;
};

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + dx * t - px, ey = ay + dy * t - py;
    return std::sqrt(ex * ex + ey * ey);
}

void LayPath(DemoMapPlan& plan, const Path& path) {
    for (int y = 0; y < kDemoCorners; ++y)
        for (int x = 0; x < kDemoCorners; ++x)
            for (size_t k = 1; k < path.points.size(); ++k) {
                const auto& a = path.points[k - 1];
                const auto& b = path.points[k];
                if (DistanceToSegment(x, y, a.first, a.second, b.first, b.second) <= path.halfWidth)
                    plan.ground[Corner(x, y)] = DemoGround::Dirt;
            }
}

void DigPond(DemoMapPlan& plan, const Pond& pond) {
    for (int y = 0; y < kDemoCorners; ++y)
        for (int x = 0; x < kDemoCorners; ++x) {
            const double ex = (x - pond.x) / pond.rx, ey = (y - pond.y) / pond.ry;
            const double e = ex * ex + ey * ey;
            if (e < 1.0)
                plan.height[Corner(x, y)] = float(pond.depth * (1.0 - e));
            if (e < 1.7)
                plan.ground[Corner(x, y)] = DemoGround::Sand;
        }
}

// The ring of cliffs: the outer cubes raised high, most of the next ones about half as much,
// each by a little more or less so that the top is not one flat shelf.
void RaiseCliffs(DemoMapPlan& plan, uint32_t seed) {
    for (int y = 0; y < kDemoCubes; ++y)
        for (int x = 0; x < kDemoCubes; ++x) {
            const int edge = std::min({x, y, kDemoCubes - 1 - x, kDemoCubes - 1 - y});
            const double r = Random01(x, y, seed);
            float lift = 0.0f;
            if (edge == 0)
                lift = -float(26.0 + 8.0 * r);
            else if (edge == 1 && r > 0.25)
                lift = -float(11.0 + 5.0 * r);
            plan.lift[size_t(x) + size_t(y) * kDemoCubes] = lift;
        }
}

// A corner's world position.
float CornerX(double x) {
    return float(x - kDemoCubes / 2) * kDemoCubeSize;
}

void Place(DemoMapPlan& plan, const char* model, double cornerX, double cornerY, float turn,
           float scale) {
    plan.models.push_back({model, CornerX(cornerX), CornerX(cornerY), turn, scale});
}

// Trees and rocks along a line of grid corners, each a little off it, turned and sized its own
// way.
void Scatter(DemoMapPlan& plan, const char* model, double x0, double y0, double x1, double y1,
             int count, float scale, uint32_t seed) {
    for (int k = 0; k < count; ++k) {
        const double t = count > 1 ? double(k) / (count - 1) : 0.5;
        const double jx = Random01(k, 1, seed) - 0.5, jy = Random01(k, 2, seed) - 0.5;
        Place(plan, model, x0 + (x1 - x0) * t + 0.5 * jx, y0 + (y1 - y0) * t + 0.5 * jy,
              float(360.0 * Random01(k, 3, seed)),
              scale * float(0.85 + 0.3 * Random01(k, 4, seed)));
    }
}

// A fence from one grid corner to another a whole number of cubes away, a model a cube long for
// each cube on the way.
void Fence(DemoMapPlan& plan, double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int segments = std::max(1, int(std::lround(length)));
    // The model runs along x; the turn is clockwise seen from above, with z away from the camera.
    const float turn = float(-std::atan2(y1 - y0, x1 - x0) * 180.0 / 3.141592653589793);
    for (int k = 0; k < segments; ++k) {
        const double t = (k + 0.5) / segments;
        Place(plan, "demo\\fence.rsm", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, turn, 1.0f);
    }
}

DemoMapPlan EmptyPlan(const char* name) {
    DemoMapPlan plan;
    plan.name = name;
    plan.ground.assign(size_t(kDemoCorners) * kDemoCorners, DemoGround::Grass);
    plan.height.assign(size_t(kDemoCorners) * kDemoCorners, 0.0f);
    plan.lift.assign(size_t(kDemoCubes) * kDemoCubes, 0.0f);
    return plan;
}

// Models are placed in world units: the cells the monsters start on and the lines the wanderer
// walks (cells 12 and 28 of either axis, world -37.5 and 42.5) stay clear.
void At(DemoMapPlan& plan, const char* model, float x, float z, float turn = 0.0f,
        float scale = 1.0f) {
    plan.models.push_back({model, x, z, turn, scale});
}

// The field: the player starts at its middle (world 2.5, 2.5), the guide stands beside the
// start, the portal at the east (62.5, 2.5). The first look north shows the path, the cottage
// by its branch, the trees round it and the pond behind.
DemoMapPlan FieldPlan() {
    DemoMapPlan plan = EmptyPlan(kDemoMapName);
    plan.look = {"demo\\field_", 0x4C8438, 0x8AB452, 0x8C6A46, 0xD8C690, 2};
    RaiseCliffs(plan, 7);
    LayPath(plan, {{{2.5, 9.6}, {6.0, 10.3}, {10.0, 10.0}, {13.5, 9.7}, {17.5, 10.2}}, 0.6});
    LayPath(plan, {{{10.0, 10.0}, {8.9, 11.2}, {7.9, 12.0}}, 0.55});
    DigPond(plan, {4.4, 14.8, 2.2, 1.7, 7.0f});
    plan.waterLevel = 2.5f;
    At(plan, "demo\\house.rsm", -21.0f, 26.0f);
    Fence(plan, 6.7, 11.6, 6.7, 13.6);
    Fence(plan, 6.7, 13.6, 7.7, 13.6);
    At(plan, "demo\\bush.rsm", -13.0f, 29.0f, 30.0f);
    At(plan, "demo\\bush.rsm", -29.5f, 30.5f, 200.0f, 0.8f);
    At(plan, "demo\\oak.rsm", -11.0f, 36.0f, 10.0f);
    At(plan, "demo\\pine.rsm", -2.0f, 36.0f, 0.0f, 0.9f);
    At(plan, "demo\\oak.rsm", 32.0f, 22.0f, 120.0f, 1.1f);
    At(plan, "demo\\pine.rsm", 34.0f, 34.0f, 40.0f);
    At(plan, "demo\\oak.rsm", 22.0f, -28.0f, 250.0f);
    At(plan, "demo\\pine.rsm", -28.0f, -30.0f, 70.0f);
    At(plan, "demo\\rock.rsm", -8.0f, -22.0f, 30.0f);
    At(plan, "demo\\rock.rsm", 14.0f, 18.0f, 150.0f, 0.6f);
    At(plan, "demo\\rock.rsm", -44.0f, 33.5f, 80.0f, 0.7f);
    // Along the cliffs, beyond the monsters' field.
    Scatter(plan, "demo\\oak.rsm", 2.4, 12.0, 2.6, 17.2, 3, 1.0f, 11);
    Scatter(plan, "demo\\pine.rsm", 7.0, 17.5, 16.0, 17.4, 4, 1.0f, 12);
    Scatter(plan, "demo\\pine.rsm", 17.4, 3.0, 17.5, 8.0, 3, 1.1f, 13);
    Scatter(plan, "demo\\oak.rsm", 17.4, 12.0, 17.2, 16.0, 3, 1.0f, 14);
    Scatter(plan, "demo\\oak.rsm", 3.0, 2.6, 9.0, 2.5, 3, 1.0f, 15);
    Scatter(plan, "demo\\pine.rsm", 12.0, 2.5, 15.0, 2.6, 2, 0.9f, 16);
    Scatter(plan, "demo\\rock.rsm", 2.6, 6.0, 2.7, 8.0, 2, 1.0f, 18);
    Scatter(plan, "demo\\rock.rsm", 15.5, 2.7, 16.5, 3.0, 2, 0.7f, 19);
    return plan;
}

// The meadow: the player arrives west of its middle (world -42.5, 2.5), by the portal at
// (-57.5, 2.5), and looks north over the pasture's fence to the orchard and the pond.
DemoMapPlan MeadowPlan() {
    DemoMapPlan plan = EmptyPlan(kDemoSecondMapName);
    plan.look = {"demo\\meadow_", 0x76983C, 0xBCC65E, 0x9A7850, 0xDCCF9C, 3};
    RaiseCliffs(plan, 23);
    LayPath(plan, {{{3.0, 10.0}, {7.0, 9.8}, {11.0, 10.2}, {14.5, 11.2}, {17.5, 11.8}}, 0.55});
    DigPond(plan, {9.6, 14.4, 2.0, 1.5, 6.0f});
    plan.waterLevel = 2.5f;
    Fence(plan, 2.6, 11.6, 7.6, 11.6);
    Fence(plan, 7.6, 11.6, 7.6, 13.6);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 3; ++k)
            At(plan, "demo\\oak.rsm", -76.0f + 11.0f * float(k) + 4.0f * float(row),
               26.0f + 12.0f * float(row), float(k * 70 + row * 30), 0.85f + 0.1f * float(k % 2));
    At(plan, "demo\\bush.rsm", -18.0f, 30.0f, 10.0f);
    At(plan, "demo\\bush.rsm", 8.0f, 34.0f, 160.0f, 0.8f);
    At(plan, "demo\\rock.rsm", -30.0f, 24.0f, 60.0f, 0.8f);
    Scatter(plan, "demo\\pine.rsm", 17.4, 3.0, 17.5, 16.0, 5, 1.0f, 33);
    Scatter(plan, "demo\\pine.rsm", 9.0, 17.4, 16.0, 17.5, 3, 1.1f, 34);
    Scatter(plan, "demo\\oak.rsm", 4.0, 2.6, 14.0, 2.5, 4, 1.0f, 35);
    Scatter(plan, "demo\\rock.rsm", 2.6, 14.0, 2.7, 17.0, 2, 0.9f, 36);
    Scatter(plan, "demo\\rock.rsm", 15.0, 2.7, 17.0, 2.7, 2, 0.8f, 37);
    return plan;
}

} // namespace

DemoMapPlan PlanDemoMap(int map) {
    return map == 0 ? FieldPlan() : MeadowPlan();
}
