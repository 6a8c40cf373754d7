/*
 * Sits between the callers of the effect services and the scene's own implementation. Each call is
 * passed on with its arguments and result unchanged, so effects behave as usual; SendMsg alone
 * also records who sent what to which effect. A test lets the actors run while this object is
 * installed, then asks Told or goes through the record itself.
 */
#pragma once
// The effects as start-up installs them, with every message an object sends an effect started by
// id noted on the way: what an actor tells its effects can be seen even where the effect takes no
// notice of it.

#include <vector>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "effects/scene_effect_services.h"

class HeardEffectMessages final : public CEffectServices {
public:
    // The pointers serve as identities to compare and are not followed here. An address may be
    // reused once its object is deleted, so an old entry can then match a newer object.
    struct Heard {
        const CVelEffect* effect;
        const CGameObject* sender;
        int message;
    };

    // Installed while it lives; the scene's own effects come back after.
    HeardEffectMessages() { SetEffectServices(this); }
    // Puts back the scene's services whatever was installed before, so this should not be nested
    // inside another replacement.
    ~HeardEffectMessages() override { SetEffectServices(&SceneEffectServices()); }
    HeardEffectMessages(const HeardEffectMessages&) = delete;
    HeardEffectMessages& operator=(const HeardEffectMessages&) = delete;

    // Whether the effect was sent the message by the sender.
    bool Told(const CVelEffect* effect, const CGameObject* sender, int message) const {
        // Says that such a message came at least once. How often and in what order has to be read
        // from m_heard.
        for (const Heard& h : m_heard)
            if (h.effect == effect && h.sender == sender && h.message == message)
                return true;
        return false;
    }

    CEffect* CreateEffect(int ownerId, int type, float x, float y, float z, int targetId) override {
        return Scene().CreateEffect(ownerId, type, x, y, z, targetId);
    }
    bool HasEffect(int ownerId, int type) override { return Scene().HasEffect(ownerId, type); }
    bool HasEffectType(int type) override { return Scene().HasEffectType(type); }
    void DeleteEffect(int ownerId, int type) override { Scene().DeleteEffect(ownerId, type); }
    void DeleteAll() override { Scene().DeleteAll(); }
    void Render() override { Scene().Render(); }
    void LoadEmitterInfo(bool checkOpened) override { Scene().LoadEmitterInfo(checkOpened); }
    void StartLightningAura(CGameActor* actor, bool start, int suppress) override {
        Scene().StartLightningAura(actor, start, suppress);
    }
    void SetOrbCount(CEffect* effect, int count) override { Scene().SetOrbCount(effect, count); }
    CVelEffect* StartVelEffect(CGameObject* owner, CWorld& world, int effectId, float x, float y,
                               float z) override {
        return Scene().StartVelEffect(owner, world, effectId, x, y, z);
    }
    CVelEffect* AsVelEffect(CGameObject* object) override { return Scene().AsVelEffect(object); }
    intptr_t SendMsg(CVelEffect* effect, CGameObject* sender, int message, intptr_t a, intptr_t b,
                     intptr_t c) override {
        // Noted before it is passed on, so messages sent while this one is being handled come
        // later in the list. The arguments a, b and c are not kept.
        m_heard.push_back({effect, sender, message});
        return Scene().SendMsg(effect, sender, message, a, b, c);
    }
    void SetColorOverride(CVelEffect* effect, int red, int green, int blue) override {
        Scene().SetColorOverride(effect, red, green, blue);
    }
    int EffectId(const CVelEffect* effect) override { return Scene().EffectId(effect); }
    void FlushEffectStarts() override { Scene().FlushEffectStarts(); }
    int32_t Lifetime(int effectId) override { return Scene().Lifetime(effectId); }
    int32_t FramesLeft(const CVelEffect* effect) override { return Scene().FramesLeft(effect); }
    void EndIn(CVelEffect* effect, int32_t frames) override { Scene().EndIn(effect, frames); }

    // Grows for as long as the object lives; a test that wants to look at one step clears it
    // first.
    std::vector<Heard> m_heard;

private:
    // Fetched anew on each call, so no reference to the scene's services is stored.
    static CEffectServices& Scene() { return SceneEffectServices(); }
};
