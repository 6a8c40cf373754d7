/*
 * Queues mouse events and checks how successive Take calls hand them out: one change per button
 * per read, with motion and wheel summed.
 */
#include "platform/window/mouse.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseEventQueue, OneButtonChangePerRead) {
    platform::MouseEventQueue q;
    q.AddButton(0, true);
    q.AddButton(0, false);
    q.AddButton(0, true);
    q.AddButton(2, true);
    q.AddMotion(2, 3);
    q.AddMotion(1, -1);
    q.AddWheel(120);
    // Button 0 has down, up, down waiting and gives only the first; the motion sums to 2+1=3 and
    // 3-1=2.
    platform::MouseReading r = q.Take();
    EXPECT_TRUE(r.buttons[0]);
    EXPECT_TRUE(r.buttons[2]);
    EXPECT_EQ(r.dx, 3);
    EXPECT_EQ(r.dy, 2);
    EXPECT_EQ(r.wheel, 120);
    r = q.Take();
    EXPECT_FALSE(r.buttons[0]);
    EXPECT_TRUE(r.buttons[2]);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.wheel, 0);
    r = q.Take();
    EXPECT_TRUE(r.buttons[0]);
    r = q.Take();
    EXPECT_TRUE(r.buttons[0]); // stays down
}

TEST(MouseEventQueue, RepeatedStatesAreOneChange) {
    platform::MouseEventQueue q;
    q.AddButton(1, true);
    q.AddButton(1, true);
    q.AddButton(7, true); // no such button
    EXPECT_TRUE(q.Take().buttons[1]);
    q.AddButton(1, true);
    EXPECT_TRUE(q.Take().buttons[1]);
    q.AddButton(1, false);
    // Had a repeated press been queued, it would come out here instead of the release.
    EXPECT_FALSE(q.Take().buttons[1]);
}

} // namespace
