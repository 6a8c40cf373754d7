// The player's mouse on the world, end to end: a slime, a guide and a dropped item come in the
// scripted zone server's packets and are drawn; the pointer is moved where each was drawn and
// clicked with SDL's own events to the main window, and the server reads what the game asked:
// the names of what the pointer rests on, the attack, the talk and the pick-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/play_session_packets.h"
#include "support/windowed_zone_game.h"
#include "ui/controls/name_balloon_text.h"
#include "world/world.h"

namespace {

namespace ps = play_session;

constexpr uint32_t kPlayerId = 777;
constexpr int kNpcType = 6; // any object type but a player's makes a non-player actor
constexpr uint32_t kSlime = 110000001, kGuide = 50001, kDrop = 300001;
constexpr int kSlimeJob = 1002, kGuideJob = 100, kDropItem = 512;
constexpr uint32_t kRed = 0xFFFF0000u, kCyan = 0xFF00FFFFu, kBlue = 0xFF0000FFu;
constexpr uint16_t kSide = 24;

uint16_t IdOf(const ps::Bytes& p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t U32At(const ps::Bytes& p, size_t at) {
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24);
}

class WorldClicksEndToEnd : public WindowedZoneGameTest {
protected:
    void BeforeWindowedEntry() override {
        m_map.cells = 6; // a 12 x 12 altitude grid
        WriteMapFixture(m_folder->root, m_map);
        g_session.m_accountId = kPlayerId;
        g_session.BuildJobNameTableEnglish();
        g_session.m_jobNames[kSlimeJob] = "slime";
        g_session.m_jobNames[kGuideJob] = "guide";
        PutStandingSquare(std::string(CodePageLiteral("몬스터\\", 949)) + "slime", kRed, kSide);
        PutStandingSquare("NPC\\guide", kCyan, kSide);
        PutStandingSquare(g_session.GetItemResPath(std::to_string(kDropItem).c_str(), true), kBlue,
                          kSide);
    }
    void AfterWindowedExit() override {
        g_session.BuildJobNameTableEnglish();
        g_session.m_accountId = 0;
    }
    void SetUp() override {
        WindowedZoneGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The player in the middle of the map, the slime two cells to one side, the guide two
        // to the other, the item dropped beside the player.
        CPlayer* player = m_mode->m_world->m_player;
        m_mode->CellToWorld(5, 5, player->m_pos.x, player->m_pos.z);
        Serve(ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 7, 5, "Slime"));
        Serve(ps::Standing(kGuide, kNpcType, kGuideJob, 3, 5, "Guide"));
        Serve(ps::ItemFell(kDrop, kDropItem, 5, 6));
        Frames(60); // in, drawn, and the item landed
        AllSent();
    }

    // Where the thing of the colour was drawn in the last frame.
    void PointAtColour(uint32_t argb) {
        int x = 0, y = 0;
        ASSERT_TRUE(FindColour(argb & 0xFFFFFF, x, y)) << std::hex << argb;
        PointerTo(x, y);
        Frames(3);
        ASSERT_EQ(g_mouse.m_x, x);
        ASSERT_EQ(g_mouse.m_y, y);
    }
    // The requests a click can make, among what was sent.
    std::vector<ps::Bytes> ClickRequests() {
        static constexpr uint16_t kIds[] = {PACKET_CZ_ACT, PACKET_CZ_CONTACT_NPC,
                                            PACKET_CZ_REQ_0865, PACKET_CZ_MOVE};
        std::vector<ps::Bytes> found;
        for (ps::Bytes& p : SentPackets())
            if (std::find(std::begin(kIds), std::end(kIds), IdOf(p)) != std::end(kIds))
                found.push_back(std::move(p));
        return found;
    }
};

TEST_F(WorldClicksEndToEnd, APointerRestingOnAnActorAsksItsNameAndShowsTheAnswer) {
    PointAtColour(kRed);
    const ps::Bytes asked = ps::Out(PACKET_CZ_GET_ACTOR_NAME).U32(2, kSlime);
    EXPECT_EQ(SentPackets(), std::vector<ps::Bytes>{asked});
    Frames(10);
    EXPECT_TRUE(SentPackets().empty()) << "asked once while the answer is due";
    Serve(ps::Out(PACKET_ZC_ACTOR_NAME).U32(2, kSlime).Text(6, "Slime"));
    Frames(3);
    ASSERT_NE(m_mode->m_hoverNameBalloon, nullptr);
    EXPECT_EQ(m_mode->m_hoverActorId, int(kSlime));
    const std::vector<std::string>& lines = m_mode->m_hoverNameBalloon->m_lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Slime"), lines.end());
}

struct ClickCase {
    const char* name;
    uint32_t colour;
    uint32_t id;
    uint16_t request;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ClickOnTheWorld : public WorldClicksEndToEnd,
                        public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOnTheWorld, SendsItsRequest) {
    const ClickCase& c = GetParam();
    PointAtColour(c.colour);
    ASSERT_TRUE(ClickRequests().empty()) << "a resting pointer asks nothing but a name";
    Click();
    const std::vector<ps::Bytes> requests = ClickRequests();
    ASSERT_FALSE(requests.empty());
    const ps::Bytes& p = requests.front();
    EXPECT_EQ(IdOf(p), c.request);
    EXPECT_EQ(U32At(p, 2), c.id);
    for (const ps::Bytes& other : requests)
        EXPECT_EQ(IdOf(other), c.request) << "nothing else: no walk";
}

// A plain click on the ground is the player's own walk: the mercenary the server reported keeps
// the HP and SP its gauge shows.
TEST_F(WorldClicksEndToEnd, AGroundClickWithAMercenaryNearWalksAndLeavesItsStatus) {
    constexpr uint32_t kMercenary = 160001;
    constexpr int kMercenaryType = 9, kMercenaryJob = 6017;
    Serve(ps::Out(PACKET_ZC_MERCE_INFO)
              .U32(2, kMercenary)
              .Text(22, "Hired")
              .U16(46, 30)
              .U32(48, 480)
              .U32(52, 500)
              .U32(56, 20)
              .U32(60, 40));
    Serve(ps::Standing(kMercenary, kMercenaryType, kMercenaryJob, 4, 4, "Hired"));
    Frames(5);
    AllSent();
    ASSERT_EQ(g_session.m_merId, int(kMercenary));
    ASSERT_EQ(g_session.m_isMercenaryOnMap, 1) << "the own mercenary came into sight";
    const std::vector<int> status(std::begin(g_session.m_merInfo), std::end(g_session.m_merInfo));
    ASSERT_EQ(status[0], 480);

    // An empty cell two or three away from the player, on the side away from the item: the player
    // stands between the slime and the guide, the item lies on the next cell.
    int redX = 0, redY = 0, cyanX = 0, cyanY = 0, blueX = 0, blueY = 0;
    ASSERT_TRUE(FindColour(kRed & 0xFFFFFF, redX, redY));
    ASSERT_TRUE(FindColour(kCyan & 0xFFFFFF, cyanX, cyanY));
    ASSERT_TRUE(FindColour(kBlue & 0xFFFFFF, blueX, blueY));
    const int playerX = (redX + cyanX) / 2, playerY = (redY + cyanY) / 2;
    PointerTo(playerX + 3 * (playerX - blueX), playerY + 3 * (playerY - blueY));
    Frames(3);
    Click();
    const std::vector<ps::Bytes> requests = ClickRequests();
    ASSERT_FALSE(requests.empty()) << "the click reached the ground";
    EXPECT_EQ(IdOf(requests.front()), PACKET_CZ_MOVE);
    EXPECT_EQ(std::vector<int>(std::begin(g_session.m_merInfo), std::end(g_session.m_merInfo)),
              status);

    g_session.ClearMercenaryInfo();
    g_session.m_merceStatus = {};
    g_session.m_merId = -1;
    g_session.m_isMercenaryOnMap = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Things, ClickOnTheWorld,
    ::testing::Values(ClickCase{"MonsterIsAttacked", kRed, kSlime, PACKET_CZ_ACT},
                      ClickCase{"NpcIsTalkedTo", kCyan, kGuide, PACKET_CZ_CONTACT_NPC},
                      ClickCase{"ItemIsPickedUp", kBlue, kDrop, PACKET_CZ_REQ_0865}),
    [](const auto& info) { return info.param.name; });

} // namespace
