#pragma once
// The leader's recruiting window (164): the animation, the applicants with their menu, the clock
// counted from the registration's start, and the buttons that call members, change the memo and
// end the recruitment.

#include <cstdint>
#include <string>
#include <vector>

#include "session/party_list_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/party/party_menus.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;
struct WndRectInfo;

// The place of the recruiting window, kept while the program runs (never saved).
WndRectInfo& SeekPartyWndInfo();

class UISeekPartyWnd : public UIFrameWnd {
public:
    static constexpr int kShownApplicants = 5;
    using MenuItem = PartyMenuItem;

    UISeekPartyWnd();
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // "hh:mm:ss" of the time since the registration began.
    std::string ElapsedText() const;
    // The animation frame's picture below the UI folder, written into m_animPath.
    const char* FramePath();
    // The last frame of the current animation.
    int LastFrame() const;

    UIStaticText* m_titleText = nullptr;
    UIBitmapButton* m_callButton = nullptr;
    UIBitmapButton* m_rewriteButton = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_frame = 1;
    int m_animKind = 0;
    uint32_t m_interval = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastTick = 0;
    char m_animPath[260] = {};
    int m_savedHeight = 0;
    uint8_t m_isMinimised = 0;
    std::vector<MenuItem> m_menuItems;
    int m_selRow = -1;
    PartyApplicantInfo m_selApplicant;
    WndRectInfo* m_savedRect = nullptr;
    int m_scrollPos = 0;
    bool m_scrollActive = false;

private:
    void SetUpScrollBar();
    int Scroll(int message, int step);
    void ToggleMinimised();
    void Whisper();
    void OpenMenu();
    void MenuCommand(int kind);
};
