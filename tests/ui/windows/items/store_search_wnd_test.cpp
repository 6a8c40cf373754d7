// The store search window through the real game mode: the search request byte for byte, the
// refusals of names, ids and prices, paging over the held results and asking for the next page,
// choosing a shop, closing, and the drawn table of a page.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/item_table_files.h"
#include "support/session_items.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/store_search_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Command ids of the two buttons, passed as the third argument of SendMsg beside kWndMsgCommand,
// so the tests press a button without a mouse.
constexpr int kFind = 319, kClose = 155;

// Twenty swords 1101 to 1120, ten blades 1121 to 1130, a card and an apple.
std::string Names() {
    // Each entry reads id#name#. The counts matter: a partial "Sword" finds exactly twenty ids,
    // which still go out, and one matching card on top makes twenty-one, which is refused. Adding
    // or removing a sword breaks both tests. The underscore stands for a blank, so the tests type
    // "Poring Card".
    std::string names;
    for (int id = 1101; id <= 1130; ++id)
        names +=
            std::to_string(id) + (id <= 1120 ? "#Sword_" : "#Blade_") + std::to_string(id) + "#";
    return names + "4001#Poring_Card#501#Apple#";
}

class StoreSearchWindow : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A failed assertion in the base set-up only leaves that function, so the state has to be
        // asked for here before anything below uses the mode.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Throws away what entering the zone has sent, so that the first packet a test reads comes
        // from the window.
        AllSent();
        m_host.Open();
        m_savedHost = g_session.m_luaHost;
        g_session.m_luaHost = &m_host;
        // The session must already point at this host, and the function must exist, before
        // MakeWindow runs. luaL_dostring gives 0 on success.
        ASSERT_EQ(luaL_dostring(m_host.GetState(),
                                "function GetWindowInfo(id) return 445, 380, 100, 100 end"),
                  0);
        m_search = dynamic_cast<UISerachStoreInfoWnd*>(g_windowMgr.MakeWindow(kSerachStoreInfoWnd));
        ASSERT_NE(m_search, nullptr);
    }
    // The windows go first, while the results and the Lua host are still in place. The saved host
    // is put back because m_host is a member and dies with the fixture, while g_session lives on.
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        g_session.ClearStoreSearch();
        g_session.m_luaHost = m_savedHost;
    }
    // Writes all four fields each time, so nothing typed for one case is left over in the next.
    void Fields(const char* item, const char* card, const char* minPrice, const char* maxPrice) {
        m_search->m_itemNameEdit->SetText(item);
        m_search->m_cardNameEdit->SetText(card);
        m_search->m_minPriceEdit->SetText(minPrice);
        m_search->m_maxPriceEdit->SetText(maxPrice);
    }
    void Find() { m_search->SendMsg(nullptr, kWndMsgCommand, kFind, 0, 0, 0); }
    // Appends n results whose numbers all follow from the position: result 1 is store 101, owner
    // 2000001, price 2000, count 2. A test can thus tell from any one number which row was picked.
    void HoldResults(int n) {
        for (int i = 0; i < n; ++i) {
            StoreSearchResult result;
            result.m_storeId = uint32_t(100 + i);
            result.m_ownerId = uint32_t(2000000 + i);
            result.m_shopName = "Shop " + std::to_string(i);
            result.m_price = 1000 * (i + 1);
            result.m_count = i + 1;
            // The remainder keeps the ids within 1101 to 1130, the range that Names() gives names
            // to.
            result.m_item.SetItemId(1101 + i % 30);
            result.m_item.m_identified = 1;
            g_session.m_storeSearchResults.push_back(result);
        }
    }
    // Built with the fixture, before SetUp runs, so the tables exist by the time the base set-up
    // starts the game mode.
    ItemTableFiles m_tables{
        {{"IdNum2ItemDisplayNameTable.txt", Names()}, {"CardItemNameTable.txt", "4001#"}}};
    CLuaHost m_host;
    CLuaHost* m_savedHost = nullptr;
    UISerachStoreInfoWnd* m_search = nullptr;
};

TEST_F(StoreSearchWindow, TheRequestByteForByte) {
    // The sender pointer tells the window which radio button was pressed, as the test passes the
    // button itself along with command 169.
    m_search->SendMsg(m_search->m_radios[1], kWndMsgCommand, 169, 0, 0, 0);
    EXPECT_EQ(m_search->m_searchType, 1);
    EXPECT_EQ(m_search->m_radios[0]->m_state, 0);
    EXPECT_EQ(m_search->m_radios[1]->m_state, 1);
    Fields("Apple", "Poring Card", "100", "");
    Find();
    // Little-endian: header 0x0884, total length 19, search type 1, maximum price 0 for the empty
    // field, minimum price 100, one item id, one card id, then 501 (0x01F5) and 4001 (0x0FA1). The
    // maximum stands before the minimum.
    EXPECT_EQ(Sent(19), (Bytes{0x84, 0x08, 19, 0, 1, 0, 0, 0, 0, 100, 0, 0, 0, 1, 1, 0xF5, 0x01,
                               0xA1, 0x0F}));
    EXPECT_EQ(m_search->m_searching, 1);
    EXPECT_EQ(m_search->m_findButton->m_disabled, 1);
    // The server's status ends the search and lets the button go.
    m_search->SendMsg(nullptr, kWndMsgRefreshState, 1, 0, 0, 0);
    EXPECT_EQ(m_search->m_searching, 0);
    EXPECT_EQ(m_search->m_findButton->m_disabled, 0);
    EXPECT_EQ(m_search->m_status, GetMsgStr(1803));
}

TEST_F(StoreSearchWindow, RefusedSearchesSendNothing) {
    // Each row breaks one rule and names the message it must give. "Sword" with "Poring" is 20 + 1
    // ids; 2147483648 is one more than a signed 32-bit number holds; 200 to 100 is a range turned
    // round. The price must be plain digits, with no sign, blank, comma or leading zero.
    const struct {
        const char* what;
        const char *item, *card, *minPrice, *maxPrice;
        bool partial;
        int status;
    } cases[] = {
        {"an empty name", "", "", "", "", false, 1809},
        {"an unknown name", "Pear", "", "", "", false, 1799},
        {"an unknown card", "Apple", "Lunatic", "", "", false, 1812},
        {"twenty-one ids", "Sword", "Poring", "", "", true, 1784},
        {"a leading zero", "Apple", "", "0100", "", false, 1804},
        {"a sign", "Apple", "", "+5", "", false, 1804},
        {"a thousands comma", "Apple", "", "", "1,000", false, 1804},
        {"a blank", "Apple", "", " 5", "", false, 1804},
        {"past the range", "Apple", "", "", "2147483648", false, 1804},
        {"a maximum below the minimum", "Apple", "", "200", "100", false, 1804},
    };
    for (const auto& c : cases) {
        m_search->m_partialMatch = c.partial;
        Fields(c.item, c.card, c.minPrice, c.maxPrice);
        Find();
        EXPECT_EQ(m_search->m_status, GetMsgStr(c.status)) << c.what;
        // A refusal must leave the window ready for another try, so neither the searching flag nor
        // the disabled button may stay behind.
        EXPECT_EQ(m_search->m_searching, 0) << c.what;
        EXPECT_EQ(m_search->m_findButton->m_disabled, 0) << c.what;
    }
    // Asked once after the loop: a packet from any of the cases would still be waiting here.
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(StoreSearchWindow, TwentyIdsAreSentAndAnEmptyMaximumPasses) {
    m_search->m_partialMatch = 1;
    Fields("Blade", "", "200", "");
    Find();
    // Fifteen fixed bytes and two for each id: ten blades make 35, twenty swords 55. The empty
    // maximum does not count as lower than 200.
    Bytes sent = Sent(15 + 2 * 10);
    ASSERT_EQ(sent.size(), 35u);
    EXPECT_EQ(sent[2], 35);
    EXPECT_EQ(sent[9], 200);
    EXPECT_EQ(sent[13], 10);
    Fields("Sword", "", "", "");
    // This goes out although the first search has had no status yet: the command is handed
    // straight to the window, past the disabled button.
    Find();
    sent = Sent(15 + 2 * 20);
    ASSERT_EQ(sent.size(), 55u);
    EXPECT_EQ(sent[13], 20);
    // The last of twenty ids starts at 15 + 2 * 19 = 53. The shift binds tighter than the bar, so
    // this is 0x60 | 0x0400 = 1120.
    EXPECT_EQ(sent[53] | sent[54] << 8, 1120);
}

TEST_F(StoreSearchWindow, PagesOverHeldResultsThenAskTheServer) {
    // At ten rows a page, 25 results fill pages 1 and 2 and leave results 20 to 24 for page 3.
    HoldResults(25);
    m_search->SendMsg(nullptr, kWndMsgRefreshState, 1, 341, 0, 0);
    EXPECT_EQ(m_search->m_prevButton->m_disabled, 1);
    EXPECT_EQ(m_search->m_nextButton->m_disabled, 0);
    for (int i = 0; i < 2; ++i)
        m_search->SendMsg(nullptr, 98, 271, 0, 0, 0);
    EXPECT_EQ(m_search->m_page, 3);
    EXPECT_EQ(m_search->m_prevButton->m_disabled, 0);
    EXPECT_EQ(m_search->m_nextButton->m_disabled, 1);
    // Page 3 holds five rows: the sixth row has no result.
    EXPECT_NE(m_search->PickRow(20, 100 + 25 * 4 + 3), nullptr);
    // Rows are 25 high from y 100, so this is row 5 of page 3, result 20 + 5 = 25, one past the
    // last.
    EXPECT_EQ(m_search->PickRow(20, 100 + 25 * 5 + 3), nullptr);
    EXPECT_EQ(m_search->PickRow(20, 100 + 25 * 4 + 3)->m_storeId, 124u);
    // With no further pages announced, Next on the last page neither moves nor sends.
    m_search->SendMsg(nullptr, 98, 271, 0, 0, 0);
    EXPECT_EQ(m_search->m_page, 3);
    EXPECT_TRUE(AllSent().empty());
    // Once the session says there is more, Next turns to page 4 at once and asks for it with the
    // bare header 0x0835, before any result for that page is held.
    g_session.m_storeSearchState[ItemsState::kStoreSearchMorePages] = 1;
    m_search->SendMsg(nullptr, 98, 271, 0, 0, 0);
    EXPECT_EQ(m_search->m_page, 4);
    EXPECT_EQ(Sent(2), (Bytes{0x35, 0x08}));
    m_search->SendMsg(nullptr, 98, 270, 0, 0, 0);
    EXPECT_EQ(m_search->m_page, 3);
}

TEST_F(StoreSearchWindow, ChoosingAShopAndClosing) {
    HoldResults(3);
    m_search->OnLBtnDblClk(100, 100 + 25 + 5);
    // y 130 is row (130 - 100) / 25 = 1. The packet carries owner 2000001 (0x1E8481), store 101
    // and item 1102 (0x044E).
    EXPECT_EQ(Sent(12), (Bytes{0x38, 0x08, 0x81, 0x84, 0x1E, 0, 101, 0, 0, 0, 0x4E, 0x04}));
    // The field keeps the owner's id, not the store id 101 that went out beside it.
    EXPECT_EQ(g_session.m_selectedStoreId, 2000001);
    // The icon column does not choose.
    m_search->OnLBtnDblClk(20, 100 + 5);
    EXPECT_TRUE(AllSent().empty());
    m_search->SendMsg(nullptr, kWndMsgCommand, kClose, 0, 0, 0);
    EXPECT_EQ(Sent(2), (Bytes{0x3B, 0x08}));
    // Closing also drops the choice and the held results; -1 means that no shop is chosen.
    EXPECT_EQ(g_session.m_selectedStoreId, -1);
    EXPECT_TRUE(g_session.m_storeSearchResults.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kSerachStoreInfoWnd), nullptr);
}

TEST_F(StoreSearchWindow, AnEmptyNameDisablesFindAndTheOtherFields) {
    Fields("", "", "", "");
    // SetText alone leaves the buttons as they were; the states are looked at after a draw.
    m_search->OnDraw();
    EXPECT_EQ(m_search->m_findButton->m_disabled, 1);
    EXPECT_EQ(m_search->m_cardNameEdit->m_disabled, 1);
    EXPECT_EQ(m_search->m_maxPriceEdit->m_disabled, 1);
    Fields("Apple", "", "", "");
    m_search->OnDraw();
    EXPECT_EQ(m_search->m_findButton->m_disabled, 0);
    EXPECT_EQ(m_search->m_minPriceEdit->m_disabled, 0);
}

} // namespace
