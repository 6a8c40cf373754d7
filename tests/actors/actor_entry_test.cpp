// Actors entering the view, walking, sliding, dashing, jumping, dying and leaving, on a flat map.

#include "combat_scene.h"

#include "app/mode_messages.h"
#include "common/random.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/pet_monster_talk.h"

namespace {

// Fixture for tests that drive a CombatActor through SendMsg and then read its public fields, the
// world's actor lists, the messages sent to the mode and the effects started. Entry tests build a
// bare actor with NewActor, fill a record with Entry or MoveEntry, adjust single fields and pass
// it by Send; later tests mostly use AddActor, which takes the id and job up front. Position
// checks go through CellCentre. Session, replay and random state are global, so tests that change
// them put values back at their end.
class EntryTest : public CombatSceneTest {
protected:
    // Fills the fields that the entry tests share; a test overrides others, such as the palette,
    // effect bits or accessories, before it sends the record.
    ActorEntryInfo Entry(int id, int job, int x, int y) const {
        ActorEntryInfo e;
        e.id = id;
        e.job = job;
        e.x = x;
        e.y = y;
        e.dir = 2;
        e.speed = 150;
        e.head = 3;
        return e;
    }
    ActorMoveEntryInfo MoveEntry(int id, int job, int x0, int y0, int x1, int y1) const {
        ActorMoveEntryInfo e;
        e.id = id;
        e.job = job;
        // The walk starts at the current server time, so no part of the path has been covered when
        // the record is handled.
        e.moveStartTime = int32_t(g_session.GetServerTime());
        e.x0 = x0;
        e.y0 = y0;
        // Sub-cell 8 is the cell's centre: the offset is (8 - 8) sixteenths, which is 0.
        e.subX0 = 8;
        e.subY0 = 8;
        e.x1 = x1;
        e.y1 = y1;
        e.speed = 150;
        e.head = 3;
        return e;
    }
    // The actor has no id or job yet; the entry message has to supply them. It goes into both
    // world lists, which hold the raw pointer, and the tests never delete it.
    CombatActor* NewActor() {
        auto* actor = new CombatActor;
        m_world->m_objects.push_back(actor);
        m_world->m_actors.push_back(actor);
        return actor;
    }
    // The record travels as an integer holding its address, so its type is lost and the message
    // must match the struct passed. The pointer is not const because a handler may write into the
    // record, which some tests check.
    void Send(CGameActor* actor, int message, void* record, intptr_t b = 0) {
        actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(record), b, 0, 0);
    }
    // Only x and z are filled in from the map, so callers compare those two and leave y alone.
    Vector3d CellCentre(int x, int y) const {
        Vector3d p;
        m_mode->CellToWorld(x, y, p.x, p.z);
        return p;
    }
};

TEST_F(EntryTest, ANewActorStandsOnItsCellFacingItsDirection) {
    CombatActor* a = NewActor();
    ActorEntryInfo e = Entry(3001, 1002, 4, 7);
    e.xSize = 3;
    e.ySize = 5;
    e.pickTag = 9;
    Send(a, AM_ENTER_NEW, &e);
    EXPECT_EQ(a->m_gid, 3001u);
    EXPECT_EQ(a->m_job, 1002);
    EXPECT_EQ(m_world->GetActor(3001), a);
    const Vector3d c = CellCentre(4, 7);
    EXPECT_FLOAT_EQ(a->m_pos.x, c.x);
    EXPECT_FLOAT_EQ(a->m_pos.z, c.z);
    // The angle fits 180 + 45 * dir, modulo 360: direction 2 gives 270, and direction 7 gives 495
    // - 360 = 135.
    EXPECT_FLOAT_EQ(a->m_roty, 270.0f);
    EXPECT_EQ(a->m_cellX, 4);
    EXPECT_EQ(a->m_cellY, 7);
    EXPECT_EQ(a->m_xSize, 3);
    EXPECT_EQ(a->m_ySize, 5);
    EXPECT_EQ(a->m_moveSpeed, 150);
    EXPECT_EQ(a->m_pickTag, 9);
    EXPECT_EQ(a->m_state, 0);
    // Any direction value still faces one of the eight.
    e.dir = 7;
    Send(a, AM_ENTER_STAND, &e);
    EXPECT_FLOAT_EQ(a->m_roty, 135.0f);
    // Direction -1 wraps to 7 and gives the same 135 degrees, not an angle outside the eight.
    e.dir = -1;
    Send(a, AM_ENTER_STAND, &e);
    EXPECT_FLOAT_EQ(a->m_roty, 135.0f);
}

TEST_F(EntryTest, HeadPaletteSevenMarksAPet) {
    for (int message : {AM_ENTER_STAND, AM_ENTER_NEW, AM_ENTER_MOVING, AM_ENTER_NEW_MOVING}) {
        for (int palette : {0, 7}) {
            CombatActor* a = NewActor();
            ActorEntryInfo e = Entry(3100, 1002, 4, 4);
            ActorMoveEntryInfo m = MoveEntry(3100, 1002, 4, 4, 6, 4);
            e.headPalette = m.headPalette = palette;
            const bool moving = message == AM_ENTER_MOVING || message == AM_ENTER_NEW_MOVING;
            // The moving messages read an ActorMoveEntryInfo and the standing ones an
            // ActorEntryInfo. Through a void pointer a mismatch would compile and be read with the
            // wrong layout.
            Send(a, message, moving ? static_cast<void*>(&m) : static_cast<void*>(&e));
            EXPECT_EQ(a->m_monsterKind, palette == 7 ? 100 : 3) << message;
        }
    }
}

TEST_F(EntryTest, SpawnKinds) {
    struct Row {
        int kind;
        int effectBits;
        uint8_t alpha;
        bool appears;
    };
    const Row rows[] = {
        {0, 0, 255, false},      {1, 0, 0x44, false}, {2, 0, 255, true},
        {2, 1 << 6, 255, false}, {3, 0, 255, false},
    };
    for (const Row& row : rows) {
        // Clearing the list lets the search for effect 344 see only what this row's entry started.
        Started().clear();
        CombatActor* a = NewActor();
        ActorEntryInfo e = Entry(3200, 1002, 4, 4);
        e.effectState = row.effectBits;
        // The spawn kind goes in the second message parameter, not in the record. Kind 1 enters
        // with alpha 0x44, and kind 2 starts effect 344 unless effect bit 6 is set.
        Send(a, AM_ENTER_NEW, &e, row.kind);
        EXPECT_EQ(a->m_color.a, row.alpha) << row.kind;
        EXPECT_EQ(a->m_color.r, 255) << row.kind;
        EXPECT_EQ(FindStarted(a, 344) != nullptr, row.appears) << row.kind;
    }
}

TEST_F(EntryTest, TheGuildFlagCarriesItsGuildInTheHeadgear) {
    CombatActor* a = NewActor();
    ActorEntryInfo e = Entry(3300, 722, 4, 4);
    e.accessory2 = 0x12;
    e.accessory3 = -1; // taken as an unsigned 16-bit value
    e.shield = 4;
    Send(a, AM_ENTER_NEW, &e);
    // The guild id is (accessory2 << 16) | accessory3. With 0x12 and -1 cut to 0xFFFF that is
    // 0x12FFFF; a sign-extended -1 would overwrite the upper half. The shield field supplies the
    // emblem version, and both results are written back into the record.
    EXPECT_EQ(e.guildId, 0x12FFFF);
    EXPECT_EQ(e.emblemVersion, 4);
    EXPECT_EQ(a->m_guildId, 0x12FFFF);
}

TEST_F(EntryTest, ADerivedSpriteJobIsWrittenBackIntoTheRecord) {
    CombatActor* a = NewActor();
    ActorEntryInfo e = Entry(3400, 4054, 4, 4);
    e.effectState = 1 << 19;
    Send(a, AM_ENTER_NEW, &e);
    // The handler changes the caller's record, so code that reads the job after the message sees
    // 4080 and not the 4054 that was sent.
    EXPECT_EQ(e.job, 4080);
}

TEST_F(EntryTest, ReplayPlaybackShowsTheStandState) {
    CReplayMgr::GetInstance()->SetState(6);
    // Pairs of the record's state and the expected actor state: 1 becomes 3, 2 becomes 6, and
    // other values, here 0 and 5, become 0.
    const std::pair<int, int> rows[] = {{1, 3}, {2, 6}, {0, 0}, {5, 0}};
    for (const auto& [stand, state] : rows) {
        CombatActor* a = NewActor();
        ActorEntryInfo e = Entry(3500, 1002, 4, 4);
        e.state = stand;
        Send(a, AM_ENTER_NEW, &e);
        EXPECT_EQ(a->m_state, state) << stand;
    }
    // The replay manager is a singleton, so state 6 would outlast this test. Once it is back at 0,
    // the same record state 1 leaves the actor in state 0.
    CReplayMgr::GetInstance()->SetState(0);
    CombatActor* a = NewActor();
    ActorEntryInfo e = Entry(3500, 1002, 4, 4);
    e.state = 1;
    Send(a, AM_ENTER_NEW, &e);
    EXPECT_EQ(a->m_state, 0);
}

TEST_F(EntryTest, AWalkerEntersAtItsSubCell) {
    // In sixteenths of a cell from the centre: (0, 15) is half a cell toward -x and seven
    // sixteenths toward +z.
    const float s = float(m_attr.m_cellSize) / 16.0f;
    const std::pair<std::pair<int, int>, std::pair<float, float>> rows[] = {
        {{8, 8}, {0.0f, 0.0f}}, {{0, 15}, {-8 * s, 7 * s}}, {{15, 0}, {7 * s, -8 * s}}};
    for (const auto& [sub, offset] : rows) {
        CombatActor* a = NewActor();
        ActorMoveEntryInfo m = MoveEntry(3600, 1002, 4, 4, 8, 4);
        m.subX0 = sub.first;
        m.subY0 = sub.second;
        Send(a, AM_ENTER_NEW_MOVING, &m);
        const Vector3d c = CellCentre(4, 4);
        EXPECT_FLOAT_EQ(a->m_pos.x, c.x + offset.first) << sub.first;
        EXPECT_FLOAT_EQ(a->m_pos.z, c.z + offset.second) << sub.second;
        EXPECT_EQ(a->m_state, 1);
        // The logical cell is already the destination, 8, while the position is still at the start
        // cell.
        EXPECT_EQ(a->m_cellX, 8);
        EXPECT_EQ(a->m_pathIndex, 0);
    }
}

TEST_F(EntryTest, WalksWhosePathIsNotFound) {
    // A known walker keeps its motion; a new one and a plain move stand.
    CombatActor* a = NewActor();
    // Starting from state 2 makes the outcomes distinguishable: a result of 2 means the state was
    // kept, 0 means the actor was made to stand.
    a->SetState(2, 1);
    ActorMoveEntryInfo m = MoveEntry(3700, 1002, 4, 4, 500, 500);
    Send(a, AM_ENTER_MOVING, &m);
    EXPECT_EQ(a->m_state, 2);
    CombatActor* b = NewActor();
    b->SetState(2, 1);
    Send(b, AM_ENTER_NEW_MOVING, &m);
    EXPECT_EQ(b->m_state, 0);
    CombatActor* c = NewActor();
    c->SetState(2, 1);
    ActorMoveInfo move{int32_t(g_session.GetServerTime()), 4, 4, 8, 8, 500, 500};
    Send(c, AM_MOVE, &move);
    EXPECT_EQ(c->m_state, 0);
    // A path that exists walks.
    move.x1 = 9;
    move.y1 = 4;
    // This actor never received an entry record, which is where the others get their speed, so it
    // is set by hand before the walk.
    c->m_moveSpeed = 150;
    Send(c, AM_MOVE, &move);
    EXPECT_EQ(c->m_state, 1);
    EXPECT_EQ(c->m_cellX, 9);
    EXPECT_EQ(c->m_moveStartServerTime, uint32_t(move.moveStartTime));
}

TEST_F(EntryTest, SlideSpeeds) {
    struct Row {
        int msPerCell;
        int afterMove;
        uint32_t step;
        uint8_t keepDirection;
        uint8_t frozen;
    };
    // A speed of 0 selects a default step, 2 normally or 55 when m_afterMoveMotion is set, and
    // keeps the direction. An explicit 30 is used as given and freezes the motion instead.
    const Row rows[] = {{0, 0, 2, 1, 0}, {0, 1, 55, 1, 0}, {30, 0, 30, 0, 1}};
    for (const Row& row : rows) {
        CombatActor* a = AddActor(3800, 1002, 4, 4);
        a->m_afterMoveMotion = row.afterMove;
        a->SendMsg(nullptr, AM_SLIDE_TO_CELL, 9, 4, row.msPerCell, 0);
        // The step is read from the last two path cells, so the test must stop here if the path is
        // too short to index.
        ASSERT_GE(a->m_path.m_cells.size(), 3u);
        const size_t n = a->m_path.m_cells.size();
        EXPECT_EQ(a->m_path.m_cells[n - 1].time - a->m_path.m_cells[n - 2].time, row.step);
        EXPECT_EQ(a->m_keepDirection, row.keepDirection);
        EXPECT_EQ(a->m_isMotionFreezed, row.frozen);
        EXPECT_EQ(a->m_state, 1);
        EXPECT_EQ(a->m_cellX, 9);
        const Vector3d goal = CellCentre(9, 4);
        EXPECT_FLOAT_EQ(a->m_pos.x, goal.x);
    }
}

TEST_F(EntryTest, ASlideWithoutAPathCancelsTheCompanionsOrders) {
    // The two orders differ in their last value: the homunculus order is active, the mercenary
    // order is not. Only the active one is wiped by the failed slide, so x stays 5 in the other.
    g_session.m_homunMoveOrder = {3, 4, 1};
    g_session.m_mercMoveOrder = {5, 6, 0};
    CombatActor* a = AddActor(3900, 1002, 4, 4);
    a->SetState(2, 1);
    a->SendMsg(nullptr, AM_SLIDE_TO_CELL, 500, 500, 0, 0);
    EXPECT_EQ(a->m_state, 0);
    EXPECT_EQ(g_session.m_homunMoveOrder.active, 0);
    EXPECT_EQ(g_session.m_homunMoveOrder.x, 0);
    EXPECT_EQ(g_session.m_mercMoveOrder.x, 5);
    g_session.m_mercMoveOrder = {};
}

TEST_F(EntryTest, APlayerDashesWithItsEffect) {
    CombatActor* a = AddActor(4000, 1, 4, 4);
    a->SendMsg(nullptr, AM_DASH, 9, 4, 0, 0);
    const StartedEffect* dash = FindStarted(a, 166);
    ASSERT_NE(dash, nullptr);
    // The preset: a white colour in its position and a lifetime of 100.
    EXPECT_FLOAT_EQ(dash->effect->m_pos.x, 250.0f);
    EXPECT_FLOAT_EQ(dash->effect->m_pos.z, 250.0f);
    EXPECT_EQ(dash->effect->m_lifetime, 100);
    const auto slides = a->Received(AM_SLIDE_TO_CELL);
    ASSERT_EQ(slides.size(), 1u);
    // The dash is carried out as a slide message with 15 as its time per cell. Being non-zero, it
    // takes the explicit-speed case of SlideSpeeds, which is why the motion is frozen below.
    EXPECT_EQ(slides[0].c, 15);
    EXPECT_EQ(a->m_curMotion, 7);
    EXPECT_EQ(a->m_isMotionFreezed, 1);
    // A monster dashes without it.
    CombatActor* m = AddActor(4001, 1002, 4, 6);
    m->SendMsg(nullptr, AM_DASH, 9, 6, 0, 0);
    EXPECT_EQ(FindStarted(m, 166), nullptr);
}

TEST_F(EntryTest, AJumpKeepsTheHeight) {
    CombatActor* a = AddActor(4100, 1002, 4, 4);
    a->m_pos.y = -7.0f;
    a->SendMsg(nullptr, AM_PLACE_AT_CELL, 12, 13, 0, 0);
    const Vector3d c = CellCentre(12, 13);
    EXPECT_FLOAT_EQ(a->m_pos.x, c.x);
    EXPECT_FLOAT_EQ(a->m_pos.z, c.z);
    EXPECT_FLOAT_EQ(a->m_pos.y, -7.0f);
    EXPECT_EQ(a->m_cellX, 12);
    EXPECT_EQ(a->m_cellY, 13);
}

TEST_F(EntryTest, ADeadBodyGivesItsIdUp) {
    struct Row {
        int job;
        uint8_t objectType;
        bool body;
    };
    // Jobs 3998 and 3999 sit on either side of a limit, and 1000 lies just below the monsters. Job
    // 45 counts as a body here with object type 9.
    const Row rows[] = {{1002, 4, true}, {3998, 4, true},  {6001, 4, true}, {45, 9, true},
                        {1, 4, false},   {1000, 4, false}, {3999, 4, false}};
    uint32_t id = 1234;
    for (const Row& row : rows) {
        CombatActor* a = AddActor(++id, row.job);
        a->m_objectType = row.objectType;
        a->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
        EXPECT_EQ(a->m_state, 3) << row.job;
        EXPECT_EQ(a->m_gid, id) << row.job;
        // A body keeps its own m_gid but can no longer be looked up by it, and the mode is told
        // once to remove its cell. A player stays findable.
        EXPECT_EQ(m_world->GetActor(id) == nullptr, row.body) << row.job;
        EXPECT_EQ(m_mode->CountSent(MM_REMOVE_ACTOR_CELL, intptr_t(id)), row.body ? 1 : 0)
            << row.job;
        // A body is not removed by an id either.
        EXPECT_EQ(m_world->RemoveActor(id), !row.body) << row.job;
    }
    // A player who dies with queued hits dies at once.
    CombatActor* p = AddActor(4200, 1);
    p->m_hitQueue.push_back(
        CGameActor::MakeHitRecord(AM_HIT, 5, 200000, 4200, 1, -1, -1, -1, 0, 1, 1));
    p->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
    EXPECT_EQ(p->m_state, 3);
}

TEST_F(EntryTest, TheOwnHomunculusDies) {
    g_session.m_homunId = 4300;
    g_session.m_isHomunculusOnMap = 1;
    CombatActor* h = AddActor(4300, 6001);
    h->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 0);
    EXPECT_EQ(h->m_state, 3);
    // The homunculus id is dropped first, so the next death can match only the mercenary id.
    g_session.m_homunId = -1;
    g_session.m_merId = 4301;
    g_session.m_isMercenaryOnMap = 1;
    CombatActor* m = AddActor(4301, 6017);
    m->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_isMercenaryOnMap, 0);
    EXPECT_NE(m->m_state, 3); // nothing more happens to a mercenary
    g_session.m_merId = -1;
}

TEST_F(EntryTest, StandingUpAndDying) {
    CombatActor* a = AddActor(4400, 1002);
    m_mode->m_pendingAction = 1;
    // Each field starts at the opposite of its expected value, so every check proves that standing
    // up changed it.
    a->m_isPickable = 0;
    a->m_isLieOnGround = 1;
    a->m_state = 6;
    a->SendMsg(nullptr, AM_STAND_UP, 0, 0, 0, 0);
    EXPECT_EQ(a->m_state, 0);
    EXPECT_EQ(a->m_isPickable, 1);
    EXPECT_EQ(a->m_isLieOnGround, 0);
    EXPECT_EQ(m_mode->m_pendingAction, 0);
    a->SendMsg(nullptr, AM_DIE, 0, 0, 0, 0);
    EXPECT_EQ(a->m_state, 3);
}

TEST_F(EntryTest, LeavingFadesOutEvenAtTheClocksWrap) {
    CombatActor* a = AddActor(4500, 1002);
    // The fade lasts 510. From this clock value the unsigned sum wraps to exactly 0, yet the
    // stored end is 1, so the end time stays non-zero. From 1000 it is simply 1510.
    m_clock.Set(0xFFFFFFFFu - 509u);
    a->SendMsg(nullptr, AM_LEAVE, 0, 0, 0, 0);
    EXPECT_EQ(a->m_fadeOutEnd, 1u);
    EXPECT_EQ(a->m_gid, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_hasShadow, 0);
    CombatActor* b = AddActor(4501, 1002);
    m_clock.Set(1000);
    b->SendMsg(nullptr, AM_LEAVE, 0, 0, 0, 0);
    EXPECT_EQ(b->m_fadeOutEnd, 1510u);
}

} // namespace

namespace {

// ScriptedDraw is a plain function without captures, so the value it returns has to live in a
// global that the test sets before each draw.
int g_nextDraw = 0;
int ScriptedDraw() {
    return g_nextDraw;
}

TEST_F(EntryTest, TheOwnPetThatHasStoodAWhileSometimesTalksAndShowsAFace) {
    struct Row {
        uint32_t waited;
        int draw;
        bool talks;
        bool stillWaiting;
    };
    // The wait must exceed 3000, so 3000 itself does nothing. After that the pet talks when draw %
    // 100 is below 25: 24 talks, 25 does not. The waiting time is cleared in both cases, so a
    // failed draw also ends the wait.
    const Row rows[] = {
        {3000, 0, false, true},   {3001, 24, true, false},  {3001, 25, false, false},
        {5000, 99, false, false}, {5000, 100, true, false}, // 100 mod 100 is 0
    };
    g_session.m_petValues[1] = 50;
    g_session.m_petValues[2] = 600;
    const int hunger = GetPetLevel100(50);
    const int intimacy = GetPetLevel1000(600);
    SetRandSource(ScriptedDraw);
    uint32_t id = 4000;
    for (const Row& r : rows) {
        CombatActor* pet = AddActor(++id, 1002);
        pet->m_monsterKind = 100;
        g_session.m_petId = int(id);
        // The wait is stamped with the current clock, which is then advanced, so the elapsed time
        // is exactly r.waited whatever earlier rows added.
        pet->m_petTalkTime = platform::timeGetTime();
        m_clock.Advance(r.waited);
        g_nextDraw = r.draw;
        m_mode->m_sent.clear();
        EXPECT_TRUE(pet->ProcessState());
        const int talk = g_session.GetPetTalkId(1002, 4, hunger);
        const int face = g_session.GetPetEmotion(hunger, intimacy, 4);
        // Talk and face go out as the same message with different values. Expecting one of each
        // relies on the two values not being equal for this hunger and intimacy.
        EXPECT_EQ(m_mode->CountSent(MM_REQ_PET_ACT, talk), r.talks ? 1 : 0) << r.waited << r.draw;
        EXPECT_EQ(m_mode->CountSent(MM_REQ_PET_ACT, face), r.talks ? 1 : 0) << r.waited << r.draw;
        EXPECT_EQ(pet->m_petTalkTime != 0, r.stillWaiting) << r.waited << r.draw;
    }
    // The random source and the session outlive the test, so the scripted draw, the pet id and the
    // pet values are all taken back.
    SetRandSource(nullptr);
    g_session.m_petId = -1;
    g_session.m_petValues[1] = g_session.m_petValues[2] = 0;
}

} // namespace
