#pragma once
// The hot-key window: the three key lists of the key scripts, one tab each, in pages of 36 rows
// (18 a column). The player selects a row and presses the new combination; a combination used
// elsewhere asks first. Changes wait in one map per tab until OK hands them to the scripts and
// saves the user key file. While it exists every key press comes here (UIWindowMgr).

#include <cstdint>
#include <map>

#include "session/game_session.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

class UIHotKeyWnd : public UIFrameWnd {
public:
    UIHotKeyWnd();
    ~UIHotKeyWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The page row under the point, or -1.
    int RowAt(int x, int y);
    // The pending binding of a list row when there is one, else the current one.
    HotKeyInfo GetRowInfo(int tab, int row);
    // code: the window manager's key classification (0 Escape, 1 ignore, 2 a lone modifier, 3
    // an invalid combination, 4 usable). 1 when the selected row took the key.
    int OnKey(int code);
    int CheckSpecialRow(int code);
    // 0 the key may be taken (a row using it was cleared with the player's consent), 1 not.
    int FindConflict();
    void ApplyChanges();
    void StageDefaults();
    void UpdatePageButtons();
    void SetPending(int tab, int listIndex, HotKeyInfo record);

    static constexpr int kRowsPerPage = 36;

    int m_selected = -1;
    int m_rowsPerColumn = 18;
    int m_titleHeight = 17;
    int m_barHeight = 0;
    int m_tabHeight = 20;
    int m_marginX = 3;
    int m_marginY = 3;
    int m_rowHeight = 20;
    int m_keyBoxWidth = 80;
    int m_textWidth = 135;
    std::map<int, HotKeyInfo> m_pending[3];
    UITransBalloonText* m_help = nullptr;
    UITabControl* m_tab = nullptr;
    int m_curTab = 0;
    UICheckBox* m_chatModeCheck = nullptr;
    int m_page = 1;
    int m_pageCount = 0;
    uint8_t m_isPaged = 0;
    UIBitmapButton* m_prevPage = nullptr;
    UIBitmapButton* m_nextPage = nullptr;

private:
    // The list row of a page row, skipping rows without an action; -1 when there is none.
    int ListRowOfPageRow(int pageRow);
    // Pages of the current tab's list; on another tab the first page.
    void ComputePaging(bool firstPage);
    void ShowHelp(int msg, uint32_t colour);
    void ClearPending();
    bool SaveKeyFile();
};
