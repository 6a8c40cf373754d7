#include "demo_zone.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "net/packet_ids.h"

namespace {

constexpr uint32_t kFirstMonsterId = 110000001;
constexpr uint32_t kGuideId = 110000100;
constexpr uint32_t kWalkerId = 150200;
// Monsters and the passer-by stay inside this square of cells.
constexpr int kFieldLow = 8, kFieldHigh = 32;
constexpr int kSpeed = 150;
constexpr uint32_t kRespawnMs = 10000, kRegenMs = 5000, kBroadcastMs = 180000;
constexpr int kPotionHeal = 40, kRegenHp = 3;
// Inventory indexes of what the player carries.
constexpr int kPotionIndex = 2, kWeaponIndex = 3, kArmourIndex = 4, kDropIndex = 5;

// Actor kinds of the appearance packets.
constexpr int kCharacterType = 0, kNpcType = 6, kMonsterType = 5;
// Action kinds of the action packet.
constexpr int kHitAction = 0, kSitAction = 2, kStandAction = 3, kRepeatAttack = 7;
// The vanish kind of a defeated actor.
constexpr int kDied = 1;
// Character values by their number in the value packets.
constexpr int kBaseExpParam = 1, kHpParam = 5, kMaxHpParam = 6, kSpParam = 7, kMaxSpParam = 8;
constexpr int kLevelParam = 11, kZenyParam = 20, kNextExpParam = 22, kWeightParam = 24;
constexpr int kMaxWeightParam = 25;

struct MonsterKind {
    int job;
    int hp;
    int exp;
};
constexpr MonsterKind kSlime{kDemoSlimeJob, 20, 10};
constexpr MonsterKind kBeetle{kDemoBeetleJob, 35, 18};
const MonsterKind& KindOf(int job) {
    return job == kDemoBeetleJob ? kBeetle : kSlime;
}

const int kWalkerLoop[][2] = {{12, 12}, {20, 12}, {28, 12}, {28, 20},
                              {28, 28}, {20, 28}, {12, 28}, {12, 20}};
const char* const kWalkerLines[] = {
    "Nice day for a walk.",
    "The beetles hit harder than the slimes.",
    "Whisper me if you are lost.",
    "Potions are in your inventory: use one when you are hurt.",
};
constexpr char kWhisperAnswer[] = "Slimes are the easy ones; the guide by the start knows more.";
constexpr char kBroadcastText[] =
    "Welcome to the demo: slimes and beetles roam the field, a wanderer walks its edge.";

size_t NextExp(int level) {
    return size_t(50 * level);
}

uint16_t U16At(const uint8_t* p, size_t at) {
    return uint16_t(p[at] | p[at + 1] << 8);
}
uint32_t U32At(const uint8_t* p, size_t at) {
    return uint32_t(U16At(p, at)) | uint32_t(U16At(p, at + 2)) << 16;
}
// A zero-padded text field of the packet: its bytes up to the first zero or the field's end.
std::string TextAt(const uint8_t* p, size_t length, size_t at, size_t size) {
    if (at >= length)
        return {};
    const size_t end = std::min(length, at + size);
    const uint8_t* zero = std::find(p + at, p + end, uint8_t(0));
    return std::string(p + at, zero);
}

} // namespace

const DemoZone::Handler DemoZone::kHandlers[] = {
    {PACKET_CZ_NOTIFY_MAP_LOADED, &DemoZone::OnMapLoaded},
    {PACKET_CZ_SYNC_TIME, &DemoZone::OnSyncTime},
    {PACKET_CZ_MOVE, &DemoZone::OnMove},
    {PACKET_CZ_CHAT, &DemoZone::OnChat},
    {PACKET_CZ_WHISPER, &DemoZone::OnWhisper},
    {PACKET_CZ_GET_ACTOR_NAME, &DemoZone::OnActorName},
    {PACKET_CZ_ACT, &DemoZone::OnAct},
    {PACKET_CZ_REQ_0865, &DemoZone::OnPickUp},
    {PACKET_CZ_USE_ITEM, &DemoZone::OnUseItem},
};

DemoZone::DemoZone(uint32_t accountId, std::string playerName, int startX, int startY, uint32_t now)
    : m_accountId(accountId), m_playerName(std::move(playerName)), m_x(startX), m_y(startY),
      m_walkerNextMove(now + 3000), m_walkerNextLine(now + 15000), m_nextBroadcast(now + 20000),
      m_nextRegen(now + kRegenMs) {
    const int cells[4][2] = {{16, 16}, {24, 17}, {17, 24}, {25, 25}};
    for (int i = 0; i < 4; ++i) {
        const MonsterKind& kind = i % 2 ? kBeetle : kSlime;
        m_monsters.push_back(Monster{kFirstMonsterId + uint32_t(i), kind.job, cells[i][0],
                                     cells[i][1], kind.hp, now + 2000 + uint32_t(i) * 900, true,
                                     0});
    }
}

std::vector<std::string> DemoZone::TakeNotes() {
    std::vector<std::string> notes;
    notes.swap(m_notes);
    return notes;
}

uint32_t DemoZone::Random(uint32_t below) {
    m_seed = m_seed * 1103515245u + 12345u;
    return below ? (m_seed >> 8) % below : 0;
}

DemoZone::Monster* DemoZone::FindMonster(uint32_t id) {
    for (Monster& m : m_monsters)
        if (m.id == id && m.alive)
            return &m;
    return nullptr;
}

bool DemoZone::OnPacket(const uint8_t* packet, size_t length, uint32_t now, Bytes& out) {
    if (length < 2)
        return false;
    const uint16_t id = U16At(packet, 0);
    for (const Handler& h : kHandlers) {
        if (h.id == id) {
            (this->*h.handle)(packet, length, now, out);
            return true;
        }
    }
    // The client's other requests are well formed but have nothing on the demo map to act on.
    return true;
}

// ---- what the client hears on entering: its values, what it carries and who is in sight

void DemoZone::SendParam(int param, uint32_t value, Bytes& out) const {
    const bool wide = param == kBaseExpParam || param == kZenyParam || param == kNextExpParam;
    ZoneOut(out)
        .Begin(wide ? PACKET_ZC_CHAR_PARAM_LONG : PACKET_ZC_CHAR_PARAM)
        .U16(2, param)
        .U32(4, value);
}

// The level is not among them: the character list gave it, and a level that comes is a level-up.
void DemoZone::SendValues(Bytes& out) const {
    SendParam(kMaxHpParam, uint32_t(m_maxHp), out);
    SendParam(kHpParam, uint32_t(m_hp), out);
    SendParam(kMaxSpParam, uint32_t(m_maxSp), out);
    SendParam(kSpParam, uint32_t(m_sp), out);
    SendParam(kBaseExpParam, uint32_t(m_exp), out);
    SendParam(kNextExpParam, uint32_t(NextExp(m_level)), out);
    SendParam(kZenyParam, m_zeny, out);
    SendParam(kWeightParam, 120, out);
    SendParam(kMaxWeightParam, 2000, out);
}

void DemoZone::SendInventory(Bytes& out) const {
    // Stackable items: index, item, type, amount, worn, four cards, expiry, flags (identified).
    constexpr size_t kElement = 22;
    const int stacks = m_drops > 0 ? 2 : 1;
    ZoneOut list(out);
    list.Begin(PACKET_ZC_INVENTORY_LIST_FLAGS, 4 + size_t(stacks) * kElement);
    list.U16(4, kPotionIndex).U16(6, kDemoPotionItem).U8(8, 0).U16(9, uint32_t(m_potions));
    list.U8(4 + 21, 1);
    if (stacks == 2) {
        const size_t e = 4 + kElement;
        list.U16(e, kDropIndex).U16(e + 2, kDemoDropItem).U8(e + 4, 3).U16(e + 5, m_drops);
        list.U8(e + 21, 1);
    }
    // Equipment: index, item, type, identified, location, worn, damaged, refine, cards...
    constexpr size_t kPiece = 28;
    ZoneOut gear(out);
    gear.Begin(PACKET_ZC_EQUIPMENT_ITEMLIST2, 4 + 2 * kPiece);
    gear.U16(4, kWeaponIndex).U16(6, kDemoWeaponItem).U8(8, 5).U8(9, 1).U16(10, 2);
    gear.U16(4 + kPiece, kArmourIndex).U16(6 + kPiece, kDemoArmourItem).U8(8 + kPiece, 4);
    gear.U8(9 + kPiece, 1).U16(10 + kPiece, 16);
}

void DemoZone::SendSkills(Bytes& out) const {
    struct Skill {
        int id, type, level, sp, range;
        const char* name;
    };
    const Skill skills[] = {{1, 0, 9, 0, 0, "NV_BASIC"}, {142, 4, 1, 3, 1, "NV_FIRSTAID"}};
    constexpr size_t kElement = 37;
    ZoneOut list(out);
    list.Begin(PACKET_ZC_SKILLINFO_LIST, 4 + std::size(skills) * kElement);
    for (size_t i = 0; i < std::size(skills); ++i) {
        const size_t e = 4 + i * kElement;
        const Skill& s = skills[i];
        list.U16(e, s.id).U32(e + 2, s.type).U16(e + 6, s.level).U16(e + 8, s.sp);
        list.U16(e + 10, s.range).Text(e + 12, s.name, 23).U8(e + 36, 0);
    }
}

void DemoZone::SendStanding(uint32_t id, int type, int job, int x, int y, const std::string& name,
                            uint16_t packet, Bytes& out) const {
    const size_t fixed = packet == PACKET_ZC_ACTOR_STANDING5_B ? 65 : 64;
    const size_t n = std::min<size_t>(name.size(), 23);
    ZoneOut a(out);
    a.Begin(packet, fixed + n).U8(4, type).U32(5, id).U16(9, kSpeed).U16(19, job);
    if (type == kCharacterType)
        a.U16(21, 5); // a head the demo draws
    a.Cell(55, x, y, 0).U8(58, 5).U8(59, 5).U16(fixed - 4, 1).Text(fixed, name, n);
}

void DemoZone::SendMonster(const Monster& m, uint16_t packet, Bytes& out) const {
    SendStanding(m.id, kMonsterType, m.job, m.x, m.y, m.job == kDemoBeetleJob ? "Beetle" : "Slime",
                 packet, out);
}

void DemoZone::OnMapLoaded(const uint8_t*, size_t, uint32_t now, Bytes& out) {
    ZoneOut(out).Begin(PACKET_ZC_SERVER_TIME).U32(2, now);
    SendValues(out);
    SendInventory(out);
    SendSkills(out);
    for (const Monster& m : m_monsters)
        if (m.alive)
            SendMonster(m, PACKET_ZC_ACTOR_STANDING5_B, out);
    SendStanding(kGuideId, kNpcType, kDemoGuideJob, 22, 20, kDemoGuideName,
                 PACKET_ZC_ACTOR_STANDING5_B, out);
    const int* corner = kWalkerLoop[m_walkerCorner];
    SendStanding(kWalkerId, kCharacterType, kDemoWalkerJob, corner[0], corner[1], kDemoWalkerName,
                 PACKET_ZC_ACTOR_STANDING5_B, out);
    m_entered = true;
    Note("zone server: " + m_playerName + " is on the map");
}

// ---- requests

void DemoZone::OnSyncTime(const uint8_t*, size_t, uint32_t now, Bytes& out) {
    ZoneOut(out).Begin(PACKET_ZC_SERVER_TIME).U32(2, now);
}

void DemoZone::OnMove(const uint8_t* p, size_t length, uint32_t now, Bytes& out) {
    if (length < 5)
        return;
    int x = 0, y = 0;
    UnpackCell(p + 2, x, y);
    x = std::clamp(x, 1, kFieldHigh + 6);
    y = std::clamp(y, 1, kFieldHigh + 6);
    ZoneOut(out).Begin(PACKET_ZC_PLAYER_MOVE).U32(2, now).Walk(6, m_x, m_y, x, y);
    m_x = x;
    m_y = y;
}

void DemoZone::OnChat(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    const std::string line = TextAt(p, length, 4, 255);
    if (line.empty())
        return;
    ZoneOut(out).Begin(PACKET_ZC_NOTIFY_PLAYERCHAT, 4 + line.size() + 1).Text(4, line, 255);
    const std::string said = line.substr(std::min(line.size(), line.find(" : ") + 3));
    if (said.rfind("hello", 0) == 0 || said.rfind("hi", 0) == 0) {
        const std::string answer = std::string(kDemoWalkerName) + " : Hello, " + m_playerName + "!";
        ZoneOut(out)
            .Begin(PACKET_ZC_NOTIFY_CHAT, 8 + answer.size() + 1)
            .U32(4, kWalkerId)
            .Text(8, answer, 255);
    }
}

void DemoZone::OnWhisper(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    const std::string to = TextAt(p, length, 4, 24);
    const bool known = to == kDemoWalkerName;
    ZoneOut(out).Begin(PACKET_ZC_WHISPER_RESULT).U8(2, known ? 0 : 1);
    if (!known)
        return;
    const std::string text = kWhisperAnswer;
    ZoneOut(out)
        .Begin(PACKET_ZC_WHISPER, 32 + text.size() + 1)
        .Text(4, kDemoWalkerName, 23)
        .Text(32, text, text.size());
}

void DemoZone::OnActorName(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6)
        return;
    const uint32_t id = U32At(p, 2);
    std::string name;
    if (id == kGuideId)
        name = kDemoGuideName;
    else if (id == kWalkerId)
        name = kDemoWalkerName;
    else if (const Monster* m = FindMonster(id))
        name = m->job == kDemoBeetleJob ? "Beetle" : "Slime";
    else
        return;
    ZoneOut(out).Begin(PACKET_ZC_ACTOR_NAME).U32(2, id).Text(6, name, 23);
}

void DemoZone::SendHit(uint32_t source, uint32_t target, int damage, uint32_t now,
                       Bytes& out) const {
    ZoneOut(out)
        .Begin(PACKET_ZC_ACTOR_ACTION)
        .U32(2, source)
        .U32(6, target)
        .U32(10, now)
        .U32(14, 480)
        .U32(18, 300)
        .U16(22, uint32_t(damage))
        .U16(24, 1)
        .U8(26, kHitAction);
}

void DemoZone::OnAct(const uint8_t* p, size_t length, uint32_t now, Bytes& out) {
    if (length < 7)
        return;
    const uint32_t target = U32At(p, 2);
    const int action = p[6];
    if (action == kSitAction || action == kStandAction) {
        ZoneOut(out).Begin(PACKET_ZC_ACTOR_ACTION).U32(2, m_accountId).U32(10, now).U8(26, action);
        return;
    }
    if (action != kHitAction && action != kRepeatAttack)
        return;
    Monster* m = FindMonster(target);
    if (!m)
        return;
    const int damage = 8 + int(Random(7));
    SendHit(m_accountId, m->id, damage, now, out);
    m->hp -= damage;
    if (m->hp <= 0) {
        Kill(*m, now, out);
        return;
    }
    // The monster hits back; the demo never lets the player fall.
    const int back = 3 + int(Random(6));
    SendHit(m->id, m_accountId, back, now + 200, out);
    m_hp = std::max(1, m_hp - back);
    SendParam(kHpParam, uint32_t(m_hp), out);
}

void DemoZone::Kill(Monster& m, uint32_t now, Bytes& out) {
    m.alive = false;
    m.respawnAt = now + kRespawnMs;
    ZoneOut(out).Begin(PACKET_ZC_ACTOR_VANISH).U32(2, m.id).U8(6, kDied);
    const GroundItem drop{m_nextItemId++, kDemoDropItem, m.x, m.y};
    m_ground.push_back(drop);
    ZoneOut(out)
        .Begin(PACKET_ZC_ITEM_FELL)
        .U32(2, drop.id)
        .U16(6, uint32_t(drop.item))
        .U8(8, 1)
        .U16(9, uint32_t(drop.x))
        .U16(11, uint32_t(drop.y))
        .U8(13, 6)
        .U8(14, 6)
        .U16(15, 1);
    Note("zone server: a " + std::string(m.job == kDemoBeetleJob ? "beetle" : "slime") +
         " was defeated");
    GainExp(KindOf(m.job).exp, out);
}

void DemoZone::GainExp(int exp, Bytes& out) {
    m_exp += exp;
    while (size_t(m_exp) >= NextExp(m_level)) {
        m_exp -= int(NextExp(m_level));
        ++m_level;
        m_maxHp += 20;
        m_hp = m_maxHp;
        // The client plays the level-up itself when the level comes.
        SendParam(kLevelParam, uint32_t(m_level), out);
        SendParam(kMaxHpParam, uint32_t(m_maxHp), out);
        SendParam(kHpParam, uint32_t(m_hp), out);
        SendParam(kNextExpParam, uint32_t(NextExp(m_level)), out);
        Note("zone server: " + m_playerName + " reached level " + std::to_string(m_level));
    }
    SendParam(kBaseExpParam, uint32_t(m_exp), out);
}

void DemoZone::OnPickUp(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6)
        return;
    const uint32_t id = U32At(p, 2);
    const auto it = std::find_if(m_ground.begin(), m_ground.end(),
                                 [id](const GroundItem& g) { return g.id == id; });
    if (it == m_ground.end())
        return;
    if (std::abs(it->x - m_x) > 2 || std::abs(it->y - m_y) > 2) {
        // Result 1: the item is out of reach.
        ZoneOut(out).Begin(PACKET_ZC_ITEM_PICKUP_ACK).U8(22, 1);
        return;
    }
    ++m_drops;
    ZoneOut(out)
        .Begin(PACKET_ZC_ITEM_PICKUP_ACK)
        .U16(2, kDropIndex)
        .U16(4, 1)
        .U16(6, uint32_t(it->item))
        .U8(8, 1)
        .U8(21, 3)
        .U8(22, 0);
    ZoneOut(out).Begin(PACKET_ZC_ITEM_DISAPPEAR).U32(2, id);
    m_ground.erase(it);
}

void DemoZone::OnUseItem(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 4)
        return;
    const int index = U16At(p, 2);
    const bool used = index == kPotionIndex && m_potions > 0;
    if (used) {
        --m_potions;
        m_hp = std::min(m_maxHp, m_hp + kPotionHeal);
    }
    ZoneOut(out)
        .Begin(PACKET_ZC_USE_ITEM_ACK)
        .U16(2, uint32_t(index))
        .U16(4, uint32_t(index == kPotionIndex ? m_potions : 0))
        .U8(6, used ? 1 : 0);
    if (used)
        SendParam(kHpParam, uint32_t(m_hp), out);
}

// ---- the map by itself

void DemoZone::MoveMonsters(uint32_t now, Bytes& out) {
    for (Monster& m : m_monsters) {
        if (!m.alive) {
            if (int32_t(now - m.respawnAt) >= 0) {
                m.alive = true;
                m.hp = KindOf(m.job).hp;
                m.nextMove = now + 3000;
                SendMonster(m, PACKET_ZC_ACTOR_ARRIVED5_B, out);
            }
            continue;
        }
        if (int32_t(now - m.nextMove) < 0)
            continue;
        const int x = std::clamp(m.x + int(Random(5)) - 2, kFieldLow, kFieldHigh);
        const int y = std::clamp(m.y + int(Random(5)) - 2, kFieldLow, kFieldHigh);
        ZoneOut(out).Begin(PACKET_ZC_ACTOR_MOVE).U32(2, m.id).Walk(6, m.x, m.y, x, y).U32(12, now);
        m.x = x;
        m.y = y;
        m.nextMove = now + 4000 + Random(4000);
    }
}

void DemoZone::MoveWalker(uint32_t now, Bytes& out) {
    if (int32_t(now - m_walkerNextMove) >= 0) {
        const int* from = kWalkerLoop[m_walkerCorner];
        m_walkerCorner = (m_walkerCorner + 1) % std::size(kWalkerLoop);
        const int* to = kWalkerLoop[m_walkerCorner];
        ZoneOut(out)
            .Begin(PACKET_ZC_ACTOR_MOVE)
            .U32(2, kWalkerId)
            .Walk(6, from[0], from[1], to[0], to[1])
            .U32(12, now);
        m_walkerNextMove = now + 4000;
    }
    if (int32_t(now - m_walkerNextLine) >= 0) {
        const std::string line = std::string(kDemoWalkerName) + " : " + kWalkerLines[m_walkerLine];
        m_walkerLine = (m_walkerLine + 1) % std::size(kWalkerLines);
        ZoneOut(out)
            .Begin(PACKET_ZC_NOTIFY_CHAT, 8 + line.size() + 1)
            .U32(4, kWalkerId)
            .Text(8, line, 255);
        m_walkerNextLine = now + 25000;
    }
}

void DemoZone::Tick(uint32_t now, Bytes& out) {
    if (!m_entered)
        return;
    MoveMonsters(now, out);
    MoveWalker(now, out);
    if (int32_t(now - m_nextBroadcast) >= 0) {
        const std::string text = kBroadcastText;
        ZoneOut(out).Begin(PACKET_ZC_BROADCAST, 4 + text.size() + 1).Text(4, text, text.size());
        m_nextBroadcast = now + kBroadcastMs;
    }
    if (int32_t(now - m_nextRegen) >= 0) {
        if (m_hp < m_maxHp) {
            m_hp = std::min(m_maxHp, m_hp + kRegenHp);
            SendParam(kHpParam, uint32_t(m_hp), out);
        }
        m_nextRegen = now + kRegenMs;
    }
}
