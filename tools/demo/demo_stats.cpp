/*
 * Works out a character's numbers from its stats, level and worn gear without changing the
 * progress passed in. The fight functions build on DeriveStats, so a change to attack or defence
 * there also moves damage dealt and taken. Divisions are on integers and drop the remainder.
 */
#include "demo_stats.h"

#include <algorithm>

#include "demo_zone_rules.h"

using namespace demo_zone;

namespace {

// Indexes DemoProgress::stats, so the order must match the stored one.
enum Stat { kStr, kAgi, kVit, kInt, kDex, kLuk };

// What each item the demo knows weighs, and what its piece of gear adds.
constexpr int kPotionWeight = 7, kKnifeWeight = 40, kShirtWeight = 10, kJellyWeight = 1;
constexpr int kKnifeAtk = 17, kShirtDef = 2;

} // namespace

std::array<int, 14> DemoDerived::Values() const {
    return {atk,     weaponAtk, matkMax, matkMin,      armourDef, vitDef,    mdef,
            intMdef, hit,       flee,    perfectDodge, critical,  aspdDelay, plusAspd};
}

DemoDerived DeriveStats(const DemoProgress& p) {
    const auto& s = p.stats;
    DemoDerived d;
    // The squared tens make STR jump at each ten: 29 adds 29 + 4, 30 adds 30 + 9.
    d.atk = 10 + s[kStr] + (s[kStr] / 10) * (s[kStr] / 10) + s[kDex] / 5 + s[kLuk] / 5;
    d.weaponAtk = p.weaponWorn != 0 ? kKnifeAtk : 0;
    d.matkMax = s[kInt] + (s[kInt] / 5) * (s[kInt] / 5);
    d.matkMin = s[kInt] + (s[kInt] / 7) * (s[kInt] / 7);
    d.armourDef = p.armourWorn != 0 ? kShirtDef : 0;
    d.vitDef = s[kVit];
    d.intMdef = s[kInt];
    d.hit = p.level + s[kDex];
    d.flee = p.level + s[kAgi];
    d.perfectDodge = 1 + s[kLuk] / 10;
    d.critical = 1 + s[kLuk] / 3;
    // AGI 20 with DEX 8 gives 150 + 22 / 4 = 155, a delay of 450; the cap of 190 keeps the delay
    // at 100 or more.
    const int aspd = std::min(190, 150 + (s[kAgi] + s[kDex] / 4) / 4);
    d.aspdDelay = 2000 - 10 * aspd;
    return d;
}

int DemoMaxHp(const DemoProgress& p) {
    return kStartMaxHp - 25 + 20 * p.level + 5 * p.stats[kVit];
}

int DemoMaxSp(const DemoProgress& p) {
    return kStartMaxSp - 5 + 5 * p.stats[kInt];
}

int DemoCarriedWeight(const DemoProgress& p) {
    // Knife and shirt count whether worn or not.
    return p.potions * kPotionWeight + p.drops * kJellyWeight + kKnifeWeight + kShirtWeight;
}

int DemoMaxWeight(const DemoProgress& p) {
    return 2000 + 30 * p.stats[kStr];
}

int DemoRaiseCost(int statValue) {
    // Value 10 costs 2, value 11 costs 3.
    return 2 + (statValue - 1) / 10;
}

int DemoStatusPointsFor(int level) {
    return 3 + level / 5;
}

int DemoPlayerDamage(const DemoProgress& p) {
    const DemoDerived d = DeriveStats(p);
    return d.atk + d.weaponAtk;
}

int DemoDamageTaken(const DemoProgress& p, int raw) {
    const DemoDerived d = DeriveStats(p);
    return std::max(1, raw - d.armourDef - d.vitDef / 5);
}
