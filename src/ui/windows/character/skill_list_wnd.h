#pragma once
// The plain one-column skill list of the homunculus, the mercenary (and, in every branch, the
// player): each click on a raise button asks the server at once, and the rows show only skills
// that are learned or can be raised. The windows of the class share one note of when their
// lists last changed length: for a second after it, the title flashes and a raise button only
// raises the skill raised last, so that a row that moved under the mouse is not raised instead.

#include <cstdint>
#include <string>
#include <vector>

#include "session/skill_info.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;
struct WndRectInfo;

class UISkillListWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 7;

    // kind 0: the player's skills, 1: the homunculus's, 2: the mercenary's.
    explicit UISkillListWnd(int kind = 1);
    ~UISkillListWnd() override;

    bool IsPlayerInfoWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;

    void Refresh();
    void UpdateScroll();
    void PlaceButtons();
    // The row under a point, counted from the first row of the list; -1 outside.
    int RowAt(int x, int y) const;
    // The shown record of a row; the default record past the list.
    SkillInfo RowRecord(int row) const;

    struct MenuItem {
        std::string text;
        int command = 0;
    };

    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_raiseButtons[kRows] = {};
    UIBitmapButton* m_downArrows[kRows] = {};
    UIBitmapButton* m_upArrows[kRows] = {};
    int m_hoveredRow = -1;
    int m_scrollPos = 0;
    int m_columns = 1;
    int m_visibleRows = 0;
    std::vector<SkillInfo> m_shown;
    WndRectInfo* m_info = nullptr;
    std::vector<MenuItem> m_menuItems;
    int m_kind = 1;
    uint8_t m_scrollable = 0;

    // What every window of the class shares.
    static uint8_t s_lastCount;
    static uint32_t s_changeTime;
    static bool s_hasChangeTime;
    static uint8_t s_listChanged;
    static int s_lastRaisedId;

private:
    // Clears the flag a second after the last change, or when the clock went back.
    void CheckListChanged();
    int Points() const;
    int UseLevel(int skillId) const;
    void SetUseLevel(int skillId, int level);
    int WindowId() const;
    void Raise(int row);
    void ChangeUseLevel(int arrowId);
    void OnResizeMsg(int w, int h);
    intptr_t ScrollBy(int rows);
    void OpenMenu();
    void MenuChosen(int entry);
    void DrawFrameParts();
    void DrawRow(const SkillInfo& s, int r);
};
