#pragma once
// The records the cell-skill messages carry by pointer.

#include <cstdint>

// Message 70: a skill used on a ground cell; level 0 takes the learned level.
struct CellSkillUse {
    int32_t skillId = 0;
    int32_t x = 0, y = 0;
    int32_t level = 0;
};

// Message 131: the same with the text the skill writes on the ground.
struct CellSkillTextUse {
    int32_t skillId = 0;
    int32_t x = 0, y = 0;
    int32_t level = 0;
    const char* text = nullptr;
};
