#pragma once
// The sprites of the benchmarks' player characters: six layers (body, head, two headgear, weapon
// and shield), one frame in every action for the given number of directions, and the layer order
// file, written to the benchmark's data folder.

#include <string>
#include <vector>

#include "actors/pc.h"
#include "support/bench_frames.h"
#include "support/sprite_writers.h"

constexpr int kPlayerActions = 104;
// The sprite names of the player's layers; an empty name is a layer the players do not wear.
constexpr const char* kPlayerLayers[] = {"body", "head",   "acc1", "acc2",
                                         "",     "weapon", "",     "shield"};

inline void PutPlayerLayerSprites(int directions) {
    for (int l = 0; l < PC_LAYER_COUNT; ++l) {
        if (!*kPlayerLayers[l])
            continue;
        SpriteFixture spr;
        SpriteFrameFixture f;
        f.width = 16;
        f.height = l == 0 ? 32 : 16;
        f.indexes.assign(size_t(f.width) * f.height, uint8_t(1 + l));
        spr.paletteFrames.push_back(f);
        for (int i = 4; i < 40; ++i)
            spr.palette[size_t(i)] = uint8_t(60 * l);
        PutBenchFile(std::string("data/sprite/pc/") + kPlayerLayers[l] + ".spr", WriteSprite(spr));
        ActionLayerFixture layer;
        layer.x = -8;
        layer.y = l == 0 ? -32 : -40 + 4 * l;
        ActionFrameFixture frame;
        if (l == PC_LAYER_HEAD) {
            ActionLayerFixture none;
            none.spriteIndex = -1;
            frame.layers = {none, layer};
        } else {
            frame.layers = {layer};
        }
        ActionFixture act;
        act.actions.assign(kPlayerActions,
                           std::vector<ActionFrameFixture>(size_t(directions), frame));
        PutBenchFile(std::string("data/sprite/pc/") + kPlayerLayers[l] + ".act", WriteAction(act));
    }
    LayeredImageFixture imf;
    imf.layers.resize(2);
    imf.layers[0].assign(kPlayerActions,
                         std::vector<LayeredImageFrame>(size_t(directions), {1, 0, 0}));
    imf.layers[1].assign(kPlayerActions,
                         std::vector<LayeredImageFrame>(size_t(directions), {0, 0, 0}));
    PutBenchFile("data/imf/pc.imf", WriteLayeredImage(imf));
}
