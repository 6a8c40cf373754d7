#pragma once
// A running game mode with a world, a camera and the local player for the actor tests; sprite
// and action files written by the tests under data/sprite/; the clock held by hand and frame
// sounds recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "actors/render_object.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "world/view.h"
#include "world/world.h"

struct HeardSound {
    std::string name;
    float x, y, z;
};

class ActorSceneTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlayerId = 1000;

    void SetUp() override {
        RunGameMode(*m_mode, kPlayerId);
        m_view.m_longitude = 0.0f;
        m_view.m_distance = 400.0f; // one effect unit is one pixel
        RegisterSpriteResources();
        RegisterActionResources();
        Heard().clear();
        m_previousSound = g_frameSoundPlayer;
        g_frameSoundPlayer = [](const char* name, float x, float y, float z) {
            Heard().push_back({name, x, y, z});
        };
    }
    void TearDown() override {
        g_frameSoundPlayer = m_previousSound;
        m_mode.reset();
        EndGameMode();
    }

    static std::vector<HeardSound>& Heard() {
        static std::vector<HeardSound> heard;
        return heard;
    }

    void PutFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
        m_folder.Put(relative, std::string(bytes.begin(), bytes.end()));
    }
    // An action file of `actions` actions of `frames` frames each, every frame one layer.
    static ActionFixture Actions(int actions, int frames, const ActionLayerFixture& layer = {}) {
        ActionFixture act;
        ActionFrameFixture motion;
        motion.layers = {layer};
        act.actions.assign(size_t(actions),
                           std::vector<ActionFrameFixture>(size_t(frames), motion));
        return act;
    }
    CActRes* PutAction(const std::string& base, const ActionFixture& act) {
        PutFile("data/sprite/" + base + ".act", WriteAction(act));
        return dynamic_cast<CActRes*>(GetResMgr().GetRes((base + ".act").c_str()));
    }
    // A grey 16 x 16 shadow centred on the anchor.
    void PutShadow() {
        SpriteFixture spr;
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        frame.indexes.assign(16 * 16, 1);
        spr.paletteFrames = {frame};
        spr.palette[4] = spr.palette[5] = spr.palette[6] = 200;
        PutFile("data/sprite/shadow.spr", WriteSprite(spr));
        ActionLayerFixture layer;
        layer.x = layer.y = -8;
        PutAction("shadow", Actions(1, 1, layer));
    }
    // A true-colour sprite of one square image per colour.
    CSprRes* PutColourSprite(const std::string& base, int size, std::vector<uint32_t> colours) {
        SpriteFixture spr;
        for (uint32_t c : colours) {
            SpriteFrameFixture frame;
            frame.width = frame.height = uint16_t(size);
            frame.pixels.assign(size_t(size * size), c);
            spr.colourFrames.push_back(frame);
        }
        PutFile("data/sprite/" + base + ".spr", WriteSprite(spr));
        return dynamic_cast<CSprRes*>(GetResMgr().GetRes((base + ".spr").c_str()));
    }

    FakeClock m_clock{100000};
    TempDataFolder m_folder;
    std::unique_ptr<CGameMode> m_mode = MakeMaplessGameMode();
    CWorld& m_world = *m_mode->m_world;
    CView& m_view = *m_mode->m_view;
    CPlayer& m_player = *m_world.m_player;
    void (*m_previousSound)(const char*, float, float, float) = nullptr;
};
