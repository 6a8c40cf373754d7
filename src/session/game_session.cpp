/*
 * Holds the session's life cycle: construction, the reset to starting values, the startup load of
 * the data tables, and the smaller resets at login, on a server move and for a store search.
 * InitAtStartup drives the load: it seeds the random generator, then LoadGameData fills the
 * tables, sets placeholder character values and ends by running the login reset. The state lives
 * in the global g_session, with the status timers beside it in a global of their own. Free
 * functions at the end sort item kinds into groups, and the last method lends the session's name
 * tables to the sprite path builder.
 */
#include "session/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/lua_host_seams.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "common/random.h"
#include "files/ui_resource_mgr.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/process/process_info.h"
#include "platform/registry/registry.h"
#include "session/app_session_seams.h"
#include "session/item_tables.h"
#include "session/script_seams.h"
#include "session/session_events.h"
#include "session/status_timers.h"
#include "text/embedded_font.h"
#include "text/msg_string.h"
#include "text/word_filter.h"

// Globals of one file are built in the order written and destroyed in reverse, so the timers do
// not exist yet while the session's constructor runs and are already gone when its destructor
// runs. Neither may touch g_statusTimers.
CGameSession g_session;
std::vector<StatusTimer> g_statusTimers;

namespace {

CGameSession::StepTrace g_stepTrace = nullptr;

// Does nothing until a trace is set. Callers announce a step before running it, so the last name
// traced is the step still running or the one that stopped.
void Step(const char* name) {
    if (g_stepTrace)
        g_stepTrace(name);
}

// Asks the script for a robe's sprite name: one integer in, one string out. On failure or a null
// result it returns false and leaves the name untouched. It goes through the global session
// because its parameters carry none.
bool ReqRobSprName(int robe, std::string* name) {
    const char* text = nullptr;
    if (!LuaCall(g_session.m_luaHost, DataScript::ReqRobSprName, "d>s", robe, &text) || !text)
        return false;
    *name = text;
    // Copies the text into the caller's string, so the result does not depend on how long the
    // script keeps its own.
    return true;
}

const char kInstallKey[] = "Software\\Dunmere\\VelmoranOnline";
// Below this much physical memory the client runs in its low-memory form.

} // namespace

void CGameSession::SetStepTrace(StepTrace trace) {
    g_stepTrace = trace;
}

CGameSession::CGameSession() {
    m_questTable.Init();
    InstallAppSessionSeams();
}

// The script state is the program's main one, closed by its own destruction; the members go in
// the reverse of their declaration.
CGameSession::~CGameSession() {
    RemoveAppSessionSeams();
    DestroyEmbedFont();
    // The pointer is only dropped, since the session does not own the script state.
    m_luaHost = nullptr;
}

uint32_t CGameSession::GetSystemClockMs() const {
    const platform::SystemTime t = platform::GetSystemTime();
    const uint32_t day = 86400000u;
    uint32_t ms = ((((uint32_t(t.day) * 24 + uint32_t(t.hour) + 9) * 60 + uint32_t(t.minute)) * 60 +
                    uint32_t(t.second)) *
                   1000);
    // Months count as 31 days and a year as 372, which is 12 times 31. The unsigned sum wraps at
    // 2^32, about 49.7 days of milliseconds, so a larger value does not by itself mean a later
    // time.
    ms += uint32_t(t.year & 0xFF) * 372u * day + uint32_t(t.month) * 31u * day +
          uint32_t(t.milliseconds);
    return ms;
}

void CGameSession::ResetSession() {
    const std::string folder = platform::ProgramFolder();
    // The program folder is recorded only if the key can be opened or created; otherwise the reset
    // carries on without it.
    if (platform::RegCreateKey(platform::RegHive::CurrentUser, kInstallKey))
        platform::RegSetString(platform::RegHive::CurrentUser, kInstallKey,
                               g_serverType == 1 ? "MorvetPath" : "VelPath", folder);

    isEffectOn = 1;
    isBgmOn = 1;
    m_accountId = 0;
    std::memset(m_petName, 0, sizeof m_petName);
    m_petValues[0] = 100; // the 0..100 value, its successor and the 0..1000 value
    m_petValues[1] = 100;
    m_petValues[2] = 100;
    m_petValues[3] = 100;
    m_petValues[4] = -1;
    m_petValues[5] = 100;
    m_petKind = -1;
    std::memset(m_homunName, 0, sizeof m_homunName);
    std::memset(m_merceName, 0, sizeof m_merceName);
    // strncpy adds no terminator when the text fills the space it is given. The memset above and
    // the one byte held back keep the name terminated.
    std::strncpy(m_merceName, CodePageLiteral("용병", 949), sizeof m_merceName - 1);
    Show_SkillDescript = 1;
    Simplicity_SkillList = 0;
    m_fourthCompanionId = -1;
    ClearJobOverrides();
    for (int i = 0; i < 3; ++i)
        m_storeIds[i] = m_furtherIds[i] = -1;
    m_shortcutPage = 0;
    m_serverName.clear();
    bLockItemDropFromItemWnd = 0;
    m_status673Value = 0;
    m_playerCellX = m_playerCellY = m_playerDir = 0;
    m_isBattleMode = m_isBattleModeChat = 0;

    // The timers are not members of the session, so they have to be emptied separately.
    g_statusTimers.clear();
    BuildPetEmotionTable();
    Step("LoadMapInfoTable");
    LoadMapInfoTable();
    m_chatTabList.clear();
    m_subChatWndList.clear();
    m_chatLayoutLoaded = false;
    SetLuaHostSeams(&SessionScriptSeams());
    m_luaHost = nullptr;
    Step("LoadProhibitionLog");
    LoadProhibitionLog();
    m_storeSearchResults.clear();
}

void CGameSession::InitAtStartup() {
    // Must come before LoadGameData, which draws a random number for its placeholder values.
    SeedRand(platform::timeGetTime());
    LoadGameData();
    LoadOptions();
    StartEmbeddedFonts();
}

bool CGameSession::LoadGameData() {
    Step("BuildWeaponHitSoundTable");
    BuildWeaponHitSoundTable();
    Step("BuildBodyHitSoundTable");
    BuildBodyHitSoundTable();
    Step("LoadMapObjLightTable");
    LoadMapObjLightTable();
    Step("LoadMapBgmTable");
    LoadMapBgmTable();
    Step("LoadIndoorMapTable");
    LoadIndoorMapTable();
    Step("LoadViewPointTable");
    LoadViewPointTable();
    // The skill description table has no loader of its own: the effect tables stand here.
    Step("InitSkillEffectTables");
    InitSkillEffectTables();
    Step("LoadMsgStringTable");
    LoadMsgStringTable();
    Step("LoadWordFilter");
    g_wordFilter.Load("manner.txt");
    Step("LoadXmlTables");
    LoadXmlTables();
    Step("LoadMapNameTable");
    LoadMapNameTable();
    Step("LoadItemTables");
    LoadItemTables();
    Step("LoadFogParameterTable");
    LoadFogParameterTable();
    Step("BuildJobSizeTable");
    BuildJobSizeTable();
    Step("LoadScriptDataFiles");
    LoadScriptDataFiles();
    Step("BuildSpriteNameTables");
    BuildSpriteNameTables();
    Step("BuildJobNameTableEnglish");
    BuildJobNameTableEnglish();
    Step("BuildSlashCommandTable");
    BuildSlashCommandTable();

    Step("DataLoadDefaults");
    // Gives 1 to 1024, never 0: a draw of 2048 leaves remainder 0 and becomes 1. Health, its
    // maximum, money and both levels all share this one number.
    const int r = Rand() % 1024 + 1;
    if (m_maxHp != r) {
        m_maxHp = r;
        RefreshHpSp();
    }
    if (m_hp != r) {
        m_hp = r;
        RefreshHpSp();
    }
    m_money = m_baseLevel = m_jobLevel = r;
    // A placeholder shown before any login; written unmasked.
    const std::string placeholder = CodePageLiteral("잠이들었던거야", 949);
    // Clearing the whole field first leaves zeros after the shorter placeholder.
    std::memset(m_charName, 0, sizeof m_charName);
    std::memcpy(m_charName, placeholder.data(), std::min(placeholder.size(), size_t(61)));
    for (int& cost : m_statRaiseCosts)
        cost = 2;
    m_baseExpLimit = m_jobExpLimit = 999999;
    m_job = 0;
    std::memset(m_statBonuses, 0, sizeof m_statBonuses);
    m_slot15ItemIndex = 0;
    std::memset(m_cartValues, 0, sizeof m_cartValues);
    m_isItemSnap = 0;
    m_monsterSnapOn = 1;
    m_monsterSnapOn_Skill = 1;
    m_monsterSnapOn_NoSkill = 0;
    m_bMakeMissEffect = 1;
    m_isNoCtrl = 0;
    m_friendLoginNotice = 1;
    m_bShowBattleFieldIcon = 1;
    std::memset(m_charSelectBlock, 0, sizeof m_charSelectBlock);
    m_status673Value = 0;

    Step("ResetAtLogin");
    ResetAtLogin();
    Step("ClearInventoryAndEquipment");
    ClearInventoryAndEquipment();
    Step("BuildEmotionCommandTable");
    BuildEmotionCommandTable();
    Step("LoadBuyingStoreItemList");
    LoadBuyingStoreItemList();
    m_worldMapScaled = 0;
    m_worldMapGroupCount = -1;
    Step("LoadMapPosTable");
    // The caller learns only whether this last table loaded; results of the earlier loads are not
    // passed on.
    return LoadMapPosTable();
}

void CGameSession::ResetAtLogin() {
    ClearNpcTradeLists();
    ClearOwnExchangeOffer();
    ClearPartnerExchangeOffer();
    ClearStorageList();
    m_skillList.clear();
    m_friendList.clear();
    m_partyList.clear();
    m_isPartyLeader = 0;
    m_serverName.clear();
}

// Repeats, in the same order, the text-bearing loads of LoadGameData, and leaves the character's
// values and lists alone.
void CGameSession::ReloadLanguageTables() {
    LoadMsgStringTable();
    g_wordFilter.Load("manner.txt");
    LoadXmlTables();
    LoadMapNameTable();
    LoadItemTables();
}

void CGameSession::ClearStoreSearch() {
    m_storeSearchResults.clear();
    m_storeSearchState[0] = m_storeSearchState[1] = 0;
    m_storeSearchValue = 0;
    for (int& id : m_storeIds)
        id = -1;
}

// Narrower than ResetAtLogin: the skill, friend and party lists stay.
void CGameSession::ResetOnServerMove() {
    ClearInventoryAndEquipment();
}

CGameActor* CGameSession::FindActor(uint32_t id) const {
    return session_events::FindActor(id);
}

namespace {

// The array's length is deduced, so a kind can be added to a list without updating a count.
template <size_t N> bool KindIn(const int (&kinds)[N], int kind) {
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

} // namespace

// The three groups share no kind and together cover 0 to 19, so a kind in that range passes
// exactly one test; 18 passes this one, while 20 passes none. Moving a kind means editing two
// lists.
bool IsItemKindGroup1(int kind) {
    static const int kKinds[] = {0, 1, 2, 18};
    return KindIn(kKinds, kind);
}

bool IsItemKindGroup2(int kind) {
    static const int kKinds[] = {4, 5, 8, 9, 11, 12, 13, 14, 15};
    return KindIn(kKinds, kind);
}

bool IsItemKindGroup3(int kind) {
    static const int kKinds[] = {3, 6, 7, 10, 16, 17, 19};
    return KindIn(kKinds, kind);
}

void CGameSession::ConnectSpritePathBuilder() {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance()) {
        // The builder receives the address of the session's own tables, not a copy, so they must
        // outlive its use of them.
        builder->SetNameTables(&m_nameTables);
        builder->SetRobeNameScript(ReqRobSprName);
    }
}
