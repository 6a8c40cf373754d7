/*
 * Checks the character side of the session, plus the free functions that test texts and state
 * words. The cases call setters on the one global g_session and then read both its getters and its
 * raw fields, which shows where a value is stored differently from how it is returned. No fixture
 * resets that object between cases, so several put fields and globals back by hand at their end.
 */
#include "session/game_session.h"

#include <cstring>
#include <string>

#include "app/client_info.h"
#include "common/client_locale.h"
#include "session/state_bits.h"
#include "session/text_checks.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(CharState, TheNameIsKeptMasked) {
    g_session.SetCharName("Hero");
    EXPECT_STREQ(g_session.GetCharName(), "Hero");
    // The raw bytes must differ from the plain text, so code that wants the name has to go through
    // GetCharName.
    EXPECT_NE(std::memcmp(g_session.m_charName, "Hero", 4), 0);
    const std::string longName(70, 'x');
    g_session.SetCharName(longName.c_str());
    EXPECT_EQ(std::string(g_session.GetCharName()), std::string(63, 'x'));
    g_session.SetCharName("");
}

TEST(CharState, TheSecondSexCopyCounts) {
    g_session.SetSex(3);
    EXPECT_EQ(g_session.m_sex, 1);
    EXPECT_EQ(g_session.m_sex2, 1);
    // Only the first copy is changed here. The getter answers from m_sex2 and also writes that
    // value back, so m_sex is 1 again after the call.
    g_session.m_sex = 0;
    EXPECT_EQ(g_session.GetSex(), 1);
    EXPECT_EQ(g_session.m_sex, 1);
}

TEST(CharState, ServerTimeFollowsTheServerTicks) {
    FakeClock clock(100000);
    g_session.SetServerTime(50000);
    // The getter runs 72 ms behind the tick it was given: 50000 reads as 49928. The ticks below
    // add 72 to a getter value to meet the estimate.
    EXPECT_EQ(g_session.GetServerTime(), 50000u - 72u);
    // A tick 100 ms ahead of the estimate moves the offset at once.
    g_session.AdjustServerTime(g_session.GetServerTime() + 72 + 100);
    EXPECT_EQ(g_session.GetServerTime(), 50000u + 100u - 72u);
    EXPECT_EQ(g_session.m_lateTickCount, 0);
    // An estimate 200 ms ahead: the fourth such tick in a row pulls it back by 144 ms, and a
    // tick within the window in between starts the count again.
    const uint32_t before = g_session.GetServerTime();
    // With before at 50028 this tick is 49900, while 50100 would match the estimate exactly.
    const uint32_t behind = before + 72 - 200;
    g_session.AdjustServerTime(behind);
    g_session.AdjustServerTime(behind);
    EXPECT_EQ(g_session.m_lateTickCount, 2);
    g_session.AdjustServerTime(before + 72);
    EXPECT_EQ(g_session.m_lateTickCount, 0);
    for (int i = 0; i < 3; ++i)
        g_session.AdjustServerTime(behind);
    EXPECT_EQ(g_session.GetServerTime(), before);
    g_session.AdjustServerTime(behind);
    // The pull back does not close the whole gap: 50028 becomes 49884, so 56 of the 200 ms remain.
    EXPECT_EQ(g_session.GetServerTime(), before - 144);
    EXPECT_EQ(g_session.m_lateTickCount, 0);
}

TEST(CharState, MountedJobsByStateBits) {
    struct Row {
        int job;
        uint32_t flags;
        int shown;
    };
    // A bit changes only the jobs it applies to: job 4054 with bit 26 shows as 4094, but with bit
    // 5 it stays 4054. The row with two bits set still yields a single job.
    const Row rows[] = {
        {7, 1u << 5, 13},
        {4102, 1u << 5, 4110},
        {4054, (1u << 19) | (1u << 23), 4080},
        {4060, 1u << 23, 4089},
        {4054, 1u << 26, 4094},
        {4047, 1u << 15, 4048},
        {4098, 1u << 21, 4111},
        {4100, 1u << 22, 4112},
        {4054, 1u << 5, 4054},
        {7, 0, 7},
        {4096, 1u << 19, 4109},
        {4062, 1u << 22, 4062},
    };
    for (const Row& r : rows) {
        g_session.m_job = r.job;
        g_session.m_ownStateFlags = r.flags;
        EXPECT_EQ(g_session.GetPlayerJob(), r.shown) << r.job << " " << r.flags;
    }
    g_session.m_job = 0;
    g_session.m_ownStateFlags = 0;
}

TEST(CharState, DigitTextDropsItsCommas) {
    struct Row {
        const char* text;
        bool digits;
        const char* after;
    };
    // Accepted text keeps its length: dropping two commas from "1,234,567" moves the digits up and
    // leaves two blanks at the end. Two commas in a row are refused, yet blanks and empty text
    // pass. A null after means the buffer is not compared.
    const Row rows[] = {
        {"1,234,567", true, "1234567  "}, {"1,,2", false, nullptr}, {"12 3", true, "12 3"},
        {"12a", false, nullptr},          {"", true, ""},           {",", true, " "},
    };
    for (const Row& r : rows) {
        char buf[32];
        // IsDigitText rewrites the text in place, so it gets a writable copy and not the literal.
        std::strcpy(buf, r.text);
        EXPECT_EQ(IsDigitText(buf), r.digits) << r.text;
        if (r.after) {
            EXPECT_STREQ(buf, r.after);
        }
    }
}

TEST(CharState, TextTests) {
    EXPECT_TRUE(HasEdgeBlank(""));
    EXPECT_TRUE(HasEdgeBlank(" a"));
    EXPECT_TRUE(HasEdgeBlank("a "));
    EXPECT_FALSE(HasEdgeBlank("a b"));
    EXPECT_TRUE(IsAsciiText("plain"));
    EXPECT_FALSE(IsAsciiText("caf\xC3\xA9"));
    EXPECT_TRUE(HasControlChar("a\tb"));
    EXPECT_TRUE(HasControlChar("a\x7F"));
    // Bytes from 0x80 up are negative where char is signed, so a bare "less than 32" comparison
    // would wrongly count them as control characters.
    EXPECT_FALSE(HasControlChar("a\x80\xFF"));
    char out[16];
    EXPECT_STREQ(UnderscoresToBlanks("a_b_c", out), "a b c");
}

TEST(CharState, EachNamedStateBitTestReadsItsBit) {
    struct Single {
        int bit;
        bool (*test)(uint32_t);
    };
    const Single singles[] = {{0, IsStateBit0},   {1, IsStateBit1},   {2, IsStateBit2},
                              {4, IsStateBit4},   {5, IsStateBit5},   {6, IsStateBit6},
                              {11, IsStateBit11}, {12, IsStateBit12}, {13, IsStateBit13},
                              {14, IsStateBit14}, {15, IsStateBit15}, {16, IsStateBit16},
                              {18, IsStateBit18}, {19, IsStateBit19}, {20, IsStateBit20},
                              {21, IsStateBit21}, {22, IsStateBit22}, {23, IsStateBit23},
                              {24, IsStateBit24}, {25, IsStateBit25}, {26, IsStateBit26}};
    for (const Single& t : singles) {
        EXPECT_TRUE(t.test(1u << t.bit)) << t.bit;
        // The complement sets all the other 31 bits, so a test that reads a wrong bit, or one bit
        // too many, fails here.
        EXPECT_FALSE(t.test(~(1u << t.bit))) << t.bit;
    }
}

TEST(CharState, StateBits) {
    const uint32_t word = (1u << 6) | (1u << 20);
    EXPECT_TRUE(IsStateWordEmpty(0));
    EXPECT_FALSE(IsStateWordEmpty(word));
    EXPECT_TRUE(IsStateBit<6>(word));
    EXPECT_TRUE(IsStateBit<20>(word));
    EXPECT_FALSE(IsStateBit<21>(word));
}

TEST(CharState, UseLevelsStayInsideTheirTables) {
    g_session.BuildJobNameTableEnglish();
    // Each setter is given the last id it keeps and the next one up, such as 3035 and 3036. Id 0
    // keeps nothing: it still reads 0 after a write of 5.
    g_session.SetSkillUseLevel(3035, 5);
    g_session.SetSkillUseLevel(3036, 5);
    g_session.SetSkillUseLevel(0, 5);
    g_session.SetHomunSkillUseLevel(8044, 2);
    g_session.SetHomunSkillUseLevel(8045, 2);
    g_session.SetMerceSkillUseLevel(8442, 3);
    g_session.SetMerceSkillUseLevel(8443, 3);
    EXPECT_EQ(g_session.GetSkillUseLevel(3035), 5);
    EXPECT_EQ(g_session.GetSkillUseLevel(0), 0);
    EXPECT_EQ(g_session.GetSkillUseLevel(8044), 2);
    // The plain getter reaches the 8044 level but not the 8442 one; GetAnySkillUseLevel finds
    // that.
    EXPECT_EQ(g_session.GetSkillUseLevel(8442), 0);
    EXPECT_EQ(g_session.GetAnySkillUseLevel(8442), 3);
    EXPECT_EQ(g_session.GetAnySkillUseLevel(8300), 0);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(7999), 0);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(9000), 0);
    EXPECT_EQ(g_session.GetMerceSkillUseLevel(100000), 0);
    EXPECT_EQ(g_session.GetSkillUseLevel(10001), 0);
}

TEST(CharState, PrivilegedAccountsAreASetting) {
    const int savedService = g_serviceType;
    g_serviceType = 0;
    g_session.m_accountId = 77;
    EXPECT_FALSE(g_session.IsPrivilegedAccount(1));
    SetPrivilegedAccountIds({77, 78, 79, 80});
    EXPECT_TRUE(g_session.IsPrivilegedAccount(5));
    EXPECT_FALSE(g_session.IsPrivilegedAccount(1));
    g_session.m_accountId = 79;
    EXPECT_TRUE(g_session.IsPrivilegedAccount(2));
    EXPECT_TRUE(g_session.IsPrivilegedAccount(1));
    EXPECT_FALSE(g_session.IsPrivilegedAccount(3));
    g_session.m_accountId = 80;
    EXPECT_TRUE(g_session.IsPrivilegedAccount(1));
    EXPECT_FALSE(g_session.IsPrivilegedAccount(2));
    // Account 80 passed this same check a moment ago, so the service type alone now refuses it.
    g_serviceType = 1;
    EXPECT_FALSE(g_session.IsPrivilegedAccount(1));
    SetPrivilegedAccountIds({0, 0, 0, 0});
    g_session.m_accountId = 0;
    g_serviceType = savedService;
}

} // namespace
