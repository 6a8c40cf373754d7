// The demo's models, simple shapes in the model format: a broad-leaved tree, a pine, a bush, a
// boulder, a cottage and a fence a cube long, with the pictures they are painted with. Heights
// run negative upwards and a model stands on its lowest point. Faces are wound so that the
// loader's normals point into the solid, as the ground's do, which is the side the sun's
// direction lights. The device clamps texture coordinates, so every face's lie within the
// picture.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_data_parts.h"
#include "demo_map_parts.h"
#include "demo_paint.h"
#include "support/map_writers.h"

namespace {

constexpr double kPi = 3.141592653589793;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Jitter(uint32_t x, uint32_t y, uint32_t seed) {
    return double(Hash(x, y, seed) & 0xFFFF) / 65535.0 - 0.5;
}

Vector3d V(double x, double y, double z) {
    return Vector3d{float(x), float(y), float(z)};
}

// One node's mesh, built face by face.
class Mesh {
public:
    // Shapes are drawn at a size and brought to the player's by the scale.
    explicit Mesh(double scale = 1.0) : m_scale(float(scale)) {}
    int Point(const Vector3d& p) {
        m_node.vertices.push_back(Vector3d{p.x * m_scale, p.y * m_scale, p.z * m_scale});
        return int(m_node.vertices.size()) - 1;
    }
    int Uv(double u, double v) {
        // A colour of 0 lights the face at full strength.
        m_node.texVertices.push_back(TextureVertex{0, float(u), float(v)});
        return int(m_node.texVertices.size()) - 1;
    }
    // A triangle of points and texture vertices, turned so that its outward side faces `out`.
    void Triangle(const int p[3], const int t[3], int texture, int group, const Vector3d& out) {
        const Vector3d& a = m_node.vertices[size_t(p[0])];
        const Vector3d& b = m_node.vertices[size_t(p[1])];
        const Vector3d& c = m_node.vertices[size_t(p[2])];
        const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                             e1[0] * e2[1] - e1[1] * e2[0]};
        const bool flip = n[0] * out.x + n[1] * out.y + n[2] * out.z < 0;
        ModelFace f;
        for (int k = 0; k < 3; ++k) {
            const int from = flip && k > 0 ? 3 - k : k;
            f.vertexIndex[k] = uint16_t(p[from]);
            f.texVertexIndex[k] = uint16_t(t[from]);
        }
        f.textureIndex = uint16_t(texture);
        f.smoothGroup = group;
        m_node.faces.push_back(f);
    }
    // A quad a-b-d-c (a, b along its top, c, d below them) facing `out`.
    void Quad(const int p[4], const int t[4], int texture, int group, const Vector3d& out) {
        const int first[3] = {p[0], p[1], p[2]}, firstUv[3] = {t[0], t[1], t[2]};
        const int second[3] = {p[1], p[3], p[2]}, secondUv[3] = {t[1], t[3], t[2]};
        Triangle(first, firstUv, texture, group, out);
        Triangle(second, secondUv, texture, group, out);
    }
    ModelNodeFixture Node(int textures) {
        m_node.name = "root";
        m_node.textureIndices.clear();
        for (int k = 0; k < textures; ++k)
            m_node.textureIndices.push_back(k);
        return m_node;
    }
    // A point as given, before the scale.
    Vector3d At(int p) const {
        const Vector3d& v = m_node.vertices[size_t(p)];
        return Vector3d{v.x / m_scale, v.y / m_scale, v.z / m_scale};
    }

private:
    float m_scale;
    ModelNodeFixture m_node;
};

Vector3d Outward(const Vector3d& p, const Vector3d& centre) {
    return V(p.x - centre.x, p.y - centre.y, p.z - centre.z);
}

// A round lump: a sphere of rings and segments, each point pushed in or out a little.
void Blob(Mesh& m, const Vector3d& c, double rx, double ry, double rz, double rough, int texture,
          int group, uint32_t seed, int rings = 6, int segments = 9) {
    std::vector<std::vector<int>> points(size_t(rings) + 1);
    std::vector<std::vector<int>> uvs(size_t(rings) + 1);
    for (int i = 0; i <= rings; ++i) {
        const double lat = kPi * i / rings; // 0 at the top
        for (int j = 0; j <= segments; ++j) {
            const double lon = 2 * kPi * (j % segments) / segments;
            const double k = 1.0 + rough * Jitter(uint32_t(i), uint32_t(j % segments), seed);
            const double s = std::sin(lat);
            points[size_t(i)].push_back(
                m.Point(V(c.x + rx * k * s * std::cos(lon), c.y - ry * k * std::cos(lat),
                          c.z + rz * k * s * std::sin(lon))));
            uvs[size_t(i)].push_back(m.Uv(double(j) / segments, double(i) / rings));
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int p[4] = {points[size_t(i)][size_t(j)], points[size_t(i)][size_t(j + 1)],
                              points[size_t(i + 1)][size_t(j)],
                              points[size_t(i + 1)][size_t(j + 1)]};
            const int t[4] = {uvs[size_t(i)][size_t(j)], uvs[size_t(i)][size_t(j + 1)],
                              uvs[size_t(i + 1)][size_t(j)], uvs[size_t(i + 1)][size_t(j + 1)]};
            const Vector3d mid = m.At(p[3]);
            if (i == 0) {
                const int tri[3] = {p[0], p[3], p[2]}, triUv[3] = {t[0], t[3], t[2]};
                m.Triangle(tri, triUv, texture, group, Outward(mid, c));
            } else if (i == rings - 1) {
                const int tri[3] = {p[0], p[1], p[2]}, triUv[3] = {t[0], t[1], t[2]};
                m.Triangle(tri, triUv, texture, group, Outward(m.At(p[0]), c));
            } else {
                m.Quad(p, t, texture, group, Outward(mid, c));
            }
        }
}

// A tapering upright from y0 down to y1 (y1 above y0) of `segments` sides; a cone when r1 is 0.
void Column(Mesh& m, double x, double z, double y0, double y1, double r0, double r1, int segments,
            int texture, int group) {
    for (int j = 0; j < segments; ++j) {
        const double a0 = 2 * kPi * j / segments, a1 = 2 * kPi * (j + 1) / segments;
        const int p[4] = {m.Point(V(x + r1 * std::cos(a0), y1, z + r1 * std::sin(a0))),
                          m.Point(V(x + r1 * std::cos(a1), y1, z + r1 * std::sin(a1))),
                          m.Point(V(x + r0 * std::cos(a0), y0, z + r0 * std::sin(a0))),
                          m.Point(V(x + r0 * std::cos(a1), y0, z + r0 * std::sin(a1)))};
        const double u0 = double(j) / segments, u1 = double(j + 1) / segments;
        const int t[4] = {m.Uv(u0, 0), m.Uv(u1, 0), m.Uv(u0, 1), m.Uv(u1, 1)};
        const double mid = (a0 + a1) / 2;
        const Vector3d out = V(std::cos(mid), (r1 - r0) * 0.3, std::sin(mid));
        if (r1 <= 0.0) {
            const int tri[3] = {p[0], p[3], p[2]}, uv[3] = {t[0], t[3], t[2]};
            m.Triangle(tri, uv, texture, group, out);
        } else {
            m.Quad(p, t, texture, group, out);
        }
    }
}

// The underside of a cone's skirt, so that a pine's branches are not hollow from below.
void Disc(Mesh& m, double x, double z, double y, double r, int segments, int texture, int group) {
    const int centre = m.Point(V(x, y, z)), cuv = m.Uv(0.5, 0.5);
    for (int j = 0; j < segments; ++j) {
        const double a0 = 2 * kPi * j / segments, a1 = 2 * kPi * (j + 1) / segments;
        const int p[3] = {centre, m.Point(V(x + r * std::cos(a0), y, z + r * std::sin(a0))),
                          m.Point(V(x + r * std::cos(a1), y, z + r * std::sin(a1)))};
        const int t[3] = {cuv, m.Uv(0.5 + 0.5 * std::cos(a0), 0.5 + 0.5 * std::sin(a0)),
                          m.Uv(0.5 + 0.5 * std::cos(a1), 0.5 + 0.5 * std::sin(a1))};
        m.Triangle(p, t, texture, group, V(0, 1, 0));
    }
}

// A box from lo to hi, each face its own with the whole picture on it; the bottom only when
// asked for.
void Box(Mesh& m, const Vector3d& lo, const Vector3d& hi, int texture, bool bottom = false) {
    struct Face {
        Vector3d out;
        int axisU, axisV; // 0 x, 1 y, 2 z
    };
    const Face faces[] = {{V(0, -1, 0), 0, 2}, {V(0, 1, 0), 0, 2},  {V(-1, 0, 0), 2, 1},
                          {V(1, 0, 0), 2, 1},  {V(0, 0, -1), 0, 1}, {V(0, 0, 1), 0, 1}};
    for (const Face& f : faces) {
        if (f.out.y > 0 && !bottom)
            continue;
        const int axis = f.out.x != 0 ? 0 : f.out.y != 0 ? 1 : 2;
        const bool high = f.out.x + f.out.y + f.out.z > 0;
        int p[4], t[4];
        for (int k = 0; k < 4; ++k) {
            double c[3] = {0, 0, 0};
            const double lo3[3] = {lo.x, lo.y, lo.z}, hi3[3] = {hi.x, hi.y, hi.z};
            c[axis] = high ? hi3[axis] : lo3[axis];
            c[f.axisU] = (k & 1) ? hi3[f.axisU] : lo3[f.axisU];
            c[f.axisV] = (k & 2) ? hi3[f.axisV] : lo3[f.axisV];
            p[k] = m.Point(V(c[0], c[1], c[2]));
            t[k] = m.Uv((k & 1) ? 1.0 : 0.0, (k & 2) ? 1.0 : 0.0);
        }
        m.Quad(p, t, texture, 1, f.out);
    }
}

ModelFixture Model(Mesh& mesh, std::vector<std::string> textures, int shade) {
    ModelFixture rsm;
    rsm.alpha = 255;
    rsm.shadeType = shade;
    rsm.nodes = {mesh.Node(int(textures.size()))};
    rsm.textures = std::move(textures);
    return rsm;
}

// ---- the models

// A player stands about 4.5 units tall: the trees three to four times that.
ModelFixture Oak() {
    Mesh m(0.62);
    Column(m, 0, 0, 0, -13, 1.7, 1.1, 7, 0, 1);
    Column(m, 0.4, 0, -9, -15, 0.9, 0.4, 5, 0, 2);
    Blob(m, V(0, -18, 0), 7.5, 5.5, 7.0, 0.25, 1, 3, 1);
    Blob(m, V(3.5, -15, 2.5), 5.0, 4.0, 4.5, 0.3, 1, 4, 2);
    Blob(m, V(-3.5, -16, -2.0), 5.5, 4.0, 5.0, 0.3, 1, 5, 3);
    Blob(m, V(0.5, -23, 0.5), 5.0, 3.5, 5.0, 0.3, 1, 6, 4);
    return Model(m, {"demo\\bark.bmp", "demo\\leaves.bmp"}, 2);
}

ModelFixture Pine() {
    Mesh m(0.62);
    Column(m, 0, 0, 0, -8, 1.1, 0.8, 6, 0, 1);
    const double tiers[][3] = {{-5, 7.0, -15}, {-11, 5.6, -20}, {-16, 4.2, -26}};
    int group = 2;
    for (const auto& tier : tiers) {
        Column(m, 0, 0, tier[0], tier[2], tier[1], 0.0, 9, 1, group);
        Disc(m, 0, 0, tier[0], tier[1], 9, 1, group + 10);
        ++group;
    }
    return Model(m, {"demo\\bark.bmp", "demo\\needles.bmp"}, 2);
}

ModelFixture Bush() {
    Mesh m(0.65);
    Blob(m, V(0, -2.6, 0), 3.6, 2.8, 3.2, 0.3, 0, 1, 7, 5, 8);
    Blob(m, V(2.4, -2.0, 1.2), 2.6, 2.0, 2.4, 0.3, 0, 2, 8, 5, 8);
    Blob(m, V(-2.2, -1.8, -0.8), 2.4, 1.8, 2.2, 0.3, 0, 3, 9, 5, 8);
    return Model(m, {"demo\\leaves.bmp"}, 2);
}

ModelFixture Boulder() {
    Mesh m(0.6);
    Blob(m, V(0, -2.2, 0), 4.2, 2.8, 3.6, 0.45, 0, 1, 21, 5, 7);
    Blob(m, V(3.0, -1.2, 1.6), 2.0, 1.4, 1.8, 0.4, 0, 2, 22, 4, 6);
    return Model(m, {"demo\\stone.bmp"}, 1);
}

// A cottage facing -z (towards the camera as the map is entered): plastered walls on a stone
// footing, a door a player could walk through and two windows in front, a gable roof and a
// chimney.
ModelFixture House() {
    Mesh m;
    enum { kWall, kRoof, kDoor, kWindow, kStone };
    constexpr double w = 6, d = 4, footing = -0.8, wallTop = -6.5, ridge = -11, eave = -6.1;
    constexpr double over = 1.0;
    Box(m, V(-w - 0.3, footing, -d - 0.3), V(w + 0.3, 0, d + 0.3), kStone);
    Box(m, V(-w, wallTop, -d), V(w, footing, d), kWall);
    // The gable ends.
    for (double x : {-w, w}) {
        const int p[3] = {m.Point(V(x, wallTop, -d)), m.Point(V(x, wallTop, d)),
                          m.Point(V(x, ridge + 0.5, 0))};
        const int t[3] = {m.Uv(0, 0.9), m.Uv(1, 0.9), m.Uv(0.5, 0.3)};
        m.Triangle(p, t, kWall, 2, V(x, 0, 0));
    }
    // The roof's two slopes, reaching past the walls, and their undersides.
    for (double side : {-1.0, 1.0}) {
        const int p[4] = {m.Point(V(-w - over, ridge, 0)), m.Point(V(w + over, ridge, 0)),
                          m.Point(V(-w - over, eave, side * (d + over))),
                          m.Point(V(w + over, eave, side * (d + over)))};
        const int t[4] = {m.Uv(0, 0), m.Uv(1, 0), m.Uv(0, 1), m.Uv(1, 1)};
        m.Quad(p, t, kRoof, 3 + (side > 0), V(0, -1, side * 0.8));
        m.Quad(p, t, kRoof, 5 + (side > 0), V(0, 1, -side * 0.8));
    }
    // The door and the windows, a hair in front of the wall.
    const double front = -d - 0.05;
    auto panel = [&](double x0, double x1, double y0, double y1, int texture) {
        const int p[4] = {m.Point(V(x0, y1, front)), m.Point(V(x1, y1, front)),
                          m.Point(V(x0, y0, front)), m.Point(V(x1, y0, front))};
        const int t[4] = {m.Uv(0, 0), m.Uv(1, 0), m.Uv(0, 1), m.Uv(1, 1)};
        m.Quad(p, t, texture, 7, V(0, 0, -1));
    };
    panel(-1.3, 1.3, footing, -5.4, kDoor);
    panel(-4.8, -2.6, -2.8, -4.8, kWindow);
    panel(2.6, 4.8, -2.8, -4.8, kWindow);
    Box(m, V(2.6, -12.5, 0.8), V(3.8, -8.5, 2.0), kStone);
    return Model(m,
                 {"demo\\plaster.bmp", "demo\\roof.bmp", "demo\\door.bmp", "demo\\window.bmp",
                  "demo\\stone.bmp"},
                 1);
}

// A fence a cube long along x, about half a player high: a post at each end and two rails.
ModelFixture FenceSegment() {
    Mesh m;
    for (double x : {-4.85, 4.85})
        Box(m, V(x - 0.18, -2.9, -0.18), V(x + 0.18, 0, 0.18), 0);
    Box(m, V(-5, -2.5, -0.1), V(5, -2.1, 0.1), 0, true);
    Box(m, V(-5, -1.4, -0.1), V(5, -1.0, 0.1), 0, true);
    return Model(m, {"demo\\wood.bmp"}, 1);
}

// ---- their pictures

template <class Colour> std::vector<uint8_t> Paint(int w, int h, Colour colour) {
    DemoCanvas c(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.Put(x, y, colour(x, y));
    return c.Bmp();
}

uint32_t Noisy(uint32_t rgb, int x, int y, uint32_t seed, double amount) {
    return Shade(rgb, 1.0 + amount * Jitter(uint32_t(x), uint32_t(y), seed));
}

std::vector<uint8_t> BarkPicture() {
    return Paint(32, 64, [](int x, int y) {
        const bool groove = (x + int(3 * std::sin(y * 0.3))) % 8 == 0;
        return Noisy(groove ? 0x3E2A1A : 0x6A4A2E, x, y / 3, 1, 0.3);
    });
}

std::vector<uint8_t> LeavesPicture(uint32_t base, uint32_t light, uint32_t seed) {
    return Paint(64, 64, [=](int x, int y) {
        const double j = Jitter(uint32_t(x / 3), uint32_t(y / 3), seed);
        uint32_t c = j > 0.25 ? light : base;
        if (Jitter(uint32_t(x), uint32_t(y), seed + 1) > 0.42)
            c = Shade(c, 0.7);
        return Noisy(c, x, y, seed + 2, 0.2);
    });
}

std::vector<uint8_t> StonePicture() {
    return Paint(64, 64, [](int x, int y) {
        const double big = Jitter(uint32_t(x / 8), uint32_t(y / 8), 41);
        return Noisy(Shade(0x8E8A82, 0.9 + 0.3 * big), x, y, 42, 0.25);
    });
}

std::vector<uint8_t> PlasterPicture() {
    return Paint(64, 64, [](int x, int y) {
        // Timber framing at the picture's edges and across its middle.
        if (x < 3 || x > 60 || (y > 29 && y < 34))
            return Noisy(0x5A3C22, x, y, 51, 0.2);
        return Noisy(0xE8DCC4, x, y, 52, 0.08);
    });
}

std::vector<uint8_t> RoofPicture() {
    return Paint(64, 64, [](int x, int y) {
        const int row = y / 8;
        const int shift = (row % 2) * 4;
        const bool gap = y % 8 == 7 || (x + shift) % 8 == 0;
        const uint32_t tile = Shade(
            0xA8482E, 0.85 + 0.3 * (Jitter(uint32_t((x + shift) / 8), uint32_t(row), 61) + 0.5));
        return gap ? Shade(tile, 0.55) : Noisy(tile, x, y, 62, 0.1);
    });
}

std::vector<uint8_t> DoorPicture() {
    return Paint(32, 64, [](int x, int y) {
        if (x < 2 || x > 29 || y < 2)
            return uint32_t(0x3A2414);
        if (x == 24 && y > 30 && y < 36)
            return uint32_t(0xD8C060); // the handle
        return Noisy(x % 7 == 0 ? 0x5A3820 : 0x7A5030, x, y / 4, 71, 0.15);
    });
}

std::vector<uint8_t> WindowPicture() {
    return Paint(32, 32, [](int x, int y) {
        if (x < 3 || x > 28 || y < 3 || y > 28 || x == 15 || x == 16 || y == 15 || y == 16)
            return uint32_t(0x5A3C22);
        // Glass with the sky in it, lighter at the top.
        return Shade(0x7AA0C8, 0.8 + 0.4 * (1.0 - y / 32.0) + (x > y ? 0.1 : 0.0));
    });
}

std::vector<uint8_t> WoodPicture() {
    return Paint(32, 32, [](int x, int y) {
        const double grain = std::sin(x * 0.9 + 2.0 * std::sin(y * 0.2));
        return Noisy(Shade(0x8A6640, 0.9 + 0.15 * grain), x, y, 81, 0.12);
    });
}

} // namespace

DemoModelFootprint DemoModelFootprintOf(const std::string& model) {
    const struct {
        const char* model;
        DemoModelFootprint footprint;
    } kFootprints[] = {
        {"demo\\oak.rsm", {1.2f, 0.0f, 6.5f, 0.45f}},
        {"demo\\pine.rsm", {1.0f, 0.0f, 5.5f, 0.45f}},
        {"demo\\bush.rsm", {0.0f, 0.0f, 3.2f, 0.3f}},
        {"demo\\rock.rsm", {2.2f, 0.0f, 3.6f, 0.35f}},
        {"demo\\house.rsm", {4.5f, 3.0f, 8.5f, 0.4f}},
        {"demo\\fence.rsm", {0.3f, 10.0f, 0.0f, 0.0f}},
    };
    for (const auto& f : kFootprints)
        if (model == f.model)
            return f.footprint;
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void AddDemoModels(DemoFileList& pak) {
    const struct {
        const char* name;
        ModelFixture (*make)();
    } models[] = {{"oak", Oak},      {"pine", Pine},   {"bush", Bush},
                  {"rock", Boulder}, {"house", House}, {"fence", FenceSegment}};
    for (const auto& model : models)
        pak.Add(std::string("data\\model\\demo\\") + model.name + ".rsm",
                DemoText(WriteModel(model.make())));
    const std::string folder = "data\\texture\\demo\\";
    pak.Add(folder + "bark.bmp", DemoText(BarkPicture()));
    pak.Add(folder + "leaves.bmp", DemoText(LeavesPicture(0x3A7A2A, 0x62A03A, 31)));
    pak.Add(folder + "needles.bmp", DemoText(LeavesPicture(0x24583A, 0x3A7A48, 33)));
    pak.Add(folder + "stone.bmp", DemoText(StonePicture()));
    pak.Add(folder + "plaster.bmp", DemoText(PlasterPicture()));
    pak.Add(folder + "roof.bmp", DemoText(RoofPicture()));
    pak.Add(folder + "door.bmp", DemoText(DoorPicture()));
    pak.Add(folder + "window.bmp", DemoText(WindowPicture()));
    pak.Add(folder + "wood.bmp", DemoText(WoodPicture()));
}
