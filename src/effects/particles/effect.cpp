/*
 * Runs one particle effect: a pool tracks which particles are in use, and each step updates the
 * live ones, retires the dead ones and emits free ones. The particle list owns the particles and
 * their callbacks, while the pool holds plain pointers to the same particles, so both must gain
 * and lose a particle together. Process drives the update callbacks and Render the draw callbacks,
 * and the life mode decides when IsAlive ends the effect.
 */
#include "effects/particles/effect.h"

#include "actors/render_object.h"
#include "effects/particles/effect_mgr.h"
#include "effects/particles/effect_scene.h"

namespace {
constexpr float kNearRange = 130.0f;
} // namespace

void ParticlePool::Add(CParticle* particle) {
    if (!particle || particle->m_pool == this)
        return;
    particle->m_pool = this;
    particle->m_poolSlot = int(m_entries.size());
    particle->m_inUse = false;
    m_entries.push_back(particle);
    if (m_firstFree > m_entries.size() - 1)
        m_firstFree = m_entries.size() - 1;
}

// The scan can start at m_firstFree because nothing before it is free. With all of slots 0 to 2
// taken, releasing slot 1 moves the mark from 3 to 1; the next call hands out slot 1 and leaves
// the mark at 2.
CParticle* ParticlePool::Acquire() {
    if (m_inUseCount >= int(m_entries.size()))
        return nullptr;
    for (size_t i = m_firstFree; i < m_entries.size(); ++i) {
        CParticle* p = m_entries[i];
        if (!p->m_inUse) {
            p->m_inUse = true;
            ++m_inUseCount;
            m_firstFree = i + 1;
            return p;
        }
    }
    m_firstFree = m_entries.size();
    return nullptr;
}

void ParticlePool::Release(CParticle* particle) {
    if (!IsInUse(particle))
        return;
    particle->m_inUse = false;
    --m_inUseCount;
    if (size_t(particle->m_poolSlot) < m_firstFree)
        m_firstFree = size_t(particle->m_poolSlot);
}

void ParticlePool::Remove(CParticle* particle) {
    if (!particle || particle->m_pool != this)
        return;
    Release(particle);
    const size_t slot = size_t(particle->m_poolSlot);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(slot));
    particle->m_pool = nullptr;
    particle->m_poolSlot = -1;
    // The erase moved the later entries down by one, and Release relies on m_poolSlot being the
    // entry's index.
    for (size_t i = slot; i < m_entries.size(); ++i)
        m_entries[i]->m_poolSlot = int(i);
    if (m_firstFree > slot)
        m_firstFree = slot;
}

void ParticlePool::Reset() {
    for (CParticle* p : m_entries)
        p->m_inUse = false;
    m_inUseCount = 0;
    m_firstFree = 0;
}

void ParticlePool::Clear() {
    for (CParticle* p : m_entries) {
        p->m_pool = nullptr;
        p->m_poolSlot = -1;
        p->m_inUse = false;
    }
    m_entries.clear();
    m_inUseCount = 0;
    m_firstFree = 0;
}

CEffect::CEffect(int type, int lifeMode) : m_type(type), m_lifeMode(lifeMode) {}

CEffect::~CEffect() {
    ClearParticles();
}

void CEffect::AddParticle(CParticle* particle, CParticleFuncs* funcs) {
    if (!particle) {
        // Ownership of the callbacks passed with the call, so they are freed even though nothing
        // is added.
        delete funcs;
        return;
    }
    CParticle::SetUnitCorners(particle->m_corners);
    m_particles.push_back({particle, funcs});
    m_pool.Add(particle);
}

void CEffect::ClearParticles() {
    // The pool writes to its particles as it lets go of them, so this has to come before they are
    // deleted.
    m_pool.Clear();
    for (ParticleSlot& slot : m_particles) {
        delete slot.particle;
        delete slot.funcs;
    }
    m_particles.clear();
}

void CEffect::Process() {
    ++m_frameCount;
    size_t i = 0;
    bool first = true;
    while (i < m_particles.size()) {
        ParticleSlot& slot = m_particles[i];
        CParticle* p = slot.particle;
        if (p && m_pool.IsInUse(p)) {
            if (p->IsAlive()) {
                // Every update starts from the effect's own position, so a callback that wants its
                // particle elsewhere has to place it again each step.
                p->m_pos = m_pos;
                if (slot.funcs)
                    slot.funcs->OnUpdate(p);
            } else {
                m_pool.Release(p);
                // Life mode 1 does not reuse a dead particle: it leaves the pool and the list for
                // good, and i stays put because the next slot has moved into its place. In the
                // other modes the particle is merely free for a later emission.
                if (m_lifeMode == 1) {
                    m_pool.Remove(p);
                    delete p;
                    delete slot.funcs;
                    m_particles.erase(m_particles.begin() + std::ptrdiff_t(i));
                    first = false;
                    continue;
                }
            }
        }
        ++i;
        // Emission happens at most once a step, after slot 0 has been handled. Fresh particles in
        // later slots are therefore updated in this same step, while a reused slot 0 waits for the
        // next one. If slot 0 was just erased in life mode 1, the step emits nothing.
        if (first) {
            first = false;
            for (int n = GetEmitCount(); n > 0; --n)
                if (CParticle* fresh = m_pool.Acquire())
                    InitParticle(fresh);
        }
    }
}

void CEffect::Render() {
    for (const ParticleSlot& slot : m_particles)
        if (slot.particle && m_pool.IsInUse(slot.particle) && slot.particle->IsAlive() &&
            slot.funcs)
            slot.funcs->OnRender(slot.particle);
}

int CEffect::GetEmitCount() {
    const int n = int(m_particles.size()) - CountParticlesInUse();
    return n > 0 ? n : 0;
}

// Mode 0 lasts while the owner can be found, or without end when there is no owner. Mode 1 lasts
// until its last particle is erased, and mode 2 until m_frameCount, raised by each Process,
// reaches m_maxFrames.
bool CEffect::IsAlive() const {
    switch (m_lifeMode) {
    case 0:
        return m_ownerId == 0 || FindEffectActor(m_ownerId) != nullptr;
    case 1:
        return !m_particles.empty();
    case 2:
        return m_frameCount < m_maxFrames;
    default:
        return false;
    }
}

// Without a player position the effect counts as far. The comparison is strict, so a distance of
// exactly 130 is far too.
bool CEffect::UpdateRange() {
    Vector3d player;
    bool near = false;
    if (effect_scene::PlayerPosition(player)) {
        Vector3d d;
        d.Subtract(m_pos, player);
        near = d.Length() < kNearRange;
    }
    m_isFar = !near;
    return near;
}

// An id that names no object leaves m_ownerId as it was; CreateEffect relies on it still being 0
// to notice a missing owner.
void CEffect::SetOwner(int id) {
    if (FindEffectActor(id))
        m_ownerId = id;
}

// The target's position is copied once here, so m_targetPos does not follow a target that moves
// later.
void CEffect::SetTarget(int id) {
    if (const CRenderObject* target = FindEffectActor(id)) {
        m_targetId = id;
        m_targetPos = target->m_pos;
    }
}

void CEffect::SetParticleColor(int16_t red, int16_t green, int16_t blue) {
    for (ParticleSlot& slot : m_particles)
        if (slot.particle)
            slot.particle->SetColor(red, green, blue);
}

void CEffect::SetParticleSrcBlend(int value) {
    if (value == -1)
        return;
    for (ParticleSlot& slot : m_particles)
        if (slot.particle)
            slot.particle->m_srcBlend = value;
}

void CEffect::SetParticleDestBlend(int value) {
    if (value == -1)
        return;
    for (ParticleSlot& slot : m_particles)
        if (slot.particle)
            slot.particle->m_destBlend = value;
}

void CEffect::SetParticleTexture(const char* name) {
    for (ParticleSlot& slot : m_particles)
        if (slot.particle)
            slot.particle->SetTexture(name);
}

void CEffect::SetParticleSpeed(float speed) {
    for (ParticleSlot& slot : m_particles)
        if (slot.particle)
            slot.particle->m_speed = speed;
}

float CEffect::GetParticleSpeed() const {
    for (const ParticleSlot& slot : m_particles)
        if (slot.particle)
            return slot.particle->m_speed;
    return 1.0f;
}

// With every particle free, the next Process has none to update at first and emits them again
// through InitParticle, as many as GetEmitCount allows.
void CEffect::ResetParticles() {
    for (ParticleSlot& slot : m_particles) {
        if (!slot.particle)
            continue;
        slot.particle->m_pos = m_pos;
        m_pool.Release(slot.particle);
    }
}

int CEffect::CountParticlesInUse() const {
    // Every particle of the list is in the pool, and only those.
    return m_pool.InUseCount();
}
