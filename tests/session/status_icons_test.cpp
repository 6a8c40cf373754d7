/*
 * Checks which icon file the session names for a status and a group. The script is asked first,
 * then the element icons of certain jobs and the built-in table apply. The answer depends on
 * g_session.m_job, so the fixture sets it to 0 for each case and puts the old job back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/session_fixture.h"

namespace {

// The table holds Korean names in code page 949, while the literals here are UTF-8, so they are
// converted before the bytes are compared.
std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

std::string Icon(int status, int group) {
    const char* name = g_session.GetEFSTImgFileName(status, group);
    // A null answer is turned into a text, since a std::string must not be built from a null
    // pointer.
    return name ? name : "(none)";
}

class StatusIcons : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        m_job = g_session.m_job;
        g_session.m_job = 0;
    }
    void TearDown() override {
        g_session.m_job = m_job;
        SessionTest::TearDown();
    }
    int m_job = 0;
};

// A status has an icon only in its own group: 90 has one in group 0 and none in group 1. Groups
// outside 0 to 3 and unknown statuses give null.
TEST_F(StatusIcons, BuiltInTableByGroup) {
    struct Case {
        int status, group;
        std::string icon;
    } cases[] = {
        {90, 0, W("effect\\프레임런쳐.tga")},
        {90, 1, "(none)"},
        {13, 0, W("effect\\민첩성감소.tga")},
        {401, 0, W("effect\\민첩성감소.tga")},
        {248, 0, "effect\\gogi.tga"},
        {1, 1, W("effect\\인듀어.tga")},
        {220, 1, W("effect\\글로리아.tga")},
        {102, 0, W("effect\\글로리아.tga")},
        {21, 3, W("effect\\글로리아.tga")},
        {38, 2, W("effect\\공속물약.tga")},
        {618, 3, W("effect\\exp_말랑도_고양이캔.tga")},
        {662, 0, "effect\\icon02.tga"},
        {1, 4, "(none)"},
        {1, -1, "(none)"},
        {9999, 1, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Icon(c.status, c.group), c.icon) << c.status << " " << c.group;
}

TEST_F(StatusIcons, ElementIconsWhileTheJobHasThem) {
    for (int job : {4046, 4047, 4048, 4049}) {
        g_session.m_job = job;
        EXPECT_EQ(Icon(90, 0), "effect\\i_p_FIRE.tga") << job;
        EXPECT_EQ(Icon(91, 1), "effect\\i_p_WATER.tga");
        EXPECT_EQ(Icon(92, 1), "effect\\i_p_WIND.tga");
        EXPECT_EQ(Icon(93, 2), "effect\\i_p_EARTH.tga");
        EXPECT_EQ(Icon(64, 3), "effect\\i_p_SAINT.tga");
        // Only the element statuses change for these jobs; status 1 keeps its icon from the table.
        EXPECT_EQ(Icon(1, 1), W("effect\\인듀어.tga"));
    }
    g_session.m_job = 4050;
    EXPECT_EQ(Icon(90, 0), W("effect\\프레임런쳐.tga"));
}

TEST_F(StatusIcons, TheScriptAnswersFirst) {
    // Four backslashes here are two in the Lua source and one in the resulting path.
    Run("function GetEFSTImgFileName(id, group)\n"
        "  if id == 1 and group == 1 then return 'effect\\\\mine.tga' end\n"
        "  if id == 5000 then return 'effect\\\\new.tga' end\n"
        "  return '' end");
    EXPECT_EQ(Icon(1, 1), "effect\\mine.tga");
    EXPECT_EQ(Icon(5000, 7), "effect\\new.tga");      // any group the script knows
    EXPECT_EQ(Icon(0, 1), W("effect\\프로보크.tga")); // an empty answer: the table
    // A script function that raises an error is treated like an empty answer, and the table is
    // used.
    Run("function GetEFSTImgFileName() error('broken') end");
    EXPECT_EQ(Icon(0, 1), W("effect\\프로보크.tga"));
}

} // namespace
