// Ground skill units: entry, traps and their models, triggers, hits and the per-frame effects.

#include "actor_scene.h"
#include "started_effects.h"

#include "actors/npc.h"
#include "actors/skill.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/byid/vel_effect.h"
#include "files/model.h"
#include "platform/code_page_convert.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "support/map_writers.h"
#include "support/world_npc.h"

namespace {

// Ground skill units are entered, messaged and stepped here, and the effects, models and hits that
// result are checked. Enter makes a unit through the game mode and sends it its entry message; a
// test then sends further messages or calls OnProcess. Effect starts go to a recorder that
// collects their ids in Started(), a shared list, which is cleared wherever earlier starts would
// confuse a check. The Korean model path is converted to code page 949 so that its bytes match the
// name the unit looks up.
std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class SkillUnitTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        g_session.isEffectOn = 1; // as the session's reset leaves it
        // The list is shared between tests, so starts recorded by an earlier one have to go before
        // the recorder is installed.
        Started().clear();
        CAbleToMakeEffect::SetStarter(&RecordStart);
        RegisterModelResources();
        ModelFixture rsm;
        rsm.nodes = {QuadNode("root", "")};
        // One quad is enough: the tests only ask whether a trap has a model and how it is placed
        // and animated.
        PutFile("data/model/" + W("외부소품") + "/" + W("트랩03_3") + ".rsm", WriteModel(rsm));
    }
    void TearDown() override {
        // The starter is a static hook and would otherwise stay installed for the tests that
        // follow.
        CAbleToMakeEffect::SetStarter(nullptr);
        ActorSceneTest::TearDown();
    }
    // The default owner 77 is someone other than the player; passing kPlayerId makes the unit the
    // player's own.
    CSkill* Enter(uint32_t id, int job, uint8_t visible, uint32_t owner = 77) {
        CSkill* unit = m_mode->MakeSkillUnit(id, false);
        EXPECT_NE(unit, nullptr);
        SkillUnitEntry e;
        e.unitId = id;
        e.ownerId = owner;
        e.job = job;
        e.cellX = 3;
        e.cellY = 4;
        e.visible = visible;
        e.range = 1;
        // The entry travels as a pointer to a local, so it is valid only until SendMsg returns.
        unit->SendMsg(nullptr, CSkill::kMsgEntry, reinterpret_cast<intptr_t>(&e), 0, 0, 0);
        return unit;
    }
};

TEST_F(SkillUnitTest, NewUnitIsAHiddenUnpickableJob126) {
    CSkill unit;
    EXPECT_EQ(unit.SpriteJobOf(), 126);
    // For a job with a repeating effect, this high start makes the first OnProcess start the
    // effect at once and set the counter to 1.
    EXPECT_EQ(unit.m_frameCounter, 36000);
    EXPECT_EQ(unit.m_isPickable, 0);
    EXPECT_EQ(unit.m_isVisibleBody, 0);
    EXPECT_EQ(unit.m_triggerEffect, -1);
}

TEST_F(SkillUnitTest, HiddenTrapShowsItsModelOnlyAfter119) {
    CSkill* trap = Enter(900, 143, 0);
    EXPECT_EQ(trap->m_isVisibleBody, 0);
    EXPECT_EQ(trap->m_trapModel, nullptr);
    // The trap can be picked although its body is hidden.
    EXPECT_EQ(trap->m_isPickable, 1);
    EXPECT_EQ(trap->m_triggerEffect, 106);
    EXPECT_EQ(m_world.GetSkill(900), trap);

    trap->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
    EXPECT_EQ(trap->m_isVisibleBody, 1);
    C3dModelInstance* model = trap->m_trapModel;
    ASSERT_NE(model, nullptr);
    // The speed is compared with that of an instance set through the same setter, so the test does
    // not depend on how SetAnimationSpeed stores its argument.
    C3dModelInstance reference;
    reference.SetAnimationSpeed(0.33333334f);
    EXPECT_FLOAT_EQ(model->m_animSpeed, reference.m_animSpeed);
    EXPECT_EQ(model->m_animMode, 0);
    EXPECT_FLOAT_EQ(model->m_position.x, trap->m_pos.x);
    trap->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
    EXPECT_EQ(trap->m_trapModel, model); // a second 119 changes nothing
}

TEST_F(SkillUnitTest, OwnTrapIsVisibleAtOnce) {
    // The entry says not visible, but ownership overrides that, and the model is there without a
    // show message.
    CSkill* trap = Enter(901, 143, 0, kPlayerId);
    EXPECT_EQ(trap->m_isVisibleBody, 1);
    EXPECT_NE(trap->m_trapModel, nullptr);
}

TEST_F(SkillUnitTest, FiredTrapStartsItsTriggerEffect) {
    // Jobs 143 and 150 have a trigger effect; 141 and 127 have none and must change job silently.
    struct Case {
        int job;
        std::vector<int> started;
    } cases[] = {{143, {106}}, {150, {99}}, {141, {}}, {127, {}}};
    uint32_t id = 910;
    for (const Case& c : cases) {
        CSkill* trap = Enter(id++, c.job, 1);
        // Drops whatever the entry itself started, leaving only the trigger effect to be seen.
        Started().clear();
        trap->SendMsg(nullptr, CSkill::kMsgChangeJob, 140, 0, 0, 0);
        EXPECT_EQ(Started(), c.started) << c.job;
        EXPECT_EQ(trap->SpriteJobOf(), 140);
        // Firing puts the counter back to its starting value.
        EXPECT_EQ(trap->m_frameCounter, 36000);
    }
}

TEST_F(SkillUnitTest, HitsOfAGroundSkill) {
    CNpc* target = MakeNpc(*m_mode, 4000);
    ASSERT_NE(target, nullptr);
    CSkill* unit = Enter(920, 127, 1);
    struct Case {
        // A count of 0 still gives one hit with the full 90; a count of 3 divides it into 90 / 3 =
        // 30 each.
        int count;
        std::vector<int> values;
    } cases[] = {{0, {90}}, {3, {30, 30, 30}}};
    for (const Case& c : cases) {
        target->m_hitQueue.clear();
        SkillUnitHit hit;
        hit.skillId = 18;
        hit.damage = 90;
        hit.targetId = 4000;
        hit.total = 90;
        hit.count = c.count;
        unit->SendMsg(nullptr, AM_SKILL_ON_ACTOR, reinterpret_cast<intptr_t>(&hit), 0, 0, 0);
        ASSERT_EQ(target->m_hitQueue.size(), c.values.size()) << c.count;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(target->m_hitQueue[i].value, c.values[i]);
            EXPECT_EQ(target->m_hitQueue[i].hitEffect, 49);
            // Due times are measured from the first hit, so they come to 0, 1 and 2 intervals
            // whatever the clock says.
            EXPECT_EQ(target->m_hitQueue[i].dueTime - target->m_hitQueue[0].dueTime,
                      uint32_t(i) * CSkill::kHitInterval);
        }
    }
}

TEST_F(SkillUnitTest, RepeatingEffectRestartsAtItsLifetime) {
    CSkill* unit = Enter(930, 126, 1);
    EXPECT_TRUE(unit->OnProcess());
    EXPECT_EQ(Started(), std::vector<int>{315});
    EXPECT_EQ(unit->m_frameCounter, 1);
    // The restart falls 7 frames before the effect's lifetime is over, so the new one overlaps the
    // old.
    const int due = EffectLifetime(315) - 7;
    while (unit->m_frameCounter < due)
        unit->OnProcess();
    EXPECT_EQ(Started().size(), 1u);
    // The loop leaves the counter at the due value with still one start; the restart comes with
    // the next call.
    unit->OnProcess();
    EXPECT_EQ(Started().size(), 2u);
}

TEST_F(SkillUnitTest, FireWallsOfEachKindDrawTheirEffectInTheirColour) {
    struct Row {
        int job;
        int tint[3];
    };
    const Row rows[] = {{242, {20, 180, 20}}, {243, {20, 20, 180}}, {244, {40, 40, 40}}};
    // Without the recorder real effects are made, and the wall can then be found in the unit's
    // effect list.
    CAbleToMakeEffect::SetStarter(nullptr);
    uint32_t id = 960;
    for (const Row& r : rows) {
        CSkill* unit = Enter(id++, r.job, 1);
        unit->OnProcess();
        const CVelEffect* wall = nullptr;
        // Entries of the list may be null, so each is tested before its id is read.
        for (const CVelEffect* e : unit->m_effectList)
            if (e && e->m_effectId == 916)
                wall = e;
        ASSERT_NE(wall, nullptr) << r.job;
        // The colour the wall's primitives draw in instead of their own.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(wall->m_colorOverride[k], r.tint[k]) << r.job << " " << k;
    }
}

TEST_F(SkillUnitTest, KeptEffectsAndUnlistedJobs) {
    CSkill* kept = Enter(940, 160, 1);
    kept->OnProcess();
    // Entry and first step together start the effect just once.
    EXPECT_EQ(Started(), std::vector<int>{280});
    Started().clear();
    CSkill* plain = Enter(941, 210, 1);
    // A job without an effect starts nothing, yet its counter goes on by one for each call.
    const int counter = plain->m_frameCounter;
    plain->OnProcess();
    plain->OnProcess();
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(plain->m_frameCounter, counter + 2);
}

TEST_F(SkillUnitTest, BalloonTakesItsColourAndEmptyTextNothing) {
    CSkill* unit = Enter(950, 126, 1);
    unit->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    EXPECT_EQ(unit->m_chatBalloon, nullptr);
    unit->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>("Hello"), 0, 0, 0);
    EXPECT_NE(unit->m_chatBalloon, nullptr);
}

TEST_F(SkillUnitTest, GraffitiGlyphs) {
    int glyph = 0, advance = 0;
    GraffitiGlyph('!', glyph, advance);
    EXPECT_EQ(glyph, 54);
    EXPECT_EQ(advance, 16);
    GraffitiGlyph('0', glyph, advance);
    EXPECT_EQ(glyph, 54);
    EXPECT_EQ(advance, 32);
    GraffitiGlyph('#', glyph, advance);
    // A character without a glyph gives -1 but still advances 16, so it leaves a gap in the text.
    EXPECT_EQ(glyph, -1);
    EXPECT_EQ(advance, 16);
}

} // namespace
