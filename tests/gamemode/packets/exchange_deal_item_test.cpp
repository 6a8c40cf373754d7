// The newer form of the partner's offer on the entered map: money, an item into the first free
// slot of ten, and a negative amount that cancels the deal at the scripted peer and keeps
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/zone_map_mode_test.h"
#include "zone_delivery.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes DealItem(uint16_t itemId, int32_t amount, uint8_t type = 4) {
    Bytes b(20, 0);
    b[0] = 0x0F;
    b[1] = 0x08;
    b[2] = uint8_t(itemId);
    b[3] = uint8_t(itemId >> 8);
    b[4] = type;
    for (int i = 0; i < 4; ++i)
        b[size_t(5 + i)] = uint8_t(uint32_t(amount) >> (8 * i));
    b[9] = 1;  // identified
    b[10] = 0; // not damaged
    b[11] = 5; // refine
    b[12] = 0xA1;
    b[13] = 0x0F; // first card 4001
    return b;
}

class DealItemAdded : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        AllSent();
        g_session.ClearPartnerExchangeOffer();
    }
    void AfterZoneExit() override { g_session.ClearPartnerExchangeOffer(); }
};

TEST_F(DealItemAdded, MoneyAndItemsGoToThePartnersOffer) {
    Deliver(*m_mode, DealItem(0, 25000));
    EXPECT_EQ(g_session.m_partnerExchangeMoney, 25000);
    Deliver(*m_mode, DealItem(1201, 2));
    const ItemInfo item = g_session.GetPartnerExchangeItem(0);
    EXPECT_EQ(item.GetItemId(), 1201);
    EXPECT_EQ(item.m_kind, 4);
    EXPECT_EQ(item.m_count, 2);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_refine, 5);
    EXPECT_EQ(item.m_slots[0], 4001);
    EXPECT_EQ(item.m_itemIndex, -1);
    // Ten slots: the eleventh item finds none and changes nothing.
    for (int i = 1; i < 11; ++i)
        Deliver(*m_mode, DealItem(uint16_t(1300 + i), 1));
    EXPECT_EQ(g_session.GetPartnerExchangeItem(9).GetItemId(), 1309);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(DealItemAdded, ANegativeAmountCancelsTheDealAndKeepsNothing) {
    Deliver(*m_mode, DealItem(1201, -1));
    EXPECT_EQ(AllSent(), (Bytes{0xED, 0x00}));
    EXPECT_EQ(g_session.GetPartnerExchangeItem(0).m_count, 0);
    Deliver(*m_mode, DealItem(0, -5));
    EXPECT_EQ(AllSent(), (Bytes{0xED, 0x00}));
    EXPECT_EQ(g_session.m_partnerExchangeMoney, 0);
}

} // namespace
