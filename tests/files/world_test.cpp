/*
 * Builds world files in memory from fixtures, loads them into C3dWorldRes and compares the result
 * with the values that went in. Basic picks a version and three objects, a test changes the field
 * it is about, and LoadFixture writes the bytes and parses them. The cases cover version defaults,
 * damaged or cut files, value limits and the object list. The light tests also replace the global
 * light seams, which the fixture resets around each test. The last test goes through a data folder
 * and holds a load by name against a load from the same bytes.
 */
#include "files/world.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map_error_capture.h"
#include "render/math/matrix.h"
#include "render/math/trig_tables.h"
#include "support/map_writers.h"
#include "support/temp_data_folder.h"

namespace {

WorldObjectFixture Model(const std::string& file, float speed) {
    WorldObjectFixture o;
    o.kind = 1;
    o.model.name = "tree01";
    o.model.modelName = file;
    o.model.nodeName = "node";
    o.model.position = {1, 2, 3};
    o.model.rotation = {0, 90, 0};
    o.model.scale = {1, 1, 1};
    o.model.animType = 2;
    o.model.animSpeed = speed;
    o.model.blockType = 7;
    return o;
}

WorldObjectFixture Sound() {
    WorldObjectFixture o;
    o.kind = 3;
    o.sound.name = "fountain";
    o.sound.waveName = "water.wav";
    o.sound.position = {4, 5, 6};
    o.sound.volume = 0.8f;
    o.sound.values[0] = 10;
    o.sound.values[1] = 20;
    o.sound.range = 150.0f;
    o.sound.cycle = 9.0f;
    return o;
}

WorldObjectFixture Effect() {
    WorldObjectFixture o;
    o.kind = 4;
    // The effect is handed over as one raw record, so the order of these calls is its layout. The
    // copy below takes every byte built here, so the fixture's array must be at least that long.
    // The round trip reads back the 8 as the position's y and the 44 as the effect type.
    MapBytes b;
    b.Text("smoke", 80).F32(7).F32(8).F32(9).I32(44).Zeros(20);
    std::copy(b.Bytes().begin(), b.Bytes().end(), o.effect.bytes.begin());
    return o;
}

WorldFixture Basic(uint8_t major, uint8_t minor) {
    WorldFixture f;
    f.major = major;
    f.minor = minor;
    f.objects = {Model("tree.rsm", 2.0f), Sound(), Effect()};
    // Of the versions used here, 2.1 alone carries a stored tree. Each node's centre.x is its own
    // index, so a node that is lost or out of place shows up as a wrong number.
    if (major == 2 && minor == 1) {
        f.storedTree.resize(C3dWorldRes::kStoredTreeNodes);
        for (size_t i = 0; i < f.storedTree.size(); ++i)
            f.storedTree[i].centre = {static_cast<float>(i), 0, 0};
    }
    return f;
}

bool LoadFixture(C3dWorldRes& world, const WorldFixture& f) {
    // The buffer dies when this function returns, so whatever a test reads from the world
    // afterwards must be held by the world itself.
    std::vector<uint8_t> bytes = WriteWorld(f);
    return world.LoadFromBuffer(bytes.data(), bytes.size());
}

class C3dWorldResTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    // The seams are global. Resetting them before and after keeps one test's link from receiving
    // the light of another test's load.
    void SetUp() override { SetWorldLightSeams(WorldLightSeams{}); }
    void TearDown() override { SetWorldLightSeams(WorldLightSeams{}); }
};

TEST_F(C3dWorldResTest, RoundTripForEveryVersionBranch) {
    const std::pair<uint8_t, uint8_t> versions[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6},
                                                    {1, 7}, {1, 8}, {1, 9}, {2, 0}, {2, 1}};
    for (const auto& version : versions) {
        const uint8_t major = version.first, minor = version.second;
        SCOPED_TRACE(std::to_string(major) + "." + std::to_string(minor));
        WorldFixture f = Basic(major, minor);
        C3dWorldRes world;
        ASSERT_TRUE(LoadFixture(world, f));
        // True when the file's version is a.b or later. A higher major wins whatever the minor:
        // 2.0 passes at(1, 8) although 0 is less than 8.
        const auto at = [&](int a, int b) { return major > a || (major == a && minor >= b); };
        EXPECT_EQ(world.m_groundFile, "map.gnd");
        // In these checks the first value is what the fixture stored and the second is the default
        // for a file too old to carry the field. A 1.2 file, for example, ends with water level 0,
        // wave pitch 50 and light angle 45.
        EXPECT_EQ(world.m_altitudeFile, at(1, 4) ? "map.gat" : "");
        EXPECT_EQ(world.m_waterLevel, at(1, 3) ? 1.5f : 0.0f);
        EXPECT_EQ(world.m_waterType, at(1, 8) ? 2 : 0);
        EXPECT_EQ(world.m_wavePitch, at(1, 8) ? 40.0f : 50.0f);
        EXPECT_EQ(world.m_waterAnimSpeed, at(1, 9) ? 5 : 3);
        EXPECT_EQ(world.m_lightAngleX, at(1, 5) ? 60 : 45);
        EXPECT_EQ(world.m_diffuse[0], at(1, 5) ? 0.9f : 1.0f);
        EXPECT_EQ(world.m_bounds[3], at(1, 6) ? 200 : 500);
        ASSERT_EQ(world.m_models.size(), 1u);
        const WorldModelRecord& m = world.m_models[0];
        EXPECT_EQ(m.modelName, "tree.rsm");
        EXPECT_EQ(m.nodeName, "node");
        EXPECT_EQ(m.name, at(1, 3) ? "tree01" : "");
        EXPECT_EQ(m.animType, at(1, 3) ? 2 : 0);
        EXPECT_EQ(m.animSpeed, at(1, 3) ? 2.0f : 1.0f);
        EXPECT_EQ(m.rotation.y, 90.0f);
        ASSERT_EQ(world.m_sounds.size(), 1u);
        EXPECT_EQ(world.m_sounds[0].waveName, "water.wav");
        EXPECT_EQ(world.m_sounds[0].range, 150.0f);
        // The fixture stores 9 for every version, but a file before 2.0 must end up with the
        // default of 4.
        EXPECT_EQ(world.m_sounds[0].cycle, major >= 2 ? 9.0f : 4.0f);
        ASSERT_EQ(world.m_effects.size(), 1u);
        EXPECT_EQ(world.m_effects[0].EffectType(), 44);
        EXPECT_EQ(world.m_effects[0].Position().y, 8.0f);
        EXPECT_EQ(world.m_storedTree.size(), major == 2 && minor == 1 ? 1365u : 0u);
        EXPECT_FALSE(world.m_objectListCut);
    }
}

TEST_F(C3dWorldResTest, StoredTreeKeepsFileOrder) {
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, Basic(2, 1)));
    // The last of 1365 nodes has index 1364, so its x proves that the nodes before it were read in
    // order and at their full size.
    EXPECT_EQ(world.m_storedTree[1364].centre.x, 1364.0f);
    WorldFixture f = Basic(2, 1);
    f.storedTree.resize(1000); // cut short
    // With 1000 of the 1365 nodes present the load must fail as a whole; a partly filled tree is
    // not accepted.
    EXPECT_FALSE(LoadFixture(world, f));
}

TEST_F(C3dWorldResTest, VersionsAndMagic) {
    C3dWorldRes world;
    // These are the nearest minor and major steps past 2.1, the newest version the round trip
    // accepts.
    for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{2, 2}, {3, 0}}) {
        // A new capture for each pass, so the list compared below holds the message of this load
        // alone.
        MapErrorCapture errors;
        EXPECT_FALSE(LoadFixture(world, Basic(major, minor)));
        EXPECT_EQ(errors.Texts(), std::vector<std::string>{"C3dWorldRes :: Unsupported Version"});
    }
    // Version 1.9 loads in the round trip, which leaves the changed magic as the one reason to
    // refuse this file.
    WorldFixture f = Basic(1, 9);
    f.magic = "GRSW";
    MapErrorCapture errors;
    EXPECT_FALSE(LoadFixture(world, f));
    EXPECT_EQ(errors.Texts(), std::vector<std::string>{"Invalid Format"});
}

TEST_F(C3dWorldResTest, AnimationSpeedsOutOfRangeBecomeOne) {
    WorldFixture f = Basic(2, 0);
    // The upper limit belongs to the range: 100 is kept, while 250, 0 and -3 each become 1.
    f.objects = {Model("a", 0.0f), Model("b", 250.0f), Model("c", 100.0f), Model("d", -3.0f)};
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, f));
    ASSERT_EQ(world.m_models.size(), 4u);
    EXPECT_EQ(world.m_models[0].animSpeed, 1.0f);
    EXPECT_EQ(world.m_models[1].animSpeed, 1.0f);
    EXPECT_EQ(world.m_models[2].animSpeed, 100.0f);
    EXPECT_EQ(world.m_models[3].animSpeed, 1.0f);
}

TEST_F(C3dWorldResTest, WaveSpeedAndPitchAreHeldToASoundRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float max = C3dWorldRes::kMaxWaveValue;
    // Each stored value goes into both wave fields. NaN compares false with any limit, so a plain
    // clamp can't be relied on to catch it, and the defaults 2 and 50 are expected instead.
    // Infinities and 3e38 are held to the limit with their sign kept, and ordinary values pass
    // unchanged.
    const struct {
        float stored, speed, pitch;
    } cases[] = {{std::nanf(""), 2.0f, 50.0f}, {inf, max, max},
                 {-inf, -max, -max},           {3e38f, max, max},
                 {-7.5f, -7.5f, -7.5f},        {720.0f, 720.0f, 720.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WorldFixture f = Basic(2, 0);
        f.waveSpeed = c.stored;
        f.wavePitch = c.stored;
        C3dWorldRes world;
        ASSERT_TRUE(LoadFixture(world, f));
        EXPECT_EQ(world.m_waveSpeed, c.speed);
        EXPECT_EQ(world.m_wavePitch, c.pitch);
    }
}

TEST_F(C3dWorldResTest, SkippedKindCostsItsBytesAndUnknownKindStopsTheList) {
    WorldFixture f = Basic(2, 0);
    WorldObjectFixture skipped;
    skipped.kind = 2;
    WorldObjectFixture unknown;
    unknown.kind = 9;
    // The skipped object must use up exactly its own bytes, or "first" would be read from the
    // wrong offset. At kind 9 the list ends: the load still succeeds and keeps what it has, and
    // m_objectListCut records that "never" was not read.
    f.objects = {skipped, Model("first", 1), unknown, Model("never", 1)};
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, f));
    ASSERT_EQ(world.m_models.size(), 1u);
    EXPECT_EQ(world.m_models[0].modelName, "first");
    EXPECT_TRUE(world.m_objectListCut);
}

TEST_F(C3dWorldResTest, CountsAndCutFiles) {
    MapErrorCapture quiet;
    WorldFixture f = Basic(2, 0);
    f.objectCount = 0x7FFFFFFF; // more objects than the file holds
    C3dWorldRes world;
    EXPECT_FALSE(LoadFixture(world, f));
    // The file does hold a model, yet a load that fails on its count must leave none in the world.
    EXPECT_TRUE(world.m_models.empty());
    // A negative count is taken as an empty list and the load succeeds.
    f.objectCount = -5;
    EXPECT_TRUE(LoadFixture(world, f));
    EXPECT_TRUE(world.m_models.empty());
    std::vector<uint8_t> bytes = WriteWorld(Basic(2, 0));
    // Each cut is shorter than the full file, from no bytes upwards in steps of 13, so the end
    // falls in many different fields and each prefix must be refused.
    for (size_t cut = 0; cut < bytes.size(); cut += 13)
        EXPECT_FALSE(world.LoadFromBuffer(bytes.data(), cut)) << cut;
}

// A world file read after a larger one went away holds its own models only, as read.
TEST_F(C3dWorldResTest, AWorldReadAfterAnotherWentAwayHoldsOnlyItsOwnModels) {
    {
        WorldFixture big = Basic(2, 0);
        for (int i = 0; i < 40; ++i)
            big.objects.push_back(Model("rock" + std::to_string(i) + ".rsm", 1.0f));
        // This world is destroyed at the closing brace, before the next one loads, so memory it
        // used may be handed out again. Its 41 models are the one from Basic plus the 40 rocks.
        C3dWorldRes gone;
        ASSERT_TRUE(LoadFixture(gone, big));
        ASSERT_EQ(gone.m_models.size(), 41u);
    }
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, Basic(2, 0)));
    ASSERT_EQ(world.m_models.size(), 1u);
    const WorldModelRecord& m = world.m_models[0];
    EXPECT_EQ(m.name, "tree01");
    EXPECT_EQ(m.modelName, "tree.rsm");
    EXPECT_EQ(m.nodeName, "node");
    EXPECT_EQ(m.position.z, 3.0f);
    EXPECT_EQ(m.animSpeed, 2.0f);
    EXPECT_EQ(m.blockType, 7);
}

TEST_F(C3dWorldResTest, LightDirectionAndDefaultLight) {
    WorldFixture f = Basic(2, 0);
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, f));
    // The expected direction is the up vector turned by the fixture's 60 degrees about x and then
    // 30 degrees about y. The order matters, as swapping the two turns gives another vector.
    Matrix m;
    m.MakeRotationX(60.0f / 180.0f * 3.141592f);
    m.RotateY(30.0f / 180.0f * 3.141592f);
    Vector3d expected;
    expected.Transform(Vector3d{0, 1, 0}, m);
    EXPECT_FLOAT_EQ(world.m_lightDirection.x, expected.x);
    EXPECT_FLOAT_EQ(world.m_lightDirection.y, expected.y);
    EXPECT_FLOAT_EQ(world.m_lightDirection.z, expected.z);
    // Hand value: (0, cos 60, sin 60) turned 30 degrees about y.
    EXPECT_NEAR(world.m_lightDirection.y, 0.5f, 1e-6f);
    // In numbers this is 0.866 times 0.5, about 0.433. The positive sign also fixes which way the
    // turn about y goes.
    EXPECT_NEAR(world.m_lightDirection.x, std::sin(1.0471975f) * std::sin(0.5235988f), 1e-5f);

    // Version 1.4 has no light fields, so this load into the same world must bring back the
    // defaults and not keep the angles 60 and 30.
    ASSERT_TRUE(LoadFixture(world, Basic(1, 4)));
    EXPECT_EQ(world.m_lightAngleX, 45);
    EXPECT_EQ(world.m_lightAngleY, 45);
    EXPECT_EQ(world.m_diffuse[1], 1.0f);
    EXPECT_FLOAT_EQ(world.m_ambient[1], 0.3f); // lightmaps count as on without a link
}

// The seam lambdas capture nothing, so the light they receive and the lightmap switch they answer
// with live in globals.
Vector3d g_gotAmbient, g_gotDiffuse;
int g_switch = 1;

TEST_F(C3dWorldResTest, LightGoesToTheLinkAndBrightensWithoutLightmaps) {
    SetWorldLightSeams(WorldLightSeams{[] { return g_switch; },
                                       [](const Vector3d& a, const Vector3d& d) {
                                           g_gotAmbient = a;
                                           g_gotDiffuse = d;
                                       }});
    g_switch = 0;
    C3dWorldRes world;
    ASSERT_TRUE(LoadFixture(world, Basic(1, 4)));
    // With lightmaps off the ambient light is multiplied by 1.5: the default 0.3 becomes 0.45.
    EXPECT_FLOAT_EQ(world.m_ambient[0], 0.45f);
    EXPECT_FLOAT_EQ(g_gotAmbient.x, 0.45f);
    EXPECT_EQ(g_gotDiffuse.z, 1.0f);
    WorldFixture bright = Basic(2, 0);
    bright.ambient = {0.8f, 0.5f, 0.1f};
    ASSERT_TRUE(LoadFixture(world, bright));
    // 0.8 times 1.5 would be 1.2, so the channel is held at 1, while 0.5 becomes 0.75 unclamped.
    EXPECT_EQ(world.m_ambient[0], 1.0f);
    EXPECT_FLOAT_EQ(world.m_ambient[1], 0.75f);
    g_switch = 1;
    ASSERT_TRUE(LoadFixture(world, bright));
    EXPECT_FLOAT_EQ(world.m_ambient[0], 0.8f);
    EXPECT_FLOAT_EQ(g_gotDiffuse.x, 0.9f);
}

// Loads by name read into storage an earlier load kept: a shorter file after a longer one must
// give what its own bytes give, the longer one's tail unread.
TEST_F(C3dWorldResTest, LoadByNameGivesWhatTheFileBytesGive) {
    TempDataFolder folder;
    RegisterWorldResources();
    WorldFixture longer = Basic(2, 1);
    for (int i = 0; i < 300; ++i)
        longer.objects.push_back(Model("tree" + std::to_string(i) + ".rsm", 1.5f));
    WorldFixture shorter = Basic(1, 9);
    WorldFixture cut = Basic(2, 0);
    cut.objects.resize(1);
    std::vector<uint8_t> cutBytes = WriteWorld(cut);
    ASSERT_GT(cutBytes.size(), 20u);
    // Taking 20 bytes off the end leaves a file that stops inside its data, so both ways of
    // loading must refuse it.
    cutBytes.erase(cutBytes.end() - 20, cutBytes.end());
    // The order is the point: a short file and a cut one each follow a longer one, and the long
    // one comes again after the failed load.
    const std::vector<uint8_t> files[] = {WriteWorld(longer), WriteWorld(shorter), cutBytes,
                                          WriteWorld(longer)};
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        const std::vector<uint8_t>& bytes = files[i];
        // Each pass puts its bytes under the same name, so Load has to pick up the new content.
        folder.Put("data/map.rsw", std::string(bytes.begin(), bytes.end()));
        C3dWorldRes byName, fromBytes;
        const bool loaded = byName.Load("map.rsw");
        ASSERT_EQ(loaded, fromBytes.LoadFromBuffer(bytes.data(), bytes.size()));
        // Index 2 is the cut file, the one load that must fail. The comparisons below run for it
        // too, so both worlds must hold the same after a failure.
        EXPECT_EQ(loaded, i != 2);
        ASSERT_EQ(byName.m_models.size(), fromBytes.m_models.size());
        for (size_t m = 0; m < byName.m_models.size(); ++m) {
            const WorldModelRecord &a = byName.m_models[m], &b = fromBytes.m_models[m];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.modelName, b.modelName);
            EXPECT_EQ(a.nodeName, b.nodeName);
            // Comparing the bytes asks for identical floats, with no tolerance.
            EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
            EXPECT_EQ(std::memcmp(&a.scale, &b.scale, sizeof a.scale), 0);
            EXPECT_EQ(a.animSpeed, b.animSpeed);
            EXPECT_EQ(a.blockType, b.blockType);
        }
        EXPECT_EQ(byName.m_sounds.size(), fromBytes.m_sounds.size());
        EXPECT_EQ(byName.m_effects.size(), fromBytes.m_effects.size());
        EXPECT_EQ(byName.m_storedTree.size(), fromBytes.m_storedTree.size());
        EXPECT_EQ(byName.m_groundFile, fromBytes.m_groundFile);
        EXPECT_EQ(byName.m_waterLevel, fromBytes.m_waterLevel);
    }
}

} // namespace
