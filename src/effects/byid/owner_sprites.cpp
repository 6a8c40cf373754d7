/*
 * Launches sprite primitives for a handful of effects and fills in their offset, scale, animation
 * and resources. SetRoutines puts the functions into the routine entries, and the effect rows
 * reach them through those. A routine may be called on every frame of its effect, but it launches
 * only on frame 0 and returns true on every path, also when no primitive could be made. After that
 * frame the primitive runs on the values it was given.
 */
#include "effects/byid/owner_sprites.h"

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace owner_sprites {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;
using namespace owner_steps;
using effect_frame::FadeStart;
using effect_frame::FloatToInt;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::OrientXThenY;

// The one sprite of an owner sprite: on the first frame only, after its wave (none for null), at
// the owner for the effect's lifetime; null on the other frames or when none was made.
CEffectPrim* FirstFrameSprite(CVelEffect& effect, const char* wave = nullptr) {
    // Done before the frame test, so the effect keeps following its owner on the later frames,
    // when no sprite is returned.
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return nullptr;
    effect_frame::PlayEffectSound(effect, wave);
    CEffectPrim* prim = LaunchPrim(effect, 5);
    if (prim)
        prim->m_lifetime = effect.m_lifetime;
    return prim;
}

bool ChristmasSprite(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = FirstFrameSprite(effect);
    if (!prim)
        return true;
    prim->m_flags |= 0x200;
    // Replaces the effect's lifetime, which FirstFrameSprite has just copied in.
    prim->m_lifetime = 125;
    prim->m_ownerOffset.y = -10.0f;
    // Has to come before the interval is read: it raises the second value to at least 1, so the
    // conversion to int cannot give 0.
    ClampAuxParams(effect);
    prim->m_animInterval = FloatToInt(effect.m_auxParams[1]);
    prim->AssignSpriteRes(Res("이팩트\\크리스마스.spr"));
    prim->AssignActRes(Res("이팩트\\크리스마스.act"));
    const int c = R(10);
    // One draw picks both scale and action: 7 leaves remainder 1, so scale 0.01 with action 3,
    // while 6 gives scale 1 with the same action.
    prim->m_scale = c % 3 == 1 ? 0.01f : 1.0f;
    StartAction(*prim, c / 2);
    prim->InitSpriteCopies();
    return true;
}

bool TorchSprite(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = FirstFrameSprite(effect);
    if (!prim)
        return true;
    prim->m_flags |= 0x200;
    prim->m_ownerOffset.y = -10.0f;
    ClampAuxParams(effect);
    prim->m_scale = effect.m_auxParams[0];
    prim->m_animInterval = FloatToInt(effect.m_auxParams[1]);
    FolderSprite(*prim, "이팩트\\torch_01.spr", "이팩트\\torch_01.act");
    return true;
}

bool ThunderStormSprite(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = FirstFrameSprite(effect, "effect\\EF_ThunderStorm.wav");
    if (!prim)
        return true;
    prim->m_renderFlags |= 0x200;
    prim->m_flags |= 0x200;
    prim->m_ownerOffset.y = -4.5f;
    prim->m_animInterval = 2;
    prim->m_scale = 2.5f;
    FolderSprite(*prim, "이팩트\\썬더스톰.spr", "이팩트\\썬더스톰.act");
    return true;
}

bool AquaSprite(CVelEffect& effect, const CallArgs&) {
    CEffectPrim* prim = FirstFrameSprite(effect, "effect\\EF_Aqua.wav");
    if (!prim)
        return true;
    prim->m_ownerOffset.y = -20.0f;
    prim->m_animInterval = 2;
    prim->m_loopAnim = 0;
    FolderSprite(*prim, "이팩트\\성수뜨기.spr", "이팩트\\성수뜨기.act");
    return true;
}

bool PoisonHitSprite(CVelEffect& effect, const CallArgs&) {
    // Does not go through FirstFrameSprite, so this effect neither follows its owner here nor
    // plays a wave.
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 5);
    if (!prim)
        return true;
    prim->m_lifetime = effect.m_lifetime;
    prim->m_scale = 1.5f;
    prim->m_animInterval = 2;
    prim->m_flags |= 0x200;
    prim->m_loopAnim = 0;
    FolderSprite(*prim, "이팩트\\PoisonHit.spr", "이팩트\\PoisonHit.act");
    return true;
}

bool ChimneySmokePuffs(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int puffs = R(4) + 1;
    for (int i = 0; i < puffs; ++i) {
        CEffectPrim* prim = LaunchPrim(effect, 5);
        // A failed launch costs only this puff; the loop goes on to the next.
        if (!prim)
            continue;
        prim->m_lifetime = effect.m_lifetime;
        // Drawn in turn: the order of a call's arguments is not fixed.
        const float x = float(R(30) + 75);
        const float y = float(R(360));
        OrientXThenY(*prim, x, y);
        prim->m_ownerOffset.y = -9.0f;
        prim->m_angleZSpeed = 0.75f;
        // A draw of 2 gives (2 + 3) / 10, a speed of 0.5; the division is in float, so the
        // fraction is kept.
        prim->m_speed = float(R(3) + 3) / 10.0f;
        prim->m_scale = 1.5f;
        FadeStart(*prim, 3);
        FolderSprite(*prim, "이팩트\\굴뚝연기.spr", "이팩트\\굴뚝연기.act");
    }
    return true;
}

} // namespace

// Has to run before an effect uses these entries, since it is what sets their function pointers.
// Row 622 of the upper table, for one, names ProcThunderStormSprite and gets ThunderStormSprite
// through it.
void SetRoutines() {
    effect_rows::OwnRoutine(165)->fn = &ChristmasSprite;
    effect_rows::OwnRoutine(47)->fn = &TorchSprite;
    effect_rows::ProcThunderStormSprite.fn = &ThunderStormSprite;
    effect_rows::OwnRoutine(39)->fn = &AquaSprite;
    effect_rows::OwnRoutine(53)->fn = &PoisonHitSprite;
    effect_rows::OwnRoutine(44)->fn = &ChimneySmokePuffs;
}

} // namespace owner_sprites
