// A combat frame: 200 actors, each with a hit queued for later, and 300 sprites attached to them
// (a damage digit each, and falcons following or status marks over every other one), stepped and
// drawn into the offscreen device, against filing the same quads with AllocQuad and AddPoly. The
// clock stands still so that the digits stay and no hit becomes due: the warm frame queues nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "files/altitude.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "support/bench_scene.h"
#include "support/filed_quads.h"
#include "support/mapless_game_mode.h"
#include "support/sprite_writers.h"
#include "support/world_scene.h"

namespace {

constexpr int kActors = 200;
constexpr int kWidth = 640, kHeight = 480;
constexpr uint32_t kStillTime = 500000;

uint32_t StillClock() {
    return kStillTime;
}

void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    PutBenchFile("data/sprite/" + name, bytes);
}

// A sprite of `images` 8 x 12 images and an action file of `actions` actions whose frame f
// shows image f mod images.
void PutSpriteSet(const std::string& base, int images, int actions, int frames) {
    SpriteFixture spr;
    for (int i = 0; i < images; ++i) {
        SpriteFrameFixture f;
        f.width = 8;
        f.height = 12;
        f.indexes.assign(8 * 12, uint8_t(1 + i));
        spr.paletteFrames.push_back(f);
    }
    for (int i = 4; i < 48; ++i)
        spr.palette[size_t(i)] = 180;
    Put(base + ".spr", WriteSprite(spr));
    ActionFixture act;
    std::vector<ActionFrameFixture> motion;
    for (int f = 0; f < frames; ++f) {
        ActionLayerFixture layer;
        layer.x = -4;
        layer.y = -12;
        layer.spriteIndex = f % images;
        ActionFrameFixture frame;
        frame.layers = {layer};
        motion.push_back(frame);
    }
    act.actions.assign(size_t(actions), motion);
    Put(base + ".act", WriteAction(act));
}

struct Scene : SpriteFrameScene {
    C3dAttr attr;
    size_t sprites = 0;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        platform::SetTimeSource(StillClock);
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
        PutSpriteSet("body", 3, 104, 8);
        PutSpriteSet("mark", 2, 16, 4);
        PutSpriteSet("shadow", 1, 1, 1);
        PutSpriteSet("이팩트/숫자", 10, 1, 10);

        mode = MakeMaplessGameMode();
        LookAtWorld(*mode, view, kWidth, kHeight);
        attr.SetSize(200, 200);
        mode->m_world->m_attr = &attr;
        g_frameSteps = 1;

        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes("body.spr"));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes("body.act"));
        const Vector3d origin{0.0f, 0.0f, 0.0f};
        for (int i = 0; i < kActors; ++i) {
            CGameActor* a = MakeBodyActor(uint32_t(i + 1), body, acts, float(i % 20) * 7.0f - 70.0f,
                                          float(i / 20) * 5.0f - 25.0f);
            a->SetState(0, 0);
            AddActor(*mode->m_world, a);
            // A hit that lands long after the benchmark.
            a->m_hitQueue.push_back(CGameActor::MakeHitRecord(
                AM_HIT, 10, kStillTime + 100000000u, a->m_gid, 9999, -1, -1, 0, 0, 0, 1.0f));
            CMsgEffect::MakeDigit(a, 14, i % 10, 0, 0xFFFFFFFFu);
            // Every other actor also a falcon behind it or a status mark over it.
            if (i % 2)
                continue;
            auto* s = new CMsgEffect;
            s->SendMsg(nullptr, CMsgEffect::kMsgSetOwner, intptr_t(a->m_gid), i % 4 ? 3 : 7, 0, 0);
            s->SendMsg(nullptr, CMsgEffect::kMsgShow, reinterpret_cast<intptr_t>(&origin),
                       reinterpret_cast<intptr_t>("mark.spr"),
                       reinterpret_cast<intptr_t>("mark.act"), 0);
            mode->m_world->m_objects.push_back(s);
            a->m_attachedList.push_back(s);
            s->SendMsg(a, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
        }
        for (CGameObject* o : mode->m_world->m_objects)
            if (dynamic_cast<CMsgEffect*>(o))
                ++sprites;
        return true;
    }
};

Scene& GetScene() {
    return KeptScene<Scene>();
}

void BM_CombatFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunFrames(state, scene, false))
        state.counters["sprites"] = double(scene.sprites);
}
void BM_CombatDirectQuads(benchmark::State& state) {
    RunFrames(state, GetScene(), true);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatDirectQuads)->Unit(benchmark::kMillisecond);

} // namespace
