/*
 * Checks the file names the session builds for character layers, items, monsters and emblems.
 * Character names are compared with what CUIResourceMgr returns, so those checks cover how
 * arguments are passed on, not the text of the paths. Item and monster names come from tables, and
 * some calls also look for the file and fall back when it is missing. The path builder has to
 * exist before the session is connected to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/res.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "support/item_table_files.h"
#include "support/temp_data_folder.h"

namespace {

// The names compared here are in code page 949 while the literals are UTF-8, so expected texts are
// converted first.
std::string W(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class ResourceNames : public ::testing::Test {
protected:
    void SetUp() override {
        m_made = CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
    }
    void TearDown() override {
        // An instance that existed before SetUp is left in place for whoever made it.
        if (m_made)
            CUIResourceMgr::DestroyInstance();
    }
    bool m_made = false;
};

TEST_F(ResourceNames, CharacterLayersAreTheBuildersPaths) {
    const CUIResourceMgr& b = *CUIResourceMgr::GetInstance();
    std::string out;
    g_session.GetBodySprName(out, 4002, 1);
    EXPECT_EQ(out, b.GetBodyResPath(CUIResourceMgr::kExtSpr, 4002, 1));
    EXPECT_FALSE(out.empty());
    g_session.GetBodyActName(out, 4002, 1);
    EXPECT_EQ(out, b.GetBodyResPath(CUIResourceMgr::kExtAct, 4002, 1));
    // Two variables, because the builder writes through the pointer: a shared one would enter the
    // second call already changed from 40.
    int head = 40, expectedHead = 40;
    g_session.GetHeadSprName(out, 0, 0, &head);
    EXPECT_EQ(out, b.GetHeadResPath(CUIResourceMgr::kExtSpr, 0, &expectedHead));
    EXPECT_EQ(head, CUIResourceMgr::kDefaultHead); // replaced by the builder
    head = 3;
    g_session.GetAccessoryActName(out, 0, 1, &head, 5);
    EXPECT_EQ(out, b.GetAccessoryResPath(CUIResourceMgr::kExtAct, 1, 3, 5));
    // The argument orders differ: the session's 1, 2, 1 reaches the builder with the 2 last. In
    // the weapon calls below, 1, 2, 0 becomes 1, 0, 2.
    g_session.GetShieldSprName(out, 1, 2, 1);
    EXPECT_EQ(out, b.GetShieldResPath(CUIResourceMgr::kExtSpr, 1, 1, 2));
    g_session.GetWeaponActName(out, 1, 2, 0, -1);
    EXPECT_EQ(out, b.GetWeaponResPath(CUIResourceMgr::kExtAct, 1, 0, 2, -1));
    g_session.GetWeaponGlowSprName(out, 1, 2, 0, 0, 1);
    EXPECT_EQ(out, b.GetWeaponGlowResPath(CUIResourceMgr::kExtSpr, 1, 0, 2, 0, 1));
    g_session.GetBodyPalName(out, 1, 0, 3);
    EXPECT_EQ(out, b.GetBodyPalettePath(1, 0, 3));
    g_session.GetHeadPalName(out, 2, 3, 1, 0);
    EXPECT_EQ(out, b.GetHeadPalettePath(2, 3, 1, 0));
    g_session.GetImfName(out, 1, 0, 99);
    EXPECT_EQ(out, b.GetImfPath(1, 0));
}

TEST_F(ResourceNames, ItemPathsFromTheResourceTables) {
    ItemTableFiles tables(TableFiles{{"IdNum2ItemResNameTable.txt", "501#" + W("빨간포션") + "#"},
                                     {"Num2ItemResNameTable.txt", "501#" + W("포션") + "#"}});
    EXPECT_EQ(std::string(g_session.GetItemResPath("501", true)), W("아이템\\빨간포션"));
    EXPECT_EQ(std::string(g_session.GetItemResPath("501", false)), W("아이템\\포션"));
    // Item 7 has no row in the tables, so a default item name is used.
    EXPECT_EQ(std::string(g_session.GetItemResPath("7", true)), W("아이템\\사과"));
    char path[128];
    g_session.GetItemBitmapPath("501", path, false);
    EXPECT_EQ(std::string(path), W("유저인터페이스\\item\\포션.bmp"));
    g_session.FormatItemBitmapPath("knife", path);
    EXPECT_EQ(std::string(path), W("유저인터페이스\\item\\knife.bmp"));
}

TEST_F(ResourceNames, FilesThatMustExist) {
    TempDataFolder folder;
    folder.Put("data/sprite/" + W("아이템") + "/sword.act", "x");
    folder.Put("data/sprite/" + W("몬스터") + "/poring.spr", "x");
    // The file looked for is sword.act, but the name comes back without its extension.
    EXPECT_EQ(std::string(g_session.GetItemActName("sword")), W("아이템\\sword"));
    EXPECT_EQ(std::string(g_session.GetItemActName("missing")), W("아이템\\am_berserkpitcher"));
    g_session.BuildJobNameTableEnglish();
    g_session.m_jobNames[1002] = "poring";
    EXPECT_EQ(g_session.GetMonsterSprName(1002), W("몬스터\\poring.spr"));
    EXPECT_EQ(g_session.GetMonsterActName(1002), ""); // no action file
    // Building the table again drops the name this test put at 1002.
    g_session.BuildJobNameTableEnglish();
}

TEST_F(ResourceNames, EmblemNames) {
    g_session.m_serverName = "S";
    EXPECT_EQ(g_session.GetEmblemFileName(3, 5), "S_3_5.ebm");
    // A second number of 0 or below gives the flag picture chosen by the first number, here 3.
    EXPECT_EQ(g_session.GetEmblemFileName(3, 0), "..\\data\\texture\\effect\\flagGraffiti3.ebm");
    EXPECT_EQ(g_session.GetEmblemFileName(3, -2), "..\\data\\texture\\effect\\flagGraffiti3.ebm");
    // A server name never leaves the emblem folder.
    g_session.m_serverName = "..\\..\\Main/Server:1";
    // Backslash, slash and colon each become an underscore and dots stay, so no folder step is
    // left in the name.
    EXPECT_EQ(g_session.GetEmblemFileName(7, 2), ".._.._Main_Server_1_7_2.ebm");
    g_session.m_serverName.clear();
}

TEST_F(ResourceNames, CommonSpritesStayLoadedAtFullQuality) {
    TempDataFolder folder;
    std::vector<std::string> boxes;
    platform::SetMessageBoxHandler([&boxes](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    // Both settings start at 1, so a change left behind by a preload that finds no files would
    // show.
    g_spriteReduce1 = g_spriteReduce2 = 1;
    g_session.PreloadCommonSprites(); // nothing there: reported, nothing kept
    // The handler refers to the local vector and has to be removed before that goes away.
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(g_spriteReduce1, 1);
    EXPECT_EQ(g_spriteReduce2, 1);
    g_spriteReduce1 = g_spriteReduce2 = 0;
}

} // namespace
