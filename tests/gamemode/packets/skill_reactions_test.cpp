// The per-skill reactions of the skill notices on the fixture map, as a table of skill to the
// calls it makes (effect starts, aims, sounds, shakes, actor messages, launches), and the rows
// whose points or counts are checked one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "common/random.h"
#include "files/altitude.h"
#include "skill_scene.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

using namespace skill_scene;

constexpr const char* kGreen = "4278255360";
constexpr const char* kBlue = "4278190335";

std::string Number(int value, const char* colour) {
    return "T msg 88 " + std::to_string(value) + " " + colour + " 114";
}

class SkillReactions : public SkillSceneTest {
protected:
    void SetUp() override {
        SkillSceneTest::SetUp();
        if (!m_mode)
            return;
        m_user = AddActor(kUserId, "S", kPcJob, 10, 20);
        m_target = AddActor(kTargetId, "T", kPcJob, 30, 20);
    }
    void AfterExit() override {
        g_serviceType = kServiceKorea;
        SetRandSource(nullptr);
        SkillSceneTest::AfterExit();
    }
    SceneActor* m_user = nullptr;
    SceneActor* m_target = nullptr;
};

TEST_F(SkillReactions, TheTablesHoldEveryRow) {
    EXPECT_EQ(SkillUseReactions().RowCount(), 288u);
    EXPECT_EQ(GroundSkillReactions().RowCount(), 15u);
    EXPECT_EQ(DamageSkillReactions().RowCount(), 15u);
}

TEST_F(SkillReactions, SkillUseRowsAsATable) {
    struct Case {
        int skill, level;
        uint32_t src, target;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {28, 3999, kUserId, kTargetId, {"T start 313", Number(3999, kGreen)}},
        {28, 4000, kUserId, kTargetId, {"T start 325", Number(4000, kGreen)}},
        {28, 150, kUserId, kTargetId, {"T start 7", Number(150, kGreen)}},
        {334, 2000, kUserId, kTargetId, {"T start 313", Number(2000, kGreen)}},
        {28, 150, kUserId, kStrangerId, {}}, // needs the target
        {9, 0, kUserId, kTargetId, {Number(1, kBlue)}},
        {9, 50, kUserId, kTargetId, {Number(50, kBlue)}},
        {335, 70, kUserId, kTargetId, {"T start 253", Number(70, kBlue)}},
        {7, 1, kStrangerId, kTargetId, {}}, // needs the user
        {60, 1, kUserId, 0, {"S msg 109 130 0 0", "S start 130"}},
        {61, 3, kUserId, 0, {"S msg 82 1200 0 0", "S msg 83 0 0 0"}},
        {124, 1, kStrangerId, kObjectId, {"O start 100"}},
        {175, 1, kUserId, 0, {"P start 185", "aim 185"}},
        {231, 25, kUserId, kTargetId, {"launch 299 S T 10"}},
        {231, 25, kUserId, kStrangerId, {}},
        {306, 1, kStrangerId, 0, {"snd effect\\자장가.wav"}},
        {364, 1, kUserId, kTargetId, {"S start 378", "aim 378", "T start 379"}},
        {374,
         1,
         kUserId,
         kTargetId,
         {"S start 384", "aim 384 id 110002", "S start 385", "T start 385", "S start 407",
          "T start 407"}},
        {395, 1, kStrangerId, 0, {"snd effect\\달빛.wav"}},
        {446, 1, kUserId, kTargetId, {"launch 541 S T 4", "T start 220"}},
        {450,
         1,
         kUserId,
         kTargetId,
         {"T start 503", "aim 503 id 110002", "T msg 109 424 0 0", "T start 424"}},
        {555, 1, kStrangerId, kTargetId, {"T msg 63 0 0 0", "T start 344"}},
        {1011,
         1,
         kUserId,
         kTargetId,
         {"S msg 21 30 0 0", "snd effect\\vallentine.wav", "S start 607", "aim 607"}},
        {2017, 1, kUserId, 0, {"S start 17"}},
        {2017,
         1,
         kStrangerId,
         kTargetId,
         {"shake", "snd effect\\mon_맹룡과강.wav", "T start 263", "T start 330"}},
        {2218, 1, kUserId, kTargetId, {"T start 970", "S msg 109 735 0 0", "aim 970"}},
        {2383,
         1,
         kUserId,
         kTargetId,
         {"T start 849", "aim 849 id 110002", "S start 849", "aim 849 id 110001",
          "snd effect\\하모나이즈.wav"}},
        {2481, 1, kUserId, kTargetId, {"snd effect\\G스포어익스플로젼.wav", "launch 914 S T 4"}},
        {8005, 1, kUserId, kStrangerId, {"snd effect\\h_castling.wav", "S start 570"}},
        {12, 1, kUserId, 100u << 16 | 50u, {}}, // cell skills have no row
        {19, 1, kUserId, kTargetId, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " level " << c.level);
        Calls().clear();
        if (c.skill == 124)
            AddSkillObject(kObjectId, 0, 0);
        Deliver(*m_mode, UseSkill(c.skill, c.level, c.target, c.src));
        EXPECT_EQ(ReactionCalls(), c.calls);
    }
}

TEST_F(SkillReactions, SkillFourTwentyFiveEndsAndRestartsItsTwoEffects) {
    m_user->StartEffectById(461, 0, 0, 0, 0);
    m_user->StartEffectById(461, 0, 0, 0, 0);
    m_user->StartEffectById(476, 0, 0, 0, 0);
    Calls().clear();
    Deliver(*m_mode, UseSkill(425, 12, 0, kUserId));
    EXPECT_EQ(ReactionCalls(),
              std::vector<std::string>({"snd effect\\T_바람방출.wav", "S msg 109 461 0 0",
                                        "S msg 109 461 0 0", "S start 461", "S msg 109 476 0 0",
                                        "S start 476"}));
}

TEST_F(SkillReactions, SkillFourElevenLooksAtWhatTheUserHasRunning) {
    Deliver(*m_mode, UseSkill(411, 1, 0, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S start 442"}));
    Calls().clear();
    Deliver(*m_mode, UseSkill(411, 1, 0, kUserId)); // 442 runs now
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>{});
    m_user->StartEffectById(443, 0, 0, 0, 0);
    Calls().clear();
    Deliver(*m_mode, UseSkill(411, 1, 0, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S start 444"}));
}

TEST_F(SkillReactions, SkillFourTwentySixRemovesEveryRunningFourFortyFive) {
    for (int i = 0; i < 3; ++i)
        m_user->StartEffectById(445, 0, 0, 0, 0);
    Calls().clear();
    Deliver(*m_mode, UseSkill(426, 1, 0, kUserId));
    EXPECT_EQ(ReactionCalls(),
              std::vector<std::string>(
                  {"S start 446", "S msg 109 445 0 0", "S msg 109 445 0 0", "S msg 109 445 0 0"}));
    EXPECT_FALSE(m_user->HasEffect(445));
}

std::mt19937 g_seeded;
int SeededRand() {
    return int(g_seeded() & 0x7FFFFFFF);
}

TEST_F(SkillReactions, SkillTwentyTwoOhFourAimsTenEffectsAroundTheUser) {
    g_seeded.seed(2204);
    SetRandSource(SeededRand);
    Deliver(*m_mode, UseSkill(2204, 1, kTargetId, kUserId));
    ASSERT_EQ(Aims().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const NotedAim& aim = Aims()[size_t(i)];
        EXPECT_EQ(aim.effectId, 801);
        EXPECT_EQ(aim.owner, "S");
        const float dx = aim.x - m_user->m_pos.x, dz = aim.z - m_user->m_pos.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 80.0f, 0.01f);
        EXPECT_FLOAT_EQ(aim.y, m_user->m_pos.y);
        float degrees = std::atan2(dz, dx) * 180.0f / 3.14159265f;
        if (degrees < -0.01f)
            degrees += 360.0f;
        EXPECT_GE(degrees, 36.0f * float(i) - 0.01f);
        EXPECT_LE(degrees, 36.0f * float(i) + 35.01f);
    }
    EXPECT_EQ(ReactionCalls().back(), "snd jack_frost.wav");
    // Without the target the row does not run.
    Aims().clear();
    Deliver(*m_mode, UseSkill(2204, 1, kStrangerId, kUserId));
    EXPECT_TRUE(Aims().empty());
}

TEST_F(SkillReactions, SkillTwoElevenTellsOnlyThePlayersOwnUse) {
    ChatLineLog* chat = AddChatWindow();
    const char* saved = g_msgStringTable[1617];
    g_msgStringTable[1617] = "%s got %d";
    m_mode->m_actorNames[int(kTargetId)] = "Target";
    Deliver(*m_mode, UseSkill(211, 7, kTargetId, kUserId));
    EXPECT_TRUE(chat->m_lines.empty());
    const std::vector<std::string> effects = {"T start 274", "aim 274", "T start 268"};
    EXPECT_EQ(ReactionCalls(), effects);
    Calls().clear();
    Deliver(*m_mode, UseSkill(211, 7, kTargetId, kOwnId));
    ASSERT_EQ(chat->m_lines.size(), 1u);
    EXPECT_EQ(chat->m_lines[0].text, "Target got 7");
    EXPECT_EQ(chat->m_lines[0].colour, 0xC8C8FFu);
    EXPECT_EQ(ReactionCalls(), effects);
    g_msgStringTable[1617] = saved;
    g_windowMgr.RemoveAllWindows();
}

TEST_F(SkillReactions, SkillTwentyTwoEightySevenAimsWithBothIdsOnlyWhenBothAreSet) {
    Deliver(*m_mode, UseSkill(2287, 1, 0, kUserId));
    EXPECT_EQ(ReactionCalls(),
              std::vector<std::string>({"snd effect\\shadowform.wav", "S start 826"}));
    Calls().clear();
    Deliver(*m_mode, UseSkill(2287, 1, kTargetId, kUserId));
    EXPECT_EQ(ReactionCalls(),
              std::vector<std::string>({"snd effect\\shadowform.wav", "S start 826", "S start 819",
                                        "aim 819 id 110002"}));
    EXPECT_FLOAT_EQ(Aims().back().x, float(kUserId));
    EXPECT_FLOAT_EQ(Aims().back().y, float(kTargetId));
    // Without a user nothing plays.
    Calls().clear();
    Deliver(*m_mode, UseSkill(2287, 1, kTargetId, kStrangerId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>{});
}

TEST_F(SkillReactions, SkillSeventyOneShowsOnlyOnServiceTypeZero) {
    g_serviceType = 1;
    Deliver(*m_mode, UseSkill(71, 1, kTargetId, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>{});
    g_serviceType = kServiceKorea;
    Deliver(*m_mode, UseSkill(71, 1, kTargetId, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"T start 136"}));
}

TEST_F(SkillReactions, AnIdCarriedExactlyPastTheFloatsPrecision) {
    constexpr uint32_t kLargeId = 16777217; // 2^24 + 1: a float holds 2^24
    Tags().erase(m_target);
    m_target->m_gid = kLargeId;
    Tags()[m_target] = "T";
    Deliver(*m_mode, UseSkill(374, 1, kLargeId, kUserId));
    ASSERT_FALSE(Aims().empty());
    EXPECT_TRUE(Aims()[0].hasId);
    EXPECT_EQ(Aims()[0].id, kLargeId);
}

TEST_F(SkillReactions, SkillFortySevenShootsNineArrowsFromAVisibleUser) {
    Deliver(*m_mode, OnCell(47, kStrangerId, 1, 20, 20));
    EXPECT_TRUE(Arrows().empty());
    Deliver(*m_mode, OnCell(47, kUserId, 1, 20, 20));
    ASSERT_EQ(Arrows().size(), 9u);
    EXPECT_FLOAT_EQ(Arrows()[0].at.x, m_user->m_pos.x);
    EXPECT_FLOAT_EQ(Arrows()[0].at.z, m_user->m_pos.z);
    const int cells[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        float x = 0, z = 0;
        m_mode->CellToWorld(20 + cells[i][0], 20 + cells[i][1], x, z);
        const NotedPlace& arrow = Arrows()[size_t(i) + 1];
        EXPECT_FLOAT_EQ(arrow.at.x, x);
        EXPECT_FLOAT_EQ(arrow.at.z, z);
        EXPECT_FLOAT_EQ(arrow.at.y, m_mode->m_world->m_attr->GetHeight(x, z));
        EXPECT_FLOAT_EQ(arrow.from.x, m_user->m_pos.x);
        EXPECT_EQ(arrow.value, 18);
    }
}

TEST_F(SkillReactions, SkillTwentyFourFiftyMakesThirtySixLaunchersOnAGrid) {
    Deliver(*m_mode, OnCell(2450, kUserId, 1, 100, 100));
    ASSERT_EQ(Launchers().size(), 36u);
    float gx = 0, gz = 0;
    m_mode->CellToWorld(100, 100, gx, gz);
    const float gy = m_mode->m_world->m_attr->GetHeight(gx, gz);
    const int offsets[] = {-10, -6, -2, 2, 6, 10};
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        const NotedPlace& l = Launchers()[size_t(i)];
        EXPECT_EQ(l.effectId, 924);
        EXPECT_EQ(l.value, 400);
        EXPECT_FLOAT_EQ(l.at.x, gx + float(offsets[i % 6]));
        EXPECT_FLOAT_EQ(l.at.z, gz + float(offsets[i / 6]));
        EXPECT_FLOAT_EQ(l.at.y, gy);
    }
    const std::vector<std::string> calls = ReactionCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "S msg 38");
    EXPECT_EQ(calls[1], "S start 886");
    EXPECT_EQ(calls[2], "snd effect\\S클라우드킬.wav");
}

TEST_F(SkillReactions, AMonstersGroundSkillShowsNothing) {
    auto* monster = AddActor(kUserId + 50, "M", kMonsterJob);
    Deliver(*m_mode, OnCell(2446, monster->m_gid, 1, 10, 10));
    EXPECT_EQ(Calls(), std::vector<std::string>({"M msg 38"}));
    EXPECT_TRUE(Launchers().empty());
    // A player's shows the sound, the effect and the launcher after the balloon.
    Calls().clear();
    Deliver(*m_mode, OnCell(2446, kUserId, 1, 10, 10));
    EXPECT_EQ(Calls(), std::vector<std::string>({"S msg 38", "balloon 2446 S 1",
                                                 "snd effect\\G가시나무덫.wav", "S start 886",
                                                 "launcher 927 150"}));
}

TEST_F(SkillReactions, SkillTwentyFourSeventeenStopsWhenItsEffectDidNotStart) {
    StartsRefused() = true;
    Deliver(*m_mode, OnCell(2417, kUserId, 1, 10, 10));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S msg 38", "S start 863 refused"}));
    StartsRefused() = false;
    Calls().clear();
    Deliver(*m_mode, OnCell(2417, kUserId, 1, 10, 10));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S msg 38", "S start 863", "aim 863",
                                                         "shake", "snd effect\\invisibility.wav"}));
}

TEST_F(SkillReactions, DamageRowsRunBeforeTheBalloonInTheirThreePasses) {
    Deliver(*m_mode, Skill2(2003, kUserId, kTargetId, 10, 1));
    EXPECT_EQ(Calls(), std::vector<std::string>(
                           {"S msg 37", "S state 2 1", "T start 183", "balloon 2003 S 1"}));
    Calls().clear();
    Deliver(*m_mode, Skill2(2238, kUserId, kStrangerId, 10, 1));
    EXPECT_EQ(ReactionCalls(),
              std::vector<std::string>({"S msg 37", "snd effect\\hunter_shockwavetrap.wav"}));
    Calls().clear();
    Deliver(*m_mode, Skill2(141, kUserId, kTargetId, 10, 5));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S msg 37"}));
    Calls().clear();
    Deliver(*m_mode, Skill2(141, kUserId, kTargetId, 10, -1));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S msg 37", "T start 129"}));
    Calls().clear();
    Deliver(*m_mode, Skill2(662, kUserId, kUserId, 10, 1));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"S msg 37"}));
}

TEST_F(SkillReactions, SkillOneThirtyOneSendsTheCompanionToTheSkillObject) {
    AddSkillObject(kObjectId, 12, 34);
    Deliver(*m_mode, UseSkill(131, 1, kObjectId, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"O start 111"})); // no companion
    m_user->m_attached[0] = AddActor(kUserId + 7, "C");
    Calls().clear();
    Deliver(*m_mode, UseSkill(131, 1, kObjectId, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"O start 111", "C msg 29 12 34"}));
    m_user->m_attached[0] = nullptr;
}

TEST_F(SkillReactions, ThePlacedSoundOfSkillSixteenIsRelativeToThePlayer) {
    Player()->m_pos = {4, 0, 5};
    Deliver(*m_mode, UseSkill(16, 1, kTargetId, kUserId));
    EXPECT_EQ(ReactionCalls(), std::vector<std::string>({"T start 23", "snd _stonecurse.wav"}));
    EXPECT_FLOAT_EQ(s_soundAt.x, m_target->m_pos.x - 4);
    EXPECT_FLOAT_EQ(s_soundAt.z, m_target->m_pos.z - 5);
}

} // namespace
