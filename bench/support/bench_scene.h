#pragma once
// The world frame scenes of the benchmarks, built once on the first benchmark that needs them and
// not at all without an OpenGL context.

#include <memory>
#include <vector>

#include "gamemode/game_mode.h"
#include "render/math/matrix.h"
#include "support/filed_quads.h"
#include "support/world_scene.h"

// A world frame scene: its game mode, the camera's matrix and the quads of its first frame (for
// RunFrames), built once on the sprite device.
struct SpriteFrameScene {
    std::unique_ptr<CGameMode> mode;
    Matrix view;
    std::vector<FiledQuad> filed;
    bool ready = false;

    template <class Build> bool StartOnce(int width, int height, Build build) {
        if (ready)
            return true;
        if (!StartSpriteBenchDevice(width, height))
            return false;
        ready = build();
        return ready;
    }
};
