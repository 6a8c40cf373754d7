#pragma once
// A running game mode with a world, a camera and the local player for the particle effect
// tests, the effect manager made, and the program's random draws scripted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_mgr.h"
#include "common/random.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/gpu/gpu_device.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/effect_mgr_setup.h"
#include "support/mapless_game_mode.h"
#include "world/view.h"
#include "world/world.h"

// Draws come from a list in turn (the last one repeats); an empty list draws 0.
struct ScriptedRand {
    static std::vector<int>& Values() {
        static std::vector<int> values;
        return values;
    }
    static size_t& Next() {
        static size_t next = 0;
        return next;
    }
    static int Draw() {
        std::vector<int>& v = Values();
        if (v.empty())
            return 0;
        const size_t i = Next() < v.size() ? Next()++ : v.size() - 1;
        return v[i];
    }
    static void Set(std::vector<int> values) {
        Values() = std::move(values);
        Next() = 0;
    }
};

class EffectSceneTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlayerId = 1000;

    void SetUp() override {
        InitTrigTables();
        ScriptedRand::Set({});
        m_previousRand = SetRandSource(ScriptedRand::Draw);
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        m_player.m_gid = kPlayerId;
        g_session.m_accountId = kPlayerId;
        g_session.isEffectOn = 1;
        // No picture files here: every texture is the blank one unless a test loads its own.
        g_textureCache.SetLoader([](const char*, bool) -> CTexture* { return nullptr; });
        ASSERT_TRUE(StartEffectMgr());
    }
    void TearDown() override {
        StopEffectMgr();
        if (m_listRenderer) {
            g_renderer = m_previousRenderer;
            m_listRenderer.reset();
        }
        g_textureCache.Clear();
        g_textureCache.SetLoader(nullptr);
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        g_session.m_accountId = 0;
        SetRandSource(m_previousRand);
    }

    // A renderer over a device that draws nothing, so that tests read what effects file in its
    // lists. The camera looks along +z from 100 units before the origin.
    CRenderer& UseListRenderer() {
        m_previousRenderer = g_renderer;
        m_listRenderer = std::make_unique<CRenderer>(4, &m_gpu, 640, 480);
        g_renderer = m_listRenderer.get();
        m_view.m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        return *m_listRenderer;
    }
    size_t FiledCount() const {
        const CRenderer& r = *m_listRenderer;
        return r.m_opaqueList.size() + r.m_customBlendList.size() + r.m_alphaList.size() +
               r.m_additiveList.size() + r.m_overlayList.size() + r.m_additiveOverlayList.size();
    }

    // An actor of the world by id; the world owns it.
    CGameActor* AddActor(uint32_t id, float x = 0.0f, float y = 0.0f, float z = 0.0f) {
        auto* actor = new CGameActor;
        actor->m_gid = id;
        actor->m_pos.Set(x, y, z);
        m_world.m_objects.push_back(actor);
        m_world.m_actors.push_back(actor);
        return actor;
    }
    CSkill* AddSkill(uint32_t id, int cellRange) {
        auto* skill = new CSkill;
        skill->m_gid = id;
        skill->m_objectId = id;
        skill->m_cellRange = cellRange;
        m_world.m_objects.push_back(skill);
        m_world.m_skills.push_back(skill);
        return skill;
    }
    void RemoveActor(uint32_t id) { m_world.RemoveActor(id); }

    std::unique_ptr<CGameMode> m_mode = MakeMaplessGameMode();
    CWorld& m_world = *m_mode->m_world;
    CView& m_view = *m_mode->m_view;
    CPlayer& m_player = *m_world.m_player;
    RandSource m_previousRand = nullptr;
    gpu::Device m_gpu;
    std::unique_ptr<CRenderer> m_listRenderer;
    CRenderer* m_previousRenderer = nullptr;
};
