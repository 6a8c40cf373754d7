#pragma once
// The steps the owner-sprite, ring, quad, bolt and projectile behaviours share on top of the
// common frame: following the player, fading in, the lite-aware frame period, the clamped source
// values, starting a sprite action, the decays of a rate over a primitive's life and the aim at
// the target point.

#include "effects/byid/common_frame.h"

class CEffectPrim;
class CVelEffect;

namespace owner_steps {

using effect_frame::Lite;
using effect_frame::Res;

// The local player's position onto the effect; nothing without a player.
void FollowPlayer(CVelEffect& effect);

// Alpha 0 rising to the primitive's alpha maximum over n frames.
void FadeIn(CEffectPrim& prim, float n);

// True on the frames that are a multiple of k, or of kLite while the lite flag is on.
bool EveryFrames(const CVelEffect& effect, int k, int kLite);

// The first source value at least a hair above 0 and the second at least 1, written back.
void ClampAuxParams(CVelEffect& effect);
// The sprite's action n started over at its first frame with the action's own delay.
void StartAction(CEffectPrim& prim, int n);

// The rate of each over the primitive's life, times f.
void ScaleDecay(CEffectPrim& prim, float f);
void VertDecay(CEffectPrim& prim, float f);
void RadiusDecay(CEffectPrim& prim, float f);

// The primitive faces the target point turned by turn degrees and flies to it over its life
// (negative speed along its own frame); its frame turned to match.
void AimAtTarget(CEffectPrim& prim, const CVelEffect& effect, float turn = 0.0f);
// The primitive lobbed at the target point over its life: it faces the point and flies to it,
// rises at 3.5 and tumbles at -2 a frame, both slowing by twice themselves over the life, rolled
// by roll, drifting along its heading, with 12 sprite copies.
void LobAtTarget(CEffectPrim& prim, const CVelEffect& effect, float roll);

} // namespace owner_steps
