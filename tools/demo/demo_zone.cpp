/*
 * Plays the server's side of the demo's two maps for one player. OnPacket finds a request's
 * handler by its id and the handler appends its answers to the caller's buffer, while Tick lets
 * warps, monsters, the walker and regeneration run on by themselves. A map begins with
 * OnMapLoaded, which sends all that is in sight and sets m_entered; before that Tick and OnMove do
 * nothing. Warp clears the flag, so the same round starts again on the other map. The caller
 * passes the time in, and Tick's deadlines are compared by signed difference so that the clock may
 * wrap.
 */
#include "demo_zone.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "demo_account.h"
#include "demo_map_parts.h"
#include "demo_stats.h"
#include "demo_zone_rules.h"
#include "net/packet_ids.h"

using namespace demo_zone;

namespace {

constexpr MonsterKind kSlime{kDemoSlimeJob, 20, 10};
constexpr MonsterKind kBeetle{kDemoBeetleJob, 35, 18};

// Where each map's monsters stand at the start: map, job, cell.
struct MonsterStart {
    int map, job, x, y;
};
constexpr MonsterStart kMonsterStarts[] = {
    {0, kDemoSlimeJob, 16, 16},  {0, kDemoBeetleJob, 24, 17}, {0, kDemoSlimeJob, 17, 24},
    {0, kDemoBeetleJob, 25, 25}, {1, kDemoBeetleJob, 18, 14}, {1, kDemoBeetleJob, 22, 26},
};

// A portal on one map and where the player arrives on the other, off that map's portal.
struct Portal {
    int map, x, y;
    int toMap, toX, toY;
};
// Arrival lies three cells from the portal on that side: the way to map 1 ends at 11, 20, while
// its portal at 8, 20 reaches to column 9. An arrival within reach would let a first short step
// send the player straight back.
constexpr Portal kPortals[] = {{0, 32, 20, 1, 11, 20}, {1, 8, 20, 0, 29, 20}};

// Reaches one cell to each side, diagonals included: the portal at 32, 20 takes in columns 31 to
// 33 and rows 19 to 21. The result points into the constant table and is null away from a portal.
const Portal* PortalAt(int map, int x, int y) {
    for (const Portal& p : kPortals)
        if (p.map == map && std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1)
            return &p;
    return nullptr;
}

const char* MonsterName(int job) {
    return job == kDemoBeetleJob ? "Beetle" : "Slime";
}

} // namespace

const char* DemoMapName(int map) {
    return map == 0 ? kDemoMapName : kDemoSecondMapName;
}

namespace demo_zone {
// A job other than the beetle's counts as a slime, as in MonsterName; a third kind needs a case in
// both.
const MonsterKind& KindOf(int job) {
    return job == kDemoBeetleJob ? kBeetle : kSlime;
}
} // namespace demo_zone

// OnPacket takes the first row with a matching id, so an id belongs here once.
const DemoZone::Handler DemoZone::kHandlers[] = {
    {PACKET_CZ_NOTIFY_MAP_LOADED, &DemoZone::OnMapLoaded},
    {PACKET_CZ_SYNC_TIME, &DemoZone::OnSyncTime},
    {PACKET_CZ_MOVE, &DemoZone::OnMove},
    {PACKET_CZ_GET_ACTOR_NAME, &DemoZone::OnActorName},
    {PACKET_CZ_QUIT_GAME, &DemoZone::OnQuit},
    {PACKET_CZ_RESTART, &DemoZone::OnRestart},
    {PACKET_CZ_SKILL_UP, &DemoZone::OnSkillUp},
    {PACKET_CZ_ACT, &DemoZone::OnAct},
    {PACKET_CZ_REQ_0865, &DemoZone::OnPickUp},
    {PACKET_CZ_DROP_ITEM, &DemoZone::OnDropItem},
    {PACKET_CZ_USE_ITEM, &DemoZone::OnUseItem},
    {PACKET_CZ_USE_SKILL, &DemoZone::OnUseSkill},
    {PACKET_CZ_CHAT, &DemoZone::OnChat},
    {PACKET_CZ_WHISPER, &DemoZone::OnWhisper},
    {PACKET_CZ_EMOTION, &DemoZone::OnEmotion},
    {PACKET_CZ_CREATE_PARTY, &DemoZone::OnCreateParty},
    {PACKET_CZ_LEAVE_PARTY, &DemoZone::OnLeaveParty},
    {PACKET_CZ_CREATE_GUILD, &DemoZone::OnCreateGuild},
    {PACKET_CZ_CONTACT_NPC, &DemoZone::OnContactNpc},
    {PACKET_CZ_NPC_NEXT, &DemoZone::OnNextScript},
    {PACKET_CZ_NPC_MENU_CHOICE, &DemoZone::OnChooseMenu},
    {PACKET_CZ_NPC_CLOSE, &DemoZone::OnCloseDialog},
    {PACKET_CZ_WEAR_EQUIP, &DemoZone::OnWearEquip},
    {PACKET_CZ_TAKEOFF_EQUIP, &DemoZone::OnTakeOffEquip},
    {PACKET_CZ_RAISE_STATUS, &DemoZone::OnRaiseStatus},
};

// Works on its own copy of the progress. The first deadlines are set from now, so nothing here is
// due at the first Tick.
DemoZone::DemoZone(uint32_t accountId, std::string playerName, int startX, int startY, uint32_t now,
                   const DemoProgress& progress)
    : m_accountId(accountId), m_playerName(std::move(playerName)), m_x(startX), m_y(startY),
      m_progress(progress), m_walkerNextMove(now + 3000), m_walkerNextLine(now + 15000),
      m_nextBroadcast(now + 20000), m_nextRegen(now + kRegenMs) {
    // Only the upper end is held: a stored value above the maximum for these stats comes down to
    // it, a lower one stays.
    m_progress.hp = std::min(m_progress.hp, DemoMaxHp(m_progress));
    m_progress.sp = std::min(m_progress.sp, DemoMaxSp(m_progress));
    m_report.level = m_progress.level;
    m_report.weaponLook = m_progress.weaponWorn != 0 ? kDemoWeaponItem : 0;
    uint32_t id = kFirstMonsterId;
    for (const MonsterStart& s : kMonsterStarts) {
        // Ids count up in table order and the first steps are 900 ms apart, so that the monsters
        // do not all set off together: the third is due at now + 2000 + 2 * 900 = now + 3800.
        m_monsters.push_back(Monster{id, s.job, s.map, s.x, s.y, KindOf(s.job).hp,
                                     now + 2000 + (id - kFirstMonsterId) * 900, true, 0});
        ++id;
    }
}

std::vector<std::string> DemoZone::TakeNotes() {
    std::vector<std::string> notes;
    // The swap leaves m_notes empty, so each note is handed out once.
    notes.swap(m_notes);
    return notes;
}

// A linear congruential generator: the same seed and calls give the same numbers. The low eight
// bits are dropped because they repeat after short periods. Random(5) gives 0 to 4; a bound of 0
// gives 0 but still moves the seed on.
uint32_t DemoZone::Random(uint32_t below) {
    m_seed = m_seed * 1103515245u + 12345u;
    return below ? (m_seed >> 8) % below : 0;
}

// Finds living monsters on the player's own map only; a dead one or one on the other map gives
// null, as an unknown id does. The pointer holds as long as m_monsters does not grow.
DemoZone::Monster* DemoZone::FindMonster(uint32_t id) {
    for (Monster& m : m_monsters)
        if (m.id == id && m.alive && m.map == m_map)
            return &m;
    return nullptr;
}

bool DemoZone::OnPacket(const uint8_t* packet, size_t length, uint32_t now, Bytes& out) {
    if (length < 2)
        return false;
    const uint16_t id = ReadU16(packet, 0);
    // The length goes along because no more than the id has been checked here: OnMove wants at
    // least 5 bytes, OnActorName 6.
    for (const Handler& h : kHandlers) {
        if (h.id == id) {
            (this->*h.handle)(packet, length, now, out);
            return true;
        }
    }
    // The client's other requests are well formed but have nothing on the demo maps to act on.
    return true;
}

// ---- what the client hears on entering a map: its values, what it carries, who is in sight

void DemoZone::SendParam(int param, uint32_t value, Bytes& out) const {
    // Experience and money go out under the long id; the fields written are the same for both.
    const bool wide = param == kBaseExpParam || param == kZenyParam || param == kNextExpParam;
    ZoneOut(out)
        .Begin(wide ? PACKET_ZC_CHAR_PARAM_LONG : PACKET_ZC_CHAR_PARAM)
        .U16(2, uint32_t(param))
        .U32(4, value);
}

// The level is not among them: the character list gave it, and a level that comes is a level-up.
void DemoZone::SendValues(Bytes& out) const {
    SendParam(kMaxHpParam, uint32_t(DemoMaxHp(m_progress)), out);
    SendParam(kHpParam, uint32_t(m_progress.hp), out);
    SendParam(kMaxSpParam, uint32_t(DemoMaxSp(m_progress)), out);
    SendParam(kSpParam, uint32_t(m_progress.sp), out);
    SendParam(kBaseExpParam, uint32_t(m_progress.exp), out);
    SendParam(kNextExpParam, uint32_t(NextExp(m_progress.level)), out);
    SendParam(kZenyParam, m_progress.zeny, out);
    SendWeight(out);
    SendParam(kSkillPointParam, uint32_t(m_progress.skillPoints), out);
    SendStats(out);
}

void DemoZone::SendInventory(Bytes& out) const {
    // Stackable items: index, item, type, amount, worn, four cards, expiry, flags (identified).
    constexpr size_t kElement = 22;
    // Potions keep their record even at an amount of 0, drops get one only when there are some.
    // The length has to follow: 4 + 22 = 26 bytes for one stack, 48 for two.
    const int stacks = m_progress.drops > 0 ? 2 : 1;
    ZoneOut list(out);
    list.Begin(PACKET_ZC_INVENTORY_LIST_FLAGS, 4 + size_t(stacks) * kElement);
    list.U16(4, kPotionIndex).U16(6, kDemoPotionItem).U8(8, 0).U16(9, uint32_t(m_progress.potions));
    list.U8(4 + 21, 1);
    if (stacks == 2) {
        const size_t e = 4 + kElement;
        list.U16(e, kDropIndex).U16(e + 2, kDemoDropItem).U8(e + 4, 3);
        list.U16(e + 5, uint32_t(m_progress.drops)).U8(e + 21, 1);
    }
    // Equipment: index, item, type, identified, location, worn, damaged, refine, cards...
    constexpr size_t kPiece = 28;
    ZoneOut gear(out);
    gear.Begin(PACKET_ZC_EQUIPMENT_ITEMLIST2, 4 + 2 * kPiece);
    gear.U16(4, kWeaponIndex).U16(6, kDemoWeaponItem).U8(8, 5).U8(9, 1).U16(10, kWeaponLocation);
    // Both pieces are listed whether worn or not; this field alone tells which, with 0 for a piece
    // that is not worn.
    gear.U16(12, uint32_t(m_progress.weaponWorn));
    gear.U16(4 + kPiece, kArmourIndex).U16(6 + kPiece, kDemoArmourItem).U8(8 + kPiece, 4);
    gear.U8(9 + kPiece, 1)
        .U16(10 + kPiece, kArmourLocation)
        .U16(12 + kPiece, uint32_t(m_progress.armourWorn));
}

void DemoZone::SendSkills(Bytes& out) const {
    struct Skill {
        int id, type, level, sp, range;
        const char* name;
    };
    const Skill skills[] = {{kBasicSkill, 0, m_progress.basicSkill, 0, 0, "NV_BASIC"},
                            {kFirstAidSkill, 4, 1, kFirstAidSp, 1, "NV_FIRSTAID"}};
    constexpr size_t kElement = 37;
    ZoneOut list(out);
    list.Begin(PACKET_ZC_SKILLINFO_LIST, 4 + std::size(skills) * kElement);
    for (size_t i = 0; i < std::size(skills); ++i) {
        const size_t e = 4 + i * kElement;
        const Skill& s = skills[i];
        list.U16(e, uint32_t(s.id)).U32(e + 2, uint32_t(s.type)).U16(e + 6, uint32_t(s.level));
        list.U16(e + 8, uint32_t(s.sp)).U16(e + 10, uint32_t(s.range)).Text(e + 12, s.name, 23);
        // Only the basic skill can be raised, below its top and with a point left to spend. First
        // aid stays at level 1.
        const bool raisable = s.id == kBasicSkill && m_progress.basicSkill < kBasicSkillTop;
        list.U8(e + 36, raisable && m_progress.skillPoints > 0 ? 1 : 0);
    }
}

void DemoZone::SendStanding(uint32_t id, int type, int job, int x, int y, const std::string& name,
                            uint16_t packet, Bytes& out) const {
    // The part before the name is 65 bytes in the standing packet and 64 in the arriving one. The
    // fields up to offset 59 lie alike in both; the one written at fixed - 4 moves with the size,
    // to 61 or 60. An empty name, as the portals have, leaves just this part.
    const size_t fixed = packet == PACKET_ZC_ACTOR_STANDING5_B ? 65 : 64;
    const size_t n = std::min<size_t>(name.size(), 23);
    ZoneOut a(out);
    a.Begin(packet, fixed + n).U8(4, uint32_t(type)).U32(5, id).U16(9, kSpeed);
    a.U16(19, uint32_t(job));
    if (type == kCharacterType)
        a.U16(21, 5); // a head the demo draws
    a.Cell(55, x, y, 0).U8(58, 5).U8(59, 5).U16(fixed - 4, 1).Text(fixed, name, n);
}

void DemoZone::SendMonster(const Monster& m, uint16_t packet, Bytes& out) const {
    SendStanding(m.id, kMonsterType, m.job, m.x, m.y, MonsterName(m.job), packet, out);
}

void DemoZone::OnMapLoaded(const uint8_t*, size_t, uint32_t now, Bytes& out) {
    ZoneOut(out).Begin(PACKET_ZC_SERVER_TIME).U32(2, now);
    SendValues(out);
    SendInventory(out);
    SendSkills(out);
    // Dead monsters are left out; MoveMonsters announces them when they come back.
    for (const Monster& m : m_monsters)
        if (m.alive && m.map == m_map)
            SendMonster(m, PACKET_ZC_ACTOR_STANDING5_B, out);
    // Items keep the map they lie on, so those still in the list show again when the player
    // returns.
    for (const GroundItem& g : m_ground)
        if (g.map == m_map)
            ZoneOut(out)
                .Begin(PACKET_ZC_ITEM_LYING)
                .U32(2, g.id)
                .U16(6, uint32_t(g.item))
                .U8(8, 1)
                .U16(9, uint32_t(g.x))
                .U16(11, uint32_t(g.y))
                .U16(13, 1)
                .U8(15, 6)
                .U8(16, 6);
    // The id is made from the map number, which works while each map has one portal; a second on
    // the same map would share its id.
    for (const Portal& p : kPortals)
        if (p.map == m_map)
            SendStanding(kFirstPortalId + uint32_t(p.map), kNpcType, kDemoPortalJob, p.x, p.y, "",
                         PACKET_ZC_ACTOR_STANDING5_B, out);
    // The guide and the walker are on map 0 only, and OnActorName makes the same test before it
    // names them.
    if (m_map == 0) {
        SendStanding(kGuideId, kNpcType, kDemoGuideJob, 22, 20, kDemoGuideName,
                     PACKET_ZC_ACTOR_STANDING5_B, out);
        SendWalker(out);
    }
    m_entered = true;
    Note("zone server: " + m_playerName + " is on " + DemoMapName(m_map));
}

// ---- requests

void DemoZone::OnSyncTime(const uint8_t*, size_t, uint32_t now, Bytes& out) {
    ZoneOut(out).Begin(PACKET_ZC_SERVER_TIME).U32(2, now);
}

// The player counts as standing on the target cell at once, while the client is sent the walk to
// show. Only the warp waits for the time the walk takes.
void DemoZone::OnMove(const uint8_t* p, size_t length, uint32_t now, Bytes& out) {
    if (length < 5 || !m_entered)
        return;
    int x = 0, y = 0;
    UnpackCell(p + 2, x, y);
    // There are two cells to a tile, and the clamp keeps the player off the outermost ring of
    // cells.
    x = std::clamp(x, 1, 2 * kDemoMapTiles - 2);
    y = std::clamp(y, 1, 2 * kDemoMapTiles - 2);
    // Has to be sent before m_x and m_y change, since the walk starts from the old cell.
    ZoneOut(out).Begin(PACKET_ZC_PLAYER_MOVE).U32(2, now).Walk(6, m_x, m_y, x, y);
    // A diagonal step covers both axes at once, so the longer one gives the count: from 20, 20 to
    // 32, 19 is 12 cells, and a warp there is due 12 * kSpeed later.
    const int cells = std::max(std::abs(x - m_x), std::abs(y - m_y));
    m_x = m_report.x = x;
    m_y = m_report.y = y;
    // Only the end cell counts: walking across a portal does not warp, and a new move that ends
    // elsewhere calls off a waiting warp.
    m_warpPending = PortalAt(m_map, x, y) != nullptr;
    m_warpAt = now + uint32_t(cells * kSpeed);
}

void DemoZone::OnActorName(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6)
        return;
    // An id that is not in sight on this map gets no answer at all.
    const uint32_t id = ReadU32(p, 2);
    std::string name;
    if (id == kGuideId && m_map == 0)
        name = kDemoGuideName;
    else if (id == kWalkerId && m_map == 0)
        name = kDemoWalkerName;
    else if (const Monster* m = FindMonster(id))
        name = MonsterName(m->job);
    else
        return;
    ZoneOut(out).Begin(PACKET_ZC_ACTOR_NAME).U32(2, id).Text(6, name, 23);
}

// The game is left at once: result 0 lets the client close the connection and quit.
void DemoZone::OnQuit(const uint8_t*, size_t, uint32_t, Bytes& out) {
    ZoneOut(out).Begin(PACKET_ZC_QUIT_RESULT).U16(2, 0);
    m_report.quit = true;
    Note("zone server: " + m_playerName + " leaves the game");
}

// Back to the character list: kind 1 of the request, answered 1, after which the client leaves
// the zone for the character server. The demo player never falls, so the other kind (a restart
// at the save point) has nothing to answer.
void DemoZone::OnRestart(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    constexpr int kToCharacterSelect = 1;
    if (length < 3 || p[2] != kToCharacterSelect)
        return;
    ZoneOut(out).Begin(PACKET_ZC_RESTART_ACK).U8(2, kToCharacterSelect);
    m_report.toSelect = true;
    Note("zone server: " + m_playerName + " goes back to the character list");
}

// ---- the maps by themselves

void DemoZone::Warp(Bytes& out) {
    // Looked up before m_map, m_x and m_y change, as it depends on all three. The entry is in the
    // constant table, so it can still be read while they are overwritten.
    const Portal* portal = PortalAt(m_map, m_x, m_y);
    // Cleared before the early return, or Tick would come back here each time and never reach the
    // monsters.
    m_warpPending = false;
    if (!portal)
        return;
    m_map = m_report.map = portal->toMap;
    m_x = portal->toX;
    m_y = portal->toY;
    m_entered = false; // until the client has loaded the map
    // A talk begun on the old map does not carry over to the new one.
    m_dialog = 0;
    ZoneOut(out)
        .Begin(PACKET_ZC_MAP_CHANGE)
        .Text(2, std::string(DemoMapName(m_map)) + ".gat", 15)
        .U16(18, uint32_t(m_x))
        .U16(20, uint32_t(m_y));
    Note("zone server: " + m_playerName + " goes to " + DemoMapName(m_map));
}

// Both maps' monsters live on, but only those on the player's map are sent. The others are seen at
// their current cells when OnMapLoaded lists them.
void DemoZone::MoveMonsters(uint32_t now, Bytes& out) {
    for (Monster& m : m_monsters) {
        const bool inSight = m.map == m_map;
        if (!m.alive) {
            // The signed difference survives a wrap of the clock: with respawnAt at 0xFFFFFFF0 and
            // now at 5 it is 21, so the time has come. It holds for deadlines less than 2^31 ms
            // away.
            if (int32_t(now - m.respawnAt) >= 0) {
                m.alive = true;
                m.hp = KindOf(m.job).hp;
                // The old nextMove has most likely passed while the monster was dead; without a
                // new one it could step off in the next Tick.
                m.nextMove = now + 3000;
                if (inSight)
                    SendMonster(m, PACKET_ZC_ACTOR_ARRIVED5_B, out);
            }
            continue;
        }
        if (int32_t(now - m.nextMove) < 0)
            continue;
        // Random(5) - 2 gives -2 to 2 on each axis, and the clamp keeps the target within the
        // field, both bounds included. Both may be 0, which gives a walk to the same cell.
        const int x = std::clamp(m.x + int(Random(5)) - 2, kFieldLow, kFieldHigh);
        const int y = std::clamp(m.y + int(Random(5)) - 2, kFieldLow, kFieldHigh);
        // Trees, rocks and the cottage stand on closed cells: such a step waits for another.
        if (!DemoMapCellOpen(m.map, x, y)) {
            // A second is shorter than the usual wait, so a monster beside an obstacle soon tries
            // another cell.
            m.nextMove = now + 1000;
            continue;
        }
        // Sent while m.x and m.y still hold the cell the walk starts from.
        if (inSight)
            ZoneOut(out)
                .Begin(PACKET_ZC_ACTOR_MOVE)
                .U32(2, m.id)
                .Walk(6, m.x, m.y, x, y)
                .U32(12, now);
        m.x = x;
        m.y = y;
        // The next step is due in 4000 to 7999 ms.
        m.nextMove = now + 4000 + Random(4000);
    }
}

void DemoZone::Tick(uint32_t now, Bytes& out) {
    // While the client loads a map the whole zone stands still. Deadlines that pass meanwhile are
    // met in the first Tick afterwards.
    if (!m_entered)
        return;
    if (m_warpPending && int32_t(now - m_warpAt) >= 0) {
        Warp(out);
        // After a warp m_map names the new map, which the client has yet to load, so nothing more
        // is sent in this Tick.
        return;
    }
    MoveMonsters(now, out);
    MoveWalker(now, out);
    Announce(now, out);
    // The next deadline counts from now and not from the missed one, so a late Tick gives one
    // portion rather than several. It also moves on at full HP, when no packet is sent.
    if (int32_t(now - m_nextRegen) >= 0) {
        if (m_progress.hp < DemoMaxHp(m_progress)) {
            m_progress.hp = std::min(DemoMaxHp(m_progress), m_progress.hp + kRegenHp);
            SendParam(kHpParam, uint32_t(m_progress.hp), out);
        }
        m_nextRegen = now + kRegenMs;
    }
}
