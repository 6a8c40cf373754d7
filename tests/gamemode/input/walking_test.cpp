// Clicks on the ground walk the player at a bounded pace, to the first free cell on the line
// towards the player when the clicked one is blocked; the follow repeat keeps after a player.

#include "input_fixture.h"

#include "platform/clock.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using WalkingTest = InputModeTest;

// Builds the message a walk is expected to send. The last field is spelled out as 0 because the
// tests compare whole messages, so a stray extra argument would fail them too.
PlayerMsg Walk(int x, int y) {
    return {CPlayer::kMsgMoveToCell, x, y, 0};
}
PlayerMsg Turn(int x, int y) {
    return {CPlayer::kMsgTurnToCell, x, y, 0};
}

// One search: the player's cell, the clicked cell, the blocked cells and the expected answer. With
// found false the last two numbers are never compared, so those rows give 0, 0.
struct LineCase {
    const char* name;
    int playerX, playerY;
    int clickX, clickY;
    std::vector<std::pair<int, int>> walls;
    bool found;
    int foundX, foundY;
};

// Both corners belong to the block: Block(6, 6, 9, 9) gives 16 cells and Block(2, 4, 5, 6) gives
// 12. A second corner below the first gives no cells.
std::vector<std::pair<int, int>> Block(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> cells;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            cells.push_back({x, y});
    return cells;
}

class ReachableLine : public WalkingTest, public ::testing::WithParamInterface<LineCase> {};

// The rows fix the order in which cells are tried round a blocked centre: on the x + 1 side first
// the same y, then y + 1, then y - 1. With the player at (2, 2), a click on (8, 8) and 6..9 walled
// both ways, the centres (8, 8) and (7, 7) have no free neighbour. Round (6, 6) the cells (7, 6)
// and (7, 7) are walls, so (7, 5) is the answer.
TEST_P(ReachableLine, SearchesTheLineTowardsThePlayer) {
    const LineCase& c = GetParam();
    PlayerCell(c.playerX, c.playerY);
    for (auto [x, y] : c.walls)
        Wall(x, y);
    // The search takes the clicked cell and hands back the found one through the same two
    // variables, so they are copies and the case itself stays unchanged.
    int32_t x = c.clickX, y = c.clickY;
    EXPECT_EQ(m_mode->FindReachableCell(&x, &y), c.found);
    if (c.found) {
        EXPECT_EQ(x, c.foundX);
        EXPECT_EQ(y, c.foundY);
    }
}

// The player at (2, 5); clicks to the east along x, to the north along y.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachableLine,
    ::testing::Values(
        LineCase{"CentreFirst", 2, 5, 9, 5, {{9, 5}}, true, 10, 5},
        LineCase{"NeighboursInOrder", 2, 5, 9, 5, {{9, 5}, {10, 5}, {10, 6}}, true, 10, 4},
        LineCase{"NextStepWhenTheNeighbourhoodIsFull",
                 2,
                 5,
                 9,
                 5,
                 {{8, 4}, {8, 5}, {8, 6}, {9, 4}, {9, 5}, {9, 6}, {10, 4}, {10, 5}, {10, 6}},
                 true,
                 7,
                 5},
        LineCase{"TheRowFollowsTheDiagonal", 2, 2, 8, 8, Block(6, 6, 9, 9), true, 7, 5},
        LineCase{"OwnRowAlongY", 5, 2, 5, 2, {}, false, 0, 0},
        LineCase{"NothingFreeBeforeThePlayer", 2, 5, 4, 5, Block(2, 4, 5, 6), false, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(WalkingTest, TheFirstCandidateWithoutAPathEndsTheSearch) {
    PlayerCell(2, 5);
    // A closed box round (9..11, 4..6): its cells qualify but no path reaches them, while the
    // free cells nearer the player would have had one.
    for (int y = 2; y <= 8; ++y)
        Wall(8, y);
    for (int x = 8; x <= 11; ++x) {
        Wall(x, 2);
        Wall(x, 8);
    }
    // The clicked cell itself is blocked, which forces the search on to its neighbours, the free
    // cells shut inside the box.
    Wall(10, 5);
    int32_t x = 10, y = 5;
    EXPECT_FALSE(m_mode->FindReachableCell(&x, &y));
    // A failed search leaves the clicked x in place instead of the candidate it gave up on.
    EXPECT_EQ(x, 10);
}

TEST_F(WalkingTest, ReachableCellsAreFreeUntakenAndNotTheCurrentGoal) {
    EXPECT_TRUE(m_mode->IsReachableCell(7, 7));
    Wall(7, 7, 5);
    EXPECT_FALSE(m_mode->IsReachableCell(7, 7));
    // The entry in m_actorCells is enough to take the cell; no actor with id 42 is created here.
    m_mode->m_actorCells[42] = {8, 8};
    EXPECT_FALSE(m_mode->IsReachableCell(8, 8));
    // The goal of the last move is refused although the cell is free and no actor stands on it.
    m_player->m_lastMoveCellX = 6;
    m_player->m_lastMoveCellY = 7;
    EXPECT_FALSE(m_mode->IsReachableCell(6, 7));
    // A cell off the map must be answered with false, since the line search can ask about
    // neighbours beyond the edge.
    EXPECT_FALSE(m_mode->IsReachableCell(-1, 3));
}

// Both limits must be exceeded, not just met: a press walks at 226 ms and a held button at 601 ms,
// while exactly 600 ms sends nothing. The times run on the test's own clock, so the edges are
// exact.
TEST_F(WalkingTest, ClicksWalkAtMostEvery225AndAHeldButtonEvery600) {
    ASSERT_TRUE(PointAtCell(8, 6));
    // Puts the last request a second back, so the pace cannot hold up the first click.
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->ProcessGroundClick(0);
    ASSERT_EQ(m_player->msgs, (std::vector<PlayerMsg>{Walk(8, 6)}));
    // A second press 200 ms later is too soon; at 226 ms it walks.
    m_clock.Advance(200);
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_player->msgs.size(), 1u);
    // 200 + 26 ms counts from the first walk. The refused click in between must not restart the
    // wait, or this one would come after only 26 ms.
    m_clock.Advance(26);
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_player->msgs.size(), 2u);
    // Held: nothing before 600 ms have passed, then one walk.
    Buttons(kButtonHeld, kButtonIdle);
    m_clock.Advance(600);
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_player->msgs.size(), 2u);
    m_clock.Advance(1);
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_player->msgs.size(), 3u);
    m_clock.Advance(601);
    // Even after 601 ms a held button repeats nothing while this flag is 0.
    m_mode->m_canRepeatMove = 0;
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_player->msgs.size(), 3u);
}

TEST_F(WalkingTest, ShiftASeatedPlayerOrAChatRoomOnlyTurn) {
    ASSERT_TRUE(PointAtCell(8, 6));
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    Hold(VK_SHIFT);
    m_mode->ProcessGroundClick(0);
    Let(VK_SHIFT);
    m_player->m_state = 6;
    // 300 ms is over the 225 ms pace, so each click is judged by the player's state and not
    // dropped for coming too soon.
    m_clock.Advance(300);
    m_mode->ProcessGroundClick(0);
    m_player->m_state = 0;
    std::vector<PlayerMsg> expected{Turn(8, 6), Turn(8, 6)};
    // The third turn is expected only if the window could be made, as the rule for a chat room
    // cannot be seen without one.
    if (g_windowMgr.MakeWindow(kChatRoomWnd)) {
        m_clock.Advance(300);
        m_mode->ProcessGroundClick(0);
        g_windowMgr.DeleteWindow(kChatRoomWnd);
        expected.push_back(Turn(8, 6));
    }
    EXPECT_EQ(m_player->msgs, expected);
}

TEST_F(WalkingTest, CtrlATakenClickOrADragLeaveTheGround) {
    ASSERT_TRUE(PointAtCell(8, 6));
    Buttons(kButtonPressed, kButtonIdle);
    // With the pace long satisfied, an empty message list can only come from Ctrl, the taken click
    // or the drag.
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    Hold(VK_CONTROL);
    EXPECT_EQ(m_mode->ProcessGroundClick(0), 0);
    Let(VK_CONTROL);
    // An argument of 1 says that something else already took the click; it comes back as the
    // result and the ground is left alone.
    EXPECT_EQ(m_mode->ProcessGroundClick(1), 1);
    m_mode->m_dragInfo.kind = 1;
    m_mode->ProcessGroundClick(0);
    m_mode->m_dragInfo.kind = 0;
    EXPECT_TRUE(m_player->msgs.empty());
}

// The pending skill is handled ahead of the Ctrl check that stops a walk. Two messages go out in a
// fixed order: the skill id with the cell, then the level on its own.
TEST_F(WalkingTest, AGroundSkillIsUsedAtTheCell) {
    ASSERT_TRUE(PointAtCell(8, 6));
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->m_skillUseState = 1;
    m_mode->m_skillUseId = 12;
    m_mode->m_skillUseLevel = 3;
    Hold(VK_CONTROL); // the skill goes out, the walk does not
    EXPECT_EQ(m_mode->ProcessGroundClick(0), 1);
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgSkillOnCell, 12, 8, 6},
                                                      {CPlayer::kMsgSkillLevel, 3, 0, 0}}));
}

TEST_F(WalkingTest, AFollowedPlayerBackWithin10001MsIsFollowedAgain) {
    // No button may be down, because a press ends the follow.
    Buttons(kButtonIdle, kButtonIdle);
    CPc* other = MakeActor(900, 1, 8, 5);
    m_mode->m_followTargetId = 900;
    m_mode->ProcessFollow();
    ASSERT_EQ(m_player->msgs, (std::vector<PlayerMsg>{Walk(8, 5)}));
    // Gone: missed from now; back after 10000 ms it is followed again.
    other->m_isDeadBody = 1;
    // 1500 ms takes the next call past the one-second pace of the follow steps, and that call is
    // the first to miss the actor.
    m_clock.Advance(1500);
    m_mode->ProcessFollow();
    m_clock.Advance(10000);
    m_mode->ProcessFollow();
    EXPECT_EQ(m_mode->m_followTargetId, 900);
    other->m_isDeadBody = 0;
    other->m_pos.x += 5.0f; // one cell east
    // The clock has not moved since the last call, so this walk also shows that a call which
    // misses the actor does not use up the one-second pace.
    m_mode->ProcessFollow();
    EXPECT_EQ(m_player->msgs.back(), Walk(9, 5));
    // Gone for 10001 ms: the follow ends.
    other->m_isDeadBody = 1;
    m_clock.Advance(1);
    m_mode->ProcessFollow();
    m_clock.Advance(10001);
    m_mode->ProcessFollow();
    EXPECT_EQ(m_mode->m_followTargetId, 0);
}

// A step needs more than 1000 ms since the last one: nothing at 1000, a second walk at 1001. The
// followed player has not moved, so the walk is repeated even to the same cell.
TEST_F(WalkingTest, FollowStepsOncePerSecondAndAnyPressEndsIt) {
    Buttons(kButtonIdle, kButtonIdle);
    MakeActor(900, 1, 8, 5);
    m_mode->m_followTargetId = 900;
    m_mode->ProcessFollow();
    m_clock.Advance(1000);
    m_mode->ProcessFollow();
    EXPECT_EQ(m_player->msgs.size(), 1u);
    m_clock.Advance(1);
    m_mode->ProcessFollow();
    EXPECT_EQ(m_player->msgs.size(), 2u);
    Buttons(kButtonPressed, kButtonIdle);
    m_mode->ProcessFollow();
    EXPECT_EQ(m_mode->m_followTargetId, 0);
    // The press clears the time of the last step along with the target, so no old time is left for
    // the next follow.
    EXPECT_EQ(m_mode->m_lastFollowTime, 0u);
}

} // namespace

namespace {

TEST_F(WalkingTest, AltAndTheSecondaryButtonChooseTheHomunculusCell) {
    ASSERT_TRUE(PointAtCell(8, 6));
    MakeActor(900, 6001, 3, 3);
    g_session.m_homunId = 900;
    g_session.m_isHomunculusOnMap = 1;
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    Buttons(kButtonIdle, kButtonPressed);
    Hold(VK_MENU);
    // A press already spent on a target is only cleared.
    m_mode->m_companionSelections[0].consumed = 1;
    m_mode->ProcessGroundClick(0);
    EXPECT_EQ(m_mode->m_companionSelections[0].consumed, 0);
    // The first call cleared the consumed press and returned to normal; now the waiting target
    // choice is dropped in favour of the cell under the pointer.
    m_mode->m_companionSelections[0].targetChosen = 1;
    m_mode->ProcessGroundClick(0);
    // g_session outlives the test, so the homunculus is taken out again before the results are
    // checked.
    g_session.m_homunId = -1;
    g_session.m_isHomunculusOnMap = 0;
    const CGameMode::CompanionSelection& pick = m_mode->m_companionSelections[0];
    EXPECT_EQ(pick.targetChosen, 0);
    EXPECT_EQ(pick.cellX, 8);
    EXPECT_EQ(pick.cellY, 6);
    EXPECT_TRUE(m_player->msgs.empty());
}

} // namespace
