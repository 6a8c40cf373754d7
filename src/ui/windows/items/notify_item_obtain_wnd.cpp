/*
 * Shows a banner whose news comes in several messages: the item, the identified flag and then the
 * announcement. Announce builds the text that sets the width, restarts the timer and asks for a
 * redraw, so the item and flag should be sent before it. OnDraw draws the stored item, and
 * OnProcess closes the window when the timer runs out.
 */
#include "ui/windows/items/notify_item_obtain_wnd.h"

#include <algorithm>
#include <vector>

#include "app/window_messages.h"
#include "common/number_text.h"
#include "platform/clock.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/item_name_lines.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kMsgMoney = 327;
constexpr int kMsgItem = 153;
constexpr int kMsgCount = 696;
constexpr uint32_t kShowMs = 5000;

// Swaps red and blue: 0x669900 in RGB order becomes 0x009966.
uint32_t ToColorRef(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

} // namespace

// Joins the name parts and the count into one string and notes where each run ends. Parts of 6 and
// 4 bytes with a 3-byte count give the ends 6, 10 and 13. A part marked special keeps its own
// colour from creatorStart on; npos there means there is none.
void DrawItemNameWithCount(UIWindow& window, int x, int y, int width, const ItemInfo& item,
                           int lineHeight) {
    std::string text;
    std::vector<size_t> ends;
    size_t creatorStart = std::string::npos;
    uint32_t creatorColour = 0;
    for (const ItemNamePart& part : MakeItemNameLines(&window, item, 0)) {
        if (part.special) {
            creatorStart = text.size();
            creatorColour = part.colour;
        }
        text += part.text;
        ends.push_back(text.size());
    }
    text += FormatMsg(kMsgCount, {item.m_count});
    ends.push_back(text.size());
    uint32_t colour = item.GetNameColor();
    // This one light name colour is exchanged for a darker green.
    if (colour == 0xADFF2F)
        colour = 0x669900;
    window.DrawTextRuns(x, y, width, ends, text, creatorStart, creatorColour, ToColorRef(colour),
                        lineHeight);
}

bool UINotifyItemObtainWnd::CanHitTest() {
    return false;
}

void UINotifyItemObtainWnd::OnCreate(int, int) {}

void UINotifyItemObtainWnd::Announce(bool money, int amount, const char* idText) {
    m_isMoney = money ? 1 : 0;
    if (money) {
        m_text = FormatMsg(kMsgMoney, {FormatThousands(amount)});
        m_iconName.clear();
    } else {
        m_iconName = idText ? idText : "";
        // A throwaway item is enough to build the name with the usual naming code.
        ItemInfo shown;
        shown.m_itemName = m_iconName;
        shown.m_identified = uint8_t(m_nextIdentified != 0);
        shown.m_refine = 0;
        m_text = FormatMsg(kMsgItem, {shown.MakeFullName(), amount});
    }
    const int wide = GetTextWidth(m_text.c_str(), 0, 0, 12, false) + 54;
    // Rounds the width up to a multiple of 28: a text 100 wide gives 154, and so 168.
    const int w = std::max(34, (wide + 27) / 28 * 28);
    if (w != m_w)
        Resize(w, m_h);
    Invalidate();
    m_showTime = platform::timeGetTime();
}

void UINotifyItemObtainWnd::OnProcess() {
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    if (platform::timeGetTime() - m_showTime > kShowMs)
        g_windowMgr.DeleteWindow(kNotifyItemObtainWnd);
}

void UINotifyItemObtainWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_iconName.empty())
        DrawItemBitmap(13, 5, m_iconName.c_str(), m_nextIdentified != 0);
    DrawItemNameWithCount(*this, m_isMoney ? 13 : 41, 10, m_w - 50, m_item, 12);
}

intptr_t UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgTakeItem:
        if (a)
            m_item = *reinterpret_cast<const ItemInfo*>(a);
        // The item is copied, so the sender's object need not outlive the call.
        return 0;
    case kWndMsgNextIdentified:
        m_nextIdentified = a != 0 ? 1 : 0;
        return 0;
    case kWndMsgAnnounce:
        Announce(a != 0, int(b), reinterpret_cast<const char*>(c));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
