// The mail and auction requests on the entered map: every byte each one sends reaches the
// scripted zone peer, the mail with its terminators and length, the search zero-filled.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "session/game_session.h"
#include "support/zone_map_mode_test.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for requests that need no clock or window setup. Its helpers build the expected records
// from padded fields, so the tests state texts and sizes and not long runs of zeros.
class MailAuctionMessages : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // After a fatal failure or a skip in the base there may be no entered map to drain.
        if (HasFatalFailure() || IsSkipped())
            return;
        AllSent();
    }
    // The session keeps mail state such as the attached count between requests, so the whole state
    // is replaced by a fresh one.
    void AfterZoneExit() override { g_session.m_mailAuction = MailAuctionState{}; }
    void Msg(int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        m_mode->SendMsg(message, a1, a2, a3, 0);
    }
    // Only the address travels in the message, so the text must live until SendMsg returns;
    // literals and named strings do.
    static intptr_t Ptr(const char* text) { return reinterpret_cast<intptr_t>(text); }
    // Pads with zeros up to the field size. A text as long as the field would leave no terminator
    // and a longer one would be cut, so callers pass the text already shortened to what they
    // expect.
    static Bytes Field(const std::string& text, size_t size) {
        Bytes bytes(text.begin(), text.end());
        bytes.resize(size, 0);
        return bytes;
    }
    // Joins the parts in the order given, which is the order of the fields in the record.
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(MailAuctionMessages, EachRequestSendsItsRecord) {
    struct Case {
        int message;
        intptr_t a1, a2, a3;
        Bytes sent;
    };
    // Values are sent lowest byte first at fixed widths. MM_REQ_AUCTION_ADD shows it best: 1000 is
    // E8 03 00 00, 0x20000 is 00 00 02 00, and 24 takes two bytes, in all 2 + 4 + 4 + 2 = 12.
    const Case cases[] = {
        {MM_REQ_MAIL_LIST, 0, 0, 0, {0x3F, 0x02}},
        {MM_REQ_MAIL_RESET_ITEM, 2, 0, 0, {0x46, 0x02, 2, 0}},
        {MM_REQ_OPEN_MAIL, 0x01020304, 0, 0, {0x41, 0x02, 4, 3, 2, 1}},
        {MM_REQ_MAIL_ADD_ITEM, 7, 300, 0, {0x47, 0x02, 7, 0, 0x2C, 1, 0, 0}},
        {MM_REQ_DELETE_MAIL, 9, 0, 0, {0x43, 0x02, 9, 0, 0, 0}},
        {MM_REQ_MAIL_GET_ITEM, 10, 0, 0, {0x44, 0x02, 10, 0, 0, 0}},
        {MM_REQ_AUCTION_CREATE, 1, 0, 0, {0x4B, 0x02, 1, 0}},
        {MM_REQ_AUCTION_ADD_ITEM, 5, 2, 0, {0x4C, 0x02, 5, 0, 2, 0, 0, 0}},
        {MM_REQ_AUCTION_ADD, 1000, 0x20000, 24, {0x4D, 0x02, 0xE8, 3, 0, 0, 0, 0, 2, 0, 24, 0}},
        {MM_REQ_AUCTION_CANCEL, 11, 0, 0, {0x4E, 0x02, 11, 0, 0, 0}},
        {MM_REQ_AUCTION_BID, 12, 500, 0, {0x4F, 0x02, 12, 0, 0, 0, 0xF4, 1, 0, 0}},
        {MM_REQ_AUCTION_MY_INFO, 3, 0, 0, {0x5C, 0x02, 3, 0}},
        {MM_REQ_AUCTION_END, 13, 0, 0, {0x5D, 0x02, 13, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Msg(c.message, c.a1, c.a2, c.a3);
        EXPECT_EQ(Sent(c.sent.size()), c.sent);
    }
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MailAuctionMessages, AttachingKeepsTheCountForTheMailWindow) {
    // 25000 is 0x61A8, sent as A8 61 00 00. The same number has to stay in the session, since the
    // record alone does not leave it behind for the window.
    Msg(MM_REQ_MAIL_ADD_ITEM, 0, 25000);
    EXPECT_EQ(Sent(8), (Bytes{0x47, 0x02, 0, 0, 0xA8, 0x61, 0, 0}));
    EXPECT_EQ(g_session.m_mailAuction.m_mailAttachAmount, 25000);
}

TEST_F(MailAuctionMessages, AMailCarriesItsTextsTerminatedAndItsLength) {
    Msg(MM_REQ_SEND_MAIL, Ptr("Alice"), Ptr("Hello"), Ptr("See you"));
    const Bytes body{'S', 'e', 'e', ' ', 'y', 'o', 'u', 0};
    // The length field counts the whole record, itself and the id included: 4 + 24 + 40 + 7
    // letters + 1 terminator = 76.
    EXPECT_EQ(Sent(69 + 7),
              Cat({Bytes{0x48, 0x02, 76, 0}, Field("Alice", 24), Field("Hello", 40), body}));
    // An empty body is its terminator alone.
    Msg(MM_REQ_SEND_MAIL, Ptr("Bob"), Ptr("Hi"), Ptr(""));
    // 69 is therefore the shortest mail: the fixed 68 bytes and one zero.
    EXPECT_EQ(Sent(69), Cat({Bytes{0x48, 0x02, 69, 0}, Field("Bob", 24), Field("Hi", 40), {0}}));
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MailAuctionMessages, TooLongNamesAndTitlesEndWithinTheirFields) {
    const std::string name(30, 'n'), title(50, 't');
    // The null body is accepted and sent like an empty one. The name of 30 is cut to 23 and the
    // title of 50 to 39, each leaving one byte for its terminator.
    Msg(MM_REQ_SEND_MAIL, Ptr(name.c_str()), Ptr(title.c_str()), 0);
    EXPECT_EQ(Sent(69), Cat({Bytes{0x48, 0x02, 69, 0},
                             Field(std::string(23, 'n'), 24),
                             Field(std::string(39, 't'), 40),
                             {0}}));
}

TEST_F(MailAuctionMessages, AReturnedMailNamesItsSender) {
    Msg(MM_REQ_RETURN_MAIL, 0x44, Ptr("Carol"));
    // The mail id comes first in four bytes, then the name in the same 24-byte field as in a sent
    // mail: 2 + 4 + 24 = 30.
    EXPECT_EQ(Sent(30), Cat({Bytes{0x73, 0x02, 0x44, 0, 0, 0}, Field("Carol", 24)}));
}

TEST_F(MailAuctionMessages, TheSearchCarriesTheValueOrTheTextByKindAndIsZeroFilled) {
    const char text[] = "Jellopy";
    struct Case {
        intptr_t kind, value;
        Bytes sent;
    };
    // One argument serves as number or as text address, so the kind must be looked at before it is
    // used. Kind 2 gets an address but sends neither, so the address never leaks out as a number;
    // kind 4 with null sends an empty field. The closing 2 is the third argument.
    const Case cases[] = {
        // A number for kind 5 only, a text for kind 4 only.
        {5, 1234, Cat({Bytes{0x51, 0x02, 5, 0, 0xD2, 4, 0, 0}, Field("", 24), {2, 0}})},
        {4, Ptr(text), Cat({Bytes{0x51, 0x02, 4, 0, 0, 0, 0, 0}, Field("Jellopy", 24), {2, 0}})},
        {2, Ptr(text), Cat({Bytes{0x51, 0x02, 2, 0, 0, 0, 0, 0}, Field("", 24), {2, 0}})},
        {4, 0, Cat({Bytes{0x51, 0x02, 4, 0, 0, 0, 0, 0}, Field("", 24), {2, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Msg(MM_REQ_AUCTION_SEARCH, c.kind, c.value, 2);
        // The size is the same for every kind, 2 + 2 + 4 + 24 + 2 = 34, because an unused field is
        // sent as zeros and not left out.
        EXPECT_EQ(Sent(34), c.sent);
    }
}

} // namespace
