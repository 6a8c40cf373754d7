// NPC dialog pages, steps and menus, the shop's choice, lists and results, and the guidance an
// NPC starts, through the zone dispatch table with noting windows in place of the NPC windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "session/item_info.h"
#include "support/session_items.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

constexpr uint32_t kNpc = 0x0000BEEF;

// The text starts at 8, after the id, the length at 2 and the NPC at 4, and has no terminator.
// With declared left at -1 the true size is written, 19 for "Hello there"; another value changes
// only the length field, not the bytes sent.
std::vector<uint8_t> TextPacket(uint16_t id, const std::string& text, int declared = -1) {
    std::vector<uint8_t> bytes = Packet(id, 8 + text.size());
    PacketOut out = Writer(bytes);
    out.U16(2, declared < 0 ? uint32_t(bytes.size()) : uint32_t(declared));
    out.U32(4, kNpc);
    out.Text(8, text.c_str(), text.size());
    return bytes;
}

std::vector<uint8_t> NpcPacket(uint16_t id, uint32_t npc = kNpc) {
    std::vector<uint8_t> bytes = Packet(id, 6);
    Writer(bytes).U32(2, npc);
    return bytes;
}

class NpcDialogs : public NpcTradeScene {
protected:
    void TearDown() override {
        g_serviceType = m_savedService;
        g_naviMgr->Reset();
        NpcTradeScene::TearDown();
    }
    // Taken when the fixture is constructed, before a test body can change the service.
    int m_savedService = g_serviceType;
};

TEST_F(NpcDialogs, APageLocksTalkAndReachesTheDialogWithItsNpc) {
    Deliver(m_mode, TextPacket(PACKET_ZC_SAY_DIALOG, "Hello there"));
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    NotingWnd* dialog = Window(kSayDialogWnd);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->noted.size(), 1u);
    EXPECT_EQ(dialog->noted[0].message, 26);
    EXPECT_EQ(dialog->noted[0].text, "Hello there");
    // Message 26 carries the page's text in its first argument and the NPC in its second.
    EXPECT_EQ(dialog->noted[0].b, intptr_t(kNpc));
    // The service that shows its pages in one charset marks each page with it.
    g_serviceType = kServiceGermany;
    Deliver(m_mode, TextPacket(PACKET_ZC_SAY_DIALOG, "Hallo"));
    ASSERT_EQ(dialog->noted.size(), 2u);
    EXPECT_EQ(dialog->noted[1].text, "|a2Hallo");
}

TEST_F(NpcDialogs, APageIsCutAtItsBufferAndAShortLengthIsRefused) {
    // Of the 3000 characters only the first 2048 reach the window; the rest is dropped and the
    // page is still shown.
    Deliver(m_mode, TextPacket(PACKET_ZC_SAY_DIALOG, std::string(3000, 'x')));
    ASSERT_NE(Window(kSayDialogWnd), nullptr);
    EXPECT_EQ(Window(kSayDialogWnd)->noted.at(0).text, std::string(2048, 'x'));
    // The window and the flag are cleared by hand so that the refused packets below would show if
    // they opened or locked something.
    g_windowMgr.DeleteWindow(kSayDialogWnd);
    m_mode.m_isNpcTalking = 0;
    // A length field below the header, and one beyond what arrived.
    Deliver(m_mode, TextPacket(PACKET_ZC_SAY_DIALOG, "abc", 7));
    // The header takes 8 bytes, so a declared 7 is the largest length that is still too short.
    Deliver(m_mode, TextPacket(PACKET_ZC_MENU_LIST, "abc", 7));
    EXPECT_EQ(m_mode.m_isNpcTalking, 0);
    EXPECT_EQ(Window(kSayDialogWnd), nullptr);
    // 11 bytes arrive while 4000 are declared. The page is accepted, but its text ends with the
    // bytes that came.
    Deliver(m_mode, TextPacket(PACKET_ZC_SAY_DIALOG, "abc", 4000));
    EXPECT_EQ(Window(kSayDialogWnd)->noted.at(0).text, "abc");
}

TEST_F(NpcDialogs, MenusSkipEmptyPiecesAndTellTheOpenDialog) {
    Open(kSayDialogWnd);
    // Split at the colons this gives an empty piece, Buy, an empty piece, Sell and an empty piece.
    // Two lines are added with message 27, then 28 names the NPC.
    Deliver(m_mode, TextPacket(PACKET_ZC_MENU_LIST, ":Buy::Sell:"));
    NotingWnd* menu = Window(kChooseWnd);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Messages(), (std::vector<int>{27, 27, 28}));
    EXPECT_EQ(menu->noted[0].text, "Buy");
    EXPECT_EQ(menu->noted[1].text, "Sell");
    EXPECT_EQ(menu->noted[2].a, intptr_t(kNpc));
    EXPECT_EQ(Window(kSayDialogWnd)->Messages(), std::vector<int>{32});
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    // A new menu replaces the old window.
    Deliver(m_mode, TextPacket(PACKET_ZC_MENU_LIST, "One"));
    ASSERT_NE(Window(kChooseWnd), nullptr);
    // A window kept from the first menu would still hold its three earlier messages in front of
    // these two.
    EXPECT_EQ(Window(kChooseWnd)->Messages(), (std::vector<int>{27, 28}));
}

TEST_F(NpcDialogs, TheCloseStepWithAndWithoutTheDialog) {
    m_mode.m_isNpcTalking = 1;
    NotingWnd* dialog = Open(kSayDialogWnd);
    Deliver(m_mode, NpcPacket(PACKET_ZC_WAIT_DIALOG));
    Deliver(m_mode, NpcPacket(PACKET_ZC_CLEAR_DIALOG));
    Deliver(m_mode, NpcPacket(PACKET_ZC_CLOSE_DIALOG));
    // Three packets leave four messages, in this order. While the dialog is open the close step
    // only informs it, and the talking flag stays set.
    EXPECT_EQ(dialog->Messages(), (std::vector<int>{25, 75, 32, 63}));
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    g_windowMgr.DeleteWindow(kSayDialogWnd);
    Open(kChooseWnd);
    // With no dialog left to finish the talk, the close step itself clears the flag and removes
    // the menu. The NPC here is not the one used elsewhere.
    Deliver(m_mode, NpcPacket(PACKET_ZC_CLOSE_DIALOG, 77));
    EXPECT_EQ(m_mode.m_isNpcTalking, 0);
    EXPECT_EQ(Window(kChooseWnd), nullptr);
}

TEST_F(NpcDialogs, TheDealTypeChoiceClosesTheShopWindows) {
    Open(kItemShopWnd);
    Open(kItemSellWnd);
    // The two shop windows were opened first so that their closing can be seen; the choice window
    // gets the NPC through message 28, as a menu does.
    Deliver(m_mode, NpcPacket(PACKET_ZC_SELECT_DEALTYPE));
    EXPECT_EQ(m_mode.m_isNpcTalking, 1);
    ASSERT_NE(Window(kChooseSellBuyWnd), nullptr);
    EXPECT_EQ(Window(kChooseSellBuyWnd)->noted.at(0).message, 28);
    EXPECT_EQ(Window(kChooseSellBuyWnd)->noted.at(0).a, intptr_t(kNpc));
    EXPECT_EQ(Window(kItemShopWnd), nullptr);
    EXPECT_EQ(Window(kItemSellWnd), nullptr);
}

// Each row takes 11 bytes after the 4-byte header: two 32-bit numbers, a kind byte and a 16-bit
// item id. Row 1 therefore starts at 15, with its id at 24, and two rows make 26 bytes. As in
// TextPacket, declared alters only the length field.
std::vector<uint8_t> BuyList(const std::vector<std::vector<int>>& rows, int declared = -1) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_SHOP_BUY_LIST, 4 + 11 * rows.size());
    PacketOut out = Writer(bytes);
    out.U16(2, declared < 0 ? uint32_t(bytes.size()) : uint32_t(declared));
    for (size_t i = 0; i < rows.size(); ++i) {
        out.U32(4 + 11 * i, uint32_t(rows[i][0]));
        out.U32(8 + 11 * i, uint32_t(rows[i][1]));
        out.U8(12 + 11 * i, uint32_t(rows[i][2]));
        out.U16(13 + 11 * i, uint32_t(rows[i][3]));
    }
    return bytes;
}

TEST_F(NpcDialogs, TheBuyListFillsTheShopAndOpensBothWindows) {
    // A leftover purchase, which the new list has to clear.
    g_session.AddPurchaseItem(MakeListItem(-1, 1, 999));
    Deliver(m_mode, BuyList({{50, 40, 0, 501}, {1200, 1000, 4, 1201}}));
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    ASSERT_EQ(g_session.GetShopItemCount(), 2);
    const ItemInfo sword = g_session.GetShopItemAt(1);
    EXPECT_EQ(sword.m_itemIndex, -1);
    EXPECT_EQ(sword.GetItemId(), 1201);
    // The price comes from the row's first number, 1200, not from the 1000 that follows it.
    EXPECT_EQ(sword.m_price, 1200);
    EXPECT_EQ(sword.m_kind, 4);
    EXPECT_EQ(sword.m_identified, 1);
    for (int id : {kItemShopWnd, kItemPurchaseWnd}) {
        ASSERT_NE(Window(id), nullptr);
        EXPECT_EQ(Window(id)->Messages(), (std::vector<int>{36, 23}));
        // A zero with message 36 goes with buying; the sell list sends 1 instead.
        EXPECT_EQ(Window(id)->noted[0].a, 0);
    }
    // An empty list still empties the lists and shows the windows.
    g_windowMgr.RemoveAllWindows();
    Deliver(m_mode, BuyList({}));
    EXPECT_EQ(g_session.GetShopItemCount(), 0);
    EXPECT_NE(Window(kItemShopWnd), nullptr);
    EXPECT_NE(Window(kItemPurchaseWnd), nullptr);
}

TEST_F(NpcDialogs, ABuyListWhoseSignedLengthIsBelowItsHeaderIsRefused) {
    g_session.AddPurchaseItem(MakeListItem(-1, 1, 999));
    // Read as a signed 16-bit number, 0xFFF0 is -16 and so below the 4-byte header; read as
    // unsigned it would be 65520 and pass as a very long list. The planted purchase must survive,
    // which shows that the refusal comes before the lists are emptied.
    for (int declared : {0xFFF0, 3}) {
        SCOPED_TRACE(declared);
        Deliver(m_mode, BuyList({{50, 40, 0, 501}}, declared));
        EXPECT_EQ(g_session.GetPurchaseItemCount(), 1);
        EXPECT_EQ(Window(kItemShopWnd), nullptr);
    }
    // A length beyond the packet counts only the elements that arrived.
    Deliver(m_mode, BuyList({{50, 40, 0, 501}}, 400));
    EXPECT_EQ(g_session.GetShopItemCount(), 1);
}

TEST_F(NpcDialogs, TheSellListOffersOnlyHeldItems) {
    // The packet names items by their inventory index alone, so the id 909 and the count 12
    // checked below can only come from this held item.
    g_session.m_inventoryItems = {MakeHeldItem(7, 909, 3, 12)};
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_SHOP_SELL_LIST, 24);
    PacketOut out = Writer(bytes);
    out.U16(2, 24);
    // A sell row takes 10 bytes: the 16-bit index and two 32-bit numbers, of which the first
    // becomes the price. Two rows after the header make 24.
    out.U16(4, 7);
    out.U32(6, 10);
    out.U32(10, 8);
    out.U16(14, 8); // not held
    out.U32(16, 99);
    Deliver(m_mode, bytes);
    // The row for index 8 is left out of the list without spoiling the row before it.
    ASSERT_EQ(g_session.GetShopItemCount(), 1);
    const ItemInfo offered = g_session.GetShopItemAt(0);
    EXPECT_EQ(offered.m_itemIndex, 7);
    EXPECT_EQ(offered.GetItemId(), 909);
    EXPECT_EQ(offered.m_price, 10);
    EXPECT_EQ(offered.m_count, 12);
    ASSERT_NE(Window(kItemShopWnd), nullptr);
    EXPECT_EQ(Window(kItemShopWnd)->Messages(), (std::vector<int>{36, 23}));
    EXPECT_EQ(Window(kItemShopWnd)->noted[0].a, 1);
    EXPECT_EQ(Window(kItemSellWnd)->Messages(), std::vector<int>{23});
}

TEST_F(NpcDialogs, ResultsPrintTheirTextsAndCloseTheShop) {
    m_texts.Set({{54, "done"},
                 {55, "no money"},
                 {56, "too heavy"},
                 {221, "too many"},
                 {1940, "limit"},
                 {57, "sell failed"}});
    struct Case {
        uint16_t id;
        int result;
        std::vector<std::string> lines;
    };
    // Buy result 4 and sell result 2 print nothing, yet they close the windows like the others.
    const Case cases[] = {
        {PACKET_ZC_BUY_RESULT, 0, {"done"}},
        {PACKET_ZC_BUY_RESULT, 1, {"no money"}},
        {PACKET_ZC_BUY_RESULT, 2, {"too heavy"}},
        {PACKET_ZC_BUY_RESULT, 3, {"too many"}},
        {PACKET_ZC_BUY_RESULT, 4, {}},
        {PACKET_ZC_BUY_RESULT, 9, {"limit"}},
        {PACKET_ZC_SELL_RESULT, 0, {"done"}},
        {PACKET_ZC_SELL_RESULT, 1, {"sell failed"}},
        {PACKET_ZC_SELL_RESULT, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.result);
        m_chat->m_lines.clear();
        // Opened anew for each case, since the case before has closed them.
        Open(kItemShopWnd);
        Open(kItemPurchaseWnd);
        Open(kItemSellWnd);
        std::vector<uint8_t> bytes = Packet(c.id, 3);
        bytes[2] = uint8_t(c.result);
        Deliver(m_mode, bytes);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Window(kItemShopWnd), nullptr);
        // The shop window goes with either result; beside it, only the window of the same kind of
        // deal is checked.
        const int other = c.id == PACKET_ZC_BUY_RESULT ? kItemPurchaseWnd : kItemSellWnd;
        EXPECT_EQ(Window(other), nullptr);
    }
}

TEST_F(NpcDialogs, GuidanceDecodesTheOptionDigits) {
    struct Case {
        int options, bits;
    };
    // The option's decimal digits are read as bits: 101 is 1*4 + 0*2 + 1 = 5, and 10 is 2.
    for (const Case c : {Case{111, 7}, Case{101, 5}, Case{10, 2}, Case{11, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.options);
        std::vector<uint8_t> bytes = Packet(PACKET_ZC_NAVIGATE_TO, 27);
        PacketOut out = Writer(bytes);
        out.U8(2, 2);
        out.U8(3, uint32_t(c.options));
        out.U8(4, 1);
        // The field holds 16 bytes, so the name is cut after "_and" and no terminator fits. The
        // reader has to stop at the field's end, where the x coordinate begins.
        out.Text(5, "prontera.gat_and_more", 16);
        // Stored as 0xFFFB; it comes back as -5 only if the coordinate is read as signed.
        out.U16(21, uint32_t(-5));
        out.U16(23, 150);
        Deliver(m_mode, bytes);
        const NaviRequest& target = g_naviMgr->m_lastRequest;
        EXPECT_EQ(target.map, "prontera.gat_and");
        EXPECT_EQ(target.kind, 2);
        EXPECT_EQ(target.options, c.bits);
        EXPECT_EQ(target.flag, 1);
        EXPECT_EQ(target.x, -5);
        EXPECT_EQ(target.y, 150);
    }
}

} // namespace
