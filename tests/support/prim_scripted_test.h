#pragma once
// The primitive draw fixture with the program's generator scripted.

#include "support/prim_quad_test.h"
#include "support/scripted_draws.h"

class PrimScriptedTest : public PrimQuadTest, protected ScriptedDraws {
protected:
    void SetUp() override {
        PrimQuadTest::SetUp();
        InstallDraws();
    }
    void TearDown() override {
        RemoveDraws();
        PrimQuadTest::TearDown();
    }
};
