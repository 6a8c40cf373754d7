// The appearance packets on the entered fixture map: every layout makes its actor at its place,
// the older short ids read what lies past their end as 0, and the kinds, pets, names, aura and
// flag effects come out as the packets ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/npc.h"
#include "actors/pc.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "support/cell_bytes.h"
#include "support/fixture_map_mode_test.h"
#include "support/zone_map_mode_test.h"
#include "world/world.h"

namespace {

// Where a layout keeps the fields the tests write; 0 for a field it lacks.
struct Layout {
    // Build writes this id at offset 0, and LayoutOf finds the row by it.
    uint16_t id;
    // Size of the fixed part, which is also the offset where Build appends the name. A 0x0856
    // packet with the name "Alpha" is 71 + 5 = 76 bytes long.
    size_t length;
    // These are byte offsets from the start of the packet. The widths aren't stored: Build works
    // out whether the effect state and the visual flags take two or four bytes from the distance
    // to the neighbouring field. An objectType of 4 also tells it that a length word sits at
    // offset 2.
    size_t objectType, actorId, effectState, job, head, accessory1, visualFlags, sex;
    // Each row sets exactly one of position and move, and moveStart only together with move. The
    // tests use a non-zero move to tell a walking layout from a standing one.
    size_t position, move, moveStart, level, font;
    // True where the level sent for such an actor ends up in m_level; elsewhere m_level is
    // expected to stay 0.
    bool levelKept; // for a new non-player actor
};

// clang-format off
const Layout kLayouts[] = {
    // id     len obj id eff job head acc1 flags sex pos move start level font kept
    {0x0078, 55, 2, 3, 13, 15, 17, 21, 43, 46, 47, 0, 0, 53, 0, false},
    {0x0079, 53, 0, 2, 12, 14, 16, 20, 42, 45, 46, 0, 0, 51, 0, false},
    {0x007B, 60, 0, 2, 12, 14, 16, 20, 46, 49, 0, 50, 22, 58, 0, false},
    {0x007C, 44, 2, 3, 13, 21, 15, 19, 0, 36, 37, 0, 0, 42, 0, true},
    {0x01D8, 54, 0, 2, 12, 14, 16, 22, 42, 45, 46, 0, 0, 52, 0, false},
    {0x01D9, 53, 0, 2, 12, 14, 16, 22, 42, 45, 46, 0, 0, 51, 0, false},
    {0x01DA, 60, 0, 2, 12, 14, 16, 22, 46, 49, 0, 50, 24, 58, 0, false},
    {0x022A, 58, 0, 2, 12, 16, 18, 24, 44, 49, 50, 0, 0, 56, 0, false},
    {0x022B, 57, 0, 2, 12, 16, 18, 24, 44, 49, 50, 0, 0, 55, 0, true},
    {0x022C, 65, 2, 3, 13, 17, 19, 25, 49, 54, 0, 55, 27, 63, 0, true},
    {0x02EE, 60, 0, 2, 12, 16, 18, 24, 44, 49, 50, 0, 0, 56, 58, false},
    {0x02ED, 59, 0, 2, 12, 16, 18, 24, 44, 49, 50, 0, 0, 55, 57, true},
    {0x0856, 71, 4, 5, 15, 19, 21, 27, 53, 58, 0, 59, 29, 67, 69, true},
    {0x0857, 65, 4, 5, 15, 19, 21, 27, 49, 54, 55, 0, 0, 61, 63, false},
    {0x0858, 64, 4, 5, 15, 19, 21, 27, 49, 54, 55, 0, 0, 60, 62, true},
};
// clang-format on

const Layout& LayoutOf(uint16_t id) {
    // The result is dereferenced with no check for the end of the table, so the id must be one of
    // its rows. A short id such as 0x02EC has no row and is built through the longer layout it is
    // read as.
    return *std::find_if(std::begin(kLayouts), std::end(kLayouts),
                         [id](const Layout& l) { return l.id == id; });
}

// One appearance packet; the name, when given, follows the fixed part.
struct Actor {
    // An actor that must be new needs an id the world doesn't hold yet, so the tests give each one
    // its own.
    uint32_t id = 7001;
    int objectType = 5;
    // Together with object type 5 this job makes a CNpc; the player cases set job 0 and object
    // type 0 or use a layout that carries no object type.
    int job = 1002;
    int head = 0;
    int accessory1 = 0;
    int sex = 0;
    uint32_t effectState = 0;
    uint32_t visualFlags = 0;
    // Not 0, so a level that was dropped or lies past the end can be told from one that was read.
    int level = 77;
    int font = 3;
    // The two differ, so swapped coordinates would show.
    int x = 3, y = 4;
    uint32_t moveStart = 0;
    std::string name;
};

// Writes the actor's fields at the offsets of one layout. Some writes are wider than the field and
// rely on a later write to overwrite the surplus, so their order matters.
std::vector<uint8_t> Build(const Layout& l, const Actor& a) {
    // The vector starts zero-filled, so each byte that isn't written below reads as 0.
    std::vector<uint8_t> bytes(l.length + a.name.size());
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, l.id);
    // Rows with the object type at 4 have a length word in between, which counts the name as well.
    if (l.objectType == 4)
        out.U16(2, uint32_t(bytes.size()));
    // Rows without an object type must skip this write, since offset 0 holds the packet id.
    if (l.objectType)
        out.U8(l.objectType, uint32_t(a.objectType));
    out.U32(l.actorId, a.id);
    // In a narrow form this spills two bytes into the next field, so it has to come before the job
    // and head writes. In 0x0078 the state is at 13 and the job at 15, so the job write replaces
    // the upper half.
    out.U32(l.effectState, a.effectState); // the wide forms take all 32 bits
    // Writes the low half once more where the job follows after two bytes. 0x007C doesn't match,
    // as its job is at 21, but its head is at 15 and the head write covers the spill there.
    if (l.effectState + 2 == l.job)
        out.U16(l.effectState, a.effectState);
    out.U16(l.job, uint32_t(a.job));
    out.U16(l.head, uint32_t(a.head));
    out.U16(l.accessory1, uint32_t(a.accessory1));
    // 0x007C has no visual flags, and a write at offset 0 would destroy its packet id.
    if (l.visualFlags)
        out.U16(l.visualFlags, a.visualFlags);
    // Four-byte flags are followed by one more byte and then the sex. In 0x022A, 44 + 4 equals 49
    // - 1, so all 32 bits are written; in 0x0078, 43 + 4 is 47 but 46 - 1 is 45, so the 16-bit
    // write above stands.
    if (l.visualFlags && l.visualFlags + 4 == l.sex - 1)
        out.U32(l.visualFlags, a.visualFlags);
    out.U8(l.sex, uint32_t(a.sex));
    if (l.position)
        PutPosition(out, l.position, a.x, a.y, 2);
    if (l.move) {
        // Start and destination are the same cell, so the walk has no distance to cover.
        PutMove(out, l.move, a.x, a.y, a.x, a.y);
        out.U32(l.moveStart, a.moveStart);
    }
    out.U16(l.level, uint32_t(a.level));
    if (l.font)
        out.U16(l.font, uint32_t(a.font));
    // The name goes directly behind the fixed part, in the room that the vector's size reserved
    // for it. An empty name leaves the packet at the layout's length.
    out.Text(l.length, a.name.c_str(), a.name.size());
    return bytes;
}

// Feeds appearance packets straight to OnActorAppearance on an entered map and then looks at the
// world's actors. The pet fields of the global session are saved before entry and put back after
// exit, so a pet set by one test doesn't reach the next.
class ActorAppearance : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        m_savedPet = g_session.m_petId;
        m_savedPetAccessory = g_session.m_petAccessory;
        g_session.isEffectOn = 1; // as the session's reset leaves it
    }
    void AfterExit() override {
        g_session.m_petId = m_savedPet;
        g_session.m_petAccessory = m_savedPetAccessory;
    }
    // A length of 0 means the whole vector. A smaller length hands over a packet that ends early
    // while the bytes behind it stay readable in memory, which the short id test needs.
    void Handle(const std::vector<uint8_t>& bytes, size_t length = 0) {
        OnActorAppearance(*m_mode, PacketIn(bytes.data(), length ? length : bytes.size()));
    }
    void Handle(uint16_t id, const Actor& a) { Handle(Build(LayoutOf(id), a)); }
    CGameActor* Find(uint32_t id) { return m_mode->m_world->GetActor(id); }
    // Counts over the whole actor list, because a lookup by id returns one actor and wouldn't
    // reveal a duplicate.
    size_t CountActors(uint32_t id) {
        const auto& actors = m_mode->m_world->m_actors;
        return size_t(std::count_if(actors.begin(), actors.end(),
                                    [id](const CGameActor* a) { return a->m_gid == id; }));
    }
    // The effect list can hold null entries, so each pointer is tested before its id is read.
    static int CountEffects(const CGameActor* actor, int effectId) {
        return int(std::count_if(
            actor->m_effectList.begin(), actor->m_effectList.end(),
            [effectId](const CVelEffect* e) { return e && e->m_effectId == effectId; }));
    }
    int m_savedPet = -1, m_savedPetAccessory = 0;
};

// Sends each layout twice with the same id. The first packet has to make the actor and the second
// has to find it again, so the count stays at 1.
TEST_F(ActorAppearance, EveryLayoutMakesItsActorOnceAtItsPlace) {
    uint32_t id = 8000;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(testing::Message() << std::hex << l.id);
        Actor a;
        a.id = ++id;
        // Needs more than 16 bits: a read of only the low word would give 57920.
        a.moveStart = 123456;
        Handle(l.id, a);
        Handle(l.id, a);
        CGameActor* actor = Find(a.id);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(CountActors(a.id), 1u);
        EXPECT_NE(dynamic_cast<CNpc*>(actor), nullptr);
        // For example, 0x007C gives 77, while 0x0078 carries the same level and leaves 0.
        EXPECT_EQ(actor->m_level, l.levelKept ? 77 : 0);
        // A walking layout is checked by its start time, which sits at its own offset in the
        // middle of the packet, and a standing one by its cell.
        if (l.move) {
            EXPECT_EQ(actor->m_moveStartServerTime, 123456u);
        } else {
            EXPECT_EQ(actor->m_cellX, 3);
            EXPECT_EQ(actor->m_cellY, 4);
        }
    }
}

// The second packet must find the actor of the first although its cell is off the map. Just the
// count is checked, not where the actor ends up.
TEST_F(ActorAppearance, CellsFarOutsideTheMapStillMakeOneActor) {
    // One standing layout and one walking layout.
    const uint16_t ids[] = {0x0078, 0x007B};
    uint32_t id = 8500;
    for (uint16_t packetId : ids) {
        SCOPED_TRACE(packetId);
        Actor a;
        a.id = ++id;
        a.x = 1023;
        a.y = 1023;
        Handle(packetId, a);
        Handle(packetId, a);
        EXPECT_EQ(CountActors(a.id), 1u);
    }
}

// Builds the longer layout, swaps in the short id and hands over only the short length. Fields
// that start at or past that length must come out as 0.
TEST_F(ActorAppearance, ShortIdsReadWhatLiesPastTheirEndAsZero) {
    const struct {
        uint16_t id;
        uint16_t readAs;
        // The length decides which fields are left. In 0x0856 the level is at 67 and the font at
        // 69, so 67 bytes lose both, while 69 bytes keep level 77 and lose only the font.
        size_t length;
        // The last two cases make a player with type 0 and job 0. For 0x07F9 this matters, since
        // 0x0857 doesn't keep the level of a new non-player actor.
        int objectType, job;
        int level, font;
    } cases[] = {
        {0x02EC, 0x0856, 67, 5, 1002, 0, 0},
        {0x07F7, 0x0856, 69, 5, 1002, 77, 0},
        {0x07F8, 0x0858, 62, 0, 0, 77, 0},
        {0x07F9, 0x0857, 63, 0, 0, 77, 0},
    };
    uint32_t id = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        Actor a;
        a.id = ++id;
        a.objectType = c.objectType;
        a.job = c.job;
        std::vector<uint8_t> bytes = Build(LayoutOf(c.readAs), a);
        // The id is stored low byte first: 0x02EC becomes EC 02.
        bytes[0] = uint8_t(c.id);
        bytes[1] = uint8_t(c.id >> 8);
        // Bytes past the packet are another packet's.
        std::fill(bytes.begin() + long(c.length), bytes.end(), 0x55);
        // The explicit length puts the 0x55 filler outside the packet. A read that ran on into it
        // would give 0x5555, or 21845, instead of 0.
        Handle(bytes, c.length);
        CGameActor* actor = Find(a.id);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->m_level, c.level);
        EXPECT_EQ(actor->m_font, c.font);
    }
}

// The three actors show what decides the class: the mercenary and the player share job 0 and
// differ in object type alone, 9 making a CNpc and 0 a CPc.
TEST_F(ActorAppearance, KindsOfNewActors) {
    Actor monster;
    monster.id = 7101;
    // Sent as 1 but expected to be 0 on the new actor.
    monster.sex = 1;
    Handle(0x0078, monster);
    CGameActor* made = Find(monster.id);
    ASSERT_NE(dynamic_cast<CNpc*>(made), nullptr);
    EXPECT_EQ(made->m_sex, 0);

    Actor mercenary;
    mercenary.id = 7102;
    mercenary.job = 0;
    mercenary.objectType = 9;
    Handle(0x0078, mercenary);
    made = Find(mercenary.id);
    ASSERT_NE(dynamic_cast<CNpc*>(made), nullptr);
    EXPECT_EQ(made->m_objectType, 9);

    Actor player = mercenary;
    player.id = 7103;
    player.objectType = 0;
    Handle(0x0078, player);
    EXPECT_NE(dynamic_cast<CPc*>(Find(player.id)), nullptr);
}

// Both actors have object type 0, so the job alone separates them: 1002 takes the guild from the
// headgear fields and job 0 keeps guild 0.
TEST_F(ActorAppearance, OnlyNonPlayersTakeTheirGuildFromTheHeadgear) {
    const struct {
        uint32_t id;
        int job;
        int guild;
    } cases[] = {{7111, 1002, 0x00010002}, {7112, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        Actor a;
        a.id = c.id;
        a.job = c.job;
        a.objectType = 0;
        std::vector<uint8_t> bytes = Build(LayoutOf(0x0078), a);
        // Build leaves both headgear fields at 0, so their low bytes are patched by hand. High
        // half 1 and low half 2 make 0x00010002, or 65538.
        bytes[25] = 1; // upper headgear: the guild's high half
        bytes[27] = 2; // middle headgear: its low half
        Handle(bytes);
        ASSERT_NE(Find(c.id), nullptr);
        EXPECT_EQ(Find(c.id)->GetGuildId(), c.guild);
    }
}

// Both players arrive through 0x0079 and differ only in id and effect state, so the state accounts
// for the missing effect 344.
TEST_F(ActorAppearance, ArrivalEffectUnlessTheStateHidesIt) {
    Actor seen;
    seen.id = 7201;
    seen.job = 0;
    Handle(0x0079, seen);
    ASSERT_NE(dynamic_cast<CPc*>(Find(seen.id)), nullptr);
    EXPECT_GT(CountEffects(Find(seen.id), 344), 0);

    Actor hidden = seen;
    hidden.id = 7202;
    // Bit 6 is 64, which fits the 16-bit effect state of 0x0079.
    hidden.effectState = 1u << 6;
    Handle(0x0079, hidden);
    // The actor itself must still be made; only its arrival effect is left out.
    ASSERT_NE(Find(hidden.id), nullptr);
    EXPECT_EQ(CountEffects(Find(hidden.id), 344), 0);
}

TEST_F(ActorAppearance, OwnPetWithoutAccessory) {
    Actor pet;
    pet.id = 7301;
    pet.head = 100;
    pet.accessory1 = 0;
    // Has to be set before the packet is handled, because the match with this id is what marks the
    // actor as the player's own pet.
    g_session.m_petId = int(pet.id);
    // A stale accessory that the packet's 0 must replace.
    g_session.m_petAccessory = 10013;
    Handle(0x0078, pet);
    CGameActor* actor = Find(pet.id);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(g_session.m_petAccessory, 0);
    // The name may be null, and a std::string can't be built from a null pointer, so null is
    // checked as an empty text.
    const char* act = actor->GetActName();
    EXPECT_EQ(std::string(act ? act : "").find("accessory"), std::string::npos);
}

// Each id is sent twice with a different name. The walking form 0x0856 keeps the first name, while
// the standing form 0x0857 replaces it with the second.
TEST_F(ActorAppearance, NamesOfTheFifthForm) {
    Actor walking;
    walking.id = 7401;
    walking.name = "Alpha";
    Handle(0x0856, walking);
    walking.name = "Beta";
    Handle(0x0856, walking);
    EXPECT_EQ(m_mode->m_actorNames[7401], "Alpha");

    Actor standing;
    standing.id = 7402;
    standing.name = "Alpha";
    Handle(0x0857, standing);
    standing.name = "Beta";
    Handle(0x0857, standing);
    EXPECT_EQ(m_mode->m_actorNames[7402], "Beta");
}

// With job 4060, level 99 leaves the mark at 0 and level 150 sets it to 99.
TEST_F(ActorAppearance, LevelAuraOfAThirdJob) {
    const struct {
        int level;
        int aura;
    } cases[] = {{99, 0}, {150, 99}};
    uint32_t id = 7500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Actor a;
        a.id = ++id;
        a.job = 4060;
        a.level = c.level;
        Handle(0x01D8, a);
        ASSERT_NE(Find(a.id), nullptr);
        EXPECT_EQ(int(Find(a.id)->m_auraMark), c.aura);
    }
}

// Bits 0 and 1 are both set and the packet is sent twice, yet effect 166 must be attached just
// once.
TEST_F(ActorAppearance, FirstFlagBitsAttachOneEffectWithItsValue) {
    Actor a;
    a.id = 7601;
    a.job = 0;
    a.visualFlags = 0x3;
    Handle(0x022A, a);
    Handle(0x022A, a);
    CGameActor* actor = Find(a.id);
    ASSERT_NE(actor, nullptr);
    // Fatal on purpose: the iterator below is dereferenced without a check, and a count of 1
    // guarantees that it points at an effect.
    ASSERT_EQ(CountEffects(actor, 166), 1);
    const auto it = std::find_if(actor->m_effectList.begin(), actor->m_effectList.end(),
                                 [](const CVelEffect* e) { return e && e->m_effectId == 166; });
    // Message 44 with 0xFFFF and 130 gives the effect the colour preset of 130.
    EXPECT_FLOAT_EQ((*it)->m_pos.x, 200.0f);
    EXPECT_FLOAT_EQ((*it)->m_pos.y, 200.0f);
    EXPECT_FLOAT_EQ((*it)->m_pos.z, 0.0f);
}

// The same packets byte for byte from a scripted zone server, through the mode's pump.
class ActorAppearanceFromTheServer : public ZoneMapModeTest {
protected:
    // The wait flag is a global, so its value is kept here and put back after the zone exit.
    void BeforeZoneEntry() override {
        m_savedWait = g_waitRawAccountId;
        g_waitRawAccountId = 0;
    }
    void AfterZoneExit() override { g_waitRawAccountId = m_savedWait; }
    int m_savedWait = 0;
};

// Runs a whole life through the mode's receive path instead of calling the handler: two
// appearances, then a vanish packet.
TEST_F(ActorAppearanceFromTheServer, AMonsterComesStandsAgainAndLeaves) {
    Actor monster;
    monster.id = 7701;
    std::vector<uint8_t> stream = Build(LayoutOf(0x0078), monster);
    const std::vector<uint8_t> again = Build(LayoutOf(0x0078), monster);
    // The two packets lie back to back, 55 + 55 = 110 bytes, so the pump has to cut the stream by
    // the packet's length.
    stream.insert(stream.end(), again.begin(), again.end());
    Serve(stream);
    m_mode->ProcessReceivedPackets();
    CGameActor* actor = m_mode->m_world->GetActor(monster.id);
    ASSERT_NE(dynamic_cast<CNpc*>(actor), nullptr);
    EXPECT_EQ(std::count_if(m_mode->m_world->m_actors.begin(), m_mode->m_world->m_actors.end(),
                            [](const CGameActor* a) { return a->m_gid == 7701; }),
              1);

    // Two bytes of id, four of actor id and a last byte that stays 0.
    std::vector<uint8_t> vanish(7);
    PacketOut out(vanish.data(), vanish.size());
    out.U16(0, 0x0080);
    out.U32(2, monster.id);
    Serve(vanish);
    m_mode->ProcessReceivedPackets();
    // The actor is looked up afresh, as the earlier pointer mustn't be used once the actor has
    // left.
    EXPECT_EQ(m_mode->m_world->GetActor(monster.id), nullptr);
}

} // namespace
