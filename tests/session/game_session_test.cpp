/*
 * Checks what the session loads, resets and clears, and in which order. A trace hook collects the
 * step names in g_steps, and the random and system time sources can be swapped so that derived
 * values are exact. The cases work on the global g_session through the shared fixture, whose
 * script host they must leave attached.
 */
#include "session/game_session.h"
#include "session/item_tables.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "common/random.h"
#include "platform/code_page_convert.h"
#include "platform/process/process_info.h"
#include "platform/registry/registry.h"
#include "session/session_fixture.h"

namespace {

// Kept outside the fixture because the trace hook is a plain function with no object to write to.
std::vector<std::string> g_steps;

void Record(const char* step) {
    g_steps.push_back(step);
}

class SessionLifeCycle : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        g_steps.clear();
        CGameSession::SetStepTrace(Record);
        m_savedServerType = g_serverType;
    }
    void TearDown() override {
        // The hooks are taken out here and not in the cases, since a failed ASSERT leaves a case
        // early but TearDown still runs. Otherwise a later case would inherit the fixed random
        // value or clock.
        CGameSession::SetStepTrace(nullptr);
        SetRandSource(nullptr);
        platform::SetSystemTimeSource(nullptr);
        g_serverType = m_savedServerType;
        SessionTest::TearDown();
    }
    int m_savedServerType = 0;
};

TEST_F(SessionLifeCycle, DataLoadRunsEveryTableInItsFixedOrder) {
    g_session.LoadGameData();
    const std::vector<std::string> expected = {
        "BuildWeaponHitSoundTable",
        "BuildBodyHitSoundTable",
        "LoadMapObjLightTable",
        "LoadMapBgmTable",
        "LoadIndoorMapTable",
        "LoadViewPointTable",
        "InitSkillEffectTables",
        "LoadMsgStringTable",
        "LoadWordFilter",
        "LoadXmlTables",
        "LoadMapNameTable",
        "LoadItemTables",
        "LoadFogParameterTable",
        "BuildJobSizeTable",
        "LoadScriptDataFiles",
        "BuildSpriteNameTables",
        "BuildJobNameTableEnglish",
        "BuildSlashCommandTable",
        "DataLoadDefaults",
        "ResetAtLogin",
        "ClearInventoryAndEquipment",
        "BuildEmotionCommandTable",
        "LoadBuyingStoreItemList",
        "LoadMapPosTable",
    };
    // Comparing whole lists catches a step that is missing, repeated or out of place.
    EXPECT_EQ(g_steps, expected);
}

TEST_F(SessionLifeCycle, ResetLoadsItsTablesInOrderAndWritesTheInstallFolder) {
    struct Row {
        int serverType;
        const char* value;
    };
    for (const Row& row : {Row{0, "VelPath"}, Row{1, "MorvetPath"}}) {
        g_steps.clear();
        g_serverType = row.serverType;
        // Starting from 3 makes the -1 checked after the loop a real change by the reset.
        g_session.m_petKind = 3;
        g_session.ResetSession();
        EXPECT_EQ(g_steps, (std::vector<std::string>{"LoadMapInfoTable", "LoadProhibitionLog"}));
        std::string stored;
        ASSERT_TRUE(platform::RegQueryString(platform::RegHive::CurrentUser,
                                             "Software\\Dunmere\\VelmoranOnline", row.value, stored,
                                             4096));
        EXPECT_EQ(stored, platform::ProgramFolder());
        // Calling back() on an empty string is undefined, so the case has to stop here if nothing
        // was stored.
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.back(), '/');
    }
    EXPECT_EQ(g_session.m_luaHost, nullptr);
    EXPECT_EQ(g_session.m_petKind, -1);
    EXPECT_EQ(g_session.isEffectOn, 1);
    EXPECT_EQ(g_session.Show_SkillDescript, 1);
    EXPECT_EQ(g_session.m_fourthCompanionId, -1);
    EXPECT_EQ(g_session.m_storeIds[2], -1);
    EXPECT_STREQ(g_session.m_merceName, CodePageLiteral("용병", 949));
    // The reset set this pointer to null, so the fixture's host is attached again before teardown.
    g_session.m_luaHost = &host;
}

TEST_F(SessionLifeCycle, DataLoadDefaultsTakeOneRandomValue) {
    SetRandSource([] { return 2047; }); // 2047 mod 1024 + 1 = 1024
    g_session.m_maxHp = 5;
    g_session.LoadGameData();
    EXPECT_EQ(g_session.m_maxHp, 1024);
    EXPECT_EQ(g_session.m_hp, 1024);
    EXPECT_EQ(g_session.m_money, 1024);
    EXPECT_EQ(g_session.m_baseLevel, 1024);
    EXPECT_EQ(g_session.m_jobLevel, 1024);
    // The seven Korean characters take two bytes each in code page 949, which makes 14 bytes with
    // the terminator at index 14. The comparison reads the raw field, so this default name is
    // stored plain, unlike one given to SetCharName.
    EXPECT_EQ(std::memcmp(g_session.m_charName, CodePageLiteral("잠이들었던거야", 949), 14), 0);
    EXPECT_EQ(g_session.m_charName[14], 0);
    EXPECT_EQ(g_session.m_statRaiseCosts[5], 2);
    EXPECT_EQ(g_session.m_baseExpLimit, 999999);
    EXPECT_EQ(g_session.m_monsterSnapOn_Skill, 1);
    EXPECT_EQ(g_session.m_monsterSnapOn_NoSkill, 0);
    EXPECT_EQ(g_session.m_worldMapGroupCount, -1);
}

TEST_F(SessionLifeCycle, AnEmptyDataFolderLeavesEmptyTables) {
    g_session.LoadGameData();
    EXPECT_EQ(g_session.m_jobNames.size(), size_t(CGameSession::kJobNameCount));
    EXPECT_EQ(g_session.GetJobName(1002), "Deraze");
    EXPECT_EQ(g_session.GetAccessoryName(5), CodePageLiteral("_병아리모자", 949));
    EXPECT_EQ(g_session.m_jobSizes.size(), size_t(CGameSession::kJobNameCount)); // built in
    EXPECT_EQ(g_session.m_weaponHitSounds.size(), 31u);
    EXPECT_TRUE(g_session.m_buyingStoreItemIds.empty());
    // Looking up an id that was not loaded gives a placeholder entry instead of failing.
    EXPECT_STREQ(GetItemTableEntry(501).m_idName, "Unknown Item");
    EXPECT_TRUE(g_session.m_inventoryItems.empty());
    // A size of 3036 makes 3035 the highest valid index.
    EXPECT_EQ(g_session.m_skillUseLevels.size(), 3036u);
    EXPECT_EQ(g_session.m_merceSkillUseLevels.size(), 243u);
}

TEST_F(SessionLifeCycle, LoginResetEmptiesTheTradeAndPeopleLists) {
    g_session.m_shopItems.resize(2);
    g_session.m_storageItems.resize(1);
    g_session.m_partnerExchangeMoney = 50;
    // The exchange slots are not removed like the list entries; the reset zeroes them in place.
    g_session.m_myExchangeItems[3].m_count = 9;
    for (int id = 1; id <= 4; ++id)
        g_session.m_skillList.push_back(SkillInfo());
    g_session.m_friendList.resize(1);
    g_session.m_partyList.resize(1);
    g_session.m_isPartyLeader = 1;
    g_session.m_serverName = "Server";
    g_session.ResetAtLogin();
    EXPECT_TRUE(g_session.m_shopItems.empty());
    EXPECT_TRUE(g_session.m_storageItems.empty());
    EXPECT_EQ(g_session.m_partnerExchangeMoney, 0);
    EXPECT_EQ(g_session.m_myExchangeItems[3].m_count, 0);
    EXPECT_TRUE(g_session.m_skillList.empty());
    EXPECT_TRUE(g_session.m_friendList.empty());
    EXPECT_TRUE(g_session.m_partyList.empty());
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    EXPECT_TRUE(g_session.m_serverName.empty());
}

TEST_F(SessionLifeCycle, StoreSearchIsCleared) {
    g_session.m_storeSearchResults.resize(2);
    g_session.m_storeSearchState[1] = 1;
    g_session.m_storeSearchValue = 7;
    g_session.m_storeIds[0] = 4;
    g_session.m_furtherIds[0] = 4;
    g_session.ClearStoreSearch();
    EXPECT_TRUE(g_session.m_storeSearchResults.empty());
    EXPECT_EQ(g_session.m_storeSearchState[1], 0);
    EXPECT_EQ(g_session.m_storeSearchValue, 0);
    EXPECT_EQ(g_session.m_storeIds[0], -1);
    // Clearing the search sets m_storeIds to -1 but must leave m_furtherIds alone.
    EXPECT_EQ(g_session.m_furtherIds[0], 4);
}

TEST_F(SessionLifeCycle, SystemClockCountsThirtyOneDayMonthsAndShiftsNineHours) {
    platform::SetSystemTimeSource([] { return platform::SystemTime{2026, 12, 27, 6, 5, 4, 321}; });
    const uint32_t day = 86400000u;
    // Day 27 at 6:05:04 with nine hours added is 663 hours, 5 minutes and 4 seconds, or 2387104000
    // ms, which still fits in 32 bits.
    uint32_t expected = ((((27u * 24 + 6 + 9) * 60 + 5) * 60 + 4) * 1000);
    // Only the low byte of the year counts, 234 for 2026, and a year is 12 times 31, or 372, days.
    // The sum passes 32 bits, which hold about 49 days of milliseconds, so it wraps; unsigned
    // arithmetic makes that wrap well defined, and the expected value wraps the same way as the
    // result.
    expected += uint32_t(2026 & 0xFF) * 372u * day + 12u * 31u * day + 321u;
    EXPECT_EQ(g_session.GetSystemClockMs(), expected);
}

} // namespace
