// The camera's easing, shakes and eye, and the screen pick structure.
#include <gtest/gtest.h>

#include "files/altitude.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/actor_pick_node.h"
#include "support/fake_clock.h"
#include "support/test_device.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// The trig tables are filled once for the whole suite, while m_view is built and initialised anew
// for each test. It has no world until a test assigns m_world, so the easing and shake tests run
// without terrain.
class ViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override { m_view.Init(); }
    CView m_view;
};

TEST_F(ViewTest, LongitudeEasesTheShortWay) {
    struct Case {
        float from, target, after;
    };
    // A step covers a tenth of the shorter arc and wraps the result into one turn. From 350 to 10
    // the arc is +20, which gives 352; from 0 to -30 a step of -3 gives 357.
    const Case cases[] = {{350, 10, 352}, {10, 350, 8}, {0, 90, 9}, {0, -30, 357}};
    for (const Case& c : cases) {
        m_view.m_longitude = c.from;
        m_view.m_longitudeTarget = c.target;
        m_view.Smooth();
        EXPECT_FLOAT_EQ(m_view.m_longitude, c.after) << c.from << " -> " << c.target;
    }
    // The distance moves by a tenth of what is left too: from 300 towards 400 that is 10, hence
    // 310.
    m_view.m_distanceTarget = 400;
    m_view.Smooth();
    EXPECT_FLOAT_EQ(m_view.m_distance, 310.0f);
}

TEST_F(ViewTest, ShakeLengths) {
    FakeClock clock(1000);
    struct Case {
        uint32_t given, lasts;
    };
    // A length of 0 selects the default of 650, a very short one is raised to 200, and 900 is kept
    // as given. The shake still runs one tick before its end and has stopped exactly on it.
    for (const Case& c : {Case{1, 200}, Case{0, 650}, Case{900, 900}}) {
        m_view.StartShake(1, c.given, 1.0f, 0.24f, 0.2f);
        clock.Advance(c.lasts - 1);
        m_view.Shake();
        EXPECT_EQ(m_view.m_shakeRunning, 1) << c.given;
        clock.Advance(1);
        m_view.Shake();
        EXPECT_EQ(m_view.m_shakeRunning, 0) << c.given;
    }
}

TEST_F(ViewTest, OneJitterPerDrawnFrame) {
    // The clock stands still, so the shake cannot run out and a distance that stays put can only
    // come from the drawn-frame rule.
    FakeClock clock(0);
    m_view.StartShake(1, 0, 1.0f, 0.24f, 0.2f);
    m_view.Render(); // no world: only marks the frame as drawn
    const float before = m_view.m_distance;
    m_view.Shake();
    const float once = m_view.m_distance;
    EXPECT_NE(once, before);
    m_view.Shake();
    m_view.Shake();
    EXPECT_EQ(m_view.m_distance, once);
    m_view.Render();
    m_view.Shake();
    EXPECT_NE(m_view.m_distance, once);
}

TEST_F(ViewTest, TheEyeStaysAboveAHill) {
    CWorld world;
    C3dAttr hill;
    hill.SetSize(200, 200);
    hill.m_cellSize = 5;
    for (AttrCell& c : hill.m_cells)
        for (float& h : c.height)
            h = -400.0f; // 400 up: y grows downward
    world.m_attr = &hill;
    m_view.m_world = &world;
    m_view.BuildViewMatrix();
    EXPECT_FLOAT_EQ(m_view.m_eye.y, -400.0f);
    // Lifted over the hill, the eye looks down at the focus more steeply than -45 degrees.
    const Vector3d d = m_view.GetViewDirection();
    // At 45 degrees the y of a unit direction is about 0.707, and positive y points down, so 0.8
    // needs a steeper look.
    EXPECT_GT(d.y, 0.8f);
    // Without a grid nothing lifts the eye: 300 * sin(45) = 212.13 above the focus. It also drops
    // the pointer to hill, which is destroyed before world.
    world.m_attr = nullptr;
    m_view.BuildViewMatrix();
    EXPECT_NEAR(m_view.m_eye.y, -212.13f, 0.1f);
}

TEST_F(ViewTest, GroundGridLinesFollowTheAltitudeGrid) {
    if (!StartTestDevice())
        GTEST_SKIP() << "no OpenGL context";
    CRenderer& r = *g_renderer;
    r.ResetLists();
    CWorld world;
    C3dAttr ground;
    ground.SetSize(40, 40);
    ground.m_cellSize = 5;
    for (AttrCell& c : ground.m_cells)
        for (float& h : c.height)
            h = -20.0f;
    world.m_attr = &ground;
    m_view.m_world = &world;
    m_view.BuildViewMatrix();
    // 2 x 3 squares: 4 lines of 2 segments across and 3 lines of 3 segments along z.
    m_view.DrawGroundGrid(0.0f, 0.0f, 2, 3, 0xFF00FF00u);
    // 4 * 2 + 3 * 3 = 17 overlay entries, one for each segment. The count holds because the lists
    // were emptied first.
    ASSERT_EQ(r.m_overlayList.size(), 17u);
    TLVertex from, to;
    // Two squares of 5 centred on 0 span x from -5 to 5, and three span z from -7.5 to 7.5. The
    // first segment therefore starts at (-5, -7.5), with its height taken from the grid.
    r.ProjectVertex(Vector3d{-5.0f, -20.0f, -7.5f}, m_view.m_viewMatrix, from);
    r.ProjectVertex(Vector3d{0.0f, -20.0f, -7.5f}, m_view.m_viewMatrix, to);
    const RenderPoly* first = r.m_overlayList.front().poly;
    EXPECT_NEAR(first->vertices[0].x, from.x, 0.01f);
    EXPECT_NEAR(first->vertices[0].y, from.y, 0.01f);
    EXPECT_NEAR(first->vertices[2].x, to.x, 0.01f);
    EXPECT_NEAR(first->vertices[2].y, to.y, 0.01f);
    EXPECT_EQ(first->vertices[0].diffuse, 0xFF00FF00u);
    r.ResetLists();
    // Nothing for an empty grid.
    m_view.DrawGroundGrid(0.0f, 0.0f, 0, 3, 0xFF00FF00u);
    EXPECT_TRUE(r.m_overlayList.empty());
    world.m_attr = nullptr;
}

TEST(ActorPick, QuartersTiesAndTheSingleLeaf) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    auto entry = [](float l, float t, float r, float b, float pa, float pb, int id) {
        auto* e = new PickEntry;
        e->left = l;
        e->top = t;
        e->right = r;
        e->bottom = b;
        e->priorityA = pa;
        e->priorityB = pb;
        e->id = id;
        return e;
    };
    root.AddActor(entry(100, 100, 200, 200, 1, 1, 1));
    root.AddActor(entry(150, 150, 250, 250, 1, 2, 2)); // larger sum
    root.AddActor(entry(150, 150, 250, 250, 2, 1, 3)); // equal sum, later
    root.AddActor(entry(310, 10, 400, 100, 1, 0, 4));  // straddles the centre, filed left
    root.AddActor(entry(330, 10, 400, 100, 0, 0, 5));  // sum 0 is never picked
    // Entries 2 and 3 both sum to 3 and beat entry 1 with 2; on a tie the one added first wins.
    ASSERT_NE(root.Pick(160, 160), nullptr);
    EXPECT_EQ(root.Pick(160, 160)->id, 2);
    EXPECT_EQ(root.Pick(120, 120)->id, 1);
    EXPECT_EQ(root.Pick(350, 50)->id, 4);    // found from the right quarters
    EXPECT_EQ(root.Pick(100, 150), nullptr); // edges are outside
    // Entries 1 to 4 start left of 320 and above 240, so all four are in the top left quarter,
    // even where they reach across a centre line.
    EXPECT_EQ(root.m_children[0]->m_entries.size(), 4u);
    // x = 320 is on the centre line: the left quarters hold it.
    root.AddActor(entry(320, 300, 330, 310, 1, 0, 6));
    EXPECT_EQ(root.m_children[3]->m_entries.size(), 1u);
    root.Clear();
    EXPECT_EQ(root.m_children[0], nullptr);
    // After Clear the root has no quarters and keeps entries itself, wherever they lie on the
    // screen.
    root.AddActor(entry(500, 400, 600, 470, 1, 0, 7));
    root.AddActor(entry(0, 0, 10, 10, 1, 0, 8));
    EXPECT_EQ(root.m_entries.size(), 2u);
    EXPECT_EQ(root.Pick(550, 450)->id, 7);
}

} // namespace
