/*
 * Checks the session's text tables: job names per service type, monster names supplied by a
 * script, sprite name parts with their defaults, and the garment paths assembled from them. Each
 * test first sets g_serviceType or defines a Lua function, then runs a Build call on the shared
 * g_session and reads the result through getters or straight from the member tables. The Build
 * calls come after that setup because they take in the service type and the script's answers. As
 * g_session and g_serviceType outlive a test, the fixture puts the service type back and empties
 * the job names.
 */
#include "session/game_session.h"

#include <string>

#include "common/client_locale.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "session/session_fixture.h"

namespace {

// Expected Korean text is converted to code page 949 so that it compares byte for byte with the
// table entries; plain ASCII names need no conversion.
std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class NameTables : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        m_savedServiceType = g_serviceType;
    }
    void TearDown() override {
        // SpriteRowsAndTheirDefaults ends with service type 1, which would otherwise carry over
        // into later tests.
        g_serviceType = m_savedServiceType;
        // Later tests expect the session before any script named its jobs.
        g_session.m_jobNames.clear();
        SessionTest::TearDown();
    }
    int m_savedServiceType = 0;
};

TEST_F(NameTables, JobNamesByServiceType) {
    struct Row {
        int serviceType;
        int job;
        const char* name;
    };
    // Pairs of rows with one job and two service types show the overrides: job 2 is "Magician"
    // under 0 and "Mage" under 1. "Deraze" is the text of an id that has no name.
    const Row rows[] = {
        {0, 0, "Novice"},
        {0, 2, "Magician"},
        {1, 2, "Mage"},
        {0, 4018, "Stalker"},
        {2, 4018, "Chaser"},
        {0, 13, "Knight"},
        {0, 21, "Crusader"},
        {0, 4014, "Lord Knight"},
        {0, 4022, "Paladin"},
        {6, 21, "Defender"},
        {6, 4044, "Baby Defender"},
        {7, 4011, "Mastersmith"},
        {1, 4048, "Taekwon Master"},
        {0, 22, "Deraze"},
        {0, 26, "Deraze"},
        {0, 27, "Deraze"},
        {0, 4053, "Deraze"},
        {0, 4111, "Ranger"},
        {0, 4212, "Oboro"},
        {0, 6016, "VANILMIRTH_H2"},
        {0, 6047, "Deraze"},
        {0, 6052, "MER_ELEANOR"},
        {0, 25017, "Deraze"},
        {0, 1002, "Deraze"},
    };
    for (const Row& r : rows) {
        g_serviceType = r.serviceType;
        // Rebuilt for each row on the same session, with no clearing in between.
        g_session.BuildJobNameTableEnglish();
        EXPECT_EQ(g_session.GetJobName(r.job), r.name) << r.serviceType << " " << r.job;
    }
    // With 25018 entries the last valid id is 25017. The ids -1 and 25018 lie outside the table,
    // yet GetJobName answers them with the default name too.
    EXPECT_EQ(g_session.m_jobNames.size(), 25018u);
    EXPECT_EQ(g_session.GetJobName(6017), W("여\\활용병"));
    EXPECT_EQ(g_session.GetJobName(6036), W("남\\창용병"));
    EXPECT_EQ(g_session.GetJobName(6046), W("남\\검용병"));
    EXPECT_EQ(g_session.GetJobName(-1), "Deraze");
    EXPECT_EQ(g_session.GetJobName(25018), "Deraze");
}

TEST_F(NameTables, TheScriptNamesTheMonstersOfItsThreeRanges) {
    // The script logs every id in call order, so the checks below can tell which ids were asked as
    // well as what was stored.
    Run("asked = {} function ReqJobName(id) asked[#asked + 1] = id "
        "if id == 1002 then return 'PORING' end if id == 500 then return nil end "
        "return 'J' .. id end");
    g_session.BuildJobNameTableEnglish();
    // Ids are asked in ascending order: 81 from 45 to 125, 600 from 400 to 999, and 2998 from 1001
    // to 3998. The second range therefore starts at asked[82].
    EXPECT_EQ(Text("#asked"), std::to_string(81 + 600 + 2998));
    EXPECT_EQ(Text("asked[1]"), "45");
    EXPECT_EQ(Text("asked[82]"), "400");
    EXPECT_EQ(Text("asked[#asked]"), "3998");
    EXPECT_EQ(g_session.GetJobName(1002), "PORING");
    EXPECT_EQ(g_session.GetJobName(125), "J125");
    EXPECT_EQ(g_session.GetJobName(500), "Deraze"); // no text: the entry keeps its default
    EXPECT_EQ(g_session.GetJobName(44), "Deraze");
    EXPECT_EQ(g_session.GetJobName(3999), "Deraze");
}

TEST_F(NameTables, SpriteRowsAndTheirDefaults) {
    g_serviceType = 0;
    g_session.BuildSpriteNameTables();
    EXPECT_EQ(g_session.m_bodySprNames.size(), 21068u);
    EXPECT_EQ(g_session.m_imfNames.size(), 21068u);
    EXPECT_EQ(g_session.m_weaponSprFolders.size(), 21068u);
    EXPECT_EQ(g_session.m_bodyPalNames.size(), 21068u);
    EXPECT_EQ(g_session.m_maleHeadNums.size(), 100u);
    EXPECT_EQ(g_session.m_accessoryNames.size(), 1000u);
    EXPECT_EQ(g_session.m_weaponSuffixes.size(), 31u);
    EXPECT_EQ(g_session.m_shieldSuffixes.size(), 5u);

    // Row 23 has its own body name, but its imf name and weapon folder use the text that rows 103
    // and 265 get by default.
    EXPECT_EQ(g_session.GetBodyName(23), W("슈퍼노비스"));
    EXPECT_EQ(g_session.GetImfJobName(23), W("초보자"));
    EXPECT_EQ(g_session.m_weaponSprFolders[23], W("초보자\\초보자"));
    EXPECT_EQ(g_session.GetBodyName(26), W("산타"));
    EXPECT_EQ(g_session.GetImfJobName(27), W("결혼"));
    EXPECT_EQ(g_session.m_bodyPalNames[26], W("프리스트"));
    EXPECT_EQ(g_session.GetBodyName(261), "kagerou");
    EXPECT_EQ(g_session.m_weaponSprFolders[261], "kagerou\\kagerou");
    // Rows 261 and 263 differ in body name but share one weapon folder.
    EXPECT_EQ(g_session.GetBodyName(263), "frog_kagerou");
    EXPECT_EQ(g_session.m_weaponSprFolders[263], "kagerou\\kagerou");
    EXPECT_EQ(g_session.m_bodyPalNames[14], W("크루"));
    EXPECT_EQ(g_session.GetBodyName(103), W("초보자")); // a row the table leaves out
    EXPECT_EQ(g_session.GetBodyName(265), W("초보자"));
    // An empty suffix can also be a valid entry: 24 is inside the table of 31, while 31 below is
    // outside it.
    EXPECT_EQ(g_session.GetWeaponSuffix(24), "");
    EXPECT_EQ(g_session.GetWeaponSuffix(30), W("_검_도끼"));
    EXPECT_EQ(g_session.GetShieldSuffix(4), W("_미러쉴드"));
    EXPECT_EQ(g_session.GetSexName(0), W("여"));
    EXPECT_EQ(g_session.GetSexName(1), W("남"));
    // A head's index is not always its number: male index 0 gives 2 and index 2 gives 1, while
    // index 27 gives 27.
    EXPECT_EQ(g_session.m_maleHeadNums[0], "2");
    EXPECT_EQ(g_session.m_femaleHeadNums[1], "2");
    EXPECT_EQ(g_session.m_maleHeadNums[2], "1");
    EXPECT_EQ(g_session.m_femaleHeadNums[2], "4");
    EXPECT_EQ(g_session.m_maleHeadNums[27], "27");
    EXPECT_EQ(g_session.m_femaleHeadNums[28], "2");
    EXPECT_EQ(g_session.GetAccessoryName(0), "");
    EXPECT_EQ(g_session.GetAccessoryName(999), W("_병아리모자"));
    // Outside a table: an empty text.
    EXPECT_EQ(g_session.GetBodyName(-1), "");
    EXPECT_EQ(g_session.GetBodyName(21068), "");
    EXPECT_EQ(g_session.GetSexName(2), "");
    EXPECT_EQ(g_session.GetWeaponSuffix(31), "");
    EXPECT_EQ(g_session.GetAccessoryName(1000), "");

    g_serviceType = 1;
    g_session.BuildSpriteNameTables();
    EXPECT_EQ(g_session.m_bodyPalNames[14], W("기사"));
    EXPECT_EQ(g_session.m_bodyPalNames[0], W("초보자"));
}

TEST_F(NameTables, AccessoryNamesComeFromTheScript) {
    // Id 18 raises an error and id 19 returns nothing; both keep the default accessory name.
    Run("function ReqAccName(id) if id == 17 then return '_Ribbon' end "
        "if id == 18 then error('no') end end");
    g_session.BuildSpriteNameTables();
    EXPECT_EQ(g_session.GetAccessoryName(17), "_Ribbon");
    EXPECT_EQ(g_session.GetAccessoryName(18), W("_병아리모자"));
    EXPECT_EQ(g_session.GetAccessoryName(19), W("_병아리모자"));
}

TEST_F(NameTables, GarmentPathsResolveThroughTheScript) {
    // Remembers whether this call created the manager, so that the end of the test destroys only
    // an instance it made itself.
    const bool made = CUIResourceMgr::CreateInstance();
    Run("function ReqRobSprName(id) if id == 3 then return 'Wings' end end");
    g_session.BuildSpriteNameTables();
    g_session.ConnectSpritePathBuilder();
    std::string path;
    g_session.GetRobeSprName(path, 4002, 1, 3, 0); // sprite index 52
    EXPECT_EQ(path, "sprite\\" + W("로브\\") + "Wings\\" + W("남") + "\\" + W("검사") + "_" +
                        W("남") + ".spr");
    g_session.GetRobeActName(path, 0, 0, 3, 0);
    EXPECT_EQ(path, "sprite\\" + W("로브\\") + "Wings\\" + W("여") + "\\" + W("초보자") + "_" +
                        W("여") + ".act");
    // The script has no name for garment 4. The string still holds the .act path from the call
    // before, so the builder must clear it.
    g_session.GetRobeSprName(path, 0, 0, 4, 0);
    EXPECT_EQ(path, "");
    if (made)
        CUIResourceMgr::DestroyInstance();
}

} // namespace
