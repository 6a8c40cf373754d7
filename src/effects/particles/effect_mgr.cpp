/*
 * Creates, steps, draws and retires the particle effects of the whole scene. CreateEffect looks up
 * a factory by type, sets the new effect up and files it under the requested owner id; Process
 * then moves it with its owner and steps it while it is near the player, and Render draws it. An
 * effect that ends or is stopped moves to m_finished and is freed by DeleteFinished, which the
 * renderer's reset hook calls. Emitters are also kept in a second, non-owning list that gives them
 * their numbers.
 */
#include "effects/particles/effect_mgr.h"

#include <new>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/classes/ez2str_effect.h"
#include "effects/particles/classes/level150_effects.h"
#include "effects/particles/classes/level99_effects.h"
#include "effects/particles/classes/range_effects.h"
#include "effects/particles/classes/rotate_effects.h"
#include "effects/particles/classes/sprite_effects.h"
#include "effects/particles/classes/throw_item_effect.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_scene.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer_seams.h"
#include "session/game_session.h"
#include "world/world.h"

CEffectMgr* g_effectMgr = nullptr;

// The hook reads g_effectMgr each time it runs, so it can be linked before the manager exists and
// stays harmless after DeleteInstance.
void LinkEffectMgrToRenderer() {
    SetRenderListsResetHook([] {
        if (g_effectMgr)
            g_effectMgr->DeleteFinished();
    });
}

namespace {

template <class T> class CEffectAllocator : public CAllocator {
public:
    CEffect* Create() override { return new (std::nothrow) T(); }
};

// A failed allocation gives a null factory, which RegisterType refuses; that in turn makes
// CreateInstance fail.
template <class T> std::unique_ptr<CAllocator> MakeAllocator() {
    return std::unique_ptr<CAllocator>(new (std::nothrow) CEffectAllocator<T>());
}

// The row holds a function rather than a factory, so the table stays constant and each manager
// makes factories of its own. Several types may share a class, which can tell them apart by
// m_type.
struct FactoryRow {
    int type;
    std::unique_ptr<CAllocator> (*make)();
};

// In registration order.
const FactoryRow kFactoryTable[] = {
    {200, MakeAllocator<CLevel99Effect>},     {976, MakeAllocator<CLevel99Orb1Effect>},
    {977, MakeAllocator<CLevel99Orb2Effect>}, {44, MakeAllocator<CSmokeEffect>},
    {974, MakeAllocator<CEmitterEffect>},     {978, MakeAllocator<CLevel150Effect>},
    {979, MakeAllocator<CLevel150SubEffect>}, {204, MakeAllocator<CEZ2STREffect>},
    {205, MakeAllocator<CEZ2STREffect>},      {206, MakeAllocator<CEZ2STREffect>},
    {207, MakeAllocator<CEZ2STREffect>},      {208, MakeAllocator<CEZ2STREffect>},
    {209, MakeAllocator<CEZ2STREffect>},      {210, MakeAllocator<CEZ2STREffect>},
    {211, MakeAllocator<CEZ2STREffect>},      {983, MakeAllocator<CThrowItemEffect>},
    {981, MakeAllocator<CThrowItemEffect>},   {982, MakeAllocator<CThrowItemEffect>},
    {984, MakeAllocator<CRotateItemEffect>},  {986, MakeAllocator<CRotateLineEffect>},
    {1000, MakeAllocator<CRotateLineEffect>}, {228, MakeAllocator<CEnergyOrbEffect>},
    {737, MakeAllocator<CEnergyOrbEffect>},   {738, MakeAllocator<CEnergyOrbEffect>},
    {735, MakeAllocator<CEnergyOrbEffect>},   {736, MakeAllocator<CEnergyOrbEffect>},
    {989, MakeAllocator<CThrowItemEffect>},   {990, MakeAllocator<CSpriteEffect>},
    {991, MakeAllocator<CSquareRangeEffect>}, {996, MakeAllocator<CEZ2STREffect>},
    {997, MakeAllocator<CEZ2STREffect>},      {998, MakeAllocator<CEZ2STREffect>},
    {999, MakeAllocator<CEZ2STREffect>},      {1005, MakeAllocator<CEnergyOrbEffect>},
    {1002, MakeAllocator<CScatterEffect>},    {1007, MakeAllocator<CCellRangeEffect>},
    {1008, MakeAllocator<CEZ2STREffect>},     {1009, MakeAllocator<CEZ2STREffect>},
    {1010, MakeAllocator<CEZ2STREffect>},     {1001, MakeAllocator<CEZ2STREffect>},
    {1011, MakeAllocator<CEZ2STREffect>},     {992, MakeAllocator<CEZ2STREffect>},
    {995, MakeAllocator<CEZ2STREffect>},      {994, MakeAllocator<CEZ2STREffect>},
    {993, MakeAllocator<CEZ2STREffect>},
};
// Adding a row means raising this count. A type listed twice would pass here but fail in
// RegisterType and keep the manager from starting.
static_assert(std::size(kFactoryTable) == 45);

constexpr int kEmitterType = 974;
constexpr int kLevel99Type = 200;

} // namespace

// The own account id is answered before the actor list is searched, and gives null while the world
// has no player object. A negative id is looked up as its unsigned value, so -1 becomes
// 4294967295.
CRenderObject* FindEffectActor(int id) {
    if (id == 0)
        return nullptr;
    CWorld* world = effect_scene::World();
    if (!world)
        return nullptr;
    const uint32_t gid = uint32_t(id);
    if (gid == g_session.m_accountId)
        return world->m_player;
    if (CGameActor* actor = world->GetActor(gid))
        return actor;
    return world->GetSkill(gid);
}

CEffectMgr::CEffectMgr() {
    m_isReady = RegisterEffectTypes();
}

CEffectMgr::~CEffectMgr() {
    m_factories.clear();
    DeleteAll();
    DeleteFinished();
}

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr)
        return false;
    g_effectMgr = new (std::nothrow) CEffectMgr();
    // A manager that lacks even one factory is discarded, so a non-null g_effectMgr here has every
    // type of the table.
    if (g_effectMgr && !g_effectMgr->m_isReady) {
        delete g_effectMgr;
        g_effectMgr = nullptr;
    }
    return g_effectMgr != nullptr;
}

void CEffectMgr::DeleteInstance() {
    delete g_effectMgr;
    g_effectMgr = nullptr;
}

bool CEffectMgr::RegisterEffectTypes() {
    for (const FactoryRow& row : kFactoryTable)
        if (!RegisterType(row.type, row.make()))
            return false;
    return true;
}

bool CEffectMgr::RegisterType(int type, std::unique_ptr<CAllocator> factory) {
    // A known type keeps its first factory; a second registration is refused rather than replacing
    // it.
    if (!factory || m_factories.count(type))
        return false;
    m_factories.emplace(type, std::move(factory));
    return true;
}

bool CEffectMgr::CanCreate(int ownerId, int type) const {
    if (type < 0 || type > 60000)
        return false;
    // Types 978 and 979 are refused while the same owner runs type 200. The rule works one way
    // only: type 200 can still start while either of them runs.
    if ((type == 978 || type == 979) && FindEffect(ownerId, kLevel99Type))
        return false;
    return true;
}

CEffect* CEffectMgr::CreateEffect(int ownerId, int type, float x, float y, float z, int targetId) {
    if (!CanCreate(ownerId, type))
        return nullptr;
    // A repeated start leaves the running effect's position and target as they are. Owner 0 skips
    // this check, so any number of effects of one type can run without an owner.
    if (ownerId != 0) {
        if (CEffect* running = FindEffect(ownerId, type))
            return running;
    }
    auto factory = m_factories.find(type);
    if (factory == m_factories.end())
        return nullptr;
    CEffect* effect = factory->second->Create();
    if (!effect)
        return nullptr;
    // Owner, target, position and type are all set before Init, so that Init can build its
    // particles from them. The pool is also reset first, because a reset after Init would free
    // particles that Init had put to use.
    effect->SetOwner(ownerId);
    effect->SetTarget(targetId);
    effect->SetPos(x, y, z);
    effect->m_type = type;
    effect->ResetPool();
    effect->Init();
    // One that lives as long as its owner would never end without an owner in the world; those
    // that play out and end still run, filed under the id they were asked for.
    if (ownerId != 0 && effect->m_ownerId == 0 && effect->m_lifeMode == 0) {
        delete effect;
        return nullptr;
    }
    // The key is the requested id, even when SetOwner found no object for it, so FindEffect and
    // DeleteEffect still reach the effect by that id.
    m_effectsByOwner[ownerId].push_back(effect);
    // Creation order gives an emitter its index in GetEmitter. When one is retired, those after it
    // move down by one.
    if (effect->m_type == kEmitterType)
        m_emitters.push_back(effect);
    return effect;
}

bool CEffectMgr::HasEffectType(int type) const {
    return m_factories.count(type) != 0;
}

CEffect* CEffectMgr::FindEffect(int ownerId, int type) const {
    auto entry = m_effectsByOwner.find(ownerId);
    if (entry == m_effectsByOwner.end())
        return nullptr;
    for (CEffect* effect : entry->second)
        if (effect && effect->m_type == type)
            return effect;
    return nullptr;
}

// Effects filed under owner 0 cannot be stopped through this call; they run until they end by
// themselves or DeleteAll removes them.
void CEffectMgr::DeleteEffect(int ownerId, int type) {
    if (ownerId <= 0)
        return;
    auto entry = m_effectsByOwner.find(ownerId);
    if (entry == m_effectsByOwner.end())
        return;
    std::vector<CEffect*>& list = entry->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it && (*it)->m_type == type) {
            // Its quads may be filed for this frame: it goes with the finished ones.
            m_finished.push_back(*it);
            ForgetEmitter(*it);
            list.erase(it);
            break;
        }
    }
    if (list.empty())
        m_effectsByOwner.erase(entry);
}

// The effects are freed at once instead of passing through m_finished, so no render list may still
// hold their quads when this runs. Effects already waiting in m_finished are left to
// DeleteFinished.
void CEffectMgr::DeleteAll() {
    for (auto& [owner, list] : m_effectsByOwner) {
        for (CEffect* effect : list)
            delete effect;
        list.clear();
    }
    m_effectsByOwner.clear();
    m_emitters.clear();
}

void CEffectMgr::Process() {
    // Held for the whole pass, so the camera values are computed once and not for every effect and
    // particle.
    const effect_scene::Snapshot scene;
    for (auto entry = m_effectsByOwner.begin(); entry != m_effectsByOwner.end();) {
        std::vector<CEffect*>& list = entry->second;
        CRenderObject* owner = FindEffectActor(entry->first);
        size_t kept = 0;
        // Living effects are packed to the front as the walk goes: from A, B, C with B ended, C
        // moves to index 1 and the list is cut to 2. Indexing keeps the walk valid if a step
        // appends an effect for the same owner, which is then reached in this same pass.
        for (size_t i = 0; i < list.size(); ++i) {
            CEffect* effect = list[i];
            if (!effect)
                continue;
            if (!effect->IsAlive()) {
                m_finished.push_back(effect);
                ForgetEmitter(effect);
                continue;
            }
            list[kept++] = effect;
            // The position has to be updated before UpdateRange measures from it. Without an owner
            // object the effect stays where it last was, which lets one that outlives its owner
            // play out on the spot.
            if (owner)
                effect->m_pos = owner->m_pos;
            // An effect out of range is not stepped, so its frame count and particles stand still
            // until the player comes near again.
            if (effect->UpdateRange())
                effect->Process();
        }
        list.resize(kept);
        if (list.empty())
            entry = m_effectsByOwner.erase(entry);
        else
            ++entry;
    }
}

// A retired emitter leaves the numbered list, which must never point at a deleted effect.
void CEffectMgr::ForgetEmitter(const CEffect* effect) {
    for (auto it = m_emitters.begin(); it != m_emitters.end(); ++it) {
        if (*it == effect) {
            m_emitters.erase(it);
            return;
        }
    }
}

void CEffectMgr::Render() {
    // The setting only stops the drawing; Process goes on stepping the effects, so they are up to
    // date when it is switched back on.
    if (g_session.isEffectOn == 0)
        return;
    const effect_scene::Snapshot scene;
    for (auto& [owner, list] : m_effectsByOwner)
        for (CEffect* effect : list)
            if (effect && !effect->m_isFar)
                effect->Render();
}

void CEffectMgr::DeleteFinished() {
    for (CEffect* effect : m_finished)
        delete effect;
    m_finished.clear();
}

CEffect* CEffectMgr::GetEmitter(unsigned index) const {
    return index < m_emitters.size() ? m_emitters[index] : nullptr;
}

// A nonzero suppress leaves the actor untouched. Otherwise the status effects are removed for a
// stop as well as a start, and before CreateEffect, so that the removal cannot take away the aura
// just started.
void CEffectMgr::StartLightningAura(CGameActor* actor, bool start, int suppress) {
    if (!actor || suppress != 0)
        return;
    actor->RemoveStatusEffects();
    if (!start)
        return;
    CEffect* effect = CreateEffect(int(actor->m_gid), kLevel99Type, actor->m_pos.x, actor->m_pos.y,
                                   actor->m_pos.z, 0);
    if (!effect)
        return;
    // Texture and colour go to every particle the effect has now, and are set again when
    // CreateEffect returned an aura already running.
    effect->SetParticleTexture(CodePageLiteral("effect\\번개3.bmp", 949));
    effect->SetParticleColor(80, 80, 255);
}

size_t CEffectMgr::RunningCount() const {
    size_t n = 0;
    for (const auto& [owner, list] : m_effectsByOwner)
        n += list.size();
    return n;
}
