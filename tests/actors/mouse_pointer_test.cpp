// The ground marker: placing, colours, the hide countdown and its running frame.

#include "actor_scene.h"

#include "actors/mouse_pointer.h"
#include "files/altitude.h"
#include "support/map_writers.h"

namespace {

// Sends a ground marker its place and hide messages and checks what it then shows. The fixture
// writes a cursor action file and a flat altitude map with every height at -7, and hangs the map
// on the world so that a placed marker finds ground there. Each OnProcess call counts a pending
// hide down by one, while the animation frame follows m_clock.
class MousePointerTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        ActionFixture act = Actions(8, 4);
        act.delays.assign(8, 1.0f);
        PutFile("data/sprite/cursors.act", WriteAction(act));
        AltitudeFixture f;
        f.width = f.height = 4;
        for (int i = 0; i < 16; ++i) {
            AttrCell c;
            for (float& h : c.height)
                h = -7.0f;
            f.cells.push_back(c);
        }
        const std::vector<uint8_t> bytes = WriteAltitude(f);
        ASSERT_TRUE(m_attr.LoadFromBuffer(bytes.data(), bytes.size()));
        m_world.m_attr = &m_attr;
    }
    void TearDown() override {
        // The map is a member of this fixture and dies with it, so the world lets go of the
        // pointer before the base teardown runs.
        m_world.m_attr = nullptr;
        ActorSceneTest::TearDown();
    }
    void Place(CMousePointer& m, float x, float z, bool red) {
        // The point travels as an address in an integer argument and this array ends with Place,
        // so later checks on m_pos rely on values taken during SendMsg.
        const float point[2] = {x, z};
        m.SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(point), red, 0, 0);
    }
    C3dAttr m_attr;
};

TEST_F(MousePointerTest, StartsHiddenOnTheScreenPlaneWithTheCursorAction) {
    CMousePointer m;
    EXPECT_EQ(m.m_isVisible, 0);
    EXPECT_EQ(m.m_isScreenDepth, 1);
    EXPECT_EQ(m.m_baseAction, 3);
    ASSERT_NE(m.GetActRes(), nullptr);
    EXPECT_TRUE(m.OnProcess());
}

TEST_F(MousePointerTest, PlacingShowsItOnTheGroundInWhiteOrRed) {
    CMousePointer m;
    Place(m, 3.0f, 4.0f, true);
    EXPECT_EQ(m.m_isVisible, 1);
    EXPECT_EQ(m.m_pos.x, 3.0f);
    EXPECT_EQ(m.m_pos.y, -7.0f);
    EXPECT_EQ(m.m_pos.z, 4.0f);
    EXPECT_EQ(m.m_color.r, 255);
    EXPECT_EQ(m.m_color.g, 0);
    EXPECT_EQ(m.m_color.b, 0);
    EXPECT_EQ(m.m_color.a, 255);
    Place(m, 3.0f, 4.0f, false);
    EXPECT_EQ(m.m_color.g, 255);
    EXPECT_EQ(m.m_color.b, 255);
}

TEST_F(MousePointerTest, TheCountdownHidesAfterItsStepsAndPlacingCancelsIt) {
    CMousePointer m;
    Place(m, 0, 0, false);
    m.SendMsg(nullptr, CMousePointer::kMsgHideAfter, 1, 0, 0, 0);
    EXPECT_EQ(m.m_isVisible, 1);
    m.OnProcess();
    EXPECT_EQ(m.m_isVisible, 0);
    Place(m, 0, 0, false);
    // A count of 0 hides within the message itself; the count of 1 above needed one OnProcess.
    m.SendMsg(nullptr, CMousePointer::kMsgHideAfter, 0, 0, 0, 0);
    EXPECT_EQ(m.m_isVisible, 0);
    Place(m, 0, 0, false);
    m.SendMsg(nullptr, CMousePointer::kMsgHideAfter, 3, 0, 0, 0);
    m.OnProcess();
    // One of three steps is used up, so the five below would hide the marker if placing had not
    // dropped the countdown.
    Place(m, 0, 0, false);
    for (int i = 0; i < 5; ++i)
        m.OnProcess();
    EXPECT_EQ(m.m_isVisible, 1);
    m.SendMsg(nullptr, 7, 0, 0, 0, 0); // others: nothing
    EXPECT_EQ(m.m_isVisible, 1);
}

TEST_F(MousePointerTest, TheFrameRunsWhileHidden) {
    CMousePointer m;
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        m.OnProcess();
        frames.push_back(m.m_curMotion);
        // With delays of 1.0, 24 clock units move the frame on by one, and four frames wrap to 0.
        m_clock.Advance(24);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(m.m_curAction, 3);
}

TEST_F(MousePointerTest, TheGameModeMakesItIntoTheWorld) {
    m_mode->CreateMousePointer();
    ASSERT_NE(m_mode->m_mousePointer, nullptr);
    EXPECT_EQ(m_world.m_objects.back(), m_mode->m_mousePointer);
    // The world deletes the marker, and the mode's pointer has to become null with it or it would
    // dangle.
    m_world.DeleteAllObjects();
    EXPECT_EQ(m_mode->m_mousePointer, nullptr);
}

} // namespace
