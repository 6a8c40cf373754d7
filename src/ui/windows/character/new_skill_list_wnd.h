#pragma once
// The player's skill window: the skills on tabs, as a tree of cells or as a one-column list.
// Raises are chosen on the window's own copies of the tree lists and sent to the server only
// when the player applies them; it also sets use levels, uses and drags skills, and shows the
// prerequisites of the hovered or pinned skill.

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "session/game_session.h"
#include "session/skill_info.h"
#include "ui/framework/frame_wnd.h"
#include "ui/windows/account/char_preview.h"

class CActRes;
class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;
struct WndRectInfo;

class UINewSkillListWnd : public UIFrameWnd {
public:
    static constexpr int kTreeLists = 3;
    static constexpr int kRaiseButtons = 10;
    static constexpr int kCells = 42;
    static constexpr int kTreeColumns = 7;
    static constexpr int kTreeRows = 6;
    static constexpr int kOtherTab = -1; // the list index of the other-skills tab

    UINewSkillListWnd();
    ~UINewSkillListWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    void OnProcess() override;

    void BuildTabs();
    void ResetPending();
    void UpdateScroll();
    void PlaceButtons();
    bool RaiseSkill(int skillId);
    void BuildChain();
    // The cell (tree view) or list index (list view) under a point; -1 outside the skill area.
    int CellAt(int x, int y) const;
    bool IsInSkillArea(int x, int y) const;
    // The record of a cell of the current tab; the default record when there is none.
    SkillInfo GetSkillAt(int cell) const;
    bool IsListView() const;
    // The tree list a tab shows, or kOtherTab.
    int ListOfTab(int tab) const;
    bool IsOtherTab(int tab) const { return ListOfTab(tab) == kOtherTab; }

    // ---- children ----
    UITabControl* m_tabControl = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_raiseButtons[kRaiseButtons] = {};
    UIBitmapButton* m_downArrows[kCells] = {};
    UIBitmapButton* m_upArrows[kCells] = {};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_descriptCheck = nullptr;
    UIResizer* m_resizer = nullptr;

    // ---- state ----
    WndRectInfo* m_info = nullptr;
    int m_hoveredCell = -1;
    int m_curTab = 0;
    int m_scrollPos = 0;
    int m_columns = 1;
    int m_visibleRows = 0;
    int m_topMargin = 20;
    int m_bottomMargin = 32;
    int m_pointsLeft = 0;
    uint8_t m_scrollable = 0;
    uint8_t m_fullRedraw = 1;
    uint8_t m_raisePending = 0;
    uint32_t m_animStart = 0;
    std::vector<SkillInfo> m_treeCopies[kTreeLists];
    std::list<std::pair<int, int>> m_chain;   // (skill id, required level), the hovered last
    std::list<std::pair<int, int>> m_pending; // (skill id, target level)
    uint8_t m_chainPinned = 0;
    int m_pinnedCell = -1;
    // The tree list of each tab; the last tab is the other-skills tab.
    std::vector<int> m_tabLists;
    CharPreview m_character;
    int m_characterJob = -1; // the job, sex and head the preview's names were built for
    int m_characterSex = -1;
    int m_characterHead = -1;
    int m_drawnFrame = -1;
    const CActRes* m_characterAct = nullptr; // the body's actions, looked up with the names

private:
    // Records of a tab, in list order.
    template <class F> void ForEachRecord(int tab, F&& visit) const;
    // Records of a tab with their tree position; the other-skills tab places a record that
    // stands in no tree by its list index.
    template <class F> void ForEachCell(int tab, F&& visit) const;
    int RecordCount(int tab) const;
    SkillInfo* FindCopy(int skillId);
    void SetPendingLevel(int skillId, int level);
    bool RaiseInList(int skillId);
    void RaiseInTree(int skillId);
    void Apply();
    void ApplyList();
    void ApplyTree();
    void ChangeUseLevel(int arrowId);
    void SwitchView();
    void ResizeTo(int w, int h);
    void OnResizeMsg(int w, int h);
    void SelectTabMsg(int tab);
    intptr_t ScrollBy(int rows);
    void ResetTabHighlights();
    void UpdateHover(int x, int y);
    void ShowHoverDescription(int x, int y);
    void StartDrag();
    void AfterRaise();
    // ---- drawing ----
    void DrawFrameParts();
    void DrawPoints();
    void DrawListRows();
    void DrawListRow(const SkillInfo& skill, int i);
    void DrawTreeCells();
    void DrawTreeCell(const SkillInfo& skill, int pos);
    void DrawCharacter();
    // The character's frame now; restarts the animation when it has run through.
    int CharacterFrame();
    void BuildCharacter();
    bool InChain(int skillId) const;
    int ChainLevel(int skillId) const;
    int SessionLevel(int skillId) const;
    int UseLevelOf(const SkillInfo& skill) const;
};

template <class F> inline void UINewSkillListWnd::ForEachRecord(int tab, F&& visit) const {
    const int list = ListOfTab(tab);
    if (list == kOtherTab) {
        for (const SkillInfo& skill : g_session.m_extraSkillList)
            visit(skill);
        return;
    }
    for (const SkillInfo& skill : m_treeCopies[list])
        visit(skill);
}

template <class F> inline void UINewSkillListWnd::ForEachCell(int tab, F&& visit) const {
    const bool other = IsOtherTab(tab);
    int index = 0;
    ForEachRecord(tab, [&](const SkillInfo& skill) {
        visit(skill, other && skill.m_treePos == -1 ? index : skill.m_treePos);
        ++index;
    });
}
