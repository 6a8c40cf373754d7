// The cash shop, the special sell list, the buying stores and the store search against the
// session's real lists, with noting windows in place of the shop and store windows.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "platform/code_page_convert.h"
#include "session/item_info.h"
#include "support/box_answer_mode.h"
#include "support/recording_actor.h"
#include "support/session_items.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"

namespace {

// One element of the cash shop list in packet order. The field second ends up as the item's
// m_payPrice, and type as its m_kind.
struct Good {
    int price, second, type, id;
};

// Builds a list with a 12-byte head (id, length, cash, free) and 11 bytes for each good: price at
// 0, second at 4, type at 8, id at 9. Two goods make 12 + 22 = 34 bytes, with the second good
// starting at 23.
std::vector<uint8_t> CashList(const std::vector<Good>& goods, int cash = 500, int free = 40) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_CASH_SHOP_LIST, 12 + 11 * goods.size());
    PacketOut out = Writer(bytes);
    // The length field holds the full size, head included. WithLength writes over it where a test
    // wants a wrong one.
    out.U16(2, uint32_t(bytes.size()));
    out.U32(4, uint32_t(cash));
    out.U32(8, uint32_t(free));
    for (size_t i = 0; i < goods.size(); ++i) {
        const size_t at = 12 + 11 * i;
        out.U32(at, uint32_t(goods[i].price));
        out.U32(at + 4, uint32_t(goods[i].second));
        out.U8(at + 8, uint32_t(goods[i].type));
        out.U16(at + 9, uint32_t(goods[i].id));
    }
    return bytes;
}

// One element of a buying-store list, nine bytes on the wire: price in four, amount in two, type
// in one, id in two.
struct Wanted {
    int price, amount, type, id;
};

// The buying-store lists: the own one after a 12-byte head, another's after a 16-byte one.
std::vector<uint8_t> StoreList(uint16_t id, const std::vector<Wanted>& items) {
    // The id alone decides the head, so any id other than the own store's gets the longer one.
    const size_t head = id == PACKET_ZC_MY_BUYING_STORE_LIST ? 12 : 16;
    std::vector<uint8_t> bytes = Packet(id, head + 9 * items.size());
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(bytes.size()));
    // The numbers differ so that the tests can follow each into a window message. After the own
    // store's 71 comes 90000; another's head has 71, 72 and 80000.
    out.U32(4, 71);
    out.U32(8, head == 12 ? 90000 : 72);
    if (head == 16)
        out.U32(12, 80000);
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t at = head + 9 * i;
        out.U32(at, uint32_t(items[i].price));
        out.U16(at + 4, uint32_t(items[i].amount));
        out.U8(at + 6, uint32_t(items[i].type));
        out.U16(at + 7, uint32_t(items[i].id));
    }
    return bytes;
}

// Changes the length field and not the number of bytes, so a packet can claim a size it does not
// have. A negative length keeps its two's complement bits: -23 is written as E9 FF, low byte
// first.
std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes, int length) {
    bytes[2] = uint8_t(length);
    bytes[3] = uint8_t(uint32_t(length) >> 8);
    return bytes;
}

// Tests build a packet with the helpers here, pass it to Deliver and check the session's lists,
// the mode's talking state, the chat lines and the messages the noting windows kept. The lists and
// points belong to the global session, so SetUp and TearDown bracket what the tests change.
class ShopsAndStores : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        for (int id : {kItemShopWnd2, kItemSellWnd2, kBuyingStoreMakeWnd, kBuyingStoreMirrorItemWnd,
                       kBuyingStoreMyShopWnd, kBuyingStoreShopWnd, kBuyingStorePurchaseWnd,
                       kMerchantMirrorItemWnd2, kSerachStoreInfoWnd, kItemWnd})
            StandId(id);
        // Cash points come first and free points second; TearDown reads them back by these
        // positions.
        m_savedCash = {g_session.m_cashPoint, g_session.m_freeCashPoint};
        // The store search's window is placed by the scripts.
        m_host.Open();
        g_session.m_luaHost = &m_host;
        // The function must be in the Lua state before a test opens the store search window. It
        // gives the same four numbers for every id, so no script files are needed.
        ASSERT_EQ(luaL_dostring(m_host.GetState(),
                                "function GetWindowInfo(id) return 100, 50, 512, 384 end"),
                  0);
    }
    void TearDown() override {
        // The search window goes first, while the session still has its Lua host. The host is a
        // member of this fixture, so the session's pointer to it must be cleared before the
        // fixture dies.
        g_windowMgr.DeleteWindow(kSerachStoreInfoWnd);
        g_session.m_luaHost = nullptr;
        g_isStoreSearchOn = 0;
        g_session.m_cashPoint = m_savedCash[0];
        g_session.m_freeCashPoint = m_savedCash[1];
        g_session.m_buyingStoreSlotCount = 2;
        g_session.m_lockedItemIndex = 0;
        g_session.ClearStoreSearch();
        NpcTradeScene::TearDown();
    }
    // All ids share one factory, so the windows made for them differ by the id they stand under
    // and not by their type. Call it before the window is first opened.
    void StandId(int id) {
        SetCatalogueFactory(id, &MakeNotingWnd<0>);
        m_stood.push_back(id);
    }
    std::vector<int> m_savedCash;
    CLuaHost m_host;
};

// Cash goods get the index -1, as they are not inventory items. Message 36 comes before 23 in both
// windows, with 0 and 1 for the shop but 1 and 0 for the purchase window.
TEST_F(ShopsAndStores, TheCashShopListOpensBothWindowsInTheirCashForm) {
    Deliver(m_mode, CashList({{1200, 1000, 5, 12202}, {300, 250, 0, 501}}, 777, 55));
    ASSERT_EQ(g_session.GetShopItemCount(), 2);
    const ItemInfo first = g_session.GetShopItemAt(0);
    EXPECT_EQ(first.m_itemIndex, -1);
    EXPECT_EQ(first.m_price, 1200);
    EXPECT_EQ(first.m_payPrice, 1000);
    EXPECT_EQ(first.m_kind, 5);
    EXPECT_EQ(first.m_identified, 1);
    EXPECT_EQ(first.GetItemId(), 12202);
    EXPECT_EQ(g_session.m_cashPoint, 777);
    EXPECT_EQ(g_session.m_freeCashPoint, 55);
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    NotingWnd* shop = Window(kItemShopWnd);
    NotingWnd* purchase = Window(kItemPurchaseWnd);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(shop->Messages(), (std::vector<int>{36, 23}));
    EXPECT_EQ(shop->noted[0].a, 0);
    EXPECT_EQ(shop->noted[0].b, 1);
    EXPECT_EQ(purchase->Messages(), (std::vector<int>{36, 23}));
    EXPECT_EQ(purchase->noted[0].a, 1);
    EXPECT_EQ(purchase->noted[0].b, 0);
}

TEST_F(ShopsAndStores, PortalUsersOfTheFirstServiceAreRefusedTheCashShop) {
    const int savedService = g_serviceType;
    struct Case {
        int service;
        uint8_t portalUser;
        bool refused;
    };
    // Both conditions must hold for a refusal: service 0 with the portal flag. Dropping the flag
    // or changing the service lets the list through.
    const Case cases[] = {{0, 1, true}, {0, 0, false}, {6, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.service << " " << int(c.portalUser));
        g_windowMgr.RemoveAllWindows();
        // RemoveAllWindows took the former chat window with it, so m_chat has to point to a new
        // one in every pass.
        m_chat = AddChatWindow();
        g_session.ClearNpcTradeLists();
        // An old entry and one cash point are put in first. After a refusal the entry must be gone
        // while the point stays, and after an accepted list the count of 1 means the old entry was
        // replaced and not added to.
        g_session.AddShopListEntry({-1, 5, 5, 0, 1, "502"}, false);
        g_session.m_cashPoint = 1;
        m_mode.m_isNpcTalking = 0;
        g_serviceType = c.service;
        g_session.m_isPortalUser = c.portalUser;
        Deliver(m_mode, CashList({{1200, 1000, 5, 12202}}, 777, 55));
        if (c.refused) {
            EXPECT_EQ(g_session.GetShopItemCount(), 0) << "the old list is cleared all the same";
            EXPECT_EQ(g_session.m_cashPoint, 1);
            EXPECT_EQ(m_mode.m_isNpcTalking, 0);
            EXPECT_EQ(Window(kItemShopWnd), nullptr);
            EXPECT_EQ(Window(kItemPurchaseWnd), nullptr);
            ASSERT_EQ(m_chat->m_lines.size(), 1u);
            EXPECT_EQ(m_chat->m_lines[0].text,
                      CodePageLiteral(
                          "제휴 포털 이용자는 더 이상 유료 아이템을 구매할 수 없습니다.", 949));
            EXPECT_EQ(m_chat->m_lines[0].colour, 0x0000FFu);
        } else {
            EXPECT_EQ(g_session.GetShopItemCount(), 1);
            EXPECT_EQ(g_session.m_cashPoint, 777);
            EXPECT_NE(Window(kItemShopWnd), nullptr);
            EXPECT_TRUE(m_chat->m_lines.empty());
        }
    }
    g_serviceType = savedService;
    g_session.m_isPortalUser = 0;
}

TEST_F(ShopsAndStores, ListsWithLengthsBelowTheirHeadsAreRefused) {
    struct Case {
        std::vector<uint8_t> bytes;
        int window;
    };
    // The lengths sit just below the heads, 11 under 12, 15 under 16 and 6 under 7, or are
    // negative. The negative ones must be read as signed: taken as unsigned, -1 would be 65535 and
    // pass a check for a smallest size.
    const Case cases[] = {
        {WithLength(CashList({{1, 1, 0, 501}}), 11), kItemShopWnd},
        {WithLength(CashList({{1, 1, 0, 501}}), -23), kItemShopWnd},
        {WithLength(StoreList(PACKET_ZC_MY_BUYING_STORE_LIST, {{1, 1, 0, 501}}), -1),
         kBuyingStoreMyShopWnd},
        {WithLength(StoreList(PACKET_ZC_MY_BUYING_STORE_LIST, {{1, 1, 0, 501}}), 11),
         kBuyingStoreMyShopWnd},
        {WithLength(StoreList(PACKET_ZC_BUYING_STORE_ITEM_LIST, {{1, 1, 0, 501}}), 15),
         kBuyingStoreShopWnd},
        {WithLength(StoreList(PACKET_ZC_BUYING_STORE_ITEM_LIST, {{1, 1, 0, 501}}), -32768),
         kBuyingStoreShopWnd},
        {WithLength(Packet(PACKET_ZC_STORE_SEARCH_LIST, 7), 6), kSerachStoreInfoWnd},
        {WithLength(Packet(PACKET_ZC_STORE_SEARCH_LIST, 7), -7), kSerachStoreInfoWnd},
    };
    // These two entries are there to be found untouched after all the refused packets.
    g_session.AddShopListEntry({-1, 5, 5, 0, 1, "502"}, false);
    g_session.m_storeSearchResults.resize(1);
    // The search window is opened beforehand because its cases are judged by the messages it did
    // not get, while the other windows must not come into being.
    ASSERT_NE(Open(kSerachStoreInfoWnd), nullptr);
    for (const Case& c : cases) {
        // The trace shows the packet id in hexadecimal and the length as the signed number the
        // case meant.
        SCOPED_TRACE(testing::Message() << std::hex << (c.bytes[0] | c.bytes[1] << 8) << std::dec
                                        << " " << int(int16_t(c.bytes[2] | c.bytes[3] << 8)));
        Deliver(m_mode, c.bytes);
        if (c.window == kSerachStoreInfoWnd) {
            EXPECT_TRUE(Window(c.window)->noted.empty());
        } else {
            EXPECT_EQ(Window(c.window), nullptr);
        }
    }
    EXPECT_EQ(g_session.GetShopItemCount(), 1) << "the lists are left as they were";
    EXPECT_EQ(g_session.m_storeSearchResults.size(), 1u);
    // A cut list counts only the elements that came whole.
    std::vector<uint8_t> cut = CashList({{1, 1, 0, 501}, {2, 2, 0, 502}});
    // 12 + 11 + 5 leaves the head, one whole good and five bytes of the second, while the length
    // field still says 34. The count was 1 before as well, so it is the id 501 in place of 502
    // that proves the list was read.
    cut.resize(12 + 11 + 5);
    Deliver(m_mode, cut);
    EXPECT_EQ(g_session.GetShopItemCount(), 1);
    EXPECT_EQ(g_session.GetShopItemAt(0).GetItemId(), 501);
}

// A 12-byte packet without a length field: cash at 2, free points at 6 and a 16-bit result at 10.
// A result of -1 therefore goes out as 0xFFFF.
std::vector<uint8_t> CashBuyAck(int cash, int free, int result) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_CASH_BUY_ACK, 12);
    PacketOut out = Writer(bytes);
    out.U32(2, uint32_t(cash));
    out.U32(6, uint32_t(free));
    out.U16(10, uint32_t(result));
    return bytes;
}

TEST_F(ShopsAndStores, CashPurchaseResultsTellTheirTextsAndKeepPointsOnSuccess) {
    struct Case {
        int result, text;
        uint32_t colour;
        bool points;
    };
    // Result 8 takes over the points like 0 does, although its line has the colour of the
    // failures. Results 12 and -1 stand for unknown ones: no line and no change of points.
    const Case cases[] = {
        {0, 54, 0xFFFF00, true},    {1, 1227, 0x0000FF, false}, {2, 1228, 0x0000FF, false},
        {3, 56, 0x0000FF, false},   {4, 1229, 0x0000FF, false}, {5, 1230, 0x0000FF, false},
        {6, 1254, 0x0000FF, false}, {7, 1813, 0x0000FF, false}, {8, 1814, 0x0000FF, true},
        {9, 1572, 0x0000FF, false}, {12, 0, 0, false},          {-1, 0, 0, false}};
    std::vector<std::string> texts; // put back before the test ends
    // All strings are made before any pointer is taken in the next loop. Doing both in one loop
    // would let the growing vector move strings the message table already points to.
    for (const Case& c : cases)
        texts.push_back("text " + std::to_string(c.text));
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].text)
            m_texts.Set(cases[i].text, texts[i].c_str());
    Open(kItemShopWnd);
    int points = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_chat->m_lines.clear();
        // Points start at 1 and each packet brings new numbers, 101 and 102 for the first case, so
        // a value left from the case before cannot pass for a right one.
        g_session.m_cashPoint = g_session.m_freeCashPoint = 1;
        ++points;
        Deliver(m_mode, CashBuyAck(points, points + 1, c.result));
        EXPECT_EQ(g_session.m_cashPoint, c.points ? points : 1);
        EXPECT_EQ(g_session.m_freeCashPoint, c.points ? points + 1 : 1);
        ASSERT_EQ(m_chat->m_lines.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(m_chat->m_lines[0].text, "text " + std::to_string(c.text));
            EXPECT_EQ(m_chat->m_lines[0].colour, c.colour);
        }
    }
    m_texts.Restore();
}

// Puts one identified item of kind 3 into the inventory. The kind has to be set here because the
// special sell list is checked for carrying it over.
void HoldItem(int index, int id) {
    ItemInfo item = MakeListItem(index, 1, id);
    item.m_kind = 3;
    item.m_identified = 1;
    g_session.m_inventoryItems.push_back(item);
}

// Six bytes: the id and a 32-bit type. The items are not in the packet, so the offer has to come
// from the inventory.
std::vector<uint8_t> SpecialList(int type) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_SELL_LIST_SPECIAL, 6);
    Writer(bytes).U32(2, uint32_t(type));
    return bytes;
}

TEST_F(ShopsAndStores, TheSpecialSellListOffersTheItemsOfItsKind) {
    HoldItem(2, 990);
    HoldItem(3, 995);
    HoldItem(4, 997);
    HoldItem(5, 1201);
    // The item at index 4 is locked and must be missing from every offer, also from those that
    // take all kinds.
    g_session.m_lockedItemIndex = 4;
    struct Case {
        int type;
        std::vector<int> indexes;
    };
    // Type 1 picks the item 995 at index 3, and type 2 picks 990 at index 2. Types 0 and 7 do not
    // filter, so all but the locked item are offered.
    const Case cases[] = {{1, {3}}, {2, {2}}, {0, {2, 3, 5}}, {7, {2, 3, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // With new windows in each pass, the message lists checked below hold just what this
        // packet sent.
        for (int id : {kItemShopWnd2, kItemSellWnd2})
            g_windowMgr.DeleteWindow(id);
        Deliver(m_mode, SpecialList(c.type));
        std::vector<int> offered;
        for (int i = 0; i < g_session.GetShopItemCount(); ++i) {
            const ItemInfo item = g_session.GetShopItemAt(i);
            offered.push_back(item.m_itemIndex);
            // Every offered item has the same price of 1 and pay price of 2, whatever it is.
            EXPECT_EQ(item.m_price, 1);
            EXPECT_EQ(item.m_payPrice, 2);
            EXPECT_EQ(item.m_kind, 3);
        }
        EXPECT_EQ(offered, c.indexes);
        ASSERT_NE(Window(kItemShopWnd2), nullptr);
        EXPECT_EQ(Window(kItemShopWnd2)->Messages(), (std::vector<int>{36, 23}));
        // The first value of message 36 is 1 here, where the cash shop list sends 0 to its shop
        // window.
        EXPECT_EQ(Window(kItemShopWnd2)->noted[0].a, 1);
        ASSERT_NE(Window(kItemSellWnd2), nullptr);
        EXPECT_EQ(Window(kItemSellWnd2)->Messages(), std::vector<int>{23});
        // The sell window is told the type as it came, also the 7 that has no filter of its own.
        EXPECT_EQ(Window(kItemSellWnd2)->noted[0].a, c.type);
    }
}

// The one held item does not fit type 1. An empty offer is no failure, so both windows still open.
TEST_F(ShopsAndStores, TheSpecialSellListWithoutAMatchOpensEmpty) {
    HoldItem(5, 1201);
    Deliver(m_mode, SpecialList(1));
    EXPECT_EQ(g_session.GetShopItemCount(), 0);
    EXPECT_NE(Window(kItemShopWnd2), nullptr);
    EXPECT_NE(Window(kItemSellWnd2), nullptr);
}

// Three bytes: the id and the slot count in one byte, so 255 is the largest count a test can send.
std::vector<uint8_t> OpenStore(int slots) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_OPEN_BUYING_STORE, 3);
    Writer(bytes).U8(2, uint32_t(slots));
    return bytes;
}

TEST_F(ShopsAndStores, TheStoreSlotCountIsHeldWithinItsRangeAndTheMakerOpens) {
    // The count is kept from 2 to 5: 0 and 1 rise to 2, 9 and 255 fall to 5, and 3 and 5 stay as
    // they are.
    for (const auto& [given, kept] : {std::pair{0, 2}, {1, 2}, {3, 3}, {5, 5}, {9, 5}, {255, 5}}) {
        SCOPED_TRACE(given);
        // Without this the window from the pass before would satisfy the last check even if the
        // packet opened nothing.
        g_windowMgr.DeleteWindow(kBuyingStoreMakeWnd);
        // A leftover item is added in every pass to show that opening the maker starts with an
        // empty list.
        g_session.AddShopMakeItem(MakeListItem(3, 1, 501), true);
        Deliver(m_mode, OpenStore(given));
        EXPECT_EQ(g_session.m_buyingStoreSlotCount, kept);
        EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
        EXPECT_NE(Window(kBuyingStoreMakeWnd), nullptr);
    }
}

TEST_F(ShopsAndStores, AStoreCannotBeMadeBesideARoomOrAVendingShop) {
    m_texts.Set(587, "no store with a room");
    Stand<kChatRoomWnd>();
    Stand<kChatRoomMakeWnd>();
    for (int other : {kChatRoomWnd, kChatRoomMakeWnd, kMerchantShopMakeWnd}) {
        SCOPED_TRACE(other);
        Open(other);
        BoxAnswerMode box(&m_mode, 141);
        CMode* saved = g_modeMgr.m_curMode;
        // The refusal is asked through the manager's current mode, so the box mode takes that
        // place during the delivery and notes the title and text. It is local to the pass, so its
        // count starts at 0 and the manager must have the saved mode back before it dies.
        g_modeMgr.m_curMode = &box;
        Deliver(m_mode, OpenStore(4));
        g_modeMgr.m_curMode = saved;
        g_windowMgr.DeleteWindow(other);
        EXPECT_EQ(Window(kBuyingStoreMakeWnd), nullptr);
        ASSERT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(box.m_texts[0], "no store with a room");
        EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
    }
}

// Eight bytes: the id, a 16-bit result and a 32-bit weight. The weight matters to result 2, which
// puts a number in its text.
std::vector<uint8_t> OpenFail(int result, int weight) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_BUYING_STORE_OPEN_FAIL, 8);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(result));
    out.U32(4, uint32_t(weight));
    return bytes;
}

TEST_F(ShopsAndStores, AFailedOpeningSaysWhy) {
    m_texts.Set({{1741, "open failed"}, {1742, "over by %d"}, {1797, "no info"}});
    const int savedWeight = g_session.m_weight, savedMax = g_session.m_maxWeight;
    g_session.m_weight = 500;
    g_session.m_maxWeight = 1000;
    // 1234 / 10 + 500 - 1000 x 0.9 (in single precision) = -276.99997..., truncated.
    BoxAnswerMode box(&m_mode, 141);
    CMode* saved = g_modeMgr.m_curMode;
    // The second weight gives 20009 / 10 = 2000, and 2000 + 500 - 900 = 1600. The pair covers a
    // number below zero, which truncation moves towards zero, and one above it.
    for (int weight : {1234, 20009}) {
        g_modeMgr.m_curMode = &box; // it hands the manager back after each box
        Deliver(m_mode, OpenFail(2, weight));
    }
    g_modeMgr.m_curMode = saved;
    ASSERT_EQ(box.m_texts.size(), 2u);
    EXPECT_EQ(box.m_texts[0], "over by -276");
    EXPECT_EQ(box.m_texts[1], "over by 1600");
    // Result 2 speaks through the box alone and leaves the chat empty.
    EXPECT_TRUE(m_chat->m_lines.empty());

    // The maker, its mirror window and one chosen item are set up so that result 1 can be seen to
    // close and empty them besides writing its line.
    Open(kBuyingStoreMakeWnd);
    Open(kBuyingStoreMirrorItemWnd);
    g_session.AddShopMakeItem(MakeListItem(3, 1, 501), true);
    Deliver(m_mode, OpenFail(1, 0));
    EXPECT_EQ(Lines(), std::vector<std::string>{"open failed"});
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x0000FFu);
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
    EXPECT_EQ(Window(kBuyingStoreMakeWnd), nullptr);
    EXPECT_EQ(Window(kBuyingStoreMirrorItemWnd), nullptr);
    // Together these two results add one line, so one of them is silent.
    Deliver(m_mode, OpenFail(8, 0));
    Deliver(m_mode, OpenFail(3, 0));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"open failed", "no info"}));
    g_session.m_weight = savedWeight;
    g_session.m_maxWeight = savedMax;
}

// Items are numbered from 1 by their place in the packet, so the second one has index 2. The
// single price of the packet fills both m_price and m_payPrice.
TEST_F(ShopsAndStores, TheOwnStoreListNumbersItsItemsAndOpensTheOwnStore) {
    Open(kBuyingStoreMakeWnd);
    Open(kBuyingStoreMirrorItemWnd);
    // This list belongs to the making of the store. Once the store is open it must be empty and
    // its two windows gone.
    g_session.AddShopMakeItem(MakeListItem(3, 1, 501), true);
    Deliver(m_mode, StoreList(PACKET_ZC_MY_BUYING_STORE_LIST, {{100, 5, 0, 501}, {70, 2, 3, 909}}));
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
    EXPECT_EQ(Window(kBuyingStoreMakeWnd), nullptr);
    EXPECT_EQ(Window(kBuyingStoreMirrorItemWnd), nullptr);
    ASSERT_EQ(g_session.GetMyShopItemCount(), 2);
    const ItemInfo second = g_session.GetMyShopItemAt(1);
    EXPECT_EQ(second.m_itemIndex, 2);
    EXPECT_EQ(second.m_count, 2);
    EXPECT_EQ(second.m_price, 70);
    EXPECT_EQ(second.m_payPrice, 70);
    EXPECT_EQ(second.m_kind, 3);
    EXPECT_EQ(second.m_identified, 1);
    EXPECT_EQ(second.GetItemId(), 909);
    NotingWnd* own = Window(kBuyingStoreMyShopWnd);
    ASSERT_NE(own, nullptr);
    // The window is told 23, then 36, then 119 with 90000, the number at offset 8 of the own
    // store's head.
    EXPECT_EQ(own->Messages(), (std::vector<int>{23, 36, 119}));
    EXPECT_EQ(own->noted[1].a, 0);
    EXPECT_EQ(own->noted[2].a, 90000);
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
}

TEST_F(ShopsAndStores, AnotherStoresListOpensItsThreeWindowsWithTheKeys) {
    Deliver(m_mode, StoreList(PACKET_ZC_BUYING_STORE_ITEM_LIST, {{100, 5, 0, 501}}));
    ASSERT_EQ(g_session.GetMerchantShopItemCount(), 1);
    EXPECT_EQ(g_session.GetMerchantShopItemAt(0).m_itemIndex, 1);
    EXPECT_EQ(g_session.GetMerchantShopItemAt(0).m_count, 5);
    NotingWnd* shop = Window(kBuyingStoreShopWnd);
    NotingWnd* purchase = Window(kBuyingStorePurchaseWnd);
    NotingWnd* mirror = Window(kMerchantMirrorItemWnd2);
    ASSERT_TRUE(shop && purchase && mirror);
    // The shop window gets the first key, 71, and the 80000 from the head's end. The purchase
    // window gets both keys, 71 and 72, and not the 80000.
    EXPECT_EQ(shop->Messages(), (std::vector<int>{23, 28, 119}));
    EXPECT_EQ(shop->noted[1].a, 71);
    EXPECT_EQ(shop->noted[2].a, 80000);
    EXPECT_EQ(purchase->Messages(), (std::vector<int>{23, 28}));
    EXPECT_EQ(purchase->noted[1].a, 71);
    EXPECT_EQ(purchase->noted[1].b, 72);
    EXPECT_EQ(mirror->Messages(), std::vector<int>{23});
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    // The head alone empties the list and opens the windows all the same.
    Deliver(m_mode, StoreList(PACKET_ZC_BUYING_STORE_ITEM_LIST, {}));
    EXPECT_EQ(g_session.GetMerchantShopItemCount(), 0);
    // Three more messages in the same window: a second list reuses the open shop window, so the
    // pointer taken above still holds.
    EXPECT_EQ(shop->Messages().size(), 6u);
}

// Builds the short answers, with a 16-bit result at 2. The extra value at 4 is written only from
// six bytes up, since in a four-byte packet it would lie past the end.
std::vector<uint8_t> Result16(uint16_t id, size_t size, int result, int extra = 0) {
    std::vector<uint8_t> bytes = Packet(id, size);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(result));
    if (size >= 6)
        out.U16(4, uint32_t(extra));
    return bytes;
}

TEST_F(ShopsAndStores, TheOwnStoreClosesForEveryResult) {
    m_texts.Set({{1743, "limit spent"}, {1744, "all bought"}});
    struct Case {
        int result;
        std::vector<std::string> lines;
    };
    // Results 3 and 4 have a text, 0 and 9 have none. The closing itself must not depend on that.
    const Case cases[] = {{0, {}}, {3, {"limit spent"}}, {4, {"all bought"}}, {9, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_chat->m_lines.clear();
        // The windows and the talking state are set again for each case, as the case before closed
        // and cleared them.
        Open(kBuyingStoreMyShopWnd);
        Open(kItemShopWnd);
        m_mode.m_isNpcTalking = 1;
        Deliver(m_mode, Result16(PACKET_ZC_MY_BUYING_STORE_CLOSED, 4, c.result));
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Window(kBuyingStoreMyShopWnd), nullptr);
        EXPECT_EQ(Window(kItemShopWnd), nullptr) << "the deal windows close";
        EXPECT_EQ(m_mode.m_isNpcTalking, 0);
    }
}

TEST_F(ShopsAndStores, AFailedSaleSaysWhyAndClosesTheStoreWindows) {
    m_texts.Set({{57, "deal failed"}, {1747, "%s too many"}, {1745, "buyer poor"}});
    // The expected name is made from an item with the same id as the packet's, so the test does
    // not depend on what the item tables hold for 909.
    ItemInfo named;
    named.SetItemId(909);
    struct Case {
        int result;
        std::vector<std::string> lines;
    };
    // Just result 6 uses the extra value, as the id of the item it names. Result 0 writes nothing,
    // yet the three windows must close after it as well.
    const Case cases[] = {{5, {"deal failed"}},
                          {6, {named.MakeFullName() + " too many"}},
                          {7, {"buyer poor"}},
                          {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_chat->m_lines.clear();
        for (int id : {kBuyingStoreShopWnd, kBuyingStorePurchaseWnd, kMerchantMirrorItemWnd2})
            Open(id);
        Deliver(m_mode, Result16(PACKET_ZC_SELL_TO_BUYING_STORE_FAIL, 6, c.result, 909));
        EXPECT_EQ(Lines(), c.lines);
        for (int id : {kBuyingStoreShopWnd, kBuyingStorePurchaseWnd, kMerchantMirrorItemWnd2})
            EXPECT_EQ(Window(id), nullptr) << id;
    }
}

TEST_F(ShopsAndStores, ABoughtItemLeavesTheOwnStoreList) {
    // The two entries show both outcomes of a purchase: 909 is bought out, and 501 is bought in
    // part.
    ItemInfo wanted = MakeListItem(1, 5, 501);
    g_session.AddMyShopItem(wanted);
    g_session.AddMyShopItem(MakeListItem(2, 2, 909));
    Open(kItemWnd);
    NotingWnd* own = Open(kBuyingStoreMyShopWnd);
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_MY_BUYING_STORE_ITEM_BOUGHT, 10);
    PacketOut out = Writer(bytes);
    // The packet holds the item's id at 2, the amount at 4 and a 32-bit number at 6. All 2 of 909
    // are bought, so that entry leaves the list.
    out.U16(2, 909);
    out.U16(4, 2);
    out.U32(6, 1234);
    Deliver(m_mode, bytes);
    ASSERT_EQ(g_session.GetMyShopItemCount(), 1);
    EXPECT_EQ(g_session.GetMyShopItemAt(0).GetItemId(), 501);
    EXPECT_EQ(Window(kItemWnd)->Messages(), std::vector<int>{23});
    // The store window first gets 119 with the 1234 from the packet and then 23, while the
    // inventory window gets 23 alone.
    EXPECT_EQ(own->Messages(), (std::vector<int>{119, 23}));
    EXPECT_EQ(own->noted[0].a, 1234);
    // The writer still works on the same bytes, so just the id and amount change. Buying 3 of the
    // 5 wanted leaves the entry in place with 2.
    out.U16(2, 501);
    out.U16(4, 3);
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_session.GetMyShopItemAmount(1), 2);
}

TEST_F(ShopsAndStores, ASaleToAStoreIsToldAndLeavesTheInventory) {
    m_texts.Set(1746, "%s %d for %dz");
    g_session.m_inventoryItems.push_back(MakeListItem(7, 4, 501));
    // The name is taken before the packet arrives, while the item is still as it was before the
    // sale.
    const std::string name = g_session.GetInventoryItem(7).MakeFullName();
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_SOLD_TO_BUYING_STORE, 10);
    PacketOut out = Writer(bytes);
    // The packet names the inventory index 7, not an item id, then an amount of 3 and a price of
    // 250 for one. The line gives the total, 3 x 250 = 750, and 4 - 3 = 1 stays in the inventory.
    out.U16(2, 7);
    out.U16(4, 3);
    out.U32(6, 250);
    Deliver(m_mode, bytes);
    EXPECT_EQ(Lines(), std::vector<std::string>{name + " 3 for 750z"});
    EXPECT_EQ(m_chat->m_lines[0].colour, 0xFFFF64u);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 1);
}

// Builds one page: a seven-byte head with the first and next flags and the number left, then 106
// bytes for each result. Two results make 7 + 212 = 219 bytes. The ids count up from 1000 and
// 2000, so a result read from the wrong place shows.
std::vector<uint8_t> SearchList(bool first, bool next, int left, int results) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_STORE_SEARCH_LIST, 7 + 106 * size_t(results));
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(bytes.size()));
    out.U8(4, first);
    out.U8(5, next);
    out.U8(6, uint32_t(left));
    for (int i = 0; i < results; ++i) {
        const size_t at = 7 + 106 * size_t(i);
        out.U32(at, 1000 + uint32_t(i));
        out.U32(at + 4, 2000 + uint32_t(i));
        for (size_t t = 0; t < 80; ++t)
            out.U8(at + 8 + t, 't'); // a title filling its field
        // The rest of a result is packed without gaps: item id at 88, kind at 90, price at 91,
        // count at 95, refine at 97 and four 16-bit slots from 98, which end exactly at 106.
        out.U16(at + 88, 1201);
        out.U8(at + 90, 4);
        out.U32(at + 91, 99000);
        // Written as 0xFFFD and expected back as -3, so the count has to be read as a signed
        // 16-bit number.
        out.U16(at + 95, uint32_t(-3));
        out.U8(at + 97, 7);
        for (size_t c = 0; c < 4; ++c)
            out.U16(at + 98 + 2 * c, 4001 + uint32_t(c));
    }
    return bytes;
}

// One search is followed through its whole life, and each step builds on the results and messages
// left by the one before, so the steps cannot change places.
TEST_F(ShopsAndStores, TheStoreSearchOpensFillsItsPagesAndFails) {
    std::vector<uint8_t> open = Packet(PACKET_ZC_OPEN_STORE_SEARCH, 5);
    PacketOut openOut = Writer(open);
    openOut.U16(2, 1);
    openOut.U8(4, 9);
    Deliver(m_mode, open);
    EXPECT_EQ(g_session.m_storeSearchValue, 1);
    EXPECT_EQ(g_session.m_storeSearchState[1], 9);
    NotingWnd* search = Window(kSerachStoreInfoWnd);
    ASSERT_NE(search, nullptr);

    g_session.m_storeSearchResults.resize(3); // an earlier search
    // The first flag makes the page replace what was there: 3 old results become 2, not 5.
    Deliver(m_mode, SearchList(true, true, 8, 2));
    ASSERT_EQ(g_session.m_storeSearchResults.size(), 2u);
    // The second result is checked because it is found only if the step of 106 bytes is right.
    const StoreSearchResult& r = g_session.m_storeSearchResults[1];
    EXPECT_EQ(r.m_storeId, 1001u);
    EXPECT_EQ(r.m_ownerId, 2001u);
    // The title has no end mark, so reading must stop after 80 characters or it would run on into
    // the item id.
    EXPECT_EQ(r.m_shopName, std::string(80, 't'));
    EXPECT_EQ(r.m_item.GetItemId(), 1201);
    EXPECT_EQ(r.m_item.m_kind, 4);
    EXPECT_EQ(r.m_item.m_identified, 1);
    EXPECT_EQ(r.m_item.m_refine, 7);
    EXPECT_EQ(r.m_item.m_slots[3], 4004);
    EXPECT_EQ(r.m_price, 99000);
    EXPECT_EQ(r.m_count, -3);
    // The first state is the next flag of the page, and the second is the number left, which the
    // opening packet had set to 9.
    EXPECT_EQ(g_session.m_storeSearchState[0], 1);
    EXPECT_EQ(g_session.m_storeSearchState[1], 8);
    EXPECT_EQ(search->Messages(), (std::vector<int>{60, 60}));
    EXPECT_EQ(search->noted[0].b, 341);
    EXPECT_EQ(search->noted[1].b, 138);

    Deliver(m_mode, SearchList(false, false, 7, 1)); // the next page adds
    EXPECT_EQ(g_session.m_storeSearchResults.size(), 3u);
    EXPECT_EQ(g_session.m_storeSearchState[0], 0);
    // A following page sends one message, where the first page sent two.
    EXPECT_EQ(search->Messages(), (std::vector<int>{60, 60, 60}));

    std::vector<uint8_t> fail = Packet(PACKET_ZC_STORE_SEARCH_FAIL, 3);
    Writer(fail).U8(2, 4);
    Deliver(m_mode, fail);
    // The failure also reaches the window as its last note, with 1 and the reason byte 4.
    EXPECT_EQ(search->noted.back().a, 1);
    EXPECT_EQ(search->noted.back().b, 4);
    // Without the window the results are kept all the same.
    g_windowMgr.DeleteWindow(kSerachStoreInfoWnd);
    // The first flag is set again, so one result replaces the three. The failure after it must
    // neither need the window nor drop that result.
    Deliver(m_mode, SearchList(true, false, 6, 1));
    Deliver(m_mode, fail);
    EXPECT_EQ(g_session.m_storeSearchResults.size(), 1u);
}

// ---- on the fixture map, with the zone connection at a scripted peer

// An actor that keeps the store titles it is given.
struct SignedActor : RecordingActor {
    // Title messages are copied into strings at once, so the sender's text need not outlive the
    // call. A null title is kept as an empty one. Every message still goes on to RecordingActor,
    // whose Count the tests use.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (message == AM_BUYSHOP_TITLE)
            titles.push_back(a ? reinterpret_cast<const char*>(a) : "");
        return RecordingActor::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::string> titles;
};

// These tests need a world with actors and a peer that sees what is sent, which ShopsAndStores
// does not use. The windows they open are removed when the zone is left.
class BuyingStoresOnTheMap : public ZoneMapModeTest {
protected:
    void AfterZoneExit() override { g_windowMgr.RemoveAllWindows(); }
};

TEST_F(BuyingStoresOnTheMap, SignsHangOverTheirOwnersAndGo) {
    constexpr uint32_t kOwner = 140001;
    SignedActor* owner = AddWorldActor<SignedActor>(*m_mode->m_world, kOwner, 0);
    // 86 bytes are the id, the owner's four and a title of 80.
    std::vector<uint8_t> sign = Packet(PACKET_ZC_BUYING_STORE_ENTRY, 86);
    PacketOut out = Writer(sign);
    out.U32(2, kOwner);
    for (size_t i = 0; i < 80; ++i)
        out.U8(6 + i, 'b'); // a title filling its field, without its end
    Deliver(*m_mode, sign);
    ASSERT_EQ(owner->titles.size(), 1u);
    // The actor reads the title as a C string, so getting exactly 80 letters means an end was
    // added before it was passed on.
    EXPECT_EQ(owner->titles[0], std::string(80, 'b'));
    std::vector<uint8_t> gone = Packet(PACKET_ZC_BUYING_STORE_ENTRY_GONE, 6);
    Writer(gone).U32(2, kOwner);
    Deliver(*m_mode, gone);
    EXPECT_EQ(owner->Count(AM_BUYSHOP_TITLE_OFF), 1);
    // Another actor's sign finds nobody.
    Writer(gone).U32(2, kOwner + 1);
    Deliver(*m_mode, gone);
    EXPECT_EQ(owner->Count(AM_BUYSHOP_TITLE_OFF), 1);
}

TEST_F(BuyingStoresOnTheMap, AStoreRefusedBesideARoomIsClosedAtTheServer) {
    SetCatalogueFactory(kChatRoomWnd, &MakeNotingWnd<kChatRoomWnd>);
    ASSERT_NE(g_windowMgr.MakeWindow(kChatRoomWnd), nullptr);
    // Reads until nothing more comes, so that what the peer holds later can only come from the
    // refusal.
    for (std::vector<uint8_t> part = AllSent(); !part.empty(); part = AllSent()) {
    }
    BoxAnswerMode box(m_mode.get(), 141);
    CMode* saved = g_modeMgr.m_curMode;
    g_modeMgr.m_curMode = &box;
    std::vector<uint8_t> open = Packet(PACKET_ZC_OPEN_BUYING_STORE, 3);
    Writer(open).U8(2, 3);
    Deliver(*m_mode, open);
    // The box mode dies with this test, so the manager must not keep its address.
    g_modeMgr.m_curMode = saved;
    SetCatalogueFactory(kChatRoomWnd, nullptr);
    EXPECT_EQ(box.m_texts.size(), 1u);
    // The two bytes are one packet id, 0x0817 with the low byte first, and no body follows.
    EXPECT_EQ(Sent(2), (std::vector<uint8_t>{0x17, 0x08}));
}

} // namespace
