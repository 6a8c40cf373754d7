// The pointer over actors, items and skill objects: the cursor it shows and what a click does,
// by kind, job, modifier keys and map flags.

#include "input_fixture.h"

#include "app/mode_messages.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "net/packet_ids.h"

namespace {

using PointerTargetTest = InputModeTest;

// HoverRules builds a CPc for each actor row, so the job number, the pet marks and the object type
// pick the rule, not the C++ class.
constexpr int kMonsterJob = 1002;
constexpr int kNpcJob = 100;
constexpr int kPlayerJob = 1;

// What lies under the pointer, made as the packets make it.
enum Thing { kOfJob, kPet, kMercenary, kGroundItem };

// One row of the hover table: the first fields set up the thing, the aim, Shift and the map flag,
// and the last two are what one ProcessPointerTarget call must leave behind.
struct HoverCase {
    const char* name;
    Thing thing;
    int job;
    int skillState; // 2 aims at actors
    bool shift;
    int pvp;
    // Expected m_cursorKind after the call.
    int cursor;
    // Expected return value, which does not follow from the cursor: JobOfNoTable keeps cursor 0
    // yet returns 1, and the portal is the row that returns 2.
    int result;
};

class HoverRules : public PointerTargetTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverRules, CursorAndResultByKindJobAndModifiers) {
    const HoverCase& c = GetParam();
    g_mouse.m_x = g_mouse.m_y = 30;
    // The old position equals the current one, so the rules see a pointer at rest.
    m_mode->m_oldMouseX = m_mode->m_oldMouseY = 30;
    Buttons(kButtonIdle, kButtonIdle);
    CRenderObject* thing = nullptr;
    if (c.thing == kGroundItem) {
        thing = MakeItem(500);
    } else {
        CPc* actor = MakeActor(500, c.job);
        // The job stays a monster's; these two fields alone turn the Monster row's cursor 5 and
        // result 1 into 0 and 0.
        if (c.thing == kPet)
            actor->m_head = actor->m_monsterKind = 100;
        if (c.thing == kMercenary)
            actor->m_objectType = 9;
        thing = actor;
    }
    // Files a box from 25 to 35 on both axes around the pointer at 30, and hands back only the
    // entry this call added.
    PickEntry* e = FileUnderMouse(*thing);
    ASSERT_NE(e, nullptr);
    m_mode->m_skillUseState = c.skillState;
    m_mode->m_world->m_isPvpMap = c.pvp;
    // No Let is needed, since the fixture empties the held keys when the zone is left.
    if (c.shift)
        Hold(VK_SHIFT);
    // This call sets the cursor, so it has to run before the cursor is checked.
    EXPECT_EQ(m_mode->ProcessPointerTarget(0, e), c.result);
    EXPECT_EQ(m_mode->m_cursorKind, c.cursor);
}

// Rows are best read in groups that differ in one input. A player gives cursor 0 plain, but 5 with
// Shift or on a PvP map; a monster gives 5 plain, 11 while aiming and 0 with Shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverRules,
    ::testing::Values(HoverCase{"Monster", kOfJob, kMonsterJob, 0, false, 0, 5, 1},
                      HoverCase{"MonsterWhileAiming", kOfJob, kMonsterJob, 2, false, 0, 11, 1},
                      HoverCase{"MonsterWithShift", kOfJob, kMonsterJob, 0, true, 0, 0, 1},
                      HoverCase{"Pet", kPet, kMonsterJob, 0, false, 0, 0, 0},
                      HoverCase{"Npc", kOfJob, kNpcJob, 0, false, 0, 1, 1},
                      HoverCase{"Portal", kOfJob, 45, 0, false, 0, 7, 2},
                      HoverCase{"PlayerPlain", kOfJob, kPlayerJob, 0, false, 0, 0, 0},
                      HoverCase{"PlayerWithShift", kOfJob, kPlayerJob, 0, true, 0, 5, 1},
                      HoverCase{"PlayerOnPvpMap", kOfJob, kPlayerJob, 0, false, 1, 5, 1},
                      HoverCase{"PlayerAimedWithoutShift", kOfJob, kPlayerJob, 2, false, 0, 10, 0},
                      HoverCase{"GroundItem", kGroundItem, 0, 0, false, 0, 9, 1},
                      HoverCase{"JobOfNoTable", kOfJob, 30000, 0, false, 0, 0, 1},
                      HoverCase{"HomunculusOnPvpMap", kOfJob, 6001, 0, false, 1, 5, 1},
                      HoverCase{"HomunculusElsewhere", kOfJob, 6001, 0, false, 0, 0, 0},
                      HoverCase{"MercenaryWithShift", kMercenary, 6017, 0, true, 0, 5, 1}),
    [](const auto& info) { return info.param.name; });

// Both rows turn round a result of the hover table: there a plain player gives cursor 0 and a
// monster with Shift gives 0, here both give 5.
TEST_F(PointerTargetTest, NoShiftAttacksWithoutTheModifiers) {
    struct Case {
        int job;
        bool shift;
        int cursor;
        int result;
    };
    const Case cases[] = {
        {kPlayerJob, false, 5, 1},
        {kMonsterJob, true, 5, 1},
    };
    std::vector<std::string> none;
    // Command 105 with an empty argument list switches the mode on; the flag it sets lives in
    // g_chatCommandFlags.
    m_mode->SendMsg(MM_CHAT_COMMAND, 105, reinterpret_cast<intptr_t>(&none), 0, 0);
    uint32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        g_mouse.m_x = g_mouse.m_y = 30;
        m_mode->m_oldMouseX = m_mode->m_oldMouseY = 30;
        Buttons(kButtonIdle, kButtonIdle);
        // Forgets the actor remembered in the previous round, so that it cannot decide this
        // round's cursor.
        m_mode->m_pcUnderCursorId = m_mode->m_monsterUnderCursorId = 0;
        HeldKeys().clear();
        if (c.shift)
            Hold(VK_SHIFT);
        // Earlier actors and their records stay in place, so each round needs its own id: 500,
        // then 501.
        PickEntry* e = FileUnderMouse(*MakeActor(id++, c.job));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(m_mode->ProcessPointerTarget(0, e), c.result);
        EXPECT_EQ(m_mode->m_cursorKind, c.cursor);
    }
    // The flags are global and would otherwise carry over into later tests.
    g_chatCommandFlags = ChatCommandFlags();
}

// The zone server's record of the map's rules names column 16, the party foe rule: a player
// outside the own party is a target as on a PvP map, until a record without it comes.
TEST_F(PointerTargetTest, APartyFoeMapMakesAPlayerOutsideThePartyATarget) {
    // Builds a 23-byte record: id 0x02E7 and the length, low byte first, the map type at offset 4,
    // then 17 one-byte columns from offset 6. Column 16 is therefore the last byte, at offset 22.
    auto record = [this](int16_t mapType, int8_t foe) {
        std::vector<uint8_t> p = {0xE7, 0x02, 23, 0, uint8_t(mapType), uint8_t(mapType >> 8)};
        p.resize(23, 0);
        p[6 + 16] = uint8_t(foe);
        Serve(p);
        m_mode->ProcessReceivedPackets();
        AllSent(); // the record's answer
    };
    auto hover = [this](uint32_t id) {
        g_mouse.m_x = g_mouse.m_y = 30;
        m_mode->m_oldMouseX = m_mode->m_oldMouseY = 30;
        Buttons(kButtonIdle, kButtonIdle);
        m_mode->m_pcUnderCursorId = m_mode->m_monsterUnderCursorId = 0;
        PickEntry* e = FileUnderMouse(*MakeActor(id, kPlayerJob));
        EXPECT_NE(e, nullptr);
        // ASSERT macros need a void function, so a missing entry is reported above and gives -1,
        // which matches neither expected result.
        return e ? m_mode->ProcessPointerTarget(0, e) : -1;
    };
    record(5, 1);
    EXPECT_EQ(hover(500), 1);
    EXPECT_EQ(m_mode->m_cursorKind, 5);
    // A record for another map type with the column at 0 replaces the rule, and a new player is
    // again no target.
    record(6, 0);
    EXPECT_EQ(hover(501), 0);
    EXPECT_EQ(m_mode->m_cursorKind, 0);
    // The table and its index belong to the global session, which outlives this test.
    g_session.ClearMapInfoTable();
    g_session.m_mapInfoIndex = 0;
}

TEST_F(PointerTargetTest, ARememberedMonsterMarkedAPetShowsTheNormalCursor) {
    g_mouse.m_x = g_mouse.m_y = 30;
    m_mode->m_oldMouseX = m_mode->m_oldMouseY = 30;
    Buttons(kButtonIdle, kButtonIdle);
    CNpc* pet = MakeActor<CNpc>(600, kMonsterJob);
    m_mode->m_monsterUnderCursorId = 600;
    pet->m_monsterKind = 100; // marked a pet after it was remembered
    // A ground item alone shows cursor 9, so the 0 below shows that the remembered pet decides the
    // cursor even when the entry is another thing's.
    PickEntry* e = FileUnderMouse(*MakeItem(601));
    ASSERT_NE(e, nullptr);
    m_mode->ProcessPointerTarget(0, e);
    EXPECT_EQ(m_mode->m_cursorKind, 0);
}

class PointerClickTest : public PointerTargetTest {
protected:
    void PointAt30() {
        g_mouse.m_x = g_mouse.m_y = 30;
        m_mode->m_oldMouseX = m_mode->m_oldMouseY = 30;
    }
    // The pointer is placed first because FileUnderMouse builds its box from the mouse position at
    // that moment.
    PickEntry* Over(uint32_t id, int job) {
        PointAt30();
        return FileUnderMouse(*MakeActor(id, job));
    }
    PickEntry* OverItem(uint32_t id) {
        PointAt30();
        return FileUnderMouse(*MakeItem(id));
    }
};

TEST_F(PointerClickTest, AnAimedSkillOverAMonsterIsUsedOnIt) {
    PickEntry* e = Over(500, kMonsterJob);
    m_mode->m_skillUseState = 2;
    m_mode->m_skillUseId = 5;
    m_mode->m_skillUseLevel = 4;
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->ProcessPointerTarget(0, e);
    EXPECT_EQ(m_mode->m_cursorKind, 11);
    // Two messages in this order: the target with the skill id, then the level.
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgSkillOnActor, 500, 5, 0},
                                                      {CPlayer::kMsgSkillLevel, 4, 0, 0}}));
}

TEST_F(PointerClickTest, AClickAttacksAMonsterUnlessTheLoadIsTooHeavy) {
    PickEntry* e = Over(500, kMonsterJob);
    Buttons(kButtonPressed, kButtonIdle);
    g_session.m_maxWeight = 1000;
    // The limit is 90 percent of the maximum: 900 of 1000 refuses the attack and 899 allows it.
    g_session.m_weight = 900;
    m_mode->ProcessPointerTarget(0, e);
    EXPECT_TRUE(m_player->msgs.empty());
    g_session.m_weight = 899;
    // The second press starts with no attack held, whatever the first one left.
    m_mode->m_isAttackHeld = 0;
    m_mode->ProcessPointerTarget(0, e);
    g_session.m_weight = g_session.m_maxWeight = 0;
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgAttack, 500, 1, 0}}));
    EXPECT_EQ(m_mode->m_isAttackHeld, 1);
    EXPECT_EQ(m_mode->m_isAttackLocked, 0);
    EXPECT_EQ(m_mode->m_lastAttackTargetId, 500);
}

TEST_F(PointerClickTest, CtrlClickLocksTheAttackAndTheNextPressEndsIt) {
    PickEntry* e = Over(500, kMonsterJob);
    Buttons(kButtonPressed, kButtonIdle);
    Hold(VK_CONTROL);
    m_mode->ProcessPointerTarget(0, e);
    Let(VK_CONTROL);
    // The second argument is 0 with Ctrl, against 1 for the plain click in the test above.
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgAttack, 500, 0, 0}}));
    EXPECT_EQ(m_mode->m_isAttackLocked, 1);
    EXPECT_EQ(m_mode->m_isAttackHeld, 1);
    // The button merely staying down over nothing keeps the attack; only a fresh press drops it
    // and the remembered monster.
    Buttons(kButtonHeld, kButtonIdle);
    m_mode->ProcessPointerTarget(0, nullptr);
    EXPECT_EQ(m_mode->m_isAttackHeld, 1);
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->ProcessPointerTarget(0, nullptr);
    EXPECT_EQ(m_mode->m_isAttackHeld, 0);
    EXPECT_EQ(m_mode->m_monsterUnderCursorId, 0);
}

TEST_F(PointerClickTest, AnNpcTalksOnlyToAStandingPlayer) {
    PickEntry* e = Over(600, kNpcJob);
    AllSent(); // what the map entry sent
    Buttons(kButtonPressed, kButtonIdle);
    m_player->m_state = 1; // walking
    m_mode->ProcessPointerTarget(0, e);
    EXPECT_TRUE(m_player->msgs.empty());
    // Only the name its balloon asks for: no talk.
    EXPECT_EQ(AllSent(), (std::vector<uint8_t>{0x6A, 0x09, 0x58, 0x02, 0x00, 0x00}));
    m_player->m_state = 0;
    m_mode->ProcessPointerTarget(0, e);
    // The player first turns to cell 6, 6, where MakeActor put the NPC.
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgTurnToCell, 6, 6, 0}}));
    // Packet id 0x0090, then actor 600 as 0x0258 low byte first, then 1. The name request was
    // already taken by the AllSent above.
    EXPECT_EQ(Sent(7), (std::vector<uint8_t>{0x90, 0x00, 0x58, 0x02, 0x00, 0x00, 0x01}));
}

TEST_F(PointerClickTest, ShiftWithTheSecondaryButtonFollowsAPlayer) {
    PickEntry* e = Over(700, kPlayerJob);
    Buttons(kButtonIdle, kButtonIdle);
    Hold(VK_SHIFT);
    // Following takes two steps: this one stores the player's id, and the secondary press then
    // acts on it.
    m_mode->ProcessPointerTarget(0, e); // remembered under the pointer
    ASSERT_EQ(m_mode->m_pcUnderCursorId, 700);
    Buttons(kButtonIdle, kButtonPressed);
    m_mode->ProcessPointerTarget(0, e);
    EXPECT_EQ(m_mode->m_followTargetId, 700);
    EXPECT_EQ(m_mode->m_canRepeatMove, 0);
    EXPECT_EQ(m_mode->m_isAttackHeld, 1);
}

TEST_F(PointerClickTest, APressOnAGroundItemPicksItUp) {
    PickEntry* e = OverItem(800);
    Buttons(kButtonPressed, kButtonIdle);
    EXPECT_EQ(m_mode->ProcessPointerTarget(0, e), 1);
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgPickUp, 800, 0, 0}}));
}

TEST_F(PointerClickTest, AltAndTheSameMonsterTwiceSendsTheHomunculus) {
    CPc* homunculus = MakeActor(900, 6001);
    // Ties the actor made above to the session as the player's own homunculus; it is set back to
    // -1 after the step because the session is global.
    g_session.m_homunId = 900;
    // Its AI is not loaded in the tests: the choice is kept but no command is given.
    PickEntry* e = Over(500, kMonsterJob);
    Buttons(kButtonIdle, kButtonPressed);
    Hold(VK_MENU);
    m_mode->ProcessPointerTarget(0, e);
    g_session.m_homunId = -1;
    EXPECT_EQ(homunculus->GetAICommand(0)->value[0], 0);
    // With Alt held, the press must not turn into an attack by the player.
    EXPECT_TRUE(m_player->msgs.empty());
}

} // namespace
