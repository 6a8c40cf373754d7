#pragma once
// A render object that starts effect instances by effect id and keeps the list of those it
// started until each reports its end; every actor is one.

#include <vector>

#include "actors/render_object.h"

class CVelEffect;

// Messages of effect-capable objects.
enum {
    AM_EFFECT_ENDED = 23,
    AM_SLOT_EFFECT_OFF = 84,
    AM_SLOT_EFFECT = 85,
    AM_SLOT_EFFECT2 = 86,
    AM_SLOT_EFFECT2_OFF = 87,
    AM_END_EFFECT = 109,
    AM_QUERY_EFFECT = 120,
    AM_EFFECT_VALUE = 143,
};

class CAbleToMakeEffect : public CRenderObject {
public:
    CAbleToMakeEffect() = default;
    // Every listed effect lets go of this object; they run on in the world.
    ~CAbleToMakeEffect() override;

    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    // Null when the id is refused or no effect could be made.
    CVelEffect* StartEffectById(int effectId, float x, float y, float z, float angle);
    // A test may put in a starter that takes every start in place of the rules and the world
    // (the primitives' tests record which ids they start); null restores the real start.
    using Starter = CVelEffect* (*)(CAbleToMakeEffect* owner, int effectId, int a, int b, int c,
                                    int d);
    static void SetStarter(Starter starter);
    bool HasEffect(int effectId) const;
    bool ContainsEffect(const CVelEffect* effect) const;

    std::vector<CVelEffect*> m_effectList;
    CVelEffect* m_slotEffect1 = nullptr;
    CVelEffect* m_slotEffect2 = nullptr;
    int m_effect127Started = 0;

private:
    // Lets the effect go and forgets it everywhere.
    void LetGo(CVelEffect* effect);
    void Forget(const CVelEffect* effect);
    void DropNullEntries();
};
