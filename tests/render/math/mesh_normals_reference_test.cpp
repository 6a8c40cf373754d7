// BuildNormals against the plain form it replaced: one face at a time, every vertex normal
// cleared first and summed group by group. Both must give the same normals for any mesh.
#include "render/math/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "support/lane_widths.h"

namespace {

bool InRange(const ModelFace& f, size_t vertexCount) {
    return f.vertexIndex[0] < vertexCount && f.vertexIndex[1] < vertexCount &&
           f.vertexIndex[2] < vertexCount;
}

struct Normals {
    std::vector<Vector3d> face;
    std::vector<Vector3d> vertex;
};

Normals PlainNormals(const MeshData& mesh) {
    Normals out;
    const size_t vertexCount = mesh.vertices.size();
    out.face.assign(mesh.faces.size(), Vector3d{});
    out.vertex.assign(mesh.faces.size() * 3, Vector3d{});
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const ModelFace& f = mesh.faces[i];
        if (!InRange(f, vertexCount))
            continue;
        Vector3d a, b, n;
        a.Subtract(mesh.vertices[f.vertexIndex[2]], mesh.vertices[f.vertexIndex[0]]);
        b.Subtract(mesh.vertices[f.vertexIndex[2]], mesh.vertices[f.vertexIndex[1]]);
        n.Cross(b, a);
        const float len = n.Length();
        if (len > 0.0f)
            n.Set(n.x * (1.0f / len), n.y * (1.0f / len), n.z * (1.0f / len));
        out.face[i] = n;
    }
    for (int g = 0; g < kSmoothGroupCount; ++g) {
        std::vector<Vector3d> sum(vertexCount);
        std::vector<bool> used(vertexCount, false);
        for (size_t i = 0; i < mesh.faces.size(); ++i) {
            const ModelFace& f = mesh.faces[i];
            if (f.smoothGroup != g || !InRange(f, vertexCount))
                continue;
            const uint16_t* idx = f.vertexIndex;
            for (int k = 0; k < 3; ++k) {
                if ((k >= 1 && idx[k] == idx[0]) || (k == 2 && idx[2] == idx[1]))
                    continue;
                sum[idx[k]].Add(out.face[i]);
                used[idx[k]] = true;
            }
        }
        for (size_t v = 0; v < vertexCount; ++v) {
            const float len = sum[v].Length();
            if (used[v] && len > 0.0f)
                sum[v].Set(sum[v].x * (1.0f / len), sum[v].y * (1.0f / len),
                           sum[v].z * (1.0f / len));
        }
        for (size_t i = 0; i < mesh.faces.size(); ++i) {
            const ModelFace& f = mesh.faces[i];
            if (f.smoothGroup == g && InRange(f, vertexCount))
                for (int k = 0; k < 3; ++k)
                    out.vertex[i * 3 + size_t(k)] = sum[f.vertexIndex[k]];
        }
    }
    return out;
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// How a built float is held against the plain form's: within a float's rounding, or with its
// bits. Where two different not-a-numbers meet in an addition, which one the plain form keeps
// is its compiler's choice of operand order, so there a not-a-number is only asked to be one.
enum class Match { kRounding, kBits };

void ExpectSame(const Vector3d& got, const Vector3d& want, const char* what, size_t i,
                Match match = Match::kRounding) {
    if (match == Match::kRounding) {
        EXPECT_FLOAT_EQ(got.x, want.x) << what << " " << i;
        EXPECT_FLOAT_EQ(got.y, want.y) << what << " " << i;
        EXPECT_FLOAT_EQ(got.z, want.z) << what << " " << i;
        return;
    }
    const auto one = [](float g, float plain) {
        return std::isnan(plain) ? std::isnan(g) : Bits(g) == Bits(plain);
    };
    EXPECT_TRUE(one(got.x, want.x)) << what << " " << i;
    EXPECT_TRUE(one(got.y, want.y)) << what << " " << i;
    EXPECT_TRUE(one(got.z, want.z)) << what << " " << i;
}

// The mesh's built normals against the plain form's of the same faces.
void ExpectPlainNormals(const MeshData& mesh, const char* what, Match match = Match::kRounding) {
    const Normals want = PlainNormals(mesh);
    ASSERT_EQ(mesh.faceNormals.size(), want.face.size()) << what;
    ASSERT_EQ(mesh.vertexNormals.size(), want.vertex.size()) << what;
    for (size_t i = 0; i < want.face.size(); ++i)
        ExpectSame(mesh.faceNormals[i], want.face[i], what, i, match);
    for (size_t i = 0; i < want.vertex.size(); ++i)
        ExpectSame(mesh.vertexNormals[i], want.vertex[i], what, i, match);
}

struct MeshCase {
    const char* name;
    int vertices;
    int faces;
    int groups;    // smoothing groups drawn from 0..groups-1 (and one bad one when over 32)
    bool badFaces; // some faces name vertices past the end
};

MeshData RandomMesh(const MeshCase& c, uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    MeshData mesh;
    for (int i = 0; i < c.vertices; ++i) {
        // A coarse grid, so that faces share vertices and some are degenerate.
        mesh.vertices.push_back(
            {float(next() % 9) - 4.0f, float(next() % 5) * 0.5f, float(next() % 9) - 4.0f});
    }
    for (int i = 0; i < c.faces; ++i) {
        ModelFace f;
        for (uint16_t& v : f.vertexIndex)
            v = uint16_t(next() % uint32_t(c.vertices + (c.badFaces ? 2 : 0)));
        f.smoothGroup = int32_t(next() % uint32_t(c.groups));
        mesh.faces.push_back(f);
    }
    return mesh;
}

TEST(MeshNormals, MatchThePlainFormOnAnyMesh) {
    const MeshCase cases[] = {
        {"empty", 1, 0, 1, false},          {"one face", 3, 1, 1, false},
        {"under a run", 40, 255, 4, false}, {"a few runs", 300, 1200, 32, false},
        {"odd tail", 50, 1027, 3, false},   {"bad faces and groups", 60, 700, 40, true},
    };
    for (const MeshCase& c : cases) {
        MeshData mesh = RandomMesh(c, 7u + uint32_t(c.faces));
        mesh.BuildNormals();
        ExpectPlainNormals(mesh, c.name);
        for (int g = 0; g < kSmoothGroupCount; ++g) {
            std::vector<int> faces;
            for (size_t i = 0; i < mesh.faces.size(); ++i)
                if (mesh.faces[i].smoothGroup == g && InRange(mesh.faces[i], mesh.vertices.size()))
                    faces.push_back(int(i));
            EXPECT_EQ(mesh.groupFaces[g], faces) << c.name << " group " << g;
        }
    }
}

// The loader's form, for meshes whose faces it has checked, gives the same normals.
TEST(MeshNormals, CheckedFacesMatchThePlainForm) {
    const MeshCase cases[] = {{"one face", 3, 1, 1, false},
                              {"under a run", 40, 255, 4, false},
                              {"a few runs", 300, 1200, 32, false},
                              {"odd tail", 50, 1027, 3, false}};
    for (const MeshCase& c : cases) {
        MeshData mesh = RandomMesh(c, 11u + uint32_t(c.faces));
        mesh.BuildNormalsOfCheckedFaces();
        ExpectPlainNormals(mesh, c.name);
        MeshData plain = mesh;
        plain.BuildNormals();
        for (int g = 0; g < kSmoothGroupCount; ++g)
            EXPECT_EQ(mesh.groupFaces[g], plain.groupFaces[g]) << c.name << " group " << g;
    }
}

TEST(MeshNormals, BuildingAgainGivesTheSameNormals) {
    MeshData mesh = RandomMesh({"again", 80, 400, 6, false}, 99u);
    mesh.BuildNormals();
    const VectorList first = mesh.vertexNormals;
    mesh.BuildNormals();
    ASSERT_EQ(mesh.vertexNormals.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ExpectSame(mesh.vertexNormals[i], first[i], "again", i);
}

// A mesh built again after its faces changed group keeps no face of the first build's lists.
TEST(MeshNormals, BuildingAgainListsOnlyTheNewGroups) {
    MeshData mesh = RandomMesh({"regrouped", 80, 400, 6, false}, 5u);
    mesh.BuildNormalsOfCheckedFaces();
    for (ModelFace& f : mesh.faces)
        f.smoothGroup = 3;
    mesh.BuildNormalsOfCheckedFaces();
    ExpectPlainNormals(mesh, "regrouped");
    std::vector<int> all(mesh.faces.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    for (int g = 0; g < kSmoothGroupCount; ++g)
        EXPECT_EQ(mesh.groupFaces[g], g == 3 ? all : std::vector<int>{}) << "group " << g;
}

} // namespace

// A mesh whose vertex list holds no room past its last vertex reads copies of its vertices;
// one with room reads them in place: both give the plain form's normals, the last vertex's
// faces included.
TEST(MeshNormals, VerticesInPlaceOrCopiedMatchThePlainForm) {
    for (const bool room : {false, true}) {
        MeshData mesh = RandomMesh({"room", 30, 300, 3, false}, 21u);
        ModelFace last;
        last.vertexIndex[0] = 29;
        last.vertexIndex[1] = 0;
        last.vertexIndex[2] = 14;
        mesh.faces.push_back(last);
        if (room)
            mesh.vertices.reserve(mesh.vertices.size() + 1);
        else
            mesh.vertices.shrink_to_fit();
        ASSERT_EQ(mesh.vertices.capacity() > mesh.vertices.size(), room);
        mesh.BuildNormalsOfCheckedFaces();
        ExpectPlainNormals(mesh, room ? "in place" : "copied");
        MeshData plain = mesh;
        plain.BuildNormals();
        ExpectPlainNormals(plain, room ? "in place, tested faces" : "copied, tested faces");
    }
}

// Meshes built one after another on the same thread, each smaller or with other groups than
// the one before, keep nothing of the earlier meshes' sums.
TEST(MeshNormals, MeshesAfterBiggerOnesMatchThePlainForm) {
    const MeshCase cases[] = {{"big, many groups", 400, 2000, 32, false},
                              {"small, few groups", 20, 90, 2, false},
                              {"other groups", 300, 700, 5, false},
                              {"bad faces after", 60, 500, 40, true},
                              {"one group", 400, 1500, 1, false}};
    for (const MeshCase& c : cases) {
        MeshData mesh = RandomMesh(c, 3u + uint32_t(c.vertices));
        if (c.badFaces) {
            mesh.BuildNormals();
        } else {
            for (ModelFace& f : mesh.faces)
                f.smoothGroup = (f.smoothGroup * 7 + 3) % c.groups;
            mesh.BuildNormalsOfCheckedFaces();
        }
        ExpectPlainNormals(mesh, c.name);
    }
}

namespace {

// A grid mesh with faces that share vertices across groups, and the odd faces a file can hold:
// degenerate ones (a vertex named twice, three points on a line, one point thrice), faces on
// vertices that are not numbers, and, for the tested build only, faces past the last vertex
// and groups of 32 and more or below zero.
MeshData OddMesh(int vertices, int faces, int groups, bool badFaces, uint32_t seed) {
    MeshData mesh = RandomMesh({"odd", vertices, faces, groups, false}, seed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mesh.vertices[1] = {nan, 0.0f, 1.0f};
    mesh.vertices[2] = {0.0f, -nan, 0.0f};
    mesh.vertices[3] = {1.0f, 1.0f, 1.0f};
    mesh.vertices[4] = {2.0f, 2.0f, 2.0f};
    mesh.vertices[5] = {3.0f, 3.0f, 3.0f};
    const auto face = [&mesh](int a, int b, int c, int group) {
        ModelFace f;
        f.vertexIndex[0] = uint16_t(a);
        f.vertexIndex[1] = uint16_t(b);
        f.vertexIndex[2] = uint16_t(c);
        f.smoothGroup = group;
        mesh.faces.insert(mesh.faces.begin() + std::ptrdiff_t(mesh.faces.size() / 2), f);
    };
    face(0, 0, 6, 0);
    face(7, 8, 7, 1 % groups);
    face(3, 4, 5, 0);
    face(9, 9, 9, 0);
    face(1, 6, 7, 0);
    face(6, 2, 8, 1 % groups);
    face(1, 2, 0, 0);
    face(vertices - 1, 0, vertices / 2, groups - 1);
    if (badFaces) {
        face(0, vertices, 1, 0);
        face(vertices + 5, 1, 2, 0);
        face(0, 1, 6, 32);
        face(3, 6, 7, 70);
        face(0, 6, 8, -1);
    }
    return mesh;
}

} // namespace

TEST(MeshNormals, OddMeshesHaveThePlainFormsBits) {
    struct Case {
        const char* name;
        int vertices, faces, groups;
    };
    // The last meshes name vertices past 65,535 that no 16-bit index reaches.
    const Case cases[] = {{"small", 12, 9, 1},
                          {"few groups", 60, 501, 3},
                          {"every group", 200, 2003, 32},
                          {"past 16 bits", 70000, 3001, 4},
                          {"one group, 16 bits", 65536, 1502, 1}};
    AtEachWidth([&cases] {
        for (const Case& c : cases) {
            for (const bool tested : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << (tested ? " tested" : " checked"));
                MeshData mesh =
                    OddMesh(c.vertices, c.faces, c.groups, tested, 17u + uint32_t(c.faces));
                if (c.vertices > 65536)
                    for (size_t i = 0; i < mesh.faces.size(); i += 3)
                        for (uint16_t& v : mesh.faces[i].vertexIndex)
                            v = uint16_t(65535 - v % 40);
                if (tested)
                    mesh.BuildNormals();
                else
                    mesh.BuildNormalsOfCheckedFaces();
                ExpectPlainNormals(mesh, c.name, Match::kBits);
            }
        }
    });
}

// Meshes of one to four rounds of eight or four faces and sums, and a tail past them: the
// rounds at either end of the build's passes at each width.
TEST(MeshNormals, FewFacesHaveThePlainFormsBits) {
    AtEachWidth([] {
        for (int faces = 4; faces <= 37; ++faces) {
            for (const int groups : {1, 2}) {
                for (const bool tested : {false, true}) {
                    SCOPED_TRACE(testing::Message() << faces << " faces, " << groups << " groups"
                                                    << (tested ? " tested" : " checked"));
                    MeshData mesh = RandomMesh({"few", faces, faces, groups, false},
                                               5u + uint32_t(faces * 2 + groups));
                    if (tested)
                        mesh.BuildNormals();
                    else
                        mesh.BuildNormalsOfCheckedFaces();
                    ExpectPlainNormals(mesh, "few", Match::kBits);
                }
            }
        }
    });
}
