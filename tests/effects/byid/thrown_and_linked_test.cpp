// The throws, raised pictures, flares, links, ring sets, auras, ground circles and twin
// sparkles: what each writes into the primitive it launches, on which frames, and the sounds.

#include "routine_scene.h"

#include <cmath>
#include <memory>

#include "effects/byid/common_frame.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// The fixture hides RoutineScene's Effect(int) behind a version without arguments, so the tests
// below share one lifetime. A launched primitive that reports 77 has therefore taken its lifetime
// from the effect, which the first test relies on.
class ThrownAndLinkedTest : public RoutineScene {
protected:
    // Its effects live 77 frames.
    CVelEffect* Effect() { return RoutineScene::Effect(77); }
};

// The target lies 30 away on the ground and 10 from the owner in y. The limit is the ground
// distance alone, 30 and not the 31.6 of the straight line. The height difference is spread over
// that distance: 2 / 30 * 10, about 0.667. The start y of -28 is the owner's -20 less 8.
TEST_F(ThrownAndLinkedTest, ThrowToTargetAimsAtTheTargetWithItsSlope) {
    CVelEffect* e = Effect();
    m_owner->m_pos = {0.0f, -20.0f, 0.0f};
    e->m_targetPos = {30.0f, -10.0f, 0.0f};
    CEffectPrim* p =
        Run(effect_rows::ProcessThrowToTarget, *e, 0, Args("effect\\shield_boomerang.bmp"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 42);
    EXPECT_EQ(p->m_renderFlags, 5);
    EXPECT_EQ(p->m_lifetime, 77);
    EXPECT_FLOAT_EQ(p->m_offset.x, 30.0f);
    const PrimElement& s = p->m_elements[0];
    EXPECT_FLOAT_EQ(s.limit, 30.0f);
    EXPECT_FLOAT_EQ(s.values[2], 2.0f / 30.0f * 10.0f);
    EXPECT_FLOAT_EQ(s.pos.y, -28.0f);
    EXPECT_EQ(s.alpha, 255);
    EXPECT_EQ(p->m_elements[3].state, 1);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\cru_shield boomerang.wav");
    // The same effect run on frame 1 launches nothing, so the throw belongs to frame 0.
    EXPECT_EQ(Run(effect_rows::ProcessThrowToTarget, *e, 1, Args("x.bmp")), nullptr);
}

// The target differs from the effect in y alone, so the ground distance is zero. A slope is a
// height divided by that distance, and without a special case it would become infinite or not a
// number. Both throw routines must give a limit and slope of 0 here.
TEST_F(ThrownAndLinkedTest, ThrowsAtTheEffectItselfHaveNoSlope) {
    for (RoutineEntry* r : {&effect_rows::ProcessThrowToTarget, &effect_rows::ProcessThrownItem}) {
        CVelEffect* e = Effect();
        e->m_targetPos = {0.0f, -40.0f, 0.0f};
        CEffectPrim* p = Run(*r, *e, 0, Args("x.bmp"));
        ASSERT_NE(p, nullptr) << r->name;
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.limit, 0.0f) << r->name;
        EXPECT_FLOAT_EQ(s.values[2], 0.0f) << r->name;
        // The value itself is left open because the two routines need not agree on it. What counts
        // is that no division by the zero distance reaches it.
        EXPECT_TRUE(std::isfinite(s.values[1])) << r->name;
    }
}

// The step count is the first n for which n * step goes beyond the distance, and landing exactly
// on it is not enough. At distance 50 with step 2, 25 steps reach 50 and so 26 are needed. At 12
// with step 3, 4 steps reach 12 and the count is 5. At 9 with step 2, 5 steps reach 10. With step
// 2 the search gets no further than 99 * 2 = 198, so 500 leaves the count at 0.
TEST_F(ThrownAndLinkedTest, ThrownItemStepsAndModesByVariant) {
    struct Row {
        int variant;
        float distance;
        float speed, step;
        int steps, mode;
        int16_t tilt;
    };
    const Row rows[] = {
        {0, 50.0f, 3.0f, 2.0f, 26, 8, 0},
        {3, 12.0f, 4.0f, 3.0f, 5, 15, 330},
        {2, 9.0f, 2.0f, 2.0f, 5, 0, 0},
        // Beyond the 99 steps searched the count stays unset.
        {2, 500.0f, 2.0f, 2.0f, 0, 0, 0},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        e->m_targetPos = {0.0f, 0.0f, r.distance};
        CEffectPrim* p = Run(effect_rows::ProcessThrownItem, *e, 0, Args("x.bmp", r.variant));
        ASSERT_NE(p, nullptr) << r.variant;
        const PrimElement& s = p->m_elements[0];
        EXPECT_EQ(p->m_kind, 53);
        EXPECT_FLOAT_EQ(s.radius, r.speed) << r.variant;
        EXPECT_FLOAT_EQ(s.values[1], r.step) << r.variant;
        EXPECT_EQ(s.modes[1], r.steps) << r.variant << " at " << r.distance;
        EXPECT_EQ(s.modes[2], r.mode) << r.variant;
        EXPECT_EQ(s.angle, r.tilt) << r.variant;
    }
}

// A variant decides the single frame on which the item is thrown: 10 for variant 11, 5 for variant
// 10 and 0 for variant 1. One effect is run through frames 0 to 12, and the comparison fails both
// for a missing launch and for an extra one.
TEST_F(ThrownAndLinkedTest, ThrownItemActsOnItsVariantsFrameOnly) {
    struct Row {
        int variant, frame;
    };
    for (const Row r : {Row{11, 10}, Row{10, 5}, Row{1, 0}}) {
        CVelEffect* e = Effect();
        e->m_level = 6;
        e->m_targetPos = {0.0f, 0.0f, 40.0f};
        for (int f = 0; f <= 12; ++f) {
            CEffectPrim* p = Run(effect_rows::ProcessThrownItem, *e, f, Args("x.bmp", r.variant));
            EXPECT_EQ(p != nullptr, f == r.frame) << r.variant << " frame " << f;
            if (p) {
                // The effect's level of 6 reaches modes[3] for variant 1, while the two delayed
                // variants write a fixed 4 whatever the level.
                EXPECT_EQ(p->m_elements[0].modes[3], r.variant == 1 ? 6 : 4);
            }
        }
    }
}

// Actor ids can be larger than a float can represent, yet the link's target arrives in a vector of
// floats. Between 2^25 and 2^26 neighbouring floats are 4 apart, so 0x2000003 rounds to 0x2000004
// and 0x2000001 to 0x2000000. A second actor waits at the rounded id, so a lookup through the
// float would link to x = -9 instead of 70.
TEST_F(ThrownAndLinkedTest, CloudLinkFindsItsActorByExactId) {
    g_session.m_accountId = 0x2000001u; // above what a float holds exactly
    CWorld& world = *m_mode->m_world;
    world.m_player->m_pos = {5.0f, 0.0f, 5.0f};
    auto* other = new StayingOwner;
    other->m_gid = 0x2000003u;
    other->m_pos = {70.0f, 0.0f, -3.0f};
    world.m_objects.push_back(other);
    world.m_actors.push_back(other);
    auto* near = new StayingOwner;
    near->m_gid = 0x2000004u; // what 0x2000003 becomes as a float
    near->m_pos = {-9.0f, 0.0f, 0.0f};
    world.m_objects.push_back(near);
    world.m_actors.push_back(near);

    // The carried value goes into the y of the target point. When exact is set, the id is also
    // sent as an integer through the target message, and active and x tell which actor must be
    // found.
    struct Row {
        const char* what;
        float carried;
        bool exact;
        uint32_t id;
        bool active;
        float x;
    };
    // The player's row needs the integer too, since its float form is 0x2000000 and matches
    // nobody. The last row carries 0 as its float, which shows that the integer decides even when
    // the float says there is no id. An actor that cannot be found still gets a primitive, with
    // its first element switched off.
    const Row rows[] = {
        {"no id", 0.0f, false, 0, false, 0.0f},
        {"the player", float(g_session.m_accountId), true, 0x2000001u, true, 5.0f},
        {"an absent actor", 123.0f, false, 0, false, 0.0f},
        {"an id above 2^24", 0.0f, true, 0x2000003u, true, 70.0f},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        e->m_targetPos = {0.0f, r.carried, 0.0f};
        if (r.exact) {
            const float point[3] = {0.0f, r.carried, 0.0f};
            // The message takes pointers cast to integers: the first value is the point and the
            // third is the id. Both objects outlive the call.
            e->SendMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(point), 0,
                       reinterpret_cast<intptr_t>(&r.id));
        }
        CEffectPrim* p = Run(effect_rows::ProcessCloudLink, *e, 0, Args(nullptr, 2));
        ASSERT_NE(p, nullptr) << r.what;
        EXPECT_EQ(p->m_kind, 38);
        EXPECT_EQ(p->m_elements[0].state, r.active ? 1 : 0) << r.what;
        EXPECT_FLOAT_EQ(p->m_elements[0].values[4], 4.0f);
        EXPECT_FLOAT_EQ(p->m_elements[0].limit, 0.4f);
        // An inactive link has no actor position to compare, so the x is checked for found actors
        // alone.
        if (r.active) {
            EXPECT_FLOAT_EQ(p->m_elements[0].vel2.x, r.x) << r.what;
        }
        EXPECT_EQ(p->m_elements[1].state, 0);
    }
    // g_session is global and outlasts this test, so the account id goes back to zero for whatever
    // runs next.
    g_session.m_accountId = 0;
}

// The two link routines are told apart by the width in limit and the look in values[4].
TEST_F(ThrownAndLinkedTest, FlareLinksDifferInWidthAndLook) {
    struct Row {
        RoutineEntry* routine;
        float width, look;
    };
    for (const Row& r : {Row{&effect_rows::ProcessFlareLinkNarrow, 0.2f, 2.0f},
                         Row{&effect_rows::ProcessFlareLinkWide, 0.7f, 3.0f}}) {
        CEffectPrim* p = Run(*r.routine, *Effect(), 0, Args(nullptr));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->m_elements[0].limit, r.width);
        EXPECT_FLOAT_EQ(p->m_elements[0].values[4], r.look);
    }
}

// The wave stands at right angles to the direction of its target. The target lies at 300 degrees
// in the xz plane, and 300 + 90 = 390 wraps to 30. An angle above 270 is used so that the wrap is
// exercised. The one scripted draw, 17, comes out unchanged as the element's other angle.
TEST_F(ThrownAndLinkedTest, ShockWaveFacesAcrossItsTarget) {
    CVelEffect* e = Effect();
    const float a = 300.0f * 3.14159265f / 180.0f;
    e->m_targetPos = {100.0f * std::cos(a), 0.0f, 100.0f * std::sin(a)};
    Script({17});
    CEffectPrim* p = Run(effect_rows::ProcessShockWave, *e, 0, Args("effect\\emp shock.tga"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 98);
    EXPECT_EQ(p->m_elements[0].angle2, 30);
    EXPECT_EQ(p->m_elements[0].angle, 17);
    EXPECT_EQ(p->m_elements[1].state, 0);
}

// The first auxiliary parameter replaces the speed for variant 14, where 25 gives 25 and 0 means
// the default of 40. Variants 2 and 1 get the same 25 and keep their own 40 and 30. The variant
// number is also handed on as a float in values[4].
TEST_F(ThrownAndLinkedTest, GroundCircleSpeedByVariantAndParameter) {
    struct Row {
        int variant;
        float param;
        float speed, scale;
        int16_t alpha, angle;
    };
    const Row rows[] = {
        {14, 0.0f, 40.0f, 111.0f, 250, 0}, {14, 25.0f, 25.0f, 111.0f, 250, 0},
        {2, 25.0f, 40.0f, 110.0f, 200, 0}, {1, 25.0f, 30.0f, 110.0f, 50, 358},
        {5, 0.0f, 30.0f, 112.0f, 250, 0},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        e->m_auxParams[0] = r.param;
        CEffectPrim* p = Run(effect_rows::ProcessGroundCircle, *e, 0, Args("m.tga", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 26);
        EXPECT_FLOAT_EQ(p->m_elements[0].radius, r.speed) << r.variant << " " << r.param;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.variant;
        EXPECT_EQ(p->m_elements[0].alpha, r.alpha) << r.variant;
        EXPECT_EQ(p->m_elements[0].heading, r.angle) << r.variant;
        EXPECT_FLOAT_EQ(p->m_elements[0].values[4], float(r.variant));
    }
}

// The ring count is capped: 9 asked for gives 4, 2 gives 2, and 0 still launches the primitive but
// with no active ring. The low aura differs in kind and in where its layers lie.
TEST_F(ThrownAndLinkedTest, SuperAuraLaysAtMostFourRings) {
    struct Row {
        RoutineEntry* routine;
        int n;
        int kind, active;
        float firstLayer;
    };
    const Row rows[] = {
        {&effect_rows::ProcessSuperAura, 0, 35, 0, 0.0f},
        {&effect_rows::ProcessSuperAura, 2, 35, 2, 70.0f},
        {&effect_rows::ProcessSuperAura, 9, 35, 4, 70.0f},
        {&effect_rows::ProcessSuperAuraLow, 2, 99, 2, 40.0f},
    };
    for (const Row& r : rows) {
        Script({}, 3);
        CEffectPrim* p = Run(*r.routine, *Effect(), 0, Args(nullptr, r.n, 1));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, r.kind);
        EXPECT_EQ(p->m_frameCount, 5);
        int active = 0;
        // An element's state is 0 or 1, so the sum of the states is the number of active rings.
        for (const PrimElement& s : p->m_elements)
            active += s.state;
        EXPECT_EQ(active, r.active) << r.n;
        if (r.active) {
            const PrimElement& s = p->m_elements[0];
            EXPECT_FLOAT_EQ(s.values[1], r.firstLayer);
            // For the normal aura this is 70 + 3 * 60 = 250, and for the low one 40 + 3 * 40 =
            // 160.
            EXPECT_FLOAT_EQ(s.values[13], r.firstLayer + 3.0f * (r.firstLayer == 70.0f ? 60 : 40));
            EXPECT_FLOAT_EQ(s.vel.y, -3.0f);
            EXPECT_EQ(s.modes[4], 1);
        }
    }
}

// One frame before the endless lifetime runs out, the plain triple ring sets its frame back to 0
// and launches again within the same call. The fast one has no such restart and launches nothing
// at that frame.
TEST_F(ThrownAndLinkedTest, TripleRingRestartsEndlesslyAndTheFastOneDoesNot) {
    CVelEffect* e = Effect();
    e->m_frame = effect_frame::kEndlessLifetime - 1;
    // The routine is called directly and not through Run, which takes a frame of its own, because
    // the frame set above is what is being tested.
    effect_rows::ProcessTripleRing.fn(*e, Args("effect\\ring_blue.tga", 1));
    EXPECT_EQ(e->m_frame, 0);
    ASSERT_EQ(e->m_primList.size(), 1u);
    const CEffectPrim* p = e->m_prim;
    EXPECT_EQ(p->m_kind, 23);
    EXPECT_FLOAT_EQ(p->m_scale, 7.0f);
    EXPECT_FLOAT_EQ(p->m_elements[2].limit, 11.0f);
    EXPECT_FLOAT_EQ(p->m_elements[1].radius, 4.1f);
    EXPECT_EQ(p->m_elements[0].alpha, 120);
    EXPECT_EQ(p->m_elements[3].state, 0);

    CVelEffect* fast = Effect();
    fast->m_frame = effect_frame::kEndlessLifetime - 1;
    effect_rows::ProcessTripleRingFast.fn(*fast, Args("effect\\ring_blue.tga"));
    EXPECT_TRUE(fast->m_primList.empty());
    // The launch at frame 0 shows that the empty list above came from the frame and not from a
    // routine that never launches.
    CEffectPrim* f = Run(effect_rows::ProcessTripleRingFast, *fast, 0, Args("r.tga"));
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->m_elements[2].radius, 13.3f);
    EXPECT_EQ(f->m_elements[0].faceAngle, 1);
    EXPECT_EQ(f->m_elements[0].alpha, 50);
}

// The variant changes the size of the sized routine from 4 to 17 or 18, and variant 3 also raises
// the speed from 15 to 24. Both sparkles share speed and alpha.
TEST_F(ThrownAndLinkedTest, TwinSparklesSizeBySpeedAndVariant) {
    struct Row {
        RoutineEntry* routine;
        int variant;
        float scale, speed;
        int16_t alpha;
    };
    const Row rows[] = {
        {&effect_rows::ProcessTwinSparkle, 0, 4.0f, 46.0f, 25},
        {&effect_rows::ProcessTwinSparkleSized, 0, 4.0f, 15.0f, 200},
        {&effect_rows::ProcessTwinSparkleSized, 2, 17.0f, 15.0f, 200},
        {&effect_rows::ProcessTwinSparkleSized, 3, 18.0f, 24.0f, 200},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = Run(*r.routine, *Effect(), 0, Args("s.bmp", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 28);
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.variant;
        for (int k = 0; k < 2; ++k) {
            EXPECT_FLOAT_EQ(p->m_elements[k].radius, r.speed);
            EXPECT_EQ(p->m_elements[k].alpha, r.alpha);
        }
        // The second sparkle starts half a turn from the first, and no third element is in use.
        EXPECT_EQ(p->m_elements[1].angle2, 180);
        EXPECT_EQ(p->m_elements[2].state, 0);
    }
}

// Several small routines are checked in turn, with a fresh effect for each run so that no frame or
// primitive carries over.
TEST_F(ThrownAndLinkedTest, PicturesFlaresAndSparklesOnTheirFrames) {
    CVelEffect* e = Effect();
    // Draws are handed out in order, and the second one, 200, ends up as the picture's angle. The
    // later runs are not scripted, so the fields they check do not depend on chance.
    Script({40, 200});
    CEffectPrim* p = Run(effect_rows::ProcessRisingPicture, *e, 0, Args("effect\\shield.bmp", 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 87);
    EXPECT_FLOAT_EQ(p->m_elements[0].vel.y, -155.0f);
    EXPECT_EQ(p->m_elements[0].angle, 200);
    EXPECT_EQ(p->m_elements[0].modes[2], 7);
    p = Run(effect_rows::ProcessRisingPicture, *Effect(), 0, Args("p.bmp", 2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_elements[0].modes[2], 9);
    EXPECT_EQ(p->m_elements[0].modes[3], 3);

    p = Run(effect_rows::ProcessCenterFlare, *Effect(), 0, Args("effect\\alpha_center.tga", 2, 3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 89);
    // Elements stand a quarter turn apart, 90 for the second and 180 for the third, plus an offset
    // that follows the last argument: 14 for 3 and 22 for 5.
    EXPECT_EQ(p->m_elements[1].angle2, 90 + 14);
    EXPECT_EQ(p->m_elements[3].frame, 0);
    p = Run(effect_rows::ProcessCenterFlare, *Effect(), 0, Args("effect\\alpha_center.tga", 1, 5));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_elements[2].angle2, 180 + 22);
    EXPECT_EQ(p->m_elements[2].frame, -24);

    m_mode->m_world->m_player->m_pos = {0.0f, 0.0f, 0.0f};
    // Sounds of the routines run so far are dropped so that the count below covers the heal
    // sparkle alone.
    Heard().clear();
    p = Run(effect_rows::ProcessHealSparkle, *Effect(), 0, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 58);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_FLOAT_EQ(Heard()[0].y, 150.0f);

    CVelEffect* boomerang = Effect();
    int launched = 0;
    // The same effect runs through frames 0 to 14, and the total is checked rather than the frames
    // on which the launches fall.
    for (int f = 0; f <= 14; ++f)
        launched +=
            Run(effect_rows::ProcessBoomerangShield, *boomerang, f, Args("b.bmp")) != nullptr;
    EXPECT_EQ(launched, 5);
}

// The tests above call routines directly, while this one starts from an id and steps the world.
// The kinds match those tests: 53 is the thrown item, 98 the shock wave, 35 the super aura and 58
// the heal sparkle.
TEST_F(ThrownAndLinkedTest, RowsReachTheBuiltRoutines) {
    // Thrown item rows run through the id table; the throw starts on the first step.
    m_owner->m_pos = {0.0f, 0.0f, 0.0f};
    struct Row {
        int id, kind;
    };
    for (const Row r : {Row{298, 53}, Row{416, 98}, Row{203, 35}, Row{309, 58}}) {
        CVelEffect* e = Start(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        // Target and lifetime are written after Start because starting an effect sets both, and
        // before Step because the launch happens there.
        e->m_targetPos = {0.0f, 0.0f, 40.0f};
        e->m_lifetime = 50;
        Step();
        ASSERT_FALSE(e->m_primList.empty()) << r.id;
        EXPECT_EQ(e->m_primList.front()->m_kind, r.kind) << r.id;
    }
}

} // namespace
