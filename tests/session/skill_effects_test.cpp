/*
 * Checks which effect and motion numbers the session picks when a skill begins, is cast, strikes
 * or hits, and the delays it keeps per actor. Begin and cast ask the Lua script first and fall
 * back to built-in tables, so the first case runs with no script functions defined and the second
 * defines them. The fixture builds the tables only after the base SetUp has put the script host in
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "session/game_session.h"
#include "session/session_fixture.h"

namespace {

class SkillEffects : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        g_session.InitSkillEffectTables();
    }
};

struct Outcome {
    int effect, motion;
};

// Both outputs start at 0, so a -1 in the expectations is a value the session wrote and not a
// leftover.
Outcome Begin(int id) {
    Outcome o{};
    g_session.GetSkillBeginEffect(id, o.effect, o.motion);
    return o;
}

Outcome Cast(int id, int element = 0, int job = 0) {
    Outcome o{};
    g_session.GetSkillCastEffect(id, o.effect, o.motion, element, job);
    return o;
}

TEST_F(SkillEffects, BuiltInBeginAndCastTables) {
    struct Case {
        int id, effect, motion;
    } begins[] = {{9, 12, 7},     {2028, 16, -1}, {45, 43, 7},   {4, 16, 7},
                  {5, 16, 2},     {8442, -1, 7},  {8443, 16, 7}, {2275, 58, 43},
                  {2494, 911, 7}, {347, 454, 7},  {446, -1, -1}};
    for (const Case& c : begins) {
        const Outcome o = Begin(c.id);
        EXPECT_EQ(o.effect, c.effect) << c.id;
        EXPECT_EQ(o.motion, c.motion) << c.id;
    }
    // For skill 9 the elements 1 to 6 each have an effect of their own; 0 and 7 fall back to 12,
    // the begin effect.
    EXPECT_EQ(Cast(9, 3).effect, 55);
    EXPECT_EQ(Cast(9, 7).effect, 12);
    EXPECT_EQ(Cast(9, 0).motion, 8);
    struct Element {
        int element, effect;
    } circles[] = {{1, 54}, {2, 56}, {3, 55}, {4, 57}, {5, 59}, {6, 58}, {0, 12}};
    for (const Element& c : circles)
        EXPECT_EQ(Cast(9, c.element).effect, c.effect) << c.element;
    // Here the job decides: 4016 gets 510 while its neighbour 4015 gets 328.
    EXPECT_EQ(Cast(271, 0, 4016).effect, 510);
    EXPECT_EQ(Cast(271, 0, 4015).effect, 328);
    // Skill 446 has neither effect nor motion at its beginning, yet its cast gives 12 for both.
    EXPECT_EQ(Cast(446).effect, 12);
    EXPECT_EQ(Cast(446).motion, 12);
    EXPECT_EQ(Cast(4).effect, 16);
}

TEST_F(SkillEffects, TheScriptDescribesFirst) {
    // The script claims 45, 357 and 9, has an effect only for 9, and answers motion 3 for any id,
    // so each skill below mixes script and table differently.
    Run("function HaveSkillEffectInfo(id) return id == 45 or id == 357 or id == 9 end\n"
        "function GetBeginEffectID(id) if id == 9 then return 300 end return -1 end\n"
        "function GetBeginMotionType(id) return 3 end");
    Outcome o = Begin(45);
    EXPECT_EQ(o.effect, 43);
    EXPECT_EQ(o.motion, 3); // the script's motion, the table's effect
    o = Begin(357);
    EXPECT_EQ(o.effect, 16);
    EXPECT_EQ(o.motion, 7); // the table's motion overrides
    o = Begin(9);
    EXPECT_EQ(o.effect, 300);
    EXPECT_EQ(o.motion, 3);
    EXPECT_EQ(Cast(9, 3).effect, 300); // no circle for a scripted effect
    int motion = 99;
    // The script does not claim 10, so its motion function is not used and the output keeps the 99
    // it came with.
    EXPECT_EQ(g_session.GetScriptBeginEffect(10, motion), -1);
    EXPECT_EQ(motion, 99);
}

TEST_F(SkillEffects, StrikeAndHitTables) {
    const auto& strike = g_session.m_skillStrikeEffects;
    const auto& hit = g_session.m_skillHitEffects;
    // Valid ids run from 0 to 3035, which makes 3036 below the first one past the end.
    ASSERT_EQ(strike.size(), 3036u);
    ASSERT_EQ(hit.size(), 3036u);
    EXPECT_EQ(std::count_if(strike.begin(), strike.end(), [](int e) { return e != -1; }), 31);
    EXPECT_EQ(g_session.GetSkillStrikeEffect(13), 15);
    EXPECT_EQ(g_session.GetSkillStrikeEffect(52), 16);
    EXPECT_EQ(g_session.GetSkillStrikeEffect(667), 454);
    EXPECT_EQ(g_session.GetSkillStrikeEffect(3036), -1);
    EXPECT_EQ(g_session.GetSkillStrikeEffect(-5), -1);
    // 0 is a stored value. An entry without an effect, such as 12, gives -1, and so does an id
    // outside the table.
    EXPECT_EQ(g_session.GetSkillHitEffect(0), 0);
    EXPECT_EQ(g_session.GetSkillHitEffect(-1), -1);
    EXPECT_EQ(g_session.GetSkillHitEffect(25), 1);
    EXPECT_EQ(g_session.GetSkillHitEffect(2518), 1);
    EXPECT_EQ(g_session.GetSkillHitEffect(341), 452);
    EXPECT_EQ(g_session.GetSkillHitEffect(12), -1);
}

TEST_F(SkillEffects, ActorDelays) {
    g_session.m_actorSkillDelays.clear();
    EXPECT_EQ(g_session.GetActorSkillDelay(7), -1);
    g_session.SetActorSkillDelay(7, 300);
    g_session.SetActorSkillDelay(8, 100);
    g_session.SetActorSkillDelay(7, 450);
    EXPECT_EQ(g_session.GetActorSkillDelay(7), 450);
    // The second delay for actor 7 replaced the first, so three calls leave two entries.
    EXPECT_EQ(g_session.m_actorSkillDelays.size(), 2u);
    g_session.m_actorSkillDelays.clear();
}

} // namespace
