// The local player's actor: its requests to the game mode, recorded by the mode, with the clock
// held by hand on a small open map; and the effect setting it sends at entry to a scripted zone
// peer.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "actors/entry_records.h"
#include "actors/item.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "net/packet_key_stream.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "support/fake_clock.h"
#include "support/login_peers.h"
#include "support/mapless_game_mode.h"
#include "ui/framework/ui_singletons.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Drives a CPlayer with messages and single OnProcess steps, then reads what it asked for from the
// mode's m_requests. The fixture makes a mapless mode the current one in g_modeMgr, lets the world
// create the player from the session's values and empties the log, so a test counts from zero.
// Time moves only through m_clock, which lets throttles and chase intervals be checked to the
// millisecond. Where a server answer is needed, the test sends the path message itself. The last
// test works without the fixture: it constructs a player while connected to a local peer and
// compares the bytes received.
constexpr uint32_t kOwnId = 1000;
constexpr uint32_t kTargetId = 2000;
// Cells of the open quarter of the map, where cells and positions agree.
constexpr int kStartX = 30, kStartY = 30;

using Request = CGameMode::ModeRequest;

struct Launch {
    int effectId;
    Vector3d pos;
    int lifetime;
};

// Records launches instead of making them, so a test can check the id, place and lifetime; the
// fourth argument is not kept.
class LaunchingGameMode : public CGameMode {
public:
    void SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime, int) override {
        m_launches.push_back({effectId, pos, lifetime});
    }
    std::vector<Launch> m_launches;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        g_session.isEffectOn = 1; // as the session's reset leaves it
        m_attr.SetSize(48, 48);
        m_mode = std::make_unique<LaunchingGameMode>();
        AttachMaplessWorld(*m_mode);
        // The world only borrows the map: m_attr belongs to the fixture and outlives the mode,
        // which TearDown destroys.
        m_mode->m_world->m_attr = &m_attr;
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        // Account, pace and start cell must be in the session before CreatePlayer, because the new
        // player takes its id, speed and position from them.
        g_session.m_accountId = kOwnId;
        g_session.m_ownMoveSpeed = 150;
        g_session.m_playerAttackRange = 1;
        g_session.SetMapPosition(kStartX, kStartY, 0);
        m_mode->m_world->CreatePlayer();
        m_player = m_mode->m_world->m_player;
        // Drops whatever was asked for during creation, so the counts in the tests cover only
        // their own steps.
        m_mode->m_requests.clear();
    }
    void TearDown() override {
        m_mode.reset();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        g_session.m_accountId = 0;
        g_session.SetMapPosition(0, 0, 0);
    }

    // A monster of the world standing at a cell, offset inside it by (dx, dz) world units.
    CGameActor* AddTarget(int cellX, int cellY, int moveSpeed, float dx = 0, float dz = 0) {
        auto* actor = new CGameActor;
        actor->m_gid = kTargetId;
        actor->m_job = 1002;
        actor->m_moveSpeed = moveSpeed;
        actor->m_cellX = cellX;
        actor->m_cellY = cellY;
        float x = 0, z = 0;
        m_mode->CellToWorld(cellX, cellY, x, z);
        actor->m_pos = {x + dx, 0.0f, z + dz};
        m_mode->m_world->m_objects.push_back(actor);
        m_mode->m_world->m_actors.push_back(actor);
        return actor;
    }
    // Returns copies in the order of asking and leaves the log as it is, so counts keep growing
    // during a test unless it clears m_requests itself.
    std::vector<Request> Sent(int message) const {
        std::vector<Request> out;
        for (const Request& r : m_mode->m_requests)
            if (r.message == message)
                out.push_back(r);
        return out;
    }
    size_t Moves() const { return Sent(MM_REQ_MOVE).size(); }
    void Send(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
        m_player->SendMsg(nullptr, message, a, b, c, 0);
    }
    void Step() { m_player->OnProcess(); }

    // Stands still until a test advances it, so several steps can happen at the same instant.
    FakeClock m_clock{100000};
    C3dAttr m_attr;
    std::unique_ptr<LaunchingGameMode> m_mode;
    CPlayer* m_player = nullptr;
};

TEST_F(PlayerTest, StandsOnTheEntryCellFacingTheEntryDirection) {
    float x = 0, z = 0;
    m_mode->CellToWorld(kStartX, kStartY, x, z);
    EXPECT_FLOAT_EQ(m_player->m_pos.x, x);
    EXPECT_FLOAT_EQ(m_player->m_pos.z, z);
    EXPECT_FLOAT_EQ(m_player->m_roty, 180.0f);
    EXPECT_EQ(m_player->m_gid, kOwnId);
    EXPECT_EQ(m_player->m_moveSpeed, 150);
    EXPECT_EQ(m_player->m_isPickable, 1);
    EXPECT_EQ(m_player->m_proc, 0);
    EXPECT_EQ(m_player->m_afterMoveCellX, -1);
    EXPECT_TRUE(m_player->HasEffect(164));
}

TEST_F(PlayerTest, AMoveWithinASecondOfTheLastIsDropped) {
    Send(CPlayer::kMsgMoveRequest, 33, 30);
    // The limit is inclusive: exactly 1000 ms after the first move a request is still dropped, and
    // at 1001 ms it passes.
    m_clock.Advance(1000);
    Send(CPlayer::kMsgMoveRequest, 34, 30);
    // Message 17 comes to the same throttle.
    Send(CPlayer::kMsgMoveToCell, 35, 30);
    EXPECT_EQ(Moves(), 1u);
    m_clock.Advance(1);
    // This passes only because the two dropped requests did not restart the wait. They were not
    // queued either: the second move sent is to 36, not to 34 or 35.
    Send(CPlayer::kMsgMoveToCell, 36, 30);
    const std::vector<Request> moves = Sent(MM_REQ_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].a, 33);
    EXPECT_EQ(moves[1].a, 36);
    EXPECT_EQ(moves[1].b, 30);
    // A path from the server opens the throttle again.
    const ActorMoveInfo path{0, kStartX, kStartY, 8, 8, 31, 30};
    Send(CPlayer::kMsgMove, reinterpret_cast<intptr_t>(&path));
    // The clock has not moved since the request for 36, so only the path message can have let this
    // one through.
    Send(CPlayer::kMsgMoveRequest, 37, 30);
    EXPECT_EQ(Moves(), 3u);
}

TEST_F(PlayerTest, WhileSeatedIntentionsAreRefusedAndAMoveWaitsForStandingUp) {
    // The target exists, so a refusal below comes from sitting and not from an unknown id.
    AddTarget(40, 30, 150);
    m_player->SetState(6, 1);
    ASSERT_EQ(m_player->m_state, 6);
    struct Case {
        int message;
        intptr_t a, b, c;
    };
    const SkillInfo skill;
    const Case refused[] = {
        {CPlayer::kMsgAttack, kTargetId, 1, 0},
        {CPlayer::kMsgPickUp, 77, 0, 0},
        {CPlayer::kMsgSkillOnActor, kTargetId, 28, 0},
        {CPlayer::kMsgChase, kTargetId, 0, 0},
        {CPlayer::kMsgSkillOnCell, 21, 35, 30},
        {CPlayer::kMsgSkillOnObject, 9, intptr_t(&skill), 0},
    };
    for (const Case& c : refused) {
        Send(c.message, c.a, c.b, c.c);
        // A refused intention leaves no trace in m_proc, so it cannot start by itself after
        // standing up.
        EXPECT_EQ(m_player->m_proc, 0) << c.message;
    }
    // Unlike the others, a move is kept: the cell is remembered, m_moveAfterAction is raised, and
    // the change to state 0 sends the request and lowers the flag.
    Send(CPlayer::kMsgMoveToCell, 35, 31);
    EXPECT_EQ(Moves(), 0u);
    EXPECT_EQ(m_player->m_moveAfterAction, 1);
    m_player->SetState(0, 1);
    const std::vector<Request> moves = Sent(MM_REQ_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].a, 35);
    EXPECT_EQ(moves[0].b, 31);
    EXPECT_EQ(m_player->m_moveAfterAction, 0);
    // Standing, the same intentions are taken.
    Send(CPlayer::kMsgAttack, kTargetId, 1);
    EXPECT_EQ(m_player->m_proc, CPlayer::kProcAttack);
}

// Option bit 1 leaves only a few skills to the player.
TEST_F(PlayerTest, UnderOptionBitOneOnlyTheListedSkillsAreTaken) {
    AddTarget(40, 30, 150);
    m_player->m_effectState = 1u << 1;
    // The last column is the m_proc expected afterwards, with 0 for a refusal. What is allowed
    // depends on the message too: 592 is taken on an actor but refused on a cell.
    struct Case {
        int message;
        intptr_t a, b;
        int proc;
    } cases[] = {
        {CPlayer::kMsgAttack, kTargetId, 1, 0},
        {CPlayer::kMsgSkillOnActor, kTargetId, 28, 0},
        {CPlayer::kMsgSkillOnActor, kTargetId, 592, CPlayer::kProcSkillOnActor},
        {CPlayer::kMsgSkillOnCell, 592, 35, 0},
        {CPlayer::kMsgSkillOnCell, 529, 35, CPlayer::kProcSkillOnCell},
        {CPlayer::kMsgPickUp, 77, 0, 0},
    };
    for (const Case& c : cases) {
        // An accepted intention would otherwise still stand in m_proc when the next case is
        // judged.
        m_player->m_proc = 0;
        Send(c.message, c.a, c.b);
        EXPECT_EQ(m_player->m_proc, c.proc) << c.message << " " << c.b;
    }
    Send(CPlayer::kMsgSit);
    EXPECT_TRUE(Sent(MM_REQ_ACT).empty());
    // With the bit gone the same message gets through, which shows that the bit alone held it
    // back.
    m_player->m_effectState = 0;
    Send(CPlayer::kMsgSit);
    ASSERT_EQ(Sent(MM_REQ_ACT).size(), 1u);
    EXPECT_EQ(Sent(MM_REQ_ACT)[0].a, 2);
}

TEST_F(PlayerTest, AMoveAskedDuringAnAttackGoesWhenTheAttackEnds) {
    m_player->SetState(2, 1);
    ASSERT_EQ(m_player->m_state, 2);
    // State 2 holds the move back just as sitting does, and the return to state 0 releases it.
    Send(CPlayer::kMsgMoveToCell, 32, 33);
    EXPECT_EQ(Moves(), 0u);
    m_player->SetState(0, 1);
    ASSERT_EQ(Moves(), 1u);
    EXPECT_EQ(Sent(MM_REQ_MOVE)[0].a, 32);
}

// A target slower than four thirds of the own pace (a larger value per cell) is chased at its
// exact place every 1200 ms; any other at its cell every 450 ms.
TEST_F(PlayerTest, ThePursuitOfATargetFollowsItsPace) {
    // The own pace is 150, so the limit is 200. A target at 300 is above it and is chased by its
    // place; one at exactly 200 is not slower than the limit and is chased by its cell.
    struct Case {
        int speed;
        int proc;
        uint32_t interval;
    } cases[] = {{300, CPlayer::kProcAttackMoving, 1200}, {200, CPlayer::kProcAttack, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Rebuilds mode and player so that no throttle or log carries over from the first case.
        // The clock is not reset and simply runs on.
        TearDown();
        SetUp();
        CGameActor* target = AddTarget(40, 30, c.speed, 0, 2.0f);
        Send(CPlayer::kMsgAttack, kTargetId, 1);
        ASSERT_EQ(m_player->m_proc, c.proc);
        // A chase step needs more than the interval to have passed, hence the extra millisecond.
        m_clock.Advance(c.interval + 1);
        Step();
        ASSERT_EQ(Moves(), 1u);
        // Range 1: five units short of the goal, on the player's side.
        EXPECT_EQ(Sent(MM_REQ_MOVE)[0].a, 39);
        // The server's path answer opens the move throttle; the target walks on and the next
        // chase waits for its interval.
        const ActorMoveInfo path{0, kStartX, kStartY, 8, 8, 39, 30};
        Send(CPlayer::kMsgMove, reinterpret_cast<intptr_t>(&path));
        float x = 0, z = 0;
        m_mode->CellToWorld(45, 33, x, z);
        target->m_cellX = 45;
        target->m_cellY = 33;
        target->m_pos = {x, 0, z + 2.0f};
        // Exactly one interval after the last chase nothing may be sent yet; the single
        // millisecond added below tips it over.
        m_clock.Advance(c.interval);
        Step();
        EXPECT_EQ(Moves(), 1u);
        m_clock.Advance(1);
        Step();
        ASSERT_EQ(Moves(), 2u);
        // The target stands 2 units off its cell's position. Only the chase of the exact place
        // should include that offset in its goal.
        const float goalZ = c.proc == CPlayer::kProcAttackMoving ? z + 2.0f : z;
        int32_t wantX = 0, wantY = 0;
        // The expected cell comes from the mode's own search, so what is checked is the goal and
        // range the player passes to it, not the search itself.
        m_mode->FindFreeCellToward(m_player->m_pos.x, m_player->m_pos.z, x, goalZ, 1, wantX, wantY);
        EXPECT_EQ(Sent(MM_REQ_MOVE)[1].a, wantX);
        EXPECT_EQ(Sent(MM_REQ_MOVE)[1].b, wantY);
    }
}

TEST_F(PlayerTest, LargeTargetsAreReachedFromFurtherAway) {
    CGameActor* target = AddTarget(40, 30, 150);
    EXPECT_FLOAT_EQ(m_player->AttackRangeAdjust(target, 30.0f), 30.0f);
    // Model kind 1 takes 20 off the distance, but never below zero: 30 becomes 10, and 12 becomes
    // 0 rather than -8.
    target->m_modelKind = 1;
    EXPECT_FLOAT_EQ(m_player->AttackRangeAdjust(target, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(m_player->AttackRangeAdjust(target, 12.0f), 0.0f);
    // The approach cell moves five cells on by the side the goal lies on.
    struct Case {
        float dx, dz;
        int cellX, cellY;
    } cases[] = {{10, 0, 15, 10},  {0, 10, 10, 5},  {-10, 0, 5, 10},
                 {0, -10, 10, 15}, {10, 10, 15, 5}, {-10, -10, 5, 5}};
    // Each axis is treated alone, and an offset of zero leaves its cell unchanged. A goal at
    // greater x adds 5 to the cell's x, while one at greater z takes 5 from its y, so (10, 10)
    // turns cell (10, 10) into (15, 5).
    for (const Case& c : cases) {
        int x = 10, y = 10;
        m_player->PushApproachCell(target, m_player->m_pos.x + c.dx, m_player->m_pos.z + c.dz, x,
                                   y);
        EXPECT_EQ(x, c.cellX) << c.dx << "," << c.dz;
        EXPECT_EQ(y, c.cellY) << c.dx << "," << c.dz;
    }
}

TEST_F(PlayerTest, AnAttackInReachIsAskedOncePerTargetAtMostEvery1200Ms) {
    AddTarget(kStartX + 1, kStartY, 150);
    Send(CPlayer::kMsgAttack, kTargetId, 1);
    m_clock.Advance(1);
    Step();
    const auto acts = [&] { return Sent(MM_REQ_ACT); };
    ASSERT_EQ(acts().size(), 1u);
    EXPECT_EQ(acts()[0].a, 7);
    EXPECT_EQ(acts()[0].b, intptr_t(kTargetId));
    // Far more than 1200 ms pass, so here it is the once-per-target flag that prevents a second
    // request.
    m_clock.Advance(2000);
    Step();
    EXPECT_EQ(acts().size(), 1u);
    // A new target resets the flag; the 1200 ms still hold.
    Send(CPlayer::kMsgChase, kTargetId);
    // Now 2100 ms since the first request, so the time limit is met and the reset flag lets the
    // second one out.
    m_clock.Advance(100);
    Step();
    EXPECT_EQ(acts().size(), 2u);
    // The flag is reset again but no time has passed, so this time the 1200 ms limit does the
    // refusing.
    Send(CPlayer::kMsgChase, kTargetId);
    Step();
    EXPECT_EQ(acts().size(), 2u);
    EXPECT_EQ(Moves(), 0u);
}

TEST_F(PlayerTest, ASkillOutOfReachIsUsedAtOnceFromItsApproachCell) {
    AddTarget(44, kStartY, 150);
    // The level travels in a message of its own, ahead of the skill, and comes out as the third
    // value of the request.
    Send(CPlayer::kMsgSkillLevel, 3);
    Send(CPlayer::kMsgSkillOnActor, kTargetId, 28);
    ASSERT_EQ(m_player->m_proc, CPlayer::kProcSkillOnActor);
    // Makes the player's own cell count as the last one walked to. The skill then goes out
    // although the target is 14 cells away, and no move is asked for.
    m_player->m_lastMoveCellX = kStartX;
    m_player->m_lastMoveCellY = kStartY;
    Step();
    const std::vector<Request> uses = Sent(MM_REQ_USE_SKILL);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].a, 28);
    EXPECT_EQ(uses[0].b, intptr_t(kTargetId));
    EXPECT_EQ(uses[0].c, 3);
    EXPECT_EQ(m_player->m_proc, 0);
    EXPECT_EQ(Moves(), 0u);

    // Elsewhere the player walks first, to the approach cell.
    m_player->m_lastMoveCellX = m_player->m_lastMoveCellY = -1;
    Send(CPlayer::kMsgSkillOnActor, kTargetId, 28);
    Step();
    EXPECT_EQ(Sent(MM_REQ_USE_SKILL).size(), 1u);
    ASSERT_EQ(Moves(), 1u);
    EXPECT_EQ(Sent(MM_REQ_MOVE)[0].a, 43);
    EXPECT_EQ(m_player->m_lastMoveCellX, 43);
}

TEST_F(PlayerTest, ASkillOnACellInReachIsSentWithItsRecord) {
    Send(CPlayer::kMsgSkillLevel, 5);
    Send(CPlayer::kMsgSkillOnCell, 21, kStartX + 1, kStartY);
    Step();
    const std::vector<Request> uses = Sent(MM_REQ_USE_CELL_SKILL);
    ASSERT_EQ(uses.size(), 1u);
    // The record holds the skill, the cell's x and y, and then the level sent beforehand.
    EXPECT_EQ(uses[0].record[0], 21);
    EXPECT_EQ(uses[0].record[1], kStartX + 1);
    EXPECT_EQ(uses[0].record[2], kStartY);
    EXPECT_EQ(uses[0].record[3], 5);
    EXPECT_EQ(m_player->m_proc, 0);
}

TEST_F(PlayerTest, TheOwnCharacterNeverReportsItsCellOrItsGoing) {
    m_player->NotifyPosition();
    m_player->NotifyRemoved();
    m_player->SetState(6, 1);
    EXPECT_EQ(m_mode->m_actorCells.count(kOwnId), 0u);
    EXPECT_TRUE(m_mode->m_requests.empty());
    // Any other actor does.
    CGameActor* other = AddTarget(33, 33, 150);
    // Shows that the mode does record cells, so the empty result for the own id means something.
    other->NotifyPosition();
    EXPECT_EQ(m_mode->m_actorCells.count(kTargetId), 1u);
}

TEST_F(PlayerTest, DyingTellsTheGameModeOnce) {
    m_player->SetState(3, 1);
    EXPECT_EQ(Sent(MM_HIDE_POINTER_MARK).size(), 1u);
    EXPECT_EQ(m_mode->m_isPlayerDead, 1);
    ASSERT_EQ(m_mode->m_launches.size(), 1u);
    EXPECT_EQ(m_mode->m_launches[0].effectId, 372);
    EXPECT_EQ(m_mode->m_launches[0].lifetime, 300);
    EXPECT_FLOAT_EQ(m_mode->m_launches[0].pos.x, m_player->m_pos.x);
    // Dying again is ignored, and so is the change to state 0: a dead player stays in state 3 and
    // the mode hears nothing more.
    m_player->SetState(3, 1);
    m_player->SetState(0, 1);
    EXPECT_EQ(Sent(MM_HIDE_POINTER_MARK).size(), 1u);
    EXPECT_EQ(m_player->m_state, 3);
}

// Facing 180 degrees on cell (30, 30): the head turns before the body does.
TEST_F(PlayerTest, TurningTowardsACellTurnsTheHeadFirst) {
    // Head direction 1 is the side of greater cell x and 2 the side of smaller. For a cell 90
    // degrees aside the body makes up half the angle, so 180 becomes 135 on one side and 225 on
    // the other.
    struct Case {
        int cellX, cellY;
        int headDir;
        float facing;
    } cases[] = {
        {30, 35, 0, 180.0f}, // straight ahead
        {30, 25, 0, 0.0f},   // behind: the body turns
        {35, 35, 1, 180.0f}, // 45 degrees aside: the head alone
        {35, 30, 1, 135.0f}, // 90 degrees: the head, and the body half way
        {25, 30, 2, 225.0f},
    };
    for (const Case& c : cases) {
        // A turn is worked out from the present facing and head, so both are set back before each
        // case.
        m_player->m_roty = 180.0f;
        m_player->m_headDir = 0;
        m_mode->m_requests.clear();
        Send(CPlayer::kMsgTurnToCell, c.cellX, c.cellY);
        EXPECT_EQ(m_player->m_headDir, c.headDir) << c.cellX << "," << c.cellY;
        EXPECT_FLOAT_EQ(m_player->m_roty, c.facing) << c.cellX << "," << c.cellY;
        const std::vector<Request> turns = Sent(MM_REQ_CHANGE_DIR);
        ASSERT_EQ(turns.size(), 1u);
        // The request goes out even when nothing turns, as for the cell straight ahead, and
        // carries the head direction as its second value.
        EXPECT_EQ(turns[0].b, c.headDir);
    }
}

TEST_F(PlayerTest, APickUpNextToTheItemIsAskedOnce) {
    auto* item = new CItem;
    item->m_objectId = 55;
    float x = 0, z = 0;
    m_mode->CellToWorld(kStartX + 1, kStartY, x, z);
    item->m_pos = {x, 0, z};
    // The item is entered in the general object list and in the item list.
    m_mode->m_world->m_objects.push_back(item);
    m_mode->m_world->m_items.push_back(item);
    // Both rounds end with m_proc back at 0, but only the first sends a request. The item's id
    // stays in m_pickupItemIds, and the second attempt comes to nothing.
    for (int i = 0; i < 2; ++i) {
        Send(CPlayer::kMsgPickUp, 55);
        Step();
        EXPECT_EQ(m_player->m_proc, 0);
    }
    const std::vector<Request> picks = Sent(MM_REQ_0865);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].a, 55);
    EXPECT_EQ(m_mode->m_pickupItemIds.count(55), 1u);
}

// Entering the game (count 2) the status options show the running statuses; after a map change
// (count 3 and on) the actor shows them itself; never twice.
TEST_F(PlayerTest, TheOwnStatusesShowOnceOnEveryNewActor) {
    // One running status, 86, whose effect on the actor has the id 203 counted below.
    g_statusTimers = {{86, 999999, 0, 0}};
    for (int count : {2, 3}) {
        g_enterCount = count;
        auto* player = new CPlayer;
        m_mode->m_world->m_objects.push_back(player);
        int shown = 0;
        for (const CVelEffect* e : player->m_effectList)
            shown += e->m_effectId == 203;
        EXPECT_EQ(shown, 1) << count;
        // Making the actor at count 2 moves the count on to 3, and making one at 3 leaves it
        // there.
        EXPECT_EQ(g_enterCount, 3);
    }
    // Count and timers are globals, so they are emptied for the tests that follow.
    g_enterCount = 0;
    g_statusTimers.clear();
}

TEST(PlayerEffectSetting, IsSentAtEntryByteForByteToTheZoneServer) {
    InitTrigTables();
    // The value sent is the reverse of the setting: effects on gives 0, effects off gives 1.
    struct Case {
        int effectsOn;
        uint8_t value;
    } cases[] = {{1, 0}, {0, 1}};
    for (const Case& c : cases) {
        SetZonePacketKeys();
        int key = 0;
        if (g_packetKeyStream) {
            // Looks ahead on a copy, so the real stream is not advanced and the player's packet
            // uses the very key worked out here. Without a stream the key stays 0 and the first
            // two bytes are expected plain.
            CPacketKeyStream next = *g_packetKeyStream;
            key = next.Next();
        }
        ScriptedLoginPeer zone;
        zone.Accept();
        // Six bytes: 0x1D and 0x02, each XORed with one of the key's two low bytes, then the value
        // in four bytes, lowest first, with no key applied.
        zone.Expect(Bytes{uint8_t(0x1D ^ (key & 0xFF)), uint8_t(0x02 ^ ((key >> 8) & 0xFF)),
                          c.value, 0, 0, 0});
        zone.Start();
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = zone.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
        // Has to be set before the player is constructed, since the constructor sends the packet.
        // The block ends the player's life at once; nothing more is needed of it.
        g_session.isEffectOn = c.effectsOn;
        { CPlayer player; }
        // Nothing else runs the connection here, so it is pumped by hand until the peer has
        // finished its script.
        EXPECT_TRUE(
            PumpUntil([] { ConnectionInstance()->PumpConnection(); }, [&] { return zone.Done(); }));
        EXPECT_TRUE(zone.Finish()) << ::testing::PrintToString(zone.Problems());
        // Each case opens its own connection to a new peer, so this one must be closed first.
        ConnectionInstance()->CloseConnection();
    }
    // Puts the effect setting and the plain keys back for later tests, as there is no fixture to
    // do it.
    g_session.isEffectOn = 1;
    SetPlainPacketKeys();
}

} // namespace
