#pragma once
// The navigation window: the search and route lists and the guidance status. Everything it shows
// is held by the navigation manager, so closing and making it again loses nothing.

#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UINavigationWnd : public UIFrameWnd {
public:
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

    std::string m_titleText;
    std::string m_statusText;
    std::vector<std::string> m_searchRows;
    std::vector<std::string> m_routeRows;
    int m_searchBase = 0;
    int m_routeBase = 0;
    int m_routeMark = -1;
};
