// The party advertisement board and its registration window on the entered map: the search and
// page requests at the scripted zone peer, the level and memo checks with their boxes, the rows
// with the one for further ads, the row menu's requests and the scrolling bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/party/party_booking_requests.h"
#include "ui/windows/social/party/seek_party_list_wnd.h"
#include "ui/windows/social/party/seek_party_mb_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The player's own account, used for the member record that stands for the player in the leader
// checks.
constexpr uint32_t kOwn = 0x55;

// Builds the expected search request: packet number 0x08E7, the level in 2 bytes and the ad to
// continue after in 4, low byte first. A start of 0 means a new search; a page turn gives the id
// of the last ad.
Bytes SearchBytes(int level, uint32_t start) {
    return {0xE7,
            0x08,
            uint8_t(level),
            uint8_t(level >> 8),
            uint8_t(start),
            uint8_t(start >> 8),
            uint8_t(start >> 16),
            uint8_t(start >> 24),
            11,
            0};
}

// Builds the 6 bytes shared by the requests that carry just an id. Packet 0x08F1 with id 41 gives
// F1 08 29 00 00 00.
Bytes IdBytes(uint16_t packet, uint32_t id) {
    return {uint8_t(packet),  uint8_t(packet >> 8), uint8_t(id),
            uint8_t(id >> 8), uint8_t(id >> 16),    uint8_t(id >> 24)};
}

// Makes an ad whose name and leader are the same, with a level text 15 wide: 40 becomes 40~55.
// Tests tell ads apart by id and use the leader for blocking and for the player's own ad.
PartyBookingData Ad(int id, const std::string& leader = "Lead", int level = 40) {
    PartyBookingData ad;
    ad.m_time = " 10 : 20 ";
    ad.m_name = ad.m_leaderName = leader;
    ad.m_levels = std::to_string(level) + "~" + std::to_string(level + 15);
    ad.m_memo = "come along";
    ad.m_id = id;
    return ad;
}

// The tests drive the board through its window messages and look at three results: the bytes that
// reach the zone peer, the boxes shown, and the party list store in the session. The store is
// shared by all windows, so it is replaced by a fresh one before and after each test.
class SeekPartyBoard : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwn;
        // The name matters to the row menu: an ad led by Hero counts as the player's own.
        g_session.SetCharName("Hero");
        // The texts all differ, so the text of a box shows which check refused.
        m_texts.Set({{1765, "searching - "},
                     {1770, "digits only"},
                     {1771, "1 to 150"},
                     {2063, "same search"},
                     {2046, "memo"},
                     {2047, "leaders only"},
                     {2048, "applied already"},
                     {218, "cancel"},
                     {2042, "apply"},
                     {2043, "whisper"},
                     {2044, "block"},
                     {1949, "1"},
                     {2041, "memo here"}});
    }
    void AfterZoneExit() override {
        // The windows are removed before the store they read is replaced.
        g_windowMgr.RemoveAllWindows();
        g_session.m_accountId = m_savedAccount;
        g_session.ClearParty();
        g_session.m_partyListMgr = PartyListMgr{};
        m_texts.Restore();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The reset is repeated after the map entry, so a test starts without anything noted on
        // the way in.
        g_session.m_partyListMgr = PartyListMgr{};
        AllSent();
    }
    static UISeekPartyListWnd* Board() {
        return dynamic_cast<UISeekPartyListWnd*>(g_windowMgr.GetWindow(kSeekPartyListWnd));
    }
    static UISeekPartyListWnd* OpenBoard() {
        // Making the board while it is open would close it, so it is made only when there is none.
        if (!Board())
            g_windowMgr.MakeWindow(kSeekPartyListWnd);
        return Board();
    }
    // The boxes an action shows, each answered at once.
    std::vector<std::string> Boxes(const std::function<void()>& act) {
        CMode* game = g_modeMgr.m_curMode;
        BoxAnswerMode box(game, 138);
        g_modeMgr.m_curMode = &box;
        act();
        g_modeMgr.m_curMode = game;
        // The texts are copied out here, because the object holding them ends with the function.
        return box.m_texts;
    }
    static void Command(UIWindow* window, int code) {
        window->SendMsg(nullptr, kWndMsgCommand, code, 0, 0, 0);
    }
    // Gives a y inside a visible row: row 0 is hit at 71 and row 2 at 111. It knows nothing of
    // scrolling, so a caller with a scrolled board subtracts the position first.
    static int RowY(int row) { return 66 + 20 * row + 5; }
    static PartyListMgr& Store() { return g_session.m_partyListMgr; }

    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

TEST_F(SeekPartyBoard, SearchAndNextPageRequestsAndTheTitle) {
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // The start value of -1 equals no real level, so even a first search for level 0 is not taken
    // for a repetition.
    EXPECT_EQ(Store().GetSearchLevel(), -1) << "a new board has searched nothing";
    board->m_levelEdit->SetText("140");
    EXPECT_TRUE(Boxes([&] { Command(board, 319); }).empty());
    EXPECT_EQ(Sent(10), SearchBytes(140, 0));
    // Two spaces stand before the word Level: one ends the replaced text and the other belongs to
    // the part the board adds.
    EXPECT_EQ(board->m_titleText->GetText(), "searching -  Level: 140");
    EXPECT_TRUE(Store().IsSearchLevel(140));

    // The answer says more wait at the server: the page turn asks after the last ad.
    Store().insertPartyList({Ad(0x01020304)}, 1);
    EXPECT_TRUE(Boxes([&] { Command(board, 334); }).empty());
    // The four bytes of the id differ, so the comparison also proves their order. The page turn
    // keeps the level and changes only the start.
    EXPECT_EQ(Sent(10), SearchBytes(140, 0x01020304));

    // An empty level box searches level 0, titled without a level.
    board->m_levelEdit->SetText("");
    Command(board, 319);
    EXPECT_EQ(Sent(10), SearchBytes(0, 0));
    EXPECT_EQ(board->m_titleText->GetText(), "searching - ");
    EXPECT_TRUE(Store().m_page.empty()) << "a new search clears the page";
}

TEST_F(SeekPartyBoard, LevelTextsAreCheckedBeforeAnythingIsSent) {
    // The cases include both sides of the upper limit, 150 and 151. Empty and 0 both mean level 0,
    // which passes although the box speaks of 1 to 150.
    const struct {
        const char* level;
        std::vector<std::string> boxes;
        int searched; // -1: nothing sent
    } cases[] = {
        {"12a", {"digits only"}, -1}, {"", {}, 0},      {"0", {}, 0},
        {"151", {"1 to 150"}, -1},    {"150", {}, 150}, {"99999", {"1 to 150"}, -1},
    };
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this reset the case "0" would be refused as the same search, because the empty
        // text just before it has already searched level 0.
        Store().SetSearchLevel(-1);
        board->m_levelEdit->SetText(c.level);
        EXPECT_EQ(Boxes([&] { Command(board, 319); }), c.boxes);
        // A refused text has nothing to read. Had it sent something anyway, those bytes would turn
        // up in the next comparison or in the final check for leftovers.
        if (c.searched >= 0) {
            EXPECT_EQ(Sent(10), SearchBytes(c.searched, 0));
        }
    }
    // The same level twice: the second search is refused, the page turn still goes.
    board->m_levelEdit->SetText("30");
    Store().SetSearchLevel(-1);
    Command(board, 319);
    EXPECT_EQ(Sent(10), SearchBytes(30, 0));
    EXPECT_EQ(Boxes([&] { Command(board, 319); }), std::vector<std::string>{"same search"});
    Command(board, 334);
    // No ad is listed yet, so the start is -1, sent as four bytes of FF.
    EXPECT_EQ(Sent(10), SearchBytes(30, uint32_t(-1)));
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(SeekPartyBoard, RowsSkipGoneAdsAndBlockedLeadersAndEndInTheMarker) {
    // The second argument says that more ads wait at the server, and that is what adds the marker
    // row.
    Store().insertPartyList({Ad(5, "Ayla"), Ad(6, "Blocked"), Ad(7, "Cato")}, 1);
    // Blocking works by the leader's name: 900 is no ad's id, yet ad 6 disappears from the rows.
    Store().AddEntry(900, "Blocked");
    Store().m_shownIds.push_back(77); // an id without an ad
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const std::vector<UISeekPartyListWnd::Row> rows = board->Rows();
    // Four ids are listed, 5, 6, 7 and 77. The blocked one and the one without an ad drop out, and
    // the marker makes the third row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 5);
    EXPECT_EQ(rows[1].id, 7);
    EXPECT_TRUE(rows[2].marker);

    board->OnLBtnDown(100, RowY(1));
    // Rows are counted after the skipping, so row 1 is ad 7 and not ad 6. Both the row and the id
    // are kept.
    EXPECT_EQ(board->m_selRow, 1);
    EXPECT_EQ(board->m_selId, 7);
    // Row 5 is past the three rows, and a click there removes the selection.
    board->OnLBtnDown(100, RowY(5));
    EXPECT_EQ(board->m_selRow, -1);

    // Drawn: the head row, a plain row, the selected row and the marker row over its frame.
    board->OnLBtnDown(100, RowY(1));
    board->OnDraw();
    ASSERT_NE(board->m_dc, nullptr);
    // Pixels lie row after row in one array, so y is multiplied by the width. The mask drops the
    // top byte, leaving the colour alone to be compared.
    auto at = [board](int x, int y) {
        return board->m_dc->Pixels()[y * board->m_w + x] & 0xFFFFFF;
    };
    // Rows are 20 high and start at y 66: 70 is in row 0, 88 in row 1 and 110 in row 2, with the
    // head above at 50. An x of 10 meets a row's frame and 12 its inside; the marker row is white
    // even at 10, where a plain row shows its frame.
    EXPECT_EQ(at(10, 50), 0x8282FAu);
    EXPECT_EQ(at(12, 50), 0xE6E6FAu);
    EXPECT_EQ(at(10, 70), 0xCECECEu);
    EXPECT_EQ(at(12, 70), 0xFFFFFFu);
    EXPECT_EQ(at(12, 88), 0x739CEFu);
    EXPECT_EQ(at(10, 110), 0xFFFFFFu);

    // Choosing the marker row asks for the next page and takes the row away.
    board->m_levelEdit->SetText("20");
    board->OnLBtnDblClk(100, RowY(2));
    // The start is 7, the last ad in the list, and the marker goes at once without waiting for the
    // answer.
    EXPECT_EQ(Sent(10), SearchBytes(20, 7));
    EXPECT_FALSE(Store().HasMarker());
    EXPECT_EQ(board->Rows().size(), 2u);
}

// Held ads past the first twelve stay reachable: the marker returns while some remain.
TEST_F(SeekPartyBoard, TheMarkerTurnsThroughHeldAdsTwelveAtATime) {
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // One ad with more waiting at the server puts the store in the state where new ads are held
    // back.
    Store().insertPartyList({Ad(1)}, 1);
    // Ads registered while further pages waited are held; then the server had no more.
    for (int id = 100; id < 130; ++id)
        EXPECT_FALSE(Store().AddNewAd(Ad(id), board));
    Store().SetMoreAds(false);
    ASSERT_EQ(board->Rows().size(), 2u);
    const struct {
        size_t held, rows;
        bool marker;
    } turns[] = {{18, 14, true}, {6, 26, true}, {0, 31, false}};
    // Thirty ads are held at first. Each turn moves up to twelve: 18 remain with 1 + 12 ads and
    // the marker making 14 rows, then 6 remain with 26 rows, and the last turn takes the 6 and
    // leaves 31 rows without a marker.
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.rows);
        const int last = int(board->Rows().size()) - 1;
        // Asking for 40 rows goes as far down as the board allows. The marker, the last row, is
        // then visible, and its screen row is its index less the scroll position.
        board->SendMsg(nullptr, kWndMsgScrollRows, 40, 0, 0, 0);
        board->OnLBtnDblClk(100, RowY(last - board->m_scrollPos));
        EXPECT_EQ(Store().m_held.size(), turn.held);
        EXPECT_EQ(Store().HasMarker(), turn.marker);
        EXPECT_EQ(board->Rows().size(), turn.rows);
    }
    EXPECT_TRUE(AllSent().empty()) << "held ads need no request";
}

TEST_F(SeekPartyBoard, ScrollingStaysWithinTheRows) {
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // Three rows fit on the page, so neither a scroll nor a page turn moves anything. The return
    // value is the distance really moved, not the one asked for.
    Store().insertPartyList({Ad(1), Ad(2), Ad(3)}, 0);
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgScrollRows, 3, 0, 0, 0), 0);
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 0);
    EXPECT_EQ(board->m_scrollPos, 0);
    std::vector<PartyBookingData> ads;
    for (int id = 10; id < 30; ++id)
        ads.push_back(Ad(id));
    Store().insertPartyList(ads, 0); // 23 rows
    // A page turn moves by the wheel's step less one: two rows.
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 2);
    // From position 2, fifteen rows would lead to 17, but the last position is 12 for 23 rows, so
    // the answer is 10. The way back is cut short in the same manner: from 10, a request for -15
    // gives -10.
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgScrollRows, 15, 0, 0, 0), 10);
    EXPECT_EQ(board->m_scrollPos, 12);
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 0);
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgPageUp, 0, 0, 0, 0), -2);
    EXPECT_EQ(board->SendMsg(nullptr, kWndMsgScrollRows, -15, 0, 0, 0), -10);
}

// The recruit and block-list buttons open their windows and close them when pressed again.
TEST_F(SeekPartyBoard, TheRecruitAndBlockListButtonsToggleTheirWindows) {
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // The registration button works for a party leader only, so the player first joins a party
    // with role 0.
    MemberInfo self;
    self.m_value = 1;
    self.m_name = "Hero";
    self.m_accountId = int(kOwn);
    self.m_role = 0;
    g_session.UpdatePartyMember(self);
    const struct {
        int button;
        int windowId;
    } kCases[] = {{332, kSeekPartyMBWnd}, {395, kPartyRecruitCutWnd}};
    // Three presses per button check that closing leaves nothing behind to stop the window from
    // opening again.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(Boxes([&] { Command(board, c.button); }).empty());
        EXPECT_NE(g_windowMgr.GetWindow(c.windowId), nullptr);
        EXPECT_TRUE(Boxes([&] { Command(board, c.button); }).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(c.windowId), nullptr);
        EXPECT_TRUE(Boxes([&] { Command(board, c.button); }).empty());
        EXPECT_NE(g_windowMgr.GetWindow(c.windowId), nullptr);
    }
}

TEST_F(SeekPartyBoard, TheRowMenuAppliesCancelsAndBlocks) {
    Store().insertPartyList({Ad(41, "Lead"), Ad(42, "Hero")}, 0);
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // Reads the kinds from the menu as it stands now; a copy taken once would miss that each right
    // click builds the menu anew.
    auto kinds = [board] {
        std::vector<int> out;
        for (const auto& item : board->m_menuItems)
            out.push_back(item.kind);
        return out;
    };
    board->OnRBtnUp(100, RowY(0));
    EXPECT_EQ(kinds(), (std::vector<int>{50, 6, 51, 52}));
    EXPECT_EQ(board->m_menuItems[0].text, "apply");
    EXPECT_NE(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    // The argument is the position in the menu and not the kind, so the item's meaning depends on
    // the last menu built.
    board->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(Sent(6), IdBytes(0x08F1, 41));
    // The application is noted at once, without an answer from the server, and the next menu
    // offers cancel in place of apply because of it.
    EXPECT_TRUE(Store().HasAppliedId(41));

    board->OnRBtnUp(100, RowY(0));
    EXPECT_EQ(kinds(), (std::vector<int>{55, 6, 51, 52}));
    EXPECT_EQ(board->m_menuItems[0].text, "cancel");
    board->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    EXPECT_EQ(Sent(6), IdBytes(0x08FB, 41));
    EXPECT_FALSE(Store().HasAppliedId(41));

    Store().AddAppliedId(41);
    board->OnRBtnUp(100, RowY(0));
    // Position 3 is the block item. Blocking a leader also forgets the application to that ad,
    // with no separate cancel request.
    board->SendMsg(nullptr, kWndMsgMenuChosen, 3, 0, 0, 0);
    EXPECT_EQ(Sent(6), IdBytes(0x08EF, 41));
    EXPECT_FALSE(Store().HasAppliedId(41));

    // Applying twice is refused; the player's own ad takes no application.
    Store().AddAppliedId(41);
    board->OnRBtnUp(100, RowY(0));
    // The menu would offer cancel here, since the ad is already applied for. The kind is turned
    // back to apply to reach the check that runs when the item is chosen.
    board->m_menuItems[0].kind = 50;
    EXPECT_EQ(Boxes([&] { board->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0); }),
              std::vector<std::string>{"applied already"});
    board->OnRBtnUp(100, RowY(1));
    // Row 1 is the ad led by Hero, the player. Nothing is noted for it here, and the last line of
    // the test shows that nothing was sent.
    board->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    board->SendMsg(nullptr, kWndMsgMenuChosen, 2, 0, 0, 0); // the separator does nothing
    EXPECT_FALSE(Store().HasAppliedId(42));
    // No row, no menu: the open one closes.
    board->OnLBtnDown(100, RowY(8));
    board->SendMsg(nullptr, 49, 0, 0, 0, 0);
    EXPECT_TRUE(board->m_menuItems.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(SeekPartyBoard, OnlyTheLeaderRegistersAndTheBoardTakesNewAdsByItsLevel) {
    UISeekPartyListWnd* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // Without any party the refusal is the same as for a member who does not lead.
    EXPECT_EQ(Boxes([&] { Command(board, 332); }), std::vector<std::string>{"leaders only"});
    MemberInfo lead;
    lead.m_value = 1;
    lead.m_name = "Lead";
    lead.m_accountId = 7;
    // The copy takes over the filled record, and then the name, account and role are set apart.
    // Role 1 is refused and role 0, further down, is accepted.
    MemberInfo self = lead;
    self.m_name = "Hero";
    self.m_accountId = int(kOwn);
    self.m_role = 1;
    g_session.UpdatePartyMember(lead);
    g_session.UpdatePartyMember(self);
    EXPECT_EQ(Boxes([&] { Command(board, 332); }), std::vector<std::string>{"leaders only"});
    g_session.ClearParty();
    self.m_role = 0;
    g_session.UpdatePartyMember(self);
    EXPECT_TRUE(Boxes([&] { Command(board, 332); }).empty());
    EXPECT_NE(g_windowMgr.GetWindow(kSeekPartyMBWnd), nullptr);

    board->m_levelEdit->SetText("50");
    // A search level covers itself and the 15 levels above it, both ends included: 50 takes 50 to
    // 65, so 49 and 66 fall outside.
    EXPECT_FALSE(board->MatchesLevel(49));
    EXPECT_TRUE(board->MatchesLevel(50));
    EXPECT_TRUE(board->MatchesLevel(65));
    EXPECT_FALSE(board->MatchesLevel(66));
    board->m_levelEdit->SetText("0");
    EXPECT_TRUE(board->MatchesLevel(3));

    // The board toggles.
    g_windowMgr.MakeWindow(kSeekPartyListWnd);
    EXPECT_EQ(Board(), nullptr);
}

// The requests the recruiting and ad-editing windows post, at their table lengths.
TEST_F(SeekPartyBoard, TheRecruitingRequestsHaveTheirFixedLengths) {
    SendPartyBookingEnd();
    EXPECT_EQ(Sent(2), (Bytes{0xE9, 0x08}));
    // A long memo keeps its field's terminating zero.
    SendPartyBookingMemo(std::string(40, 'x'));
    // The memo field has 37 bytes after the 2 of the packet number. Of the forty characters 36 are
    // kept, in bytes 2 to 37, and byte 38 is the zero.
    Bytes memo(39, 'x');
    memo[0] = 0xEB;
    memo[1] = 0x08;
    memo[38] = 0;
    EXPECT_EQ(Sent(39), memo);
    SendPartyBookingMemo("ab");
    // The request has the same length for a short memo, and the rest of the field is filled with
    // zeros.
    Bytes shortMemo(39, 0);
    shortMemo[0] = 0xEB;
    shortMemo[1] = 0x08;
    shortMemo[2] = 'a';
    shortMemo[3] = 'b';
    EXPECT_EQ(Sent(39), shortMemo);
    SendPartyBookingDecline(0x0A0B0C0D);
    EXPECT_EQ(Sent(6), IdBytes(0x08F9, 0x0A0B0C0D));
    SendEquipmentView(77);
    EXPECT_EQ(Sent(6), IdBytes(0x02D6, 77));
    // Every request was read at its expected length, so an empty remainder proves that none of
    // them was longer.
    EXPECT_TRUE(AllSent().empty());
}

// The registration tests reuse the board's texts, box recording and store reset; the tests of the
// base fixture are not run again for it.
class SeekPartyRegistration : public SeekPartyBoard {
protected:
    UISeekPartyMBWnd* Open() {
        return dynamic_cast<UISeekPartyMBWnd*>(g_windowMgr.MakeWindow(kSeekPartyMBWnd));
    }
};

TEST_F(SeekPartyRegistration, LevelAndMemoAreCheckedThenTheAdIsSent) {
    UISeekPartyMBWnd* reg = Open();
    ASSERT_NE(reg, nullptr);
    // A new window starts with the replaced texts 1949 and 2041 in its two edits.
    EXPECT_EQ(std::string(reg->m_levelEdit->GetText()), "1");
    EXPECT_EQ(std::string(reg->m_memoEdit->GetText()), "memo here");
    // Each case breaks one rule and leaves the other field good. An empty level is refused here,
    // although the board's search takes it as 0, and a memo of 36 characters is just one too long.
    const struct {
        const char* level;
        std::string memo;
        std::vector<std::string> boxes;
    } cases[] = {
        {"12a", "hi", {"digits only"}},
        {"", "hi", {"1 to 150"}},
        {"0", "hi", {"1 to 150"}},
        {"151", "hi", {"1 to 150"}},
        // 65537 would be level 1 in sixteen bits: the whole number is judged.
        {"65537", "hi", {"1 to 150"}},
        {"20", "", {"memo"}},
        {"20", std::string(36, 'm'), {"memo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level + (" / " + c.memo));
        reg->m_levelEdit->SetText(c.level);
        reg->m_memoEdit->SetText(c.memo.c_str());
        EXPECT_EQ(Boxes([&] { Command(reg, 138); }), c.boxes);
    }
    EXPECT_TRUE(AllSent().empty());

    reg->m_levelEdit->SetText("140");
    // Thirty-five characters is the longest memo accepted, so this passes right at the limit.
    reg->m_memoEdit->SetText(std::string(35, 'm').c_str());
    EXPECT_TRUE(Boxes([&] { Command(reg, 138); }).empty());
    // The 41 bytes are 2 for the packet number, 2 for the level and 37 for the memo. The text
    // fills bytes 4 to 38, and the last two stay zero.
    Bytes expected(41, 0);
    expected[0] = 0xE5;
    expected[1] = 0x08;
    expected[2] = 140;
    for (size_t i = 0; i < 35; ++i)
        expected[4 + i] = 'm';
    EXPECT_EQ(Sent(41), expected);
    // The level and the memo are kept in the store as soon as the ad is sent, before any answer.
    EXPECT_EQ(Store().m_recruitLevel, 140);
    EXPECT_EQ(Store().GetOwnLevel(), 140);
    EXPECT_EQ(Store().GetOwnMemo(), std::string(35, 'm'));
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBWnd), reg) << "the server's answer closes it";

    // Cancel closes it; the next one opens at the rectangle the run keeps.
    Command(reg, 139);
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyMBWnd), nullptr);
    reg = Open();
    ASSERT_NE(reg, nullptr);
    // The pointer is compared, not the numbers: the window uses the one shared rectangle, which
    // outlives it.
    EXPECT_EQ(reg->m_savedRect, &SeekPartyMBWndInfo());
}

TEST_F(SeekPartyRegistration, AFeeAsksFirstAndAnOpenRecruitingWindowIsClosedInstead) {
    UISeekPartyMBWnd* reg = Open();
    ASSERT_NE(reg, nullptr);
    reg->m_levelEdit->SetText("30");
    reg->m_memoEdit->SetText("hello");
    // With a fee set, OK opens the fee question and sends nothing; the ad has to wait for the
    // answer to it.
    Store().m_recruitFee = 500;
    Command(reg, 138);
    EXPECT_NE(g_windowMgr.GetWindow(kPartyRecruitMoneyWnd), nullptr);
    EXPECT_TRUE(AllSent().empty());
    g_windowMgr.DeleteWindow(kPartyRecruitMoneyWnd);
    // The fee is cleared so that the next OK cannot stop at the question again and reaches the
    // check for the open window.
    Store().m_recruitFee = 0;

    // The catalogue is shared by the whole run, so its entry is kept here and put back after the
    // press. In between, a bare frame window takes the id, as only its being open matters.
    const auto factory = CatalogueFactory(kSeekPartyWnd);
    SetCatalogueFactory(kSeekPartyWnd, []() -> UIWindow* { return new UIFrameWnd(); });
    ASSERT_NE(g_windowMgr.MakeWindow(kSeekPartyWnd), nullptr);
    // An open recruiting window turns this OK into closing that window, and the ad is not sent.
    Command(reg, 138);
    SetCatalogueFactory(kSeekPartyWnd, factory);
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyWnd), nullptr);
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
