// The per-frame step: the gate of frames without a due world step, the owner's display flags,
// the routing of the ranges, results that decide or not, lifetimes and invalid ids.

#include "byid_scene.h"

namespace {

// Steps whole effects through the world and watches what the per-frame step does around their
// behaviours: whether it runs them, when it advances their frame, and when it ends them. An effect
// can end by its lifetime, by the result of its behaviour, by an invalid id or by the loss of its
// owner, and each way has its own test. Animations are registered under their names before the
// effect that plays them starts.
class EffectDispatchTest : public ByIdScene {};

TEST_F(EffectDispatchTest, WithoutADueStepOnlyTheAlwaysRunIdsActAndAdvance) {
    CVelEffect* gated = Start(45);
    CVelEffect* always = Start(200);
    // A frame in which no world step is due. Id 200 still runs, so from here on it stays one frame
    // ahead of id 45.
    Step(0);
    EXPECT_EQ(gated->m_frame, 0);
    EXPECT_EQ(always->m_frame, 1);
    Step(1);
    EXPECT_EQ(gated->m_frame, 1);
    EXPECT_EQ(always->m_frame, 2);
}

TEST_F(EffectDispatchTest, TheOwnersFlagsAreClearedOnlyAfterADrawInADueStep) {
    struct Row {
        int steps;
        uint8_t drawn;
        uint32_t flagsAfter;
        uint8_t drawnAfter;
    };
    // Both conditions are needed. A due step without a draw keeps 0x1000, and a draw without a due
    // step keeps both the flags and the drawn mark for a later frame.
    const Row rows[] = {{1, 1, 0, 0}, {1, 0, 0x1000, 0}, {0, 1, 0x1000, 1}};
    for (const Row& r : rows) {
        CVelEffect* e = Start(200); // runs in every frame
        m_owner->m_displayFlags = 0x1000;
        m_owner->m_isDrawn = r.drawn;
        Step(r.steps);
        EXPECT_EQ(m_owner->m_displayFlags, r.flagsAfter) << r.steps << " " << int(r.drawn);
        EXPECT_EQ(m_owner->m_isDrawn, r.drawnAfter) << r.steps << " " << int(r.drawn);
        // Removed so that the next row has only one effect acting on the owner.
        m_mode->m_world->DeleteObject(e);
    }
}

TEST_F(EffectDispatchTest, LifetimesZeroAndOneRunTheBehaviourOnceAndEnd) {
    PutStr("Cure.str", Layers(2, 50));
    for (int lifetime : {0, 1}) {
        Heard().clear();
        CVelEffect* e = Start(66);
        e->m_lifetime = lifetime;
        Step();
        EXPECT_FALSE(Alive(e)) << lifetime;
        // The sound shows that the behaviour ran before the lifetime was tested, even at 0.
        EXPECT_EQ(Heard().size(), 1u) << lifetime;
    }
}

TEST_F(EffectDispatchTest, ADecidingResultEndsTheEffectWithoutAdvancingItsFrame) {
    PutStr("Cure.str", Layers(2, 5));
    CVelEffect* e = Start(66);
    // So long a lifetime cannot run out in these few steps, so the end must come from the
    // behaviour's result.
    ASSERT_EQ(e->m_lifetime, 999);
    // Six steps for frames 0 to 5 leave the effect alive at frame 6; the seventh ends it.
    for (int frame = 0; frame <= 5; ++frame) {
        Step();
        ASSERT_TRUE(Alive(e)) << frame;
    }
    EXPECT_EQ(e->m_frame, 6);
    // Watched through the owner: the effect's end reaches it as message 23.
    Step();
    EXPECT_FALSE(m_owner->ContainsEffect(e));
}

TEST_F(EffectDispatchTest, RangedIdsEndByTheirLifetimeAlone) {
    PutStr("TwoHand.str", Layers(2, 5));
    CVelEffect* middle = Start(369);
    PutStr("100.str", Layers(2, 5));
    CVelEffect* upper = Start(1006);
    // Twenty steps carry both effects well past their short animations.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_TRUE(Alive(middle));
    EXPECT_TRUE(Alive(upper));
    EXPECT_EQ(middle->m_strLayersDone, 2) << "its animation has played through";
    // The next step brings the frame up to the lifetime, which is what ends the effect.
    middle->m_lifetime = middle->m_frame + 1;
    Step();
    EXPECT_FALSE(Alive(middle));
    for (int id : {1007, 1023}) {
        CVelEffect* once = Start(id);
        Step();
        EXPECT_FALSE(Alive(once)) << id;
    }
}

TEST_F(EffectDispatchTest, IdleIdsOnlyCountFrames) {
    for (int id : {105, 161, 198, 443, 489, 490}) {
        CVelEffect* e = Start(id);
        // Two steps leave it alive at frame 2; the third reaches 3 and ends it.
        e->m_lifetime = 3;
        for (int i = 0; i < 2; ++i)
            Step();
        EXPECT_EQ(e->m_frame, 2) << id;
        Step();
        EXPECT_FALSE(Alive(e)) << id;
    }
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(m_mode->m_sent.empty());
}

TEST_F(EffectDispatchTest, InvalidIdsAreToldOnceEachAndEnd) {
    std::vector<CVelEffect*> started;
    // The repeated 19 must add no second message, yet both of its effects have to end.
    for (int id : {19, 19, 243}) {
        started.push_back(Start(id));
        ASSERT_NE(started.back(), nullptr);
    }
    // A negative id never comes through the launcher; one set up by hand still ends.
    auto* negative = new CVelEffect;
    negative->InitEffect(m_owner, -4, 0, 0, 0);
    // Put straight into the world's list, so the same step that runs the others reaches it.
    m_mode->m_world->m_objects.push_back(negative);
    Step();
    for (CVelEffect* e : started)
        EXPECT_FALSE(Alive(e));
    EXPECT_FALSE(Alive(negative));
    EXPECT_EQ(Told(), (std::vector<std::string>{"Invalid Effect Id 19", "Invalid Effect Id 243",
                                                "Invalid Effect Id -4"}));
    // The effects of the first round have ended, but the id is still remembered as told, so the
    // count stays at 3.
    Start(19);
    Step();
    EXPECT_EQ(Told().size(), 3u);
}

TEST_F(EffectDispatchTest, AnEffectWhoseOwnerWentEndsAtItsNextStep) {
    CVelEffect* e = Start(0);
    m_owner->SendMsg(nullptr, AM_END_EFFECT, 0, 0, 0, 0);
    // The owner pointer is dropped at once, while the effect itself stays until its next step.
    EXPECT_EQ(e->m_owner, nullptr);
    Step();
    EXPECT_FALSE(Alive(e));
}

} // namespace
