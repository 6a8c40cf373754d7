// The animation-driven effects: the sounds each plays on its frames, its camera shakes, and how
// its animation ends, loops or stands.

#include "byid_scene.h"

#include <ostream>
#include <utility>

#include "effects/byid/str_routines.h"

namespace {

// An effect's animation file is supplied by the test, and the effect is stepped through the scene
// while the sounds and camera shakes it causes are collected. Run credits each one to its frame by
// comparing how many were recorded before and after a step, and the table test checks these lists
// exactly, so an extra sound fails as much as a missing one. The tests after it use short
// animations of ten frames to see what happens at the end of one: starting over, or living on. The
// last goes through the table that leads from effect ids to routines.
struct Played {
    int frame;
    std::string wave;
    float y;
    bool operator==(const Played&) const = default;
};
// GoogleTest finds this by the argument's type and uses it to print a failed comparison as
// readable text instead of raw bytes.
void PrintTo(const Played& p, std::ostream* os) {
    *os << "f" << p.frame << " " << p.wave << " y" << p.y;
}

// One window of frames of one effect. The draws are used up in order, and an empty list of sounds
// or shakes means that none may occur.
struct RoutineCase {
    int id;
    const char* str;
    int firstFrame;
    int frames;
    std::vector<int> draws;
    std::vector<Played> sounds;
    std::vector<int> shakes;
};

class StrRoutinesTest : public ByIdScene {
protected:
    // Runs the effect's steps from a frame on, hearing what each frame plays and shakes.
    void Run(const RoutineCase& c, std::vector<Played>& sounds, std::vector<int>& shakes) {
        // 400 frames outlast every window in the table, the latest of which ends at 304, so no
        // case meets the end of its animation.
        PutStr(c.str, Layers(2, 400));
        Script(c.draws);
        CVelEffect* e = Start(c.id);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->m_strRes, nullptr) << c.id;
        // Jumps straight to the window; what the skipped frames would have played is not heard.
        e->m_frame = c.firstFrame;
        for (int i = 0; i < c.frames; ++i) {
            // Read before the step, because the step advances the counter.
            const int frame = e->m_frame;
            const size_t heard = Heard().size();
            const size_t sent = m_mode->m_sent.size();
            Step();
            for (size_t h = heard; h < Heard().size(); ++h)
                sounds.push_back({frame, Heard()[h].name, Heard()[h].y});
            // Other messages may be sent during a step, so just the shakes are counted.
            for (size_t s = sent; s < m_mode->m_sent.size(); ++s)
                if (m_mode->m_sent[s].message == MM_SHAKE_VIEW)
                    shakes.push_back(frame);
            ASSERT_TRUE(Alive(e)) << c.id << " frame " << frame;
        }
        // The next case hears only its own effect.
        m_mode->m_world->DeleteObject(e);
    }
};

TEST_F(StrRoutinesTest, SoundsAndShakesByFrame) {
    const std::string provoke = "effect\\swordman_provoke.wav";
    const std::string meteo = "effect\\wizard_meteo.wav";
    const std::string quagmire = "effect\\wizard_quagmire.wav";
    // Effect 90 is looked at through three windows: 245 to 254 holds the shake at 250, 295 to 304
    // holds none, and 0 to 10 holds the opening sounds. Effect 95 differs by its draw alone: 12
    // sounds, at a height of -100, and 5 stays silent.
    const RoutineCase cases[] = {
        {67, "Provoke.str", 0, 40, {}, {{5, provoke, 0}, {30, provoke, 0}}, {}},
        {90, "Lord.str", 245, 10, {}, {}, {250}},
        {90, "Lord.str", 295, 10, {}, {}, {}},
        {90,
         "Lord.str",
         0,
         11,
         {},
         {{0, meteo, 0},
          {0, "effect\\hunter_blastmine.wav", 0},
          {10, "effect\\hunter_blastmine.wav", 0}},
         {}},
        {95, "Quagmire.str", 0, 30, {12}, {{0, quagmire, -100}}, {}},
        {95, "Quagmire.str", 0, 30, {5}, {}, {}},
        {92, "Meteor1.str", 0, 45, {0}, {{0, "effect\\wizard_meteor.wav", 0}}, {40}},
        {795, "powerswing.str", 0, 40, {}, {{30, "effect\\wizard_fire_pillar_b.wav", 0}}, {35}},
        {49, "FireHit1.str", 0, 5, {0, 1}, {{0, "_enemy_hit_fire2.wav", 0}}, {}},
        {87,
         "LexDivina.str",
         0,
         80,
         {},
         {{0, "effect\\priest_lexdivina.wav", 0},
          {20, "effect\\priest_lexdivina.wav", 0},
          {35, "effect\\priest_lexdivina.wav", 0},
          {60, "effect\\priest_lexdivina.wav", 0},
          {70, "effect\\priest_lexdivina.wav", 0}},
         {}},
    };
    for (const RoutineCase& c : cases) {
        std::vector<Played> sounds;
        std::vector<int> shakes;
        Run(c, sounds, shakes);
        // The first frame is part of the message because an id can stand in several rows.
        EXPECT_EQ(sounds, c.sounds) << c.id << " from " << c.firstFrame;
        EXPECT_EQ(shakes, c.shakes) << c.id << " from " << c.firstFrame;
    }
}

TEST_F(StrRoutinesTest, TheLoopingEffectRestartsItsAnimationAndItsCount) {
    PutStr("ShockWave.str", Layers(2, 10));
    CVelEffect* e = Start(145);
    ASSERT_NE(e->m_strRes, nullptr);
    for (int frame = 0; frame <= 10; ++frame)
        Step();
    EXPECT_EQ(e->m_frame, 11);
    Step(); // the animation has ended: it starts over at frame 0, then counts one
    EXPECT_EQ(e->m_frame, 1);
    EXPECT_EQ(e->m_strLayersDone, 0);
    EXPECT_EQ(e->m_strKeyIndex[1], 0);
    // Far past its lifetime of one pass it lives on.
    e->m_lifetime = 30;
    // Each restart sets the counter back before it passes 11, so it never comes near the lifetime
    // of 30 even over 100 steps.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_TRUE(Alive(e));
}

TEST_F(StrRoutinesTest, TheTargetAnchoredEffectPutsItsOwnerBack) {
    PutStr("suicide.str", Layers(2, 10));
    m_owner->m_pos = {3.0f, -4.0f, 5.0f};
    // The four numbers after the id begin with the target point (100, 0, 0), far from the owner's
    // x of 3, so the projected x further down tells which of the two was used.
    CVelEffect* e = m_owner->StartEffectById(185, 100.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    Step();
    // The owner must stand where it did before the step, while m_endPos keeps a copy of that
    // place.
    EXPECT_FLOAT_EQ(m_owner->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(m_owner->m_pos.y, -4.0f);
    EXPECT_FLOAT_EQ(m_owner->m_pos.z, 5.0f);
    EXPECT_FLOAT_EQ(e->m_endPos.x, 3.0f) << "where the owner stood";
    // The anchor was projected at the target point, not at the owner.
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint({100.0f, 0.0f, 0.0f}, m_mode->m_view->m_viewMatrix, x, y, rhw);
    EXPECT_NEAR(e->m_strScreenPos.x, x, 1e-3f);
}

TEST_F(StrRoutinesTest, TwoHandLivesOnUntilItsAnimationEnds) {
    PutStr("TwoHand.str", Layers(2, 10));
    CVelEffect* e = Start(130);
    // Shorter than the animation, so that without the routine raising it to 9999 the effect would
    // end before the loop below is over.
    e->m_lifetime = 5;
    Step();
    EXPECT_EQ(e->m_lifetime, 9999);
    // Thirty more steps go past both the old lifetime of 5 and the last key at 10.
    for (int i = 0; i < 30; ++i)
        Step();
    // Its result is not used: the animation's end leaves it counting.
    EXPECT_TRUE(Alive(e));
}

TEST_F(StrRoutinesTest, EveryIdOfTheTableFindsItsRoutine) {
    size_t count = 0;
    const str_routines::Routine* routines = str_routines::Routines(count);
    // An empty table would let the loops below pass without checking a single id.
    ASSERT_GT(count, 40u);
    // A span with a negative first id is skipped as unused. Each id must lead back to the very
    // entry that lists it, so an id listed under two routines fails for one of them.
    for (size_t r = 0; r < count; ++r)
        for (const str_routines::IdSpan& span : routines[r].ids)
            for (int id = span.first; span.first >= 0 && id <= span.last; ++id)
                EXPECT_EQ(str_routines::FindRoutine(id), &routines[r]) << id;
    // -1 must find nothing, although unused spans may carry a negative id.
    EXPECT_EQ(str_routines::FindRoutine(-1), nullptr);
    EXPECT_EQ(str_routines::FindRoutine(60000), nullptr);
    EXPECT_STREQ(str_routines::FindRoutine(964)->name, "ProcStr");
    EXPECT_EQ(str_routines::FindRoutine(24), nullptr);
}

} // namespace
