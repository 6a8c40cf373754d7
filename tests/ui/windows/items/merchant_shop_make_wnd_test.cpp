// The stall set-up window: the drops it takes, the 30000 cut, the checks of OK for a vending shop
// and a buying store (prices, counts, the limit and the sum, read without wrapping), the requests
// and the printed lists, the chat-room refusal, the saved place, scrolling and the replay state.

#include "ui/windows/items/merchant_shop_make_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "session/tagged_block.h"
#include "support/chat_line_spy.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Chat colours hold red in the low byte, unlike the drawing surface that RedPixels reads, where
// red is the high one of the three.
constexpr uint32_t kRed = 0x0000FF;

// One request to open or close a store. The title is a copy, so it can be compared after the
// window and its edit box are gone.
struct OpenRequest {
    int message;
    std::string title;
    intptr_t flag, limit;
    bool operator==(const OpenRequest&) const = default;
};

// Lets gtest print a request in readable form when a comparison fails. It has to sit in the
// namespace of OpenRequest to be found.
std::ostream& operator<<(std::ostream& out, const OpenRequest& r) {
    return out << "{" << r.message << ", \"" << r.title << "\", " << r.flag << ", " << r.limit
               << "}";
}

// Stands in as the game mode while OK runs: answers every box it is shown with one answer, notes
// their texts, and keeps the open requests with their titles.
class BoxesAndRequests : public RecordingGameMode {
public:
    explicit BoxesAndRequests(int answer) : m_answer(answer) {}
    // A modal box keeps running the current mode's OnUpdate while it waits, and setting
    // m_modalResult ends that wait. Each box is noted once per update, so the answer is set in the
    // same call that notes the text.
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox))
            m_boxes.push_back(box->m_shownText);
        g_windowMgr.m_modalResult = m_answer;
    }
    // Notes the open requests and then passes every message on, so the recording of the base class
    // still works. A null title is kept as an empty string.
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == MM_REQ_OPENSTORE || message == MM_REQ_OPENBUYINGSTORE)
            m_opens.push_back({message, a ? reinterpret_cast<const char*>(a) : "", b, c});
        return RecordingGameMode::SendMsg(message, a, b, c, d);
    }
    int m_answer;
    std::vector<std::string> m_boxes;
    std::vector<OpenRequest> m_opens;
};

// What one press of OK caused, copied out because the mode that collected it is destroyed when
// PressOk returns.
struct Pressed {
    std::vector<std::string> m_boxes;
    std::vector<OpenRequest> m_opens;
};

// Fixture for the set-up window in both its forms. Open makes it, List and Store fill it, and
// PressOk runs the checks of OK and returns the boxes shown and the requests sent.
class ShopSetUp : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Every check has a text of its own, so the list of boxes tells which checks fired and in
        // what order. The two ASK texts are questions that can be answered either way; the others
        // just stop OK or give notice.
        m_texts.Set({{224, "VENDING"},
                     {1720, "BUYING"},
                     {1705, "CAP %d"},
                     {1729, "LISTED"},
                     {602, "NOT DIGITS"},
                     {587, "ROOM OPEN"},
                     {1724, "NO ENTRIES"},
                     {1725, "NO PRICE"},
                     {1726, "PRICE HIGH"},
                     {603, "UNIDENTIFIED"},
                     {604, "ASK ZERO"},
                     {920, "ASK HIGH"},
                     {1727, "NO COUNT"},
                     {1728, "COUNT HIGH"},
                     {1730, "NO LIMIT"},
                     {1731, "LIMIT HIGH"},
                     {1870, "SUM HIGH"},
                     {225, "NO TITLE"},
                     {1732, "%s at %s x %s"}});
        m_chat = ChatLineSpy::Install();
        m_prompt = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.MakeWindow(kItemDropCntWnd));
        ASSERT_NE(m_prompt, nullptr);
        m_prompt->SetShow(0);
        // Slot counts, money and service type are globals that the tests overwrite; TearDown puts
        // these values back.
        m_savedSlots[0] = g_session.m_shopSlotCount;
        m_savedSlots[1] = g_session.m_buyingStoreSlotCount;
        m_savedMoney = g_session.m_money;
        m_savedService = g_serviceType;
        // Each test opens the set-ups at their default places, whatever earlier ones left.
        for (const char* prefix : {"MERCHANTSHOPMAKEWNDINFO", "BUYINGSTOREMAKEWNDINFO",
                                   "MERCHANTMIRRORITEMWNDINFO", "BUYINGSTOREMIRRORITEMWNDINFO"})
            if (WndRectInfo* record = GetUIRectInfo(prefix))
                *record = WndRectInfo{};
    }
    void TearDown() override {
        g_session.ClearShopMakeList();
        g_session.m_merchantSelItems.clear();
        g_session.m_shopSlotCount = m_savedSlots[0];
        g_session.m_buyingStoreSlotCount = m_savedSlots[1];
        g_session.m_money = m_savedMoney;
        g_serviceType = m_savedService;
        ChatLineSpy::Uninstall();
        m_texts.Restore();
        ItemWindowTest::TearDown();
    }
    // The slot count is set before the window is made, because the window fixes its number of rows
    // at that moment. The result is checked with EXPECT, as gtest's ASSERT cannot be used in a
    // function that returns a value.
    UIMerchantShopMakeWnd* Open(int id, int slots) {
        (id == kBuyingStoreMakeWnd ? g_session.m_buyingStoreSlotCount : g_session.m_shopSlotCount) =
            slots;
        auto* window = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.MakeWindow(id));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Listed straight in the session, as drops leave them.
    void List(UIMerchantShopMakeWnd* w, const ItemInfo& item) {
        // This goes past the drop checks and takes nothing from the source list. The window shows
        // the entry only after the refresh message.
        g_session.AddShopMakeItem(item, w->m_isBuyingStore != 0);
        w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    }
    Pressed PressOk(UIMerchantShopMakeWnd* w, int answer = 141) {
        BoxesAndRequests boxes(answer);
        g_modeMgr.m_curMode = &boxes;
        w->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        return {boxes.m_boxes, boxes.m_opens};
    }
    std::vector<std::string> RedTexts() const {
        std::vector<std::string> red;
        for (const ToldLine& line : m_chat->lines)
            if (line.colour == kRed)
                red.push_back(line.text);
        return red;
    }
    // A buying store with one wanted item of which the player holds `held`.
    UIMerchantShopMakeWnd* Store(int held, const char* price, const char* count,
                                 const char* limit) {
        UIMerchantShopMakeWnd* w = Open(kBuyingStoreMakeWnd, 5);
        List(w, MakeHeldItem(3, 501, 0, held));
        // Only the first row is filled in; the other four keep their starting texts and have no
        // item.
        w->m_shopTitleEdit->SetText("Wanted");
        w->m_priceEdits[0]->SetText(price);
        w->m_countEdits[0]->SetText(count);
        w->m_limitEdit->SetText(limit);
        return w;
    }
    // Constructed together with the fixture, and so before SetUp blanks these same four records.
    KeptWindowRecords m_records{"MERCHANTSHOPMAKEWNDINFO", "BUYINGSTOREMAKEWNDINFO",
                                "MERCHANTMIRRORITEMWNDINFO", "BUYINGSTOREMIRRORITEMWNDINFO"};
    MsgTextOverrides m_texts;
    ChatLineSpy* m_chat = nullptr;
    UIItemDropCntWnd* m_prompt = nullptr;
    // The vending slot count first, the buying store's second.
    int m_savedSlots[2] = {};
    int m_savedMoney = 0;
    int m_savedService = 0;
};

TEST_F(ShopSetUp, MadeByIdWithItsSourceListAndRows) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 99);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_isBuyingStore, 0);
    // 99 slots are cut to the 13 rows the window can have.
    EXPECT_EQ(shop->m_numItemCountEdit, 13);
    EXPECT_EQ(shop->m_w, 280);
    EXPECT_EQ(shop->m_h, 220);
    // The set-up opens the window its goods are dragged from, and deleting the set-up takes that
    // window away again.
    EXPECT_NE(g_windowMgr.GetWindow(kMerchantMirrorItemWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), shop->m_shopTitleEdit);
    EXPECT_STREQ(shop->m_priceEdits[0]->GetText(), "0,000");
    // Only a buying store has a limit box, so code shared by both forms has to allow for null
    // here.
    EXPECT_EQ(shop->m_limitEdit, nullptr);
    g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    EXPECT_EQ(g_windowMgr.GetWindow(kMerchantMirrorItemWnd), nullptr);

    UIMerchantShopMakeWnd* store = Open(kBuyingStoreMakeWnd, 3);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->m_isBuyingStore, 1);
    EXPECT_EQ(store->m_numItemCountEdit, 3);
    // The buying store is larger than the vending form; a saved place is recognised by this size.
    EXPECT_EQ(store->m_w, 330);
    EXPECT_EQ(store->m_h, 249);
    EXPECT_NE(g_windowMgr.GetWindow(kBuyingStoreMirrorItemWnd), nullptr);
    ASSERT_NE(store->m_limitEdit, nullptr);
    // Index 2 is the last of the three rows, so every row has been given its count box.
    EXPECT_STREQ(store->m_countEdits[2]->GetText(), "0");
}

TEST_F(ShopSetUp, DropsByKind) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 5);
    ASSERT_NE(shop, nullptr);
    // Only index 5 is put in the source list, with 50 pieces.
    g_session.AddMerchantSelItem(MakeHeldItem(5, 501, 0, 50), 0);
    enum Outcome { kTaken, kPrompt, kRefused };
    // The kind decides before the count does: 5 pieces of kind 11 ask through the prompt, while 2
    // pieces of kind 18 go through without one.
    const struct {
        const char* what;
        int kind, index, count;
        Outcome outcome;
    } cases[] = {
        {"one from the cart source", 11, 5, 1, kTaken},
        {"a stack from the cart source asks", 11, 5, 5, kPrompt},
        {"from the buying source", 18, 6, 2, kTaken},
        {"from the bag", 1, 5, 1, kRefused},
        {"back from the set-up itself", 10, 5, 1, kRefused},
    };
    for (const auto& c : cases) {
        m_prompt->SetShow(0);
        m_mode.m_calls.clear();
        Drag(c.kind, c.index, c.count);
        shop->DragAndDrop(20, 60, nullptr);
        EXPECT_EQ(m_prompt->m_show, c.outcome == kPrompt ? 1 : 0) << c.what;
        if (c.outcome == kPrompt) {
            // State 9 marks a count asked for a move into the set-up list.
            EXPECT_EQ(m_prompt->m_state, 9) << c.what;
        }
        // While the prompt is open the drag has to live on; every other outcome ends it with one
        // cancel.
        EXPECT_EQ(m_mode.Cancels(), c.outcome == kPrompt ? 0 : 1) << c.what;
    }
    // Only the first row moved a unit. The stack that opened the prompt moves nothing until it is
    // answered.
    EXPECT_EQ(g_session.GetShopMakeItemAmount(5), 1);
    // Nothing while a deal is open.
    ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kExchangeWnd), nullptr);
    m_prompt->SetShow(0);
    m_mode.m_calls.clear();
    // The drop that opened the prompt above, now refused because the exchange window is there.
    Drag(11, 5, 5);
    shop->DragAndDrop(20, 60, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
    EXPECT_EQ(m_prompt->m_show, 0);
}

TEST_F(ShopSetUp, TwentyThousandTwiceIsCutToThirtyThousandWithOneNotice) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(shop, nullptr);
    g_session.AddMerchantSelItem(MakeHeldItem(5, 501, 0, 50000), 0);
    for (int i = 0; i < 2; ++i) {
        Drag(11, 5, 20000);
        shop->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    // The first drop lists 20000. The second would make 40000, so only 10000 more are taken.
    EXPECT_EQ(g_session.GetShopMakeItemAmount(5), 30000);
    // The source loses only what was listed: 50000 - 30000 = 20000.
    EXPECT_EQ(g_session.GetMerchantSelItemAmount(5), 20000);
    // The first drop stays below the cap and says nothing.
    EXPECT_EQ(RedTexts(), (std::vector<std::string>{"CAP 30000"}));
    // The second drop joined the first entry instead of taking a second row.
    ASSERT_EQ(shop->m_items.size(), 1u);
    EXPECT_EQ(shop->m_items.front().m_count, 30000);
    // The dragged item ends the drag each time.
    EXPECT_EQ(m_mode.Cancels(), 2);
}

TEST_F(ShopSetUp, AFullListTakesOnlyMoreOfWhatItHolds) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(shop, nullptr);
    for (int index : {5, 6, 7, 8})
        g_session.AddMerchantSelItem(MakeHeldItem(index, 501, 0, 10), 0);
    // 5, 6 and 7 fill the three rows, 8 finds no room, and the second 5 still goes through because
    // its entry exists.
    for (int index : {5, 6, 7, 8, 5}) {
        Drag(11, index, 1);
        shop->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 3);
    EXPECT_EQ(g_session.GetShopMakeItemAmount(5), 2);
    EXPECT_EQ(g_session.GetShopMakeItemAmount(8), 0);
    // A refused drop must leave the source untouched, or the goods would vanish from both lists.
    EXPECT_EQ(g_session.GetMerchantSelItemAmount(8), 10);

    // A buying store lists an item once.
    g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    g_session.ClearShopMakeList();
    UIMerchantShopMakeWnd* store = Open(kBuyingStoreMakeWnd, 2);
    ASSERT_NE(store, nullptr);
    g_session.AddMerchantSelItem(MakeHeldItem(5, 501, 0, 4), 1);
    // The notice for a repeated item is a modal box, so a mode that answers it has to be current.
    BoxesAndRequests boxes(138);
    g_modeMgr.m_curMode = &boxes;
    for (int i = 0; i < 2; ++i) {
        boxes.m_dragInfo = ItemDrag(18, 5, 4);
        store->SendMsg(nullptr, kWndMsgFinishDrop, 0, 0, 0, 0);
    }
    g_modeMgr.m_curMode = &m_mode;
    // The first drop lists the item without a box; the second adds nothing and shows the single
    // notice.
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 1);
    EXPECT_EQ(boxes.m_boxes, (std::vector<std::string>{"LISTED"}));
}

TEST_F(ShopSetUp, VendingPrices) {
    // A zero, empty or too high price is only a question, so the same text opens the shop with
    // answer 141 and not with 142. 4294968296 is 2^32 + 1000: read in 32 bits it would pass as
    // 1000, so the question shows that the whole number is checked. The price stored is then held
    // to 2147483647.
    const struct {
        const char* typed;
        int answer;
        std::vector<std::string> boxes;
        bool opens;
        int stored;
    } cases[] = {
        {"0", 141, {"ASK ZERO"}, true, 0},
        {"0", 142, {"ASK ZERO"}, false, 0},
        {"", 141, {"ASK ZERO"}, true, 0},
        {"99,990,000", 141, {}, true, 99990000},
        {"99,990,001", 141, {"ASK HIGH"}, true, 99990001},
        {"99,990,001", 142, {"ASK HIGH"}, false, 0},
        // Twelve digits are read whole and meet the check as they are; the price kept fits.
        {"999999999999", 141, {"ASK HIGH"}, true, 2147483647},
        {"4294968296", 141, {"ASK HIGH"}, true, 2147483647},
        {"1,000", 141, {}, true, 1000},
        {"1.5", 141, {"NOT DIGITS"}, false, 0},
        {"-5", 141, {"NOT DIGITS"}, false, 0},
    };
    // List and window are made anew for each row, so no price or text is carried into the next
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g_session.ClearShopMakeList();
        UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
        ASSERT_NE(shop, nullptr);
        List(shop, MakeHeldItem(5, 501, 0, 2));
        shop->m_shopTitleEdit->SetText("Goods");
        shop->m_priceEdits[0]->SetText(c.typed);
        m_mode.m_calls.clear();
        Pressed pressed = PressOk(shop, c.answer);
        // An exact comparison: it also fails when a box appears that the row does not expect.
        EXPECT_EQ(pressed.m_boxes, c.boxes);
        if (c.opens) {
            EXPECT_EQ(pressed.m_opens,
                      (std::vector<OpenRequest>{{MM_REQ_OPENSTORE, "Goods", 1, 0}}));
            // OK writes the typed price into both fields of the session's entry.
            EXPECT_EQ(g_session.GetShopMakeItemAt(0).m_price, c.stored);
            EXPECT_EQ(g_session.GetShopMakeItemAt(0).m_payPrice, c.stored);
        } else {
            EXPECT_TRUE(pressed.m_opens.empty());
        }
        // OK leaves the window to the server's answer.
        EXPECT_EQ(g_windowMgr.GetWindow(kMerchantShopMakeWnd), shop);
        // The window is still open after OK and has to be removed by hand before the next row.
        g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    }
}

TEST_F(ShopSetUp, BothVendingQuestionsInOnePressAndTheSaleList) {
    g_session.m_money = 1234567;
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(shop, nullptr);
    List(shop, MakeHeldItem(5, 501, 0, 2));
    List(shop, MakeHeldItem(6, 502, 0, 1));
    List(shop, MakeHeldItem(7, 503, 0, 1));
    shop->m_shopTitleEdit->SetText("Goods");
    shop->m_priceEdits[0]->SetText("1,500");
    shop->m_priceEdits[1]->SetText("0");
    // Twelve digits, above both the price ceiling and the range of an int.
    shop->m_priceEdits[2]->SetText("123456789012");
    // Cleared, so that the indexes below count only lines printed by this press.
    m_chat->lines.clear();
    Pressed pressed = PressOk(shop);
    // Each question comes once per press, the one about zero first, and agreeing to it does not
    // skip the second.
    EXPECT_EQ(pressed.m_boxes, (std::vector<std::string>{"ASK ZERO", "ASK HIGH"}));
    ASSERT_EQ(pressed.m_opens.size(), 1u);
    std::vector<std::string> texts;
    for (const ToldLine& line : m_chat->lines)
        texts.push_back(line.text);
    // A heading, one line for each of the three goods, the money line and a closing rule.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "======================  SALE LIST  ======================");
    EXPECT_EQ(m_chat->lines[0].colour, 0x96FFFFu);
    // The third price is printed as 99,990,000 although more was typed: the printed list cuts to
    // the ceiling.
    const char* prices[] = {":  1,500  Zeny", ":  0  Zeny", ":  99,990,000  Zeny"};
    for (int i = 0; i < 3; ++i) {
        // Checks that the line ends with the price. A price that is not found gives npos, which
        // cannot equal the difference of the lengths.
        EXPECT_EQ(texts[size_t(1 + i)].rfind(prices[i]),
                  texts[size_t(1 + i)].size() - std::string(prices[i]).size())
            << texts[size_t(1 + i)];
        // rfind with position 0 can match only at the start, so this checks the four leading
        // spaces.
        EXPECT_EQ(texts[size_t(1 + i)].rfind("    ", 0), 0u);
        EXPECT_EQ(m_chat->lines[size_t(1 + i)].colour, 0x5AFFFFu);
    }
    EXPECT_EQ(texts[4], "                                          Current Zeny : 1,234,567 Z");
    EXPECT_EQ(m_chat->lines[4].colour, 0x78FFFFu);
    EXPECT_EQ(texts[5], "============================ ============================");
}

TEST_F(ShopSetUp, AnUnidentifiedGoodOrAnEmptyTitleStops) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(shop, nullptr);
    // Unlike MakeHeldItem, MakeListItem gives an item that is not identified here, and OK stops at
    // it without a question.
    List(shop, MakeListItem(5, 1, 1201, 4));
    shop->m_shopTitleEdit->SetText("Goods");
    shop->m_priceEdits[0]->SetText("10");
    Pressed unidentified = PressOk(shop);
    EXPECT_EQ(unidentified.m_boxes, (std::vector<std::string>{"UNIDENTIFIED"}));
    EXPECT_TRUE(unidentified.m_opens.empty());

    g_session.ClearShopMakeList();
    List(shop, MakeHeldItem(5, 501, 0, 1));
    shop->m_shopTitleEdit->SetText("");
    // The goods and prices are in order now, so the empty title is all that is left to stop it.
    Pressed untitled = PressOk(shop);
    EXPECT_EQ(untitled.m_boxes, (std::vector<std::string>{"NO TITLE"}));
    EXPECT_TRUE(untitled.m_opens.empty());

    // With service type 2 an empty price box is an error, elsewhere it is a price of 0.
    shop->m_shopTitleEdit->SetText("Goods");
    // Row 1 has no item in it. The price boxes are therefore checked for all rows, not just for
    // those with an entry.
    shop->m_priceEdits[1]->SetText("");
    // TearDown restores the service type, so this does not reach other tests.
    g_serviceType = kServiceJapan;
    Pressed japan = PressOk(shop);
    EXPECT_EQ(japan.m_boxes, (std::vector<std::string>{"NOT DIGITS"}));
    EXPECT_TRUE(japan.m_opens.empty());
}

TEST_F(ShopSetUp, BuyingStoreChecks) {
    // The money is what the limit is measured against: 1,000,000 is the highest limit possible
    // here, and 1,000,001 is refused.
    g_session.m_money = 1000000;
    // The wanted count and the pieces held may not exceed 9,999 together: 9,998 + 1 passes, 9,999
    // + 1 does not. For the sum, 99,990,000 x 22 = 2,199,780,000 is above 2,147,483,647. In the
    // last row 1,000 x 5 = 5,000 passes with a limit of 1. Unlike in a vending shop, prices that
    // are zero or too high stop OK outright.
    const struct {
        const char* what;
        int held;
        const char* price;
        const char* count;
        const char* limit;
        std::vector<std::string> boxes;
    } cases[] = {
        {"a price of 0", 1, "0", "1", "100", {"NO PRICE"}},
        {"99,990,001 refused", 1, "99,990,001", "1", "100", {"PRICE HIGH"}},
        {"twelve digits refused", 1, "999999999999", "1", "100", {"PRICE HIGH"}},
        {"99,990,000 passes", 1, "99,990,000", "1", "100", {}},
        {"a price with a point", 1, "1.5", "1", "100", {"NOT DIGITS"}},
        {"a count of 0", 1, "10", "0", "100", {"NO COUNT"}},
        {"9,998 with one held", 1, "10", "9,998", "100", {}},
        {"9,999 with one held", 1, "10", "9,999", "100", {"COUNT HIGH"}},
        {"a limit of 0", 1, "10", "1", "0", {"NO LIMIT"}},
        {"a limit above the money", 1, "10", "1", "1,000,001", {"LIMIT HIGH"}},
        {"eleven digits of limit", 1, "10", "1", "99999999999", {"LIMIT HIGH"}},
        {"a sum above 2,147,483,647", 1, "99,990,000", "22", "100", {"SUM HIGH"}},
        {"the sum is not held to the limit", 1, "1,000", "5", "1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_session.ClearShopMakeList();
        UIMerchantShopMakeWnd* store = Store(c.held, c.price, c.count, c.limit);
        ASSERT_NE(store, nullptr);
        Pressed pressed = PressOk(store);
        // Each refusal shows one box only, so the checks end at the first that fails.
        EXPECT_EQ(pressed.m_boxes, c.boxes);
        // A request goes out exactly when no box was shown.
        EXPECT_EQ(pressed.m_opens.size(), c.boxes.empty() ? 1u : 0u);
        g_windowMgr.DeleteWindow(kBuyingStoreMakeWnd);
    }
}

TEST_F(ShopSetUp, ABuyingStoreOpensWithItsPricesCountsAndLimit) {
    g_session.m_money = 500000;
    // Three are held and seven are wanted, which keeps the two counts apart in the checks below.
    UIMerchantShopMakeWnd* store = Store(3, "1,000", "7", "250,000");
    ASSERT_NE(store, nullptr);
    Pressed pressed = PressOk(store);
    EXPECT_TRUE(pressed.m_boxes.empty());
    EXPECT_EQ(pressed.m_opens,
              (std::vector<OpenRequest>{{MM_REQ_OPENBUYINGSTORE, "Wanted", 1, 250000}}));
    const ItemInfo entry = g_session.GetShopMakeItemAt(0);
    EXPECT_EQ(entry.m_price, 1000);
    // OK replaces the count of the entry, which was the 3 held, with the 7 wanted.
    EXPECT_EQ(entry.m_count, 7);
    // A vending shop prints its list on OK. A buying store prints nothing here; its list comes
    // from PrintBuyList.
    EXPECT_TRUE(m_chat->lines.empty());

    // The opened store's list prints what was asked, from the rows' boxes.
    store->m_priceEdits[0]->SetText("123456789");
    store->m_countEdits[0]->SetText("12000");
    // The list reads the boxes again rather than the stored entries, and makes its own cuts:
    // 123456789 becomes 99,990,000 and 12000 becomes 9,999.
    store->PrintBuyList();
    ASSERT_EQ(m_chat->lines.size(), 4u);
    EXPECT_EQ(m_chat->lines[0].text, "======================  BUY LIST  ======================");
    const std::string& line = m_chat->lines[1].text;
    // Compared from " at " onwards, so the item's name does not matter.
    EXPECT_EQ(line.substr(line.find(" at ")), " at 99,990,000 x 9,999");
    EXPECT_EQ(m_chat->lines[1].colour, 0x5AFFFFu);
    EXPECT_EQ(m_chat->lines[2].text,
              "                                          Current Zeny : 500,000 Z");
}

TEST_F(ShopSetUp, NoEntriesInABuyingStore) {
    g_session.m_money = 500000;
    UIMerchantShopMakeWnd* store = Open(kBuyingStoreMakeWnd, 2);
    ASSERT_NE(store, nullptr);
    store->m_shopTitleEdit->SetText("Wanted");
    Pressed pressed = PressOk(store);
    // The limit was not filled in either, yet this is the only box: the missing entries are found
    // first.
    EXPECT_EQ(pressed.m_boxes, (std::vector<std::string>{"NO ENTRIES"}));
    EXPECT_TRUE(pressed.m_opens.empty());
}

TEST_F(ShopSetUp, CancelAndTheChatRoomRefusalBothTellTheServer) {
    // With room set, OK is pressed while a chat room window exists; otherwise Cancel is pressed.
    // Both must end in the same request and the same closed windows.
    for (bool room : {false, true}) {
        for (int id : {kMerchantShopMakeWnd, kBuyingStoreMakeWnd}) {
            SCOPED_TRACE(std::to_string(id) + (room ? " room" : " cancel"));
            UIMerchantShopMakeWnd* w = Open(id, 3);
            ASSERT_NE(w, nullptr);
            w->m_shopTitleEdit->SetText("Title");
            if (room) {
                ASSERT_NE(MakeStandInWindow<UIFrameWnd>(kChatRoomWnd), nullptr);
            }
            BoxesAndRequests boxes(138);
            g_modeMgr.m_curMode = &boxes;
            // 138 is OK and 139 is Cancel.
            w->SendMsg(nullptr, kWndMsgCommand, room ? 138 : 139, 0, 0, 0);
            g_modeMgr.m_curMode = &m_mode;
            EXPECT_EQ(boxes.m_boxes,
                      room ? std::vector<std::string>{"ROOM OPEN"} : std::vector<std::string>{});
            // A flag of 0 tells the server that no store is opened. The vending form still sends
            // the typed title, the buying store an empty one.
            const OpenRequest told = id == kMerchantShopMakeWnd
                                         ? OpenRequest{MM_REQ_OPENSTORE, "Title", 0, 0}
                                         : OpenRequest{MM_REQ_OPENBUYINGSTORE, "", 0, 0};
            EXPECT_EQ(boxes.m_opens, std::vector<OpenRequest>{told});
            EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr);
            EXPECT_EQ(g_windowMgr.GetWindow(id == kMerchantShopMakeWnd ? kMerchantMirrorItemWnd
                                                                       : kBuyingStoreMirrorItemWnd),
                      nullptr);
            g_windowMgr.DeleteWindow(kChatRoomWnd);
        }
    }
}

TEST_F(ShopSetUp, EachKindKeepsItsSavedPlaceByItsOwnSize) {
    // Tall enough for the reset place of either kind.
    g_windowMgr.SetSize(800, 600);
    // A record is kept only if its size is that of the window's own kind and the window fits on
    // the screen. 540 + 280 = 820 is too wide for 800, and 400 + 249 = 649 too tall for 600.
    // Otherwise the place falls back to 0, 240 with the right size.
    const struct {
        int id;
        WndRectInfo saved, kept;
    } cases[] = {
        {kMerchantShopMakeWnd, {50, 60, 280, 220, {}}, {50, 60, 280, 220, {}}},
        {kMerchantShopMakeWnd, {50, 60, 330, 249, {}}, {0, 240, 280, 220, {}}},
        {kMerchantShopMakeWnd, {540, 60, 280, 220, {}}, {0, 240, 280, 220, {}}},
        {kBuyingStoreMakeWnd, {50, 60, 330, 249, {}}, {50, 60, 330, 249, {}}},
        {kBuyingStoreMakeWnd, {50, 60, 280, 220, {}}, {0, 240, 330, 249, {}}},
        {kBuyingStoreMakeWnd, {50, 400, 330, 249, {}}, {0, 240, 330, 249, {}}},
    };
    for (const auto& c : cases) {
        // A copy, because the window writes into the record it is given.
        WndRectInfo record = c.saved;
        UIMerchantShopMakeWnd* w = Open(c.id, 3);
        ASSERT_NE(w, nullptr);
        // Alone on the screen: nothing to snap to.
        g_windowMgr.m_snapRects.clear();
        w->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        // The correction is written back into the record at once, not only applied to the window.
        EXPECT_EQ(record.x, c.kept.x);
        EXPECT_EQ(record.y, c.kept.y);
        EXPECT_EQ(record.width, c.kept.width);
        EXPECT_EQ(record.height, c.kept.height);
        EXPECT_EQ(w->m_x, c.kept.x);
        EXPECT_EQ(w->m_y, c.kept.y);
        w->Move(70, 90);
        // StoreInfo writes to the record handed over with kWndMsgSetUp, so the window must still
        // hold its address here.
        w->StoreInfo();
        EXPECT_EQ(record.x, 70);
        EXPECT_EQ(record.y, 90);
        // The record is a local of this pass. Taking it away from the window first means that
        // deleting the window cannot write to it.
        w->SendMsg(nullptr, kWndMsgSetUp, 0, 0, 0, 0);
        g_windowMgr.DeleteWindow(c.id);
    }
}

TEST_F(ShopSetUp, ThirteenRowsScrollThreeAtATime) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 13);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_canScroll, 1);
    // Drawing is what puts the boxes in their places, so a position can be read only after OnDraw.
    shop->OnDraw();
    const int shownX = shop->m_priceEdits[0]->m_x;
    EXPECT_EQ(shownX, 280 - 89);
    // Four rows are visible, so index 4 is the first hidden one. It is not switched off but moved
    // 340 to the right, beyond the window's width of 280.
    EXPECT_EQ(shop->m_priceEdits[4]->m_x, shownX + 340);
    shop->OnWheel(-120);
    // One wheel step of -120 moves three rows down.
    EXPECT_EQ(shop->m_firstRow, 3);
    // The message returns how many rows it moved: from 3 to 6, from 6 to 9, then 0. With 13 rows
    // and four visible, 9 is the start that shows the last row.
    EXPECT_EQ(shop->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 3);
    EXPECT_EQ(shop->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 3);
    EXPECT_EQ(shop->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 0); // 9 is the last start
    EXPECT_EQ(shop->m_firstRow, 9);
    // Scrolling changes only m_firstRow; the boxes follow at the next draw.
    shop->OnDraw();
    EXPECT_EQ(shop->m_priceEdits[0]->m_x, shownX + 340);
    EXPECT_EQ(shop->m_priceEdits[9]->m_x, shownX);
    EXPECT_EQ(shop->m_priceEdits[9]->m_y, 54);
    // Moving up returns a negative number, 9 to 6. The wheel then goes on to 3.
    EXPECT_EQ(shop->SendMsg(nullptr, kWndMsgPageUp, 0, 0, 0, 0), -3);
    shop->OnWheel(120);
    EXPECT_EQ(shop->m_firstRow, 3);
    // Three rows do not scroll.
    g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    UIMerchantShopMakeWnd* small = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(small, nullptr);
    small->OnWheel(-120);
    EXPECT_EQ(small->m_firstRow, 0);
}

TEST_F(ShopSetUp, AnEntryIsPickedUpByItsIcon) {
    UIMerchantShopMakeWnd* shop = Open(kMerchantShopMakeWnd, 3);
    ASSERT_NE(shop, nullptr);
    List(shop, MakeHeldItem(5, 501, 0, 4));
    List(shop, MakeHeldItem(6, 502, 0, 2));
    shop->OnLBtnDown(40, 50); // beside the icon column
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
    shop->OnLBtnDown(20, 80); // the second row's icon
    // The vending form drags its entries as kind 10, the kind that the merchant mirror takes back.
    EXPECT_EQ(m_mode.m_dragInfo.kind, 10);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 6);
    // The drag carries the whole entry, not one unit.
    EXPECT_EQ(m_mode.m_dragInfo.count, 2);

    g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    g_session.ClearShopMakeList();
    UIMerchantShopMakeWnd* store = Open(kBuyingStoreMakeWnd, 3);
    ASSERT_NE(store, nullptr);
    List(store, MakeHeldItem(5, 501, 0, 4));
    // Drops the drag left from the vending half, so the values below must come from the next
    // click.
    m_mode.ClearDragInfo();
    store->OnLBtnDown(20, 50);
    // A buying store's entry has a kind of its own, 17, so a drop target can tell the two set-ups
    // apart.
    EXPECT_EQ(m_mode.m_dragInfo.kind, 17);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 5);
}

TEST_F(ShopSetUp, TheReplayStateMakesTheSourceWindowAgain) {
    for (int id : {kMerchantShopMakeWnd, kBuyingStoreMakeWnd}) {
        SCOPED_TRACE(id);
        UIMerchantShopMakeWnd* w = Open(id, 3);
        ASSERT_NE(w, nullptr);
        // Each form has its own source window. The state holds no goods; replaying it only brings
        // this window back.
        const int source =
            id == kMerchantShopMakeWnd ? kMerchantMirrorItemWnd : kBuyingStoreMirrorItemWnd;
        const std::vector<uint8_t> state = w->GetStateData();
        const uint16_t first = id == kMerchantShopMakeWnd ? 21300 : 21350;
        // Two empty blocks of 6 bytes each, the opening tag and the one after it.
        std::vector<uint8_t> expected;
        AppendTaggedBlock(expected, first, nullptr, 0);
        AppendTaggedBlock(expected, uint16_t(first + 1), nullptr, 0);
        EXPECT_EQ(state, expected);

        std::vector<uint8_t> oversized = state;
        // The first block takes bytes 0 to 5 and the second's tag bytes 6 and 7, so byte 8 begins
        // its size.
        oversized[8] = 200; // the inner block claims more than there is
        std::vector<uint8_t> wrongTag = state;
        // The opening tag no longer fits the form, so the state must be refused as a whole.
        wrongTag[0] = 0x11;
        std::vector<uint8_t> truncated(state.begin(), state.end() - 1);
        // The source window is deleted before each attempt, because one left open would look like
        // a state that was accepted.
        for (std::vector<uint8_t>* refused : {&oversized, &wrongTag, &truncated}) {
            g_windowMgr.DeleteWindow(source);
            w->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(refused->data()),
                       intptr_t(refused->size()), 0, 0);
            EXPECT_EQ(g_windowMgr.GetWindow(source), nullptr);
        }
        w->SendMsg(nullptr, kWndMsgReplayState, reinterpret_cast<intptr_t>(state.data()),
                   intptr_t(state.size()), 0, 0);
        // The untouched state still works after the three refusals.
        EXPECT_NE(g_windowMgr.GetWindow(source), nullptr);
        g_windowMgr.DeleteWindow(id);
    }
}

// Pixels of text drawn in red (the surface holds 0xRRGGBB) in a box of the surface.
int RedPixels(UIWindow& w, int left, int top, int right, int bottom) {
    int n = 0;
    // The box is also cut at the window's lower and right edges, so a caller may give one that
    // reaches beyond them.
    for (int y = top; y < bottom && y < w.m_h; ++y)
        for (int x = left; x < right && x < w.m_w; ++x) {
            const uint32_t p = At(w, x, y);
            // Counts strong red with little green or blue. White has all three high and black has
            // all three low, so neither counts.
            n += (p >> 16 & 0xFF) > 0x80 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
        }
    return n;
}

// Adds pictures and saved weights to the set-up fixture, for tests that look at drawn pixels.
class ShopSetUpDrawing : public ShopSetUp {
protected:
    void SetUp() override {
        // White bars and body, so that only texts can be red.
        for (const char* part : {"btnbar_left", "btnbar_mid", "btnbar_right"})
            Picture(std::string("basic_interface\\") + part + ".bmp", 12, 21, 0xFFFFFF);
        Picture("colorchip.bmp", 32, 16, 0xFFFFFF);
        // Has to come before ShopSetUp::SetUp, which already makes a window.
        Mount();
        ShopSetUp::SetUp();
        m_savedWeight[0] = g_session.m_weight;
        m_savedWeight[1] = g_session.m_maxWeight;
    }
    void TearDown() override {
        // The weights are global too and are put back before the base fixture is taken down.
        g_session.m_weight = m_savedWeight[0];
        g_session.m_maxWeight = m_savedWeight[1];
        ShopSetUp::TearDown();
    }
    int m_savedWeight[2] = {};
};

TEST_F(ShopSetUpDrawing, TheWeightTurnsRedFromHalfTheMaximum) {
    UIMerchantShopMakeWnd* store = Open(kBuyingStoreMakeWnd, 2);
    ASSERT_NE(store, nullptr);
    // Half the maximum itself already counts: 50 of 100 is red, 49 is not. With a maximum of 0 the
    // rule cannot be a plain comparison with half, as 0 of 0 stays normal while 1 of 0 is red.
    const struct {
        int weight, most;
        bool red;
    } cases[] = {{49, 100, false}, {50, 100, true}, {100, 100, true}, {0, 0, false}, {1, 0, true}};
    for (const auto& c : cases) {
        g_session.m_weight = c.weight;
        g_session.m_maxWeight = c.most;
        store->OnDraw();
        // The money line sits in the upper of the two bars.
        const int line = store->m_h - 2 * 21 + 5;
        // Looks only at the right part of the line, where the weight is drawn. With a height of
        // 249 the strip starts at 249 - 42 + 5 = 212.
        EXPECT_EQ(RedPixels(*store, 170, line, store->m_w, line + 14) > 0, c.red)
            << c.weight << " of " << c.most;
        // The left part of the same line must stay free of red in every case, so only the weight
        // changes colour.
        EXPECT_EQ(RedPixels(*store, 0, line, 160, line + 14), 0);
    }
    // The limit box sits after its label in the lower bar.
    EXPECT_EQ(store->m_limitEdit->m_y, store->m_h - 21 + 5);
}

} // namespace
