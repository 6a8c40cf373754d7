#pragma once
// The navigation window: the search and route lists and the guidance status. Everything it shows
// is held by the navigation manager, so closing and making it again loses nothing.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIListBoxNavi;

class UINavigationWnd : public UIFrameWnd {
public:
    // Control ids the window's messages carry.
    enum : int {
        kKindCombo = 39,
        kStartButton = 138,
        kRouteButton = 143,
        kListButton = 144,
        kCloseButton = 155,
        kMiniButton = 156,
        kOptionBox = 167,
        kModeButton = 238,
        kSearchButton = 275,
        kSearchList = 290,
        kRouteList = 394,
    };
    enum { kSearchBtn, kStartBtn, kRouteBtn, kListBtn, kModeBtn, kButtonCount };

    UINavigationWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetStatusText(int mode);
    void ShowLists();
    void FillSearchList();
    void FillRouteList();
    void OnGuideMode(int mode);
    void OnGuidanceStart();
    void ApplyLayout();
    // The manager's picture under the target square, queued on the renderer before the surface.
    void RenderPicture();

    std::string m_titleText;
    std::string m_statusText;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_buttons[kButtonCount] = {};
    UIComboBoxDefWnd* m_kindCombo = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    UIListBoxNavi* m_searchList = nullptr;
    UIListBoxNavi* m_routeList = nullptr;
    // Service, Scroll and Plane: the manager's option bits 0 to 2.
    UICheckBox* m_optionBoxes[3] = {};
    // When the sprite animation last redrew the window.
    uint32_t m_lastAnimation = 0;

private:
    void MakeControls(int w);
    bool IsMini() const;
    int RowClicked(UIListBoxNavi* list, intptr_t playedRow);
    void OnStart();
    void OnClose();
    void OnSearch();
    void OnOptionBox(UIWindow* sender, intptr_t state);
    // ---- the target square (navigation_wnd_draw.cpp) ----
    void DrawTargetSquare();
    void DrawPlace(int px, int py, int size, int mx, int my);
    void DrawCross(int px, int py, int size, int mx, int my, uint32_t colour);
    void DrawRouteDots(int px, int py, int size);
    void DrawPlayerDot(int px, int py, int size);
    void DrawInfoLines(int kind);
    void DrawTargetSprite(int x, int y, int w, int h);
    // The place of the manager's picture by target kind and display mode.
    void PicturePlace(int& x, int& y, int& size) const;
};
