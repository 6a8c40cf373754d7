// The game mode runs the particle effects on a fixture map: a world step steps them before the
// world, the camera's pass draws them after the world's objects, and leaving the map or
// emptying the world deletes them.
#include <gtest/gtest.h>

#include <memory>

#include "actors/game_object.h"
#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/effect_mgr_setup.h"
#include "support/fixture_map_mode_test.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kEmitter = 974;

// Notes, when the world steps it, how many steps the effect had had by then.
class StepProbe : public CGameObject {
public:
    explicit StepProbe(const CEffect* effect) : m_effect(effect) {}
    bool OnProcess() override {
        m_seen.push_back(m_effect->m_frameCount);
        return true;
    }
    const CEffect* m_effect;
    std::vector<int> m_seen;
};

class GameModeEffectsTest : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        g_session.isEffectOn = 1;
        ASSERT_TRUE(StartEffectMgr());
    }
    void AfterExit() override { StopEffectMgr(); }
    // Quads the camera's pass files with the effects shown or hidden.
    size_t FiledByCameraPass(int effectsOn) {
        g_session.isEffectOn = effectsOn;
        m_mode->m_view->Render();
        const CRenderer& r = *g_renderer;
        const size_t n = r.m_opaqueList.size() + r.m_customBlendList.size() + r.m_alphaList.size() +
                         r.m_additiveList.size() + r.m_overlayList.size() +
                         r.m_additiveOverlayList.size();
        g_renderer->ResetLists();
        g_session.isEffectOn = 1;
        return n;
    }
};

TEST_F(GameModeEffectsTest, AWorldStepStepsTheEffectsFirstAndAStepLessFrameDoesNot) {
    const Vector3d& at = m_mode->m_world->m_player->m_pos;
    CEffect* smoke = g_effectMgr->CreateEffect(0, kEmitter, at.x, at.y, at.z, 0);
    ASSERT_NE(smoke, nullptr);
    auto* probe = new StepProbe(smoke);
    m_mode->m_world->m_objects.push_back(probe);
    m_mode->StepWorld(true);
    m_mode->StepWorld(true);
    m_mode->StepWorld(false);
    EXPECT_EQ(probe->m_seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(GameModeEffectsTest, TheCameraPassDrawsTheEffects) {
    const Vector3d& at = m_mode->m_world->m_player->m_pos;
    ASSERT_NE(g_effectMgr->CreateEffect(0, kEmitter, at.x, at.y, at.z, 0), nullptr);
    for (int i = 0; i < 30; ++i)
        m_mode->StepWorld(true);
    const size_t hidden = FiledByCameraPass(0);
    const size_t shown = FiledByCameraPass(1);
    EXPECT_GT(shown, hidden);
}

TEST_F(GameModeEffectsTest, EmptyingTheWorldOrLeavingTheMapDeletesTheEffects) {
    ASSERT_NE(g_effectMgr->CreateEffect(0, kEmitter, 0, 0, 0, 0), nullptr);
    m_mode->m_world->DeleteAllObjects();
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);

    ASSERT_NE(g_effectMgr->CreateEffect(0, kEmitter, 0, 0, 0, 0), nullptr);
    m_mode->OnExit();
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
    EXPECT_EQ(g_effectMgr->FinishedCount(), 0u);
}

} // namespace
