// Vanishing actors, the own death, moves of actors out of view, the server clock's replies and
// cell types, on the entered fixture map with real actors and a held clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/npc.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/altitude.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/world_npc.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "world/world.h"

namespace {

// Feeds hand-built packets to the movement handlers and checks what they do to actors, windows,
// the server clock and the map's cells. Packet gives a zeroed buffer with its id, and each test or
// builder writes its own fields over it. Handle calls the named handler directly on the fixture's
// game mode. Account, service type and windows are global, so the fixture saves or clears them
// around each test, and the clock held at 1000000 makes the reply delays exact.
std::vector<uint8_t> Packet(size_t length, uint16_t id) {
    std::vector<uint8_t> bytes(length);
    PacketOut(bytes.data(), length).U16(0, id);
    return bytes;
}

std::vector<uint8_t> Vanish(uint32_t id, int type) {
    std::vector<uint8_t> bytes = Packet(7, 0x0080);
    PacketOut out(bytes.data(), bytes.size());
    out.U32(2, id);
    // The last byte says how the actor went. The tests here use 0 for out of sight, 1 for death, 2
    // for logging out and 3 for teleporting.
    out.U8(6, uint32_t(type));
    return bytes;
}

// Notes the box that runs while it stands in as the current mode, answers it and hands the mode
// manager back to the game mode.
class BoxAnswerMode : public CMode {
public:
    explicit BoxAnswerMode(CMode* game) : m_game(game) {}
    void OnUpdate() override {
        // The cast is null when no message box is up. Then nothing is noted, but the result is
        // still set and the mode handed back.
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox)) {
            m_texts.push_back(box->m_shownText);
            m_titles.push_back(box->m_title);
        }
        g_windowMgr.m_modalResult = 141;
        g_modeMgr.m_curMode = m_game;
    }
    // Not owned; the game mode has to outlive this object.
    CMode* m_game;
    std::vector<std::string> m_texts, m_titles;
};

class Movement : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        // Read before the map is entered and written back after it is left, so a test may change
        // both freely.
        m_savedAccount = g_session.m_accountId;
        m_savedService = g_serviceType;
    }
    void AfterExit() override {
        g_windowMgr.RemoveAllWindows();
        g_session.m_accountId = m_savedAccount;
        g_serviceType = m_savedService;
    }
    using Handler = void (*)(CGameMode&, const PacketIn&);
    void Handle(Handler handler, const std::vector<uint8_t>& bytes) {
        handler(*m_mode, PacketIn(bytes.data(), bytes.size()));
    }
    CNpc* Monster(uint32_t id) {
        CNpc* npc = MakeNpc(*m_mode, id);
        // A null from MakeNpc is passed on, so callers assert the result before they use it.
        if (npc)
            npc->SetJob(1002);
        return npc;
    }
    bool InWorld(const CGameActor* actor) const {
        const auto& actors = m_mode->m_world->m_actors;
        // Compares addresses only. This finds an actor that no longer answers to its id, which a
        // lookup by id cannot.
        return std::find(actors.begin(), actors.end(), actor) != actors.end();
    }

    FakeClock m_clock{1000000};
    uint32_t m_savedAccount = 0;
    int m_savedService = 0;
};

TEST_F(Movement, OutOfSightRemovesTheActorButADyingMonsterStays) {
    CNpc* leaving = Monster(501);
    CNpc* dying = Monster(502);
    ASSERT_TRUE(leaving && dying);
    // The name is entered by hand so that its removal with the actor can be checked below.
    m_mode->m_actorNameInfo[501].name = "gone";
    Handle(OnActorVanish, Vanish(501, 0));
    Handle(OnActorVanish, Vanish(502, 1));
    // The one out of sight fades out under no id; the dying one keeps its body and id.
    EXPECT_EQ(m_mode->m_world->GetActor(501), nullptr);
    // An assert and not an expect, because the next line reads through the pointer.
    ASSERT_TRUE(InWorld(leaving));
    EXPECT_NE(leaving->m_fadeOutEnd, 0u);
    EXPECT_TRUE(InWorld(dying));
    EXPECT_EQ(dying->m_gid, 502u);
    EXPECT_EQ(dying->m_fadeOutEnd, 0u);
    EXPECT_EQ(m_mode->m_actorNameInfo.count(501), 0u);
}

TEST_F(Movement, OwnDeathOnServiceFourShowsTheBoxInsteadOfTheOptions) {
    g_serviceType = 4;
    // The vanish packet below carries the same id, which makes the death the player's own.
    g_session.m_accountId = 2000001;
    BoxAnswerMode box(m_mode.get());
    g_modeMgr.m_curMode = &box;
    Handle(OnActorVanish, Vanish(2000001, 1));
    // The box mode hands the manager back itself when it is updated. This line covers the case
    // where no box ran, so that no pointer to the local object stays behind.
    g_modeMgr.m_curMode = m_mode.get();
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], GetMsgStr(695));
    EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
    EXPECT_EQ(g_windowMgr.GetWindow(kEscOptionWnd), nullptr);
    EXPECT_EQ(m_mode->m_isPlayerDead, 1);
    EXPECT_EQ(m_mode->m_isNpcTalking, 1);
}

// The vending list of the owner with one item for sale: it opens the stall's windows.
std::vector<uint8_t> StallList(uint32_t owner) {
    // A header of 12 bytes and one item of 22, so the length field holds 34.
    std::vector<uint8_t> bytes(12 + 22);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x0800);
    out.U16(2, uint32_t(bytes.size()));
    out.U32(4, owner);
    out.U32(8, 77);   // store
    out.U32(12, 500); // price
    out.U16(16, 1);   // amount
    out.U16(18, 3);   // index
    out.U16(21, 501); // item id
    out.U8(23, 1);    // identified
    return bytes;
}

TEST_F(Movement, TheStallOfAnOwnerWhoLogsOutClosesAndOthersStayOpen) {
    constexpr uint32_t kOwner = 150077;
    struct Case {
        uint32_t id;
        int type;
        bool closes;
    };
    const Case cases[] = {
        {kOwner, 2, true},      // the owner logs out
        {kOwner + 1, 2, false}, // someone else logs out
        {kOwner, 3, false},     // the owner teleports away: the stall goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " type " << c.type);
        // The list is sent again in each pass, and the asserts below make sure the stall is open
        // before the actor vanishes.
        Handle(OnVendingList, StallList(kOwner));
        ASSERT_NE(g_windowMgr.GetWindow(kMerchantItemShopWnd), nullptr);
        ASSERT_EQ(g_session.GetMerchantShopItemCount(), 1);
        Handle(OnActorVanish, Vanish(c.id, c.type));
        // Comparing the null check with the flag tests both outcomes: closed for the owner's
        // logout, open for the other two.
        EXPECT_EQ(g_windowMgr.GetWindow(kMerchantItemShopWnd) == nullptr, c.closes);
        EXPECT_EQ(g_windowMgr.GetWindow(kMerchantItemPurchaseWnd) == nullptr, c.closes);
        EXPECT_EQ(g_session.GetMerchantShopItemCount(), c.closes ? 0 : 1);
        // Where the stall stayed open, its windows are deleted here so that the next case opens
        // its own.
        g_windowMgr.DeleteWindow(kMerchantItemShopWnd);
        g_windowMgr.DeleteWindow(kMerchantItemPurchaseWnd);
    }
}

TEST_F(Movement, AMoveOfAnActorOutOfViewStillCorrectsTheClock) {
    g_session.SetServerTime(5000);
    // Far more than the 1000 of slack allowed below, so the check can only pass if the move's tick
    // reached the clock.
    const uint32_t ahead = g_session.GetServerTime() + 100000;
    std::vector<uint8_t> move = Packet(16, 0x0086);
    PacketOut out(move.data(), move.size());
    // The test makes no actor with this id.
    out.U32(2, 777777);
    out.U32(12, ahead);
    Handle(OnActorMove, move);
    EXPECT_GE(g_session.GetServerTime() + 1000, ahead);
}

TEST_F(Movement, TheFirstTimeReplySetsTheClockLaterOnesOnlyAdjustIt) {
    m_mode->m_timeReplyCount = 0;
    // The ping is set 40 before the held clock, so the first reply's delay is exactly 40.
    m_mode->m_lastPingTime = 1000000 - 40;
    std::vector<uint8_t> reply = Packet(6, 0x007F);
    PacketOut(reply.data(), reply.size()).U32(2, 900000);
    Handle(OnServerTime, reply);
    const uint32_t set = g_session.GetServerTime();
    // The clock may be set a little behind the tick but not ahead of it. The slack is added to the
    // left side below, since these are unsigned numbers and a subtraction could wrap.
    EXPECT_LE(set, 900000u);
    EXPECT_GE(set + 1000, 900000u);
    EXPECT_EQ(m_mode->m_timeReplyCount, 1);
    EXPECT_EQ(g_session.m_averageReplyDelay, 40u);

    // A tick far behind would move a clock that is set, not one that is adjusted.
    m_mode->m_lastPingTime = 1000000 - 100;
    PacketOut(reply.data(), reply.size()).U32(2, 100000);
    Handle(OnServerTime, reply);
    EXPECT_EQ(g_session.GetServerTime(), set);
    EXPECT_EQ(m_mode->m_timeReplyCount, 2);
    EXPECT_EQ(g_session.m_averageReplyDelay, 70u);
}

TEST_F(Movement, ATurnFacesTheDirectionTheOtherWayRound) {
    CNpc* npc = Monster(601);
    ASSERT_NE(npc, nullptr);
    // The angle starts at 180 and grows by 45 for each step, wrapped at 360: direction 7 gives 180
    // + 315 = 495, which is 135.
    const struct {
        int dir;
        float angle;
    } cases[] = {{0, 180.0f}, {2, 270.0f}, {4, 0.0f}, {7, 135.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        std::vector<uint8_t> turn(9);
        PacketOut out(turn.data(), turn.size());
        out.U16(0, 0x009C);
        out.U32(2, 601);
        out.U8(8, uint32_t(c.dir));
        Handle(OnActorTurn, turn);
        EXPECT_FLOAT_EQ(npc->m_roty, c.angle);
    }
}

TEST_F(Movement, ACellTypeOutsideTheGridChangesNothing) {
    C3dAttr* grid = m_mode->m_world->m_attr;
    ASSERT_NE(grid, nullptr);
    const int w = grid->m_width;
    const struct {
        int x;
        bool changed;
    } cases[] = {{w, false}, {w - 1, true}};
    // The width itself is the first x outside the grid, and the width less one is the last inside,
    // so the two cases meet at the edge.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // A copy and not a reference, since the handler changes the grid's own cells.
        const std::vector<AttrCell> before = grid->m_cells;
        std::vector<uint8_t> cell = Packet(24, 0x0192);
        PacketOut out(cell.data(), cell.size());
        out.U16(2, uint32_t(c.x));
        out.U16(4, 0);
        out.U16(6, 5);
        Handle(OnCellType, cell);
        if (c.changed) {
            EXPECT_EQ(grid->GetCell(c.x, 0)->type, 5);
        }
        // The cells form one flat list, where an x past the edge could fall on a cell of another
        // row. Counting the differences over the whole grid would show that, and for the valid x
        // it shows that one cell alone changed.
        size_t differing = 0;
        for (size_t i = 0; i < before.size(); ++i)
            differing += before[i].type != grid->m_cells[i].type;
        EXPECT_EQ(differing, c.changed ? 1u : 0u);
    }
}

} // namespace
