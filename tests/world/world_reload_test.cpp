// A map loaded after another one went away (its arrays and cells kept for reuse) is the same,
// value for value, as the first load of it: the ground mesh, its cell colours, every placed
// model with its animation, lighting and ground shade, and the scene tree's boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/altitude.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "support/temp_data_folder.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/world.h"

namespace {

// Every value a load produces, flattened in a fixed order.
struct Snapshot {
    // Two streams keep the comparison exact for both kinds: floats are compared by value, while
    // colours, counts and indices stay whole numbers. A position in a stream has a meaning only
    // because the Take functions append in a fixed order.
    std::vector<float> floats;
    std::vector<uint64_t> words;

    void Add(const Vector3d& v) { floats.insert(floats.end(), {v.x, v.y, v.z}); }
    void Add(const Matrix& m) {
        for (const auto& row : m.m)
            floats.insert(floats.end(), std::begin(row), std::end(row));
    }
};

// Walks the node first and then its children, depth first. An extra face or child makes the
// streams longer, so a changed shape shows up even though those counts are not written.
void TakeNode(Snapshot& s, const C3dNode& node) {
    s.Add(node.m_animMatrix);
    s.words.push_back(uint64_t(node.m_textureCount));
    for (const NodeFace& f : node.m_faces) {
        for (int k = 0; k < 3; ++k) {
            s.words.push_back(f.colour[k]);
            s.floats.insert(s.floats.end(), {f.u[k], f.v[k]});
        }
        // Going through uint32_t keeps a negative index to 32 bits: -1 is stored as 0xFFFFFFFF and
        // not as 64 set bits.
        for (int32_t g : f.ground)
            s.words.push_back(uint64_t(uint32_t(g)));
    }
    for (const auto& child : node.m_children)
        TakeNode(s, *child);
}

void TakeTree(Snapshot& s, const QuadTreeNode& node) {
    s.Add(node.boxMin);
    s.Add(node.boxMax);
    s.Add(node.centre);
    s.Add(node.halfExtents);
    // The number of models stands in for the pointers, since addresses may differ between two
    // loads of the same map.
    s.words.push_back(node.models.size());
    for (const auto& c : node.children)
        if (c)
            TakeTree(s, *c);
}

void TakeModel(Snapshot& s, const C3dModelInstance& m) {
    s.Add(m.m_position);
    s.Add(m.m_rotation);
    s.Add(m.m_scale);
    s.Add(m.m_matrix);
    s.Add(m.m_inverse);
    s.Add(m.m_offset);
    s.Add(m.m_worldMin);
    s.Add(m.m_worldMax);
    for (const Vector3d& c : m.m_corners)
        s.Add(c);
    s.Add(m.m_box.centre);
    for (const Vector3d& a : m.m_box.axis)
        s.Add(a);
    s.floats.insert(s.floats.end(), std::begin(m.m_box.extent), std::end(m.m_box.extent));
    s.floats.push_back(m.m_animSpeed);
    // The volume boxes and the name enter by their size alone; the other values here are the
    // fields themselves.
    s.words.insert(s.words.end(),
                   {uint64_t(m.m_shadeType), uint64_t(m.m_animLength), uint64_t(m.m_animTime),
                    uint64_t(m.m_blockType), uint64_t(m.m_volumeBoxes.size()), m.m_name.size()});
    if (m.m_root)
        TakeNode(s, *m.m_root);
}

// Needs a loaded world, as m_ground is dereferenced unchecked. The result holds copies and no
// pointers, so it stays usable after the world is unloaded.
Snapshot Take(const CWorld& world) {
    Snapshot s;
    const C3dGround15& g = *world.m_ground;
    for (const GroundCell& c : g.m_cells) {
        s.floats.insert(s.floats.end(), std::begin(c.height), std::end(c.height));
        for (const Vector3d& v : c.waterQuad)
            s.Add(v);
        // The surface pointer becomes its index in m_surfaces, which does not depend on where the
        // array was allocated. A cell without a surface gets all bits set, a value no index
        // reaches.
        s.words.push_back(c.topSurface ? uint64_t(c.topSurface - g.m_surfaces.data()) : ~0ull);
        s.words.insert(s.words.end(), {c.colour[0], c.colour[1], c.colour[2]});
    }
    for (const GroundSurface& f : g.m_surfaces) {
        for (const GroundVertex& v : f.vertex) {
            s.Add(v.position);
            s.words.push_back(v.colour);
            s.floats.insert(s.floats.end(), {v.u, v.v, v.lightmapU, v.lightmapV});
        }
        s.words.push_back(f.colour);
    }
    for (const Vector3d& c : g.m_cellColours)
        s.Add(c);
    for (const C3dModelInstance* m : world.m_models)
        TakeModel(s, *m);
    TakeTree(s, world.m_root);
    return s;
}

class WorldReloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        m_folder = std::make_unique<TempDataFolder>();
        ASSERT_FALSE(m_folder->root.empty());
        RegisterAltitudeResources();
        RegisterGroundResources();
        RegisterWorldResources();
        RegisterModelResources();
        // Answers a failure box at once, so a load that goes wrong fails the test instead of
        // waiting for a click.
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        // The flag is global, so its former value is kept here and put back in TearDown for the
        // tests that follow.
        m_savedFlag = g_worldRenderFlag;
        g_worldRenderFlag = 1;
        g_session.SetMapPosition(10, 12, 0);
        m_mode.m_world = std::make_unique<CWorld>();
        m_mode.m_world->m_mode = &m_mode;
        m_mode.m_world->m_showProgress = nullptr;
        // Reporting that no thread started makes Load build the far models itself. The order of
        // m_models then does not depend on thread timing, which a comparison position by position
        // needs.
        SetModelLoaderStarter([](CWorld*) { return false; });
    }
    // The world goes first, while the resources it was loaded from still exist; then the manager
    // is emptied, and the folder with the files goes last.
    void TearDown() override {
        m_mode.m_world.reset();
        SetModelLoaderStarter(nullptr);
        platform::SetMessageBoxHandler(nullptr);
        g_worldRenderFlag = m_savedFlag;
        GetResMgr().UnloadAll();
        m_folder.reset();
    }
    // The name travels through m_mode, which the world was pointed at in SetUp. After a failed
    // load no step is run.
    bool Load(const char* rsw) {
        std::strcpy(m_mode.m_rswName, rsw);
        if (!m_mode.m_world->Load())
            return false;
        m_mode.m_world->OnProcess(); // the far models join the tree
        return true;
    }

    std::unique_ptr<TempDataFolder> m_folder;
    CGameMode m_mode;
    int m_savedFlag = 1;
};

TEST_F(WorldReloadTest, ALoadAfterAnotherMapWentIsTheSameAsTheFirst) {
    MapFixture map;
    map.cells = 24;
    map.height = -1.5f;
    // A fixed seed gives the same 60 positions on every run. The shift drops the low bits, which
    // repeat quickly in such a generator, and % 230 - 115 yields -115 to 114. The first step from
    // 5 gives 1222621274; shifted that is 4775864, with remainder 144, so x is 29.
    uint32_t seed = 5;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        const float x = float(int(seed >> 8) % 230 - 115);
        seed = seed * 1103515245u + 12345u;
        const float z = float(int(seed >> 8) % 230 - 115);
        map.models.push_back({x, 0, z});
    }
    WriteMapFixture(m_folder->root, map);
    MapFixture other;
    // Its own names for all three files keep this map from overwriting the first one in the shared
    // folder.
    other.name = "other";
    other.altitudeFile = "other.gat";
    other.groundFile = "other.gnd";
    other.cells = 40;
    other.height = 3.0f;
    other.models = {{5, 0, 5}, {-50, 0, 20}};
    WriteMapFixture(m_folder->root, other);
    g_fileMgr.ForgetDiskListings();

    ASSERT_TRUE(Load("field.rsw"));
    const Snapshot first = Take(*m_mode.m_world);
    // Guards against two equal but incomplete snapshots: all 60 models must have been placed.
    ASSERT_EQ(m_mode.m_world->m_models.size(), map.models.size());
    m_mode.m_world->Unload();
    // With the manager emptied, the next load has to read its resources again and cannot reuse
    // those of the first.
    GetResMgr().UnloadAll();

    // A larger map of other values comes and goes, and leaves its storage behind.
    ASSERT_TRUE(Load("other.rsw"));
    m_mode.m_world->Unload();
    GetResMgr().UnloadAll();

    ASSERT_TRUE(Load("field.rsw"));
    const Snapshot again = Take(*m_mode.m_world);
    EXPECT_EQ(again.words, first.words);
    // Equal sizes must be established first, as the loop indexes both arrays. Comparing one by one
    // reports the index of the first difference.
    ASSERT_EQ(again.floats.size(), first.floats.size());
    for (size_t i = 0; i < first.floats.size(); ++i)
        ASSERT_EQ(again.floats[i], first.floats[i]) << i;
    m_mode.m_world->Unload();
}

TEST_F(WorldReloadTest, PlacedModelsMadeInTheWorldsRoomMatchModelsBuiltOneByOne) {
    MapFixture map;
    map.cells = 24;
    map.height = -1.5f;
    for (int i = 0; i < 40; ++i)
        map.models.push_back({float(i * 11 % 200 - 100), 0, float(i * 29 % 200 - 100)});
    WriteMapFixture(m_folder->root, map);
    g_fileMgr.ForgetDiskListings();
    ASSERT_TRUE(Load("field.rsw"));
    const CWorld& world = *m_mode.m_world;
    auto* rsw = dynamic_cast<C3dWorldRes*>(GetResMgr().GetRes("field.rsw"));
    ASSERT_NE(rsw, nullptr);
    ASSERT_EQ(world.m_models.size(), rsw->m_models.size());
    for (const C3dModelInstance* placed : world.m_models) {
        // Both the instance and its root node must come from the world's room, or the comparison
        // would not test that way of building. The flag is left out of TakeModel because it may
        // differ from the plain model's.
        EXPECT_TRUE(placed->m_inRoom);
        ASSERT_TRUE(placed->m_root);
        EXPECT_TRUE(placed->m_root->m_inRoom);
        const WorldModelRecord* entry = nullptr;
        for (const WorldModelRecord& r : rsw->m_models)
            if (std::memcmp(&r.position, &placed->m_position, sizeof(Vector3d)) == 0)
                entry = &r;
        ASSERT_NE(entry, nullptr);
        // The model built the plain way, every part allocated on its own.
        auto* model = dynamic_cast<C3dModelRes*>(GetResMgr().GetRes(entry->modelName.c_str()));
        ASSERT_NE(model, nullptr);
        C3dModelInstance plain;
        plain.SetAnimationSpeed(entry->animSpeed);
        plain.CopyVolumeBoxes(*model);
        plain.SetPosition(entry->position);
        plain.SetRotation(entry->rotation);
        plain.SetScale(entry->scale);
        ASSERT_TRUE(plain.SetModel(*model));
        plain.m_blockType = entry->blockType;
        plain.m_name = entry->name;
        // Lighting comes after SetModel, when the nodes whose face colours are compared exist. It
        // uses the same global light values as the loaded map.
        plain.Light(g_lightDirection, g_lightDiffuse, g_lightAmbient);
        Snapshot want, got;
        TakeModel(want, plain);
        TakeModel(got, *placed);
        EXPECT_EQ(got.words, want.words);
        ASSERT_EQ(got.floats.size(), want.floats.size());
        for (size_t i = 0; i < want.floats.size(); ++i)
            ASSERT_EQ(got.floats[i], want.floats[i]) << i;
    }
    m_mode.m_world->Unload();
}

} // namespace
