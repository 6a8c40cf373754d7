// The mail and auction packets as the zone server sends them, through the real connection and
// the pump: the lists kept only as far as their packets reach, the results told with and without
// their windows, and the requests the answers send again.

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

#include "ui/windows/items/auction_wnd.h"
#include "ui/windows/items/mail_wnds.h"
#include "zone_pump_test.h"

namespace {

// Stands in for the mail and auction windows: it notes the messages it gets.
struct NotingWnd : UIWindow {
    // The base class is not called, so a message has no effect beyond being noted. The sender and
    // the last two arguments are dropped.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back({message, a, b});
        return 0;
    }
    struct Noted {
        int message;
        intptr_t a, b;
        // The defaulted comparison lets a test check a whole message list, with its order and
        // length, in one EXPECT_EQ.
        bool operator==(const Noted&) const = default;
    };
    std::vector<Noted> messages;
};

class MailAuctionPackets : public ZonePumpTest {
protected:
    // Each text is replaced by "m" and its id, so a chat line of "m1101" proves which text was
    // chosen without depending on its wording. The mail and auction state lives in the global
    // session and is reset so that no test sees another's data.
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        for (int id : {1029, 1030, 1031, 1032, 1034, 1035, 1038, 1039, 1088, 1096, 1097, 1101, 1126,
                       1127, 1176, 1177}) {
            m_keep.push_back("m" + std::to_string(id));
            m_texts.Set(id, m_keep.back().c_str());
        }
        g_session.m_mailAuction = MailAuctionState{};
        m_chat = AddChatWindow();
    }
    // The texts are restored while m_keep still exists, because the table points into its strings.
    // The session and the window manager outlive the fixture, so what a test left in them is
    // cleared here as well.
    void AfterZoneExit() override {
        m_texts.Restore();
        g_session.m_mailAuction = MailAuctionState{};
        g_session.m_inventoryItems.clear();
        g_windowMgr.RemoveAllWindows();
        ZonePumpTest::AfterZoneExit();
    }
    void SetUp() override {
        ZonePumpTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp returns from that function alone. Without
        // this check the code below would go on with a connection that may not be there.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Emptying the sent bytes here means that later calls of Sent and AllSent see what the
        // test itself caused.
        AllSent(); // what the map entry sent
    }
    // EXPECT is used because ASSERT macros cannot stand in a function that returns a value. A
    // failure is reported, and the null pointer still goes back to the caller.
    static NotingWnd* AddWindow(int id) {
        NotingWnd* window = MakeStandInWindow<NotingWnd>(id);
        EXPECT_NE(window, nullptr);
        return window;
    }
    // One list record has 4 + 40 + 1 + 24 + 4 = 73 bytes: the id at 0, the title at 4, a zero byte
    // at 44, the sender at 45 and a last number at 69. The list tests rely on this size when they
    // cut a record short.
    static Bytes Mail(uint32_t id, const std::string& title) {
        return Cat({Le32(id), Field(title, 40), Bytes{0}, Field("Sender", 24), Le32(1700000000)});
    }
    // The id and the seller fill the first 28 bytes, and the rest up to 83 is zero. The size must
    // stay that of a real record, since the number kept is worked out from the packet's length.
    static Bytes Auction(uint32_t id) {
        Bytes record = Cat({Le32(id), Field("Seller", 24)});
        record.resize(83, 0);
        return record;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The ids come in list order, so a comparison checks the order as well as which mails are
    // left.
    std::vector<uint32_t> MailIds() const {
        std::vector<uint32_t> ids;
        for (const MailRecord& mail : g_session.m_mailAuction.m_mailList)
            ids.push_back(mail.MailId());
        return ids;
    }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    std::deque<std::string> m_keep; // stays where it is while the table points in
};

TEST_F(MailAuctionPackets, AMailListKeepsNoMoreRecordsThanItsLengthCarries) {
    NotingWnd* list = AddWindow(kMailListWnd);
    // Five said, two there and half of a third.
    const Bytes half(40, 1);
    // After the count come 2 * 73 + 40 = 186 bytes, which hold two whole records. The 40 bytes
    // left over must not become a third one, although the count says five.
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(5), Mail(11, "a"), Mail(12, "b"), half}), true));
    ASSERT_EQ(MailIds(), (std::vector<uint32_t>{11, 12}));
    // Records are kept as raw bytes, and byte 4 is the first letter of the title.
    EXPECT_EQ(g_session.m_mailAuction.m_mailList[1].bytes[4], 'b');
    // One said, two there: the smaller count wins.
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(1), Mail(21, "a"), Mail(22, "b")}), true));
    EXPECT_EQ(MailIds(), (std::vector<uint32_t>{21}));
    // The window gets one message 60 for each list packet, however many mails it carries.
    EXPECT_EQ(list->messages, (std::vector<NotingWnd::Noted>{{60, 0, 0}, {60, 0, 0}}));
}

TEST_F(MailAuctionPackets, WithoutTheListWindowTheMailListIsOnlyEmptied) {
    // Three old records give the packet something to remove. The mail it carries is not stored
    // either, as no list window is open.
    g_session.m_mailAuction.m_mailList.resize(3);
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(1), Mail(11, "a")}), true));
    EXPECT_TRUE(g_session.m_mailAuction.m_mailList.empty());
}

TEST_F(MailAuctionPackets, NewMailIsAnnouncedAndTheListAskedFor) {
    // A mail id of 0 announces nothing.
    Run(Fixed(PACKET_ZC_MAIL_ARRIVED, Cat({Le32(0), Field("ignored", 40)})));
    EXPECT_TRUE(Lines().empty());
    // The 40 letters fill the title field without a closing zero, so the sender follows straight
    // after the last one.
    Run(Fixed(PACKET_ZC_MAIL_ARRIVED, Cat({Le32(77), Bytes(40, 'T'), Field("Dora", 24)})));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1101"}));
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x4FC6FEu);
    // These two bytes are the packet id 0x023F, low byte first. The request for the list consists
    // of its id alone.
    EXPECT_EQ(Sent(2), (Bytes{0x3F, 0x02}));
}

TEST_F(MailAuctionPackets, AnAcceptedAttachmentTakesItsAmountFromTheBagOrThePurse) {
    g_session.m_inventoryItems = {MakeListItem(5, 10, 512)};
    g_session.m_money = 1000;
    // The answer names only an index and a result, so the amount has to come from what the session
    // remembered. Index 5 takes 4 of the 10 items and leaves 6.
    g_session.m_mailAuction.m_mailAttachAmount = 4;
    Run(Fixed(PACKET_ZC_MAIL_ATTACH_ACK, Cat({Le16(5), Bytes{0}})));
    ASSERT_EQ(g_session.m_inventoryItems.size(), 1u);
    EXPECT_EQ(g_session.m_inventoryItems.front().m_count, 6);
    g_session.m_mailAuction.m_mailAttachAmount = 300;
    // Index 0 means money: 1000 - 300 = 700.
    Run(Fixed(PACKET_ZC_MAIL_ATTACH_ACK, Cat({Le16(0), Bytes{0}})));
    EXPECT_EQ(g_session.m_money, 700);
    // A refusal without the list window only tells.
    Run(Fixed(PACKET_ZC_MAIL_ATTACH_ACK, Cat({Le16(5), Bytes{1}})));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1126"}));
    EXPECT_EQ(g_session.m_inventoryItems.front().m_count, 6);
}

TEST_F(MailAuctionPackets, ResultsAreToldWithAndWithoutTheirWindows) {
    Run(Fixed(PACKET_ZC_MAIL_ITEM_TAKE_ACK, Bytes{0}));
    Run(Fixed(PACKET_ZC_MAIL_ITEM_TAKE_ACK, Bytes{2}));
    // The first two results arrived without a view and were still told. From here on the same
    // results also reach the window.
    NotingWnd* view = AddWindow(kMailViewWnd);
    Run(Fixed(PACKET_ZC_MAIL_ITEM_TAKE_ACK, Bytes{0}));
    Run(Fixed(PACKET_ZC_MAIL_ITEM_TAKE_ACK, Bytes{2}));
    Run(Fixed(PACKET_ZC_MAIL_ITEM_TAKE_ACK, Bytes{9}));
    // The two tellings are the same, before and after the view is added. Result 9 prints no line
    // and, as the window's list shows, sends no message.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1029", "m1127", "m1029", "m1127"}));
    EXPECT_EQ(m_chat->m_lines[1].colour, 0x0000FFu);
    EXPECT_EQ(view->messages, (std::vector<NotingWnd::Noted>{{23, 0, 0}, {6, 139, 0}}));
}

TEST_F(MailAuctionPackets, ASentMailClearsThePendingFlagsAndClosesTheView) {
    // Both flags start at 1, since only then do the zeros below show that the answer cleared them.
    g_session.m_mailAuction.m_mailSendPending = 1;
    g_session.m_mailAuction.m_requestPending = 1;
    AddWindow(kMailViewWnd);
    NotingWnd* list = AddWindow(kMailListWnd);
    Run(Fixed(PACKET_ZC_MAIL_SEND_ACK, Bytes{0}));
    EXPECT_EQ(g_session.m_mailAuction.m_mailSendPending, 0);
    EXPECT_EQ(g_session.m_mailAuction.m_requestPending, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kMailViewWnd), nullptr);
    EXPECT_EQ(list->messages, (std::vector<NotingWnd::Noted>{{60, 0, 0}}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1031"}));
}

TEST_F(MailAuctionPackets, DeletingAMailNotListedOnlyTellsAndClosesTheView) {
    NotingWnd* list = AddWindow(kMailListWnd);
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(2), Mail(11, "a"), Mail(12, "b")}), true));
    AddWindow(kMailViewWnd);
    // Mail 99 is not in the list, so both records stay. The success is told and the view closes
    // all the same.
    Run(Fixed(PACKET_ZC_MAIL_DELETE_RESULT, Cat({Le32(99), Le16(0)})));
    EXPECT_EQ(MailIds(), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(g_windowMgr.GetWindow(kMailViewWnd), nullptr);
    Run(Fixed(PACKET_ZC_MAIL_DELETE_RESULT, Cat({Le32(12), Le16(0)})));
    // A result other than 0 keeps the record: mail 11 stays listed and the line is m1039 instead
    // of m1038.
    Run(Fixed(PACKET_ZC_MAIL_DELETE_RESULT, Cat({Le32(11), Le16(1)})));
    EXPECT_EQ(MailIds(), (std::vector<uint32_t>{11}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1038", "m1038", "m1039"}));
    // The list packet accounts for one of these messages and the three delete results for the
    // other two.
    EXPECT_EQ(list->messages.size(), 3u);
}

TEST_F(MailAuctionPackets, OpeningTheMailBoxAsksForTheList) {
    Run(Fixed(PACKET_ZC_MAIL_WINDOW, Le32(0)));
    EXPECT_EQ(Sent(2), (Bytes{0x3F, 0x02}));
    EXPECT_NE(g_windowMgr.GetWindow(kMailListWnd), nullptr); // the mail list is made
    // The value 1 closes the list window that 0 opened.
    Run(Fixed(PACKET_ZC_MAIL_WINDOW, Le32(1)));
    EXPECT_EQ(g_windowMgr.GetWindow(kMailListWnd), nullptr);
    // A mail sent back with result 0 changes the box, so the list is asked for again. Result 3 is
    // told with another text and sends nothing, which the empty AllSent at the end confirms.
    Run(Fixed(PACKET_ZC_MAIL_SENDBACK_ACK, Cat({Le32(5), Le16(0)})));
    EXPECT_EQ(Sent(2), (Bytes{0x3F, 0x02}));
    Run(Fixed(PACKET_ZC_MAIL_SENDBACK_ACK, Cat({Le32(5), Le16(3)})));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1176", "m1177"}));
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MailAuctionPackets, TheAuctionHouseSearchesEverythingWhenItOpens) {
    Run(Fixed(PACKET_ZC_AUCTION_WINDOW, Le32(0)));
    // The request has 34 bytes: the id 0x0251, the search kind at 2, a number at 4, 24 bytes of
    // text at 8 and a word at 32. Here the kind and the text are left at zero, and the last word
    // is 1.
    Bytes search(34, 0);
    search[0] = 0x51;
    search[1] = 0x02;
    search[32] = 1;
    EXPECT_EQ(Sent(34), search);
}

TEST_F(MailAuctionPackets, AnAuctionListKeepsWhatItsLengthCarriesAndTellsThePages) {
    NotingWnd* auction = AddWindow(kAuctionWnd);
    // The first number, 4, is handed to the window in b. The second says nine records, but the
    // bytes hold two of 83 each, and two are kept.
    Run(Packet(PACKET_ZC_AUCTION_LIST, Cat({Le32(4), Le32(9), Auction(1), Auction(2)}), true));
    EXPECT_EQ(g_session.m_mailAuction.m_auctionList.size(), 2u);
    EXPECT_EQ(g_session.m_mailAuction.m_auctionList[1].bytes[0], 2);
    // A list of its header alone empties the list and tells nobody.
    Run(Packet(PACKET_ZC_AUCTION_LIST, Cat({Le32(4), Le32(9)}), true));
    EXPECT_TRUE(g_session.m_mailAuction.m_auctionList.empty());
    EXPECT_EQ(auction->messages, (std::vector<NotingWnd::Noted>{{60, 1, 4}}));
}

TEST_F(MailAuctionPackets, AWonBidSearchesAgainWithTheLastSearch) {
    MailAuctionState& state = g_session.m_mailAuction;
    state.m_requestPending = 1;
    state.m_auctionSearchKind = 4;
    std::strcpy(state.m_auctionSearchText, "Apple");
    NotingWnd* auction = AddWindow(kAuctionWnd);
    Run(Fixed(PACKET_ZC_AUCTION_ACK, Bytes{6}));
    EXPECT_EQ(state.m_requestPending, 0);
    // Kind 4 is at offset 2 and "Apple" fills the 24 bytes from offset 8. The word at the end is
    // 1, as in the search sent on opening.
    EXPECT_EQ(Sent(34), Cat({Bytes{0x51, 0x02, 4, 0, 0, 0, 0, 0}, Field("Apple", 24), {1, 0}}));
    // A result without a text still tells the window.
    Run(Fixed(PACKET_ZC_AUCTION_ACK, Bytes{1}));
    Run(Fixed(PACKET_ZC_AUCTION_ACK, Bytes{200}));
    // Result 6 prints m1088 and result 1 prints m1035, while 200 prints nothing. The window still
    // gets three messages, and only result 6 sent a search.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1088", "m1035"}));
    EXPECT_EQ(m_chat->m_lines[0].colour, 0xFFFFFFu);
    EXPECT_EQ(auction->messages.size(), 3u);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MailAuctionPackets, AnAuctionItemResultTakesOneUnitAndEndsAreTold) {
    g_session.m_inventoryItems = {MakeListItem(5, 3, 512)};
    // Index 5 with result 0 takes a single unit, so 3 becomes 2.
    Run(Fixed(PACKET_ZC_AUCTION_ITEM_RESULT, Cat({Le16(5), Bytes{0}})));
    EXPECT_EQ(g_session.m_inventoryItems.front().m_count, 2);
    Run(Fixed(PACKET_ZC_AUCTION_CLOSE_ACK, Le16(0)));
    Run(Fixed(PACKET_ZC_AUCTION_CLOSE_ACK, Le16(1)));
    // Results 0 and 1 have a text each. Any further line here would mean that 7 had been taken for
    // one of them.
    Run(Fixed(PACKET_ZC_AUCTION_CLOSE_ACK, Le16(7)));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"m1096", "m1097"}));
}

} // namespace

namespace {

// The fixed fields of an opened mail: id, title, sender, the kept value, money, amount, item
// type and id, its flags and cards.
Bytes MailContentHead(uint32_t id, const std::string& title) {
    return Cat({Le32(id), Field(title, 40), Field("Sender", 24), Le32(5), Le32(1500), Le32(3),
                Le16(4), Le16(501), Bytes{1, 0, 7}, Le16(4001), Le16(4002), Le16(0), Le16(4004)});
}

// Stands in for the mail view: it notes the text it is given.
struct MailViewWnd : UIWindow {
    // Message 60 brings the length in a and the text in b. The text is copied here because the
    // pointer need not outlast the call, and it is read up to its closing zero.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        if (message == 60) {
            length = a;
            text = reinterpret_cast<const char*>(b);
        }
        ++messages;
        return 0;
    }
    // The starting value of -1 tells a view that got no text from one that got an empty text,
    // whose length is 0.
    intptr_t length = -1;
    std::string text;
    int messages = 0;
};

TEST_F(MailAuctionPackets, AnOpenedMailFillsTheRecordShowsItsTextAndIsRead) {
    NotingWnd* list = AddWindow(kMailListWnd);
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(2), Mail(11, "a"), Mail(12, "b")}), true));
    // The message from the list packet is dropped, so the check below counts only what opening the
    // mail sends.
    list->messages.clear();
    const auto realView = CatalogueFactory(kMailViewWnd);
    SetCatalogueFactory(kMailViewWnd, []() -> UIWindow* { return new MailViewWnd(); });
    // The 11 characters fill their field without a closing zero, so the end of the text follows
    // from the packet's length. The view must still get a string that ends there.
    Run(Packet(PACKET_ZC_MAIL_CONTENT, Cat({MailContentHead(12, ""), Field("hello there", 11)}),
               true));
    auto* view = dynamic_cast<MailViewWnd*>(g_windowMgr.GetWindow(kMailViewWnd));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->length, 11);
    EXPECT_EQ(view->text, "hello there");
    const OpenMailRecord& mail = g_session.m_mailAuction.m_openMail;
    EXPECT_EQ(mail.mailId, 12u);
    EXPECT_EQ(mail.title, "     "); // an empty title shows as blanks
    EXPECT_EQ(mail.senderName, "Sender");
    EXPECT_EQ(mail.money, 1500);
    EXPECT_EQ(mail.amount, 3);
    EXPECT_EQ(mail.itemType, 4);
    EXPECT_EQ(mail.itemId, 501);
    EXPECT_EQ(mail.identified, 1);
    EXPECT_EQ(mail.refine, 7);
    EXPECT_EQ(mail.cards[0], 4001);
    EXPECT_EQ(mail.cards[3], 4004);
    // Only mail 12, the second record, becomes read, since the opened mail is found in the list by
    // its id.
    EXPECT_EQ(g_session.m_mailAuction.m_mailList[0].IsRead(), 0);
    EXPECT_EQ(g_session.m_mailAuction.m_mailList[1].IsRead(), 1);
    EXPECT_EQ(list->messages, (std::vector<NotingWnd::Noted>{{60, 0, 0}}));

    // Exactly the fixed fields: the text is empty.
    Run(Packet(PACKET_ZC_MAIL_CONTENT, MailContentHead(11, "Hi"), true));
    // The same pointer is used again without a new lookup. This holds as long as a second mail
    // fills the open view instead of replacing it.
    EXPECT_EQ(view->length, 0);
    EXPECT_EQ(view->text, "");
    EXPECT_EQ(g_session.m_mailAuction.m_openMail.title, "Hi");
    SetCatalogueFactory(kMailViewWnd, realView);
}

TEST_F(MailAuctionPackets, AMailShorterThanItsFieldsOpensNothing) {
    Bytes shortMail = Packet(PACKET_ZC_MAIL_CONTENT, MailContentHead(11, "Hi"), true);
    shortMail.resize(90);
    // The length field is set to the cut size, 90 as low byte and 0 as high byte. The packet is
    // then complete by its own length and short only of the 99 bytes its fields need.
    shortMail[2] = 90;
    shortMail[3] = 0;
    const auto realView = CatalogueFactory(kMailViewWnd);
    SetCatalogueFactory(kMailViewWnd, []() -> UIWindow* { return new MailViewWnd(); });
    Run(shortMail);
    // Sent through the pump, the short mail neither makes a view nor touches the open mail's
    // record.
    EXPECT_EQ(g_windowMgr.GetWindow(kMailViewWnd), nullptr);
    EXPECT_EQ(g_session.m_mailAuction.m_openMail.mailId, 0u);
    // Handed straight to its handler, the fields past the end read 0 and the text is empty.
    Deliver(*m_mode, shortMail);
    SetCatalogueFactory(kMailViewWnd, realView);
    auto* view = dynamic_cast<MailViewWnd*>(g_windowMgr.GetWindow(kMailViewWnd));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text, "");
    EXPECT_EQ(g_session.m_mailAuction.m_openMail.cards[3], 0);
    // With 90 bytes the identified flag at offset 88 is still inside and reads 1. The refine level
    // at 90 is the first field past the end and reads 0.
    EXPECT_EQ(g_session.m_mailAuction.m_openMail.refine, 0);
    EXPECT_EQ(g_session.m_mailAuction.m_openMail.identified, 1);
}

TEST_F(MailAuctionPackets, TheRealWindowsFollowTheAnswers) {
    // A refused registration item empties the auction house's item slot.
    auto* house = dynamic_cast<UIAuctionWnd*>(g_windowMgr.MakeWindow(kAuctionWnd));
    ASSERT_NE(house, nullptr);
    house->m_registerItem = MakeListItem(5, 1, 1201);
    Run(Fixed(PACKET_ZC_AUCTION_ITEM_RESULT, Cat({Le16(5), Bytes{1}})));
    EXPECT_EQ(house->m_registerItem.m_itemIndex, 0);
    // The send button serves again after a refused send; the list returns to its page.
    auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(kMailListWnd));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 103, 0, 0, 0, 0);
    // The button and the pending flag are set as during a send under way, so that the refusal has
    // something to undo.
    list->m_sendButton->SetDisabled(1);
    g_session.m_mailAuction.m_mailSendPending = 1;
    Run(Fixed(PACKET_ZC_MAIL_SEND_ACK, Bytes{1}));
    EXPECT_EQ(list->m_sendButton->m_disabled, 0);
    // A refused send leaves the window in writing. The next mail list is what sets m_isWriting
    // back to 0.
    EXPECT_EQ(list->m_isWriting, 1);
    Run(Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(1), Mail(11, "a")}), true));
    EXPECT_EQ(list->m_isWriting, 0);
    AllSent();
}

// A mail read or deleted sends the real list window back to its first page, but not while a
// mail is being written in it.
TEST_F(MailAuctionPackets, ReadingOrDeletingAMailTurnsTheListToItsFirstPageUnlessWriting) {
    // Ids 1 to 20 make sure that mail 3, which is read, and mail 4, which is deleted, are both in
    // the list.
    const auto mails = [] {
        Bytes all;
        for (uint32_t id = 1; id <= 20; ++id)
            all = Cat({all, Mail(id, "m")});
        return Packet(PACKET_ZC_MAIL_LIST, Cat({Le32(20), all}), true);
    }();
    const Bytes read = Packet(PACKET_ZC_MAIL_CONTENT, MailContentHead(3, "Hi"), true);
    const Bytes deleted = Fixed(PACKET_ZC_MAIL_DELETE_RESULT, Cat({Le32(4), Le16(0)}));
    struct Case {
        const Bytes* packet;
        int writing;
        int page;
    };
    // With writing at 0 both packets turn page 3 into page 1. With writing at 1 the page stays at
    // 3.
    const Case cases[] = {{&read, 0, 1}, {&deleted, 0, 1}, {&read, 1, 3}, {&deleted, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writing);
        auto* list = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(kMailListWnd));
        ASSERT_NE(list, nullptr);
        Run(mails);
        // The page and the writing flag are set after the mail list has run, because a mail list
        // itself sets m_isWriting to 0. In the other order the two writing cases would test
        // nothing.
        list->m_page = 3;
        list->m_isWriting = c.writing;
        Run(*c.packet);
        EXPECT_EQ(list->m_page, c.page);
        // Both windows go after each case, so the next one starts with a new list window and no
        // open view.
        g_windowMgr.DeleteWindow(kMailViewWnd);
        g_windowMgr.DeleteWindow(kMailListWnd);
    }
}

} // namespace
