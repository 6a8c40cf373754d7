#pragma once
// Actors of the zone server fighting and moving on a flat map written by the map writers: a game
// mode that records what the actors ask of it, every effect start recorded by owner and id, the
// waves the actors play heard through their wave seam, the clock held by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "files/action.h"
#include "files/altitude.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "render/math/trig_tables.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/map_writers.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "world/view.h"
#include "world/world.h"

// Each test file has its own copy of these.
namespace {

struct LaunchedEffect {
    int id;
    Vector3d pos;
    int lifetime;
};

// Records the ground launchers, the sprites made for no-damage marks and the messages the
// actors send it, and then does what the game mode does.
class CombatGameMode : public CGameMode {
public:
    void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime, int) override {
        m_launched.push_back({effectId, pos, lifetime});
    }
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        m_sent.push_back({message, a});
        return CGameMode::SendMsg(message, a, b, c, d);
    }
    int CountSent(int message, intptr_t a) const {
        int n = 0;
        for (const auto& [m, value] : m_sent)
            n += m == message && value == a;
        return n;
    }
    std::vector<LaunchedEffect> m_launched;
    std::vector<std::pair<int, intptr_t>> m_sent;
};

// An actor with the look operations a kind of actor gives it; it keeps every message it gets.
class CombatActor : public CGameActor {
public:
    struct Msg {
        int message;
        intptr_t a, b, c;
    };
    void SetBaseLook(int job, int sex, int) override {
        SetJob(job);
        SetSex(sex);
    }
    int GetWeapon() override { return m_weapon; }
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_received.push_back({message, a, b, c});
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<Msg> Received(int message) const {
        std::vector<Msg> out;
        for (const Msg& m : m_received)
            if (m.message == message)
                out.push_back(m);
        return out;
    }
    int m_weapon = -1;
    std::vector<Msg> m_received;
};

struct StartedEffect {
    CAbleToMakeEffect* owner;
    int id;
    CVelEffect* effect;
};

struct HeardWave {
    std::string name;
    float x, y, z;
};

class CombatSceneTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlayerId = 1000;
    static constexpr int kCells = 20;

    void SetUp() override {
        InitTrigTables();
        AttachMaplessWorld(*m_mode);
        m_mode->m_world->CreatePlayer();
        m_world = m_mode->m_world.get();
        RunGameMode(*m_mode, kPlayerId);
        g_session.m_serverTimeOffset = 0;
        RegisterActionResources();
        AltitudeFixture f;
        f.width = f.height = kCells;
        f.cells.assign(size_t(kCells * kCells), AttrCell{});
        const std::vector<uint8_t> bytes = WriteAltitude(f);
        ASSERT_TRUE(m_attr.LoadFromBuffer(bytes.data(), bytes.size()));
        m_world->m_attr = &m_attr;
        g_pathFinder.SetAttr(&m_attr);
        g_session.InitSkillEffectTables();
        m_savedEffects = g_session.isEffectOn;
        g_session.isEffectOn = 1;
        Started().clear();
        Heard().clear();
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
            Effects().push_back(std::make_unique<CVelEffect>());
            Started().push_back({owner, id, Effects().back().get()});
            return Effects().back().get();
        });
        m_savedWaves = g_actorWavePlayer;
        g_actorWavePlayer = [](const char* name, float x, float y, float z, int, int, float) {
            Heard().push_back({name, x, y, z});
        };
    }
    void TearDown() override {
        g_actorWavePlayer = m_savedWaves;
        CAbleToMakeEffect::SetStarter(nullptr);
        g_session.isEffectOn = m_savedEffects;
        g_pathFinder.SetAttr(nullptr);
        m_world->m_attr = nullptr;
        m_mode.reset();
        Effects().clear();
        EndGameMode();
    }

    static std::vector<StartedEffect>& Started() {
        static std::vector<StartedEffect> started;
        return started;
    }
    static std::vector<std::unique_ptr<CVelEffect>>& Effects() {
        static std::vector<std::unique_ptr<CVelEffect>> effects;
        return effects;
    }
    static std::vector<HeardWave>& Heard() {
        static std::vector<HeardWave> heard;
        return heard;
    }
    // The ids started on an owner, in order.
    static std::vector<int> StartedOn(const CAbleToMakeEffect* owner) {
        std::vector<int> ids;
        for (const StartedEffect& s : Started())
            if (s.owner == owner)
                ids.push_back(s.id);
        return ids;
    }
    static const StartedEffect* FindStarted(const CAbleToMakeEffect* owner, int id) {
        for (const StartedEffect& s : Started())
            if (s.owner == owner && s.id == id)
                return &s;
        return nullptr;
    }

    // A world actor of the id and job standing on a cell.
    CombatActor* AddActor(uint32_t id, int job, int cellX = 5, int cellY = 5) {
        auto* actor = new CombatActor;
        actor->m_gid = id;
        actor->SetJob(job);
        m_mode->CellToWorld(cellX, cellY, actor->m_pos.x, actor->m_pos.z);
        m_world->m_objects.push_back(actor);
        m_world->m_actors.push_back(actor);
        return actor;
    }
    // Gives an actor an action file whose attack actions have an "atk" event on frame `frame`.
    void GiveAttackActions(CGameActor& actor, int frame) {
        ActionFixture act;
        act.events = {"atk"};
        ActionFrameFixture plain;
        plain.layers = {ActionLayerFixture{}};
        ActionFrameFixture hit = plain;
        hit.eventIndex = 0;
        std::vector<ActionFrameFixture> frames(6, plain);
        frames[size_t(frame)] = hit;
        act.actions.assign(104, frames);
        const std::vector<uint8_t> bytes = WriteAction(act);
        m_folder.Put("data/sprite/fighter.act", std::string(bytes.begin(), bytes.end()));
        actor.AssignActRes("fighter.act");
        ASSERT_NE(actor.GetActRes(), nullptr);
    }
    // Runs the world steps of the next ms milliseconds, one each 24 ms.
    void Run(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 24) {
            m_clock.Advance(std::min<uint32_t>(24, ms - t));
            m_world->OnProcess();
        }
    }

    FakeClock m_clock{100000};
    TempDataFolder m_folder;
    std::unique_ptr<CombatGameMode> m_mode = std::make_unique<CombatGameMode>();
    CWorld* m_world = nullptr;
    C3dAttr m_attr;
    int m_savedEffects = 1;
    void (*m_savedWaves)(const char*, float, float, float, int, int, float) = nullptr;
};

} // namespace
