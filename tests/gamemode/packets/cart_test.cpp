// The cart's capacity, its lists in the five layouts (each adds to what it holds), single
// additions and removals, its removal and the refused moves, against the session's cart list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "session/item_info.h"
#include "support/session_items.h"

namespace {

// Lays elements of the given size after a 4-byte header of id and total length, so two elements of
// 10 bytes give a length of 24. Each element has its index at 0, item 501 at 2 and type 2 at 4.
// The equipment layout gets no amount, which the table below expects to count as 1 per element.
std::vector<uint8_t> CartList(uint16_t id, size_t elementSize, const std::vector<int>& indexes) {
    std::vector<uint8_t> bytes = Packet(id, 4 + elementSize * indexes.size());
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(bytes.size()));
    for (size_t i = 0; i < indexes.size(); ++i) {
        const size_t at = 4 + elementSize * i;
        out.U16(at, uint32_t(indexes[i]));
        out.U16(at + 2, 501);
        out.U8(at + 4, 2);
        // The amount of the layouts that carry one; the flags layout has it one byte sooner.
        if (id == PACKET_ZC_CART_LIST_FLAGS)
            out.U16(at + 5, 3);
        else if (id != PACKET_ZC_CART_EQUIPMENT_LIST)
            out.U16(at + 6, 3);
    }
    return bytes;
}

// The second form has a type byte at offset 10, which moves the fields after it by one: identified
// from 10 to 11, refine from 12 to 13 and the first card from 13 to 14. That is also why it is 22
// bytes long and not 21.
std::vector<uint8_t> Added(uint16_t id, int index, int amount) {
    const bool second = id == PACKET_ZC_CART_ITEM_ADDED2;
    std::vector<uint8_t> bytes = Packet(id, second ? 22 : 21);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(index));
    out.U32(4, uint32_t(amount));
    out.U16(8, 1201);
    if (second)
        out.U8(10, 4);
    out.U8(second ? 11 : 10, 1);
    out.U8(second ? 13 : 12, 7);
    out.U16(second ? 14 : 13, 4001);
    return bytes;
}

// Carries the index as 16 bits and the amount as 32, after the 2-byte id.
std::vector<uint8_t> Removed(int index, int amount) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_CART_ITEM_REMOVED, 8);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(index));
    out.U32(4, uint32_t(amount));
    return bytes;
}

using Cart = NpcTradeScene;

// Both elements carry index 5, so their amounts must merge into 3 + 3 = 6, or 1 + 1 = 2 for
// equipment. Item 9 is put in first to prove that a list adds to the cart and does not replace it.
TEST_F(Cart, EveryListLayoutAddsAndOneIndexTwiceIsOneItem) {
    struct Form {
        uint16_t id;
        size_t size;
        int amount;
    };
    const Form forms[] = {{PACKET_ZC_CART_LIST, 10, 3},
                          {PACKET_ZC_CART_LIST_CARDS, 18, 3},
                          {PACKET_ZC_CART_LIST_EXPIRE, 22, 3},
                          {PACKET_ZC_CART_LIST_FLAGS, 22, 3},
                          {PACKET_ZC_CART_EQUIPMENT_LIST, 20, 1}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.id);
        // The session outlives a row, so without this the amounts of the previous layout would add
        // to the next.
        g_session.ClearCartList();
        g_session.AddCartItem(MakeListItem(9, 1, 909));
        Deliver(m_mode, CartList(f.id, f.size, {5, 5}));
        ASSERT_EQ(g_session.GetCartItemCount(), 2);
        EXPECT_EQ(g_session.GetCartItemAmount(9), 1);
        EXPECT_EQ(g_session.GetCartItemAmount(5), 2 * f.amount);
        EXPECT_EQ(g_session.GetCartItem(5).GetItemId(), 501);
    }
}

TEST_F(Cart, AListOfItsHeaderOnlyAddsNothingButRefreshesTheWindow) {
    NotingWnd* cart = Open(kMerchantItemWnd);
    // Drops whatever the window noted while opening, so that the list below holds only what the
    // packet caused.
    cart->noted.clear();
    Deliver(m_mode, CartList(PACKET_ZC_CART_LIST, 10, {}));
    EXPECT_EQ(g_session.GetCartItemCount(), 0);
    EXPECT_EQ(cart->Messages(), std::vector<int>{23});
    // A length field past the packet counts what arrived.
    std::vector<uint8_t> bytes = CartList(PACKET_ZC_CART_LIST, 10, {6});
    // The length now claims 0x0384 = 900 bytes while 14 arrived. Counting from the real size gives
    // (14 - 4) / 10 = 1 element, which is added with its amount of 3.
    bytes[2] = 0x84;
    bytes[3] = 0x03;
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_session.GetCartItemAmount(6), 3);
}

TEST_F(Cart, TheSecondAdditionFormAloneCarriesTheType) {
    Deliver(m_mode, Added(PACKET_ZC_CART_ITEM_ADDED, 4, 2));
    Deliver(m_mode, Added(PACKET_ZC_CART_ITEM_ADDED2, 5, 3));
    const ItemInfo first = g_session.GetCartItem(4), second = g_session.GetCartItem(5);
    // The first form has no type to give, so the kind stays 0.
    EXPECT_EQ(first.m_kind, 0);
    EXPECT_EQ(second.m_kind, 4);
    // The shared fields must come out equal from both forms although they sit at different
    // offsets.
    for (const ItemInfo& item : {first, second}) {
        EXPECT_EQ(item.GetItemId(), 1201);
        EXPECT_EQ(item.m_identified, 1);
        EXPECT_EQ(item.m_refine, 7);
        EXPECT_EQ(item.m_slots[0], 4001);
    }
    EXPECT_EQ(first.m_count, 2);
    EXPECT_EQ(second.m_count, 3);
}

// Index 4 goes from 5 to 2 and then to 0, at which point its entry disappears. Index 6 holds 2 and
// loses 9: the entry goes as well, and no negative amount is left behind.
TEST_F(Cart, RemovalsTakePartOrAll) {
    g_session.AddCartItem(MakeListItem(4, 5, 501));
    g_session.AddCartItem(MakeListItem(6, 2, 502));
    Deliver(m_mode, Removed(4, 3));
    EXPECT_EQ(g_session.GetCartItemAmount(4), 2);
    Deliver(m_mode, Removed(4, 2));
    Deliver(m_mode, Removed(6, 9));
    EXPECT_EQ(g_session.GetCartItemCount(), 0);
}

// The two 16-bit values are stored as sent, while the 32-bit ones are divided by ten. Division
// truncates toward zero, so 15 gives 1 and -15 gives -1, not -2.
TEST_F(Cart, CapacityIsKeptInWholeUnits) {
    NotingWnd* cart = Open(kMerchantItemWnd);
    cart->noted.clear();
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_CART_INFO, 14);
    PacketOut out = Writer(bytes);
    out.U16(2, 12);
    out.U16(4, 100);
    out.U32(6, 15);
    out.U32(10, uint32_t(-15));
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_session.m_cartValues[0], 12);
    EXPECT_EQ(g_session.m_cartValues[1], 100);
    EXPECT_EQ(g_session.m_cartValues[2], 1);
    EXPECT_EQ(g_session.m_cartValues[3], -1);
    EXPECT_EQ(cart->Messages(), std::vector<int>{55});
}

TEST_F(Cart, TheCartGoesAndRefusedMovesAreTold) {
    m_texts.Set({{56, "too heavy"}, {221, "too many kinds"}});
    g_session.AddCartItem(MakeListItem(4, 5, 501));
    Open(kMerchantItemWnd);
    Deliver(m_mode, Packet(PACKET_ZC_CART_OFF, 2));
    EXPECT_EQ(g_session.GetCartItemCount(), 0);
    EXPECT_EQ(Window(kMerchantItemWnd), nullptr);
    // Result 0 prints text 56 and result 1 prints text 221. Result 2 prints nothing, so three
    // packets leave two lines.
    for (int result : {0, 1, 2}) {
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_CART_ADD_FAILED, 3);
        bytes[2] = uint8_t(result);
        Deliver(m_mode, bytes);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"too heavy", "too many kinds"}));
}

} // namespace
