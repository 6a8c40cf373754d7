/*
 * Checks the hit sound names and job sizes that the global session serves from tables built in
 * SetUp, and the loading of a list of item ids from a text file. Random draws come from a counter
 * instead of the real source, so the variants behind one value can be gathered into a set and
 * compared whole. The tables are built first and the job is zeroed after that, because the job
 * takes part in some answers. TearDown puts back the random source and the job, since both outlive
 * the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/random.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/hit_sound_tables.h"
#include "support/fake_text_files.h"

namespace {

int g_draw = 0;
// Hands out 0, 1, 2, 3 and so on, so four calls in a row reach every remainder modulo 4.
int ScriptedRand() {
    return g_draw++;
}

class HitSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // SetRandSource returns the source it replaces, which TearDown needs to undo the change.
        m_oldRand = SetRandSource(ScriptedRand);
        g_draw = 0;
        g_session.BuildWeaponHitSoundTable();
        g_session.BuildBodyHitSoundTable();
        g_session.BuildJobSizeTable();
        m_job = g_session.m_job;
        // The weapon sound for type 0 depends on the job, as the 4046 check in WeaponTypes shows,
        // so each test starts from job 0.
        g_session.m_job = 0;
    }
    void TearDown() override {
        SetRandSource(m_oldRand);
        g_session.m_job = m_job;
    }
    // The names of four draws in a row.
    std::set<std::string> Draws(const char* (*get)(int), int value) {
        // A set drops repeats and order: a value with one sound gives one name, however many draws
        // are made.
        std::set<std::string> names;
        for (int i = 0; i < 4; ++i)
            names.insert(get(value));
        return names;
    }
    RandSource m_oldRand = nullptr;
    int m_job = 0;
};

// A free function, because Draws takes a plain function pointer and cannot call a member of the
// session.
const char* Weapon(int type) {
    return g_session.GetHitSoundName(type);
}
const char* Body(int job) {
    return g_session.GetBodyHitSoundName(job);
}

TEST_F(HitSounds, WeaponTypes) {
    // 31 entries cover types 0 to 30, so type 31 in the cases is the first one past the end.
    EXPECT_EQ(g_session.m_weaponHitSounds.size(), 31u);
    struct Case {
        int type;
        std::string sound;
    } cases[] = {
        {1, "_hit_sword.wav"},
        {3, "_hit_sword.wav"},
        {5, "_hit_spear.wav"},
        {7, "_hit_axe.wav"},
        {9, "_hit_mace.wav"},
        {10, "_hit_rod.wav"},
        {11, "_hit_arrow.wav"},
        {17, CodePageLiteral("_hit_권총.wav", 949)},
        {18, CodePageLiteral("_hit_라이플.wav", 949)},
        {23, "_hit_rod.wav"},
        {30, "_hit_mace.wav"},
        {31, "_hit_mace.wav"},
        {-7, "_hit_mace.wav"}, // outside the table: the default
    };
    for (const Case& c : cases)
        EXPECT_EQ(Weapon(c.type), c.sound) << c.type;
    EXPECT_EQ(Draws(Weapon, 0), (std::set<std::string>{"_hit_fist1.wav", "_hit_fist2.wav",
                                                       "_hit_fist3.wav", "_hit_fist4.wav"}));
    // Type -1 has a meaning of its own, the normal enemy sounds, while -7 gets the default name.
    EXPECT_EQ(Draws(Weapon, -1),
              (std::set<std::string>{"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                     "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"}));
    // For this job type 0 no longer varies: four draws collapse into one name.
    g_session.m_job = 4046;
    EXPECT_EQ(Draws(Weapon, 0), (std::set<std::string>{"_hit_mace.wav"}));
}

TEST_F(HitSounds, BodiesByJob) {
    // The last index is 21067, which equals 25017 - 3950, so the highest job numbers cannot serve
    // as plain indices here.
    EXPECT_EQ(g_session.m_bodyHitSounds.size(), 21068u);
    struct Case {
        int job;
        const char* sound;
    } cases[] = {
        {13, "player_clothes.wav"},
        {21, "player_clothes.wav"},
        {14, "player_metal.wav"},
        {27, "player_clothes.wav"},
        {4001, "player_clothes.wav"},
        {4002, "player_metal.wav"},
        {3950 + 262, "player_wooden_male.wav"},
        {0, "player_clothes.wav"},
        {25017, "player_clothes.wav"},
        {25018, "player_clothes.wav"},
        {3, "player_wooden_male.wav"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Body(c.job), c.sound) << c.job;
    // rfind with position 0 matches at the start only, so this tests the prefix and leaves the
    // variant number open. Job 4000 sits just below 4001, which has a player sound.
    for (int job : {1002, -5, 28, 4000})
        EXPECT_EQ(std::string(Body(job)).rfind("_enemy_hit_normal", 0), 0u) << job;
}

TEST_F(HitSounds, EnemySoundsByKind) {
    const auto kind = [](int k) { return GetEnemyHitSoundName(k); };
    EXPECT_EQ(Draws(kind, 3),
              (std::set<std::string>{"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"}));
    EXPECT_EQ(Draws(kind, 4),
              (std::set<std::string>{"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"}));
    EXPECT_EQ(Draws(kind, 0).size(), 4u);
}

TEST_F(HitSounds, JobSizes) {
    const auto& sizes = g_session.m_jobSizes;
    // An ASSERT, since the loop below indexes up to 25017 without a bounds check.
    ASSERT_EQ(sizes.size(), 25018u);
    struct Case {
        int job;
        float size;
    } cases[] = {{0, 1.0f},     {13, 1.5f},    {111, 0.0f},  {1005, 0.5f},  {1008, 0.3f},
                 {1025, 0.0f},  {1048, 0.2f},  {1051, 0.3f}, {1070, 0.1f},  {1078, 0.0f},
                 {1085, 0.0f},  {1086, 1.0f},  {1401, 1.6f}, {4029, 0.75f}, {4036, 1.0f},
                 {4108, 0.82f}, {4191, 0.75f}, {25017, 1.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(sizes[size_t(c.job)], c.size) << c.job;
}

TEST_F(HitSounds, BuyingStoreList) {
    FakeTextFiles files;
    EXPECT_FALSE(g_session.LoadBuyingStoreItemList());
    EXPECT_TRUE(g_session.m_buyingStoreItemIds.empty());
    // The comment line yields nothing, a trailing # adds no extra entry, and the text x is kept as
    // id 0 in its place.
    files.Add("BuyingStoreItemList.txt", "// potions\r\n501#502#\r\nx#7#");
    EXPECT_TRUE(g_session.LoadBuyingStoreItemList());
    EXPECT_EQ(g_session.m_buyingStoreItemIds, (std::vector<int32_t>{501, 502, 0, 7}));
}

} // namespace
