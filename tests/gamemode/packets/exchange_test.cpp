// A deal between players from request to outcome through the zone dispatch table: the refuse
// option, each reply in both forms, the offers' acknowledgements, the locks, and the goods
// settled once whichever packet ends the deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamemode/chatcmd/chat_command_table.h"
#include "net/packet_ids.h"
#include "npc_trade_scene.h"
#include "session/item_info.h"
#include "support/session_items.h"

namespace {

// The newer request: the name at 2 in a 24-byte field, the character id at 26 and the level at 30,
// 32 bytes in total. A negative level goes out as its low 16 bits, so -3 becomes 0xFFFD.
std::vector<uint8_t> Request2(const char* name, uint32_t charId, int level) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_REQ_EXCHANGE2, 32);
    PacketOut out = Writer(bytes);
    out.Text(2, name, 24);
    out.U32(26, charId);
    out.U16(30, uint32_t(level));
    return bytes;
}

// The older form ends after the result byte, 3 bytes in all. The newer one has 9 and adds the
// partner's id 4242 and level 77, the numbers the deal window is later expected to get.
std::vector<uint8_t> Reply(uint16_t id, int result) {
    std::vector<uint8_t> bytes = Packet(id, id == PACKET_ZC_EXCHANGE_REPLY ? 3 : 9);
    PacketOut out = Writer(bytes);
    out.U8(2, uint32_t(result));
    if (id == PACKET_ZC_EXCHANGE_REPLY2) {
        out.U32(3, 4242);
        out.U16(7, 77);
    }
    return bytes;
}

// The acknowledgement carries only the index and the result, not the amount; that has to be set in
// the mode first. Index 0 stands for money.
std::vector<uint8_t> ItemAck(int index, int result) {
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_ADD_EXCHANGE_ITEM_ACK, 5);
    PacketOut out = Writer(bytes);
    out.U16(2, uint32_t(index));
    out.U8(4, uint32_t(result));
    return bytes;
}

std::vector<uint8_t> OneByte(uint16_t id, int value) {
    std::vector<uint8_t> bytes = Packet(id, 3);
    bytes[2] = uint8_t(value);
    return bytes;
}

class Exchange : public NpcTradeScene {
protected:
    void SetUp() override {
        NpcTradeScene::SetUp();
        // The short texts name the result that prints them: r0 to r4 for replies to a request, a3
        // and a4 for refused items. Message 69 belongs to result 4, so ids and results don't run
        // in step.
        m_texts.Set({{69, "r4"},
                     {70, "r0"},
                     {71, "r1"},
                     {72, "r2"},
                     {1708, "%s is busy"},
                     {73, "over weight"},
                     {1938, "a3"},
                     {1939, "a4"},
                     {74, "cancelled"},
                     {75, "done"},
                     {76, "failed"}});
    }
    void TearDown() override {
        // The option is a global, so it is put back here even when an assertion ended the test
        // early.
        g_chatCommandFlags.noTrade = m_savedNoTrade;
        NpcTradeScene::TearDown();
    }
    // Initialised when the fixture is built, before the test body can change the option.
    int m_savedNoTrade = g_chatCommandFlags.noTrade;
};

TEST_F(Exchange, TheRefuseOptionAnswersWithoutAWindow) {
    g_chatCommandFlags.noTrade = 1;
    Deliver(m_mode, Request2("Trader", 1, 2));
    EXPECT_EQ(Window(kExchangeAcceptWnd), nullptr);
    // A refused request leaves no trace: the partner's name isn't stored either.
    EXPECT_EQ(m_mode.m_exchangePartnerName, "");
    g_chatCommandFlags.noTrade = 0;
    Deliver(m_mode, Request2("Trader", 4242, -3));
    NotingWnd* accept = Window(kExchangeAcceptWnd);
    ASSERT_NE(accept, nullptr);
    ASSERT_EQ(accept->Messages(), std::vector<int>{50});
    EXPECT_EQ(accept->noted[0].text, "Trader");
    EXPECT_EQ(accept->noted[0].b, 4242);
    // The level comes back as -3, so the 16-bit field is read as signed.
    EXPECT_EQ(accept->noted[0].c, -3);
    EXPECT_EQ(m_mode.m_exchangePartnerName, "Trader");
}

TEST_F(Exchange, ANameOfAllTwentyFourBytesIsTerminated) {
    // A name that fills its field leaves no room for a terminating zero. The packet also ends
    // there, so reading on for one would pass its last byte.
    const std::string name(24, 'N');
    std::vector<uint8_t> bytes = Packet(PACKET_ZC_REQ_EXCHANGE, 26);
    Writer(bytes).Text(2, name.c_str(), 24);
    Deliver(m_mode, bytes);
    EXPECT_EQ(m_mode.m_exchangePartnerName, name);
}

TEST_F(Exchange, RepliesInBothForms) {
    struct Case {
        int result;
        std::vector<std::string> first, second;
    };
    // Result 3 is left out because it opens the deal and has a test of its own. Result 5 prints
    // only in the newer form, with the partner's name filled in; 6 prints nothing in either.
    const Case cases[] = {
        {0, {"r0"}, {"r0"}}, {1, {"r1"}, {"r1"}},      {2, {"r2"}, {"r2"}},
        {4, {"r4"}, {"r4"}}, {5, {}, {"Bob is busy"}}, {6, {}, {}},
    };
    // Set by hand, since no request comes before these replies and the busy text needs a name.
    m_mode.m_exchangePartnerName = "Bob";
    for (const Case& c : cases) {
        for (uint16_t id : {PACKET_ZC_EXCHANGE_REPLY, PACKET_ZC_EXCHANGE_REPLY2}) {
            SCOPED_TRACE(testing::Message() << id << " " << c.result);
            m_chat->m_lines.clear();
            Deliver(m_mode, Reply(id, c.result));
            EXPECT_EQ(Lines(), id == PACKET_ZC_EXCHANGE_REPLY ? c.first : c.second);
            EXPECT_EQ(Window(kExchangeWnd), nullptr);
            EXPECT_EQ(m_mode.m_exchangeState, 0);
        }
    }
}

TEST_F(Exchange, TheDealOpensWithClearedOffersAndThePartner) {
    m_mode.m_exchangePartnerName = "Bob";
    // Remains of an earlier deal on both sides, so that the zeroes below show the offers being
    // cleared when the new one opens.
    g_session.SetOwnExchangeMoney(5);
    g_session.AddPartnerExchangeItem(MakeListItem(3, 1, 501));
    Open(kItemShopWnd);
    Deliver(m_mode, Reply(PACKET_ZC_EXCHANGE_REPLY2, 3));
    EXPECT_EQ(m_mode.m_exchangeState, 1);
    EXPECT_EQ(g_session.m_myExchangeMoney, 0);
    EXPECT_EQ(g_session.GetPartnerExchangeItem(0).m_count, 0);
    EXPECT_EQ(Window(kItemShopWnd), nullptr);
    NotingWnd* deal = Window(kExchangeWnd);
    ASSERT_NE(deal, nullptr);
    ASSERT_EQ(deal->Messages(), std::vector<int>{50});
    EXPECT_EQ(deal->noted[0].text, "Bob");
    EXPECT_EQ(deal->noted[0].b, 4242);
    EXPECT_EQ(deal->noted[0].c, 77);
}

TEST_F(Exchange, AcknowledgedOffersMoveGoodsAndMoney) {
    g_session.m_inventoryItems = {MakeListItem(7, 10, 909)};
    g_session.m_money = 1000;
    m_mode.m_isExchangeItemPending = 1;
    // The amount waits here from the moment of offering until the acknowledgement: 4 of the 10
    // pieces move, leaving 6.
    m_mode.m_exchangeItemAmount = 4;
    Deliver(m_mode, ItemAck(7, 0));
    EXPECT_EQ(m_mode.m_isExchangeItemPending, 0);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 6);
    EXPECT_EQ(g_session.GetOwnExchangeItem(0).m_count, 4);
    // The same field holds the money offered, and the acknowledgement for index 0 then moves it:
    // 1000 - 300 = 700.
    m_mode.m_exchangeItemAmount = 300;
    Deliver(m_mode, ItemAck(0, 0));
    EXPECT_EQ(g_session.m_money, 700);
    EXPECT_EQ(g_session.m_myExchangeMoney, 300);
    // An index the inventory does not hold moves nothing.
    Deliver(m_mode, ItemAck(55, 0));
    EXPECT_EQ(g_session.GetOwnExchangeCount(), 1);
}

TEST_F(Exchange, RefusedOffersPrintTheirTextsAndTwoNothing) {
    struct Case {
        int result;
        std::vector<std::string> lines;
    };
    // 2 and the unknown 9 print nothing, but like the others they clear the pending flag, without
    // which the next offer would still look unanswered.
    for (const Case& c :
         {Case{1, {"over weight"}}, Case{2, {}}, Case{3, {"a3"}}, Case{4, {"a4"}}, Case{9, {}}}) {
        SCOPED_TRACE(c.result);
        m_chat->m_lines.clear();
        m_mode.m_isExchangeItemPending = 1;
        Deliver(m_mode, ItemAck(7, c.result));
        EXPECT_EQ(m_mode.m_isExchangeItemPending, 0);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(Exchange, LocksReachOnlyAnOpenDealWindow) {
    Deliver(m_mode, OneByte(PACKET_ZC_EXCHANGE_LOCKED, 0));
    EXPECT_EQ(Window(kExchangeWnd), nullptr);
    NotingWnd* deal = Open(kExchangeWnd);
    // 0 and 1 reach the window as messages 51 and 52. 2 names neither side and sends nothing, so
    // two messages are expected from three packets.
    for (int who : {0, 1, 2})
        Deliver(m_mode, OneByte(PACKET_ZC_EXCHANGE_LOCKED, who));
    EXPECT_EQ(deal->Messages(), (std::vector<int>{51, 52}));
}

TEST_F(Exchange, ACancelGivesTheOfferBackOnce) {
    g_session.m_inventoryItems = {MakeListItem(7, 10, 909)};
    g_session.m_money = 1000;
    m_mode.m_exchangeState = 1;
    // Two acknowledged offers, 4 pieces and 300 money, so the cancel has both kinds of goods to
    // give back.
    m_mode.m_exchangeItemAmount = 4;
    Deliver(m_mode, ItemAck(7, 0));
    m_mode.m_exchangeItemAmount = 300;
    Deliver(m_mode, ItemAck(0, 0));
    Open(kExchangeWnd);
    Open(kExchangeAcceptWnd);
    Deliver(m_mode, Packet(PACKET_ZC_EXCHANGE_CANCELLED, 2));
    EXPECT_EQ(Window(kExchangeWnd), nullptr);
    EXPECT_EQ(Window(kExchangeAcceptWnd), nullptr);
    EXPECT_EQ(m_mode.m_exchangeState, 0);
    // 6 + 4 pieces and 700 + 300 money restore the starting values, and the own offer is empty
    // afterwards.
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 10);
    EXPECT_EQ(g_session.m_money, 1000);
    EXPECT_EQ(g_session.GetOwnExchangeCount(), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"cancelled"});
    // Nothing is left to settle afterwards.
    Deliver(m_mode, Packet(PACKET_ZC_EXCHANGE_SETTLED, 2));
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 10);
    EXPECT_EQ(g_session.m_money, 1000);
}

TEST_F(Exchange, ATradeIsSettledOnceByTheFirstPacketThatEndsIt) {
    g_session.m_money = 1000;
    g_session.AddPartnerExchangeItem(MakeListItem(30, 2, 512));
    g_session.SetPartnerExchangeMoney(150);
    m_mode.m_exchangeState = 1;
    Open(kExchangeWnd);
    Deliver(m_mode, OneByte(PACKET_ZC_EXCHANGE_DONE, 0));
    EXPECT_EQ(Window(kExchangeWnd), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"done"});
    // The done packet closes the window and prints its line but leaves the deal open; the packet
    // that follows brings the state to 0.
    EXPECT_EQ(m_mode.m_exchangeState, 1);
    Deliver(m_mode, Packet(PACKET_ZC_EXCHANGE_SETTLED, 2));
    EXPECT_EQ(m_mode.m_exchangeState, 0);
    EXPECT_EQ(g_session.GetInventoryItem(30).m_count, 2);
    // 1000 + 150 from the partner. The own offer was empty, so nothing is taken off.
    EXPECT_EQ(g_session.m_money, 1150);
    // A second settling packet finds nothing left.
    g_session.AddPartnerExchangeItem(MakeListItem(31, 1, 513));
    Deliver(m_mode, Packet(PACKET_ZC_EXCHANGE_SETTLED, 2));
    EXPECT_FALSE(g_session.HasInventoryItem(31));
}

TEST_F(Exchange, AFailedTradeGivesTheOfferBack) {
    g_session.m_inventoryItems = {MakeListItem(7, 10, 909)};
    m_mode.m_exchangeItemAmount = 4;
    Deliver(m_mode, ItemAck(7, 0));
    m_mode.m_exchangeState = 1;
    Deliver(m_mode, OneByte(PACKET_ZC_EXCHANGE_DONE, 1));
    // Unlike success, a failure ends the deal at once, with no settling packet needed, and the 4
    // pieces offered rejoin the 6 that were left.
    EXPECT_EQ(m_mode.m_exchangeState, 0);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 10);
    EXPECT_EQ(Lines(), std::vector<std::string>{"failed"});
    m_chat->m_lines.clear();
    // A result other than 0 and 1 prints nothing.
    Deliver(m_mode, OneByte(PACKET_ZC_EXCHANGE_DONE, 2));
    EXPECT_TRUE(Lines().empty());
}

} // namespace
