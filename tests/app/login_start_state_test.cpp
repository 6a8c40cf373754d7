/*
 * Runs ChooseLoginStartState over a table of service, server, replay and vrf values and compares
 * the returned state.
 */
#include "app/login_start_state.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int service, server;
    bool replay, vrf;
    int state;
};

TEST(LoginStartState, Table) {
    // The server can change the answer: service 6 gives 1, 2 and 0 for servers 0, 5 and 1. Replay
    // outranks both, turning 4, 0 from 1 into 29.
    const Case cases[] = {
        {4, 0, false, false, 1},  {8, 3, false, false, 1}, {9, 1, false, false, 1},
        {12, 2, false, false, 1}, {6, 0, false, false, 1}, {6, 5, false, false, 2},
        {6, 1, false, false, 0},  {0, 0, false, false, 0}, {0, 5, false, false, 0},
        {1, 0, false, false, 2},  {1, 5, false, false, 2}, {1, 1, false, false, 0},
        {2, 1, false, false, 2},  {3, 2, false, false, 2}, {19, 3, false, false, 2},
        {14, 2, false, false, 0}, {4, 0, true, false, 29}, {0, 0, true, true, 34},
        {6, 5, true, false, 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLoginStartState(c.service, c.server, c.replay, c.vrf), c.state)
            << "service " << c.service << " server " << c.server;
    }
}

} // namespace
