/*
 * Shows the navigation window in a full and a mini layout that share one set of child controls; a
 * control the current layout does not use is moved out of view instead of being destroyed. The
 * lasting state lives in g_naviMgr, and the controls are filled from it when the window is
 * created. User actions arrive in SendMsg, where most become message 6 with a control id, are
 * recorded for a replay and go to a handler. Handlers send message 6 back to the window to switch
 * lists, so those steps take the same path. A clicked row minus the list's base index gives the
 * search result or route step.
 */
#include "ui/windows/quest/navigation/navigation_wnd.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "app/replay_status.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

// Literals here are UTF-8, while the controls get their Korean text in code page 949. Plain ASCII
// is the same in both and can skip this call.
const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line longer than 255 bytes is cut, and the result is still terminated. A format passed through
// K is not a literal, so the compiler cannot check it and its arguments must be matched by hand.
std::string Printf(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

constexpr int kFullW = 375, kFullH = 179, kMiniW = 180, kMiniH = 44;
// Used for both x and y to put a control out of view. A list is 228 wide and 96 high, so at -100
// it still reaches x 128 but ends at y -4, above the window. A control more than 100 high would
// show.
constexpr int kHidden = -100;
// The switch button sits right under the list: 42 plus the list height of 96 gives 138.
constexpr int kListX = 140, kListY = 42, kListSwitchY = 138;

// The name is the stem of three bitmap files, ending in _A, _B and _C. A row's position is also
// its index in m_buttons, so the table order must agree with kRouteBtn and kListBtn.
struct ButtonRow {
    const char* name;
    int id;
    const char* toolTip;
    int x, y; // in the full layout; -100: placed by ShowLists
};
constexpr ButtonRow kButtons[UINavigationWnd::kButtonCount] = {
    {"NaviSearch", UINavigationWnd::kSearchButton, "검색", 319, 20},
    {"NaviStart", UINavigationWnd::kStartButton, "목표로 안내", 298, 142},
    {"NaviRoute", UINavigationWnd::kRouteButton, "길 정보", kHidden, kHidden},
    {"NaviList", UINavigationWnd::kListButton, "검색 정보", kHidden, kHidden},
    {"Navisyschange", UINavigationWnd::kModeButton, "보기 모드 변경", 137, 157},
};

struct OptionRow {
    const char* label;
    const char* toolTip;
    int x, y;
};
// The position of a row is also the index into m_optionBits and m_optionBoxes, so reordering rows
// would tie a label to another option.
constexpr OptionRow kOptions[3] = {
    {"Service", "위치 이동 서비스 허용", 235, 142},
    {"Scroll", "던전이동 스크롤 사용 적용", 179, 142},
    {"Plane", "비공정 이동 적용", 235, 158},
};

// The position in this list is the value held in m_searchKind and saved with the state, so a new
// kind belongs at the end.
constexpr const char* kKinds[] = {"ALL", "Map", "Npc", "Mob"};

// Controls are allocated with nothrow and may be missing, so null is accepted.
void Place(UIWindow* control, int x, int y) {
    if (control)
        control->Move(x, y);
}

} // namespace

UINavigationWnd::UINavigationWnd() {
    if (g_naviMgr)
        g_naviMgr->m_quiet = false;
}

// False without a manager, so a true result also tells the caller that g_naviMgr can be used.
bool UINavigationWnd::IsMini() const {
    return g_naviMgr && g_naviMgr->m_windowStyle;
}

// Needs g_naviMgr, which OnCreate checks first. A control that cannot be allocated is left out and
// the rest are still made, so other methods test a control before using it. Final positions come
// from ApplyLayout.
void UINavigationWnd::MakeControls(int w) {
    CNaviMgr& navi = *g_naviMgr;
    m_closeButton = MakeCloseButton(K("종료"), w);
    m_miniButton = MakeMiniButton(K("간편 UI로 변경"), w);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            continue;
        const std::string stem =
            UIPathText("유저인터페이스\\navigation_interface\\") + kButtons[i].name;
        button->SetBitmapName((stem + "_A.bmp").c_str(), 0);
        button->SetBitmapName((stem + "_B.bmp").c_str(), 1);
        button->SetBitmapName((stem + "_C.bmp").c_str(), 2);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(kHidden, kHidden);
        button->m_id = kButtons[i].id;
        button->SetToolTip(K(kButtons[i].toolTip));
        AddChild(button);
        m_buttons[i] = button;
    }
    if ((m_kindCombo = new (std::nothrow) UIComboBoxDefWnd())) {
        m_kindCombo->m_listHeight = 67;
        m_kindCombo->Create(67, 18);
        m_kindCombo->m_fillRgb[0] = m_kindCombo->m_fillRgb[1] = m_kindCombo->m_fillRgb[2] = 232;
        m_kindCombo->m_frameRgb[0] = m_kindCombo->m_frameRgb[1] = m_kindCombo->m_frameRgb[2] = 100;
        for (const char* kind : kKinds)
            m_kindCombo->AddItem(kind, 0);
        m_kindCombo->SetCurSel(navi.m_searchKind);
        AddChild(m_kindCombo);
    }
    if ((m_searchEdit = new (std::nothrow) UIEditCtrl())) {
        m_searchEdit->Create(237, 18);
        m_searchEdit->SetLimit(60);
        m_searchEdit->SetBackColor(232, 232, 232);
        m_searchEdit->m_borderless = 0;
        m_searchEdit->SetFrameColor(200, 100, 100);
        m_searchEdit->m_toolTip = K("검색 단어 설정 (Ex: 단어 단어 ...");
        m_searchEdit->SetText(navi.m_searchText.c_str());
        m_searchEdit->m_disabled = g_isReplayPlayback ? 1 : 0;
        AddChild(m_searchEdit);
    }
    // Both lists have the same size and share one place in the window; ShowLists brings one of
    // them into view at a time. The id set here is what SendMsg compares to tell their clicks
    // apart.
    for (UIListBoxNavi** list : {&m_searchList, &m_routeList}) {
        if (!(*list = new (std::nothrow) UIListBoxNavi()))
            continue;
        (*list)->Create(228, 96);
        (*list)->m_backRgb[0] = (*list)->m_backRgb[1] = (*list)->m_backRgb[2] = 210;
        (*list)->m_id = list == &m_searchList ? kSearchList : kRouteList;
        AddChild(*list);
    }
    if (m_routeList)
        m_routeList->SetMarkColor(0x1414F0);
    FillSearchList();
    FillRouteList();
    for (int i = 0; i < 3; ++i) {
        auto* box = new (std::nothrow) UICheckBox();
        if (!box)
            continue;
        box->Create(GetTextWidth(kOptions[i].label, 0, 0, 12, false), 12);
        box->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                kOptions[i].label);
        box->SetCheckNoNotify(navi.m_optionBits[i] ? 1 : 0);
        box->SetToolTip(K(kOptions[i].toolTip));
        AddChild(box);
        m_optionBoxes[i] = box;
    }
}

// The controls must exist before ApplyLayout can place them. Guide mode 0 is raised to 1 before
// the status text is set, so the text is chosen from the new mode.
void UINavigationWnd::OnCreate(int w, int) {
    if (!g_naviMgr)
        return;
    MakeControls(w);
    ApplyLayout();
    if (g_naviMgr->m_guideMode == 0)
        g_naviMgr->SetGuideMode(1);
    SetStatusText(g_naviMgr->m_guideMode);
}

void UINavigationWnd::ApplyLayout() {
    const bool mini = IsMini();
    // Resized first because the two corner buttons are placed from the right edge: m_w - 14 is 361
    // in the full layout and 166 in the mini one.
    Resize(mini ? kMiniW : kFullW, mini ? kMiniH : kFullH);
    Place(m_closeButton, m_w - 14, 3);
    Place(m_miniButton, m_w - 28, 3);
    // The tool tip names the layout that a click leads to, not the current one.
    if (m_miniButton)
        m_miniButton->SetToolTip(K(mini ? "Base UI로 변경" : "Mini UI로 변경"));
    for (int i = 0; i < kButtonCount; ++i)
        Place(m_buttons[i], mini ? kHidden : kButtons[i].x, mini ? kHidden : kButtons[i].y);
    Place(m_kindCombo, mini ? kHidden : 7, mini ? kHidden : 20);
    Place(m_searchEdit, mini ? kHidden : 78, mini ? kHidden : 20);
    for (int i = 0; i < 3; ++i)
        Place(m_optionBoxes[i], mini ? kHidden : kOptions[i].x, mini ? kHidden : kOptions[i].y);
    // The route and list buttons have hidden coordinates in kButtons, so this call must follow the
    // loop to bring the right one back.
    ShowLists();
}

// The goal is named only in the mini layout with mode 2; if FormatGoal fails, a fixed message
// takes its place. The full layout shows the same text in every mode, so this must run again after
// a layout change.
void UINavigationWnd::SetStatusText(int mode) {
    if (IsMini()) {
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

// Moves both lists and both switch buttons out of view, then brings back one pair. With m_started
// at 1 that is the route list and the button leading to the search list; otherwise it is the
// opposite pair. The mini layout shows neither.
void UINavigationWnd::ShowLists() {
    for (UIWindow* control :
         {static_cast<UIWindow*>(m_searchList), static_cast<UIWindow*>(m_routeList),
          static_cast<UIWindow*>(m_buttons[kRouteBtn]),
          static_cast<UIWindow*>(m_buttons[kListBtn])})
        Place(control, kHidden, kHidden);
    if (!IsMini() && g_naviMgr) {
        const bool route = g_naviMgr->m_started == 1;
        Place(route ? m_routeList : m_searchList, kListX, kListY);
        Place(m_buttons[route ? kListBtn : kRouteBtn], kListX, kListSwitchY);
    }
    Invalidate();
}

void UINavigationWnd::FillSearchList() {
    if (!m_searchList)
        return;
    m_searchList->ClearItems();
    const int n = g_naviMgr ? g_naviMgr->GetSearchResultCount() : 0;
    if (n > 0) {
        m_searchList->AddItem(Printf(K("== 검색 결과(%d)=="), n).c_str());
        // Row 0 is the heading, so row 3 stands for result 2. Clicks are resolved by this
        // subtraction, which relies on each result adding exactly one row.
        m_searchList->SetBaseIndex(1);
        for (int i = 0; i < n; ++i) {
            const NaviTarget t = g_naviMgr->GetSearchResult(i);
            if (t.kind == 1 && t.object) {
                m_searchList->AddItem(Printf("Map)%s", t.Map()->name.c_str()).c_str());
            } else if ((t.kind == 2 || t.kind == 3) && t.object) {
                const CNavi_Object* o = t.Object();
                m_searchList->AddItem(Printf(t.kind == 2 ? "Npc)%s:%s" : "Mob)%s:%s",
                                             o->GetMap() ? o->GetMap()->name.c_str() : "",
                                             o->GetName().c_str())
                                          .c_str());
            }
        }
    }
    // The rows are drawn on the list's own surface, which a redraw of this window only copies.
    m_searchList->Invalidate();
    Invalidate();
}

// Rebuilds the list from the manager's route and goal. Rows and flags are cleared and a redraw
// requested before the mode is tested, so outside guide mode 2 the list ends up empty instead of
// keeping an old route.
void UINavigationWnd::FillRouteList() {
    if (!m_routeList)
        return;
    m_routeList->ClearItems();
    m_routeList->ClearItemFlags();
    m_routeList->Invalidate();
    Invalidate();
    if (!g_naviMgr || g_naviMgr->m_guideMode != 2)
        return;
    CNaviMgr& navi = *g_naviMgr;
    UIListBoxNavi& list = *m_routeList;
    auto add = [&list](const std::string& row) { list.AddItem(row.c_str()); };
    const int n = navi.GetRouteStepCount();
    add(K("======== 결과 정보 =========="));
    add(Printf(K("거리   : %d Sell %d WarpMove"), navi.GetRouteCost(), n));
    const NaviTarget goal = navi.GetGoal();
    const NaviMapInfo* goalMap = navi.GetGoalMap();
    // Empty when the goal has no map, but the row is still added, so the number of heading rows
    // depends on the goal's kind alone.
    const std::string mapRow =
        goalMap ? Printf(K("목표맵: %s(%s)"), goalMap->displayName.c_str(), goalMap->name.c_str())
                : std::string();
    const auto [gx, gy] = navi.GetGoalCell();
    if (goal.kind == 2 && goal.object) {
        add(mapRow);
        add(Printf(K("목표   : %s(%d, %d)"), goal.Object()->GetName().c_str(), goal.Object()->m_x,
                   goal.Object()->m_y));
    } else if (goal.kind == 3 && goal.object) {
        add(mapRow);
        add(Printf(K("목표   : %s(%s)"), goal.Object()->GetName().c_str(),
                   goal.Object()->GetType() == 301 ? K("보스") : K("일반")));
    } else if (goal.kind == 1) {
        add(mapRow);
    } else if (goal.kind == 0) {
        add(mapRow);
        add(Printf(K("목표: (%d, %d)"), gx, gy));
    } else {
        return;
    }
    add(K("======= 길 안내 정보 ======="));
    // Counts the heading rows added so far. An NPC goal has five (title, distance, map, target,
    // guide title), so row 5 is step 0; a map goal has four.
    list.SetBaseIndex(int(list.m_rows.size()));
    int32_t px = 0, py = 0;
    navi.GetPlayerCell(px, py);
    for (int i = 0; i < n; ++i) {
        const CNavi_Link* step = navi.GetRouteStep(i);
        const std::string map = step->GetMap() ? step->GetMap()->name : "";
        // A first step of type 400 is the use of an item, so its row names the item and the
        // destination map instead of a walk between cells.
        if (i == 0 && step->GetType() == 400) {
            add(Printf(K("%2d) Item:%s => %s 사용!"), 0, step->GetName().c_str(),
                       step->GetDestMap() ? step->GetDestMap()->name.c_str() : ""));
        } else {
            int fx = px, fy = py;
            // A step starts where the previous one came out; step 0 starts at the player's cell.
            if (i > 0)
                std::tie(fx, fy) = navi.GetRouteStep(i - 1)->GetDestPos();
            add(Printf("%2d) %s(%d,%d)=>(%d,%d)", i, map.c_str(), fx, fy, step->m_x, step->m_y));
        }
    }
    // The last leg runs from the exit of the final step, or from the player when there are no
    // steps. Its row is numbered n, and only goals of kind 0 or 2 give cells to print.
    int fx = px, fy = py;
    if (n > 0)
        std::tie(fx, fy) = navi.GetRouteStep(n - 1)->GetDestPos();
    const std::string goalName = goalMap ? goalMap->name : "";
    if (goal.kind == 0 || goal.kind == 2)
        add(Printf("E%2d) %s(%d,%d)=>(%d,%d)", n, goalName.c_str(), fx, fy, gx, gy));
    else
        add(Printf("E%2d) %s", n, goalName.c_str()));
    // With three steps, marks 0 to 2 stand for the steps and 3 for the last leg, used when no step
    // is current but guiding goes on inside the map. -1 marks nothing.
    const int mark = navi.GetCurrentStep() != -1 ? navi.GetCurrentStep()
                     : navi.IsGuidingInMap()     ? n
                                                 : -1;
    if (mark != -1)
        list.SetItemFlag(mark, 1);
}

void UINavigationWnd::OnGuideMode(int mode) {
    SetStatusText(mode);
}

// Goes through message 6 instead of calling ShowLists directly, so m_started is set and the switch
// is recorded as for a click.
void UINavigationWnd::OnGuidanceStart() {
    SendMsg(this, 6, kRouteButton, 0, 0, 0);
    FillRouteList();
}

// SaveState writes these globals as the window position, so they are refreshed at each button
// release.
void UINavigationWnd::OnLBtnUp(int x, int y) {
    g_navigationWndX = m_x;
    g_navigationWndY = m_y;
    UIFrameWnd::OnLBtnUp(x, y);
}

// The row a list reported: the recorded one during playback, else the list's selection; the row
// is recorded for a replay being made.
int UINavigationWnd::RowClicked(UIListBoxNavi* list, intptr_t playedRow) {
    const int row = g_isReplayPlayback ? int(playedRow) : list ? list->m_selected : -1;
    if (row != -1 && list)
        RecordReplayMsg(list->m_id, row, 0, 0);
    return row;
}

// A route is computed only if a shown target could be adopted (result 0), and the view switches
// only if the route result is not negative. ShowNaviMessage gets the result of whichever step ran
// last, so success and failure are both reported there.
void UINavigationWnd::OnStart() {
    CNaviMgr& navi = *g_naviMgr;
    Invalidate();
    int r = navi.AdoptShownTarget();
    if (r == 0) {
        r = navi.ComputeRoute(-1, -1);
        if (r >= 0) {
            SendMsg(this, 6, kRouteButton, 0, 0, 0);
            FillRouteList();
        }
    }
    navi.ShowNaviMessage(r, 1);
}

void UINavigationWnd::OnClose() {
    CNaviMgr& navi = *g_naviMgr;
    if (navi.m_guideMode == 2) {
        // While guiding, any answer other than 141 leaves the window and the guidance as they are.
        if (g_windowMgr.ErrorMsg(K("안내중 입니다! 종료 하시겠습니까?"), 2, 1, 0, 0, K("메시지")) !=
            141)
            return;
        navi.SetGuideMode(0);
    }
    navi.Reset();
    // Cleared along with the reset so that the next window opens in the full layout.
    navi.m_windowStyle = false;
    navi.m_quiet = false;
    // Comes last, and no member is touched after it, here or in SendMsg.
    g_windowMgr.RemoveWindow(this);
}

// An empty search box does nothing, so the earlier results and text stay. Otherwise the text is
// stored first, because RunSearch takes no argument.
void UINavigationWnd::OnSearch() {
    const char* text = m_searchEdit ? m_searchEdit->GetText() : nullptr;
    if (!text || !*text)
        return;
    g_naviMgr->m_searchText = text;
    g_naviMgr->RunSearch();
    SendMsg(this, 6, kListButton, 0, 0, 0);
}

// The sender's identity selects the bit; a sender that is none of the three boxes changes nothing.
void UINavigationWnd::OnOptionBox(UIWindow* sender, intptr_t state) {
    for (int bit = 0; bit < 3; ++bit)
        if (sender && sender == m_optionBoxes[bit])
            g_naviMgr->m_optionBits[bit] = state != 0;
}

// Search text sent with message 0 and a combo choice sent with message 39 are first turned into
// message 6, which gives recording and dispatch a single place. Message 31 adds a row to a list,
// with b holding the address of a terminated string. Without a manager, everything goes to the
// base class.
intptr_t UINavigationWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (!g_naviMgr)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    CNaviMgr& navi = *g_naviMgr;
    if (message == 0) {
        const char* text = sender && sender == m_searchEdit ? m_searchEdit->GetText() : nullptr;
        if (text && *text)
            return SendMsg(this, 6, kSearchButton, 0, 0, 0);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    // The 1 in b marks c as carrying the chosen kind; the kKindCombo case leaves m_searchKind
    // alone for other values of b.
    if (message == 39 && sender && sender == m_kindCombo)
        return SendMsg(this, 6, kKindCombo, 1, a, 0);
    if (message == 31) {
        UIListBoxNavi* list = a == kSearchList  ? m_searchList
                              : a == kRouteList ? m_routeList
                                                : nullptr;
        if (list && b) {
            list->AddItem(reinterpret_cast<const char*>(b));
            Invalidate();
        }
        return 0;
    }
    if (message != 6)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // List clicks are left out here because RowClicked records them, once the actual row is known.
    if (a != kSearchList && a != kRouteList)
        RecordReplayMsg(a, b, c, d);
    switch (a) {
    case kKindCombo:
        if (b == 1)
            navi.m_searchKind = int32_t(c);
        Invalidate();
        // During playback nobody clicks the combo box, so it is told the recorded choice here.
        if (g_isReplayPlayback && m_kindCombo)
            m_kindCombo->SendMsg(this, 57, c, 0, 0, 0);
        return 0;
    case kStartButton:
        OnStart();
        return 0;
    case kRouteButton:
    case kListButton:
        navi.m_started = a == kRouteButton ? 1 : 0;
        ShowLists();
        return 0;
    case kCloseButton:
        OnClose();
        return 0;
    case kMiniButton:
        navi.m_windowStyle = !navi.m_windowStyle;
        ApplyLayout();
        // Follows the toggle because the text depends on the layout now in use.
        SetStatusText(navi.m_guideMode);
        return 0;
    case kOptionBox:
        OnOptionBox(sender, b);
        return 0;
    case kModeButton: {
        const int kind = navi.GetShownTarget().kind;
        // Switches between display modes 1 and 2; any other mode stays as it is, and so does the
        // mode when the shown target is of kind 0, 1 or 6.
        if (kind != 0 && kind != 1 && kind != 6)
            navi.m_displayMode = navi.m_displayMode == 1   ? 2
                                 : navi.m_displayMode == 2 ? 1
                                                           : navi.m_displayMode;
        Invalidate();
        return 0;
    }
    case kSearchButton:
        OnSearch();
        return 0;
    case kSearchList: {
        const int row = RowClicked(m_searchList, b);
        if (row == -1 || !m_searchList)
            return 0;
        // A click on the heading gives 0 - 1 = -1 and is ignored.
        const int k = row - m_searchList->GetBaseIndex();
        if (k >= 0 && navi.SelectSearchResult(k))
            Invalidate();
        return 0;
    }
    // With a base index of 5, row 7 selects step 2, and the closing row of the list gives the step
    // count itself.
    case kRouteList: {
        const int row = RowClicked(m_routeList, b);
        if (row == -1 || !m_routeList)
            return 0;
        // A header row gives a negative step: the goal.
        if (navi.SelectRouteStep(row - m_routeList->GetBaseIndex()))
            Invalidate();
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
