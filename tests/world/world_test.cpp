// Maps written by the fixture writers, loaded through the resource manager: the failure texts,
// the loading gauge, near and far models, the loader thread and the world's object lists.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/player.h"
#include "files/altitude.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "support/temp_data_folder.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/world.h"

namespace {

std::vector<int> g_progress;
void RecordProgress(int percent) {
    g_progress.push_back(percent);
}

class WorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        m_folder = std::make_unique<TempDataFolder>();
        ASSERT_FALSE(m_folder->root.empty());
        RegisterAltitudeResources();
        RegisterGroundResources();
        RegisterWorldResources();
        RegisterModelResources();
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        g_progress.clear();
        // The centre of altitude cell (4, 4) of a 4 x 4 ground: (2.5, 2.5).
        g_session.SetMapPosition(4, 4, 0);
        m_mode.m_world = std::make_unique<CWorld>();
        World().m_mode = &m_mode;
        World().m_showProgress = &RecordProgress;
        std::strcpy(m_mode.m_rswName, "field.rsw");
    }
    void TearDown() override {
        m_mode.m_world.reset();
        SetModelLoaderStarter(nullptr);
        platform::SetMessageBoxHandler(nullptr);
        GetResMgr().UnloadAll();
        m_folder.reset();
    }
    CWorld& World() { return *m_mode.m_world; }
    void Write(const MapFixture& map) {
        WriteMapFixture(m_folder->root, map);
        g_fileMgr.ForgetDiskListings();
    }
    // Steps until every model is in the tree; a bound keeps a broken loader from hanging.
    void StepUntilPlaced(size_t count) {
        for (int i = 0; i < 100000 && size_t(World().m_placedModels) < count; ++i) {
            World().OnProcess();
            std::this_thread::yield();
        }
    }

    std::unique_ptr<TempDataFolder> m_folder;
    std::vector<std::string> m_boxes;
    CGameMode m_mode;
};

TEST_F(WorldTest, EachFailureHasItsTextAndLeavesNoMap) {
    struct Case {
        const char* world;
        std::string altitude, ground;
        const char* text;
        bool altitudeSet; // what was set up before the failure stays
    };
    const Case cases[] = {
        {"missing.rsw", "field.gat", "field.gnd", "world에 NULL값이 들어왔습니다", false},
        {"field.rsw", "", "field.gnd", "attr 파일이 rsw 내에 지정되어 있지 않습니다", false},
        {"field.rsw", "none.gat", "field.gnd", "attr 파일 읽기에 실패", false},
        {"field.rsw", "field.gat", "", "gnd 파일이 rsw 내에 지정되어 있지 않습니다", true},
        {"field.rsw", "field.gat", "none.gnd", "ground에 NULL이 들어왔습니다.", true},
    };
    for (const Case& c : cases) {
        GetResMgr().UnloadAll();
        MapFixture map;
        map.altitudeFile = c.altitude;
        map.groundFile = c.ground;
        Write(map);
        m_boxes.clear();
        std::strcpy(m_mode.m_rswName, c.world);
        CWorld world;
        world.m_mode = &m_mode;
        world.m_showProgress = &RecordProgress;
        EXPECT_FALSE(world.Load()) << c.text;
        ASSERT_EQ(m_boxes.size(), 1u) << c.text;
        EXPECT_EQ(m_boxes[0], std::string("Error|") + CodePageLiteral(c.text, 949));
        EXPECT_EQ(world.m_ground, nullptr);
        if (c.altitudeSet) {
            ASSERT_NE(world.m_attr, nullptr) << c.text;
            EXPECT_EQ(world.m_attr->m_cellSize, 5);
        } else {
            EXPECT_EQ(world.m_attr, nullptr) << c.text;
        }
        EXPECT_EQ(world.m_player, nullptr);
        // Without ground nothing steps or stands on models; the fixture's grid lies at 0.
        world.OnProcess();
        EXPECT_EQ(world.GetHeightAt(Vector3d{}), 0.0f);
        EXPECT_EQ(world.ClassifyPoint(0, 0, 0), 0);
    }
}

// A ground resource that loads without its valid flag, as no file read through the manager can
// give (a refused version is discarded), so the old-format text is reached.
class OldFormatGround : public CGndRes {
public:
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<OldFormatGround>(); }
    bool Load(const char*) override { return true; }
};

TEST_F(WorldTest, AnOldFormatGroundStopsTheLoadWithItsText) {
    MapFixture map;
    Write(map);
    GetResMgr().SetPrototype("gnd", std::make_unique<OldFormatGround>());
    const bool loaded = World().Load();
    RegisterGroundResources();
    EXPECT_FALSE(loaded);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], std::string("Error|") + CodePageLiteral("맵이 옛 버젼입니다", 949));
    EXPECT_EQ(World().m_ground, nullptr);
    // The altitude grid was set before the ground was read.
    ASSERT_NE(World().m_attr, nullptr);
    EXPECT_EQ(World().m_attr->m_cellSize, 5);
    World().Unload();
    EXPECT_EQ(World().m_attr, nullptr);
}

TEST_F(WorldTest, LoadBuildsTheMapAndPlacesNearModels) {
    MapFixture map;
    map.height = -2.0f;
    // Exactly 200 from the start is near; a little farther goes to the loader.
    map.models = {{202.5f, 0, 2.5f}, {203.0f, 0, 2.5f}, {0, 0, 0}};
    Write(map);
    SetModelLoaderStarter([](CWorld*) { return true; }); // a loader that never runs
    ASSERT_TRUE(World().Load()) << (m_boxes.empty() ? "" : m_boxes[0]);
    ASSERT_NE(World().m_ground, nullptr);
    EXPECT_EQ(World().m_ground->m_width, 4);
    EXPECT_EQ(World().m_attr->m_cellSize, 5);
    EXPECT_EQ(World().m_placedModels, 2);
    ASSERT_EQ(g_farModelList.size(), 1u);
    EXPECT_EQ(g_farModelList[0].second->name, "box1");
    EXPECT_EQ(g_progress, (std::vector<int>{33, 66, 100}));
    EXPECT_NE(World().m_player, nullptr);
    EXPECT_EQ(World().m_objects.back(), World().m_player);
    EXPECT_EQ(World().GetActor(0), nullptr); // the player is not an actor of the list
    // The record's bounds reach the game mode as b3, b4, b1, b2.
    EXPECT_EQ(m_mode.m_mapBounds[0], -200);
    EXPECT_EQ(m_mode.m_mapBounds[2], -100);
    EXPECT_FLOAT_EQ(World().GetHeightAt(Vector3d{1, 0, 1}), -2.0f);
    EXPECT_EQ(World().ClassifyPoint(1, 0, 1), 1); // below the surface (y grows downward)
    World().Unload();
    EXPECT_EQ(World().m_ground, nullptr);
    EXPECT_TRUE(World().m_models.empty());
    EXPECT_TRUE(g_farModelList.empty());
}

TEST_F(WorldTest, PlacedModelsAnimateAtAThirdOfTheirRecordsSpeed) {
    MapFixture map;
    map.models = {{0, 0, 0}, {2.5f, 0, 400}}; // one placed at the load, one by the loader
    Write(map);
    ASSERT_TRUE(World().Load());
    StepUntilPlaced(2);
    ASSERT_EQ(World().m_models.size(), 2u);
    // The fixture's records carry the speed 1.
    for (const C3dModelInstance* model : World().m_models)
        EXPECT_FLOAT_EQ(model->m_animSpeed, 1.0f / 3.0f) << model->m_name;
}

TEST_F(WorldTest, GaugeOfThreeHundredEntriesShowsEachValueOnce) {
    MapFixture map;
    map.writeModelFile = false; // missing model files are skipped
    for (int i = 0; i < 300; ++i)
        map.models.push_back({0, 0, 0});
    Write(map);
    ASSERT_TRUE(World().Load());
    ASSERT_EQ(g_progress.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(g_progress[size_t(i)], i);
    EXPECT_TRUE(World().m_models.empty());
}

bool StartStopped(CWorld* world) {
    world->StopModelLoader();
    g_modelLoaderThread = std::thread(ModelLoaderThread, world);
    return true;
}

TEST_F(WorldTest, FarModelsArriveThroughSteps) {
    MapFixture map;
    map.models = {{2.5f, 0, 600}, {2.5f, 0, 400}, {2.5f, 0, 500}, {0, 0, 0}};
    Write(map);
    ASSERT_TRUE(World().Load());
    StepUntilPlaced(4);
    ASSERT_EQ(World().m_placedModels, 4);
    // Nearest first.
    EXPECT_EQ(World().m_models[1]->m_name, "box1");
    EXPECT_EQ(World().m_models[2]->m_name, "box2");
    EXPECT_EQ(World().m_models[3]->m_name, "box0");
    World().Unload();
    EXPECT_EQ(World().PendingModelCount(), 0);
}

TEST_F(WorldTest, ThreeModelsFinishedBetweenStepsArePlacedInTheNextStepInOrder) {
    MapFixture map;
    map.models = {{2.5f, 0, 600}, {2.5f, 0, 400}, {2.5f, 0, 500}};
    Write(map);
    SetModelLoaderStarter([](CWorld* world) {
        g_modelLoaderThread = std::thread(ModelLoaderThread, world);
        g_modelLoaderThread.join(); // everything finished before the next step
        return true;
    });
    ASSERT_TRUE(World().Load());
    EXPECT_EQ(World().m_placedModels, 0);
    EXPECT_EQ(World().PendingModelCount(), 3);
    World().OnProcess();
    EXPECT_EQ(World().m_placedModels, 3);
    EXPECT_EQ(World().PendingModelCount(), 0);
    EXPECT_EQ(World().m_models[0]->m_name, "box1");
    EXPECT_EQ(World().m_models[2]->m_name, "box0");
}

TEST_F(WorldTest, WithoutAThreadTheFarModelsLoadDuringTheLoad) {
    MapFixture map;
    map.models = {{2.5f, 0, 600}, {2.5f, 0, 400}, {0, 0, 0}};
    Write(map);
    SetModelLoaderStarter([](CWorld*) { return false; });
    ASSERT_TRUE(World().Load());
    EXPECT_TRUE(g_farModelList.empty());
    EXPECT_EQ(World().m_placedModels, 1);
    EXPECT_EQ(World().PendingModelCount(), 2);
    World().OnProcess();
    EXPECT_EQ(World().m_placedModels, 3);
}

TEST_F(WorldTest, LeavingWhileLoadingJoinsTheLoader) {
    MapFixture map;
    for (int i = 0; i < 40; ++i)
        map.models.push_back({2.5f, 0, 300.0f + float(i)});
    Write(map);
    SetModelLoaderStarter(&StartStopped);
    ASSERT_TRUE(World().Load());
    World().Unload();
    EXPECT_TRUE(World().m_models.empty());
    EXPECT_EQ(World().PendingModelCount(), 0);
    // With the real thread, leaving right away joins it whatever it had done.
    SetModelLoaderStarter(nullptr);
    ASSERT_TRUE(World().Load());
    World().Unload();
    EXPECT_TRUE(World().m_models.empty());
    EXPECT_FALSE(g_modelLoaderThread.joinable());
}

// How many models the held-back loader had handed over when it ended.
std::atomic<int32_t> g_handedOver{-1};

// A loader that starts its work only once the map is being left (a stop request would come
// then) or, without one, after half a second: so it cannot be done before the map is left.
bool StartHeldBack(CWorld* world) {
    g_modelLoaderThread = std::thread([world] {
        for (int i = 0; i < 100 && !world->LoaderStopRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ModelLoaderThread(world);
        g_handedOver = world->PendingModelCount();
    });
    return true;
}

TEST_F(WorldTest, LeavingRightAfterEnteringWaitsForEveryFarModel) {
    MapFixture map;
    for (int i = 0; i < 40; ++i)
        map.models.push_back({2.5f, 0, 300.0f + float(i)});
    Write(map);
    g_handedOver = -1;
    SetModelLoaderStarter(&StartHeldBack);
    ASSERT_TRUE(World().Load());
    World().Unload();
    EXPECT_EQ(g_handedOver.load(), 40);
    EXPECT_TRUE(World().m_models.empty());
    EXPECT_EQ(World().PendingModelCount(), 0);
}

TEST_F(WorldTest, AProgramEndingWhileAMapLoadsJoinsTheLoaderFirst) {
    MapFixture map;
    for (int i = 0; i < 40; ++i)
        map.models.push_back({2.5f, 0, 300.0f + float(i)});
    Write(map);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Without the join, exit() would destroy a joinable thread and abort the process.
    EXPECT_EXIT(
        {
            World().Load();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(WorldTest, LoadingAgainReplacesTheMapItHeld) {
    MapFixture map;
    for (int i = 0; i < 20; ++i)
        map.models.push_back({2.5f, 0, 300.0f + float(i)});
    map.models.push_back({0, 0, 0});
    Write(map);
    ASSERT_TRUE(World().Load());
    // The first map's loader may still run: the second load joins it before it starts its own.
    ASSERT_TRUE(World().Load());
    StepUntilPlaced(map.models.size());
    EXPECT_EQ(World().m_models.size(), map.models.size());
    EXPECT_EQ(World().m_placedModels, int32_t(map.models.size()));
    World().Unload();
    EXPECT_FALSE(g_modelLoaderThread.joinable());
}

class Walker : public CGameActor {
public:
    explicit Walker(bool* deleted) : m_deleted(deleted) {}
    ~Walker() override { *m_deleted = true; }
    bool OnProcess() override { return m_keep; }
    bool m_keep = true;
    bool* m_deleted;
};

TEST_F(WorldTest, ObjectsThatEndTheirStepAreGone) {
    MapFixture map;
    Write(map);
    ASSERT_TRUE(World().Load());
    bool deleted = false;
    auto* actor = new Walker(&deleted);
    actor->m_gid = 77;
    World().m_objects.push_back(actor);
    World().m_actors.push_back(actor);
    EXPECT_EQ(World().GetActor(77), actor);
    World().OnProcess();
    EXPECT_FALSE(deleted);
    actor->m_keep = false;
    World().OnProcess();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(World().GetActor(77), nullptr);
    EXPECT_EQ(World().m_objects.size(), 1u); // the player

    // An item of the item list whose object is not in the object list: its entry goes, nothing
    // is deleted.
    CItem loose;
    loose.m_objectId = 5;
    World().m_items.push_back(&loose);
    EXPECT_TRUE(World().RemoveItem(5));
    EXPECT_TRUE(World().m_items.empty());
    EXPECT_FALSE(World().RemoveItem(5));
    EXPECT_FALSE(World().RemoveActor(1));
}

// An object that notes its steps and draws in a shared log and ends at its given step.
class LoggedObject : public CGameObject {
public:
    LoggedObject(int id, int lastStep, std::vector<int>* log)
        : m_id(id), m_lastStep(lastStep), m_log(log) {}
    bool OnProcess() override {
        m_log->push_back(m_id);
        return ++m_steps < m_lastStep;
    }
    void Render(const Matrix&) override { m_log->push_back(-m_id); }

private:
    int m_id, m_lastStep, m_steps = 0;
    std::vector<int>* m_log;
};

TEST_F(WorldTest, StepsAndDrawsVisitEveryObjectInOrder) {
    // Objects 2 and 4 end at their first step, 5 (the last) at its second: the walks go on
    // past the ones that are gone, to the end of the list.
    std::vector<int> log;
    const int lastSteps[] = {3, 1, 3, 1, 2};
    for (int i = 0; i < 5; ++i)
        World().m_objects.push_back(new LoggedObject(i + 1, lastSteps[i], &log));
    World().RenderObjects(Matrix{});
    World().OnProcess();
    World().RenderObjects(Matrix{});
    World().OnProcess();
    World().RenderObjects(Matrix{});
    EXPECT_EQ(log,
              (std::vector<int>{-1, -2, -3, -4, -5, 1, 2, 3, 4, 5, -1, -3, -5, 1, 3, 5, -1, -3}));
    EXPECT_EQ(World().m_objects.size(), 2u);
}

TEST_F(WorldTest, CellArithmetic) {
    MapFixture map;
    Write(map);
    ASSERT_TRUE(World().Load());
    int32_t cx = 0, cy = 0;
    World().WorldToCell(-7.9f, 12.0f, cx, cy); // truncation toward zero: -7 / 5 = -1
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 6);
    // Positions that are not numbers or lie beyond any map land off the map, not in it.
    for (float far : {std::nanf(""), std::numeric_limits<float>::infinity(), -3e38f}) {
        World().WorldToCell(far, far, cx, cy);
        EXPECT_FALSE(cx >= 0 && cx < 10 && cy >= 0 && cy < 10) << far;
    }
    float x = 0, z = 0;
    World().CellCorner(1, 6, x, z);
    EXPECT_EQ(x, -15.0f);
    EXPECT_EQ(z, 10.0f);
    World().CellToWorldF(4.5f, 4.0f, x, z);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(z, 0.0f);
    m_mode.CellToWorld(0, 7, x, z);
    EXPECT_EQ(x, -17.5f);
    EXPECT_EQ(z, 17.5f);
    Vector3d p{1.0f, 0, 3.0f}; // 1 from the border at x 0, 2 from z 5
    World().PushOffCellEdge(p);
    EXPECT_EQ(p.x, -0.5f);
    EXPECT_EQ(p.z, 3.0f);
}

} // namespace
