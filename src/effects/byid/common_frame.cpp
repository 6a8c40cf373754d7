/*
 * Gives the per-id effect behaviours small shared steps that act on a CVelEffect, on the object
 * that owns it, or on a CEffectPrim it launches. Primitive set-up has an order: launch, write
 * lifetime, speed and textures, derive fade start and speed decay from those, and take sprite
 * copies last. Owner, player, world, renderer and game mode are fetched anew on each call, and a
 * missing one leads to a fallback value or no action.
 */
#include "effects/byid/common_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "common/random.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "files/altitude.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/view.h"
#include "world/world.h"

namespace effect_frame {

namespace {

constexpr int kSoundFar = 250;
constexpr int kSoundNear = 40;
constexpr float kSoundVolume = 1.0f;

} // namespace

// A negative Rand() leaves a negative remainder, which is clamped to 0. R(4) gives 0 to 3; a count
// below 1 returns before Rand() is called and so uses up no draw.
int R(int n) {
    if (n < 1)
        return 0;
    const int v = Rand() % n;
    return v < 0 ? 0 : v;
}

bool Lite() {
    return g_session.m_minEffect != 0;
}

void FollowOwner(CVelEffect& effect) {
    if (const CRenderObject* owner = effect.OwnerObject())
        effect.m_pos = owner->m_pos;
}

void PlayEffectSound(const CVelEffect& effect, const char* wave, float dy) {
    if (!wave || !*wave || !g_actorWavePlayer)
        return;
    const CRenderObject* player = PrimPlayer();
    // Without a player the offset is taken from the world origin.
    const Vector3d p = player ? player->m_pos : Vector3d{};
    g_actorWavePlayer(wave, effect.m_pos.x - p.x, dy, effect.m_pos.z - p.z, kSoundFar, kSoundNear,
                      kSoundVolume);
}

void PlayListenerSound(const char* wave) {
    PlayListenerSound(wave, 0.0f);
}

void PlayListenerSound(const char* wave, float dy) {
    if (wave && *wave && g_actorWavePlayer)
        g_actorWavePlayer(wave, 0.0f, dy, 0.0f, kSoundFar, kSoundNear, kSoundVolume);
}

void ShakeCamera(intptr_t value) {
    if (CGameServices* mode = GameServices())
        mode->SendMsg(MM_SHAKE_VIEW, value, 0, 0, 0);
}

void SetOwnerFlag(CVelEffect& effect, uint32_t flag) {
    if (CRenderObject* owner = effect.OwnerObject())
        owner->m_displayFlags |= flag;
}

void TintOwner(CVelEffect& effect, int red, int green, int blue) {
    if (CRenderObject* owner = effect.OwnerObject())
        owner->SetColor(-1, red, green, blue);
}

// Clearing m_isDrawn along with the flags makes a repeated call do nothing until the owner is
// marked drawn again. With several effects on one owner, the first call clears, and flags that
// SetOwnerFlag adds after it survive the later calls.
void ResetOwnerFlags(CVelEffect& effect) {
    CRenderObject* owner = effect.OwnerObject();
    if (owner && g_frameSteps > 0 && owner->m_isDrawn == 1) {
        owner->m_displayFlags = 0;
        owner->m_isDrawn = 0;
    }
}

bool StrStep(CVelEffect& effect) {
    return effect.UpdateStrAnimation(0.0f, -80.0f, 0.0f);
}

void EndlessRestart(CVelEffect& effect) {
    // An equality test: only frame 99999998 matches, so this has to be called on every frame.
    if (effect.m_frame == kEndlessLifetime - 1) {
        effect.m_frame = 0;
        effect.m_lifetime = kEndlessLifetime;
    }
}

void RaiseLifetime(CVelEffect& effect, int frames) {
    if (effect.m_lifetime < frames)
        effect.m_lifetime = frames;
}

CEffectPrim* LaunchPrim(CVelEffect& effect, int kind, float dx, float dy, float dz) {
    CEffectPrim* prim = effect.LaunchEffectPrim(kind, dx, dy, dz);
    // A failed launch leaves the previous primitive in m_prim, so callers must test the returned
    // pointer instead.
    if (prim)
        effect.m_prim = prim;
    return prim;
}

CEffectPrim* LaunchForEffectLife(CVelEffect& effect, int kind) {
    CEffectPrim* prim = LaunchPrim(effect, kind);
    if (!prim)
        return nullptr;
    prim->m_renderFlags = 5;
    // Copied once, so a RaiseLifetime on the effect after this launch does not lengthen the
    // primitive.
    prim->m_lifetime = effect.m_lifetime;
    return prim;
}

void QuietAll(CEffectPrim& prim) {
    for (PrimElement& e : prim.m_elements)
        e.state = 0;
}

PrimElement& FirstSubRecordOnly(CEffectPrim& prim) {
    QuietAll(prim);
    PrimElement& e = prim.m_elements[0];
    e.state = 1;
    e.frame = 0;
    return e;
}

bool SetPrimTextures(CEffectPrim& prim, const char* const* names, int count) {
    if (!names || count < 1)
        return false;
    prim.m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]);
    if (!prim.m_textures) {
        // The count must match the table: with no table it drops to 0, so a stale count cannot
        // index a null array. Bad arguments return earlier and leave the old table in place.
        prim.m_frameCount = 0;
        return false;
    }
    prim.m_frameCount = count;
    for (int i = 0; i < count; ++i)
        prim.m_textures[size_t(i)] = g_textureCache.GetTexture(names[i], false);
    return true;
}

void FinishSpritePrim(CEffectPrim& prim, const char* sprite, const char* action) {
    if (sprite)
        prim.AssignSpriteRes(sprite);
    if (action)
        prim.AssignActRes(action);
    prim.InitSpriteCopies();
}

void PushAlphaKey(CEffectPrim& prim, float frame, float alpha, float maximum) {
    // The three lists run in parallel by index, so every key must add one entry to each.
    prim.m_keyFrames.push_back(frame);
    prim.m_keyValues.push_back(alpha);
    prim.m_keyValues2.push_back(maximum);
}

int32_t FloatToInt(float value) {
    // Casting a float outside the int32 range is undefined, hence the test first. The cast drops
    // the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f)
        return 0;
    return int32_t(value);
}

int16_t TargetDirection(const CVelEffect& effect) {
    return VectorAngle(effect.m_targetPos.x - effect.m_pos.x,
                       effect.m_targetPos.z - effect.m_pos.z);
}

// Placing the effect, and the set-up steps the sprite sprays, hits, marks and auras share.

void GroundSnap(CVelEffect& effect, float k) {
    const CWorld* world = PrimWorld();
    const float ground =
        world && world->m_attr ? world->m_attr->GetHeight(effect.m_pos.x, effect.m_pos.z) : 0.0f;
    // Smaller y is higher: ground at 10 with k 4 puts the effect at 6.
    effect.m_pos.y = ground - k;
}

void ScreenAnchor(CVelEffect& effect) {
    const CGameServices* mode = GameServices();
    if (!g_renderer || !mode || !mode->View())
        return;
    const CRenderObject* owner = effect.OwnerObject();
    TLVertex v;
    g_renderer->ProjectVertex(owner ? owner->m_pos : effect.m_pos, mode->View()->m_viewMatrix, v);
    effect.m_strScreenPos.x = v.x;
    effect.m_strScreenPos.y = v.y;
}

float PerFrame(float value, int lifetime, float f) {
    return lifetime > 0 ? value / float(lifetime) * f : 0.0f;
}

void FadeStart(CEffectPrim& prim, int d) {
    // Reads the lifetime, so set that first. Lifetime 50 with d 4 starts the fade at 50 - 12 = 38;
    // a d above the lifetime gives the lifetime itself.
    prim.m_fadeStartFrame = d > 0 ? prim.m_lifetime - prim.m_lifetime / d : 0;
}

void SpeedDecay(CEffectPrim& prim) {
    // Needs speed and lifetime already written. Speed 2 over 40 frames gives -0.025 a frame, which
    // takes off 1 in all.
    prim.m_speedAccel = PerFrame(prim.m_speed, prim.m_lifetime) * -0.5f;
}

Vector3d Turned(float x, float y, float z, const Matrix& m) {
    Vector3d v;
    v.Transform(Vector3d{x, y, z}, m);
    return v;
}

void MakeRotX(Matrix& m, float degrees) {
    m.MakeRotationX(GetRadian(FloatToInt(degrees)));
}

void MakeRotY(Matrix& m, float degrees) {
    m.MakeRotationY(GetRadian(FloatToInt(degrees)));
}

void MakeRotZ(Matrix& m, float degrees) {
    m.MakeRotationZ(GetRadian(FloatToInt(degrees)));
}

void TurnX(Matrix& m, float degrees) {
    m.RotateX(GetRadian(FloatToInt(degrees)));
}

void TurnY(Matrix& m, float degrees) {
    m.RotateY(GetRadian(FloatToInt(degrees)));
}

void OrientXThenY(CEffectPrim& prim, float x, float y) {
    // The first call replaces the old orientation and the second turns the result; swapping the
    // axes gives a different orientation, which is why OrientYThenX exists.
    MakeRotX(prim.m_orientation, x);
    TurnY(prim.m_orientation, y);
}

void OrientYThenX(CEffectPrim& prim, float y, float x) {
    MakeRotY(prim.m_orientation, y);
    TurnX(prim.m_orientation, x);
}

int AwayFromFacing(const CVelEffect& effect) {
    const CRenderObject* owner = effect.OwnerObject();
    const float facing = owner ? owner->m_roty : 0.0f;
    // Whole degrees, wrapped: a facing far outside a turn still gives a direction.
    const int t = FloatToInt(180.0f - facing) % 360;
    // The remainder keeps its sign in C++: facing 600 gives -420, then -60, then 300. Without an
    // owner the result is 180.
    return t < 0 ? t + 360 : t;
}

void OneTexture(CEffectPrim& prim, const char* name) {
    // The address of the local parameter is enough, because SetPrimTextures reads the names during
    // the call and stores only textures.
    SetPrimTextures(prim, &name, 1);
}

void FillSegs(PrimElement& s, float value, uint8_t mode) {
    std::fill(std::begin(s.values), std::end(s.values), value);
    // The length comes from values, so modes must have at least as many entries.
    std::fill(s.modes, s.modes + std::size(s.values), mode);
}

CEffectPrim* LaunchOneTexture(CVelEffect& effect, int kind, const char* texture, float scale) {
    CEffectPrim* p = LaunchForEffectLife(effect, kind);
    if (!p)
        return nullptr;
    OneTexture(*p, TextureName(texture));
    p->m_scale = scale;
    return p;
}

const char* Res(const char* utf8) {
    constexpr int kResCodePage = 949;
    return CodePageLiteral(utf8, kResCodePage);
}

void FolderSprite(CEffectPrim& prim, const char* sprite, const char* action) {
    FinishSpritePrim(prim, Res(sprite), Res(action));
}

} // namespace effect_frame
