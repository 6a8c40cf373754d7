#pragma once

// A whole-client play in steps, run from the game mode's frame: each step acts once, then waits
// for what shows it happened. A step that waits past the limit quits the client, so the test can
// name the step it stopped at.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/mode_mgr.h"

struct DemoStep {
    std::string name;
    std::function<void()> act;
    std::function<bool()> done;
};

class DemoStepPlay {
public:
    static constexpr auto kStepLimit = std::chrono::seconds(20);

    void Start(std::vector<DemoStep> play) {
        steps = std::move(play);
        at = 0;
        m_seen = size_t(-1);
    }
    std::string Reached() const { return at < steps.size() ? steps[at].name : "the end"; }
    bool Finished() const { return at == steps.size(); }

    // One frame's turn. ready, asked before the step acts and again before it ends: whether the
    // player's hand has nothing left to do.
    void Frame(const std::function<bool()>& ready = {}) {
        if (at >= steps.size()) {
            g_modeMgr.Quit();
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (at != m_seen) {
            m_seen = at;
            m_start = now;
            m_acted = false;
        }
        if (now - m_start > kStepLimit) {
            g_modeMgr.Quit();
            return;
        }
        DemoStep& step = steps[at];
        if (!m_acted && (!ready || ready())) {
            m_acted = true;
            if (step.act)
                step.act();
        }
        if (m_acted && (!ready || ready()) && (!step.done || step.done()))
            ++at;
    }

    std::vector<DemoStep> steps;
    size_t at = 0;

private:
    size_t m_seen = size_t(-1);
    std::chrono::steady_clock::time_point m_start;
    bool m_acted = false;
};
