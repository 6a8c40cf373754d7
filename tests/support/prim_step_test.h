#pragma once
// A fixture for the primitives' steps: a world with one effect, no device, and the program's
// generator scripted (every draw 0 unless the test scripts others).

#include <gtest/gtest.h>

#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"
#include "support/scripted_draws.h"

class PrimStepTest : public ::testing::Test, protected ScriptedDraws {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override { InstallDraws(); }
    void TearDown() override { RemoveDraws(); }
    // A primitive of the kind that outlives the test, its first element active.
    CEffectPrim* Prim(int kind) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_lifetime = 100000;
        prim->m_elements[0].state = 1;
        return prim;
    }
    // Steps, one per drawn frame; each must keep the primitive alive.
    void Run(CEffectPrim* prim, int steps) {
        g_frameSteps = 1;
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(prim->OnProcess());
    }
    PrimTestWorld m_world;
};
