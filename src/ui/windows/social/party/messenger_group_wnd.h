#pragma once
// The friend and party messenger: the friend list or the party's members in two tabs, with online
// marks, maps and the members' hit points, ten buttons and a member menu, a lock against stray
// clicks, snapping sizes, and the settings windows docked at its right edge.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "session/member_info.h"
#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/party/party_menus.h"

class UIBitmapButton;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIStaticText;
struct WndRectInfo;

class UIMessengerGroupWnd : public UIFrameWnd {
public:
    static constexpr int kGauges = 40;
    static constexpr int kButtons = 10;
    enum Tab { kFriendTab = 0, kPartyTab = 1 };

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void Refresh();
    void UpdateScroll();
    void UpdateGauges();
    // The member under the point becomes the selected one; the empty record when none is.
    MemberInfo HitTest(int x, int y);
    // Snaps the size to whole rows and columns and lays the window out again.
    void ResizeTo(int w, int h);
    std::string Title() const;
    // The member menu's items for the selected member.
    using MenuItem = PartyMenuItem;
    std::vector<MenuItem> BuildMenu() const;
    static bool IsLocked();

    std::list<MemberInfo> m_members;
    std::vector<MenuItem> m_menuItems;
    WndRectInfo* m_savedRect = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_firstRow = 0;
    int m_columns = 1;
    int m_visibleRows = 5;
    bool m_scrollable = false;
    int m_selected = -1;
    int m_rowHeight = 23;
    UIPcGage* m_gauges[kGauges] = {};
    int m_tab = kPartyTab;
    UIRadioBtn* m_tabRadios[2] = {};
    UIStaticText* m_titleText = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_buttons[kButtons] = {};
    UIResizer* m_resizer = nullptr;

private:
    MemberInfo Selected() const;
    void SelectTab(UIWindow* sender, int value);
    void SetTooltips();
    void Action(int code);
    void MenuCommand(int command);
    void OpenMenu();
    void SetHp(int accountId, int hp, int maxHp, bool* took);
    void SetLock(int locked);
    void SetTitle();
    void PlaceLockButtons();
    // The settings window of the tab, docked at the right edge, and its alpha while dragging.
    UIWindow* DockedWindow() const;
    void Dock();
    void SetDockedAlpha(uint32_t alpha);
    bool m_dragging = false;
};

// The whisper windows' settings, kept for the run: open a whisper window by itself for
// a stranger, for a friend, and sound when one opens.
extern int g_whisperOpenNonFriend;
extern int g_whisperOpenFriend;
extern int g_whisperSound;

class UICheckBox;

class UIFriendOptionWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    WndRectInfo* m_savedRect = nullptr;
    UICheckBox* m_checks[3] = {};
};
