#pragma once
// The lifetime in world steps of every effect id.

#include <array>
#include <cstdint>

constexpr int kEffectLifetimeCount = 1024;
constexpr int kLastEffectWithLifetime = 1006;

extern const std::array<int32_t, kEffectLifetimeCount> g_effectLifetime;

// The table's lifetime of an id; 0 for a negative id and for every id after the last effect.
int32_t EffectLifetime(int effectId);
