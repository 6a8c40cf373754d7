// The skinned-model actors, their corpse and the skinned player character over a fake model
// reader: the turning, animation and fading rules, and what they file for drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "actor_scene.h"
#include "actors/granny_actor.h"
#include "actors/granny_corpse.h"
#include "actors/granny_pc.h"
#include "files/granny_anim_bank.h"
#include "files/granny_model.h"
#include "render/device/renderer.h"
#include "render/world/granny_seams.h"
#include "support/fake_granny.h"
#include "support/test_device.h"

namespace {

// Exercises 3D model actors, their corpse and the player character with models made in memory. The
// fixture's reader builds a model whenever one is loaded, and the animation bank is filled by hand
// with one half-second animation, so timing can be worked out exactly. Tests then move the held
// clock, call Render or ProcessMotion, and look at the animation slots, the colours and the number
// of meshes submitted. Rules that need no model are called as plain static functions. The seams
// and the bank are global, so SetUp and TearDown bring them back to a known state.
class GrannyActorsTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        // StartDevice may install other seams, so the present ones are kept for TearDown.
        m_savedLink = GetGrannySeams();
        RegisterGrannyResources();
        g_grannyAnimBank.Clear();
        // The mesh count is read when a model is loaded, not here. A test that wants another count
        // must set m_meshes before it calls SetBaseLook.
        m_reader.makeInfo = [this] { return MakeFakeGrannyModel(m_meshes, 2); };
    }
    void TearDown() override {
        // The bank holds pointers to m_animation, a member of this fixture, and must drop them
        // before the fixture is destroyed.
        g_grannyAnimBank.Clear();
        ActorSceneTest::TearDown();
        SetGrannySeams(m_savedLink);
    }
    // A model file whose kind (after '_') has animations 0, 2 and 3 in the bank.
    void PutModel(const std::string& name, int kind) {
        // One byte of content is enough, since the model itself comes from makeInfo.
        m_folder.Put("data/model/3dmob/" + name, "x");
        for (int action : {0, 2, 3})
            g_grannyAnimBank.m_table[kind][action] = &m_animation;
    }
    // An actor of job 1002 with id 5 entered with the orc model.
    std::unique_ptr<C3dGrannyGameActor> EnteredOrc() {
        // The file and the animations have to be in place before SetBaseLook, which loads the
        // model.
        PutModel("orc_3.gr2", 3);
        auto actor = std::make_unique<C3dGrannyGameActor>("orc_3.gr2");
        actor->m_gid = 5;
        actor->SetBaseLook(1002, 0, 0);
        return actor;
    }
    // Returns false without a graphics context so that the caller can skip; the seams are
    // installed only once the device runs.
    bool StartDevice() {
        if (!StartTestDevice())
            return false;
        InstallGrannySeams();
        g_renderer->ResetLists();
        return true;
    }

    GrannySeams m_savedLink;
    FakeGrannyReader m_reader;
    int m_meshes = 2;
    // Half a second long; the times in the tests below are measured against it.
    granny::Animation m_animation{0.5f};
};

// Negative y is up in this world. The axis (0, 0, 1) becomes (0, -1, 0) for the name with 90, so
// that model stands upright, while the other model's axis stays level and points to negative z.
TEST(GrannyActorRules, AModelNamedWith90StandsUpByAQuarterTurn) {
    // The model's up axis (z) after the upright turn, the yaw at rotation 180 being none.
    struct Case {
        const char* name;
        float y, z;
    };
    const Case cases[] = {{"guildflag90_1.gr2", -1.0f, 0.0f}, {"orc_3.gr2", 0.0f, -1.0f}};
    for (const Case& c : cases) {
        const Matrix m = C3dGrannyGameActor::ModelMatrix(c.name, 180.0f, Vector3d{2, 0, 2});
        Vector3d up;
        up.Transform(Vector3d{0, 0, 1}, m);
        EXPECT_NEAR(up.x, 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(up.y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(up.z, c.z, 1e-3f) << c.name;
    }
}

// The rows follow d, the rotation less the target, brought into 0 to 360. From 100 toward 180 d is
// -80 + 360 = 280, above 179, so the turn goes forward to 106. Staying put applies to a small d
// only: 192 gives 12 and stays, but 170 gives 350 and moves to 176.
TEST(GrannyActorRules, TurnsSixDegreesAStepOnlyBeyondTwelveTheShorterWay) {
    struct Case {
        float rotation, roty, after;
    };
    // The target is 180 - facing.
    const Case cases[] = {
        {180, 0, 180},         // on target
        {192, 0, 192},         // 12 off: stays
        {193, 0, 187},         // 13 ahead: back 6
        {170, 0, 176},         // 10 behind (d 350): forward 6
        {100, 0, 106},         // 80 behind
        {359.5f, 170, 365.5f}, // 10.5 behind across 0: forward, wrapped next step
        {-10, 0, 344},         // wrapped into 0..360 first: 350, 170 ahead
        {370, 0, 16},          // whole-degree remainder 10, then d 190 > 179
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(C3dGrannyGameActor::TurnStep(c.rotation, c.roty), c.after)
            << c.rotation << " toward " << c.roty;
}

// Each pair is an action group, a multiple of 8, and the animation it must select. Several groups
// may share one: 80 and 88 both give 2. The player character has its own table, which gives 6 for
// group 16 where the other actors get 0.
TEST(GrannyActorRules, ActionGroupsPickAnimations) {
    const int groups[][2] = {{0, 0},  {8, 1},  {16, 0}, {24, 5}, {32, 11}, {40, 12},
                             {48, 4}, {64, 3}, {80, 2}, {88, 2}, {96, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(C3dGrannyGameActor::AnimationOfGroup(g[0]), g[1]) << g[0];
    EXPECT_EQ(CGrannyPc::AnimationOfGroup(16), 6);
    EXPECT_EQ(CGrannyPc::AnimationOfGroup(80), 2);
}

// Part 0 takes the ending _99 while parts 1 to 3 take _3. A base name that does not fit the
// pattern gives an empty name rather than a wrong file.
TEST(GrannyActorRules, PartNamesFollowTheHeadModel) {
    const std::string base = CGrannyPc::kBaseModel;
    const std::string body = "\xea\xb8\xb0\xeb\xb3\xb8"; // the family word after the marker
    EXPECT_EQ(CGrannyPc::PartName(base, 0), "SWM@hr" + body + "_99.gr2");
    EXPECT_EQ(CGrannyPc::PartName(base, 1), "SWM@bd" + body + "_3.gr2");
    EXPECT_EQ(CGrannyPc::PartName(base, 2), "SWM@pt" + body + "_3.gr2");
    EXPECT_EQ(CGrannyPc::PartName(base, 3), "SWM@le" + body + "_3.gr2");
    EXPECT_EQ(CGrannyPc::PartName("plain_3.gr2", 1), "");
}

// The corpse has no readable model, and still ages and ends by the same count.
TEST(GrannyActorRules, TheCorpseFadesAfter356StepsAndGoesAfterStep600) {
    CGrannyCorpse3d corpse("missing_3.gr2");
    EXPECT_FALSE(corpse.m_body.HasModel());
    int lived = 0;
    while (corpse.OnProcess()) {
        // OnProcess has already raised the age, so the step just taken is one less. Step 355 still
        // has alpha 255, step 356 drops to 600 - 356 = 244, and step 600 reaches 0. Steps 0 to 600
        // make the 601 counted below.
        const int age = corpse.m_corpseAge - 1;
        const int expected = age <= 355 ? 255 : 600 - age;
        ASSERT_EQ(int(corpse.m_modelAlpha), expected) << age;
        ++lived;
        // Ends the loop if the corpse should fail to expire.
        ASSERT_LE(lived, 700);
    }
    EXPECT_EQ(lived, 601);
    EXPECT_EQ(corpse.m_modelAlpha, 0);
}

TEST_F(GrannyActorsTest, WithoutAReadableModelNothingIsDrawnOrPicked) {
    m_reader.makeInfo = nullptr; // as in the program: every file unreadable
    auto owned = EnteredOrc();
    C3dGrannyGameActor& actor = *owned;
    EXPECT_FALSE(actor.m_body.HasModel());
    actor.SetMotion(80, 0, 1);
    actor.OnProcess();
    actor.Render(Matrix{});
    EXPECT_EQ(actor.m_body.m_submitted, 0);
    EXPECT_EQ(actor.GetAttackFrame(), 0);
}

// Group 80 selects animation 2, which runs at twice the clock: 100 ms make 0.2 s, and 300 ms make
// 0.6 s. Render notices the end, sets up slot 0 and empties slot 2.
TEST_F(GrannyActorsTest, TheAttackAnimationEndsInTheStandAnimation) {
    auto owned = EnteredOrc();
    C3dGrannyGameActor& actor = *owned;
    ASSERT_TRUE(actor.m_body.HasModel());
    actor.SetMotion(80, 0, 1);
    EXPECT_EQ(actor.m_animIndex, 2);
    EXPECT_EQ(actor.m_state, 2);
    ASSERT_NE(actor.m_animControls[2], nullptr);
    m_clock.Advance(100); // 0.2 s of animation: still attacking
    actor.Render(Matrix{});
    EXPECT_EQ(actor.m_animIndex, 2);
    m_clock.Advance(200); // 0.6 s: past the 0.5 s attack
    actor.Render(Matrix{});
    EXPECT_EQ(actor.m_animIndex, 0);
    EXPECT_NE(actor.m_animControls[0], nullptr);
    EXPECT_EQ(actor.m_animControls[2], nullptr);
    EXPECT_EQ(actor.m_state, 2); // no state change
}

// A smaller factor makes the attack faster, and here ProcessMotion moves it on without a Render.
// The second 100 ms bring it to 0.8 s, past the 0.5 s length, so the stand animation takes over
// and the factor returns to 1.
TEST_F(GrannyActorsTest, AFastAttackRunsOnTheStepClockAndRestoresTheFactor) {
    auto owned = EnteredOrc();
    C3dGrannyGameActor& actor = *owned;
    actor.SetMotion(80, 0, 1);
    actor.m_attackFactor = 0.5f;
    m_clock.Advance(100); // 0.1 x 2 / 0.5 = 0.4 s
    actor.ProcessMotion();
    EXPECT_EQ(actor.m_animIndex, 2);
    EXPECT_EQ(actor.m_isMotionFinished, 0);
    m_clock.Advance(100);
    actor.ProcessMotion();
    EXPECT_EQ(actor.m_animIndex, 0);
    EXPECT_FLOAT_EQ(actor.m_attackFactor, 1.0f);
}

TEST_F(GrannyActorsTest, SpecialJobsSetTheModelKind) {
    PutModel("orc_3.gr2", 3);
    struct Case {
        int job, kind;
    };
    // Two jobs share kind 1, and one ordinary job shows the default of 0.
    for (const Case c : {Case{1181, 1}, Case{1284, 1}, Case{722, 2}, Case{1002, 0}}) {
        C3dGrannyGameActor actor("orc_3.gr2");
        actor.SetBaseLook(c.job, 0, 0);
        EXPECT_EQ(actor.m_modelKind, c.kind) << c.job;
        // Kind 1 also sets a radius, and it does so on the model resource rather than on the
        // actor.
        if (c.kind == 1) {
            EXPECT_EQ(actor.m_body.m_modelRes->m_radiusA, 30.0f);
        }
    }
}

TEST_F(GrannyActorsTest, MeshesPastThirtyAreLeftOutWithOneWarning) {
    if (!StartDevice())
        GTEST_SKIP() << "no OpenGL context";
    // Set before the load, because makeInfo reads it then.
    m_meshes = 31;
    PutModel("big_3.gr2", 3);
    C3dGrannyGameActor actor("big_3.gr2");
    actor.m_gid = 5;
    // The capture encloses SetBaseLook because the warning comes while the model is loaded, not
    // when it is drawn.
    testing::internal::CaptureStderr();
    actor.SetBaseLook(1002, 0, 0);
    const std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_EQ(actor.m_body.MeshCount(), 30);
    EXPECT_NE(warned.find("31 meshes"), std::string::npos) << warned;
    // The first line break is also the last character, so a second warning would fail this.
    EXPECT_EQ(warned.find('\n'), warned.size() - 1) << warned; // one line
    actor.Render(m_view.m_viewMatrix);
    EXPECT_EQ(actor.m_body.m_submitted, 30);
    EXPECT_EQ(actor.m_body.m_meshPolys[0].vertexCount, 6);
    // The normal faces the light straight or not at all: grey of 127 + 128 n, opaque.
    EXPECT_EQ(actor.m_modelColor >> 24, 255u);
    g_renderer->ResetLists();
}

TEST_F(GrannyActorsTest, TheCorpseIsMadeInTheWorldAndDrawnNotPicked) {
    if (!StartDevice())
        GTEST_SKIP() << "no OpenGL context";
    PutModel("orc_3.gr2", 3);
    C3dGrannyGameActor actor("orc_3.gr2");
    actor.m_pos = Vector3d{10, 0, 20};
    actor.m_modelRotation = 90.0f;
    // Other objects may already be in the world, so the test compares against this count and takes
    // the new corpse from the back of the list.
    const size_t before = m_world.m_objects.size();
    actor.MakeCorpse();
    ASSERT_EQ(m_world.m_objects.size(), before + 1);
    auto* corpse = dynamic_cast<CGrannyCorpse3d*>(m_world.m_objects.back());
    ASSERT_NE(corpse, nullptr);
    EXPECT_FLOAT_EQ(corpse->m_pos.z, 20.0f);
    EXPECT_FLOAT_EQ(corpse->m_modelRotation, 90.0f);
    ASSERT_TRUE(corpse->m_body.HasModel());
    // The corpse gets an animation control of its own.
    EXPECT_NE(corpse->m_animControl, nullptr);
    corpse->Render(m_view.m_viewMatrix);
    EXPECT_EQ(corpse->m_body.m_submitted, 2);
    g_renderer->ResetLists();
}

TEST_F(GrannyActorsTest, ThePlayerCharacterPosesOneFrameInThree) {
    if (!StartDevice())
        GTEST_SKIP() << "no OpenGL context";
    // The base model alone is not enough: each part has its own file, and its name is derived from
    // the base name.
    for (int part = 0; part < CGrannyPc::kParts; ++part)
        m_folder.Put("data/model/3dmob/" + CGrannyPc::PartName(CGrannyPc::kBaseModel, part), "x");
    PutModel(CGrannyPc::kBaseModel, 3);
    CGrannyPc pc;
    pc.SetLook(0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(pc.m_base.HasModel());
    for (const GrannyModelBody& part : pc.m_parts)
        EXPECT_TRUE(part.HasModel());
    // A mark in the first mesh's buffer lasts until the next pose skins the mesh again.
    constexpr float kMark = -999.0f;
    std::vector<int> skinned;
    for (int frame = 0; frame < 7; ++frame) {
        pc.m_base.m_meshVertices[0].at(0).position[0] = kMark;
        pc.Render(m_view.m_viewMatrix);
        EXPECT_EQ(pc.m_base.m_submitted, 2) << frame; // drawn every frame
        // If the mark is still there, the mesh was drawn from the vertices of an earlier pose.
        // Posing on frames 0, 3 and 6 leaves two frames in between that reuse them.
        if (pc.m_base.m_meshVertices[0][0].position[0] != kMark)
            skinned.push_back(frame);
    }
    EXPECT_EQ(skinned, (std::vector<int>{0, 3, 6}));
    // The job's size is the shadow's scale, as for the sprite characters.
    const std::vector<float> savedSizes = g_session.m_jobSizes;
    // Eight entries are needed for job 7 to have one. The sizes belong to the global session and
    // are put back below.
    g_session.m_jobSizes.assign(8, 1.0f);
    g_session.m_jobSizes[7] = 3.0f;
    pc.SetLook(7, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(pc.m_shadowZoom, 3.0f);
    g_session.m_jobSizes = savedSizes;
    g_renderer->ResetLists();
}

// The target is again 180 less the facing, but here the dead zone holds on both sides. From 196
// toward 180 the gap is exactly 16 and nothing moves; 200 goes to 184. From 340 toward 0 the
// shorter way is forward, to 356.
TEST(GrannyPcRules, TurnsSixteenDegreesAFrameBeyondSixteen) {
    struct Case {
        float rotation, facing, after;
    };
    const Case cases[] = {{180, 0, 180}, {196, 0, 196}, {200, 0, 184},  {150, 0, 166},
                          {10, 180, 10}, {40, 180, 24}, {340, 180, 356}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CGrannyPc::TurnStep(c.rotation, c.facing), c.after) << c.rotation;
}

// Records what the drawing asks of the pick list.
struct PickRecordingActor : C3dGrannyGameActor {
    using C3dGrannyGameActor::C3dGrannyGameActor;
    // Counts the call without passing it on, so the pick list stays untouched.
    void AddPickRect(const SpriteBox&, float, float) override { ++picks; }
    void SetScreenPos(float, float) override { ++placed; }
    int picks = 0, placed = 0;
};

TEST_F(GrannyActorsTest, OrdinaryAndFlagModelsAreLitByTheirRulesAndPickedOnScreen) {
    if (!StartDevice())
        GTEST_SKIP() << "no OpenGL context";
    PutModel("guildflag90_1.gr2", 1);
    m_view.m_eye = Vector3d{0, -300, -300};
    // Kept within 0 to 1 as the lighting needs it, so neither formula below can exceed 255.
    const float n = std::clamp(GrannyLightIn(Matrix{}).y, 0.0f, 1.0f); // the normals face up
    struct Case {
        int job;
        uint32_t grey;
        bool emblem;
    };
    // With n = 0.5 the ordinary model would be grey 64 + 127 = 191 and the flag 50 + 155 = 205, so
    // the flag has the brighter base and the weaker shading.
    const Case cases[] = {{1002, uint32_t(int(128 * n + 127)), false},
                          {722, uint32_t(int(100 * n + 155)), true}};
    for (const Case& c : cases) {
        PickRecordingActor actor("guildflag90_1.gr2");
        actor.m_gid = 5;
        actor.m_modelAlpha = 200;
        actor.SetBaseLook(c.job, 0, 0);
        actor.m_pos = Vector3d{2, 0, 102}; // 100 ahead of an identity camera
        actor.Render(Matrix{});
        ASSERT_EQ(actor.m_body.m_submitted, 2) << c.job;
        // The actor's alpha of 200 fills the top byte and the same grey goes into red, green and
        // blue.
        const uint32_t want = 200u << 24 | c.grey << 16 | c.grey << 8 | c.grey;
        EXPECT_EQ(actor.m_body.m_meshPolys[0].vertices[0].diffuse, want) << c.job;
        // For job 1002 the emblem texture is null, so this also shows that the second mesh has a
        // texture of its own.
        EXPECT_EQ(actor.m_body.m_meshPolys[1].texture == actor.m_emblemTexture, c.emblem);
        EXPECT_EQ(actor.m_emblemTexture != nullptr, c.emblem);
        EXPECT_EQ(actor.picks, 1);
        // Off screen, neither the pick box nor the screen place is set again, so both counts stay
        // at 1.
        actor.m_pos.x = 100002.0f; // far off to the side
        actor.Render(Matrix{});
        EXPECT_EQ(actor.picks, 1);
        EXPECT_EQ(actor.placed, 1);
        actor.m_gid = 0xFFFFFFFFu; // no id: nothing drawn
        actor.Render(Matrix{});
        EXPECT_EQ(actor.m_body.m_submitted, 0);
        g_renderer->ResetLists();
    }
}

// Hears the messages an actor sends to the current mode.
struct ListeningMode : CMode {
    // Keeps the message number and its first argument and drops the rest; the sender gets 0 back.
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        heard.push_back({message, int(a)});
        return 0;
    }
    std::vector<std::pair<int, int>> heard;
};

TEST_F(GrannyActorsTest, TheFlagWithoutAnEmblemFileAsksForIt) {
    PutModel("guildflag90_1.gr2", 1);
    ListeningMode listening;
    g_modeMgr.m_curMode = &listening;
    C3dGrannyGameActor flag("guildflag90_1.gr2");
    // The guild id must be set before SetBaseLook, which sends the request with it.
    flag.m_guildId = 77;
    flag.SetBaseLook(722, 0, 0);
    C3dGrannyGameActor other("guildflag90_1.gr2");
    other.SetBaseLook(1002, 0, 0);
    // The fixture's mode goes back before the listening one leaves scope; otherwise the manager
    // would hold a dangling pointer.
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_EQ(listening.heard, (std::vector<std::pair<int, int>>{{108, 77}}));
}

// Case does not matter, but the dot does: a bare "gr2" is no model name, and null is answered with
// false.
TEST(GrannyActorRules, ModelNamesEndInGr2) {
    EXPECT_TRUE(C3dGrannyGameActor::IsModelName("guildflag90_1.gr2"));
    EXPECT_TRUE(C3dGrannyGameActor::IsModelName("ORC_3.GR2"));
    EXPECT_FALSE(C3dGrannyGameActor::IsModelName("poring"));
    EXPECT_FALSE(C3dGrannyGameActor::IsModelName("gr2"));
    EXPECT_FALSE(C3dGrannyGameActor::IsModelName(nullptr));
}

// Each row is job, sex and expected group. Job 15 appears with both sexes and sits in group 96 for
// sex 1 but in 32 for sex 0.
TEST(GrannyPcRules, SittingGroupsBySpriteJobAndSex) {
    const int cases[][3] = {{19, 0, 32},   {4066, 1, 32}, {15, 1, 96}, {15, 0, 32},
                            {4077, 1, 96}, {1, 0, 96},    {1, 1, 96}};
    for (const auto& c : cases)
        EXPECT_EQ(CGrannyPc::SitGroup(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// The factor is the speed over 432: 216 gives 0.5 and 864 gives 2. The cap at 1 keeps a slow
// attack from stretching the animation, and weapon 11 lifts it. The speed is set again after the
// weapon, because the cap is applied when the speed is set.
TEST(GrannyPcRules, AttackSpeedIsCappedUnlessTheWeaponIs11) {
    CGrannyPc pc;
    pc.SetAttackSpeed(216);
    EXPECT_FLOAT_EQ(pc.m_attackFactor, 0.5f);
    pc.SetAttackSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackFactor, 1.0f);
    pc.SetWeapon(11);
    pc.SetAttackSpeed(864);
    EXPECT_FLOAT_EQ(pc.m_attackFactor, 2.0f);
    EXPECT_EQ(pc.GetWeapon(), 11);
}

TEST_F(GrannyActorsTest, ThePlayerCharactersAttackEndsWhenItsAnimationRunsOut) {
    PutModel(CGrannyPc::kBaseModel, 3);
    CGrannyPc pc;
    pc.SetLook(0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(pc.m_base.HasModel());
    pc.SetMotion(80, 0, 1);
    pc.m_state = 2;
    pc.ProcessMotion();
    EXPECT_EQ(pc.m_isMotionFinished, 0); // 0.5 s left
    // The attack runs at double speed, so 0.08 s of the 0.5 s remain.
    m_clock.Advance(210);                // 0.42 s: less than 0.1 s left
    // Render moves the animation on and ProcessMotion then judges what is left, so they are called
    // in this order.
    pc.Render(Matrix{});
    pc.ProcessMotion();
    EXPECT_EQ(pc.m_isMotionFinished, 1);
    // Now 0.62 s have run, past the end, and Render itself puts the state back to 0.
    m_clock.Advance(100);
    pc.Render(Matrix{});
    EXPECT_EQ(pc.m_state, 0);
}

} // namespace
