#pragma once
// The sprites the effect benchmarks' families ask for: a 16 x 16 white sprite of one frame in one
// action under each name, in the sprite folder of the benchmark's data.

#include <string>
#include <vector>

#include "support/bench_frames.h"
#include "support/sprite_writers.h"

template <size_t N> void PutWhiteSprites(const char* const (&names)[N]) {
    const std::vector<uint8_t> spr = WriteSprite(WhiteSquareSprite(16));
    const std::vector<uint8_t> act = WriteAction(OneLayerActions(16));
    for (const char* name : names) {
        PutBenchFile(std::string("data/sprite/") + name + ".spr", spr);
        PutBenchFile(std::string("data/sprite/") + name + ".act", act);
    }
}
