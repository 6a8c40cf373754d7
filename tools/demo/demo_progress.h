#pragma once
// What a demo character has made of itself: level, experience, stats, points, money, what it
// carries and what it wears. Each character keeps it in a text file of its own in the demo
// folder, one "<key> <values>" line per value and an "end" line last, so that a cut file shows.

#include <array>
#include <cstdint>
#include <string>

#include "demo_zone_rules.h"

struct DemoProgress {
    int level = 1;
    int exp = 0;
    std::array<int, 6> stats{1, 1, 1, 1, 1, 1}; // STR, AGI, VIT, INT, DEX, LUK
    int statusPoints = 0;
    int skillPoints = demo_zone::kStartSkillPoints;
    int basicSkill = demo_zone::kBasicSkillStart;
    uint32_t zeny = demo_zone::kStartZeny;
    int hp = demo_zone::kStartHp;
    int sp = demo_zone::kStartSp;
    int potions = demo_zone::kStartPotions;
    int drops = 0;
    // Where the weapon and the armour are worn; 0 while they are carried.
    int weaponWorn = 0, armourWorn = 0;

    bool operator==(const DemoProgress&) const = default;
};

// The file of a character in the demo folder.
std::string DemoProgressPath(const std::string& folder, uint32_t charId);

enum class DemoProgressRead {
    kRead,     // the file's values
    kFresh,    // no file: a new character's values
    kSetAside, // a cut or corrupt file, renamed aside (setAside names it): a new character's values
};

// Reads the character's file into progress; a file that is cut, holds a line it cannot read or
// a value out of range is renamed aside (its name with ".bad" and a number when needed).
DemoProgressRead LoadDemoProgress(const std::string& path, DemoProgress* progress,
                                  std::string* setAside);

// Writes a temporary file and renames it over the old one; false when it failed.
bool SaveDemoProgress(const std::string& path, const DemoProgress& progress);
