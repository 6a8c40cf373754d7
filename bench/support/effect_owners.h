#pragma once
// The scenes of the effect benchmarks: a game mode with its world, effects started by id on
// owners standing in a grid before the camera, every texture a small opaque white square and every
// sprite asked for by name a white one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/bench_frames.h"
#include "support/filed_quads.h"
#include "support/sprite_writers.h"
#include "world/view.h"
#include "world/world.h"

// Every texture is 8 x 8 opaque white.
inline CTexture* WhiteBenchTexture(const char*, bool) {
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
}

// The offscreen device of the effect benchmarks at the given size, made once with the data
// folder first, the trig tables, every texture white and the sprites' links to the device; with
// spritesByName, also the sprite and action kinds, with names read in the archives' code page
// (the folder holds them in UTF-8). After the device, so that the resource manager goes first at
// exit. False without an OpenGL context.
inline bool StartEffectBenchDevice(int width, int height, bool spritesByName = false) {
    static const bool started = [width, height, spritesByName] {
        BenchDataFolder();
        if (!StartBenchDevice(width, height))
            return false;
        InitTrigTables();
        g_textureCache.SetLoader(WhiteBenchTexture);
        InstallSpriteResourceSeams();
        if (spritesByName) {
            RegisterSpriteResources();
            RegisterActionResources();
            g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
                return code_page_convert::ToUtf8(949, name, *utf8);
            });
        }
        return true;
    }();
    return started;
}

// The sprites the effects ask for by name: a 16 x 16 white sprite of one frame in one action
// under each name, in the sprite folder of the benchmark's data.
template <size_t N> void PutWhiteSprites(const char* const (&names)[N]) {
    const std::vector<uint8_t> spr = WriteSprite(WhiteSquareSprite(16));
    const std::vector<uint8_t> act = WriteAction(OneLayerActions(16));
    for (const char* name : names) {
        PutBenchFile(std::string("data/sprite/") + name + ".spr", spr);
        PutBenchFile(std::string("data/sprite/") + name + ".act", act);
    }
}

// An owner that stays and draws nothing of its own.
class BenchEffectOwner : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
    void Render(const Matrix&) override {}
};

struct EffectOwnersScene {
    CGameMode mode;

    // The world and its view made and current, the camera 400 units before the origin.
    void MakeWorld() {
        mode.m_world = std::make_unique<CWorld>();
        mode.m_world->m_mode = &mode;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->m_world = mode.m_world.get();
        g_modeMgr.m_curMode = &mode;
        g_modeMgr.m_curModeType = 1;
        mode.m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 400.0f);
    }
    // The owner of the i-th effect, in rows of 20, put on the world.
    BenchEffectOwner* AddOwner(int i) {
        auto* owner = new BenchEffectOwner;
        owner->m_pos.Set(float(i % 20 - 10) * 20.0f, float(i / 20 - 5) * 25.0f + 80.0f, 0.0f);
        mode.m_world->m_objects.push_back(owner);
        return owner;
    }
    void Step() {
        g_frameSteps = 1;
        mode.m_world->OnProcess();
    }
    void Draw() {
        for (CGameObject* o : mode.m_world->m_objects)
            o->Render(mode.m_view->m_viewMatrix);
    }
    // One frame: the world stepped, then every object drawn.
    void Frame() {
        Step();
        g_renderer->BeginFrame();
        Draw();
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    }
};

// The triangles of one frame drawn after `steps` steps, filed again directly in each timed
// frame.
inline void TimeFiledTriangles(benchmark::State& state, EffectOwnersScene& scene, int steps) {
    for (int i = 0; i < steps; ++i)
        scene.Step();
    g_renderer->BeginFrame();
    scene.Draw();
    FiledTriangles filed = TakeFiledTriangles();
    TimeWarmFrames(state, 10, [&filed] { DrawFiledTriangles(filed); });
    state.counters["triangles"] = double(filed.triangles.size());
}
