#pragma once
// The steps every per-id behaviour shares: following the owner, the positional and the listener
// sound, the owner's display flags and tint, the animation step and its endless restart, the
// lifetime raise, random draws, the primitive set-up order and key pushes, and the one direction
// helper.

#include <cstdint>

#include "render/math/matrix.h"
#include "render/math/vector.h"
#include "render/math/vector_angle.h"

class CEffectPrim;
class CVelEffect;
class CTexture;
struct PrimElement;

namespace effect_frame {

// The lifetime of an effect meant to run until something else ends it.
constexpr int kEndlessLifetime = 99999999;

// R(n): a draw of the program's one generator, 0 to n-1; 0 for n below 1.
int R(int n);

// The session's lite-effects flag.
bool Lite();
// The owner's position copied onto the effect; nothing without an owner object.
void FollowOwner(CVelEffect& effect);
// A wave at the effect's place seen from the local player (x and z differences, y dy); 250, 40
// and 1.0 as every effect sound.
void PlayEffectSound(const CVelEffect& effect, const char* wave, float dy = 0.0f);
// A wave heard at the listener itself.
void PlayListenerSound(const char* wave);
// At the listener moved up or down by dy.
void PlayListenerSound(const char* wave, float dy);
// The game mode's camera shake (its message 122 with the value).
void ShakeCamera(intptr_t value = 0);
// Sets display flag bits on the owner when they are clear.
void SetOwnerFlag(CVelEffect& effect, uint32_t flag);
// The owner's colour replaced, its alpha kept.
void TintOwner(CVelEffect& effect, int red, int green, int blue);
// The owner's flags cleared once per step after it was drawn.
void ResetOwnerFlags(CVelEffect& effect);
// The animation step at the usual anchor, 80 pixels above the owner.
bool StrStep(CVelEffect& effect);
// An effect that lasts until it is removed starts over before its frame counter would end it.
void EndlessRestart(CVelEffect& effect);
// The lifetime raised to at least frames.
void RaiseLifetime(CVelEffect& effect, int frames);

// A primitive's set-up in its fixed order: launched and kept as the effect's last, then its
// texture table; the sprite copies are taken last by InitSpriteCopies. Null when none was made.
CEffectPrim* LaunchPrim(CVelEffect& effect, int kind, float dx = 0.0f, float dy = 0.0f,
                        float dz = 0.0f);
// The launch the sub-record kinds share: kept as the last, render flags 5, the effect's
// lifetime; their texture tables are their own. Null when none was made.
CEffectPrim* LaunchForEffectLife(CVelEffect& effect, int kind);
// Every sub-record of the primitive switched off.
void QuietAll(CEffectPrim& prim);
// The primitive drawn by its first sub-record alone: every other one off, that one on from frame
// 0.
PrimElement& FirstSubRecordOnly(CEffectPrim& prim);
// The texture table of names; false when it could not be made (the primitive draws blank).
bool SetPrimTextures(CEffectPrim& prim, const char* const* names, int count);
// A sprite primitive's resources, then its copies taken from everything written before: the
// last step of its set-up.
void FinishSpritePrim(CEffectPrim& prim, const char* sprite, const char* action);
// One alpha key: frame, alpha, maximum, pushed in that order.
void PushAlphaKey(CEffectPrim& prim, float frame, float alpha, float maximum);

// A float that a message carried, as an integer when it is finite and fits; 0 otherwise.
int32_t FloatToInt(float value);

// The direction from the effect towards its target point, whole degrees 0-359.
int16_t TargetDirection(const CVelEffect& effect);

// Placing the effect, and the set-up steps the sprite sprays, hits, marks and auras share.

// The effect put k units above the ground under it (0 is the ground without a map).
void GroundSnap(CVelEffect& effect, float k);
// The owner's point on the screen (the effect's own without an owner) into m_strScreenPos x
// and y, where the screen-space kinds draw; nothing without a renderer or a camera.
void ScreenAnchor(CVelEffect& effect);
// value / lifetime x f: the per-frame rate that takes value away over a life; 0 when the
// lifetime is not positive (message 80 may have written that).
float PerFrame(float value, int lifetime, float f = 1.0f);
// The fade starts at lifetime - lifetime / d (integer division); no fade from the start for d
// below 1.
void FadeStart(CEffectPrim& prim, int d);
// The speed falls by half of itself over the primitive's life.
void SpeedDecay(CEffectPrim& prim);
// The point v turned by m.
Vector3d Turned(float x, float y, float z, const Matrix& m);
// Rotations by an angle taken in whole degrees (0 when it is not a finite number that fits): a
// fresh one, or a further turn of m.
void MakeRotX(Matrix& m, float degrees);
void MakeRotY(Matrix& m, float degrees);
void MakeRotZ(Matrix& m, float degrees);
void TurnX(Matrix& m, float degrees);
void TurnY(Matrix& m, float degrees);
// Orientation from whole degrees: about x, then a further turn about y (or the reverse).
void OrientXThenY(CEffectPrim& prim, float x, float y);
void OrientYThenX(CEffectPrim& prim, float y, float x);
// The whole-degree direction away from where the owner faces: 180 less its facing, 0-359 (an
// owner facing 200 gives 340).
int AwayFromFacing(const CVelEffect& effect);
// A UTF-8 resource name of the program in the bytes the resource files use.
const char* Res(const char* utf8);
// One texture by name as the primitive's table.
void OneTexture(CEffectPrim& prim, const char* name);
// Every value and mode of a sub-record's segments set alike.
void FillSegs(PrimElement& s, float value, uint8_t mode);
// A sprite and action pair named in UTF-8 (put in the resource code page), its copies taken
// last.
void FolderSprite(CEffectPrim& prim, const char* sprite, const char* action);

} // namespace effect_frame
