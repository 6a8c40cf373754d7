/*
 * Builds small meshes by hand and checks the normals and group lists that BuildNormals derives
 * from them. A test fills vertices and faces, calls BuildNormals and then reads faceNormals (one
 * per face), vertexNormals (three per face, in corner order) and groupFaces (face indices by
 * smoothing group). Because each face corner has its own entry, a shared vertex can have different
 * normals in faces of different groups.
 */
#include "render/math/mesh_data.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

ModelFace Face(uint16_t a, uint16_t b, uint16_t c, int32_t group) {
    ModelFace f;
    f.vertexIndex[0] = a;
    f.vertexIndex[1] = b;
    f.vertexIndex[2] = c;
    f.smoothGroup = group;
    return f;
}

void ExpectVec(const Vector3d& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// Two triangles folded along the edge (0,0,0)-(1,0,0): one in the plane y = 0, one in z = 0.
MeshData FoldedPair(int32_t groupA, int32_t groupB) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    mesh.faces = {Face(0, 1, 2, groupA), Face(0, 3, 1, groupB)};
    mesh.BuildNormals();
    return mesh;
}

TEST(MeshData, FaceNormalIsBCrossANormalised) {
    MeshData mesh = FoldedPair(0, 1);
    // a = v2 - v0 = (0,0,1), b = v2 - v1 = (-1,0,1); b x a = (0, 1, 0).
    ExpectVec(mesh.faceNormals[0], 0, 1, 0);
    // a = (1,0,0), b = (1,-1,0); b x a = (0, 0, 1).
    ExpectVec(mesh.faceNormals[1], 0, 0, 1);
}

TEST(MeshData, DifferentGroupsKeepHardEdges) {
    MeshData mesh = FoldedPair(0, 1);
    // Two faces of three corners give 6 entries for only 4 vertices. The assertion ends the test
    // on a wrong size, before the loop indexes up to 5.
    ASSERT_EQ(mesh.vertexNormals.size(), 6u);
    for (int k = 0; k < 3; ++k) {
        ExpectVec(mesh.vertexNormals[k], 0, 1, 0);
        ExpectVec(mesh.vertexNormals[3 + k], 0, 0, 1);
    }
    EXPECT_EQ(mesh.groupFaces[0], std::vector<int>{0});
    EXPECT_EQ(mesh.groupFaces[1], std::vector<int>{1});
}

TEST(MeshData, OneGroupSmoothsSharedVertices) {
    MeshData mesh = FoldedPair(5, 5);
    const float h = std::sqrt(0.5f);
    // Vertex 0 is shared: (0,1,0) + (0,0,1) normalised.
    ExpectVec(mesh.vertexNormals[0], 0, h, h);
    // Entry 3 is corner 0 of face 1, which names vertex 0 again.
    ExpectVec(mesh.vertexNormals[3], 0, h, h);
    // Vertex 2 belongs to the first face only.
    ExpectVec(mesh.vertexNormals[2], 0, 1, 0);
}

TEST(MeshData, CoplanarFacesOfOneGroupKeepTheFaceNormal) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    mesh.faces = {Face(0, 1, 2, 3), Face(0, 2, 3, 3)};
    mesh.BuildNormals();
    // Vertices 0 and 2 lie in both faces, so their sums have length 2 and must be brought back to
    // length 1.
    for (const Vector3d& n : mesh.vertexNormals)
        ExpectVec(n, mesh.faceNormals[0].x, mesh.faceNormals[0].y, mesh.faceNormals[0].z);
    EXPECT_NEAR(mesh.faceNormals[0].Length(), 1.0f, 1e-6f);
}

TEST(MeshData, DegenerateAndBadFacesGetZeroNormalsWithoutHarm) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // In turn: three points on a line, an index past the 3 vertices, and a group outside the 32
    // that exist.
    mesh.faces = {Face(0, 1, 2, 0), Face(0, 1, 9, 0), Face(0, 1, 2, 40)};
    mesh.BuildNormals();
    for (const Vector3d& n : mesh.faceNormals)
        EXPECT_EQ(n.Length(), 0.0f);
    for (const Vector3d& n : mesh.vertexNormals)
        EXPECT_EQ(n.Length(), 0.0f);
    // A face without area stays in its group's list, while the one with the bad index is left out.
    EXPECT_EQ(mesh.groupFaces[0], std::vector<int>{0});
}

// Only sizing leaves elements unwritten: copies, filled sizes and inserted values hold what
// was given, as in any list.
TEST(MeshData, UnfilledListsCopyFillAndInsertAsUsual) {
    VectorList list;
    list.resize(3);
    for (size_t i = 0; i < list.size(); ++i)
        list[i].Set(float(i), 1.0f, 2.0f);
    list.push_back(Vector3d{7, 8, 9});
    list.insert(list.begin(), Vector3d{-1, -2, -3});
    // The list holds five elements by now, so two copies of the value are appended.
    list.resize(7, Vector3d{4, 5, 6});
    const VectorList copy = list;
    const Vector3d want[] = {{-1, -2, -3}, {0, 1, 2}, {1, 1, 2}, {2, 1, 2},
                             {7, 8, 9},    {4, 5, 6}, {4, 5, 6}};
    ASSERT_EQ(copy.size(), std::size(want));
    for (size_t i = 0; i < copy.size(); ++i)
        ExpectVec(copy[i], want[i].x, want[i].y, want[i].z);
    FaceList faces(2, Face(1, 2, 3, 4));
    EXPECT_EQ(faces[1].vertexIndex[2], 3);
    EXPECT_EQ(faces[1].smoothGroup, 4);
}

} // namespace
