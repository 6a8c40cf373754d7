// A frame of 200 player characters of six layers each (body, head, two headgear, weapon and
// shield; directions mixed, a third of them walking) stepped and drawn into the offscreen device,
// against filing the same quads with AllocQuad and AddPoly. Both count their allocations once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/pc.h"
#include "files/layered_image.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "support/filed_quads.h"
#include "support/mapless_game_mode.h"
#include "support/player_layer_sprites.h"
#include "support/sprite_writers.h"
#include "support/world_scene.h"

namespace {

constexpr int kPlayers = 200;
constexpr int kWidth = 640, kHeight = 480;

struct Scene {
    std::unique_ptr<CGameMode> mode;
    Matrix view;
    std::vector<FiledQuad> filed;
    bool ready = false;

    bool Start() {
        if (ready)
            return true;
        if (!StartSpriteBenchDevice(kWidth, kHeight))
            return false;
        RegisterLayeredImageResources();
        PutPlayerLayerSprites(4);

        mode = MakeMaplessGameMode();
        LookAtWorld(*mode, view, kWidth, kHeight);

        for (int i = 0; i < kPlayers; ++i) {
            auto* pc = new CPc;
            pc->m_gid = uint32_t(i + 1);
            for (int l = 0; l < PC_LAYER_COUNT; ++l) {
                const std::string base =
                    *kPlayerLayers[l] ? std::string("pc\\") + kPlayerLayers[l] : "";
                pc->SetLayerAct(l, base.empty() ? "" : (base + ".act").c_str());
                pc->SetLayerSpr(l, base.empty() ? "" : (base + ".spr").c_str());
            }
            pc->m_imfName = "pc.imf";
            pc->m_hasShadow = 0;
            pc->m_pos.Set(float(i % 20) * 7.0f - 70.0f, 0.0f, float(i / 20) * 3.0f - 15.0f);
            const int group = i % 3 == 0 ? 8 : 32;
            pc->m_baseAction = group;
            pc->m_curAction = group + i % 8;
            pc->m_curMotion = i % 4;
            AddActor(*mode->m_world, pc);
        }
        ready = true;
        return true;
    }
};

Scene& GetScene() {
    return KeptScene<Scene>();
}

void BM_PlayerFrame(benchmark::State& state) {
    RunFrames(state, GetScene(), false);
}
void BM_DirectPlayerQuads(benchmark::State& state) {
    RunFrames(state, GetScene(), true);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPlayerQuads)->Unit(benchmark::kMillisecond);

} // namespace
