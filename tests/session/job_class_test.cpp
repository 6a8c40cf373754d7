/*
 * Checks the rules that depend on job numbers: job groups, weapon and shield classes, who may hold
 * what, attack motions, alternate bodies and sprite scales. It also tests how two sprite actions
 * are kept in step, and the session's own state: job overrides, pet, party and guild. Most checks
 * are rows of inputs and expected answers placed at the edges of a range. The session and the mode
 * manager are global, so tests that change the pet, the party, the overrides or the current mode
 * put them back or clear them before they end.
 */
#include "session/game_session.h"

#include <gtest/gtest.h>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/ui_resource_mgr.h"
#include "session/item_tables.h"
#include "session/job_class.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"

namespace {

TEST(JobClass, JobGroups) {
    struct Row {
        int job;
        bool pc;
    };
    // Character jobs lie in two ranges, 0 to 27 and 4001 to 5999, and the rows sit on both sides
    // of each edge. Both functions must agree on them.
    for (const Row& r : {Row{0, true}, Row{27, true}, Row{28, false}, Row{4000, false},
                         Row{4001, true}, Row{5999, true}, Row{6000, false}, Row{-1, false}}) {
        EXPECT_EQ(IsPcJob(r.job), r.pc) << r.job;
        EXPECT_EQ(IsCharacterJob(r.job), r.pc) << r.job;
    }
    EXPECT_TRUE(IsAnySuperNoviceJob(4172));
    EXPECT_TRUE(IsAnySuperNoviceJob(4193));
    EXPECT_FALSE(IsAnySuperNoviceJob(4194));
    EXPECT_TRUE(IsSmallBodyJob(4191));
    EXPECT_FALSE(IsSmallBodyJob(4192));
    EXPECT_FALSE(IsNotJob45Or104Or111(104));
    EXPECT_TRUE(IsItemKindGroup2(13));
    EXPECT_FALSE(IsItemKindGroup3(18));
}

TEST(JobClass, WeaponAndShieldClasses) {
    struct Row {
        int id, weapon;
    };
    // Ranges of item ids map to a class, with exceptions inside them: 1472 is 10 although 1471 and
    // 1474 are 5. Ids without a class give -1, as do 22000 and negative numbers.
    for (const Row& r : {Row{0, 0}, Row{1472, 10}, Row{1471, 5}, Row{1474, 5}, Row{1750, -1},
                         Row{1100, 2}, Row{21999, 3}, Row{22000, -1}, Row{-5, -1}})
        EXPECT_EQ(GetWeaponType(r.id), r.weapon) << r.id;
    struct Dual {
        int right, left, type;
    };
    // Two weapons combine into types 25 to 30, and a left-hand weapon alone keeps its own type.
    // The order matters: 1101 on the right with 1301 on the left is 30, but swapped they give 6.
    for (const Dual& d :
         {Dual{0, 0, 0}, Dual{0, 1201, 1}, Dual{1101, 1201, 2}, Dual{1201, 13401, 28},
          Dual{1101, 1101, 26}, Dual{1101, 1301, 30}, Dual{1201, 1201, 25}, Dual{1201, 1301, 29},
          Dual{1301, 1301, 27}, Dual{1301, 1101, 6}, Dual{1501, 1101, 0}})
        EXPECT_EQ(GetDualWeaponType(d.right, d.left), d.type) << d.right << " " << d.left;
    EXPECT_EQ(GetShieldType(2153), 1);
    EXPECT_EQ(GetShieldType(2140), 4);
    EXPECT_EQ(GetShieldType(2109), 0);
}

TEST(JobClass, HoldingAndMotions) {
    struct Hold {
        int job, value;
        bool weapon, shield;
    };
    // The value may be a small type number or an item id such as 2107. Each row carries both
    // answers, but this loop reads the weapon column and the next one the shield column.
    for (const Hold& h :
         {Hold{1, 2107, false, true}, Hold{0, 2103, false, false}, Hold{0, 1, true, true},
          Hold{4050, 29, true, false}, Hold{99, 1, true, false}, Hold{99, 2, false, false},
          Hold{12, 27, true, true}})
        EXPECT_EQ(CanJobHoldWeapon(h.job, h.value), h.weapon) << h.job;
    for (const Hold& h :
         {Hold{1, 2107, false, true}, Hold{0, 2103, false, false}, Hold{0, 1, true, true},
          Hold{4050, 1, true, false}, Hold{12, 2, true, true}, Hold{12, 3, true, false}})
        EXPECT_EQ(CanJobHoldShield(h.job, h.value), h.shield) << h.job;

    struct Motion {
        int job, sex, weapon;
        bool second;
    };
    // Two weapons are packed into one number, the first id in the high 16 bits and the second in
    // the low 16. Job 12 takes the second motion with both halves filled but not with 1102 alone,
    // and job 5 does not take it even with both.
    for (const Motion& m :
         {Motion{12, 0, (1101 << 16) | 1102, true}, Motion{12, 0, 1102, false},
          Motion{5, 0, (1101 << 16) | 1102, false}, Motion{0, 0, 1, true}, Motion{0, 1, 1, false},
          Motion{0, 1, 23, true}, Motion{9, 0, 10, true}, Motion{4049, 1, 1, true},
          Motion{3, 0, 11, false}, Motion{3, 0, 7, true}, Motion{3, 0, 1750, true},
          Motion{99, 0, 1, false}})
        EXPECT_EQ(UsesSecondAttackMotion(m.job, m.sex, m.weapon), m.second)
            << m.job << " " << m.weapon;
    EXPECT_FLOAT_EQ(GetMotionSpeedFactor(5, 0, 1, 0), 5.85f);
    EXPECT_FLOAT_EQ(GetMotionSpeedFactor(4191, 1, 1, 1), 5.85f);
    // With weapon 28 the last argument halves the factor for this job, from 6.0 to 3.0.
    EXPECT_FLOAT_EQ(GetMotionSpeedFactor(4101, 0, 28, 1), 3.0f);
    EXPECT_FLOAT_EQ(GetMotionSpeedFactor(4101, 0, 28, 0), 6.0f);
}

TEST(JobClass, BodiesScalesAndTheSpriteBuilderQuestions) {
    EXPECT_EQ(GetAlternateBodyJob(0), 4124);
    EXPECT_EQ(GetAlternateBodyJob(4060), 4202);
    EXPECT_EQ(GetAlternateBodyJob(4212), 4214);
    // A job without an alternate body gets its own number back.
    EXPECT_EQ(GetAlternateBodyJob(13), 13);
    EXPECT_FLOAT_EQ(g_session.GetJobSpriteScale(4030), 0.82f);
    EXPECT_FLOAT_EQ(g_session.GetJobSpriteScale(4024), 0.75f);
    EXPECT_FLOAT_EQ(g_session.GetJobSpriteScale(4001), 1.0f);
    const UIResourceNameTables& tables = g_session.m_nameTables;
    // The answers for 2107 and 2103 match CanJobHoldShield above, and an empty hand, item 0, shows
    // no shield.
    EXPECT_FALSE(tables.IsShieldShown(1, 0));
    EXPECT_TRUE(tables.IsShieldShown(1, 2107));
    EXPECT_FALSE(tables.IsShieldShown(0, 2103));
    EXPECT_EQ(tables.GetAlternateBodyJob(1), 4116);
}

TEST(JobClass, SyncActionFrame) {
    CActRes a, b, c;
    a.SetActionCount(1);
    b.SetActionCount(1);
    c.SetActionCount(1);
    // The second action must have a whole multiple of the first one's frames. With 4 and 8 each
    // frame of a spans two of b, and 100 ms at delay 4 is 100 / 24 / 4 = 1 step, so frame 2
    // becomes 2 * 2 + 1 = 5. Six frames do not divide by 4, and b against a has too few.
    a.m_actions[0].resize(4);
    b.m_actions[0].resize(8);
    c.m_actions[0].resize(6);
    b.m_delays[0] = 4.0f;
    c.m_delays[0] = 4.0f;
    FakeClock clock(1000);
    clock.Advance(100);
    int frame = -7;
    EXPECT_EQ(SyncActionFrame(&a, &b, 0, 2, 1000, &frame), &b.m_actions[0][5]);
    EXPECT_EQ(frame, 5);
    frame = -7;
    EXPECT_EQ(SyncActionFrame(&a, &c, 0, 2, 1000, &frame), nullptr);
    EXPECT_EQ(SyncActionFrame(&b, &a, 0, 2, 1000, &frame), nullptr);
    EXPECT_EQ(SyncActionFrame(&a, &b, 3, 2, 1000, &frame), nullptr);
    // Failed calls leave the output frame untouched, so the -7 set before them is still there.
    EXPECT_EQ(frame, -7);
    // A zero delay counts as 4: 100 / 24 / 4 is still 1.
    b.m_delays[0] = 0.0f;
    EXPECT_NE(SyncActionFrame(&a, &b, 0, 1, 1000, &frame), nullptr);
    EXPECT_EQ(frame, 3);
}

TEST(JobClass, OverridesAndOwnIds) {
    CGameSession& s = g_session;
    s.ClearJobOverrides();
    EXPECT_EQ(s.GetJobOverride(), -1);
    // The second argument is a kind. An override of kind 2 wins over one of kind 0, kind 3 is
    // ignored, and -1 means that none is set.
    s.SetJobOverride(4116, 0);
    EXPECT_EQ(s.GetJobOverride(), 4116);
    s.SetJobOverride(4130, 2);
    s.SetJobOverride(1, 3); // no such kind
    EXPECT_EQ(s.GetJobOverride(), 4130);
    s.ClearJobOverrides();

    const int savedPet = s.m_petId;
    // -1 stands for having no pet, so asking for id -1 must not match it.
    s.m_petId = -1;
    EXPECT_FALSE(s.IsMyPet(-1));
    EXPECT_FALSE(s.IsMyCompanionId(-1));
    s.m_petId = 77;
    EXPECT_TRUE(s.IsMyPet(77));
    EXPECT_TRUE(s.IsMyCompanionId(77));
    s.m_petId = savedPet;

    s.m_partyList.clear();
    MemberInfo m;
    m.m_accountId = 5;
    m.m_offline = 1;
    s.m_partyList.push_back(m);
    // The second argument asks for online members only. Member 5 is offline, so it is found
    // without that condition and missed with it.
    EXPECT_TRUE(s.IsPartyMemberId(5, false));
    EXPECT_FALSE(s.IsPartyMemberId(5, true));
    EXPECT_FALSE(s.IsPartyMemberId(6, false));
    s.m_partyList.clear();
}

TEST(JobClass, WorldFlagsAndOwnGuildFollowTheCurrentWorld) {
    CGameSession& s = g_session;
    // No game mode: no world to read.
    EXPECT_EQ(s.GetMapAttackFlag(), 0);
    EXPECT_EQ(s.GetMapAttackFlag2(), 0);
    EXPECT_FALSE(s.IsOwnGuildId(7));

    std::unique_ptr<CGameMode> mode = MakeMaplessGameMode();
    // The mode manager keeps a plain pointer to a mode that this test owns, so it has to be
    // cleared before the test returns and the mode is destroyed.
    g_modeMgr.m_curMode = mode.get();
    g_modeMgr.m_curModeType = 1;
    CWorld& world = *mode->m_world;
    world.m_attackFlag = 1;
    EXPECT_EQ(s.GetMapAttackFlag(), 1);
    EXPECT_EQ(s.GetMapAttackFlag2(), 0);
    world.m_attackFlag2 = 1;
    EXPECT_EQ(s.GetMapAttackFlag2(), 1);

    world.m_player->m_guildId = 7;
    EXPECT_TRUE(s.IsOwnGuildId(7));
    EXPECT_FALSE(s.IsOwnGuildId(8));
    world.m_player->m_guildId = 0;
    EXPECT_FALSE(s.IsOwnGuildId(0)); // no guild is nobody's guild
    world.m_player->m_guildId = 7;
    CPlayer* player = world.m_player;
    // A world can exist without a player, and the guild check has to answer false then instead of
    // reading through null.
    world.m_player = nullptr;
    EXPECT_FALSE(s.IsOwnGuildId(7));
    world.m_player = player;

    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
}

} // namespace
