// The action packets on the fixture map: the ignored damage in every form, the motion time
// defaults, an absent source, and the pet's remarks on the player's attacks at their rate.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "actors/player.h"
#include "common/random.h"
#include "gamemode/packets/actor_actions.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "support/recording_actor.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "zone_delivery.h"

namespace {

constexpr uint32_t kSourceId = 110001;
constexpr uint32_t kTargetId = 110002;
constexpr uint32_t kPetId = 110003;
// This becomes the session's account id before the zone is entered, so actions naming it as source
// belong to the world's own player.
constexpr uint32_t kOwnId = 2000001;

struct ActionPacket {
    uint16_t id;
    int length;
    std::vector<uint8_t> bytes;
};

// A full form with its fields at the form's offsets.
std::vector<uint8_t> FullForm(uint16_t id, uint32_t src, uint32_t target, uint32_t srcSpeed,
                              uint32_t dstSpeed, int32_t damage, uint8_t type) {
    // The second form widens the damage and the last field from two bytes to four each, 29 + 4 =
    // 33. The third adds a single flag byte, making 34. Any other id passed in would get the
    // layout of the third form.
    const size_t length = id == PACKET_ZC_ACTOR_ACTION    ? 29
                          : id == PACKET_ZC_ACTOR_ACTION2 ? 33
                                                          : 34;
    std::vector<uint8_t> b(length);
    PacketOut out(b.data(), b.size());
    out.U16(0, id);
    out.U32(2, src);
    out.U32(6, target);
    out.U32(10, 5000);
    out.U32(14, srcSpeed);
    out.U32(18, dstSpeed);
    if (id == PACKET_ZC_ACTOR_ACTION) {
        // Only the low 16 bits travel: -30000 goes out as 0x8AD0, and the reader has to extend the
        // sign to get it back.
        out.U16(22, uint32_t(damage));
        out.U16(24, 1);
        out.U8(26, type);
        out.U16(27, 7);
    } else if (id == PACKET_ZC_ACTOR_ACTION2) {
        out.U32(22, uint32_t(damage));
        out.U16(26, 1);
        out.U8(28, type);
        out.U32(29, 7);
    } else {
        out.U32(22, uint32_t(damage));
        // The flag sits between the damage and the hit count, so everything behind it stands one
        // byte later than in the second form.
        out.U8(26, 1);
        out.U16(27, 1);
        out.U8(29, type);
        out.U32(30, 7);
    }
    return b;
}

std::vector<uint8_t> ShortForm(uint32_t src, uint32_t target, int16_t damage) {
    std::vector<uint8_t> b(23);
    PacketOut out(b.data(), b.size());
    out.U16(0, PACKET_ZC_ACTOR_ACTION_SHORT);
    out.U32(2, src);
    out.U32(6, target);
    out.U32(10, 5000);
    // These two fields arrive in the record as the hit cell, Y first and then X. The negative
    // value goes out as 0xFFFE, which checks that the field is read as signed.
    out.U16(14, uint32_t(-2));
    out.U16(16, 3);
    out.U16(18, uint32_t(damage));
    out.U16(20, 2);
    out.U8(22, 0);
    return b;
}

std::mt19937 g_seeded;
// Counts the draws, so a test can prove that a path never asked for a random number.
int g_draws = 0;
int SeededRand() {
    ++g_draws;
    // The generator yields 32 bits; dropping the top one keeps the result from turning negative as
    // an int.
    return int(g_seeded() & 0x7FFFFFFF);
}

class ActorActionsTest : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        g_session.m_accountId = kOwnId;
        // A fixed seed gives the same sequence on each run, so the test that counts remarks cannot
        // pass one time and fail the next.
        g_seeded.seed(4545);
        g_draws = 0;
        m_previousRand = SetRandSource(SeededRand);
    }
    // The session and the random source are global, so whatever a test put there is undone here.
    // The talk document and the name callback would otherwise make monsters speak in later tests.
    void AfterZoneExit() override {
        g_session.m_monsterTalkDoc.Clear();
        g_session.m_actorNameOf = nullptr;
        g_session.m_isNoTalkMsgOn = 0;
        SetRandSource(m_previousRand);
        g_session.m_petId = -1;
        g_session.m_accountId = 0;
    }
    CWorld& World() { return *m_mode->m_world; }
    // The pet acts the mode asked of the server since the last look, in order.
    std::vector<int> PetActs() {
        // The peer may hand the bytes over in more than one read.
        std::vector<uint8_t> sent;
        // Reading on until an empty result also drains the connection, so the next call sees only
        // what was sent after this one.
        for (std::vector<uint8_t> part = AllSent(); !part.empty(); part = AllSent())
            sent.insert(sent.end(), part.begin(), part.end());
        std::vector<int> acts;
        // The scan moves byte by byte and so needs no lengths for other requests in between. It
        // looks for id 0x01A9 in little-endian order and a four-byte act whose upper half is zero:
        // A9 01 34 00 00 00 gives 52. The bound of six bytes keeps each look inside the buffer.
        for (size_t i = 0; i + 6 <= sent.size(); ++i)
            if (sent[i] == 0xA9 && sent[i + 1] == 0x01 && sent[i + 4] == 0 && sent[i + 5] == 0)
                acts.push_back(sent[i + 2] | sent[i + 3] << 8);
        return acts;
    }

    RandSource m_previousRand = nullptr;
};

TEST_F(ActorActionsTest, TheIgnoredDamageChangesNothingInAnyForm) {
    RecordingActor* source = AddWorldActor(World(), kSourceId);
    // The value must match exactly: -30000 is dropped in all four forms, while -29999 further down
    // reaches the source.
    const std::vector<std::vector<uint8_t>> packets = {
        FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, -30000, 0),
        FullForm(PACKET_ZC_ACTOR_ACTION2, kSourceId, kTargetId, 100, 100, -30000, 0),
        FullForm(PACKET_ZC_ACTOR_ACTION3, kSourceId, kTargetId, 100, 100, -30000, 0),
        ShortForm(kSourceId, kTargetId, -30000),
    };
    for (const auto& p : packets) {
        Deliver(*m_mode, p);
        EXPECT_TRUE(source->noted.empty()) << "id " << (p[0] | p[1] << 8);
    }
    // The same packets with another damage do reach the source.
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, -29999, 0));
    Deliver(*m_mode, ShortForm(kSourceId, kTargetId, 12));
    EXPECT_EQ(source->Count(AM_ATTACK), 2);
}

TEST_F(ActorActionsTest, FullFormsCarryTheirFieldsIntoTheRecord) {
    struct Case {
        uint16_t id;
        int32_t damage;
        uint8_t flag;
    };
    // 0x008A's 16-bit damage is signed; 0x08C8 alone carries the flag.
    const Case cases[] = {{PACKET_ZC_ACTOR_ACTION, -5, 0},
                          {PACKET_ZC_ACTOR_ACTION2, 70000, 0},
                          {PACKET_ZC_ACTOR_ACTION3, 70000, 1}};
    for (const Case& c : cases) {
        // Adding the packet id gives each case an actor of its own, since those of earlier cases
        // are still in the world.
        RecordingActor* source = AddWorldActor(World(), kSourceId + c.id);
        source->m_targetGid = kTargetId; // not standing at a new target: no talk, one message
        Deliver(*m_mode, FullForm(c.id, source->m_gid, kTargetId, 300, 400, c.damage, 0));
        const NotedMessage* m = source->Last(AM_ATTACK);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->attack.damage, c.damage);
        EXPECT_EQ(m->attack.secondDamage, 7);
        EXPECT_EQ(m->attack.targetId, int32_t(kTargetId));
        EXPECT_EQ(m->attack.startTime, 5000);
        EXPECT_EQ(m->attack.hitCount, 1);
        // The full forms carry no hit cell, so the record holds -1 for both coordinates.
        EXPECT_EQ(m->attack.hitCellX, -1);
        EXPECT_EQ(m->attack.hitCellY, -1);
        EXPECT_EQ(m->attack.attackMotionTime, 300);
        EXPECT_EQ(m->attack.hurtMotionTime, 400);
        EXPECT_EQ(m->attack.flag, c.flag);
    }
}

TEST_F(ActorActionsTest, AZeroDamageMotionTimeStaysForPlainHitsOnly) {
    struct Case {
        uint8_t type;
        int32_t hurt;
    };
    // A zero attack time becomes 1440 for each type here. A zero hurt time does so for types 2 and
    // 8 only; for 0 and 4 it stays zero.
    const Case cases[] = {{0, 0}, {4, 0}, {2, 1440}, {8, 1440}};
    for (const Case& c : cases) {
        const ActionRecord r = MakeActionRecord({kSourceId, kTargetId, 1, 0, 0, 10, 1, c.type});
        EXPECT_EQ(r.hurtMotionTime, c.hurt) << "type " << int(c.type);
        EXPECT_EQ(r.attackMotionTime, 1440);
    }
    // The same rule again, now from packet bytes through the dispatcher and not from a record
    // built directly. The last message is looked up afresh after each delivery, because a new note
    // may move the earlier ones.
    RecordingActor* source = AddWorldActor(World(), kSourceId);
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION2, kSourceId, kTargetId, 0, 0, 10, 4));
    ASSERT_NE(source->Last(AM_ATTACK), nullptr);
    EXPECT_EQ(source->Last(AM_ATTACK)->attack.hurtMotionTime, 0);
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION2, kSourceId, kTargetId, 0, 0, 10, 2));
    EXPECT_EQ(source->Last(AM_ATTACK)->attack.hurtMotionTime, 1440);
}

TEST_F(ActorActionsTest, TheShortFormHandsOnItsMotionsWithFixedTimes) {
    RecordingActor* source = AddWorldActor(World(), kSourceId);
    Deliver(*m_mode, ShortForm(kSourceId, kTargetId, 12));
    const NotedMessage* m = source->Last(AM_ATTACK);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->attack.damage, 12);
    EXPECT_EQ(m->attack.hitCount, 2);
    EXPECT_EQ(m->attack.hitCellY, -2);
    EXPECT_EQ(m->attack.hitCellX, 3);
    // The short form has no motion time fields, so 432 and 288 are constants of its handler and
    // not values from the packet.
    EXPECT_EQ(m->attack.attackMotionTime, 432);
    EXPECT_EQ(m->attack.hurtMotionTime, 288);
}

TEST_F(ActorActionsTest, AnAbsentSourceIsDroppedWithoutRemarkOrDraw) {
    RecordingActor* pet = AddWorldActor(World(), kPetId, 1002);
    g_session.m_petId = int(kPetId);
    // The target does stand in the world, to show that it is not told of the action either when
    // the source is missing.
    RecordingActor* other = AddWorldActor(World(), kTargetId);
    for (uint16_t id : {PACKET_ZC_ACTOR_ACTION, PACKET_ZC_ACTOR_ACTION2, PACKET_ZC_ACTOR_ACTION3})
        Deliver(*m_mode, FullForm(id, 999999, kTargetId, 100, 100, 10, 0));
    AllSent();
    Deliver(*m_mode, ShortForm(999999, kTargetId, 10));
    // Zero draws means the source is looked up before any chance is rolled, so a dropped packet
    // does not shift the random sequence for later ones.
    EXPECT_EQ(g_draws, 0);
    EXPECT_TRUE(PetActs().empty());
    EXPECT_TRUE(pet->noted.empty());
    EXPECT_TRUE(other->noted.empty());
}

TEST_F(ActorActionsTest, ThePetRemarksOnAboutOneAttackStartInFour) {
    AddWorldActor(World(), kPetId, 1002);
    g_session.m_petId = int(kPetId);
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    // Each pairing of hunger and intimacy gets the same attack emotion, so the act sent does not
    // depend on the pet's condition.
    for (auto& byHunger : g_session.m_petEmotions)
        for (auto& byIntimacy : byHunger)
            byIntimacy[1] = 5; // the emotion of an attack: 52
    constexpr int kAttacks = 400;
    AllSent();
    for (int i = 0; i < kAttacks; ++i) {
        // A remark belongs to the start of an attack. Clearing the state and the target makes each
        // call a new start; without it the player would count as already attacking.
        player->m_state = 0;
        player->m_targetGid = 0;
        HandleAction(*m_mode, {kOwnId, kTargetId + uint32_t(i), 1, 100, 100, 10, 1, 0});
    }
    const std::vector<int> acts = PetActs();
    for (int act : acts)
        EXPECT_EQ(act, 52);
    const int remarks = int(acts.size());
    // One in four of 400 is 100, and the limits are 72 and 128. That is a little over three
    // standard deviations to either side.
    EXPECT_GT(remarks, kAttacks * 18 / 100);
    EXPECT_LT(remarks, kAttacks * 32 / 100);

    // Sitting, standing up and picking up start nothing to remark on.
    for (int i = 0; i < 40; ++i) {
        player->m_state = 0;
        player->m_targetGid = 0;
        // The type runs through 1, 2 and 3. The earlier PetActs call emptied the connection, so
        // anything found below would come from these actions.
        HandleAction(*m_mode, {kOwnId, kTargetId, 1, 100, 100, 10, 1, uint8_t(1 + i % 3)});
    }
    EXPECT_TRUE(PetActs().empty());
}

TEST_F(ActorActionsTest, ThePetStaysQuietWhenItIsNotOut) {
    g_session.m_petId = int(kPetId); // no actor of that id in the world
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    player->m_state = 0;
    player->m_targetGid = 0;
    AllSent();
    // At a chance of one in four, 40 silent starts in a row would happen about once in 100000
    // tries, so silence here comes from the absent pet and not from luck.
    for (int i = 0; i < 40; ++i) {
        player->m_state = 0;
        player->m_targetGid = 0;
        HandleAction(*m_mode, {kOwnId, kTargetId + uint32_t(i), 1, 100, 100, 10, 1, 0});
    }
    EXPECT_TRUE(PetActs().empty());
}

// The data files keep names and texts in the letter substitution of the Korean service.
std::string Mirrored(std::string text) {
    // The letters are changed in place, in the function's own copy, so the caller's text stays as
    // it was.
    MirrorLetters(text.data());
    return text;
}

TEST_F(ActorActionsTest, AMonsterSpeaksItsAttackLineAsItStartsAnAttack) {
    // Only the element names and the text are mirrored; the angle brackets and slashes stay plain,
    // since the parser needs them to find the elements.
    const std::string doc = "<" + Mirrored("enemy_monster_talk_table") + "><" + Mirrored("deraze") +
                            "><" + Mirrored("attack") + ">" + Mirrored("hit!") + "</" +
                            Mirrored("attack") + "></" + Mirrored("deraze") + "></" +
                            Mirrored("enemy_monster_talk_table") + ">";
    ASSERT_TRUE(g_session.m_monsterTalkDoc.Parse(doc.data(), doc.data() + doc.size()));
    // The callback gives a name to the source alone. That name and a separator are put before the
    // line, as the balloon text below shows.
    g_session.m_actorNameOf = [](int id) {
        return id == int(kSourceId) ? std::string("Poring") : std::string();
    };
    RecordingActor* monster = AddWorldActor(World(), kSourceId, 1002);
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, 10, 0));
    ASSERT_EQ(monster->Count(AM_CHAT_BALLOON), 1);
    EXPECT_EQ(monster->Last(AM_CHAT_BALLOON)->text, "Poring : hit!");
    // The attack is the last message noted, so the balloon has to be sent before the attack
    // itself.
    EXPECT_EQ(monster->noted.back().message, AM_ATTACK);
    // Already at that target: no new line. Switched off in the chat: the balloon still shows.
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, 10, 0));
    // The repeated packet above found the monster already at its target. Resetting both fields
    // makes the next one a new start, which accounts for the second balloon.
    monster->m_state = 0;
    monster->m_targetGid = 0;
    g_session.m_isNoTalkMsgOn = 1;
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, 10, 0));
    EXPECT_EQ(monster->Count(AM_CHAT_BALLOON), 2);
    // A sit or stand-up never speaks.
    monster->m_state = 0;
    monster->m_targetGid = 0;
    Deliver(*m_mode, FullForm(PACKET_ZC_ACTOR_ACTION, kSourceId, kTargetId, 100, 100, 10, 2));
    EXPECT_EQ(monster->Count(AM_CHAT_BALLOON), 2);
}

class ZoneActionsTest : public ZoneMapModeTest {};

TEST_F(ZoneActionsTest, ActionsFromTheZoneServerReachTheirSourcesThroughThePump) {
    RecordingActor* source = AddWorldActor(*m_mode->m_world, kSourceId);
    // Three packets of 34, 33 and 23 bytes go out as one run of 90. The ignored one stands in the
    // middle, so the pump must still step over its full length to find the short form behind it.
    std::vector<uint8_t> stream =
        FullForm(PACKET_ZC_ACTOR_ACTION3, kSourceId, kTargetId, 100, 100, 25, 0);
    const auto ignored = FullForm(PACKET_ZC_ACTOR_ACTION2, kSourceId, kTargetId, 1, 1, -30000, 0);
    const auto shortForm = ShortForm(kSourceId, kTargetId, 3);
    stream.insert(stream.end(), ignored.begin(), ignored.end());
    stream.insert(stream.end(), shortForm.begin(), shortForm.end());
    Serve(stream);
    m_mode->ProcessReceivedPackets();
    ASSERT_EQ(source->Count(AM_ATTACK), 2);
    EXPECT_EQ(source->noted.front().attack.damage, 25);
    EXPECT_EQ(source->Last(AM_ATTACK)->attack.damage, 3);
}

} // namespace
