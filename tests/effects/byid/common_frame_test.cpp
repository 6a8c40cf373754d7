// The steps the behaviours share: draws, the owner's flags and tint, following, the endless
// restart, the lifetime raise, primitive set-up and the direction to the target.

#include "byid_scene.h"

#include <limits>

#include "effects/byid/common_frame.h"

namespace {

// Checks one by one the helpers in effect_frame that the behaviours are built from. Helpers that
// reach the owner, the sounds or the primitives get an effect started in the scene, while those
// that only read or write the effect's own fields get a bare one on the stack. Several tests call
// a helper twice in a row, so the second call sees the state that the first one left.
class CommonFrameTest : public ByIdScene {};

TEST_F(CommonFrameTest, DrawsAreTheGeneratorModuloN) {
    struct Row {
        int draw, n, r;
    };
    // Ordinary draws give the remainder, as 7 % 5 = 2. A negative draw gives 0, and so does n = 0,
    // where a plain remainder would divide by zero.
    const Row rows[] = {{7, 5, 2}, {4, 5, 4}, {-3, 5, 0}, {9, 0, 0}, {9, 1, 0}};
    for (const Row& r : rows) {
        Script({r.draw});
        EXPECT_EQ(effect_frame::R(r.n), r.r) << r.draw << " % " << r.n;
    }
}

TEST_F(CommonFrameTest, MessageFloatsBecomeIntegersOnlyWhenFiniteAndInRange) {
    // Fractions are cut towards zero, so -7.5 becomes -7. 3e9 lies beyond the 32-bit limit of
    // 2147483647, and converting it, an infinity or a NaN directly would be undefined in C++, so
    // these give 0.
    const std::pair<float, int32_t> rows[] = {
        {12.9f, 12},
        {-7.5f, -7},
        {3e9f, 0},
        {-3e9f, 0},
        {std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto [f, i] : rows)
        EXPECT_EQ(effect_frame::FloatToInt(f), i) << f;
}

TEST_F(CommonFrameTest, OwnerStepsReachTheOwnerOnly) {
    CVelEffect* e = Start(0);
    // Moved after the effect started, so the 9 can only come from FollowOwner.
    m_owner->m_pos = {4.0f, -1.0f, 9.0f};
    effect_frame::FollowOwner(*e);
    EXPECT_FLOAT_EQ(e->m_pos.z, 9.0f);
    // A bit set beforehand shows that the flag is added to the others: 0x1 with 0x1000 gives
    // 0x1001.
    m_owner->m_displayFlags = 0x1;
    effect_frame::SetOwnerFlag(*e, 0x1000);
    EXPECT_EQ(m_owner->m_displayFlags, 0x1001u);
    m_owner->SetColor(77, 1, 2, 3);
    effect_frame::TintOwner(*e, 10, 20, 30);
    EXPECT_EQ(m_owner->m_color.a, 77) << "alpha kept";
    EXPECT_EQ(m_owner->m_color.g, 20);
    // An effect whose owner went touches nothing.
    e->SendMsg(nullptr, kEffectMsgOwnerGone, 0, 0, 0, 0);
    effect_frame::SetOwnerFlag(*e, 0x2);
    EXPECT_EQ(m_owner->m_displayFlags, 0x1001u);
}

TEST_F(CommonFrameTest, SoundsArePlacedFromTheLocalPlayer) {
    CVelEffect* e = Start(0);
    e->m_pos = {30.0f, -5.0f, 40.0f};
    m_mode->m_world->m_player->m_pos = {10.0f, 0.0f, 10.0f};
    effect_frame::PlayEffectSound(*e, "a.wav", -80.0f);
    effect_frame::PlayListenerSound("b.wav");
    ASSERT_EQ(Heard().size(), 2u);
    // The sound lies at the effect's position less the player's: 30 - 10 = 20 in x and 40 - 10 =
    // 30 in z. The height is the argument, -80, and not a difference.
    EXPECT_FLOAT_EQ(Heard()[0].x, 20.0f);
    EXPECT_FLOAT_EQ(Heard()[0].y, -80.0f);
    EXPECT_FLOAT_EQ(Heard()[0].z, 30.0f);
    EXPECT_FLOAT_EQ(Heard()[1].x, 0.0f);
}

TEST_F(CommonFrameTest, EndlessRestartAndLifetimeRaise) {
    CVelEffect e;
    // Two below the constant nothing happens; one below it, the frame returns to 0 and the
    // lifetime of 5 is replaced.
    e.m_frame = effect_frame::kEndlessLifetime - 2;
    e.m_lifetime = 5;
    effect_frame::EndlessRestart(e);
    EXPECT_EQ(e.m_frame, effect_frame::kEndlessLifetime - 2);
    ++e.m_frame;
    effect_frame::EndlessRestart(e);
    EXPECT_EQ(e.m_frame, 0);
    EXPECT_EQ(e.m_lifetime, effect_frame::kEndlessLifetime);
    e.m_lifetime = 50;
    effect_frame::RaiseLifetime(e, 70);
    EXPECT_EQ(e.m_lifetime, 70);
    // A raise only ever lengthens: 60 is below the 70 already set and is ignored.
    effect_frame::RaiseLifetime(e, 60);
    EXPECT_EQ(e.m_lifetime, 70);
}

TEST_F(CommonFrameTest, APrimitiveIsSetUpInItsOrder) {
    CVelEffect* e = Start(0);
    CEffectPrim* p = effect_frame::LaunchPrim(*e, 5, 1.0f, 2.0f, 3.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(e->m_prim, p);
    EXPECT_FLOAT_EQ(p->m_offset.y, 2.0f);
    const char* names[] = {"effect\\a.bmp", "effect\\b.bmp"};
    ASSERT_TRUE(effect_frame::SetPrimTextures(*p, names, 2));
    EXPECT_EQ(p->m_frameCount, 2);
    // An empty list of names is refused with false.
    EXPECT_FALSE(effect_frame::SetPrimTextures(*p, names, 0));
    effect_frame::PushAlphaKey(*p, 40, 120, 200);
    effect_frame::PushAlphaKey(*p, 100, 0, 80);
    // The three lists grow together, so one index belongs to one key: frame 40 has 120 and 200,
    // frame 100 has 0 and 80.
    EXPECT_EQ(p->m_keyFrames, (std::vector<float>{40, 100}));
    EXPECT_EQ(p->m_keyValues, (std::vector<float>{120, 0}));
    EXPECT_EQ(p->m_keyValues2, (std::vector<float>{200, 80}));
    p->m_pos = {7.0f, 8.0f, 9.0f};
    effect_frame::FinishSpritePrim(*p, nullptr, nullptr);
    EXPECT_FLOAT_EQ(p->m_copies[0].pos.x, 7.0f) << "the copies take what was written before";
}

TEST_F(CommonFrameTest, TheDirectionToTheTarget) {
    CVelEffect e;
    // The table's cosine of 90 degrees is a hair above 0 (its pi is 3.141592): a right angle
    // reads as 91.
    const std::pair<Vector3d, int16_t> rows[] = {
        {{10, 0, 0}, 0}, {{0, 0, 10}, 91}, {{-10, 0, 0}, 180}, {{0, 0, -10}, 269}};
    // The angle grows from +x through +z to -x. The last row is 360 - 91 = 269, the same offset
    // seen from the other side.
    for (auto [target, angle] : rows) {
        e.m_targetPos = target;
        EXPECT_EQ(effect_frame::TargetDirection(e), angle);
    }
}

} // namespace
