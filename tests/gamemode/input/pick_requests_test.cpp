// A click on each kind of thing the scene files with the picker, and the request the zone server
// gets for it: the monster, the NPC, the portal and the item come in the server's packets, file
// their own pick records under the pointer, the button is pressed through the mouse device's
// queue, the map's own player carries the click out, and the packets are read at the server.

#include "input_fixture.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "net/packet_ids.h"
#include "support/play_session_packets.h"

namespace {

namespace ps = play_session;

constexpr int kNpcType = 6; // any object type but a player's makes a non-player actor
constexpr uint32_t kSlime = 110000001, kGuide = 50001, kPortal = 50002, kOdd = 50003;
constexpr uint32_t kDrop = 300001;
constexpr int kSlimeJob = 1002, kGuideJob = 100, kPortalJob = 45;
constexpr int kAttackAction = 7;

// The four requests a click can make.
constexpr uint16_t kRequests[] = {PACKET_CZ_ACT, PACKET_CZ_CONTACT_NPC, PACKET_CZ_REQ_0865,
                                  PACKET_CZ_MOVE};

uint32_t U32At(const ps::Bytes& p, size_t at) {
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24);
}
uint16_t IdOf(const ps::Bytes& p) {
    return uint16_t(p[0] | p[1] << 8);
}

class PickRequestTest : public InputModeTest {
protected:
    bool NotesIntentions() const override { return false; }
    void SetUp() override {
        InputModeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        g_mouse.InitWith(std::make_unique<QueueMouse>(&m_queue), true);
        g_mouse.Acquire(true);
        AllSent(); // what the map entry sent
    }
    void TearDown() override {
        g_mouse.InitWith(nullptr, true);
        g_mouse.Reset();
        InputModeTest::TearDown();
    }

    // The server's packets, handled as a frame handles them.
    void FromServer(const ps::Bytes& bytes) {
        Serve(bytes);
        m_mode->ProcessReceivedPackets();
    }
    // The pointer where the ground cell is, with the thing's own pick record under it.
    PickEntry* PointAt(CRenderObject& thing, int cx, int cy) {
        if (!PointAtCell(cx, cy))
            return nullptr;
        m_mode->m_oldMouseX = g_mouse.m_x;
        m_mode->m_oldMouseY = g_mouse.m_y;
        return FileUnderMouse(thing);
    }
    // A frame with the pointer resting, one with the primary button pressed, then frames after
    // its release in which the player carries the click out.
    void Click() {
        Frame();
        m_queue.AddButton(0, true);
        Frame();
        m_queue.AddButton(0, false);
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    // A frame's mouse step and world step.
    void Frame() {
        m_mode->ProcessMouseInput();
        m_mode->StepWorld(true);
        m_clock.Advance(24);
    }
    // The requests among what went out, in order.
    std::vector<ps::Bytes> Requests() {
        std::vector<ps::Bytes> requests;
        for (ps::Bytes& p : ps::SplitPackets(AllSent()))
            if (std::find(std::begin(kRequests), std::end(kRequests), IdOf(p)) !=
                std::end(kRequests))
                requests.push_back(std::move(p));
        return requests;
    }

    platform::MouseEventQueue m_queue;
};

struct ClickCase {
    const char* name;
    ps::Bytes arrives;
    uint32_t id;
    bool groundItem;
    int cellX, cellY;
    ps::Bytes leaves;  // sent after the thing filed its record; empty: it stays
    uint16_t expected; // the one request the click makes; 0 for none
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ClickRequests : public PickRequestTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRequests, OneClickMakesItsOneRequest) {
    const ClickCase& c = GetParam();
    FromServer(c.arrives);
    CRenderObject* thing = nullptr;
    if (c.groundItem)
        thing = m_mode->m_world->GetItem(c.id);
    else
        thing = m_mode->m_world->GetActor(c.id);
    ASSERT_NE(thing, nullptr);
    ASSERT_NE(PointAt(*thing, c.cellX, c.cellY), nullptr);
    if (!c.leaves.empty())
        FromServer(c.leaves);
    Click();
    const std::vector<ps::Bytes> requests = Requests();
    if (c.expected == 0) {
        EXPECT_TRUE(requests.empty()) << IdOf(requests.front());
        return;
    }
    ASSERT_EQ(requests.size(), 1u) << IdOf(requests.front()) << " " << IdOf(requests.back());
    const ps::Bytes& p = requests.front();
    ASSERT_EQ(IdOf(p), c.expected);
    switch (c.expected) {
    case PACKET_CZ_ACT:
        EXPECT_EQ(U32At(p, 2), c.id);
        EXPECT_EQ(p[6], kAttackAction);
        break;
    case PACKET_CZ_CONTACT_NPC:
        EXPECT_EQ(U32At(p, 2), c.id);
        EXPECT_EQ(p[6], 1);
        break;
    case PACKET_CZ_REQ_0865:
        EXPECT_EQ(U32At(p, 2), c.id);
        break;
    case PACKET_CZ_MOVE: {
        // The packed cell: ten bits of x, ten of y.
        const uint32_t v = uint32_t(p[2]) << 16 | uint32_t(p[3]) << 8 | p[4];
        EXPECT_EQ(int(v >> 14), c.cellX);
        EXPECT_EQ(int(v >> 4 & 0x3FF), c.cellY);
        break;
    }
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClickRequests,
    ::testing::Values(ClickCase{"MonsterIsAttacked",
                                ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 6, 5, "Slime"),
                                kSlime,
                                false,
                                6,
                                5,
                                {},
                                PACKET_CZ_ACT},
                      ClickCase{"NpcIsTalkedTo",
                                ps::Standing(kGuide, kNpcType, kGuideJob, 6, 5, "Guide"),
                                kGuide,
                                false,
                                6,
                                5,
                                {},
                                PACKET_CZ_CONTACT_NPC},
                      ClickCase{"ItemIsPickedUp",
                                ps::ItemFell(kDrop, 512, 6, 5),
                                kDrop,
                                true,
                                6,
                                5,
                                {},
                                PACKET_CZ_REQ_0865},
                      ClickCase{"PortalIsWalkedOnto",
                                ps::Standing(kPortal, kNpcType, kPortalJob, 7, 5, ""),
                                kPortal,
                                false,
                                7,
                                5,
                                {},
                                PACKET_CZ_MOVE},
                      ClickCase{"JobOfNoTableDoesNothing",
                                ps::Standing(kOdd, kNpcType, 30000, 6, 5, ""),
                                kOdd,
                                false,
                                6,
                                5,
                                {},
                                0},
                      ClickCase{"NegativeJobDoesNothing",
                                ps::Standing(kOdd, kNpcType, -1, 6, 5, ""),
                                kOdd,
                                false,
                                6,
                                5,
                                {},
                                0},
                      ClickCase{"MonsterGoneSinceDrawnDoesNothing",
                                ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 6, 5, "Slime"),
                                kSlime, false, 6, 5, ps::ActorGone(kSlime), 0},
                      ClickCase{"NpcGoneSinceDrawnDoesNothing",
                                ps::Standing(kGuide, kNpcType, kGuideJob, 6, 5, "Guide"), kGuide,
                                false, 6, 5, ps::ActorGone(kGuide), 0},
                      ClickCase{"ItemGoneSinceDrawnDoesNothing", ps::ItemFell(kDrop, 512, 6, 5),
                                kDrop, true, 6, 5, ps::ItemGone(kDrop), 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(PickRequestTest, APointerRestingOnAnActorAsksItsNameOnce) {
    FromServer(ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 6, 5, "Slime"));
    CGameActor* slime = m_mode->m_world->GetActor(kSlime);
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(PointAt(*slime, 6, 5), nullptr);
    for (int i = 0; i < 4; ++i) {
        m_mode->ProcessMouseInput();
        m_clock.Advance(100);
    }
    const ps::Bytes asked = ps::Out(PACKET_CZ_GET_ACTOR_NAME).U32(2, kSlime);
    EXPECT_EQ(ps::SplitPackets(AllSent()), std::vector<ps::Bytes>{asked});
    EXPECT_EQ(m_mode->m_hoverActorId, int(kSlime));
}

TEST_F(PickRequestTest, AnActorGoneSinceDrawnAsksNoName) {
    FromServer(ps::Standing(kSlime, ps::kMonsterType, kSlimeJob, 6, 5, "Slime"));
    CGameActor* slime = m_mode->m_world->GetActor(kSlime);
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(PointAt(*slime, 6, 5), nullptr);
    FromServer(ps::ActorGone(kSlime));
    m_mode->ProcessMouseInput();
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
