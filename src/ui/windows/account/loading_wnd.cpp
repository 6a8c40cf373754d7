/*
 * Shows a progress bar over a wallpaper picked when the window is created. The turn lives in a
 * global, so it carries on from one loading window to the next. After creation, SendMsg moves the
 * bar on message 17.
 */
#include "ui/windows/account/loading_wnd.h"

#include <new>
#include <string>

#include "app/client_info.h"
#include "common/random.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/control_support.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_path.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

uint8_t g_randomLoadingScreen = 0;
int g_loadingImageIndex = 0;

namespace {

constexpr int kPercentMsg = 17;

std::string DefaultPicture() {
    return UIPathText("유저인터페이스\\loading00.jpg");
}

} // namespace

// Taking turns ends each round with the default picture: a list of three gives entries 0, 1, 2,
// then loading00.jpg, then 0 again. An empty list gives the default either way.
std::string NextLoadingPicture() {
    const int count = int(g_loadingImages.size());
    if (g_randomLoadingScreen)
        return count > 0 ? g_loadingImages[size_t(Rand() % count)] : DefaultPicture();
    // The list may have shrunk since the index last moved: the turn starts again.
    if (g_loadingImageIndex < 0 || g_loadingImageIndex >= count) {
        g_loadingImageIndex = 0;
        return DefaultPicture();
    }
    return g_loadingImages[size_t(g_loadingImageIndex++)];
}

UILoadingWnd::UILoadingWnd() = default;
UILoadingWnd::~UILoadingWnd() = default;

void UILoadingWnd::OnCreate(int, int) {
    m_bar = new (std::nothrow) UIBarGraph2();
    if (m_bar) {
        m_bar->Create(240, 15);
        m_bar->Move(0, 0);
        m_bar->SetPercent(0.0f);
        uint8_t r = 0, g = 0, b = 0;
        ColorChipRGB(22, 2, r, g, b);
        m_bar->m_barRgb[0] = r, m_bar->m_barRgb[1] = g, m_bar->m_barRgb[2] = b;
        AddChild(m_bar);
    }
    const std::string picture = NextLoadingPicture();
    // A resource of another kind becomes null in the cast, and SetWallPaper gets that null.
    g_windowMgr.SetWallPaper(
        dynamic_cast<CBitmapRes*>(GetResMgr().GetRes(ResolveUIPath(picture.c_str()))));
}

void UILoadingWnd::OnDraw() {}

// No message goes on to the base class; anything but the percent is dropped with 0.
intptr_t UILoadingWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kPercentMsg && m_bar)
        m_bar->SetPercent(float(a));
    return 0;
}
