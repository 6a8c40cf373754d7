#include "effects/byid/common_frame.h"

#include <cmath>
#include <new>

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "gamemode/game_mode.h"
#include "render/device/texture_manager.h"

namespace effect_frame {

namespace {

constexpr int kSoundFar = 250;
constexpr int kSoundNear = 40;
constexpr float kSoundVolume = 1.0f;

} // namespace

int R(int n) {
    if (n < 1)
        return 0;
    const int v = Rand() % n;
    return v < 0 ? 0 : v;
}

void FollowOwner(CVelEffect& effect) {
    if (const CRenderObject* owner = effect.OwnerObject())
        effect.m_pos = owner->m_pos;
}

void PlayEffectSound(const CVelEffect& effect, const char* wave, float dy) {
    if (!wave || !*wave || !g_actorWavePlayer)
        return;
    const CRenderObject* player = PrimPlayer();
    const Vector3d p = player ? player->m_pos : Vector3d{};
    g_actorWavePlayer(wave, effect.m_pos.x - p.x, dy, effect.m_pos.z - p.z, kSoundFar, kSoundNear,
                      kSoundVolume);
}

void PlayListenerSound(const char* wave) {
    if (wave && *wave && g_actorWavePlayer)
        g_actorWavePlayer(wave, 0.0f, 0.0f, 0.0f, kSoundFar, kSoundNear, kSoundVolume);
}

void ShakeCamera(intptr_t value) {
    if (CGameMode* mode = g_modeMgr.GetGameMode())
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
    if (prim)
        effect.m_prim = prim;
    return prim;
}

bool SetPrimTextures(CEffectPrim& prim, const char* const* names, int count) {
    if (!names || count < 1)
        return false;
    prim.m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]);
    if (!prim.m_textures) {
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
    prim.m_keyFrames.push_back(frame);
    prim.m_keyValues.push_back(alpha);
    prim.m_keyValues2.push_back(maximum);
}

int32_t FloatToInt(float value) {
    if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f)
        return 0;
    return int32_t(value);
}

int16_t TargetDirection(const CVelEffect& effect) {
    return VectorAngle(effect.m_targetPos.x - effect.m_pos.x,
                       effect.m_targetPos.z - effect.m_pos.z);
}

} // namespace effect_frame
