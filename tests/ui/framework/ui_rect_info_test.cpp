// UI settings in the settings file: first-run defaults, a round trip, the window checks, the
// minimap colour rule, shortcut bars per character and server, and a save killed mid-way.

#include "ui/framework/ui_rect_info.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <lua.hpp>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "support/settings_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

using platform::RegHive;

const char kClientKey[] = "Software\\Dunmere Soft\\Velmoran";

// The rectangle records, the session, the key path and the service type are globals, so the
// fixture saves or blanks them around a test. Tests that change minimap or chat fields of the
// window manager set those back themselves.
class UISettings : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedKey = g_regKeyPath;
        g_regKeyPath = kClientKey;
        g_windowMgr.SetSize(1024, 768);
        m_savedService = g_serviceType;
        g_serviceType = 1;
        // The defaults are written once in a run; this allows it again, so that a test starts as a
        // first run does.
        AllowUIRectReset();
        for (auto& [prefix, record] : UIRectInfos())
            record = WndRectInfo{};
    }
    void TearDown() override {
        g_regKeyPath = m_savedKey;
        g_serviceType = m_savedService;
        g_session.m_serverName.clear();
        g_session.m_selectedCharSlot = 0;
        for (int i = 0; i < CGameSession::kShortcutSlots; ++i)
            g_session.SetShortcutNameAndLevel("nothing", 0, i);
        AllowUIRectReset();
        // Windows made by later tests place themselves from these records.
        for (auto& [prefix, record] : UIRectInfos())
            record = WndRectInfo{};
        platform::RegSetBeforeRenameHook(nullptr);
    }
    // Looks up a record that the test may read or change in place. An unknown prefix fails the
    // test but still yields a valid reference, to a shared dummy, so the caller can go on without
    // a null check.
    static WndRectInfo& Record(const char* prefix) {
        WndRectInfo* r = GetUIRectInfo(prefix);
        EXPECT_NE(r, nullptr) << prefix;
        static WndRectInfo none;
        return r ? *r : none;
    }
    SettingsFolder m_folder;
    std::string m_savedKey;
    int m_savedService = 0;
};

TEST_F(UISettings, FirstRunGivesTheDefaults) {
    LoadUIRectInfo(); // no key yet
    const WndRectInfo& item = Record("ITEMWNDINFO");
    EXPECT_EQ(item.x, 0);
    EXPECT_EQ(item.y, 120);
    EXPECT_EQ(item.width, 280);
    EXPECT_EQ(item.height, 120);
    EXPECT_EQ(item.extra[2], 3);
    EXPECT_EQ(item.extra[3], 3);
    EXPECT_EQ(item.extra[4], 4);
    // Defaults that follow the screen.
    EXPECT_EQ(Record("ITEMIDENTIFYWNDINFO").x, (1024 - 640) / 2 + 200);
    // The height is scaled from a 480 line layout, 768 * 200 / 480 = 320. The x above is shifted
    // by half the extra width instead, 192 + 200 = 392. WindowChecks expects the same pair.
    EXPECT_EQ(Record("ITEMIDENTIFYWNDINFO").y, 768 * 200 / 480);
    EXPECT_EQ(Record("SUBCHATWNDBT").y, 768 - 119);
    EXPECT_EQ(Record("QUICKSLOTWNDINFO").x, 1024 - 124);
    EXPECT_EQ(Record("ITEMSTOREWNDINFO_4").x, 210);
    EXPECT_EQ(Record("ITEMSTOREWNDINFO_4").y, 360);
    // The defaults are written only once in a run.
    Record("ITEMWNDINFO").x = 77;
    // No AllowUIRectReset call comes before this, so the reset must leave the changed 77 alone.
    ResetUIRectInfo();
    EXPECT_EQ(Record("ITEMWNDINFO").x, 77);
}

TEST_F(UISettings, RoundTripThroughTheSettingsFile) {
    LoadUIRectInfo();
    // The values are x, y, width, height and then the extra numbers. The first extra number is
    // stored under the name ORGHEIGHT, as the raw query below shows.
    Record("EQUIPWNDINFO") = WndRectInfo{11, 22, 280, 187, {187, 1}};
    Record("ITEMSTOREWNDINFO").extra[0] = 1;
    Record("ITEMSTOREWNDINFO_6").x = 333;
    g_windowMgr.m_chatWndHeight = 150;
    g_windowMgr.m_minimapZoom = 2.5f;
    g_windowMgr.m_minimapArgb = 0xFFFFFFFFu;
    SaveUIRectInfo();
    uint32_t raw = 0;
    // Reading the stored value directly checks the save on its own, so that matching mistakes in
    // save and load cannot hide each other.
    ASSERT_TRUE(platform::RegQueryDword(RegHive::LocalMachine,
                                        std::string(kClientKey) + "\\UIRectInfo",
                                        "EQUIPWNDINFO.ORGHEIGHT", raw));
    EXPECT_EQ(raw, 187u);

    // The values in memory are spoiled first, so the ones expected after the load can only come
    // from the settings.
    Record("EQUIPWNDINFO") = WndRectInfo{};
    Record("ITEMSTOREWNDINFO_6").x = 0;
    g_windowMgr.m_chatWndHeight = 98;
    g_windowMgr.m_minimapZoom = 4.0f;
    // Reloading before the load makes the values come from the file and not from what the process
    // still holds.
    platform::RegReload();
    LoadUIRectInfo();
    const WndRectInfo& equip = Record("EQUIPWNDINFO");
    EXPECT_EQ(equip.x, 11);
    EXPECT_EQ(equip.y, 22);
    EXPECT_EQ(equip.height, 187);
    EXPECT_EQ(equip.extra[0], 187);
    EXPECT_EQ(equip.extra[1], 1);
    EXPECT_EQ(Record("ITEMSTOREWNDINFO").extra[0], 1);
    EXPECT_EQ(Record("ITEMSTOREWNDINFO_6").x, 333);
    EXPECT_EQ(g_windowMgr.m_chatWndHeight, 150);
    EXPECT_FLOAT_EQ(g_windowMgr.m_minimapZoom, 2.5f);
    EXPECT_EQ(g_windowMgr.m_minimapArgb, 0xFFFFFFFFu);
    // The fixture does not reset these two fields, so they go back to the defaults that later
    // tests expect.
    g_windowMgr.m_chatWndHeight = 98;
    g_windowMgr.m_minimapZoom = 4.0f;
}

TEST_F(UISettings, MissingAndOddValuesAreNormalised) {
    const std::string key = std::string(kClientKey) + "\\UIRectInfo";
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, key));
    // This colour is replaced by 0xAAFFFFFF, while the round trip shows that 0xFFFFFFFF is kept.
    ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, key, "M_MINIMAPARGB", 0x12345678));
    // The low byte of 0x105 is 5, which is not zero, so the flag becomes 1 and not 261.
    ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, key, "M_ISDRAGALL", 0x105));
    // The key exists but has no values for these two records. The numbers planted here show that
    // the load overwrites memory with a fallback for a missing value, and that the fallback
    // depends on the field.
    Record("MESSENGERGROUPWNDINFO").extra[1] = 7;
    Record("STATUSWNDINFO").extra[1] = 1;
    LoadUIRectInfo();
    EXPECT_EQ(g_windowMgr.m_minimapArgb, 0xAAFFFFFFu);
    EXPECT_EQ(g_windowMgr.m_isDragAll, 1); // the low byte, made a flag
    EXPECT_EQ(g_windowMgr.m_isDrawCompass, 0);
    EXPECT_EQ(Record("MESSENGERGROUPWNDINFO").extra[1], 1); // missing radio: 1
    EXPECT_EQ(Record("STATUSWNDINFO").extra[1], 0);         // missing show: 0
    // These fields outlive the fixture, so they are set back by hand.
    g_windowMgr.m_isDrawCompass = 1;
    g_windowMgr.m_minimapArgb = 0xAAFFFFFFu;
}

TEST_F(UISettings, WindowChecks) {
    // ApplyWindowCheck returns true and leaves an acceptable record alone, or returns false and
    // puts default numbers into it. A status window at 700 with width 280 ends at 980: that fits a
    // screen of 1024 but not one of 800, so x falls back to 185. A class without a rule passes
    // even at -5. The result can be false although place and size stay the same, as for the option
    // and guild windows.
    const struct {
        const char* cls;
        WndRectInfo stored;
        int screenW, screenH;
        bool passes;
        int x, y, w, h; // after the check
        // Tells apart windows that share a class. For the merchant shop, width 300 passes with
        // index 0 but becomes 350 with index 1. Rows that leave it out use 0.
        int index = 0;
    } cases[] = {
        {"UIItemWnd", {0, 120, 280, 120, {120, 2, 3, 3, 4, 0}}, 1024, 768, true, 0, 120, 280, 120},
        {"UIItemWnd",
         {10, 130, 280, 150, {150, 5, 3, 3, 4, 0}},
         1024,
         768,
         false,
         0,
         120,
         280,
         120},
        {"UIBasicInfoWnd", {5, 5, 220, 55}, 1024, 768, true, 5, 5, 220, 55},
        {"UIBasicInfoWnd", {5, 5, 220, 60}, 1024, 768, false, 0, 0, 220, 134},
        {"UIStatusWnd", {700, 300, 280, 120, {120}}, 1024, 768, true, 700, 300, 280, 120},
        {"UIStatusWnd", {700, 300, 280, 120, {120}}, 800, 600, false, 185, 300, 280, 120},
        {"UIOptionWnd", {185, 300, 250, 60, {60}}, 1024, 768, false, 185, 300, 250, 60},
        {"UIShortCutWnd", {0, 0, 280, 136}, 1024, 768, true, 0, 0, 280, 136},
        {"UIShortCutWnd", {0, 0, 280, 137}, 1024, 768, false, 185, 300, 280, 34},
        {"UIEquipWnd", {0, 0, 280, 17, {187}}, 1024, 768, true, 0, 0, 280, 17},
        {"UIEquipWnd", {0, 0, 280, 100, {167}}, 1024, 768, false, 185, 300, 280, 167},
        {"UIItemIdentifyWnd", {0, 0, 100, 100}, 1024, 768, false, 392, 320, 200, 200},
        {"UIQuikSlotWnd", {0, 0, 0, 34}, 1024, 768, false, 900, 0, 77, 34},
        {"UIGuildWnd", {0, 34, 400, 317, {7}}, 1024, 768, false, 0, 34, 400, 317},
        {"UIUnknownWnd", {-5, -5, 1, 1}, 1024, 768, true, -5, -5, 1, 1},
        {"UIItemStoreSubWnd", {0, 0, 100, 145}, 1024, 768, false, 60, 205, 140, 145, 3},
        {"UIItemStoreSubWnd", {0, 0, 140, 145}, 1024, 768, true, 0, 0, 140, 145, 6},
        {"UISubChatHisWnd", {0, 700, 300, 95}, 1024, 768, false, 300, 649, 300, 95, 1},
        {"UIMerchantItemShopWnd", {0, 0, 300, 312}, 1024, 768, true, 0, 0, 300, 312, 0},
        {"UIMerchantItemShopWnd", {0, 0, 300, 312}, 1024, 768, false, 0, 120, 350, 312, 1},
    };
    for (const auto& c : cases) {
        // The check edits the record in place and the table is const, so it works on a copy.
        WndRectInfo r = c.stored;
        EXPECT_EQ(ApplyWindowCheck(c.cls, r, c.screenW, c.screenH, c.index), c.passes) << c.cls;
        EXPECT_EQ(r.x, c.x) << c.cls;
        EXPECT_EQ(r.y, c.y) << c.cls;
        EXPECT_EQ(r.width, c.w) << c.cls;
        EXPECT_EQ(r.height, c.h) << c.cls;
    }
}

// A hand-edited or damaged settings file may hold any 32-bit value: a place, size or count past
// any screen, or a zoom the minimap does not step through, is taken as missing, so that the
// windows and the minimap work on the defaults.
TEST_F(UISettings, NumbersPastAnyScreenAreTakenAsMissing) {
    const std::string key = std::string(kClientKey) + "\\UIRectInfo";
    ASSERT_TRUE(platform::RegCreateKey(RegHive::LocalMachine, key));
    // Two of these are good and must survive beside the bad ones: the equipment window's x of 11
    // and the chat window's x of -10. Read as signed numbers, 0x80000000 is the lowest 32-bit
    // value and 0xFFFF0000 is -65536.
    const struct {
        const char* name;
        uint32_t value;
    } values[] = {
        {"EQUIPWNDINFO.X", 11},
        {"EQUIPWNDINFO.W", 0x80000000u},
        {"EQUIPWNDINFO.H", 0x7FFFFFFFu},
        {"EQUIPWNDINFO.ORGHEIGHT", 0xFFFF0000u},
        {"M_CHATWNDHEIGHT", 0x7FFFFFFFu},
        {"M_CHATWNDX", 0xFFFFFFF6u}, // -10: a place off the screen's edge, for the window to mend
        {"MEMORIALDUNWND.X", 100000},
    };
    for (const auto& v : values)
        ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, key, v.name, v.value));
    // The load below writes -10 into this global, and the fixture does not restore it.
    const int savedChatX = g_windowMgr.m_chatWndX;
    // The zoom is stored as the bits of a float. The first three are NaN, plus infinity and minus
    // infinity. NaN fails every ordered comparison, so a test only for too small or too large
    // would let it through.
    for (uint32_t zoom : {0x7FC00000u, 0x7F800000u, 0xFF800000u, 0x3F000000u /* 0.5 */}) {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, key, "m_minimapZoomWnd", zoom));
        // Each round starts from fresh defaults; without this call the reset would do nothing from
        // the second round on.
        AllowUIRectReset();
        ResetUIRectInfo();
        g_windowMgr.m_minimapZoom = 4.0f;
        LoadUIRectInfo();
        WndRectInfo& equip = Record("EQUIPWNDINFO");
        // Bad values are replaced one by one: x keeps its stored 11 while the width and height
        // next to it take their defaults.
        EXPECT_EQ(equip.x, 11);
        EXPECT_EQ(equip.width, 280);
        EXPECT_EQ(equip.height, 167);
        EXPECT_EQ(equip.extra[0], 167);
        EXPECT_EQ(g_windowMgr.m_chatWndHeight, 98);
        EXPECT_EQ(g_windowMgr.m_chatWndX, -10);
        // A place far past the screen becomes -1 here and is not clamped to an edge.
        EXPECT_EQ(g_memorialDunWndX, -1);
        EXPECT_FLOAT_EQ(g_windowMgr.m_minimapZoom, 4.0f);
        // The repaired record must also satisfy the window's own check, or the window would be put
        // back to its default place and lose the good x.
        EXPECT_TRUE(ApplyWindowCheck("UIEquipWnd", equip, 1024, 768));
    }
    g_windowMgr.m_chatWndX = savedChatX;
}

TEST_F(UISettings, ShortcutBarsPerCharacterAndServer) {
    // Names that ran together ("SITEM%d%d%d") stay apart.
    EXPECT_NE(ShortcutItemValueName(1, 1, 12), ShortcutItemValueName(11, 1, 2));
    // With the digits run together, both triples above would give SITEM1112, and one shortcut
    // would overwrite the other.
    EXPECT_EQ(ShortcutItemValueName(1, 1, 12), "SITEM1_1_12");
    EXPECT_EQ(ShortcutLevelValueName(35, 0, 3), "S_SKILL_USE_LEVEL35_0_3");

    // The stored names depend on the session's server and character slot, so both are set before
    // the save. The tests work on shortcut 4 throughout.
    auto save = [](const char* server, int charSlot, const char* text, int level) {
        g_session.m_serverName = server;
        g_session.m_selectedCharSlot = charSlot;
        g_session.SetShortcutName(text, 4);
        g_session.SetShortcutLevel(level, 4);
        SaveShortcutItems();
    };
    // Plants the name "stale" first, so a load that changes nothing can be told from one that
    // brings a value. The result joins name and level, as in "#skill/5".
    auto load = [](const char* server, int charSlot) {
        g_session.m_serverName = server;
        g_session.m_selectedCharSlot = charSlot;
        g_session.SetShortcutName("stale", 4);
        LoadShortcutItems();
        return std::string(g_session.GetShortcutName(4)) + "/" +
               std::to_string(g_session.GetShortcutLevel(4));
    };
    save("alpha", 0, "501", 0);
    save("alpha", 1, "#skill", 5);
    save("beta", 0, "502", 0);
    save("alpha", 2, std::string(40, 'x').c_str(), 0); // texts keep at most 32 bytes
    save("alpha", 4, "#skill", INT32_MAX);             // no 16-bit level: none
    EXPECT_EQ(load("alpha", 0), "501/0");
    EXPECT_EQ(load("alpha", 1), "#skill/5");
    EXPECT_EQ(load("beta", 0), "502/0");
    EXPECT_EQ(load("alpha", 2), std::string(32, 'x') + "/0");
    // Slot 3 was not saved but its server was, so the shortcut is emptied. The server "gamma" at
    // the end has no saved set at all, and there the planted name stays.
    EXPECT_EQ(load("alpha", 3), "nothing/0");
    EXPECT_EQ(load("alpha", 4), "#skill/0");
    // Every test server shares one set.
    const std::string test = CodePageLiteral("모르벳", 949);
    // The number after the common name is ignored: what is saved under 1 is found under 2.
    save((test + "1").c_str(), 0, "601", 0);
    EXPECT_EQ(load((test + "2").c_str(), 0), "601/0");
    // A server never saved keeps what the session holds.
    EXPECT_EQ(load("gamma", 0), "stale/0");
}

TEST_F(UISettings, SkillLevelsWithoutNamesLoadAsZero) {
    // A message box raised during the test is answered with IDOK at once and does not wait for a
    // user.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    CLuaHost scripts;
    scripts.Open();
    g_session.m_luaHost = &scripts;
    g_session.BuildJobNameTableEnglish(); // sizes the use-level tables
    g_session.SetSkillUseLevel(5, 3);
    SaveSkillUseLevels();
    g_session.SetSkillUseLevel(5, 0);
    LoadSkillUseLevels();
    // No script names skill 5 yet, so its level 3 does not come back and the cleared 0 remains.
    EXPECT_EQ(g_session.GetSkillUseLevel(5), 0);
    // Only id 5 gets a name and counts as a level-use skill; for other ids the first function
    // returns nothing and the second returns false.
    ASSERT_EQ(luaL_dostring(scripts.GetState(),
                            "function GetSkillIdName(id) if id == 5 then return 'SM_BASH' end end "
                            "function IsLevelUseSkill(id) return id == 5 end"),
              0);
    g_session.SetSkillUseLevel(5, 3);
    // Unlike skill 5, this level is not cleared by hand before the load, so the 0 expected later
    // shows that the 4 does not survive the round trip.
    g_session.SetHomunSkillUseLevel(8005, 4);
    SaveSkillUseLevels();
    g_session.SetSkillUseLevel(5, 0);
    LoadSkillUseLevels();
    EXPECT_EQ(g_session.GetSkillUseLevel(5), 3);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8005), 0); // not a level-use skill
    // Skill levels come in 16 bits: a larger saved one loads as none.
    for (int level : {INT32_MAX, -1, 32768}) {
        SCOPED_TRACE(level);
        g_session.SetSkillUseLevel(5, level);
        SaveSkillUseLevels();
        // A valid level is planted before the load, so the 0 must be written by the load and is
        // not a leftover.
        g_session.SetSkillUseLevel(5, 3);
        LoadSkillUseLevels();
        EXPECT_EQ(g_session.GetSkillUseLevel(5), 0);
    }
    // The session holds a raw pointer to the local script host, so it is cleared before that
    // object goes out of scope.
    g_session.m_luaHost = nullptr;
    platform::SetMessageBoxHandler(nullptr);
}

// Ends the process at once, without destructors or exit handlers, as a kill would. Status 0 shows
// that the hook ran; the child returns 1 if the save came back instead.
void ExitBeforeRename() {
    ::_exit(0);
}

TEST_F(UISettings, ASaveKilledBeforeTheRenameLeavesThePreviousSettings) {
    LoadUIRectInfo();
    Record("CHATROOMWNDINFO").x = 111;
    SaveUIRectInfo();
    const std::string before = ReadTextFile(platform::RegSettingsFile());
    // The child has its own copy of memory, so the hook and the value 222 do not reach the parent.
    // Only the files are shared.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::RegSetBeforeRenameHook(ExitBeforeRename);
        Record("CHATROOMWNDINFO").x = 222;
        SaveUIRectInfo();
        ::_exit(1); // not reached
    }
    int status = 0;
    // Waiting for the child comes first, so the file is not read while the save is still running.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The whole file is compared, so a partly written file would fail as well as a new value.
    EXPECT_EQ(ReadTextFile(platform::RegSettingsFile()), before);
    platform::RegReload();
    // Clearing the field shows that 111 is read back from the file.
    Record("CHATROOMWNDINFO").x = 0;
    LoadUIRectInfo();
    EXPECT_EQ(Record("CHATROOMWNDINFO").x, 111);
}

} // namespace
