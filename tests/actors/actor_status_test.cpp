// The looks of the status changes: the rows of the status table, the orb slots, carts,
// disguises, the alternate body, particle statuses and the aura.

#include "actor_message_scene.h"

#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "render/device/post_scene_wave.h"
#include "render/device/texture_manager.h"
#include "render/world/light_fade.h"
#include "session/game_session.h"
#include "ui/controls/balloon_text.h"

namespace {

// Fixture for single status messages. m_actor, with id 77, stands for any other actor, while
// m_player from the base scene is the own character, since several statuses touch the screen or
// the light for the own character alone. Tests plant effects, send AM_STATUS and compare the
// effect ids that remain.
class ActorStatusTest : public ActorMessageTest {
protected:
    void SetUp() override {
        ActorMessageTest::SetUp();
        g_session.isEffectOn = 1;
        m_actor.m_gid = 77;
        m_actor.m_isPc = 1; // effect 166 shows on player characters only
    }
    void TearDown() override { ActorMessageTest::TearDown(); }
    // Called only by tests that look for effects in g_effectMgr; the others read them from the
    // actor's own list.
    void WithParticles() { StartParticles(m_actor); }
    // Sends to m_actor only; tests about the own character call SendMsg on m_player directly. The
    // second argument is not a plain switch, as some statuses also take 2.
    void Status(int id, int on, int value = 0) {
        m_actor.SendMsg(nullptr, AM_STATUS, id, on, value, 0);
    }
    // Plants effects as if earlier statuses had left them, so that a removal has something to
    // remove.
    void Start(std::initializer_list<int> ids) {
        for (int id : ids)
            m_actor.StartEffectById(id, 0, 0, 0, 0);
    }
    LoggingActor m_actor;
};

TEST_F(ActorStatusTest, StatusRowsStartAndRemoveTheirEffects) {
    struct Row {
        int status, on, value;
        std::vector<int> before, after;
    };
    // Each row gives the message, the effects planted before it and those expected after it.
    // Status 105 turned off takes one of two 369, while 161 turned off takes both 166. Status 339
    // with value 3 swaps 758 and 767 for 760. A 2 in the second column removes the effect for 434
    // but leaves it for 439. The ids 9999 and -1 have no row in the table and must change nothing.
    const Row rows[] = {
        {2, 1, 0, {166}, {166}},
        {161, 0, 0, {166, 166}, {}},
        {86, 0, 0, {203, 166}, {}},
        {86, 1, 0, {}, {166, 203}},
        {87, 1, 0, {254}, {254}},
        {95, 1, 0, {453, 453}, {}},
        {97, 1, 0, {655}, {655}},
        {97, 0, 0, {655}, {656}},
        {103, 1, 0, {367}, {367, 474}},
        {105, 1, 0, {369, 369}, {369, 369}},
        {105, 0, 0, {369, 369}, {369}},
        {121, 1, 0, {395, 396}, {396}},
        {133, 1, 0, {442}, {443}},
        {153, 0, 0, {419}, {}},
        {159, 1, 0, {}, {546}},
        {165, 1, 0, {418, 544}, {418, 544}},
        {266, 1, 0, {}, {}},
        {334, 1, 0, {792, 792}, {792}},
        {339, 1, 11, {760}, {760}},
        {339, 1, 3, {758, 767}, {760}},
        {339, 0, 0, {758, 760, 700}, {700}},
        {339, 2, 4, {761}, {}},
        {350, 1, 0, {833}, {833}},
        {394, 1, 0, {809, 819, 809, 819}, {809}},
        {405, 1, 0, {909}, {909}},
        {422, 1, 0, {}, {823}},
        {434, 2, 0, {879}, {}},
        {434, 1, 0, {879}, {879}},
        {439, 1, 0, {}, {865}},
        {439, 2, 0, {865}, {865}},
        {445, 1, 0, {}, {925}},
        {646, 1, 0, {394}, {394}},
        {648, 1, 0, {1}, {1}},
        {659, 1, 0, {}, {963}},
        {9999, 1, 0, {5}, {5}},
        {-1, 1, 0, {5}, {5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.status << " on " << r.on << " value " << r.value);
        LoggingActor a;
        a.m_isPc = 1;
        // A job that is no monster, because status 422 shows its effect 823 for such actors only.
        a.m_job = 5;
        for (int id : r.before)
            a.StartEffectById(id, 0, 0, 0, 0);
        a.SendMsg(nullptr, AM_STATUS, r.status, r.on, r.value, 0);
        EXPECT_EQ(EffectIds(a), r.after);
    }
}

TEST_F(ActorStatusTest, EffectsGetTheirValues) {
    Status(2, 1);
    const CVelEffect* mark = FindEffect(m_actor, 166);
    ASSERT_NE(mark, nullptr);
    // Preset 130's colour, held in its position.
    EXPECT_FLOAT_EQ(mark->m_pos.x, 200.0f);
    EXPECT_FLOAT_EQ(mark->m_pos.y, 200.0f);
    EXPECT_FLOAT_EQ(mark->m_pos.z, 0.0f);
    // Status 86 uses the same effect 166 with other values, so the mark is looked up again; the
    // earlier pointer may belong to an instance that has been replaced.
    Status(86, 1);
    mark = FindEffect(m_actor, 166);
    ASSERT_NE(mark, nullptr);
    // The mark of 128.
    EXPECT_FLOAT_EQ(mark->m_pos.x, -1.0f);
    EXPECT_FLOAT_EQ(mark->m_pos.z, -1.0f);
    Status(646, 1);
    const CVelEffect* e = FindEffect(m_actor, 394);
    ASSERT_NE(e, nullptr);
    // Red and green given, blue its own.
    EXPECT_EQ(e->m_colorOverride[0], 180);
    EXPECT_EQ(e->m_colorOverride[1], 180);
    // -1 stands for a channel that is not overridden.
    EXPECT_EQ(e->m_colorOverride[2], -1);
    Status(350, 1);
    e = FindEffect(m_actor, 833);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_targetPos.x, 2.0f);
    Status(334, 1);
    EXPECT_FLOAT_EQ(FindEffect(m_actor, 792)->m_pos.y, 250.0f);
}

TEST_F(ActorStatusTest, BalloonStatusesSayTheirTextAndStartTheirEffect) {
    const char* texts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
    for (int i = 0; i < 5; ++i) {
        LoggingActor a;
        // The texts follow the ids from 277 on, so i = 2 sends 279 and expects "HP UP!". The
        // balloon appears although the message carries 0 as its second argument.
        a.SendMsg(nullptr, AM_STATUS, 277 + i, 0, 0, 0);
        ASSERT_NE(a.m_chatBalloon, nullptr);
        EXPECT_EQ(dynamic_cast<UIBalloonText*>(a.m_chatBalloon)->m_lines.at(0), texts[i]);
        EXPECT_EQ(EffectIds(a), std::vector<int>({456}));
    }
}

TEST_F(ActorStatusTest, OwnStatusesChangeTheScreenAndTheLight) {
    m_player.SendMsg(nullptr, AM_STATUS, 34, 1, 0, 0);
    EXPECT_EQ(g_screenWaveTime, 10000);
    EXPECT_EQ(g_screenWaveMode, 2);
    m_player.SendMsg(nullptr, AM_STATUS, 34, 0, 0, 0);
    EXPECT_EQ(g_screenWaveTime, 0);
    // Sent to another actor, so the screen must stay still; the same status on the own character
    // then starts the wave.
    Status(264, 1);
    EXPECT_EQ(g_screenWaveTime, 0);
    m_player.SendMsg(nullptr, AM_STATUS, 264, 1, 0, 0);
    EXPECT_EQ(g_screenWaveTime, 1);
    EXPECT_EQ(g_screenWaveMode, 1);
    // Status 264 is not turned off in this test, so the wave is stopped by hand. The light is set
    // to 0 as well, to give the next checks a known start.
    g_screenWaveTime = 0;
    g_lightFade.m_darken = 0;
    Status(160, 1);
    EXPECT_EQ(g_lightFade.m_darken, 0);
    m_player.SendMsg(nullptr, AM_STATUS, 149, 1, 0, 0);
    EXPECT_EQ(g_lightFade.m_darken, 1);
    // Planted by hand to show that the end of status 149 removes 424 along with the darkening.
    m_player.StartEffectById(424, 0, 0, 0, 0);
    m_player.SendMsg(nullptr, AM_STATUS, 149, 0, 0, 0);
    EXPECT_EQ(g_lightFade.m_darken, 0);
    EXPECT_FALSE(m_player.HasEffect(424));
}

TEST_F(ActorStatusTest, TheOwnBlindingStatusByTheSkillsLevel) {
    SkillInfo skill;
    skill.m_skillId = 441;
    // 0 and 11 lie just outside the accepted range of 1 to 10 and must give neither effect nor
    // wave. 7 comes last because its effects stay on the player and would spoil the empty checks.
    for (int level : {0, 11, 7}) {
        SCOPED_TRACE(level);
        // Leaves one entry for the skill per pass, so the level found is the one under test.
        g_session.m_skillList.clear();
        skill.m_level = level;
        g_session.m_skillList.push_back(skill);
        Waves().clear();
        m_player.SendMsg(nullptr, AM_STATUS, 152, 1, 0, 0);
        if (level < 1 || level > 10) {
            EXPECT_TRUE(EffectIds(m_player).empty());
            EXPECT_TRUE(Waves().empty());
            continue;
        }
        EXPECT_EQ(EffectIds(m_player), std::vector<int>({481, 487}));
        EXPECT_EQ(WaveNames(), std::vector<std::string>({"effect\\_blind.wav"}));
        EXPECT_FLOAT_EQ(Waves()[0].y, -100.0f);
        // Turning the status off does not remove the two effects.
        m_player.SendMsg(nullptr, AM_STATUS, 152, 0, 0, 0);
        EXPECT_EQ(EffectIds(m_player), std::vector<int>({481, 487}));
    }
    // The skill is still listed at level 7, so the empty result comes from the actor not being the
    // own character.
    Status(152, 1);
    EXPECT_TRUE(EffectIds(m_actor).empty());
    g_session.m_skillList.clear();
}

TEST_F(ActorStatusTest, WavesOfStatusesPlayAtTheActor) {
    m_actor.m_pos = {30.0f, 0.0f, 40.0f};
    // Waves are placed relative to the own character: x is 30 - 10 = 20 and z is 40 - 10 = 30.
    m_player.m_pos = {10.0f, 0.0f, 10.0f};
    // Status 134 has to replace this effect with 426.
    Start({442});
    Status(134, 1);
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_FLOAT_EQ(Waves()[0].x, 20.0f);
    EXPECT_FLOAT_EQ(Waves()[0].z, 30.0f);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({426}));
    Waves().clear();
    m_actor.m_job = 1002; // monsters show no manhole
    // The wave plays even where the effect is withheld, so sound and effect are checked apart.
    Status(422, 1);
    EXPECT_EQ(WaveNames(), std::vector<std::string>({"effect\\manhole.wav"}));
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({426}));
}

TEST_F(ActorStatusTest, OrbSlotsShowOneEffectPerValueAndRemoveOneAtATime) {
    // The value picks one of four orbs, 735 to 738, by its remainder by 4: 6 gives 2 and so 737, 7
    // gives 3 and so 738. Sending the same value twice must not add a second orb.
    Status(365, 1, 6);
    Status(365, 1, 6);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({737}));
    EXPECT_EQ(m_actor.m_statusSlots[2], 6);
    EXPECT_FLOAT_EQ(FindEffect(m_actor, 737)->m_targetPos.x, 1.0f);
    Status(365, 1, 7);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({737, 738}));
    // 0 means no orb at all; it is not taken as the first of the four.
    Status(363, 1, 0);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({737, 738}));
    Status(364, 1, -4); // any value names one of the four orbs
    // -4 leaves no remainder and shows 735. It is listed first although it was started last, so
    // the list does not follow the order of starting.
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({735, 737, 738}));
    // Status 367 takes one orb away per message, here the lowest id first, and does so for 0 as
    // well as for 2.
    Status(367, 0);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({737, 738}));
    Status(367, 2);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({738}));
}

TEST_F(ActorStatusTest, CartKindsRedrawTheCartOnlyWhenTheKindChanges) {
    m_actor.m_job = 5;
    Status(673, 1, 2);
    EXPECT_EQ(m_actor.m_cartKind, 2);
    EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({16}));
    // Kept to compare addresses: the same kind sent again must leave this very object in place and
    // send no further message to the mode.
    CRenderObject* cart = m_actor.m_attached[1];
    ASSERT_NE(cart, nullptr);
    Status(673, 1, 2);
    EXPECT_EQ(m_actor.m_attached[1], cart);
    EXPECT_EQ(m_mode->m_msgKinds.size(), 1u);
    // A kind without a cart is kept but shows none.
    Status(673, 1, 12);
    EXPECT_EQ(m_actor.m_cartKind, 12);
    EXPECT_EQ(m_actor.m_attached[1], nullptr);
    // While bit 6 hides the actor, a new kind is stored but no cart is attached.
    m_actor.m_effectState = 1u << 6;
    Status(673, 1, 3);
    EXPECT_EQ(m_actor.m_cartKind, 3);
    EXPECT_EQ(m_actor.m_attached[1], nullptr);
    // Writing the field directly redraws nothing, so the following message uses kind 4, a change
    // from the stored 3, to bring the cart back.
    m_actor.m_effectState = 0;
    Status(673, 1, 4);
    EXPECT_NE(m_actor.m_attached[1], nullptr);
    Status(673, 0);
    EXPECT_EQ(m_actor.m_cartKind, 0);
    EXPECT_EQ(m_actor.m_attached[1], nullptr);
}

TEST_F(ActorStatusTest, DisguisesByKind) {
    Status(651, 1, 1002);
    EXPECT_EQ(m_actor.m_disguise[1], 1002);
    EXPECT_EQ(m_actor.GetDisguiseId(), 1002);
    EXPECT_EQ(m_actor.m_bodies.back(), 1002);
    // Both disguises are now set, and the one of status 665 wins over that of 651.
    Status(665, 1, 1003);
    EXPECT_EQ(m_actor.GetDisguiseId(), 1003);
    Status(665, 0);
    Status(651, 0);
    // -1 means that no disguise is left.
    EXPECT_EQ(m_actor.GetDisguiseId(), -1);
    Status(621, 1, 1100);
    EXPECT_EQ(m_actor.m_disguise[0], 1100);
}

TEST_F(ActorStatusTest, TheAlternateBodyTurnsBackIntoTheBaseJob) {
    struct Row {
        int job, after;
    };
    // Each row gives the job while the alternate body is on and the job after it ends. 4124 turns
    // back to 0 and 4214 to 4212, while 4190, 4211 and 5 have no other job to return to and stay
    // as they are.
    const Row rows[] = {{4124, 0},    {4114, 25},   {4121, 4019}, {4122, 3},
                        {4214, 4212}, {4190, 4190}, {4211, 4211}, {5, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.job);
        LoggingActor a;
        a.m_job = r.job;
        a.SendMsg(nullptr, AM_STATUS, 613, 1, 0, 0);
        EXPECT_EQ(a.m_bodyStyle, 1);
        // Drops the bodies built by turning the status on, so what is found below comes from
        // turning it off. Even a job that stays the same has to rebuild its body.
        a.m_bodies.clear();
        a.SendMsg(nullptr, AM_STATUS, 613, 0, 0, 0);
        EXPECT_EQ(a.m_bodyStyle, 0);
        EXPECT_EQ(a.m_job, r.after);
        // Stops before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(a.m_bodies.empty());
        EXPECT_EQ(a.m_bodies.back(), r.after);
    }
}

TEST_F(ActorStatusTest, StatusTwentyNineHoldsTheActorUntilItEnds) {
    Status(29, 1);
    EXPECT_EQ(m_actor.m_stateLock, 1);
    EXPECT_EQ(m_actor.m_isMotionFreezed, 1);
    EXPECT_EQ(m_actor.m_baseAction, 64);
    Status(29, 0);
    EXPECT_EQ(m_actor.m_stateLock, 0);
    EXPECT_EQ(m_actor.m_isMotionFreezed, 0);
    EXPECT_EQ(m_actor.m_isPickable, 1);
    // Status 416 darkens the actor and locks the colour; its end must restore the full colour and
    // release the lock, or later tints would be held off.
    Status(416, 1);
    EXPECT_EQ(m_actor.m_color.r, 64);
    EXPECT_EQ(m_actor.m_isColorLocked, 1);
    Status(416, 0);
    EXPECT_EQ(m_actor.m_color.g, 255);
    EXPECT_EQ(m_actor.m_isColorLocked, 0);
    Status(435, 1);
    EXPECT_NE(m_actor.m_attached[5], nullptr);
    // For status 435 a 2 ends the state and removes the sprite, just as 0 does for the statuses
    // above.
    Status(435, 2);
    EXPECT_EQ(m_actor.m_attached[5], nullptr);
}

TEST_F(ActorStatusTest, ParticleStatusesAndTheAuraTwice) {
    WithParticles();
    Status(645, 1);
    EXPECT_TRUE(g_effectMgr->HasEffect(77, 998));
    Status(645, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 998));
    // With particles running, status 659 shows as 1005 with ten orbs; in the table test, without
    // them, it shows as 963.
    Status(659, 1);
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->FindEffect(77, 1005));
    ASSERT_NE(orbs, nullptr);
    EXPECT_EQ(orbs->m_orbCount, 10);
    Status(659, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 1005));

    m_actor.m_job = 4060;
    g_session.m_auraOption = 1;
    m_actor.SendMsg(nullptr, AM_AURA, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_auraMark, 99);
    EXPECT_EQ(m_actor.m_auraShown, 1);
    EXPECT_TRUE(g_effectMgr->HasEffect(77, 978));
    EXPECT_TRUE(g_effectMgr->HasEffect(77, 979));
    // Remembers the number of running effects, so that an aura started twice would show as a
    // higher count.
    const size_t running = g_effectMgr->RunningCount();
    m_actor.SendMsg(nullptr, AM_AURA, 0, 0, 0, 0);
    EXPECT_EQ(g_effectMgr->RunningCount(), running);
    // Also sets the mark back to 0, without which a later aura message would be taken as a repeat.
    m_actor.RemoveStatusEffects();
    EXPECT_EQ(m_actor.m_auraMark, 0);
    EXPECT_FALSE(g_effectMgr->HasEffect(77, 978));
}

TEST_F(ActorStatusTest, AuraTypesBySpriteJobAndOption) {
    WithParticles();
    struct Row {
        int job, option;
        std::vector<int> types;
    };
    // Each row gives the job, the aura option and the types expected. Option 1 shows the full set,
    // 0 and 2 a reduced one: job 4060 has 978 and 979 under 1 but 979 alone under 0. Some jobs,
    // such as 1330, have no aura even under 1.
    const Row rows[] = {
        {4060, 1, {978, 979}}, {4212, 1, {978, 979}}, {4010, 1, {200, 976}}, {23, 1, {200, 976}},
        {1330, 1, {}},         {1732, 1, {}},         {1640, 1, {976}},      {1700, 1, {200, 976}},
        {1002, 1, {200, 977}}, {4060, 0, {979}},      {4212, 0, {976}},      {4010, 0, {976}},
        {1940, 0, {}},         {1700, 0, {976}},      {1002, 2, {977}},
    };
    // Kept in ascending order, like the types in the rows, because the vectors are compared
    // element by element.
    const int all[] = {200, 976, 977, 978, 979};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.job << " option " << r.option);
        g_session.m_auraOption = r.option;
        m_actor.m_job = r.job;
        // The same actor serves all rows, so the aura and its mark must be cleared first;
        // otherwise the message would add nothing and the types of the previous row would remain.
        m_actor.RemoveStatusEffects();
        m_actor.SendMsg(nullptr, AM_AURA, 0, 0, 0, 0);
        std::vector<int> shown;
        for (int t : all)
            if (g_effectMgr->HasEffect(77, t))
                shown.push_back(t);
        EXPECT_EQ(shown, r.types);
    }
    // Hidden actors show none.
    m_actor.RemoveStatusEffects();
    m_actor.m_effectState = 1u << 1;
    m_actor.SendMsg(nullptr, AM_AURA, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_auraMark, 0);
    // The last row left the option at 2, and the session outlives this test.
    g_session.m_auraOption = 1;
}

} // namespace
