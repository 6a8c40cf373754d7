// A frame of 500 monsters and 100 ground items (dropping, flashing, shadowed, pick records
// filed) stepped and drawn into the offscreen device, against filing the same quads with
// AllocQuad and AddPoly. Both count their allocations once warm.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "actors/item.h"
#include "files/altitude.h"
#include "files/res_mgr.h"
#include "support/bench_scene.h"
#include "support/filed_quads.h"
#include "support/mapless_game_mode.h"
#include "support/sprite_writers.h"
#include "support/world_scene.h"

namespace {

// Builds a world without a map, fills it with monsters and items that share a few small generated
// sprites, and times its frames in two ways. Build writes the sprite files first, then sets up
// mode, camera and altitude, and last adds the objects. Both benchmarks run on the one kept Scene
// and differ only in the flag given to RunFrames: false for the real step and draw, true for the
// same quads filed directly.
constexpr int kMonsters = 500;
constexpr int kItems = 100;
constexpr int kWidth = 640, kHeight = 480;

void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    PutBenchFile("data/sprite/" + name, bytes);
}

// One sprite of `layers` palette images and an action file of `actions` x 8 frames over them.
void PutBody(const std::string& base, int layers, int actions) {
    SpriteFixture spr;
    ActionFrameFixture frame;
    for (int i = 0; i < layers; ++i) {
        SpriteFrameFixture f;
        f.width = 16;
        f.height = 16;
        f.indexes.assign(16 * 16, uint8_t(1 + i));
        spr.paletteFrames.push_back(f);
        ActionLayerFixture layer;
        layer.x = -8;
        // Each layer sits 4 pixels lower than the one before: y is -16 for the first and -12 for
        // the second.
        layer.y = -16 + 4 * i;
        layer.spriteIndex = i;
        frame.layers.push_back(layer);
    }
    // Four bytes make a palette entry, so bytes 4 to 15 are entries 1 to 3. Layer i is painted
    // with entry 1 + i, so more than three layers would need a longer range here.
    for (int i = 4; i < 16; ++i)
        spr.palette[size_t(i)] = 200;
    Put(base + ".spr", WriteSprite(spr));
    ActionFixture act;
    // The eight frames of each action are copies of one frame, so the picture and its number of
    // quads stay the same as the animation runs.
    act.actions.assign(size_t(actions), std::vector<ActionFrameFixture>(8, frame));
    Put(base + ".act", WriteAction(act));
}

struct Scene : SpriteFrameScene {
    // The world keeps a plain pointer to this member, so the scene must stay at its address while
    // the world is in use.
    C3dAttr attr;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        PutBody("monster", 2, 104);
        PutBody("item", 1, 1);
        PutBody("shadow", 1, 1);

        mode = std::make_unique<CGameMode>();
        AttachMaplessWorld(*mode);
        LookAtWorld(*mode, view, kWidth, kHeight);
        attr.SetSize(200, 200);
        mode->m_world->m_attr = &attr;

        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes("monster.spr"));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes("monster.act"));
        auto* itemSpr = dynamic_cast<CSprRes*>(GetResMgr().GetRes("item.spr"));
        auto* itemAct = dynamic_cast<CActRes*>(GetResMgr().GetRes("item.act"));
        CWorld& world = *mode->m_world;
        for (int i = 0; i < kMonsters; ++i) {
            // 25 columns and 20 rows: x runs from -60 to 60 in steps of 5, z from -20 to 18 in
            // steps of 2.
            CGameActor* a = MakeBodyActor(uint32_t(i + 1), body, acts, float(i % 25) * 5.0f - 60.0f,
                                          float(i / 25) * 2.0f - 20.0f);
            a->SetState(0, 0);
            AddActor(world, a);
        }
        for (int i = 0; i < kItems; ++i) {
            auto* item = new CItem;
            ItemEntryInfo e;
            std::snprintf(e.itemIdText, sizeof e.itemIdText, "%d", 501 + i);
            // Item ids start at 10000, clear of the monsters' ids 1 to 500.
            e.objectId = uint32_t(10000 + i);
            // The items fill cells 90 to 109 by 95 to 99, one to a cell and well inside the 200 x
            // 200 altitude. Every other one is marked as falling.
            e.cellX = 90 + i % 20;
            e.cellY = 95 + i / 20;
            e.falling = i % 2;
            e.amount = i + 1;
            // The entry is a local passed by address, so it has to stay alive until the call
            // returns.
            item->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&e), 0, 0);
            item->SetSpriteRes(itemSpr);
            item->SetActRes(itemAct);
            // The same pointer goes into both lists, so code that removes an item has to take it
            // out of both.
            world.m_objects.push_back(item);
            world.m_items.push_back(item);
        }
        return true;
    }
};

Scene& GetScene() {
    return KeptScene<Scene>();
}

void BM_MonstersAndItemsFrame(benchmark::State& state) {
    RunFrames(state, GetScene(), false);
}
void BM_MonstersAndItemsDirectQuads(benchmark::State& state) {
    RunFrames(state, GetScene(), true);
}
BENCHMARK(BM_MonstersAndItemsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonstersAndItemsDirectQuads)->Unit(benchmark::kMillisecond);

} // namespace
