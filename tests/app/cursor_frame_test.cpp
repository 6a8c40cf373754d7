#include "app/cursor_frame.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int kind;
    uint32_t elapsed;
    int frames;
    bool idle;
    int frame;
    bool restart;
};

TEST(CursorFrame, RulesByKind) {
    const Case cases[] = {
        // kind 0 loops, 4 ticks of 24 ms per frame
        {0, 0, 4, true, 0, false},
        {0, 95, 4, true, 0, false},
        {0, 96, 4, true, 1, false},
        {0, 96 * 4, 4, true, 0, false},
        {0, 96 * 5, 4, true, 1, false},
        // kind 1 plays once and holds its last frame
        {1, 96 * 3, 4, true, 3, false},
        {1, 96 * 4, 4, true, 3, false},
        {1, 96 * 40, 4, true, 3, false},
        // kind 9: one frame per tick while the button is held, then holds; restarts when idle
        {9, 24, 6, false, 1, false},
        {9, 24 * 5, 6, false, 5, false},
        {9, 24 * 6, 6, false, 5, false},
        {9, 24 * 6, 6, true, 0, true},
        // kind 2 like 9 with the default divisor
        {2, 96 * 2, 3, false, 2, false},
        {2, 96 * 7, 3, false, 2, false},
        {2, 96 * 7, 3, true, 0, true},
        // the other divisors loop
        {5, 24 * 20, 3, true, 1, false},
        {7, 24 * 10 * 4, 3, true, 1, false},
        {10, 24 * 6 * 2, 3, true, 2, false},
        {11, 24 * 3 * 3, 3, true, 0, false},
        // an action without frames draws nothing
        {0, 1000, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        CursorFrameChoice r = ChooseCursorFrame(c.kind, c.elapsed, c.frames, c.idle);
        EXPECT_EQ(r.frame, c.frame) << "kind " << c.kind << " at " << c.elapsed;
        EXPECT_EQ(r.restart, c.restart) << "kind " << c.kind << " at " << c.elapsed;
    }
}

} // namespace
