#pragma once
// The particle effect base: a small particle system that owns the particles its Init makes,
// keeps them in a pool, emits free ones, moves them through per-particle callbacks and draws
// every live one as one quad.

#include <cstdint>
#include <new>
#include <vector>

#include "effects/particles/particle.h"
#include "render/math/vector.h"

// The in-use flags of an effect's particles. Particles are handed out in creation order.
class ParticlePool {
public:
    void Add(CParticle* particle);
    // The first free particle in creation order, now in use; null when none is free.
    CParticle* Acquire();
    void Release(CParticle* particle);
    bool IsInUse(const CParticle* particle) const {
        return particle && particle->m_pool == this && particle->m_inUse;
    }
    // Takes a particle out of the pool altogether.
    void Remove(CParticle* particle);
    void Reset();
    void Clear();
    int InUseCount() const { return m_inUseCount; }
    int Size() const { return int(m_entries.size()); }

private:
    std::vector<CParticle*> m_entries; // creation order
    int m_inUseCount = 0;
    size_t m_firstFree = 0; // no free entry lies before it
};

// The link between an effect and one of its particles.
class CParticleFuncs {
public:
    virtual ~CParticleFuncs() = default;
    virtual void OnUpdate(CParticle* particle) = 0;
    virtual void OnRender(CParticle* particle) = 0;
};

template <class Effect, class Particle> class COnParticleFuncs : public CParticleFuncs {
public:
    using Callback = void (*)(Effect*, Particle*);
    COnParticleFuncs(Callback update, Callback render, Effect* effect)
        : m_update(update), m_render(render), m_effect(effect) {}
    void OnUpdate(CParticle* particle) override {
        ++particle->m_age;
        if (m_update)
            m_update(m_effect, static_cast<Particle*>(particle));
    }
    void OnRender(CParticle* particle) override {
        if (m_render)
            m_render(m_effect, static_cast<Particle*>(particle));
    }

private:
    Callback m_update;
    Callback m_render;
    Effect* m_effect;
};

struct ParticleSlot {
    CParticle* particle = nullptr;
    CParticleFuncs* funcs = nullptr;
};

class CEffect {
public:
    CEffect(int type, int lifeMode);
    virtual ~CEffect();
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    virtual void Init() {}
    virtual void InitParticle(CParticle* particle) { (void)particle; }
    virtual void Process();
    virtual void Render();
    // Particles not in use.
    virtual int GetEmitCount();

    // Takes over both; nothing when the particle is null.
    void AddParticle(CParticle* particle, CParticleFuncs* funcs);
    void ClearParticles();
    bool IsAlive() const;
    // Measures the distance to the player; true (and m_isFar clear) within 130 units.
    bool UpdateRange();
    void SetPos(float x, float y, float z) { m_pos.Set(x, y, z); }
    // The effects take their target from the target object (SetTarget); kept beside SetPos.
    void SetTargetPos(float x, float y, float z) { m_targetPos.Set(x, y, z); }
    void SetOwner(int id);
    void SetTarget(int id);
    void SetParticleColor(int16_t red, int16_t green, int16_t blue);
    // Nothing changes a whole effect's blends; kept with the other SetParticle operations.
    void SetParticleSrcBlend(int value);
    void SetParticleDestBlend(int value);
    void SetParticleTexture(const char* name);
    void SetParticleSpeed(float speed);
    float GetParticleSpeed() const;
    void ResetParticles();
    int CountParticlesInUse() const;
    void ResetPool() { m_pool.Reset(); }
    // The particles, for the tests to read.
    const std::vector<ParticleSlot>& Particles() const { return m_particles; }

    int m_type;
    int m_lifeMode;
    Vector3d m_pos;
    Vector3d m_targetPos;
    int m_ownerId = 0;
    int m_targetId = 0;
    int m_frameCount = 0;
    int m_maxFrames = 60;
    // Effect-specific; a launch to a target may set it (its preset).
    int m_count = 1;
    bool m_isFar = false;

protected:
    // A new particle of class P at the effect's position, bound to the two callbacks and
    // added; null (and nothing added) when either object cannot be had.
    template <class P, class E>
    P* AddBoundParticle(E* effect, int renderFlags, void (*update)(E*, P*),
                        void (*render)(E*, P*)) {
        P* particle = new (std::nothrow) P(m_pos.x, m_pos.y, m_pos.z, renderFlags);
        auto* funcs = new (std::nothrow) COnParticleFuncs<E, P>(update, render, effect);
        if (!particle || !funcs) {
            delete particle;
            delete funcs;
            return nullptr;
        }
        AddParticle(particle, funcs);
        return particle;
    }

    std::vector<ParticleSlot> m_particles;
    ParticlePool m_pool;
};
