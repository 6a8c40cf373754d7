#pragma once
// A running game mode with a world, a camera and one effect that launches primitives the way
// the effect's launcher does, for tests and benchmarks of the effect primitives.

#include <cstdint>
#include <memory>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "gamemode/game_mode.h"

class CTexture;
struct Matrix;

class PrimTestWorld {
public:
    PrimTestWorld();
    ~PrimTestWorld();
    PrimTestWorld(const PrimTestWorld&) = delete;
    PrimTestWorld& operator=(const PrimTestWorld&) = delete;

    // A new primitive of the kind on the effect: in its list and at the end of the world's.
    CEffectPrim* Launch(int kind);
    CWorld& World();
    CView& View();
    // The camera's angles, held: the camera's own step eases toward its targets.
    void SetCamera(float longitude, float latitude);
    void SetWorldName(const char* name);
    // Every object's draw, as the camera's pass draws them over a map.
    void RenderObjects(const Matrix& viewMatrix);
    // Runs the game mode's world steps for one drawn frame.
    void Step(int frameSteps = 1);
    // Deletes the world with its primitives now, while what they hold still lives; nothing is
    // launched after it.
    void EndWorld();

    std::unique_ptr<CVelEffect> m_owner;
    CGameMode m_mode;

private:
    void* m_savedMode = nullptr;
    int m_savedType = 0;
};

// A texture of one colour, made from a bitmap written by the bitmap writer.
CTexture* MakeSolidTexture(uint32_t rgb, int size = 8);
// Entries filed in all of the renderer's lists this frame.
size_t FiledCount();
