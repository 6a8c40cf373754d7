/*
 * These helpers turn sums into text and typed text into numbers, print red chat lines, send
 * requests to the current mode and decide what a drag may do. A press goes through
 * TakePressedTradeEntry, which picks the entry to drag, and a drop is looked up by window and
 * source kind with FindTradeDrop. No state is kept here: the selection and the entry belong to the
 * caller, and the drop table is constant.
 */
#include "ui/windows/items/trade_money.h"

#include <algorithm>
#include <iterator>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "session/item_info.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_base_wnd.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;

// Drag source kinds.
constexpr int kFromShopList = 3;
constexpr int kFromPurchaseCart = 4;
constexpr int kFromSellCart = 5;
constexpr int kFromStall = 12;
constexpr int kFromStallPurchase = 13;
constexpr int kFromBuyingMirror = 20;

// clang-format off
constexpr TradeDropRow kTradeDrops[] = {
    {kItemShopWnd, kFromPurchaseCart, 1, DropRule::kOneOrAsk, 3, 0, false},
    {kItemShopWnd, kFromSellCart, 2, DropRule::kOneOrAsk, 4, 1, true},
    {kItemPurchaseWnd, kFromShopList, 0, DropRule::kEquipOrAsk, 1, 0, false},
    {kItemSellWnd, kFromShopList, 0, DropRule::kOneOrAsk, 2, 0, true},
    {kItemShopWnd2, kFromPurchaseCart, 2, DropRule::kOneOrAsk, 15, 1, true},
    {kItemShopWnd2, kFromSellCart, 2, DropRule::kOneOrAsk, 15, 1, true},
    {kItemSellWnd2, kFromShopList, 0, DropRule::kOneOrAsk, 16, 0, true},
    {kMerchantItemShopWnd, kFromStallPurchase, 0, DropRule::kOneOrAsk, 11, 0, false},
    {kBuyingStoreShopWnd, kFromStallPurchase, 0, DropRule::kOneOrAsk, 11, 0, false},
    {kMerchantItemPurchaseWnd, kFromStall, 0, DropRule::kEquipOrAsk, 12, 0, false},
    {kMerchantItemPurchaseWnd, kFromBuyingMirror, 0, DropRule::kOneOrAsk, 17, 0, false},
    {kBuyingStorePurchaseWnd, kFromStall, 0, DropRule::kEquipOrAsk, 12, 0, false},
    {kBuyingStorePurchaseWnd, kFromBuyingMirror, 0, DropRule::kOneOrAsk, 17, 0, false},
};
// clang-format on

} // namespace

// Digits are collected lowest first and reversed at the end, so 1234567 is built as "765,432,1"
// and returned as "1,234,567".
std::string FormatMoney(int64_t n) {
    const bool negative = n < 0;
    // Built from the unsigned magnitude so that the lowest value has a text too.
    uint64_t magnitude = negative ? 0 - uint64_t(n) : uint64_t(n);
    std::string digits;
    int group = 0;
    do {
        // The comma goes in only when a fourth digit follows, so 999 gets none. The count restarts
        // at 1 because the digit pushed next already belongs to the new group.
        if (group++ == 3) {
            digits.push_back(',');
            group = 1;
        }
        digits.push_back(char('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        digits.push_back('-');
    return std::string(digits.rbegin(), digits.rend());
}

std::optional<int64_t> ParseBoundedNumber(const char* text, int64_t low, int64_t high) {
    if (!text)
        return std::nullopt;
    const bool negative = *text == '-';
    const char* p = text + (negative ? 1 : 0);
    // Catches both the empty text and a lone '-'.
    if (!*p)
        return std::nullopt;
    // 19 digits always fit; beyond that the text is refused before any overflow.
    uint64_t value = 0;
    int count = 0;
    for (; *p; ++p) {
        // At most 18 digits pass, leading zeros counted, so value stays below 10^18 and neither
        // the multiplication nor the signed conversion below can overflow.
        if (*p < '0' || *p > '9' || ++count > 18)
            return std::nullopt;
        value = value * 10 + uint64_t(*p - '0');
    }
    const int64_t signedValue = negative ? -int64_t(value) : int64_t(value);
    if (signedValue < low || signedValue > high)
        return std::nullopt;
    return signedValue;
}

void PrintRedLineOnly(const std::string& text) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), kRed, 0, 0);
}

void PrintRedLine(const std::string& text) {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    PrintRedLineOnly(text);
}

void TradeModeMsg(int message, intptr_t a, intptr_t b) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

// A pair of window and kind occurs once in the table, so the order of the rows does not matter.
// The pointer refers to static data and stays valid.
const TradeDropRow* FindTradeDrop(int window, int kind) {
    auto it =
        std::find_if(std::begin(kTradeDrops), std::end(kTradeDrops),
                     [&](const TradeDropRow& r) { return r.window == window && r.kind == kind; });
    return it != std::end(kTradeDrops) ? &*it : nullptr;
}

bool IsEquipmentLike(int itemType) {
    // Leaves 4, 5, 8, 9 and 11 to 15.
    return itemType >= 4 && itemType <= 15 && itemType != 6 && itemType != 7 && itemType != 10;
}

bool IsValidTradeRect(const WndRectInfo& r) {
    const int w = g_windowMgr.m_width, h = g_windowMgr.m_height;
    // A rectangle wider than the screen fails as well, because w - r.width is then negative and no
    // x meets both bounds. On a screen 1024 wide, a width of 280 allows x from 0 to 744.
    return r.width >= 280 && r.height >= 120 && r.x >= 0 && r.x <= w - r.width && r.y >= 0 &&
           r.y <= h - r.height;
}

bool TakePressedTradeEntry(UIItemBaseWnd& list, int x, int y, bool inGame, int& selected,
                           ItemInfo& entry) {
    const int index = list.GetListIndexAt(x, y);
    if (index != selected) {
        selected = index;
        list.Invalidate();
    }
    // The selection above follows the press even during playback or outside the game; only the
    // drag is refused.
    if (g_isReplayPlayback || !inGame)
        return false;
    entry = list.GetItemAt(x, y);
    if (entry.m_itemIndex != 0)
        return true;
    // The press hit no item, so the selected row supplies the entry. An item index of 0 marks an
    // empty one, which leaves nothing to drag.
    entry = list.GetItemByListIndex(selected);
    if (entry.m_itemIndex == 0)
        return false;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(&list, kWndMsgShowItem, reinterpret_cast<intptr_t>(&entry), 1, 0, 0);
    return true;
}
