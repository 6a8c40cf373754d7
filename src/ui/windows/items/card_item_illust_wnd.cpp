/*
 * Keeps the shown card as an id string and a picture path, both set when an open-link message
 * arrives and read back on each draw. A message naming the card already shown, or an item that is
 * no card, deletes the window instead.
 */
#include "ui/windows/items/card_item_illust_wnd.h"

#include <cstdlib>

#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "session/item_info.h"
#include "session/item_tables.h"
#include "ui/controls/control_support.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {} // namespace

void UICardItemIllustWnd::OnCreate(int w, int) {
    MakeCloseButton("", w);
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // The path stays empty until a card has been accepted, and then only the title bar and name
    // are drawn.
    if (!m_bitmapName.empty())
        DrawBitmap(0, 17, GetBitmapAsNamed(m_bitmapName), false);
    // DrawItemName wants a whole record, so a temporary one is filled with the id and the
    // identified flag, with no refine level.
    ItemInfo card;
    card.m_itemName = m_itemName;
    card.m_identified = uint8_t(m_identified != 0);
    card.m_refine = 0;
    DrawItemName(10, 3, card, 0, 0);
}

intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        if (a == kClose)
            g_windowMgr.DeleteWindow(kCardItemIllustWnd);
        return 0;
    }
    if (message != kWndMsgOpenLink)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const char* text = reinterpret_cast<const char*>(a);
    // Null text becomes an empty id, which atoi reads as 0.
    const std::string id = text ? text : "";
    m_identified = int(b);
    const int number = std::atoi(id.c_str());
    if (IsCardItem(number) && id != m_itemName) {
        m_itemName = id;
        const char* illust = GetCardIllustName(number);
        m_bitmapName = std::string(CodePageLiteral("유저인터페이스\\cardBmp\\", 949)) +
                       (illust ? illust : "") + ".bmp";
        Invalidate();
        g_windowMgr.BringToTop(this);
        return 0;
    }
    g_windowMgr.DeleteWindow(kCardItemIllustWnd);
    return 0;
}
