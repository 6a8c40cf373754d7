// The zone pump over a recorded stream of 10,000 zone packets of a busy map, taken in one frame,
// against copying the same bytes; the framing alone is measured beside it. The stream is made of
// well-formed packets: 150 actors appear first and then move, act, change looks and get names,
// passers-by arrive and vanish, chat lines, whispers and announcements come, skills, statuses
// and item results arrive, mail lists, quest hunt counts, sounds, billing and notices come, with
// the pump's own ids, keep-alives and handshake questions among them. The mode has a world without
// a map on a 100 x 100 cell grid with the player in it; between two passes, untimed and uncounted,
// the actors that faded out go as the frames between would take them. Each row's packets are also
// measured alone, to tell which handlers cost or allocate what (allocs_per_packet). Beside it: the
// same stream on a map of 100 actors and of 2,000, and the pump's floor, the framing with every
// packet handed to an empty handler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "gamemode/packets/zone_pump.h"
#include "net/packet_buffer.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "support/allocation_counter.h"
#include "support/mapless_game_mode.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr int kPackets = 10000;
constexpr int kGridCells = 100;
constexpr uint32_t kPlayerId = 2000001;
// Monsters 0..119 and player characters 120..149 stay; the passers-by come and go. A smaller
// map keeps the characters and fewer monsters.
constexpr uint32_t kFirstResident = 110000001;
constexpr int kResidents = 150, kResidentMonsters = 120;
constexpr int kResidentCharacters = kResidents - kResidentMonsters;
// Actors that stand on the map and that no packet of the stream names.
constexpr uint32_t kFirstBystander = 130000001;
constexpr uint32_t kFirstPasser = 120000001;
constexpr int kPassers = 40;
constexpr int kInventoryListItems = 100;
// The quests the player holds, three hunting targets each; the hunt counts name them.
constexpr int kHeldQuests = 5, kQuestTargets = 3;
constexpr int32_t kFirstQuest = 60001, kFirstQuestMonster = 1002;
// Waves a map's objects repeat; a pass stops those still repeating at its end.
const char* const kLoopWaves[] = {"ef_water.wav", "ef_fire.wav", "ef_bell.wav", "ef_wind.wav"};
constexpr int kLoopWaveCount = int(std::size(kLoopWaves));

// Appends to the program connection's receive queue as its receive step would.
struct Feeder : CVelConnection {
    static void Feed(CConnection& c, const std::vector<uint8_t>& bytes) {
        (c.*(&Feeder::m_recvQueue)).Append(bytes.size(), bytes.data());
    }
};

struct Stream {
    std::vector<uint8_t> bytes;
    int fixedPackets = 0;
    int actorsMade = 0; // passers-by that arrive while out of sight, per pass
};

// What the stream's maker knows while it writes: the random source and who is in sight.
struct Maker {
    Stream stream;
    int monsters = kResidentMonsters;
    uint32_t seed = 1;
    uint32_t serverTime = 100000;
    bool passerInSight[kPassers] = {};
    bool waveRepeating[kLoopWaveCount] = {};
    // The packet being written: its first byte in the stream and its length.
    size_t at = 0, length = 0;

    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }
    uint32_t Resident() { return ResidentAt(Below(monsters + kResidentCharacters)); }
    uint32_t ResidentAt(int i) const {
        return kFirstResident + uint32_t(i < monsters ? i : kResidentMonsters + i - monsters);
    }
    uint32_t Monster() { return kFirstResident + uint32_t(Below(monsters)); }
    uint32_t Character() {
        return kFirstResident + uint32_t(kResidentMonsters + Below(kResidents - kResidentMonsters));
    }
    int Cell() { return 10 + Below(kGridCells - 20); }

    // Starts a packet of the id: the fixed length, or `variable` bytes with its length field.
    void Begin(uint16_t id, size_t variable = 0) {
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
        const bool isVariable = entry.kind != 1;
        length = isVariable ? variable : size_t(entry.length);
        at = stream.bytes.size();
        stream.bytes.resize(at + length, 0);
        U16(0, id);
        if (isVariable)
            U16(2, uint16_t(length));
        else
            stream.fixedPackets++;
    }
    void U8(size_t offset, uint32_t v) { stream.bytes[at + offset] = uint8_t(v); }
    void U16(size_t offset, uint32_t v) {
        U8(offset, v);
        U8(offset + 1, v >> 8);
    }
    void U32(size_t offset, uint32_t v) {
        U16(offset, v);
        U16(offset + 2, v >> 16);
    }
    void Text(size_t offset, const std::string& text) {
        std::memcpy(&stream.bytes[at + offset], text.data(), text.size());
    }
    // A cell and a direction, packed most significant bit first.
    void Position(size_t offset, int x, int y, int dir) {
        const uint32_t v = uint32_t(x) << 14 | uint32_t(y) << 4 | uint32_t(dir);
        U8(offset, v >> 16);
        U8(offset + 1, v >> 8);
        U8(offset + 2, v);
    }
    // A walk from one cell to another, packed as the movement packets carry it.
    void Walk(size_t offset, int x0, int y0, int x1, int y1) {
        const uint64_t v = uint64_t(x0) << 38 | uint64_t(y0) << 28 | uint64_t(x1) << 18 |
                           uint64_t(y1) << 8 | 8 << 4 | 8;
        for (size_t i = 0; i < 6; ++i)
            U8(offset + i, uint32_t(v >> (40 - 8 * i)));
    }
    uint32_t Tick() { return serverTime += 7; }
};

std::string NameOf(uint32_t id) {
    char name[24];
    std::snprintf(name, sizeof name, "%s %u",
                  id - kFirstResident < uint32_t(kResidentMonsters) ? "Poring" : "Adventurer",
                  unsigned(id % 1000));
    return name;
}

bool IsCharacter(uint32_t id) {
    return id >= kFirstResident + kResidentMonsters && id < kFirstResident + kResidents;
}

// ---- actors: the fifth-form appearance packets carry the name after their fixed part.
void Appearance(Maker& m, uint16_t id, uint32_t actor, bool walking) {
    const std::string name = NameOf(actor);
    const size_t fixed = id == PACKET_ZC_ACTOR_WALKING5_C    ? 71
                         : id == PACKET_ZC_ACTOR_STANDING5_B ? 65
                                                             : 64;
    m.Begin(id, fixed + name.size());
    const bool character = IsCharacter(actor);
    m.U8(4, character ? 0 : 5);
    m.U32(5, actor);
    m.U16(9, 150);
    m.U16(19, character ? 4 : 1002);
    m.U16(21, character ? 5 : 0);
    const int x = m.Cell(), y = m.Cell();
    if (walking) {
        m.U32(29, m.Tick());
        m.Walk(59, x, y, x + 3, y - 2);
    } else {
        m.Position(55, x, y, m.Below(8));
        m.U8(58, 5);
        m.U8(59, 5);
    }
    m.U16(walking ? 67 : id == PACKET_ZC_ACTOR_STANDING5_B ? 61 : 60, character ? 85 : 12);
    m.Text(fixed, name);
}

void Standing(Maker& m) {
    Appearance(m, PACKET_ZC_ACTOR_STANDING5_B, m.Resident(), false);
}
void Walking(Maker& m) {
    Appearance(m, PACKET_ZC_ACTOR_WALKING5_C, m.Resident(), true);
}
// An older form: a monster standing.
void OldStanding(Maker& m) {
    m.Begin(PACKET_ZC_ACTOR_STANDING);
    m.U8(2, 5);
    m.U32(3, m.Monster());
    m.U16(7, 200);
    m.U16(15, 1002);
    m.Position(47, m.Cell(), m.Cell(), 2);
    m.U8(50, 5);
    m.U8(51, 5);
    m.U16(53, 12);
}

int PickPasser(Maker& m, bool inSight) {
    const int start = m.Below(kPassers);
    for (int i = 0; i < kPassers; ++i) {
        const int p = (start + i) % kPassers;
        if (m.passerInSight[p] == inSight)
            return p;
    }
    return start;
}

void PasserArrives(Maker& m) {
    const int p = PickPasser(m, false);
    if (!m.passerInSight[p])
        m.stream.actorsMade++;
    m.passerInSight[p] = true;
    Appearance(m, PACKET_ZC_ACTOR_ARRIVED5_B, kFirstPasser + uint32_t(p), false);
}

void Vanish(Maker& m, int passer) {
    m.passerInSight[passer] = false;
    m.Begin(PACKET_ZC_ACTOR_VANISH);
    m.U32(2, kFirstPasser + uint32_t(passer));
    m.U8(6, 0); // out of sight
}
void PasserVanishes(Maker& m) {
    Vanish(m, PickPasser(m, true));
}

void ActorMove(Maker& m) {
    m.Begin(PACKET_ZC_ACTOR_MOVE);
    m.U32(2, m.Resident());
    const int x = m.Cell(), y = m.Cell();
    m.Walk(6, x, y, x + m.Below(7) - 3, y + m.Below(7) - 3);
    m.U32(12, m.Tick());
}

void PlayerMove(Maker& m) {
    m.Begin(PACKET_ZC_PLAYER_MOVE);
    m.U32(2, m.Tick());
    m.Walk(6, 50, 50, 50 + m.Below(5) - 2, 50 + m.Below(5) - 2);
}

void ActionFields(Maker& m) {
    m.U32(2, m.Monster());
    m.U32(6, m.Below(4) == 0 ? kPlayerId : m.Character());
    m.U32(10, m.Tick());
    m.U32(14, 480);
    m.U32(18, 300);
}
void Action(Maker& m) {
    m.Begin(PACKET_ZC_ACTOR_ACTION);
    ActionFields(m);
    m.U16(22, uint32_t(1 + m.Below(500)));
    m.U16(24, 1);
    m.U8(26, 0);
}
void Action3(Maker& m) {
    m.Begin(PACKET_ZC_ACTOR_ACTION3);
    ActionFields(m);
    m.U32(22, uint32_t(1 + m.Below(5000)));
    m.U16(27, 2);
    m.U8(29, 8); // a double hit
    m.U32(30, uint32_t(m.Below(100)));
}

void ServerTime(Maker& m) {
    m.Begin(PACKET_ZC_SERVER_TIME);
    m.U32(2, m.Tick());
}

// Hair and clothes colours of the characters, a weapon through the newer packet.
void LookChange(Maker& m) {
    m.Begin(PACKET_ZC_LOOK_CHANGE);
    m.U32(2, m.Character());
    m.U8(6, 6 + m.Below(2));
    m.U8(7, uint32_t(m.Below(4)));
}
void SpriteChange(Maker& m) {
    m.Begin(PACKET_ZC_SPRITE_CHANGE);
    m.U32(2, m.Character());
    m.U8(6, 2);
    m.U32(7, uint32_t(1101 + m.Below(3)));
}

void ActorName(Maker& m) {
    const uint32_t actor = m.Resident();
    m.Begin(PACKET_ZC_ACTOR_NAME);
    m.U32(2, actor);
    m.Text(6, NameOf(actor));
}
void ActorNameFull(Maker& m) {
    const uint32_t actor = m.Character();
    m.Begin(PACKET_ZC_ACTOR_NAME_FULL);
    m.U32(2, actor);
    m.Text(6, NameOf(actor));
    m.Text(30, "Wanderers");
    m.Text(54, "Night Watch");
    m.Text(78, "Member");
}

// ---- chat
const char* const kLines[] = {"hello there", "anyone up for the tower?", "lol",
                              "selling potions cheap, whisper me", "brb"};
std::string Line(Maker& m) {
    return kLines[m.Below(int(std::size(kLines)))];
}
void ActorChat(Maker& m) {
    const uint32_t actor = m.Character();
    const std::string text = NameOf(actor) + " : " + Line(m);
    m.Begin(PACKET_ZC_NOTIFY_CHAT, 8 + text.size() + 1);
    m.U32(4, actor);
    m.Text(8, text);
}
void OwnChat(Maker& m) {
    const std::string text = "Me : " + Line(m);
    m.Begin(PACKET_ZC_NOTIFY_PLAYERCHAT, 4 + text.size() + 1);
    m.Text(4, text);
}
void Whisper(Maker& m) {
    const std::string text = Line(m);
    m.Begin(PACKET_ZC_WHISPER, 32 + text.size() + 1);
    m.Text(4, NameOf(m.Character()));
    m.Text(32, text);
}
void Broadcast(Maker& m) {
    const std::string text = "The tower opens in " + std::to_string(1 + m.Below(9)) + " minutes.";
    m.Begin(PACKET_ZC_BROADCAST, 4 + text.size() + 1);
    m.Text(4, text);
}

// ---- skills and statuses
void SkillTimes(Maker& m, size_t at) {
    m.U32(at, m.Tick());
    m.U32(at + 4, 480);
    m.U32(at + 8, 300);
}
void UseSkill(Maker& m) {
    m.Begin(PACKET_ZC_USE_SKILL);
    m.U16(2, 28); // a heal
    m.U16(4, uint32_t(100 + m.Below(900)));
    m.U32(6, m.Character());
    m.U32(10, m.Character());
    m.U8(14, 1);
}
void NotifySkill(Maker& m) {
    m.Begin(PACKET_ZC_NOTIFY_SKILL);
    m.U16(2, 5);
    m.U32(4, m.Character());
    m.U32(8, m.Monster());
    SkillTimes(m, 12);
    m.U16(24, uint32_t(1 + m.Below(900)));
    m.U16(26, 10);
    m.U16(28, 1);
    m.U8(30, 6);
}
void NotifySkill2(Maker& m) {
    m.Begin(PACKET_ZC_NOTIFY_SKILL2);
    m.U16(2, 19);
    m.U32(4, m.Character());
    m.U32(8, m.Monster());
    SkillTimes(m, 12);
    m.U32(24, uint32_t(1 + m.Below(9000)));
    m.U16(28, 5);
    m.U16(30, 3);
    m.U8(32, 8);
}
void SkillOnCell(Maker& m) {
    m.Begin(PACKET_ZC_NOTIFY_SKILL_ON_CELL);
    m.U16(2, 21);
    m.U32(4, m.Character());
    m.U16(8, 5);
    m.U16(10, uint32_t(m.Cell()));
    m.U16(12, uint32_t(m.Cell()));
    m.U32(14, m.Tick());
}
void StatusTimed(Maker& m) {
    m.Begin(PACKET_ZC_STATUS_CHANGE_TIMED);
    m.U16(2, 30);
    m.U32(4, m.Resident());
    m.U8(8, uint32_t(m.Below(2)));
    m.U32(9, 240000);
    m.U32(13, 10);
}
void Status(Maker& m) {
    m.Begin(PACKET_ZC_STATUS_CHANGE);
    m.U16(2, 32);
    m.U32(4, m.Resident());
    m.U8(8, uint32_t(m.Below(2)));
}
void Cast(Maker& m) {
    m.Begin(PACKET_ZC_NOTIFY_CAST2);
    m.U32(2, m.Character());
    m.U32(6, m.Monster());
    m.U16(14, 19);
    m.U32(16, 3);
    m.U32(20, 1500);
    m.U8(24, 1);
}

// ---- character values and items
void CharParam(Maker& m) {
    m.Begin(PACKET_ZC_CHAR_PARAM);
    m.U16(2, 5); // hit points
    m.U32(4, uint32_t(1000 + m.Below(4000)));
}
void CharStats(Maker& m) {
    m.Begin(PACKET_ZC_CHAR_STATS);
    m.U16(2, 12);
    for (size_t i = 0; i < 6; ++i) {
        m.U8(4 + 2 * i, uint32_t(10 + m.Below(80)));
        m.U8(5 + 2 * i, 2);
    }
    for (size_t at = 16; at < 44; at += 2)
        m.U16(at, uint32_t(m.Below(300)));
}
void PickupAck(Maker& m) {
    m.Begin(PACKET_ZC_ITEM_PICKUP_ACK);
    m.U16(2, uint32_t(2 + m.Below(kInventoryListItems)));
    m.U16(4, 1);
    m.U16(6, 501);
    m.U8(8, 1);
    m.U8(21, 0);
    m.U8(22, 0);
}
void UseItemAck(Maker& m) {
    m.Begin(PACKET_ZC_USE_ITEM_ACK);
    m.U16(2, uint32_t(2 + m.Below(kInventoryListItems)));
    m.U16(4, 50);
    m.U8(6, 1);
}
void ItemDropped(Maker& m) {
    m.Begin(PACKET_ZC_ITEM_DROPPED);
    m.U16(2, uint32_t(2 + m.Below(kInventoryListItems)));
    m.U16(4, 0);
}
// The whole inventory anew: 100 elements of 22 bytes.
void InventoryList(Maker& m) {
    constexpr size_t kElement = 22;
    m.Begin(PACKET_ZC_INVENTORY_LIST_FLAGS, 4 + kInventoryListItems * kElement);
    for (int i = 0; i < kInventoryListItems; ++i) {
        const size_t e = 4 + size_t(i) * kElement;
        m.U16(e, uint32_t(2 + i));
        m.U16(e + 2, uint32_t(501 + i));
        m.U8(e + 4, 0);
        m.U16(e + 5, 100);
        m.U8(e + 21, 1);
    }
}

// ---- NPCs, shops and trade: a dialog page, a shop's list of 50, the cart and a player's shop.
void SayDialog(Maker& m) {
    const std::string page = "^0000FF[Kafra]^000000 Welcome to the Kafra service. How may I help?";
    m.Begin(PACKET_ZC_SAY_DIALOG, 8 + page.size());
    m.U32(4, 110000);
    m.Text(8, page);
}
void ShopBuyList(Maker& m) {
    constexpr size_t kElement = 11, kItems = 50;
    m.Begin(PACKET_ZC_SHOP_BUY_LIST, 4 + kItems * kElement);
    for (size_t i = 0; i < kItems; ++i) {
        const size_t e = 4 + i * kElement;
        m.U32(e, uint32_t(50 + 10 * i));
        m.U32(e + 4, uint32_t(40 + 8 * i));
        m.U8(e + 8, 0);
        m.U16(e + 9, uint32_t(501 + i));
    }
}
void CartList(Maker& m) {
    constexpr size_t kElement = 22, kItems = 20;
    m.Begin(PACKET_ZC_CART_LIST_FLAGS, 4 + kItems * kElement);
    for (size_t i = 0; i < kItems; ++i) {
        const size_t e = 4 + i * kElement;
        m.U16(e, uint32_t(2 + i));
        m.U16(e + 2, uint32_t(601 + i));
        m.U16(e + 5, 1);
        m.U8(e + 21, 1);
    }
}
void VendingList(Maker& m) {
    constexpr size_t kElement = 22, kItems = 12;
    m.Begin(PACKET_ZC_VENDING_LIST_B, 12 + kItems * kElement);
    m.U32(4, m.Character());
    m.U32(8, 77);
    for (size_t i = 0; i < kItems; ++i) {
        const size_t e = 12 + i * kElement;
        m.U32(e, uint32_t(1000 + i));
        m.U16(e + 4, 1);
        m.U16(e + 6, uint32_t(2 + i));
        m.U16(e + 9, uint32_t(1201 + i));
        m.U8(e + 11, 1);
    }
}

// ---- pets and companions: a pet's hunger and emotions, the homunculus's status
void PetHunger(Maker& m) {
    m.Begin(PACKET_ZC_PET_CHANGE);
    m.U8(2, 2);
    m.U32(3, m.Monster());
    m.U32(7, uint32_t(m.Below(101)));
}
void PetEmotion(Maker& m) {
    m.Begin(PACKET_ZC_PET_ACT);
    m.U32(2, m.Monster());
    m.U32(6, uint32_t(1002 * 1000 + 10 * m.Below(8) + 2));
}
void HomunInfo(Maker& m) {
    m.Begin(PACKET_ZC_HOMUN_INFO);
    m.Text(2, "Lif");
    m.U16(27, 40);
    m.U16(29, uint32_t(20 + m.Below(80)));
    m.U16(51, uint32_t(m.Below(900)));
    m.U16(53, 900);
    m.U16(55, uint32_t(m.Below(90)));
    m.U16(57, 90);
}
void HomunStat(Maker& m) {
    m.Begin(PACKET_ZC_HOMUN_STAT_CHANGE);
    m.U16(2, 5);
    m.U32(4, uint32_t(m.Below(900)));
}

// ---- mail, quests, sounds, billing and notices
// The mail list of 20, read with the mail window open, so that its records are kept.
void MailList(Maker& m) {
    constexpr size_t kRecord = 73, kMails = 20;
    m.Begin(PACKET_ZC_MAIL_LIST, 8 + kMails * kRecord);
    m.U32(4, kMails);
    for (size_t i = 0; i < kMails; ++i) {
        const size_t e = 8 + i * kRecord;
        m.U32(e, uint32_t(7000 + i));
        m.Text(e + 4, "Your auction has ended");
        m.U8(e + 44, uint32_t(i % 2));
        m.Text(e + 45, NameOf(kFirstResident + uint32_t(kResidentMonsters + i)));
        m.U32(e + 69, uint32_t(1767225600 + 3600 * i));
    }
}
// Two hunted monsters of the held quests.
void QuestHuntCount(Maker& m) {
    constexpr size_t kElement = 12, kCounts = 2;
    m.Begin(PACKET_ZC_QUEST_HUNT_COUNT, 6 + kCounts * kElement);
    m.U16(4, kCounts);
    for (size_t i = 0; i < kCounts; ++i) {
        const size_t e = 6 + i * kElement;
        const int quest = m.Below(kHeldQuests), target = m.Below(kQuestTargets);
        m.U32(e, uint32_t(kFirstQuest + quest));
        m.U32(e + 4, uint32_t(kFirstQuestMonster + quest * kQuestTargets + target));
        m.U16(e + 8, 30);
        m.U16(e + 10, uint32_t(m.Below(30)));
    }
}
void SoundPacket(Maker& m, const char* wave, int act, uint32_t actor) {
    m.Begin(PACKET_ZC_SOUND);
    m.Text(2, wave);
    m.U8(26, uint32_t(act));
    m.U32(27, 3000);
    m.U32(31, actor);
}
// Sounds played once at a resident, and waves that start and stop repeating.
void SoundAct(Maker& m) {
    const int wave = m.Below(kLoopWaveCount);
    const int act = m.Below(3);
    if (act == 0 || (act == 1) == m.waveRepeating[wave]) {
        SoundPacket(m, "ef_hit.wav", 0, m.Resident());
        return;
    }
    m.waveRepeating[wave] = act == 1;
    SoundPacket(m, kLoopWaves[wave], act, m.Resident());
}
void StopRepeating(Maker& m, int wave) {
    m.waveRepeating[wave] = false;
    SoundPacket(m, kLoopWaves[wave], 2, 0);
}
// A personal plan with its end and time left, and the minutes left on it.
void BillingInfo(Maker& m) {
    m.Begin(PACKET_ZC_BILLING_INFO);
    m.U32(2, 100);
    m.U32(6, 2000000000u);
    m.U32(10, uint32_t(60 + m.Below(36000)));
}
void BillingTimeLeft(Maker& m) {
    m.Begin(PACKET_ZC_BILLING_TIME_LEFT);
    m.U32(2, 100);
    m.U32(6, uint32_t(60 + m.Below(600)));
}
void KillerRank(Maker& m) {
    m.Begin(PACKET_ZC_KILLER_RANK);
    for (size_t place = 0; place < 10; ++place) {
        m.Text(2 + 24 * place, NameOf(m.Character()));
        m.U32(242 + 4 * place, uint32_t(1000 - 50 * place));
    }
}
void HuntingList(Maker& m) {
    const std::string list = "Poring 12 / 30, Lunatic 4 / 20, Fabre 0 / 10";
    m.Begin(PACKET_ZC_HUNTING_LIST, 4 + list.size() + 1);
    m.Text(4, list);
}
// The boss's place on the mini-map, and now and then its coming.
void BossInfo(Maker& m) {
    m.Begin(PACKET_ZC_BOSS_INFO);
    const bool coming = m.Below(4) == 0;
    m.U8(2, coming ? 3 : 1);
    m.U32(3, uint32_t(m.Cell()));
    m.U32(7, uint32_t(m.Cell()));
    m.U16(11, 0);
    m.U16(13, uint32_t(2 + m.Below(50)));
    m.Text(19, "Baphomet");
}

// ---- social: party members' HP and positions, guild logins, a 50-member guild list
void PartyHp(Maker& m) {
    m.Begin(PACKET_ZC_PARTY_MEMBER_HP);
    m.U32(2, m.Character());
    m.U16(6, uint32_t(m.Below(3000)));
    m.U16(8, 3000);
}
void PartyPos(Maker& m) {
    m.Begin(PACKET_ZC_PARTY_MEMBER_POS);
    m.U32(2, m.Character());
    m.U16(6, uint32_t(m.Cell()));
    m.U16(8, uint32_t(m.Cell()));
}
void GuildLogin(Maker& m) {
    m.Begin(PACKET_ZC_GUILD_MEMBER_ONLINE);
    const uint32_t id = m.Character();
    m.U32(2, id);
    m.U32(6, id);
    m.U32(10, uint32_t(m.Below(2)));
}
void GuildList(Maker& m) {
    constexpr size_t kElement = 104;
    constexpr int kMembers = 50;
    m.Begin(PACKET_ZC_GUILD_MEMBER_LIST, 4 + kMembers * kElement);
    for (int i = 0; i < kMembers; ++i) {
        const size_t e = 4 + size_t(i) * kElement;
        m.U32(e, kFirstResident + uint32_t(kResidentMonsters + i % 30));
        m.U32(e + 4, uint32_t(150000 + i));
        m.U16(e + 16, uint32_t(50 + i));
        m.U32(e + 18, uint32_t(100 * i));
        m.U32(e + 22, uint32_t(i % 2));
        for (size_t c = 0; c < 8; ++c)
            m.U8(e + 80 + c, uint32_t('a' + (i + int(c)) % 26));
    }
}

// ---- what the pump answers or drops itself: as recorded, filled with one byte.
template <uint16_t Id, size_t Longest = 0> void Plain(Maker& m) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(Id);
    const size_t length = Longest <= 8 ? Longest : 8 + m.Next() % (Longest - 7);
    m.Begin(Id, entry.kind != 1 ? length : 0);
    for (size_t i = 2 + (entry.kind != 1 ? 2 : 0); i < m.length; ++i)
        m.U8(i, m.seed);
}

struct StreamRow {
    const char* name;
    int weight; // in 1000
    void (*make)(Maker&);
};

// clang-format off
constexpr StreamRow kStreamRows[] = {
    // actors
    {"standing", 60, Standing}, {"walking", 50, Walking}, {"old_standing", 20, OldStanding},
    {"passer_arrives", 30, PasserArrives}, {"passer_vanishes", 30, PasserVanishes},
    {"actor_move", 110, ActorMove}, {"player_move", 20, PlayerMove}, {"action", 60, Action},
    {"action3", 30, Action3}, {"server_time", 10, ServerTime}, {"look_change", 30, LookChange},
    {"sprite_change", 20, SpriteChange}, {"actor_name", 30, ActorName},
    {"actor_name_full", 15, ActorNameFull},
    // chat
    {"actor_chat", 70, ActorChat}, {"own_chat", 10, OwnChat}, {"whisper", 10, Whisper},
    {"broadcast", 10, Broadcast},
    // skills and statuses
    {"use_skill", 20, UseSkill}, {"notify_skill", 30, NotifySkill},
    {"notify_skill2", 20, NotifySkill2}, {"skill_on_cell", 10, SkillOnCell},
    {"status_timed", 20, StatusTimed}, {"status", 20, Status}, {"cast", 20, Cast},
    // character values and items
    {"char_param", 50, CharParam}, {"char_stats", 10, CharStats}, {"pickup_ack", 10, PickupAck},
    {"use_item_ack", 10, UseItemAck}, {"item_dropped", 10, ItemDropped},
    {"inventory_list", 1, InventoryList},
    // NPCs, shops and trade
    {"say_dialog", 10, SayDialog}, {"shop_buy_list", 2, ShopBuyList}, {"cart_list", 2, CartList},
    {"vending_list", 2, VendingList},
    // pets and companions
    {"pet_hunger", 5, PetHunger}, {"pet_emotion", 5, PetEmotion}, {"homun_info", 2, HomunInfo},
    {"homun_stat", 5, HomunStat},
    // social
    {"party_hp", 20, PartyHp}, {"party_pos", 20, PartyPos}, {"guild_login", 10, GuildLogin},
    {"guild_list", 1, GuildList},
    // mail, quests, sounds, billing and notices
    {"mail_list", 1, MailList}, {"quest_hunt_count", 10, QuestHuntCount},
    {"sound_act", 10, SoundAct}, {"billing_info", 2, BillingInfo},
    {"billing_time_left", 2, BillingTimeLeft}, {"killer_rank", 1, KillerRank},
    {"hunting_list", 2, HuntingList}, {"boss_info", 5, BossInfo},
    // the pump's own, keep-alives, dropped ids and handshake questions
    {"attack_range", 20, Plain<PACKET_ZC_ATTACK_RANGE>},
    {"battle_score", 20, Plain<PACKET_ZC_BATTLE_SCORE>},
    {"store_search_mark", 10, Plain<PACKET_ZC_STORE_SEARCH_MARK>},
    {"move_allowed", 10, Plain<PACKET_ZC_MOVE_ALLOWED>},
    {"guild_menu_mask", 10, Plain<PACKET_ZC_GUILD_MENU_MASK>},
    {"skill_cooldown_list", 10, Plain<PACKET_ZC_SKILL_COOLDOWN_LIST, 4>},
    {"keep_alive", 30, Plain<PACKET_KEEP_ALIVE>}, {"dropped", 10, Plain<PACKET_ZC_DROPPED_01>},
    {"fixed_question", 20, Plain<PACKET_ZC_FIXED_QUESTION_01>},
};
// clang-format on

// The packets of the rows (all of them by weight, or one alone) after the residents' arrival;
// the passers-by still in sight leave at the end and the waves still repeating stop, so that
// every pass starts from the same world.
Stream MakeStream(const StreamRow* only, int monsters = kResidentMonsters) {
    int total = 0;
    for (const StreamRow& row : kStreamRows)
        total += row.weight;
    Maker m;
    m.monsters = monsters;
    const int residents = monsters + kResidentCharacters;
    for (int i = 0; i < residents; ++i)
        Appearance(m, PACKET_ZC_ACTOR_STANDING5_B, m.ResidentAt(i), false);
    for (int i = residents; i < kPackets - kPassers - kLoopWaveCount; ++i) {
        const StreamRow* row = only;
        if (!row) {
            int pick = m.Below(total);
            row = kStreamRows;
            while (pick >= row->weight)
                pick -= (row++)->weight;
        }
        row->make(m);
    }
    for (int p = 0; p < kPassers; ++p)
        if (m.passerInSight[p])
            Vanish(m, p);
        else
            ServerTime(m);
    for (int w = 0; w < kLoopWaveCount; ++w)
        if (m.waveRepeating[w])
            StopRepeating(m, w);
        else
            ServerTime(m);
    return m.stream;
}

const Stream& TheStream() {
    static const Stream stream = MakeStream(nullptr);
    return stream;
}

// The bystanders' arrival, standing where they stay.
Stream MakeBystanders(int count) {
    Maker m;
    for (int i = 0; i < count; ++i)
        Appearance(m, PACKET_ZC_ACTOR_STANDING5_B, kFirstBystander + uint32_t(i), false);
    return m.stream;
}

UIWindow* MakePlainWindow() {
    return new UIWindow();
}

// The mode with its world, the player in it, while a benchmark runs; the player holds quests
// with hunting targets and has the mail window open.
struct PumpScene {
    C3dAttr grid;
    CGameMode mode;
    PumpScene() {
        HoldQuests();
        SetCatalogueFactory(kMailListWnd, &MakePlainWindow);
        g_windowMgr.MakeWindow(kMailListWnd);
        SetZonePumpNote([](const char*) {});
        GetFixedReplySettings().Set({{PACKET_ZC_FIXED_QUESTION_01, 0x0100}});
        g_session.m_accountId = kPlayerId;
        grid.SetSize(kGridCells, kGridCells);
        AttachMaplessWorld(mode);
        mode.m_world->m_attr = &grid;
        mode.m_world->CreatePlayer();
        g_modeMgr.m_curMode = &mode;
    }
    ~PumpScene() {
        g_modeMgr.m_curMode = nullptr;
        mode.m_world->m_attr = nullptr;
        GetFixedReplySettings().Set({});
        SetZonePumpNote(nullptr);
        g_windowMgr.DeleteWindow(kMailListWnd);
        SetCatalogueFactory(kMailListWnd, nullptr);
        g_session.m_mailAuction.m_mailList.clear();
        g_session.m_questList.clear();
    }
    static void HoldQuests() {
        g_session.m_questList.clear();
        for (int q = 0; q < kHeldQuests; ++q) {
            QuestRecord& quest = g_session.m_questList.emplace_back();
            quest.questId = kFirstQuest + q;
            quest.entryCount = kQuestTargets;
            for (int t = 0; t < kQuestTargets; ++t) {
                quest.entryIds[t] = kFirstQuestMonster + q * kQuestTargets + t;
                std::snprintf(reinterpret_cast<char*>(quest.entryDetails[t]),
                              sizeof quest.entryDetails[t], "Target %d", t);
            }
        }
    }
    // What the frames between two passes do: the actors that faded out after leaving go.
    void RemoveFadedActors() {
        CWorld& world = *mode.m_world;
        for (auto it = world.m_actors.begin(); it != world.m_actors.end();) {
            CGameActor* actor = *it;
            if (actor->m_gid != kNoActorId) {
                ++it;
                continue;
            }
            it = world.m_actors.erase(it);
            world.DeleteObject(actor);
        }
    }
    static constexpr uint32_t kNoActorId = 0xFFFFFFFFu;
};

void RunPump(benchmark::State& state, const Stream& stream, const Stream* bystanders = nullptr) {
    PumpScene scene;
    CVelConnection& connection = *ConnectionInstance();
    if (bystanders) {
        Feeder::Feed(connection, bystanders->bytes);
        scene.mode.ProcessReceivedPackets();
    }
    // The first pass grows the receive queue to the stream's size once and brings the actors.
    Feeder::Feed(connection, stream.bytes);
    scene.mode.ProcessReceivedPackets();
    scene.RemoveFadedActors();
    std::optional<CAllocationCounter> allocations(std::in_place, state);
    for (auto _ : state) {
        Feeder::Feed(connection, stream.bytes);
        scene.mode.ProcessReceivedPackets();
        if (connection.RecvQueue().GetSize() != 0) {
            state.SkipWithError("the pump left packets");
            break;
        }
        state.PauseTiming();
        allocations->Pause();
        scene.RemoveFadedActors();
        allocations->Resume();
        state.ResumeTiming();
    }
    allocations.reset();
    state.counters["allocs_per_packet"] = state.counters["allocs_per_iter"].value / kPackets;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
    state.counters["packets"] = kPackets;
    state.counters["fixed_packets"] = stream.fixedPackets;
    state.counters["actors_made"] = stream.actorsMade;
    state.counters["actors"] = double(scene.mode.m_world->m_actors.size());
    state.counters["mails_kept"] = double(g_session.m_mailAuction.m_mailList.size());
    state.counters["repeating"] = double(scene.mode.m_loopSounds.size());
}

void BM_ZonePump(benchmark::State& state) {
    RunPump(state, TheStream());
}
BENCHMARK(BM_ZonePump)->Unit(benchmark::kMicrosecond);

// The same stream into a map of 100 actors and into one where bystanders bring it to 2,000: the
// time per packet should not grow with the map.
void BM_ZonePumpOnMap(benchmark::State& state) {
    constexpr int kSmallMapMonsters = 100 - kResidentCharacters;
    static const Stream stream = MakeStream(nullptr, kSmallMapMonsters);
    const Stream bystanders = MakeBystanders(int(state.range(0)) - 100);
    RunPump(state, stream, &bystanders);
}
BENCHMARK(BM_ZonePumpOnMap)->ArgName("actors")->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Each row's packets alone (with the residents' arrival and the passers' leaving around them),
// to tell which handlers allocate and what each costs.
const bool g_rowBenchmarks = [] {
    for (const StreamRow& row : kStreamRows) {
        const std::string name = std::string("BM_ZonePumpRow/") + row.name;
        benchmark::RegisterBenchmark(name.c_str(), [&row](benchmark::State& state) {
            const Stream stream = MakeStream(&row);
            RunPump(state, stream);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

void BM_CopySameBytes(benchmark::State& state) {
    const Stream& stream = TheStream();
    std::vector<uint8_t> destination(CConnection::kQueueSize);
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        // In the receive step's reads, as the receive path benchmark copies them.
        for (size_t at = 0; at < stream.bytes.size(); at += CConnection::kReceiveChunk) {
            const size_t take =
                std::min<size_t>(CConnection::kReceiveChunk, stream.bytes.size() - at);
            std::memcpy(destination.data(), stream.bytes.data() + at, take);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMicrosecond);

// The framing alone, for scale: what the connection's PopPacket costs over the same stream.
void BM_FramingOnly(benchmark::State& state) {
    const Stream& stream = TheStream();
    CVelConnection& connection = *ConnectionInstance();
    int length = 0;
    Feeder::Feed(connection, stream.bytes);
    while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
    }
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        Feeder::Feed(connection, stream.bytes);
        while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
}
BENCHMARK(BM_FramingOnly)->Unit(benchmark::kMicrosecond);

// The pump's floor: the same stream framed and every packet handed, by its id, to a handler that
// does nothing.
[[gnu::noinline]] void EmptyHandler(CGameMode&, const PacketIn& packet) {
    benchmark::DoNotOptimize(packet);
}

void BM_FramingAndEmptyHandlers(benchmark::State& state) {
    const Stream& stream = TheStream();
    PumpScene scene;
    CVelConnection& connection = *ConnectionInstance();
    std::vector<ZoneHandler> handlers(kZoneIdLimit, &EmptyHandler);
    int length = 0;
    Feeder::Feed(connection, stream.bytes);
    while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
    }
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        Feeder::Feed(connection, stream.bytes);
        while (connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
            const unsigned id = g_packetBuffer[0] | unsigned(g_packetBuffer[1]) << 8;
            const ZoneHandler handler = id < unsigned(kZoneIdLimit) ? handlers[id] : &EmptyHandler;
            handler(scene.mode, PacketIn(g_packetBuffer, size_t(length)));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.bytes.size()));
}
BENCHMARK(BM_FramingAndEmptyHandlers)->Unit(benchmark::kMicrosecond);

} // namespace
