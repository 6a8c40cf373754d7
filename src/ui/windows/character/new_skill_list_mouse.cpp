// The skill window's mouse: hit testing, the hovered cell with its description and prerequisite
// chain, pinning, dragging a skill out, using it and raising it by a click.

#include <algorithm>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/new_skill_list_wnd.h"
#include "world/game_services.h"

namespace {

// Turns mouse events into a cell number and acts on it. CellAt maps a point to a cell of the
// scrolled list or tree, or to -1 for none, and UpdateHover stores it in m_hoveredCell, which the
// description, dragging, using and raising then read through GetSkillAt. The hovered cell also
// fixes m_chain, the prerequisites that the drawing code marks in the tree; a right click pins
// that chain so that hovering no longer rebuilds it. Presses above m_topMargin go to the frame's
// own handling.
constexpr int kDragFromSkillList = 8;
constexpr uint32_t kPrerequisiteTab = 0xE1E7FC;
constexpr uint32_t kNoHighlight = 0xFFFFFFFFu;
constexpr int kDescriptOffset = 24;

// The tree list a prerequisite stands in, by its id's range.
int ListOfSkill(int id) {
    if ((id >= 1 && id <= 54) || (id >= 142 && id <= 157) || (id >= 411 && id <= 444) ||
        (id >= 500 && id <= 544))
        return 0;
    if (id >= 2000 && id <= 2532)
        return 2;
    return 1;
}

} // namespace

bool UINewSkillListWnd::IsInSkillArea(int x, int y) const {
    if (IsListView())
        return y >= 20 && y < 34 + 32 * m_visibleRows && x >= 40;
    return x >= 76 && x < 504 && y >= 20 && y < 44 + 56 * m_visibleRows;
}

int UINewSkillListWnd::CellAt(int x, int y) const {
    if (!IsInSkillArea(x, y))
        return -1;
    // From y 20 to 33 the difference is negative, but integer division cuts it to 0, so the strip
    // above the first row counts as row 0.
    if (IsListView())
        return ((y - 34) / 32 + m_scrollPos) * m_columns;
    const int c = (x - 76) / 68;
    const int r = (y - 44) / 56;
    // Cuts out the gaps between cells: x 110 falls in column 0 but lies past 100, so no cell is
    // hit.
    if (x > 100 + 68 * c || y > 58 + 56 * r)
        return -1;
    return c + (r + m_scrollPos) * kTreeColumns;
}

SkillInfo UINewSkillListWnd::GetSkillAt(int cell) const {
    if (cell < 0)
        return SkillInfo();
    SkillInfo found;
    int index = 0;
    const bool list = IsListView();
    ForEachCell(m_curTab, [&](const SkillInfo& s, int pos) {
        // The first match wins. This rests on a fresh SkillInfo not being valid, which is also how
        // callers learn that the cell is empty.
        if (!found.m_valid && (list ? index == cell : pos == cell))
            found = s;
        ++index;
    });
    return found;
}

void UINewSkillListWnd::ResetTabHighlights() {
    if (m_tabControl)
        std::fill(m_tabControl->m_tabFills.begin(), m_tabControl->m_tabFills.end(), kNoHighlight);
}

void UINewSkillListWnd::BuildChain() {
    m_chain.clear();
    ResetTabHighlights();
    if (m_hoveredCell < 0)
        return;
    const int firstVisible = kTreeColumns * m_scrollPos;
    const SkillInfo* hovered = nullptr;
    ForEachRecord(m_curTab, [&](const SkillInfo& s) {
        // The pointer outlives the walk, so ForEachRecord has to pass stored records and not
        // temporaries.
        if (!hovered && s.m_treePos == m_hoveredCell && s.m_treePos >= firstVisible)
            hovered = &s;
    });
    if (!hovered)
        return;
    m_chain.push_back({hovered->m_skillId, 0});
    for (const auto& [id, level] : hovered->m_needSkills) {
        const int list = ListOfSkill(id);
        for (size_t tab = 0; tab < m_tabLists.size(); ++tab)
            if (m_tabLists[tab] == list && int(tab) != m_curTab && m_tabControl)
                m_tabControl->m_tabFills[tab] = kPrerequisiteTab;
        // A prerequisite named twice keeps its higher level and moves to the front. Needs (10, 3),
        // (20, 5), (10, 1) leave the chain as 10 at 3, 20 at 5, then the hovered skill at 0. The
        // break is needed because erase invalidates the iterator.
        int required = level;
        for (auto it = m_chain.begin(); it != m_chain.end(); ++it) {
            if (it->first == id) {
                required = std::max(required, it->second);
                m_chain.erase(it);
                break;
            }
        }
        m_chain.push_front({id, required});
    }
}

void UINewSkillListWnd::UpdateHover(int x, int y) {
    const int cell = CellAt(x, y);
    if (cell == m_hoveredCell)
        return;
    m_hoveredCell = cell;
    if (!m_chainPinned)
        BuildChain();
    m_fullRedraw = 1;
    Invalidate();
}

void UINewSkillListWnd::ShowHoverDescription(int x, int y) {
    const SkillInfo skill = GetSkillAt(m_hoveredCell);
    UIWindow* describe = g_windowMgr.GetWindow(kSkillDescribeWnd);
    if (m_hoveredCell < 0 || !g_session.Show_SkillDescript || !skill.m_valid) {
        if (describe && describe->m_show)
            g_windowMgr.SetWindowShow(kSkillDescribeWnd, 0);
        return;
    }
    describe = g_windowMgr.MakeWindow(kSkillDescribeWnd);
    if (!describe)
        return;
    describe->SendMsg(this, kWndMsgShowSkill, skill.m_skillId, skill.m_upgradable, skill.m_level,
                      1);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    gx += x;
    gy += y;
    // Right of the pointer unless that leaves the screen: at gx 700 with width 200 on a screen 800
    // wide, 724 + 200 is too far and left becomes 476.
    int left = gx + kDescriptOffset, top = gy;
    if (left + describe->m_w > g_windowMgr.m_width)
        left = gx - kDescriptOffset - describe->m_w;
    if (top + describe->m_h > g_windowMgr.m_height)
        top = std::max(top - describe->m_h, 0);
    describe->Move(left, top);
    g_windowMgr.SetWindowShow(kSkillDescribeWnd, 1);
}

void UINewSkillListWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    // CellAt sets no right limit in the list view, so hovering there counts just up to x 96, the
    // side of the icons.
    if (IsInSkillArea(x, y) && (!IsListView() || x <= 96))
        UpdateHover(x, y);
    ShowHoverDescription(x, y);
}

void UINewSkillListWnd::StartDrag() {
    const SkillInfo s = GetSkillAt(m_hoveredCell);
    if (!s.m_valid || s.m_level <= 0 || s.m_useType == 0)
        return;
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    if (!game)
        return;
    const int use = g_session.GetSkillUseLevel(s.m_skillId);
    game->SetDragSkill(kDragFromSkillList, s.m_skillId, s.m_name.c_str(), use > 0 ? use : s.m_level,
                       -1);
}

void UINewSkillListWnd::OnLBtnDown(int x, int y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Comes before StartDrag, which takes the skill from m_hoveredCell and must see the cell under
    // this press.
    UpdateHover(x, y);
    if (IsInSkillArea(x, y) && !m_raisePending && m_hoveredCell >= 0 && !g_isReplayPlayback)
        StartDrag();
}

void UINewSkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const SkillInfo s = GetSkillAt(m_hoveredCell);
    // s is a local, so the receiver has to be done with the pointer when SendMsg returns.
    if (s.m_valid && s.m_level > 0 && s.m_spCost != 0)
        SendMsg(this, kWndMsgUseSkill, reinterpret_cast<intptr_t>(&s), 0, 0, 0);
}

void UINewSkillListWnd::OnLBtnUp(int x, int y) {
    // A title drag ends wherever the button comes up.
    if (y < m_topMargin || g_windowMgr.GetCapture() == this) {
        UIFrameWnd::OnLBtnUp(x, y);
        StoreInfo();
        return;
    }
    if (IsListView() || !IsInSkillArea(x, y))
        return;
    const SkillInfo s = GetSkillAt(m_hoveredCell);
    if (s.m_valid && s.m_treeRaise && RaiseSkill(s.m_skillId))
        AfterRaise();
}

void UINewSkillListWnd::OnRBtnUp(int x, int y) {
    const int cell = CellAt(x, y);
    m_hoveredCell = cell;
    if (cell < 0) {
        m_chainPinned = 0;
        m_pinnedCell = -1;
        m_chain.clear();
        ResetTabHighlights();
    } else if (cell == m_pinnedCell) {
        // A second right click on the same cell releases the pin and a third sets it again, as
        // m_pinnedCell is kept.
        m_chainPinned = m_chainPinned ? 0 : 1;
    } else {
        m_chainPinned = 0;
        BuildChain();
        m_chainPinned = 1;
        m_pinnedCell = cell;
    }
    m_fullRedraw = 1;
    Invalidate();
}

void UINewSkillListWnd::OnWheel(int delta) {
    if (!m_scrollable)
        return;
    // One row of the old view stays in sight: 8 visible rows scroll by 3, but 3 visible rows by 2.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}
