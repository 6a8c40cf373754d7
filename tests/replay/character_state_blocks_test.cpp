// The character's own values a recording stores: kind 3 (character values) and kind 4 (status
// values), and the reset before a playback restores them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "replay/character_state_blocks.h"
#include "session/game_session.h"
#include "session/session_events.h"

namespace {

class CharacterStateBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSessionEvents();
        GetSessionEvents().playerInfoChanged = [this] { ++m_invalidated; };
    }
    void TearDown() override { ResetSessionEvents(); }
    int m_invalidated = 0;
};

TEST_F(CharacterStateBlocks, CharacterValuesRoundTripAndTheShopTitleIsTakenWhole) {
    CGameSession session;
    session.m_accountId = 0x80000001u;
    session.m_charId = 150001;
    session.m_job = 4008;
    session.m_baseLevel = 99;
    session.m_stats[5] = 77;
    session.m_statRaiseCosts[0] = 12;
    session.m_derivedValues[53 - 41] = 530;
    session.m_derivedValues[0] = 410;
    session.m_money = 123456789;
    session.m_manner = -30;
    session.m_ownRobe = 5;
    session.m_ownStateFlags = 0xF0000000u;
    session.m_partyItemOption2 = 1;
    session.m_shopTitle = std::string(120, 't');
    const std::vector<uint8_t> block = SerializeSessionState(session);
    CGameSession other;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(RestoreSessionState(other, block), int(block.size()));
    EXPECT_EQ(other.m_accountId, 0x80000001u);
    EXPECT_EQ(other.m_charId, 150001);
    EXPECT_EQ(other.m_job, 4008);
    EXPECT_EQ(other.m_baseLevel, 99);
    EXPECT_EQ(other.m_stats[5], 77);
    EXPECT_EQ(other.m_statRaiseCosts[0], 12);
    EXPECT_EQ(other.m_derivedValues[12], 530);
    EXPECT_EQ(other.m_derivedValues[0], 410);
    EXPECT_EQ(other.m_money, 123456789);
    EXPECT_EQ(other.m_manner, -30);
    EXPECT_EQ(other.m_ownRobe, 5);
    EXPECT_EQ(other.m_ownStateFlags, 0xF0000000u);
    EXPECT_EQ(other.m_partyItemOption2, 1);
    EXPECT_EQ(other.m_shopTitle, session.m_shopTitle);
    EXPECT_EQ(SerializeSessionState(other), block) << "a second restore changes nothing";
    // An empty title restores empty.
    session.m_shopTitle.clear();
    EXPECT_EQ(RestoreSessionState(other, SerializeSessionState(session)),
              int(SerializeSessionState(session).size()));
    EXPECT_TRUE(other.m_shopTitle.empty());
}

TEST_F(CharacterStateBlocks, OnlyTheBoundsGiveTwelveAndDamagedBlocksAreRefused) {
    const std::vector<uint8_t> bounds = {0xE8, 0x03, 0, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0};
    CGameSession session;
    session.m_charId = 9;
    EXPECT_EQ(RestoreSessionState(session, bounds), 12);
    EXPECT_EQ(session.m_charId, 9);
    // Wrong start, empty, cut inside the start field: nothing changes.
    std::vector<uint8_t> wrong = SerializeSessionState(CGameSession());
    wrong[0] = 0xD0; // 2000: the status block's start
    EXPECT_EQ(RestoreSessionState(session, wrong), -1);
    EXPECT_EQ(RestoreSessionState(session, {}), -1);
    EXPECT_EQ(RestoreSessionState(session, {0xE8, 0x03, 0, 0}), -1);
    EXPECT_EQ(session.m_charId, 9);
    // An 8-byte value into a 4-byte field: cut to its width. A length past the block: the read
    // ends inside the block.
    const std::vector<uint8_t> wide = {0xE8, 0x03, 0, 0, 0, 0, 0xF3, 0x03, 8, 0, 0, 0, 7, 0, 0,
                                       0,    1,    1, 1, 1, 0xE9, 0x03, 0, 0, 0, 0};
    EXPECT_EQ(RestoreSessionState(session, wide), int(wide.size()));
    EXPECT_EQ(session.m_charId, 7);
    const std::vector<uint8_t> past = {0xE8, 0x03, 0, 0, 0, 0, 0xF3, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 5};
    const int read = RestoreSessionState(session, past);
    EXPECT_LE(read, int(past.size()));
    EXPECT_EQ(session.m_charId, 7);
}

TEST_F(CharacterStateBlocks, StatusValuesRoundTripAndOnlyTheEndInvalidatesTheWindows) {
    CGameSession session;
    session.m_statBonuses[5] = 8;
    session.m_weight = 1234;
    session.m_maxWeight = 2400;
    session.m_hp = 500;
    session.m_maxSp = 90;
    const std::vector<uint8_t> block = SerializeStatusState(session);
    CGameSession other;
    EXPECT_EQ(RestoreStatusState(other, block), int(block.size()));
    EXPECT_EQ(m_invalidated, 1);
    EXPECT_EQ(other.m_statBonuses[5], 8);
    EXPECT_EQ(other.m_weight, 1234);
    EXPECT_EQ(other.m_maxWeight, 2400);
    EXPECT_EQ(other.m_hp, 500);
    EXPECT_EQ(other.m_maxSp, 90);
    // Cut before its end: the values read so far, the windows as they were.
    const std::vector<uint8_t> cut(block.begin(), block.end() - 6);
    CGameSession third;
    EXPECT_EQ(RestoreStatusState(third, cut), int(cut.size()));
    EXPECT_EQ(third.m_maxSp, 90);
    EXPECT_EQ(m_invalidated, 1);
    EXPECT_EQ(RestoreStatusState(third, SerializeSessionState(session)), -1);
    EXPECT_EQ(m_invalidated, 1);
}

TEST_F(CharacterStateBlocks, ThePlaybackResetSetsTheSlotValuesAndForgetsThePet) {
    CGameSession session;
    session.m_charSlotCount = 9;
    session.m_premiumSlotFirst = 0;
    session.m_lastUsableSlot = 4;
    session.m_petId = 77;
    session.PrepareReplayRestore();
    EXPECT_EQ(session.m_charSlotCount, 1);
    EXPECT_EQ(session.m_premiumSlotFirst, 1);
    EXPECT_EQ(session.m_lastUsableSlot, 1);
    EXPECT_EQ(session.m_petId, -1);
}

} // namespace
