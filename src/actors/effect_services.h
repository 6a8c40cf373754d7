#pragma once
// What the actors and the world ask of the effects: the effect manager's particle effects, filed
// by owner id and type; the effects an owner starts by id, which the actors hold as handles and
// speak to by message (actors/effect_messages.h); the lifetimes of the ids. The effects implement
// it and start-up installs it, so that the actors and the world never include the effects.

#include <cstdint>

class CEffect;
class CGameActor;
class CGameObject;
class CVelEffect;
class CWorld;

class CEffectServices {
public:
    virtual ~CEffectServices() = default;

    // ---- the effect manager; without one nothing is made or found
    // Null for a refused type or owner; a repeated start returns the running effect.
    virtual CEffect* CreateEffect(int ownerId, int type, float x, float y, float z,
                                  int targetId) = 0;
    virtual bool HasEffect(int ownerId, int type) = 0;
    virtual bool HasEffectType(int type) = 0;
    virtual void DeleteEffect(int ownerId, int type) = 0;
    virtual void DeleteAll() = 0;
    virtual void Render() = 0;
    // The current map's emitter settings.
    virtual void LoadEmitterInfo(bool checkOpened) = 0;
    virtual void StartLightningAura(CGameActor* actor, bool start, int suppress) = 0;
    // A ring of orbs takes the orbs of a new count; any other effect (or none) is left alone.
    virtual void SetOrbCount(CEffect* effect, int count) = 0;

    // ---- the effects started by id
    // A new effect of the id at the offset from its owner, in the world's object list, which
    // owns it; null without memory.
    virtual CVelEffect* StartVelEffect(CGameObject* owner, CWorld& world, int effectId, float x,
                                       float y, float z) = 0;
    // The object as an effect started by id, or null when it is none.
    virtual CVelEffect* AsVelEffect(CGameObject* object) = 0;
    virtual intptr_t SendMsg(CVelEffect* effect, CGameObject* sender, int message, intptr_t a,
                             intptr_t b, intptr_t c) = 0;
    // The colour (each channel 0-255, -1 for none) the effect's primitives draw in instead of
    // their own.
    virtual void SetColorOverride(CVelEffect* effect, int red, int green, int blue) = 0;
    virtual int EffectId(const CVelEffect* effect) = 0;
    // The starts the primitives asked for while the objects were drawn, made now, in order.
    virtual void FlushEffectStarts() = 0;

    // ---- lifetimes, in world steps
    // The table's lifetime of an id; 0 for a negative id and past the last effect.
    virtual int32_t Lifetime(int effectId) = 0;
    // End step minus current step.
    virtual int32_t FramesLeft(const CVelEffect* effect) = 0;
    // Makes the effect end `frames` steps from now.
    virtual void EndIn(CVelEffect* effect, int32_t frames) = 0;
};

// The installed effects; before start-up installs them, a stand-in that makes nothing and drops
// every call.
CEffectServices& EffectServices();
// Null puts the stand-in back.
void SetEffectServices(CEffectServices* effects);
