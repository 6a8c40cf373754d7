/*
 * Turns the client's requests to attack, use, drop, pick up, wear and take off into changes of the
 * player's progress and packets written to `out`. Each handler first checks the packet's length,
 * then reads its fields at fixed offsets, changes state and reports the result. A blow runs from
 * OnAct through Kill to GainExp, and the piece a monster leaves goes on the same ground list that
 * OnDropItem adds to and OnPickUp takes from. Carried stacks, worn gear, HP, SP and skill points
 * live in m_progress, so the senders must run after the change they report.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "demo_stats.h"
#include "demo_zone.h"
#include "demo_zone_rules.h"
#include "net/packet_ids.h"

using namespace demo_zone;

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
    const uint32_t target = ReadU32(p, 2);
    const int action = p[6];
    // Sitting and standing are echoed with the player's own id; the target field plays no part.
    if (action == kSitAction || action == kStandAction) {
        ZoneOut(out).Begin(PACKET_ZC_ACTOR_ACTION).U32(2, m_accountId).U32(10, now).U8(26, action);
        return;
    }
    // A single and a repeated attack are treated alike: one packet gives one blow, and nothing
    // here schedules the next.
    if (action != kHitAction && action != kRepeatAttack)
        return;
    Monster* m = FindMonster(target);
    if (!m)
        return;
    // The player's ATK, its weapon's with it, rolled between 75 and 125 %.
    const int damage = std::max(1, DemoPlayerDamage(m_progress) * (75 + int(Random(51))) / 100);
    // The blow goes out before the HP is tested, so the client gets the killing hit ahead of the
    // vanish packet from Kill. The floor of 1 matters for weak attacks: 1 at 75 % is 0 in whole
    // numbers and still deals 1.
    SendHit(m_accountId, m->id, damage, now, out);
    m->hp -= damage;
    if (m->hp <= 0) {
        Kill(*m, now, out);
        return;
    }
    // The monster hits back; the demo never lets the player fall.
    const int back = DemoDamageTaken(m_progress, 3 + int(Random(6)));
    // Stamped 200 ms after the player's blow, although both packets are written in the same
    // answer.
    SendHit(m->id, m_accountId, back, now + 200, out);
    // The packet above carries the full damage while the HP stops at 1: with 5 HP, a blow of 8
    // shows as 8 and leaves 1.
    m_progress.hp = std::max(1, m_progress.hp - back);
    SendParam(kHpParam, uint32_t(m_progress.hp), out);
}

// The monster stays in its list, marked dead and given a respawn time, so the reference remains
// valid throughout. Its cell and map are still needed for the drop.
void DemoZone::Kill(Monster& m, uint32_t now, Bytes& out) {
    m.alive = false;
    ++m_report.defeated;
    m.respawnAt = now + kRespawnMs;
    ZoneOut(out).Begin(PACKET_ZC_ACTOR_VANISH).U32(2, m.id).U8(6, kDied);
    const GroundItem drop{m_nextItemId++, m.map, kDemoDropItem, m.x, m.y};
    m_ground.push_back(drop);
    SendItemFell(drop, out);
    Note(std::string("zone server: a ") + (m.job == kDemoBeetleJob ? "beetle" : "slime") +
         " was defeated");
    GainExp(KindOf(m.job).exp, out);
}

void DemoZone::GainExp(int exp, Bytes& out) {
    m_progress.exp += exp;
    // One large gain can pay for several levels, and the surplus carries over: 130 points against
    // a cost of 100 leave 30. At the top level nothing is taken off and the points just add up.
    while (m_progress.exp >= NextExp(m_progress.level) && m_progress.level < kTopLevel) {
        m_progress.exp -= NextExp(m_progress.level);
        LevelUp(out);
    }
    SendParam(kBaseExpParam, uint32_t(m_progress.exp), out);
}

void DemoZone::SendItemFell(const GroundItem& item, Bytes& out) const {
    ZoneOut(out)
        .Begin(PACKET_ZC_ITEM_FELL)
        .U32(2, item.id)
        .U16(6, uint32_t(item.item))
        .U8(8, 1)
        .U16(9, uint32_t(item.x))
        .U16(11, uint32_t(item.y))
        .U8(13, 6)
        .U8(14, 6)
        .U16(15, 1);
}

namespace {

// The stacks the player carries, by inventory index and by item: the potions and the drops.
struct Stack {
    int index, item, type;
};
constexpr Stack kStacks[] = {{kPotionIndex, kDemoPotionItem, 0}, {kDropIndex, kDemoDropItem, 3}};

// Null for an index that is no stack, such as the gear's; callers must test for it. The pointer
// leads into the constant table and stays valid.
const Stack* StackOfIndex(int index) {
    for (const Stack& s : kStacks)
        if (s.index == index)
            return &s;
    return nullptr;
}

const Stack* StackOfItem(int item) {
    for (const Stack& s : kStacks)
        if (s.item == item)
            return &s;
    return nullptr;
}

} // namespace

// A drop from a stack: that many come off it and lie as one piece each at the player's feet. What
// cannot be dropped (the gear, more than there is) is answered with nothing taken, so that the
// client can drop again.
void DemoZone::OnDropItem(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6 || !m_entered)
        return;
    const int index = ReadU16(p, 2), count = ReadU16(p, 4);
    const Stack* stack = StackOfIndex(index);
    // The table lookup has to come first, because CarriedAt takes every index other than the
    // potions' for the drops and would let a gear index change that count.
    int* held = stack ? &CarriedAt(stack->index) : nullptr;
    // All or nothing: asking for 5 of 3 takes 0, not 3. A count of 0 also ends here as nothing
    // taken.
    const int taken = held && count >= 1 && count <= *held ? count : 0;
    ZoneOut(out).Begin(PACKET_ZC_ITEM_DROPPED).U16(2, uint32_t(index)).U16(4, uint32_t(taken));
    if (taken == 0)
        return;
    *held -= taken;
    m_report.dropped += taken;
    // Each piece gets an id of its own from the counter the monsters' drops use too, so pieces
    // lying on one cell can be picked up one by one.
    for (int i = 0; i < taken; ++i) {
        const GroundItem piece{m_nextItemId++, m_map, stack->item, m_x, m_y};
        m_ground.push_back(piece);
        SendItemFell(piece, out);
    }
    SendWeight(out);
    Note("zone server: " + m_playerName + " dropped " + std::to_string(taken) + " of item " +
         std::to_string(index));
}

void DemoZone::OnPickUp(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6)
        return;
    const uint32_t id = ReadU32(p, 2);
    // The map must match as well, since the list holds the items of both maps.
    const auto it = std::find_if(m_ground.begin(), m_ground.end(),
                                 [&](const GroundItem& g) { return g.id == id && g.map == m_map; });
    if (it == m_ground.end())
        return;
    // Reach is a square of two cells each way, diagonals included: from 10,10 an item at 12,8 is
    // near enough, one at 13,10 is not. An item out of reach stays on the ground.
    if (std::abs(it->x - m_x) > 2 || std::abs(it->y - m_y) > 2) {
        // Result 1: the item is out of reach.
        ZoneOut(out).Begin(PACKET_ZC_ITEM_PICKUP_ACK).U8(22, 1);
        return;
    }
    const Stack* stack = StackOfItem(it->item);
    if (!stack)
        return;
    ++CarriedAt(stack->index);
    ++m_report.pickedUp;
    ZoneOut(out)
        .Begin(PACKET_ZC_ITEM_PICKUP_ACK)
        .U16(2, uint32_t(stack->index))
        .U16(4, 1)
        .U16(6, uint32_t(it->item))
        .U8(8, 1)
        .U8(21, uint32_t(stack->type))
        .U8(22, 0);
    ZoneOut(out).Begin(PACKET_ZC_ITEM_DISAPPEAR).U32(2, id);
    // Erased only after the last use of `it`, which this call invalidates.
    m_ground.erase(it);
    SendWeight(out);
}

void DemoZone::OnUseItem(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 4)
        return;
    const int index = ReadU16(p, 2);
    const bool used = index == kPotionIndex && m_progress.potions > 0;
    // Healing stops at the maximum HP, and a potion is spent even when the HP is already full.
    if (used) {
        --m_progress.potions;
        m_progress.hp = std::min(DemoMaxHp(m_progress), m_progress.hp + kPotionHeal);
    }
    // A refusal is answered too. The count is read after the decrement, so it is what remains; any
    // other index reports 0.
    ZoneOut(out)
        .Begin(PACKET_ZC_USE_ITEM_ACK)
        .U16(2, uint32_t(index))
        .U16(4, uint32_t(index == kPotionIndex ? m_progress.potions : 0))
        .U8(6, used ? 1 : 0);
    if (used) {
        SendParam(kHpParam, uint32_t(m_progress.hp), out);
        SendWeight(out);
    }
}

void DemoZone::OnUseSkill(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    // Unlike a refused potion, a wrong skill or too little SP gets no answer at all.
    if (length < 10 || ReadU16(p, 4) != kFirstAidSkill || m_progress.sp < kFirstAidSp)
        return;
    m_progress.sp -= kFirstAidSp;
    m_progress.hp = std::min(DemoMaxHp(m_progress), m_progress.hp + kFirstAidHeal);
    // The player is both source and target, and the amount sent is the full heal even where the
    // maximum HP cut it short.
    ZoneOut(out)
        .Begin(PACKET_ZC_USE_SKILL)
        .U16(2, kFirstAidSkill)
        .U16(4, kFirstAidHeal)
        .U32(6, m_accountId)
        .U32(10, m_accountId)
        .U8(14, 1);
    SendParam(kSpParam, uint32_t(m_progress.sp), out);
    SendParam(kHpParam, uint32_t(m_progress.hp), out);
}

void DemoZone::SendBasicSkill(Bytes& out) const {
    // The same test decides in OnSkillUp whether a raise succeeds; keep the two alike, or the
    // client is offered a raise that is then refused.
    const bool raisable = m_progress.basicSkill < kBasicSkillTop && m_progress.skillPoints > 0;
    ZoneOut(out)
        .Begin(PACKET_ZC_SKILLINFO_UPDATE)
        .U16(2, kBasicSkill)
        .U16(4, uint32_t(m_progress.basicSkill))
        .U8(10, raisable ? 1 : 0);
}

// A point raises the basic skill a level up to its top; a raise refused still answers, so that
// the client stops waiting for it.
void DemoZone::OnSkillUp(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 4 || ReadU16(p, 2) != kBasicSkill)
        return;
    const bool raised = m_progress.basicSkill < kBasicSkillTop && m_progress.skillPoints > 0;
    if (raised) {
        ++m_progress.basicSkill;
        --m_progress.skillPoints;
        ++m_report.skillUps;
        Note("zone server: " + m_playerName + " raised the basic skill to level " +
             std::to_string(m_progress.basicSkill));
    }
    // Sent after the change, so the flag is worked out anew: spending the last point turns it off.
    SendBasicSkill(out);
    if (raised)
        SendParam(kSkillPointParam, uint32_t(m_progress.skillPoints), out);
}

// The zone shows a look change to everyone in view of the wearer; on the demo maps that is the
// player alone.
void DemoZone::SendWeaponLook(Bytes& out) const {
    // Reads the look from m_report, so callers must set it there first.
    ZoneOut(out)
        .Begin(PACKET_ZC_SPRITE_CHANGE)
        .U32(2, m_accountId)
        .U8(6, kWeaponLook)
        .U32(7, uint32_t(m_report.weaponLook));
}

void DemoZone::OnWearEquip(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6 || !m_entered)
        return;
    const int index = ReadU16(p, 2);
    int* worn = index == kWeaponIndex   ? &m_progress.weaponWorn
                : index == kArmourIndex ? &m_progress.armourWorn
                                        : nullptr;
    // An unknown index falls to the armour's location here, but its null `worn` keeps `done`
    // false, so the value goes unused.
    const int location = index == kWeaponIndex ? kWeaponLocation : kArmourLocation;
    // Result 1 puts it on, 0 refuses: only what the player carries and has not put on yet.
    const bool done = worn && *worn == 0 && (ReadU16(p, 4) & location) != 0;
    // The slot stores the location itself: nonzero means worn, and OnTakeOffEquip sends that same
    // value back.
    if (done)
        *worn = location;
    const int look = done && index == kWeaponIndex ? kDemoWeaponItem : 0;
    ZoneOut(out)
        .Begin(PACKET_ZC_WEAR_ACK)
        .U16(2, uint32_t(index))
        .U16(4, done ? uint32_t(location) : 0)
        .U16(6, uint32_t(look))
        .U8(8, done ? 1 : 0);
    if (!done)
        return;
    ++m_report.wears;
    if (index == kWeaponIndex) {
        m_report.weaponLook = look;
        SendWeaponLook(out);
    }
    SendStats(out);
    Note("zone server: " + m_playerName + " puts on item " + std::to_string(index));
}

void DemoZone::OnTakeOffEquip(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 4 || !m_entered)
        return;
    const int index = ReadU16(p, 2);
    int* worn = index == kWeaponIndex   ? &m_progress.weaponWorn
                : index == kArmourIndex ? &m_progress.armourWorn
                                        : nullptr;
    // Copied before the slot is cleared, because the answer needs it. It is 0 both for an unknown
    // index and for gear that is not worn.
    const int location = worn ? *worn : 0;
    // Result 0 leaves everything as it is.
    ZoneOut(out)
        .Begin(PACKET_ZC_TAKEOFF_ACK)
        .U16(2, uint32_t(index))
        .U16(4, uint32_t(location))
        .U8(6, location != 0 ? 1 : 0);
    // This also guards the write below: a nonzero location can only have come through a valid
    // `worn`.
    if (location == 0)
        return;
    *worn = 0;
    ++m_report.takeOffs;
    if (index == kWeaponIndex) {
        m_report.weaponLook = 0;
        SendWeaponLook(out);
    }
    SendStats(out);
    Note("zone server: " + m_playerName + " takes off item " + std::to_string(index));
}
