#pragma once
// The effect scene for calling one routine directly: an effect on the owner that is never
// stepped, the routine's arguments, and the routine run once at a chosen frame.

#include "byid_scene.h"
#include "effects/byid/effect_routines.h"

class RoutineScene : public ByIdScene {
protected:
    // An effect on the owner at the origin, not yet stepped.
    CVelEffect* Effect(int lifetime = 80) {
        CVelEffect* e = Start(0);
        e->m_lifetime = lifetime;
        return e;
    }
    static effect_rows::CallArgs Args(const char* texture, int i0 = 0, int i1 = 0, int i2 = 0) {
        effect_rows::CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        a.i[1] = i1;
        a.i[2] = i2;
        return a;
    }
    // The routine run once at a frame: the primitive it launched last, or null.
    static CEffectPrim* Run(effect_rows::RoutineEntry& routine, CVelEffect& e, int frame,
                            const effect_rows::CallArgs& a) {
        e.m_frame = frame;
        const size_t before = e.m_primList.size();
        EXPECT_NE(routine.fn, nullptr) << routine.name;
        if (routine.fn)
            routine.fn(e, a);
        return e.m_primList.size() > before ? e.m_prim : nullptr;
    }
};
