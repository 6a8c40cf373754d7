// A map's effect and sound sources become effect and sound emitters when the map loads, and
// stepping the world plays the sounds near the player.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/effect_maker.h"
#include "actors/player.h"
#include "actors/sound_maker.h"
#include "app/mode_mgr.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "platform/sound/sound_system.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "started_effects.h"
#include "support/fake_clock.h"
#include "support/temp_data_folder.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

struct Heard {
    std::string name;
    float x, z;
};
std::vector<Heard>& Waves() {
    static std::vector<Heard> waves;
    return waves;
}
class MapSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        RegisterMapFixtureResources();
        g_session.SetMapPosition(4, 4, 0);
        m_mode.m_world = std::make_unique<CWorld>();
        m_mode.m_world->m_mode = &m_mode;
        std::strcpy(m_mode.m_rswName, "field.rsw");
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 1;
        m_savedReady = g_isSoundReady;
        g_isSoundReady = 1;
        m_savedWaves = g_actorWavePlayer;
        Waves().clear();
        Started().clear();
        g_actorWavePlayer = [](const char* name, float x, float, float z, int, int, float) {
            Waves().push_back({name, x, z});
        };
        // Only the map sources' starts: the player starts its own.
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
            if (dynamic_cast<CEffectMaker*>(owner))
                Started().push_back(id);
            return static_cast<CVelEffect*>(nullptr);
        });
    }
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        g_actorWavePlayer = m_savedWaves;
        g_isSoundReady = m_savedReady;
        m_mode.m_world.reset();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        GetResMgr().UnloadAll();
    }
    template <class T> std::vector<T*> Made() {
        std::vector<T*> out;
        for (CGameObject* o : m_mode.m_world->m_objects)
            if (auto* t = dynamic_cast<T*>(o))
                out.push_back(t);
        return out;
    }

    FakeClock m_clock{50000};
    TempDataFolder m_folder;
    CGameMode m_mode;
    int m_savedReady = 0;
    decltype(g_actorWavePlayer) m_savedWaves = nullptr;
};

TEST_F(MapSourcesTest, TheMapsSourcesEmitNearThePlayer) {
    MapFixture map;
    WorldSoundRecord sound;
    sound.name = "brook";
    sound.waveName = "brook.wav";
    sound.position = {30.0f, 0.0f, 0.0f};
    sound.volume = 1.0f;
    sound.values[0] = sound.values[1] = 4;
    sound.range = 20.0f;
    sound.cycle = 3.0f;
    map.sounds = {sound};
    WorldEffectRecord effect;
    const float pos[3] = {5.0f, 0.0f, 5.0f};
    const int32_t id = 45;
    const float speed = 0.0f;
    std::memcpy(&effect.bytes[80], pos, 12);
    std::memcpy(&effect.bytes[92], &id, 4);
    std::memcpy(&effect.bytes[96], &speed, 4);
    map.effects = {effect};
    WriteMapFixture(m_folder.root, map);
    ASSERT_TRUE(m_mode.m_world->Load());
    if (!m_mode.m_world->m_player)
        m_mode.m_world->CreatePlayer();

    const auto sounds = Made<CSoundMaker>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->m_waveName, "brook.wav");
    EXPECT_EQ(sounds[0]->m_cycle, 3000u);
    const auto effects = Made<CEffectMaker>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->m_effectId, 45);
    EXPECT_FLOAT_EQ(effects[0]->m_pos.z, 5.0f);

    m_mode.m_world->m_player->m_pos = {0.0f, 0.0f, 0.0f};
    m_mode.m_world->OnProcess();
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Waves()[0].name, "brook.wav");
    EXPECT_FLOAT_EQ(Waves()[0].x, 28.0f); // the west border of the 4-wide box
    EXPECT_EQ(Started(), std::vector<int>{45});
    // Far away nothing plays and nothing starts.
    m_mode.m_world->m_player->m_pos = {400.0f, 0.0f, 400.0f};
    m_clock.Advance(10000);
    m_mode.m_world->OnProcess();
    EXPECT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Started().size(), 1u);
}

} // namespace
