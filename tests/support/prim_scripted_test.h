#pragma once
// The primitive draw fixture with the program's generator scripted: each draw takes the next
// scripted value, and a fallback once the script has run out.

#include <utility>
#include <vector>

#include "common/random.h"
#include "support/prim_quad_test.h"

class PrimScriptedTest : public PrimQuadTest {
protected:
    void SetUp() override {
        PrimQuadTest::SetUp();
        Script({});
        SetRandSource(&PrimScriptedTest::Next);
    }
    void TearDown() override {
        SetRandSource(nullptr);
        PrimQuadTest::TearDown();
    }
    // The values the next draws give, then the fallback.
    static void Script(std::vector<int> draws, int fallback = 0) {
        State().draws = std::move(draws);
        State().next = 0;
        State().fallback = fallback;
    }
    // How many scripted values were drawn.
    static size_t Drawn() { return State().next; }

private:
    struct Scripted {
        std::vector<int> draws;
        size_t next = 0;
        int fallback = 0;
    };
    static Scripted& State() {
        static Scripted state;
        return state;
    }
    static int Next() {
        Scripted& s = State();
        return s.next < s.draws.size() ? s.draws[s.next++] : s.fallback;
    }
};
