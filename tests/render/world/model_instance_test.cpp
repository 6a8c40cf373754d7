/*
 * Builds small models from bytes made by the map writers and checks how C3dModelInstance animates,
 * places, lights, fades and allocates them, and how it answers volume queries. A test loads a
 * ModelFixture into the fixture's one model, sets that model on an instance, places and lights the
 * instance, then reads the node tree under m_root. Expected values are worked out by hand, or by a
 * second, plainer route such as separate tracks or an instance built node by node. The trig
 * tables, the texture seams and the ground shade are shared by the whole process, so the fixture
 * sets them up and puts the last two back after each test.
 */
#include "render/world/model_instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/light_fade.h"
#include "support/map_writers.h"
#include "support/test_device.h"

namespace {

constexpr float kPi = 3.14159265f;

void ExpectVec(const Vector3d& v, float x, float y, float z, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Models are built from the writer's bytes with no texture manager behind them.
class ModelInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    // Empty seams keep model loading away from the texture manager. TearDown installs the normal
    // ones again and removes the ground shade, which would otherwise colour the models of later
    // tests.
    void SetUp() override { SetModelTextureSeams(ModelTextureSeams{}); }
    void TearDown() override {
        InstallModelTextureSeams();
        SetModelGroundShade(nullptr);
    }
    // Every call loads into the same m_model, so a test that needs two models at once has to
    // declare the second itself. The load is checked with EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    C3dModelRes& Load(const ModelFixture& f) {
        std::vector<uint8_t> bytes = WriteModel(f);
        EXPECT_TRUE(m_model.LoadFromBuffer("test.rsm", bytes.data(), bytes.size()));
        return m_model;
    }
    C3dModelRes m_model;
};

ModelFixture OneNode() {
    ModelFixture f;
    f.nodes = {QuadNode("root", "")};
    return f;
}

TEST_F(ModelInstanceTest, NodeWithoutKeysAnimatesToItsStaticPlacement) {
    ModelFixture f = OneNode();
    f.nodes[0].position = {1, 2, 3};
    f.nodes[0].axis = {0, 1, 0};
    f.nodes[0].angle = kPi / 2;
    f.nodes[0].scale = {2, 2, 2};
    C3dModelRes& model = Load(f);
    C3dNode node;
    node.Build(*model.m_nodes[0]);
    node.Animate(0);
    // Scale, then a quarter turn about y, then the position: (1,0,0) -> (2,0,0) -> (0,0,-2).
    Vector3d v;
    v.Transform(Vector3d{1, 0, 0}, node.m_animMatrix);
    ExpectVec(v, 1, 2, 1);
    // (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by (1,2,3) to (3,2,3).
    v.Transform(Vector3d{0, 0, 1}, node.m_animMatrix);
    ExpectVec(v, 3, 2, 3);
}

// The animation matrix as tracks of the node's own give it: the file's keys, or one key of the
// node's placement, and a scale track of one key.
Matrix PlainAnimMatrix(const ModelNode& n, int32_t time) {
    // The tracks are copied because a key may be added to them, and the model's own tracks must
    // stay as loaded.
    KeyTrack position = n.positionTrack;
    if (position.m_keys.empty())
        position.AddKey(0, n.position.x, n.position.y, n.position.z);
    RotationKeyTrack rotation = n.rotationTrack;
    if (rotation.m_keys.empty())
        rotation.AddKey(0, n.rotationAxis.x, n.rotationAxis.y, n.rotationAxis.z, n.rotationAngle);
    ScaleKeyTrack scale;
    scale.AddKey(0, n.scale.x, n.scale.y, n.scale.z, 1.0f, 0.0f, 0.0f, 0.0f);
    // The matrices are new on each call because a track writes nothing past its last key. At time
    // 420 a position track with keys at 0 and 300 leaves p as it was constructed.
    Matrix p, r, sc, sr, out;
    position.Evaluate(time, p);
    rotation.Evaluate(time, r);
    scale.Evaluate(time, sc);
    // Vectors are multiplied from the left, so the scale acts first, then the rotation, then the
    // position. Another order would scale or turn the position as well.
    sr.Multiply(sc, r);
    out.Multiply(sr, p);
    return out;
}

TEST_F(ModelInstanceTest, SharedTracksAnimateAsTheNodesOwnTracksWould) {
    ModelFixture f = OneNode();
    f.nodes.push_back(QuadNode("moving", "root"));
    f.nodes.push_back(QuadNode("turning", "root"));
    f.nodes[0].position = {1.5f, -2, 7};
    f.nodes[0].axis = {0.3f, 0.9f, 0.1f};
    f.nodes[0].angle = 0.7f;
    f.nodes[0].scale = {1.25f, -1, 0.5f};
    f.nodes[1].positionKeys = {PositionKey{0, 0, 1, 0}, PositionKey{300, 10, 3, -4}};
    f.nodes[1].scale = {2, 2, 2};
    f.nodes[2].rotationKeys = {RotationKey{0, 0, 0, 0, 1}, RotationKey{500, 0, 0.6f, 0, 0.8f}};
    f.nodes[2].position = {-3, 0, 2};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    ASSERT_TRUE(instance.SetModel(model));
    ASSERT_EQ(instance.m_root->m_children.size(), 2u);
    // Children stand in file order, so entry i here belongs to model.m_nodes[i], and the loop
    // below relies on that.
    const C3dNode* nodes[3] = {instance.m_root.get(), instance.m_root->m_children[0].get(),
                               instance.m_root->m_children[1].get()};
    // The times cover the first key, points between keys, the last position key at 300, a time
    // past it but before the rotation key at 500, and two times past every key.
    for (int32_t time : {0, 1, 150, 299, 300, 420, 999, 5000}) {
        instance.AnimateAt(time);
        for (int i = 0; i < 3; ++i) {
            const Matrix want = PlainAnimMatrix(*model.m_nodes[size_t(i)], time);
            // The values are compared exactly, with no tolerance, so sharing tracks may not change
            // even the rounding.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(nodes[i]->m_animMatrix.m[r][c], want.m[r][c])
                        << "node " << i << " time " << time;
        }
    }
}

TEST_F(ModelInstanceTest, KeyFramesDriveTheNodeAndChildrenFollow) {
    ModelFixture f = OneNode();
    f.nodes.push_back(QuadNode("child", "root"));
    f.nodes[0].positionKeys = {PositionKey{0, 0, 0, 0}, PositionKey{100, 10, 0, 0}};
    f.nodes[1].position = {0, 0, 5};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    ASSERT_TRUE(instance.SetModel(model));
    ASSERT_EQ(instance.m_root->m_children.size(), 1u);
    // Time 50 is halfway between the keys at 0 and 100, so x is halfway from 0 to 10.
    instance.AnimateAt(50);
    Vector3d v;
    v.Transform(Vector3d{}, instance.m_root->m_animMatrix);
    ExpectVec(v, 5, 0, 0);
    Matrix chain;
    // A node's m_animMatrix is relative to its parent. The child's matrix comes first and the
    // parent's second: the child's origin goes to (0,0,5), then to (5,0,5).
    chain.Multiply(instance.m_root->m_children[0]->m_animMatrix, instance.m_root->m_animMatrix);
    v.Transform(Vector3d{}, chain);
    ExpectVec(v, 5, 0, 5);
    instance.AnimateAt(500); // past the last key the track writes nothing: the identity stands
    v.Transform(Vector3d{}, instance.m_root->m_animMatrix);
    ExpectVec(v, 0, 0, 0);
}

TEST_F(ModelInstanceTest, AdvancePlaysOnceOrLoops) {
    C3dModelRes& model = Load(OneNode());
    C3dModelInstance once, loop;
    once.SetModel(model);
    loop.SetModel(model);
    for (C3dModelInstance* i : {&once, &loop}) {
        i->m_animLength = 100;
        i->m_animTime = 90;
        i->SetAnimationSpeed(1.5f); // 0.5 per step: 50 time units
    }
    // Mode 1 plays once. The step would lead to 90 + 50 = 140, past the length of 100, so the time
    // is left at 90. The looping instance wraps 140 to 40.
    once.m_animMode = 1;
    once.Advance();
    loop.Advance();
    EXPECT_EQ(once.m_animTime, 90);
    EXPECT_EQ(loop.m_animTime, 40);
    // A length of 0 is raised to 1 before the time is wrapped, so the time has a valid range and
    // ends at 0.
    loop.m_animLength = 0;
    loop.Advance();
    EXPECT_EQ(loop.m_animLength, 1);
    EXPECT_EQ(loop.m_animTime, 0);
    C3dModelInstance still;
    still.SetAnimationSpeed(0);
    EXPECT_EQ(still.m_animSpeed, 0.0f);
}

TEST_F(ModelInstanceTest, MatrixOrderAndBounds) {
    C3dModelRes& model = Load(OneNode()); // a quad over x, z 0..10 at y 0
    C3dModelInstance instance;
    instance.SetModel(model);
    // Centred in x and z, its largest y at 0.
    ExpectVec(instance.m_offset, -5, 0, -5);
    instance.SetScale({2, 1, 1});
    instance.SetRotation({0, 90, 0});
    instance.SetPosition({100, 0, 200});
    instance.UpdateMatrix();
    Matrix expected;
    // The offset comes first so that the scale and the turn work about the model's centre. The
    // position comes last so that neither of them affects it.
    expected.MakeTranslation(-5, 0, -5);
    expected.Scale(2, 1, 1);
    expected.RotateY(90.0f / 180.0f * 3.141592f);
    expected.Translate({100, 0, 200});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(instance.m_matrix.m[r][c], expected.m[r][c], 1e-4f);
    // The corner (10, 0, 10) of the model: offset (5, 0, 5), scaled (10, 0, 5), turned to
    // (5, 0, -10), placed at (105, 0, 190).
    Vector3d v;
    v.Transform(Vector3d{10, 0, 10}, instance.m_matrix);
    ExpectVec(v, 105, 0, 190, 1e-3f);
    // The inverse has to follow every change of placement, so the product of the two is checked
    // after all of them are set.
    Matrix back;
    back.Multiply(instance.m_matrix, instance.m_inverse);
    EXPECT_TRUE(back.IsIdentity());
}

TEST_F(ModelInstanceTest, FadeOutHoldsAtNinetyAndClimbsBack) {
    C3dModelRes& model = Load(OneNode());
    C3dModelInstance instance;
    instance.SetModel(model);
    const Matrix view;
    for (int i = 0; i < 40; ++i) {
        // Render sets the mode back to 0, so a fade goes on only while it is asked for again
        // before every frame.
        instance.m_fadeMode = 1;
        instance.Render(view, true);
    }
    EXPECT_EQ(instance.m_alpha, 90);
    EXPECT_EQ(instance.m_fadeMode, 0);
    instance.Render(view, true);
    EXPECT_EQ(instance.m_alpha, 95);
    // Without a new request the alpha climbs by 5 a frame. From 95 to 255 takes 32 frames, and the
    // other 8 show that it stops there.
    for (int i = 0; i < 40; ++i)
        instance.Render(view, true);
    EXPECT_EQ(instance.m_alpha, 255);
}

// A corner whose texture vertex has a colour is scaled by 128 and one with colour 0 by 255. The
// light level is the ambient plus the diffuse times d, and d below 0 counts as 0.
TEST_F(ModelInstanceTest, FlatShadingHalvesFacesWhoseTextureVerticesHaveColour) {
    ModelFixture f = OneNode();
    f.shadeType = 1;
    // Face 0 uses texture vertices 0, 1, 2 (colour 0xFFFFFFFF); face 1 uses 0, 2, 3.
    f.nodes[0].texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    instance.SetModel(model);
    // The face normals of the quad are +y (y grows downward); a light along +y gives d = 1.
    instance.Light(Vector3d{0, 1, 0}, Vector3d{0.5f, 0.5f, 0.5f}, Vector3d{0.5f, 0.5f, 0.5f});
    const auto& faces = instance.m_root->m_faces;
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].colour[0], 0xC8808080u); // alpha 200, 1.0 x 128
    EXPECT_EQ(faces[0].colour[2], 0xC8FFFFFFu); // 1.0 x 255
    // A light from the other side leaves the ambient only.
    instance.Light(Vector3d{0, -1, 0}, Vector3d{0.5f, 0.5f, 0.5f}, Vector3d{0.5f, 0.5f, 0.5f});
    // Corner 1 of face 1 uses texture vertex 2, whose colour is 0: 0.5 x 255 = 127.5, cut to 0x7F.
    // Corner 0 of face 0 gives 0.5 x 128 = 64 = 0x40.
    EXPECT_EQ(faces[1].colour[1], 0xC87F7F7Fu);
    EXPECT_EQ(faces[0].colour[0], 0xC8404040u);
}

TEST_F(ModelInstanceTest, LightColoursOutsideZeroToOneEndAtTheByteLimits) {
    // A map file's light colours are not checked: below 0 a channel is 0 and it never spills
    // into the neighbouring channels.
    ModelFixture f = OneNode();
    f.shadeType = 1;
    f.alpha = 255;
    f.nodes[0].texVertices = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    instance.SetModel(model);
    // The light comes from behind the face, so only the ambient counts: -1 and -3 end at 0, and
    // 0.5 gives 127 = 0x7F in green.
    instance.Light(Vector3d{0, -1, 0}, Vector3d{1, 1, 1}, Vector3d{-1.0f, 0.5f, -3.0f});
    EXPECT_EQ(instance.m_root->m_faces[0].colour[0], 0xFF007F00u);
    // Here d is 1, so the sums are -5, 5 and 0.2, which give 0, 255 and 51 = 0x33.
    instance.Light(Vector3d{0, 1, 0}, Vector3d{-5, 5, 0}, Vector3d{0.0f, 0.0f, 0.2f});
    EXPECT_EQ(instance.m_root->m_faces[0].colour[0], 0xFF00FF33u);
}

TEST_F(ModelInstanceTest, ShadeTypeZeroIsWhiteAndGroundLightIsSampledAtTheVertex) {
    ModelFixture f = OneNode();
    f.shadeType = 0;
    f.alpha = 255;
    C3dModelRes& model = Load(f);
    // Static, so that the shade function can use it without a capture. It outlives the test, so it
    // is cleared before use.
    static std::vector<Vector3d> asked;
    asked.clear();
    SetModelGroundShade([](float x, float z, uint8_t rgb[3]) {
        asked.push_back(Vector3d{x, 0, z});
        rgb[0] = 10;
        rgb[1] = 0;
        rgb[2] = 0;
    });
    C3dModelInstance instance;
    instance.SetModel(model);
    instance.SetPosition({100, 0, 0});
    instance.Light(Vector3d{0, -1, 0}, Vector3d{1, 1, 1}, Vector3d{0, 0, 0});
    // Shade type 0 ignores the light: the face is white though the light is behind it and the
    // ambient is 0. The ground's red of 10 is added to 255 and the sum stays at 255.
    EXPECT_EQ(instance.m_root->m_faces[0].colour[0], 0xFFFFFFFFu);
    EXPECT_EQ(instance.m_root->m_faces[0].ground[0], 255);
    ASSERT_FALSE(asked.empty());
    // Vertex 0 (0, 0, 0) lies at world (95, 0, -5), and that is where the ground is asked.
    ExpectVec(asked[0], 95, 0, -5);
}

TEST_F(ModelInstanceTest, EveryCornerTakesTheGroundShadeUnderItsVertex) {
    ModelFixture f = OneNode();
    f.shadeType = 2;
    f.nodes[0].position = {1, 0, 2};
    f.nodes[0].axis = {0, 1, 0};
    f.nodes[0].angle = 0.7f;
    C3dModelRes& model = Load(f);
    // A shade that tells every ground cell apart.
    SetModelGroundShade([](float x, float z, uint8_t rgb[3]) {
        // The floor can be negative at this placement, and the mask brings it into byte range. A
        // corner shaded from the wrong place would mostly fall into another cell and give another
        // number.
        rgb[0] = uint8_t(int(std::floor(x * 3.0f)) & 0xFF);
        rgb[1] = uint8_t(int(std::floor(z * 5.0f)) & 0xFF);
        rgb[2] = 40;
    });
    C3dModelInstance instance;
    instance.SetModel(model);
    instance.SetPosition({30, 4, -12});
    instance.SetRotation({0, 35, 0});
    instance.SetScale({1.5f, 1, 2});
    instance.Light(Vector3d{0, -1, 0}, Vector3d{0.5f, 0.5f, 0.5f}, Vector3d{0.1f, 0.2f, 0.3f});
    const C3dNode& node = *instance.m_root;
    Matrix m;
    // The node's own matrix acts before the instance's. The root has no parent, so these two are
    // the whole way from the mesh to the world.
    m.Multiply(node.m_animMatrix, instance.m_matrix);
    const MeshData& mesh = *node.m_mesh;
    ASSERT_FALSE(mesh.faces.empty());
    for (size_t i = 0; i < mesh.faces.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            Vector3d p;
            p.Transform(mesh.vertices[mesh.faces[i].vertexIndex[k]], m);
            const float wantR = std::floor(p.x * 3.0f), wantG = std::floor(p.z * 5.0f);
            const uint32_t colour = node.m_faces[i].colour[k];
            const int32_t channels[3] = {int32_t((colour >> 16) & 0xFF),
                                         int32_t((colour >> 8) & 0xFF), int32_t(colour & 0xFF)};
            const int32_t shades[3] = {int32_t(int(wantR) & 0xFF), int32_t(int(wantG) & 0xFF), 40};
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(node.m_faces[i].ground[k * 3 + c], std::min(channels[c] + shades[c], 255))
                    << i << " " << k << " " << c;
        }
}

TEST_F(ModelInstanceTest, VolumeQueries) {
    ModelFixture f = OneNode();
    f.minor = 3;
    VolumeBox box;
    box.size = {2, 3, 4};
    box.position = {0, 0, 0};
    // The flag does two things: it keeps the size as written when the boxes are taken over, and it
    // makes PushOutOfVolume lift a point instead of moving it sideways.
    box.flag = 1; // keeps its size
    f.boxes = {box};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    instance.CopyVolumeBoxes(model);
    instance.SetPosition({50, 0, 0}); // the world places an instance before it sets the model
    instance.SetModel(model);
    // The box sits at the model origin, which the offset moves to (-5, 0, -5) before placing.
    const Vector3d centre{45, 0, -5};
    EXPECT_TRUE(instance.IsInsideVolume(centre));
    // The size counts as half extents here: x reaches 45 + 2 = 47, y reaches 3 and z reaches -5 +
    // 4 = -1. This point is 0.1 inside each of those faces, and the next one is 0.1 outside in x.
    EXPECT_TRUE(instance.IsInsideVolume({46.9f, 2.9f, -1.1f}));
    EXPECT_FALSE(instance.IsInsideVolume({47.1f, 0, -5}));
    Vector3d p = centre;
    // The top of the box is at y -3, and the point is put half a unit above it, at -3.5, so that
    // it no longer counts as inside.
    instance.PushOutOfVolume(p); // a flagged box lifts the point over its top
    ExpectVec(p, 45, -3.5f, -5);
    EXPECT_FALSE(instance.IsInsideVolume(p));

    // The flag is cleared on the instance's copy, after the size was taken over, so the box stays
    // the same size and only the way of pushing changes.
    instance.m_volumeBoxes[0].box.flag = 0;
    Vector3d side{46.5f, 0, -4};
    // The x face at 47 is 0.5 away and the z face at -1 is 3 away, so the point leaves through the
    // x face and stops half a unit past it.
    instance.PushOutOfVolume(side); // nearer the x faces than the z faces
    ExpectVec(side, 47.5f, 0, -4);

    // Only box faces above the point's y - 1 count (y grows downward).
    float height = 100.0f;
    // The height is read and written: it keeps its value when no face counts, so it is set to 100
    // before each query. The box has faces at y -3 and 3, and neither is greater than 10 - 1 = 9.
    instance.GetVolumeHeight({45.5f, 10.0f, -4.5f}, height);
    EXPECT_FLOAT_EQ(height, 100.0f);
    height = 100.0f;
    // Of the two faces only 3 is greater than 2.5 - 1 = 1.5, so the underside is the answer.
    instance.GetVolumeHeight({45.5f, 2.5f, -4.5f}, height);
    EXPECT_FLOAT_EQ(height, 3.0f);
    height = 100.0f;
    // Both faces are greater than -11, and the smaller y, which is the higher one, wins.
    instance.GetVolumeHeight({45.5f, -10.0f, -4.5f}, height);
    EXPECT_FLOAT_EQ(height, -3.0f);
    height = 100.0f;
    // At x 60 the point is beside the box, whose x range is 43 to 47, so no face counts.
    instance.GetVolumeHeight({60.0f, -10.0f, -4.5f}, height);
    EXPECT_FLOAT_EQ(height, 100.0f);
}

TEST_F(ModelInstanceTest, PlayingOnceNearTheLargestLengthStaysAtTheEnd) {
    // A length from the file near the 32-bit limit: the next time does not fit and is not taken.
    C3dModelRes& model = Load(OneNode());
    C3dModelInstance instance;
    instance.SetModel(model);
    instance.m_animMode = 1;
    instance.m_animLength = INT32_MAX;
    instance.m_animTime = INT32_MAX - 10;
    // The step is many times the length, so the sum must be tested before it is narrowed to 32
    // bits. A sum that wrapped round to a negative number would look smaller than the length and
    // be taken as the new time.
    instance.SetAnimationSpeed(100.0f);
    instance.Advance();
    EXPECT_EQ(instance.m_animTime, INT32_MAX - 10);
}

TEST_F(ModelInstanceTest, PushOutOfAHugeBoxTakesTheNearerSide) {
    // A box wider than any integer along x: the point is far nearer the z faces.
    ModelFixture f = OneNode();
    f.minor = 3;
    VolumeBox box;
    // 3e9 is above INT32_MAX, so distances to the x faces cannot be compared as 32-bit integers.
    box.size = {3e9f, 3, 7};
    box.flag = 1;
    f.boxes = {box};
    C3dModelRes& model = Load(f);
    C3dModelInstance instance;
    instance.CopyVolumeBoxes(model);
    instance.SetModel(model);
    instance.m_volumeBoxes[0].box.flag = 0; // no lift, and the size stays as written
    Vector3d p{-5, 0, -5};                  // the box centre after the model's offset
    instance.PushOutOfVolume(p);
    // The z faces lie 7 away, at -12 and 2. The point leaves through the one at 2 and stops half a
    // unit past it.
    ExpectVec(p, -5, 0, 2.5f);
}

} // namespace

namespace {

// The model loader thread lights instances while the main thread does: each thread has its own
// scratch colours, so neither sees the other's.
TEST_F(ModelInstanceTest, LightingOnTwoThreadsAtOnceGivesEachItsOwnColours) {
    ModelFixture f = OneNode();
    f.shadeType = 1;
    C3dModelRes& model = Load(f);
    C3dModelInstance bright, dark;
    bright.SetModel(model);
    dark.SetModel(model);
    // The diffuse colour is 0, so the ambient alone decides the colours. Many rounds make it
    // likely that the two threads overlap, and a level leaking from one to the other would show in
    // the final colours.
    auto run = [](C3dModelInstance* instance, float ambient) {
        for (int i = 0; i < 2000; ++i)
            instance->Light(Vector3d{0, -1, 0}, Vector3d{0, 0, 0},
                            Vector3d{ambient, ambient, ambient});
    };
    std::thread other(run, &dark, 0.2f);
    run(&bright, 1.0f);
    // The other thread writes into dark's faces, so they may be read only after the join.
    other.join();
    // Face 1 uses texture vertices with colours 0xFFFFFFFF, 0xFFFFFFFF and 0: scales 128, 128
    // and 255 of the ambient level.
    const uint32_t brightBlue[3] = {128, 128, 255};
    // 0.2 x 128 = 25.6 is cut to 25, and 0.2 x 255 gives 51.
    const uint32_t darkBlue[3] = {25, 25, 51};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bright.m_root->m_faces[1].colour[k] & 0xFF, brightBlue[k]) << k;
        EXPECT_EQ(dark.m_root->m_faces[1].colour[k] & 0xFF, darkBlue[k]) << k;
    }
}

} // namespace

namespace {

// Everything of a node tree that placing and lighting give, node by node.
void ExpectSameTree(const C3dNode& got, const C3dNode& want, bool wantInRoom) {
    // Walks both trees in step and compares matrices and faces byte for byte. Only m_inRoom is
    // given apart, because the trees compared may be allocated in different ways.
    EXPECT_EQ(got.m_name, want.m_name);
    EXPECT_EQ(got.m_inRoom, wantInRoom) << got.m_name;
    // The same pointer is expected, not just equal contents: nodes share the model's mesh instead
    // of copying it.
    EXPECT_EQ(got.m_mesh, want.m_mesh);
    EXPECT_EQ(got.m_alpha, want.m_alpha);
    EXPECT_EQ(std::memcmp(&got.m_animMatrix, &want.m_animMatrix, sizeof(Matrix)), 0);
    ASSERT_EQ(got.m_faces.size(), want.m_faces.size());
    for (size_t i = 0; i < want.m_faces.size(); ++i)
        EXPECT_EQ(std::memcmp(&got.m_faces[i], &want.m_faces[i], sizeof(NodeFace)), 0) << i;
    ASSERT_EQ(got.m_children.size(), want.m_children.size());
    for (size_t i = 0; i < want.m_children.size(); ++i) {
        // The parent has to be the node of this very tree. A link into another tree would still
        // pass every comparison of values.
        EXPECT_EQ(got.m_children[i]->m_parent, &got);
        ExpectSameTree(*got.m_children[i], *want.m_children[i], wantInRoom);
    }
}

} // namespace

TEST_F(ModelInstanceTest, ModelsMadeInOnePieceMatchModelsBuiltNodeByNode) {
    ModelFixture f = OneNode();
    f.nodes.push_back(QuadNode("child", "root"));
    f.nodes.push_back(QuadNode("grandchild", "child"));
    f.nodes.push_back(QuadNode("second child", "root"));
    f.nodes[1].position = {0, 0, 5};
    f.nodes[2].scale = {2, 1, 2};
    C3dModelRes& model = Load(f);
    auto place = [](C3dModelInstance& m, const C3dModelRes& res) {
        m.SetPosition({3, 0, -4});
        m.SetRotation({0, 30, 0});
        ASSERT_TRUE(m.SetModel(res));
        m.Light(Vector3d{0, 1, 0}, Vector3d{0.5f, 0.5f, 0.5f}, Vector3d{0.25f, 0.25f, 0.25f});
        m.AnimateAt(10);
    };
    C3dModelInstance plain;
    place(plain, model);
    // Comparing the tree with itself checks what does not depend on a second tree: that no node is
    // marked as in a room and that each child points to its parent.
    ExpectSameTree(*plain.m_root, *plain.m_root, false);

    InstanceRoom room;
    // Without a room the instance gets a piece of memory of its own. Its nodes are still marked as
    // in a room, as they lie in that piece, while the instance itself is not.
    C3dModelInstance* own = C3dModelInstance::Create(model, nullptr);
    ASSERT_NE(own, nullptr);
    place(*own, model);
    EXPECT_FALSE(own->m_inRoom);
    ExpectSameTree(*own->m_root, *plain.m_root, true);
    std::vector<C3dModelInstance*> inRoom;
    // More than one piece of the room's memory.
    for (int i = 0; i < 200; ++i) {
        inRoom.push_back(C3dModelInstance::Create(model, &room));
        ASSERT_NE(inRoom.back(), nullptr);
        place(*inRoom.back(), model);
        EXPECT_TRUE(inRoom.back()->m_inRoom);
    }
    for (C3dModelInstance* m : inRoom)
        ExpectSameTree(*m->m_root, *plain.m_root, true);
    EXPECT_EQ(std::memcmp(&inRoom[7]->m_matrix, &plain.m_matrix, sizeof(Matrix)), 0);
    EXPECT_EQ(std::memcmp(&inRoom[7]->m_worldMax, &plain.m_worldMax, sizeof(Vector3d)), 0);

    // Made for one model and set to another: what the room cannot take is allocated apart.
    ModelFixture bigger = OneNode();
    // The third face is one more than the room made for the first model's root can take.
    bigger.nodes[0].faces.push_back(bigger.nodes[0].faces.front());
    std::vector<uint8_t> bytes = WriteModel(bigger);
    C3dModelRes second;
    ASSERT_TRUE(second.LoadFromBuffer("second.rsm", bytes.data(), bytes.size()));
    C3dModelInstance* grown = C3dModelInstance::Create(model, &room);
    ASSERT_TRUE(grown->SetModel(second));
    C3dModelInstance plainSecond;
    ASSERT_TRUE(plainSecond.SetModel(second));
    // The root is lit directly with the instance's matrix, so the new faces get colours that can
    // be compared with those of the plain instance.
    grown->m_root->Light(grown->m_matrix, Vector3d{0, 1, 0}, Vector3d{1, 1, 1}, Vector3d{}, 0);
    plainSecond.m_root->Light(plainSecond.m_matrix, Vector3d{0, 1, 0}, Vector3d{1, 1, 1},
                              Vector3d{}, 0);
    ASSERT_EQ(grown->m_root->m_faces.size(), plainSecond.m_root->m_faces.size());
    EXPECT_EQ(std::memcmp(grown->m_root->m_faces.data(), plainSecond.m_root->m_faces.data(),
                          sizeof(NodeFace) * plainSecond.m_root->m_faces.size()),
              0);

    // Every instance is deleted before the room is released, because its destructor still works on
    // the memory that the room holds.
    delete own;
    delete grown;
    for (C3dModelInstance* m : inRoom)
        delete m;
    room.Release();
}

TEST_F(ModelInstanceTest, ARoomAfterAReleasedOneBuildsOnItsPiecesTheModelsBuiltAnew) {
    ModelFixture f = OneNode();
    f.nodes.push_back(QuadNode("child", "root"));
    f.nodes[1].position = {0, 0, 5};
    C3dModelRes& model = Load(f);
    // The turn is a parameter so that the earlier model can leave a different placement behind
    // from the one checked later.
    auto place = [](C3dModelInstance& m, const C3dModelRes& res, float turn) {
        m.SetPosition({3, 0, -4});
        m.SetRotation({0, turn, 0});
        ASSERT_TRUE(m.SetModel(res));
        m.Light(Vector3d{0, 1, 0}, Vector3d{0.5f, 0.5f, 0.5f}, Vector3d{0.25f, 0.25f, 0.25f});
        m.AnimateAt(10);
    };
    C3dModelInstance plain;
    place(plain, model, 30.0f);

    // The first map leaves other placements and colours in the piece it gives back.
    const void* first = nullptr;
    {
        InstanceRoom room;
        C3dModelInstance* earlier = C3dModelInstance::Create(model, &room);
        ASSERT_NE(earlier, nullptr);
        place(*earlier, model, 75.0f);
        earlier->Light(Vector3d{1, 0, 0}, Vector3d{1, 1, 1}, Vector3d{0.5f, 0, 0});
        // Only the address is kept, for a comparison. The object behind it is deleted on the next
        // line.
        first = earlier;
        delete earlier;
    }
    InstanceRoom room;
    C3dModelInstance* later = C3dModelInstance::Create(model, &room);
    ASSERT_NE(later, nullptr);
    // The same address shows that the second room took over the piece given back by the first.
    // Without that, the checks below would not prove that old contents are overwritten.
    EXPECT_EQ(static_cast<const void*>(later), first);
    place(*later, model, 30.0f);
    EXPECT_TRUE(later->m_inRoom);
    ExpectSameTree(*later->m_root, *plain.m_root, true);
    EXPECT_EQ(std::memcmp(&later->m_matrix, &plain.m_matrix, sizeof(Matrix)), 0);
    EXPECT_EQ(std::memcmp(&later->m_worldMin, &plain.m_worldMin, sizeof(Vector3d)), 0);
    EXPECT_EQ(std::memcmp(&later->m_worldMax, &plain.m_worldMax, sizeof(Vector3d)), 0);
    delete later;
}

TEST(NodeFaceList, GrowsOutOfItsRoomKeepingItsFaces) {
    // The room belongs to the caller and is declared before the list, so it is still there when
    // the list is destroyed.
    NodeFace room[2];
    NodeFaceList list;
    list.UseRoom(room, 2);
    NodeFace lit;
    lit.colour[1] = 0xFF102030u;
    // The last of the nine ground bytes, corner 2 and blue (2 x 3 + 2), so that a copy that stops
    // short is noticed.
    lit.ground[8] = 7;
    list.assign(2, lit);
    EXPECT_EQ(list.data(), room);
    // Five faces do not fit into the room of two, so the list moves to memory of its own: the two
    // lit faces are copied over and the three new ones start blank.
    list.resize(5);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_NE(list.data(), room);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(&list[i], &lit, sizeof lit), 0) << i;
    const NodeFace blank;
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(std::memcmp(&list[i], &blank, sizeof blank), 0) << i;
    list.clear();
    EXPECT_TRUE(list.empty());
}
