#pragma once
// The party advertisement board (169): a level search, the ads page by page with the row that
// stands for further ads, applying, blocking and whispering through a row menu, and the buttons
// to register the own party, open the block list and the help.

#include <cstdint>
#include <string>
#include <vector>

#include "session/party_list_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/party/party_menus.h"

class UIBitmapButton;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;
struct WndRectInfo;

class UISeekPartyListWnd : public UIFrameWnd, public PartyAdBoard {
public:
    static constexpr int kShownRows = 12;
    static constexpr int kVisibleRows = 11;

    using MenuItem = PartyMenuItem;
    // A row of the board: an ad by its id, or the row that asks for the next page.
    struct Row {
        int id = -1;
        bool marker = false;
    };

    UISeekPartyListWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void StoreInfo() override;
    bool MatchesLevel(int level) const override;

    // The ads in board order without those gone or of blocked leaders, then the marker row.
    std::vector<Row> Rows() const;
    void Select(int y);

    UIStaticText* m_titleText = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    std::vector<MenuItem> m_menuItems;
    int m_scrollPos = 0;
    int m_selRow = -1;
    int m_wheelStep = 3;
    bool m_scrollActive = false;
    int m_savedHeight = 0;
    bool m_isMinimised = false;
    int m_selId = -1;
    WndRectInfo* m_savedRect = nullptr;

private:
    bool ReadLevel(int& level);
    void ShowSearchTitle(int level);
    void Search();
    void NextPage();
    void ActOnSelected();
    void Recruit();
    void OpenMenu();
    void MenuCommand(int kind);
    int Scroll(int message, int step);
    void SetUpScrollBar(int rows);
    void ToggleMinimised();
    bool SelectedRow(Row& row) const;
};

// The rectangle the board keeps while the program runs (never saved).
WndRectInfo& SeekPartyListWndInfo();
