// Clicks on the ground: walking, ground skills and the companions' orders, the follow repeat,
// and the search for a cell the player can walk to.

#include <cstdlib>

#include "actors/player.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/input/input_keys.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/math/ray.h"
#include "render/world/path_finder.h"
#include "render/world/quad_tree.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/cursor_cell.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kPathSearchLimit = 150;
constexpr uint32_t kHoldRepeatMs = 600;
constexpr uint32_t kClickRepeatMs = 225;
// Compared with "less than", so a follow step comes at the earliest 1001 ms after the one before,
// just over a second.
constexpr uint32_t kFollowStepMs = 1001;
constexpr uint32_t kFollowMissedMs = 10001;
// Start value for the nearest hit: a ray distance has to lie below it to count, so a result equal
// to it reads as no cell.
constexpr float kNoCell = 999999.0f;
constexpr int kSitting = 6;

// The neighbourhood of a step on the line, centre first.
constexpr int kNeighbourOffsets[9][2] = {{0, 0},  {1, 0},   {1, 1}, {1, -1}, {-1, 0},
                                         {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

// The debug marker's colours for the blocked cell types and every other cell.
constexpr uint32_t kMarkerWallColour = 0xFEFF0000u;
constexpr uint32_t kMarkerWaterColour = 0xFEFFFF00u;
constexpr uint32_t kMarkerFreeColour = 0x6600FFAAu;

} // namespace

// A linear scan of the recorded actor cells. FindReachableCell runs it for up to nine candidates
// at each step of its line, so its cost grows with the number of actors.
bool CGameMode::IsCellOccupied(int32_t cellX, int32_t cellY) const {
    for (const auto& [id, cell] : m_actorCells)
        if (cell.first == cellX && cell.second == cellY)
            return true;
    return false;
}

bool CGameMode::FindPath(int32_t fromX, int32_t fromY, int32_t subX, int32_t subY, int32_t toX,
                         int32_t toY) const {
    // The path finder is global and holds a grid of its own. When that is not this world's grid,
    // the answer would belong to other terrain, so the search is refused.
    if (!m_world || !m_world->m_attr || g_pathFinder.GetAttr() != m_world->m_attr)
        return false;
    PathInfo path;
    PathRequest request;
    request.startTime = platform::timeGetTime();
    request.startX = fromX;
    request.startY = fromY;
    request.offsetX = subX;
    request.offsetY = subY;
    request.goalX = toX;
    request.goalY = toY;
    // Only the yes or no of the search leaves this method; the path itself is a local that is
    // dropped on return.
    request.speed = kPathSearchLimit;
    request.path = &path;
    return g_pathFinder.FindPath(request);
}

// The cell tests come first because they are cheap, and the path search runs only for a cell that
// passes them. A false answer is not the end of a walk: TurnOrWalk then tries FindReachableCell.
bool CGameMode::IsReachableCell(int32_t cellX, int32_t cellY) const {
    if (IsCellBlocked(cellX, cellY) || !m_world || !m_world->m_player)
        return false;
    const CPlayer* player = m_world->m_player;
    if (cellX == player->m_lastMoveCellX && cellY == player->m_lastMoveCellY)
        return false;
    int32_t px = 0, py = 0, sx = 0, sy = 0;
    WorldToSubCell(player->m_pos.x, player->m_pos.z, px, py, sx, sy);
    return FindPath(px, py, sx, sy, cellX, cellY) && !IsCellOccupied(cellX, cellY);
}

// Walks a straight line from the wanted cell back towards the player, one cell at a time along the
// longer axis, and tries each step's neighbourhood. The cell is read as input and overwritten only
// on success, so after false the caller still has what it passed in.
bool CGameMode::FindReachableCell(int32_t* cellX, int32_t* cellY) const {
    if (!cellX || !cellY || !m_world || !m_world->m_player || !m_world->m_attr)
        return false;
    const C3dAttr* attr = m_world->m_attr;
    int32_t px = 0, py = 0, sx = 0, sy = 0;
    WorldToSubCell(m_world->m_player->m_pos.x, m_world->m_player->m_pos.z, px, py, sx, sy);
    const int32_t ax = *cellX, ay = *cellY;
    // Wide differences: the cells come from clicks, but a far cell must not overflow.
    const int64_t dx = int64_t(px) - ax, dy = int64_t(py) - ay;
    // On a tie x is the main axis. The difference on the main axis can therefore be zero only when
    // both are, that is, when the wanted cell is the player's own and there is no line to follow.
    const bool yMain = std::llabs(dx) < std::llabs(dy);
    if (yMain ? ay == py : ax == px)
        return false;
    const int64_t mainDelta = yMain ? dy : dx, crossDelta = yMain ? dx : dy;
    const int64_t step = mainDelta < 1 ? -1 : 1;
    const int64_t start = yMain ? ay : ax, end = yMain ? py : px, base = yMain ? ax : ay;
    int64_t s = 0;
    // With the player at (10,10) and a click on (20,13), x is the main axis, mainDelta is -10 and
    // crossDelta -3. Each step lowers m by 1 and raises s by 3; at m = 16, s is 12 and c is 13 +
    // 12 / -10 = 12. The division truncates towards zero, so the line leaves its first row late.
    // The player's own cell ends the loop and is not a step.
    for (int64_t m = start; m != end; m += step, s += step * crossDelta) {
        const int64_t c = base + s / mainDelta;
        for (const auto& o : kNeighbourOffsets) {
            const int32_t x = int32_t((yMain ? c : m) + o[0]);
            const int32_t y = int32_t((yMain ? m : c) + o[1]);
            if (!attr->IsWalkable(x, y) || IsCellOccupied(x, y))
                continue;
            // Only the first qualifying candidate counts: without a path the search ends.
            if (!FindPath(px, py, sx, sy, x, y))
                return false;
            *cellX = x;
            *cellY = y;
            return true;
        }
    }
    return false;
}

// Casts the mouse ray through the quad tree and tests the cells of the leaves it meets, keeping
// the nearest hit. On false the two outputs are untouched.
bool CGameMode::FindGroundCellUnderMouse(int32_t& cellX, int32_t& cellY) const {
    if (!m_world || !m_view || !g_renderer || !m_world->m_attr)
        return false;
    const Matrix& inv = m_view->m_invViewMatrix;
    // The first three rows of the inverse view matrix are the camera's axes in the world and the
    // fourth is its position, which together place the pick ray.
    const Vector3d axes[3] = {{inv.m[0][0], inv.m[0][1], inv.m[0][2]},
                              {inv.m[1][0], inv.m[1][1], inv.m[1][2]},
                              {inv.m[2][0], inv.m[2][1], inv.m[2][2]}};
    const Vector3d eye{inv.m[3][0], inv.m[3][1], inv.m[3][2]};
    Ray ray;
    g_renderer->GetPickRay(float(g_mouse.m_x), float(g_mouse.m_y), eye, axes, ray);
    RayQuery& query = KeptRayQuery();
    query.Cast(ray.origin, ray.direction, m_world->m_root);
    float best = kNoCell;
    for (const QuadTreeNode* leaf : query.leaves) {
        // The rectangle's right and bottom edges are part of it, hence the inclusive loops.
        const CellRect& r = leaf->attrRect;
        for (int32_t x = r.left; x <= r.right; ++x)
            for (int32_t y = r.top; y <= r.bottom; ++y) {
                const float d = m_world->m_attr->IntersectRay(ray, x, y);
                if (d < best) {
                    best = d;
                    cellX = x;
                    cellY = y;
                }
            }
    }
    return best < kNoCell;
}

namespace {

// The player either turns to the cell or walks to it (or to the first reachable cell on the
// way); false when there is nowhere to walk.
bool TurnOrWalk(CGameMode& mode, CPlayer& player, int32_t x, int32_t y, bool onlyTurn) {
    // Turning needs no path, so the clicked cell is sent as it is, even when it is blocked or
    // occupied.
    if (onlyTurn) {
        player.SendMsg(nullptr, CPlayer::kMsgTurnToCell, x, y, 0);
        return true;
    }
    // FindReachableCell runs only after the clicked cell fails, and rewrites the local x and y;
    // the move below then goes to the replacement cell.
    if (!mode.IsReachableCell(x, y) && !mode.FindReachableCell(&x, &y))
        return false;
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    player.SendMsg(nullptr, CPlayer::kMsgMoveToCell, x, y, 0);
    return true;
}

bool OnlyTurns(const CPlayer& player) {
    return g_windowMgr.GetWindow(kChatRoomWnd) || player.m_state == kSitting;
}

void MarkCheckedCell(const CGameMode& mode, int32_t x, int32_t y) {
    g_cursorCell = {x, y};
    g_cursorCellHidden = 0;
    switch (mode.GetCellType(x, y)) {
    case 1:
        g_cursorCellColour = kMarkerWallColour;
        break;
    case 5:
        g_cursorCellColour = kMarkerWaterColour;
        break;
    default:
        g_cursorCellColour = kMarkerFreeColour;
        break;
    }
}

} // namespace

// True means the click is used up, and ProcessGroundClick then stops before the player can act on
// it. The mercenary listens to the primary button, the other companion to the secondary one.
bool CGameMode::OrderCompanionToCell(int index, int32_t x, int32_t y) {
    const bool primary = index == kMercenary;
    const int button = primary ? input::PrimaryState() : input::SecondaryState();
    if (button != kButtonPressed)
        return false;
    // A plain click is the player's own walk: the companion and its status values stay as the
    // server last told them.
    if (!input::IsAltHeld())
        return false;
    CompanionSelection& pick = m_companionSelections[index];
    // The flag swallows one Alt click: it is cleared and no order goes out, yet the click still
    // counts as used.
    if (pick.consumed) {
        pick.consumed = 0;
        return true;
    }
    const AICommandMsg move{{kAiMove, x, y, 0, 0, 0}};
    CGameActor* companion = CompanionWithAI(index);
    // A reserved command leaves the current selection alone. The direct order further down
    // replaces it with the cell and drops the chosen target.
    if (input::IsShiftHeld()) {
        if (companion)
            companion->SetAIReservedCommand(move, index);
        return true;
    }
    pick.cellX = x;
    pick.cellY = y;
    pick.targetId = 0;
    pick.targetChosen = 0;
    if (companion)
        companion->SetAICommand(move, index);
    return true;
}

// A mercenary skill aimed at the ground goes to the mercenary while it stands, walks or waits.
bool CGameMode::OrderMercenaryGroundSkill(int32_t x, int32_t y) {
    if (input::PrimaryState() != kButtonPressed || m_skillUseState != 1 ||
        !IsMerceSkillId(m_skillUseId))
        return false;
    CGameActor* mercenary = CompanionWithAI(kMercenary);
    if (!mercenary ||
        (mercenary->m_state != 0 && mercenary->m_state != 1 && mercenary->m_state != 4))
        return false;
    // The level stands before the skill id in this command; swapping them would still compile,
    // since both sit in the same list of numbers.
    mercenary->SetAICommand(AICommandMsg{{kAiSkillOnCell, x, y, m_skillUseLevel, m_skillUseId, 0}},
                            kMercenary);
    return true;
}

// Offers the click in turn to the homunculus, the mercenary, the player's ground skill and last
// the walk. The given result comes back unchanged unless a ground skill is sent, which makes it 1;
// a walk does not alter it.
int CGameMode::ProcessGroundClick(int result) {
    if (m_skillUseState == 2 || m_skillUseState == 3 || m_skillUseState == 4)
        return result;
    int32_t x = 0, y = 0;
    if (!FindGroundCellUnderMouse(x, y))
        return result;
    if (IsCompanionOnMap(kHomunculus) && OrderCompanionToCell(kHomunculus, x, y))
        return result;
    if (IsCompanionOnMap(kMercenary)) {
        if (OrderCompanionToCell(kMercenary, x, y))
            return result;
        if (OrderMercenaryGroundSkill(x, y))
            return 1;
    }
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player)
        return result;
    if (m_skillUseState == 1 && input::PrimaryState() == kButtonPressed &&
        (result == 0 || result == 2)) {
        // The cell message goes first and the level follows in a second one. Setting the result to
        // 1 makes the next test return, so the click that places a skill does not also start a
        // walk.
        player->SendMsg(nullptr, CPlayer::kMsgSkillOnCell, m_skillUseId, x, y);
        player->SendMsg(nullptr, CPlayer::kMsgSkillLevel, m_skillUseLevel, 0, 0);
        result = 1;
    }
    if (input::IsCtrlHeld() || m_isLeaving || (result != 0 && result != 2) || m_dragInfo.kind != 0)
        return result;
    // Marked ahead of the timing tests, so the marker also moves on calls that order no walk.
    if (g_markCellMode)
        MarkCheckedCell(*this, x, y);
    const uint32_t now = platform::timeGetTime();
    // Holding the button repeats the walk. After a request at 1000 ms the next is due at 1601, not
    // at 1600. The unsigned subtraction stays right when the clock wraps round to zero.
    const bool repeatDue = m_pendingAction == 0 && player->m_proc == CPlayer::kProcNone &&
                           input::PrimaryState() == kButtonHeld &&
                           now - m_lastMoveRequestTime > kHoldRepeatMs && m_canRepeatMove;
    // Without a due repeat only a fresh press counts, and presses come no closer than 226 ms
    // apart: after a request at 1000 one at 1225 is dropped, one at 1226 is taken.
    if (!repeatDue &&
        (input::PrimaryState() != kButtonPressed || input::SecondaryState() == kButtonHeld ||
         now - m_lastMoveRequestTime <= kClickRepeatMs))
        return result;
    // Stamped before the walk is tried and kept when it fails, so a click with nowhere to go also
    // waits before the next search.
    m_lastMoveRequestTime = now;
    TurnOrWalk(*this, *player, x, y, input::IsShiftHeld() || OnlyTurns(*player));
    return result;
}

// Zero in the two times means "not started". ProcessFollow relies on that to notice the first miss
// of a new target.
void CGameMode::StopFollowing() {
    m_followTargetId = 0;
    m_lastFollowTime = 0;
    m_followMissedTime = 0;
}

void CGameMode::ProcessFollow() {
    if (m_followTargetId == 0)
        return;
    // A primary button in a state other than idle ends the follow, so the player's own click takes
    // over.
    if (input::PrimaryState() != kButtonIdle) {
        StopFollowing();
        return;
    }
    const uint32_t now = platform::timeGetTime();
    CGameActor* followed = m_world ? m_world->GetActor(uint32_t(m_followTargetId)) : nullptr;
    if (!followed) {
        // The first miss only notes the time. An actor first missed at 5000 ms is given up at
        // 15001; if it shows up before then, the time is cleared and the wait starts anew.
        if (m_followMissedTime == 0)
            m_followMissedTime = now;
        if (now - m_followMissedTime < kFollowMissedMs)
            return;
        StopFollowing();
        return;
    }
    m_followMissedTime = 0;
    if (now - m_lastFollowTime < kFollowStepMs)
        return;
    m_lastFollowTime = now;
    // m_world needs no test here, as the followed actor could only have come from it.
    CPlayer* player = m_world->m_player;
    if (!player)
        return;
    int32_t x = 0, y = 0;
    WorldToCell(followed->m_pos.x, followed->m_pos.z, x, y);
    // Where the followed actor's own cell counts as occupied, TurnOrWalk falls back to the first
    // free cell with a path near it, so the player stops beside the actor.
    TurnOrWalk(*this, *player, x, y, OnlyTurns(*player));
}
