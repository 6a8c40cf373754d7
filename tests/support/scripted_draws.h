#pragma once
// The program's generator scripted: each draw takes the next scripted value, and a fallback once
// the script has run out. A fixture installs it in SetUp and removes it in TearDown.

#include <utility>
#include <vector>

#include "common/random.h"

class ScriptedDraws {
protected:
    // An empty script, so every draw gives 0 until the test scripts some.
    static void InstallDraws() {
        Script({});
        SetRandSource(&ScriptedDraws::Next);
    }
    static void RemoveDraws() { SetRandSource(nullptr); }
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
