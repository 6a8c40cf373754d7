/*
 * Checks that the real seams carry what client info reads to the parts of the program that use it.
 * The first test loads a small XML file and looks at the resulting globals: service type, code
 * page, language object, home page and the read-folder flag. The second puts a fake text source
 * behind the seams and reads a token table through them. Both work on process-wide state, so each
 * undoes its settings at the end.
 */
#include "app/client_info.h"
#include "startup/client_info_seams.h"

#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "platform/window/message_box.h"
#include "render/world/light_fade.h"
#include "support/temp_data_folder.h"
#include "text/language_env.h"
#include "text/language_th.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The program's own seams, not a fake: the choices reach the subsystems that read them.
TEST(ClientInfoSeams, ChoicesReachTheirSubsystems) {
    InstallClientInfoSeams();
    TempDataFolder folder;
    std::vector<std::string> boxes;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    ClearClientInfo();
    folder.Put("data/clientinfo.xml",
               "<clientinfo><servicetype>thai</servicetype><servertype>primary</servertype>"
               "<readfolder/><viewhomepage>" +
                   std::string(300, 'p') +
                   "</viewhomepage><connection><address>a</address></connection></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(g_readFolder);
    // The page of 300 characters is cut to the 258 that are kept.
    EXPECT_EQ(std::strlen(g_windowMgr.m_homePage), 258u);
    // The single word "thai" decides three things: the service type, code page 874 and the class
    // of the current language.
    EXPECT_EQ(g_serviceType, kServiceThai);
    EXPECT_EQ(LangCodePage(), 874);
    EXPECT_NE(dynamic_cast<CLanguageTH*>(LangCurrent()), nullptr);

    CClientInfoSeams& seams = ClientInfoSeams();
    const size_t rows = g_lightFade.m_weatherTable.size();
    seams.AddWeatherRow("prontera", "snow");
    ASSERT_EQ(g_lightFade.m_weatherTable.size(), rows + 1);
    // The table is global, so the added row is taken off again.
    g_lightFade.m_weatherTable.pop_back();

    ClearClientInfo();
    g_windowMgr.m_homePage[0] = '\0';
    SetLanguageEnv(LanguageEnv{});
    platform::SetMessageBoxHandler(nullptr);
    RemoveClientInfoSeams();
}

} // namespace

#include "text/token_text_files.h"

namespace {

// Knows a single file, and only through ReadFile; the other lookups answer false.
class OneFileSource : public CTextFileSource {
public:
    bool FileExists(const std::string&) override { return false; }
    bool ResourceExists(const std::string&) override { return false; }
    bool ReadFile(const std::string& name, std::vector<char>& bytes) override {
        if (name != "etcinfo.txt")
            return false;
        const std::string text = "weather#Izlude#Rain#event#0#";
        bytes.assign(text.begin(), text.end());
        return true;
    }
    bool ReadLocalTextFile(const std::string&, std::vector<char>&) override { return false; }
};

TEST(ClientInfoSeams, EtcInfoTokensComeFromTheTextTable) {
    OneFileSource source;
    SetTextFiles(&source);
    InstallClientInfoSeams();
    std::vector<std::string> tokens;
    EXPECT_TRUE(ClientInfoSeams().LoadTokenTable("etcinfo.txt", tokens));
    // The closing '#' ends the fifth token and does not start an empty sixth.
    EXPECT_EQ(tokens, (std::vector<std::string>{"weather", "Izlude", "Rain", "event", "0"}));
    EXPECT_FALSE(ClientInfoSeams().LoadTokenTable("other.txt", tokens));
    RemoveClientInfoSeams();
    // The source is a local object, so the global pointer to it must be cleared before the test
    // returns.
    SetTextFiles(nullptr);
}

} // namespace
