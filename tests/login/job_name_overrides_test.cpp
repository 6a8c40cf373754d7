/*
 * Applies the job name overrides for a service type and a sex to a table filled with "base" and
 * looks at single jobs afterwards. A name that is still "base" shows that no override touched the
 * job. Service type, sex and job names are global, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/client_locale.h"
#include "login/job_name_overrides.h"
#include "msg_table_fixture.h"
#include "session/game_session.h"
#include "support/text_tools.h"

namespace {

class JobNameOverrides : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedService = g_serviceType;
        // Long enough for the highest job number used here, 4050.
        g_session.m_jobNames.assign(5000, "base");
    }
    void TearDown() override {
        g_serviceType = m_savedService;
        g_session.m_jobNames.clear();
        g_session.SetSex(0);
    }
    void Apply(int service, int sex) {
        // Service type and sex have to be set before the call, which takes no arguments and reads
        // them from the globals.
        g_serviceType = service;
        g_session.SetSex(sex);
        ApplyJobNameOverrides();
    }
    static const std::string& Name(int job) { return g_session.m_jobNames[size_t(job)]; }
    MsgTableFixture m_msgs;
    int m_savedService = 0;
};

TEST_F(JobNameOverrides, NamesByServiceTypeAndSex) {
    // The literals are UTF-8 while the names are expected in CP949, so the bytes are converted
    // before they are compared.
    const std::string boy = IconvFromUtf8("태권소년", "CP949");
    const std::string girl = IconvFromUtf8("태권소녀", "CP949");
    const std::string star = IconvFromUtf8("拳聖", "CP949");
    const std::string linker = IconvFromUtf8("소울링커", "CP949");
    ASSERT_FALSE(boy.empty());
    struct Case {
        int service, sex, job;
        std::string want;
    };
    const Case cases[] = {
        {0, 1, 4046, boy},
        {0, 0, 4046, girl},
        {0, 1, 4047, star},
        {0, 0, 4048, star},
        {0, 0, 4049, linker},
        {0, 1, 4050, "Bongun"},
        {0, 0, 4050, "Munak"},
        {1, 1, 4046, "TaeKwon Boy"},
        {1, 0, 4046, "TaeKwon Girl"},
        {1, 0, 4047, "base"},
        {1, 1, 0, "base"},
        {5, 1, 0, "M861"},
        {5, 0, 0, "M874"},
        {6, 1, 12, "M873"},
        {6, 0, 13, "M881"},
        {12, 1, 18, "M962"},
        {5, 1, 19, "M963"},
        {5, 0, 19, "base"}, // a female-only row leaves job 19 alone
        {5, 0, 20, "M969"},
        {5, 1, 21, "M958"},
        {5, 0, 23, "M1116"},
        {5, 1, 4007, "M976"},
        {5, 0, 4013, "M995"},
        {5, 1, 4014, "M984"},
        {5, 0, 4019, "M1006"},
        {5, 1, 4020, "M1001"},
        {5, 0, 4021, "M1007"},
        {5, 0, 4022, "M1002"},
        {12, 0, 4046, "M1118"}, // step 3 replaces the English text
        {12, 0, 4039, "Mini S?ia "},
        {12, 1, 4039, "Mini S?io"},
        {12, 1, 4023, "Mini Aprendiz"},
        {12, 0, 24, "Justiceira"},
        {12, 1, 4027, "Mini Novi?"},
        {10, 1, 4046, "M1117"},
        {10, 0, 4048, "M1120"},
        {10, 1, 4049, "M1121"},
        {10, 0, 0, "base"},
    };
    for (const Case& c : cases) {
        // Filled afresh for each case, or a name written for an earlier service would hide that
        // the current one leaves the job alone.
        g_session.m_jobNames.assign(5000, "base");
        Apply(c.service, c.sex);
        EXPECT_EQ(Name(c.job), c.want)
            << "service " << c.service << " sex " << c.sex << " job " << c.job;
    }
}

TEST_F(JobNameOverrides, AnUnknownSexLeavesTheSexTablesOut) {
    g_serviceType = 12;
    // Neither 0 nor 1, the two values used for the sexes elsewhere in these tests. Job 0 would
    // become M861 or M874 for service 5, but here it must keep its name.
    g_session.m_sex = g_session.m_sex2 = 2;
    ApplyJobNameOverrides();
    EXPECT_EQ(Name(0), "base");
    EXPECT_EQ(Name(4039), "base");
    EXPECT_EQ(Name(4023), "Mini Aprendiz"); // the rows for both sexes still run
}

} // namespace
