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
#include "support/sprite_writers.h"
#include "support/world_scene.h"

namespace {

constexpr int kPlayers = 200;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kActions = 104;
constexpr const char* kLayers[] = {"body", "head", "acc1", "acc2", "", "weapon", "", "shield"};

struct Scene {
    std::unique_ptr<CGameMode> mode;
    Matrix view;
    std::vector<FiledQuad> filed;
    bool ready = false;

    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        PutBenchFile("data/" + name, bytes);
    }

    bool Start() {
        if (ready)
            return true;
        if (!StartSpriteBenchDevice(kWidth, kHeight))
            return false;
        RegisterLayeredImageResources();
        for (int l = 0; l < PC_LAYER_COUNT; ++l) {
            if (!*kLayers[l])
                continue;
            SpriteFixture spr;
            SpriteFrameFixture f;
            f.width = 16;
            f.height = l == 0 ? 32 : 16;
            f.indexes.assign(size_t(f.width) * f.height, uint8_t(1 + l));
            spr.paletteFrames.push_back(f);
            for (int i = 4; i < 40; ++i)
                spr.palette[size_t(i)] = uint8_t(60 * l);
            Put(std::string("sprite/pc/") + kLayers[l] + ".spr", WriteSprite(spr));
            ActionLayerFixture layer;
            layer.x = -8;
            layer.y = l == 0 ? -32 : -40 + 4 * l;
            ActionFrameFixture frame;
            if (l == PC_LAYER_HEAD) {
                ActionLayerFixture none;
                none.spriteIndex = -1;
                frame.layers = {none, layer};
            } else {
                frame.layers = {layer};
            }
            ActionFixture act;
            act.actions.assign(kActions, std::vector<ActionFrameFixture>(4, frame));
            Put(std::string("sprite/pc/") + kLayers[l] + ".act", WriteAction(act));
        }
        LayeredImageFixture imf;
        imf.layers.resize(2);
        imf.layers[0].assign(kActions, std::vector<LayeredImageFrame>(4, {1, 0, 0}));
        imf.layers[1].assign(kActions, std::vector<LayeredImageFrame>(4, {0, 0, 0}));
        Put("imf/pc.imf", WriteLayeredImage(imf));

        mode = MakeMaplessGameMode();
        LookAtWorld(*mode, view, kWidth, kHeight);

        for (int i = 0; i < kPlayers; ++i) {
            auto* pc = new CPc;
            pc->m_gid = uint32_t(i + 1);
            for (int l = 0; l < PC_LAYER_COUNT; ++l) {
                const std::string base = *kLayers[l] ? std::string("pc\\") + kLayers[l] : "";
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
