#pragma once

#include <cstdint>

// SAFER K-64, SK-64 and SK-128 (two 8-byte user keys; equal keys give the 64-bit variants).
inline constexpr int kSaferMaxRounds = 13;
inline constexpr int kSaferScheduleSize = 1 + 8 * (1 + 2 * kSaferMaxRounds);

// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
void SaferBuildTables();
// rounds above 13 are clamped; schedule holds kSaferScheduleSize bytes.
void SaferSetKey(const uint8_t userKey1[8], const uint8_t userKey2[8], int rounds,
                 bool strengthened, uint8_t* schedule);
void SaferEncrypt(const uint8_t in[8], const uint8_t* schedule, uint8_t out[8]);
void SaferDecrypt(const uint8_t in[8], const uint8_t* schedule, uint8_t out[8]);
