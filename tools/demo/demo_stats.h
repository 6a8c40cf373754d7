#pragma once
// The demo's rules for what a character's stats, level and gear make of it: the values the
// status window shows, its hit points, what it can carry and what the next stat costs.

#include <array>

#include "demo_progress.h"

// The derived values of the stat packet, by their parameter numbers 41 to 54.
struct DemoDerived {
    int atk = 0, weaponAtk = 0;      // 41, 42: from STR, DEX, LUK and from the worn weapon
    int matkMax = 0, matkMin = 0;    // 43, 44: from INT
    int armourDef = 0, vitDef = 0;   // 45, 46: from the worn armour and from VIT
    int mdef = 0, intMdef = 0;       // 47, 48
    int hit = 0, flee = 0;           // 49, 50: from the level with DEX and AGI
    int perfectDodge = 0;            // 51
    int critical = 0;                // 52
    int aspdDelay = 0, plusAspd = 0; // 53 (the window shows (2000 - it) / 10), 54

    std::array<int, 14> Values() const;
};

DemoDerived DeriveStats(const DemoProgress& p);
int DemoMaxHp(const DemoProgress& p);
int DemoMaxSp(const DemoProgress& p);
// Weights in the game's units; the weight values travel in tenths of them.
int DemoCarriedWeight(const DemoProgress& p);
int DemoMaxWeight(const DemoProgress& p);
// Status points a raise of a stat of that value takes.
int DemoRaiseCost(int statValue);
// Status points a level-up to that level gives.
int DemoStatusPointsFor(int level);
// What one hit of the player does, before the roll of 75 to 125 %.
int DemoPlayerDamage(const DemoProgress& p);
// What a monster's hit of raw damage leaves after the armour and VIT, at least 1.
int DemoDamageTaken(const DemoProgress& p, int raw);
