// The cart: its capacity, its contents in the five list layouts the inventory uses (each list
// adds to what the cart holds), single additions and removals, its removal and the refused
// moves into it.

#include <cstddef>
#include <cstdint>

#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/item_list_layouts.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using namespace item_list_layouts;

// Cart packets are translated into ItemInfo records and handed to the session, which holds the
// contents. Lists and single additions both end in AddCartItem, while the packet id picks the byte
// layout to read. The cart window is told about a new capacity and deleted when the cart goes, and
// a refused move becomes a red chat line.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kCapacityMsg = 55;
constexpr int kTooHeavyText = 56, kTooManyKindsText = 221;

struct CartForm {
    uint16_t id;
    const ItemLayout* layout;
};
constexpr CartForm kCartForms[] = {
    {PACKET_ZC_CART_LIST, &kLayoutA},           {PACKET_ZC_CART_LIST_CARDS, &kLayoutB},
    {PACKET_ZC_CART_LIST_EXPIRE, &kLayoutC},    {PACKET_ZC_CART_LIST_FLAGS, &kLayoutD},
    {PACKET_ZC_CART_EQUIPMENT_LIST, &kLayoutE},
};

// The single addition in its two forms: the second carries the item type one byte in.
ItemInfo ReadAddedItem(const PacketIn& packet, bool withType) {
    // The type byte sits at offset 10 and pushes the later fields back by one: the slots start at
    // 13 without it and at 14 with it.
    const size_t shift = withType ? 1 : 0;
    ItemInfo item;
    item.m_itemIndex = int16_t(packet.U16(2));
    item.m_count = int32_t(packet.U32(4));
    item.SetItemId(packet.U16(8));
    if (withType)
        item.m_kind = packet.U8(10);
    item.m_identified = packet.U8(10 + shift);
    item.m_damaged = packet.U8(11 + shift);
    item.m_refine = packet.U8(12 + shift);
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(13 + shift + size_t(2 * i));
    return item;
}

} // namespace

void OnCartInfo(CGameMode&, const PacketIn& packet) {
    g_session.m_cartValues[0] = int16_t(packet.U16(2));
    g_session.m_cartValues[1] = int16_t(packet.U16(4));
    // The last two values arrive in tenths and are stored whole, so 80000 becomes 8000. The first
    // two are taken as they are.
    g_session.m_cartValues[2] = int32_t(packet.U32(6)) / 10;
    g_session.m_cartValues[3] = int32_t(packet.U32(10)) / 10;
    if (UIWindow* cart = g_windowMgr.GetWindow(kMerchantItemWnd))
        cart->SendMsg(nullptr, kCapacityMsg, 0, 0, 0, 0);
}

void OnCartList(CGameMode&, const PacketIn& packet) {
    // Stays null for an id outside the table, and the handler then leaves before reading elements
    // or refreshing the window.
    const ItemLayout* layout = nullptr;
    for (const CartForm& form : kCartForms)
        if (form.id == packet.U16(0))
            layout = form.layout;
    if (!layout)
        return;
    const size_t count = ElementCount(packet, layout->size);
    // Elements lie back to back behind the list header, so the layout's size is both the stride
    // here and the divisor for the count. A wrong size would shift the reads after the first
    // element.
    for (size_t i = 0; i < count; ++i)
        g_session.AddCartItem(ReadElement(packet, kListHeader + i * layout->size, *layout));
    g_session.RefreshCartWnd();
}

void OnCartItemAdded(CGameMode&, const PacketIn& packet) {
    g_session.AddCartItem(ReadAddedItem(packet, packet.U16(0) == PACKET_ZC_CART_ITEM_ADDED2));
}

void OnCartItemRemoved(CGameMode&, const PacketIn& packet) {
    // Just the index and the count are filled in, and the other fields keep their defaults, so a
    // removal must not depend on the item id.
    ItemInfo item;
    item.m_itemIndex = int16_t(packet.U16(2));
    item.m_count = int32_t(packet.U32(4));
    g_session.RemoveCartItem(item);
}

void OnCartOff(CGameMode&, const PacketIn&) {
    g_session.ClearCartList();
    g_windowMgr.DeleteWindow(kMerchantItemWnd);
}

void OnCartAddFailed(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(2);
    // Other codes leave before the chat window is shown. Code 0 picks text 56 and code 1 picks
    // text 221.
    if (result != 0 && result != 1)
        return;
    ShowChatWindow();
    PrintChatLine(GetMsgStr(result == 0 ? kTooHeavyText : kTooManyKindsText), kRed);
}
