/*
 * Checks the file paths that CUIResourceMgr builds for bodies, heads, headgear, shields, weapons,
 * garments and palettes. TestNames supplies small fixed name tables and RobeScript stands in for
 * the script that names garments, so an expected path depends on nothing but these and the path
 * rules. An empty string is the manager's answer when a part has no name or must not be drawn. The
 * paths are compared as code page bytes, not as Unicode text.
 */
#include <gtest/gtest.h>

#include <map>

#include "files/ui_resource_mgr.h"
#include "files/ui_resource_mgr_names.h"

namespace {

// The Korean words of the paths in code page 949.
#define K_HUMAN "\xC0\xCE\xB0\xA3\xC1\xB7"
// Each word stays in quotes of its own. A hex escape takes in all hex digits that follow it, so
// text written inside the same quotes could change the last byte.
#define K_BODY "\xB8\xF6\xC5\xEB"
#define K_HEAD "\xB8\xD3\xB8\xAE\xC5\xEB"
#define K_ACC "\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE"
#define K_HARBEN "\xC7\xCF\xB8\xA3\xBA\xA5\xB5\xF0\xBE\xC6"
#define K_SHIELD "\xB9\xE6\xC6\xD0"
#define K_SWORD "\xB0\xCB\xB1\xA4"
#define K_GLOW "\xB9\xDF\xB1\xA4"
#define K_ROBE "\xB7\xCE\xBA\xEA"
#define K_HAIR "\xB8\xD3\xB8\xAE"
#define K_FLESH "\xB8\xF6"
#define K_MALE "\xB3\xB2"
#define K_FEMALE "\xBF\xA9"

// Returns a copy, because the callers pass a temporary map. A missing key gives an empty string,
// the tables' way of saying there is no name.
std::string Find(const std::map<int, std::string>& table, int key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

class TestNames : public UIResourceNameTables {
public:
    std::string GetSexName(int sex) const override {
        return sex == 1 ? K_MALE : sex == 0 ? K_FEMALE : "";
    }
    std::string GetBodyName(int job) const override {
        // Job 166 is reached through the alternate body: job 1 becomes 4116, and 4116 - 3950 =
        // 166. The weapon table below leaves it out.
        return Find({{4, "swordman"}, {5, "merchant"}, {166, "alt"}}, job);
    }
    std::string GetHeadName(int sex, int head) const override {
        // Heads 0 to 27 have names, such as h5m for head 5 of sex 1.
        if ((sex != 0 && sex != 1) || head < 0 || head > 27)
            return {};
        return "h" + std::to_string(head) + (sex ? "m" : "f");
    }
    std::string GetAccessoryName(int accessory) const override {
        return Find({{7, "_goggle"}, {185, "_harben"}}, accessory);
    }
    std::string GetShieldName(int shield) const override { return Find({{2, "_guard"}}, shield); }
    std::string GetWeaponName(int weapon) const override { return Find({{1, "_sword"}}, weapon); }
    std::string GetJobWeaponName(int job) const override {
        return Find({{4, "swordman"}, {5, "merchant"}}, job);
    }
    std::string GetBodyPaletteName(int job) const override { return "pal" + std::to_string(job); }
    std::string GetImfName(int job) const override { return "imf" + std::to_string(job); }
    // Job 1 hides every shield, which separates a shield that is not shown from shield 0, meaning
    // none.
    bool IsShieldShown(int job, int shield) const override { return job != 1 && shield != 0; }
    int GetAlternateBodyJob(int job) const override { return job == 1 ? 4116 : job; }
};

int g_robeCalls = 0;
// Counts its calls so a test can tell whether the script was asked at all. For garments other than
// 3 it returns false and leaves the name untouched.
bool RobeScript(int robe, std::string* name) {
    ++g_robeCalls;
    if (robe != 3)
        return false;
    *name = "wings";
    return true;
}

class PathBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are declared before the manager, so they outlive it while it refers to them.
        m_mgr.SetNameTables(&m_names);
        m_mgr.SetRobeNameScript(&RobeScript);
        g_robeCalls = 0;
    }
    TestNames m_names;
    CUIResourceMgr m_mgr;
};

TEST_F(PathBuilder, PathsAreCodePageBytes) {
    const CUIResourceMgr& m = m_mgr;
    // Passed by pointer because the manager may write a corrected head back; 5 is within the table
    // and stays as it is.
    int head = 5;
    // The leading 1 or 0 of the image paths picks .spr or .act, and 2 gives no path. Bodies,
    // shields, palettes and layered images take 3950 off a higher job: 3954 is looked up as 4, and
    // 4003 as 53. Weapons do not, so 3954 finds no job name and the path has nothing before the
    // underscore. A weapon view other than -1 replaces the weapon's name with its number. In the
    // body palettes, 4003 with dye 0 gives 1 and job 7 with dye 1 gives 0, while dye 3 passes
    // unchanged.
    const struct {
        const char* what;
        std::string path;
        std::string expected;
    } cases[] = {
        {"body", m.GetBodyResPath(1, 4, 1),
         K_HUMAN "\\" K_BODY "\\" K_MALE "\\swordman_" K_MALE ".spr"},
        {"body of a job above 3950", m.GetBodyResPath(0, 3954, 0),
         K_HUMAN "\\" K_BODY "\\" K_FEMALE "\\swordman_" K_FEMALE ".act"},
        {"head", m.GetHeadResPath(1, 0, &head),
         K_HUMAN "\\" K_HEAD "\\" K_FEMALE "\\h5f_" K_FEMALE ".spr"},
        {"headgear", m.GetAccessoryResPath(1, 1, 5, 7),
         K_ACC "\\" K_MALE "\\" K_MALE "_goggle.spr"},
        {"headgear 185", m.GetAccessoryResPath(0, 1, 5, 185),
         K_ACC "\\" K_MALE "\\" K_MALE "_" K_HARBEN "h5m.act"},
        {"headgear 185 beyond the heads", m.GetAccessoryResPath(0, 1, 30, 185), ""},
        {"no headgear", m.GetAccessoryResPath(0, 1, 5, 0), ""},
        {"headgear without a name", m.GetAccessoryResPath(0, 1, 5, 99), ""},
        {"headgear by name", m.GetAccessoryResPathByName(0, 0, "_cap"),
         "sprite\\" K_ACC "\\" K_FEMALE "\\" K_FEMALE "_cap.act"},
        {"shield", m.GetShieldResPath(1, 3955, 1, 2), K_SHIELD "\\merchant_" K_MALE "_guard.spr"},
        {"no shield", m.GetShieldResPath(1, 4, 1, 0), ""},
        {"shield not shown", m.GetShieldResPath(1, 1, 1, 2), ""},
        {"weapon", m.GetWeaponResPath(1, 4, 1, 1, -1), K_HUMAN "\\swordman_" K_MALE "_sword.spr"},
        {"weapon by view", m.GetWeaponResPath(0, 4, 0, 1, 3),
         K_HUMAN "\\swordman_" K_FEMALE "_3.act"},
        {"weapon keeps a job above 3950", m.GetWeaponResPath(1, 3954, 1, 1, -1),
         K_HUMAN "\\_" K_MALE "_sword.spr"},
        {"weapon glow", m.GetWeaponGlowResPath(0, 4, 1, 1, -1, 0),
         K_HUMAN "\\swordman_" K_MALE "_sword_" K_SWORD ".act"},
        {"weapon glow by view", m.GetWeaponGlowResPath(1, 5, 0, 1, 2, 1),
         K_HUMAN "\\merchant_" K_FEMALE "_2_" K_GLOW ".spr"},
        {"garment", m.GetRobeResPath(1, 4, 1, 3, false),
         "sprite\\" K_ROBE "\\wings\\" K_MALE "\\swordman_" K_MALE ".spr"},
        {"garment of the alternate body", m.GetRobeResPath(0, 1, 0, 3, true),
         "sprite\\" K_ROBE "\\wings\\" K_FEMALE "\\alt_" K_FEMALE ".act"},
        {"garment without a name", m.GetRobeResPath(0, 4, 0, 4, false), ""},
        {"head palette", m.GetHeadPalettePath(0, 3, 1, 2),
         K_HAIR "\\" K_HAIR "h4m_" K_MALE "_2.pal"},
        {"head palette of another kind", m.GetHeadPalettePath(0, 9, 0, 1),
         K_HAIR "\\" K_HAIR "h1f_" K_FEMALE "_1.pal"},
        {"head palette beyond the table", m.GetHeadPalettePath(40, 0, 0, 1),
         K_HAIR "\\" K_HAIR "_" K_FEMALE "_1.pal"},
        {"body palette 4003", m.GetBodyPalettePath(4003, 1, 0), K_FLESH "\\pal53_" K_MALE "_1.pal"},
        {"body palette job 7", m.GetBodyPalettePath(7, 1, 1), K_FLESH "\\pal7_" K_MALE "_0.pal"},
        {"body palette dye 3", m.GetBodyPalettePath(4003, 0, 3),
         K_FLESH "\\pal53_" K_FEMALE "_3.pal"},
        {"layered image", m.GetImfPath(3954, 0), "imf4_" K_FEMALE ".imf"},
        {"unknown extension", m.GetBodyResPath(2, 4, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, c.expected) << c.what;
}

TEST_F(PathBuilder, HeadOutsideTheTableBecomes13) {
    int head = 40;
    EXPECT_EQ(m_mgr.GetHeadResPath(0, 7, &head),
              K_HUMAN "\\" K_HEAD "\\" K_MALE "\\h13m_" K_MALE ".act");
    // The caller's variable changes too, so later paths built from it use the same head as this
    // one.
    EXPECT_EQ(head, 13);
    head = -2;
    m_mgr.GetHeadResPath(0, 0, &head);
    EXPECT_EQ(head, 13);
}

TEST_F(PathBuilder, GarmentZeroDoesNotAskTheScript) {
    EXPECT_EQ(m_mgr.GetRobeResPath(1, 4, 1, 0, false), "");
    EXPECT_EQ(m_mgr.GetRobeResPath(1, 4, 1, -5, false), "");
    // Zero and negative garments return before the script runs.
    EXPECT_EQ(g_robeCalls, 0);
    EXPECT_EQ(m_mgr.GetRobeName(3), "wings");
    // A call that does reach the script is counted, so the 0 above is not down to a missing
    // script.
    EXPECT_EQ(g_robeCalls, 1);
}

TEST(PathBuilderSetup, WithoutTablesOrScriptNothingIsBuilt) {
    CUIResourceMgr mgr;
    int head = 1;
    // Without name tables the builders must return an empty path instead of reaching through an
    // unset pointer.
    EXPECT_EQ(mgr.GetBodyResPath(1, 4, 1), "");
    EXPECT_EQ(mgr.GetHeadResPath(1, 1, &head), "");
    EXPECT_EQ(mgr.GetRobeName(3), "");
    EXPECT_TRUE(CUIResourceMgr::CreateInstance());
    // A second creation is refused while an instance exists, and the first one stays in use.
    EXPECT_FALSE(CUIResourceMgr::CreateInstance());
    EXPECT_EQ(CUIResourceMgr::GetInstance(), g_uiResourceMgr);
    // Clears the global pointer as well, so no instance is left for the tests that follow.
    CUIResourceMgr::DestroyInstance();
    EXPECT_EQ(g_uiResourceMgr, nullptr);
}

} // namespace
