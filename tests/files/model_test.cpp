/*
 * Builds model files in memory from fixtures, loads them with C3dModelRes and compares the nodes,
 * meshes, tracks and boxes with what was written. Most cases start from TwoNodes, change one thing
 * and go through LoadFixture, so a result can be traced to that change. Some cover what differs
 * between the minor versions, others the bounds that make the loader refuse a file. The last case
 * replaces the texture functions with counters; these are shared by all models and must be put
 * back at its end.
 */
#include "files/model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "map_error_capture.h"
#include "support/lane_widths.h"
#include "support/map_writers.h"

namespace {

// The file's faces as the loader keeps them: by texture index, in file order within one.
std::vector<ModelFace> InTextureOrder(std::vector<ModelFace> faces) {
    std::stable_sort(faces.begin(), faces.end(), [](const ModelFace& a, const ModelFace& b) {
        return a.textureIndex < b.textureIndex;
    });
    return faces;
}

// Every field of every face as want has it; the oldest record form (minor 1) holds no group.
testing::AssertionResult SameFaces(const FaceList& got, const std::vector<ModelFace>& want,
                                   uint8_t minor) {
    // The sizes are compared first, so that the loop can index both lists by want's size.
    if (got.size() != want.size())
        return testing::AssertionFailure() << got.size() << " faces, not " << want.size();
    for (size_t i = 0; i < want.size(); ++i) {
        const ModelFace& g = got[i];
        const ModelFace& w = want[i];
        const bool same = std::equal(g.vertexIndex, g.vertexIndex + 3, w.vertexIndex) &&
                          std::equal(g.texVertexIndex, g.texVertexIndex + 3, w.texVertexIndex) &&
                          g.textureIndex == w.textureIndex && g.padding == w.padding &&
                          g.twoSided == w.twoSided &&
                          g.smoothGroup == (minor == 1 ? 0 : w.smoothGroup);
        if (!same)
            return testing::AssertionFailure() << "face " << i << " differs";
    }
    return testing::AssertionSuccess();
}

// Some tests call this again on the same model and expect the new file's content in place of the
// old.
bool LoadFixture(C3dModelRes& model, const ModelFixture& f) {
    std::vector<uint8_t> bytes = WriteModel(f);
    return model.LoadFromBuffer("model\\test.rsm", bytes.data(), bytes.size());
}

// A root and its child, both quads. The root uses file textures 0 and 2 and skips 1, so that a
// node's own texture positions differ from the file's.
ModelFixture TwoNodes(uint8_t minor) {
    ModelFixture f;
    f.minor = minor;
    f.textures = {"a.bmp", "b.bmp", "c.bmp"};
    f.nodes = {QuadNode("root", ""), QuadNode("child", "root")};
    f.nodes[0].textureIndices = {0, 2};
    f.nodes[0].rotationKeys = {RotationKey{0, 0, 0, 0, 1}, RotationKey{10, 0, 1, 0, 0}};
    // Minor 5 keeps position keys in each node; before that the file holds one set, which goes to
    // its main node.
    if (minor == 5)
        f.nodes[1].positionKeys = {PositionKey{0, 1, 2, 3}};
    else
        f.mainPositionKeys = {PositionKey{0, 4, 5, 6}, PositionKey{20, 7, 8, 9}};
    VolumeBox box;
    box.size = {1, 2, 3};
    box.position = {4, 5, 6};
    box.rotation = {0, 90, 0};
    box.flag = 1;
    f.boxes = {box};
    return f;
}

TEST(C3dModelRes, RoundTripForEveryVersion) {
    for (uint8_t minor = 0; minor <= 5; ++minor) {
        SCOPED_TRACE(int(minor));
        C3dModelRes model;
        ASSERT_TRUE(LoadFixture(model, TwoNodes(minor)));
        EXPECT_EQ(model.m_animLength, 1000);
        EXPECT_EQ(model.m_shadeType, 2);
        // A file before minor 4 gives an alpha of 255, fully opaque, whatever the fixture holds.
        EXPECT_EQ(model.m_alpha, minor >= 4 ? 200 : 255);
        EXPECT_EQ(model.m_fileName, "model\\test.rsm");
        ASSERT_EQ(model.m_nodes.size(), 2u);
        ModelNode* root = model.FindNode("root");
        ModelNode* child = model.FindNode("child");
        ASSERT_TRUE(root && child);
        // Node names are matched with their case, so "Root" does not find "root".
        EXPECT_EQ(model.FindNode("Root"), nullptr);
        EXPECT_EQ(child->parent, root);
        EXPECT_EQ(root->children, std::vector<ModelNode*>{child});
        EXPECT_EQ(root->textures.size(), 2u);
        EXPECT_EQ(root->alpha, model.m_alpha);
        EXPECT_EQ(root->rotationTrack.m_keys.size(), 2u);
        // m_meshes points at the mesh that the node owns, so an entry is good only as long as its
        // node.
        EXPECT_EQ(model.m_meshes["child"], child->mesh.get());
        EXPECT_EQ(model.m_rootNames, std::vector<std::string>{"root"});
        const MeshData& mesh = *root->mesh;
        EXPECT_EQ(mesh.VertexCount(), 4);
        EXPECT_EQ(mesh.FaceCount(), 2);
        EXPECT_EQ(mesh.faceNormals.size(), 2u);
        EXPECT_EQ(mesh.texVertices[3].colour, minor == 1 ? 0xFFFFFFFFu : 0u);
        if (minor == 5) {
            EXPECT_TRUE(root->positionTrack.m_keys.empty());
            EXPECT_EQ(child->positionTrack.m_keys.size(), 1u);
        } else {
            // Only the main node gets a position track before minor 5.
            EXPECT_EQ(root->positionTrack.m_keys.size(), 2u);
            EXPECT_TRUE(child->positionTrack.m_keys.empty());
        }
        // Boxes are kept from minor 2 on.
        EXPECT_EQ(model.m_volumeBoxes.size(), minor >= 2 ? 1u : 0u);
    }
}

TEST(C3dModelRes, BoxFormsByVersion) {
    ModelFixture f = TwoNodes(2);
    // Three vectors of 12 bytes fill the 36 bytes of a minor 2 box, which leaves no room for a
    // flag; it reads as 0.
    f.boxes[0].flag = 0;
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_EQ(model.m_volumeBoxes[0].size.x, 1.0f); // 36-byte boxes keep their size
    EXPECT_EQ(model.m_volumeBoxes[0].flag, 0);
    f.minor = 3;
    ASSERT_TRUE(LoadFixture(model, f));
    // From minor 3 on, a box whose flag is 0 loads with 4 and 6 as the x and z of its size, the
    // same numbers as its position has there, while y keeps its 2.
    EXPECT_EQ(model.m_volumeBoxes[0].size.x, 4.0f);
    EXPECT_EQ(model.m_volumeBoxes[0].size.y, 2.0f);
    EXPECT_EQ(model.m_volumeBoxes[0].size.z, 6.0f);
    // A flag other than 0 leaves the size as written, so x is 1 again.
    f.boxes[0].flag = 7;
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_EQ(model.m_volumeBoxes[0].size.x, 1.0f);
    EXPECT_EQ(model.m_volumeBoxes[0].flag, 7);
    // Minor 1 reads the count and no boxes.
    f = TwoNodes(1);
    f.boxes.clear();
    // Twelve boxes are claimed and none is written, so a loader that went on to read them would
    // run out of bytes and fail.
    f.boxCount = 12;
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_TRUE(model.m_volumeBoxes.empty());
}

TEST(C3dModelRes, ShortFacesOfMinorOneHaveGroupZero) {
    ModelFixture f = TwoNodes(1);
    for (ModelFace& face : f.nodes[0].faces)
        face.smoothGroup = 9; // not written in this form
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_EQ(model.m_nodes[0]->mesh->faces[0].smoothGroup, 0);
}

TEST(C3dModelRes, OffsetMatrixMovesVertices) {
    ModelFixture f = TwoNodes(5);
    // The last three of the twelve numbers are the move: with the 3 x 3 part left as it is, vertex
    // 2 goes from (10, 0, 10) to (11, 2, 13).
    f.nodes[0].offset[9] = 1;
    f.nodes[0].offset[10] = 2;
    f.nodes[0].offset[11] = 3;
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    const Vector3d& v = model.m_nodes[0]->mesh->vertices[2];
    EXPECT_EQ(v.x, 11.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 13.0f);
    // Rows of the 3 x 3 part: x' = x m00 + y m10 + z m20.
    f = TwoNodes(5);
    float swapXZ[12] = {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    std::copy(std::begin(swapXZ), std::end(swapXZ), f.nodes[0].offset);
    // Here x' = 10 * 0 + 0 * 0 + 3 * 1 = 3 and z' = 10 * 1 + 0 * 0 + 3 * 0 = 10. A matrix read by
    // columns would give the same, since this one is symmetric; the full matrix below tells the
    // two apart.
    f.nodes[0].vertices[1] = {10, 0, 3};
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_EQ(model.m_nodes[0]->mesh->vertices[1].x, 3.0f);
    EXPECT_EQ(model.m_nodes[0]->mesh->vertices[1].z, 10.0f);
}

// A plain function and not a test, so that it can be run once for each vector width.
void ExpectEveryVertexTakesTheWholeOffsetMatrix() {
    ModelFixture f = TwoNodes(5);
    ModelNodeFixture& n = f.nodes[0];
    // Twelve different values of mixed sign and of sizes from 0.001 to 10000: a swapped entry
    // changes the result, and so may a sum taken in another order, through its rounding.
    const float m[12] = {0.3f, -1.7f, 2.1f,  1e-3f, 0.9f,  -0.4f,
                         5.5f, 0.25f, -3.3f, 7.1f,  -0.6f, 1e4f};
    std::copy(std::begin(m), std::end(m), n.offset);
    n.vertices.clear();
    for (int i = 0; i < 11; ++i)
        n.vertices.push_back({0.1f * float(i) - 0.37f, 13.7f / float(i + 1), float(i * i) * 1.3f});
    // Then the odd numbers a file can hold, one to a vertex so that no sum meets two
    // not-a-numbers: not-a-numbers of either sign with a payload, infinities, zeros of either
    // sign, the smallest subnormal; and lists of one and two vertices.
    std::vector<std::vector<Vector3d>> lists = {n.vertices};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    float payload;
    const uint32_t payloadBits = 0xFFC01234u;
    std::memcpy(&payload, &payloadBits, sizeof payload);
    lists.push_back({{nan, 1, 2},
                     {3, -nan, 4},
                     {5, 6, payload},
                     {inf, 0, 1},
                     {-inf, 2, 3},
                     {-0.0f, 0.0f, -0.0f},
                     {tiny, -tiny, 1},
                     {1, inf, -inf},
                     {0.5f, 0.25f, 2}});
    lists.push_back({{1, 2, 3}});
    lists.push_back({{1, 2, 3}, {nan, 5, 6}});
    // Three and four: a step of two, then one or two left.
    lists.push_back({lists[0].begin(), lists[0].begin() + 3});
    lists.push_back({lists[0].begin(), lists[0].begin() + 4});
    for (const std::vector<Vector3d>& vertices : lists) {
        SCOPED_TRACE(testing::Message() << vertices.size() << " vertices");
        n.vertices = vertices;
        // Indices must stay below the new vertex count or the loader refuses the file. The change
        // lasts: after the list of one vertex all of them are 0, which fits the later lists too.
        for (ModelFace& face : n.faces)
            for (uint16_t& v : face.vertexIndex)
                v = uint16_t(v % vertices.size());
        C3dModelRes model;
        ASSERT_TRUE(LoadFixture(model, f));
        const VectorList& got = model.m_nodes[0]->mesh->vertices;
        ASSERT_EQ(got.size(), n.vertices.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const Vector3d& p = n.vertices[i];
            // C++ takes these sums from left to right, which is the order the loader has to keep
            // to get the same bits.
            const float want[3] = {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9],
                                   p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
                                   p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
            // Bytes are compared because == would never match a not-a-number and would take -0.0
            // for 0.0.
            EXPECT_EQ(std::memcmp(&got[i], want, sizeof want), 0) << i;
        }
    }
}

// Every vertex, the last one too, moved by a full offset matrix gives the bits of the plain
// sum in its order: x' = ((x m00 + y m10) + z m20) + m30, at each width of vector the build
// takes (eight lanes where the processor has them, and four).
TEST(C3dModelRes, EveryVertexTakesTheWholeOffsetMatrix) {
    AtEachWidth(ExpectEveryVertexTakesTheWholeOffsetMatrix);
}

// A node read after a bigger one holds exactly its own vertices, and every vertex list keeps
// room for one more vertex past its last.
TEST(C3dModelRes, NodesAfterBiggerOnesHoldOnlyTheirVertices) {
    ModelFixture f = TwoNodes(5);
    // The root grows to 44 vertices against the child's 4, so anything left over from reading the
    // root would show in the child.
    for (int i = 0; i < 40; ++i)
        f.nodes[0].vertices.push_back({float(i), -float(i + 1) * 0.5f, float(i * 7 % 11)});
    f.nodes[1].vertices = {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}, {0.5f, 0.25f, 0.125f}};
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    ASSERT_EQ(model.m_nodes.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const std::vector<Vector3d>& want = f.nodes[k].vertices;
        const VectorList& got = model.m_nodes[k]->mesh->vertices;
        ASSERT_EQ(got.size(), want.size()) << k;
        EXPECT_GT(got.capacity(), got.size()) << k;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(Vector3d)), 0) << k << " " << i;
    }
}

TEST(C3dModelRes, FacesAreSortedByTexture) {
    ModelFixture f = TwoNodes(5);
    ModelNodeFixture& n = f.nodes[0];
    n.textureIndices = {0, 1, 2};
    ModelFace face = n.faces[0];
    n.faces.clear();
    for (uint16_t t : {2, 0, 1, 0}) {
        face.textureIndex = t;
        // The tens hold the texture and the units the place in the file: 20, 1, 12, 3. Sorted, the
        // order is 1, 3, 12, 20, so the last face must show 20.
        face.twoSided = t * 10 + static_cast<int32_t>(n.faces.size());
        n.faces.push_back(face);
    }
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    const auto& faces = model.m_nodes[0]->mesh->faces;
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(faces[0].textureIndex, 0);
    EXPECT_EQ(faces[1].textureIndex, 0);
    EXPECT_EQ(faces[2].textureIndex, 1);
    EXPECT_EQ(faces[3].textureIndex, 2);
    EXPECT_EQ(faces[3].twoSided, 20);
}

TEST(C3dModelRes, FacesSortByTextureIndexBelowAndPastAFewHundred) {
    // 255 and 256 lie on either side of what one byte holds: a sort that looked at the low byte
    // alone would put 256 next to 0. Indices far past the node's two textures must load as well.
    const std::vector<std::vector<uint16_t>> cases = {
        {2, 0, 1, 0, 255, 3, 255, 0},
        {300, 2, 700, 2, 0, 300, 65535, 256},
        {0, 0, 1, 1, 1, 300, 300, 65535}, // already in texture order
        {1, 1, 0, 0, 1, 1, 1, 2, 2, 0, 1, 1},
        {300, 300, 300, 0, 300, 0, 0, 300}}; // runs that return
    for (const std::vector<uint16_t>& indices : cases) {
        ModelFixture f = TwoNodes(5);
        ModelNodeFixture& n = f.nodes[0];
        ModelFace face = n.faces[0];
        n.faces.clear();
        for (uint16_t t : indices) {
            face.textureIndex = t;
            // The place in the file is kept in twoSided, so two faces of the same texture that
            // changed places would be noticed.
            face.twoSided = static_cast<int32_t>(n.faces.size());
            n.faces.push_back(face);
        }
        C3dModelRes model;
        ASSERT_TRUE(LoadFixture(model, f));
        const std::vector<ModelFace> want = InTextureOrder(n.faces);
        const auto& got = model.m_nodes[0]->mesh->faces;
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].textureIndex, want[i].textureIndex) << i;
            EXPECT_EQ(got[i].twoSided, want[i].twoSided) << i;
        }
    }
}

TEST(C3dModelRes, EveryFaceFieldIsReadForEveryRecordForm) {
    // Each record form with faces in any order, then with faces already in texture order
    // (taken as they lie).
    const uint8_t minors[] = {1, 2, 5};
    // form % 3 picks the minor version and form >= 3 the order: form 4 is minor 2 with its faces
    // in texture order.
    for (int form = 0; form < 6; ++form) {
        const uint8_t minor = minors[form % 3];
        const bool inOrder = form >= 3;
        SCOPED_TRACE(testing::Message() << int(minor) << (inOrder ? " in order" : ""));
        ModelFixture f = TwoNodes(minor);
        ModelNodeFixture& n = f.nodes[0];
        n.textureIndices = {0, 1, 2};
        n.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}};
        n.texVertices.assign(4, TextureVertex{});
        n.faces.clear();
        for (int i = 0; i < 9; ++i) {
            ModelFace face;
            for (int k = 0; k < 3; ++k) {
                // Five vertices and four texture vertices bound these indices; the different steps
                // make neighbouring faces differ in each field.
                face.vertexIndex[k] = uint16_t((i + k) % 5);
                face.texVertexIndex[k] = uint16_t((i * 3 + k) % 4);
            }
            // 3 and 4 run past the node's textures
            face.textureIndex = inOrder ? uint16_t(i / 2) : uint16_t((i * 7) % 5);
            face.padding = uint16_t(0xA000 + i);
            // Both signs and values above one byte, so that a field read too narrow or without its
            // sign shows.
            face.twoSided = i % 2 ? -i : i * 1000;
            face.smoothGroup = (i * 5) % 32;
            n.faces.push_back(face);
        }
        C3dModelRes model;
        ASSERT_TRUE(LoadFixture(model, f));
        // The file order, made stable by texture index.
        const std::vector<ModelFace> want = InTextureOrder(n.faces);
        EXPECT_TRUE(SameFaces(model.m_nodes[0]->mesh->faces, want, minor));
    }
}

// Hundreds of faces in the orders files hold them (runs of two faces that come back, long runs,
// scattered indices past a few hundred, already in order, four indices in no order) keep every
// field, in every record form, sorted as a stable sort by texture index would.
TEST(C3dModelRes, ManyFacesInAnyTextureOrderKeepEveryField) {
    const auto pairs = [](int i) { return uint16_t((i / 2) % 3); };
    // Forty faces of texture 5, then forty of 1, and so on, so the higher index comes first and
    // the runs have to be joined.
    const auto longRuns = [](int i) { return uint16_t((i / 40) % 2 ? 1 : 5); };
    // i * 7919 stays below eight million for the counts used here, so it fits an int before the
    // remainder is taken.
    const auto scattered = [](int i) { return uint16_t((i * 7919) % 613); };
    const auto inOrder = [](int i) { return uint16_t(i / 9); };
    const auto fourAnyOrder = [](int i) { return uint16_t((i * 5 + i / 3) % 4); };
    // The lambdas capture nothing, which is what lets them turn into plain function pointers; one
    // that captured could not go in this table.
    const std::vector<std::pair<const char*, uint16_t (*)(int)>> orders = {
        {"pairs", pairs},
        {"long runs", longRuns},
        {"scattered", scattered},
        {"in order", inOrder},
        {"four in any order", fourAnyOrder}};
    for (const uint8_t minor : {uint8_t{1}, uint8_t{2}, uint8_t{5}})
        for (const auto& [name, textureOf] : orders)
            for (const int count : {1, 5, 333, 1001}) {
                SCOPED_TRACE(testing::Message() << int(minor) << " " << name << " " << count);
                ModelFixture f = TwoNodes(minor);
                ModelNodeFixture& n = f.nodes[0];
                n.vertices.assign(40, Vector3d{});
                for (size_t v = 0; v < n.vertices.size(); ++v)
                    n.vertices[v] = {float(v % 7), float(v % 3), float(v / 7)};
                n.texVertices.assign(9, TextureVertex{});
                n.faces.clear();
                for (int i = 0; i < count; ++i) {
                    ModelFace face;
                    for (int k = 0; k < 3; ++k) {
                        // The vertex indices stay below 40 and the texture vertex indices below 9,
                        // the sizes of the lists above; past them the loader would refuse the
                        // file.
                        face.vertexIndex[k] = uint16_t((i * 3 + k * 11) % 40);
                        face.texVertexIndex[k] = uint16_t((i + k) % 9);
                    }
                    face.textureIndex = textureOf(i);
                    face.padding = uint16_t(i * 31);
                    face.twoSided = i;
                    face.smoothGroup = (i / 3) % 32;
                    n.faces.push_back(face);
                }
                C3dModelRes model;
                ASSERT_TRUE(LoadFixture(model, f));
                const std::vector<ModelFace> want = InTextureOrder(n.faces);
                ASSERT_TRUE(SameFaces(model.m_nodes[0]->mesh->faces, want, minor));
            }
}

// A group of 32 or more (or below zero) in any byte, on the first, a middle or the last face,
// refuses the file; every group below 32 loads.
TEST(C3dModelRes, EveryFacesGroupIsCheckedInEachByte) {
    // The bits that are too high lie in each of the four bytes in turn, so a check of the low byte
    // alone would let 0x100 pass as group 0. The two negative values have the sign bit set.
    const int32_t groups[] = {32, 0x40, 0x100, 0x8000, 0x10000, 0x1000000, -1, INT32_MIN};
    for (const size_t face : {size_t{0}, size_t{50}, size_t{99}})
        for (const int32_t group : groups) {
            SCOPED_TRACE(testing::Message() << "face " << face << " group " << group);
            ModelFixture f = TwoNodes(5);
            ModelNodeFixture& n = f.nodes[0];
            ModelFace plain = n.faces[0];
            n.faces.clear();
            for (int i = 0; i < 100; ++i) {
                // The hundred faces go through all the groups 0 to 31, so the load before the
                // change also proves that each valid group is accepted.
                plain.smoothGroup = i % 32;
                plain.textureIndex = uint16_t(i % 2);
                n.faces.push_back(plain);
            }
            C3dModelRes model;
            // The unchanged file has to load first; the refusal after it can then come only from
            // the one changed group.
            EXPECT_TRUE(LoadFixture(model, f));
            n.faces[face].smoothGroup = group;
            EXPECT_FALSE(LoadFixture(model, f));
        }
}

// Each of a face's six indices is checked against its own count, on any face of the node,
// in both record forms; the texture index and padding are not indices.
TEST(C3dModelRes, EveryIndexOfAFaceIsCheckedAgainstItsCount) {
    // Gives a new fixture at each call, so a changed index does not carry over to the next case.
    const auto node = [](uint8_t minor) {
        ModelFixture f = TwoNodes(minor);
        ModelNodeFixture& n = f.nodes[0];
        // The two counts differ on purpose: vertex index 4 is valid while texture vertex index 4
        // is not, so a check against the wrong count fails.
        n.vertices.assign(5, Vector3d{});
        n.texVertices.assign(4, TextureVertex{});
        n.faces.assign(9, ModelFace{});
        // The last face holds the highest texture index and padding throughout, and the file must
        // load in spite of them.
        n.faces.back().textureIndex = 0xFFFF;
        n.faces.back().padding = 0xFFFF;
        return f;
    };
    for (const uint8_t minor : {uint8_t{1}, uint8_t{5}})
        for (int field = 0; field < 6; ++field)
            for (const size_t face : {size_t{0}, size_t{4}, size_t{8}}) {
                SCOPED_TRACE(testing::Message()
                             << int(minor) << " field " << field << " face " << face);
                // Fields 0 to 2 are vertex indices and 3 to 5 texture vertex indices. The highest
                // valid value is count - 1; count itself is the first that must be refused.
                const uint16_t count = field < 3 ? 5 : 4;
                const struct {
                    uint16_t value;
                    bool loads;
                } values[] = {{uint16_t(count - 1), true}, {count, false}, {0xFFFF, false}};
                for (const auto& v : values) {
                    ModelFixture f = node(minor);
                    ModelFace& changed = f.nodes[0].faces[face];
                    (field < 3 ? changed.vertexIndex[field] : changed.texVertexIndex[field - 3]) =
                        v.value;
                    C3dModelRes model;
                    EXPECT_EQ(LoadFixture(model, f), v.loads) << v.value;
                }
            }
    // Faces in a node without texture vertices name none that is there.
    ModelFixture none = node(5);
    // The faces still hold index 0, and with a count of 0 even that is out of range.
    none.nodes[0].texVertices.clear();
    C3dModelRes model;
    EXPECT_FALSE(LoadFixture(model, none));
    // Past 65,535 texture vertices every 16-bit index names one.
    ModelFixture many = node(5);
    many.nodes[0].texVertices.assign(70000, TextureVertex{});
    many.nodes[0].faces[3].texVertexIndex[2] = 0xFFFF;
    EXPECT_TRUE(LoadFixture(model, many));
}

TEST(C3dModelRes, MagicAndVersionMessages) {
    C3dModelRes model;
    ModelFixture f = TwoNodes(5);
    f.magic = "GRSM";
    {
        MapErrorCapture errors;
        EXPECT_FALSE(LoadFixture(model, f));
        // The list must equal this one text, so a second report from reading on would fail the
        // test.
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{"잘못된 포맷의 모델파일임."});
    }
    // 1.6 is the first minor past the newest that loads and 2.0 the next major, so each number is
    // checked by itself.
    for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{1, 6}, {2, 0}}) {
        f = TwoNodes(5);
        f.major = major;
        f.minor = minor;
        MapErrorCapture errors;
        EXPECT_FALSE(LoadFixture(model, f));
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{
                                      "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"});
    }
}

TEST(C3dModelRes, BadIndicesCountsAndLinksRefuseTheFile) {
    const struct {
        const char* name;
        // Each change spoils one thing in a fixture that otherwise loads, often by the smallest
        // step: index 4 with four vertices, file texture 3 with three textures, one element past a
        // limit.
        void (*change)(ModelFixture&);
    } cases[] = {
        {"vertex index", [](ModelFixture& f) { f.nodes[0].faces[0].vertexIndex[2] = 4; }},
        {"texture vertex index",
         [](ModelFixture& f) { f.nodes[0].faces[1].texVertexIndex[0] = 9; }},
        {"smoothing group", [](ModelFixture& f) { f.nodes[0].faces[0].smoothGroup = 32; }},
        {"negative smoothing group", [](ModelFixture& f) { f.nodes[0].faces[0].smoothGroup = -1; }},
        {"file texture index", [](ModelFixture& f) { f.nodes[0].textureIndices = {3}; }},
        {"negative file texture index", [](ModelFixture& f) { f.nodes[0].textureIndices = {-1}; }},
        {"faces without textures", [](ModelFixture& f) { f.nodes[1].textureIndices.clear(); }},
        {"too many vertices",
         [](ModelFixture& f) { f.nodes[0].vertices.resize(C3dModelRes::kMaxNodeVertices + 1); }},
        {"too many faces",
         [](ModelFixture& f) {
             f.nodes[0].faces.resize(C3dModelRes::kMaxNodeFaces + 1, f.nodes[0].faces[0]);
         }},
        {"parent of itself", [](ModelFixture& f) { f.nodes[0].parent = "root"; }},
        {"parents in a circle", [](ModelFixture& f) { f.nodes[0].parent = "child"; }},
    };
    for (const auto& c : cases) {
        ModelFixture f = TwoNodes(5);
        c.change(f);
        C3dModelRes model;
        EXPECT_FALSE(LoadFixture(model, f)) << c.name;
        // A refused file must leave no half-built nodes behind.
        EXPECT_TRUE(model.m_nodes.empty()) << c.name;
    }
    std::vector<uint8_t> bytes = WriteModel(TwoNodes(5));
    // Counts that claim more than the file holds.
    for (size_t cut = 0; cut < bytes.size(); cut += 11) {
        C3dModelRes model;
        // Collects the reports that the cut files cause; they are not checked.
        MapErrorCapture quiet;
        EXPECT_FALSE(model.LoadFromBuffer("x", bytes.data(), cut)) << cut;
    }
}

TEST(C3dModelRes, DeepChainsAreRefusedAndShallowOnesLoad) {
    // A chain exactly as long as the limit loads and one node more is refused, so the limit counts
    // nodes, the root included.
    for (int depth : {C3dModelRes::kMaxTreeDepth, C3dModelRes::kMaxTreeDepth + 1}) {
        ModelFixture f = TwoNodes(5);
        f.nodes.clear();
        for (int i = 0; i < depth; ++i) {
            // Node n0 has no parent and each later one names the node before it: n0, n1, n2 and so
            // on make a single line.
            ModelNodeFixture n =
                QuadNode("n" + std::to_string(i), i ? "n" + std::to_string(i - 1) : "");
            n.faces.clear();
            f.nodes.push_back(n);
        }
        C3dModelRes model;
        EXPECT_EQ(LoadFixture(model, f), depth <= C3dModelRes::kMaxTreeDepth) << depth;
    }
}

TEST(C3dModelRes, UnknownParentOrMainNodeIsIgnored) {
    // Before minor 5 the file's position keys go to the main node, so at minor 3 a main node that
    // does not exist leaves them without a place and the root's track empty.
    ModelFixture f = TwoNodes(3);
    f.nodes[1].parent = "nobody";
    f.mainNode = "missing";
    C3dModelRes model;
    ASSERT_TRUE(LoadFixture(model, f));
    EXPECT_EQ(model.m_nodes[1]->parent, nullptr);
    EXPECT_TRUE(model.m_nodes[0]->children.empty());
    EXPECT_TRUE(model.m_nodes[0]->positionTrack.m_keys.empty());
}

// Gives each name its own made-up pointer, the same on every call. It serves for comparing and
// counting and must never be followed.
CTexture* FakeTexture(const char* name) {
    static std::map<std::string, int> ids;
    // emplace keeps the id of a known name. Ids begin at 1, so the first name becomes address 16
    // and no name gives null.
    auto [it, added] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
    return reinterpret_cast<CTexture*>(static_cast<intptr_t>(it->second * 16));
}

TEST(C3dModelRes, TexturesAreHeldThroughTheLinkUntilReset) {
    // Static, so that the lambdas below can use them without a capture; they are cleared because
    // static data outlives one run of the test.
    static std::map<CTexture*, int> refs;
    static std::vector<std::string> asked;
    refs.clear();
    asked.clear();
    // Must be set before the load, which is when the names are asked for.
    SetModelTextureSeams(ModelTextureSeams{[](const char* name) {
                                               asked.push_back(name);
                                               return FakeTexture(name);
                                           },
                                           [](CTexture* t) { ++refs[t]; },
                                           [](CTexture* t) { --refs[t]; }});
    {
        C3dModelRes model;
        ASSERT_TRUE(LoadFixture(model, TwoNodes(5)));
        // The root asks for file textures 0 and 2 and the child for 0 again: a name is looked up
        // once for each node that uses it, and each use takes its own hold, hence 2 for a.bmp.
        EXPECT_EQ(asked, (std::vector<std::string>{"a.bmp", "c.bmp", "a.bmp"}));
        EXPECT_EQ(refs[FakeTexture("a.bmp")], 2);
        EXPECT_EQ(model.m_nodes[0]->textures[1], FakeTexture("c.bmp"));
    }
    // Leaving the block destroyed the model, which has to give back as many holds as it took.
    for (auto& [texture, count] : refs)
        EXPECT_EQ(count, 0);
    // Puts the default functions back, so that models in later tests do not reach the counters
    // here.
    SetModelTextureSeams(ModelTextureSeams{});
}

} // namespace
