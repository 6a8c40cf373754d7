#include <set>

#include "login/login_packets.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"

#include <gtest/gtest.h>

namespace {

// The pump's framing needs every id it handles in the length table, and a second row for an id
// would never be reached.
TEST(LoginDispatchTable, EveryRowHasAKnownIdOnceAndAHandler) {
    std::set<int> seen;
    for (const LoginPacketRow& row : LoginPacketTable()) {
        EXPECT_TRUE(seen.insert(row.id).second) << "id " << row.id << " twice";
        EXPECT_NE(row.handle, nullptr) << "id " << row.id;
        EXPECT_NE(g_packetLengthTable.Lookup(row.id).kind, -1) << "id " << row.id;
    }
    EXPECT_EQ(seen.size(), 43u);
}

TEST(LoginDispatchTable, LooksUpByIdAndKnowsNothingElse) {
    const LoginPacketRow* accept = FindPacketHandler(LoginPacketTable(), PACKET_AC_ACCEPT_LOGIN);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->handle, &login::OnAcceptLogin);
    const LoginPacketRow* wide = FindPacketHandler(LoginPacketTable(), PACKET_AC_REFUSE_LOGIN_WIDE);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->handle, &login::OnRefuseLogin);
    EXPECT_EQ(FindPacketHandler(LoginPacketTable(), PACKET_ZC_NOTIFY_CHAT), nullptr);
    EXPECT_EQ(FindPacketHandler(LoginPacketTable(), 0x7FFF), nullptr);
}

} // namespace
