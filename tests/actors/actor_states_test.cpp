// Actor motion states: entering them, their steps, walking along a found path by the server
// clock, the rounding direction and the pick records.

#include "actor_scene.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "actors/game_actor.h"
#include "common/random.h"
#include "files/altitude.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "support/map_writers.h"

namespace {

// A monster whose corpses and removals are counted.
class Monster : public CGameActor {
public:
    Monster() { m_job = 1002; }
    // Counts the call without running the base, so no corpse object is made.
    void MakeCorpse() override { ++m_corpses; }
    int m_corpses = 0;
};

class ActorStatesTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        m_savedEffects = g_session.isEffectOn;
        g_session.isEffectOn = 1;
        // A 20 x 20 altitude grid of 10-unit cells rising by 1 a cell along x.
        AltitudeFixture f;
        f.width = f.height = 20;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                AttrCell c;
                // Corners 0 and 2 are the low-x side and 1 and 3 the high-x side. Cell 3 runs from
                // -3 to -4 and cell 4 begins at -4, so the ground has no steps; up is negative.
                c.height[0] = c.height[2] = -float(x);
                c.height[1] = c.height[3] = -float(x + 1);
                f.cells.push_back(c);
            }
        const std::vector<uint8_t> bytes = WriteAltitude(f);
        ASSERT_TRUE(m_attr.LoadFromBuffer(bytes.data(), bytes.size()));
        m_world.m_attr = &m_attr;
        // The path finder is global and the grid is a member of this fixture, so TearDown must
        // clear this pointer and the world's before the grid is destroyed.
        g_pathFinder.SetAttr(&m_attr);
        // With no offset, times read from ServerNow() can be compared directly with moves of the
        // program clock.
        g_session.m_serverTimeOffset = 0;
    }
    void TearDown() override {
        g_pathFinder.SetAttr(nullptr);
        m_world.m_attr = nullptr;
        g_session.isEffectOn = m_savedEffects;
        g_actorPicker.Clear();
        SetRandSource(nullptr);
        ActorSceneTest::TearDown();
    }
    // Moves the program clock; the server clock follows it.
    void Advance(uint32_t ms) { m_clock.Advance(ms); }
    uint32_t ServerNow() const { return g_session.GetServerTime(); }

    C3dAttr m_attr;
    int m_savedEffects = 1;
};

TEST_F(ActorStatesTest, StateEntriesTakeTheirGroupsAndActions) {
    struct Row {
        int state;
        int group;    // m_baseAction after the entry, or the scripted motion's first group
        int scripted; // 0 none, 1 single, 2 sequence
        int motionType;
    };
    const Row rows[] = {
        {0, 0, 0, 0},   {1, 8, 0, 0},   {2, 80, 0, 1},  {3, 64, 0, 1},  {4, 48, 0, 1},
        {5, 24, 0, 1},  {9, 88, 0, 1},  {11, 32, 0, 1}, {12, 40, 0, 1}, {13, 16, 0, 1},
        {16, 96, 1, 0}, {17, 96, 1, 0}, {18, 88, 1, 0}, {19, 40, 2, 0}, {20, 24, 2, 0},
        {21, 96, 1, 0}, {25, 24, 1, 0}, {26, 40, 2, 0}, {28, 40, 2, 0}, {30, 96, 1, 0},
        {31, 80, 2, 0}, {32, 88, 2, 0}, {35, 96, 1, 0}, {40, 40, 1, 0}, {42, 40, 1, 0},
        {43, 80, 1, 0}, {44, 80, 1, 0}, {45, 96, 0, 1},
    };
    for (const Row& r : rows) {
        // A new monster for each row: a scripted pose or death left from the row before would
        // refuse some of the later states.
        Monster a;
        a.SetState(r.state, 0);
        EXPECT_EQ(a.m_state, r.state);
        // A scripted state keeps its first action group in m_scriptAction, the others in
        // m_baseAction. State 16, for example, is checked as 96 in the first, and state 2 as 80 in
        // the second.
        EXPECT_EQ(r.scripted ? int(a.m_scriptAction) : a.m_baseAction, r.group) << r.state;
        EXPECT_EQ(a.m_scriptSingleActive != 0, r.scripted == 1) << r.state;
        EXPECT_EQ(a.m_scriptSeqActive != 0, r.scripted == 2) << r.state;
        if (r.scripted)
            EXPECT_NE(a.m_scriptEndTime, 0u) << r.state;
        else
            EXPECT_EQ(a.m_motionType, r.motionType) << r.state;
        EXPECT_EQ(a.m_motionStartTime, 100000u);
    }
    // The sequence's first segment, and the groups of states with their own rule.
    Monster a;
    a.SetState(31, 0);
    EXPECT_EQ(a.m_seqActions[0], 80);
    EXPECT_EQ(a.m_seqFrames[3], 8);
    EXPECT_EQ(a.m_scriptStepDivisor, 5);
    EXPECT_EQ(a.StateActionGroup(13), 80);
    // The group depends on the job as well: asked for job 4049, state 26 gives 88, while the row
    // above starts it at 40 for job 1002.
    a.m_job = 4049;
    EXPECT_EQ(a.StateActionGroup(26), 88);
}

TEST_F(ActorStatesTest, IgnoredStateChanges) {
    Monster a;
    // The steps of this test build on each other, since each refusal depends on the state reached
    // before it. Sitting (6) refuses 7, and the stand state is not yet replaced; it becomes 6 when
    // the scripted pose 16 begins.
    a.SetState(6, 0); // sits
    a.SetState(7, 0);
    EXPECT_EQ(a.m_state, 6);
    EXPECT_EQ(a.m_prevStandState, 0);
    a.SetState(16, 0);
    EXPECT_EQ(a.m_prevStandState, 6);
    a.SetState(4, 0); // a scripted pose runs
    EXPECT_EQ(a.m_state, 16);
    // Valid states run from 0 to 45, so these lie below the range, just past it and far past it.
    for (int state : {-1, 46, 1000}) {
        a.SetState(state, 0);
        EXPECT_EQ(a.m_state, 16) << state;
    }
    a.m_stateLock = 1;
    a.SetState(0, 0);
    EXPECT_EQ(a.m_state, 16);
    a.m_stateLock = 0;
    // Death is accepted although pose 16 was still running, unlike the hurt state 4 above.
    a.SetState(3, 0);
    a.SetState(0, 0); // the dead stay dead
    EXPECT_EQ(a.m_state, 3);
    EXPECT_EQ(a.m_isLieOnGround, 1);
}

TEST_F(ActorStatesTest, ADisguisedActorUsesTheSimpleGroups) {
    Monster a;
    // With a disguise the groups come from the shorter set: death uses 32 instead of 64, and state
    // 2 uses 16 instead of 80. The second actor is needed because a dead one refuses further
    // states.
    a.m_disguiseDirect = 1003;
    a.SetState(3, 0);
    EXPECT_EQ(a.m_baseAction, 32);
    Monster b;
    b.m_disguiseDirect = 1003;
    b.SetState(2, 0);
    EXPECT_EQ(b.m_baseAction, 16);
}

TEST_F(ActorStatesTest, StandingHoldsFrameZeroAndTellsTheCell) {
    Monster a;
    a.m_gid = 33;
    a.m_pos.Set(5, 0, 5);
    a.SetState(0, 0);
    EXPECT_EQ(a.m_isMotionFinished, 1);
    // Standing files the actor's cell under its id, and starting to walk erases the entry again.
    ASSERT_EQ(m_mode->m_actorCells.count(33), 1u);
    int32_t cx = 0, cy = 0;
    m_world.WorldToCell(5, 5, cx, cy);
    EXPECT_EQ(m_mode->m_actorCells[33], (std::pair<int32_t, int32_t>{cx, cy}));
    a.SetState(1, 0);
    EXPECT_EQ(m_mode->m_actorCells.count(33), 0u);
}

TEST_F(ActorStatesTest, DirectionsRoundForStandingPlayersAndFloorForAttacks) {
    CGameActor player;
    player.m_job = 0;
    // Halfway between two of the eight directions: 337.5 / 45 is 7.5. Rounding gives 8, which
    // wraps to 0, and flooring gives 7, so one angle tells the two rules apart.
    const float angle = -337.5f;
    player.m_baseAction = 0;
    EXPECT_EQ(player.GetDirection(angle), 0);
    player.m_baseAction = 80;
    EXPECT_EQ(player.GetDirection(angle), 7);
    Monster npc;
    npc.m_job = 100;
    EXPECT_EQ(npc.GetDirection(angle), 0);
    npc.m_baseAction = 8;
    EXPECT_EQ(npc.GetDirection(angle), 7);
    // A monster floors even in group 0, where the player and job 100 round.
    Monster monster;
    EXPECT_EQ(monster.GetDirection(angle), 7);
}

TEST_F(ActorStatesTest, WalkingArrivesAtTheCellCentreOnTime) {
    Monster a;
    // Set to values other than zero so that their clearing on arrival can be seen.
    m_mode->m_lastFollowTime = 7;
    m_mode->m_followMissedTime = 9;
    m_mode->CellToWorld(5, 5, a.m_pos.x, a.m_pos.z);
    // The walk starts now, so the path counts as on time and keeps its full speed: three cells at
    // 150 ms each make the 450 checked below.
    a.m_moveStartServerTime = ServerNow();
    ASSERT_TRUE(a.FindPath(5, 5, 8, 8, 8, 5, 150));
    ASSERT_FALSE(a.m_path.m_cells.empty());
    const uint32_t arrival = a.m_path.m_cells.back().time;
    EXPECT_EQ(arrival - ServerNow(), 450u);
    a.SetState(1, 0);
    float gx = 0, gz = 0;
    m_mode->CellToWorld(8, 5, gx, gz);
    float lastX = a.m_pos.x;
    // Fourteen steps of 30 ms stop at 420, short of the 450 the path takes. The state must still
    // be walking and x must not go back; the next step lands exactly on the arrival time.
    for (int i = 0; i < 14; ++i) { // 420 ms
        Advance(30);
        ASSERT_TRUE(a.ProcessState());
        EXPECT_GE(a.m_pos.x, lastX);
        lastX = a.m_pos.x;
        EXPECT_EQ(a.m_state, 1);
        // The height follows the ground.
        EXPECT_FLOAT_EQ(a.m_pos.y, m_attr.GetHeight(a.m_pos.x, a.m_pos.z));
    }
    EXPECT_GT(a.m_walkDistance, 0.0f);
    EXPECT_NEAR(a.m_roty, 90.0f, 0.5f);
    Advance(30);
    a.ProcessState();
    EXPECT_EQ(a.m_state, 0);
    EXPECT_FLOAT_EQ(a.m_pos.x, gx);
    EXPECT_FLOAT_EQ(a.m_pos.z, gz);
    EXPECT_EQ(m_mode->m_lastFollowTime, 0u);
    EXPECT_EQ(m_mode->m_followMissedTime, 0u);
}

TEST_F(ActorStatesTest, ALatePathIsFoundAgainFromNowAtTenThirteenths) {
    Monster a;
    // The start lies ten seconds back, long after a one-cell walk would have ended. The path is
    // then timed from now at a quicker pace: 150 * 10 / 13 is 115.4, cut to 115.
    a.m_moveStartServerTime = ServerNow() - 10000;
    ASSERT_TRUE(a.FindPath(5, 5, 8, 8, 6, 5, 150));
    EXPECT_EQ(a.m_moveStartServerTime, ServerNow());
    ASSERT_EQ(a.m_path.m_cells.size(), 2u);
    EXPECT_EQ(a.m_path.m_cells[1].time - a.m_path.m_cells[0].time, 115u);
}

TEST_F(ActorStatesTest, APathWhoseFirstTimeIsZeroNeverMoves) {
    Monster a;
    a.m_pos.Set(3, 0, 3);
    // A zero time on the first cell keeps the actor in place: after 250 ms of steps x is still
    // exactly 3.
    a.m_path.m_cells = {PathCell{5, 5, 0, 0}, PathCell{6, 5, 0, 0}};
    a.SetState(1, 0);
    for (int i = 0; i < 5; ++i) {
        Advance(50);
        a.ProcessState();
        EXPECT_EQ(a.m_pos.x, 3.0f);
    }
}

TEST_F(ActorStatesTest, TheHurtSlideLastsTwoHundredMilliseconds) {
    Monster a;
    // Groups go up to 96 and each holds eight directions, so a full set needs 104 actions.
    a.SetActRes(PutAction("m", Actions(104, 20)));
    a.m_pos.Set(0, 0, 0);
    a.m_knockbackX = 20.0f;
    a.m_knockbackZ = 0.0f;
    a.SetState(4, 0);
    // Set after the state is entered, so that the entry cannot replace it. The slow motion keeps
    // the actor in state 4 past the end of the slide.
    a.m_motionSpeed = 100.0f; // a hurt motion longer than the slide
    a.m_lastProcessTime = 100000;
    float last = 0.0f;
    // The ninth step passes the 200 ms mark, so it also shows that the slide stops at 20 and does
    // not overshoot. After two steps, 48 ms, less than half the way may be covered.
    for (int i = 1; i <= 9; ++i) { // 216 ms in steps of 24
        Advance(24);
        a.ProcessState();
        EXPECT_GE(a.m_pos.x, last) << i;
        EXPECT_LE(a.m_pos.x, 20.0f) << i;
        if (i <= 2) {
            EXPECT_LT(a.m_pos.x, 10.0f) << i;
        }
        last = a.m_pos.x;
    }
    EXPECT_NEAR(a.m_pos.x, 20.0f, 0.01f);
    EXPECT_EQ(a.m_state, 4);
    // A hurt motion that ends earlier lands on the point at once.
    Monster b;
    b.SetActRes(PutAction("m1", Actions(104, 1)));
    b.m_knockbackX = 30.0f;
    b.SetState(4, 0);
    // One frame at this speed is over within the 30 ms step, so the actor jumps the whole 30 units
    // and goes back to standing.
    b.m_motionSpeed = 1.0f;
    Advance(30);
    b.ProcessState();
    EXPECT_EQ(b.m_pos.x, 30.0f);
    EXPECT_EQ(b.m_state, 0);
}

TEST_F(ActorStatesTest, ADeadMonsterLeavesACorpseOnceItsHitsHaveLanded) {
    Monster m;
    m.SetActRes(PutAction("m", Actions(104, 2)));
    m.SetState(3, 0);
    // Due at 200000 while the clock stands at 101000 after the step, so this hit is still waiting
    // and holds back the corpse.
    m.m_hitQueue.push_back(CGameActor::MakeHitRecord(26, 0, 200000, 0, 0, 0, 0, 0, 0, 0, 1));
    Advance(1000);
    EXPECT_TRUE(m.ProcessState());
    EXPECT_EQ(m.m_corpses, 0);
    m.m_hitQueue.clear();
    // False tells the caller that the actor is finished. It comes with the one corpse, as soon as
    // the queue is empty.
    EXPECT_FALSE(m.ProcessState());
    EXPECT_EQ(m.m_corpses, 1);
    CGameActor player;
    player.m_job = 3;
    player.SetActRes(PutAction("m", Actions(104, 2)));
    player.SetState(3, 0);
    Advance(1000);
    // A dead player stays in state 3 with an empty queue and is not finished by the same step.
    EXPECT_TRUE(player.ProcessState());
    EXPECT_EQ(player.m_state, 3);
}

TEST_F(ActorStatesTest, PosesStartTheirEffects) {
    Monster a;
    a.SetState(21, 0);
    EXPECT_TRUE(a.HasEffect(449));
    // One scripted pose may take over from another; the refusal seen in IgnoredStateChanges was
    // for the unscripted state 4.
    a.SetState(19, 0);
    EXPECT_TRUE(a.HasEffect(445));
    EXPECT_TRUE(a.HasEffect(411));
    a.SetState(19, 0); // the earlier 445 goes, a new one comes
    // Null entries are skipped. The second entry into 19 replaces 445 but adds another 411, so the
    // count is four and not three.
    int count = 0;
    for (CVelEffect* e : a.m_effectList)
        count += e != nullptr;
    EXPECT_EQ(count, 4); // 449, 411, 411, 445
}

TEST_F(ActorStatesTest, TheAttackFrameIsTheAtkEventOrTheOneBeforeTheLast) {
    ActionFixture act = Actions(8, 5);
    // Frame 3 points at "atk" and frame 1 at a sound, so the search must go by the event's name
    // and not take the first event it meets.
    act.events = {"hit.wav", "atk"};
    act.actions[0][3].eventIndex = 1;
    act.actions[0][1].eventIndex = 0;
    Monster a;
    a.SetActRes(PutAction("atk", act));
    EXPECT_EQ(a.GetAttackFrame(), 3);
    // Action 1 has been given no event, so the frame before the last is used: 5 - 2 = 3. With a
    // single frame that would be -1, and the result is held at 0.
    a.m_curAction = 1;
    EXPECT_EQ(a.GetAttackFrame(), 3);
    Monster b;
    b.SetActRes(PutAction("one", Actions(8, 1)));
    EXPECT_EQ(b.GetAttackFrame(), 0);
}

struct PickRow {
    int job;
    int monsterKind;
    int guild;
    int objectType;
    float first[2];  // attack flag on, off
    float second[2]; // with Shift
    int kind;
};

TEST_F(ActorStatesTest, PickRecordsCarryTheirPriorityKindAndTag) {
    static constexpr int kOwnGuild = 7;
    m_player.m_guildId = kOwnGuild;
    // A guild mate keeps the same priorities whatever the attack flag, while the other players of
    // job 1 swap 400 and 100 with it. Holding Shift turns the two sets round for both.
    const PickRow rows[] = {
        {1, 0, kOwnGuild, 4, {100, 100}, {400, 400}, 0},
        {1, 0, 9, 4, {400, 100}, {100, 400}, 0},
        {1, 0, 0, 4, {400, 100}, {100, 400}, 0},
        {100, 0, 0, 4, {200, 200}, {100, 100}, 0},
        {1002, 100, 0, 4, {50, 50}, {50, 50}, 3},
        {1002, 0, 0, 4, {400, 400}, {200, 200}, 0},
        {6001, 0, 0, 4, {200, 200}, {200, 200}, 4},
        {1002, 0, 0, 10, {400, 400}, {200, 200}, 4},
        {40, 0, 0, 9, {0, 0}, {0, 0}, 4},
    };
    for (const PickRow& r : rows)
        for (int shift = 0; shift < 2; ++shift)
            for (int flag = 0; flag < 2; ++flag) {
                g_actorPicker.Clear();
                // Built without quarters, so the record lies in the picker's own list, and a fresh
                // build for each case leaves it there alone.
                g_actorPicker.Build(0, 0, 0, 640, 480);
                m_world.m_attackFlag = flag;
                m_mode->m_isShiftAtPick = shift;
                CGameActor a;
                a.m_gid = 55;
                a.m_job = r.job;
                a.m_monsterKind = r.monsterKind;
                a.m_guildId = r.guild;
                a.m_objectType = uint8_t(r.objectType);
                a.m_pickTag = 3;
                a.AddPickRect(SpriteBox{100, 100, 200, 200, 0.5f}, 150, 190);
                ASSERT_EQ(g_actorPicker.m_entries.size(), 1u);
                const PickEntry& e = *g_actorPicker.m_entries.front();
                // Index 0 of a pair is for the flag being on. The box depth of 0.5 is added to the
                // priority, so 400 is stored as 400.5.
                const float p = shift ? r.second[flag ? 0 : 1] : r.first[flag ? 0 : 1];
                EXPECT_FLOAT_EQ(e.priorityA, 0.5f + p) << r.job << " " << shift << flag;
                EXPECT_FLOAT_EQ(e.priorityB, 0.5f + p);
                EXPECT_EQ(e.type, PickType(r.kind)) << r.job;
                EXPECT_EQ(e.id, 55);
                EXPECT_EQ(e.job, r.job);
                EXPECT_EQ(e.tag, 3);
                EXPECT_EQ(a.m_screenX, 150);
            }
    // An aimed skill that reverses Shift swaps the sets back.
    g_actorPicker.Clear();
    m_world.m_attackFlag = 1;
    // Shift with the flag on would give this stranger 100; the reversal brings back the 400 of the
    // set without Shift.
    m_mode->m_isShiftAtPick = 1;
    m_mode->m_reverseShift = 1;
    CGameActor other;
    other.m_job = 1;
    other.AddPickRect(SpriteBox{100, 100, 200, 200, 0.0f}, 0, 0);
    EXPECT_FLOAT_EQ(g_actorPicker.m_entries.front()->priorityA, 400.0f);
    m_world.m_attackFlag = 0;
    m_mode->m_isShiftAtPick = m_mode->m_reverseShift = 0;
}

TEST_F(ActorStatesTest, NarrowPickBoxesAreWidenedSymmetrically) {
    g_actorPicker.Clear();
    g_actorPicker.Build(0, 0, 0, 640, 480);
    CGameActor a;
    a.AddPickRect(SpriteBox{210, 100, 200, 125, 0.0f}, 0, 0); // 10 wide, reversed; 25 high
    const PickEntry& e = *g_actorPicker.m_entries.front();
    // The least size grows with the screen width and is 40 at 640. The width of 10 then gains 15
    // on both sides, giving 185 to 225. The height gains (40 - 25) / 2, cut to 7, giving 93 to
    // 132, one short of 40.
    const int minimum = int(float(g_renderer ? g_renderer->m_screenWidth : 640) / 640.0f * 40.0f);
    const int addW = (minimum - 10) / 2, addH = (minimum - 25) / 2;
    EXPECT_EQ(e.left, 200.0f - float(addW));
    EXPECT_EQ(e.right, 210.0f + float(addW));
    EXPECT_EQ(e.top, 100.0f - float(addH));
    EXPECT_EQ(e.bottom, 125.0f + float(addH));
}

} // namespace

namespace {

// Boxes of actors drawn anywhere, out to the ends of the int range, widen to the minimum without
// overflow, keep their sides, and are filed and found on a picker with quarters.
TEST_F(ActorStatesTest, PickBoxesFromTheEndsOfTheIntRangeWidenWithoutOverflow) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    const int64_t minimum =
        int64_t(float(g_renderer ? g_renderer->m_screenWidth : 640) / 640.0f * 40.0f);
    // Each side pair widened by half the shortfall, the sides taken as 64-bit numbers.
    auto widen = [minimum](int64_t low, int64_t high) {
        // The sides become floats before they are moved. Near the ends of the int range floats lie
        // 128 or more apart, so a shift of 20 vanishes there; the expected values take the same
        // steps and can be compared exactly.
        float a = float(low), b = float(high);
        // The full range is 4294967295 wide, which does not fit an int, hence the 64-bit
        // subtraction. At a minimum of 40, a box with both sides at -1 widens to -21 and 19.
        if (high - low < minimum) {
            const int64_t half = (minimum - (high - low)) / 2;
            a -= float(half);
            b += float(half);
        }
        return std::pair<float, float>{a, b};
    };
    const SpriteBox boxes[] = {
        {kLow, kLow, kHigh, kHigh, 0.0f},   {kHigh, kHigh, kLow, kLow, 0.0f},
        {kHigh, kHigh, kHigh, kHigh, 0.0f}, {kLow, kLow, kLow, kLow, 0.0f},
        {-1, kHigh, -1, kHigh, 0.0f},       {kHigh, -1, kLow, 5, 0.0f},
    };
    for (const SpriteBox& box : boxes) {
        SCOPED_TRACE(
            ::testing::PrintToString(std::vector<int>{box.left, box.top, box.right, box.bottom}));
        g_actorPicker.Clear();
        g_actorPicker.Build(1, 0, 0, 640, 480);
        CGameActor a;
        a.AddPickRect(box, 0, 0);
        // Left and right are put in order first, while top and bottom are passed on as they stand.
        const auto [left, right] =
            widen(std::min(box.left, box.right), std::max(box.left, box.right));
        const auto [top, bottom] = widen(box.top, box.bottom);
        // Counted over all the quarters: a box must be filed in exactly one of them, even when it
        // covers the whole screen.
        size_t filed = 0;
        for (const auto& child : g_actorPicker.m_children)
            for (const PickEntry* e : child->m_entries) {
                ++filed;
                EXPECT_EQ(e->left, left);
                EXPECT_EQ(e->right, right);
                EXPECT_EQ(e->top, top);
                EXPECT_EQ(e->bottom, bottom);
            }
        EXPECT_EQ(filed, 1u);
    }
    // A box that spans the screen is found under the cursor.
    g_actorPicker.Clear();
    g_actorPicker.Build(1, 0, 0, 640, 480);
    CGameActor spanning;
    spanning.m_job = 1002;
    spanning.AddPickRect(SpriteBox{kLow, kLow, kHigh, kHigh, 0.5f}, 0, 0);
    // The cursor is at the centre of the 640 by 480 area, and the box has to be found there
    // although a single quarter holds it.
    EXPECT_NE(g_actorPicker.Pick(320.0f, 240.0f), nullptr);
}

} // namespace
