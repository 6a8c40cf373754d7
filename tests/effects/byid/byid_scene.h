#pragma once
// A game mode without a map whose messages are recorded, with an owner on it that starts
// effects by id, a renderer that only files what is drawn, the program's draws scripted, the
// effects' sounds and invalid ids heard, and a data folder for ".str" fixtures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/byid/effect_dispatch.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "files/effect_anim.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/gpu/gpu_device.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/mapless_game_mode.h"
#include "support/scripted_draws.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "world/view.h"
#include "world/world.h"

// The game mode's messages as the effects send them.
class RecordingMode : public CGameMode {
public:
    struct Sent {
        int message;
        intptr_t a;
    };
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        m_sent.push_back({message, a});
        return CGameMode::SendMsg(message, a, b, c, d);
    }
    int Count(int message) const {
        int n = 0;
        for (const Sent& s : m_sent)
            n += s.message == message;
        return n;
    }
    std::vector<Sent> m_sent;
};

// An owner that stays on the map.
class StayingOwner : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

struct HeardWave {
    std::string name;
    float x, y, z;
};

class ByIdScene : public ::testing::Test, protected ScriptedDraws {
protected:
    void SetUp() override {
        InitTrigTables();
        InstallDraws();
        RegisterEffectAnimResources();
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        m_savedSteps = g_frameSteps;
        g_frameSteps = 1;
        m_savedEffects = g_session.isEffectOn;
        g_session.isEffectOn = 1;
        g_session.m_minEffect = 0;
        Heard().clear();
        Told().clear();
        m_savedWaves = g_actorWavePlayer;
        g_actorWavePlayer = &Hear;
        m_savedLog = effect_dispatch::g_invalidEffectIdLog;
        effect_dispatch::g_invalidEffectIdLog = &Tell;
        effect_dispatch::ForgetToldInvalidIds();
        m_previousRenderer = g_renderer;
        if (m_useListRenderer) {
            m_renderer = std::make_unique<CRenderer>(4, &m_gpu, 640, 480);
            g_renderer = m_renderer.get();
        }
        // The camera 100 units before the origin, looking along +z.
        m_mode->m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        m_owner = new StayingOwner;
        m_mode->m_world->m_objects.push_back(m_owner);
    }
    void TearDown() override {
        // The effects hold their animations: the world goes before the resources.
        m_mode->m_world.reset();
        // The device's own renderer stays for the tests after this one.
        if (m_renderer) {
            m_renderer->ResetLists();
            g_renderer = m_previousRenderer;
        }
        GetResMgr().UnloadAll();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        g_frameSteps = m_savedSteps;
        g_session.isEffectOn = m_savedEffects;
        g_session.m_minEffect = 0;
        g_actorWavePlayer = m_savedWaves;
        effect_dispatch::g_invalidEffectIdLog = m_savedLog;
        effect_dispatch::ForgetToldInvalidIds();
        RemoveDraws();
    }

    CVelEffect* Start(int id) { return m_owner->StartEffectById(id, 0.0f, 0.0f, 0.0f, 0.0f); }
    // One world step with that many steps due in the frame.
    void Step(int frameSteps = 1) {
        g_frameSteps = frameSteps;
        m_mode->m_world->OnProcess();
    }
    bool Alive(const CGameObject* o) const {
        for (const CGameObject* x : m_mode->m_world->m_objects)
            if (x == o)
                return true;
        return false;
    }
    void PutStr(const std::string& name, const EffectAnimFixture& f) {
        const std::vector<uint8_t> bytes = WriteEffectAnim(f);
        m_folder.Put("data/texture/effect/" + name, std::string(bytes.begin(), bytes.end()));
    }
    size_t Filed() const {
        const CRenderer& r = *m_renderer;
        return r.m_opaqueList.size() + r.m_customBlendList.size() + r.m_alphaList.size() +
               r.m_additiveList.size() + r.m_overlayList.size() + r.m_additiveOverlayList.size();
    }

    static EffectKeyFixture Key(int frame, int kind) {
        EffectKeyFixture k;
        k.frame = frame;
        k.kind = kind;
        return k;
    }
    // An animation of `layers` layers whose layer keys run from frame 0 to `last`.
    static EffectAnimFixture Layers(int layers, int last) {
        EffectAnimFixture f;
        for (int i = 0; i < layers; ++i) {
            EffectLayerFixture layer;
            layer.textures = {"a.bmp"};
            EffectKeyFixture first = Key(0, 0), end = Key(last, 0);
            for (EffectKeyFixture* k : {&first, &end}) {
                k->state = {320, 240, 0, 0, 1, 1, 0, 0, 0, 0, -8, 8, 8, -8, -8, -8, 8, 8};
                k->color = {255, 255, 255, 255};
                k->extra = {5, 2, 0};
            }
            layer.keys = {first, end};
            f.layers.push_back(layer);
        }
        return f;
    }

    static std::vector<HeardWave>& Heard() {
        static std::vector<HeardWave> heard;
        return heard;
    }
    static std::vector<std::string>& Told() {
        static std::vector<std::string> told;
        return told;
    }

    TempDataFolder m_folder;
    std::unique_ptr<RecordingMode> m_mode = MakeMaplessGameMode<RecordingMode>();
    StayingOwner* m_owner = nullptr;
    gpu::Device m_gpu;
    std::unique_ptr<CRenderer> m_renderer;
    // Off for the tests that draw on the real device.
    bool m_useListRenderer = true;

private:
    static void Hear(const char* name, float x, float y, float z, int, int, float) {
        Heard().push_back({name, x, y, z});
    }
    static void Tell(const char* text) { Told().push_back(text); }

    CRenderer* m_previousRenderer = nullptr;
    int m_savedSteps = 0;
    int m_savedEffects = 1;
    void (*m_savedWaves)(const char*, float, float, float, int, int, float) = nullptr;
    void (*m_savedLog)(const char*) = nullptr;
};
