#pragma once
// Records the actors pass with their messages and keep for the AI.

#include <cstdint>

// A hit that lands on its target when its due time comes.
struct ActorHitInfo {
    uint32_t targetId = 0;
    int32_t message = 0;
    int32_t value = 0;
    uint32_t dueTime = 0;
    uint32_t attackerId = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t hitEffect = 0;
    int32_t secondEffect = 0;
    int32_t total = 0;
    float hurtFactor = 0.0f;
    int32_t flag = 0;
};

// One AI command: the command number and five words.
struct AICommandMsg {
    int32_t value[6] = {0, 0, 0, 0, 0, 0};
};

// The record of AM_STATUS_OPTIONS: the body, effect and health words and the pick tag.
struct ActorStatusOptions {
    int32_t bodyState = 0;
    int32_t effectState = 0;
    int32_t healthState = 0;
    int32_t pickTag = 0;
};
