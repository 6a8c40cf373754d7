// The looks of the own character's running statuses, started again on an actor of a world
// without a map; the messages the actor sends itself are recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "actors/own_status_visuals.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "render/math/trig_tables.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "ui/framework/ui_singletons.h"
#include "world/world.h"

namespace {

// One message an actor sent to itself, without its fourth argument.
struct SelfMessage {
    int message;
    intptr_t a, b, c;
};

// Notes the messages whose sender is the actor itself and passes every message on, so effects
// really start and end while the tests can count the requests. Messages sent with a null sender
// are not noted.
class RecordingActor : public CGameActor {
public:
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (sender == this)
            m_self.push_back({message, a, b, c});
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<SelfMessage> m_self;
};

class OwnStatusVisualsTest : public ::testing::Test {
protected:
    // Builds a world with one player actor and makes its mode the current one, as the code under
    // test reaches its state through globals.
    void SetUp() override {
        InitTrigTables();
        g_session.isEffectOn = 1; // as the session's reset leaves it
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        m_actor = new RecordingActor;
        m_actor->m_isPc = 1;
        // From here the world's object list holds the actor; the fixture keeps a plain pointer and
        // never deletes it.
        m_mode->m_world->m_objects.push_back(m_actor);
        g_session.m_job = 0;
        // Below the top level, so tests that say nothing about the aura do not get one.
        g_session.m_baseLevel = 50;
    }
    void TearDown() override {
        g_statusTimers.clear();
        m_mode.reset();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        g_session.m_baseLevel = 0;
        g_session.m_job = 0;
        // The status 149 test leaves the light darkened, and the fade is global.
        g_lightFade.EndDarken();
    }
    int Count(int effectId) const {
        return int(
            std::count_if(m_actor->m_effectList.begin(), m_actor->m_effectList.end(),
                          [&](const CVelEffect* e) { return e && e->m_effectId == effectId; }));
    }
    // Effect numbers in list order, so a comparison also checks the order in which they were
    // started.
    std::vector<int> Effects() const {
        std::vector<int> ids;
        for (const CVelEffect* e : m_actor->m_effectList)
            ids.push_back(e->m_effectId);
        return ids;
    }
    int SelfCount(int message) const {
        return int(std::count_if(m_actor->m_self.begin(), m_actor->m_self.end(),
                                 [&](const SelfMessage& m) { return m.message == message; }));
    }

    // Declared before the mode, so the fake clock is in place when the mode is made and outlives
    // it.
    FakeClock m_clock{5000};
    std::unique_ptr<CGameMode> m_mode = MakeMaplessGameMode();
    RecordingActor* m_actor = nullptr;
};

TEST_F(OwnStatusVisualsTest, ANullActorDoesNothing) {
    g_statusTimers = {{86, 999999, 0, 0}};
    ApplyOwnStatusVisuals(nullptr);
    EXPECT_TRUE(m_actor->m_effectList.empty());
}

// Values up to 9 have a mark again after a map change; 10 and above have none.
TEST_F(OwnStatusVisualsTest, Status339ShowsTheMarkOfItsValue) {
    struct Case {
        int value;
        // Values 0 to 9 map to effect 757 plus the value: 0 gives 757, 3 gives 760, 9 gives 766.
        // Anything outside, -1 included, gives none.
        std::vector<int> effects;
    } cases[] = {{1, {758}}, {3, {760}}, {9, {766}}, {10, {}}, {0, {757}}, {11, {}}, {-1, {}}};
    for (const Case& c : cases) {
        // Walks a copy, because ending an effect may change the actor's own list.
        for (CVelEffect* e : std::vector<CVelEffect*>(m_actor->m_effectList))
            m_actor->SendMsg(nullptr, AM_END_EFFECT, e->m_effectId, 0, 0, 0);
        g_statusTimers = {{339, 999999, c.value, 0}};
        ApplyOwnStatusVisuals(m_actor);
        EXPECT_EQ(Effects(), c.effects) << c.value;
    }
}

TEST_F(OwnStatusVisualsTest, AnOrbAlreadyShownEndsTheWalk) {
    g_statusTimers = {{86, 999999, 0, 0}, {364, 999999, 1, 0}, {87, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    EXPECT_EQ(Effects(), (std::vector<int>{203, 736, 254}));
    // Now an orb is shown: the orb entry stops the walk before status 87, the aura still comes.
    g_session.m_baseLevel = 99;
    ApplyOwnStatusVisuals(m_actor);
    // On the second call status 86 starts its 203 again, then status 364 finds effect 736 present
    // and ends the walk, so 254 is not repeated. The aura check comes after the walk and is
    // reached anyway, now that the level is 99.
    EXPECT_EQ(Effects(), (std::vector<int>{203, 736, 254, 203}));
    EXPECT_EQ(SelfCount(125), 1);
}

TEST_F(OwnStatusVisualsTest, Status350NeverLeavesTwoEffects833) {
    g_statusTimers = {{350, 999999, 0, 0}};
    for (int i = 0; i < 3; ++i)
        ApplyOwnStatusVisuals(m_actor);
    EXPECT_EQ(Count(833), 1);
    // The same rule holds inside one walk: two entries of status 334 leave a single 792.
    g_statusTimers = {{334, 999999, 0, 0}, {334, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    EXPECT_EQ(Count(792), 1);
}

TEST_F(OwnStatusVisualsTest, TheAuraComesAtTheTopLevelOfTheJobGroup) {
    struct Case {
        int job, level;
        // The level has to match exactly: job 0 gets the aura at 99 but not at 150, job 4060 at
        // 150 but not at 99. Job 4113 belongs with those that peak at 99.
        bool aura;
    } cases[] = {{0, 99, true},     {0, 98, false},    {0, 150, false},   {4060, 99, false},
                 {4060, 150, true}, {4190, 150, true}, {4211, 150, true}, {4113, 99, true}};
    // With no status running, what is counted comes from the level check alone.
    g_statusTimers.clear();
    for (const Case& c : cases) {
        // The actor is reused for each row, so earlier requests would add to the count.
        m_actor->m_self.clear();
        g_session.m_job = c.job;
        g_session.m_baseLevel = c.level;
        ApplyOwnStatusVisuals(m_actor);
        EXPECT_EQ(SelfCount(125), c.aura ? 1 : 0) << c.job << " at " << c.level;
    }
}

TEST_F(OwnStatusVisualsTest, StatusMessagesCarryTheirValues) {
    g_session.m_status673Value = 42;
    g_statusTimers = {{571, 999999, 7, 0}, {648, 999999, 5, 0}, {673, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    std::vector<SelfMessage> statuses;
    for (const SelfMessage& m : m_actor->m_self)
        if (m.message == 110)
            statuses.push_back(m);
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[0].a, 571);
    // The third argument has a different source per status: 571 passes its timer's value, 648
    // passes 0 in spite of the 5 in its timer, and 673 takes the session's value 42.
    EXPECT_EQ(statuses[0].c, 7);
    EXPECT_EQ(statuses[1].a, 648);
    EXPECT_EQ(statuses[1].c, 0);
    EXPECT_EQ(statuses[2].a, 673);
    EXPECT_EQ(statuses[2].c, 42);
    g_session.m_status673Value = 0;
}

TEST_F(OwnStatusVisualsTest, DarkeningStartsFromClear) {
    g_lightFade.BeginDarken();
    g_statusTimers = {{86, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    // Each call lifts the darkening first, and a running status 149 then sets it again. Without
    // that first step the dark would outlast the status.
    EXPECT_EQ(g_lightFade.m_darken, 0);
    g_statusTimers = {{149, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    EXPECT_EQ(g_lightFade.m_darken, 1);
    EXPECT_EQ(Count(424), 1);
}

TEST_F(OwnStatusVisualsTest, Status152MarksTheSkillLevelUnlessTheNameIsTheSetOne) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = 441;
    skill.m_level = 3;
    ASSERT_TRUE(g_session.UpdatePlayerSkill(skill, false));
    g_session.SetCharName("Tester");
    g_statusTimers = {{152, 999999, 0, 0}};
    ApplyOwnStatusVisuals(m_actor);
    // Effect 477 belongs to the status, 487 to level 3 of skill 441.
    EXPECT_EQ(Effects(), (std::vector<int>{477, 487}));
    ApplyOwnStatusVisuals(m_actor);
    EXPECT_EQ(Count(477), 1);

    auto& fixed = GetOwnStatusVisualSettings().status152Name;
    const char name[] = "Tester";
    std::copy(name, name + 6, fixed.begin());
    // Both effects are ended first, so an empty list below proves that nothing new was started.
    m_actor->SendMsg(nullptr, AM_END_EFFECT, 477, 0, 0, 0);
    m_actor->SendMsg(nullptr, AM_END_EFFECT, 487, 0, 0, 0);
    ApplyOwnStatusVisuals(m_actor);
    EXPECT_TRUE(Effects().empty());
    // The name setting, the character name and the skill are global and TearDown does not reset
    // them, so they are undone here.
    fixed.fill(0);
    g_session.SetCharName(nullptr);
    g_session.m_skillList.RemoveFirst(441);
}

} // namespace
