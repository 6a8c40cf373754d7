// The demo map's zone as its server plays it: what a client's packets get back and how the map
// lives on between them, packet by packet at the client's offsets.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "demo_account.h"
#include "demo_zone.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"

namespace {

// The id the zone under test is started with. Replies name the player by it (emotion, party
// member, look change), and the first-aid request carries it as its target.
constexpr uint32_t kAccount = 100001;

// Reads the low byte first, so the bytes 8B 01 give 0x018B. Vector indexing does no range check:
// the caller must know that at + 1 lies inside the packet, which is why the tests assert the
// number of packets, and at times their size, before reading fields.
uint16_t U16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
// Two little-endian halves, low one first. The upper half is widened to 32 bits before the shift,
// so a value with its top bit set does not run into the sign bit of an int.
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16;
}

// The server's bytes cut into packets by the client's own length table.
std::vector<Bytes> Split(const Bytes& bytes) {
    // The cut relies on packets lying back to back with no gap. Each round finds one packet's
    // length and moves on by it, so a wrong length would shift every packet after it and show up
    // as an unknown id or a bad end.
    std::vector<Bytes> packets;
    size_t at = 0;
    // Two bytes are the least that can hold an id. A single byte left over ends the loop and is
    // then caught by the comparison of at with the size below.
    while (at + 2 <= bytes.size()) {
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(U16(bytes, at));
        EXPECT_GE(entry.kind, 0) << "an id the client does not know: " << U16(bytes, at);
        // Without a known id there is no length, so nothing after this point can be cut. Stopping
        // here leaves at short of the end, and the final check fails as well.
        if (entry.kind < 0)
            break;
        // Kind 1 has a fixed length given by the table. Otherwise the packet carries its own total
        // length in bytes 2 and 3, and the table's figure serves as the minimum it must reach.
        const size_t length = entry.kind == 1 ? size_t(entry.length) : U16(bytes, at + 2);
        EXPECT_GE(length, size_t(entry.length));
        EXPECT_LE(at + length, bytes.size());
        packets.emplace_back(bytes.begin() + long(at), bytes.begin() + long(at + length));
        at += length;
    }
    // The pieces must use up the output exactly; a remainder means that the server wrote a packet
    // of another length than the client expects.
    EXPECT_EQ(at, bytes.size());
    return packets;
}

// Copies the matching packets in the order they came, so index 0 is the earliest. An empty result
// is how the tests state that a certain answer did not come.
std::vector<Bytes> Only(const std::vector<Bytes>& packets, uint16_t id) {
    std::vector<Bytes> found;
    for (const Bytes& p : packets)
        if (U16(p, 0) == id)
            found.push_back(p);
    return found;
}

// Builds a client packet the way the length table describes it, so that the tests give just the
// fields after the header. The id goes first, low byte before high byte.
Bytes Request(uint16_t id, Bytes body = {}) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    Bytes p = {uint8_t(id), uint8_t(id >> 8)};
    // A packet of variable length has its total size after the id, and that size counts the four
    // header bytes. The chat line "Tester : hello all" with its closing zero is 19 bytes, so the
    // field says 23.
    if (entry.kind == 0) {
        const size_t n = 4 + body.size();
        p.push_back(uint8_t(n));
        p.push_back(uint8_t(n >> 8));
    }
    p.insert(p.end(), body.begin(), body.end());
    // A fixed packet is brought to exactly the table's length: missing fields become zeros, and a
    // body that is too long would be cut. A move is 5 bytes, the id and three packed ones.
    if (entry.kind == 1)
        p.resize(size_t(entry.length), 0);
    return p;
}

// Low byte first, the counterpart of U32: 100001 becomes A1 86 01 00.
Bytes Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Each test gets a new zone with a new player and a clock of its own, so nothing a test does to
// the map, the bag or the monsters carries over to the next. Time stands still unless TickTo moves
// it.
class DemoZoneTest : public ::testing::Test {
protected:
    // Hands the zone one packet at the present time and returns the replies cut into packets.
    // OnPacket must accept it; a request that the zone ignores is still accepted and gives an
    // empty list. The clock does not advance, so several sends in a row happen at the same moment.
    std::vector<Bytes> Send(const Bytes& packet) {
        Bytes out;
        EXPECT_TRUE(m_zone.OnPacket(packet.data(), packet.size(), m_now, out));
        return Split(out);
    }
    // Tells the zone that the client has loaded the map. Tests call it again to get the full
    // listing anew, and must call it after a map change before the zone goes on.
    std::vector<Bytes> Enter() { return Send(Request(PACKET_CZ_NOTIFY_MAP_LOADED)); }
    // The argument is a point in time, not a span, so callers pass m_now plus a step. The new time
    // stays in m_now and is also the time of the packets sent afterwards.
    std::vector<Bytes> TickTo(uint32_t now) {
        m_now = now;
        Bytes out;
        m_zone.Tick(now, out);
        return Split(out);
    }
    // The target's id followed by a zero byte for the kind of action. The target need not exist;
    // one test uses that to ask for a monster that is not there.
    Bytes Attack(uint32_t target) {
        Bytes body = Le32(target);
        body.push_back(0);
        return Request(PACKET_CZ_ACT, body);
    }

    // Must stay declared before m_zone: members are initialised in the order of their declaration,
    // and the zone's constructor takes this value as its starting time.
    uint32_t m_now = 1000;
    // The player starts on cell (20, 20). The move, drop and portal tests reckon from there.
    DemoZone m_zone{kAccount, "Tester", 20, 20, m_now};
};

TEST_F(DemoZoneTest, EnteringTheMapShowsTheValuesInventorySkillsAndEveryoneInSight) {
    const std::vector<Bytes> packets = Enter();
    const std::vector<Bytes> actors = Only(packets, PACKET_ZC_ACTOR_STANDING5_B);
    std::map<int, int> byJob;
    // The job number at byte 19 tells the kinds of actor apart. Indexing the map makes a zero
    // entry for a job not seen, so an actor that is missing fails the counts below with 0.
    for (const Bytes& a : actors)
        byJob[U16(a, 19)]++;
    EXPECT_EQ(byJob[kDemoSlimeJob], 2);
    EXPECT_EQ(byJob[kDemoBeetleJob], 2);
    EXPECT_EQ(byJob[kDemoGuideJob], 1);
    EXPECT_EQ(byJob[kDemoWalkerJob], 1);
    for (const Bytes& a : actors) {
        if (U16(a, 19) == kDemoGuideJob) {
            // The name runs from byte 65 to the very end of the packet with no closing zero. The
            // string is built from the whole range, so any padding after the name would make the
            // comparison fail.
            EXPECT_EQ(std::string(a.begin() + 65, a.end()), kDemoGuideName);
        }
    }

    // Both parameter packets share one layout, with the number at byte 2 and the value at byte 4,
    // so one map can gather them.
    std::map<int, uint32_t> values;
    for (uint16_t id : {PACKET_ZC_CHAR_PARAM, PACKET_ZC_CHAR_PARAM_LONG})
        for (const Bytes& p : Only(packets, id))
            values[U16(p, 2)] = U32(p, 4);
    EXPECT_EQ(values[5], 120u); // hit points
    EXPECT_EQ(values[6], 150u);
    EXPECT_EQ(values.count(11), 0u); // a level that comes is a level-up
    EXPECT_EQ(values[20], 500u);     // zeny

    const std::vector<Bytes> stacks = Only(packets, PACKET_ZC_INVENTORY_LIST_FLAGS);
    ASSERT_EQ(stacks.size(), 1u);
    // A four-byte header and a single record of 22 bytes. The item number stands 2 bytes into the
    // record and the amount 5 bytes into it, which gives offsets 6 and 9.
    ASSERT_EQ(stacks[0].size(), 4u + 22u);
    EXPECT_EQ(U16(stacks[0], 6), kDemoPotionItem);
    EXPECT_EQ(U16(stacks[0], 9), 5);
    const std::vector<Bytes> gear = Only(packets, PACKET_ZC_EQUIPMENT_ITEMLIST2);
    ASSERT_EQ(gear.size(), 1u);
    EXPECT_EQ(U16(gear[0], 6), kDemoWeaponItem);
    // Equipment records are 28 bytes long, so the second item's number is 28 bytes after the first
    // one's, at offset 34.
    EXPECT_EQ(U16(gear[0], 6 + 28), kDemoArmourItem);
    const std::vector<Bytes> skills = Only(packets, PACKET_ZC_SKILLINFO_LIST);
    ASSERT_EQ(skills.size(), 1u);
    // Two skills of 37 bytes after the header, 78 bytes in all.
    EXPECT_EQ(skills[0].size(), 4u + 2 * 37u);
}

TEST_F(DemoZoneTest, AMoveRequestIsAnsweredWithTheWalkToItsCell) {
    Enter();
    // Cell (23, 17) packed as the client packs it.
    const Bytes move = Request(PACKET_CZ_MOVE, {uint8_t(23 >> 2), uint8_t((23 & 3) << 6 | 17 >> 4),
                                                uint8_t((17 & 15) << 4)});
    const std::vector<Bytes> walks = Only(Send(move), PACKET_ZC_PLAYER_MOVE);
    ASSERT_EQ(walks.size(), 1u);
    const Bytes& w = walks[0];
    // The walk is packed high byte first, unlike the other fields. From the top come four numbers
    // of ten bits: start x, start y, target x, target y, with eight bits left below them. The
    // bytes are widened to 64 bits first, since shifts by 32 and 40 would not fit an int.
    const uint64_t v = uint64_t(w[6]) << 40 | uint64_t(w[7]) << 32 | uint64_t(w[8]) << 24 |
                       uint64_t(w[9]) << 16 | uint64_t(w[10]) << 8 | w[11];
    EXPECT_EQ((v >> 38) & 0x3FF, 20u);
    EXPECT_EQ((v >> 28) & 0x3FF, 20u);
    EXPECT_EQ((v >> 18) & 0x3FF, 23u);
    EXPECT_EQ((v >> 8) & 0x3FF, 17u);
}

TEST_F(DemoZoneTest, ChatIsEchoedAndTheWandererAnswersGreetingsAndWhispers) {
    Enter();
    const std::string line = "Tester : hello all";
    Bytes body(line.begin(), line.end());
    // The closing zero belongs to the message. The replies are read below as C strings, which end
    // at the zero inside the packet.
    body.push_back(0);
    const std::vector<Bytes> said = Send(Request(PACKET_CZ_CHAT, body));
    const std::vector<Bytes> echo = Only(said, PACKET_ZC_NOTIFY_PLAYERCHAT);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&echo[0][4])), line);
    const std::vector<Bytes> answer = Only(said, PACKET_ZC_NOTIFY_CHAT);
    ASSERT_EQ(answer.size(), 1u);
    // The wanderer's line starts at byte 8, four bytes later than the player's own echo, so the
    // two kinds of chat packet cannot be read with the same offset.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&answer[0][8])),
              "Wanderer : Hello, Tester!");

    for (const char* to : {kDemoWalkerName, "Nobody"}) {
        // The receiver's name fills a field of 24 bytes padded with zeros, and the text follows it
        // directly.
        Bytes whisper(24, 0);
        std::copy(to, to + std::strlen(to), whisper.begin());
        for (char c : std::string("where to?"))
            whisper.push_back(uint8_t(c));
        whisper.push_back(0);
        const std::vector<Bytes> got = Send(Request(PACKET_CZ_WHISPER, whisper));
        const std::vector<Bytes> result = Only(got, PACKET_ZC_WHISPER_RESULT);
        ASSERT_EQ(result.size(), 1u) << to;
        // The comparison is of addresses, not letters. It holds because the loop's first element
        // is the very pointer kDemoWalkerName gives. Result 0 means the whisper was delivered, 1
        // that nobody has this name.
        EXPECT_EQ(result[0][2], to == kDemoWalkerName ? 0 : 1) << to;
        EXPECT_EQ(Only(got, PACKET_ZC_WHISPER).size(), to == kDemoWalkerName ? 1u : 0u) << to;
    }
}

TEST_F(DemoZoneTest, AnEmotionTheClientAsksForIsShownOverThePlayer) {
    Enter();
    const std::vector<Bytes> got = Send(Request(PACKET_CZ_EMOTION, {3}));
    const std::vector<Bytes> shown = Only(got, PACKET_ZC_EMOTION);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(U32(shown[0], 2), kAccount);
    EXPECT_EQ(shown[0][6], 3);
}

TEST_F(DemoZoneTest, APartyIsMadeWithThePlayerAsItsLeaderAndLeftAgain) {
    Enter();
    // The name's field is 24 bytes and two more zero bytes follow it, which makes the body 26
    // bytes. The same request is sent again later to try for a second party.
    Bytes make(24, 0);
    const std::string name = "Walkers";
    std::copy(name.begin(), name.end(), make.begin());
    make.push_back(0);
    make.push_back(0);
    const std::vector<Bytes> made = Send(Request(PACKET_CZ_CREATE_PARTY, make));
    const std::vector<Bytes> result = Only(made, PACKET_ZC_PARTY_CREATE_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0][2], 0);
    const std::vector<Bytes> list = Only(made, PACKET_ZC_PARTY_LIST);
    ASSERT_EQ(list.size(), 1u);
    // The list has 28 bytes ahead of its members, four of header and 24 of party name, then 46 for
    // each member. A list of 74 bytes therefore holds the player alone. The member's id is at 28,
    // the name at 32 and the leader mark at 72, where 0 is the leader.
    ASSERT_EQ(list[0].size(), 28u + 46u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[0][4])), name);
    EXPECT_EQ(U32(list[0], 28), kAccount);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[0][32])), "Tester");
    EXPECT_EQ(list[0][72], 0) << "the leader";

    const std::vector<Bytes> again =
        Only(Send(Request(PACKET_CZ_CREATE_PARTY, make)), PACKET_ZC_PARTY_CREATE_RESULT);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][2], 1) << "one party at a time";

    const std::vector<Bytes> left =
        Only(Send(Request(PACKET_CZ_LEAVE_PARTY)), PACKET_ZC_PARTY_MEMBER_LEFT);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(U32(left[0], 2), kAccount);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&left[0][6])), "Tester");
    // Leaving without a party gets no answer at all, whereas making a second party is answered
    // with a refusal.
    EXPECT_TRUE(Send(Request(PACKET_CZ_LEAVE_PARTY)).empty()) << "no party left to leave";
}

TEST_F(DemoZoneTest, AGuildCannotBeFoundedAndTheClientIsToldWhy) {
    Enter();
    Bytes found = Le32(7);
    const std::string name = "Walkers";
    found.insert(found.end(), name.begin(), name.end());
    // The four-byte number and a name field of 24 bytes; the resize fills the rest of the name
    // with zeros.
    found.resize(4 + 24, 0);
    const std::vector<Bytes> result =
        Only(Send(Request(PACKET_CZ_CREATE_GUILD, found)), PACKET_ZC_GUILD_CREATE_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0][2], 3) << "no founding item";
}

TEST_F(DemoZoneTest, AMonsterFoughtToTheEndDropsAnItemThePlayerPicksUpAndGivesExperience) {
    Enter();
    // A copy, not a reference: the fight changes the zone's own entry, while the id and the cell
    // taken here are needed afterwards for the drop, the walk and the return.
    const DemoZone::Monster slime = m_zone.Monsters()[0];
    ASSERT_EQ(slime.job, kDemoSlimeJob);
    std::vector<Bytes> last;
    int hits = 0;
    // The limit of ten blows keeps the test from running for ever if the damage never brought the
    // slime down. The replies to the last blow are kept, as the fall, the drop and the vanishing
    // all come with it.
    while (m_zone.Monsters()[0].alive && hits < 10) {
        last = Send(Attack(slime.id));
        ++hits;
        ASSERT_FALSE(Only(last, PACKET_ZC_ACTOR_ACTION).empty());
    }
    EXPECT_GE(hits, 2);
    EXPECT_LE(hits, 3);
    EXPECT_LT(m_zone.PlayerHp(), 120); // it hit back before it fell
    const std::vector<Bytes> gone = Only(last, PACKET_ZC_ACTOR_VANISH);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(U32(gone[0], 2), slime.id);
    EXPECT_EQ(gone[0][6], 1); // defeated
    const std::vector<Bytes> drop = Only(last, PACKET_ZC_ITEM_FELL);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(U16(drop[0], 6), kDemoDropItem);
    EXPECT_EQ(U16(drop[0], 9), uint16_t(slime.x));

    // Out of reach first, then from beside it.
    const Bytes pick = Request(PACKET_CZ_REQ_0865, Le32(U32(drop[0], 2)));
    std::vector<Bytes> refused = Only(Send(pick), PACKET_ZC_ITEM_PICKUP_ACK);
    // An item out of reach is refused with 1 at byte 22. That differs from an item no longer on
    // the ground, for which the same request gets no answer further down.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0][22], 1);
    const int x = slime.x, y = slime.y;
    // The player is sent to the monster's own cell and the item asked for again without a tick in
    // between, so the pick-up has to work at the moment the move is accepted.
    Send(Request(PACKET_CZ_MOVE,
                 {uint8_t(x >> 2), uint8_t((x & 3) << 6 | y >> 4), uint8_t((y & 15) << 4)}));
    const std::vector<Bytes> picked = Send(pick);
    const std::vector<Bytes> ack = Only(picked, PACKET_ZC_ITEM_PICKUP_ACK);
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(ack[0][22], 0);
    EXPECT_EQ(U16(ack[0], 6), kDemoDropItem);
    EXPECT_EQ(Only(picked, PACKET_ZC_ITEM_DISAPPEAR).size(), 1u);
    EXPECT_TRUE(Send(pick).empty()); // gone from the ground

    // It comes back after a while.
    const std::vector<Bytes> back = Only(TickTo(m_now + 10000), PACKET_ZC_ACTOR_ARRIVED5_B);
    // One tick with a large step is enough to bring the monster back, and it returns under its old
    // id, here at byte 5 instead of byte 2.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(U32(back[0], 5), slime.id);
}

TEST_F(DemoZoneTest, FiveSlimesMakeALevelAndAPotionHeals) {
    Enter();
    bool levelled = false;
    for (int kill = 0; kill < 5; ++kill) {
        // The same monster entry is fought five times. The tick at the end of each round lets it
        // return, and without that the later rounds would find it dead and skip the inner loop.
        const uint32_t id = m_zone.Monsters()[0].id;
        for (int hit = 0; hit < 10 && m_zone.Monsters()[0].alive; ++hit)
            for (const Bytes& p : Only(Send(Attack(id)), PACKET_ZC_CHAR_PARAM))
                levelled = levelled || (U16(p, 2) == 11 && U32(p, 4) == 2);
        TickTo(m_now + 10000);
    }
    EXPECT_TRUE(levelled);
    EXPECT_EQ(m_zone.PlayerLevel(), 2);

    // The first two bytes are the index in the bag, low byte first. Index 2 is the potion stack, 3
    // the weapon and 4 the armour throughout these tests.
    const std::vector<Bytes> used = Send(Request(PACKET_CZ_USE_ITEM, {2, 0, 0, 0, 0, 0}));
    const std::vector<Bytes> ack = Only(used, PACKET_ZC_USE_ITEM_ACK);
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(U16(ack[0], 4), 4); // four left
    EXPECT_EQ(ack[0][6], 1);
    // Nothing is held at index 9. The zone still answers, with the success byte at 0, so the
    // client does not wait for a reply in vain.
    const std::vector<Bytes> wrong =
        Only(Send(Request(PACKET_CZ_USE_ITEM, {9, 0})), PACKET_ZC_USE_ITEM_ACK);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0][6], 0);
}

TEST_F(DemoZoneTest, TheMapLivesOnMonstersWanderTheWandererWalksAndTalks) {
    EXPECT_TRUE(TickTo(m_now + 60000).empty()); // nothing before the map is loaded
    Enter();
    // Keyed by actor id, so its size is the number of different actors that moved, however often
    // each did.
    std::map<uint32_t, int> moves;
    int lines = 0, broadcasts = 0;
    // Sixty steps of 1000 rather than one leap, so that the zone gets sixty chances to move its
    // actors and to speak, as in steady play.
    for (int step = 0; step < 60; ++step) {
        for (const Bytes& p : TickTo(m_now + 1000)) {
            if (U16(p, 0) == PACKET_ZC_ACTOR_MOVE)
                moves[U32(p, 2)]++;
            lines += U16(p, 0) == PACKET_ZC_NOTIFY_CHAT;
            broadcasts += U16(p, 0) == PACKET_ZC_BROADCAST;
        }
    }
    EXPECT_EQ(moves.size(), 5u); // four monsters and the wanderer
    EXPECT_GE(lines, 2);
    EXPECT_EQ(broadcasts, 1);
    // However long they wander, the monsters keep to columns 8 to 32.
    for (const DemoZone::Monster& m : m_zone.Monsters()) {
        EXPECT_GE(m.x, 8);
        EXPECT_LE(m.x, 32);
    }
}

TEST_F(DemoZoneTest, RequestsCutShortOrForOthersChangeNothing) {
    Enter();
    // Three bytes where a move needs five. The zone takes the packet and does nothing, and true
    // means that it carries on. A single byte, as in the last line of this test, cannot even hold
    // an id and gives false.
    const Bytes shortMove = {uint8_t(PACKET_CZ_MOVE), uint8_t(PACKET_CZ_MOVE >> 8), 1};
    Bytes out;
    EXPECT_TRUE(m_zone.OnPacket(shortMove.data(), shortMove.size(), m_now, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Send(Attack(999)).empty()); // no such monster
    EXPECT_TRUE(Send(Request(PACKET_CZ_GET_ACTOR_NAME, Le32(999))).empty());
    EXPECT_FALSE(m_zone.OnPacket(shortMove.data(), 1, m_now, out));
}

// The cell packed as the client's move request packs it.
Bytes MoveTo(int x, int y) {
    // x takes the top ten bits and y the next ten, and the last four stay zero. For cell (32, 20)
    // the bytes are 8, 1 and 64: 32 >> 2 is 8, the low bits of x are 0 beside 20 >> 4, which is 1,
    // and 20 & 15 is 4, shifted to 64.
    return Request(PACKET_CZ_MOVE,
                   {uint8_t(x >> 2), uint8_t((x & 3) << 6 | y >> 4), uint8_t((y & 15) << 4)});
}

TEST_F(DemoZoneTest, ThePortalLeadsToTheMeadowAndBack) {
    Enter();
    // Entering again lists everyone once more: four monsters, the guide, the wanderer and the
    // portal make seven.
    EXPECT_EQ(Only(Enter(), PACKET_ZC_ACTOR_STANDING5_B).size(), 7u); // with the portal
    Send(MoveTo(32, 20));
    EXPECT_TRUE(Only(TickTo(m_now + 100), PACKET_ZC_MAP_CHANGE).empty()); // still walking
    // The portal acts on arrival, not on the request. The walk is twelve cells long: after 100 on
    // the clock it is still under way, after 3100 it is over.
    const std::vector<Bytes> change = Only(TickTo(m_now + 3000), PACKET_ZC_MAP_CHANGE);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&change[0][2])),
              std::string(kDemoSecondMapName) + ".gat");
    // The cell to appear on follows the map's name, x at byte 18 and y at byte 20. The walk back
    // to the portal starts from here, at (11, 20).
    EXPECT_EQ(U16(change[0], 18), 11);
    EXPECT_EQ(U16(change[0], 20), 20);
    EXPECT_EQ(m_zone.Map(), 1);
    EXPECT_TRUE(TickTo(m_now + 60000).empty()); // nothing until the client has loaded it

    // The meadow: two beetles and the portal back; nobody of the first map.
    std::map<int, int> byJob;
    for (const Bytes& a : Only(Enter(), PACKET_ZC_ACTOR_STANDING5_B))
        byJob[U16(a, 19)]++;
    // Comparing whole maps also proves that no other kind of actor is there, since keys appear
    // just for the jobs seen.
    EXPECT_EQ(byJob, (std::map<int, int>{{kDemoBeetleJob, 2}, {kDemoPortalJob, 1}}));
    Send(MoveTo(8, 21));
    const std::vector<Bytes> back = Only(TickTo(m_now + 3000), PACKET_ZC_MAP_CHANGE);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&back[0][2])),
              std::string(kDemoMapName) + ".gat");
    EXPECT_EQ(m_zone.Map(), 0);
}

TEST_F(DemoZoneTest, TheGuideTalksInPagesOffersAMenuAndCloses) {
    Enter();
    const Bytes guide = Le32(DemoZone::kGuideId);
    // A contact is the guide's id and one more byte. The next and close requests are the id alone,
    // which is why the plain id is kept apart.
    Bytes contact = guide;
    contact.push_back(1);
    const std::vector<Bytes> first = Send(Request(PACKET_CZ_CONTACT_NPC, contact));
    ASSERT_EQ(Only(first, PACKET_ZC_SAY_DIALOG).size(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[0][8])), "[Guide]");
    ASSERT_EQ(Only(first, PACKET_ZC_WAIT_DIALOG).size(), 1u);
    EXPECT_TRUE(Send(Request(PACKET_CZ_CONTACT_NPC, contact)).empty()); // already talking

    const std::vector<Bytes> second = Send(Request(PACKET_CZ_NPC_NEXT, guide));
    const std::vector<Bytes> menu = Only(second, PACKET_ZC_MENU_LIST);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(U32(menu[0], 4), DemoZone::kGuideId);
    // The choices come as one string divided by colons and are numbered from 1. Choice 2 below is
    // thus "The portal", and its answer speaks of the meadow.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&menu[0][8])),
              "Fighting:The portal:Nothing, thanks");

    Bytes choose = guide;
    choose.push_back(2);
    const std::vector<Bytes> answer = Send(Request(PACKET_CZ_NPC_MENU_CHOICE, choose));
    const std::vector<Bytes> said = Only(answer, PACKET_ZC_SAY_DIALOG);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(&said[1][8])).find("meadow"),
              std::string::npos);
    EXPECT_EQ(Only(answer, PACKET_ZC_CLOSE_DIALOG).size(), 1u);
    EXPECT_TRUE(Send(Request(PACKET_CZ_NPC_MENU_CHOICE, choose)).empty()); // the menu is gone
    // The client's own close ends the talk. The contact that follows begins at the first page
    // again with its three lines, instead of being ignored as it was in mid-talk.
    Send(Request(PACKET_CZ_NPC_CLOSE, guide));
    EXPECT_EQ(Only(Send(Request(PACKET_CZ_CONTACT_NPC, contact)), PACKET_ZC_SAY_DIALOG).size(), 3u);

    // Cancelling the menu ends the talk without a close from the server.
    Send(Request(PACKET_CZ_NPC_NEXT, guide));
    Bytes cancel = guide;
    // 255 stands for no choice. The talk is over at once: the contact after it is answered
    // although no close request was sent.
    cancel.push_back(255);
    EXPECT_TRUE(Send(Request(PACKET_CZ_NPC_MENU_CHOICE, cancel)).empty());
    EXPECT_FALSE(Send(Request(PACKET_CZ_CONTACT_NPC, contact)).empty());
}

TEST_F(DemoZoneTest, FirstAidCostsItsSpAndHeals) {
    Enter();
    // Skill level 1, then skill 142, each in two bytes; the target's id follows. The target is the
    // player.
    Bytes body = {1, 0, 142, 0};
    const Bytes self = Le32(kAccount);
    body.insert(body.end(), self.begin(), self.end());
    const std::vector<Bytes> used = Send(Request(PACKET_CZ_USE_SKILL, body));
    const std::vector<Bytes> skill = Only(used, PACKET_ZC_USE_SKILL);
    ASSERT_EQ(skill.size(), 1u);
    EXPECT_EQ(U16(skill[0], 2), 142);
    EXPECT_EQ(U16(skill[0], 4), 5);
    EXPECT_EQ(m_zone.PlayerHp(), 125);
    // Five points a use: the first takes 120 to 125 and five more reach 150. The loop goes on well
    // past that to show that the hit points stop there and that requests without enough SP change
    // nothing.
    for (int i = 0; i < 20; ++i)
        Send(Request(PACKET_CZ_USE_SKILL, body));
    EXPECT_EQ(m_zone.PlayerHp(), 150); // thirteen uses on 40 SP, the rest refused
}

Bytes Le16(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}

// Bag index and body location, two bytes each. Location 2 is the weapon hand and 16 the body.
Bytes Wear(int index, int location) {
    Bytes body = Le16(uint32_t(index));
    const Bytes where = Le16(uint32_t(location));
    body.insert(body.end(), where.begin(), where.end());
    return Request(PACKET_CZ_WEAR_EQUIP, body);
}

TEST_F(DemoZoneTest, TheWeaponPutOnChangesThePlayersLookAndTakingItOffChangesItBack) {
    Enter();
    const std::vector<Bytes> worn = Send(Wear(3, 2));
    const std::vector<Bytes> ack = Only(worn, PACKET_ZC_WEAR_ACK);
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(U16(ack[0], 2), 3); // the weapon's index
    EXPECT_EQ(U16(ack[0], 4), 2); // worn in the weapon hand
    EXPECT_EQ(U16(ack[0], 6), kDemoWeaponItem);
    EXPECT_EQ(ack[0][8], 1); // put on
    const std::vector<Bytes> look = Only(worn, PACKET_ZC_SPRITE_CHANGE);
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ(U32(look[0], 2), kAccount);
    EXPECT_EQ(look[0][6], 2); // the weapon look
    EXPECT_EQ(U32(look[0], 7), uint32_t(kDemoWeaponItem));
    EXPECT_EQ(m_zone.Report().weaponLook, kDemoWeaponItem);

    // Once on, a second wear is refused and the map's next entry lists it worn.
    const std::vector<Bytes> again = Only(Send(Wear(3, 2)), PACKET_ZC_WEAR_ACK);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][8], 0);
    const std::vector<Bytes> gear = Only(Enter(), PACKET_ZC_EQUIPMENT_ITEMLIST2);
    ASSERT_EQ(gear.size(), 1u);
    // The location an item is worn at stands 8 bytes into its record, at byte 12 for the first
    // one. It reads 2 now that the weapon is in the hand.
    EXPECT_EQ(U16(gear[0], 12), 2);

    const std::vector<Bytes> off = Send(Request(PACKET_CZ_TAKEOFF_EQUIP, Le16(3)));
    const std::vector<Bytes> offAck = Only(off, PACKET_ZC_TAKEOFF_ACK);
    ASSERT_EQ(offAck.size(), 1u);
    EXPECT_EQ(U16(offAck[0], 2), 3);
    EXPECT_EQ(U16(offAck[0], 4), 2);
    // This acknowledgement has no item number, so its result is at byte 6, while the answer to
    // wearing has it at byte 8.
    EXPECT_EQ(offAck[0][6], 1);
    const std::vector<Bytes> bare = Only(off, PACKET_ZC_SPRITE_CHANGE);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(U32(bare[0], 7), 0u);
    // The report counts what was done, not what was asked: two wear requests were sent, but the
    // refused one is not counted.
    EXPECT_EQ(m_zone.Report().wears, 1);
    EXPECT_EQ(m_zone.Report().takeOffs, 1);
}

TEST_F(DemoZoneTest, WearRequestsForWhatCannotBeWornAreRefusedWithoutALookChange) {
    Enter();
    struct Case {
        const char* what;
        Bytes request;
        uint16_t answer;
    };
    // One case for each reason to refuse: an item that is not equipment, the wrong location, an
    // index with nothing in it, and taking off what is not on. Each must still be answered once,
    // with the result byte at 0.
    const Case cases[] = {
        {"the potion", Wear(2, 2), PACKET_ZC_WEAR_ACK},
        {"the weapon on the body", Wear(3, 16), PACKET_ZC_WEAR_ACK},
        {"an index nobody carries", Wear(77, 2), PACKET_ZC_WEAR_ACK},
        {"the armour, not worn", Request(PACKET_CZ_TAKEOFF_EQUIP, Le16(4)), PACKET_ZC_TAKEOFF_ACK},
    };
    for (const Case& c : cases) {
        const std::vector<Bytes> out = Send(c.request);
        const std::vector<Bytes> ack = Only(out, c.answer);
        ASSERT_EQ(ack.size(), 1u) << c.what;
        EXPECT_EQ(ack[0][c.answer == PACKET_ZC_WEAR_ACK ? 8 : 6], 0) << c.what;
        EXPECT_TRUE(Only(out, PACKET_ZC_SPRITE_CHANGE).empty()) << c.what;
    }
    // The armour goes on with no look to show.
    const std::vector<Bytes> armour = Send(Wear(4, 16));
    ASSERT_EQ(Only(armour, PACKET_ZC_WEAR_ACK).size(), 1u);
    EXPECT_EQ(Only(armour, PACKET_ZC_WEAR_ACK)[0][8], 1);
    EXPECT_TRUE(Only(armour, PACKET_ZC_SPRITE_CHANGE).empty());
}

TEST(DemoZonePackets, ClientLengthsComeFromTheTableAndImpossibleOnesAreRefused) {
    const uint8_t fixed[2] = {uint8_t(PACKET_CZ_MOVE), uint8_t(PACKET_CZ_MOVE >> 8)};
    // Two bytes are enough here, because the table alone gives the length of a fixed packet.
    EXPECT_EQ(ClientPacketLength(PACKET_CZ_MOVE, fixed, 2, 8192), 5);
    uint8_t chat[4] = {uint8_t(PACKET_CZ_CHAT), uint8_t(PACKET_CZ_CHAT >> 8), 10, 0};
    // 0 tells the caller to wait for more bytes, and -1 that the data can never become a packet.
    // The two must not be mixed up: here the length field exists in the array, but just two bytes
    // are said to have come in.
    EXPECT_EQ(ClientPacketLength(PACKET_CZ_CHAT, chat, 2, 8192), 0); // length not in yet
    EXPECT_EQ(ClientPacketLength(PACKET_CZ_CHAT, chat, 4, 8192), 10);
    chat[2] = 3;
    EXPECT_EQ(ClientPacketLength(PACKET_CZ_CHAT, chat, 4, 8192), -1); // shorter than its header
    chat[2] = 0xFF;
    chat[3] = 0xFF;
    EXPECT_EQ(ClientPacketLength(PACKET_CZ_CHAT, chat, 4, 8192), -1); // past the limit
    EXPECT_EQ(ClientPacketLength(0x0001, chat, 4, 8192), -1);         // no such id
}

} // namespace

namespace {

TEST_F(DemoZoneTest, QuittingIsAllowedAtOnce) {
    Enter();
    const std::vector<Bytes> answer =
        Only(Send(Request(PACKET_CZ_QUIT_GAME)), PACKET_ZC_QUIT_RESULT);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], (Bytes{0x8B, 0x01, 0, 0})); // result 0: the client may close and quit
    EXPECT_TRUE(m_zone.Report().quit);
}

// Pieces of a stack dropped from the inventory come off it and lie at the player's feet, where
// they are picked up into the same stack; a drop of what cannot go is answered with nothing
// taken, so that the client may drop again.
TEST_F(DemoZoneTest, PiecesDroppedFromAStackLieAtThePlayersFeetAndArePickedUpAgain) {
    Enter();
    // Index and amount are two-byte fields written with a zero high byte, so the helper serves
    // values below 256.
    auto drop = [&](int index, int count) {
        return Send(Request(PACKET_CZ_DROP_ITEM, {uint8_t(index), 0, uint8_t(count), 0}));
    };
    // The rows run in order on one zone. After the first takes two of the five potions, nine is
    // more than the three left; then come an amount of zero, the weapon, and an index with nothing
    // in it.
    const struct {
        int index, count;
        int taken; // the amount answered
    } drops[] = {{2, 2, 2}, {2, 9, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 0}};
    std::vector<Bytes> fell;
    for (const auto& d : drops) {
        const std::vector<Bytes> got = drop(d.index, d.count);
        const std::vector<Bytes> answer = Only(got, PACKET_ZC_ITEM_DROPPED);
        ASSERT_EQ(answer.size(), 1u) << d.index << " x " << d.count;
        EXPECT_EQ(U16(answer[0], 2), d.index);
        EXPECT_EQ(U16(answer[0], 4), d.taken) << d.index << " x " << d.count;
        const std::vector<Bytes> pieces = Only(got, PACKET_ZC_ITEM_FELL);
        // Each piece falls as an item of its own with its own ground id, so two potions give two
        // packets and can be picked up one at a time.
        EXPECT_EQ(pieces.size(), size_t(d.taken));
        fell.insert(fell.end(), pieces.begin(), pieces.end());
    }
    EXPECT_EQ(m_zone.Report().dropped, 2);
    ASSERT_EQ(fell.size(), 2u);
    EXPECT_NE(U32(fell[0], 2), U32(fell[1], 2));
    for (const Bytes& piece : fell) {
        EXPECT_EQ(U16(piece, 6), kDemoPotionItem);
        EXPECT_EQ(U16(piece, 9), 20); // the player's cell
        EXPECT_EQ(U16(piece, 11), 20);
    }
    // Picked up, a potion goes back to the potions, and the client is told so.
    const std::vector<Bytes> ack =
        Only(Send(Request(PACKET_CZ_REQ_0865, Le32(U32(fell[0], 2)))), PACKET_ZC_ITEM_PICKUP_ACK);
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(ack[0][22], 0);
    EXPECT_EQ(U16(ack[0], 2), 2);
    EXPECT_EQ(U16(ack[0], 6), kDemoPotionItem);
    EXPECT_EQ(ack[0][21], 0);
    const std::vector<Bytes> used = Send(Request(PACKET_CZ_USE_ITEM, {2, 0, 0, 0, 0, 0}));
    ASSERT_EQ(Only(used, PACKET_ZC_USE_ITEM_ACK).size(), 1u);
    EXPECT_EQ(U16(Only(used, PACKET_ZC_USE_ITEM_ACK)[0], 4),
              3); // five, two dropped, one back, one used
    // The other piece is still there when the map is entered again.
    const std::vector<Bytes> lying = Only(Enter(), PACKET_ZC_ITEM_LYING);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(U32(lying[0], 2), U32(fell[1], 2));
}

// The escape menu's way back to the character list is answered at once; a restart at the save
// point, which only a fallen player asks for, is not.
TEST_F(DemoZoneTest, GoingBackToTheCharacterListIsAllowedAtOnce) {
    Enter();
    EXPECT_TRUE(Only(Send(Request(PACKET_CZ_RESTART, {0})), PACKET_ZC_RESTART_ACK).empty());
    EXPECT_FALSE(m_zone.Report().toSelect);
    const std::vector<Bytes> answer =
        Only(Send(Request(PACKET_CZ_RESTART, {1})), PACKET_ZC_RESTART_ACK);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], (Bytes{0xB3, 0x00, 1})); // 1: the client goes to the character server
    EXPECT_TRUE(m_zone.Report().toSelect);
}

// The skill list's raise button: a point a level, up to the top, each answered with the skill's
// new level and whether it can go on, and the points left.
TEST_F(DemoZoneTest, SkillPointsRaiseTheBasicSkillToItsTopAndNoFurther) {
    const std::vector<Bytes> entered = Enter();
    std::map<int, uint32_t> values;
    for (const Bytes& p : Only(entered, PACKET_ZC_CHAR_PARAM))
        values[U16(p, 2)] = U32(p, 4);
    EXPECT_EQ(values[12], 3u);
    // Taken as a copy, because the vector that Only returns is gone at the end of this statement.
    // If no list came, at() throws and the test fails here instead of reading past the end.
    const Bytes list = Only(entered, PACKET_ZC_SKILLINFO_LIST).at(0);
    EXPECT_EQ(U16(list, 4), 1);     // the basic skill
    // Within a skill's 37 bytes the level is at 6 and the raisable mark is the last one, at 36.
    // The second skill's mark is therefore at 4 + 37 + 36, and it is 0.
    EXPECT_EQ(U16(list, 4 + 6), 6); // at level 6
    EXPECT_EQ(list[4 + 36], 1);     // and raisable
    EXPECT_EQ(list[4 + 37 + 36], 0);
    struct Step {
        int level, raisable;
        int points; // -1: no points packet
    };
    // From level 6 with three points: 7, 8 and 9 leave 2, 1 and 0 points. Level 9 is the top, so
    // the mark goes to 0. The fourth request is still answered with level 9, but without a points
    // packet, since nothing was spent.
    const Step steps[] = {{7, 1, 2}, {8, 1, 1}, {9, 0, 0}, {9, 0, -1}};
    Bytes up = Request(PACKET_CZ_SKILL_UP);
    // The request was filled with zeros, so setting its low byte alone makes the skill number 1.
    up[2] = 1;
    for (const Step& s : steps) {
        const std::vector<Bytes> got = Send(up);
        const std::vector<Bytes> updates = Only(got, PACKET_ZC_SKILLINFO_UPDATE);
        ASSERT_EQ(updates.size(), 1u) << s.level;
        EXPECT_EQ(U16(updates[0], 2), 1);
        EXPECT_EQ(U16(updates[0], 4), s.level);
        EXPECT_EQ(updates[0][10], s.raisable) << s.level;
        const std::vector<Bytes> points = Only(got, PACKET_ZC_CHAR_PARAM);
        if (s.points < 0) {
            EXPECT_TRUE(points.empty());
        } else {
            ASSERT_EQ(points.size(), 1u);
            EXPECT_EQ(U16(points[0], 2), 12);
            EXPECT_EQ(U32(points[0], 4), uint32_t(s.points));
        }
    }
    EXPECT_EQ(m_zone.Report().skillUps, 3);
    // Another skill is not raised and not answered.
    Bytes other = Request(PACKET_CZ_SKILL_UP);
    other[2] = 142;
    EXPECT_TRUE(Send(other).empty());
}

} // namespace

namespace {

// The values of the parameter packets, last one of each number.
std::map<int, int64_t> Params(const std::vector<Bytes>& packets) {
    // A later packet overwrites an earlier one with the same number, so the map shows the state
    // after all of them. The values are read as signed 32-bit numbers.
    std::map<int, int64_t> values;
    for (const Bytes& p : packets)
        if (U16(p, 0) == PACKET_ZC_CHAR_PARAM || U16(p, 0) == PACKET_ZC_CHAR_PARAM_LONG)
            values[U16(p, 2)] = int32_t(U32(p, 4));
    return values;
}

// The stat packet's fields: the status points, the six stats and their costs, then values 41-54.
struct Stats {
    // Stays -1 when no stat packet came, which keeps that case apart from a player with 0 points.
    int points = -1;
    int stat[6] = {}, cost[6] = {};
    int value[14] = {};
    // Turns a parameter number into its place in the array: 41 is the first and 54 the last. Other
    // numbers are outside it and must not be passed.
    int Value(int param) const { return value[param - 41]; }
};
Stats LastStats(const std::vector<Bytes>& packets) {
    Stats s;
    for (const Bytes& p : Only(packets, PACKET_ZC_CHAR_STATS)) {
        s.points = int16_t(U16(p, 2));
        for (int i = 0; i < 6; ++i) {
            // Stat and cost alternate byte by byte from 4 to 15. The fourteen values after them
            // take two bytes each from 16 on, so the last one is at 42.
            s.stat[i] = p[size_t(4 + 2 * i)];
            s.cost[i] = p[size_t(5 + 2 * i)];
        }
        for (int i = 0; i < 14; ++i)
            s.value[i] = int16_t(U16(p, size_t(16 + 2 * i)));
    }
    return s;
}

// Asks for one step of a stat. In the tests 13 is STR and 14 is AGI.
Bytes Raise(int param) {
    return Request(PACKET_CZ_RAISE_STATUS, {uint8_t(param), uint8_t(param >> 8), 1});
}

} // namespace

// The status window's values come with the map: stats, what they make, the weight of what the
// player carries, as the client reads them.
TEST_F(DemoZoneTest, EnteringTheMapShowsTheStatsAndTheWeightOfWhatIsCarried) {
    const std::vector<Bytes> packets = Enter();
    const Stats s = LastStats(packets);
    EXPECT_EQ(s.points, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.stat[i], 1) << i;
        EXPECT_EQ(s.cost[i], 2) << i;
    }
    EXPECT_GT(s.Value(41), 0);     // ATK from the stats
    EXPECT_EQ(s.Value(42), 0);     // and nothing from a weapon: none is worn
    EXPECT_EQ(s.Value(49), 1 + 1); // HIT: the level and DEX
    EXPECT_EQ(s.Value(50), 1 + 1); // FLEE: the level and AGI
    const std::map<int, int64_t> values = Params(packets);
    // Five potions of 7, the knife of 40 and the shirt of 10, in tenths.
    EXPECT_EQ(values.at(24), 10 * (5 * 7 + 40 + 10));
    // The limit is 2000 plus 30 for each point of STR, in tenths: 20300 with STR 1. The level-up
    // test sees 20600 once STR is 2.
    EXPECT_EQ(values.at(25), 10 * (2000 + 30));
}

TEST_F(DemoZoneTest, TheWeightFollowsAPickupADrinkAndADrop) {
    Enter();
    const DemoZone::Monster slime = m_zone.Monsters()[0];
    std::vector<Bytes> last;
    // The packets of the final blow are the ones that matter, as they hold the drop whose id the
    // pick-up needs.
    for (int hit = 0; hit < 10 && m_zone.Monsters()[0].alive; ++hit)
        last = Send(Attack(slime.id));
    const std::vector<Bytes> drop = Only(last, PACKET_ZC_ITEM_FELL);
    ASSERT_EQ(drop.size(), 1u);
    Send(MoveTo(slime.x, slime.y));
    const std::map<int, int64_t> picked =
        Params(Send(Request(PACKET_CZ_REQ_0865, Le32(U32(drop[0], 2)))));
    EXPECT_EQ(picked.at(24), 10 * (5 * 7 + 40 + 10 + 1)); // the jelly weighs 1
    const std::map<int, int64_t> drunk =
        Params(Send(Request(PACKET_CZ_USE_ITEM, {2, 0, 0, 0, 0, 0})));
    EXPECT_EQ(drunk.at(24), 10 * (4 * 7 + 40 + 10 + 1));
    const std::map<int, int64_t> dropped = Params(Send(Request(PACKET_CZ_DROP_ITEM, {2, 0, 2, 0})));
    // Two potions, the knife, the shirt and the jelly weigh 14 + 40 + 10 + 1, so 650 in tenths.
    // Each of the three actions must send the new weight by itself, or at() throws.
    EXPECT_EQ(dropped.at(24), 10 * (2 * 7 + 40 + 10 + 1));
    EXPECT_EQ(m_zone.Progress().potions, 2);
    EXPECT_EQ(m_zone.Progress().drops, 1);
}

TEST_F(DemoZoneTest, TheWornWeaponGivesItsAtkAndTheArmourItsDef) {
    Enter();
    const Stats bare = LastStats(Enter());
    const Stats armed = LastStats(Send(Wear(3, 2)));
    // Value 41 is the attack from the stats and must not move when a weapon is put on; the
    // weapon's share is kept apart in 42.
    EXPECT_EQ(armed.Value(41), bare.Value(41));
    EXPECT_GT(armed.Value(42), 0);
    const Stats dressed = LastStats(Send(Wear(4, 16)));
    EXPECT_GT(dressed.Value(45), bare.Value(45));
    const Stats unarmed = LastStats(Send(Request(PACKET_CZ_TAKEOFF_EQUIP, Le16(3))));
    EXPECT_EQ(unarmed.Value(42), 0);
    // With the knife a slime falls in fewer blows than bare-handed.
    Send(Wear(3, 2));
    int hits = 0;
    while (m_zone.Monsters()[0].alive && hits < 10) {
        Send(Attack(m_zone.Monsters()[0].id));
        ++hits;
    }
    // A slime at full strength falls to one blow with the knife, where bare hands need two or
    // three.
    EXPECT_EQ(hits, 1);
}

// A level-up gives status points; they raise a stat while they last, and HIT and FLEE grow with
// the level.
TEST_F(DemoZoneTest, ALevelUpGivesStatusPointsThatRaiseAStat) {
    Enter();
    const std::vector<Bytes> early = Only(Send(Raise(13)), PACKET_ZC_STAT_RAISE_RESULT);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0][4], 0) << "no points, no raise";
    std::vector<Bytes> levelUp;
    for (int kill = 0; kill < 5 && m_zone.PlayerLevel() == 1; ++kill) {
        const uint32_t id = m_zone.Monsters()[0].id;
        for (int hit = 0; hit < 10 && m_zone.Monsters()[0].alive; ++hit) {
            std::vector<Bytes> got = Send(Attack(id));
            // Parameter 11 is sent just when the level changes, so its presence picks out the blow
            // that brought the level-up. That blow's packets are kept for the checks on points and
            // stats below.
            if (Params(got).count(11))
                levelUp = got;
        }
        TickTo(m_now + 10000);
    }
    ASSERT_EQ(m_zone.PlayerLevel(), 2);
    const std::map<int, int64_t> values = Params(levelUp);
    EXPECT_EQ(values.at(11), 2);
    EXPECT_EQ(values.at(9), 3);
    const Stats s = LastStats(levelUp);
    EXPECT_EQ(s.points, 3);
    EXPECT_EQ(s.Value(49), 2 + 1);
    EXPECT_EQ(s.Value(50), 2 + 1);

    const std::vector<Bytes> raised = Send(Raise(13));
    const std::vector<Bytes> result = Only(raised, PACKET_ZC_STAT_RAISE_RESULT);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(U16(result[0], 2), 13);
    EXPECT_EQ(result[0][4], 1);
    EXPECT_EQ(result[0][5], 2); // STR 2
    // Raising a stat from 1 costs 2 of the 3 points and leaves 1. That is why the try for AGI next
    // is refused, with its unchanged value 1 in the reply.
    EXPECT_EQ(Params(raised).at(9), 1);
    EXPECT_EQ(Params(raised).at(25), 10 * (2000 + 60)); // a stronger back carries more
    const std::vector<Bytes> refused =
        Only(Send(Raise(14)), PACKET_ZC_STAT_RAISE_RESULT); // AGI costs 2, one point is left
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0][4], 0);
    EXPECT_EQ(refused[0][5], 1);
    EXPECT_EQ(m_zone.Progress().stats[0], 2);
    EXPECT_EQ(m_zone.Progress().statusPoints, 1);
}

// What the player made of itself comes back with it: a zone started from kept values shows them.
TEST(DemoZoneProgress, AZoneStartedFromKeptValuesShowsThem) {
    // The values differ from those of a new player where it matters, so a field that the zone
    // failed to take over would show up in the packets or in the comparison at the end.
    DemoProgress kept;
    kept.level = 4;
    kept.exp = 30;
    kept.stats = {5, 3, 2, 1, 4, 1};
    kept.statusPoints = 7;
    kept.potions = 2;
    kept.drops = 3;
    kept.weaponWorn = 2;
    kept.hp = 60;
    DemoZone zone(kAccount, "Tester", 20, 20, 1000, kept);
    EXPECT_EQ(zone.PlayerLevel(), 4);
    // The look has to be right before the client sends anything: it follows from the worn weapon
    // in the kept values.
    EXPECT_EQ(zone.Report().weaponLook, kDemoWeaponItem);
    Bytes out;
    const Bytes loaded = Request(PACKET_CZ_NOTIFY_MAP_LOADED);
    ASSERT_TRUE(zone.OnPacket(loaded.data(), loaded.size(), 1000, out));
    const std::vector<Bytes> packets = Split(out);
    const std::map<int, int64_t> values = Params(packets);
    EXPECT_EQ(values.at(1), 30);
    EXPECT_EQ(values.at(5), 60);
    // Two potions, three jellies, the knife and the shirt: 14 + 3 + 40 + 10 is 67, so 670 in
    // tenths.
    EXPECT_EQ(values.at(24), 10 * (2 * 7 + 3 + 40 + 10));
    const Stats s = LastStats(packets);
    EXPECT_EQ(s.points, 7);
    EXPECT_EQ(s.stat[0], 5);
    EXPECT_GT(s.Value(42), 0); // the knife is worn
    const std::vector<Bytes> gear = Only(packets, PACKET_ZC_EQUIPMENT_ITEMLIST2);
    ASSERT_EQ(gear.size(), 1u);
    EXPECT_EQ(U16(gear[0], 12), 2);
    // Starting the zone and entering the map must leave the kept values as they were, so that
    // keeping and restoring them again and again does not alter the player.
    EXPECT_EQ(zone.Progress(), kept);
}
