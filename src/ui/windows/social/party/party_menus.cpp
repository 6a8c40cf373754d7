/*
 * Fills the shared menu window with the caller's texts and places it by the mouse. The position
 * comes last, since it uses the menu's size after kWndMsgFitEntries.
 */
#include "ui/windows/social/party/party_menus.h"

#include <algorithm>
#include <cstdint>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

bool OpenPartyMenu(UIWindow* owner, int ownerId, const std::vector<PartyMenuItem>& items) {
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return false;
    for (const PartyMenuItem& item : items)
        menu->SendMsg(owner, kWndMsgAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()), 0, 0,
                      0);
    menu->SendMsg(owner, kWndMsgSetMenuOwner, ownerId, 0, 0, 0);
    menu->SendMsg(owner, kWndMsgFitEntries, 0, 0, 0, 0);
    // On a screen 800 wide, a menu 100 wide with the mouse at 790 opens at min(791, 700) = 700; a
    // menu wider than the screen starts at 0.
    const int x = std::min(g_mouse.m_x + 1, std::max(g_windowMgr.m_width - menu->m_w, 0));
    const int y = std::min(g_mouse.m_y + 1, std::max(g_windowMgr.m_height - menu->m_h, 0));
    menu->Move(x, y);
    return true;
}
