/*
 * Creates skill units, corpses, effect launchers and arrow or attack effects, and hands them to
 * the world's object list. Apart from skill units, they follow one sequence: allocate through
 * NewWorldObject, set up by fields or a start message, then register with AddWorldObject. Without
 * a world or memory the request is dropped.
 */
#include <algorithm>
#include <new>

#include "actors/effect_carriers.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "actors/small_objects.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "world/world.h"

namespace {

// The world's object list takes the object; without a world nothing is made.
template <class T, class... Args> T* NewWorldObject(CWorld* world, Args&&... args) {
    if (!world)
        return nullptr;
    // Only allocates; the caller must still pass the object to AddWorldObject, or nothing will
    // hold it once the caller returns.
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

} // namespace

// A null object is ignored, so the list gains no empty entries from here.
void CGameMode::AddWorldObject(CGameObject* object) {
    if (m_world && object)
        m_world->m_objects.push_back(object);
}

CSkill* CGameMode::MakeSkillUnit(uint32_t unitId, bool graffiti) {
    if (!m_world)
        return nullptr;
    CSkill* unit = graffiti ? new (std::nothrow) CGraffiSkill : new (std::nothrow) CSkill;
    if (!unit)
        return nullptr;
    unit->m_objectId = unitId;
    unit->m_gid = unitId;
    // The same pointer goes into both lists, so code that deletes a unit has to take it out of
    // both.
    m_world->m_objects.push_back(unit);
    m_world->m_skills.push_back(unit);
    return unit;
}

void CGameMode::MakeCorpse(const Vector3d& pos, const char* actName, const char* sprName,
                           int action, int frame, float angle) {
    auto* corpse = NewWorldObject<CCorpse>(m_world.get());
    if (!corpse)
        return;
    corpse->m_pos = pos;
    // Null names become empty strings before they reach the resource calls.
    corpse->AssignActRes(actName ? actName : "");
    corpse->AssignSpriteRes(sprName ? sprName : "");
    corpse->m_roty = angle;
    // Base and current action start out equal, and the frame is set separately as the current
    // motion.
    corpse->m_baseAction = corpse->m_curAction = action;
    corpse->m_curMotion = frame;
    AddWorldObject(corpse);
}

void CGameMode::SpawnEffectLauncher(int effectId, const Vector3d& pos, int lifetime, int value) {
    auto* launcher = NewWorldObject<CDummyEffectLauncher>(m_world.get());
    if (!launcher)
        return;
    EffectLauncherStart start;
    start.pos = pos;
    start.effectId = effectId;
    start.life = lifetime;
    start.value = value;
    launcher->SendMsg(nullptr, AM_CARRIER_START, reinterpret_cast<intptr_t>(&start), 0, 0);
    AddWorldObject(launcher);
}

void CGameMode::ShootArrowEffect(const Vector3d& from, const Vector3d& to, int startDelay) {
    auto* arrow = NewWorldObject<CArrowEffect>(m_world.get());
    if (!arrow)
        return;
    arrow->SendMsg(nullptr, AM_ARROW_AT_POINT, reinterpret_cast<intptr_t>(&from),
                   reinterpret_cast<intptr_t>(&to), 0);
    arrow->m_delay = float(startDelay);
    AddWorldObject(arrow);
}

void CGameMode::ShootProjectileEffect(const Vector3d& from, uint32_t targetId, int delay, int job) {
    CWorld* world = m_world.get();
    // The player is checked separately by its m_gid, so a shot at the player passes even if
    // GetActor does not find that id. A null world makes the test false, and an unknown target
    // ends the call before anything is allocated.
    const bool known = world && (world->GetActor(targetId) ||
                                 (world->m_player && world->m_player->m_gid == targetId));
    if (!known)
        return;
    auto* arrow = NewWorldObject<CArrowEffect>(world);
    if (!arrow)
        return;
    ArrowShot shot;
    shot.from = from;
    shot.targetId = targetId;
    shot.job = job;
    // The delay is converted to a float and sent by address, so 250 arrives as 250.0f; the
    // receiver must read it through a float pointer.
    const float ticks = float(delay);
    arrow->SendMsg(nullptr, AM_CARRIER_START, reinterpret_cast<intptr_t>(&shot),
                   reinterpret_cast<intptr_t>(&ticks), 0);
    AddWorldObject(arrow);
}

void CGameMode::MakeMandraAttackEffect(uint32_t targetId, int delay, int job) {
    auto* sprite = NewWorldObject<CMandraAttackEffect>(m_world.get());
    if (!sprite)
        return;
    const float ticks = float(delay);
    // Unlike the arrow above, the target id is sent directly as a value, with no check that such
    // an actor exists.
    sprite->SendMsg(nullptr, AM_CARRIER_START, intptr_t(targetId),
                    reinterpret_cast<intptr_t>(&ticks), job);
    AddWorldObject(sprite);
}
