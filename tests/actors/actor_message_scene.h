/*
 * Gives actor tests a stage on which a message can be sent and its visible and audible results
 * read back. The mode and the actor both note a request and then pass it to their base, so the
 * real handling still runs and a test can compare what was asked for with the slots and lists it
 * left. Waves go through a global function pointer, which SetUp swaps and TearDown puts back. The
 * mode must be running before a message is sent, and the world and player references end with it.
 */
#pragma once
// A running game mode that records the sprites the actors ask it for, a world with the local
// player, the clock held by hand and the actors' waves recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/effect_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/effect_mgr_setup.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/temp_data_folder.h"
#include "world/world.h"

class MarkRecordingMode : public CGameMode {
public:
    CMsgEffect* MakeMsgEffect(int kind, const Vector3d& pos, uint32_t ownerId) override {
        m_msgKinds.push_back(kind);
        return CGameMode::MakeMsgEffect(kind, pos, ownerId);
    }
    CMsgEffect* MakeEmotionEffect(const Vector3d& pos, int emotion, uint32_t ownerId) override {
        m_emotions.push_back(emotion);
        return CGameMode::MakeEmotionEffect(pos, emotion, ownerId);
    }
    std::vector<int> m_msgKinds;
    std::vector<int> m_emotions;
};

// An actor that keeps every message it is sent and the body sprites it is given.
class LoggingActor : public CGameActor {
public:
    // The number is stored before the base handles it, so messages the actor sends itself during
    // handling come later in the list.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_messages.push_back(message);
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    // The base is not called: the job number is kept, and this call sets no body sprite.
    void SetBodySprite(int job) override { m_bodies.push_back(job); }
    bool Sent(int message) const {
        return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
    }
    std::vector<int> m_messages;
    std::vector<int> m_bodies;
};

struct HeardActorWave {
    std::string name;
    float x, y, z;
};

class ActorMessageTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlayerId = 1000;

    void SetUp() override {
        RunGameMode(*m_mode, kPlayerId);
        g_frameSteps = 1;
        Waves().clear();
        m_previousWave = g_actorWavePlayer;
        // The global is a plain function pointer, so the lambda can capture nothing and has to
        // reach its list through the static Waves(). That list outlives a test, hence the clear
        // above.
        g_actorWavePlayer = [](const char* name, float x, float y, float z, int, int, float) {
            Waves().push_back({name, x, y, z});
        };
    }
    void TearDown() override {
        // Runs just for tests that called StartParticles. The world holds a borrowed pointer to
        // that actor, so the actor must live until here and leave the list before the mode is
        // destroyed.
        if (m_particleActor) {
            m_world.m_actors.Remove(m_particleActor);
            StopEffectMgr();
            g_textureCache.Clear();
            g_textureCache.SetLoader(nullptr);
        }
        g_actorWavePlayer = m_previousWave;
        g_frameSteps = 0;
        m_mode.reset();
        EndGameMode();
    }
    static std::vector<HeardActorWave>& Waves() {
        static std::vector<HeardActorWave> heard;
        return heard;
    }
    static std::vector<std::string> WaveNames() {
        std::vector<std::string> names;
        for (const HeardActorWave& w : Waves())
            names.push_back(w.name);
        return names;
    }
    // The ids of the effect instances an actor keeps, in order.
    static std::vector<int> EffectIds(const CAbleToMakeEffect& object) {
        std::vector<int> ids;
        for (const CVelEffect* e : object.m_effectList)
            if (e)
                ids.push_back(e->m_effectId);
        // Sorted so that a test need not know the starting order; duplicates stay, so 5, 3, 5
        // gives 3, 5, 5.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static const CVelEffect* FindEffect(const CAbleToMakeEffect& object, int id) {
        for (const CVelEffect* e : object.m_effectList)
            if (e && e->m_effectId == id)
                return e;
        return nullptr;
    }
    // The attached sprites of the world.
    std::vector<CMsgEffect*> Sprites() const {
        std::vector<CMsgEffect*> found;
        for (CGameObject* o : m_world.m_objects)
            if (auto* s = dynamic_cast<CMsgEffect*>(o))
                found.push_back(s);
        return found;
    }
    // The particle manager, with an actor of the world to own particles; no picture files.
    void StartParticles(CGameActor& actor) {
        g_textureCache.SetLoader([](const char*, bool) -> CTexture* { return nullptr; });
        // A failed ASSERT leaves this helper but not the calling test; m_particleActor then stays
        // null and TearDown skips the particle clean-up.
        ASSERT_TRUE(StartEffectMgr());
        m_world.m_actors.push_back(&actor);
        m_particleActor = &actor;
    }
    // Steps every world object once, as the world does.
    void StepWorld() { m_world.OnProcess(); }

    // Members are built in this order: the clock stands at 100000 before the mode exists, and the
    // mode exists before the references below are bound to its world and player.
    FakeClock m_clock{100000};
    TempDataFolder m_folder;
    std::unique_ptr<MarkRecordingMode> m_mode = MakeMaplessGameMode<MarkRecordingMode>();
    CWorld& m_world = *m_mode->m_world;
    CPlayer& m_player = *m_world.m_player;
    CGameActor* m_particleActor = nullptr;
    void (*m_previousWave)(const char*, float, float, float, int, int, float) = nullptr;
};
