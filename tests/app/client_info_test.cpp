/*
 * Exercises the loading of the client info XML and what it leaves in global settings: service
 * type, code page, connection, account lists, loading images and file paths. Most tests write an
 * XML text into a temporary data folder, load it by its bare name, then compare the globals and
 * the calls recorded by the fake links. The globals outlive a test, so they are cleared before and
 * after it, and again inside loops where one row must not see the values of the row before. Later
 * tests reach the same loader through an archive, through a name in another letter case, and with
 * no file at all.
 */
#include "app/client_info.h"

#include "fake_client_info_seams.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/xml_reader.h"
#include "platform/code_page_convert.h"
#include "support/archive_writer.h"
#include "support/temp_data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The fake links and the temporary folder are members, so they exist before SetUp runs and are
// still there when TearDown clears the globals.
class ClientInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ClearClientInfo(); }
    void TearDown() override { ClearClientInfo(); }

    // Writes the text under data/ but loads it by bare name, so the lookup in the data folder is
    // part of what is tested. It does not clear the globals: a second call in the same test loads
    // on top of what the first one left, and a test that wants a clean start must call
    // ClearClientInfo itself.
    void Load(const std::string& xml) {
        folder.Put("data/clientinfo.xml", xml);
        LoadClientInfo("clientinfo.xml");
    }

    FakeClientInfoSeams links;
    TempDataFolder folder;
};

// The UI folder as the archives name it.
std::string Ui(const char* rest) {
    // The folder name is converted to code page 949 bytes because the expected names are compared
    // byte for byte with those the loader builds; the UTF-8 bytes of this source would not match.
    return std::string(CodePageLiteral("유저인터페이스\\", 949)) + rest;
}

// The extra elements go in after the version, inside the connection, so a test can add one setting
// without repeating the rest. The port and version differ from the built-in 6900 and 29, which
// shows where a value came from.
std::string Connection(const std::string& inner) {
    return "<connection><address>10.0.0.1</address><port>7000</port><version>55</version>" + inner +
           "</connection>";
}

// Runs every named service type through a full load and checks the language settings that follow
// from it. Number 16 has no name and is left out here; ServiceTypeSixteenIsUnknown covers it.
TEST_F(ClientInfoTest, EachServiceTypeSelectsItsLanguage) {
    struct Row {
        const char* name;
        int type;
        int codePage;
        int languageType;
        LanguageObjectKind object;
    };
    // The code page and the language type are separate choices: russia and chile have code pages
    // of their own, 1251 and 1145, yet share language type 1 with america, whose code page is 0.
    const Row rows[] = {
        {"korea", 0, 949, 0, LanguageObjectKind::Base},
        {"america", 1, 0, 1, LanguageObjectKind::Base},
        {"japan", 2, 932, 2, LanguageObjectKind::Base},
        {"china", 3, 936, 3, LanguageObjectKind::TraditionalChinese},
        {"taiwan", 4, 950, 4, LanguageObjectKind::TraditionalChinese},
        {"thai", 5, 874, 5, LanguageObjectKind::Thai},
        {"indonesia", 6, 0, 1, LanguageObjectKind::Base},
        {"philippine", 7, 0, 1, LanguageObjectKind::Base},
        {"malaysia", 8, 0, 1, LanguageObjectKind::Base},
        {"singapore", 9, 0, 1, LanguageObjectKind::Base},
        {"germany", 10, 0, 1, LanguageObjectKind::Base},
        {"india", 11, 0, 1, LanguageObjectKind::Base},
        {"brazil", 12, 1252, 6, LanguageObjectKind::Base},
        {"australia", 13, 0, 1, LanguageObjectKind::Base},
        {"russia", 14, 1251, 1, LanguageObjectKind::Base},
        {"vietnam", 15, 1258, 7, LanguageObjectKind::Base},
        {"chile", 17, 1145, 1, LanguageObjectKind::Base},
        {"france", 18, 1252, 6, LanguageObjectKind::Base},
        {"uae", 19, 1256, 11, LanguageObjectKind::Arabic},
    };
    for (const Row& r : rows) {
        ClearClientInfo();
        // The recorded calls are emptied along with the globals, so that the last language object
        // and an empty box list speak for this row alone.
        links.boxes.clear();
        links.languageObjects.clear();
        Load(std::string("<clientinfo><servicetype>") + r.name +
             "</servicetype><servertype>primary</servertype>" + Connection("") + "</clientinfo>");
        EXPECT_EQ(g_serviceType, r.type) << r.name;
        EXPECT_EQ(g_codePage, r.codePage) << r.name;
        EXPECT_EQ(g_languageType, r.languageType) << r.name;
        // This has to be an ASSERT: back() on an empty vector is undefined, so the test must stop
        // here if no language object was chosen.
        ASSERT_FALSE(links.languageObjects.empty());
        EXPECT_EQ(links.languageObjects.back(), r.object) << r.name;
        EXPECT_TRUE(links.boxes.empty()) << r.name;
        // Types 0 and 6 are expected to have the 13 point balloon font and a title line of 1; the
        // other rows expect 12 and 0.
        const bool big = r.type == 0 || r.type == 6;
        EXPECT_EQ(g_balloonFontSize, big ? 13 : 12) << r.name;
        EXPECT_EQ(g_balloonTitleLine, big ? 1 : 0) << r.name;
        if (r.type == 0) {
            // Korea runs on the built-in connection, not the file's.
            EXPECT_EQ(g_accountServerPort, "6900");
            // The XML of this row says version 55 and port 7000, so 29 and 6900 prove that the
            // file's connection was passed over.
            EXPECT_EQ(g_clientVersion, 29);
            EXPECT_EQ(g_extendedSlot, 1);
        } else {
            EXPECT_EQ(g_accountServerAddr, "10.0.0.1") << r.name;
            EXPECT_EQ(g_accountServerPort, "7000") << r.name;
            EXPECT_EQ(g_clientVersion, 55) << r.name;
        }
    }
}

// The loads follow one another without a clear, because the mark left by one is the starting point
// of the next. Germany sets it to 1 and india sets it back to 0; germany then sets 1 again so that
// japan has a non-zero mark to leave alone.
TEST_F(ClientInfoTest, TextMarkBySeviceTypeAndGuildServer) {
    Load("<clientinfo><servicetype>germany</servicetype><servertype>primary</servertype>" +
         Connection("") + "</clientinfo>");
    EXPECT_EQ(g_langTextMark, 1);
    Load("<clientinfo><servicetype>india</servicetype><servertype>primary</servertype>" +
         Connection("") + "</clientinfo>");
    EXPECT_EQ(g_langTextMark, 0);
    // "japan" leaves the mark as it was.
    Load("<clientinfo><servicetype>germany</servicetype><servertype>primary</servertype>" +
         Connection("") + "</clientinfo>");
    Load("<clientinfo><servicetype>japan</servicetype><servertype>primary</servertype>" +
         Connection("") + "</clientinfo>");
    EXPECT_EQ(g_langTextMark, 1);
}

// The service type name gives 5 with code page 874, and the connection's langtype then replaces it
// with 2. The code page must follow to 932, so the language has to be chosen again after the
// connection is read.
TEST_F(ClientInfoTest, LangtypeOfConnectionOverridesServiceType) {
    Load("<clientinfo><servicetype>thai</servicetype><servertype>primary</servertype>" +
         Connection("<langtype>2</langtype>") + "</clientinfo>");
    EXPECT_EQ(g_serviceType, 2);
    EXPECT_EQ(g_codePage, 932);
}

// An element without text counts as switched on by being present. Only passwordencrypt2 is in the
// file, yet g_passwordEncrypt is expected to be 1 as well.
TEST_F(ClientInfoTest, SelfClosingReadfolderSetsDiskFirst) {
    Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
         "<readfolder/><hideaccountlist/><passwordencrypt2/></clientinfo>");
    EXPECT_TRUE(g_readFolder);
    EXPECT_EQ(g_hideAccountList, 1);
    EXPECT_EQ(g_passwordEncrypt, 1);
    EXPECT_EQ(g_passwordEncrypt2, 1);
}

// The address is stored as written: the five characters of the entity stay and are not turned into
// a single ampersand.
TEST_F(ClientInfoTest, RegistrationWebKeepsEntities) {
    Load("<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>" +
         Connection("<registrationweb>http://x/?a=1&amp;b=2</registrationweb>") + "</clientinfo>");
    EXPECT_EQ(g_registrationWeb, "http://x/?a=1&amp;b=2");
}

// A missing element and an unrecognised name give different messages, and the service type is
// reported before the server type. In both cases loading carries on and leaves service type 0.
TEST_F(ClientInfoTest, MissingAndUnknownNamesAreReported) {
    struct Case {
        const char* xml;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"<clientinfo></clientinfo>", {"No ServiceType !!", "No ServerType !!"}},
        {"<clientinfo><servicetype>mars</servicetype><servertype>x</servertype></clientinfo>",
         {"ServiceType Error !!", "ServerType Error !!"}},
    };
    for (const Case& c : cases) {
        ClearClientInfo();
        links.boxes.clear();
        Load(c.xml);
        EXPECT_EQ(links.BoxTexts(), c.boxes) << c.xml;
        EXPECT_EQ(g_serviceType, 0);
        EXPECT_EQ(links.boxes[0].caption, "Error");
        EXPECT_TRUE(links.boxes[0].owned);
    }
    // The flip count is not reset between the cases, so this asks for at least one flip over both
    // of them together.
    EXPECT_GT(links.flips, 0);
}

TEST_F(ClientInfoTest, ServiceTypeSixteenIsUnknown) {
    // The number is planted before the load, since no name leads to it. The XML has no servicetype
    // element, so the loader reports that, keeps 16, and then finds neither a service type nor a
    // language for it: three boxes in that order.
    g_serviceType = 16;
    Load("<clientinfo><servertype>primary</servertype></clientinfo>");
    EXPECT_EQ(links.BoxTexts(),
              (std::vector<std::string>{"No ServiceType !!", "Unknown ServiceType !!!",
                                        "no language setting !!!"}));
    // Without a language setting the result is code page 0 with language type 1, the same pair
    // that america gets.
    EXPECT_EQ(g_codePage, 0);
    EXPECT_EQ(g_languageType, 1);
}

// A file that is not there is no error: no box is shown and the built-in Korean values stand,
// including the operator lists, which other tests see emptied or replaced.
TEST_F(ClientInfoTest, MissingFileKeepsKoreanDefaults) {
    LoadClientInfo("absent.xml");
    EXPECT_TRUE(links.boxes.empty());
    EXPECT_EQ(g_serviceType, 0);
    EXPECT_EQ(g_codePage, 949);
    EXPECT_EQ(g_accountServerPort, "6900");
    EXPECT_EQ(g_windowName, "Velmoran");
    EXPECT_EQ(g_regKeyPath, "Software\\Dunmere Soft\\Velmoran");
    EXPECT_EQ(g_licencePath, "..\\licence.txt");
    EXPECT_EQ(g_launcherExe, "Velmoran_RF.exe");
    EXPECT_EQ(g_adminAccounts.size(), 45u);
    EXPECT_EQ(g_yellowAccounts.size(), 48u);
    // Just the upper bound is checked, as the index is not fixed by the test.
    EXPECT_LT(g_loginBackdropIndex, 4);
}

TEST_F(ClientInfoTest, LauncherByServerType) {
    // These XML texts have no connection element, so the launcher name depends on the server type
    // alone.
    const std::pair<const char*, const char*> rows[] = {
        {"local", "VelIndoor.exe"}, {"primary", "Velmoran_RF.exe"}, {"pk", "Velmoran_RF.exe"}};
    for (auto [server, exe] : rows) {
        ClearClientInfo();
        Load(std::string("<clientinfo><servicetype>korea</servicetype><servertype>") + server +
             "</servertype></clientinfo>");
        EXPECT_EQ(g_launcherExe, exe) << server;
        EXPECT_FALSE(g_launcherUpdate.empty());
    }
    // Server type 2 of the built-in defaults: no operator lists.
    ClearClientInfo();
    Load("<clientinfo><servicetype>korea</servicetype><servertype>local</servertype>"
         "</clientinfo>");
    // The server type picks among the built-in connections: korea with primary gives version 29 in
    // the language table test, korea with local gives 14.
    EXPECT_EQ(g_clientVersion, 14);
    EXPECT_TRUE(g_adminAccounts.empty());
}

TEST_F(ClientInfoTest, LoadingImagesAndEtcInfo) {
    const std::string xml = "<clientinfo><servicetype>korea</servicetype><servertype>primary"
                            "</servertype><loading><image>a.jpg</image><image>b.jpg</image>"
                            "</loading></clientinfo>";
    Load(xml);
    // The file gives bare names; the loader puts the UI folder in front and keeps their order.
    EXPECT_EQ(g_loadingImages, (std::vector<std::string>{Ui("a.jpg"), Ui("b.jpg")}));

    // With "etcinfo.txt" present the file's images are dropped and the defaults come in.
    ClearClientInfo();
    // Number 01 is missing on purpose, to show that a gap does not end the search. Number 09
    // exists but is left out of the first result, because the default search does not reach that
    // far.
    links.resources[Ui("loading00.jpg")] = 1;
    links.resources[Ui("loading02.jpg")] = 1;
    links.resources[Ui("loading09.jpg")] = 1;
    // The word weather takes the two words after it, a map and its weather, and both are expected
    // in lower case.
    links.tokenTables["etcinfo.txt"] = {"weather", "Prontera", "SNOW", "other"};
    Load(xml);
    EXPECT_EQ(g_loadingImages,
              (std::vector<std::string>{Ui("loading00.jpg"), Ui("loading02.jpg")}));
    EXPECT_EQ(links.weatherRows, (std::vector<std::string>{"prontera=snow"}));

    ClearClientInfo();
    // The number after loadingscreen widens the search: 10 covers 00 to 09, so loading09.jpg now
    // joins the list. The resources set above are still there, since ClearClientInfo does not
    // touch the fakes.
    links.tokenTables["etcinfo.txt"] = {"loadingscreen", "10", "event", "1", "event", "0"};
    CArchiveWriter event;
    event.Add("data\\only_in_event.txt", "from event");
    // The archive must be on disk before Load, because it is during the load that the event word
    // registers it.
    ASSERT_TRUE(event.WriteTo((folder.root / "event.dnf").string()));
    Load(xml);
    EXPECT_EQ(g_loadingImages, (std::vector<std::string>{Ui("loading00.jpg"), Ui("loading02.jpg"),
                                                         Ui("loading09.jpg")}));
    // "event" registered the event archive with the file manager.
    CFile file;
    // The name exists nowhere on disk, so opening it shows that the archive is being searched. The
    // open is asserted because the data is read straight after it.
    ASSERT_TRUE(file.Open("only_in_event.txt"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()),
              "from event");
}

// Connection 0 has just an admin list, connection 1 has both lists and two subconnections. That
// lets the test tell a list that was copied, one that was replaced and one that was emptied.
TEST_F(ClientInfoTest, AccountListsAndSelectConnection) {
    Load("<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
         "<connection><address>a0</address><aid><admin>30</admin><admin>10</admin></aid>"
         "</connection>"
         "<connection><address>a1</address><aid><admin>5</admin></aid>"
         "<yellow><admin>7</admin></yellow>"
         "<subconnection><address>s0</address></subconnection>"
         "<subconnection><address>s1</address><langtype>5</langtype></subconnection>"
         "</connection></clientinfo>");
    EXPECT_EQ(g_accountServerAddr, "a0");
    // The file lists 30 before 10; the loaded list is in ascending order.
    EXPECT_EQ(g_adminAccounts, (std::vector<int>{10, 30}));
    // A connection without a yellow list uses its admin list for both.
    EXPECT_EQ(g_yellowAccounts, g_adminAccounts);
    EXPECT_TRUE(IsAdminAccount(30));
    EXPECT_FALSE(IsAdminAccount(20));

    // Both indexes count from zero, so this is the second subconnection of the second connection.
    // Its langtype 5 changes the service type and brings code page 874 with it, and as it has no
    // aid list the admin list becomes empty instead of keeping 10 and 30.
    SelectConnection(1, 1);
    EXPECT_EQ(g_accountServerAddr, "s1");
    EXPECT_EQ(g_serviceType, 5);
    EXPECT_EQ(g_codePage, 874);
    EXPECT_TRUE(g_adminAccounts.empty());

    SelectConnection(1, 9); // no such subconnection: nothing but the language
    EXPECT_EQ(g_accountServerAddr, "s1");

    // Applying the connection itself, not one of its subconnections, brings in its own address and
    // its two separate lists.
    ApplyConnection(1);
    EXPECT_EQ(g_accountServerAddr, "a1");
    EXPECT_EQ(g_adminAccounts, (std::vector<int>{5}));
    EXPECT_EQ(g_yellowAccounts, (std::vector<int>{7}));
    EXPECT_TRUE(IsYellowAccount(7));

    // An index past the end leaves the current connection as it was, so the address is still that
    // of connection 1.
    ApplyConnection(7); // beyond the list
    EXPECT_EQ(g_accountServerAddr, "a1");
    ASSERT_NE(GetClientInfoRoot(), nullptr);
}

// Of 300 characters given, 258 arrive: a longer text is cut, not refused.
TEST_F(ClientInfoTest, HomePageIsBounded) {
    Load("<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
         "<viewhomepage>" +
         std::string(300, 'h') + "</viewhomepage></clientinfo>");
    EXPECT_EQ(links.homePage.size(), 258u);
}

TEST_F(ClientInfoTest, TextDrawFlagsAndAdminColour) {
    g_serviceType = 1;
    SetTextDrawFlags(5, 0);
    EXPECT_EQ(g_balloonTitleLine, 0);
    g_serviceType = 12;
    SetTextDrawFlags(5, 0);
    EXPECT_EQ(g_balloonTitleLine, 1);
    EXPECT_EQ(g_balloonFontFlag, 0);
    EXPECT_EQ(GetAdminColor(3000001), 0);
    g_serviceType = 6;
    // The colour needs both conditions: account 3000001 gets 255 under type 6 but 0 under type 12,
    // and account 1 gets 0 even under type 6.
    EXPECT_EQ(GetAdminColor(3000001), 255);
    EXPECT_EQ(GetAdminColor(1), 0);
}

TEST_F(ClientInfoTest, LicenceTextComesFromTheFolderAboveTheProgram) {
    // The program folder is client/; its licence lies beside it, as "..\licence.txt" says.
    std::filesystem::create_directories(folder.root / "client");
    // With client/ as the disk root, one step up is the temporary folder itself, which is where
    // the licence is written below.
    g_fileMgr.SetDiskRoot((folder.root / "client").string());
    LoadClientInfo("absent.xml");
    // The first call finds no file and returns an empty text. The second must see the file written
    // in between, so a miss may not be remembered.
    EXPECT_EQ(GetLicenceText(), "");
    folder.Put("licence.txt", "Play fair.\n");
    EXPECT_EQ(GetLicenceText(), "Play fair.\n");
    // Only the program's own path goes above its folder: a name read from anywhere else does not.
    uint32_t size = 0;
    // Both kinds of slash and both values of the last argument are tried, with the licence file
    // present, so a refusal cannot be mistaken for a missing file.
    EXPECT_FALSE(g_fileMgr.GetData("..\\licence.txt", &size, false));
    EXPECT_FALSE(g_fileMgr.GetData("../licence.txt", &size, true));
}

TEST_F(ClientInfoTest, FileInsideAnArchive) {
    CArchiveWriter pak;
    pak.Add("data\\clientinfo.xml", "<clientinfo><servicetype>taiwan</servicetype>"
                                    "<servertype>primary</servertype></clientinfo>");
    ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
    // The archive has to be written before it is added. No clientinfo.xml is put on disk, so
    // service type 4 can come only from the archive.
    ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_serviceType, 4);
    EXPECT_EQ(g_codePage, 950);
}

// The file is stored as Other.XML and asked for as other.xml; on a file system that tells the
// cases apart this works only if the lookup ignores case.
TEST_F(ClientInfoTest, FileNamedOnTheCommandLineIsFoundWithoutRegardToCase) {
    folder.Put("data/Other.XML", "<clientinfo><servicetype>japan</servicetype>"
                                 "<servertype>primary</servertype></clientinfo>");
    LoadClientInfo("other.xml");
    EXPECT_EQ(g_serviceType, 2);
}

} // namespace

namespace {
// Seven Korean syllables of two bytes each and one backslash make 15 bytes. The first two bytes
// are checked by value, so a string left in UTF-8 would fail.
TEST(ClientInfoUiFolder, LoadingNamesUseTheArchiveCodePage) {
    // "유저인터페이스" in code page 949.
    const std::string folder = CodePageLiteral("유저인터페이스\\", 949);
    ASSERT_EQ(folder.size(), 15u);
    EXPECT_EQ(static_cast<unsigned char>(folder[0]), 0xC0);
    EXPECT_EQ(static_cast<unsigned char>(folder[1]), 0xAF);
    EXPECT_EQ(folder.back(), '\\');
}
} // namespace
