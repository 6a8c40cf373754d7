// A mix of zone packets pumped from the server leaves the world and the guild list as they
// would be read the slow way: every actor the walk over the list finds by id is the one the world
// finds, the list keeps its order, and a guild list sent again at another size reads the same as
// one read into an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/guild_info.h"
#include "session/login_globals.h"
#include "support/cell_bytes.h"
#include "support/zone_map_mode_test.h"
#include "world/world.h"

namespace {

constexpr uint32_t kNoId = 0xFFFFFFFFu;

// The lookup as the world made it before it filed its actors: the first in the list's order
// with the id that is not a dead body.
CGameActor* WalkFor(const CWorld& world, uint32_t id) {
    for (CGameActor* a : world.m_actors)
        if (a->m_gid == id && !a->m_isDeadBody)
            return a;
    return nullptr;
}

std::vector<uint8_t> Standing(uint32_t id, int x) {
    std::vector<uint8_t> bytes(55);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x0078);
    out.U8(2, 5);
    out.U32(3, id);
    out.U16(15, 1002);
    PutPosition(out, 47, x, 4, 2);
    return bytes;
}

std::vector<uint8_t> Vanish(uint32_t id, int type) {
    std::vector<uint8_t> bytes(7);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x0080);
    out.U32(2, id);
    out.U8(6, uint32_t(type));
    return bytes;
}

std::string MemberName(int i) {
    char name[24];
    std::snprintf(name, sizeof name, "member %02d", i);
    return name;
}

// A member list of n, each member's fields made from its place and the round.
std::vector<uint8_t> GuildList(int n, int round) {
    constexpr size_t kElement = 104;
    std::vector<uint8_t> bytes(4 + size_t(n) * kElement);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, PACKET_ZC_GUILD_MEMBER_LIST);
    out.U16(2, uint32_t(bytes.size()));
    for (int i = 0; i < n; ++i) {
        const size_t e = 4 + size_t(i) * kElement;
        out.U32(e, uint32_t(5000 + i));
        out.U32(e + 4, uint32_t(6000 + i + round));
        out.U16(e + 16, uint32_t(10 + i));
        out.U32(e + 18, uint32_t(100 * (i + round)));
        out.U32(e + 22, uint32_t((i + round) % 2));
        const std::string memo = round % 2 ? "a memo longer than any short text" : "";
        out.Text(e + 30, memo.c_str(), memo.size());
        const std::string name = MemberName(i + round);
        out.Text(e + 80, name.c_str(), name.size());
    }
    return bytes;
}

class PumpedWorld : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedWait = g_waitRawAccountId;
        g_waitRawAccountId = 0;
    }
    void AfterZoneExit() override {
        g_waitRawAccountId = m_savedWait;
        g_guildInfo.m_members.clear();
    }
    void Run(const std::vector<std::vector<uint8_t>>& packets) {
        std::vector<uint8_t> stream;
        for (const std::vector<uint8_t>& p : packets)
            stream.insert(stream.end(), p.begin(), p.end());
        Serve(stream);
        m_mode->ProcessReceivedPackets();
    }
    std::vector<uint32_t> ListedIds() const {
        std::vector<uint32_t> ids;
        for (const CGameActor* a : m_mode->m_world->m_actors)
            if (a != static_cast<const CGameActor*>(m_mode->m_world->m_player))
                ids.push_back(a->m_gid);
        return ids;
    }
    int m_savedWait = 0;
};

TEST_F(PumpedWorld, EveryIdFindsTheActorTheWalkOverTheListFinds) {
    std::vector<std::vector<uint8_t>> mix;
    for (uint32_t id = 9001; id <= 9012; ++id)
        mix.push_back(Standing(id, int(id - 9000)));
    mix.push_back(Standing(9004, 20)); // known: it moves, no new actor
    mix.push_back(Vanish(9003, 0));    // out of sight: it fades out under no id
    mix.push_back(Vanish(9007, 3));    // teleported: it goes at once
    mix.push_back(Standing(9003, 21)); // back while the old one still fades
    mix.push_back(Vanish(9010, 0));
    mix.push_back(Vanish(9011, 0));
    mix.push_back(Standing(9011, 22));
    Run(mix);

    const std::vector<uint32_t> expected = {9001, 9002,  kNoId, 9004, 9005, 9006, 9008,
                                            9009, kNoId, kNoId, 9012, 9003, 9011};
    EXPECT_EQ(ListedIds(), expected);
    const CWorld& world = *m_mode->m_world;
    for (uint32_t id = 9000; id <= 9013; ++id)
        EXPECT_EQ(world.GetActor(id), WalkFor(world, id)) << id;
    EXPECT_EQ(world.GetActor(kNoId), WalkFor(world, kNoId));
    EXPECT_EQ(world.GetActor(9007), nullptr);
    // The one that came back is the new actor at its new cell, not the one fading out.
    ASSERT_NE(world.GetActor(9003), nullptr);
    EXPECT_EQ(world.GetActor(9003), world.m_actors.begin()[ptrdiff_t(world.m_actors.size()) - 2]);
}

TEST_F(PumpedWorld, AGuildListSentAgainReadsAsIfReadIntoAnEmptyList) {
    struct Round {
        int members, round;
    };
    const Round kRounds[] = {{50, 0}, {30, 1}, {40, 2}, {40, 3}, {0, 4}, {12, 5}};
    for (const Round& r : kRounds) {
        Run({GuildList(r.members, r.round)});
        ASSERT_EQ(g_guildInfo.m_members.size(), size_t(r.members)) << r.round;
        int i = 0;
        for (const GuildMember& m : g_guildInfo.m_members) {
            EXPECT_EQ(m.m_accountId, 5000 + i);
            EXPECT_EQ(m.m_charId, 6000 + i + r.round);
            EXPECT_EQ(m.m_memberLevel, 10 + i);
            EXPECT_EQ(m.m_contribution, 100 * (i + r.round));
            EXPECT_EQ(m.m_online, (i + r.round) % 2);
            EXPECT_EQ(m.m_memo, r.round % 2 ? "a memo longer than any short text" : "");
            EXPECT_EQ(m.m_memberName, MemberName(i + r.round));
            ++i;
        }
    }
}

} // namespace
