// The auction windows with a mode that notes their requests: the add tab's fields kept in form
// (buy-now raised, hours capped with their fee, ten digits cut to nine), a second item cancelling
// the first, a search by text kept to four bytes for the next page, cancel on the add tab closing
// the house, the dialog's answers and the picture menu beside a result.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/auction_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Drives a real auction window by command codes, messages and direct calls, and checks what it
// asks of the game. The fixture makes TextNotingMode the current mode before it creates the
// window, so requests end up in m_calls, searches and added, where the tests read them back.
// Results are played in by filling the session's auction list and then sending a refresh message.
// That session state outlives a test, so it is reset after each one.
constexpr int kAddTab = 266, kSearchTab = 265, kSearch = 275, kAdd = 272, kCancel = 139;

// ModeCall compares a message with two arguments, which is too little for a page number, a search
// text or the hours of a new auction. This mode notes those as well.
class TextNotingMode : public RecordingGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // Only type 4 carries a text pointer in b. Type 5 puts a plain number there, such as 1201,
        // and reading that as a pointer would crash. The text is copied at once, so the note does
        // not depend on the sender's buffer.
        if (message == MM_REQ_AUCTION_SEARCH) {
            searches.push_back(
                {int(a), a == 4 && b ? reinterpret_cast<const char*>(b) : "", int(c)});
        }
        if (message == MM_REQ_AUCTION_ADD)
            added = {int(a), int(b), int(c)};
        // The call is passed on so that the base still records it: the tests read m_calls and
        // Moves() on the same object.
        return RecordingGameMode::SendMsg(message, a, b, c, d);
    }
    struct Search {
        int type;
        std::string text;
        int page;
    };
    std::vector<Search> searches;
    std::vector<int> added;
};

// Writes the fields straight into the raw record bytes. The item id goes low byte first: 1201 is
// 0x04B1, so byte 28 gets 0xB1 and byte 29 gets 0x04. The prices start at the odd offsets 47 and
// 51, hence memcpy and not a store through an int pointer.
AuctionRecord Auction(uint32_t id, int itemId, int price, int buyNow) {
    AuctionRecord record;
    std::memcpy(record.bytes, &id, 4);
    std::memcpy(record.bytes + 4, "Seller", 6);
    record.bytes[28] = uint8_t(itemId);
    record.bytes[29] = uint8_t(itemId >> 8);
    record.bytes[30] = 4;
    record.bytes[34] = 1;
    record.bytes[36] = 1;
    std::memcpy(record.bytes + 47, &price, 4);
    std::memcpy(record.bytes + 51, &buyNow, 4);
    return record;
}

class AuctionWindows : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        g_modeMgr.m_curMode = &m_noting;
        m_house = dynamic_cast<UIAuctionWnd*>(g_windowMgr.MakeWindow(kAuctionWnd));
        ASSERT_NE(m_house, nullptr);
    }
    void TearDown() override {
        // The windows go while m_noting, a member of this fixture, is still alive to take whatever
        // they send on closing.
        g_windowMgr.RemoveAllWindows();
        g_session.m_mailAuction = MailAuctionState();
        ItemWindowTest::TearDown();
    }
    void Command(int id) { m_house->SendMsg(nullptr, kWndMsgCommand, id, 0, 0, 0); }
    TextNotingMode m_noting;
    UIAuctionWnd* m_house = nullptr;
};

// Buy-now must be above the price: 5,000 against 5,000 becomes 5,001. Ten digits lose the last one
// before that rule runs, so 1000000000 becomes 100,000,000 and a buy-now of 1 becomes 100,000,001.
// At 999,999,999 there is no room to go higher, so both stay equal. Hours end between 0 and 48, an
// empty field stays empty, and the fee is 12000 an hour: 12 hours cost 144000.
TEST_F(AuctionWindows, TheAddTabKeepsItsFieldsInForm) {
    Command(kAddTab);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_CREATE, 0, 0}));
    const struct {
        const char *price, *buyNow, *hours;
        const char *wantPrice, *wantBuyNow, *wantHours;
        int fee;
    } cases[] = {
        {"5,000", "5,000", "", "5,000", "5,001", "", 0},
        {"5000", "7000", "99", "5,000", "7,000", "48", 576000},
        {"1000000000", "1", "12", "100,000,000", "100,000,001", "12", 144000},
        {"999,999,999", "1", "-3", "999,999,999", "999,999,999", "0", 0},
    };
    for (const auto& c : cases) {
        m_house->m_priceEdit->SetText(c.price);
        m_house->m_buyNowEdit->SetText(c.buyNow);
        m_house->m_hoursEdit->SetText(c.hours);
        m_house->KeepAddFieldsInForm();
        EXPECT_STREQ(m_house->m_priceEdit->GetText(), c.wantPrice) << c.price;
        EXPECT_STREQ(m_house->m_buyNowEdit->GetText(), c.wantBuyNow) << c.price;
        EXPECT_STREQ(m_house->m_hoursEdit->GetText(), c.wantHours) << c.price;
        EXPECT_EQ(m_house->Fee(), c.fee) << c.price;
    }
}

TEST_F(AuctionWindows, ASecondItemCancelsTheFirstAndRegisteringSendsTheFields) {
    // The drags below name their items by inventory index, so 7 and 8 are put into the session
    // first.
    g_session.m_inventoryItems = {MakeHeldItem(7, 1201, 4, 1), MakeHeldItem(8, 1202, 4, 1)};
    Command(kAddTab);
    m_noting.m_dragInfo = ItemDrag(1, 7, 1, -1, "1201");
    m_noting.m_dragInfo.itemType = 4;
    m_house->DragAndDrop(0, 0, nullptr);
    EXPECT_EQ(m_house->m_registerItem.m_itemIndex, 7);
    EXPECT_EQ(m_noting.Moves().back(), (ModeCall{MM_REQ_AUCTION_ADD_ITEM, 7, 1}));
    m_noting.m_dragInfo = ItemDrag(1, 8, 1, -1, "1202");
    m_noting.m_dragInfo.itemType = 4;
    m_house->DragAndDrop(0, 0, nullptr);
    const auto moves = m_noting.Moves();
    ASSERT_GE(moves.size(), 2u);
    // The last move is the adding of item 8, so the cancel of item 7 has to be the one just before
    // it.
    EXPECT_EQ(moves[moves.size() - 2], (ModeCall{MM_REQ_AUCTION_CREATE, 1, 0}));
    EXPECT_EQ(m_house->m_registerItem.m_itemIndex, 8);
    // An unidentified item and the kinds 0 to 2 are refused.
    for (int kind : {-1, 2}) {
        m_noting.m_dragInfo = ItemDrag(1, 7, 1, -1, "1201");
        // Each round breaks one condition only: -1 is a good kind, 4, left unidentified, and 2 is
        // an identified item of a refused kind.
        m_noting.m_dragInfo.itemType = kind < 0 ? 4 : kind;
        m_noting.m_dragInfo.identified = kind < 0 ? 0 : 1;
        m_house->DragAndDrop(0, 0, nullptr);
        // Index 0 and not 8: a refused drop also gives up the item that was registered before it.
        EXPECT_EQ(m_house->m_registerItem.m_itemIndex, 0) << kind;
    }
    m_noting.m_dragInfo = ItemDrag(1, 8, 1, -1, "1202");
    m_noting.m_dragInfo.itemType = 4;
    m_house->DragAndDrop(0, 0, nullptr);
    m_house->m_hoursEdit->SetText("24");
    Command(kAdd);
    // The test types only the hours; the price and buy-now are what the fields already hold, again
    // one apart.
    EXPECT_EQ(m_noting.added, (std::vector<int>{10000000, 10000001, 24}));
    EXPECT_EQ(g_session.m_mailAuction.m_requestPending, 1);
    // While busy, nothing more is sent.
    m_noting.added.clear();
    Command(kAdd);
    EXPECT_TRUE(m_noting.added.empty());
}

TEST_F(AuctionWindows, AnEightLetterSearchKeepsFourLettersForTheNextPage) {
    m_house->m_searchEdit->SetText("abcdefgh");
    Command(kSearch);
    ASSERT_EQ(m_noting.searches.size(), 1u);
    EXPECT_EQ(m_noting.searches[0].type, 4);
    EXPECT_EQ(m_noting.searches[0].text, "abcdefgh");
    EXPECT_EQ(m_house->m_searching, 1);
    g_session.m_mailAuction.m_auctionList = {Auction(1, 1201, 100, 200)};
    // The refresh brings the page count as its second argument and ends the search, which clears
    // m_searching.
    m_house->SendMsg(nullptr, kWndMsgRefreshState, 1, 3, 0, 0);
    EXPECT_EQ(m_house->m_pageCount, 3);
    EXPECT_EQ(m_house->m_searching, 0);
    m_house->SendMsg(nullptr, 98, 271, 0, 0, 0);
    ASSERT_EQ(m_noting.searches.size(), 2u);
    // The first request carried all eight letters; paging on sends only the four that were kept.
    EXPECT_EQ(m_noting.searches[1].text, "abcd");
    EXPECT_EQ(m_noting.searches[1].page, 2);
    // By number, the text read as a number.
    m_house->SendMsg(m_house->m_searchByRadios[1], kWndMsgCommand, 169, 0, 0, 0);
    m_house->m_searchEdit->SetText("1201");
    Command(kSearch);
    // With the second radio chosen the type is 5 and the number itself travels in b, not a pointer
    // to the text.
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_SEARCH, 5, 1201}));
}

TEST_F(AuctionWindows, TheDialogAndThePictureMenuAnswerForTheChosenAuction) {
    g_session.m_mailAuction.m_auctionList = {Auction(31, 1201, 100, 200),
                                             Auction(32, 1202, 300, 400)};
    m_house->SendMsg(nullptr, kWndMsgRefreshState, 1, 1, 0, 0);
    // The auction is named by its id, 32, which the window turns into row 1 of the list.
    m_house->SendMsg(nullptr, 99, 269, 32, 0, 0);
    EXPECT_EQ(m_house->m_selectedRow, 1);
    UIWindow* menu = g_windowMgr.GetWindow(kImgMenuWnd);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_w, 55);
    // Buy now from the menu: the dialog in its mode with the buy-now price.
    m_house->SendMsg(nullptr, kWndMsgMenuChosen, 1, 32, 0, 0);
    auto* dialog = dynamic_cast<UIAuctionMsgWnd*>(g_windowMgr.GetWindow(kAuctionMsgWnd));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_mode, UIAuctionMsgWnd::kBuyNow);
    EXPECT_EQ(dialog->m_price, 400);
    dialog->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // Buying now is sent as a bid at the buy-now price, 400, so it uses the same request as the
    // typed bid below.
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_BID, 32, 400}));
    EXPECT_EQ(g_windowMgr.GetWindow(kAuctionMsgWnd), nullptr);
    // A bid reads the typed amount.
    m_house->SendMsg(nullptr, kWndMsgMenuChosen, 0, 32, 0, 0);
    // The first dialog closed on its answer, so the old pointer must not be used again and the new
    // dialog is looked up.
    dialog = dynamic_cast<UIAuctionMsgWnd*>(g_windowMgr.GetWindow(kAuctionMsgWnd));
    ASSERT_NE(dialog, nullptr);
    dialog->m_moneyEdit->SetText("1,500");
    dialog->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_BID, 32, 1500}));
}

TEST_F(AuctionWindows, CancelOnTheAddTabClosesTheHouse) {
    Command(kAddTab);
    // A pending request is faked to show that cancel still works then and clears the flag.
    g_session.m_mailAuction.m_requestPending = 1;
    Command(kCancel);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_CREATE, 1, 0}));
    EXPECT_EQ(g_session.m_mailAuction.m_requestPending, 0);
    // The house is gone after this command, so it is looked up by id and m_house is not touched.
    EXPECT_EQ(g_windowMgr.GetWindow(kAuctionWnd), nullptr);
}

TEST_F(AuctionWindows, TheSearchTabAsksForTheFirstPage) {
    Command(kAddTab);
    Command(kSearchTab);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_SEARCH, 0, 0}));
    // Radios share the code 169; the sender pointer tells the window which one was pressed.
    m_house->SendMsg(m_house->m_categoryRadios[2], kWndMsgCommand, 169, 0, 0, 0);
    EXPECT_EQ(m_noting.m_calls.back(), (ModeCall{MM_REQ_AUCTION_SEARCH, 2, 0}));
    EXPECT_EQ(m_house->m_searchCategory, 2);
    EXPECT_EQ(m_house->m_categoryRadios[2]->m_state, 1);
    EXPECT_EQ(m_house->m_categoryRadios[0]->m_state, 0);
}

TEST_F(AuctionWindows, AnEmptySearchTextLeavesTheSearchButtonDead) {
    // The button is a picture of its own: a fixture one, so that the pointer can find it.
    m_house->m_searchButton->Resize(20, 20);
    const struct {
        const char* text;
        size_t searches;
    } cases[] = {{"", 0}, {"abc", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_noting.searches.clear();
        // Page 3 is a marker: a search that starts sets it back to 1, and a dead button leaves it
        // alone.
        m_house->m_page = 3;
        m_house->m_searchEdit->SetText(c.text);
        // The text is set without any input event, so a draw is run before the flag is read and
        // the button is clicked.
        m_house->OnDraw();
        EXPECT_EQ(m_house->m_searchButton->m_disabled, c.searches ? 0 : 1);
        int x = 0, y = 0;
        m_house->m_searchButton->GetGlobalCoor(x, y);
        MouseStep(x + 5, y + 5, kButtonPressed);
        MouseStep(x + 5, y + 5, kButtonReleased);
        MouseStep(x + 5, y + 5, kButtonIdle);
        EXPECT_EQ(m_noting.searches.size(), c.searches);
        EXPECT_EQ(m_house->m_page, c.searches ? 1 : 3);
    }
}

} // namespace
