// The player character's entries, messages, per-frame step and motion states.

#include "actor_scene.h"
#include "session/job_class.h"
#include "started_effects.h"

#include <cmath>

#include "actors/msg_effect.h"
#include "actors/pc.h"
#include "files/altitude.h"
#include "render/world/path_finder.h"
#include "support/map_writers.h"
#include "ui/controls/gage.h"

namespace {

struct Played {
    std::string name;
    float x, z;
};
// A static list behind a function, so the replacement wave player can reach it without capturing
// anything. It lives across tests and is cleared in SetUp.
std::vector<Played>& Waves() {
    static std::vector<Played> waves;
    return waves;
}

// Fixture with real ground under the actors: a flat grid that both the world and the path finder
// use. Started effects and played sounds are recorded instead of carried out.
class PcBehaviourTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        // A flat 20 x 20 grid.
        AltitudeFixture f;
        f.width = f.height = 20;
        // The cell count has to equal width times height, 20 x 20 = 400.
        f.cells.assign(400, AttrCell{});
        const std::vector<uint8_t> bytes = WriteAltitude(f);
        ASSERT_TRUE(m_attr.LoadFromBuffer(bytes.data(), bytes.size()));
        m_world.m_attr = &m_attr;
        g_pathFinder.SetAttr(&m_attr);
        g_session.m_serverTimeOffset = 0;
        Started().clear();
        Waves().clear();
        CAbleToMakeEffect::SetStarter(RecordStart);
        m_savedWave = g_actorWavePlayer;
        g_actorWavePlayer = [](const char* name, float x, float, float z, int, int, float) {
            Waves().push_back({name, x, z});
        };
    }
    void TearDown() override {
        g_actorWavePlayer = m_savedWave;
        CAbleToMakeEffect::SetStarter(nullptr);
        // Both globals point at a member of this fixture and must let go before it is destroyed.
        g_pathFinder.SetAttr(nullptr);
        m_world.m_attr = nullptr;
        ActorSceneTest::TearDown();
    }
    static ActorMoveEntryInfo Moving(int x0, int y0, int subX, int subY, int x1, int y1) {
        ActorMoveEntryInfo e;
        e.id = 2000;
        e.sex = 1;
        // The walk starts at the present server time, so no part of the path counts as already
        // covered on arrival.
        e.moveStartTime = int32_t(g_session.GetServerTime());
        e.x0 = x0;
        e.y0 = y0;
        e.subX0 = subX;
        e.subY0 = subY;
        e.x1 = x1;
        e.y1 = y1;
        e.speed = 150;
        e.head = 2;
        e.robe = 4;
        return e;
    }
    // A standing entry for cell (x, y). Tests adjust the state and effect bits before sending it.
    static ActorEntryInfo Standing(int x, int y) {
        ActorEntryInfo e;
        e.id = 2001;
        e.sex = 0;
        e.x = x;
        e.y = y;
        e.dir = 2;
        e.speed = 150;
        e.head = 3;
        e.headDir = 1;
        e.robe = 6;
        return e;
    }

    C3dAttr m_attr;
    decltype(g_actorWavePlayer) m_savedWave = nullptr;
};

TEST_F(PcBehaviourTest, AFailedMovingEntryStandsAtItsSubCell) {
    for (int message : {AM_ENTER_NEW_MOVING, AM_ENTER_NEW_MOVING2}) {
        CPc pc;
        // The goal lies far outside the 20 x 20 grid, so the path search fails.
        ActorMoveEntryInfo e = Moving(5, 5, 12, 4, 500, 500); // no way there
        pc.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&e), 0, 0);
        float x = 0, z = 0;
        m_mode->CellToWorld(5, 5, x, z);
        EXPECT_EQ(pc.m_state, 0) << message;
        const float cell = float(m_attr.m_cellSize);
        // Sub-cells are sixteenths of a cell, with 8 in the middle. 12 is 4/16 to the right of the
        // centre and 4 is 4/16 below it, hence plus on x and minus on z.
        EXPECT_FLOAT_EQ(pc.m_pos.x, x + cell * 0.0625f * 4.0f) << message;
        EXPECT_FLOAT_EQ(pc.m_pos.z, z - cell * 0.0625f * 4.0f) << message;
        EXPECT_EQ(pc.m_gid, 2000u);
        EXPECT_EQ(pc.m_headDir, 0);
        // Only the second form of the message takes over the robe; with the first it stays at -1.
        EXPECT_EQ(pc.m_robe, message == AM_ENTER_NEW_MOVING2 ? 4 : -1) << message;
    }
    // A known actor's failed walk keeps its state; a found one walks to the goal.
    CPc pc;
    pc.SetState(6, 1);
    ActorMoveEntryInfo lost = Moving(5, 5, 8, 8, 500, 500);
    // This message is for an actor already known, so a failed search must not make it stand up
    // from state 6.
    pc.SendMsg(nullptr, AM_ENTER_MOVING, reinterpret_cast<intptr_t>(&lost), 0, 0);
    EXPECT_EQ(pc.m_state, 6);
    CPc walker;
    ActorMoveEntryInfo found = Moving(5, 5, 8, 8, 7, 5);
    walker.SendMsg(nullptr, AM_ENTER_NEW_MOVING, reinterpret_cast<intptr_t>(&found), 0, 0);
    EXPECT_EQ(walker.m_state, 1);
    // The cell is already the goal's while the walk has only begun at path index 0.
    EXPECT_EQ(walker.m_cellX, 7);
    EXPECT_EQ(walker.m_pathIndex, 0);
}

TEST_F(PcBehaviourTest, StandingEntriesPlaceTheLookAndTheState) {
    struct Row {
        int message, spawnKind;
        uint32_t bits;
        int state;
        // Effect 344 needs three things at once: a message for a new actor, spawn kind 2 and bit 6
        // of the effect state clear. Each row without it breaks one of them.
        bool effect344;
        int robe;
    };
    const Row rows[] = {
        {AM_ENTER_NEW, 2, 0, 0, true, -1},    {AM_ENTER_NEW, 2, 1u << 6, 0, false, -1},
        {AM_ENTER_NEW, 0, 0, 1, false, -1},   {AM_ENTER_NEW2, 2, 0, 2, true, 6},
        {AM_ENTER_STAND, 2, 0, 0, false, -1}, {AM_ENTER_STAND2, 0, 0, 0, false, 6},
    };
    for (const Row& r : rows) {
        Started().clear();
        CPc pc;
        ActorEntryInfo e = Standing(4, 6);
        e.effectState = int32_t(r.bits);
        e.state = r.state;
        pc.SendMsg(nullptr, r.message, reinterpret_cast<intptr_t>(&e), r.spawnKind, 0);
        const bool hasEffect = std::count(Started().begin(), Started().end(), 344) > 0;
        EXPECT_EQ(hasEffect, r.effect344) << r.message << " " << r.spawnKind;
        EXPECT_EQ(pc.m_robe, r.robe) << r.message;
        EXPECT_EQ(pc.m_cellX, 4);
        EXPECT_EQ(pc.m_headDir, 1);
        // The entry's state is a code of its own: 1 becomes actor state 3, 2 becomes 6, and the
        // rest stand in 0.
        EXPECT_EQ(pc.m_state, r.state == 1 ? 3 : r.state == 2 ? 6 : 0) << r.message;
        EXPECT_FLOAT_EQ(pc.m_roty, 270.0f);
        const bool isNew = r.message == AM_ENTER_NEW || r.message == AM_ENTER_NEW2;
        // Messages for a known actor do not write the id, so a fresh object keeps its unset value.
        EXPECT_EQ(pc.m_gid, isNew ? 2001u : 0xFFFFFFFFu) << r.message;
    }
}

TEST_F(PcBehaviourTest, APlayerStandsInGroup32AfterAnAttack) {
    struct Row {
        int before;
        int pickTag;
        int group;
    };
    // Standing after state 2 or 8 uses group 32, after 0 or 1 group 0. A set pick tag forces 32
    // even without an attack before it.
    const Row rows[] = {{2, 0, 32}, {8, 0, 32}, {0, 0, 0}, {0, 1, 32}, {1, 0, 0}};
    for (const Row& r : rows) {
        CPc pc;
        pc.SetPickTag(r.pickTag);
        pc.SetState(r.before, 1);
        pc.m_headDir = 2;
        pc.SetState(0, 1);
        EXPECT_EQ(pc.m_state, 0);
        EXPECT_EQ(pc.m_baseAction, r.group) << r.before << " " << r.pickTag;
        EXPECT_EQ(pc.m_curAction, r.group + pc.GetDirection(pc.m_roty));
    }
}

TEST_F(PcBehaviourTest, ABowShootsItsProjectileAndMovesTheAttackFrameLater) {
    for (int weapon : {11, 1}) {
        CPc pc;
        pc.m_weapon = weapon;
        pc.SetState(2, 1);
        EXPECT_EQ(pc.m_state, 2);
        const bool second = UsesSecondAttackMotion(0, pc.m_sex, weapon);
        // The base factor comes from the same functions the actor uses, so the test isolates what
        // a bow adds: 8 divided by the motion speed for weapon 11, nothing for weapon 1.
        const float factor = GetMotionSpeedFactor(0, pc.m_sex, weapon, second);
        const float later = weapon == 11 ? 8.0f / pc.m_motionSpeed : 0.0f;
        EXPECT_FLOAT_EQ(pc.m_attackMotion, factor + later) << weapon;
    }
}

TEST_F(PcBehaviourTest, StatesThatChangeNothing) {
    CPc dead;
    dead.SetState(3, 1);
    ASSERT_EQ(dead.m_state, 3);
    // State 3 is not left through a plain stand request.
    dead.SetState(0, 1);
    EXPECT_EQ(dead.m_state, 3);
    CPc locked;
    // A locked actor refuses state changes altogether, here keeping its initial state 0.
    locked.m_stateLock = 1;
    locked.SetState(6, 1);
    EXPECT_EQ(locked.m_state, 0);
    CPc sitting;
    sitting.SetState(6, 1);
    // State 7 does not replace 6, and neither does -1 below; the action group stays at 16 as well.
    sitting.SetState(7, 1);
    EXPECT_EQ(sitting.m_state, 6);
    sitting.SetState(-1, 1);
    EXPECT_EQ(sitting.m_state, 6);
    EXPECT_EQ(sitting.m_baseAction, 16);
}

TEST_F(PcBehaviourTest, StateActionGroupsAsATable) {
    struct Row {
        int job, sex, state, group;
    };
    // State 7 depends on job and sex: job 15 uses 96 for sex 1 and 32 for sex 0. State 0 gives 32
    // here, though SetState chooses group 0 when no attack came before.
    const Row rows[] = {
        {0, 0, 0, 32},  {0, 0, 8, 96},    {0, 0, 6, 16},    {0, 0, 7, 96},
        {14, 0, 7, 32}, {4046, 1, 7, 32}, {4015, 0, 7, 96}, {15, 1, 7, 96},
        {15, 0, 7, 32}, {4077, 0, 7, 32}, {0, 0, 2, 0},     {0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        CPc pc;
        pc.SetJob(r.job);
        pc.m_sex = r.sex;
        EXPECT_EQ(pc.StateActionBase(r.state), r.group) << r.job << " " << r.state;
    }
}

TEST_F(PcBehaviourTest, MessagesOfThePlayerCharacter) {
    CPc pc;
    EXPECT_EQ(pc.SendMsg(nullptr, AM_PC_IGNORED, 1, 2, 3), 0);
    pc.SendMsg(nullptr, AM_PC_HEAD_TURN, 2, 0, 0);
    // Turning the head while standing picks a motion and leaves m_headDir alone. During state 1
    // the motion belongs to the walk, so the message is ignored.
    EXPECT_EQ(pc.m_curMotion, 2);
    EXPECT_EQ(pc.m_headDir, 0);
    pc.SetState(1, 1);
    pc.m_curMotion = 0;
    pc.SendMsg(nullptr, AM_PC_HEAD_TURN, 1, 0, 0);
    EXPECT_EQ(pc.m_curMotion, 0);
    pc.SendMsg(nullptr, AM_PC_MARK_VALUES, 7, 3, 0);
    // The first argument is the value, the second the count.
    EXPECT_EQ(pc.m_markCount, 3);
    EXPECT_EQ(pc.m_markValue, 7);
    pc.m_screenX = 100;
    pc.m_screenY = 50;
    pc.SendMsg(nullptr, AM_PC_GAUGE, 40, 80, 0);
    ASSERT_NE(pc.m_hpGauge, nullptr);
    const auto* gauge = dynamic_cast<const UIPcGage*>(pc.m_hpGauge);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->m_hp, 40);
    EXPECT_EQ(gauge->m_maxHp, 80);
    // The gauge starts 30 to the left of the actor's screen position, 100 - 30 = 70.
    EXPECT_EQ(pc.m_hpGauge->m_x, 70);
    pc.SendMsg(nullptr, AM_PC_GAUGE_OFF, 0, 0, 0);
    EXPECT_EQ(pc.m_hpGauge, nullptr);
}

TEST_F(PcBehaviourTest, ThePendingTrailSoundPlaysOnceBesideTheLocalPlayer) {
    CPc pc;
    m_player.m_pos.Set(10, 0, 20);
    pc.m_pos.Set(13, 0, 16);
    std::snprintf(pc.m_pendingSoundName, sizeof pc.m_pendingSoundName, "%s", "swing.wav");
    pc.m_pendingSound = 1;
    EXPECT_TRUE(pc.OnProcess());
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Waves()[0].name, "swing.wav");
    // The sound is placed relative to the local player: 13 - 10 = 3 on x and 16 - 20 = -4 on z.
    EXPECT_FLOAT_EQ(Waves()[0].x, 3.0f);
    EXPECT_FLOAT_EQ(Waves()[0].z, -4.0f);
    EXPECT_EQ(pc.m_pendingSound, 0);
    // The first step cleared the pending flag, so another step must not play the sound again.
    pc.OnProcess();
    EXPECT_EQ(Waves().size(), 1u);
}

} // namespace

namespace {

TEST_F(PcBehaviourTest, ADisguiseShowsOneMarkerWhileItLasts) {
    CPc pc;
    pc.m_gid = 2002;
    // A disguise is any job number here; -1 further down means none.
    pc.m_disguiseDirect = 1002;
    pc.OnProcess();
    CRenderObject* mark = pc.m_disguiseMark;
    ASSERT_NE(mark, nullptr);
    pc.OnProcess();
    EXPECT_EQ(pc.m_disguiseMark, mark);
    // The marker must be in the attached list once. A second step that attached it again would
    // leave an extra entry behind when the marker goes.
    EXPECT_EQ(std::count(pc.m_attachedList.begin(), pc.m_attachedList.end(), mark), 1);
    // Hidden, the marker goes.
    pc.m_effectState = 1u << 2;
    pc.OnProcess();
    EXPECT_EQ(pc.m_disguiseMark, nullptr);
    pc.m_effectState = 0;
    pc.OnProcess();
    EXPECT_NE(pc.m_disguiseMark, nullptr);
    // Kept so the marker can still be examined after the character has dropped it.
    auto* last = dynamic_cast<CMsgEffect*>(pc.m_disguiseMark);
    ASSERT_NE(last, nullptr);
    pc.m_disguiseDirect = -1;
    pc.OnProcess();
    EXPECT_EQ(pc.m_disguiseMark, nullptr);
    EXPECT_TRUE(pc.m_attachedList.empty());
    // The finished marker outlives the character in the world: it must not call back.
    EXPECT_EQ(last->m_owner, nullptr);
}

} // namespace
