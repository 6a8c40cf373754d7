/*
 * Builds the controls of the skill window, lays them out for either view and carries a raise from
 * the click to the server request. A raise changes only the window's copies and m_pointsLeft;
 * AfterRaise then enables the apply and reset buttons, and Apply turns the difference between
 * copies and session into one request per level. ResetPending is the way back: it reloads the
 * copies from the session and drops what was not sent. Placement depends on the current tab, the
 * column count, the visible rows and the scroll position, so code that changes the tab, the size
 * or the records calls UpdateScroll before PlaceButtons.
 */
#include "ui/windows/character/new_skill_list_wnd.h"

#include <algorithm>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kDescriptCheck = kCheckBox;
constexpr int kNextTab = 170;
constexpr int kApply = 225;
constexpr int kResizeBottom = 3;

constexpr int kTabCaptions[] = {1378, 1379, 1395};
constexpr int kOtherTabCaption = 1093;
constexpr int kDescriptLabel = 1376;
constexpr int kApplyQuestion = 1377;

// The tree view has one fixed size, while the list keeps its width and varies in height up to
// kListMaxH. At 400 pixels (400 - 62) / 32 gives 10 full rows, exactly the number of raise
// buttons, so a taller list also needs a larger kRaiseButtons.
constexpr int kTreeW = 560, kTreeH = 400;
constexpr int kListW = 280, kListMaxH = 400;
constexpr int kRowH = 32;
constexpr int kCellW = 68, kCellH = 56;
// Parking coordinate, left of and above the window: PlaceButtons moves unused raise buttons and
// arrows here instead of deleting them.
constexpr int kHidden = -200;

// Returns null when the allocation fails, so callers must test the result or go through MoveTo.
// The bitmaps are set before Create because the button's size is taken from m_widest and
// m_tallest, with 1 as the floor.
UIBitmapButton* MakeButton(UIWindow* parent, const char* normal, const char* hover,
                           const char* pressed, int x, int y, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    button->SetBitmapName(UIPathText(normal).c_str(), 0);
    button->SetBitmapName(UIPathText(hover).c_str(), 1);
    button->SetBitmapName(UIPathText(pressed).c_str(), 2);
    button->Create(std::max(button->m_widest, 1), std::max(button->m_tallest, 1));
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

// Accepts null, which lets the layout code place controls whose allocation failed without testing
// each one.
void MoveTo(UIWindow* w, int x, int y) {
    if (w)
        w->Move(x, y);
}

// With no current mode the message is dropped without notice.
void SendMode(int message, intptr_t a, intptr_t b) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

} // namespace

UINewSkillListWnd::UINewSkillListWnd() : m_animStart(platform::timeGetTime()) {}

// The child controls are held as plain pointers and are not freed here.
UINewSkillListWnd::~UINewSkillListWnd() = default;

bool UINewSkillListWnd::IsListView() const {
    return g_session.Simplicity_SkillList != 0;
}

// A tab without an entry counts as the other-skills tab, which includes every index before
// BuildTabs has first run. The result can be -1, so callers compare it with kOtherTab before they
// index m_treeCopies.
int UINewSkillListWnd::ListOfTab(int tab) const {
    if (tab < 0 || size_t(tab) >= m_tabLists.size())
        return kOtherTab;
    return m_tabLists[size_t(tab)];
}

// Counts the same records that ForEachRecord visits: the session's own list for the other-skills
// tab, the window's copies for a tree tab.
int UINewSkillListWnd::RecordCount(int tab) const {
    const int list = ListOfTab(tab);
    return int(list == kOtherTab ? g_session.m_extraSkillList.size() : m_treeCopies[list].size());
}

void UINewSkillListWnd::OnCreate(int w, int h) {
    m_tabControl = new (std::nothrow) UITabControl();
    if (m_tabControl) {
        AddChild(m_tabControl);
        m_tabControl->Init(0, 17, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_tabControl->Move(0, 6);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        // The bar starts at y 20 and stops 32 pixels above the bottom. OnResizeMsg repeats this
        // height formula, so the two must change together.
        m_scrollBar->Setup(w - 15, 20, 1, h - 32 - 20);
        AddChild(m_scrollBar);
    }
    m_baseButton = MakeBaseButton();
    MoveTo(m_baseButton, 22, 5);
    m_miniButton = MakeMiniButton(nullptr, w);
    MoveTo(m_miniButton, w - 30, 5);
    m_closeButton = MakeCloseButton("Alt+S", w);
    MoveTo(m_closeButton, w - 16, 5);
    // One raise button per visible list row; the id gives the row back as id - kFirstRaise, to
    // which the command handler adds the scroll position.
    for (int k = 0; k < kRaiseButtons; ++k)
        m_raiseButtons[k] = MakeButton(this, "유저인터페이스\\basic_interface\\skill_up_a.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_b.bmp",
                                       "유저인터페이스\\basic_interface\\skill_up_c.bmp", 78,
                                       21 + 32 * k, kFirstRaise + k);
    const char* left = "유저인터페이스\\basic_interface\\arw_left.bmp";
    const char* right = "유저인터페이스\\basic_interface\\arw_right.bmp";
    // Down arrows take the ids 0 to 41 and up arrows 42 to 83. ChangeUseLevel tells the direction
    // and the cell from these numbers alone.
    for (int k = 0; k < kCells; ++k) {
        m_downArrows[k] = MakeButton(this, left, left, left, 106, 34 + 32 * k, k);
        m_upArrows[k] = MakeButton(this, right, right, right, 198, 34 + 32 * k, kCells + k);
    }
    m_applyButton = MakeStateButton(this, "유저인터페이스\\btn_apply", w - 100, h - 27, kApply);
    m_resetButton = MakeStateButton(this, "유저인터페이스\\btn_reset", w - 50, h - 27, kReset);
    // Nothing has been raised yet, so there is nothing to apply or reset until AfterRaise.
    for (UIBitmapButton* b : {m_applyButton, m_resetButton})
        if (b)
            b->SetDisabled(1);
    m_descriptCheck = new (std::nothrow) UICheckBox();
    if (m_descriptCheck) {
        m_descriptCheck->Create(95, 12);
        m_descriptCheck->Move(w - 130, 5);
        m_descriptCheck->m_id = kDescriptCheck;
        m_descriptCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                            UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                            GetMsgStr(kDescriptLabel));
        m_descriptCheck->m_state = g_session.Show_SkillDescript;
        AddChild(m_descriptCheck);
    }
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottom);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    // The tabs come first: the refresh message ends in ResetPending, which computes the scroll
    // range and the buttons for the current tab.
    BuildTabs();
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// The strip holds a tab for each filled tree list, then the other-skills tab. Built again as a
// whole, so that the other-skills tab stays the last and every tab keeps showing its own list.
void UINewSkillListWnd::BuildTabs() {
    if (!m_tabControl)
        return;
    // Must be read before m_tabLists is cleared, as afterwards each tab would look like the
    // other-skills tab.
    const int shownList = ListOfTab(m_curTab);
    const bool hadTabs = !m_tabLists.empty();
    m_tabControl->ClearTabs();
    m_tabLists.clear();
    for (int list = 0; list < kTreeLists; ++list) {
        if (g_session.m_skillTree[list].empty())
            continue;
        m_tabControl->AddTab(GetMsgStr(kTabCaptions[list]));
        m_tabLists.push_back(list);
        // On the first build each filled list takes the selection in turn, so the last one stays
        // selected: with lists 0 and 2 filled, m_curTab ends at 1. On a rebuild the list is
        // matched, not the index: if list 1 stood at tab 0 and list 0 is now filled too, m_curTab
        // moves to 1.
        if (!hadTabs || list == shownList)
            m_curTab = int(m_tabLists.size()) - 1;
    }
    m_tabControl->AddTab(GetMsgStr(kOtherTabCaption));
    m_tabLists.push_back(kOtherTab);
    if (hadTabs && shownList == kOtherTab)
        m_curTab = int(m_tabLists.size()) - 1;
    // When the shown list has become empty, neither test above matches and the old index stays,
    // cut to the new strip. The upper bound is at least 0 because the other-skills tab is always
    // added.
    m_curTab = std::clamp(m_curTab, 0, int(m_tabLists.size()) - 1);
    m_tabControl->m_selected = m_curTab;
    m_tabControl->FitSize();
    m_fullRedraw = 1;
}

// Discards unsent raises by copying levels and points from the session again. The assignments
// replace the elements of m_treeCopies, so a pointer from FindCopy must not be kept across this
// call. The pending flag is cleared before PlaceButtons, which reads it to disable apply and reset
// and to bring the use-level arrows back.
void UINewSkillListWnd::ResetPending() {
    m_raisePending = 0;
    m_pointsLeft = g_session.m_skillPoints;
    for (int list = 0; list < kTreeLists; ++list)
        m_treeCopies[list].assign(g_session.m_skillTree[list].begin(),
                                  g_session.m_skillTree[list].end());
    m_pending.clear();
    g_session.MarkSkillsSeen();
    UpdateScroll();
    PlaceButtons();
    Invalidate();
}

// Works out rows and columns for the current view, then forces m_scrollPos into the range that
// results. Callers may therefore leave an outdated or out-of-range position for this method to
// correct.
void UINewSkillListWnd::UpdateScroll() {
    int total = 0;
    if (IsListView()) {
        m_columns = 1;
        // Only whole rows count; the 62 pixels taken off are the parts above and below the rows.
        // The floor of 0 covers a window shorter than that.
        m_visibleRows = std::max((m_h - 32 - 30) / kRowH, 0);
        total = (RecordCount(m_curTab) + m_columns - 1) / m_columns;
    } else {
        m_columns = kTreeColumns;
        m_visibleRows = kTreeRows;
        // Positions count from 0: the highest one's row is the last, so a skill at 42 opens a
        // seventh row.
        int highest = -1;
        ForEachCell(m_curTab, [&](const SkillInfo&, int pos) { highest = std::max(highest, pos); });
        total = highest < 0 ? 0 : highest / kTreeColumns + 1;
    }
    if (m_scrollBar) {
        if (total > m_visibleRows) {
            m_scrollable = 1;
            // The range is the number of rows that do not fit: 14 records with 10 visible rows
            // give positions 0 to 4, and a position of 6 left from a longer tab becomes 4.
            m_scrollBar->SetRange(total - m_visibleRows, m_visibleRows, total);
            m_scrollPos = std::clamp(m_scrollPos, 0, total - m_visibleRows);
            m_scrollBar->SetPos(m_scrollPos);
        } else {
            m_scrollable = 0;
            m_scrollPos = 0;
            m_scrollBar->SetRange(0, m_visibleRows, total);
        }
        m_scrollBar->Move(m_w - 15, 20);
        m_scrollBar->Invalidate();
    }
    m_fullRedraw = 1;
}

// Places the controls from the current state alone: it first parks the row and cell buttons, then
// brings back those that the visible records call for. Calling it again without a change gives the
// same layout.
void UINewSkillListWnd::PlaceButtons() {
    const bool list = IsListView();
    // Only the list can be resized, so the tree view puts the grip outside the window.
    MoveTo(m_resizer, list ? m_w - 15 : -100, list ? m_h - 15 : -100);
    MoveTo(m_miniButton, m_w - 30, 5);
    MoveTo(m_closeButton, m_w - 16, 5);
    // In the list view the two buttons shift left to leave the corner to the 15 pixel wide grip
    // area.
    const int margin = list ? 15 : 0;
    MoveTo(m_applyButton, m_w - margin - 100, m_h - 27);
    MoveTo(m_resetButton, m_w - margin - 50, m_h - 27);
    for (UIBitmapButton* b : {m_applyButton, m_resetButton}) {
        if (!b)
            continue;
        b->SetDisabled(m_raisePending ? 0 : 1);
        if (m_raisePending)
            b->SetState(0);
    }
    MoveTo(m_descriptCheck, m_w - 130, 5);
    for (UIBitmapButton* b : m_raiseButtons)
        MoveTo(b, kHidden, kHidden);
    for (int k = 0; k < kCells; ++k) {
        MoveTo(m_downArrows[k], kHidden, kHidden);
        MoveTo(m_upArrows[k], kHidden, kHidden);
    }
    if (list) {
        for (int i = 0; i < kRaiseButtons; ++i) {
            const int y = 48 + 32 * i;
            const int r = i + m_scrollPos;
            if (r >= RecordCount(m_curTab))
                continue;
            const SkillInfo s = GetSkillAt(r);
            // A raise button needs a valid, upgradable skill below its maximum, a point left to
            // spend and a row that is fully visible. Since m_pointsLeft falls with each raise, the
            // buttons vanish once the points are used up.
            if (s.m_level < s.m_maxLevel && i < m_visibleRows && m_pointsLeft > 0 && s.m_valid &&
                s.m_upgradable)
                MoveTo(m_raiseButtons[i], 78, y - 14);
            // Use levels cannot be changed while raises wait to be applied, so the arrows stay
            // parked until apply or reset. The tree view keeps the same rule through its early
            // return.
            if (!m_raisePending && s.m_level > 0 && IsLevelUseSkill(s.m_skillId)) {
                MoveTo(m_downArrows[i], 112, y);
                MoveTo(m_upArrows[i], 192, y);
            }
        }
        return;
    }
    if (m_raisePending)
        return;
    ForEachRecord(m_curTab, [&](const SkillInfo& s) {
        if (s.m_treePos == -1)
            return;
        // Turns a tree position into a cell on screen. With one row scrolled away, position 16
        // becomes cell 9, which is row 1 and column 2, so its down arrow goes to x 56 + 136 = 192
        // and y 70 + 56 = 126.
        const int c = s.m_treePos - kTreeColumns * m_scrollPos;
        if (c < 0 || c >= kCells || s.m_level <= 0 || !s.m_valid || !IsLevelUseSkill(s.m_skillId))
            return;
        const int y = 70 + kCellH * (c / kTreeColumns);
        MoveTo(m_downArrows[c], 56 + kCellW * (c % kTreeColumns), y);
        MoveTo(m_upArrows[c], 111 + kCellW * (c % kTreeColumns), y);
    });
}

// Searches the three tree lists in order and returns the first match, or null. Skills found only
// in the other-skills list have no copy.
SkillInfo* UINewSkillListWnd::FindCopy(int skillId) {
    for (auto& list : m_treeCopies)
        for (SkillInfo& s : list)
            if (s.m_skillId == skillId)
                return &s;
    return nullptr;
}

// Records a level reached in the tree view, both in the copy that is drawn and in the list that
// ApplyTree sends. A skill has one entry at most, and its target only grows. New entries go to the
// end, so prerequisites raised first are also requested first.
void UINewSkillListWnd::SetPendingLevel(int skillId, int level) {
    if (SkillInfo* copy = FindCopy(skillId))
        copy->m_level = level;
    for (auto& [id, target] : m_pending) {
        if (id == skillId) {
            target = std::max(target, level);
            return;
        }
    }
    m_pending.push_back({skillId, level});
}

// Raises one level on the copy of the current list and spends one point; RaiseSkill has already
// checked that a point is left. It does not touch m_pending, because ApplyList finds the raises by
// comparing levels.
bool UINewSkillListWnd::RaiseInList(int skillId) {
    const int list = ListOfTab(m_curTab);
    // The other-skills tab shows the session's own list, which no raise may change before the
    // server has.
    if (list == kOtherTab)
        return false;
    for (SkillInfo& s : m_treeCopies[list]) {
        if (s.m_skillId != skillId)
            continue;
        if (s.m_level < s.m_maxLevel) {
            ++s.m_level;
            --m_pointsLeft;
            return true;
        }
        return false;
    }
    return false;
}

// Raises the skill by one level together with the prerequisites it lacks. It walks m_chain, which
// must already have been built for this skill, with prerequisites before the skill itself. Members
// without a valid copy are passed over.
void UINewSkillListWnd::RaiseInTree(int skillId) {
    for (const auto& [id, required] : m_chain) {
        const SkillInfo* copy = FindCopy(id);
        if (!copy || !copy->m_valid)
            continue;
        int level = copy->m_level;
        g_session.GetSkillRaiseFromLevel(level, skillId, id);
        if (id != skillId) {
            if (level < required) {
                // A prerequisite takes as many levels as it lacks or as the points allow. With 5
                // points and a prerequisite at 1 that must be 3, it takes 2, and the skill itself
                // then takes 1, leaving 2.
                const int raise = std::min(m_pointsLeft, std::max(required, 1) - level);
                level += raise;
                m_pointsLeft -= raise;
            }
        } else if (level < copy->m_maxLevel) {
            ++level;
            --m_pointsLeft;
        }
        SetPendingLevel(id, level);
        // The points may run out before the skill itself is reached: with 1 point and two levels
        // lacking, only the prerequisite rises by one.
        if (m_pointsLeft < 1)
            return;
    }
}

// Refuses when no point is left or while the chain is pinned. A true result tells the caller to
// follow up with AfterRaise.
bool UINewSkillListWnd::RaiseSkill(int skillId) {
    if (m_pointsLeft < 1 || m_chainPinned)
        return false;
    if (IsListView())
        return RaiseInList(skillId);
    RaiseInTree(skillId);
    return true;
}

void UINewSkillListWnd::AfterRaise() {
    // Set before PlaceButtons, which reads the flag to enable apply and reset and to withdraw the
    // use-level arrows.
    m_raisePending = 1;
    m_fullRedraw = 1;
    PlaceButtons();
    Invalidate();
}

// Walks the session's list and its copy side by side, relying on the copy having been made in the
// same order.
void UINewSkillListWnd::ApplyList() {
    const int list = ListOfTab(m_curTab);
    if (list == kOtherTab)
        return;
    auto copy = m_treeCopies[list].begin();
    for (const SkillInfo& session : g_session.m_skillTree[list]) {
        if (copy == m_treeCopies[list].end())
            break;
        // The id check skips a pair that no longer lines up. The request carries no target level,
        // so it is repeated for each level gained: from 2 to 5 sends three.
        if (copy->m_skillId == session.m_skillId)
            for (int n = session.m_level; n < copy->m_level; ++n)
                SendMode(MM_REQ_SKILL_UP, session.m_skillId, 0);
        ++copy;
    }
}

// Sends the raises in the order in which they were recorded. Entries whose level did not change,
// such as prerequisites that were already high enough, send nothing because the loop over the
// levels is empty.
void UINewSkillListWnd::ApplyTree() {
    for (const auto& [id, target] : m_pending) {
        const SkillInfo* window = FindCopy(id);
        SkillInfo* entry = g_session.FindSkillTreeEntry(id);
        if (!window || !entry)
            continue;
        // The raise note is worked into a local copy, and the number of requests is counted from
        // that adjusted level rather than from the session's entry.
        SkillInfo session = *entry;
        g_session.ApplySkillRaiseNote(*window, session);
        for (int n = session.m_level; n < window->m_level; ++n)
            SendMode(MM_REQ_SKILL_UP, id, 0);
    }
    m_pending.clear();
}

// Asks the player first; an answer other than kYes leaves the raises pending, so they can still be
// extended, applied or reset.
void UINewSkillListWnd::Apply() {
    const int answer =
        g_windowMgr.ErrorMsg(GetMsgStr(kApplyQuestion), 2, 1, 0, 0, CodePageLiteral("메시지", 949));
    if (answer != kYes)
        return;
    if (IsListView())
        ApplyList();
    else
        ApplyTree();
    m_raisePending = 0;
    PlaceButtons();
    // Reloads the copies from the session, so the window shows the session's levels again instead
    // of the ones just requested.
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    if (g_windowMgr.GetWindow(kNewChatWnd))
        g_windowMgr.FocusChatInput();
}

// Decodes the arrow id into direction and record. In the tree view with one row scrolled away, id
// 45 is an up arrow for cell 3, which becomes position 3 + 7 = 10.
void UINewSkillListWnd::ChangeUseLevel(int arrowId) {
    const bool up = arrowId >= kCells;
    const int k = (up ? arrowId - kCells : arrowId) + m_columns * m_scrollPos;
    const SkillInfo s = GetSkillAt(k);
    if (!s.m_valid)
        return;
    int level = g_session.GetSkillUseLevel(s.m_skillId) + (up ? 1 : -1);
    // Keeps the use level between 1 and the learned level: for a skill at 5, up from 5 stays 5,
    // and down from 1 stays 1.
    level = std::min(std::max(level, 1), s.m_level);
    g_session.SetSkillUseLevel(s.m_skillId, level);
    m_fullRedraw = 1;
    Invalidate();
}

// Takes the same path as a drag of the grip, so limits, scroll range and button placement are
// handled in OnResizeMsg alone.
void UINewSkillListWnd::ResizeTo(int w, int h) {
    SendMsg(this, kWndMsgResizeGrip, kResizeBottom, w, h, 0);
}

void UINewSkillListWnd::SwitchView() {
    // Stored before the resize because OnResizeMsg moves the window to the saved position; without
    // this it would jump back to where it was last stored.
    StoreInfo();
    g_session.Simplicity_SkillList = g_session.Simplicity_SkillList ? 0 : 1;
    m_fullRedraw = 1;
    if (IsListView())
        ResizeTo(kListW, m_info ? m_info->height : m_h);
    else
        ResizeTo(kTreeW, kTreeH);
    // The tree is twice as wide as the list, so a window near the right edge may have to be moved
    // back.
    KeepOnScreen();
}

// Limits the height in the list view, lays the window out again if its size changed, and returns
// it to its saved position in either case.
void UINewSkillListWnd::OnResizeMsg(int w, int h) {
    if (IsListView()) {
        const int tabs = m_tabControl ? m_tabControl->m_h : 0;
        h = std::max(h, tabs + 12);
        h = std::min(h, kListMaxH);
        // Snaps the height to whole rows counted down from 400. The difference is zero or negative
        // and integer division cuts toward zero, so the height rounds up: 350 gives -50 / 32 = -1
        // and thus 368.
        h = kListMaxH + kRowH * ((h - kListMaxH) / kRowH);
    }
    if (w != m_w || h != m_h) {
        Resize(w, h);
        if (m_scrollBar)
            m_scrollBar->Resize(m_scrollBar->m_w, h - 32 - 20);
        UpdateScroll();
        PlaceButtons();
        Invalidate();
    }
    if (m_info)
        Move(m_info->x, m_info->y);
    g_windowMgr.UpdateSnapRect(this);
}

// Refuses an index outside the strip and a tree tab whose copy is empty. The other-skills tab is
// tested first, as its list index of -1 must not reach m_treeCopies; it may be opened even when
// empty.
void UINewSkillListWnd::SelectTabMsg(int tab) {
    const bool accepted = tab >= 0 && tab < int(m_tabLists.size()) &&
                          (IsOtherTab(tab) || !m_treeCopies[ListOfTab(tab)].empty());
    if (accepted) {
        // The hovered cell belongs to the tab being left and would point at an unrelated skill in
        // the new one.
        m_hoveredCell = -1;
        m_curTab = tab;
        m_fullRedraw = 1;
    } else if (m_tabControl) {
        // The control may already show the refused tab as selected, so its selection is set back
        // to the one on display.
        m_tabControl->m_selected = m_curTab;
        m_tabControl->Invalidate();
        return;
    }
    UpdateScroll();
    PlaceButtons();
    Invalidate();
}

// Adds the rows unchecked and lets UpdateScroll clamp the sum. The return value is the distance
// really moved: from 3 with a maximum of 4, a request for 9 returns 1.
intptr_t UINewSkillListWnd::ScrollBy(int rows) {
    const int old = m_scrollPos;
    m_scrollPos += rows;
    UpdateScroll();
    if (m_scrollPos != old) {
        PlaceButtons();
        Invalidate();
    }
    return m_scrollPos - old;
}

void UINewSkillListWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

intptr_t UINewSkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kNewSkillListWnd);
        } else if (a == kMinimise) {
            SwitchView();
        } else if (a == kDescriptCheck) {
            g_session.Show_SkillDescript = g_session.Show_SkillDescript ? 0 : 1;
        } else if (a == kNextTab) {
            // The remainder wraps from the last tab to the first; the count test also keeps it
            // from dividing by zero.
            if (m_tabControl && m_tabControl->GetTabCount() > 0)
                m_tabControl->SelectTab((m_tabControl->m_selected + 1) %
                                        m_tabControl->GetTabCount());
        } else if (a >= kFirstRaise && a < kFirstRaise + kRaiseButtons) {
            // The row is used directly as a list index, which fits because raise buttons are
            // placed only in the list view. The conditions are tested again here, apart from the
            // button's visibility.
            const SkillInfo s = GetSkillAt(int(a) - kFirstRaise + m_scrollPos);
            if (m_pointsLeft > 0 && s.m_valid && s.m_upgradable && RaiseSkill(s.m_skillId))
                AfterRaise();
        } else if (a == kApply) {
            Apply();
        } else if (a == kReset) {
            ResetPending();
            SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        } else if (a >= 0 && a < 2 * kCells) {
            ChangeUseLevel(int(a));
        }
        return 0;
    case kWndMsgScrollRows:
        return ScrollBy(int(a));
    case kWndMsgPageUp:
        // A page is one row less than what is visible, so one row stays in view as a point of
        // reference.
        return ScrollBy(-(m_visibleRows - 1));
    case kWndMsgPageDown:
        return ScrollBy(m_visibleRows - 1);
    case kWndMsgResizeGrip:
        if (a == kResizeBottom)
            OnResizeMsg(int(b), int(c));
        return 0;
    case kWndMsgSelectTab:
        SelectTabMsg(int(a));
        return 0;
    case kWndMsgRefreshItems:
        ResetPending();
        return 0;
    case kWndMsgSetUp: {
        // Keeps the pointer itself, not a copy, because StoreInfo writes the position and size
        // back through it. The record must therefore outlive its use by this window.
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (!m_info)
            return 0;
        // Runs before the height is read and before OnResizeMsg moves the window to the record's
        // position, so both use the checked values.
        ApplyWindowCheck("UINewSkillListWnd", *m_info, g_windowMgr.m_width, g_windowMgr.m_height);
        if (IsListView())
            ResizeTo(kListW, m_info->height);
        else
            ResizeTo(kTreeW, kTreeH);
        // The record's check is for the list's size; the tree is wider and would reach past the
        // edge of a small screen.
        KeepOnScreen();
        return 0;
    }
    case kWndMsgUseSkill: {
        const auto* skill = reinterpret_cast<const SkillInfo*>(a);
        // The message carries a pointer to the skill record. A null pointer or an unlearned skill
        // is ignored, and the chosen use level is sent along instead of the learned one.
        if (skill && skill->m_level > 0)
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_BEGIN_SKILL_USE, a, g_session.GetSkillUseLevel(skill->m_skillId),
                              0, 0);
        return 0;
    }
    case kWndMsgSkillTreeRebuilt:
        // The tabs are rebuilt first because the two calls after it look up the list behind the
        // current tab.
        BuildTabs();
        UpdateScroll();
        PlaceButtons();
        Invalidate();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
