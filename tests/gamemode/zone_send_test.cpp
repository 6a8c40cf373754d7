#include <gtest/gtest.h>

#include <vector>

#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "support/zone_map_mode_test.h"

namespace {

using ZoneSend = ZoneMapModeTest;

// A fixed record goes out at the table's length, a variable one at the length it says; one that
// says more than it holds is not sent.
TEST_F(ZoneSend, RecordsGoOutAtTheirOwnLength) {
    AllSent(); // what the entry sent
    uint8_t fixed[8] = {uint8_t(PACKET_CZ_GET_ACTOR_NAME),
                        uint8_t(PACKET_CZ_GET_ACTOR_NAME >> 8),
                        7,
                        0,
                        0,
                        0,
                        0xEE,
                        0xEE};
    ASSERT_TRUE(CGameMode::SendZonePacket(fixed, sizeof fixed));
    EXPECT_EQ(Sent(6), (std::vector<uint8_t>{0x6A, 0x09, 7, 0, 0, 0}));

    uint8_t chat[12] = {uint8_t(PACKET_CZ_CHAT),
                        uint8_t(PACKET_CZ_CHAT >> 8),
                        9,
                        0,
                        'a',
                        'b',
                        'c',
                        'd',
                        0,
                        0xEE,
                        0xEE,
                        0xEE};
    ASSERT_TRUE(CGameMode::SendZonePacket(chat, sizeof chat));
    EXPECT_EQ(Sent(9), (std::vector<uint8_t>{0xF3, 0x00, 9, 0, 'a', 'b', 'c', 'd', 0}));

    uint8_t cut[6] = {uint8_t(PACKET_CZ_CHAT), uint8_t(PACKET_CZ_CHAT >> 8), 200, 0, 'x', 0};
    EXPECT_FALSE(CGameMode::SendZonePacket(cut, sizeof cut));
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
