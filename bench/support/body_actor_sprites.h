#pragma once
// The sprites of the world frame benchmarks' actors: a three-layer body of 16 x 24 frames in
// every action and direction, and a one-layer shadow, written to the benchmark's data folder.

#include "support/bench_frames.h"
#include "support/sprite_writers.h"

inline void PutBodyActorSprites() {
    SpriteFixture spr;
    for (int i = 0; i < 3; ++i) {
        SpriteFrameFixture f;
        f.width = 16;
        f.height = 24;
        f.indexes.assign(16 * 24, uint8_t(1 + i));
        spr.paletteFrames.push_back(f);
    }
    for (int i = 4; i < 16; ++i)
        spr.palette[size_t(i)] = 200;
    PutBenchFile("data/sprite/body.spr", WriteSprite(spr));
    PutBenchFile("data/sprite/shadow.spr", WriteSprite(spr));
    ActionFixture act;
    ActionFrameFixture frame;
    for (int l = 0; l < 3; ++l) {
        ActionLayerFixture layer;
        layer.x = -8;
        layer.y = -24 + 4 * l;
        layer.spriteIndex = l;
        frame.layers.push_back(layer);
    }
    act.actions.assign(104, std::vector<ActionFrameFixture>(8, frame));
    PutBenchFile("data/sprite/body.act", WriteAction(act));
    ActionFixture shadow;
    ActionFrameFixture sframe;
    ActionLayerFixture slayer;
    slayer.x = -8;
    slayer.y = -4;
    sframe.layers = {slayer};
    shadow.actions = {{sframe}};
    PutBenchFile("data/sprite/shadow.act", WriteAction(shadow));
}
