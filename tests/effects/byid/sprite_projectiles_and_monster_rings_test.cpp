// The sprite projectiles, after-images, monster rings and figures as launch records with
// scripted draws, and the status icons that the player starts and the window toggle hides and
// brings back.

#include "launch_scene.h"

#include <set>

#include "actors/player.h"
#include "actors/player_copies.h"
#include "files/altitude.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using effect_rows::CallArgs;

// Fixture for routines run directly: StartWith makes the effect, RunFrames calls one routine over
// a range of frames, and the records that come back pair each primitive with the frame that
// launched it. The tests therefore check launch values, not what a primitive later becomes.
class SpriteProjectilesTest : public LaunchScene {
protected:
    // The variant travels as the first integer argument, and the other arguments keep their
    // defaults.
    static CallArgs Variant(int v) {
        CallArgs a;
        a.i[0] = v;
        return a;
    }
    // Copies are told from the world's other objects by their dynamic type; each match adds one,
    // since a true comparison counts as 1.
    size_t BlurCopies() const {
        size_t n = 0;
        for (const CGameObject* o : m_mode->m_world->m_objects)
            n += dynamic_cast<const CBlurPC*>(o) != nullptr;
        return n;
    }
    // Dereferences without a check, so the scene's world must already have its player.
    CPlayer& Player() { return *m_mode->m_world->m_player; }
};

// A ground that rises along x and z, so that no two points of a ring share a height.
void Slope(C3dAttr& attr) {
    // The 40 here must match the 40 in the loop, which splits the flat index into column and row.
    // Cell 83 is column 3 of row 2, so all four of its corners get -3 - 1 = -4. Negative heights
    // are up.
    attr.SetSize(40, 40);
    for (int i = 0; i < int(attr.m_cells.size()); ++i)
        for (int c = 0; c < 4; ++c)
            attr.m_cells[size_t(i)].height[c] = -float(i % 40) - 0.5f * float(i / 40);
}

// One figure is launched per frame until the ring is full, so the figure's index doubles as its
// launch frame. The step closes the circle in both cases: 10 times 36 and 30 times 12 are each 360
// degrees.
TEST_F(SpriteProjectilesTest, MonsterRingsStandOnTheGroundRoundTheCaster) {
    C3dAttr attr;
    Slope(attr);
    // The world gets a plain pointer to this local ground, and the expected heights below are read
    // from the same object.
    m_mode->m_world->m_attr = &attr;
    struct Case {
        int variant;
        size_t figures;
        int step;
        std::vector<float> radii, scales;
    };
    // The second case cycles through three radii and scales as the angle advances. Figure 4, for
    // example, takes entry 1 at 48 degrees: radius 15, scale 1.0.
    const Case cases[] = {
        {2, 10, 36, {40.0f}, {0.6f}},
        {13, 30, 12, {8.0f, 15.0f, 22.0f}, {0.9f, 1.0f, 1.1f}},
    };
    // The owner's own height of -7 appears in no expected value: x and z centre the ring, while y
    // must come from the ground under each figure.
    m_owner->m_pos = {10.0f, -7.0f, 20.0f};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(c.variant == 2 ? 866 : 922, 200);
        const auto launched =
            RunFrames(effect_rows::ProcessMonsterRing, *e, 0, 60, Variant(c.variant));
        ASSERT_EQ(launched.size(), c.figures) << c.variant;
        std::set<float> heights;
        for (size_t f = 0; f < launched.size(); ++f) {
            const CEffectPrim& p = *launched[f].prim;
            const size_t i = f % c.radii.size();
            const int d = c.step * int(f);
            EXPECT_EQ(launched[f].frame, int(f));
            EXPECT_EQ(p.m_kind, 153);
            // A later figure lives shorter by its launch frame, so the whole ring ends together:
            // figure 29 gets 171 of the 200 frames.
            EXPECT_EQ(p.m_lifetime, 200 - int(f));
            EXPECT_NEAR(p.m_pos.x, 10.0f + GetSin(d) * c.radii[i], 1e-4f) << c.variant << " " << f;
            EXPECT_NEAR(p.m_pos.z, 20.0f + GetCos(d) * c.radii[i], 1e-4f) << c.variant << " " << f;
            EXPECT_FLOAT_EQ(p.m_pos.y, attr.GetHeight(p.m_pos.x, p.m_pos.z));
            EXPECT_FLOAT_EQ(p.m_scale, c.scales[i]);
            EXPECT_EQ(p.m_elements[0].modes[0], c.variant);
            EXPECT_EQ(p.m_elements[1].state, 0);
            heights.insert(p.m_pos.y);
        }
        // Cells are flat, so neighbouring figures may share a height and full distinctness is not
        // asked for. Figures all set at one height would leave a single entry in the set.
        EXPECT_GT(heights.size(), c.figures / 2) << "each figure on its own point's ground";
    }
    m_mode->m_world->m_attr = nullptr;
}

TEST_F(SpriteProjectilesTest, MonsterRingDrawsInTheirOrder) {
    // Variant 4: the copy look R(3), the texture mode R(3) + 6, the action group R(3) and R(8).
    CVelEffect* e = StartWith(870, 100);
    // Scripted values are handed out in the order the routine draws them, so adding or reordering
    // a draw in the routine shifts every value after it. Here 2 is the look, 1 + 6 gives 7, and
    // the pair 1 and 5 gives action 53.
    Script({2, 1, 1, 5});
    auto launched = RunFrames(effect_rows::ProcessMonsterRing, *e, 0, 0, Variant(4));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_elements[1].modes[1], 2);
    EXPECT_EQ(launched[0].prim->m_animInterval, 7);
    EXPECT_EQ(launched[0].prim->m_curAction, 53) << "48 + 5";
    // Variant 0: anywhere within 50 units, at a drawn angle and radius.
    CVelEffect* g = StartWith(853, 100);
    Script({90, 15, 0});
    launched = RunFrames(effect_rows::ProcessMonsterRing, *g, 0, 0, Variant(0));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NEAR(launched[0].prim->m_pos.x, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(launched[0].prim->m_scale, 0.7f);
}

TEST_F(SpriteProjectilesTest, PunchesTrailFourImagesWithTheirAlphas) {
    struct Case {
        effect_rows::RoutineEntry* routine;
        int id;
        float lastAlpha;
        int renderFlags;
    };
    // The green punch's last image is expected at a negative alpha, so the value is pinned as
    // launched, not clamped to zero.
    const Case cases[] = {{&effect_rows::ProcessRocketPunch, 806, 20.0f, 1},
                          {&effect_rows::ProcessGreenRocketPunch, 935, -40.0f, 5}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(c.id, 60);
        e->m_targetPos = {0.0f, 0.0f, 200.0f};
        const auto launched = RunFrames(*c.routine, *e, 0, 9);
        // Ten frames are run but launches stop after the fourth image, with one every second
        // frame.
        EXPECT_EQ(Frames(launched), (std::vector<int>{0, 2, 4, 6}));
        ASSERT_EQ(launched.size(), 4u);
        EXPECT_FLOAT_EQ(launched[3].prim->m_alpha, c.lastAlpha) << c.id;
        // Only the leading image carries the 0x200 bit; the image behind it has 0x100 alone.
        EXPECT_EQ(launched[0].prim->m_flags, 0x300u);
        EXPECT_EQ(launched[1].prim->m_flags, 0x100u);
        EXPECT_EQ(launched[2].prim->m_renderFlags, c.renderFlags);
        EXPECT_FLOAT_EQ(launched[2].prim->m_speed, -10.0f) << "200 units over 20 frames";
        EXPECT_FLOAT_EQ(launched[0].prim->m_ownerOffset.y, -15.0f);
    }
}

// With the direction back from the target at 0, the camera heading alone picks the quarter.
// Successive quarters from 0 give actions 0, 6, 4 and 2. The pair 89 and 90 pins the edge between
// two quarters, and -45 must wrap to 315 and so land in the last one.
TEST_F(SpriteProjectilesTest, PunchFacesByTheQuarterTheCameraSeesItIn) {
    const struct {
        float heading;
        int action;
    } cases[] = {{180.0f, 4}, {270.0f, 2}, {89.0f, 0}, {90.0f, 6}, {-45.0f, 2}};
    for (const auto& c : cases) {
        m_mode->m_view->m_longitude = c.heading;
        CVelEffect* e = StartWith(806, 60);
        // The target due -x of the effect: the direction back from it is 0.
        e->m_targetPos = {-100.0f, 0.0f, 0.0f};
        const auto launched = RunFrames(effect_rows::ProcessRocketPunch, *e, 0, 0);
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].prim->m_curAction, c.action) << c.heading;
    }
    m_mode->m_view->m_longitude = 0.0f;
}

TEST_F(SpriteProjectilesTest, VolleysFlyThreeWavesToTheTarget) {
    CVelEffect* e = StartWith(891, 60);
    e->m_targetPos = {200.0f, 0.0f, 0.0f};
    const auto launched = RunFrames(effect_rows::ProcessFireballVolley, *e, 0, 20);
    // Each wave is four launches on consecutive frames, and waves start six frames apart. Record
    // indexes below follow from that: 3 closes the first wave, 4 opens the second and 8 opens the
    // third.
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
    for (const LaunchRecord& r : launched) {
        EXPECT_FLOAT_EQ(r.prim->m_speed, -10.0f) << r.frame;
        EXPECT_EQ(r.prim->m_flags, 0x120u);
        EXPECT_EQ(r.prim->m_blue, 255);
    }
    EXPECT_FLOAT_EQ(launched[3].prim->m_alpha, 80.0f);
    EXPECT_EQ(launched[4].prim->m_red, 30);
    EXPECT_EQ(launched[8].prim->m_red, 5);
    // The sound belongs to the volley as a whole, so twelve launches still give one.
    EXPECT_EQ(Sounds("effect\\EF_FireBall.wav"), 1);
    CVelEffect* pale = StartWith(913, 60);
    const auto paleLaunched = RunFrames(effect_rows::ProcessPaleFireballVolley, *pale, 0, 20);
    ASSERT_EQ(paleLaunched.size(), 12u);
    EXPECT_EQ(paleLaunched[11].prim->m_green, 105);
}

TEST_F(SpriteProjectilesTest, BlueAfterImageCyclesPast9998) {
    CVelEffect* e = Player().StartEffectById(752, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    // The lifetime is put far beyond the cycle, so that the routine's own restart is what is
    // tested.
    e->m_lifetime = 99999999;
    RunFrames(effect_rows::ProcessBlueAfterImage, *e, 9985, 9997);
    EXPECT_EQ(BlurCopies(), 1u) << "frame 9990";
    e->m_frame = 9998;
    // This single call must both set the frame back to 0 and leave the second copy.
    effect_rows::ProcessBlueAfterImage.fn(*e, {});
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_EQ(BlurCopies(), 2u);
    EXPECT_EQ(Player().m_color.r, 225);
    // A monster owner has no look to copy.
    CVelEffect* other = StartWith(752, 99999999);
    RunFrames(effect_rows::ProcessBlueAfterImage, *other, 0, 30);
    EXPECT_EQ(BlurCopies(), 2u);
}

TEST_F(SpriteProjectilesTest, RaisedAnimationWithoutOneEndsAtOnce) {
    CVelEffect* e = StartWith(920, 100);
    // Starts at -1, so a 0 can only mean that the routine returned false on the very first frame.
    int falseAt = -1;
    RunFrames(effect_rows::ProcessStrAnimationRaised, *e, 0, 5, {}, &falseAt);
    EXPECT_EQ(falseAt, 0);
}

TEST_F(SpriteProjectilesTest, CloakDarkensTheOwnerAndDropsTheShadowEveryFrame) {
    CVelEffect* e = StartWith(809, 100);
    RunFrames(effect_rows::ProcessCloak, *e, 0, 0);
    // The shadow is switched back on by hand after the first run; a routine that cleared it only
    // at launch would leave it at 1 on frame 5. The sound, in contrast, must not repeat.
    e->m_hasShadow = 1;
    RunFrames(effect_rows::ProcessCloak, *e, 5, 5);
    EXPECT_EQ(e->m_hasShadow, 0);
    EXPECT_EQ(m_owner->m_color.a, 50);
    EXPECT_EQ(Sounds("effect\\assasin_cloaking.wav"), 1);
}

TEST_F(SpriteProjectilesTest, CircleAndCharacterSpritesAndMavkaFigures) {
    CVelEffect* e = StartWith(941, 100);
    auto launched = RunFrames(effect_rows::ProcessCircleSprites, *e, 0, 4, Variant(20));
    ASSERT_EQ(launched.size(), 2u);
    const PrimElement& s = launched[1].prim->m_elements[1];
    // The second sprite stands at 225 degrees on a circle of radius 5, which puts its x at about
    // -3.54.
    EXPECT_EQ(s.heading, 225);
    EXPECT_FLOAT_EQ(s.pos.x, 5.0f * GetCos(225));
    EXPECT_EQ(s.modes[0], 4);
    CVelEffect* m = StartWith(852, 100);
    launched = RunFrames(effect_rows::ProcessMavkaFigures, *m, 0, 20, Variant(2));
    EXPECT_EQ(launched.size(), 10u);
    EXPECT_EQ(launched[0].prim->m_elements[3].modes[0], 2);
    EXPECT_EQ(launched[0].prim->m_animInterval, 8);
    CVelEffect* c = StartWith(933, 100);
    launched = RunFrames(effect_rows::ProcessCharacterSprite, *c, 0, 4, Variant(0));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_kind, 168);
    EXPECT_EQ(launched[0].prim->m_renderFlags, 5);
}

// ---- status icons

TEST_F(SpriteProjectilesTest, TheToggleHidesAndBringsBackTheStatusIcons) {
    CPlayer& player = Player();
    player.StartStatusIcons();
    CVelEffect* icons = player.m_statusIconEffect;
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->m_effectId, 164);
    // The window manager is global and outlives this test, so its state is saved here and put back
    // at the end.
    const int savedState = g_windowMgr.m_hideState;
    g_windowMgr.m_hideState = kNewChatWnd; // shown, nothing new to close: the next use hides
    g_windowMgr.ToggleHideWindows();
    // Both the player's pointer and the lookup by id are checked, since either could be left
    // behind without the other.
    EXPECT_EQ(player.m_statusIconEffect, nullptr);
    EXPECT_FALSE(player.HasEffect(164));
    g_windowMgr.ToggleHideWindows();
    ASSERT_NE(player.m_statusIconEffect, nullptr);
    EXPECT_TRUE(player.HasEffect(164));
    g_windowMgr.DeleteWindow(kMinimapZoomWnd);
    g_windowMgr.m_hideState = savedState;
}

TEST_F(SpriteProjectilesTest, AStatusIconStartThatIsRefusedKeepsNothing) {
    CPlayer& player = Player();
    // Without a running game mode there is no world to hold the effect.
    g_modeMgr.m_curMode = nullptr;
    player.StartStatusIcons();
    // The mode is restored before the second half, which needs a world for its start to succeed.
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_EQ(player.m_statusIconEffect, nullptr);
    // An icon column that ends on its own is forgotten.
    player.StartStatusIcons();
    CVelEffect* icons = player.m_statusIconEffect;
    ASSERT_NE(icons, nullptr);
    // A lifetime of 0 makes the next step end the effect. From then on the local pointer is only
    // handed to Alive and never read through, while the player's own pointer must have been
    // cleared.
    icons->m_lifetime = 0;
    Step();
    EXPECT_FALSE(Alive(icons));
    EXPECT_EQ(player.m_statusIconEffect, nullptr);
}

} // namespace
