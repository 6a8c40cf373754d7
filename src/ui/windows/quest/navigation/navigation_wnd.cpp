#include "ui/windows/quest/navigation/navigation_wnd.h"

#include <cstdarg>
#include <cstdio>

#include "platform/code_page_convert.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

constexpr int kFullW = 375, kFullH = 179, kMiniW = 180, kMiniH = 44;

} // namespace

UINavigationWnd::UINavigationWnd() {
    if (g_naviMgr)
        g_naviMgr->m_quiet = false;
}

void UINavigationWnd::OnCreate(int, int) {
    if (!g_naviMgr)
        return;
    CNaviMgr& navi = *g_naviMgr;
    FillSearchList();
    FillRouteList();
    ApplyLayout();
    if (navi.m_guideMode == 0)
        navi.SetGuideMode(1);
    SetStatusText(navi.m_guideMode);
}

void UINavigationWnd::ApplyLayout() {
    if (g_naviMgr && g_naviMgr->m_windowStyle)
        Resize(kMiniW, kMiniH);
    else
        Resize(kFullW, kFullH);
    ShowLists();
}

void UINavigationWnd::SetStatusText(int mode) {
    if (g_naviMgr && g_naviMgr->m_windowStyle) {
        if (mode == 2) {
            m_titleText = K("<< 안내중 >>");
            char goal[260];
            m_statusText = g_naviMgr->FormatGoal(goal, sizeof goal)
                               ? std::string(">>") + goal
                               : std::string(K(">> 목표 정보를 읽지 못함!"));
        } else {
            m_titleText = K("<< 검색중... >>");
            m_statusText = "-----------";
        }
    } else {
        m_titleText = "Navigation";
        m_statusText = "-----------";
    }
    Invalidate();
}

void UINavigationWnd::ShowLists() {
    Invalidate();
}

void UINavigationWnd::FillSearchList() {
    m_searchRows.clear();
    m_searchBase = 0;
    const int n = g_naviMgr ? g_naviMgr->GetSearchResultCount() : 0;
    if (n > 0) {
        m_searchRows.push_back(Printf(K("== 검색 결과(%d)=="), n));
        m_searchBase = 1;
        for (int i = 0; i < n; ++i) {
            const NaviTarget t = g_naviMgr->GetSearchResult(i);
            if (t.kind == 1)
                m_searchRows.push_back(Printf("Map)%s", t.Map()->name.c_str()));
            else if (t.kind == 2 || t.kind == 3) {
                const CNavi_Object* o = t.Object();
                m_searchRows.push_back(Printf(t.kind == 2 ? "Npc)%s:%s" : "Mob)%s:%s",
                                              o->GetMap() ? o->GetMap()->name.c_str() : "",
                                              o->GetName().c_str()));
            }
        }
    }
    Invalidate();
}

void UINavigationWnd::FillRouteList() {
    m_routeRows.clear();
    m_routeMark = -1;
    Invalidate();
    if (!g_naviMgr || g_naviMgr->m_guideMode != 2)
        return;
    CNaviMgr& navi = *g_naviMgr;
    const int n = navi.GetRouteStepCount();
    m_routeRows.push_back(K("======== 결과 정보 =========="));
    m_routeRows.push_back(Printf(K("거리   : %d Sell %d WarpMove"), navi.GetRouteCost(), n));
    const NaviTarget goal = navi.GetGoal();
    const NaviMapInfo* goalMap = navi.GetGoalMap();
    const std::string mapRow =
        goalMap ? Printf(K("목표맵: %s(%s)"), goalMap->displayName.c_str(), goalMap->name.c_str())
                : std::string();
    const auto [gx, gy] = navi.GetGoalCell();
    if (goal.kind == 2 && goal.object) {
        m_routeRows.push_back(mapRow);
        m_routeRows.push_back(Printf(K("목표   : %s(%d, %d)"), goal.Object()->GetName().c_str(),
                                     goal.Object()->m_x, goal.Object()->m_y));
    } else if (goal.kind == 3 && goal.object) {
        m_routeRows.push_back(mapRow);
        m_routeRows.push_back(Printf(K("목표   : %s(%s)"), goal.Object()->GetName().c_str(),
                                     goal.Object()->GetType() == 301 ? K("보스") : K("일반")));
    } else if (goal.kind == 1) {
        m_routeRows.push_back(mapRow);
    } else if (goal.kind == 0) {
        m_routeRows.push_back(mapRow);
        m_routeRows.push_back(Printf(K("목표: (%d, %d)"), gx, gy));
    } else {
        return;
    }
    m_routeRows.push_back(K("======= 길 안내 정보 ======="));
    m_routeBase = int(m_routeRows.size());
    int32_t px = 0, py = 0;
    navi.GetPlayerCell(px, py);
    for (int i = 0; i < n; ++i) {
        const CNavi_Link* step = navi.GetRouteStep(i);
        const std::string map = step->GetMap() ? step->GetMap()->name : "";
        if (i == 0 && step->GetType() == 400) {
            m_routeRows.push_back(
                Printf(K("%2d) Item:%s => %s 사용!"), 0, step->GetName().c_str(),
                       step->GetDestMap() ? step->GetDestMap()->name.c_str() : ""));
        } else {
            int fx = px, fy = py;
            if (i > 0)
                std::tie(fx, fy) = navi.GetRouteStep(i - 1)->GetDestPos();
            m_routeRows.push_back(
                Printf("%2d) %s(%d,%d)=>(%d,%d)", i, map.c_str(), fx, fy, step->m_x, step->m_y));
        }
    }
    int fx = px, fy = py;
    if (n > 0)
        std::tie(fx, fy) = navi.GetRouteStep(n - 1)->GetDestPos();
    const std::string goalName = goalMap ? goalMap->name : "";
    if (goal.kind == 0 || goal.kind == 2)
        m_routeRows.push_back(
            Printf("E%2d) %s(%d,%d)=>(%d,%d)", n, goalName.c_str(), fx, fy, gx, gy));
    else
        m_routeRows.push_back(Printf("E%2d) %s", n, goalName.c_str()));
    m_routeMark = navi.GetCurrentStep() != -1 ? navi.GetCurrentStep()
                  : navi.IsGuidingInMap()     ? n
                                              : -1;
}

void UINavigationWnd::OnGuideMode(int mode) {
    SetStatusText(mode);
}

void UINavigationWnd::OnGuidanceStart() {
    SendMsg(this, 6, 143, 0, 0, 0);
    FillRouteList();
}

void UINavigationWnd::OnDraw() {
    DrawTitleBar(false, m_titleText.c_str(), m_w);
    DrawBody(17, m_w, nullptr);
    if (g_naviMgr && g_naviMgr->m_windowStyle)
        TextOutA(6, 20, m_statusText.c_str(), 0, 0, 12, 0);
}

void UINavigationWnd::OnLBtnUp(int x, int y) {
    g_navigationWndX = m_x;
    g_navigationWndY = m_y;
    UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UINavigationWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message != 6 || !g_naviMgr)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    CNaviMgr& navi = *g_naviMgr;
    switch (a) {
    case 39:
        if (b == 1)
            navi.m_searchKind = int32_t(c);
        Invalidate();
        return 0;
    case 138: {
        Invalidate();
        int r = navi.AdoptShownTarget();
        if (r == 0) {
            r = navi.ComputeRoute(-1, -1);
            if (r >= 0) {
                SendMsg(this, 6, 143, 0, 0, 0);
                FillRouteList();
            }
        }
        navi.ShowNaviMessage(r, 1);
        return 0;
    }
    case 143:
    case 144:
        navi.m_started = a == 143 ? 1 : 0;
        ShowLists();
        return 0;
    case 155:
        if (navi.m_guideMode == 2) {
            if (g_windowMgr.ErrorMsg(K("안내중 입니다! 종료 하시겠습니까?"), 2, 1, 0, 0,
                                     K("메시지")) != 141)
                return 0;
            navi.SetGuideMode(0);
        }
        navi.Reset();
        navi.m_windowStyle = false;
        navi.m_quiet = false;
        g_windowMgr.RemoveWindow(this);
        return 0;
    case 156:
        navi.m_windowStyle = !navi.m_windowStyle;
        ApplyLayout();
        SetStatusText(navi.m_guideMode);
        return 0;
    case 238: {
        const int kind = navi.GetShownTarget().kind;
        if (kind != 0 && kind != 1 && kind != 6)
            navi.m_displayMode = navi.m_displayMode == 1   ? 2
                                 : navi.m_displayMode == 2 ? 1
                                                           : navi.m_displayMode;
        Invalidate();
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
