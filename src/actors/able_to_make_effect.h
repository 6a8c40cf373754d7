#pragma once

#include "actors/render_object.h"

class CVelEffect;

// Least body of the effect-owning render object until the actor subsystem lands. It starts no
// effect (null, as for an id that is off) and so holds none, and stays on the map.
class CAbleToMakeEffect : public CRenderObject {
public:
    bool OnProcess() override { return true; }

    CVelEffect* StartEffectById(int effectId, int a, int b, int c, int d);
    // Until effects are started by id, a test may put in a starter that records each start.
    using Starter = CVelEffect* (*)(CAbleToMakeEffect* owner, int effectId, int a, int b, int c,
                                    int d);
    static void SetStarter(Starter starter);
    bool HoldsEffect(const CVelEffect* effect) const;
    // The effect the object shows as its own (the one the window manager's hide toggle starts).
    CVelEffect* m_currentEffect = nullptr;
};
