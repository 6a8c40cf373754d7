// What the rows do to their owner: blinks, spins, flags with their companion values, motion
// states, camera shakes, sounds, messages and copies.

#include <cmath>

#include "actors/player_copies.h"
#include "row_scene.h"

namespace {

// An owner that is no actor.
class StayingLauncher : public CAbleToMakeEffect {
public:
    // Does no work of its own, so a motion state found changed after stepping can only come from
    // an effect.
    bool OnProcess() override { return true; }
    void Render(const Matrix&) override {}
};

class EffectRowOwnerTest : public RowScene {
protected:
    // The defaulted comparison lets EXPECT_EQ take a whole colour at once.
    struct Rgb {
        int r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    Rgb Colour() const { return {m_owner->m_color.r, m_owner->m_color.g, m_owner->m_color.b}; }
    // Gives all three channels the same value, one the effects under test don't write, so an
    // untouched colour can be told from a tinted one.
    void Paint(int c) { m_owner->SetColor(-1, c, c, c); }
    // Steps up to and including frame `last`, the owner drawn before each.
    void RunTo(int last, int& frame) {
        // The counter belongs to the caller and carries on between calls: after RunTo(25, f) it is
        // 26, so RunTo(150, f) runs frames 26 to 150. A `last` below the counter runs nothing.
        for (; frame <= last; ++frame)
            DrawnStep();
    }
};

TEST_F(EffectRowOwnerTest, BlinksTintEvenFramesWhiteOddOnesAndNothingOutside) {
    StartLong(521); // frames 10-50, red
    for (int f = 0; f <= 52; ++f) {
        // Painted anew before each frame; otherwise the tint of the frame before would still be
        // there and a frame that wrote nothing could not be recognised.
        Paint(7);
        DrawnStep();
        const uint32_t flags = m_owner->m_displayFlags;
        // Frames 10 and 50 both belong to the blink. The loop goes on to 52 to see the owner left
        // alone again.
        if (f < 10 || f > 50) {
            EXPECT_EQ(Colour(), (Rgb{7, 7, 7})) << f;
            EXPECT_EQ(flags, 0u) << f;
        } else if (f % 2 == 0) {
            EXPECT_EQ(Colour(), (Rgb{255, 0, 0})) << f;
            // Both kinds of frame set 0x8, and only the red ones add 0x1: frame 10 is red with
            // 0x9, frame 11 white with 0x8.
            EXPECT_EQ(flags, 0x9u) << f;
        } else {
            EXPECT_EQ(Colour(), (Rgb{255, 255, 255})) << f;
            EXPECT_EQ(flags, 0x8u) << f;
        }
    }
}

TEST_F(EffectRowOwnerTest, CastSpinsRunOnlyInTheirMotionStates) {
    // Id 501 turns its owner in state 0 only, id 775 in states 0 and 2, and neither does in state
    // 1.
    const struct {
        int id;
        int state;
        bool spins;
    } cases[] = {{501, 0, true}, {501, 2, false}, {501, 1, false},
                 {775, 0, true}, {775, 2, true},  {775, 1, false}};
    for (const auto& c : cases) {
        m_owner->m_roty = 0.0f;
        m_owner->m_state = c.state;
        CVelEffect* e = StartLong(c.id);
        float turned = 0.0f;
        for (int f = 0; f < 60; ++f) {
            const float before = m_owner->m_roty;
            Step();
            // 360 itself is allowed, because these spins wrap only once they are above it.
            EXPECT_LE(m_owner->m_roty, 360.0f);
            // Adding 360 keeps the difference positive across a wrap: from 350 to 14 is 14 - 350 +
            // 360 = 24. A frame without a turn gives 360, which fmod brings to 0.
            turned += std::fmod(m_owner->m_roty - before + 360.0f, 360.0f);
        }
        // 16 x 12 + 15 x 18 + 10 x 24 + 19 x 48
        EXPECT_FLOAT_EQ(turned, c.spins ? 1614.0f : 0.0f) << c.id << " " << c.state;
        e->m_lifetime = 0;
        Step();
    }
}

TEST_F(EffectRowOwnerTest, OneSpinWrapsAtExactlyThreeSixtyTheOthersAbove) {
    // The first step turns 12 degrees and so lands on exactly 360, the one angle where the two
    // wrap rules differ: 837 goes to 0 and 890 stays at 360.
    m_owner->m_roty = 348.0f;
    CVelEffect* e = StartLong(837);
    Step();
    EXPECT_FLOAT_EQ(m_owner->m_roty, 0.0f);
    e->m_lifetime = 0;
    Step();
    m_owner->m_roty = 348.0f;
    StartLong(890);
    Step();
    EXPECT_FLOAT_EQ(m_owner->m_roty, 360.0f);
}

TEST_F(EffectRowOwnerTest, TheSpinScheduleTurnsNineHundredFiftyFourDegrees) {
    StartLong(890);
    float turned = 0.0f;
    for (int f = 0; f < 80; ++f) {
        const float before = m_owner->m_roty;
        Step();
        turned += std::fmod(m_owner->m_roty - before + 360.0f, 360.0f);
        // The full amount is reached by frame 45, and the same total after frame 79 shows that the
        // owner no longer turns in between.
        if (f == 45) {
            EXPECT_FLOAT_EQ(turned, 954.0f);
        }
    }
    EXPECT_FLOAT_EQ(turned, 954.0f);
}

TEST_F(EffectRowOwnerTest, CompanionOfTheRisingAndFallingGlow) {
    StartLong(543);
    int f = 0;
    RunTo(25, f);
    EXPECT_EQ(m_owner->m_tintFade, 25);
    // A marker value. Finding it again after frame 150 shows that the row does not write the field
    // while the glow holds.
    m_owner->m_tintFade = 99;
    RunTo(150, f);
    EXPECT_EQ(m_owner->m_tintFade, 99);
    RunTo(151, f);
    // On the way down both checked frames fit 175 less the frame: 24 at 151 and 0 at 175.
    EXPECT_EQ(m_owner->m_tintFade, 24);
    RunTo(175, f);
    EXPECT_EQ(m_owner->m_tintFade, 0);
    // The flag is still set on the frame where the value reaches 0, and is gone by frame 200.
    EXPECT_TRUE(m_owner->m_displayFlags & 0x4000);
    RunTo(200, f);
    EXPECT_FALSE(m_owner->m_displayFlags & 0x4000);
}

TEST_F(EffectRowOwnerTest, CompanionsByFrame) {
    // The frames sit on the turns of each curve. For 544 the value rises to 25 at frame 200 and
    // holds there. For 656 it falls by 5 a frame: 200 - 5 * 39 = 5. For 488 it equals the frame up
    // to 200 and then falls as 400 less the frame, so 399 gives 1.
    const struct {
        int id;
        // A pointer to member, so that a line of the table can choose which byte of the owner is
        // read.
        uint8_t CRenderObject::*field;
        uint32_t flag;
        int frame, value;
    } cases[] = {
        {544, &CRenderObject::m_tintFade, 0x40000, 199, 24},
        {544, &CRenderObject::m_tintFade, 0x40000, 200, 25},
        {544, &CRenderObject::m_tintFade, 0x40000, 260, 25},
        {656, &CRenderObject::m_copyAlpha, 0x80000, 0, 200},
        {656, &CRenderObject::m_copyAlpha, 0x80000, 39, 5},
        {488, &CRenderObject::m_copyAlpha, 0x800, 100, 100},
        {488, &CRenderObject::m_copyAlpha, 0x800, 199, 199},
        {488, &CRenderObject::m_copyAlpha, 0x800, 200, 200},
        {488, &CRenderObject::m_copyAlpha, 0x800, 399, 1},
        {424, &CRenderObject::m_copyAlpha, 0x800, 250, 200},
        {540, &CRenderObject::m_pulseStep, 0x10, 15, 0},
        {540, &CRenderObject::m_pulseStep, 0x10, 5, 30},
    };
    for (const auto& c : cases) {
        CVelEffect* e = StartLong(c.id);
        // Jumps straight to the frame under test. Only this one frame runs, so the value has to
        // follow from the frame number and not from frames before it.
        e->m_frame = c.frame;
        // The owner is drawn first, which clears a flag left by an earlier case; while the flag is
        // set the value would not be written.
        DrawnStep();
        EXPECT_EQ(m_owner->*c.field, c.value) << c.id << " at " << c.frame;
        EXPECT_TRUE(m_owner->m_displayFlags & c.flag) << c.id;
        e->m_lifetime = 0;
        DrawnStep();
    }
}

TEST_F(EffectRowOwnerTest, CompanionsWriteOnlyWhileTheirFlagIsClear) {
    StartLong(427);
    DrawnStep();
    EXPECT_EQ(m_owner->m_effectCounter, 50);
    Step(); // not drawn: the flag is still set
    EXPECT_EQ(m_owner->m_effectCounter, 50);
    DrawnStep();
    // Frame 2 gives 50 + 2. The skipped write on frame 1 makes no difference, because the value
    // follows the frame and not the number of writes.
    EXPECT_EQ(m_owner->m_effectCounter, 52);
}

TEST_F(EffectRowOwnerTest, FlagsOnEveryFourthFrame) {
    StartLong(625);
    for (int f = 0; f < 12; ++f) {
        // Put back before each step, so that the three frames between two writes show 7 and not
        // the 20 written before.
        m_owner->m_tintFade = 7;
        DrawnStep();
        EXPECT_EQ(m_owner->m_tintFade, f % 4 == 0 ? 20 : 7) << f;
        EXPECT_EQ((m_owner->m_displayFlags & 0x4000) != 0, f % 4 == 0) << f;
    }
}

TEST_F(EffectRowOwnerTest, RingStackFlagsWithoutATint) {
    Paint(9);
    StartLong(934);
    for (int f = 0; f <= 40; ++f) {
        DrawnStep();
        // The range runs from 10 to 34, but 10, 11 and 34 leave a remainder of 2 or 3, so the
        // first frames with flags are 12 and 13 and the last are 32 and 33.
        const bool on = f >= 10 && f <= 34 && f % 4 < 2;
        EXPECT_EQ(m_owner->m_displayFlags, on ? 0x9u : 0u) << f;
    }
    // The flags are the same 0x9 as on a red blink frame, yet the colour is never written.
    EXPECT_EQ(Colour(), (Rgb{9, 9, 9}));
}

TEST_F(EffectRowOwnerTest, CameraShakesOnTheirFrames) {
    const struct {
        int id, frames, shakes;
    } cases[] = {{303, 130, 1}, {563, 130, 20}, {666, 100, 3}, {804, 100, 3}, {972, 100, 3}};
    for (const auto& c : cases) {
        const int before = Shakes();
        CVelEffect* e = StartLong(c.id);
        for (int f = 0; f < c.frames; ++f)
            Step();
        // Only the difference counts, since the total keeps growing from one id to the next.
        EXPECT_EQ(Shakes() - before, c.shakes) << c.id;
        // An effect left running could add its shakes to the count of the next id.
        e->m_lifetime = 0;
        Step();
    }
}

TEST_F(EffectRowOwnerTest, MotionRowsNeedAnActorOwner) {
    m_owner->m_state = 0;
    StartLong(457);
    for (int f = 0; f <= 5; ++f)
        Step();
    EXPECT_EQ(m_owner->m_state, 27);
    // Goes on from frame 6, so the second state is read after frame 35 of the same effect.
    for (int f = 6; f <= 35; ++f)
        Step();
    EXPECT_EQ(m_owner->m_state, 2);

    // An owner that is no actor keeps going without any motion written.
    auto* launcher = new StayingLauncher;
    m_mode->m_world->m_objects.push_back(launcher);
    // Other tests here show that 1004 makes copies of a player and 501 turns an actor. The ASSERTs
    // require that the start itself accepts this owner.
    ASSERT_NE(StartLong(463, launcher), nullptr);
    ASSERT_NE(StartLong(1004, launcher), nullptr);
    ASSERT_NE(StartLong(501, launcher), nullptr);
    for (int f = 0; f < 20; ++f)
        Step();
    EXPECT_EQ(launcher->m_state, 0);
}

TEST_F(EffectRowOwnerTest, SoundsAtTheStoredPlaceAndFalling) {
    m_owner->m_pos = {30.0f, 0.0f, 40.0f};
    StartLong(369);
    // The owner moves between the start and the first step. The sound still comes from 30, 40, so
    // the place was stored at the start.
    m_owner->m_pos = {100.0f, 0.0f, 100.0f};
    Step();
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_FLOAT_EQ(Heard()[0].x, 30.0f);
    EXPECT_FLOAT_EQ(Heard()[0].z, 40.0f);
    EXPECT_EQ(Colour(), (Rgb{255, 255, 160}));

    // The falling kick is heard straight above or below the listener, wherever its owner
    // stands, so another player's kick is neither placed nor faded by distance.
    for (int id : {553, 769}) {
        SCOPED_TRACE(id);
        Heard().clear();
        StartLong(id);
        for (int f = 0; f <= 65; ++f)
            Step();
        ASSERT_EQ(Heard().size(), 5u);
        // Each sound is 15 lower than the one before, except the last, which is at -50 and not at
        // -60.
        const float heights[] = {0.0f, -15.0f, -30.0f, -45.0f, -50.0f};
        for (size_t n = 0; n < 5; ++n) {
            EXPECT_FLOAT_EQ(Heard()[n].x, 0.0f) << n;
            EXPECT_FLOAT_EQ(Heard()[n].y, heights[n]) << n;
            EXPECT_FLOAT_EQ(Heard()[n].z, 0.0f) << n;
        }
    }
}

TEST_F(EffectRowOwnerTest, RandomTintsDrawBlueGreenRedWithTheirModulus) {
    // The scripted random numbers are handed out in order: 10 becomes blue, 20 green and 30 red.
    Script({10, 20, 30});
    StartLong(805);
    DrawnStep();
    EXPECT_EQ(Colour(), (Rgb{30, 20, 10}));
    EXPECT_EQ(m_owner->m_displayFlags & 1u, 1u);

    CVelEffect* provoke = StartLong(403);
    (void)provoke;
    // Two tinting effects now run in the frame and each draws three numbers. All six are equal, so
    // the result does not depend on which effect takes which.
    Script({300, 300, 300, 300, 300, 300});
    DrawnStep();
    // The newer effect draws last: 300 % 255 for all three.
    EXPECT_EQ(Colour(), (Rgb{45, 45, 45}));
}

// An owner that hears its messages.
class ListeningOwner : public StayingOwner {
public:
    struct Heard {
        int message;
        intptr_t a, b, c;
    };
    // Notes the message first and then passes it on, so the owner still reacts as a StayingOwner
    // does. The sender and the last argument are not kept.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_heard.push_back({message, a, b, c});
        return StayingOwner::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<Heard> m_heard;
};

TEST_F(EffectRowOwnerTest, NumbersShownOnTheOwner) {
    const struct {
        int id;
        uint32_t colour;
        size_t sounds;
    } cases[] = {{652, 0xFFFF0000u, 1}, {653, 0xFFFF0000u, 0}, {654, 0xFFFF00FFu, 0}};
    for (const auto& c : cases) {
        auto* owner = new ListeningOwner;
        m_mode->m_world->m_objects.push_back(owner);
        Heard().clear();
        StartLong(c.id, owner);
        Step();
        // The second step would show a number sent on every frame; exactly one is expected.
        Step();
        size_t numbers = 0;
        for (const ListeningOwner::Heard& h : owner->m_heard) {
            // The owner may receive other messages as well, and only those that carry the number
            // are counted.
            if (h.message != 88)
                continue;
            ++numbers;
            EXPECT_EQ(h.a, 1);
            // The colour travels in an intptr_t. Cutting it to 32 bits makes the comparison hold
            // even if the value was sign-extended on the way.
            EXPECT_EQ(uint32_t(h.b), c.colour);
            EXPECT_EQ(h.c, 114);
        }
        EXPECT_EQ(numbers, 1u) << c.id;
        EXPECT_EQ(Heard().size(), c.sounds) << c.id;
    }
}

TEST_F(EffectRowOwnerTest, StoppingTheOwnersEffectAndNothingWithoutOne) {
    // Both effects belong to the same default owner, and 604 must be gone after the second step.
    CVelEffect* stopped = StartLong(604);
    StartLong(605);
    Step();
    Step();
    EXPECT_FALSE(Alive(stopped));

    // This owner carries no other effect, so 605 finds nothing to stop and must simply stay alive.
    auto* other = new StayingOwner;
    m_mode->m_world->m_objects.push_back(other);
    CVelEffect* alone = StartLong(605, other);
    Step();
    EXPECT_TRUE(Alive(alone));
}

// A player character that stays on the map.
class StayingPc : public CPc {
public:
    // CPc's own processing is not run, so it can't move or turn the player away from what the test
    // set.
    bool OnProcess() override { return true; }
};

TEST_F(EffectRowOwnerTest, CopiesFiveUnitsAlongTheFacing) {
    // Facing 0 puts the copy at +z and facing 90 at -x, which is 5 times (-sin, cos) of the angle.
    const struct { float facing, dx, dz; } cases[] = {{0.0f, 0.0f, 5.0f}, {90.0f, -5.0f, 0.0f}};
    for (const auto& c : cases) {
        auto* pc = new StayingPc;
        pc->m_pos = {10.0f, -3.0f, 20.0f};
        pc->m_roty = c.facing;
        m_mode->m_world->m_objects.push_back(pc);
        CVelEffect* e = StartLong(1004, pc);
        Step();
        Step();
        int copies = 0;
        for (CGameObject* o : m_mode->m_world->m_objects) {
            // The list also holds the owners, which the cast leaves out.
            auto* copy = dynamic_cast<CHalluPC2*>(o);
            if (!copy)
                continue;
            ++copies;
            EXPECT_EQ(copy->m_color.r, 192);
            EXPECT_EQ(copy->m_color.g, 192);
            EXPECT_EQ(copy->m_color.b, 192);
            // A tolerance is needed because the sine and cosine of 90 degrees are not exact in
            // floating point. The height is taken over unchanged.
            EXPECT_NEAR(copy->m_pos.x, 10.0f + c.dx, 1e-4f);
            EXPECT_FLOAT_EQ(copy->m_pos.y, -3.0f);
            EXPECT_NEAR(copy->m_pos.z, 20.0f + c.dz, 1e-4f);
        }
        EXPECT_EQ(copies, 2) << c.facing;
        e->m_lifetime = 0;
        Step();
        // The copies of the first facing must go, or the second would count four and compare two
        // of them with the wrong place. Each is deleted as its pointer leaves the list.
        m_mode->m_world->m_objects.remove_if([](CGameObject* o) {
            if (!dynamic_cast<CHalluPC2*>(o))
                return false;
            delete o;
            return true;
        });
    }
}

TEST_F(EffectRowOwnerTest, IdsWithoutARowDoNothingSilently) {
    // Most are gaps between ids that have rows; 1007 and 5000 lie past the last id. Starting them
    // must still give an effect that lives on.
    for (int id : {357, 511, 591, 657, 664, 855, 968, 974, 980, 995, 1005, 1007, 5000}) {
        Paint(7);
        CVelEffect* e = StartLong(id);
        ASSERT_NE(e, nullptr) << id;
        DrawnStep();
        EXPECT_TRUE(Alive(e)) << id;
        EXPECT_EQ(Colour(), (Rgb{7, 7, 7})) << id;
        EXPECT_EQ(m_owner->m_displayFlags, 0u) << id;
        e->m_lifetime = 0;
        Step();
    }
    // Neither list is cleared in the loop, so one look at the end covers all the ids.
    EXPECT_TRUE(Told().empty());
    EXPECT_TRUE(Heard().empty());
}

} // namespace
