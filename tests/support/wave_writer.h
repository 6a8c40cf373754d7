#pragma once
// Small PCM wave files written without any outside tool.

#include <cstdint>
#include <vector>

// 16-bit mono PCM at the given rate: a square tone of the given period in samples, or silence
// when the period is 0.
std::vector<uint8_t> MakePcmWave(int rate, int samples, int period = 0, int16_t level = 4000);
