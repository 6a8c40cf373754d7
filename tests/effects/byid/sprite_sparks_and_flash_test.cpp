// The sprite spark, the blue ring column's cycle, the sprite spiral's end and the screen flash:
// what they launch, on which frames, and what they do to their effect's frame and lifetime.

#include "byid_scene.h"

#include <cmath>
#include <map>
#include <vector>

#include "effects/byid/effect_routines.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Fixture that calls a routine by hand on one frame at a time. Primitives launched through Run are
// not stepped, so they still hold their launch values when checked; tests that need the effect's
// real ageing and ending use Start and Step instead.
class SpriteSparksTest : public ByIdScene {
protected:
    // Effect 0 serves as a host for whichever routine is under test, and its lifetime is replaced
    // so that a routine's own change to it can be seen.
    CVelEffect* Effect(int lifetime = 1000) {
        CVelEffect* e = Start(0);
        e->m_lifetime = lifetime;
        return e;
    }
    // The routine run once at a frame: the primitives it launched.
    static std::vector<CEffectPrim*> Run(RoutineEntry& routine, CVelEffect& e, int frame) {
        // The frame is set on each call, so a test may jump to any frame without playing those
        // before it.
        e.m_frame = frame;
        // New primitives are recognised by position: whatever lies past the old count is returned.
        // This relies on the routine appending to the list and removing nothing.
        const size_t before = e.m_primList.size();
        // An empty routine entry is reported as a failure and then skipped, so the test gets an
        // empty list and not a call through null.
        EXPECT_NE(routine.fn, nullptr) << routine.name;
        if (routine.fn)
            routine.fn(e, CallArgs{});
        return {e.m_primList.begin() + std::ptrdiff_t(before), e.m_primList.end()};
    }
    static float Length(const Vector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
};

TEST_F(SpriteSparksTest, SpriteSparkFliesOffWithItsFlashKeys) {
    Script({20, 30, 60, 8, 10, 40});
    // Starting at 30 shows that the routine raises the effect's lifetime to the 140 of its
    // primitive; otherwise the effect would end before its spark.
    CVelEffect* e = Effect(30);
    const std::vector<CEffectPrim*> launched = Run(effect_rows::ProcessSpriteSpark, *e, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0];
    EXPECT_EQ(p.m_kind, 5);
    // Only these two bits are required; other flags are left open.
    EXPECT_EQ(p.m_flags & 0x84u, 0x84u);
    EXPECT_EQ(p.m_lifetime, 140);
    EXPECT_EQ(e->m_lifetime, 140);
    EXPECT_FLOAT_EQ(p.m_speed, 0.35f);
    EXPECT_FLOAT_EQ(p.m_angleY, 30.0f);
    EXPECT_FLOAT_EQ(p.m_angleX, 60.0f);
    // The spark starts 10 units from a point that itself lies at y -10, so the 10 is added back
    // before measuring.
    EXPECT_NEAR(Length({p.m_ownerOffset.x, p.m_ownerOffset.y + 10.0f, p.m_ownerOffset.z}), 10.0f,
                1e-3f);
    EXPECT_EQ(p.m_eventPeriod, 15);
    EXPECT_FLOAT_EQ(p.m_scale, 0.7f);
    EXPECT_FLOAT_EQ(p.m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, 80.0f / 1.5f);
    EXPECT_EQ(p.m_useAlphaKeys, 1);
    // The three key lists run in parallel: frame 40 goes with 120 and 200, frame 100 with 0 and
    // 80.
    EXPECT_EQ(p.m_keyFrames, (std::vector<float>{40.0f, 100.0f}));
    EXPECT_EQ(p.m_keyValues, (std::vector<float>{120.0f, 0.0f}));
    EXPECT_EQ(p.m_keyValues2, (std::vector<float>{200.0f, 80.0f}));
    // All six scripted values are used up by one launch, and frame 1 launches nothing more.
    EXPECT_EQ(Drawn(), 6u);
    EXPECT_TRUE(Run(effect_rows::ProcessSpriteSpark, *e, 1).empty());
}

TEST_F(SpriteSparksTest, BlueRingColumnLaunchesOverItsCycle) {
    CVelEffect* e = Effect();
    // Per cycle: the glow (kind 12 living 158), five rings (kind 12 living 80), 15 sprites.
    std::map<int, int> byLife;
    std::vector<int> ringFrames;
    for (int f = 0; f < 145; ++f)
        for (const CEffectPrim* p : Run(effect_rows::ProcessBlueRingColumn, *e, f)) {
            // Kind and lifetime are packed into one key, which stays unambiguous while lifetimes
            // are below 1000: kind 12 living 158 becomes 12158.
            ++byLife[p->m_kind * 1000 + p->m_lifetime];
            if (p->m_kind == 12 && p->m_lifetime == 80)
                ringFrames.push_back(f);
        }
    EXPECT_EQ(byLife, (std::map<int, int>{{12158, 1}, {12080, 5}, {7130, 15}}));
    // Rings come every 28 frames. Frame 140 would be next in that rhythm but gets none, so the
    // count stays at five.
    EXPECT_EQ(ringFrames, (std::vector<int>{0, 28, 56, 84, 112}));
    // At 145 the cycle starts over with its first frame's launches.
    const std::vector<CEffectPrim*> again = Run(effect_rows::ProcessBlueRingColumn, *e, 145);
    // The routine rewinds the frame itself and launches in the same call, so no frame is lost
    // between cycles.
    EXPECT_EQ(e->m_frame, 0);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]->m_lifetime, 158);
    EXPECT_EQ(again[1]->m_lifetime, 80);
    EXPECT_EQ(again[2]->m_kind, 7);
}

TEST_F(SpriteSparksTest, BlueRingColumnFirstFrameRecords) {
    Script({150, 77, 5, 3});
    const std::vector<CEffectPrim*> launched =
        Run(effect_rows::ProcessBlueRingColumn, *Effect(), 0);
    ASSERT_EQ(launched.size(), 3u);
    const CEffectPrim& glow = *launched[0];
    EXPECT_EQ(glow.m_flags & 1u, 1u);
    EXPECT_FLOAT_EQ(glow.m_radius, 15.0f);
    EXPECT_FLOAT_EQ(glow.m_angleX, 90.0f);
    EXPECT_FLOAT_EQ(glow.m_ownerOffset.y, -1.0f);
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, 12.8f);
    EXPECT_EQ(glow.m_fadeStartFrame, 148);
    EXPECT_EQ(glow.m_frameCount, 1);
    const CEffectPrim& ring = *launched[1];
    EXPECT_FLOAT_EQ(ring.m_bottomRadius, 4.0f);
    EXPECT_FLOAT_EQ(ring.m_radius, 14.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusSpeed, -0.15f);
    EXPECT_FLOAT_EQ(ring.m_alpha, 5.0f);
    EXPECT_EQ(ring.m_fadeStartFrame, 64);
    EXPECT_EQ(ring.m_keyFrames, (std::vector<float>{20.0f}));
    EXPECT_EQ(ring.m_useAlphaKeys, 0);
    const CEffectPrim& sprite = *launched[2];
    // 150 / 100 in whole numbers is 1: the sprite stands 5.75 from the owner.
    EXPECT_FLOAT_EQ(sprite.m_radius, 5.75f);
    EXPECT_FLOAT_EQ(sprite.m_angleY, 77.0f);
    EXPECT_NEAR(Length(sprite.m_ownerOffset), 5.75f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.m_vertSpeed, -0.2f);
    // The acceleration opposes the speed. Over the sprite's 130 frames it takes away two thirds,
    // from -0.2 to about -0.067, so the sprite slows but does not turn back.
    EXPECT_FLOAT_EQ(sprite.m_vertAccel, -0.2f / 130.0f / -1.5f);
    EXPECT_FLOAT_EQ(sprite.m_scale, 0.7f);
    EXPECT_EQ(sprite.m_fadeStartFrame, 87);
    EXPECT_EQ(Drawn(), 4u) << "the unused draw is drawn too";
}

TEST_F(SpriteSparksTest, BlueRingColumnNeverEndsByLifetime) {
    CVelEffect* e = Start(61);
    ASSERT_NE(e, nullptr);
    const int lifetime = e->m_lifetime;
    // The lifetime must exceed the cycle, or the effect would end before it could rewind.
    ASSERT_GT(lifetime, 145);
    for (int i = 0; i < 300; ++i)
        Step();
    ASSERT_TRUE(Alive(e));
    // Two full cycles of 145 take 290 of the 300 steps, which leaves frame 10. The unchanged
    // lifetime shows that the rewind alone keeps the effect alive.
    EXPECT_EQ(e->m_frame, 10);
    EXPECT_EQ(e->m_lifetime, lifetime);
}

// The routine is first driven by hand, where nothing ends the effect and frame 260 still launches,
// and then through a started effect, which must stop at 250.
TEST_F(SpriteSparksTest, SpriteSpiralEndsWithItsSpriteAtTwoHundredFifty) {
    CVelEffect* direct = Effect();
    std::vector<int> launchedOn;
    for (int f = 0; f <= 260; ++f)
        if (!Run(effect_rows::ProcessSpriteSpiral, *direct, f).empty())
            launchedOn.push_back(f);
    ASSERT_EQ(launchedOn.size(), 27u);
    EXPECT_EQ(launchedOn[25], 250);
    // A lifetime of 240 is already below frame 250, which is what ends the started effect there.
    EXPECT_EQ(direct->m_lifetime, 240);

    CVelEffect* e = Start(72);
    ASSERT_NE(e, nullptr);
    int lastFrame = -1, steps = 0;
    // The step limit keeps the test from hanging if the effect never ends.
    while (Alive(e) && steps < 1000) {
        // The frame is read before the step, because the effect may be gone after it. Frames 0 to
        // 250 make 251 steps.
        lastFrame = e->m_frame;
        Step();
        ++steps;
    }
    EXPECT_EQ(lastFrame, 250);
    EXPECT_EQ(steps, 251);
}

TEST_F(SpriteSparksTest, SpriteSpiralRecord) {
    const std::vector<CEffectPrim*> launched = Run(effect_rows::ProcessSpriteSpiral, *Effect(), 30);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0];
    EXPECT_EQ(p.m_kind, 7);
    EXPECT_EQ(p.m_lifetime, 300);
    EXPECT_FLOAT_EQ(p.m_radius, 0.1f);
    EXPECT_FLOAT_EQ(p.m_radiusSpeed, 0.15f);
    EXPECT_FLOAT_EQ(p.m_vertSpeed, 0.15f);
    EXPECT_FLOAT_EQ(p.m_angleYSpeed, 8.0f);
    // Over 300 frames this takes 3 off the turning speed of 8, so the spiral slows to 5 and keeps
    // its direction.
    EXPECT_FLOAT_EQ(p.m_angleYAccel, -0.01f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -30.0f);
    EXPECT_EQ(p.m_useRadiusKeys, 1);
    EXPECT_EQ(p.m_keyFrames, (std::vector<float>{95.0f}));
    EXPECT_EQ(p.m_keyValues, (std::vector<float>{-0.15f}));
    EXPECT_EQ(p.m_keyValues2, (std::vector<float>{0.0f}));
}

TEST_F(SpriteSparksTest, ScreenFlashLaunchesOnceAndFollowsTheOwnerOnScreen) {
    CVelEffect* e = Effect();
    const std::vector<CEffectPrim*> launched = Run(effect_rows::ProcessScreenFlash, *e, 0);
    // One centre comes first, followed by twenty wedges, which is why the loop below starts at 1.
    ASSERT_EQ(launched.size(), 21u);
    const CEffectPrim& centre = *launched[0];
    EXPECT_EQ(centre.m_kind, 15);
    EXPECT_EQ(centre.m_flags, 0x41u);
    EXPECT_EQ(centre.m_renderFlags & 2, 2);
    EXPECT_FLOAT_EQ(centre.m_width, 20.0f);
    // At this rate the alpha gains 200 in six frames.
    EXPECT_FLOAT_EQ(centre.m_alphaSpeed, 200.0f / 6.0f);
    EXPECT_EQ(centre.m_keyFrames.size(), 2u);
    EXPECT_EQ(centre.m_fadeStartFrame, 60);
    for (size_t i = 1; i < launched.size(); ++i) {
        EXPECT_EQ(launched[i]->m_kind, 3);
        EXPECT_FLOAT_EQ(launched[i]->m_ownerOffset.y, -40.0f);
        EXPECT_EQ(launched[i]->m_fadeStartFrame, 47);
    }
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\hunter_flasher.wav");
    const float firstX = e->m_strScreenPos.x;
    m_owner->m_pos.x += 20.0f;
    EXPECT_TRUE(Run(effect_rows::ProcessScreenFlash, *e, 1).empty());
    // Frame 1 launches nothing but must still refresh the screen position. Only the direction is
    // checked, since the distance depends on the camera.
    EXPECT_GT(e->m_strScreenPos.x, firstX);
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(SpriteSparksTest, ScreenFlashWedgeDraws) {
    Script({90, 50, 15, 30, 10});
    const std::vector<CEffectPrim*> launched = Run(effect_rows::ProcessScreenFlash, *Effect(), 0);
    ASSERT_EQ(launched.size(), 21u);
    // Index 0 is the centre, so this is the first wedge, the one that takes the scripted draws.
    const CEffectPrim& w = *launched[1];
    EXPECT_FLOAT_EQ(w.m_angleY, 90.0f);
    EXPECT_FLOAT_EQ(w.m_angleYSpeed, 6.0f);
    // As with the ring column's sprite, the turn loses two thirds: 4 of its 6 over 70 frames.
    EXPECT_FLOAT_EQ(w.m_angleYAccel, 6.0f / 70.0f / -1.5f);
    EXPECT_FLOAT_EQ(w.m_segmentAngle, 2.0f);
    EXPECT_FLOAT_EQ(w.m_height, 50.0f);
    EXPECT_FLOAT_EQ(w.m_heightSpeed, 6.0f);
    EXPECT_EQ(Drawn(), 5u);
}

} // namespace
