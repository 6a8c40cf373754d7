/*
 * Checks how CMouseDevice turns queued mouse events into one button state per poll and a position
 * kept on the screen. The test puts events into a queue, FakeMouse hands them over when the device
 * is read, and Poll updates the states, position and movement that are then compared. The
 * table-driven tests also set the clock before each poll, because a double click depends on the
 * time between presses. The remaining tests cover large movements, a failed read and a missing
 * device.
 */
#include "app/mouse_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "platform/clock.h"

namespace {

uint32_t g_now = 0;
uint32_t Now() {
    return g_now;
}

// A mouse device fed by the test through the same event queue the system mouse uses.
class FakeMouse : public platform::MouseDevice {
public:
    explicit FakeMouse(platform::MouseEventQueue* queue) : m_queue(queue) {}
    bool SetExclusive(bool) override { return true; }
    bool Acquire() override {
        acquired = true;
        return true;
    }
    void Unacquire() override { acquired = false; }
    bool GetState(platform::MouseReading& out) override {
        // A failed read leaves the queue untouched, so its events stay there for a later read.
        // Since acquired starts false, nothing can be read before Acquire has been called.
        if (!acquired || failing)
            return false;
        out = m_queue->Take();
        return true;
    }
    bool acquired = false;
    bool failing = false;

private:
    // Not owned. The tests declare the queue before the mouse, so it is destroyed after the device
    // that points to it.
    platform::MouseEventQueue* m_queue;
};

// One frame: events before the poll ('d' left down, 'u' left up, 'm' move, 'D'/'U' right),
// the time of the poll, and the expected left and right states after it.
struct Frame {
    const char* events;
    uint32_t time;
    // As the table uses them: 0 idle, 1 pressed, 2 held, 3 released, 4 the press that completes a
    // double click.
    int left;
    int right;
};

struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

class MouseSequences : public ::testing::TestWithParam<Sequence> {
protected:
    void SetUp() override {
        g_now = 10000;
        platform::SetTimeSource(Now);
    }
    void TearDown() override { platform::SetTimeSource(nullptr); }
};

TEST_P(MouseSequences, StatesPerFrame) {
    // A fresh queue and mouse for each sequence, so no earlier press can count towards a double
    // click.
    platform::MouseEventQueue queue;
    CMouseDevice mouse;
    auto device = std::make_unique<FakeMouse>(&queue);
    mouse.InitWith(std::move(device), true);
    int n = 0;
    for (const Frame& f : GetParam().frames) {
        for (const char* e = f.events; *e; ++e) {
            switch (*e) {
            case 'd':
                queue.AddButton(0, true);
                break;
            case 'u':
                queue.AddButton(0, false);
                break;
            case 'D':
                queue.AddButton(1, true);
                break;
            case 'U':
                queue.AddButton(1, false);
                break;
            case 'm':
                queue.AddMotion(3, 0);
                break;
            }
        }
        g_now = f.time;
        mouse.Poll();
        EXPECT_EQ(mouse.m_leftState, f.left) << GetParam().name << " frame " << n;
        EXPECT_EQ(mouse.m_rightState, f.right) << GetParam().name << " frame " << n;
        ++n;
    }
}

// Presses at 10000 and 10200 make a double click, while 10000 and 10600 do not, and movement in
// between cancels one even at 100 ms. A double click uses up its presses: the third quick press is
// a plain 1 again. A poll reports at most one change per button, so "dudu" in one frame takes four
// polls to come out as 1, 3, 4, 3.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseSequences,
    ::testing::Values(
        Sequence{"double click",
                 {{"d", 10000, 1, 0},
                  {"", 10016, 2, 0},
                  {"u", 10032, 3, 0},
                  {"", 10048, 0, 0},
                  {"d", 10200, 4, 0},
                  {"u", 10216, 3, 0}}},
        Sequence{"movement between presses",
                 {{"d", 10000, 1, 0}, {"u", 10016, 3, 0}, {"m", 10032, 0, 0}, {"d", 10100, 1, 0}}},
        Sequence{"three quick presses",
                 {{"d", 10000, 1, 0},
                  {"u", 10016, 3, 0},
                  {"d", 10032, 4, 0},
                  {"u", 10048, 3, 0},
                  {"d", 10064, 1, 0}}},
        Sequence{"slow second press", {{"d", 10000, 1, 0}, {"u", 10016, 3, 0}, {"d", 10600, 1, 0}}},
        Sequence{"press and release between two frames are both seen",
                 {{"du", 10000, 1, 0}, {"", 10016, 3, 0}, {"", 10032, 0, 0}}},
        Sequence{"click, click between frames",
                 {{"dudu", 10000, 1, 0}, {"", 10016, 3, 0}, {"", 10032, 4, 0}, {"", 10048, 3, 0}}},
        Sequence{"right button on its own clock",
                 {{"dD", 10000, 1, 1}, {"uU", 10016, 3, 3}, {"D", 10032, 0, 4}}}));

TEST(MouseDevice, ExclusivePositionStaysOnScreen) {
    platform::MouseEventQueue queue;
    CMouseDevice mouse;
    mouse.InitWith(std::make_unique<FakeMouse>(&queue), true);
    queue.AddMotion(-5000, 9000);
    mouse.Poll();
    EXPECT_EQ(mouse.m_x, 0);
    EXPECT_GE(mouse.m_y, 0);
    // The position is limited to the screen, but the movement is reported in full.
    EXPECT_EQ(mouse.m_dx, -5000);
    queue.AddMotion(100000, -100000);
    mouse.Poll();
    EXPECT_GT(mouse.m_x, 0);
    EXPECT_EQ(mouse.m_y, 0);
}

TEST(MouseDevice, FailedReadKeepsButtonsAndAddsNoMovement) {
    platform::MouseEventQueue queue;
    CMouseDevice mouse;
    auto device = std::make_unique<FakeMouse>(&queue);
    // InitWith takes ownership, so this plain pointer is kept to switch the fake to failing later;
    // it is valid as long as mouse lives.
    FakeMouse* fake = device.get();
    mouse.InitWith(std::move(device), true);
    queue.AddButton(0, true);
    mouse.Poll();
    EXPECT_EQ(mouse.m_leftState, kButtonPressed);
    fake->failing = true;
    int x = mouse.m_x;
    mouse.Poll();
    // The button still advances from pressed to held, as it would in a frame without events.
    EXPECT_EQ(mouse.m_leftState, kButtonHeld);
    EXPECT_EQ(mouse.m_x, x);
    EXPECT_EQ(mouse.m_dx, 0);
}

TEST(MouseDevice, WithoutDevice) {
    CMouseDevice mouse;
    mouse.InitWith(nullptr, true);
    EXPECT_EQ(mouse.Acquire(true), 1);
    mouse.Poll();
    EXPECT_EQ(mouse.m_leftState, kButtonIdle);
    EXPECT_EQ(mouse.m_x, 320);
    EXPECT_EQ(mouse.m_y, 240);
}

} // namespace
