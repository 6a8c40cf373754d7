// An NPC's conversation as the server drives it: dialog pages, the next and close steps, menus,
// the shop's buy-or-sell choice, its lists and results, and the route guidance an NPC starts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr size_t kTextHead = 8, kListHead = 4;
constexpr size_t kMostPageBytes = 2048, kMostMenuBytes = 2047;
constexpr size_t kBuyElement = 11, kSellElement = 10;
// Window messages of the dialog, menu and shop windows.
constexpr int kWndRefresh = 23, kDialogNext = 25, kDialogPage = 26, kMenuLine = 27;
constexpr int kTakeNpcId = 28, kDialogStepShown = 32, kShopSide = 36, kDialogClose = 63;
constexpr int kDialogClear = 75;
constexpr int kBuySide = 0, kSellSide = 1;
// The charset mark that starts a page on the service that shows its pages in that charset.
constexpr int kPageCharset = 162;
// A window of the NPC's talk that no class of ours makes; closed with the dialog all the same.
constexpr int kNpcTalkExtraWnd = 231;

// The text after the header as far as the length field says, never past what arrived; false
// for a length below the header.
bool TextLength(const PacketIn& packet, size_t& length) {
    const size_t declared = std::min<size_t>(packet.U16(2), packet.Length());
    if (declared < kTextHead)
        return false;
    length = declared - kTextHead;
    return true;
}

// The elements of a list whose length field is read signed: none when it is below the header.
size_t ListElements(const PacketIn& packet, size_t size) {
    const int declared = int16_t(packet.U16(2));
    if (declared < int(kListHead) || packet.Length() < kListHead)
        return 0;
    const size_t length = std::min(size_t(declared), packet.Length());
    return (length - kListHead) / size;
}

bool IsListRefused(const PacketIn& packet) {
    return int16_t(packet.U16(2)) < int(kListHead) || packet.Length() < kListHead;
}

UIWindow* MadeWindow(int id) {
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

void Tell(UIWindow* window, int message, intptr_t a = 0) {
    if (window)
        window->SendMsg(nullptr, message, a, 0, 0, 0);
}

void TellExisting(int id, int message) {
    Tell(g_windowMgr.GetWindow(id), message);
}

void ResultLine(int text, uint32_t colour) {
    ShowChatWindow();
    PrintChatLine(GetMsgStr(text), colour);
}

struct ResultText {
    int result;
    int text;
    uint32_t colour;
};
constexpr ResultText kBuyResults[] = {
    {0, 54, kCyan}, {1, 55, kRed}, {2, 56, kRed}, {3, 221, kRed}, {9, 1940, kRed},
};
constexpr ResultText kSellResults[] = {{0, 54, kCyan}, {1, 57, kRed}};

template <size_t N> void PrintResult(const ResultText (&rows)[N], int result) {
    for (const ResultText& row : rows)
        if (row.result == result)
            ResultLine(row.text, row.colour);
}

// The three decimal digits of the guidance options, each 0 or 1, as bits 2, 1 and 0.
int NavigationBits(int options) {
    int bits = 0;
    if (options >= 100) {
        bits |= 4;
        options -= 100;
    }
    if (options >= 10) {
        bits |= 2;
        options -= 10;
    }
    if (options >= 1)
        bits |= 1;
    return bits;
}

} // namespace

void OnSayDialog(CGameMode& mode, const PacketIn& packet) {
    size_t length = 0;
    if (!TextLength(packet, length))
        return;
    const uint32_t npcId = packet.U32(4);
    mode.m_isNpcTalking = 1;
    std::string page = PacketTextFrom(packet, kTextHead, std::min(length, kMostPageBytes));
    if (g_serviceType == kServiceGermany) {
        char mark[8] = {};
        std::snprintf(mark, sizeof mark, "|%02x", kPageCharset);
        page.insert(0, mark);
    }
    if (UIWindow* dialog = MadeWindow(kSayDialogWnd))
        dialog->SendMsg(nullptr, kDialogPage, reinterpret_cast<intptr_t>(page.c_str()), npcId, 0,
                        0);
}

void OnWaitDialog(CGameMode& mode, const PacketIn&) {
    mode.m_isNpcTalking = 1;
    TellExisting(kSayDialogWnd, kDialogNext);
}

void OnCloseDialog(CGameMode& mode, const PacketIn&) {
    if (UIWindow* dialog = g_windowMgr.GetWindow(kSayDialogWnd)) {
        Tell(dialog, kDialogStepShown);
        Tell(dialog, kDialogClose);
        return;
    }
    mode.m_isNpcTalking = 0;
    g_windowMgr.DeleteWindow(kSayDialogWnd);
    g_windowMgr.DeleteWindow(kChooseWnd);
    g_windowMgr.DeleteWindow(kNpcTalkExtraWnd);
}

void OnMenuList(CGameMode& mode, const PacketIn& packet) {
    size_t length = 0;
    if (!TextLength(packet, length))
        return;
    const uint32_t npcId = packet.U32(4);
    mode.m_isNpcTalking = 1;
    const std::string menu = PacketTextFrom(packet, kTextHead, std::min(length, kMostMenuBytes));
    g_windowMgr.DeleteWindow(kChooseWnd);
    UIWindow* choose = g_windowMgr.MakeWindow(kChooseWnd);
    if (choose) {
        size_t start = 0;
        while (start <= menu.size()) {
            size_t end = menu.find(':', start);
            if (end == std::string::npos)
                end = menu.size();
            const std::string line = menu.substr(start, end - start);
            if (!line.empty())
                choose->SendMsg(nullptr, kMenuLine, reinterpret_cast<intptr_t>(line.c_str()), 0, 0,
                                0);
            start = end + 1;
        }
        Tell(choose, kTakeNpcId, npcId);
    }
    TellExisting(kSayDialogWnd, kDialogStepShown);
}

void OnClearDialog(CGameMode&, const PacketIn&) {
    TellExisting(kSayDialogWnd, kDialogClear);
}

void OnSelectDealType(CGameMode& mode, const PacketIn& packet) {
    mode.m_isNpcTalking = 1;
    Tell(g_windowMgr.MakeWindow(kChooseSellBuyWnd), kTakeNpcId, packet.U32(2));
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemPurchaseWnd);
    g_windowMgr.DeleteWindow(kItemSellWnd);
}

void OnShopBuyList(CGameMode&, const PacketIn& packet) {
    if (IsListRefused(packet))
        return;
    g_session.ClearNpcTradeLists();
    const size_t n = ListElements(packet, kBuyElement);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHead + kBuyElement * i;
        ShopListEntry entry;
        entry.m_itemIndex = -1;
        entry.m_price = int32_t(packet.U32(at));
        entry.m_payPrice = int32_t(packet.U32(at + 4));
        entry.m_kind = packet.U8(at + 8);
        entry.m_identified = 1;
        entry.m_itemName = std::to_string(packet.U16(at + 9));
        g_session.AddShopListEntry(entry, false);
    }
    for (int id : {kItemShopWnd, kItemPurchaseWnd}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        Tell(window, kShopSide, kBuySide);
        Tell(window, kWndRefresh);
    }
}

void OnShopSellList(CGameMode&, const PacketIn& packet) {
    if (IsListRefused(packet))
        return;
    g_session.ClearNpcTradeLists();
    const size_t n = ListElements(packet, kSellElement);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHead + kSellElement * i;
        const int index = int16_t(packet.U16(at));
        // An index the inventory does not hold is not offered.
        if (!g_session.HasInventoryItem(index))
            continue;
        const ItemInfo held = g_session.GetInventoryItem(index);
        ShopListEntry entry;
        entry.m_itemIndex = index;
        entry.m_price = int32_t(packet.U32(at + 2));
        entry.m_payPrice = int32_t(packet.U32(at + 6));
        entry.m_kind = held.m_kind;
        entry.m_identified = held.m_identified;
        entry.m_itemName = held.m_itemName;
        g_session.AddShopListEntry(entry, true);
    }
    UIWindow* shop = MadeWindow(kItemShopWnd);
    Tell(shop, kShopSide, kSellSide);
    Tell(shop, kWndRefresh);
    Tell(MadeWindow(kItemSellWnd), kWndRefresh);
}

void OnBuyResult(CGameMode&, const PacketIn& packet) {
    PrintResult(kBuyResults, packet.U8(2));
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemPurchaseWnd);
}

void OnSellResult(CGameMode&, const PacketIn& packet) {
    PrintResult(kSellResults, packet.U8(2));
    g_session.ClearNpcTradeLists();
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemSellWnd);
}

void OnNavigateTo(CGameMode&, const PacketIn& packet) {
    const std::string map = packet.Text(5, 16);
    const std::string target = g_session.GetJobName(int16_t(packet.U16(25)));
    if (g_naviMgr)
        g_naviMgr->StartNavigation(map, packet.U8(2), NavigationBits(packet.U8(3)),
                                   packet.U8(4) != 0, int16_t(packet.U16(21)),
                                   int16_t(packet.U16(23)), target);
}
