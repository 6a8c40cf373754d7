#pragma once
// The records the server's skill notices hand to actors and effects.

#include <cstdint>
#include <vector>

#include "actors/attack_records.h"

class PacketIn;

// Message 37's record: skill id, damage, action type, target id, start time, level, count, cell
// x and y (-1 without a cell), user and target delay.
using SkillRecord = ActorSkillInfo;
// Message 38's record: skill id, start time (the actor reads it as its second word), cell x and
// y, level.
using GroundSkillRecord = CellSkillInfo;

// The point an effect is aimed at (effect message 14): a world position, or for the effects
// that link actors a server id. The id travels exactly beside the floats, which hold it only up
// to 2^24.
struct AimPoint {
    float x = 0, y = 0, z = 0;
    uint32_t id = 0;
    bool hasId = false;

    // (x, the id as a float, 0) with the id carried exactly.
    static AimPoint WithId(float first, uint32_t serverId) {
        AimPoint p;
        p.x = first;
        p.y = float(serverId);
        p.id = serverId;
        p.hasId = true;
        return p;
    }
};

// The item indexes a merge list offers: (length - 4) / 2 of them for a length of at least 4, and
// never more than the packet really holds; a shorter length offers none.
std::vector<uint16_t> MergeListIndexes(const PacketIn& packet);
