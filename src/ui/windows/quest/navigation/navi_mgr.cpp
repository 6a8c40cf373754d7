/*
 * Turns a request to reach a map, a cell, an NPC or a monster into step-by-step guidance.
 * StartNavigation resolves the target, resets the state and calls ComputeRoute, which first tries
 * a walk inside the current map and otherwise searches the graph of links; UpdateGuide then picks
 * the step to follow and returns a message code. On a map change UpdateOnMapEnter runs UpdateGuide
 * again, and CheckArrival ends the guidance near the goal cell. They share m_goal, m_route,
 * m_currentStep and m_guideMode, which Reset clears, so new values must be set after it. Negative
 * codes are failures, the rest progress.
 */
#include "ui/windows/quest/navigation/navi_mgr.h"

#include <cstdio>
#include <cstdlib>

#include "app/window_mgr_messages.h"
#include "files/altitude.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "ui/framework/text_viewer_links.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navigation_wnd.h"

CNaviMgr* g_naviMgr = nullptr;

void CreateNaviMgr() {
    if (!g_naviMgr)
        g_naviMgr = new CNaviMgr();
    // The hook captures nothing and reads g_naviMgr at each call, so it answers false instead of
    // using a deleted manager.
    g_startNavigationLink = [](const std::string& map, int kind, int options, bool quiet, int x,
                               int y, const std::string& secondName) {
        return g_naviMgr && g_naviMgr->StartNavigation(map, kind, options, quiet, x, y, secondName);
    };
}

void DeleteNaviMgr() {
    g_startNavigationLink = nullptr;
    delete g_naviMgr;
    g_naviMgr = nullptr;
}

namespace {

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

struct NaviMessage {
    int code;
    const char* text;
};
constexpr NaviMessage kNaviMessages[] = {
    {-100, "찾고자 하는 목적이 불분명 합니다."},
    {-99, "매칭이 맞지 않는 맵이다."},
    {-98, "출발 지역에 대한 정보 설정 실패!"},
    {-97, "도착 지점에 대한 정보 설정 실패!"},
    {-96, "길 찾기 실패"},
    {-95, "플레이어 위치 찾기 실패"},
    {-94, "현재 맵 이동 경로 찾기 실패"},
    {-93, "해당 맵은 길찾기가 지원 되지 않는 맵입니다."},
    {-92, "목표를 지정 하시기 바랍니다."},
    {0, "도착."},
    {1, "길 안내가 시작 되었습니다."},
    {2, "찾고자 하는 몬스터가 있는 맵 입니다."},
    {3, "찾고자 하는 맵이 해당 맵 입니다."},
    {4, "아이템을 사용하여 이동하여 주시기 바랍니다."},
    {5, "안내하는 위치로 이동하시기 바랍니다."},
    {6, "목표 맵에 도착하였습니다."},
    {7, "찾고자 하는 Npc가 있는 맵에 도착 하였습니다. Npc로 이동하시기 바랍니다."},
    {8, "찾고자 하는 Mob이 서식하는 맵에 도착 하였습니다."},
    {9, "가리키는 방향으로 가시기 바랍니다."},
    {10, "이전과 동일한 목표 입니다."},
};

// The second chat line of a step by its link type; null: the warp line alone.
struct StepLine {
    int type;
    const char* second; // formatted with the destination map's name, or plain
    bool withMap;
};
constexpr StepLine kStepLines[] = {
    {201, "Navigation >: 맵(%s)으로 이동하시기 바랍니다", true},
    {202, "Navigation >: 맵(%s)을 선택하여 이동 하시기 바랍니다", true},
    {203, "Navigation >: 맵(%s)을 선택하여 이동 하시기 바랍니다", true},
    {204, "Navigation >: 맵(%s)을 선택하여 이동 하시기 바랍니다", true},
    {205, "Navigation >: 비공정으로 이동 하시기 바랍니다", false},
};

constexpr intptr_t kNaviChatColour = 6467839;

void ChatLine(const std::string& text) {
    // The text travels as a raw pointer inside an intptr_t and is valid only while the caller's
    // string lives; several callers pass temporaries.
    g_windowMgr.SendMsg(kWndMgrChatLine, intptr_t(text.c_str()), kNaviChatColour, 0, 0);
}

std::string Format(const char* format, const std::string& value) {
    char line[512];
    std::snprintf(line, sizeof line, format, value.c_str());
    return line;
}

UINavigationWnd* NaviWindow() {
    // The cast gives null both when there is no such window and when the window is of another
    // class, so callers need one test.
    return dynamic_cast<UINavigationWnd*>(g_windowMgr.GetWindow(kNavigationWnd));
}

} // namespace

const char* NaviMessageText(int code) {
    for (const NaviMessage& m : kNaviMessages)
        if (m.code == code)
            return K(m.text);
    return "NoMsg.";
}

CNaviMgr::CNaviMgr() {
    m_pathFinder.SetUnlimitedNodes(true);
    Reset();
}

CNaviMgr::~CNaviMgr() {
    Reset();
    // m_goalAttr is declared after m_pathFinder and therefore destroyed before it; detaching here
    // keeps the finder from holding a freed grid.
    m_pathFinder.SetAttr(nullptr);
}

void CNaviMgr::Reset() {
    m_searchResults.clear();
    m_goal = m_shownTarget = NaviTarget{};
    m_routeCost = 0;
    m_route.clear();
    m_inMapGuiding = false;
    m_currentStep = -1;
    m_cellPath.m_cells.clear();
    m_drawFlag = false;
    m_ground = nullptr;
    m_guideMode = 0;
    m_searchKind = 0;
    m_searchText.clear();
    for (bool& bit : m_optionBits)
        bit = false;
    m_reserved = 0;
    m_displayMode = 0;
    m_picture = nullptr;
    m_markerX = m_markerY = -1;
    m_minimapDots.clear();
    m_sprite = nullptr;
    m_action = nullptr;
    m_infoLines.clear();
}

void CNaviMgr::Clear() {
    // Reset comes first because the route, the targets and the search results point into m_maps
    // and m_scrollLinks, which are freed at the end.
    Reset();
    m_goalMap = nullptr;
    m_goalX = m_goalY = -1;
    m_bestCost = kIdleBestCost;
    m_nodes.clear();
    m_startEdges.clear();
    m_goalEdges.clear();
    // The finder may be reading m_goalAttr, so it lets go before that grid is freed.
    m_pathFinder.SetAttr(nullptr);
    m_goalAttr.reset();
    m_scrollLinks.clear();
    m_maps.clear();
}

void CNaviMgr::RemakeWindow() {
    if (g_windowMgr.GetWindow(kNavigationWnd))
        g_windowMgr.DeleteWindow(kNavigationWnd);
    // A window is made even if none was open. Callers that must respect a closed window test for
    // it, or for m_quiet, beforehand.
    g_windowMgr.MakeWindow(kNavigationWnd);
}

void CNaviMgr::TellWindowMode(int mode) {
    if (UINavigationWnd* window = NaviWindow())
        window->OnGuideMode(mode);
}

bool CNaviMgr::SetGuideMode(int mode) {
    if (mode < 0 || mode > 2)
        return false;
    m_guideMode = mode;
    TellWindowMode(mode);
    return true;
}

void CNaviMgr::Stop() {
    Reset();
    if (g_windowMgr.GetWindow(kNavigationWnd)) {
        // Reset has just put the mode to 0. Mode 1 stands for an open window with no guidance
        // running, and UpdateOnMapEnter rebuilds the window in that mode.
        m_guideMode = 1;
        RemakeWindow();
    }
}

bool CNaviMgr::StartNavigation(const std::string& name, int kind, int options, bool quiet, int x,
                               int y, const std::string& secondName) {
    // Stored before any check, so a refused request is remembered too.
    m_lastRequest = NaviRequest{name, kind, options, quiet ? 1 : 0, x, y, secondName};
    if (kind > 4 || kind < 0 || name.empty())
        return false;
    // The target is looked up before Reset, so a request naming an unknown map, NPC or monster
    // leaves the running guidance as it was.
    NaviMapInfo* map = FindMap(name);
    if (!map)
        return false;
    std::string text = map->name;
    void* target = nullptr;
    if (kind == 0 || kind == 1) {
        target = map;
    } else if (kind == 2) {
        CNavi_Object* npc = map->FindNpcAt(x, y);
        if (!npc)
            return false;
        text += " " + npc->GetName();
        target = npc;
    } else if (kind == 3) {
        CNavi_Object* monster = secondName.empty() ? nullptr : map->FindMonsterByName(secondName);
        if (!monster)
            return false;
        text += " " + monster->GetName();
        target = monster;
    } else {
        return false;
    }
    Reset();
    m_goal = m_shownTarget = NaviTarget{kind, target};
    m_searchText = text;
    m_quiet = quiet;
    // Bit 0 admits links of type 204, bit 1 scrolls and bit 2 links of type 205, as ComputeRoute
    // passes them on. Options 5, binary 101, thus admits 204 and 205 but no scrolls.
    for (int bit = 0; bit < 3; ++bit)
        m_optionBits[bit] = (options >> bit) & 1;
    const int code = ComputeRoute(x, y);
    ShowNaviMessage(code, 1);
    if (code < 0)
        return false;
    m_started = 1;
    // A window that is already open overrides a quiet request, since it has to be rebuilt to show
    // the new goal.
    if (g_windowMgr.GetWindow(kNavigationWnd))
        m_quiet = false;
    if (!m_quiet) {
        RemakeWindow();
        if (UINavigationWnd* window = NaviWindow())
            window->OnGuidanceStart();
    }
    return true;
}

int CNaviMgr::ComputeRoute(int32_t x, int32_t y) {
    // This must come first: it fills m_goalMap and the goal edges, and for a cell goal it leaves
    // the finder on the goal map's grid. The later steps attach the world's grid again before they
    // measure from the player.
    if (!SetGoalEdges(x, y))
        return -97;
    // Only -99, meaning the goal can't be walked to from here, starts the link search. Other
    // results are dropped, and UpdateGuide works out the code that is returned.
    if (TryInMap(x, y) == -99) {
        if (!SetStartEdges())
            return -98;
        m_routeCost = FindRoute(m_route, m_goal.kind == 1 || m_goal.kind == 3, m_optionBits[0],
                                m_optionBits[1], m_optionBits[2]);
        if (m_routeCost == 0)
            return -96;
    }
    return UpdateGuide();
}

int CNaviMgr::TryInMap(int32_t x, int32_t y) {
    m_currentStep = -1;
    NaviMapInfo* current = CurrentMap();
    if (!current)
        return -93;
    NaviMapInfo* map = nullptr;
    switch (m_goal.kind) {
    case 0:
        if (x < 0 || y < 0)
            return -97;
        map = m_goal.Map();
        break;
    case 1:
        // A whole map or a monster has no cell to walk to, so being on the right map is enough and
        // no cell path is built.
        return current == m_goal.Map() ? 3 : -99;
    case 2:
        map = m_goal.Object() ? m_goal.Object()->GetMap() : nullptr;
        break;
    case 3:
        return m_goal.Object() && current == m_goal.Object()->GetMap() ? 2 : -99;
    default:
        break;
    }
    if (current != map)
        return -99;
    int32_t px = 0, py = 0;
    if (!GetPlayerCell(px, py))
        return -95;
    AttachWorldGrid();
    if (!BuildCellPath(px, py, x, y, false))
        return -99;
    SetGoalCell(map, x, y);
    m_drawFlag = m_inMapGuiding = true;
    SetGuideMode(2);
    return 9;
}

int CNaviMgr::UpdateGuide() {
    NaviMapInfo* current = CurrentMap();
    if (!current)
        return -93;
    m_drawFlag = m_inMapGuiding = false;
    int32_t px = 0, py = 0;
    GetPlayerCell(px, py);
    int code = 0;
    bool done = false;
    if (current == m_goalMap) {
        if (m_goal.kind == 0 || m_goal.kind == 2) {
            AttachWorldGrid();
            if (BuildCellPath(px, py, m_goalX, m_goalY, true)) {
                m_currentStep = -1;
                m_shownTarget = m_goal;
                RefreshTargetDisplay();
                m_drawFlag = m_inMapGuiding = true;
                code = m_goal.kind == 2 ? 7 : 9;
                done = true;
            }
        } else {
            // Taken before Stop, which wipes m_goal. For a map or monster goal, entering the map
            // is the arrival, so guidance ends here.
            const int result = m_goal.kind == 1 ? 6 : m_goal.kind == 3 ? 8 : -96;
            Stop();
            return result;
        }
    }
    if (!done) {
        // Also reached on the goal map when the goal cell can't be walked to from here; the route
        // may leave the map and come back at another spot.
        if (!FollowRoute(current, px, py))
            return -96;
        // Step 0 of type 400 is a scroll, so the player is told to use an item rather than walk to
        // a place.
        code = m_currentStep == 0 && !m_route.empty() && m_route[0]->GetType() == 400 ? 4 : 5;
    }
    LoadGridTextures();
    SetGuideMode(2);
    return code;
}

bool CNaviMgr::FollowRoute(NaviMapInfo* map, int32_t px, int32_t py) {
    if (m_route.empty() || !map)
        return false;
    AttachWorldGrid();
    auto take = [&](int i) {
        m_currentStep = i;
        SelectRouteStep(i);
        m_drawFlag = true;
        return true;
    };
    std::vector<int> candidates;
    // Going backwards prefers the step nearest the goal when the route crosses this map more than
    // once. A player standing exactly where the previous link comes out has just taken it, so that
    // step is tried at once; the others wait as candidates.
    for (int i = int(m_route.size()) - 1; i >= 1; --i) {
        const CNavi_Link* step = m_route[size_t(i)];
        if (step->GetMap() != map)
            continue;
        if (m_route[size_t(i - 1)]->GetDestPos() == std::make_pair(px, py)) {
            if (BuildCellPath(px, py, step->m_x, step->m_y, true))
                return take(i);
        } else {
            candidates.push_back(i);
        }
    }
    if (m_route[0]->GetMap() == map &&
        BuildCellPath(px, py, m_route[0]->m_x, m_route[0]->m_y, true))
        return take(0);
    for (int i : candidates) {
        const CNavi_Link* step = m_route[size_t(i)];
        if (BuildCellPath(px, py, step->m_x, step->m_y, true))
            return take(i);
    }
    m_drawFlag = false;
    // A scroll can be used from anywhere, so it stays a valid step without a path on the ground.
    if (m_route[0]->GetType() == 400) {
        m_currentStep = 0;
        SelectRouteStep(0);
        return true;
    }
    return false;
}

void CNaviMgr::CheckArrival(int32_t x, int32_t y) {
    if (m_guideMode != 2)
        return;
    if (UIWindow* window = g_windowMgr.GetWindow(kNavigationWnd))
        window->Invalidate();
    // The tolerance is a square of 7 cells each way: for a goal at (100, 100), (107, 93) counts as
    // arrived and (108, 100) does not.
    if (m_inMapGuiding && std::abs(x - m_goalX) <= 7 && std::abs(y - m_goalY) <= 7) {
        Stop();
        ShowNaviMessage(0, 0);
    }
}

void CNaviMgr::UpdateOnMapEnter() {
    if (m_guideMode == 1) {
        m_quiet = false;
        RefreshTargetDisplay();
        RemakeWindow();
    } else if (m_guideMode == 2) {
        ShowNaviMessage(UpdateGuide(), 1);
        if (!m_quiet)
            RemakeWindow();
        // UpdateGuide may have ended the guidance, which leaves step -1 and m_inMapGuiding false;
        // the shown target then stays as it is.
        if (m_currentStep != -1)
            m_shownTarget = GetRouteStepTarget(m_currentStep);
        else if (m_inMapGuiding)
            m_shownTarget = GetRouteStepTarget(int(m_route.size()));
    }
}

void CNaviMgr::ShowNaviMessage(int code, int where) {
    const char* text = NaviMessageText(code);
    // The value of where picks the output: 1 for chat, 2 for ErrorMsg, 0 for both.
    if (where == 0 || where == 1) {
        ChatLine(std::string(K("Navigation >: ")) + text);
        // Code 5 alone gets extra lines, which depend on the link type of the current step; a type
        // with no row in kStepLines gets the warp line.
        if (code == 5 && m_currentStep >= 0 && m_currentStep < int(m_route.size())) {
            const CNavi_Link* step = m_route[size_t(m_currentStep)];
            const StepLine* line = nullptr;
            for (const StepLine& l : kStepLines)
                if (l.type == step->GetType())
                    line = &l;
            if (!line) {
                ChatLine(K("Navigation >: 워프를 이용하여 다음 지역으로 이동하시기 바랍니다."));
            } else {
                ChatLine(Format(K("Navigation >: 안내하는 %s(을)를 이용하여"), step->GetName()));
                const std::string dest = step->GetDestMap() ? step->GetDestMap()->name : "";
                ChatLine(line->withMap ? Format(K(line->second), dest) : K(line->second));
            }
        }
    }
    if (where == 0 || where == 2)
        g_windowMgr.ErrorMsg(text, 0, 1, 0, 0, K("메시지"));
}

int CNaviMgr::AdoptShownTarget() {
    const int kind = m_shownTarget.kind;
    // A route step (kind 6) is a link and can't be a goal, so it gives the "choose a target" code;
    // a cell target or a null object gives -97.
    if ((kind == 1 || kind == 2 || kind == 3) && m_shownTarget.object) {
        m_goal = m_shownTarget;
        return 0;
    }
    return kind == 6 ? -92 : -97;
}

CNavi_Link* CNaviMgr::GetRouteStep(int index) const {
    return index >= 0 && index < int(m_route.size()) ? m_route[size_t(index)] : nullptr;
}

NaviTarget CNaviMgr::GetRouteStepTarget(int index) {
    // Not a plain getter: it also overwrites m_shownTarget.
    if (CNavi_Link* step = GetRouteStep(index))
        m_shownTarget = NaviTarget{6, step};
    else
        m_shownTarget = m_goal;
    return m_shownTarget;
}

bool CNaviMgr::SelectRouteStep(int index) {
    m_shownTarget = GetRouteStepTarget(index);
    return RefreshTargetDisplay();
}

void CNaviMgr::RunSearch() {
    UINavigationWnd* window = NaviWindow();
    if (!window)
        return;
    // Blank text makes Search return false with the old results untouched, so the window's list is
    // not refilled.
    if (Search(m_searchText, m_searchKind, m_searchResults))
        window->FillSearchList();
}
