/*
 * Builds a strip of four fixed buttons plus one icon per town entry of the current map, and turns
 * their clicks into zoom changes, window toggles or guidance. Each control carries an id that
 * comes back through SendMsg as a command, where kCommands picks the method and ids from
 * kFirstIcon up go to GuideToEntry. The zoom and the icon switch live in g_windowMgr, so they do
 * not depend on this window. An entry's index is the same number in the town table, in m_icons and
 * in the icon's id.
 */
#include "ui/windows/quest/map/minimap_zoom_wnd.h"

#include <algorithm>
#include <new>
#include <string>

#include "app/window_messages.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/map/vo_map_wnd.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;
constexpr int kFirstIcon = 1000;
constexpr int kGuideCellKind = 0;
constexpr int kGuideOptions = 5;
// The game mode's minimap drawing places (406) and hides (408) the icons by these messages.
constexpr int kPlaceIcon = 406;
constexpr int kHideIcon = 408;

struct ButtonRow {
    const char* name;
    int y;
    int control;
};
// The offsets run down the strip, and each control code has its row in kCommands.
const ButtonRow kButtons[] = {
    {"plus", 0, 170}, {"minus", 12, 171}, {"info", 24, 405}, {"viewon", 40, 407}};

} // namespace

const UIMinimapZoomWnd::CommandRow UIMinimapZoomWnd::kCommands[] = {
    {170, &UIMinimapZoomWnd::ZoomIn},         {171, &UIMinimapZoomWnd::ZoomOut},
    {405, &UIMinimapZoomWnd::ToggleIcons},    {kPlaceIcon, &UIMinimapZoomWnd::PlaceIcon},
    {407, &UIMinimapZoomWnd::ToggleWorldMap}, {kHideIcon, &UIMinimapZoomWnd::HideIcon},
};

UIMinimapZoomWnd::UIMinimapZoomWnd() = default;
// The icons are children and go with them; the table only points at them.
UIMinimapZoomWnd::~UIMinimapZoomWnd() = default;

void UIMinimapZoomWnd::OnCreate(int w, int) {
    for (const ButtonRow& row : kButtons) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            continue;
        const std::string stem = std::string("유저인터페이스\\map\\map_") + row.name;
        button->SetBitmapName(UIPathText((stem + "0.bmp").c_str()).c_str(), 0);
        const std::string on = UIPathText((stem + "1.bmp").c_str());
        button->SetBitmapName(on.c_str(), 1);
        button->SetBitmapName(on.c_str(), 2);
        // The size comes from the pictures, so they have to be set before Create.
        button->Create(button->m_widest, button->m_tallest);
        button->Move(w - 12, row.y);
        button->m_id = row.control;
        AddChild(button);
    }
    // Without the town table the strip still has its four buttons.
    if (!g_townInfoMgr)
        return;
    const std::string map = CurrentGameMapName();
    for (int k = 0;; ++k) {
        const TownInfo entry = g_townInfoMgr->GetTownInfo(map.c_str(), k);
        // An entry without an icon name ends the list, so the indexes run from 0 without gaps.
        if (entry.icon.empty())
            break;
        auto* icon = new (std::nothrow) UIBitmapButton();
        if (!icon)
            break;
        for (int state = 0; state < 3; ++state)
            icon->SetBitmapName(entry.icon.c_str(), state);
        icon->Create(icon->m_widest, icon->m_tallest);
        icon->Move(0, 0);
        // Until the minimap places it, an icon shows only while the icons are switched on.
        icon->SetShow(g_windowMgr.m_showTownInfo ? 1 : 0);
        icon->m_id = kFirstIcon + k;
        icon->SetToolTip(entry.name.c_str());
        AddChild(icon);
        m_icons[k] = icon;
    }
}

void UIMinimapZoomWnd::OnDraw() {
    ClearDC(kKey);
}

void UIMinimapZoomWnd::OnLBtnDown(int, int) {}

intptr_t UIMinimapZoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    // Here the message itself is the code, so the index is in a. In the command form a holds the
    // code and the arguments start at b.
    if (message == kPlaceIcon || message == kHideIcon) {
        // The minimap's own form: the index and the place come first.
        (this->*(message == kPlaceIcon ? &UIMinimapZoomWnd::PlaceIcon
                                       : &UIMinimapZoomWnd::HideIcon))(a, b, c);
        return 0;
    }
    if (message != kWndMsgCommand)
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    for (const CommandRow& row : kCommands)
        if (row.code == a) {
            (this->*row.run)(b, c, d);
            return 0;
        }
    // The table's codes all lie below 1000, so an icon id cannot be taken for one. Id 1003 means
    // entry 3.
    if (a >= kFirstIcon && a < kFirstIcon + 0x10000)
        GuideToEntry(int(a - kFirstIcon));
    return 0;
}

void UIMinimapZoomWnd::ZoomIn(intptr_t, intptr_t, intptr_t) {
    float& z = g_windowMgr.m_minimapZoom;
    // One step multiplies the zoom by 4/3 and ZoomOut multiplies by 3/4, so the two cancel out
    // away from the limits: 1.5 goes to 2.0 and back to 1.5.
    z = std::min(z + (z + z / 3.0f) * 0.25f, UIWindowMgr::kMaxMinimapZoom);
}

void UIMinimapZoomWnd::ZoomOut(intptr_t, intptr_t, intptr_t) {
    float& z = g_windowMgr.m_minimapZoom;
    z = std::max(z - z * 0.25f, UIWindowMgr::kMinMinimapZoom);
}

void UIMinimapZoomWnd::ToggleIcons(intptr_t, intptr_t, intptr_t) {
    uint8_t& on = g_windowMgr.m_showTownInfo;
    on = on ? 0 : 1;
    // Sets every icon alike, whatever PlaceIcon or HideIcon last did to it.
    for (const auto& [index, icon] : m_icons)
        icon->SetShow(on);
    Invalidate();
}

void UIMinimapZoomWnd::PlaceIcon(intptr_t index, intptr_t x, intptr_t y) {
    // The comparison with int(index) rejects values that do not fit an int. With 64-bit arguments
    // 0x100000000 would otherwise shrink to 0 and move the first icon.
    if (const auto it = m_icons.find(int(index)); index == int(index) && it != m_icons.end()) {
        it->second->SetShow(1);
        // The place comes in the coordinates of m_x and m_y, while a child sits relative to its
        // window: x 650 with m_x 600 gives 50.
        it->second->Move(int(x) - m_x, int(y) - m_y);
    }
    Invalidate();
}

void UIMinimapZoomWnd::HideIcon(intptr_t index, intptr_t, intptr_t) {
    if (const auto it = m_icons.find(int(index)); index == int(index) && it != m_icons.end())
        it->second->SetShow(0);
    Invalidate();
}

void UIMinimapZoomWnd::ToggleWorldMap(intptr_t, intptr_t, intptr_t) {
    // A failed delete means that the map was not open, so it is opened instead.
    if (!g_windowMgr.DeleteWindow(kVoMapWnd))
        g_windowMgr.MakeWindow(kVoMapWnd);
}

void UIMinimapZoomWnd::GuideToEntry(int index) {
    if (!g_townInfoMgr || !g_naviMgr)
        return;
    std::string map = CurrentGameMapName();
    const TownInfo entry = g_townInfoMgr->GetTownInfo(map.c_str(), index);
    if (entry.icon.empty())
        return;
    // Guidance takes the name without its extension. A name with no dot stays whole, because find
    // then gives npos.
    map = map.substr(0, map.find('.'));
    g_naviMgr->StartNavigation(map, kGuideCellKind, kGuideOptions, true, entry.x, entry.y, "");
}
