#pragma once
// What the demo zone's files share: the numbers of the protocol they use and the demo's own
// values.

#include <cstdint>

namespace demo_zone {

constexpr uint32_t kFirstMonsterId = 110000001;
// Monsters and the wanderer stay inside this square of cells.
constexpr int kFieldLow = 8, kFieldHigh = 32;
constexpr int kSpeed = 150; // ms a cell
constexpr uint32_t kRespawnMs = 10000, kRegenMs = 5000, kBroadcastMs = 180000;
constexpr int kPotionHeal = 40, kRegenHp = 3;
// A new character's values, as the character list gives them and the zone starts from.
constexpr int kStartHp = 120, kStartMaxHp = 150, kStartSp = 40, kStartMaxSp = 40;
constexpr uint32_t kStartZeny = 500;
constexpr int kStartJobLevel = 1, kStartStat = 1, kStartPotions = 5;
constexpr int kTopLevel = 99, kTopStat = 99;
constexpr int kFirstAidSkill = 142, kFirstAidSp = 3, kFirstAidHeal = 5;
// The basic skill starts short of its top level, with points to raise it there.
constexpr int kBasicSkill = 1, kBasicSkillTop = 9, kBasicSkillStart = 6, kStartSkillPoints = 3;
// Inventory indexes of what the player carries.
constexpr int kPotionIndex = 2, kWeaponIndex = 3, kArmourIndex = 4, kDropIndex = 5;
// Where the weapon and the armour are worn, as equipment location bits.
constexpr int kWeaponLocation = 2, kArmourLocation = 16;
// The kind of look a look-change packet changes: the weapon (and the shield in the high half).
constexpr int kWeaponLook = 2;

// Actor kinds of the appearance packets.
constexpr int kCharacterType = 0, kNpcType = 6, kMonsterType = 5;
// Action kinds of the action packet.
constexpr int kHitAction = 0, kSitAction = 2, kStandAction = 3, kRepeatAttack = 7;
// The vanish kind of a defeated actor.
constexpr int kDied = 1;
// Character values by their number in the value packets.
constexpr int kBaseExpParam = 1, kHpParam = 5, kMaxHpParam = 6, kSpParam = 7, kMaxSpParam = 8;
constexpr int kLevelParam = 11, kZenyParam = 20, kNextExpParam = 22, kWeightParam = 24;
constexpr int kMaxWeightParam = 25, kSkillPointParam = 12, kStatusPointParam = 9;
// The six stats (STR to LUK) and their raise costs, by the number of the first.
constexpr int kFirstStatParam = 13, kFirstStatCostParam = 32;

// The menu choice of a dialog closed with its cancel button.
constexpr int kMenuCancelled = 255;

struct MonsterKind {
    int job;
    int hp;
    int exp;
};

const MonsterKind& KindOf(int job);

inline int NextExp(int level) {
    return 50 * level;
}

} // namespace demo_zone
