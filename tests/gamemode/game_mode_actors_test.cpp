// The game mode runs actors on a fixture map: its world step steps them through their state,
// the camera's pass draws them and files their pick records with the picker, and map entry
// leaves the ground marker in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "actors/game_actor.h"
#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/actor_pick_node.h"
#include "startup/subsystem_seams.h"
#include "support/fixture_map_mode_test.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Writes a sprite and an action file into the fixture's data folder, then checks what map entry, a
// world step and the view's render pass do with the objects in the world. BeforeEntry also
// installs the sprite seams and registers both resource types. The tests then work on the live
// mode through m_mode, and the drawing test adds its own actor by hand. The renderer is global, so
// AfterExit takes the seams out again and empties its lists and its sprite cache.
class GameModeActorsTest : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture spr;
        SpriteFrameFixture frame;
        frame.width = frame.height = 8;
        frame.pixels.assign(64, 0xFFFF0000u);
        spr.colourFrames = {frame};
        ActionFixture act;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        layer.x = -4;
        layer.y = -8;
        layer.spriteType = 1;
        motion.layers = {layer};
        // Every action has the same one-layer motion four times over, so any action below 104 and
        // any motion below 4 has something to draw.
        act.actions.assign(104, std::vector<ActionFrameFixture>(4, motion));
        const auto sprBytes = WriteSprite(spr);
        const auto actBytes = WriteAction(act);
        m_folder->Put("data/sprite/body.spr", std::string(sprBytes.begin(), sprBytes.end()));
        m_folder->Put("data/sprite/body.act", std::string(actBytes.begin(), actBytes.end()));
    }
    void AfterExit() override {
        SetSpriteResourceSeams(SpriteResourceSeams{});
        g_renderer->ResetLists();
        g_renderer->ClearSpriteCache();
    }
};

TEST_F(GameModeActorsTest, MapEntryLeavesTheGroundMarkerInTheWorld) {
    CMousePointer* marker = m_mode->m_mousePointer;
    ASSERT_NE(marker, nullptr);
    const auto& objects = m_mode->m_world->m_objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), static_cast<CGameObject*>(marker)),
              objects.end());
    m_mode->StepWorld(true); // it stays
    EXPECT_EQ(m_mode->m_mousePointer, marker);
}

TEST_F(GameModeActorsTest, TheCameraPassDrawsActorsAndFilesTheirPickRecords) {
    CWorld& world = *m_mode->m_world;
    auto* actor = new CGameActor;
    actor->m_gid = 4242;
    actor->m_job = 1002;
    actor->AssignSpriteRes("body.spr");
    actor->AssignActRes("body.act");
    // The player's own position is sure to be a place on the map.
    actor->m_pos = world.m_player->m_pos;
    actor->SetState(0, 0);
    world.m_objects.push_back(actor);
    world.m_actors.push_back(actor);
    m_mode->StepWorld(true);
    // Emptying the renderer's lists and the picker here means that whatever is found below was
    // filed by the Render call alone.
    g_renderer->ResetLists();
    g_actorPicker.Clear();
    m_mode->m_view->Render();
    const CRenderer& r = *g_renderer;
    // This asks only that something was listed; the search for id 4242 below ties the pass to this
    // actor.
    EXPECT_GT(r.m_alphaDepthWriteList.size(), 0u);
    bool filed = false;
    // The picker is itself the root of a tree of nodes. The vector serves as a stack, so the walk
    // reaches entries at any depth, and empty child slots are skipped.
    std::vector<const CActorPickNode*> nodes = {&g_actorPicker};
    while (!nodes.empty()) {
        const CActorPickNode* n = nodes.back();
        nodes.pop_back();
        for (const PickEntry* e : n->m_entries)
            filed = filed || e->id == 4242;
        for (const auto& c : n->m_children)
            if (c)
                nodes.push_back(c.get());
    }
    EXPECT_TRUE(filed);
    g_actorPicker.Clear();
}

} // namespace
