// A loaded model's normals against the plain way of building them: every face normal on its
// own, every vertex normal cleared first and summed group by group.
#include "files/model.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/map_writers.h"

namespace {

// The expected normals: face holds one for each face, vertex one for each face corner, with corner
// k of face i at i * 3 + k.
struct PlainNormals {
    std::vector<Vector3d> face;
    std::vector<Vector3d> vertex;
};

Vector3d Unit(Vector3d v) {
    const float len = v.Length();
    // A face without area has a normal of length zero; it stays zero instead of being divided by
    // that length.
    if (len > 0.0f)
        v.Set(v.x * (1.0f / len), v.y * (1.0f / len), v.z * (1.0f / len));
    return v;
}

PlainNormals Plain(const MeshData& mesh) {
    PlainNormals out;
    out.face.assign(mesh.faces.size(), Vector3d{});
    out.vertex.assign(mesh.faces.size() * 3, Vector3d{});
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const uint16_t* idx = mesh.faces[i].vertexIndex;
        Vector3d a, b, n;
        // Both edges end in the third corner. The order of the two in Cross decides which side the
        // normal points to, so swapping them would turn every normal around.
        a.Subtract(mesh.vertices[idx[2]], mesh.vertices[idx[0]]);
        b.Subtract(mesh.vertices[idx[2]], mesh.vertices[idx[1]]);
        n.Cross(b, a);
        out.face[i] = Unit(n);
    }
    for (int g = 0; g < kSmoothGroupCount; ++g) {
        // A new list of sums for each group keeps the groups apart: a vertex on the border of
        // groups 1 and 2 ends with two normals, each from the faces of one group.
        std::vector<Vector3d> sum(mesh.vertices.size());
        for (size_t i = 0; i < mesh.faces.size(); ++i) {
            const ModelFace& f = mesh.faces[i];
            if (f.smoothGroup != g)
                continue;
            const uint16_t* idx = f.vertexIndex;
            // A corner that repeats an earlier one of the same face is passed over, so a face
            // counts once for a vertex: with indices 5, 6, 5 vertex 5 takes the normal at k = 0
            // and not again at k = 2.
            for (int k = 0; k < 3; ++k)
                if (!((k >= 1 && idx[k] == idx[0]) || (k == 2 && idx[2] == idx[1])))
                    sum[idx[k]].Add(out.face[i]);
        }
        // The sums must be complete before they are scaled to length one, hence a second pass over
        // the faces.
        for (size_t i = 0; i < mesh.faces.size(); ++i)
            if (mesh.faces[i].smoothGroup == g)
                for (int k = 0; k < 3; ++k)
                    out.vertex[i * 3 + size_t(k)] = Unit(sum[mesh.faces[i].vertexIndex[k]]);
    }
    return out;
}

// A bumpy grid of two faces a square, in several smoothing groups and textures (taken in turn,
// so that the faces come out of texture order unless there is one), with the last face
// repeated `repeats` times and one that names a vertex twice.
ModelNodeFixture GridNode(const char* name, const char* parent, int size, int groups,
                          int textures = 2, int repeats = 1) {
    ModelNodeFixture node = QuadNode(name, parent);
    node.textureIndices.clear();
    for (int t = 0; t < textures; ++t)
        node.textureIndices.push_back(t);
    node.vertices.clear();
    node.faces.clear();
    // One texture vertex is enough while the faces leave their texture vertex indices at 0; with
    // none the loader would refuse them.
    node.texVertices = {{0xFFFFFFFF, 0, 0}};
    // Uneven heights give neighbouring faces different normals, so a sum that misses a face shows.
    // For x = 1, z = 1 the height is 8 % 7 * 0.25 = 0.25.
    for (int z = 0; z <= size; ++z)
        for (int x = 0; x <= size; ++x)
            node.vertices.push_back({float(x), float((x * 3 + z * 5) % 7) * 0.25f, float(z)});
    const auto at = [size](int x, int z) { return uint16_t(z * (size + 1) + x); };
    for (int z = 0; z < size; ++z)
        for (int x = 0; x < size; ++x) {
            ModelFace a;
            a.vertexIndex[0] = at(x, z);
            a.vertexIndex[1] = at(x + 1, z);
            a.vertexIndex[2] = at(x + 1, z + 1);
            a.textureIndex = uint16_t((x + z) % textures);
            // Two squares side by side share a group and each row moves on by one: with four
            // groups, x = 3, z = 2 gives 1 + 2 = 3.
            a.smoothGroup = (x / 2 + z) % groups;
            ModelFace b = a;
            b.vertexIndex[1] = at(x + 1, z + 1);
            b.vertexIndex[2] = at(x, z + 1);
            node.faces.push_back(a);
            node.faces.push_back(b);
        }
    for (int r = 0; r < repeats; ++r)
        node.faces.push_back(node.faces.back());
    // With the third corner equal to the first the face has no area, which tests both the zero
    // normal and the vertex that must be counted once.
    ModelFace twice = node.faces.front();
    twice.vertexIndex[2] = twice.vertexIndex[0];
    node.faces.push_back(twice);
    return node;
}

void ExpectThePlainForm(const C3dModelRes& model) {
    for (const auto& node : model.m_nodes) {
        const MeshData& mesh = *node->mesh;
        // The plain form is built from the loaded mesh and not from the fixture, because the
        // loader reorders faces by texture and the normals follow that order.
        const PlainNormals want = Plain(mesh);
        ASSERT_EQ(mesh.faceNormals.size(), want.face.size()) << node->name;
        ASSERT_EQ(mesh.vertexNormals.size(), want.vertex.size()) << node->name;
        for (size_t i = 0; i < want.face.size(); ++i) {
            // EXPECT_FLOAT_EQ allows four units in the last place, so the loader may round a
            // little differently from the plain form.
            EXPECT_FLOAT_EQ(mesh.faceNormals[i].x, want.face[i].x) << node->name << " face " << i;
            EXPECT_FLOAT_EQ(mesh.faceNormals[i].y, want.face[i].y) << node->name << " face " << i;
            EXPECT_FLOAT_EQ(mesh.faceNormals[i].z, want.face[i].z) << node->name << " face " << i;
        }
        for (size_t i = 0; i < want.vertex.size(); ++i) {
            EXPECT_FLOAT_EQ(mesh.vertexNormals[i].x, want.vertex[i].x) << node->name << " " << i;
            EXPECT_FLOAT_EQ(mesh.vertexNormals[i].y, want.vertex[i].y) << node->name << " " << i;
            EXPECT_FLOAT_EQ(mesh.vertexNormals[i].z, want.vertex[i].z) << node->name << " " << i;
        }
    }
}

TEST(ModelNormals, LoadedModelMatchesThePlainForm) {
    ModelFixture f;
    f.textures = {"a.bmp", "b.bmp"};
    f.nodes = {GridNode("root", "", 30, 5), GridNode("child", "root", 7, 32)};
    const std::vector<uint8_t> bytes = WriteModel(f);
    C3dModelRes model;
    ASSERT_TRUE(model.LoadFromBuffer("model\\grid.rsm", bytes.data(), bytes.size()));
    ASSERT_EQ(model.m_nodes.size(), 2u);
    ExpectThePlainForm(model);
}

// Models of every shape the loader builds normals for: faces in texture order and out of it, in
// one group and in several, and face counts of every remainder by the eight faces a vector
// round takes.
TEST(ModelNormals, ModelsOfEveryShapeMatchThePlainForm) {
    struct Shape {
        const char* what;
        int size, groups, textures, repeats;
    };
    std::vector<Shape> shapes = {
        {"one texture, faces in order", 12, 4, 1, 1},
        {"three textures out of order, four groups", 25, 4, 3, 1},
        {"every face in one group", 16, 1, 2, 1},
    };
    // A 5 by 5 grid has 50 faces and one more names a vertex twice, so 0 to 7 repeats give 51 to
    // 58 faces, which covers all eight remainders.
    for (int repeats = 0; repeats < 8; ++repeats)
        shapes.push_back({"a small grid, counts of every remainder", 5, 3, 2, repeats});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.what << ", " << shape.repeats << " repeats");
        ModelFixture f;
        f.textures = {"a.bmp", "b.bmp", "c.bmp"};
        f.nodes = {GridNode("root", "", shape.size, shape.groups, shape.textures, shape.repeats)};
        const std::vector<uint8_t> bytes = WriteModel(f);
        C3dModelRes model;
        ASSERT_TRUE(model.LoadFromBuffer("model\\shape.rsm", bytes.data(), bytes.size()));
        ASSERT_EQ(model.m_nodes.size(), 1u);
        // Repeated faces and the one without area must be kept, or the normals would no longer
        // line up with the faces.
        EXPECT_EQ(model.m_nodes[0]->mesh->FaceCount(),
                  2 * shape.size * shape.size + shape.repeats + 1);
        ExpectThePlainForm(model);
    }
}

} // namespace
