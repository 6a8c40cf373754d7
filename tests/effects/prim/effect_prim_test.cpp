// The primitive's update and draw frames, its messages with its effect, and the world that
// steps and deletes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"
#include "world/world.h"

namespace {

// Catches message boxes in m_boxes instead of showing them, so a test can check which errors were
// reported. The trigonometry tables are filled once for the suite, before the first test.
class EffectPrimTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
    }
    // The handler holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::SetMessageBoxHandler(nullptr); }

    // Compares addresses and never reads through the pointer, so it may be asked about a primitive
    // that the world has already deleted.
    bool Listed(const CEffectPrim* prim) {
        const auto& list = m_world.World().m_objects;
        return std::find(list.begin(), list.end(), prim) != list.end();
    }

    PrimTestWorld m_world;
    std::vector<std::string> m_boxes;
};

// One call of OnProcess: the state before it, then the expected result and frame. With owner
// false, the link to the effect is cut first.
struct FrameCase {
    const char* name;
    int kind;
    int frameSteps;
    bool owner;
    int lifetime;
    int frameBefore;
    bool result;
    int frameAfter;
};

// Kind 17 only counts frames; kind 23 follows its owner; kind 3 is an ordinary gated kind.
const FrameCase kFrameCases[] = {
    {"first step", 17, 1, true, 1, 0, true, 1},
    {"last step of a lifetime", 17, 1, true, 1, 1, false, 2},
    {"gate holds the frame", 17, 0, true, 1, 0, true, 0},
    {"gone owner ends at once", 17, 1, false, 10, 0, false, 0},
    {"gone owner ends even with no step due", 17, 0, false, 10, 0, false, 0},
    {"follower holds its frame with no step due", 23, 0, true, 10, 3, true, 3},
    {"gated kind steps", 3, 2, true, 10, 3, true, 4},
};

TEST_F(EffectPrimTest, UpdateFrameCases) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        CEffectPrim* prim = m_world.Launch(c.kind);
        prim->m_lifetime = c.lifetime;
        prim->m_frame = c.frameBefore;
        if (!c.owner) {
            // The effect lets go of the primitive as it does when it ends: both sides of the link.
            m_world.m_owner->HandleMsg(prim, CVelEffect::kMsgPrimGone, 0, 0, 0);
            prim->HandleMsg(nullptr, kEffectMsgOwnerGone, 0, 0, 0);
        }
        // A global that outlives a single case, so each case sets it just before the call. A value
        // of 2 still advances the frame by only one per call.
        g_frameSteps = c.frameSteps;
        EXPECT_EQ(prim->OnProcess(), c.result);
        EXPECT_EQ(prim->m_frame, c.frameAfter);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(EffectPrimTest, LifetimeOneRunsTwoStepsAndTheWorldDeletesIt) {
    CEffectPrim* prim = m_world.Launch(17);
    prim->m_lifetime = 1;
    m_world.Step();
    EXPECT_TRUE(Listed(prim));
    EXPECT_EQ(prim->m_frame, 1);
    // The step that runs frame 1 raises the counter to 2 and ends it.
    m_world.Step();
    EXPECT_FALSE(Listed(prim));
    // The primitive told its effect as it went.
    EXPECT_TRUE(m_world.m_owner->m_primList.empty());
}

// The world walks its primitives every frame: made one after another, they lie one after
// another, and the world's step still deletes them.
TEST_F(EffectPrimTest, PrimitivesMadeInTurnLieInTurn) {
    std::vector<CEffectPrim*> prims;
    for (int i = 0; i < 10; ++i) {
        prims.push_back(m_world.m_owner->LaunchEffectPrim(17, 0, 0, 0));
        ASSERT_NE(prims.back(), nullptr);
        prims.back()->m_lifetime = 1;
    }
    const auto at = [](const CEffectPrim* p) { return reinterpret_cast<uintptr_t>(p); };
    int inTurn = 0;
    for (size_t i = 1; i < prims.size(); ++i) {
        EXPECT_EQ(at(prims[i]) % 64, 0u);
        // The subtraction is unsigned, so a primitive placed before its predecessor gives a huge
        // distance and fails the upper bound. Up to 63 bytes of padding are allowed for the
        // alignment.
        const uintptr_t apart = at(prims[i]) - at(prims[i - 1]);
        inTurn += int(apart >= sizeof(CEffectPrim) && apart < sizeof(CEffectPrim) + 64);
    }
    EXPECT_GE(inTurn, 8); // one step may cross into another block
    // Two steps are needed, since a lifetime of 1 ends only when the counter reaches 2. After that
    // the pointers are only compared.
    m_world.Step();
    m_world.Step();
    for (const CEffectPrim* p : prims)
        EXPECT_FALSE(Listed(p));
}

// The follower takes its owner's position even when the frame gate is shut; only the frame counter
// waits.
TEST_F(EffectPrimTest, FollowerMovesOntoItsOwnerWithNoStepDue) {
    CEffectPrim* prim = m_world.Launch(23);
    m_world.m_owner->m_pos = {5, -6, 7};
    g_frameSteps = 0;
    EXPECT_TRUE(prim->OnProcess());
    EXPECT_FLOAT_EQ(prim->m_pos.x, 5);
    EXPECT_FLOAT_EQ(prim->m_pos.y, -6);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 7);
    EXPECT_EQ(prim->m_frame, 0);
}

TEST_F(EffectPrimTest, StatusIconAndAlwaysRunStatesPassTheGate) {
    struct Case {
        int kind;
        uint8_t state;
        int frameAfter;
    };
    const Case cases[] = {{0, 98, 1}, {0, 99, 1}, {0, 97, 0}, {16, 99, 1}, {16, 98, 0}};
    // With no step due, a frame can advance only by passing the gate. Kind 0 does so in states 98
    // and 99, kind 16 only in 99.
    g_frameSteps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << int(c.state));
        CEffectPrim* prim = m_world.Launch(c.kind);
        prim->m_elements[0].state = c.state;
        prim->OnProcess();
        EXPECT_EQ(prim->m_frame, c.frameAfter);
    }
}

// Covers three ways to have no routine: 83 has a row that is not legal, while 171 and -1 lie
// outside the index. Nothing is reported until a step is due. The Render call afterwards adds no
// second box, which is why three kinds give exactly three.
TEST_F(EffectPrimTest, KindWithoutRoutineIsReportedOnceAndEnds) {
    for (int kind : {83, 171, -1}) {
        CEffectPrim* prim = m_world.Launch(kind);
        g_frameSteps = 0;
        EXPECT_TRUE(prim->OnProcess());
        g_frameSteps = 1;
        EXPECT_FALSE(prim->OnProcess());
        prim->Render(g_identityMatrix);
    }
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[0], "Illegal Effect PrimitiveId 83");
    EXPECT_EQ(m_boxes[1], "Illegal Effect PrimitiveId 171");
}

TEST_F(EffectPrimTest, LaterFamiliesOnlyCountTheirFrames) {
    CEffectPrim* prim = m_world.Launch(135);
    prim->m_lifetime = 5;
    EXPECT_TRUE(prim->OnProcess());
    EXPECT_EQ(prim->m_frame, 1);
}

// The same message has two forms. With a primitive and 0 it quietly removes that one and keeps the
// order of the rest. With no primitive and 1 it clears the owner of all that are still listed and
// empties the list.
TEST_F(EffectPrimTest, MessagesBetweenEffectAndPrimitive) {
    CEffectPrim* a = m_world.Launch(17);
    CEffectPrim* b = m_world.Launch(17);
    CEffectPrim* c = m_world.Launch(17);
    CVelEffect& owner = *m_world.m_owner;
    owner.HandleMsg(b, 25, 0, 0, 0);
    EXPECT_EQ(owner.m_primList, (std::vector<CEffectPrim*>{a, c}));
    owner.HandleMsg(nullptr, 25, 1, 0, 0);
    EXPECT_TRUE(owner.m_primList.empty());
    EXPECT_EQ(a->m_owner, nullptr);
    EXPECT_EQ(c->m_owner, nullptr);
    // b was dropped without a message: it still points at its effect.
    EXPECT_EQ(b->m_owner, &owner);
    // Unlinked by hand, because a primitive tells its effect when it goes and b would still
    // address this one.
    b->m_owner = nullptr;
}

// Destroying the effect clears the pointer in its primitive at once, but the primitive itself
// stays until the world's next step ends it.
TEST_F(EffectPrimTest, EffectGoingTellsItsPrimitives) {
    CEffectPrim* prim = m_world.Launch(17);
    m_world.m_owner.reset();
    EXPECT_EQ(prim->m_owner, nullptr);
    m_world.Step();
    EXPECT_FALSE(Listed(prim));
}

TEST_F(EffectPrimTest, InitPlacesThePrimitiveOnItsOwner) {
    m_world.m_owner->m_pos = {1, 2, 3};
    CEffectPrim prim;
    prim.Init(m_world.m_owner.get(), 13, 4, 5, 6);
    EXPECT_EQ(prim.m_kind, 13);
    EXPECT_FLOAT_EQ(prim.m_pos.x, 1);
    EXPECT_FLOAT_EQ(prim.m_origin.z, 3);
    EXPECT_FLOAT_EQ(prim.m_offset.y, 5);
    // This primitive lives on the stack, outside the world. Clearing the owner lets it be
    // destroyed without a message to the effect.
    prim.m_owner = nullptr;
}

TEST_F(EffectPrimTest, InvisiblePrimitiveUpdatesButDrawsNothing) {
    CEffectPrim* prim = m_world.Launch(20);
    prim->m_isVisible = 0;
    EXPECT_TRUE(prim->OnProcess());
    EXPECT_FLOAT_EQ(prim->m_pos.y, 5);
    // A marker that a draw would overwrite. Finding it unchanged shows that Render left the record
    // alone, although the update before it did move the primitive.
    prim->m_polys[0].vertices[0].diffuse = 0x12345678;
    prim->Render(g_identityMatrix);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0x12345678u);
}

// Checked on a primitive that was only constructed, so these values come from the constructor and
// hold before Init or a draw has run.
TEST_F(EffectPrimTest, RecordsStartWithOrdinaryBlending) {
    CEffectPrim prim;
    for (int i = 0; i < CEffectPrim::kPolyCount; ++i) {
        const PrimPoly& record = prim.m_polys[i];
        ASSERT_EQ(record.srcBlend, 5);
        ASSERT_EQ(record.destBlend, 6);
        ASSERT_EQ(record.vertices[2].specular, 0xFF000000u);
    }
}

TEST_F(EffectPrimTest, KindIndexHasEveryKind) {
    // Asserted, not just expected, because the loop below reads through every one of these rows.
    for (int kind = 0; kind <= 170; ++kind)
        ASSERT_NE(CEffectPrim::GetKindRow(kind), nullptr);
    EXPECT_EQ(CEffectPrim::GetKindRow(171), nullptr);
    EXPECT_FALSE(CEffectPrim::GetKindRow(83)->legal);
    int followers = 0;
    for (int kind = 0; kind <= 170; ++kind)
        followers += CEffectPrim::GetKindRow(kind)->followsOwner ? 1 : 0;
    // A fixed total: changing followsOwner in any row changes this count and has to be matched
    // here.
    EXPECT_EQ(followers, 28);
}

} // namespace
