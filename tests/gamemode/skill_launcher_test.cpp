/*
 * Launches skill effects between two actors and compares an ordered text log of what came out with
 * the expected one. Record stands in for the effect starter, Sound for the sound trace and
 * RecordingGameMode for the current mode, and all of them write to g_log, so the order between
 * effects, sounds and mode calls is checked as well. The effects handed out live in g_effects and
 * log the messages they receive. Built-in sequences are tested first, then the ones that a Lua
 * script describes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/skill_launcher.h"
#include "session/game_session.h"
#include "session/session_fixture.h"
#include "world/world.h"

namespace {

// What the launcher did, in order, as short words: "C:148", "T:26", "P:227", "14@C:148",
// "44=9@T:26", "shake", "sound effect\\x.wav", "fly 308", "arrow 18", "ground 537/100".
std::vector<std::string> g_log;
bool g_effectsOn = true;
CGameActor* g_caster = nullptr;
CGameActor* g_target = nullptr;

// "P" means any owner that is neither of the two fixture actors; the tests use it for the local
// player.
std::string Name(const CAbleToMakeEffect* owner, int id) {
    const char* who = owner == g_caster ? "C" : owner == g_target ? "T" : "P";
    return std::string(who) + ":" + std::to_string(id);
}

class RecordedEffect : public CVelEffect {
public:
    // For message 14 the argument is read as a pointer to three floats, which are logged cut to
    // whole numbers; for other messages it is logged as a number. Message 44 with 9 on the
    // target's effect 26 becomes "44=9@T:26".
    intptr_t SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        std::string line = std::to_string(message);
        if (message == 14) {
            const float* p = reinterpret_cast<const float*>(a);
            line += "(" + std::to_string(int(p[0])) + "," + std::to_string(int(p[1])) + "," +
                    std::to_string(int(p[2])) + ")";
        } else {
            line += "=" + std::to_string(int(a));
        }
        g_log.push_back(line + "@" + m_name);
        return 0;
    }
    std::string m_name;
};

// A deque, because adding at the end leaves the existing elements where they are: the pointers
// that Record returns and Attach stores stay valid until the next clear().
std::deque<RecordedEffect> g_effects;

// The line is logged before g_effectsOn is looked at, so a start that yields no effect still
// shows. The null result lets a test see which later steps depend on the effect.
CVelEffect* Record(CAbleToMakeEffect* owner, int id, int, int, int, int) {
    g_log.push_back(Name(owner, id));
    if (!g_effectsOn)
        return nullptr;
    g_effects.emplace_back();
    g_effects.back().m_name = Name(owner, id);
    g_effects.back().m_effectId = id;
    return &g_effects.back();
}

void Sound(const char* name) {
    g_log.push_back(std::string("sound ") + name);
}

class RecordingGameMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message == MM_SHAKE_VIEW)
            g_log.push_back("shake");
        return 0;
    }
    // Logs only when caster, target and option are the expected ones, so a wrong argument shows up
    // as a missing line in the comparison.
    bool LaunchEffectToTarget(int id, CGameActor* caster, CGameActor* target, int option) override {
        if (caster == g_caster && target == g_target && option == -1)
            g_log.push_back("fly " + std::to_string(id));
        return true;
    }
    void ShootArrowEffect(const Vector3d& from, const Vector3d&, int delay) override {
        if (from.x == g_caster->m_pos.x)
            g_log.push_back("arrow " + std::to_string(delay));
    }
    // The x after "@" tells whose position was used: 10 is the caster's, 30 the target's.
    void SpawnEffectLauncher(int id, const Vector3d& pos, int lifetime, int) override {
        g_log.push_back("ground " + std::to_string(id) + "/" + std::to_string(lifetime) + "@" +
                        std::to_string(int(pos.x)));
    }
};

class SkillLauncher : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        g_log.clear();
        g_effects.clear();
        g_effectsOn = true;
        // Each coordinate that is not zero differs between the actors, and so does the id 77, so a
        // logged "14(30,0,40)" or "14(0,77,0)" shows which value the launcher passed.
        m_caster.m_pos = {10, 0, 20};
        m_target.m_pos = {30, 0, 40};
        m_target.m_gid = 77;
        g_caster = &m_caster;
        g_target = &m_target;
        CAbleToMakeEffect::SetStarter(Record);
        SetSkillLaunchSoundTrace(Sound);
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 1;
    }
    void TearDown() override {
        // The global mode pointer, the trace and the starter refer to this fixture or its log, so
        // they are put back before the fixture's members are destroyed.
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        SetSkillLaunchSoundTrace(nullptr);
        CAbleToMakeEffect::SetStarter(nullptr);
        // The lists hold plain pointers into g_effects, which owns the objects, so they are
        // emptied rather than having their entries deleted.
        m_caster.m_effectList.clear();
        m_target.m_effectList.clear();
        SessionTest::TearDown();
    }
    std::vector<std::string> Launch(int id, int hits = 1) {
        g_log.clear();
        g_session.LaunchSkillEffect(id, hits, &m_caster, &m_target);
        return g_log;
    }
    // An effect the actor already carries.
    void Attach(CGameActor& actor, int id) {
        // Logs nothing, so a test sees only how the launcher reacts to the effect.
        g_effects.emplace_back();
        g_effects.back().m_effectId = id;
        actor.m_effectList.push_back(&g_effects.back());
    }

    CGameActor m_caster;
    CGameActor m_target;
    RecordingGameMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
};

using Log = std::vector<std::string>;

// The hit count matters in two ways. It can be passed on, as 56 with 3 hits gives "44=3", or
// choose the effect, as 8009 gives 565 for one hit, 566 for two and 567 for both 5 and 0. Some ids
// send a number other than the count: 2055 with 7 hits sends 3. Ids without a sequence, such as
// 5000, must leave the log empty.
TEST_F(SkillLauncher, BuiltInSequences) {
    struct Case {
        int id, hits;
        Log log;
    } cases[] = {
        {14, 9, {"T:26", "44=9@T:26"}},
        {8425, 9, {"T:31", "44=1@T:31"}},
        {8430, 4, {"T:26", "44=1@T:26"}},
        {21, 1, {"T:30"}},
        {153, 1, {"C:170"}},
        {15, 1, {"C:27", "14(30,0,40)@C:27"}},
        {62, 1, {"C:149", "14(10,0,20)@C:149"}},
        {56, 3, {"C:148", "44=3@C:148", "14(10,0,20)@C:148"}},
        {267, 5, {"C:265", "14(30,0,40)@C:265", "44=5@C:265"}},
        {540, 2, {"C:621", "14(0,77,0)@C:621", "44=2@C:621"}},
        {2055, 7, {"C:265", "14(30,0,40)@C:265", "44=3@C:265"}},
        {152, 1, {"fly 308"}},
        {523, 1, {"fly 613", "sound effect\\닌자_던지기.wav"}},
        {654, 1, {"sound effect\\EF_FireWall.wav"}},
        {271, 1, {"shake", "sound effect\\mon_아수라 패황권.wav", "T:266"}},
        {490, 1, {"ground 537/100@30"}},
        {2323, 1, {"C:886", "ground 142/260@10", "sound effect\\LG_EARTHDRIVE.wav"}},
        {8009, 1, {"T:565"}},
        {8009, 2, {"T:566"}},
        {8009, 5, {"T:567"}},
        {8009, 0, {"T:567"}},
        {2233, 1, {"T:746"}},
        {2280, 1, {"C:460"}},
        {2320, 1, {"C:886", "C:890", "sound effect\\LG_MOONSLASHER.wav", "C:58", "C:885"}},
        {2327, 1, {"C:886", "C:890", "sound effect\\SR_SKYNETBLOW.wav", "T:548", "T:550"}},
        {8435, 1, {"T:466", "T:460"}},
        {2413, 1, {"C:854", "14(30,0,40)@C:854", "sound effect\\metalic.wav"}},
        {8426, 1, {"sound effect\\화염진.wav", "C:24", "T:17", "14(30,0,40)@C:24"}},
        {0, 1, {}},
        {5000, 1, {}},
        {10000, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Launch(c.id, c.hits), c.log) << c.id << " hits " << c.hits;
}

TEST_F(SkillLauncher, ArrowShowerShootsNineArrows) {
    const Log log = Launch(47);
    // Nine equal lines: each arrow starts at the caster's x and carries the same delay of 18.
    EXPECT_EQ(log, Log(9, "arrow 18"));
}

TEST_F(SkillLauncher, LocalPlayerEffects) {
    // Without a world there is no player to show them on.
    EXPECT_EQ(Launch(219), Log{});
    CPlayer player;
    player.m_pos = {5, 0, 6};
    m_mode.m_world = std::make_unique<CWorld>();
    m_mode.m_world->m_player = &player;
    // The effect belongs to the player at (5,0,6), yet message 14 carries the caster's position.
    EXPECT_EQ(Launch(219), (Log{"P:227", "14(10,0,20)@P:227"}));
    EXPECT_EQ(Launch(2288), (Log{"P:810", "14(10,0,20)@P:810", "P:810", "14(30,0,40)@P:810"}));
    // The player is a local object, so the world lets go of it before being destroyed.
    m_mode.m_world->m_player = nullptr;
    m_mode.m_world.reset();
}

TEST_F(SkillLauncher, StepsThatDependOnWhatIsAttachedOrMade) {
    // With 460 already on the caster, 2280 has nothing left to start. An attached 890 makes 2320
    // leave out 886, 890 and the sound but keep 58 and 885, and a 460 on the target removes only
    // that step from 8435.
    Attach(m_caster, 460);
    EXPECT_EQ(Launch(2280), Log{});
    Attach(m_caster, 890);
    EXPECT_EQ(Launch(2320), (Log{"C:58", "C:885"}));
    Attach(m_target, 460);
    EXPECT_EQ(Launch(8435), Log{"T:466"});
    g_log.clear();
    // With one actor as both caster and target, 2233 starts nothing, while between two actors it
    // starts 746.
    g_session.LaunchSkillEffect(2233, 1, &m_caster, &m_caster);
    EXPECT_EQ(g_log, Log{});

    // From here Record returns null. Steps tied to the effect drop out, such as the sound of 2413,
    // the shake of 2426 and the target's 17 in 8426; independent ones stay, such as 466 and the
    // sound of 2426.
    g_effectsOn = false;
    struct Case {
        int id;
        Log log;
    } off[] = {
        {2413, {"C:854"}},
        {2426, {"C:863", "T:466", "sound effect\\LG_EARTHDRIVE.wav"}},
        {8426, {"sound effect\\화염진.wav", "C:24"}},
        {14, {"T:26"}},
    };
    for (const Case& c : off)
        EXPECT_EQ(Launch(c.id), c.log) << c.id;
    g_effectsOn = true;
    EXPECT_EQ(Launch(2426), (Log{"C:863", "14(30,0,40)@C:863", "shake", "T:466",
                                 "sound effect\\LG_EARTHDRIVE.wav"}));
}

TEST_F(SkillLauncher, NullActorsDoNothing) {
    g_session.LaunchSkillEffect(14, 1, nullptr, &m_target);
    g_session.LaunchSkillEffect(14, 1, &m_caster, nullptr);
    EXPECT_TRUE(g_log.empty());
    // This script claims every id and notes that it was asked, so the check below proves that a
    // null target is turned away before the script is called.
    Run("called = false\n"
        "function HaveSkillEffectInfo(id) called = true return true end\n"
        "function WasCalled() return called end");
    EXPECT_FALSE(g_session.LaunchScriptSkillEffect(14, 1, &m_caster, nullptr));
    // Starts at 1, so the last check passes only if the call really wrote a false.
    unsigned char called = 1;
    ASSERT_TRUE(LuaCall(&host, "WasCalled", ">b", &called));
    EXPECT_FALSE(called);
}

TEST_F(SkillLauncher, TheScriptDescribesFirst) {
    Run("function HaveSkillEffectInfo(id) return id == 14 or id == 15 or id == 16 end\n"
        "function GetEffectWaveFileName(id) if id == 14 then return 'effect\\\\a.wav' end "
        "return '' end\n"
        "function GetEffectNum(id) if id == 15 then error('no count') end return 3 end\n"
        "function GetEffectID(id, i) if i == 2 then return -1 end return 100 + i end\n"
        "function IsOnTarget(id) return id == 14 end\n"
        "function GetTargetEffectWaveFileName(id) return 'b.wav' end\n"
        "function GetTargetEffectNum(id) if id == 16 then return nil, error('x') end "
        "return 2 end\n"
        "function GetTargetEffectID(id, j) return 200 + j end\n"
        "function GetGroundEffectNum(id) return 2 end\n"
        "function GetGroundEffectID(id, i) if i == 1 then return -1 end return 5 end");
    // Listed in the built-in table too, yet only the script's effects run.
    EXPECT_EQ(Launch(14), (Log{"sound effect\\a.wav", "C:101", "14(30,0,40)@C:101", "C:103",
                               "14(30,0,40)@C:103", "sound b.wav", "T:201", "T:202"}));
    // The count could not be read: the built-in sequence runs after the script's steps.
    EXPECT_EQ(Launch(15), (Log{"C:27", "14(30,0,40)@C:27"}));
    // The second id is -1 and is skipped. IsOnTarget is false for 16, so no position is sent, and
    // the error raised while reading the target count ends the launch after the target's sound.
    EXPECT_EQ(Launch(16), (Log{"C:101", "C:103", "sound b.wav"}));
    g_log.clear();
    const float pos[3] = {50, 1, 60};
    // Ground effect 1 has the id -1 and is skipped, which leaves the sound and one ground line.
    // The script does not claim 20, so that call returns false and adds nothing.
    EXPECT_TRUE(g_session.LaunchScriptGroundEffect(14, pos));
    EXPECT_FALSE(g_session.LaunchScriptGroundEffect(20, pos));
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "sound effect\\a.wav");
    EXPECT_EQ(g_log[1].substr(0, 8), "ground 5");
}

} // namespace
