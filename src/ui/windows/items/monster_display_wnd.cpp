/*
 * Shows one figure in a small window, with the sprite name arriving as a C string in
 * kWndMsgOpenLink. The handler stores the name unchecked, and DrawSprite tests it at each draw, so
 * a refused name leaves the box empty.
 */
#include "ui/windows/items/monster_display_wnd.h"

#include <algorithm>

#include "app/window_messages.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/npc_figure.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kMaxNameBytes = 64;
constexpr int kBoxW = 75;
constexpr int kBoxH = 125;

// Spelled-out ASCII ranges keep the test independent of the locale and refuse bytes above 127,
// whether char is signed or not.
bool NameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// The test for empty is needed because all_of is true for an empty range. Dots and slashes fail,
// so a name cannot carry a path or an extension.
bool UIMonsterDisplayWnd::IsSpriteName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameBytes &&
           std::all_of(name.begin(), name.end(), NameChar);
}

void UIMonsterDisplayWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
}

void UIMonsterDisplayWnd::OnDraw() {
    DrawTitleBar(true, "", m_w);
    DrawBox(0, 17, m_w, m_h - 38, ColorChipColorRef(2, 2));
    DrawSprite();
}

void UIMonsterDisplayWnd::DrawSprite() {
    if (IsSpriteName(m_spriteName))
        DrawCentredNpcFigure(*this, m_spriteName, kBoxW, kBoxH, false);
}

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kMonsterDisplayWnd);
        return 0;
    case kWndMsgOpenLink: {
        // A null pointer becomes an empty name, which clears the figure.
        const char* name = reinterpret_cast<const char*>(a);
        m_spriteName = name ? name : "";
        Invalidate();
        g_windowMgr.BringToTop(this);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
