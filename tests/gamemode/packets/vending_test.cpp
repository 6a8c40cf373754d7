// Player shops: the slot count of the shop being made, the signs, another player's list in both
// its forms, the own shop, failed purchases and sales, with noting windows in place of the shop
// windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "app/mode_mgr.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "platform/code_page_convert.h"
#include "session/item_info.h"
#include "support/box_answer_mode.h"
#include "support/session_items.h"
#include "text/msg_string.h"

namespace {

constexpr uint32_t kSeller = 150001;

// A shop list element at `at`: the own list gives index and amount the other way round.
void PutShopItem(PacketOut& out, size_t at, int index, int amount, int price, bool ownList) {
    // Offsets are relative to the element: price at 0, kind at 8, item id at 9, refine at 13 and
    // the first slot at 14. An element is 22 bytes long, and the bytes not named here are not set
    // by this function.
    out.U32(at, uint32_t(price));
    out.U16(at + (ownList ? 6 : 4), uint32_t(amount));
    out.U16(at + (ownList ? 4 : 6), uint32_t(index));
    out.U8(at + 8, 4);
    out.U16(at + 9, 1201);
    out.U8(at + 11, 1);
    out.U8(at + 13, 5);
    out.U16(at + 14, 4001);
}

// The head is 12 bytes for another player's list, with store id 77 at 8, and 8 bytes for the own
// list, which has none. The length at 2 covers head and elements, so two items after a 12-byte
// head make 56. Prices rise by one per element, which shows whose price was kept.
std::vector<uint8_t> ShopList(uint16_t id, size_t head, const std::vector<int>& indexes,
                              bool ownList = false) {
    std::vector<uint8_t> bytes = Packet(id, head + 22 * indexes.size());
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(bytes.size()));
    out.U32(4, kSeller);
    if (head == 12)
        out.U32(8, 77);
    for (size_t i = 0; i < indexes.size(); ++i)
        PutShopItem(out, head + 22 * i, indexes[i], 2, 1000 + int(i), ownList);
    return bytes;
}

// The base set-up runs first, then the texts are set that the expected chat lines below are made
// from.
class Vending : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        m_texts.Set({{229, "%s failed %s"},
                     {55, "no money"},
                     {56, "too heavy"},
                     {240, "%s out, %d left"},
                     {281, "dealing"},
                     {1878, "pay failed"},
                     {1695, "wrong shop"},
                     {1797, "no info"},
                     {231, "%s %d sold"},
                     {311, "all sold"}});
    }
};

TEST_F(Vending, TheSlotCountIsHeldWithinItsRangeAndTheMakerOpens) {
    // The count is held between 3 and 13: 0 gives 3 and 20 gives 13. The -4 travels as 16 bits and
    // must be read as signed, since 65532 would end up at 13 instead of 3.
    for (const auto& [given, kept] : {std::pair{0, 3}, {1, 3}, {9, 9}, {20, 13}, {-4, 3}}) {
        SCOPED_TRACE(given);
        // Without this the window of the previous case would satisfy the last check, even if the
        // packet opened nothing.
        g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
        // An item is left in the list on purpose, as opening the maker has to empty it.
        g_session.AddShopMakeItem(MakeListItem(3, 1, 501), false);
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_OPEN_VENDING_MAKER, 4);
        Writer(bytes).U16(2, uint32_t(given));
        Deliver(m_mode, bytes);
        EXPECT_EQ(g_session.m_shopSlotCount, kept);
        EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
        EXPECT_NE(Window(kMerchantShopMakeWnd), nullptr);
    }
}

TEST_F(Vending, AShopCannotBeMadeWhileAChatRoomIsBeingMade) {
    m_texts.Set(587, "no shop with a room");
    Stand<kChatRoomMakeWnd>();
    Open(kChatRoomMakeWnd);
    BoxAnswerMode box(&m_mode, 141);
    CMode* saved = g_modeMgr.m_curMode;
    // The box mode becomes the current one for the delivery, so that it receives the message box
    // and notes its text and title.
    g_modeMgr.m_curMode = &box;
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_OPEN_VENDING_MAKER, 4);
    Writer(bytes).U16(2, 5);
    Deliver(m_mode, bytes);
    // Put back before the checks, because the box is a local object and an ASSERT that returns
    // early would leave the manager pointing at a dead mode.
    g_modeMgr.m_curMode = saved;
    EXPECT_EQ(Window(kMerchantShopMakeWnd), nullptr);
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], "no shop with a room");
    EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
}

TEST_F(Vending, TheListOpensBothWindowsAndLocksTalk) {
    // Index 7 comes twice and is merged into one item: the counts add up to 2 + 2 = 4, while the
    // price stays 1000 from the first element and not 1001 from the second.
    Deliver(m_mode, ShopList(PACKET_ZC_VENDING_LIST_B, 12, {7, 7, 8}));
    ASSERT_EQ(g_session.GetMerchantShopItemCount(), 2);
    const ItemInfo item = g_session.GetMerchantShopItemAt(0);
    EXPECT_EQ(item.m_itemIndex, 7);
    EXPECT_EQ(item.m_count, 4);
    EXPECT_EQ(item.m_price, 1000);
    EXPECT_EQ(item.m_payPrice, 1000);
    EXPECT_EQ(item.m_kind, 4);
    EXPECT_EQ(item.GetItemId(), 1201);
    EXPECT_EQ(item.m_refine, 5);
    EXPECT_EQ(item.m_slots[0], 4001);
    NotingWnd* shop = Window(kMerchantItemShopWnd);
    NotingWnd* purchase = Window(kMerchantItemPurchaseWnd);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(shop->Messages(), (std::vector<int>{23, 28}));
    // The second message, 28, carries the seller to both windows; the purchase window also gets
    // the store id.
    EXPECT_EQ(shop->noted[1].a, intptr_t(kSeller));
    EXPECT_EQ(purchase->noted[1].a, intptr_t(kSeller));
    EXPECT_EQ(purchase->noted[1].b, 77);
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    // Of its head only, the list still opens the windows, empty.
    Deliver(m_mode, ShopList(PACKET_ZC_VENDING_LIST_B, 12, {}));
    EXPECT_EQ(g_session.GetMerchantShopItemCount(), 0);
    // The same window object collects both rounds, so a second list refreshes the open window and
    // does not replace it.
    EXPECT_EQ(shop->Messages(), (std::vector<int>{23, 28, 23, 28}));
}

// The older id takes the layout of the newer one: the store id at 8, the elements from 12.
TEST_F(Vending, TheOlderIdIsReadWithTheNewerLayout) {
    // The lengths cut one packet at its seams: 8 ends before the store id, which then reads as 0;
    // 12 has the store id but no element; 34 is 12 + 22, one whole element.
    struct Case {
        size_t length;
        int items;
        intptr_t store;
    } const cases[] = {{8, 0, 0}, {12, 0, 77}, {34, 1, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> bytes = ShopList(PACKET_ZC_VENDING_LIST, 12, {9});
        bytes.resize(c.length);
        // The length field has to follow the cut. Its low byte is enough because every length here
        // is below 256.
        bytes[2] = uint8_t(c.length);
        Deliver(m_mode, bytes);
        EXPECT_EQ(g_session.GetMerchantShopItemCount(), c.items);
        if (c.items == 1) {
            EXPECT_EQ(g_session.GetMerchantShopItemAt(0).m_itemIndex, 9);
            EXPECT_EQ(g_session.GetMerchantShopItemAt(0).GetItemId(), 1201);
        }
        NotingWnd* purchase = Window(kMerchantItemPurchaseWnd);
        ASSERT_NE(purchase, nullptr);
        // The window stays open across the cases and keeps its notes, so only the last one belongs
        // to this packet.
        EXPECT_EQ(purchase->noted.back().a, intptr_t(kSeller));
        EXPECT_EQ(purchase->noted.back().b, c.store);
    }
}

// A filled own list closes the maker, opens the own shop and locks talk. An empty one clears the
// items, closes the item shop window and unlocks talk again.
TEST_F(Vending, TheOwnShopListAndItsEmptyForm) {
    Open(kMerchantShopMakeWnd);
    Deliver(m_mode, ShopList(PACKET_ZC_MY_VENDING_LIST, 8, {3}, true));
    EXPECT_EQ(Window(kMerchantShopMakeWnd), nullptr);
    ASSERT_EQ(g_session.GetMyShopItemCount(), 1);
    EXPECT_EQ(g_session.GetMyShopItemAt(0).m_itemIndex, 3);
    EXPECT_EQ(g_session.GetMyShopItemAt(0).m_count, 2);
    ASSERT_NE(Window(kMerchantItemMyShopWnd), nullptr);
    EXPECT_EQ(Window(kMerchantItemMyShopWnd)->Messages(), (std::vector<int>{23, 36}));
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    Open(kMerchantItemShopWnd);
    Deliver(m_mode, ShopList(PACKET_ZC_MY_VENDING_LIST, 8, {}, true));
    EXPECT_EQ(g_session.GetMyShopItemCount(), 0);
    EXPECT_EQ(Window(kMerchantItemShopWnd), nullptr);
    EXPECT_EQ(m_mode.m_isNpcTalking, 0);
}

// The packet names the item by its index in the shop list, so a name can be printed only while
// that list is held.
std::vector<uint8_t> BuyFailed(int index, int amount, int result) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_VENDING_BUY_FAILED, 7);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(index));
    out.U16(4, uint32_t(amount));
    out.U8(6, uint32_t(result));
    return bytes;
}

TEST_F(Vending, FailedPurchasesNameTheItemWithTheirFormats) {
    Deliver(m_mode, ShopList(PACKET_ZC_VENDING_LIST_B, 12, {7}));
    const std::string name = g_session.GetMerchantShopItemAt(0).MakeFullName();
    struct Case {
        int index, result;
        std::vector<std::string> lines;
    };
    // Result 3 gives no line, and neither does index 99, which is not in the list and has no name
    // to show. For result 4 the amount 3 is printed as what is left.
    const Case cases[] = {
        {7, 1, {name + " failed no money"}},
        {7, 2, {name + " failed too heavy"}},
        {7, 4, {name + " out, 3 left"}},
        {7, 5, {"dealing"}},
        {7, 8, {name + " failed pay failed"}},
        {7, 6, {"wrong shop"}},
        {7, 7, {"no info"}},
        {7, 3, {}},
        {99, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.result);
        // Lines pile up in the chat, so each case starts from an empty one.
        m_chat->m_lines.clear();
        Deliver(m_mode, BuyFailed(c.index, 3, c.result));
        EXPECT_EQ(Lines(), c.lines);
    }
}

std::vector<uint8_t> Sold(int index, int amount) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_VENDING_ITEM_SOLD, 6);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(index));
    out.U16(4, uint32_t(amount));
    return bytes;
}

// The shop lists two pieces and each sale takes one. The first leaves 1 and refreshes the window;
// the second removes the item, adds the closing line and sends message 6 with 155 after the
// refresh.
TEST_F(Vending, SalesAreToldAndTheLastOneClosesTheShop) {
    Deliver(m_mode, ShopList(PACKET_ZC_MY_VENDING_LIST, 8, {3}, true));
    NotingWnd* own = Window(kMerchantItemMyShopWnd);
    ASSERT_NE(own, nullptr);
    // Drops the messages from opening the shop, so only those caused by the sales are compared.
    own->noted.clear();
    // The sold record knows only the index, the amount and the shop item's id.
    ItemInfo sold = MakeListItem(3, 1, 1201);
    // The expected name comes from this bare item, not from the listed one with its refine 5 and
    // slot 4001.
    sold.m_identified = 1;
    Deliver(m_mode, Sold(3, 1));
    EXPECT_EQ(g_session.GetMyShopItemAt(0).m_count, 1);
    EXPECT_EQ(own->Messages(), std::vector<int>{23});
    Deliver(m_mode, Sold(3, 1));
    EXPECT_EQ(g_session.GetMyShopItemCount(), 0);
    const std::string line = sold.MakeFullName() + " 1 sold";
    EXPECT_EQ(Lines(), (std::vector<std::string>{line, line, "all sold"}));
    EXPECT_EQ(own->Messages(), (std::vector<int>{23, 23, 6}));
    EXPECT_EQ(own->noted.back().a, 155);
}

} // namespace
